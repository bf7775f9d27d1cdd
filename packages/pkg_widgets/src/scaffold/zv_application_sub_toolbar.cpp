/*
 * Lays widgets in a row from the left, with optional dividers between them, on a bar that paints
 * its own background and bottom border. The height is fixed until the bar is told to grow with its
 * content.
 */
#include "pkg_widgets/scaffold/zv_application_sub_toolbar.h"

#include "pkg_widgets/decorations/zv_border_decoration.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>

QWidget* ZVApplicationSubToolbar::divider(const QColor& color)
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("divider"));
    box->setFixedWidth(20);
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 10, 0, 10);
    auto* line = new QFrame;
    line->setFixedWidth(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, color);
    line->setPalette(palette);
    layout->addWidget(line, 0, Qt::AlignHCenter);
    return box;
}

ZVApplicationSubToolbar::ZVApplicationSubToolbar(const QList<QWidget*>& children, bool withDividers, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("subToolbar"));
    // 44 for the bar and 1 below it.
    setFixedHeight(barHeight + 1);
    QPalette palette = this->palette();
    palette.setColor(QPalette::WindowText, QColor(0xDD000000));
    palette.setColor(QPalette::ButtonText, QColor(0xDD000000));
    setPalette(palette);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(16, 0, 16, 1);
    layout->setSpacing(0);
    // Keeps the layout from forcing its minimum size on the bar, which may thus become narrower
    // than its children.
    layout->setSizeConstraint(QLayout::SetNoConstraint);
    for (qsizetype i = 0; i < children.size(); ++i) {
        // Three children get two dividers, none before the first or after the last.
        if (withDividers && i > 0)
            layout->addWidget(divider(QColor(0x80000000)));
        layout->addWidget(children[i], 0, Qt::AlignVCenter);
    }
    layout->addStretch(1);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
}

void ZVApplicationSubToolbar::growWithContent()
{
    // Undoes the fixed height from the constructor: the old height stays as the least, and the
    // upper limit goes.
    setMinimumHeight(barHeight + 1);
    setMaximumHeight(QWIDGETSIZE_MAX);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Wrapped lines keep clear of the bar's edges.
    layout()->setContentsMargins(16, 6, 16, 7);
}

void ZVApplicationSubToolbar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // The last pixel row is left out, matching the extra 1 in the height.
    ZVBorderDecoration::bottom(QColor(0xFFFAFAFA), QColor(0xFFEAEAEA)).paint(painter, QRectF(0, 0, width(), height() - 1));
}
