/*
 * Turns a canvas into the token tree of a PDFlib job. toPdflib puts the document-wide parts first
 * (fonts, colours, graphics state, layers, stylesheet) and then appends the pages, which build
 * their own tokens. The font and colour lists both start from the document's map. The element tree
 * then adds what that map does not give: colours left at their defaults, and the font names set
 * inside text flows, which decide which substitutes are reported to the caller.
 */
#include "pkg_plumetta/models/canvas_model.h"

#include "pkg_colors/color/colors.h"
#include "pkg_colors/models/color_conversions.h"
#include "pkg_core/extensions/string_extension.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_pdflib_tokens/document_tokens.h"
#include "pkg_pdflib_tokens/pdflib_json.h"
#include "pkg_pdflib_tokens/resource_tokens.h"
#include "pkg_plumetta/models/element_model.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// A font as the job loads it: "<family>-<style>" and its file name.
struct _FontInfo
{
    QString name;
    QString filename;

    friend bool operator==(const _FontInfo&, const _FontInfo&) = default;
    [[nodiscard]] QString toString() const { return name + QStringLiteral(", ") + filename; }
};

// Keeps the order of first appearance. The font fallback relies on that order, because it meets a
// family's Regular style before the others.
void addUnique(QStringList& list, const QString& text)
{
    if (!list.contains(text))
        list.append(text);
}

QString componentText(const CmykComponent& component)
{
    return PdflibJson::number(component.value);
}

// Serves twice: as the last resort for a family without any face, and as the file behind the plain
// name Arial that the stylesheet uses.
const QString arialFile = QStringLiteral("Arial.ttf");

bool isPrinted(ElementType type)
{
    return type != ElementType::grid && type != ElementType::none;
}

// The font names that the text flows of an element and its children set.
void addNamedFonts(const ElementModel& model, QStringList& names)
{
    // A name in braces may hold spaces, a bare one ends at white space or at ">". So
    // "fontname={Open Sans-Bold}" gives "Open Sans-Bold" through group 1, and
    // "fontname=Arial-Bold>" gives "Arial-Bold" through group 2.
    static const QRegularExpression fontname(QStringLiteral("fontname=(?:\\{([^}]*)\\}|([^\\s>]+))"));
    if (model.type() == ElementType::text) {
        for (const QString& piece : model.properties()->textPdflib) {
            for (const QRegularExpressionMatch& match : fontname.globalMatch(piece))
                addUnique(names, match.hasCaptured(1) ? match.captured(1) : match.captured(2));
        }
    }
    for (const ElementModel* child : model.children())
        addNamedFonts(*child, names);
}

// The colours an element and its children paint: the first fill and the stroke, defaults included, which the
// document's map leaves out.
void addPaintedColors(const ElementModel& model, QStringList& colors)
{
    // Returning here drops the children as well, so nothing below a grid or an element of type
    // none adds a colour.
    if (!isPrinted(model.type()))
        return;
    const ElementProperties& p = *model.properties();
    // A line is never filled.
    if (model.type() != ElementType::line && !p.fillColors.isEmpty() && p.fillColors.first().alpha() > 0)
        addUnique(colors, ColorExtension::toHex(p.fillColors.first()));
    // A stroke without width paints nothing, so its colour needs no definition.
    if (p.strokeWidth > 0)
        addUnique(colors, ColorExtension::toHex(p.strokeColor));
    for (const ElementModel* child : model.children())
        addPaintedColors(*child, colors);
}

} // namespace

ITokenPtr CanvasModel::toPdflib(
    QObject* context, const QStringList& availableFonts, QList<FontSubstitute>* substitutes) const
{
    // The list order is the order in the document: definitions come before the pages appended
    // further down. The stylesheet names the font Arial, which _pdflibFonts adds to every list for
    // that reason.
    QList<ITokenPtr> children { token<Fonts>(_pdflibFonts(availableFonts, substitutes)), token<Colors>(_pdflibColors()),
        token<Graphicsstates>(QList<ITokenPtr> { token<Makegraphicsstate>() }),
        token<Layers>(
            QList<ITokenPtr> { token<Makelayer>(QStringLiteral("Pagina")), token<Makelayer>(QStringLiteral("Register")),
                token<Makelayer>(
                    QStringLiteral("Snij-file"), QStringLiteral("initialprintstate=false initialviewstate=true")),
                token<Makelayer>(QStringLiteral("Info")), token<Makelayer>(QStringLiteral("Cut-marks")) }),
        token<Stylesheet>(QList<ITokenPtr> { token<Cdata>(
            QStringLiteral("p {fontname=Arial fontsize=16 leading=16 encoding=unicode charref=true}")) }) };
    if (const ElementModel* root = this->root()) {
        const QList<ElementModel*> pages = root->children();
        for (const ElementModel* page : pages) {
            // A page may yield no token, and is then left out of the document.
            if (ITokenPtr t = page->toPdflib(context))
                children.append(std::move(t));
        }
    } else {
        // A canvas without a root still gets one empty page, so the document is never without a
        // page token.
        children.append(token<Page>());
    }
    return token<Pdflib>(28.34645669291339, QList<ITokenPtr> { token<Document>(std::move(children)) });
}

QList<ITokenPtr> CanvasModel::_pdflibFonts(const QStringList& availableFonts, QList<FontSubstitute>* substitutes) const
{
    // Regular has to stay first. It makes Regular the first name handled for a family with no face
    // at all, and the later styles then find that entry.
    static const QStringList styles { QStringLiteral("Regular"), QStringLiteral("Bold"), QStringLiteral("Italic"),
        QStringLiteral("BoldItalic") };
    static const QStringList extensions { QStringLiteral("ttf"), QStringLiteral("otf") };
    const QStringList families = _collectUsedFonts(*toMap(false));
    QStringList named;
    // These names only filter what goes into substitutes, so the walk over the tree is skipped
    // when the caller does not ask for them.
    if (substitutes && root())
        addNamedFonts(*root(), named);
    QList<_FontInfo> found;
    QStringList missing;
    for (const QString& family : families) {
        for (const QString& style : styles) {
            for (const QString& extension : extensions) {
                const QString name = family + QLatin1Char('-') + style;
                const QString file = name + QLatin1Char('.') + extension;
                // Each family is tried as eight files, four styles in two formats. The comparison
                // is exact, so a file that differs only in case counts as missing.
                if (availableFonts.contains(file))
                    found.append({ name, file });
                else
                    addUnique(missing, file);
            }
        }
    }
    // A style found in the other format is not missing.
    missing.removeIf([&found](const QString& file) {
        // With only "Foo-Bold.otf" available, "Foo-Bold.ttf" is in the missing list. Its base
        // "Foo-Bold" is found with the other extension, so the entry is removed and no substitute
        // is made.
        const QString base = StringExtension::beforeLast(file, QStringLiteral("."));
        const QString other = StringExtension::equalsIgnoreCase(
                                  StringExtension::afterLast(file, QStringLiteral(".")), QStringLiteral("ttf"))
            ? QStringLiteral("otf")
            : QStringLiteral("ttf");
        return std::any_of(found.cbegin(), found.cend(), [&](const _FontInfo& info) {
            return info.name == base
                && StringExtension::equalsIgnoreCase(
                    StringExtension::afterLast(info.filename, QStringLiteral(".")), other);
        });
    });
    // A style missing in both formats gave two files; without the extension they become one name
    // and get one substitute.
    QStringList missingNames;
    for (const QString& file : std::as_const(missing))
        addUnique(missingNames, StringExtension::beforeLast(file, QStringLiteral(".")));
    for (const QString& name : std::as_const(missingNames)) {
        // Cuts at the last hyphen, so a family name that itself holds a hyphen stays whole.
        const QString family
            = name.contains(QLatin1Char('-')) ? StringExtension::beforeLast(name, QStringLiteral("-")) : name;
        // The Regular face is preferred. Failing that, the first face found for the family is
        // taken, whatever its style.
        auto substitute = std::find_if(found.cbegin(), found.cend(),
            [&](const _FontInfo& info) { return info.name == family + QStringLiteral("-Regular"); });
        if (substitute == found.cend()) {
            substitute = std::find_if(found.cbegin(), found.cend(),
                [&](const _FontInfo& info) { return info.name.startsWith(family + QLatin1Char('-')); });
        }
        // Without a face of its own family the text is set in the font every job loads: it is never left out.
        QString file = arialFile;
        if (substitute == found.cend()) {
            ZVTracerMixin::warning(lcCanvasModel(), QStringLiteral("Cannot find a substitute font for ") + name);
        } else {
            // The file name is copied out before the append below, which may move the list's
            // storage and leave the iterator dangling.
            file = substitute->filename;
            ZVTracerMixin::trace(
                lcCanvasModel(), QStringLiteral("Font substitute: ") + family + QStringLiteral(" -> ") + file);
        }
        // The new entry takes part in the lookups of the names that follow. If family Foo has no
        // face, Foo-Regular gets Arial.ttf with a warning; Foo-Bold then finds Foo-Regular and
        // takes Arial.ttf too, with only a trace. The warning thus comes once for such a family.
        found.append({ name, file });
        // Only names that a text flow really sets are reported; unused styles of a family get
        // their substitute silently.
        if (substitutes && named.contains(name))
            substitutes->append({ name, file });
    }
    found.append({ QStringLiteral("Arial"), arialFile });
    QList<ITokenPtr> fonts;
    QStringList seen;
    for (const _FontInfo& info : std::as_const(found)) {
        // Name and file together form the key: an exact repeat is dropped, while one name found as
        // both ttf and otf keeps both entries.
        const QString key = info.name + info.filename;
        if (seen.contains(key))
            continue;
        seen.append(key);
        fonts.append(token<Loadfont>(info.name, info.filename));
    }
    return fonts;
}

QList<ITokenPtr> CanvasModel::_pdflibColors() const
{
    struct Named
    {
        QString name;
        ITokenPtr token;
    };
    // White and black are defined in every job, used or not.
    QList<Named> colors { { QStringLiteral("white"),
                              token<Makespotcolor>(QStringLiteral("white"), QStringLiteral("0.0"),
                                  QStringLiteral("0.0"), QStringLiteral("0.0"), QStringLiteral("0.0"), 0.0) },
        { QStringLiteral("black"),
            token<Makespotcolor>(QStringLiteral("black"), QStringLiteral("0.0"), QStringLiteral("0.0"),
                QStringLiteral("0.0"), QStringLiteral("1.0"), 1.0) } };
    // Keyed by hex code, this holds the colours already defined. The two entries match the fixed
    // ones above, so a black stroke does not define black again.
    QHash<QString, QString> names { { QStringLiteral("000000"), QStringLiteral("black") },
        { QStringLiteral("FFFFFF"), QStringLiteral("white") } };
    // Every colour a stroke or fill names gets its definition, also where the document left it at its default.
    QStringList used = _collectUsedColors(*toMap(false));
    if (const ElementModel* root = this->root()) {
        for (const ElementModel* page : root->children())
            addPaintedColors(*page, used);
    }
    for (const QString& color : std::as_const(used)) {
        if (color == QLatin1String("transparent"))
            continue;
        const QString hex = shortHex(color);
        if (names.contains(hex))
            continue;
        const auto entry = hex2entry(hex);
        // The name comes from the matched colour entry, and the components below are computed from
        // that entry's hex, not from the hex the element used. Name and components therefore
        // describe the same colour.
        const QString name = entry->flag ? QStringLiteral("PANTONE ") + entry->name : entry->name;
        const CMYK cmyk = RGB2CMYKv2(HEX2RGB(entry->hex));
        names.insert(hex, name);
        colors.append({ name,
            token<Makespotcolor>(name, componentText(cmyk.cyan), componentText(cmyk.magenta),
                componentText(cmyk.yellow), componentText(cmyk.black), 1.0) });
    }
    // Sorting by name makes the output independent of the order in which elements use the colours.
    // The comparison goes by character code, so "PANTONE ..." comes before "black".
    std::stable_sort(colors.begin(), colors.end(), [](const Named& a, const Named& b) { return a.name < b.name; });
    QList<ITokenPtr> tokens;
    for (const Named& named : std::as_const(colors))
        tokens.append(named.token);
    return tokens;
}
