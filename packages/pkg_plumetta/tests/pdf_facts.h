/*
 * Loads a PDF from memory and flattens it into lists and strings that a test can compare. One walk
 * over the document's objects gathers colours, layers, fonts, boxes and content; a second walk
 * over the pages gathers the boxes page by page. The lists of the first walk follow object order,
 * not page order.
 */
#pragma once

#include <podofo/podofo.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

// What a PDF holds, read back with PoDoFo: its spot colours, layers, embedded fonts, the boxes of its pages and the
// decoded content of its content streams.
struct PdfFacts
{
    // One entry for each Separation array that is an object of its own, so a name can occur more
    // than once.
    QStringList separations;
    QStringList layers;
    QStringList layersNotPrinted;
    QStringList fontFiles; // base font names of embedded fonts
    // The box of the last object that has one; empty when no object does. Use the lists per page
    // where pages differ.
    QString trimbox;
    QString bleedbox;
    // Per page, in page order.
    QStringList pageTrimboxes;
    QStringList pageBleedboxes;
    QByteArray content; // every content stream, decoded
};

// Takes an array of numbers: 3 3 207 294 becomes "3.000 3.000 207.000 294.000". The fixed three
// decimals let tests compare text without rounding noise.
inline QString rectText(const PoDoFo::PdfObject* array)
{
    using namespace PoDoFo;
    QStringList parts;
    for (const PdfObject& value : array->GetArray())
        parts << QString::number(value.GetReal(), 'f', 3);
    return parts.join(u' ');
}

inline PdfFacts factsOf(const QByteArray& pdf)
{
    using namespace PoDoFo;
    PdfFacts facts;
    PdfMemDocument document;
    document.LoadFromBuffer(pdf.constData(), long(pdf.size()));
    for (PdfObject* object : document.GetObjects()) {
        // A spot colour space is an array that starts with the name Separation, followed by the
        // name of the colour.
        if (object->IsArray() && !object->GetArray().empty() && object->GetArray()[0].IsName()
            && object->GetArray()[0].GetName() == PdfName("Separation"))
            facts.separations << QString::fromStdString(object->GetArray()[1].GetName().GetName());
        if (!object->IsDictionary())
            continue;
        const PdfDictionary& d = object->GetDictionary();
        const PdfObject* type = d.GetKey(PdfName("Type"));
        if (type && type->IsName() && type->GetName() == PdfName("OCG")) {
            const QString name = QString::fromStdString(d.GetKey(PdfName("Name"))->GetString().GetStringUtf8());
            facts.layers << name;
            const PdfObject* usage = d.GetKey(PdfName("Usage"));
            const PdfObject* print = usage ? usage->GetDictionary().GetKey(PdfName("Print")) : nullptr;
            // Only an explicit OFF counts. A layer without a Usage or Print entry is listed in
            // layers alone.
            if (print && print->GetDictionary().GetKey(PdfName("PrintState"))->GetName() == PdfName("OFF"))
                facts.layersNotPrinted << name;
        }
        // A descriptor without one of these font programs names a font that is only referred to,
        // or one embedded as FontFile, and is passed over.
        if (type && type->IsName() && type->GetName() == PdfName("FontDescriptor")
            && (d.HasKey(PdfName("FontFile2")) || d.HasKey(PdfName("FontFile3"))))
            facts.fontFiles << QString::fromStdString(d.GetKey(PdfName("FontName"))->GetName().GetName());
        if (d.HasKey(PdfName("TrimBox")))
            facts.trimbox = rectText(d.GetKey(PdfName("TrimBox")));
        if (d.HasKey(PdfName("BleedBox")))
            facts.bleedbox = rectText(d.GetKey(PdfName("BleedBox")));
        const PdfObject* subtype = d.GetKey(PdfName("Subtype"));
        // Page content streams carry no Type, so untyped streams are taken as well as forms. Other
        // typed streams stay out.
        if (object->HasStream() && ((subtype && subtype->IsName() && subtype->GetName() == PdfName("Form")) || !type)) {
            char* buffer = nullptr;
            pdf_long length = 0;
            // A stream that cannot be decoded adds nothing and does not stop the walk.
            try {
                object->GetStream()->GetFilteredCopy(&buffer, &length);
                facts.content += QByteArray(buffer, qsizetype(length));
            } catch (const PdfError&) { }
            podofo_free(buffer);
        }
    }
    for (int i = 0; i < document.GetPageCount(); ++i) {
        const PdfDictionary& page = document.GetPage(i)->GetObject()->GetDictionary();
        // A page without the box adds an empty string, which keeps the index in the list equal to
        // the page index.
        facts.pageTrimboxes << (page.HasKey(PdfName("TrimBox")) ? rectText(page.GetKey(PdfName("TrimBox")))
                                                                : QString());
        facts.pageBleedboxes << (page.HasKey(PdfName("BleedBox")) ? rectText(page.GetKey(PdfName("BleedBox")))
                                                                  : QString());
    }
    return facts;
}
