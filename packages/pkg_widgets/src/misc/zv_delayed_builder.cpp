#include "pkg_widgets/misc/zv_delayed_builder.h"

#include <QCoreApplication>
#include <QVBoxLayout>

ZVDelayedBuilder::ZVDelayedBuilder(Builder builder, int delay, QWidget* placeholder, QWidget* parent)
    : QWidget(parent)
    , m_builder(std::move(builder))
    , m_placeholder(placeholder)
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (placeholder)
        layout->addWidget(placeholder);
    m_timer.setSingleShot(true);
    m_timer.setInterval(delay);
    connect(&m_timer, &QTimer::timeout, this, &ZVDelayedBuilder::build);
}

namespace {

// Deepest first: a layout made ready before its parent's is not undone by it.
void activateLayouts(QWidget* widget)
{
    for (QObject* child : widget->children()) {
        if (child->isWidgetType() && !static_cast<QWidget*>(child)->isWindow())
            activateLayouts(static_cast<QWidget*>(child));
    }
    if (QLayout* layout = widget->layout())
        layout->activate();
}

} // namespace

void ZVDelayedBuilder::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (!m_started) {
        m_started = true;
        m_timer.start();
    }
}

void ZVDelayedBuilder::build()
{
    QWidget* result = m_builder ? m_builder() : nullptr;
    if (m_placeholder)
        delete m_placeholder;
    if (result) {
        // What the builder just made waits in the queue of posted events for its polish and its layout. Every
        // layout request posted to a widget that waits there makes Qt search the whole queue, which many builders
        // firing in one turn make long: polished and their layout requests handled now (hidden, they do nothing),
        // the new widgets no longer wait when showing them lays them out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        // Showing lays a tree out from the top, and every child laid out then undoes its parent's layout, which
        // is done again, level by level, in later turns. Ready from the bottom up, showing only places them.
        activateLayouts(result);
        layout()->addWidget(result);
        result->show();
    }
    m_built = result;
}
