/*
 * Builds a widget's content and replaces it when a provided notifier reports a change. The signal
 * reaches the subclass through onProvidedChanged(), which can call updateNotifier(); that queues a
 * function which sets the holder, and a changed holder requests a rebuild for a later turn. A new
 * parent skips this path and rebuilds at once. The subclass constructor has to call initialize(),
 * since its builder is not usable earlier.
 */
#include "pkg_state_management/zv_consumer_base.h"

#include "pkg_state_management/future_wrapper.h"
#include "pkg_state_management/zv_change_notifier.h"
#include "pkg_state_management/zv_provider.h"

#include <QEvent>
#include <QVBoxLayout>

ZVConsumerBase::ZVConsumerBase(QWidget* parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

ZVConsumerBase::~ZVConsumerBase()
{
    m_disposed = true;
    stopListening();
}

void ZVConsumerBase::dispose()
{
    m_disposed = true;
    stopListening();
}

void ZVConsumerBase::initialize()
{
    dependenciesChanged();
    m_initialized = true;
    rebuildNow();
}

void ZVConsumerBase::listenTo(ZVChangeNotifier* notifier)
{
    if (notifier)
        m_connections << connect(notifier, &ZVChangeNotifier::changed, this, [this] { onProvidedChanged(); });
}

void ZVConsumerBase::stopListening()
{
    for (const auto& connection : std::as_const(m_connections))
        disconnect(connection);
    m_connections.clear();
}

void ZVConsumerBase::updateNotifier(int n, std::function<void()> afterSet, std::function<void()> always)
{
    futureWrapper(
        [self = QPointer<ZVConsumerBase>(this), n, afterSet = std::move(afterSet), always = std::move(always)] {
            // The consumer may be deleted between queuing and running; the QPointer is then null
            // and even the always function is dropped.
            if (!self)
                return;
            if (self->isMounted() && self->m_holder != n) {
                self->m_holder = n;
                self->requestRebuild();
                if (afterSet)
                    afterSet();
            }
            if (always)
                always();
        });
}

void ZVConsumerBase::requestRebuild()
{
    m_rebuildCall.request();
}

void ZVConsumerBase::rebuildNow()
{
    QWidget* next = buildContent();
    ++m_buildCount;
    if (next == m_content)
        return;
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
    }
    m_content = next;
    if (next)
        m_layout->addWidget(next);
}

bool ZVConsumerBase::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && m_initialized && isMounted()) {
        // A layout may move the consumer through a parent that is not placed yet; it keeps its values until it
        // arrives where a provider is.
        try {
            // The consumer and selector templates read the new values before they drop old
            // connections, so a failed lookup leaves values and listeners as they were and skips
            // the rebuild.
            dependenciesChanged();
            rebuildNow();
        } catch (const ZVProviderNotFound&) {
        }
    }
    return QWidget::event(event);
}
