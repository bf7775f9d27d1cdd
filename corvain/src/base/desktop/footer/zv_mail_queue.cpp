/*
 * Shows the state of the mail queue as the colour and tooltip of one icon. The login gate
 * subscribes _EB_MailQueue at login and removes it at logout; an event with a new count stores it
 * and recolours the icon. The count outlives a logout, so the icon keeps its last colour until an
 * event brings another count.
 */
#include "base/desktop/footer/zv_mail_queue.h"

#include "base/desktop/footer/zv_footer_texts.h"
#include "base/desktop/footer/zv_login_gate.h"
#include "base/desktop/zv_keyed_creator.h"
#include "core/io/local_event_bus.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVMailQueue, "ZVMailQueue", QtWarningMsg)

ZVMailQueue::ZVMailQueue(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("mailQueue"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Made before the gate, whose start callback may subscribe at once: redraw() needs the icon.
    m_icon = new ZVIcon(ZVIcons::mail, color(), 22, this);
    layout->addWidget(m_icon);
    // Handed over as a function, since the text depends on the current count and redraw() changes
    // only the colour.
    ZVTooltip::install(this, [this] { return tooltip(); });
    new ZVLoginGate(
        this,
        [this] {
            ZVTracerMixin::trace(lcZVMailQueue(), QStringLiteral("_startListening"));
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->MailQueueEventHandling.OnMailQueue(this, &ZVMailQueue::_EB_MailQueue);
        },
        [this] {
            ZVTracerMixin::trace(lcZVMailQueue(), QStringLiteral("_stopListening"));
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->_disconnect(this, &ZVMailQueue::_EB_MailQueue);
        });
}

QWidget* ZVMailQueue::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVMailQueue>(key, parameters);
}

// A count of 3 gives "Mail server unreachable. There are 3 unsent emails" in English, while 0
// gives just "There are no unsent emails": the sentence about the server needs a count of 1 or
// more.
QString ZVMailQueue::tooltipFor(qint64 count, bool dutch)
{
    const QString number = QString::number(count);
    QString plural;
    if (count <= 0)
        plural = dutch ? QStringLiteral("Er zijn geen wachtende emails") : QStringLiteral("There are no unsent emails");
    else if (count == 1)
        plural = dutch ? QStringLiteral("Er is één wachtende email") : QStringLiteral("There is one unsent email");
    else
        plural = dutch ? QStringLiteral("Er zijn ") + number + QStringLiteral(" wachtende emails")
                       : QStringLiteral("There are ") + number + QStringLiteral(" unsent emails");
    if (count < 1)
        return plural;
    return (dutch ? QStringLiteral("Mail server onbereikbaar") : QStringLiteral("Mail server unreachable"))
        + QStringLiteral(". ") + plural;
}

QString ZVMailQueue::tooltip() const
{
    return tooltipFor(m_count, ZVFooterTexts::isDutch(this));
}

QColor ZVMailQueue::color() const
{
    return m_count != 0 ? QColor(0xFFDC3545) : QColor(0xFF198754);
}

void ZVMailQueue::_EB_MailQueue(const MailQueueEvent& event)
{
    ZVTracerMixin::trace(lcZVMailQueue());
    // m_count starts at 0, so a first event with 0 changes nothing; the icon is green already.
    if (event.count == m_count)
        return;
    m_count = event.count;
    redraw();
}

void ZVMailQueue::redraw()
{
    ++m_redraws;
    m_icon->setColor(color());
}
