/*
 * Paints a large word above a small subtitle in capitals, both centred in the widget as one block.
 * lines() works out the two boxes from the font metrics and the widget's size, and paintEvent()
 * draws into them.
 */
#include "pkg_plumetta/widgets/plumetta_logo.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {

const QString kWord = QStringLiteral("Plumetta");
const QString kSubtitle = QStringLiteral("Desktop Publishing Module");
constexpr double kWordSize = 64;
constexpr double kWordLineHeight = 0.5;
constexpr double kGap = 3;
const QColor kGrey(0xBD, 0xBD, 0xBD);

} // namespace

PlumettaLogo::PlumettaLogo(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PlumettaLogo"));
    // Clicks pass through to whatever lies beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QFont PlumettaLogo::wordFont()
{
    QFont font(QString::fromLatin1(ScriptFamily));
    font.setPixelSize(int(kWordSize));
    return font;
}

QFont PlumettaLogo::subtitleFont()
{
    QFont font;
    font.setPixelSize(12);
    return font;
}

// The word's box is 64 * 0.5 = 32 high. With a subtitle 15 high the block is 32 + 3 + 15 = 50, so
// in a height of 150 it starts at 50 and the subtitle at 85.
PlumettaLogo::Lines PlumettaLogo::lines(QSizeF size) const
{
    const QFontMetricsF word(wordFont());
    const QFontMetricsF subtitle(subtitleFont());
    const double wordHeight = kWordSize * kWordLineHeight;
    const double total = wordHeight + kGap + subtitle.height();
    const double top = (size.height() - total) / 2;
    const double wordWidth = word.horizontalAdvance(kWord);
    // Measured in capitals, as it is painted.
    const double subtitleWidth = subtitle.horizontalAdvance(kSubtitle.toUpper());
    return { QRectF((size.width() - wordWidth) / 2, top, wordWidth, wordHeight),
        QRectF((size.width() - subtitleWidth) / 2, top + wordHeight + kGap, subtitleWidth, subtitle.height()) };
}

void PlumettaLogo::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setPen(kGrey);
    const Lines boxes = lines(size());
    const QFont word = wordFont();
    // With an ascent of 60 and a descent of 20, the baseline lies 32 * 60 / 80 = 24 below the top
    // of the box.
    const QFontMetricsF metrics(word);
    // A line height below the glyphs' own shrinks ascent and descent in proportion.
    const double baseline
        = boxes.word.top() + boxes.word.height() * metrics.ascent() / (metrics.ascent() + metrics.descent());
    painter.setFont(word);
    painter.drawText(QPointF(boxes.word.left(), baseline), kWord);
    painter.setFont(subtitleFont());
    painter.drawText(boxes.subtitle, Qt::AlignCenter, kSubtitle.toUpper());
}
