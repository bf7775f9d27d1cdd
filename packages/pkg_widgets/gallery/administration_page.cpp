/*
 * Logs in, builds a window around a tabbed container and opens one administration application per
 * tag by firing start events on the registered event bus. start() has to succeed before show() or
 * settle(), as it creates the container that both dereference. The ids stored there lead from a
 * tag to its tab, while settle() works on whichever tab is active. The waits run the event loop,
 * so the applications go on loading meanwhile.
 */
#include "administration_page.h"

#include "metadata_session.h"

#include "application/zv_tabbed_application_container.h"
#include "base/applications/zv_administration_app.h"
#include "base/desktop/footer/zv_status_panel.h"
#include "core/factories/zv_widget_factory.h"
#include "core/io/local_event_bus.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QTest>
#include <QVBoxLayout>

namespace {

// start() waits for as many open ids as this list has entries, so a tag whose application does not
// come up makes it time out and return false.
const QStringList tags { QStringLiteral("zv-users-app"), QStringLiteral("zv-user-groups-app"),
    QStringLiteral("zv-user-settings-app"), QStringLiteral("zv-customers-app"),
    QStringLiteral("zv-metadata-definitions-app"), QStringLiteral("zv-import-definitions-app") };

} // namespace

struct AdministrationGallery::Parts
{
    MetadataSession session;
    QWidget* window = nullptr;
    ZVTabbedApplicationContainer* container = nullptr;
    QHash<QString, QString> ids;
};

AdministrationGallery::AdministrationGallery()
    : m_parts(std::make_unique<Parts>())
{ }

AdministrationGallery::~AdministrationGallery()
{
    // The window has no parent and is deleted here, before m_parts releases the session, so the
    // widgets go while the session still exists. After a failed login the pointer is null and the
    // delete does nothing.
    delete m_parts->window;
}

bool AdministrationGallery::start()
{
    Parts& p = *m_parts;
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    if (!p.session.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
        return false;
    p.window = new QWidget;
    p.window->setWindowTitle(QStringLiteral("Carvelle widgets gallery: administration"));
    p.window->resize(1366, 768);
    new ZVProvider<ZVScaffoldModel>(p.window, [](QObject*) { return new ZVScaffoldModel; });
    auto* column = new QVBoxLayout(p.window);
    column->setContentsMargins(0, 0, 0, 0);
    // As the edition's container makes them: by tag through the component registry.
    p.container = new ZVTabbedApplicationContainer(
        { .create = [](const QString& tag, const JsonMapPtr& parameters) -> QWidget* {
             // A tag without a creator gives a null widget instead of a failed dereference.
             const auto creator = ZVWidgetFactory().factory(tag);
             return creator ? (*creator)(QString(), JsonObjectV2(JsonValue(parameters))) : nullptr;
         } },
        p.window);
    column->addWidget(p.container, 1);
    auto* status = new ZVStatusPanel;
    column->addWidget(status);
    for (const QString& tag : tags) {
        const QString id = QStringLiteral("gallery-") + tag;
        p.ids.insert(tag, id);
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(
            id, ZVApplicationInfo { .componentId = id, .componentTag = tag });
    }
    return QTest::qWaitFor([&p] { return p.container->openIds().size() == tags.size(); }, 10000);
}

QWidget* AdministrationGallery::window() const
{
    return m_parts->window;
}

ZVAdministrationApp* AdministrationGallery::show(const QString& tag)
{
    // An unknown tag yields an empty id. The cast below gives null when the component is null or
    // of another type, so callers have to check the result.
    const QString id = m_parts->ids.value(tag);
    m_parts->container->activateApplication(id);
    return qobject_cast<ZVAdministrationApp*>(m_parts->container->component(id));
}

void AdministrationGallery::settle(int timeoutMs)
{
    // Only the tab in front has its page and so its list.
    {
        // The event loop runs during the waits and may destroy the application; the QPointer then
        // turns null, which both conditions take as done. Each wait gets the full timeout, so with
        // 8000 ms the call can last about 16300 ms, the closing pause included.
        QPointer<ZVAdministrationApp> app
            = qobject_cast<ZVAdministrationApp*>(m_parts->container->component(m_parts->container->activeId()));
        (void)QTest::qWaitFor([app] { return !app || (app->isSettingsLoaded() && app->recordList()); }, timeoutMs);
        (void)QTest::qWaitFor(
            [app] { return !app || !app->recordList() || app->recordList()->filteredCount() > 0; }, timeoutMs);
    }
    QTest::qWait(300);
}
