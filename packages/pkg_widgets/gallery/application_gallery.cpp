/*
 * Runs the tabbed container on a store and an event bus of its own and opens three tabs by firing
 * start events. The details in each event come back to the create function as a parameter map,
 * from which the new application reads its id and title. The container is built before the first
 * event is fired, so that it is there to receive it. Store, bus and container are children of the
 * page and are deleted with it.
 */
#include "application_gallery.h"

#include "application/zv_application_scaffold.h"
#include "application/zv_tabbed_application_container.h"
#include "core/flux/applications_store.h"
#include "core/io/local_event_bus.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/drawer/zv_drawer_menu.h>
#include <pkg_widgets/scaffold/zv_application_sub_toolbar.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// An application as the container opens it: its own frame with caption, tools, drawer and body.
class GalleryApplication : public QWidget, public ZVApplicationComponentMixin
{
public:
    // Builds the complete frame at once. The id and title are set in the initializer list because
    // the body label and the scaffold below depend on them. Null parameters are allowed for the
    // title, which is then empty.
    GalleryApplication(const JsonMapPtr& parameters, QWidget* parent)
        : QWidget(parent)
        , m_id(idFromParameters(parameters))
        , m_title(parameters ? parameters->value(QStringLiteral("componentUnique")).toText() : QString())
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* body = new QWidget;
        auto* bodyLayout = new QVBoxLayout(body);
        bodyLayout->setContentsMargins(0, 0, 0, 0);
        bodyLayout->addWidget(new ZVApplicationSubToolbar(
            { new ZVIconButton(ZVIcons::add, [] {}), new ZVIconButton(ZVIcons::refresh, [] {}) }, true));
        // The layout has no margins, so the two leading spaces keep the text off the edge. The
        // stretch gives the label the height left under the toolbar.
        bodyLayout->addWidget(new QLabel(QStringLiteral("  Inhoud van ") + m_title), 1);
        auto* fab = new ZVIconButton(ZVIcons::add, [] {});
        const auto none = [](const QString&) {};
        // The scaffold receives this object while its constructor still runs. That works because
        // both members are already set and id() and caption() resolve to the overrides of this
        // class here.
        layout->addWidget(new ZVApplicationScaffold(
            { .application = this,
                .appBarItems
                = { new ZVIconButton(ZVIcons::settings, [] {}), new ZVIconButton(ZVIcons::refresh, [] {}) },
                .body = body,
                .drawer =
                    [none] {
                        // Built anew on each call of the drawer function, so the theme is read at
                        // that time and not when the application is created. The empty handler is
                        // captured by value, as the local one no longer exists by then.
                        QList<std::optional<ZVDrawerMenuItem>> entries {
                            ZVDrawerMenuItem::render<QString>(
                                ZVIcons::add, QStringLiteral("add"), [] { return QStringLiteral("Toevoegen"); }, none,
                                true, {}, ZVActiveTheme::theme()),
                        };
                        return new ZVDrawerMenu(new QLabel(QStringLiteral("Menu")), ZVDrawerMenuItem::present(entries));
                    },
                .floatingButton = fab,
                .menuIconEnabled = true },
            this));
    }

    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] std::function<QString()> caption(QWidget*) const override
    {
        // The function holds its own copy of the title and so stays usable after the widget is
        // gone.
        return [title = m_title]() -> QString { return title; };
    }

private:
    QString m_id;
    QString m_title;
};

} // namespace

QWidget* applicationGallery()
{
    auto* page = new QWidget;
    new ZVProvider<ZVScaffoldModel>(page, [](QObject*) { return new ZVScaffoldModel; });
    auto* bus = new LocalEventBus(page);
    auto* store = new ApplicationsStore(page);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* container = new ZVTabbedApplicationContainer(
        { .create = [page](const QString&, const JsonMapPtr& parameters) -> QWidget* {
             // The tag is ignored, since there is one kind of application here; the parameters
             // alone tell the tabs apart.
             return new GalleryApplication(parameters, page);
         },
            .store = store,
            .bus = bus },
        page);
    layout->addWidget(container);
    int n = 0;
    for (const QString& name :
        { QStringLiteral("Bestanden"), QStringLiteral("Gebruikers"), QStringLiteral("Logboek") }) {
        // The counter is raised before use, so the ids run from app-1 to app-3.
        const QString id = QStringLiteral("app-%1").arg(++n);
        // The name travels as componentUnique, the key the constructor reads its title from: the
        // second round opens app-2 with the title Gebruikers.
        bus->ApplicationEventHandling.FireApplicationStart(
            id, { .componentId = id, .componentTag = QStringLiteral("zv-gallery-app"), .componentUnique = name });
    }
    return page;
}
