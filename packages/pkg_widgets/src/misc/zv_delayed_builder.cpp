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
        // What the builder just made waits in the queue of posted events for its polish. Every layout request
        // posted to a widget that waits there makes Qt search the whole queue, which many builders firing in one
        // turn make long: polished now, the new widgets no longer wait when showing them lays them out.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::PolishRequest);
        layout()->addWidget(result);
        result->show();
    }
    m_built = result;
}
