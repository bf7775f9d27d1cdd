/*
 * Wraps a child without margins and reports its size through a callback whenever a resize brings a
 * size other than the last one noted.
 */
#include "pkg_widgets/misc/zv_measure_size.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QTimer>
#include <QVBoxLayout>

ZVMeasureSize::ZVMeasureSize(QWidget* child, std::function<void(QSize)> onChange, bool visible, QWidget* parent)
    : QWidget(parent)
    , m_child(child)
    , m_onChange(std::move(onChange))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(child);
    if (!visible) {
        // An opacity of zero keeps the child in the layout, so it still gets a size to report; a
        // hidden child would get none.
        auto* hidden = new QGraphicsOpacityEffect(child);
        hidden->setOpacity(0.0);
        child->setGraphicsEffect(hidden);
    }
    child->installEventFilter(this);
}

bool ZVMeasureSize::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_child && event->type() == QEvent::Resize) {
        const QSize size = m_child->size();
        if (m_reported != size) {
            m_reported = size;
            // Called from the event loop, so the callback may change the layout without running
            // inside the resize.
            QTimer::singleShot(0, this, [this, size] {
                if (m_onChange)
                    m_onChange(size);
            });
        }
    }
    return QWidget::eventFilter(watched, event);
}
