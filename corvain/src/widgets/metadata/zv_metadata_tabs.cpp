/*
 * Sorts an entity's ready-made field components into up to two levels of tabs, matching the
 * prefixes of their keys. The constructor shows a progress view and starts setUp; finishSetUp
 * stores the root folder and redraws, as one plain column without a root or as tabs built after a
 * delay. While the tabs are built, m_taken records the placed components so that none is placed
 * twice, which is why the common tab has to be built last. A redraw first takes the components
 * back out of the old content, while scroll positions and chosen tabs are kept under place names
 * and brought back.
 */
#include "widgets/metadata/zv_metadata_tabs.h"

#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/mixins/zv_dna_mixin.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_user_model.h"
#include "widgets/metadata/zv_metadata_tab_media.h"
#include "widgets/metadata/zv_metadata_tab_section.h"
#include "widgets/zv_news_paper_layout.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/misc/zv_delayed_builder.h"
#include "pkg_widgets/misc/zv_focus_group.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

Q_LOGGING_CATEGORY(lcZVMetadataTabs, "ZVMetadataTabs")

namespace {

const QString kCommon = QStringLiteral("xx");
const QString kMediaTab = QStringLiteral("ff");

// A box with a line along its top, round one child.
class TopBorder : public QWidget
{
public:
    explicit TopBorder(QWidget* child)
    {
        auto* layout = new QVBoxLayout(this);
        // One pixel on top keeps the child off the line that paintEvent draws there.
        layout->setContentsMargins(0, 1, 0, 0);
        layout->setSpacing(0);
        layout->addWidget(child);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        ZVBorderDecoration::top().paint(painter, QRectF(rect()));
    }
};

// Keys longer than two characters carry a region after these two; shorter ones come back whole.
QString firstTwo(const QString& key)
{
    return key.left(2);
}

// With an empty list on either side nothing matches, so without definition names just the special
// keys pass the filters below.
bool anyBeginsWith(const QStringList& names, const QStringList& prefixes)
{
    for (const QString& name : names) {
        for (const QString& prefix : prefixes) {
            if (name.startsWith(prefix))
                return true;
        }
    }
    return false;
}

} // namespace

ZVMetadataTabs::ZVMetadataTabs(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(m_parameters.key);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The components wait, hidden, until the levels place them.
    for (const auto& [key, component] : std::as_const(m_parameters.components)) {
        if (component) {
            component->hide();
            component->setParent(this);
        }
    }
    // Draws the progress view first. setUp can finish at once when there is no folders store, and
    // its own redraw then replaces that view.
    redraw();
    setUp();
}

ZVMetadataTabs::~ZVMetadataTabs() = default;

QString ZVMetadataTabs::keyFor(const DatabaseObject& entity)
{
    return QStringLiteral("tabs_") + entity.getString(QStringLiteral("regio"));
}

QString ZVMetadataTabs::rootName() const
{
    // Lower case, as field keys are matched case-sensitively: a folder named DNA gives prefixes
    // such as "dna_12_".
    return m_rootFolder.isEmpty() ? QStringLiteral("temp") : m_rootFolder.name().toLower();
}

QString ZVMetadataTabs::region() const
{
    return m_parameters.entity.getString(QStringLiteral("regio"));
}

ZVTabbedPages* ZVMetadataTabs::firstLevel() const
{
    // Null while the progress view or the plain column is shown.
    return m_content ? m_content->findChild<ZVTabbedPages*>(QStringLiteral("level1")) : nullptr;
}

void ZVMetadataTabs::setParameters(Parameters parameters)
{
    // Has to come before the assignment, as it walks the old components and deletes those still
    // inside this widget. The new parameters must therefore not hold any of these. setUp is not
    // run again, so the root and media folders stay as found.
    releaseLevels();
    m_parameters = std::move(parameters);
    for (const auto& [key, component] : std::as_const(m_parameters.components)) {
        if (component) {
            component->hide();
            component->setParent(this);
        }
    }
    redraw();
}

void ZVMetadataTabs::releaseLevels()
{
    // The components live inside the levels; the container's rebuild makes new ones. What the container took back
    // before (its own extra items) is no longer inside and stays.
    QList<QPointer<QWidget>> components;
    for (const auto& [key, component] : std::as_const(m_parameters.components))
        components << QPointer<QWidget>(component);
    forgetScrolling();
    if (m_content) {
        layout()->removeWidget(m_content);
        delete m_content;
    }
    // Components inside the content died with it and their pointers are null now; those still
    // waiting as direct children are deleted here, and those taken elsewhere have another parent.
    for (const QPointer<QWidget>& component : std::as_const(components)) {
        if (component && component->parent() == this)
            delete component;
    }
    m_parameters.components.clear();
    m_taken.clear();
}

// Set-up

void ZVMetadataTabs::setUp()
{
    auto* folders = ServiceRegistry::find<FoldersStore>();
    if (!folders) {
        finishSetUp({}, {});
        return;
    }
    const QString parent = m_parameters.entity.parent().value_or(QString());
    QPointer<ZVMetadataTabs> self(this);
    // The answer may arrive after this widget is gone, which the guarded pointer shows.
    onSettled(folders->fetchRoot(parent), this, [self](QFuture<std::optional<DatabaseObject>> answer) {
        if (!self)
            return;
        std::optional<DatabaseObject> root;
        try {
            // result() rethrows a failure; it is logged and then handled like a missing root.
            root = answer.result();
        } catch (const std::exception& error) {
            qCInfo(lcZVMetadataTabs).noquote() << QStringLiteral("No root folder: ") + QString::fromUtf8(error.what());
        }
        if (!root || !root->isRecord()) {
            self->finishSetUp({}, {});
            return;
        }
        // The same condition as in specialKeys, which offers the media tab: a record under a root
        // named DNA in any letter case.
        if (self->m_parameters.entity.isRecord()
            && root->name().compare(QLatin1String("DNA"), Qt::CaseInsensitive) == 0) {
            self->obtainMediaFolder(*root);
            return;
        }
        self->finishSetUp(*root, {});
    });
}

// Creates the folder by its path, reads it back by id, adds the user groups and then finishes the
// set-up. A failure in either request is reported and finishes it with an empty media folder, so
// the tabs still appear.
void ZVMetadataTabs::obtainMediaFolder(const DatabaseObject& root)
{
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    FolderPersisterCreateByPhysicalPathParameters path;
    path.customer(user ? user->customerId() : QString());
    // Record 42 under the root DNA gives "DNA/42".
    path.path(root.name() + u'/' + m_parameters.entity.recordId());
    path.trigger(false);
    path.signal(false);
    // Must run inside an onFailed handler, as std::current_exception() is empty outside exception
    // handling.
    const auto failed = [this, root] {
        static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
        finishSetUp(root, {});
    };
    guarded(this, Melvane::_singleton().FolderPersister().CreateByPhysicalPath(path))
        .then([this, root, failed](const FolderPersisterCreateByPhysicalPathResult& created) {
            const QString id = created.folder();
            if (auto* records = ServiceRegistry::find<RecordStore>())
                static_cast<void>(records->actions.fetch.call(id));
            FolderPersisterGetFolderByIdParameters byId;
            byId.folder(id);
            // This future is not returned to the outer chain, so a failure in it would go
            // unnoticed there and it needs its own handler.
            guarded(this, Melvane::_singleton().FolderPersister().GetFolderById(byId))
                .then([this, root](const FolderPersisterGetFolderByIdResult& answer) {
                    const DatabaseObject folder = DatabaseObject::fromMap(answer.json());
                    if (auto* files = ServiceRegistry::find<FilesStore>())
                        static_cast<void>(files->actions.fetch.call(folder));
                    addUserGroups(folder);
                    finishSetUp(root, folder);
                })
                .onFailed(failed);
        })
        .onFailed(failed);
}

// Adds the ids of the groups "dev" and "admin" where the store knows them and the folder lacks
// them. If the folder has admin already, just the dev id is appended and saved; if nothing was
// appended, no request goes out.
void ZVMetadataTabs::addUserGroups(DatabaseObject folder)
{
    const auto* groups = ServiceRegistry::find<UserGroupsStore>();
    if (!groups)
        return;
    QStringList ids = folder.userGroups();
    bool appended = false;
    for (const char* value : { "dev", "admin" }) {
        const std::optional<DatabaseObject> group = groups->fetchByValue(JsonValue(QString::fromLatin1(value)));
        if (group && !ids.contains(group->recordId())) {
            ids << group->recordId();
            appended = true;
        }
    }
    if (!appended)
        return;
    folder.setUserGroups(ids);
    // Not waited for; a refusal is still told.
    static_cast<void>(
        Melvane::_singleton().FolderPersister().Save(FolderPersisterSaveParameters::fromJson(folder.toJson())).onFailed([] {
            static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
            // The handler has to give the future's own result type, here an empty one.
            return FolderPersisterSaveResult();
        }));
}

void ZVMetadataTabs::finishSetUp(const DatabaseObject& root, const DatabaseObject& media)
{
    // The folders and m_setUp have to be in place before redraw, which picks the view from them.
    m_rootFolder = root;
    m_mediaFolder = media;
    m_setUp = true;
    if (m_rootFolder.isEmpty())
        qCInfo(lcZVMetadataTabs) << "No root folder for" << m_parameters.entity.recordId() << ": the form without tabs";
    redraw();
}

// Drawing

QWidget* ZVMetadataTabs::progress() const
{
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("tabsProgress"));
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    layout->addWidget(new ZVCircularProgressIndicator(), 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}

void ZVMetadataTabs::redraw()
{
    // The scroll bars must be let go first: taking the components out can shrink the ranges, and
    // the clamped values would replace the remembered positions.
    forgetScrolling();
    if (m_content) {
        // Components still placed go back to this widget; the rest of the old levels goes.
        for (const auto& [key, component] : std::as_const(m_parameters.components)) {
            if (component) {
                component->hide();
                component->setParent(this);
            }
        }
        layout()->removeWidget(m_content);
        delete m_content;
    }
    m_taken.clear();
    m_ready = false;
    // Read anew, so that changed definitions add or drop tabs.
    m_names = definitionNames();
    QWidget* next = nullptr;
    if (!m_setUp) {
        next = progress();
    } else if (m_rootFolder.isEmpty()) {
        next = withoutTabsColumn();
    } else {
        QPointer<ZVMetadataTabs> self(this);
        next = new ZVDelayedBuilder(
            [self]() -> QWidget* {
                // The builder calls this later, so the widget may be gone by then.
                if (!self)
                    return nullptr;
                QWidget* level = self->_renderFirstLevel();
                // Sections on pages not shown yet learn the container's models once the level is in place.
                QMetaObject::invokeMethod(
                    self,
                    [self] {
                        if (!self)
                            return;
                        for (ZVMetadataTabSection* section : self->findChildren<ZVMetadataTabSection*>())
                            section->findModels();
                        // Set after the sections have looked up their models, so whoever hears the
                        // signal sees the header colours in place.
                        self->m_ready = true;
                        emit self->levelsBuilt();
                    },
                    Qt::QueuedConnection);
                return level;
            },
            delayMs, progress());
        next->setObjectName(QStringLiteral("delayedLevels"));
    }
    m_content = next;
    layout()->addWidget(next);
    if (m_setUp && m_rootFolder.isEmpty()) {
        m_ready = true;
        emit levelsBuilt();
    }
}

QStringList ZVMetadataTabs::definitionNames() const
{
    // A store handed in with the parameters goes before the registered one. Without either, the
    // empty list leaves just the special keys.
    const MetadataDefinitionsStore* store = m_parameters.metadataDefinitionsStore
        ? m_parameters.metadataDefinitionsStore
        : ServiceRegistry::find<MetadataDefinitionsStore>();
    return store ? store->fetchNamesFromIds(m_parameters.entity.metadataDefinitions()) : QStringList();
}

QWidget* ZVMetadataTabs::withoutTabsColumn()
{
    QList<QWidget*> all;
    for (const auto& [key, component] : std::as_const(m_parameters.components)) {
        if (component) {
            all << component;
            m_taken.insert(component);
        }
    }
    // No width is given, so the section fixes none and the column can stretch with this widget.
    auto* section = new ZVMetadataTabSection({ .components = all });
    section->setObjectName(QStringLiteral("withoutTabs"));
    section->setMinimumWidth(0);
    section->setMaximumWidth(QWIDGETSIZE_MAX);
    return section;
}

QWidget* ZVMetadataTabs::scrolled(QWidget* child, bool topBorder, const QString& place)
{
    auto* scroll = new ZVScrollContainer(new ZVFocusGroup(child));
    QScrollBar* bar = scroll->verticalScrollBar();
    // A form drawn anew, as for a definition another session changed, stays where the user was reading or typing.
    const int kept = m_scrolledTo.value(place);
    // Shared by both handlers below, and true from the start when there is nothing to restore.
    auto restored = std::make_shared<bool>(kept <= 0);
    // A bar clamps a value beyond its maximum, so the restoring waits for a large enough range.
    // With 400 kept, a range up to 120 changes nothing and one up to 650 sets 400.
    connect(bar, &QScrollBar::rangeChanged, scroll, [bar, kept, restored](int, int maximum) {
        if (!*restored && maximum >= kept) {
            *restored = true;
            // The flag is set first, so that the value change this causes is recorded.
            bar->setValue(kept);
        }
    });
    // Before the restoring, changes can come from the growing layout and would overwrite the kept
    // position. The receiver is this widget, by which forgetScrolling finds the connection.
    connect(bar, &QScrollBar::valueChanged, this, [this, place, restored](int value) {
        if (*restored)
            m_scrolledTo.insert(place, value);
    });
    return topBorder ? static_cast<QWidget*>(new TopBorder(scroll)) : scroll;
}

void ZVMetadataTabs::forgetScrolling()
{
    if (!m_content)
        return;
    // Drops the connections that record positions; m_scrolledTo itself is kept for the next
    // drawing.
    for (ZVScrollContainer* scroll : m_content->findChildren<ZVScrollContainer*>())
        scroll->verticalScrollBar()->disconnect(this);
}

// Claims the unplaced components whose keys begin with the prefix, in the order of the components
// and not of the tabs. What is taken here is lost to later calls, so the order in which the pages
// are built decides who gets a shared match.
QList<QWidget*> ZVMetadataTabs::take(const QString& prefix)
{
    QStringList keys;
    for (const auto& [key, component] : std::as_const(m_parameters.components))
        keys << key;
    const QStringList matching = _filteredItems(keys, prefix);
    QList<QWidget*> found;
    for (const auto& [key, component] : std::as_const(m_parameters.components)) {
        // A widget stands in one place only: the first place that claims it keeps it.
        if (component && matching.contains(key) && !m_taken.contains(component)) {
            found << component;
            m_taken.insert(component);
        }
    }
    return found;
}

int ZVMetadataTabs::selectedIndex(const QString& place, const QStringList& ids) const
{
    // An unknown or vanished id gives -1 from indexOf, which becomes 0, the first tab.
    return std::max(0, int(ids.indexOf(m_selected.value(place))));
}

void ZVMetadataTabs::remember(const QString& place, const QString& id)
{
    // Kept by id and not by index, as a redraw may add or drop tabs before it.
    m_selected.insert(place, id);
}

QStringList ZVMetadataTabs::_filterFirstLevelKeys(const QStringList& keys) const
{
    const QStringList special = specialKeys(m_parameters.entity, rootName());
    QStringList kept;
    for (const QString& key : keys) {
        if (passesFirstLevel(key, m_names, rootName(), region(), special))
            kept << key;
    }
    return kept;
}

QStringList ZVMetadataTabs::_filterSecondLevelKeys(const QString& firstKey, const QStringList& keys) const
{
    const QStringList special = specialKeys(m_parameters.entity, rootName());
    QStringList kept;
    for (const QString& key : keys) {
        if (passesSecondLevel(firstKey, key, m_names, rootName(), region(), special))
            kept << key;
    }
    return kept;
}

QWidget* ZVMetadataTabs::_renderFirstLevel()
{
    // Definition names decide which tabs exist, not the components, so a tab may turn out empty.
    const QStringList keys = _filterFirstLevelKeys(ZVDnaMixin::firstLevelKeys(m_parameters.dnaTree, region()));
    if (keys.isEmpty())
        return nullptr;
    QList<ZVTabPagePtr> pages;
    QStringList ids;
    // The common tab is drawn last: it shows what the others left.
    QHash<QString, QWidget*> built;
    for (const QString& key : keys) {
        if (key == kMediaTab && m_parameters.entity.isNotRecord())
            continue;
        if (key != kCommon)
            built.insert(key, _renderSecondLevel(key));
    }
    for (const QString& key : keys) {
        if (key == kMediaTab && m_parameters.entity.isNotRecord())
            continue;
        const QString id = key == kCommon ? kCommon + region() : key;
        // By now every other page has claimed its components; the pages are still added in key
        // order, wherever the common tab stands.
        QWidget* page = key == kCommon ? _renderSecondLevel(key) : built.value(key);
        const QString label = ZVDnaMixin::firstLevelLabel(key, m_parameters.dnaTree);
        pages << std::make_shared<ZVTabPage>(
            id, [label] { return label; }, page, makeValidationKey(rootName(), key));
        ids << id;
    }
    auto* tabs = new ZVTabbedPages(pages, selectedIndex(QString(), ids),
        [this, ids](int index) { remember(QString(), ids.value(index)); });
    tabs->setObjectName(QStringLiteral("level1"));
    tabs->setAlwaysShowTabBar(true);
    return tabs;
}

QWidget* ZVMetadataTabs::_renderSecondLevel(const QString& firstKey)
{
    QStringList keys = _filterSecondLevelKeys(firstKey, ZVDnaMixin::secondLevelKeys(firstKey, m_parameters.dnaTree));
    if (m_parameters.entity.isNotRecord())
        keys.removeAll(kMediaTab);
    if (keys.isEmpty()) {
        if (firstKey == kCommon)
            return _renderCommonLevel();
        if (firstKey == kMediaTab)
            return _renderMediaLevel();
        return _renderSecondLevelComponents(firstKey);
    }
    QList<ZVTabPagePtr> pages;
    for (const QString& key : keys) {
        const QString label = ZVDnaMixin::secondLevelLabel(firstKey, key, m_parameters.dnaTree);
        pages << std::make_shared<ZVTabPage>(key, [label] { return label; },
            _renderThirdLevelComponents(firstKey, key), makeValidationKey(rootName(), firstKey, key));
    }
    auto* tabs = new ZVTabbedPages(pages, selectedIndex(firstKey, keys),
        [this, firstKey, keys](int index) { remember(firstKey, keys.value(index)); });
    tabs->setObjectName(QStringLiteral("level2_") + firstKey);
    tabs->setAlwaysShowTabBar(true);
    return new TopBorder(tabs);
}

QWidget* ZVMetadataTabs::_renderThirdLevelComponents(const QString& firstKey, const QString& secondKey)
{
    QList<QWidget*> sections;
    const QString root = rootName();
    for (const QString& thirdKey : ZVDnaMixin::thirdLevelKeys(firstKey, secondKey, m_parameters.dnaTree)) {
        // With the root dna and the keys 12, 05 and 03 this takes the components beginning with
        // "dna_12_05_03_".
        const QList<QWidget*> components
            = take(root + u'_' + firstKey + u'_' + secondKey + u'_' + thirdKey + u'_');
        if (components.isEmpty())
            continue;
        auto* section = new ZVMetadataTabSection({ .caption
            = ZVDnaMixin::thirdLevelLabel(firstKey, secondKey, thirdKey, m_parameters.dnaTree),
            .footnote = ZVDnaMixin::thirdLevelFootnote(firstKey, secondKey, thirdKey, m_parameters.dnaTree),
            .components = components,
            .width = m_parameters.width,
            .validationKey = makeValidationKey(root, firstKey, secondKey, thirdKey) });
        section->setObjectName(QStringLiteral("section_") + thirdKey);
        sections << section;
    }
    // The extra 5 matches what a section adds to its own width: 300 becomes 305 in both places, so
    // the two must change together.
    auto* columns = new ZVNewsPaperLayout(ZVNewsPaperLayoutMode::columns, sections, m_parameters.width + 5,
        [](QWidget* chunk) {
            const auto* section = qobject_cast<ZVMetadataTabSection*>(chunk);
            return section ? section->weight() : 1;
        });
    columns->setObjectName(QStringLiteral("sections_") + firstKey + u'_' + secondKey);
    // Both keys form the place name, so each second-level page remembers its own scroll position.
    return scrolled(columns, true, firstKey + u'/' + secondKey);
}

QWidget* ZVMetadataTabs::_renderSecondLevelComponents(const QString& firstKey)
{
    // Keys with the root in front come first, then those that begin directly with the first key.
    QList<QWidget*> components = take(rootName() + u'_' + firstKey + u'_');
    components << take(firstKey + u'_');
    auto* section = new ZVMetadataTabSection({ .components = components, .width = m_parameters.width });
    section->setObjectName(QStringLiteral("section_") + firstKey);
    return scrolled(section, false, firstKey);
}

QWidget* ZVMetadataTabs::_renderCommonLevel()
{
    const QString root = rootName();
    QStringList prefixes;
    for (const QString& key : _filterFirstLevelKeys(ZVDnaMixin::firstLevelKeys(m_parameters.dnaTree, region()))) {
        const QStringList second
            = _filterSecondLevelKeys(key, ZVDnaMixin::secondLevelKeys(key, m_parameters.dnaTree));
        if (second.isEmpty()) {
            // What the key's own tab shows, so that no field stands on two tabs.
            prefixes << normalisedPrefix(root + u'_' + key + u'_') << normalisedPrefix(key + u'_');
        } else {
            // With a tab 05 below 12, "dna_12_05_" is ruled out here, whether or not a section
            // took the field, while a field under "dna_12_99_" without a tab of its own still
            // comes to the common one.
            for (const QString& secondKey : second)
                prefixes << normalisedPrefix(root + u'_' + key + u'_' + secondKey + u'_');
        }
    }
    QList<QWidget*> unmatchedFormFields;
    QList<QWidget*> unmatchedFields;
    for (const auto& [key, component] : std::as_const(m_parameters.components)) {
        if (!component || m_taken.contains(component))
            continue;
        // Extra items skip the prefix test, so any not yet placed ends up here, after the form
        // fields.
        const bool extra = key.startsWith(QLatin1String("$ext_"));
        if (!extra && anyBeginsWith({ key }, prefixes))
            continue;
        (extra ? unmatchedFields : unmatchedFormFields) << component;
        m_taken.insert(component);
    }
    auto* section = new ZVMetadataTabSection(
        { .components = unmatchedFormFields + unmatchedFields, .width = m_parameters.width });
    section->setObjectName(QStringLiteral("section_") + kCommon);
    return scrolled(section, true, kCommon);
}

QWidget* ZVMetadataTabs::_renderMediaLevel()
{
    m_media = new ZVMetadataTabMedia({ .folder = m_mediaFolder,
        .recordViewerTag = QStringLiteral("zv-file-record-viewer-app"),
        .contentViewerTag = QStringLiteral("zv-file-content-viewer-app"),
        .readOnly = m_parameters.mediaReadOnly });
    return m_media;
}

// Rules

QStringList ZVMetadataTabs::specialKeys(const DatabaseObject& entity, const QString& rootName)
{
    if (entity.isRecord() && rootName.compare(QLatin1String("DNA"), Qt::CaseInsensitive) == 0)
        return { kCommon, kMediaTab };
    return { kCommon };
}

bool ZVMetadataTabs::passesFirstLevel(const QString& key, const QStringList& definitionNames, const QString& rootName,
    const QString& region, const QStringList& special)
{
    if (special.contains(key))
        return true;
    // Just the first two characters count, the region being part of the longer keys. For "12abc"
    // with root dna and region abc, a definition name beginning with "dna_12_", "abc_12_" or "12_"
    // lets the tab in.
    const QString p = firstTwo(key);
    return anyBeginsWith(definitionNames,
        { rootName + u'_' + p + u'_', region + u'_' + p + u'_', p + u'_' });
}

bool ZVMetadataTabs::passesSecondLevel(const QString& firstKey, const QString& secondKey,
    const QStringList& definitionNames, const QString& rootName, const QString& region, const QStringList& special)
{
    if (special.contains(secondKey))
        return true;
    // As on the first level, with the second key added whole: "dna_12_05_", "abc_12_05_" or
    // "12_05_".
    const QString p = firstTwo(firstKey);
    return anyBeginsWith(definitionNames,
        { rootName + u'_' + p + u'_' + secondKey + u'_', region + u'_' + p + u'_' + secondKey + u'_',
            p + u'_' + secondKey + u'_' });
}

QString ZVMetadataTabs::makeValidationKey(
    const QString& rootName, const QString& firstKey, const QString& secondKey, const QString& thirdKey)
{
    // A longer first key puts its region in place of the root: "12" and "05" under dna give
    // "dna_12_05_", while "12abc" and "05" give "abc_12_05_". This is the form normalisedPrefix
    // gives too, so colours and fields refer to the same keys.
    QString key = firstKey.size() < 3 ? rootName + u'_' + firstKey + u'_'
                                      : firstKey.mid(2) + u'_' + firstTwo(firstKey) + u'_';
    if (!secondKey.isEmpty())
        key += secondKey + u'_';
    if (!thirdKey.isEmpty())
        key += thirdKey + u'_';
    return key;
}

QString ZVMetadataTabs::normalisedPrefix(const QString& prefix)
{
    QStringList parts = prefix.split(u'_');
    // "dna_12abc_05_" becomes "abc_12_05_"; the empty last part keeps the closing underscore. A
    // second part of two characters or fewer is left alone, so a second pass changes nothing.
    if (parts.size() > 1 && parts.at(1).size() > 2) {
        const QString regional = parts.at(1);
        parts[0] = regional.mid(2);
        parts[1] = firstTwo(regional);
    }
    return parts.join(u'_');
}

QStringList ZVMetadataTabs::_filteredItems(const QStringList& keys, const QString& prefix)
{
    // The closing underscore of the prefix keeps "dna_12_1_" from matching "dna_12_10_". The keys
    // are compared as they stand; just the prefix is normalised.
    const QString wanted = normalisedPrefix(prefix);
    QStringList found;
    for (const QString& key : keys) {
        if (key.startsWith(wanted))
            found << key;
    }
    return found;
}
