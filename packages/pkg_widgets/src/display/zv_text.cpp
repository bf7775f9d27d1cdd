/*
 * Shows text that fades out at the right edge where it is too long for its box, and other text as
 * QLabel does. ZVFadingLine lays out one simple line, keeps the result and paints from it; ZVText
 * uses it while the label's settings are the plain ones and falls back to QLabel or a direct
 * drawing otherwise. shape has to return true before size or paint is used, as they read what it
 * stored. The caches compare their inputs on each use, so setters need not clear them.
 */
#include "pkg_widgets/display/zv_text.h"

#include "pkg_widgets/display/zv_disabled.h"

#include <pkg_themes/qt/zv_theme_applier.h>

#include <QLinearGradient>
#include <QPainter>
#include <QTextLayout>

#include <algorithm>
#include <cmath>

namespace {

// What QLabel lays out over several lines or with tab stops; such texts are left to it.
bool isOneSimpleLine(const QString& text)
{
    return !text.isEmpty() && std::none_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == u'\n' || c == u'\r' || c == u'\t' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
    });
}

} // namespace

ZVFadingLine::ZVFadingLine() = default;
ZVFadingLine::~ZVFadingLine() = default;
ZVFadingLine::ZVFadingLine(ZVFadingLine&&) noexcept = default;
ZVFadingLine& ZVFadingLine::operator=(ZVFadingLine&&) noexcept = default;

bool ZVFadingLine::takes(const QString& text)
{
    // An empty text is refused too, and so is one that reads from right to left, because the fade
    // is at the right end.
    return isOneSimpleLine(text) && !text.isRightToLeft();
}

QPen ZVFadingLine::fadingPen(const QColor& colour, const QRect& box)
{
    // The pen itself runs from the colour to nothing.
    const qreal right = box.right();
    // Outside the two stops the gradient keeps its end colours: full to the left of the fade,
    // nothing beyond the box.
    QLinearGradient gradient(right - fadeLength, 0, right, 0);
    gradient.setColorAt(0, colour);
    QColor gone = colour;
    gone.setAlpha(0);
    gradient.setColorAt(1, gone);
    return QPen(QBrush(gradient), 1);
}

bool ZVFadingLine::shape(const QString& text, const QFont& font, QPaintDevice* device)
{
    if (m_layout && m_text == text && m_font == font)
        return true;
    // Dropped before the test, so that a refused text does not leave the layout of the former one
    // behind.
    m_layout.reset();
    if (!takes(text))
        return false;
    auto line = std::make_unique<QTextLayout>(text, font, device);
    QTextOption option;
    option.setTextDirection(Qt::LeftToRight);
    line->setTextOption(option);
    line->setCacheEnabled(true);
    line->beginLayout();
    QTextLine only = line->createLine();
    // As wide as QLabel measures a line that never wraps.
    only.setLineWidth(0x01000000);
    only.setPosition(QPointF(0, 0));
    line->endLayout();
    m_size = QSize(int(std::ceil(only.naturalTextWidth())), int(std::ceil(only.height())));
    // Rounded to the nearest pixel for fits: an advance of 41.4 counts as 41 and does not fade in
    // a box 41 wide.
    m_advance = qRound(only.horizontalAdvance());
    m_height = only.height();
    m_layout = std::move(line);
    m_text = text;
    m_font = font;
    return true;
}

void ZVFadingLine::clear()
{
    m_layout.reset();
    m_text.clear();
}

QSize ZVFadingLine::size() const
{
    return m_size;
}

bool ZVFadingLine::fits(int width) const
{
    return m_advance <= width;
}

void ZVFadingLine::paint(QPainter& painter, const QRect& box, const QColor& colour) const
{
    painter.setPen(fits(box.width()) ? QPen(colour) : fadingPen(colour, box));
    // Where QLabel puts a line: at the left of its box, centred upright on a whole pixel.
    const qreal offset = -qRound(-(box.height() - m_height) / 2);
    m_layout->lineAt(0).draw(&painter, QPointF(box.x(), box.y() + offset));
}

ZVText::ZVText(const QString& text, Options options, QWidget* parent)
    : QLabel(parent)
    , m_options(std::move(options))
{
    setTextFormat(Qt::PlainText);
    setText(text);
    QFont f = font();
    if (m_options.style.fontSize)
        f.setPixelSize(int(*m_options.style.fontSize));
    if (m_options.style.weight)
        f.setWeight(QFont::Weight(*m_options.style.weight));
    // Set before the maximum height is worked out below, which measures this font.
    setFont(f);
    if (m_options.style.color) {
        QPalette p = palette();
        p.setColor(QPalette::WindowText, *m_options.style.color);
        setPalette(p);
        // Its own rule, so that the colour a bar gives the labels on it does not replace this one.
        setStyleSheet(QStringLiteral("color: %1;").arg(ZVThemeApplier::css(*m_options.style.color)));
    }
    if (m_options.textAlign)
        setAlignment(*m_options.textAlign | Qt::AlignVCenter);
    // A fading text never wraps, whatever softWrap says.
    setWordWrap(!m_options.fade && m_options.softWrap.value_or(false));
    // Three lines at a spacing of 16 allow a height of 50.
    if (m_options.maxLines)
        setMaximumHeight(fontMetrics().lineSpacing() * *m_options.maxLines + 2);
    // With its width ignored, a layout may make the label narrower than its text, and the fade
    // takes over.
    if (m_options.fade)
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ZVDisabled::apply(this, m_options.disabled);
}

ZVText::~ZVText() = default;

const QTextLayout* ZVText::fadingLine() const
{
    // Any other margin, indent, frame or alignment would move the line away from where
    // ZVFadingLine puts it. An indent below 0 is QLabel's default.
    if (!m_options.fade || wordWrap() || margin() != 0 || indent() >= 0 || frameWidth() != 0
        || (alignment() & Qt::AlignHorizontal_Mask) != Qt::AlignLeft
        || (alignment() & Qt::AlignVertical_Mask) != Qt::AlignVCenter)
        return nullptr;
    if (!m_line.shape(text(), font(), const_cast<ZVText*>(this)))
        return nullptr;
    return m_line.layout();
}

QSize ZVText::sizeHint() const
{
    ensurePolished();
    const QTextLayout* line = fadingLine();
    if (!line)
        return QLabel::sizeHint();
    const QMargins margins = contentsMargins();
    const QSize text = m_line.size();
    return (text + QSize(margins.left() + margins.right(), margins.top() + margins.bottom())).expandedTo(minimumSize());
}

int ZVText::heightForWidth(int width) const
{
    if (!wordWrap())
        return QLabel::heightForWidth(width);
    // Layouts ask for the same few widths again and again, and measuring wrapped text is costly,
    // so recent answers are kept.
    WrappedHeights& known = m_wrappedHeights;
    if (known.margin != margin() || known.indent != indent() || known.alignment != alignment()
        || known.margins != contentsMargins() || known.text != text() || known.font != font()) {
        // One changed input makes all the stored heights wrong, so the whole record starts over.
        known = { text(), font(), contentsMargins(), margin(), indent(), alignment() };
    }
    const auto end = known.heights.begin() + known.count;
    const auto found = std::find_if(known.heights.begin(), end, [width](const auto& entry) { return entry.first == width; });
    if (found != end)
        return found->second;
    const int height = QLabel::heightForWidth(width);
    const int size = int(known.heights.size());
    // The entries form a ring: once it is full, next is back at the oldest one, which is
    // overwritten.
    known.heights[known.next] = { width, height };
    known.next = (known.next + 1) % size;
    known.count = std::min(known.count + 1, size);
    return height;
}

QSize ZVText::minimumSizeHint() const
{
    if (m_options.fade)
        return QSize(0, fontMetrics().height());
    return QLabel::minimumSizeHint();
}

void ZVText::paintEvent(QPaintEvent* event)
{
    const QTextLayout* line = fadingLine();
    // QLabel paints what does not fade, and also a fading text that ZVFadingLine refused but that
    // fits its box.
    if (!line && (!m_options.fade || fontMetrics().horizontalAdvance(text()) <= contentsRect().width())) {
        QLabel::paintEvent(event);
        return;
    }
    const QRect box = contentsRect();
    const QColor colour = palette().color(foregroundRole());
    QPainter painter(this);
    if (line) {
        m_line.paint(painter, box, colour);
        return;
    }
    // Left here is a refused text that is too wide, such as a centred one: it is drawn on one line
    // from the left, with the same fade.
    painter.setPen(ZVFadingLine::fadingPen(colour, box));
    painter.setFont(font());
    painter.drawText(box, int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), text());
}
