/*
 * Shows one shop record in a tabbed metadata container, beside an area where opened applications
 * appear. start() logs in, imports the customer's providers, loads the labels and fetches the shop
 * before it makes a widget, so a failure there leaves window() null. The option controls,
 * setRegion() and setSaved() each write a field of the shared Parts and then call show(), which
 * turns those fields into new container parameters. showTab() works on the tabs that this
 * container makes, so it comes after a successful start() and waits for them.
 */
#include "dna_tabs_page.h"

#include "metadata_session.h"

#include "application/zv_tabbed_application_container.h"
#include "application/zv_unknown_slideout.h"
#include "core/factories/zv_widget_factory.h"
#include "core/providers/melvane_providers.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/metadata/zv_metadata_tabs.h"

#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/scaffold/zv_scaffold_model.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

const QString kShop = QStringLiteral("#31:2000");

} // namespace

// Members are destroyed in reverse order, so the session, declared first, outlives the window and
// the container that were built on it.
struct DnaTabsGallery::Parts
{
    MetadataSession session;
    std::unique_ptr<QWidget> window;
    QWidget* holder = nullptr;
    std::unique_ptr<ZVMetadataContainer> container;
    DatabaseObject saved;
    QString region = QStringLiteral("NL");
    bool isSaved = true;
    bool readOnlyMedia = false;

    // Edits a clone, so that saved keeps the shop as it was fetched and every switch can be
    // undone. With region "BE" and isSaved false the container gets a shop with regio "BE", no
    // @rid or @version and the name "Nieuw filiaal"; setting isSaved back to true brings the
    // identity and name back from saved.
    void show()
    {
        DatabaseObject shop = saved.clone();
        shop.put(QStringLiteral("regio"), region);
        if (!isSaved) {
            shop.remove(QStringLiteral("@rid"));
            shop.remove(QStringLiteral("@version"));
            shop.setName(QStringLiteral("Nieuw filiaal"));
        }
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = shop;
        parameters.withTabs = true;
        parameters.tabLabels = session.session->application->dnaLabels();
        parameters.rootFolder = QStringLiteral("DNA");
        parameters.hideFileType = true;
        parameters.readOnlyMedia = readOnlyMedia;
        // What the record panels do after a change: the rules decide which fields show.
        parameters.onValueChanged = [this](IMetadataEditorComponent*, IMetadataEditorState*) {
            // The container pointer is still null while the first container is being constructed,
            // and a change reported at that moment is skipped.
            if (container)
                container->state()->doUpdateVisibilityTargets();
        };
        // Later calls reuse the container, so a pointer obtained from container() stays valid
        // across a change of region or saved state.
        if (container) {
            container->setParameters(std::move(parameters));
            return;
        }
        container = std::make_unique<ZVMetadataContainer>(std::move(parameters));
        holder->layout()->addWidget(container.get());
    }
};

DnaTabsGallery::DnaTabsGallery()
    : m_parts(std::make_unique<Parts>())
{ }

DnaTabsGallery::~DnaTabsGallery()
{
    // The container sits in the window's widget tree but belongs to a unique_ptr. Deleting it
    // first takes it out of its parent; the other way round the window would delete it and the
    // unique_ptr would do so again.
    m_parts->container.reset();
    m_parts->window.reset();
}

QWidget* DnaTabsGallery::window() const
{
    return m_parts->window.get();
}

ZVMetadataContainer* DnaTabsGallery::container() const
{
    return m_parts->container.get();
}

bool DnaTabsGallery::start()
{
    Parts& parts = *m_parts;
    if (!parts.session.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")))
        return false;
    ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
    if (!parts.session.loadLabels())
        return false;
    const std::optional<DatabaseObject> shop = parts.session.record(kShop);
    if (!shop)
        return false;
    parts.saved = *shop;

    parts.window = std::make_unique<QWidget>();
    parts.window->setWindowTitle(QStringLiteral("Carvelle widgets gallery: DNA tabs (drumm)"));
    parts.window->setLocale(QLocale(QStringLiteral("nl_NL")));
    auto* layout = new QVBoxLayout(parts.window.get());
    auto* options = new QHBoxLayout;
    options->addWidget(new QLabel(QStringLiteral("Regio")));
    auto* region = new QComboBox;
    region->setObjectName(QStringLiteral("region"));
    region->addItems({ QStringLiteral("NL"), QStringLiteral("BE") });
    options->addWidget(region);
    auto* saved = new QCheckBox(QStringLiteral("Opgeslagen filiaal (met media)"));
    saved->setChecked(true);
    options->addWidget(saved);
    auto* readOnly = new QCheckBox(QStringLiteral("Media alleen lezen"));
    options->addWidget(readOnly);
    options->addStretch(1);
    layout->addLayout(options);

    // What the application area reads above itself, as the edition frame provides it.
    new ZVProvider<ZVScaffoldModel>(parts.window.get(), [](QObject*) { return new ZVScaffoldModel; });
    auto* split = new QSplitter(parts.window.get());
    parts.holder = new QWidget;
    new QVBoxLayout(parts.holder);
    parts.holder->layout()->setContentsMargins(0, 0, 0, 0);
    split->addWidget(parts.holder);
    // The viewers are not built yet: an unknown tag shows the payload it was given.
    auto* applications = new ZVTabbedApplicationContainer(
        { .create = [](const QString& tag, const JsonMapPtr& parameters) -> QWidget* {
            // Null parameters become nullopt and not an empty object, so a creator can tell a
            // missing payload from an empty one.
            const ZVWidgetFactory factory;
            const std::optional<JsonObjectV2> map
                = parameters ? std::optional<JsonObjectV2>(JsonObjectV2(JsonValue(parameters))) : std::nullopt;
            if (const auto creator = factory.factory(tag))
                return (*creator)(QString(), map);
            return ZVUnknownSlideout::fromMap(tag, map);
        } },
        split);
    applications->setObjectName(QStringLiteral("applications"));
    split->addWidget(applications);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    layout->addWidget(split, 1);
    parts.window->resize(1360, 900);

    // Connected after the controls got their start values: filling the box already emits
    // currentTextChanged for "NL", and show() needs the holder, which did not exist at that point.
    QObject::connect(region, &QComboBox::currentTextChanged, parts.window.get(),
        [this](const QString& text) { setRegion(text); });
    QObject::connect(saved, &QCheckBox::toggled, parts.window.get(), [this](bool on) { setSaved(on); });
    QObject::connect(readOnly, &QCheckBox::toggled, parts.window.get(), [this](bool on) {
        m_parts->readOnlyMedia = on;
        m_parts->show();
    });
    parts.show();
    return true;
}

void DnaTabsGallery::setRegion(const QString& region)
{
    m_parts->region = region;
    m_parts->show();
}

void DnaTabsGallery::setSaved(bool saved)
{
    m_parts->isSaved = saved;
    m_parts->show();
}

void DnaTabsGallery::showTab(const QString& first, const QString& second)
{
    ZVMetadataTabs* tabs = m_parts->container ? m_parts->container->state()->tabs() : nullptr;
    if (!tabs)
        return;
    // Runs the event loop for up to 10 seconds; on a timeout the selection stays as it was.
    if (!QTest::qWaitFor([tabs] { return tabs->isReady(); }, 10000))
        return;
    ZVTabbedPages* level = tabs->firstLevel();
    if (!level)
        return;
    for (int i = 0; i < level->pages().size(); ++i) {
        if (level->pages().at(i)->id() == first)
            level->controller()->jumpTo(i);
    }
    if (second.isEmpty())
        return;
    // The second level is found by object name: for first "media" it looks for "level2_media".
    // Without such a widget the level-1 choice stands.
    if (auto* below = tabs->findChild<ZVTabbedPages*>(QStringLiteral("level2_") + first)) {
        for (int i = 0; i < below->pages().size(); ++i) {
            if (below->pages().at(i)->id() == second)
                below->controller()->jumpTo(i);
        }
    }
}
