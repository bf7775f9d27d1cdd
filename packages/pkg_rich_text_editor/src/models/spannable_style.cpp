/*
 * Holds the behaviour of a character style as a plain value: copying with changes, comparing,
 * hashing, and writing it as a JSON map, a short text or markup. The functions keep no state
 * beyond the style itself. copyWith, operator==, qHash, toMap, toString and format spell out the
 * same twelve fields by hand, so a new field has to be added to them together. format() builds on
 * escape() for text and numberText() for numbers, which the parser of the markup also uses when it
 * wraps bare text.
 */
#include "pkg_rich_text_editor/models/spannable_style.h"

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_core_vantle/extensions/color_extension.h>

#include <QStringBuilder>

// A change that is set replaces the field, an unset one keeps it: with just bold set to true, an
// italic style comes back bold and italic. Switching something off therefore needs an explicit
// false, not an unset value.
SpannableStyle SpannableStyle::copyWith(const Changes& c) const
{
    SpannableStyle s = *this;
    s.bold = c.bold.value_or(bold);
    s.italic = c.italic.value_or(italic);
    s.underline = c.underline.value_or(underline);
    s.overline = c.overline.value_or(overline);
    s.strikeThrough = c.strikeThrough.value_or(strikeThrough);
    s.superscript = c.superscript.value_or(superscript);
    s.subscript = c.subscript.value_or(subscript);
    s.height = c.height.value_or(height);
    s.fontSize = c.fontSize.value_or(fontSize);
    s.fontFamily = c.fontFamily.value_or(fontFamily);
    s.foregroundColor = c.foregroundColor.value_or(foregroundColor);
    s.backgroundColor = c.backgroundColor.value_or(backgroundColor);
    return s;
}

bool SpannableStyle::operator==(const SpannableStyle& o) const
{
    return bold == o.bold && italic == o.italic && underline == o.underline && overline == o.overline
        && strikeThrough == o.strikeThrough && superscript == o.superscript && subscript == o.subscript
        && height == o.height && fontSize == o.fontSize && fontFamily == o.fontFamily
        && foregroundColor == o.foregroundColor && backgroundColor == o.backgroundColor;
}

// Equal styles must give equal hashes, so nothing may enter here that operator== ignores. Colours
// go in as their 32-bit value; two colours that differ by less than that share a hash, which costs
// a comparison but no correctness.
size_t qHash(const SpannableStyle& s, size_t seed)
{
    QtPrivate::QHashCombine combine;
    seed = combine(seed, s.bold);
    seed = combine(seed, s.italic);
    seed = combine(seed, s.underline);
    seed = combine(seed, s.overline);
    seed = combine(seed, s.strikeThrough);
    seed = combine(seed, s.superscript);
    seed = combine(seed, s.subscript);
    seed = combine(seed, s.height);
    seed = combine(seed, s.fontSize);
    seed = combine(seed, s.fontFamily);
    seed = combine(seed, s.foregroundColor.rgba());
    return combine(seed, s.backgroundColor.rgba());
}

JsonObjectV2 SpannableStyle::toMap() const
{
    JsonObjectV2 map;
    map.put(QStringLiteral("bold"), bold);
    map.put(QStringLiteral("italic"), italic);
    map.put(QStringLiteral("underline"), underline);
    map.put(QStringLiteral("overline"), overline);
    map.put(QStringLiteral("strikeThrough"), strikeThrough);
    map.put(QStringLiteral("superscript"), superscript);
    map.put(QStringLiteral("subscript"), subscript);
    map.put(QStringLiteral("height"), height);
    map.put(QStringLiteral("fontSize"), fontSize);
    map.put(QStringLiteral("fontFamily"), fontFamily);
    map.put(QStringLiteral("foregroundColor"), ColorExtension::toHtmlHex(foregroundColor));
    map.put(QStringLiteral("backgroundColor"), ColorExtension::toHtmlHex(backgroundColor));
    return map;
}

static QString flag(bool b)
{
    return b ? QStringLiteral("true") : QStringLiteral("false");
}

QString SpannableStyle::toString() const
{
    return QStringLiteral("SpannableStyle(b: ") % flag(bold) % QStringLiteral(", i: ") % flag(italic)
        % QStringLiteral(", u: ") % flag(underline) % QStringLiteral(", o: ") % flag(overline)
        % QStringLiteral(", s: ") % flag(strikeThrough) % QStringLiteral(", sup: ") % flag(superscript)
        % QStringLiteral(", sub: ") % flag(subscript) % QStringLiteral(", h: ") % numberText(height)
        % QStringLiteral(", f: ") % numberText(fontSize) % QStringLiteral(", ff: ") % fontFamily
        % QStringLiteral(", fg: ") % ColorExtension::toHtmlHex(foregroundColor) % QStringLiteral(", bg: ")
        % ColorExtension::toHtmlHex(backgroundColor) % QStringLiteral(")");
}

QString SpannableStyle::numberText(double value)
{
    return JsonObjectV2::realToText(value);
}

// Works in one pass, so the ampersands it writes are not escaped again: a<b&c becomes
// a&lt;b&amp;c. Text that is already escaped gets escaped a second time, so call it once, on raw
// text.
QString SpannableStyle::escape(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '&':
            out += QLatin1String("&amp;");
            break;
        case '<':
            out += QLatin1String("&lt;");
            break;
        case '>':
            out += QLatin1String("&gt;");
            break;
        case '"':
            out += QLatin1String("&quot;");
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString SpannableStyle::format(const QString& text) const
{
    struct Flag
    {
        bool on;
        QLatin1String name;
    };
    // The order here is the nesting order of the markup. Bold and underline together open b, then
    // u, and close u, then b.
    const Flag flags[] = { { bold, QLatin1String("b") }, { italic, QLatin1String("i") },
        { underline, QLatin1String("u") }, { overline, QLatin1String("o") }, { strikeThrough, QLatin1String("s") },
        { superscript, QLatin1String("sup") }, { subscript, QLatin1String("sub") } };
    // The five value elements are written even for default values. The family is escaped because a
    // quote in it would end the attribute early.
    QString out = QStringLiteral("<span><ff value=\"") % escape(fontFamily) % QStringLiteral("\"><fs value=\"")
        % numberText(fontSize) % QStringLiteral("\"><h value=\"") % numberText(height)
        % QStringLiteral("\"><fg value=\"") % ColorExtension::toHtmlHex(foregroundColor)
        % QStringLiteral("\"><bg value=\"") % ColorExtension::toHtmlHex(backgroundColor) % QStringLiteral("\">");
    for (const Flag& f : flags)
        if (f.on)
            out += QLatin1Char('<') % f.name % QLatin1Char('>');
    out += escape(text);
    // Walks backwards so that the elements close in reverse order, as XML demands. The index is a
    // signed int because it has to reach -1 to end the loop.
    for (int i = int(std::size(flags)) - 1; i >= 0; --i)
        if (flags[i].on)
            out += QLatin1String("</") % flags[i].name % QLatin1Char('>');
    // Must mirror the opening elements above; a value element added there needs its end here.
    out += QLatin1String("</bg></fg></h></fs></ff></span>");
    return out;
}
