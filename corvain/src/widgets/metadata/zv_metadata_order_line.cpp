/*
 * Builds one fixed-height cart line and paints its background itself, while child widgets show the
 * thumbnail, texts and buttons. The record's id and name are read once in the constructor for the
 * thumbnail, the label and the trash button, so the line shows the record as it was then. Mouse
 * and hover events only change m_hovered or the ripple and ask for a repaint; paintEvent turns
 * that state into pixels. A resize feeds the new width through nameWidthFor, which caps the name
 * label.
 */
#include "widgets/metadata/zv_metadata_order_line.h"

#include "widgets/zv_file_thumbnail.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace {

constexpr int kRemoveWidth = 24;
// The fixed spaces of the row added up: margins 10 and 20, the 10 after the thumbnail and the 20
// before the trash button. It must follow any change to those numbers in the constructor, or the
// name's cap no longer fits the layout.
constexpr int kGaps = 60;
constexpr int kChildrenWidth = 200;
constexpr int kRippleMs = 200;

} // namespace

const QColor ZVMetadataOrderLine::hoverColor = QColor(0xFFEAEAEA);
const QColor ZVMetadataOrderLine::quantityColor = QColor(0xFFCFCFCF);
const QColor ZVMetadataOrderLine::removeColor = QColor(0xFF7F7F7F);

ZVMetadataOrderLine::ZVMetadataOrderLine(
    DatabaseObject record, QList<QWidget*> children, Options options, QWidget* parent)
    : QWidget(parent)
    , m_record(std::move(record))
    , m_options(std::move(options))
    , m_hasChildren(!children.isEmpty())
{
    setObjectName(QStringLiteral("orderLine"));
    setFixedHeight(lineHeight);
    setAttribute(Qt::WA_Hover);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(10, 0, 20, 0);
    row->setSpacing(0);

    const QString id = m_record.recordId();
    const QString name = m_record.name();
    m_thumbnail = new ZVFileThumbnail(id, thumbnailSize);
    m_thumbnail->setObjectName(QStringLiteral("thumbnail_") + id);
    m_thumbnail->setFixedSize(thumbnailSize, thumbnailSize);
    ZVTooltip::install(m_thumbnail, [name] { return name; });
    row->addWidget(m_thumbnail, 0, Qt::AlignVCenter);
    row->addSpacing(10);

    auto* texts = new QWidget;
    auto* column = new QVBoxLayout(texts);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addStretch(1);
    m_name = new ZVLabel([name] { return name; }, ViewType::form);
    m_name->setObjectName(QStringLiteral("name"));
    // Its width comes from the line's, never from its text, so that a long name cannot widen the line.
    m_name->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    column->addWidget(m_name);
    column->addStretch(1);
    ZVTextOptions quantity;
    quantity.style.color = quantityColor;
    const QString count = QString::number(m_record.getInteger(QStringLiteral("count")));
    // A count of 3 reads "Quantity: 3", or "Aantal: 3" in Dutch. The language is fixed when the
    // line is built.
    m_quantity = new ZVText((m_options.dutch ? QStringLiteral("Aantal") : QStringLiteral("Quantity"))
            + QStringLiteral(": ") + count,
        quantity);
    m_quantity->setObjectName(QStringLiteral("quantity"));
    column->addWidget(m_quantity, 0, Qt::AlignLeft);
    column->addStretch(1);
    // The texts are the one item with a stretch, so they take the spare width and push the
    // children and the trash button to the right edge.
    row->addWidget(texts, 1);
    for (QWidget* child : std::as_const(children)) {
        if (child) {
            row->addWidget(child, 0, Qt::AlignVCenter);
            child->show();
        }
    }
    row->addSpacing(20);
    if (m_options.showRemoveButton) {
        ZVIconButtonOptions trash;
        trash.color = removeColor;
        trash.disabled = m_options.disabled;
        // The button's callback keeps its own copies of the function and the id. An empty function
        // is tested on each click, as calling it would throw.
        const auto onRemove = m_options.onRemove;
        m_remove = new ZVIconButton(
            ZVIcons::trash,
            [onRemove, id] {
                if (onRemove)
                    onRemove(id);
            },
            trash);
        m_remove->setObjectName(QStringLiteral("remove"));
        m_remove->setFixedWidth(kRemoveWidth);
        row->addWidget(m_remove, 0, Qt::AlignVCenter);
    }
    m_ripple = new QVariantAnimation(this);
    m_ripple->setDuration(kRippleMs);
    m_ripple->setStartValue(0.0);
    m_ripple->setEndValue(1.0);
    connect(m_ripple, &QVariantAnimation::valueChanged, this, [this] { update(); });
}

int ZVMetadataOrderLine::nameWidthFor(int width) const
{
    // With the trash button and no children, 42 + 24 + 60 = 126 is taken, so a line of 500 leaves
    // 374. With children 326 is taken, which leaves 174; a line of 300 would give -26 and is held
    // at 0, since a maximum width cannot be negative.
    const int taken = thumbnailSize + (m_options.showRemoveButton ? kRemoveWidth : 0) + kGaps
        + (m_hasChildren ? kChildrenWidth : 0);
    return std::max(0, width - taken);
}

void ZVMetadataOrderLine::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_name->setMaximumWidth(nameWidthFor(width()));
}

void ZVMetadataOrderLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_hovered ? hoverColor : QColor(Qt::white));
    if (m_ripple->state() == QAbstractAnimation::Running) {
        const double progress = m_ripple->currentValue().toDouble();
        // The full radius is the line's diagonal, so the splash reaches every corner wherever the
        // press was. Halfway through, the radius is half the diagonal and the opacity 0.25; at the
        // end it has faded to 0.
        const double radius = progress * std::hypot(width(), height());
        QColor splash = hoverColor.darker(110);
        splash.setAlphaF(float(0.5 * (1.0 - progress)));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(splash);
        painter.drawEllipse(m_rippleCentre, radius, radius);
    }
    // Drawn last, so that neither the background nor the splash covers the border.
    ZVBorderDecoration::bottom().paint(painter, QRectF(rect()));
}

void ZVMetadataOrderLine::enterEvent(QEnterEvent* event)
{
    m_hovered = true;
    update();
    QWidget::enterEvent(event);
}

void ZVMetadataOrderLine::leaveEvent(QEvent* event)
{
    m_hovered = false;
    update();
    QWidget::leaveEvent(event);
}

void ZVMetadataOrderLine::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_rippleCentre = event->position();
        // start() does nothing on a running animation, so a second press within the 200 ms needs
        // the stop to begin again from its own point.
        m_ripple->stop();
        m_ripple->start();
    }
    QWidget::mousePressEvent(event);
}

void ZVMetadataOrderLine::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the line and released outside does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && m_options.onClick)
        m_options.onClick(m_record.recordId());
    QWidget::mouseReleaseEvent(event);
}
