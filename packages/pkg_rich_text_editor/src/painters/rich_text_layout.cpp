/*
 * Lays out styled runs as one text on a fixed grid of lines and answers questions about positions
 * in it. The constructor does the work: it joins the runs, breaks the lines and records their
 * metrics, which the const methods then read. Placeholders, superscripts and subscripts stay in
 * the main text as transparent glyphs that hold their place, and are remembered in a list of
 * raised runs. A complete picture therefore takes draw() for the plain text and drawRaised() for
 * the rest.
 */
#include "pkg_rich_text_editor/painters/rich_text_layout.h"

#include "pkg_rich_text_editor/painters/rich_text_fonts.h"

#include <QPainter>
#include <QTextCharFormat>
#include <QTextOption>

namespace {

Qt::Alignment qtAlignment(RichTextAlign align)
{
    switch (align) {
    case RichTextAlign::center:
        return Qt::AlignHCenter;
    case RichTextAlign::right:
        return Qt::AlignRight;
    case RichTextAlign::justify:
        return Qt::AlignJustify;
    case RichTextAlign::left:
        break;
    }
    return Qt::AlignLeft;
}

// A hidden run keeps its font, and with it its width, but gets a transparent foreground and no
// background.
QTextCharFormat charFormat(const RichTextStyle& style, double scale, bool hidden)
{
    QTextCharFormat format;
    format.setFont(RichTextFonts::font(style, scale), QTextCharFormat::FontPropertiesAll);
    const QColor color = style.color.value_or(Qt::black);
    format.setForeground(hidden ? QColor(Qt::transparent) : color);
    const QColor background = style.backgroundColor.value_or(Qt::transparent);
    if (background.alpha() > 0 && !hidden)
        format.setBackground(background);
    return format;
}

// A small text laid out alone, without width limit, its lines on the strut.
std::unique_ptr<QTextLayout> layOutAlone(const QString& text, const RichTextStyle& style, const RichTextStrut& strut)
{
    QString shown = text;
    // QTextLayout breaks a line at the line separator, not at a newline. One character replaces
    // one character, so positions stay the same.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    auto alone = std::make_unique<QTextLayout>(shown, RichTextFonts::font(style), RichTextFonts::device());
    alone->setFormats({ QTextLayout::FormatRange { 0, int(shown.size()), charFormat(style, 1, false) } });
    const RichTextFonts::StrutMetrics metrics = RichTextFonts::strutMetrics(strut);
    alone->beginLayout();
    double top = 0;
    for (QTextLine line = alone->createLine(); line.isValid(); line = alone->createLine()) {
        // The width is large enough that lines end just at the separators.
        line.setLineWidth(1e6);
        // Shifts the line by the difference of the ascents, to put its baseline on the strut's.
        // With top 15, strut ascent 10.5 and line ascent 9, y is 16.5 and the baseline lands on
        // 25.5.
        line.setPosition(QPointF(0, top + metrics.ascent - line.ascent()));
        top += metrics.height;
    }
    alone->endLayout();
    return alone;
}

} // namespace

// The box is as wide as the widest line and as high as the strut's lines at the run's scale.
PlaceholderDimensions RichTextLayout::placeholderDimensions(const RichTextRun& run, const RichTextStrut& strut)
{
    RichTextStyle style = run.style;
    // The scale is folded into the size here, 10 at 0.7 becoming 7, because layOutAlone() builds
    // its font unscaled.
    style.fontSize = style.fontSize.value_or(14) * run.scale;
    const auto alone = layOutAlone(run.text, style, strut);
    double width = 0;
    for (int i = 0; i < alone->lineCount(); ++i)
        width = std::max(width, alone->lineAt(i).naturalTextWidth());
    const double height = RichTextFonts::strutMetrics(strut, run.scale).height * std::max(1, alone->lineCount());
    return { QSizeF(width, height), run.alignment };
}

RichTextLayout::RichTextLayout(const RichTextSpan& span, const Options& options)
    : m_options(options)
{
    QList<QTextLayout::FormatRange> formats;
    // Runs repeat a few styles: each distinct one is made into a format once.
    QList<std::pair<RichTextStyle, QTextCharFormat>> plainFormats, raisedFormats;
    // Returns a copy of the format, so it stays valid when a later style makes the list grow. The
    // search is linear, which suits a handful of styles. Plain and raised formats are kept apart
    // because one style gives a different format in each.
    auto formatOf = [&plainFormats, &raisedFormats](const RichTextStyle& style, bool raised) {
        auto& cache = raised ? raisedFormats : plainFormats;
        for (const auto& [known, format] : std::as_const(cache))
            if (known == style)
                return format;
        cache.append({ style, raised ? charFormat(style.withoutFeatures(), 0.7, true) : charFormat(style, 1, false) });
        return cache.last().second;
    };
    qsizetype at = 0;
    for (const RichTextRun& run : span.children) {
        // Ordinary text runs with either feature are treated like placeholders from here on.
        const bool raised = run.kind == RichTextRun::Kind::placeholder || run.style.sups || run.style.subs;
        QTextLayout::FormatRange range;
        // Ranges count in the joined text: runs "ab" and "2" give start 0 with length 2, then
        // start 2 with length 1.
        range.start = int(at);
        range.length = int(run.text.size());
        range.format = formatOf(run.style, raised);
        formats.append(range);
        if (raised) {
            RichTextRun r = run;
            // Placeholder runs bring their own alignment and scale; text runs get theirs here. The
            // 0.7 has to agree with the one in formatOf, or the drawn text and the gap held for it
            // would differ in width. If both features are set, superscript wins.
            if (r.kind == RichTextRun::Kind::text) {
                r.alignment = run.style.sups ? PlaceholderAlignment::aboveBaseline : PlaceholderAlignment::bottom;
                r.scale = 0.7;
                r.style = run.style.withoutFeatures();
            }
            r.start = at;
            m_raised.append({ r, placeholderDimensions(r, options.strut) });
        }
        m_text += run.text;
        at += run.text.size();
    }
    QString shown = m_text;
    // Done on a copy, so m_text keeps its newlines while sharing its positions with the layout.
    shown.replace(QLatin1Char('\n'), QChar::LineSeparator);
    RichTextStyle base = span.style;
    m_layout = std::make_unique<QTextLayout>(shown, RichTextFonts::font(base), RichTextFonts::device());
    QTextOption option(qtAlignment(options.align));
    // A word longer than the line is broken inside rather than running past the width.
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTextDirection(Qt::LeftToRight);
    m_layout->setTextOption(option);
    m_layout->setFormats(formats);
    m_layout->setCacheEnabled(true);

    const RichTextFonts::StrutMetrics strut = RichTextFonts::strutMetrics(options.strut);
    m_layout->beginLayout();
    double top = 0;
    for (QTextLine line = m_layout->createLine(); line.isValid(); line = m_layout->createLine()) {
        line.setLineWidth(options.width);
        // The glyphs sit on the strut's baseline whatever their own size.
        line.setPosition(QPointF(0, top + strut.ascent - line.ascent()));
        RichTextLineMetrics m;
        m.height = strut.height;
        m.ascent = strut.ascent;
        m.descent = strut.descent;
        m.start = line.textStart();
        m.length = line.textLength();
        m.left = line.cursorToX(line.textStart());
        // A justified line is reported at the full width, since its natural width leaves out the
        // stretched blanks.
        m.width = options.align == RichTextAlign::justify ? options.width : line.naturalTextWidth();
        m.baseline = top + strut.ascent;
        m_lines.append(m);
        top += strut.height;
    }
    m_layout->endLayout();
}

// Equals the number of lines times the strut height: three lines of 15 with ascent 10.5 give a
// last baseline of 40.5, plus 4.5 makes 45.
double RichTextLayout::height() const
{
    return m_lines.isEmpty() ? 0 : m_lines.last().baseline + m_lines.last().descent;
}

// Boxes are relative to the layout's origin and follow the order of m_raised. A box above the
// baseline stands on it; the others stand on the bottom of the line.
QList<QRectF> RichTextLayout::placeholderBoxes() const
{
    QList<QRectF> boxes;
    for (const Raised& raised : m_raised) {
        const int start = int(raised.run.start);
        const int line = lineIndexOf(start);
        if (line < 0)
            continue;
        const QTextLine textLine = m_layout->lineAt(line);
        const double x = textLine.cursorToX(start);
        const QSizeF size = raised.dimensions.size;
        const RichTextLineMetrics& m = m_lines.at(line);
        const double bottom = raised.dimensions.alignment == PlaceholderAlignment::aboveBaseline
            ? m.baseline
            : m.baseline + m.descent;
        boxes.append(QRectF(x, bottom - size.height(), size.width(), size.height()));
    }
    return boxes;
}

void RichTextLayout::draw(QPainter* painter, QPointF origin, const QList<QTextLayout::FormatRange>& selections) const
{
    m_layout->draw(painter, origin, selections);
}

void RichTextLayout::drawRaised(QPainter* painter, QPointF origin, bool outline) const
{
    const QList<QRectF> boxes = placeholderBoxes();
    // Boxes and raised runs are paired by index below, so a skipped box would shift the pairs.
    if (boxes.isEmpty() || boxes.size() != m_raised.size())
        return;
    painter->save();
    for (qsizetype i = 0; i < boxes.size(); ++i) {
        const Raised& raised = m_raised.at(i);
        const QRectF box = boxes.at(i).translated(origin);
        if (outline) {
            QPen pen(Qt::red);
            pen.setWidthF(0.25);
            painter->setPen(pen);
            painter->setBrush(Qt::NoBrush);
            painter->drawRect(box);
        }
        const double fontSize = raised.run.style.fontSize.value_or(12) * raised.run.scale;
        RichTextStyle style = raised.run.style;
        style.fontSize = fontSize;
        // The size already contains the scale, and the strut is taken from this reduced style
        // instead of the layout's options.
        const auto alone = layOutAlone(raised.run.text, style, RichTextStrut::fromStyle(style));
        QPointF at = box.topLeft();
        // The text moves up by what the box is higher than the font size: a box of 10.5 with size
        // 7 raises it by 3.5.
        if (raised.dimensions.alignment == PlaceholderAlignment::aboveBaseline)
            at.ry() -= box.height() - fontSize;
        alone->draw(painter, at);
    }
    painter->restore();
}

int RichTextLayout::lineIndexOf(int position) const
{
    for (qsizetype i = 0; i < m_lines.size(); ++i) {
        const RichTextLineMetrics& m = m_lines.at(i);
        if (position < m.start + m.length || i == m_lines.size() - 1)
            return int(i);
    }
    return -1;
}

// Picks the last line whose top is at or above the point. A point above the text falls to the
// first line, one below it to the last.
int RichTextLayout::positionAt(QPointF point) const
{
    if (m_lines.isEmpty())
        return 0;
    qsizetype index = 0;
    for (qsizetype i = 0; i < m_lines.size(); ++i)
        if (point.y() >= m_lines.at(i).baseline - m_lines.at(i).ascent)
            index = i;
    const QTextLine line = m_layout->lineAt(int(index));
    int position = line.xToCursor(point.x());
    // A click past the end of a line lands before its line break, not after it.
    const int end = line.textStart() + line.textLength();
    if (position == end && end > line.textStart() && index + 1 < m_lines.size())
        --position;
    return position;
}

// The caret is as high as the line, not the glyphs beside it. Without lines it stands at the
// origin with the height of one strut line.
QRectF RichTextLayout::caretRect(int position, double width) const
{
    const int index = lineIndexOf(position);
    if (index < 0)
        return QRectF(0, 0, width, RichTextFonts::strutMetrics(m_options.strut).height);
    const QTextLine line = m_layout->lineAt(index);
    const RichTextLineMetrics& m = m_lines.at(index);
    const double x = line.cursorToX(position);
    return QRectF(x, m.baseline - m.ascent, width, m.height);
}
