#include "customer/zv_edition_tabbed_application_container.h"

#include "application/zv_tabbed_application_container.h"
#include "core/factories/zv_widget_factory.h"
#include "core/io/local_event_bus.h"

#include <pkg_core_vantle/utils/service_registry.h>

#include <pkg_widgets/tabs/zv_tabbed_pages.h>

#include <QEvent>
#include <QLoggingCategory>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVEditionTabbedApplicationContainer, "ZVTabbedApplicationContainer", QtWarningMsg)

ZVEditionTabbedApplicationContainer::ZVEditionTabbedApplicationContainer(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tabbedApplicationContainer"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (parent)
        setUp();
}

ZVEditionTabbedApplicationContainer::~ZVEditionTabbedApplicationContainer()
{
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->_disconnectNamed(this, "started");
        bus->_disconnectNamed(this, "stopped");
    }
}

bool ZVEditionTabbedApplicationContainer::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::ParentChange && parentWidget() && !m_container)
        setUp();
    return result;
}

void ZVEditionTabbedApplicationContainer::setUp()
{
    const auto create = [](const QString& tag, const JsonMapPtr& parameters) -> QWidget* {
        const ZVWidgetFactory factory;
        const std::optional<JsonObjectV2> map
            = parameters ? std::optional<JsonObjectV2>(JsonObjectV2(JsonValue(parameters))) : std::nullopt;
        const auto creator = factory.factory(tag);
        if (creator)
            return (*creator)(QString(), map);
        const auto unknown = factory.factory(ZVWidgetFactory::tagOf(QStringLiteral("ZVUnknownApp")));
        QWidget* page = unknown ? (*unknown)(QString(), map) : nullptr;
        if (page)
            page->setProperty("unavailableTag", tag);
        return page;
    };
    try {
        auto* container = new ZVTabbedApplicationContainer({ .create = create }, this);
        m_container = container;
        layout()->addWidget(container);
        // Hidden while empty, so the desktop below stays visible and clickable.
        if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
            const auto later = [this](const auto&) {
                QTimer::singleShot(0, this, &ZVEditionTabbedApplicationContainer::showWhenOpen);
            };
            bus->ApplicationEventHandling.OnApplicationStarted(this, "started", later);
            bus->ApplicationEventHandling.OnApplicationStopped(this, "stopped", later);
        }
        showWhenOpen();
    } catch (const std::exception& error) {
        qCCritical(lcZVEditionTabbedApplicationContainer).noquote()
            << QStringLiteral("No application container: ") + QString::fromUtf8(error.what());
    }
}

void ZVEditionTabbedApplicationContainer::showWhenOpen()
{
    auto* container = static_cast<ZVTabbedApplicationContainer*>(m_container);
    const bool open = container && !container->openIds().isEmpty();
    if (m_container)
        m_container->setVisible(open);
    setAttribute(Qt::WA_TransparentForMouseEvents, !open);
}
