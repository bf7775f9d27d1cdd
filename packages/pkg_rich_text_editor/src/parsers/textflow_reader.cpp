/*
 * Converts text with inline option lists into the editor's span markup. toMarkup() joins the
 * pieces and walks through them: an option list changes the top of a stack of styles, and
 * characters are gathered for as long as that style stays equal. Each gathered group is then
 * written as a self-contained nest of elements, so no element spans two groups. Lengths arrive in
 * points and leave in millimetres, and line heights as multiples of the size. Options that are not
 * recognised are passed over.
 */
#include "pkg_rich_text_editor/parsers/textflow_reader.h"

#include "pkg_colors/color/colors.h"
#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/extensions/color_extension.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace {

// 72 points to the inch divided by 25.4 millimetres; 12 points are about 4.233 mm.
constexpr double kPointsPerMillimetre = 2.834645669291339;

// An empty family, a zero and an unset colour mean "not given", and run() writes no element for
// them.
struct Style
{
    QString family;
    bool bold = false;
    bool italic = false;
    double size = 0; // mm
    double height = 0; // times the size
    std::optional<QColor> foreground;
    std::optional<QColor> background;
    bool underline = false;
    bool overline = false;
    bool strike = false;
    int rise = 0; // 1 raised, -1 lowered

    // Decides where one run ends and the next begins. Being defaulted, it takes in new fields by
    // itself.
    friend bool operator==(const Style&, const Style&) = default;
};

// The item from pos to the next blank outside braces, without braces around the whole of it.
QString takeItem(const QString& text, qsizetype& pos)
{
    // For "{spotname {Warm Red} 1} x" the result is "spotname {Warm Red} 1", and pos is left on
    // the blank before x. Inner braces stay, for a later call to take apart.
    const qsizetype start = pos;
    int depth = 0;
    for (; pos < text.size(); ++pos) {
        const QChar c = text.at(pos);
        if (c == u'{')
            ++depth;
        else if (c == u'}')
            depth = std::max(0, depth - 1);
        else if (c.isSpace() && depth == 0)
            break;
    }
    QString item = text.mid(start, pos - start);
    if (item.size() >= 2 && item.startsWith(u'{') && item.endsWith(u'}'))
        item = item.mid(1, item.size() - 2);
    return item;
}

// Keeps the order and repeated keys, since apply() works through them in turn. A key without an
// equals sign gets an empty value: "save fontsize=12" gives save with nothing and fontsize with
// 12.
QList<std::pair<QString, QString>> optionsOf(const QString& text)
{
    QList<std::pair<QString, QString>> pairs;
    qsizetype pos = 0;
    while (pos < text.size()) {
        if (text.at(pos).isSpace()) {
            ++pos;
            continue;
        }
        const qsizetype keyStart = pos;
        while (pos < text.size() && !text.at(pos).isSpace() && text.at(pos) != u'=')
            ++pos;
        const QString key = text.mid(keyStart, pos - keyStart);
        QString value;
        if (pos < text.size() && text.at(pos) == u'=') {
            ++pos;
            value = takeItem(text, pos);
        }
        pairs.append({ key, value });
    }
    return pairs;
}

QStringList itemsOf(const QString& value)
{
    QStringList items;
    qsizetype pos = 0;
    while (pos < value.size()) {
        if (value.at(pos).isSpace())
            ++pos;
        else
            items.append(takeItem(value, pos));
    }
    return items;
}

// A colour of the option lists: a spot colour by the colour tables' name or by its hex digits, or CMYK, RGB, grey.
std::optional<QColor> colorOf(const QString& value)
{
    const QStringList items = itemsOf(value);
    if (items.isEmpty())
        return std::nullopt;
    const QString space = items.first().toLower();
    // A missing or unreadable component counts as 0, so a short list still gives a colour.
    const auto at = [&items](qsizetype i) { return i < items.size() ? items.at(i).toDouble() : 0.0; };
    if (space == QLatin1String("spotname") && items.size() > 1) {
        static const QRegularExpression digits(QStringLiteral("^[0-9A-Fa-f]{6}$"));
        // The colour tables come first; six hex digits are tried as a colour when the name is not
        // found there. A name that is neither gives no colour.
        QString hex = name2hex(items.at(1));
        if (hex.isEmpty() && digits.match(items.at(1)).hasMatch())
            hex = items.at(1);
        if (hex.isEmpty())
            return std::nullopt;
        return QColor(QLatin1Char('#') + hex.right(6));
    }
    // Brought to RGB because QColor compares the colour model too: apply() would otherwise not
    // recognise CMYK 0 0 0 1 as black.
    if (space == QLatin1String("cmyk"))
        return QColor::fromCmykF(float(at(1)), float(at(2)), float(at(3)), float(at(4))).toRgb();
    if (space == QLatin1String("rgb"))
        return QColor::fromRgbF(float(at(1)), float(at(2)), float(at(3)));
    if (space == QLatin1String("gray"))
        return QColor::fromRgbF(float(at(1)), float(at(1)), float(at(1)));
    return std::nullopt;
}

// An option written without a value counts as switched on; a value other than "true" switches it
// off.
bool switchedOn(const QString& value)
{
    return value.isEmpty() || value == QLatin1String("true");
}

// Options take effect in the order written, on the style that is on top at that moment, so "save"
// protects the style from the changes listed after it.
void apply(QList<Style>& stack, const QString& options)
{
    const QList<std::pair<QString, QString>> pairs = optionsOf(options);
    bool raised = false;
    // Looked up beforehand because textrise may stand after the fontsize that it affects.
    for (const auto& [key, value] : pairs)
        raised = raised || key == QLatin1String("textrise");
    std::optional<double> leading;
    for (const auto& [key, value] : pairs) {
        // Fetched anew for each option, since save and restore change which style is last and may
        // move the list's memory.
        Style& s = stack.last();
        if (key == QLatin1String("save")) {
            stack.append(stack.last());
        } else if (key == QLatin1String("restore")) {
            // The bottom style stays, so stack.last() is valid even after more restores than
            // saves.
            if (stack.size() > 1)
                stack.removeLast();
        } else if (key == QLatin1String("fontname")) {
            // "Roboto-BoldItalic" becomes family Roboto, bold and italic. A suffix can switch
            // these on but not off, so "-Regular" leaves an earlier bold in place.
            static const QList<std::pair<QString, std::pair<bool, bool>>> faces {
                { QStringLiteral("-BoldItalic"), { true, true } }, { QStringLiteral("-Bold"), { true, false } },
                { QStringLiteral("-Italic"), { false, true } }, { QStringLiteral("-Regular"), { false, false } }
            };
            s.family = value;
            for (const auto& [suffix, face] : faces) {
                if (value.endsWith(suffix)) {
                    s.family = value.chopped(suffix.size());
                    s.bold = s.bold || face.first;
                    s.italic = s.italic || face.second;
                    break;
                }
            }
        } else if (key == QLatin1String("fontsize")) {
            // The smaller size of a raised or lowered run is the markup's own.
            bool ok = false;
            const double points = value.toDouble(&ok);
            if (ok && points > 0 && !raised)
                s.size = DoubleExtension::toPrecision(points / kPointsPerMillimetre);
        } else if (key == QLatin1String("leading")) {
            bool ok = false;
            // Kept until the loop is over, because the size it is divided by may come later in the
            // same list. A percentage doesn't read as a number and is ignored.
            const double points = value.toDouble(&ok);
            if (ok && points > 0)
                leading = points;
        } else if (key == QLatin1String("fillcolor")) {
            const std::optional<QColor> color = colorOf(value);
            // Black is stored as no colour, so black text gets no fg element.
            s.foreground = color && *color != QColor(Qt::black) ? color : std::nullopt;
        } else if (key == QLatin1String("matchbox")) {
            // Each matchbox replaces the former background; one without a fill colour removes it.
            s.background.reset();
            for (const auto& [inner, box] : optionsOf(value)) {
                if (inner == QLatin1String("fillcolor"))
                    s.background = colorOf(box);
            }
        } else if (key == QLatin1String("fakebold")) {
            s.bold = switchedOn(value);
        } else if (key == QLatin1String("italicangle")) {
            s.italic = value.toDouble() != 0;
        } else if (key == QLatin1String("underline")) {
            s.underline = switchedOn(value);
        } else if (key == QLatin1String("overline")) {
            s.overline = switchedOn(value);
        } else if (key == QLatin1String("strikeout")) {
            s.strike = switchedOn(value);
        } else if (key == QLatin1String("textrise")) {
            // Just the sign is used: "30%" gives 1 and "-20%" gives -1. The percent sign has to
            // go, or the number would not be readable.
            const double rise = value.endsWith(u'%') ? value.chopped(1).toDouble() : value.toDouble();
            s.rise = rise > 0 ? 1 : rise < 0 ? -1 : 0;
        }
    }
    // Turns the leading into a multiple of the size: 18 points on a 12-point font give 1.5.
    // Without a size there is nothing to divide by, and the height stays as it was.
    if (leading && stack.last().size > 0)
        stack.last().height = DoubleExtension::toPrecision(*leading / (stack.last().size * kPointsPerMillimetre));
}

// Returns an empty string for an unknown or invalid reference, which the caller takes as a sign to
// keep the ampersand.
QString resolveReference(const QString& name)
{
    static const QHash<QString, QString> named { { QStringLiteral("lt"), QStringLiteral("<") },
        { QStringLiteral("gt"), QStringLiteral(">") }, { QStringLiteral("amp"), QStringLiteral("&") },
        { QStringLiteral("quot"), QStringLiteral("\"") }, { QStringLiteral("apos"), QStringLiteral("'") },
        { QStringLiteral("nbsp"), QString(QChar(0xA0)) }, { QStringLiteral("euro"), QString(QChar(0x20AC)) } };
    if (!name.startsWith(u'#'))
        return named.value(name);
    bool ok = false;
    // "#x41" and "#65" both give A. Zero and codes beyond the Unicode range are refused below; a
    // code above 0xFFFF comes back as two UTF-16 units.
    const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                : name.mid(1).toUInt(&ok, 10);
    if (!ok || code == 0 || code > 0x10FFFF)
        return {};
    const char32_t c = code;
    return QString::fromUcs4(&c, 1);
}

// Works on text whose references are already resolved, so a less-than sign read from &lt; is
// written as &lt; again, not escaped twice.
QString escaped(const QString& text)
{
    QString result;
    for (const QChar c : text) {
        if (c == u'&')
            result += QStringLiteral("&amp;");
        else if (c == u'<')
            result += QStringLiteral("&lt;");
        else if (c == u'>')
            result += QStringLiteral("&gt;");
        else if (c == u'"')
            result += QStringLiteral("&quot;");
        else
            result += c;
    }
    return result;
}

QString valueTag(const char* name, const QString& value)
{
    return QLatin1Char('<') + QLatin1String(name) + QStringLiteral(" value=\"") + escaped(value)
        + QStringLiteral("\">");
}

// One run of text in its style, every tag opened and closed around it.
QString run(const Style& s, const QString& text)
{
    QStringList open;
    QStringList close;
    const auto tag = [&open, &close](const QString& opening, const QString& name) {
        open << opening;
        // Prepending reverses the order, so the elements close from the inside out.
        close.prepend(QStringLiteral("</") + name + u'>');
    };
    if (!s.family.isEmpty())
        tag(valueTag("ff", s.family), QStringLiteral("ff"));
    if (s.size > 0)
        tag(valueTag("fs", JsonObjectV2::realToText(s.size)), QStringLiteral("fs"));
    if (s.height > 0)
        tag(valueTag("h", JsonObjectV2::realToText(s.height)), QStringLiteral("h"));
    if (s.foreground)
        tag(valueTag("fg", ColorExtension::toHex(*s.foreground)), QStringLiteral("fg"));
    if (s.background)
        tag(valueTag("bg", ColorExtension::toHex(*s.background)), QStringLiteral("bg"));
    // The rise gives either sup or sub, since it can't be above and below zero at once.
    const QList<std::pair<bool, QString>> flags { { s.bold, QStringLiteral("b") }, { s.italic, QStringLiteral("i") },
        { s.underline, QStringLiteral("u") }, { s.overline, QStringLiteral("o") }, { s.strike, QStringLiteral("s") },
        { s.rise > 0, QStringLiteral("sup") }, { s.rise < 0, QStringLiteral("sub") } };
    for (const auto& [on, name] : flags) {
        if (on)
            tag(u'<' + name + u'>', name);
    }
    return open.join(QString()) + escaped(text) + close.join(QString());
}

} // namespace

namespace TextflowReader {

QString toMarkup(const QStringList& pieces)
{
    // The writer drops the blank before a soft break; a break between two words gets it back.
    QString text;
    // "Hello" and "world" are joined with a blank, "well-" and "known" without one. A piece that
    // starts with a line break gets none either.
    for (const QString& piece : pieces) {
        if (!text.isEmpty() && !piece.isEmpty() && !piece.startsWith(u'\r') && !piece.startsWith(u'\n')
            && !text.back().isSpace() && text.back() != u'-')
            text += u' ';
        text += piece;
    }
    // The first character of the first piece is taken as the sign that opens an option list,
    // whatever it is, so the text is expected to begin with one. The closing sign is fixed.
    const QChar opener = !pieces.isEmpty() && !pieces.first().isEmpty() ? pieces.first().at(0) : QChar(u'<');
    QList<Style> stack { Style() };
    QString markup = QStringLiteral("<span>");
    // The style of the text in pending, which can lag behind the top of the stack until the next
    // character arrives.
    Style shown;
    QString pending;
    const auto flush = [&] {
        // Without text nothing is written, so option lists that follow one another leave no empty
        // elements.
        if (!pending.isEmpty())
            markup += run(shown, pending);
        pending.clear();
    };
    const auto append = [&](const QString& characters) {
        // Compared when a character comes, not when an option does: a save and restore that end in
        // the same style don't split the run. The flush has to come before the change, as the
        // waiting text belongs to the old style.
        if (!(stack.last() == shown)) {
            flush();
            shown = stack.last();
        }
        pending += characters;
    };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == opener) {
            // An option list that is not closed ends the reading; what was gathered before it is
            // still written.
            const qsizetype close = text.indexOf(u'>', i + 1);
            if (close < 0)
                break;
            apply(stack, text.mid(i + 1, close - i - 1));
            // Stands on the closing bracket, and the loop's own step moves past it.
            i = close;
        } else if (c == u'&') {
            // A semicolon 12 or more characters away is not taken as the end of a reference. In
            // "R&D" none is found, so the ampersand is kept and D is read as usual; &euro; has it
            // 5 away and is resolved.
            const qsizetype semicolon = text.indexOf(u';', i + 1);
            const QString resolved = semicolon > i && semicolon - i < 12
                ? resolveReference(text.mid(i + 1, semicolon - i - 1))
                : QString();
            append(resolved.isEmpty() ? QStringLiteral("&") : resolved);
            if (!resolved.isEmpty())
                i = semicolon;
        } else if (c == u'\r' || c == u'\n') {
            append(QStringLiteral("\n"));
        } else {
            // The writer sets every blank as a no-break space.
            append(QString(c == QChar(0xA0) ? QChar(u' ') : c));
        }
    }
    // The last group has no change of style behind it to write it out, so it is written here.
    flush();
    return markup + QStringLiteral("</span>");
}

} // namespace TextflowReader
