#include "base/desktop/footer/zv_status_panel.h"

#include "base/desktop/zv_keyed_creator.h"
#include "core/flux/applications_store.h"
#include "core/io/local_event_bus.h"

#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>
#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVStatusPanel, "ZVStatusPanel", QtWarningMsg)

ZVStatusPanel::ZVStatusPanel(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("statusPanel"));
    // It asks for the room its text needs and takes the free width; in a narrow bar it gives way down to nothing,
    // before the build line's version does. The width is asked for, never set as a minimum: in a bar too narrow
    // for all its parts a set minimum covers the next one. No stretch factor: the row would then hold it to its
    // minimum and hand all room beside it to the build line, whose legal notice gives way before this text.
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ZVLabel::Options options;
    options.fade = true;
    options.softWrap = false;
    m_label = new ZVLabel([this] { return m_message; }, ViewType::form, options, this);
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    layout->addWidget(m_label, 1);
    if (const auto* store = ServiceRegistry::find<ApplicationsStore>())
        m_activeApplication = store->activeApplicationId();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->StatusMessageEventHandling.OnStatusMessage(this, &ZVStatusPanel::_EB_StatusMessage);
        bus->ApplicationEventHandling.OnApplicationActivate(this, &ZVStatusPanel::_EB_ApplicationActivate);
        bus->ApplicationEventHandling.OnApplicationStopped(this, &ZVStatusPanel::_EB_ApplicationStopped);
    }
}

QWidget* ZVStatusPanel::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVStatusPanel>(key, parameters);
}

void ZVStatusPanel::_EB_StatusMessage(const StatusMessageEvent& event)
{
    if (event.id.isEmpty()) {
        qCCritical(lcZVStatusPanel).noquote() << QStringLiteral("ZVStatusPanel: application id is empty");
        return;
    }
    QMap<QString, QString>& channels = m_conversations[event.id];
    if (event.message.isEmpty())
        channels.remove(event.channel);
    else
        channels.insert(event.channel, event.message);
    if (m_activeApplication == event.id)
        _updateMessage();
}

void ZVStatusPanel::_EB_ApplicationActivate(const ZVApplicationActivateEvent& event)
{
    m_activeApplication = event.componentId;
    _updateMessage();
}

void ZVStatusPanel::_EB_ApplicationStopped(const ZVApplicationStoppedEvent& event)
{
    m_conversations.remove(event.componentId);
    if (m_activeApplication == event.componentId) {
        m_activeApplication.reset();
        _updateMessage();
    }
}

void ZVStatusPanel::_updateMessage()
{
    const QStringList texts
        = m_activeApplication ? m_conversations.value(*m_activeApplication).values() : QStringList();
    m_message = texts.join(QStringLiteral(", "));
    updateGeometry();
    m_label->refresh();
    updateTooltip();
}

void ZVStatusPanel::updateTooltip()
{
    // A faded line is read whole in its tooltip.
    const bool fits = width() >= m_label->fontMetrics().horizontalAdvance(m_message);
    setToolTip(fits ? QString() : m_message);
}

void ZVStatusPanel::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateTooltip();
}

QSize ZVStatusPanel::sizeHint() const
{
    // The room its text needs, up to a third of a small window.
    const int wanted = m_label->fontMetrics().horizontalAdvance(m_message) + 12;
    return { std::clamp(wanted, minimumLineWidth, maximumLineWidth), QWidget::sizeHint().height() };
}

QSize ZVStatusPanel::minimumSizeHint() const
{
    // Enough to be read, faded, beside a whole version.
    const int wanted = m_label->fontMetrics().horizontalAdvance(m_message) + 12;
    return { std::min(wanted, minimumLineWidth), QWidget::minimumSizeHint().height() };
}
