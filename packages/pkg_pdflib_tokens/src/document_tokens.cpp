/*
 * Builds the tokens for the job root, the document, its pages and its layers. The constructors
 * hand the token type and the children to the Token base, and Token::toJson later calls
 * writeFields between the "type" and "children" keys. The order of the inserts is the key order of
 * the JSON text, so moving a line changes the output.
 */
#include "pkg_pdflib_tokens/document_tokens.h"

Pdflib::Pdflib(double gridsize, QList<ITokenPtr> children)
    : Token(TokenType::Pdflib, std::move(children))
    , gridsize(gridsize)
{ }

void Pdflib::writeFields(JsonMap& json) const
{
    // Of these fields only gridsize comes from the constructor. The others are written as the
    // members stand, which for an untouched root means logging true and both paths "".
    json.insert(QStringLiteral("logging"), logging);
    json.insert(QStringLiteral("basepath"), basepath);
    json.insert(QStringLiteral("searchpath"), searchpath);
    json.insert(QStringLiteral("showgrid"), showgrid);
    json.insert(QStringLiteral("gridsize"), gridsize);
    json.insert(QStringLiteral("verbose"), verbose);
}

Document::Document(QList<ITokenPtr> children)
    : Token(TokenType::Document, std::move(children))
{ }

void Document::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("filename"), filename);
    json.insert(QStringLiteral("intermediate"), intermediate);
    json.insert(QStringLiteral("tempdirname"), tempdirname);
    json.insert(QStringLiteral("options"), options);
    json.insert(QStringLiteral("author"), author);
    json.insert(QStringLiteral("title"), title);
    json.insert(QStringLiteral("subject"), subject);
    json.insert(QStringLiteral("imposition"), imposition);
    json.insert(QStringLiteral("metadata"), metadata);
    json.insert(QStringLiteral("filenamecomposer"), filenamecomposer);
}

// Delegates with default Fields, which give a page of 595.0 by 842.0 with the options
// "topdown=true".
Page::Page()
    : Page(Fields {})
{ }

// Fields is taken by value so that its list and texts can be moved out. It covers six of the
// thirteen keys; the master and template fields, cropbox and artbox keep their member defaults
// until they are set on the page.
Page::Page(Fields fields)
    : Token(TokenType::Page, std::move(fields.children))
    , width(fields.width)
    , height(fields.height)
    , options(std::move(fields.options))
    , mediabox(std::move(fields.mediabox))
    , trimbox(std::move(fields.trimbox))
    , bleedbox(std::move(fields.bleedbox))
{ }

void Page::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("width"), width);
    json.insert(QStringLiteral("height"), height);
    json.insert(QStringLiteral("master"), master);
    json.insert(QStringLiteral("masterpage"), masterpage);
    json.insert(QStringLiteral("masterpages"), masterpages);
    // The member cannot carry the name of its key, because template is a C++ keyword.
    json.insert(QStringLiteral("template"), templateName);
    json.insert(QStringLiteral("templatepage"), templatepage);
    json.insert(QStringLiteral("options"), options);
    // An unset box is written as "" and its key is not left out.
    json.insert(QStringLiteral("mediabox"), mediabox);
    json.insert(QStringLiteral("cropbox"), cropbox);
    json.insert(QStringLiteral("trimbox"), trimbox);
    json.insert(QStringLiteral("bleedbox"), bleedbox);
    json.insert(QStringLiteral("artbox"), artbox);
}

Layer::Layer(QString name, QList<ITokenPtr> children)
    : Token(TokenType::Layer, std::move(children))
    , name(std::move(name))
{ }

void Layer::writeFields(JsonMap& json) const
{
    json.insert(QStringLiteral("name"), name);
}
