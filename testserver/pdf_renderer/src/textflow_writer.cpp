/*
 * Turns a text with inline option lists into styled runs, breaks them into lines that fit the box
 * width, stacks the baselines from the top of the box down and paints the result through PoDoFo.
 * Reader keeps a stack of styles while the text is scanned, and a run takes a copy of the top
 * style, so later options leave earlier text alone. Measuring and painting share the PdfFont
 * objects handed out by the services, and the size is state of that shared font. Metrics are
 * therefore read after fontOf has set the size for the run at hand.
 */
#include "textflow_writer.h"

#include "option_list.h"

#include <podofo/podofo.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include <QList>

#include <cmath>
#include <optional>
#include <stdexcept>

using namespace PoDoFo;

namespace {

// The settings in force at one point of the text. Held by value, so that save can push a copy and
// a run can keep its own.
struct Style
{
    QString font = QStringLiteral("Arial");
    double size = 12;
    double leading = -1; // the size when not set
    bool leadingPercent = false;
    std::optional<JobColor> fill;
    bool fakebold = false;
    double italicangle = 0;
    bool underline = false;
    bool overline = false;
    bool strikeout = false;
    double rise = 0; // a fraction of the size
    std::optional<JobColor> matchbox;

    // Worked out at use and not when the option is read, so a percentage follows a later change of
    // size: 120 percent at size 20 gives 24. A leading of 15 points stays 15, and zero or a
    // negative value gives the size itself.
    [[nodiscard]] double lineLeading() const
    {
        if (leading <= 0)
            return size;
        return leadingPercent ? leading / 100 * size : leading;
    }
};

// A stretch of text in one style. The text may be empty, since a break in wrap can leave nothing
// of a run on one side of the cut.
struct Run
{
    Style style;
    QString text;
};

using Line = QList<Run>;

// Translates option lists into changes of a style stack that the caller owns. It remembers nothing
// between calls, so one reader serves the stylesheet defaults, the text options and the inline
// lists in turn.
class Reader
{
public:
    Reader(const TextflowServices& services)
        : m_services(services)
    { }

    // Applies one option list to the style stack.
    void apply(QList<Style>& stack, const QString& options)
    {
        // The stack must hold at least one style. Options take effect in the order written: after
        // "fontsize=10 save fontsize=20" the saved level has 10 and the new top has 20.
        for (const auto& [key, value] : OptionList::parse(options)) {
            // Taken anew for each option, because save and restore change which entry is last and
            // save may move the list's storage.
            Style& s = stack.last();
            if (key == QLatin1String("save")) {
                stack.append(stack.last());
            } else if (key == QLatin1String("restore")) {
                // The bottom style is never removed, so a surplus restore has no effect and last()
                // stays valid for the next option.
                if (stack.size() > 1)
                    stack.removeLast();
            } else if (key == QLatin1String("fontname")) {
                s.font = value;
            } else if (key == QLatin1String("fontsize")) {
                s.size = number(key, value, s.size);
            } else if (key == QLatin1String("leading")) {
                // The percentage is stored as such and turned into points by lineLeading, so the
                // order of leading and fontsize in a list does not matter for it.
                s.leadingPercent = value.endsWith(u'%');
                s.leading = number(key, s.leadingPercent ? value.chopped(1) : value, s.leading);
            } else if (key == QLatin1String("fillcolor")) {
                s.fill = color(value);
            } else if (key == QLatin1String("fakebold")) {
                // A bare option parses to an empty value and counts as true; a word other than
                // true switches it off. The line options below follow the same rule.
                s.fakebold = value.isEmpty() || value == QLatin1String("true");
            } else if (key == QLatin1String("italicangle")) {
                s.italicangle = number(key, value, 0);
            } else if (key == QLatin1String("underline")) {
                s.underline = value.isEmpty() || value == QLatin1String("true");
            } else if (key == QLatin1String("overline")) {
                s.overline = value.isEmpty() || value == QLatin1String("true");
            } else if (key == QLatin1String("strikeout")) {
                s.strikeout = value.isEmpty() || value == QLatin1String("true");
            } else if (key == QLatin1String("textrise")) {
                // Both forms end up as a fraction of the size. With size 12, textrise=3 becomes
                // 0.25, the same as textrise=25%. Points are divided by the size in force here, so
                // a fontsize earlier in the list counts, and a later one scales the rise with it.
                s.rise = value.endsWith(u'%') ? number(key, value.chopped(1), 0) / 100 : number(key, value, 0) / s.size;
            } else if (key == QLatin1String("matchbox")) {
                s.matchbox = matchbox(value);
            } else if (key == QLatin1String("encoding") || key == QLatin1String("charref")
                || key == QLatin1String("alignment") || key == QLatin1String("fixedleading")
                || key == QLatin1String("begoptlistchar") || key == QLatin1String("maxspacing")) {
                // Read by the flow as a whole, or always so.
            } else {
                skip(QStringLiteral("text option %1").arg(key));
            }
        }
    }

    // Returns nothing for an empty value and for a spot name that resolves to transparent. An
    // unknown colour space or spot name throws, which ends the drawing of the whole flow.
    std::optional<JobColor> color(const QString& value)
    {
        const QStringList items = OptionList::items(value);
        if (items.isEmpty())
            return std::nullopt;
        const QString space = items.first().toLower();
        // A missing or unreadable component counts as 0, so "cmyk 0 1" reads as 0 1 0 0 and does
        // not index past the end.
        auto at = [&items](int i) { return i < items.size() ? items.at(i).toDouble() : 0.0; };
        if (space == QLatin1String("spotname")) {
            const QString name = items.value(1);
            bool transparent = false;
            // The tint is 1 when the option names none. The flag tells the two empty results
            // apart: transparent is a valid answer, and an unknown name is an error.
            auto resolved = m_services.colors->resolve(name, items.size() > 2 ? at(2) : 1.0, &transparent);
            if (!resolved && !transparent)
                throw std::runtime_error(QStringLiteral("Unknown colour: %1").arg(name).toStdString());
            return resolved;
        }
        if (space == QLatin1String("cmyk"))
            return JobColor { { at(1), at(2), at(3), at(4) }, {}, 1.0 };
        // Gray runs from 0 for black to 1 for white, the reverse of the black ink: gray 0.25
        // becomes 0.75 black.
        if (space == QLatin1String("gray"))
            return JobColor { { 0, 0, 0, 1 - at(1) }, {}, 1.0 };
        if (space == QLatin1String("rgb")) {
            // Takes the share common to the three inks out as black. For rgb 0.5 0.25 0, k is 0.5,
            // and the inks become 0, 0.5 and 1.
            const double k = 1 - std::max({ at(1), at(2), at(3) });
            // Pure black would divide by zero below, so it is returned on its own.
            if (k >= 1)
                return JobColor { { 0, 0, 0, 1 }, {}, 1.0 };
            return JobColor { { (1 - at(1) - k) / (1 - k), (1 - at(2) - k) / (1 - k), (1 - at(3) - k) / (1 - k), k },
                {}, 1.0 };
        }
        throw std::runtime_error(QStringLiteral("Unknown colour: %1").arg(value).toStdString());
    }

private:
    // Reduces a match box to its background colour. The first fillcolor decides and the other keys
    // of the inner list are passed over without a log entry; with no fillcolor there is no
    // background.
    std::optional<JobColor> matchbox(const QString& value)
    {
        if (value == QLatin1String("end"))
            return std::nullopt;
        for (const auto& [key, inner] : OptionList::parse(value)) {
            if (key == QLatin1String("fillcolor"))
                return color(inner);
        }
        return std::nullopt;
    }

    double number(const QString& key, const QString& value, double fallback)
    {
        bool ok = false;
        const double v = value.toDouble(&ok);
        if (!ok || !std::isfinite(v)) {
            skip(QStringLiteral("text option %1=%2").arg(key, value));
            return fallback;
        }
        return v;
    }

    // The log is optional. A message goes in once, so an unknown option repeated in many inline
    // lists leaves a single entry.
    void skip(const QString& what)
    {
        if (m_services.log && !m_services.log->contains(what))
            m_services.log->append(what);
    }

    // Held by reference: the services must outlive the reader.
    const TextflowServices& m_services;
};

// Takes the name between the ampersand and the semicolon. An empty result means the reference is
// unknown, which makes the caller print the ampersand as plain text.
QString resolveReference(const QString& name)
{
    static const QHash<QString, QString> named { { QStringLiteral("lt"), QStringLiteral("<") },
        { QStringLiteral("gt"), QStringLiteral(">") }, { QStringLiteral("amp"), QStringLiteral("&") },
        { QStringLiteral("quot"), QStringLiteral("\"") }, { QStringLiteral("apos"), QStringLiteral("'") },
        { QStringLiteral("nbsp"), QStringLiteral(" ") }, { QStringLiteral("euro"), QString(QChar(0x20AC)) } };
    if (name.startsWith(u'#')) {
        bool ok = false;
        // "#x41" is read as hexadecimal and "#65" as decimal; both give 65, the letter A.
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                    : name.mid(1).toUInt(&ok, 10);
        // Zero and values beyond the last Unicode code point are treated as unknown references.
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return {};
    }
    // The lookup is case-sensitive, and a name that is not in the table yields the empty string.
    return named.value(name);
}

// Looks the font up and sets its size as a side effect. The size stays on the shared object until
// the next call, so two styles that get the same font must not have their metrics read in
// alternation without calling this again in between.
PdfFont* fontOf(const TextflowServices& services, const Style& style)
{
    PdfFont* font = services.font(style.font);
    if (!font)
        throw std::runtime_error(QStringLiteral("Unknown font: %1").arg(style.font).toStdString());
    font->SetFontSize(float(style.size));
    return font;
}

// Adds up the single advances without kerning. The painting loop advances by the same figures,
// which keeps measured and drawn positions in step.
double widthOf(const TextflowServices& services, const Run& run)
{
    PdfFont* font = fontOf(services, run.style);
    double width = 0;
    for (const QChar c : run.text)
        width += font->GetFontMetrics()->UnicodeCharWidth(c.unicode());
    return width;
}

double widthOf(const TextflowServices& services, const Line& line)
{
    double width = 0;
    for (const Run& run : line)
        width += widthOf(services, run);
    return width;
}

// Breaks a line that is wider than the box at its last blank that fits; the blank at a break is dropped.
QList<Line> wrap(const TextflowServices& services, const Line& line, double width)
{
    QList<Line> lines;
    Line rest = line;
    // The tolerance of 0.01 absorbs rounding, so a line exactly as wide as the box is not broken.
    // A cut removes at least the blank, so the rest gets shorter with every round.
    while (!rest.isEmpty() && widthOf(services, rest) > width + 0.01) {
        // Cut the characters one run at a time and remember the last blank that still fits.
        double used = 0;
        qsizetype breakRun = -1;
        qsizetype breakChar = -1;
        bool overflow = false;
        for (qsizetype r = 0; r < rest.size() && !overflow; ++r) {
            PdfFont* font = fontOf(services, rest[r].style);
            for (qsizetype i = 0; i < rest[r].text.size(); ++i) {
                const QChar c = rest[r].text.at(i);
                // Noted before the blank's own width is added, so a blank that itself sticks out
                // can still be the break. In a box of 100 points, a word of 95 followed by a blank
                // of 10 breaks at 95. A blank at the very start is no candidate, as the line
                // before it would be empty.
                if (c == u' ' && used > 0) {
                    breakRun = r;
                    breakChar = i;
                }
                // Relies on the size set by fontOf for this run; nothing in this inner loop may
                // set another size on the font.
                used += font->GetFontMetrics()->UnicodeCharWidth(c.unicode());
                if (used > width + 0.01) {
                    overflow = true;
                    break;
                }
            }
        }
        if (breakRun < 0)
            break;
        // The run that holds the break goes into both halves. With "ab cd" and a break at index 2,
        // the head keeps "ab" and the tail "cd". If the blank ends its run, the tail starts with
        // an empty run, which the later steps have to expect.
        Line head = rest.mid(0, breakRun + 1);
        head.last().text.truncate(breakChar);
        Line tail = rest.mid(breakRun);
        tail.first().text.remove(0, breakChar + 1);
        lines.append(head);
        rest = tail;
    }
    // The remainder is added even when it holds no runs, so an empty paragraph still yields one
    // line and takes up height.
    lines.append(rest);
    return lines;
}

// The x-height of a font at its size: the font's own figure when it has one, else the height of its "x".
double xHeightOf(PdfFont* font, double size)
{
    // Metrics that are not of the FreeType kind give a null pointer here and go on to the estimate
    // at the end.
    auto* metrics = dynamic_cast<PdfFontMetricsFreetype*>(const_cast<PdfFontMetrics*>(font->GetFontMetrics()));
    if (FT_Face face = metrics ? metrics->GetFace() : nullptr; face && face->units_per_EM > 0) {
        // The x-height field exists from version 2 of the OS/2 table on. It is in font units: 500
        // of 1000 units at size 20 give 10 points.
        const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
        if (os2 && os2->version >= 2 && os2->sxHeight > 0)
            return os2->sxHeight * size / face->units_per_EM;
        // Loading without scaling gives the height in font units, whatever pixel size the face has
        // at the moment.
        if (FT_Load_Char(face, 'x', FT_LOAD_NO_SCALE) == 0 && face->glyph->metrics.height > 0)
            return double(face->glyph->metrics.height) * size / face->units_per_EM;
    }
    // The ascent already includes the font's size, so the caller must have set that same size
    // before.
    return font->GetFontMetrics()->GetAscent() * 0.5;
}

// A distance of the fitting options: a number of points, a percentage of the font size, or a keyword of the
// line's font metrics.
struct LineDistance
{
    // When this is not empty it decides and the number is ignored.
    QString keyword;
    double value = 0;
    bool percent = false;
};

// "xheight" becomes a keyword, "150%" the number 150 with the percent mark, and "30" plain points.
// An unreadable value is logged once and gives way to the fallback.
LineDistance distanceOf(const QString& value, const QString& fallback, QStringList* log, const QString& key)
{
    static const QStringList keywords { QStringLiteral("leading"), QStringLiteral("ascender"),
        QStringLiteral("capheight"), QStringLiteral("xheight"), QStringLiteral("descender"),
        QStringLiteral("fontsize") };
    const QString text = value.isEmpty() ? fallback : value.trimmed().toLower();
    if (keywords.contains(text))
        return { text, 0, false };
    const bool percent = text.endsWith(u'%');
    bool ok = false;
    const double number = (percent ? text.chopped(1) : text).toDouble(&ok);
    if (ok && std::isfinite(number))
        return { {}, number, percent };
    if (log && !log->contains(QStringLiteral("fit option %1=%2").arg(key, value)))
        log->append(QStringLiteral("fit option %1=%2").arg(key, value));
    // The fallback is passed on as a keyword even when it is "0". metricOf knows no metric of that
    // name and so measures 0 for it.
    return { fallback, 0, false };
}

// One line after wrapping. The baseline stays 0 until the line has been placed from the top of the
// box.
struct SetLine
{
    Line runs;
    bool paragraphEnd = false;
    double leading = 0;
    double baseline = 0;
};

} // namespace

// Works in fixed phases: read the flow-wide options, split the text into styled runs, wrap, place,
// align vertically, paint. Colours are resolved while reading and wrapping looks up the font of
// each run, so an unknown one throws before the painter is touched.
void drawTextflow(PdfPainter& painter, const TextflowJob& job, const TextflowServices& services)
{
    Reader reader(services);
    QList<Style> stack { Style() };
    QChar opener = u'<';
    QString alignment = QStringLiteral("left");
    bool fixedLeading = false;
    // The widest a justified blank may become, in percent of its normal width.
    double maxSpacing = 500;
    // A first pass for settings of the whole flow. They have to be known before the text is
    // scanned; Reader passes over the same keys, so in an inline list they change nothing.
    for (const auto& [key, value] : OptionList::parse(job.textoptions)) {
        if (key == QLatin1String("begoptlistchar")) {
            bool ok = false;
            const uint code = value.startsWith(QLatin1String("0x")) ? value.mid(2).toUInt(&ok, 16) : value.toUInt(&ok);
            // The opener is compared with one UTF-16 unit, so a code that does not fit one is
            // ignored and the previous opener stays.
            if (ok && code > 0 && code < 0x10000)
                opener = QChar(char16_t(code));
        } else if (key == QLatin1String("alignment")) {
            alignment = value;
        } else if (key == QLatin1String("fixedleading")) {
            fixedLeading = value.isEmpty() || value == QLatin1String("true");
        } else if (key == QLatin1String("maxspacing")) {
            bool ok = false;
            const double spacing = value.chopped(value.endsWith(u'%') ? 1 : 0).toDouble(&ok);
            if (ok && spacing >= 0)
                maxSpacing = spacing;
        }
    }
    LineDistance firstLine { QStringLiteral("leading") };
    LineDistance lastLine { {}, 0, false };
    QString verticalAlign = QStringLiteral("top");
    bool showBorder = false;
    for (const auto& [key, value] : OptionList::parse(job.options)) {
        if (key == QLatin1String("firstlinedist")) {
            firstLine = distanceOf(value, QStringLiteral("leading"), services.log, key);
        } else if (key == QLatin1String("lastlinedist")) {
            lastLine = distanceOf(value, QStringLiteral("0"), services.log, key);
        } else if (key == QLatin1String("verticalalign")) {
            verticalAlign = value;
        } else if (key == QLatin1String("showborder")) {
            showBorder = value.isEmpty() || value == QLatin1String("true");
        } else if (services.log && !services.log->contains(QStringLiteral("fit option %1").arg(key))) {
            services.log->append(QStringLiteral("fit option %1").arg(key));
        }
    }
    // Black is set before the lists are applied, and the stylesheet defaults before the flow's own
    // options, so that the more specific setting comes last and wins.
    stack.last().fill = JobColor { { 0, 0, 0, 1 }, {}, 1.0 };
    reader.apply(stack, job.defaults);
    reader.apply(stack, job.textoptions);

    // One entry for each piece between explicit breaks. The two lists run in parallel, index for
    // index, and must grow together. An end flag starts as true, so the last piece counts as the
    // end of a paragraph without a break after it.
    QList<Line> paragraphs { Line() };
    QList<bool> paragraphEnds { true };
    bool styleChanged = true;
    // Starts a run at the first character after a style change, not at the option list itself.
    // Several lists in a row therefore leave no empty runs behind.
    auto append = [&](const QString& text) {
        Line& line = paragraphs.last();
        if (line.isEmpty() || styleChanged)
            line.append(Run { stack.last(), {} });
        styleChanged = false;
        line.last().text += text;
    };
    const QString& text = job.text;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == opener) {
            const qsizetype close = text.indexOf(u'>', i + 1);
            if (close < 0)
                break;
            reader.apply(stack, text.mid(i + 1, close - i - 1));
            styleChanged = true;
            // Leaves the index on the closing bracket; the loop's own step moves past it.
            i = close;
        } else if (c == u'\r' || c == u'\n' || c == TextflowJob::lineSeparator) {
            paragraphEnds.last() = c != TextflowJob::lineSeparator;
            paragraphs.append(Line());
            paragraphEnds.append(true);
            styleChanged = true;
        } else if (c == u'&') {
            const qsizetype semicolon = text.indexOf(u';', i + 1);
            // The semicolon must come within eleven characters, which leaves ten for the name. The
            // lower bound also covers a search that found nothing.
            const QString resolved = semicolon > i && semicolon - i < 12
                ? resolveReference(text.mid(i + 1, semicolon - i - 1))
                : QString();
            if (resolved.isEmpty()) {
                // The index is not moved, so the characters after the ampersand are read as
                // ordinary text.
                append(QStringLiteral("&"));
            } else {
                // Resolved text is added directly and not scanned again: "&lt;b&gt;" prints "<b>"
                // and opens no option list.
                append(resolved);
                i = semicolon;
            }
        } else {
            append(c == QChar(0x00A0) ? QString(u' ') : QString(c));
        }
    }

    const double width = job.urx - job.llx;
    // A line keeps the leading of its first character with fixed leading, else its largest one.
    auto leadingOf = [fixedLeading](const Line& line) {
        double leading = 0;
        for (const Run& run : line) {
            // An empty run left over from a break must not decide the leading in place of the
            // first visible character.
            if (fixedLeading && run.text.isEmpty())
                continue;
            leading = fixedLeading ? run.style.lineLeading() : std::max(leading, run.style.lineLeading());
            if (fixedLeading)
                break;
        }
        // A line without runs has no style to ask, so it gets 12 points.
        return leading > 0 ? leading : 12.0;
    };
    // Turns a fitting distance into points for one line. A percentage refers to the largest size
    // in the line: 50 percent with runs of 12 and 20 gives 10.
    auto metricOf = [&services](const Line& line, const LineDistance& distance, double leading) {
        if (distance.keyword.isEmpty()) {
            double size = 0;
            for (const Run& run : line)
                size = std::max(size, run.style.size);
            return distance.percent ? distance.value / 100 * size : distance.value;
        }
        if (distance.keyword == QLatin1String("leading"))
            return leading;
        double value = 0;
        for (const Run& run : line) {
            // Empty runs are left out unless the line has nothing else to measure.
            if (run.text.isEmpty() && line.size() > 1)
                continue;
            PdfFont* font = fontOf(services, run.style);
            const PdfFontMetrics* metrics = font->GetFontMetrics();
            if (distance.keyword == QLatin1String("ascender"))
                value = std::max(value, metrics->GetAscent());
            else if (distance.keyword == QLatin1String("capheight"))
                value = std::max(value, metrics->GetAscent() * 0.7);
            else if (distance.keyword == QLatin1String("xheight"))
                value = std::max(value, xHeightOf(font, run.style.size));
            else if (distance.keyword == QLatin1String("descender"))
                value = std::max(value, -metrics->GetDescent());
            else if (distance.keyword == QLatin1String("fontsize"))
                value = std::max(value, run.style.size);
        }
        return value;
    };

    QList<SetLine> lines;
    for (qsizetype p = 0; p < paragraphs.size(); ++p) {
        // Of the lines a piece is wrapped into, the last one ends the paragraph, and it does so
        // only if the piece was not closed by the line separator.
        const QList<Line> wrapped = wrap(services, paragraphs.at(p), width);
        for (qsizetype i = 0; i < wrapped.size(); ++i)
            lines.append(
                SetLine { wrapped.at(i), i == wrapped.size() - 1 && paragraphEnds.at(p), leadingOf(wrapped.at(i)), 0 });
    }
    // Lines are set from the top of the box down as long as they fit; the rest of the text stays out, as a full
    // box leaves it.
    qsizetype placed = 0;
    double y = job.ury;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        SetLine& line = lines[i];
        y -= i == 0 ? metricOf(line.runs, firstLine, line.leading) : line.leading;
        // Each line is tested as if it were the last. In a box from 470 to 500 with a first
        // distance of 10 and a leading of 20, the second baseline is 470: it fits with a last
        // distance of 0 and not with 5.
        if (y - metricOf(line.runs, lastLine, line.leading) < job.lly - 0.01)
            break;
        line.baseline = y;
        ++placed;
    }
    if (placed < lines.size() && services.log) {
        const QString overflow
            = QStringLiteral("text does not fit its box: %1 of %2 lines set").arg(placed).arg(lines.size());
        if (!services.log->contains(overflow))
            services.log->append(overflow);
    }
    // Drops the lines that were not placed, so that the vertical alignment below reckons with the
    // visible ones.
    lines.resize(placed);
    if (!lines.isEmpty()) {
        const double free
            = lines.last().baseline - metricOf(lines.last().runs, lastLine, lines.last().leading) - job.lly;
        double shift = 0;
        double spread = 0;
        if (verticalAlign == QLatin1String("bottom"))
            shift = free;
        else if (verticalAlign == QLatin1String("center"))
            shift = free / 2;
        else if (verticalAlign == QLatin1String("justify") && lines.size() > 1)
            spread = free / double(lines.size() - 1);
        // Bottom and center move the lines down by the same amount. Justify moves line i by i
        // shares: 30 free points over four lines give shifts of 0, 10, 20 and 30.
        for (qsizetype i = 0; i < lines.size(); ++i)
            lines[i].baseline -= shift + spread * double(i);
    }

    if (showBorder) {
        painter.Save();
        painter.SetStrokeWidth(0.5);
        painter.Rectangle(job.llx, job.lly, width, job.ury - job.lly);
        painter.Stroke();
        painter.Restore();
    }

    for (const SetLine& line : std::as_const(lines)) {
        const double lineWidth = widthOf(services, line.runs);
        double x = job.llx;
        // Justified lines stretch their blanks to the box, the last line of a paragraph stays flush left.
        double stretch = 0;
        if (alignment == QLatin1String("right") || alignment == QLatin1String("end")) {
            x = job.urx - lineWidth;
        } else if (alignment == QLatin1String("center")) {
            x = job.llx + (width - lineWidth) / 2;
        } else if (alignment == QLatin1String("justify") && !line.paragraphEnd && lineWidth < width) {
            qsizetype blanks = 0;
            double blankWidth = 0;
            for (const Run& run : line.runs) {
                const qsizetype n = run.text.count(u' ');
                if (n > 0)
                    blankWidth
                        = std::max(blankWidth, fontOf(services, run.style)->GetFontMetrics()->UnicodeCharWidth(u' '));
                blanks += n;
            }
            if (blanks > 0) {
                // A line of 176.7 points with three blanks in a box of 200 gets about 7.8 points
                // more for each blank.
                stretch = (width - lineWidth) / double(blanks);
                // Measured against the widest blank of the line. Beyond the limit the line is not
                // stretched part of the way but stays flush left.
                if (blankWidth > 0 && (blankWidth + stretch) / blankWidth * 100 > maxSpacing)
                    stretch = 0;
            }
        }
        for (const Run& run : line.runs) {
            if (run.text.isEmpty())
                continue;
            PdfFont* font = fontOf(services, run.style);
            // Includes the stretch, so that the background, the overline and the start of the next
            // run agree with the spread words.
            const double runWidth = widthOf(services, run) + stretch * double(run.text.count(u' '));
            const double baseline = line.baseline + run.style.rise * run.style.size;
            const PdfFontMetrics* metrics = font->GetFontMetrics();
            // Painted before the text so that it lies behind it, from the descent up to the ascent
            // of the raised baseline.
            if (run.style.matchbox) {
                painter.Save();
                services.setColor(painter, *run.style.matchbox, false);
                painter.Rectangle(
                    x, baseline + metrics->GetDescent(), runWidth, metrics->GetAscent() - metrics->GetDescent());
                painter.Fill();
                painter.Restore();
            }
            painter.Save();
            if (run.style.fill)
                services.setColor(painter, *run.style.fill, false);
            // Fake bold also strokes the outlines in the fill colour, with a line of a fortieth of
            // the size: 0.5 points at size 20.
            if (run.style.fakebold && run.style.fill) {
                services.setColor(painter, *run.style.fill, true);
                painter.SetStrokeWidth(run.style.size / 40);
                painter.SetTextRenderingMode(ePdfTextRenderingMode_FillAndStroke);
            }
            // These flags belong to the shared font object, as the size does, and are cleared
            // after the run so that they do not reach other text set in it.
            font->SetUnderlined(run.style.underline);
            font->SetStrikeOut(run.style.strikeout);
            painter.SetFont(font);
            // Stretched blanks move the words: with two-byte glyph codes no word spacing reaches them.
            const QStringList words = stretch > 0 ? run.text.split(u' ') : QStringList { run.text };
            double wordX = 0;
            for (qsizetype w = 0; w < words.size(); ++w) {
                const QString& word = words.at(w);
                // Two blanks in a row give an empty word. Nothing is drawn for it, but the blank
                // after it still moves the position.
                if (!word.isEmpty()) {
                    const QByteArray utf8 = word.toUtf8();
                    const PdfString string(reinterpret_cast<const pdf_utf8*>(utf8.constData()));
                    if (run.style.italicangle != 0) {
                        // The matrix moves the origin to the start of the word before slanting, so
                        // the shear does not shift the word sideways. An angle of -12 gives a
                        // factor of about 0.21 and leans to the right.
                        painter.Save();
                        painter.SetTransformationMatrix(
                            1, 0, std::tan(-run.style.italicangle * M_PI / 180), 1, x + wordX, baseline);
                        painter.DrawText(0, 0, string);
                        painter.Restore();
                    } else {
                        painter.DrawText(x + wordX, baseline, string);
                    }
                }
                for (const QChar c : word)
                    wordX += metrics->UnicodeCharWidth(c.unicode());
                // A run with n blanks splits into n + 1 words, so n stretches are added here, as
                // many as runWidth counts.
                if (w + 1 < words.size())
                    wordX += metrics->UnicodeCharWidth(u' ') + stretch;
            }
            painter.SetTextRenderingMode(ePdfTextRenderingMode_Fill);
            painter.Restore();
            // The font is given flags for underline and strikeout, while this line is drawn by
            // hand at the ascent. It is a stroke, so the colour is set for stroking.
            if (run.style.overline && run.style.fill) {
                painter.Save();
                services.setColor(painter, *run.style.fill, true);
                painter.SetStrokeWidth(metrics->GetUnderlineThickness());
                painter.DrawLine(x, baseline + metrics->GetAscent(), x + runWidth, baseline + metrics->GetAscent());
                painter.Restore();
            }
            font->SetUnderlined(false);
            font->SetStrikeOut(false);
            x += runWidth;
        }
    }
}
