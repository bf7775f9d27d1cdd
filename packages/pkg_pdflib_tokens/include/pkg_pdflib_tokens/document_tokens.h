#pragma once

#include "pkg_pdflib_tokens/token.h"

// The root of a job: renderer settings and the one document. gridsize is in points.
class Pdflib : public Token
{
public:
    Pdflib(double gridsize, QList<ITokenPtr> children);

    const bool logging = true;
    const QString basepath;
    const QString searchpath;
    const bool showgrid = false;
    const double gridsize;
    const bool verbose = false;

protected:
    void writeFields(JsonMap& json) const override;
};

// The document: resource sections first, then the pages.
class Document : public Token
{
public:
    explicit Document(QList<ITokenPtr> children);

    const QString filename;
    const QString intermediate;
    const QString tempdirname;
    const QString options = QStringLiteral(
        "optimize=true linearize=true objectstreams={other} viewerpreferences={viewarea=media viewclip=bleed} "
        "openmode=layers");
    const QString author = QStringLiteral("Morvelt BV");
    const QString title;
    const QString subject;
    const QString imposition;
    const QString metadata;
    const QString filenamecomposer;

protected:
    void writeFields(JsonMap& json) const override;
};

// One page; sizes in points, boxes as "llx lly urx ury" texts.
class Page : public Token
{
public:
    struct Fields
    {
        double width = 595.0;
        double height = 842.0;
        QString options = QStringLiteral("topdown=true");
        QString mediabox;
        QString trimbox;
        QString bleedbox;
        QList<ITokenPtr> children;
    };
    Page();
    explicit Page(Fields fields);

    const double width;
    const double height;
    const QString master;
    const qint64 masterpage = 1;
    const QString masterpages;
    const QString templateName;
    const qint64 templatepage = 1;
    const QString options;
    const QString mediabox;
    const QString cropbox;
    const QString trimbox;
    const QString bleedbox;
    const QString artbox;

protected:
    void writeFields(JsonMap& json) const override;
};

// Content drawn on one of the layers that the document declares.
class Layer : public Token
{
public:
    Layer(QString name, QList<ITokenPtr> children);

    const QString name;

protected:
    void writeFields(JsonMap& json) const override;
};
