#include "textflow_writer.h"

#include "option_list.h"

#include <podofo/podofo.h>

#include <QList>

#include <cmath>
#include <optional>
#include <stdexcept>

using namespace PoDoFo;

namespace {

struct Style
{
    QString font = QStringLiteral("Arial");
    double size = 12;
    double leading = -1; // the size when not set
    std::optional<JobColor> fill;
    bool fakebold = false;
    double italicangle = 0;
    bool underline = false;
    bool overline = false;
    bool strikeout = false;
    double rise = 0; // a fraction of the size
    std::optional<JobColor> matchbox;

    [[nodiscard]] double lineLeading() const { return leading > 0 ? leading : size; }
};

struct Run
{
    Style style;
    QString text;
};

using Line = QList<Run>;

class Reader
{
public:
    Reader(const TextflowServices& services)
        : m_services(services)
    { }

    // Applies one option list to the style stack.
    void apply(QList<Style>& stack, const QString& options)
    {
        for (const auto& [key, value] : OptionList::parse(options)) {
            Style& s = stack.last();
            if (key == QLatin1String("save")) {
                stack.append(stack.last());
            } else if (key == QLatin1String("restore")) {
                if (stack.size() > 1)
                    stack.removeLast();
            } else if (key == QLatin1String("fontname")) {
                s.font = value;
            } else if (key == QLatin1String("fontsize")) {
                s.size = number(key, value, s.size);
            } else if (key == QLatin1String("leading")) {
                s.leading = number(key, value, s.leading);
            } else if (key == QLatin1String("fillcolor")) {
                s.fill = color(value);
            } else if (key == QLatin1String("fakebold")) {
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

    std::optional<JobColor> color(const QString& value)
    {
        const QStringList items = OptionList::items(value);
        if (items.isEmpty())
            return std::nullopt;
        const QString space = items.first().toLower();
        auto at = [&items](int i) { return i < items.size() ? items.at(i).toDouble() : 0.0; };
        if (space == QLatin1String("spotname")) {
            const QString name = items.value(1);
            bool transparent = false;
            auto resolved = m_services.colors->resolve(name, items.size() > 2 ? at(2) : 1.0, &transparent);
            if (!resolved && !transparent)
                throw std::runtime_error(QStringLiteral("Unknown colour: %1").arg(name).toStdString());
            return resolved;
        }
        if (space == QLatin1String("cmyk"))
            return JobColor { { at(1), at(2), at(3), at(4) }, {}, 1.0 };
        if (space == QLatin1String("gray"))
            return JobColor { { 0, 0, 0, 1 - at(1) }, {}, 1.0 };
        if (space == QLatin1String("rgb")) {
            const double k = 1 - std::max({ at(1), at(2), at(3) });
            if (k >= 1)
                return JobColor { { 0, 0, 0, 1 }, {}, 1.0 };
            return JobColor { { (1 - at(1) - k) / (1 - k), (1 - at(2) - k) / (1 - k), (1 - at(3) - k) / (1 - k), k },
                {}, 1.0 };
        }
        throw std::runtime_error(QStringLiteral("Unknown colour: %1").arg(value).toStdString());
    }

private:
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

    void skip(const QString& what)
    {
        if (m_services.log && !m_services.log->contains(what))
            m_services.log->append(what);
    }

    const TextflowServices& m_services;
};

QString resolveReference(const QString& name)
{
    static const QHash<QString, QString> named { { QStringLiteral("lt"), QStringLiteral("<") },
        { QStringLiteral("gt"), QStringLiteral(">") }, { QStringLiteral("amp"), QStringLiteral("&") },
        { QStringLiteral("quot"), QStringLiteral("\"") }, { QStringLiteral("apos"), QStringLiteral("'") },
        { QStringLiteral("nbsp"), QStringLiteral(" ") }, { QStringLiteral("euro"), QString(QChar(0x20AC)) } };
    if (name.startsWith(u'#')) {
        bool ok = false;
        const uint code = name.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? name.mid(2).toUInt(&ok, 16)
                                                                                     : name.mid(1).toUInt(&ok, 10);
        if (ok && code > 0 && code <= 0x10FFFF) {
            const char32_t c = code;
            return QString::fromUcs4(&c, 1);
        }
        return {};
    }
    return named.value(name);
}

PdfFont* fontOf(const TextflowServices& services, const Style& style)
{
    PdfFont* font = services.font(style.font);
    if (!font)
        throw std::runtime_error(QStringLiteral("Unknown font: %1").arg(style.font).toStdString());
    font->SetFontSize(float(style.size));
    return font;
}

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

// Breaks a line that is wider than the box at its last blank that fits.
QList<Line> wrap(const TextflowServices& services, const Line& line, double width)
{
    QList<Line> lines;
    Line rest = line;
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
                if (c == u' ' && used > 0) {
                    breakRun = r;
                    breakChar = i;
                }
                used += font->GetFontMetrics()->UnicodeCharWidth(c.unicode());
                if (used > width + 0.01) {
                    overflow = true;
                    break;
                }
            }
        }
        if (breakRun < 0)
            break;
        Line head = rest.mid(0, breakRun + 1);
        head.last().text.truncate(breakChar);
        Line tail = rest.mid(breakRun);
        tail.first().text.remove(0, breakChar + 1);
        lines.append(head);
        rest = tail;
    }
    lines.append(rest);
    return lines;
}

} // namespace

void drawTextflow(PdfPainter& painter, const TextflowJob& job, const TextflowServices& services)
{
    Reader reader(services);
    QList<Style> stack { Style() };
    QChar opener = u'<';
    QString alignment = QStringLiteral("left");
    for (const auto& [key, value] : OptionList::parse(job.textoptions)) {
        if (key == QLatin1String("begoptlistchar")) {
            bool ok = false;
            const uint code = value.startsWith(QLatin1String("0x")) ? value.mid(2).toUInt(&ok, 16) : value.toUInt(&ok);
            if (ok && code > 0 && code < 0x10000)
                opener = QChar(char16_t(code));
        } else if (key == QLatin1String("alignment")) {
            alignment = value;
        }
    }
    stack.last().fill = JobColor { { 0, 0, 0, 1 }, {}, 1.0 };
    reader.apply(stack, job.defaults);
    reader.apply(stack, job.textoptions);

    QList<Line> paragraphs { Line() };
    bool styleChanged = true;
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
            i = close;
        } else if (c == u'\r' || c == u'\n') {
            paragraphs.append(Line());
        } else if (c == u'&') {
            const qsizetype semicolon = text.indexOf(u';', i + 1);
            const QString resolved = semicolon > i && semicolon - i < 12 ? resolveReference(text.mid(i + 1, semicolon - i - 1))
                                                                         : QString();
            if (resolved.isEmpty()) {
                append(QStringLiteral("&"));
            } else {
                append(resolved);
                i = semicolon;
            }
        } else {
            append(c == QChar(0x00A0) ? QString(u' ') : QString(c));
        }
    }

    const double width = job.urx - job.llx;
    QList<Line> lines;
    for (const Line& paragraph : std::as_const(paragraphs))
        lines.append(wrap(services, paragraph, width));
    auto leadingOf = [](const Line& line) {
        double leading = 0;
        for (const Run& run : line)
            leading = std::max(leading, run.style.lineLeading());
        return leading > 0 ? leading : 12.0;
    };
    // The last baseline rests on the bottom of the box; the lines above it follow at their leading.
    QList<double> baselines(lines.size());
    double y = job.lly;
    for (qsizetype i = lines.size() - 1; i >= 0; --i) {
        baselines[i] = y;
        y += leadingOf(lines.at(i));
    }

    for (qsizetype l = 0; l < lines.size(); ++l) {
        const Line& line = lines.at(l);
        const double lineWidth = widthOf(services, line);
        double x = job.llx;
        if (alignment == QLatin1String("right") || alignment == QLatin1String("end"))
            x = job.urx - lineWidth;
        else if (alignment == QLatin1String("center"))
            x = job.llx + (width - lineWidth) / 2;
        for (const Run& run : line) {
            if (run.text.isEmpty())
                continue;
            PdfFont* font = fontOf(services, run.style);
            const double runWidth = widthOf(services, run);
            const double baseline = baselines.at(l) + run.style.rise * run.style.size;
            const PdfFontMetrics* metrics = font->GetFontMetrics();
            if (run.style.matchbox) {
                painter.Save();
                services.setColor(painter, *run.style.matchbox, false);
                painter.Rectangle(x, baseline + metrics->GetDescent(), runWidth, metrics->GetAscent() - metrics->GetDescent());
                painter.Fill();
                painter.Restore();
            }
            painter.Save();
            if (run.style.fill)
                services.setColor(painter, *run.style.fill, false);
            if (run.style.fakebold && run.style.fill) {
                services.setColor(painter, *run.style.fill, true);
                painter.SetStrokeWidth(run.style.size / 40);
                painter.SetTextRenderingMode(ePdfTextRenderingMode_FillAndStroke);
            }
            font->SetUnderlined(run.style.underline);
            font->SetStrikeOut(run.style.strikeout);
            painter.SetFont(font);
            const QByteArray utf8 = run.text.toUtf8();
            const PdfString string(reinterpret_cast<const pdf_utf8*>(utf8.constData()));
            if (run.style.italicangle != 0) {
                painter.SetTransformationMatrix(1, 0, std::tan(-run.style.italicangle * M_PI / 180), 1, x, baseline);
                painter.DrawText(0, 0, string);
            } else {
                painter.DrawText(x, baseline, string);
            }
            painter.SetTextRenderingMode(ePdfTextRenderingMode_Fill);
            painter.Restore();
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
