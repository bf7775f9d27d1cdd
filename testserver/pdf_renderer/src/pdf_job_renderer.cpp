/*
 * Walks a job's token tree once and writes it as a PDF through PoDoFo. render parses the JSON and
 * hands it to a Session, which holds the document, the name tables and the caches of that one job.
 * Sections take effect in the order they stand, so fonts, colours, states and layers must come
 * before the pages that use them. Pages go through draw, which recurses into child tokens. What
 * the job cannot do without is thrown as JobError, which render turns into a Result holding only
 * the error; unknown tokens just reach the log.
 */
#include "pdf_renderer/pdf_job_renderer.h"

#include "job_colors.h"
#include "option_list.h"
#include "textflow_writer.h"

#include "pkg_core/vo/json_object_v2.h"

#include <podofo/podofo.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include <QDir>
#include <QFile>
#include <QHash>
#include <QLoggingCategory>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

Q_LOGGING_CATEGORY(lcPdfJobRenderer, "PdfJobRenderer")

using namespace PoDoFo;

namespace {

const QString kType = QStringLiteral("type");
const QString kChildren = QStringLiteral("children");

// Ends the job with a message for its sender: thrown from anywhere in the drawing, it passes up to
// render, where its text becomes the result's error unchanged.
class JobError : public std::runtime_error
{
public:
    explicit JobError(const QString& message)
        : std::runtime_error(message.toStdString())
    { }
};

QString typeOf(const JsonObjectV2& token)
{
    return token.getString(kType);
}

QList<JsonObjectV2> childrenOf(const JsonObjectV2& token)
{
    return token.getObjects(kChildren);
}

// A value that is absent or not a number gives the fallback, so each caller picks a default that
// leaves the drawing as it was, such as 1 for a scale and 0 for an offset.
double real(const JsonObjectV2& token, const QString& key, double fallback = 0.0)
{
    const JsonValue value = token[key];
    return value.isNumber() ? value.toDouble() : fallback;
}

// "llx lly urx ury" in points; none for an empty or unreadable text.
std::optional<PdfRect> boxOf(const QString& text)
{
    const QStringList parts = text.split(u' ', Qt::SkipEmptyParts);
    if (parts.size() != 4)
        return std::nullopt;
    double v[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        v[i] = parts.at(i).toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    // The corners may come in either order: "10 20 0 0" gives left 0, bottom 0, width 10, height
    // 20, so the width and height are never negative.
    return PdfRect(std::min(v[0], v[2]), std::min(v[1], v[3]), std::abs(v[2] - v[0]), std::abs(v[3] - v[1]));
}

// PDF coordinates rise upwards while QRectF calls its y value the top, so top() of the returned
// rectangle is the box's lower edge.
QRectF toQRect(const PdfRect& r)
{
    return { r.GetLeft(), r.GetBottom(), r.GetWidth(), r.GetHeight() };
}

// The padding is needed because the CMap's code space is declared as four hex digits: 65 becomes
// 0041.
QByteArray hex4(uint value)
{
    return QByteArray::number(value, 16).toUpper().rightJustified(4, '0');
}

// The ToUnicode CMap of a font drawn with the identity encoding, whose codes are its glyph ids: each glyph maps to
// the lowest character the font's own character map gives it. Glyphs are not in character order in every font, so
// the map the library writes, which assumes they are, cannot be kept.
QByteArray toUnicodeCMap(FT_Face face)
{
    // Sorted by glyph id, which the search for runs below relies on. A face with an empty
    // character map leaves this empty, and the CMap then has a code space but no entries.
    std::map<FT_UInt, FT_ULong> characterOf;
    FT_UInt glyph = 0;
    // Codes come in rising order, so the first a glyph gets is its lowest.
    for (FT_ULong code = FT_Get_First_Char(face, &glyph); glyph != 0; code = FT_Get_Next_Char(face, code, &glyph))
        characterOf.try_emplace(glyph, code);
    // Characters above 0xFFFF become a surrogate pair, as the CMap's targets are UTF-16: 0x1F600
    // has the offset 0xF600, whose upper bits give D83D and lower ten bits DE00.
    const auto utf16 = [](FT_ULong code) -> QByteArray {
        if (code < 0x10000)
            return hex4(uint(code));
        const uint offset = uint(code) - 0x10000;
        return hex4(0xD800 + (offset >> 10)) + hex4(0xDC00 + (offset & 0x3FF));
    };
    // A range keeps the high byte of its glyphs and of its characters, as readers only count up the last byte.
    QList<QByteArray> chars;
    QList<QByteArray> ranges;
    for (auto it = characterOf.cbegin(); it != characterOf.cend();) {
        const auto [first, code] = *it;
        auto last = it;
        FT_UInt n = 1;
        // A run goes on while glyph and character both rise by one: glyphs 36, 37 and 38 for A, B
        // and C become one range 0024 to 0026 starting at 0041. Here n is the distance from the
        // first glyph, and last the final entry that still fitted. A first character above 0xFFFF
        // never starts a run, because its target is a surrogate pair, so it is written singly.
        for (auto next = std::next(it); next != characterOf.cend() && code < 0x10000; ++next, ++n) {
            if (next->first != first + n || next->second != code + n || next->first >> 8 != first >> 8
                || next->second >> 8 != code >> 8)
                break;
            last = next;
        }
        if (last == it)
            chars.append('<' + hex4(first) + "> <" + utf16(code) + '>');
        else
            ranges.append('<' + hex4(first) + "> <" + hex4(last->first) + "> <" + utf16(code) + '>');
        // Going on after the last entry of the run, not after its first, keeps a glyph from being
        // listed in a range and again on its own.
        it = std::next(last);
    }
    QByteArray cmap = "/CIDInit /ProcSet findresource begin\n12 dict begin\nbegincmap\n"
                      "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                      "/CMapName /Adobe-Identity-UCS def\n/CMapType 2 def\n"
                      "1 begincodespacerange\n<0000> <FFFF>\nendcodespacerange\n";
    // Readers take at most 100 entries a block.
    const auto blocks = [&cmap](const QList<QByteArray>& entries, const QByteArray& kind) {
        // 250 entries become blocks of 100, 100 and 50, each headed by its own count; an empty
        // list writes no block at all.
        for (qsizetype i = 0; i < entries.size(); i += 100) {
            const QList<QByteArray> block = entries.mid(i, 100);
            cmap
                += QByteArray::number(block.size()) + " begin" + kind + '\n' + block.join('\n') + "\nend" + kind + '\n';
        }
    };
    blocks(chars, "bfchar");
    blocks(ranges, "bfrange");
    cmap += "endcmap\nCMapName currentdict /CMap defineresource pop\nend\nend\n";
    return cmap;
}

// The stroke and fill that a painting context has set up.
struct Paint
{
    // An empty colour means this side is not painted, either because its token has not come yet or
    // because it named transparent. finishPath decides by these two fields what to do with a path.
    std::optional<JobColor> stroke;
    std::optional<JobColor> fill;
    // Both alphas are remembered because setAlpha sets them as a pair: a Fill token has to repeat
    // the alpha of the Stroke before it, or it would reset it.
    double strokeAlpha = 1.0;
    double fillAlpha = 1.0;
};

// A placed picture's fit: the part of its natural size to show, and where it goes.
struct Fit
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // The area the picture may show in, in the same coordinates as x and y. Empty when the picture
    // is stretched to its box exactly and nothing can stick out.
    std::optional<PdfRect> clip;
};

// Serves one job and is then thrown away, so no font, colour or picture carries over to the next
// one. It keeps references to the two file sources and to the result, which must outlive it. The
// raw pointers in its hash tables are borrowed: the document or one of the owning vectors holds
// the object behind each.
class Session
{
public:
    Session(const PdfJobRenderer::FileSource& fonts, const PdfJobRenderer::FileSource& images,
        PdfJobRenderer::Result& result)
        : m_fontSource(fonts)
        , m_imageSource(images)
        , m_result(result)
    { }

    // Checks the outer shape of the tree before anything is built, then handles the sections in
    // their order, and writes the file last. Results other than the bytes and the page count are
    // filled in along the way, so after an exception the result is half filled and the caller has
    // to discard it.
    void run(const JsonObjectV2& root)
    {
        if (typeOf(root) != QLatin1String("Pdflib"))
            throw JobError(QStringLiteral("The job is no Pdflib token"));
        const QList<JsonObjectV2> documents = childrenOf(root);
        if (documents.size() != 1 || typeOf(documents.first()) != QLatin1String("Document"))
            throw JobError(QStringLiteral("The job holds no single Document"));
        const JsonObjectV2& document = documents.first();
        if (!m_fontDir.isValid())
            throw JobError(QStringLiteral("No room for the job's fonts"));
        for (const JsonObjectV2& section : childrenOf(document)) {
            const QString type = typeOf(section);
            if (type == QLatin1String("Fonts"))
                loadFonts(section);
            else if (type == QLatin1String("Colors"))
                defineColors(section);
            else if (type == QLatin1String("Graphicsstates"))
                defineStates(section);
            else if (type == QLatin1String("Layers"))
                defineLayers(section);
            else if (type == QLatin1String("Stylesheet"))
                readStylesheet(section);
            else if (type == QLatin1String("Page"))
                drawPage(section);
            else
                skip(QStringLiteral("token %1").arg(type));
        }
        if (m_doc.GetPageCount() == 0)
            throw JobError(QStringLiteral("The job has no pages"));
        // The catalogue entry lists the groups of all Layers sections, so it has to wait until the
        // loop is through, and it must be in place before the document is written.
        finishLayers();
        PdfInfo* info = m_doc.GetInfo();
        info->SetAuthor(utf8String(document.getString(QStringLiteral("author"))));
        info->SetTitle(utf8String(document.getString(QStringLiteral("title"))));
        info->SetCreator(PdfString("Carvelle test server"));
        PdfRefCountedBuffer buffer;
        PdfOutputDevice device(&buffer);
        m_doc.Write(&device);
        // The bytes are copied, as the buffer ends with this method. The length comes from the
        // device, which counts what was written to it.
        m_result.pdf = QByteArray(buffer.GetBuffer(), qsizetype(device.GetLength()));
        m_result.pageCount = m_doc.GetPageCount();
    }

private:
    // The cast selects PoDoFo's constructor for UTF-8 text. Passed as plain char, the bytes would
    // be read in a single-byte encoding, and letters outside ASCII in a title, author or layer
    // name would come out wrong.
    static PdfString utf8String(const QString& text)
    {
        const QByteArray utf8 = text.toUtf8();
        return PdfString(reinterpret_cast<const pdf_utf8*>(utf8.constData()));
    }

    // The same message is kept once, so a hundred unknown tokens of one type give a single entry.
    // The job goes on afterwards.
    void skip(const QString& what)
    {
        if (!m_result.log.contains(what)) {
            m_result.log.append(what);
            qCInfo(lcPdfJobRenderer).noquote() << "skipped" << what;
        }
    }

    // A plain file name: no folders, no way up.
    static bool isPlainName(const QString& name)
    {
        return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\\') && name != QLatin1String("..")
            && name != QLatin1String(".");
    }

    // Two tables are filled: one by file, so that a file named under several font names is
    // embedded once, and one by name, which the texts search. A second name for a known file only
    // adds to the name table.
    void loadFonts(const JsonObjectV2& section)
    {
        for (const JsonObjectV2& font : childrenOf(section)) {
            if (typeOf(font) != QLatin1String("Loadfont")) {
                skip(QStringLiteral("token %1").arg(typeOf(font)));
                continue;
            }
            const QString name = font.getString(QStringLiteral("name"));
            const QString file = font.getString(QStringLiteral("filename"));
            // The name is joined to the temporary directory's path below, so it must denote a file
            // directly inside that directory.
            if (!isPlainName(file))
                throw JobError(QStringLiteral("Refused font file name: %1").arg(file));
            PdfFont* loaded = m_fontsByFile.value(file);
            if (!loaded) {
                const std::optional<QByteArray> bytes = m_fontSource(file);
                if (!bytes)
                    throw JobError(QStringLiteral("Font not found: %1").arg(file));
                const QString path = m_fontDir.filePath(file);
                QFile out(path);
                if (!out.open(QIODevice::WriteOnly) || out.write(*bytes) != bytes->size())
                    throw JobError(QStringLiteral("Cannot keep font %1").arg(file));
                // The file has to be closed before the next statement: QFile buffers its writes,
                // and PoDoFo opens the same path by itself and might otherwise find an incomplete
                // font.
                out.close();
                // The identity encoding makes the codes in the page content glyph ids, which is
                // why the font needs the map that writeToUnicode adds. The explicit path makes the
                // library take the job's own file, and the flag before it asks for embedding.
                loaded = m_doc.CreateFont(name.toUtf8().constData(), false, false, false,
                    PdfEncodingFactory::GlobalIdentityEncodingInstance(), PdfFontCache::eFontCreationFlags_None, true,
                    QFile::encodeName(path).constData());
                if (!loaded)
                    throw JobError(QStringLiteral("Font %1 cannot be read").arg(file));
                writeToUnicode(loaded);
                m_fontsByFile.insert(file, loaded);
                m_result.embeddedFonts.append(file);
            }
            // The first font loaded under a name keeps it; a later one with the same name is still
            // embedded, but texts do not find it by that name.
            if (!m_fontsByName.contains(name))
                m_fontsByName.insert(name, loaded);
        }
    }

    // Readers take the text of the PDF from this map; the font itself stays embedded as it was.
    void writeToUnicode(PdfFont* font)
    {
        // The face is reachable only through the FreeType metrics, and through a call that is not
        // const, hence the two casts. Other metrics give null, and the font then keeps whatever
        // map it has.
        auto* metrics = dynamic_cast<PdfFontMetricsFreetype*>(const_cast<PdfFontMetrics*>(font->GetFontMetrics()));
        FT_Face face = metrics ? metrics->GetFace() : nullptr;
        if (!face)
            return;
        // A stream the library has already made is refilled in place, so the reference in the font
        // dictionary stays valid. A new one is created only when the font has none.
        PdfObject* stream = font->GetObject()->GetIndirectKey(PdfName("ToUnicode"));
        if (!stream) {
            stream = m_doc.GetObjects().CreateObject();
            font->GetObject()->GetDictionary().AddKey(PdfName("ToUnicode"), stream->Reference());
        }
        const QByteArray cmap = toUnicodeCMap(face);
        stream->GetStream()->Set(cmap.constData(), pdf_long(cmap.size()));
    }

    // A font by the name a text gives; a family alone takes its regular face.
    PdfFont* fontNamed(const QString& name) const
    {
        // Tries the exact name, then the regular face, then a face whose name goes on with a
        // hyphen: with only Foo-Bold loaded, Foo finds Foo-Bold. The hyphen keeps Foo from
        // matching Foobar-Regular. The result is null when nothing fits, which is left to the text
        // flow to deal with.
        if (PdfFont* font = m_fontsByName.value(name))
            return font;
        if (PdfFont* font = m_fontsByName.value(name + QStringLiteral("-Regular")))
            return font;
        for (auto it = m_fontsByName.cbegin(); it != m_fontsByName.cend(); ++it) {
            if (it.key().startsWith(name + QLatin1Char('-')))
                return it.value();
        }
        return nullptr;
    }

    void defineColors(const JsonObjectV2& section)
    {
        for (const JsonObjectV2& spot : childrenOf(section)) {
            if (typeOf(spot) != QLatin1String("Makespotcolor")) {
                skip(QStringLiteral("token %1").arg(typeOf(spot)));
                continue;
            }
            std::array<double, 4> cmyk {};
            const QStringList keys { QStringLiteral("c"), QStringLiteral("m"), QStringLiteral("y"),
                QStringLiteral("k") };
            for (int i = 0; i < 4; ++i) {
                bool ok = false;
                // The four values come as texts. An empty or unreadable one ends the job, while a
                // number out of range is pulled to the nearest limit, so 1.2 counts as 1.
                cmyk[size_t(i)] = std::clamp(spot.getString(keys.at(i)).toDouble(&ok), 0.0, 1.0);
                if (!ok)
                    throw JobError(QStringLiteral("Spot colour %1 has no CMYK values")
                                       .arg(spot.getString(QStringLiteral("name"))));
            }
            m_colors.define(spot.getString(QStringLiteral("name")), cmyk);
        }
    }

    void defineStates(const JsonObjectV2& section)
    {
        for (const JsonObjectV2& state : childrenOf(section)) {
            if (typeOf(state) != QLatin1String("Makegraphicsstate")) {
                skip(QStringLiteral("token %1").arg(typeOf(state)));
                continue;
            }
            auto gs = std::make_unique<PdfExtGState>(&m_doc);
            // Only the exact text true switches overprinting on, so a bare keyword, which parse
            // returns with an empty value, switches it off.
            for (const auto& [key, value] : OptionList::parse(state.getString(QStringLiteral("options")))) {
                if (key == QLatin1String("overprintstroke"))
                    gs->SetStrokeOverprint(value == QLatin1String("true"));
                else if (key == QLatin1String("overprintfill"))
                    gs->SetFillOverprint(value == QLatin1String("true"));
                else if (key == QLatin1String("blendmode"))
                    gs->SetBlendMode(value.toLatin1().constData());
                else
                    skip(QStringLiteral("graphics state option %1").arg(key));
            }
            // The table borrows the pointer and the vector owns the state. The vector may move its
            // unique_ptrs when it grows, but the state itself stays where it is, so the borrowed
            // pointer remains good.
            m_states.insert(state.getString(QStringLiteral("name")), gs.get());
            m_ownedStates.push_back(std::move(gs));
        }
    }

    // Makes one optional-content group per Makelayer token. drawPage later marks the layer's form
    // with it, and finishLayers lists it in the catalogue; without that second step the group
    // would not be part of the document's layer configuration.
    void defineLayers(const JsonObjectV2& section)
    {
        for (const JsonObjectV2& layer : childrenOf(section)) {
            if (typeOf(layer) != QLatin1String("Makelayer")) {
                skip(QStringLiteral("token %1").arg(typeOf(layer)));
                continue;
            }
            const QString name = layer.getString(QStringLiteral("name"));
            PdfObject* ocg = m_doc.GetObjects().CreateObject("OCG");
            ocg->GetDictionary().AddKey(PdfName("Name"), utf8String(name));
            // Both states start as on, and only the text false turns them off, so a missing option
            // or a bare keyword leaves the layer on.
            bool printed = true;
            bool viewed = true;
            for (const auto& [key, value] : OptionList::parse(layer.getString(QStringLiteral("options")))) {
                if (key == QLatin1String("initialprintstate"))
                    printed = value != QLatin1String("false");
                else if (key == QLatin1String("initialviewstate"))
                    viewed = value != QLatin1String("false");
                else
                    skip(QStringLiteral("layer option %1").arg(key));
            }
            // The usage dictionary holds the states for printing and viewing separately, so a
            // layer can be hidden on the screen and still print. It has an effect only through the
            // usage events that finishLayers adds.
            PdfDictionary print;
            print.AddKey(PdfName("PrintState"), PdfName(printed ? "ON" : "OFF"));
            PdfDictionary view;
            view.AddKey(PdfName("ViewState"), PdfName(viewed ? "ON" : "OFF"));
            PdfDictionary usage;
            usage.AddKey(PdfName("Print"), print);
            usage.AddKey(PdfName("View"), view);
            ocg->GetDictionary().AddKey(PdfName("Usage"), usage);
            m_layers.insert(name, ocg);
            // The hash has no order of its own, so the list keeps the order of declaration for the
            // reader's layer panel, along with the view state that finishLayers sorts by.
            m_layerOrder.append({ ocg, viewed });
        }
    }

    void finishLayers()
    {
        // A job without layers gets no layer entry in its catalogue.
        if (m_layerOrder.isEmpty())
            return;
        PdfArray all;
        PdfArray on;
        PdfArray off;
        // The view state alone decides between ON and OFF in the default configuration; the print
        // state comes in through the Print usage event.
        for (const auto& [ocg, viewed] : std::as_const(m_layerOrder)) {
            all.push_back(ocg->Reference());
            (viewed ? on : off).push_back(ocg->Reference());
        }
        // Builds one entry of the AS array, which tells a reader to apply the groups' usage states
        // on an event: Print reads PrintState, and View reads ViewState. The category has the same
        // name as the event, so one text serves for both.
        auto usageEvent = [&all](const char* event) {
            PdfDictionary d;
            d.AddKey(PdfName("Event"), PdfName(event));
            d.AddKey(PdfName("OCGs"), all);
            PdfArray category;
            category.push_back(PdfName(event));
            d.AddKey(PdfName("Category"), category);
            return d;
        };
        PdfArray applied;
        applied.push_back(usageEvent("Print"));
        applied.push_back(usageEvent("View"));
        PdfDictionary defaults;
        defaults.AddKey(PdfName("Order"), all);
        defaults.AddKey(PdfName("ON"), on);
        defaults.AddKey(PdfName("OFF"), off);
        defaults.AddKey(PdfName("AS"), applied);
        PdfDictionary properties;
        properties.AddKey(PdfName("OCGs"), all);
        properties.AddKey(PdfName("D"), defaults);
        m_doc.GetCatalog()->GetDictionary().AddKey(PdfName("OCProperties"), properties);
    }

    void readStylesheet(const JsonObjectV2& section)
    {
        for (const JsonObjectV2& rule : childrenOf(section)) {
            const QString text = rule.getString(QStringLiteral("text"));
            const qsizetype open = text.indexOf(u'{');
            const qsizetype close = text.lastIndexOf(u'}');
            // Keeps what stands between the outer braces and drops the selector, so "p {size=9}"
            // adds " size=9". The leading blank separates the options of one rule from the next. A
            // rule without a proper pair of braces is passed over without a log entry.
            if (open >= 0 && close > open)
                m_stylesheet += QLatin1Char(' ') + text.mid(open + 1, close - open - 1);
        }
    }

    // Draws the page in two stages: first each layer, and then everything outside the layers, goes
    // into a form of its own; afterwards the page itself only places these forms. An
    // optional-content group is attached to a whole form, which is why the content is not painted
    // straight onto the page.
    void drawPage(const JsonObjectV2& token)
    {
        const double width = real(token, QStringLiteral("width"), 595.0);
        const double height = real(token, QStringLiteral("height"), 842.0);
        // A mediabox that is missing or unreadable is replaced by one at the origin made from
        // width and height, 595 by 842 points if these are missing too.
        const PdfRect media = boxOf(token.getString(QStringLiteral("mediabox"))).value_or(PdfRect(0, 0, width, height));
        PdfPage* page = m_doc.CreatePage(media);
        if (!page)
            throw JobError(QStringLiteral("A page cannot be made"));
        m_result.mediaboxes.append(toQRect(media));
        const std::optional<PdfRect> trim = boxOf(token.getString(QStringLiteral("trimbox")));
        if (trim)
            page->SetTrimBox(*trim);
        // The result reports a trim box for each page, so that its lists run parallel to the
        // pages; without one of its own a page reports its media box, while the PDF gets no trim
        // box entry.
        m_result.trimboxes.append(toQRect(trim.value_or(media)));
        if (const std::optional<PdfRect> bleed = boxOf(token.getString(QStringLiteral("bleedbox")))) {
            PdfVariant box;
            bleed->ToVariant(box);
            page->GetObject()->GetDictionary().AddKey(PdfName("BleedBox"), box);
        }
        // Top-down is the default, and only the text false switches it off. The other page options
        // are ignored without a log entry.
        bool topdown = true;
        for (const auto& [key, value] : OptionList::parse(token.getString(QStringLiteral("options")))) {
            if (key == QLatin1String("topdown"))
                topdown = value != QLatin1String("false");
        }
        // Each layer is a form of its own, marked with its optional-content group.
        std::vector<std::unique_ptr<PdfXObject>> forms;
        // Children outside a layer are gathered here and drawn after the loop, so they lie above
        // all the layers, wherever they stood among them.
        QList<JsonObjectV2> loose;
        // Takes a null group for content that belongs to no layer; the form then has no OC entry
        // and is always shown. The form is added to the list only once its painter has finished,
        // so the list holds complete forms.
        auto drawForm = [&](const QList<JsonObjectV2>& content, PdfObject* ocg) {
            auto form = std::make_unique<PdfXObject>(media, &m_doc);
            if (ocg)
                form->GetObject()->GetDictionary().AddKey(PdfName("OC"), ocg->Reference());
            PdfPainter painter;
            painter.SetPage(form.get());
            try {
                // Turns the y axis over so that the job can count from the top: with a lower edge
                // at 0 and a height of 842, y = 10 lands at 832. It has to come before the
                // children, since the transformations they set build on it.
                if (topdown)
                    painter.SetTransformationMatrix(1, 0, 0, -1, 0, media.GetBottom() + media.GetHeight());
                for (const JsonObjectV2& child : content)
                    draw(painter, child, nullptr);
            } catch (...) {
                // The page is dropped with the document; the painter must still let go of it.
                try {
                    painter.FinishPage();
                } catch (const PdfError&) { }
                throw;
            }
            painter.FinishPage();
            forms.push_back(std::move(form));
        };
        for (const JsonObjectV2& child : childrenOf(token)) {
            if (typeOf(child) != QLatin1String("Layer")) {
                loose.append(child);
                continue;
            }
            const QString name = child.getString(QStringLiteral("name"));
            PdfObject* ocg = m_layers.value(name);
            // A layer that no Layers section has declared ends the job: drawn without its group,
            // its content would be visible all the time.
            if (!ocg)
                throw JobError(QStringLiteral("Layer %1 is not declared").arg(name));
            drawForm(childrenOf(child), ocg);
        }
        if (!loose.isEmpty())
            drawForm(loose, nullptr);
        PdfPainter painter;
        painter.SetPage(page);
        // The order of the list is the stacking order, with later forms covering earlier ones.
        for (const auto& form : forms)
            painter.DrawXObject(media.GetLeft(), media.GetBottom(), form.get());
        painter.FinishPage();
    }

    // A spot colour is given its full CMYK alternate and the tint separately, as the Separation's
    // density. For a process colour the tint is already in the four values and must not be applied
    // again.
    void setColor(PdfPainter& painter, const JobColor& color, bool stroking) const
    {
        const auto& [c, m, y, k] = color.cmyk;
        if (!color.spotName.isEmpty()) {
            const PdfColorSeparation spot(color.spotName.toStdString(), color.tint, PdfColorCMYK(c, m, y, k));
            if (stroking)
                painter.SetStrokingColor(spot);
            else
                painter.SetColor(spot);
        } else if (stroking) {
            painter.SetStrokingColorCMYK(c, m, y, k);
        } else {
            painter.SetColorCMYK(c, m, y, k);
        }
    }

    // An empty return means only that the token paints nothing, as an unknown name ends the job
    // here. The pointer must not be null, because it is read to tell the two cases apart.
    std::optional<JobColor> colorOf(const JsonObjectV2& token, bool* transparent) const
    {
        const QString name = token.getString(QStringLiteral("color"));
        auto color = m_colors.resolve(name, real(token, QStringLiteral("tint"), 1.0), transparent);
        if (!color && !*transparent)
            throw JobError(QStringLiteral("Unknown colour: %1").arg(name));
        return color;
    }

    // An ExtGState of these opacities, made once per pair.
    void setAlpha(PdfPainter& painter, double stroke, double fill)
    {
        // Two full opacities write nothing, so opaque drawing adds no graphics state to the file,
        // and the one in force remains.
        if (stroke >= 1.0 && fill >= 1.0)
            return;
        // A stroke alpha of 0.5 with an opaque fill gives the key 0.5/1. The document then holds
        // one state for each pair, however many tokens use it.
        const QString key = QStringLiteral("%1/%2").arg(stroke).arg(fill);
        PdfExtGState* gs = m_alphaStates.value(key);
        if (!gs) {
            auto made = std::make_unique<PdfExtGState>(&m_doc);
            made->SetStrokeOpacity(float(std::clamp(stroke, 0.0, 1.0)));
            made->SetFillOpacity(float(std::clamp(fill, 0.0, 1.0)));
            gs = made.get();
            m_alphaStates.insert(key, gs);
            m_ownedStates.push_back(std::move(made));
        }
        painter.SetExtGState(gs);
    }

    // Approximates a circular arc with Bézier curves, at most 90 degrees each, since a single
    // curve strays visibly from the circle over longer spans. Angles are in degrees. When closed,
    // the path starts at the centre and returns to it, which gives a pie slice.
    void arcPath(PdfPainter& painter, double cx, double cy, double r, double start, double end, bool closed)
    {
        // A turn is at most one full circle in either direction. An end below the start gives a
        // negative sweep, and step and handle then turn negative with it, so the curves run the
        // other way. A sweep of 100 makes two segments of 50; a sweep of 0 still makes one, which
        // avoids a division by zero.
        const double sweep = std::clamp(end - start, -360.0, 360.0);
        const int segments = std::max(1, int(std::ceil(std::abs(sweep) / 90.0)));
        const double step = sweep / segments * M_PI / 180;
        double a = start * M_PI / 180;
        const double startX = cx + r * std::cos(a);
        const double startY = cy + r * std::sin(a);
        if (closed) {
            painter.MoveTo(cx, cy);
            painter.LineTo(startX, startY);
        } else {
            painter.MoveTo(startX, startY);
        }
        // The distance of the control points from the curve's ends along the tangents. For radius
        // 10 from 0 to 90 degrees around the origin it is about 5.52, so the curve leaves (10, 0)
        // through (10, 5.52) and (5.52, 10) for (0, 10).
        const double handle = 4.0 / 3.0 * std::tan(step / 4) * r;
        for (int i = 0; i < segments; ++i) {
            const double b = a + step;
            painter.CubicBezierTo(cx + r * std::cos(a) - handle * std::sin(a),
                cy + r * std::sin(a) + handle * std::cos(a), cx + r * std::cos(b) + handle * std::sin(b),
                cy + r * std::sin(b) - handle * std::cos(b), cx + r * std::cos(b), cy + r * std::sin(b));
            a = b;
        }
        if (closed)
            painter.ClosePath();
    }

    // Paints the path just built with what the context set up, or clips to it.
    void finishPath(PdfPainter& painter, const Paint* paint, bool clip, bool fillable = true)
    {
        // Clipping replaces painting: the shape becomes the limit for what follows, until the
        // enclosing Save or context restores the state, and is itself not visible.
        if (clip) {
            painter.Clip();
            return;
        }
        // A shape outside a painting context has a null paint and takes the last branch, which
        // drops its path. Without that, the path would stay open and become part of the next
        // shape.
        const bool fill = fillable && paint && paint->fill;
        const bool stroke = paint && paint->stroke;
        if (fill && stroke)
            painter.FillAndStroke();
        else if (fill)
            painter.Fill();
        else if (stroke)
            painter.Stroke();
        else
            painter.EndPath();
    }

    // Children get no paint, so a shape inside another shape or inside a Save token needs a
    // context of its own to be visible.
    void drawChildren(PdfPainter& painter, const JsonObjectV2& token)
    {
        for (const JsonObjectV2& child : childrenOf(token))
            draw(painter, child, nullptr);
    }

    // Handles one token and, where it has them, its children. The paint is non-null only for the
    // direct children of a Strokefillcontext. Transformations and graphics states are not undone
    // here: they stay in force for the following siblings until the surrounding Save or context
    // ends.
    void draw(PdfPainter& painter, const JsonObjectV2& token, Paint* paint)
    {
        const QString type = typeOf(token);
        if (type == QLatin1String("Save")) {
            painter.Save();
            drawChildren(painter, token);
            painter.Restore();
        } else if (type == QLatin1String("Translate")) {
            painter.SetTransformationMatrix(
                1, 0, 0, 1, real(token, QStringLiteral("tx")), real(token, QStringLiteral("ty")));
        } else if (type == QLatin1String("Rotate")) {
            // The angle is in degrees. It turns counter-clockwise in plain PDF coordinates, which
            // on a top-down page, whose y axis is turned over, looks clockwise.
            const double a = real(token, QStringLiteral("angle")) * M_PI / 180;
            if (a != 0)
                painter.SetTransformationMatrix(std::cos(a), std::sin(a), -std::sin(a), std::cos(a), 0, 0);
        } else if (type == QLatin1String("Scale")) {
            painter.SetTransformationMatrix(
                real(token, QStringLiteral("sx"), 1), 0, 0, real(token, QStringLiteral("sy"), 1), 0, 0);
        } else if (type == QLatin1String("Strokefillcontext")) {
            painter.Save();
            // The children share this one paint in their order, so Stroke and Fill must stand
            // before the shapes they are meant for. Save and Restore around them keep colours,
            // line style and alphas from reaching what comes after the context.
            Paint context;
            for (const JsonObjectV2& child : childrenOf(token))
                draw(painter, child, &context);
            painter.Restore();
        } else if (type == QLatin1String("Stroke")) {
            if (!paint)
                return skip(QStringLiteral("Stroke outside a context"));
            bool transparent = false;
            // For transparent this empties a stroke set earlier in the same context, so the shapes
            // after it lose their outline. The line style below is set all the same.
            paint->stroke = colorOf(token, &transparent);
            paint->strokeAlpha = real(token, QStringLiteral("alpha"), 1.0);
            if (paint->stroke)
                setColor(painter, *paint->stroke, true);
            painter.SetStrokeWidth(real(token, QStringLiteral("weight"), 1.0));
            const QString cap = token.getString(QStringLiteral("linecap"));
            // Unknown or missing names fall back to the butt cap, and likewise to the mitred
            // corner below.
            painter.SetLineCapStyle(cap == QLatin1String("round") ? ePdfLineCapStyle_Round
                    : cap == QLatin1String("projecting")          ? ePdfLineCapStyle_Square
                                                                  : ePdfLineCapStyle_Butt);
            const QString join = token.getString(QStringLiteral("linejoin"));
            painter.SetLineJoinStyle(join == QLatin1String("round") ? ePdfLineJoinStyle_Round
                    : join == QLatin1String("bevel")                ? ePdfLineJoinStyle_Bevel
                                                                    : ePdfLineJoinStyle_Miter);
            painter.SetMiterLimit(real(token, QStringLiteral("miterLimit"), 4.0));
            setAlpha(painter, paint->strokeAlpha, paint->fillAlpha);
        } else if (type == QLatin1String("Fill")) {
            if (!paint)
                return skip(QStringLiteral("Fill outside a context"));
            bool transparent = false;
            paint->fill = colorOf(token, &transparent);
            paint->fillAlpha = real(token, QStringLiteral("alpha"), 1.0);
            if (paint->fill)
                setColor(painter, *paint->fill, false);
            setAlpha(painter, paint->strokeAlpha, paint->fillAlpha);
        } else if (type == QLatin1String("Graphicsstate")) {
            const QString name = token.getString(QStringLiteral("name"));
            PdfExtGState* gs = m_states.value(name);
            // Unlike an unknown token, an undeclared state ends the job, since leaving out its
            // overprinting or blending would change the printed colours without notice.
            if (!gs)
                throw JobError(QStringLiteral("Graphics state %1 is not declared").arg(name));
            painter.SetExtGState(gs);
        } else if (type == QLatin1String("Rectangle")) {
            const double llx = real(token, QStringLiteral("llx"));
            const double lly = real(token, QStringLiteral("lly"));
            const double urx = real(token, QStringLiteral("urx"));
            const double ury = real(token, QStringLiteral("ury"));
            const double r = real(token, QStringLiteral("radius"));
            // The corners may be given in either order, as in boxOf. The radius, 0 if missing,
            // serves for both directions.
            painter.Rectangle(std::min(llx, urx), std::min(lly, ury), std::abs(urx - llx), std::abs(ury - lly), r, r);
            // The path is finished before the children are drawn, so they lie on top of the shape,
            // or inside it when it clips.
            finishPath(painter, paint, token.getBoolean(QStringLiteral("clip")));
            drawChildren(painter, token);
        } else if (type == QLatin1String("Ellipse")) {
            const double rx = real(token, QStringLiteral("radiusx"));
            const double ry = real(token, QStringLiteral("radiusy"));
            // The job gives the centre and the radii, while the painter wants the lower-left
            // corner and the full size: centre 50 with radius 20 starts at 30 and is 40 wide.
            painter.Ellipse(
                real(token, QStringLiteral("x")) - rx, real(token, QStringLiteral("y")) - ry, 2 * rx, 2 * ry);
            finishPath(painter, paint, token.getBoolean(QStringLiteral("clip")));
            drawChildren(painter, token);
        } else if (type == QLatin1String("Arc")) {
            const bool closed = token.getBoolean(QStringLiteral("closed"));
            arcPath(painter, real(token, QStringLiteral("x")), real(token, QStringLiteral("y")),
                real(token, QStringLiteral("radius")), real(token, QStringLiteral("startAngle")),
                real(token, QStringLiteral("endAngle")), closed);
            // An open arc is stroked only; filling it would fill the area between the curve and
            // its chord.
            finishPath(painter, paint, false, closed);
            drawChildren(painter, token);
        } else if (type == QLatin1String("Triangle")) {
            painter.MoveTo(real(token, QStringLiteral("x")), real(token, QStringLiteral("y")));
            painter.LineTo(real(token, QStringLiteral("x2")), real(token, QStringLiteral("y2")));
            painter.LineTo(real(token, QStringLiteral("x3")), real(token, QStringLiteral("y3")));
            painter.ClosePath();
            finishPath(painter, paint, false);
            drawChildren(painter, token);
        } else if (type == QLatin1String("Line")) {
            painter.MoveTo(real(token, QStringLiteral("llx")), real(token, QStringLiteral("lly")));
            painter.LineTo(real(token, QStringLiteral("urx")), real(token, QStringLiteral("ury")));
            // A line has no area, so a fill in the context is ignored, and without a stroke
            // nothing appears.
            finishPath(painter, paint, false, false);
        } else if (type == QLatin1String("Textflow")) {
            drawTextflow(painter, token);
        } else if (type == QLatin1String("Image")) {
            placeImage(painter, token);
        } else if (type == QLatin1String("Pdf")) {
            placePdf(painter, token);
        } else {
            skip(QStringLiteral("token %1").arg(type));
        }
    }

    void drawTextflow(PdfPainter& painter, const JsonObjectV2& token)
    {
        // Each piece is one line as the client laid it out: a line break that ends no paragraph stands between two
        // pieces, unless a break of the text itself ends the one or begins the other.
        TextflowJob job;
        bool first = true;
        for (const JsonObjectV2& piece : childrenOf(token)) {
            if (typeOf(piece) != QLatin1String("CDATA")) {
                skip(QStringLiteral("token %1 in a text flow").arg(typeOf(piece)));
                continue;
            }
            const QString text = piece.getString(QStringLiteral("text"));
            const bool broken = job.text.endsWith(u'\r') || job.text.endsWith(u'\n') || text.startsWith(u'\r')
                || text.startsWith(u'\n');
            // "Hello" and "world" get a separator between them, "Hello" with a line feed at its
            // end and "world" do not. The flag is needed because an empty text so far does not
            // mean that this is the first piece.
            if (!first && !broken)
                job.text += TextflowJob::lineSeparator;
            job.text += text;
            first = false;
        }
        job.textoptions = token.getString(QStringLiteral("textoptions"));
        job.options = token.getString(QStringLiteral("options"));
        job.llx = real(token, QStringLiteral("llx"));
        job.lly = real(token, QStringLiteral("lly"));
        job.urx = real(token, QStringLiteral("urx"));
        job.ury = real(token, QStringLiteral("ury"));
        job.defaults = m_stylesheet;
        QStringList log;
        TextflowServices services;
        // The text flow works through these callbacks and pointers, so it uses the same font
        // lookup and colour rules as the shapes. They refer to this session and to the local log,
        // and so hold only for the call below.
        services.font = [this](const QString& name) { return fontNamed(name); };
        services.colors = &m_colors;
        services.setColor
            = [this](PdfPainter& p, const JobColor& color, bool stroking) { setColor(p, color, stroking); };
        services.log = &log;
        // The leading colons reach the free function; without them the name would mean this
        // method. A runtime error from it is passed on as a JobError with the same text.
        try {
            ::drawTextflow(painter, job, services);
        } catch (const std::runtime_error& error) {
            throw JobError(QString::fromStdString(error.what()));
        }
        // Sent through skip so that a message repeated across several text flows appears once in
        // the result.
        for (const QString& line : std::as_const(log))
            skip(line);
    }

    // An empty file counts as missing, so the loaders are never handed zero bytes.
    QByteArray sourceBytes(const QString& name)
    {
        if (name.isEmpty())
            throw JobError(QStringLiteral("An image names no file"));
        const std::optional<QByteArray> bytes = m_imageSource(name);
        if (!bytes || bytes->isEmpty())
            throw JobError(QStringLiteral("Image not found: %1").arg(name));
        return *bytes;
    }

    // Where a picture of natural size (w, h) lands in the box, by the fit options.
    Fit fitOf(const JsonObjectV2& token, double w, double h)
    {
        const double bx = real(token, QStringLiteral("x"));
        const double by = real(token, QStringLiteral("y"));
        double bw = real(token, QStringLiteral("width"));
        double bh = real(token, QStringLiteral("height"));
        // The centre is taken before the options are read, so a boxsize shrinks or widens the box
        // around the middle of the token's own area: x 0, width 100 and a boxsize of 50 give a box
        // from 25 to 75.
        double cx = bx + bw / 2;
        double cy = by + bh / 2;
        const double scale = real(token, QStringLiteral("scale"), 1.0);
        QString method = QStringLiteral("auto");
        std::optional<std::array<double, 4>> clipping;
        for (const auto& [key, value] : OptionList::parse(token.getString(QStringLiteral("options")))) {
            if (key == QLatin1String("fitmethod")) {
                method = value;
            } else if (key == QLatin1String("boxsize")) {
                const QStringList items = OptionList::items(value);
                // A boxsize without exactly two numbers is ignored, and the token's width and
                // height stay.
                if (items.size() == 2) {
                    bw = items.at(0).toDouble();
                    bh = items.at(1).toDouble();
                }
            } else if (key == QLatin1String("matchbox")) {
                for (const auto& [inner, box] : OptionList::parse(value)) {
                    const QStringList items = OptionList::items(box);
                    if (inner == QLatin1String("clipping") && items.size() == 4)
                        clipping = std::array<double, 4> { items[0].toDouble(), items[1].toDouble(),
                            items[2].toDouble(), items[3].toDouble() };
                }
            } else if (key != QLatin1String("showborder") && key != QLatin1String("position")) {
                skip(QStringLiteral("fit option %1").arg(key));
            }
        }
        Fit fit;
        const PdfRect box(cx - bw / 2, cy - bh / 2, bw, bh);
        // Without a positive size on both sides no factor can be worked out, so the picture simply
        // gets the box; this also keeps the divisions below from dividing by zero.
        if (w <= 0 || h <= 0 || bw <= 0 || bh <= 0) {
            fit = { box.GetLeft(), box.GetBottom(), bw, bh, box };
            return fit;
        }
        if (clipping) {
            // The clipped part of the picture at its natural size times the scale, its top-left corner at the box's.
            const auto& [x1, y1, x2, y2] = *clipping;
            // Only this branch uses the scale, and the fit method plays no part in it. The picture
            // is shifted so that its x1 meets the box's left edge: with x1 = 10, a scale of 2 and
            // the box at 100 it starts at 80, and the clip hides the 20 points before the box.
            fit.width = w * scale;
            fit.height = h * scale;
            fit.x = bx - x1 * scale;
            fit.y = by + bh - y2 * scale;
            fit.clip = PdfRect(bx, by, real(token, QStringLiteral("width")), real(token, QStringLiteral("height")));
            return fit;
        }
        // Width and height are stretched separately, so the proportions may change.
        if (method == QLatin1String("entire")) {
            fit = { box.GetLeft(), box.GetBottom(), bw, bh, std::nullopt };
            return fit;
        }
        // Slice takes the larger factor and covers the box, and the clip cuts off the rest; other
        // methods take the smaller one and show the whole picture. A picture of 200 by 100 in a
        // box of 100 by 100 keeps its size under slice, and becomes 100 by 50 otherwise, centred
        // in both cases.
        const double factor = method == QLatin1String("slice") ? std::max(bw / w, bh / h) : std::min(bw / w, bh / h);
        fit.width = w * factor;
        fit.height = h * factor;
        fit.x = cx - fit.width / 2;
        fit.y = cy - fit.height / 2;
        fit.clip = box;
        return fit;
    }

    // The frame around placing an image or a PDF page: the clip and the alpha are set before the
    // callback draws, and Restore takes both back, so neither affects the next token.
    void placeFitted(PdfPainter& painter, const Fit& fit, double alpha, const std::function<void()>& drawAt)
    {
        painter.Save();
        if (fit.clip) {
            painter.Rectangle(fit.clip->GetLeft(), fit.clip->GetBottom(), fit.clip->GetWidth(), fit.clip->GetHeight());
            painter.Clip();
        }
        // Pictures are painted with the fill opacity, so the stroke side stays at 1.
        setAlpha(painter, 1.0, alpha);
        drawAt();
        painter.Restore();
    }

    void placeImage(PdfPainter& painter, const JsonObjectV2& token)
    {
        const QString name = token.getString(QStringLiteral("filename"));
        PdfImage* image = m_images.value(name);
        if (!image) {
            const QByteArray bytes = sourceBytes(name);
            auto made = std::make_unique<PdfImage>(&m_doc);
            try {
                made->LoadFromData(reinterpret_cast<const unsigned char*>(bytes.constData()), bytes.size());
            } catch (const PdfError&) {
                throw JobError(QStringLiteral("Image %1 cannot be read").arg(name));
            }
            // Entered in the table only after it has loaded, so a later token with this name
            // reuses the picture, and the list of embedded files names it once.
            image = made.get();
            m_images.insert(name, image);
            m_ownedImages.push_back(std::move(made));
            m_result.embeddedImages.append(name);
        }
        // A pixel counts as a point, as the job measured it.
        const double w = image->GetWidth();
        const double h = image->GetHeight();
        const double k = 2.834645669291339;
        const Fit fit = fitOf(token, w * k, h * k);
        // The painter expects factors on the pixel size, not a target size: 200 pixels fitted to a
        // width of 50 are drawn with 0.25.
        placeFitted(painter, fit, real(token, QStringLiteral("alpha"), 1.0),
            [&] { painter.DrawImage(fit.x, fit.y, image, fit.width / w, fit.height / h); });
    }

    void placePdf(PdfPainter& painter, const JsonObjectV2& token)
    {
        const QString name = token.getString(QStringLiteral("filename"));
        const int page = int(token.getInteger(QStringLiteral("page")));
        const bool trim = token.getString(QStringLiteral("pdiusebox")) == QLatin1String("trim");
        // The same page with and without its trim box makes two different forms, so the box is
        // part of the key: page 2 of a.pdf, trimmed, is a.pdf|2|1.
        const QString key = QStringLiteral("%1|%2|%3").arg(name).arg(page).arg(trim);
        PdfXObject* form = m_pdfPages.value(key);
        if (!form) {
            // value returns a copy of the shared pointer that is gone after this line, but the
            // table holds another one, so the plain pointer stays valid. The file is parsed once,
            // however many of its pages are placed.
            PdfMemDocument* source = m_sources.value(name).get();
            if (!source) {
                const QByteArray bytes = sourceBytes(name);
                auto loaded = std::make_shared<PdfMemDocument>();
                try {
                    loaded->LoadFromBuffer(bytes.constData(), long(bytes.size()));
                } catch (const PdfError&) {
                    throw JobError(QStringLiteral("PDF %1 cannot be read").arg(name));
                }
                source = loaded.get();
                m_sources.insert(name, loaded);
                m_result.embeddedImages.append(name);
            }
            // The job counts pages from 1 and PoDoFo from 0, hence the limits here and the
            // subtraction below.
            if (page < 1 || page > source->GetPageCount())
                throw JobError(QStringLiteral("PDF %1 has no page %2").arg(name).arg(page));
            auto made = std::make_unique<PdfXObject>(*source, page - 1, &m_doc, nullptr, trim);
            form = made.get();
            m_pdfPages.insert(key, form);
            m_ownedForms.push_back(std::move(made));
        }
        const PdfRect bounds = form->GetPageSize();
        const Fit fit = fitOf(token, bounds.GetWidth(), bounds.GetHeight());
        placeFitted(painter, fit, real(token, QStringLiteral("alpha"), 1.0), [&] {
            const double sx = bounds.GetWidth() > 0 ? fit.width / bounds.GetWidth() : 1.0;
            const double sy = bounds.GetHeight() > 0 ? fit.height / bounds.GetHeight() : 1.0;
            // The form keeps the coordinates of its source page, so its own lower-left corner has
            // to be taken off after scaling: with a left edge at 20, a factor of 2 and a target of
            // 100 it is placed at 60, and the visible edge lands on 100.
            painter.DrawXObject(fit.x - bounds.GetLeft() * sx, fit.y - bounds.GetBottom() * sy, form, sx, sy);
        });
    }

    const PdfJobRenderer::FileSource& m_fontSource;
    const PdfJobRenderer::FileSource& m_imageSource;
    PdfJobRenderer::Result& m_result;
    // Declared before the vectors that own states, images and forms. Members are destroyed in
    // reverse order, so those objects, which were made for this document, go before it does.
    PdfMemDocument m_doc;
    // PoDoFo gets the fonts as file paths, so their bytes are put down here for the length of the
    // session; the directory and its files are removed with it.
    QTemporaryDir m_fontDir;
    JobColors m_colors;
    QString m_stylesheet;
    QHash<QString, PdfFont*> m_fontsByFile;
    QHash<QString, PdfFont*> m_fontsByName;
    QHash<QString, PdfExtGState*> m_states;
    QHash<QString, PdfExtGState*> m_alphaStates;
    std::vector<std::unique_ptr<PdfExtGState>> m_ownedStates;
    QHash<QString, PdfObject*> m_layers;
    QList<std::pair<PdfObject*, bool>> m_layerOrder;
    QHash<QString, PdfImage*> m_images;
    std::vector<std::unique_ptr<PdfImage>> m_ownedImages;
    // Shared pointers because QHash::value returns a copy, which a unique_ptr does not allow.
    QHash<QString, std::shared_ptr<PdfMemDocument>> m_sources;
    QHash<QString, PdfXObject*> m_pdfPages;
    std::vector<std::unique_ptr<PdfXObject>> m_ownedForms;
};

} // namespace

PdfJobRenderer::PdfJobRenderer(FileSource fonts, FileSource images)
    : m_fonts(std::move(fonts))
    , m_images(std::move(images))
{
    // The library's own tracing goes to stdout; the renderer reports through its result.
    PdfError::EnableDebug(false);
    // Both switches are static, so they apply to the use of PoDoFo in the whole process, not just
    // to this renderer.
    PdfError::EnableLogging(false);
}

// Does not let failures that derive from std::exception, or the library's own errors, out to the
// caller: they come back as a result whose error is set. Each call has its own session, so the
// renderer itself is not changed by rendering.
PdfJobRenderer::Result PdfJobRenderer::render(const QString& jobJson) const
{
    Result result;
    const QString trimmed = jobJson.trimmed();
    try {
        if (!trimmed.startsWith(u'{'))
            throw JobError(QStringLiteral("The job is not a JSON object"));
        const JsonObjectV2 root = JsonObjectV2::fromJsonString(trimmed);
        Session session(m_fonts, m_images, result);
        session.run(root);
    } catch (const JobError& error) {
        // The session filled the result as it went, so it is replaced as a whole; otherwise pages,
        // boxes and font names of an unfinished job would stand beside the error. The session is
        // already gone by now, and its reference to the result with it.
        result = Result();
        result.error = QString::fromStdString(error.what());
    } catch (const PdfError& error) {
        result = Result();
        // The library reports a code, which is turned into its name; the prefix tells such errors
        // from those the job itself causes.
        result.error = QStringLiteral("The PDF cannot be written: %1")
                           .arg(QString::fromLatin1(PdfError::ErrorName(error.GetError())));
    } catch (const std::exception& error) {
        result = Result();
        result.error = QString::fromStdString(error.what());
    }
    if (!result.ok())
        qCWarning(lcPdfJobRenderer).noquote() << "job refused:" << result.error;
    return result;
}
