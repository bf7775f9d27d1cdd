#include "pkg_widgets/display/zv_text.h"

#include "pkg_widgets/display/zv_disabled.h"

#include <pkg_themes/qt/zv_theme_applier.h>

#include <QLinearGradient>
#include <QPainter>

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
    setWordWrap(!m_options.fade && m_options.softWrap.value_or(false));
    if (m_options.maxLines)
        setMaximumHeight(fontMetrics().lineSpacing() * *m_options.maxLines + 2);
    if (m_options.fade)
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    ZVDisabled::apply(this, m_options.disabled);
}

QSize ZVText::minimumSizeHint() const
{
    if (m_options.fade)
        return QSize(0, fontMetrics().height());
    return QLabel::minimumSizeHint();
}

void ZVText::paintEvent(QPaintEvent* event)
{
    const int textWidth = fontMetrics().horizontalAdvance(text());
    if (!m_options.fade || textWidth <= contentsRect().width()) {
        QLabel::paintEvent(event);
        return;
    }
    // One line, its end fading out over the last 32 pixels.
    QImage image(size() * devicePixelRatioF(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(devicePixelRatioF());
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setFont(font());
        p.setPen(palette().color(foregroundRole()));
        p.drawText(contentsRect(), int(Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine), text());
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        const qreal right = contentsRect().right();
        QLinearGradient gradient(right - 32, 0, right, 0);
        gradient.setColorAt(0, Qt::black);
        gradient.setColorAt(1, Qt::transparent);
        p.fillRect(QRectF(right - 32, 0, 33, height()), gradient);
    }
    QPainter painter(this);
    painter.drawImage(0, 0, image);
}
