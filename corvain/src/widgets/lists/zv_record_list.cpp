#include "widgets/lists/zv_record_list.h"

#include "core/flux/record_list_store.h"

#include "core/flux/data_paging_store.h"
#include "core/flux/entity_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/intl/intl.h"
#include "core/mixins/zv_filter_mixin.h"
#include "core/mixins/zv_status_message_mixin.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "core/util/file_types.h"
#include "core/util/parallel_parts.h"
#include "core/vo/record_reads.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_item_info_icon.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_item_order_button.h"
#include "widgets/metadata/system_types/system_field_label.h"
#include "widgets/metadata/system_types/system_types.h"
#include "widgets/metadata/system_types/zv_metadata_viewer_persist_time.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_card.h"
#include "widgets/zv_file_content_icon.h"
#include "widgets/zv_file_thumbnail.h"
#include "widgets/zv_folder_child_items_indicator.h"
#include "widgets/zv_resource_lock_icon.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/animations/zv_empty_list_animation.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_widgets/misc/zv_keys_place.h"
#include "pkg_widgets/misc/zv_measure_size.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>

#include <algorithm>
#include <numeric>

Q_LOGGING_CATEGORY(lcZVRecordList, "ZVRecordList", QtWarningMsg)

namespace {

const QString fileClass = QStringLiteral("File");
// The record a grid or table row shows now, and whether the record of its info icon is active.
constexpr const char* rowRecordId = "recordId";
constexpr const char* rowRecordActive = "recordActive";

// A tile: the card, and a tap anywhere on it that is not taken by a control inside.
class RecordTile : public QWidget
{
public:
    RecordTile(std::function<void()> onTap, QWidget* parent = nullptr)
        : QWidget(parent)
        , m_onTap(std::move(onTap))
    {
        setObjectName(QStringLiteral("tile"));
        setFixedWidth(400);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_onTap) {
            m_onTap();
            event->accept();
            return;
        }
        QWidget::mousePressEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

QWidget* fixedBox(int width)
{
    auto* box = new QWidget;
    box->setFixedSize(width, 24);
    return box;
}

// The longest text value of each field over the records it is shown. It keeps views into the records' own texts,
// which must stay unchanged until texts() is asked: only the lengths are read on the way.
class LongestTexts
{
public:
    explicit LongestTexts(QStringList fields)
        : m_fields(std::move(fields))
        , m_texts(size_t(m_fields.size()))
        , m_at(size_t(m_fields.size()), -1)
    { }

    void measure(const DatabaseObject& record)
    {
        // Records of one list mostly hold their keys in the same order: each field is looked for first where the
        // previous record had it.
        const JsonMap& map = record.map();
        for (qsizetype f = 0; f < m_fields.size(); ++f) {
            if (const JsonValue* value = map.find(m_fields.at(f), m_at[size_t(f)])) {
                const QStringView text = value->textView();
                if (text.size() > m_texts[size_t(f)].size())
                    m_texts[size_t(f)] = text;
            }
        }
    }
    // Takes the longer texts of other, which measured records after these.
    void add(const LongestTexts& other)
    {
        for (size_t f = 0; f < m_texts.size(); ++f) {
            if (other.m_texts[f].size() > m_texts[f].size())
                m_texts[f] = other.m_texts[f];
        }
    }
    [[nodiscard]] const QStringList& fields() const { return m_fields; }
    [[nodiscard]] QHash<QString, QString> texts() const
    {
        QHash<QString, QString> longest;
        for (qsizetype f = 0; f < m_fields.size(); ++f)
            longest.insert(m_fields.at(f), m_texts[size_t(f)].toString());
        return longest;
    }

private:
    QStringList m_fields;
    std::vector<QStringView> m_texts;
    std::vector<qsizetype> m_at;
};

// Room reserved ahead for the characters of a sort value; longer ones make their part's buffer grow.
constexpr qsizetype charactersPerValue = 24;

const DatabaseObject& itself(const DatabaseObject& record)
{
    return record;
}

// The records in parts as a store hands them out (RecordStore::partsOf), each visiting its records prefetched.
std::vector<RecordStore::Part> partsOfList(const QList<DatabaseObject>& records, qsizetype parts)
{
    std::vector<RecordStore::Part> found;
    splitRange(records.cbegin(), records.cend(), records.size(), parts, [&found](auto first, auto last) {
        found.push_back([first, last](const std::function<void(const DatabaseObject&)>& visit) {
            forEachPrefetched(first, last, itself, visit);
        });
    });
    return found;
}

// forEachPrefetched over the records in parts on several threads (see runParts): visit(part, index, record).
template <typename Visit>
void forEachPrefetchedInParts(const QList<DatabaseObject>& records, qsizetype parts, Visit visit)
{
    using Iterator = QList<DatabaseObject>::const_iterator;
    std::vector<std::pair<Iterator, Iterator>> ranges;
    splitRange(records.cbegin(), records.cend(), records.size(), parts,
        [&ranges](Iterator begin, Iterator end) { ranges.emplace_back(begin, end); });
    runParts(qsizetype(ranges.size()), [&](qsizetype part) {
        const auto [first, last] = ranges[size_t(part)];
        qsizetype index = first - records.cbegin();
        forEachPrefetched(first, last, itself, [&](const DatabaseObject& record) { visit(part, index++, record); });
    });
}

// One pass over each record for all fields: the records' maps lie apart in memory, and a pass per field would
// fetch every one of them again.
QHash<QString, QString> longestTextValues(const QList<DatabaseObject>& records, const QStringList& fields)
{
    LongestTexts longest(fields);
    forEachPrefetched(records, [&longest](const DatabaseObject& record) { longest.measure(record); });
    return longest.texts();
}

// A text as long as the time viewer shows for the definition's values: a date and time, a time of day, a duration.
QString timeSample(const DatabaseObject& definition)
{
    const auto flag = [&definition](const char* key) {
        const JsonValue value = definition[QString::fromLatin1(key)];
        return value.isBool() && value.toBool();
    };
    constexpr double tenHours = 36'000'000;
    constexpr double lateInTheDay = 1'766'000'000'000 + 22 * 3'600'000.0;
    return SystemTimeTexts::text(
        JsonValue(flag("isDuration") ? tenHours : lateInTheDay), flag("timeOnly"), flag("isDuration"));
}

QWidget* recordListCentred(QWidget* child)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignCenter);
    layout->addStretch(1);
    return box;
}

} // namespace

ZVRecordList::ZVRecordList(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("recordList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, Qt::white);
    setPalette(palette);

    m_sortAscending = m_parameters.sortAscending;
    first = m_parameters.regioFilterImpl;
    second = m_parameters.sheetFilterImpl;
    third = m_parameters.simpleFilterImpl;
    for (const QString& id : std::as_const(m_parameters.selectedIds))
        doSelect(id, true, false);
    subscribePushes();
    followCache();
    if (ZVStore* store = source())
        listenToStore(ZVStoreToken(store));
    if (m_parameters.datapaging) {
        m_watchedPaging = m_parameters.datapaging;
        listenToStore(ZVStoreToken(m_parameters.datapaging));
    }
    _updateSortedRecords();
    buildView();
}

ZVRecordList::~ZVRecordList()
{
    // A count still waiting reaches a paging store that outlives the list.
    if (m_countTimer && m_countTimer->isActive() && m_pendingCount) {
        m_countTimer.reset();
        deliverCount(*m_pendingCount, false);
    }
    m_countTimer.reset();
    stopFollowingCache();
    unsubscribePushes();
    disposeStoreWatcher();
}

void ZVRecordList::setParameters(Parameters parameters)
{
    Parameters old = std::exchange(m_parameters, std::move(parameters));
    invalidateFiltered();
    if (old.multipleSelect != m_parameters.multipleSelect) {
        QMetaObject::invokeMethod(
            this, [this] { doSelectNone(false); }, Qt::QueuedConnection);
    }
    if (old.selectedIds.isEmpty() && !m_parameters.selectedIds.isEmpty()) {
        for (const QString& id : std::as_const(m_parameters.selectedIds))
            doSelect(id, true, false);
        QMetaObject::invokeMethod(
            this, [this] { doRedraw(); }, Qt::QueuedConnection);
    }
    ZVStore* oldSource = old.datastore ? static_cast<ZVStore*>(old.datastore) : old.liststore;
    if (oldSource != source()) {
        if (oldSource)
            unlistenFromStore(oldSource);
        if (ZVStore* store = source())
            listenToStore(ZVStoreToken(store));
        followCache();
    }
    if (m_watchedPaging != m_parameters.datapaging) {
        if (m_watchedPaging)
            unlistenFromStore(m_watchedPaging);
        m_watchedPaging = m_parameters.datapaging;
        if (m_watchedPaging)
            listenToStore(ZVStoreToken(m_watchedPaging));
    }
    const bool parentChanged = old.parent.has_value() != m_parameters.parent.has_value()
        || (old.parent && !(*old.parent == *m_parameters.parent));
    // The view type decides what a sort value is made of (the field's value, or sort key and name).
    if (old.viewtype != m_parameters.viewtype)
        m_preparedSortField.clear();
    // The host's first sort direction, given after the list was made, is the one until the user sorts.
    const bool directionChanged = old.sortAscending != m_parameters.sortAscending;
    if (directionChanged)
        m_sortAscending = m_parameters.sortAscending;
    if (parentChanged || oldSource != source() || old.fields != m_parameters.fields
        || old.fixedFields != m_parameters.fixedFields || old.viewtype != m_parameters.viewtype || directionChanged)
        _updateSortedRecords();
    // Compared by whether a slot is set: functions have no equality of their own.
    if (bool(old.regioFilterImpl) != bool(m_parameters.regioFilterImpl) || m_parameters.regioFilterImpl)
        first = m_parameters.regioFilterImpl;
    if (bool(old.sheetFilterImpl) != bool(m_parameters.sheetFilterImpl) || m_parameters.sheetFilterImpl)
        second = m_parameters.sheetFilterImpl;
    if (bool(old.simpleFilterImpl) != bool(m_parameters.simpleFilterImpl) || m_parameters.simpleFilterImpl)
        third = m_parameters.simpleFilterImpl;
    m_gridView = nullptr;
    setState();
}

// Push handlers

void ZVRecordList::subscribePushes()
{
    QPointer<ZVRecordList> self(this);
    m_created = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_EntityCreated(payload.body);
    });
    m_deleted = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_EntityDeleted(payload.body);
    });
    m_publicCreated = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_EntityCreated(payload.body);
    });
    m_publicDeleted = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_EntityDeleted(payload.body);
    });
    _Entity& entity = Melvane::_singleton().Entity();
    entity.OnCreated(m_created);
    entity.OnDeleted(m_deleted);
    entity.OnPublicCreated(m_publicCreated);
    entity.OnPublicDeleted(m_publicDeleted);
}

void ZVRecordList::unsubscribePushes()
{
    _Entity& entity = Melvane::_singleton().Entity();
    entity.UnregisterOnCreated(m_created);
    entity.UnregisterOnDeleted(m_deleted);
    entity.UnregisterOnPublicCreated(m_publicCreated);
    entity.UnregisterOnPublicDeleted(m_publicDeleted);
}

void ZVRecordList::_KW_EntityCreated(const JsonObjectV2& payload)
{
    const QString id = payload.getString(QStringLiteral("id"));
    const QString parentId = payload.getString(QStringLiteral("parentId"));
    qCInfo(lcZVRecordList).noquote() << "_KW_EntityCreated" << id;
    for (const DatabaseObject& record : std::as_const(m_sortedRecords)) {
        const QString rid = record.recordId();
        if (!rid.isEmpty() && (rid == id || rid == parentId)) {
            doRedraw();
            return;
        }
    }
}

void ZVRecordList::_KW_EntityDeleted(const JsonObjectV2& payload)
{
    const QString id = payload.getString(QStringLiteral("id"));
    qCInfo(lcZVRecordList).noquote() << "_KW_EntityDeleted" << id;
    deselectDeleted(id);
}

void ZVRecordList::deselectDeleted(const QString& id)
{
    // Only that record loses its flag, and only a change is reported.
    const SelectionEntry* entry = std::as_const(m_selection).find(id);
    if (!entry || !entry->selected)
        return;
    setState([this, id] {
        setFlag(id, false);
        reportSelection();
    });
}

// Store changes and building

void ZVRecordList::handleStoreChanged(ZVStore* store)
{
    if (store == source() && !applyCacheChanges())
        _updateSortedRecords();
    setState();
}

void ZVRecordList::followCache()
{
    stopFollowingCache();
    m_changedIds.reset();
    // The stores belong to the session, which can end while the list is shown: a store that goes takes its records
    // with it, and the list reads nothing of it after.
    if (ZVStore* listed = source()) {
        connect(listed, &QObject::destroyed, this, [this, listed] {
            if (source() != listed)
                return;
            if (static_cast<ZVStore*>(m_parameters.datastore) == listed)
                m_parameters.datastore = nullptr;
            else
                m_parameters.liststore = nullptr;
            unlistenFromStore(listed);
            stopFollowingCache();
            m_changedIds.reset();
            m_systemFields.reset();
            invalidateFiltered();
            _updateSortedRecords();
            setState();
        });
    }
    EntityStore* store = m_parameters.datastore;
    RecordStore* cache = store ? store->recordStore() : nullptr;
    if (!cache)
        return;
    const QString klass = store->klass();
    const auto note = [this](const QString& id) {
        if (m_changedIds && m_changedIds->size() < maxCacheChanges)
            m_changedIds->insert(id);
        else
            m_changedIds.reset();
    };
    const auto ofClass = [note, klass](const DatabaseObject& record) {
        if (record.klass() == klass)
            note(record.recordId());
    };
    RecordActions& actions = cache->actions;
    m_cacheSubscriptions.push_back(actions.store.listen(this, ofClass));
    m_cacheSubscriptions.push_back(actions.storeSilent.listen(this, ofClass));
    // A record the cache lets go of is gone from the server, whether its push came or the connection was away when
    // it went (the folder read again then): it leaves the selection as a deletion push has it leave, before the
    // store's change makes the upkeep drop it without telling the host.
    m_cacheSubscriptions.push_back(actions.remove.listen(this, [this, ofClass, klass](const DatabaseObject& record) {
        ofClass(record);
        if (record.klass() == klass)
            deselectDeleted(record.recordId());
    }));
    const auto ofClassId = [note, cache, klass](const QString& id) {
        if (cache->fetchKlass(id) == klass)
            note(id);
    };
    m_cacheSubscriptions.push_back(actions.lock.listen(
        this, [ofClassId](const EntityLocksEntityLockedMessagePayload& lock) { ofClassId(lock.id()); }));
    m_cacheSubscriptions.push_back(actions.unlock.listen(
        this, [ofClassId](const EntityLocksEntityUnlockedMessagePayload& lock) { ofClassId(lock.id()); }));
    m_cacheSubscriptions.push_back(actions.clear.listen(this, [this](const std::nullptr_t&) { m_changedIds.reset(); }));
}

void ZVRecordList::stopFollowingCache()
{
    for (ZVActionSubscription& subscription : m_cacheSubscriptions)
        subscription.cancel();
    m_cacheSubscriptions.clear();
}

bool ZVRecordList::applyCacheChanges()
{
    EntityStore* store = m_parameters.datastore;
    // A rule that looks at all records at once (the hidden verdicts share one per name) needs them all again, and
    // so does a host's transformation, which may read more than the record.
    if (!store || !m_changedIds || m_sortNeedsAll || m_parameters.transformRecord
        || getOrderBy() != m_preparedSortField)
        return false;
    const QSet<QString> changed = std::exchange(*m_changedIds, {});
    const bool ascending = m_sortAscending;
    const bool upkeep = m_keptValid;
    const std::optional<QString> parentId = restrictionParentId();
    for (const QString& id : changed) {
        const std::optional<DatabaseObject> cached = store->fetch(id);
        const qsizetype at = sortedIndexOf(id, cached ? &cached->map() : nullptr);
        bool wasKept = false;
        if (at >= 0) {
            wasKept = upkeep && m_facts[size_t(at)].kept;
            m_sortedRecords.removeAt(at);
            m_facts.erase(m_facts.begin() + at);
            if (m_gridKeys.size() > at)
                m_gridKeys.remove(at);
        }
        bool kept = false;
        if (cached && store->lists(*cached, m_parameters.parent)) {
            const DatabaseObject& record = *cached;
            SortTexts value;
            value.appendNone();
            prepareSortValues({ record }, value);
            if (m_sortNeedsAll)
                return false;
            // Equal values keep no order of their own: the record goes after its equals.
            const qsizetype to = sortedUpperBound(value.at(0), ascending);
            RecordFacts facts = factsOf(record, parentId);
            if (upkeep) {
                kept = !restricted({ record }).isEmpty();
                facts.kept = kept;
            }
            m_sortedRecords.insert(to, record);
            m_facts.insert(m_facts.begin() + to, facts);
            if (m_gridKeys.size() >= to && m_gridKeys.size() == m_sortedRecords.size() - 1)
                m_gridKeys.insertNone(to);
        }
        // The selection follows the records that pass the restriction, as the upkeep of a whole filtering does.
        if (upkeep && kept && !id.isEmpty() && !m_selection.find(id))
            m_selection.insert(id, { ++m_selectionOrder, m_upkeepRound, false });
        if (upkeep && wasKept && !kept) {
            const SelectionEntry* entry = m_selection.find(id);
            const bool was = entry && entry->selected;
            m_selection.remove(id);
            if (was) {
                --m_selectedCount;
                leftSilently(id);
            }
        }
    }
    // Whatever the changes missed shows in the count; the whole list is made again then.
    if (m_sortedRecords.size() != store->countAll(m_parameters.parent))
        return false;
    qCInfo(lcZVRecordList) << "_updateSortedRecords" << changed.size() << "changed";
    ++m_sortedRebuilds;
    setState([this] { m_filtered.reset(); });
    return true;
}

qsizetype ZVRecordList::sortedIndexOf(const QString& id, const JsonMap* map) const
{
    // The same object, else (the cache replaced or dropped it) the same id; both are found without reading the
    // records, which lie all over memory.
    for (qsizetype i = 0; map && i < m_sortedRecords.size(); ++i) {
        if (&m_sortedRecords.at(i).map() == map)
            return i;
    }
    const std::optional<quint64> key = RecordIdIndex<SelectionEntry>::numericKey(id);
    const bool byFacts = m_facts.size() == size_t(m_sortedRecords.size());
    for (qsizetype i = 0; i < m_sortedRecords.size(); ++i) {
        if (byFacts) {
            const RecordFacts& facts = m_facts[size_t(i)];
            if (facts.hasId == id.isEmpty() || facts.numericId != key.has_value())
                continue;
            if (key) {
                if (facts.idKey == *key)
                    return i;
                continue;
            }
        }
        if (m_sortedRecords.at(i).recordId() == id)
            return i;
    }
    return -1;
}

void ZVRecordList::rebuild()
{
    buildView();
}

void ZVRecordList::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        setState();
}

void ZVRecordList::doRedraw()
{
    invalidateFiltered();
    setState();
}

ZVStore* ZVRecordList::source() const
{
    if (m_parameters.datastore)
        return m_parameters.datastore;
    return m_parameters.liststore;
}

QList<DatabaseObject> ZVRecordList::storeRecords() const
{
    if (m_parameters.datastore)
        return m_parameters.datastore->fetchAll(m_parameters.parent);
    if (m_parameters.liststore)
        return m_parameters.liststore->fetchAll();
    return {};
}

QList<DatabaseObject> ZVRecordList::unsortedStoreRecords() const
{
    EntityStore* store = m_parameters.datastore;
    if (!store)
        return storeRecords();
    // The store's own list is sorted, which a folder of thousands pays for at every change of the cache.
    QList<DatabaseObject> records;
    store->forEachListed(m_parameters.parent, [&records](const DatabaseObject& record) { records.append(record); });
    return records;
}

MetadataDefinitionsStore* ZVRecordList::definitions() const
{
    return ServiceRegistry::find<MetadataDefinitionsStore>();
}

std::optional<DatabaseObject> ZVRecordList::definitionOf(const QString& name) const
{
    if (MetadataDefinitionsStore* store = definitions()) {
        if (std::optional<DatabaseObject> found = store->fetchByName(name))
            return found;
    }
    for (const DatabaseObject& fake : m_parameters.fakeMetadataDefinitions) {
        if (fake.name() == name)
            return fake;
    }
    return std::nullopt;
}

QString ZVRecordList::storeClassName() const
{
    const ZVStore* store = source();
    return store ? QString::fromLatin1(store->metaObject()->className()) : QString();
}

ZVTimerSource* ZVRecordList::timers() const
{
    return m_parameters.timers ? m_parameters.timers : ZVTimerSource::defaultSource();
}

bool ZVRecordList::isSettled() const
{
    const bool table = m_parameters.ready && m_parameters.viewtype == ViewType::table && !storeIsEmpty();
    return !isRebuildQueued() && (!table || m_measureReported);
}

bool ZVRecordList::storeIsEmpty() const
{
    // The sorted list holds every record the store has under the parent, as of its last change.
    return !source() || m_sortedRecords.isEmpty();
}

QStringList ZVRecordList::fieldsToRender() const
{
    return fieldsToRender(true);
}

QStringList ZVRecordList::fieldsToRender(bool withSystemFields) const
{
    QStringList names = m_parameters.fixedFields + m_parameters.fields;
    for (const DatabaseObject& fake : m_parameters.fakeMetadataDefinitions)
        names << fake.name();
    if (withSystemFields && m_parameters.showSystemFields && source())
        names << systemFieldNames();
    MetadataDefinitionsStore* store = definitions();
    QStringList result;
    for (QString name : std::as_const(names)) {
        if (store) {
            if (const std::optional<DatabaseObject> byName = store->fetchByName(name))
                name = byName->name();
            else if (const std::optional<DatabaseObject> byId = store->fetch(name))
                name = byId->name();
        }
        if (!result.contains(name) && !m_parameters.excludedFields.contains(name))
            result << name;
    }
    return result;
}

std::optional<QString> ZVRecordList::systemFieldsParentId() const
{
    return m_parameters.parent && m_parameters.parent->isRecord()
        ? std::optional<QString>(m_parameters.parent->recordId())
        : std::nullopt;
}

bool ZVRecordList::systemFieldsKept() const
{
    const RecordStore* cache = m_parameters.datastore ? m_parameters.datastore->recordStore() : nullptr;
    return cache && m_systemFields && m_systemFields->store == m_parameters.datastore
        && m_systemFields->generation == cache->generation() && m_systemFields->parentId == systemFieldsParentId();
}

QStringList ZVRecordList::systemFieldNames() const
{
    if (systemFieldsKept())
        return m_systemFields->names;
    return systemFieldNamesOf(unsortedStoreRecords());
}

QStringList ZVRecordList::systemFieldNamesOf(const QList<DatabaseObject>& records) const
{
    const std::optional<QString> parentId = systemFieldsParentId();
    QSet<QString> system;
    for (const DatabaseObject& record : records) {
        if (parentId && record.parent() != parentId)
            continue;
        for (const auto& [key, value] : *record.toMap()) {
            if (key.startsWith(u'_') && SystemTypes::instance().byFieldName(key))
                system.insert(key);
        }
    }
    QStringList sorted(system.cbegin(), system.cend());
    std::sort(sorted.begin(), sorted.end());
    if (const RecordStore* cache = m_parameters.datastore ? m_parameters.datastore->recordStore() : nullptr)
        m_systemFields = SystemFields { m_parameters.datastore, cache->generation(), parentId, sorted };
    return sorted;
}

QString ZVRecordList::getOrderBy() const
{
    // The system fields come after all others: they are gathered only when the column lies beyond the rest.
    const int index = m_sortColumn - m_sortColumnOffset;
    QStringList fields = fieldsToRender(false);
    if (index < 0 || index >= fields.size())
        fields = fieldsToRender();
    if (fields.isEmpty())
        return {};
    return index >= 0 && index < fields.size() ? fields.at(index) : fields.constFirst();
}

QString ZVRecordList::sortText(const JsonValue& value)
{
    if (value.isNull())
        return QStringLiteral("@");
    if (value.isString())
        return value.toText().toLower();
    return value.textForm().toLower();
}

QStringView ZVRecordList::sortValueOf(const DatabaseObject& record, const JsonKey& orderBy, QString& scratch) const
{
    // As DatabaseObject::sortString() and sortText() make them, in a buffer that is used again.
    // The record's texts are read in place: copying them would touch each text's own memory.
    scratch.resize(0);
    QString other;
    const ViewType view = m_parameters.viewtype;
    if (view != ViewType::table && view != ViewType::list) {
        SortTexts::appendLower(scratch, record.sortKeyView(other));
        scratch += u'.';
        SortTexts::appendLower(scratch, record.nameView(other));
        return scratch;
    }
    // A missing value sorts as "@", after digits and before letters.
    SortTexts::appendLower(scratch, record.getStringView(orderBy, other, QStringLiteral("@")));
    return scratch;
}

void ZVRecordList::prepareSortValues(const QList<DatabaseObject>& records, SortTexts& values)
{
    const QString orderBy = getOrderBy();
    m_preparedSortField = orderBy;
    m_sortNeedsAll = makeSortValues(records, values, orderBy);
}

bool ZVRecordList::makeSortValues(const QList<DatabaseObject>& records, SortTexts& values, const QString& orderBy) const
{
    bool needsAll = false;
    const ViewType view = m_parameters.viewtype;
    QString scratch;
    const JsonKey orderKey(orderBy);
    if (view != ViewType::table && view != ViewType::list) {
        for (qsizetype i = 0; i < records.size(); ++i) {
            if (!values.has(i))
                values.set(i, sortValueOf(records.at(i), orderKey, scratch));
        }
        return needsAll;
    }
    const std::optional<DatabaseObject> definition = [&]() -> std::optional<DatabaseObject> {
        if (MetadataDefinitionsStore* store = definitions())
            return store->fetchByName(orderBy);
        return std::nullopt;
    }();
    QHash<QString, bool> hidden;
    if (const std::shared_ptr<VisibilityProvider> visibility = definition ? hidingProvider(orderBy) : nullptr) {
        needsAll = true;
        for (const DatabaseObject& record : records)
            hidden.insert(record.name(), visibility->doCalculateVisibility(orderBy, record, m_parameters.rootFolder));
    }
    qsizetype i = 0;
    const auto prepare = [&](const DatabaseObject& record) {
        if (!values.has(i)) {
            // The name is read only when an edition's rule hides values.
            if (!hidden.isEmpty() && hidden.value(record.name(), false))
                values.set(i, u"@");
            else
                values.set(i, sortValueOf(record, orderKey, scratch));
        }
        ++i;
    };
    // A few values missing are made without fetching every record ahead.
    if (values.missing() * 2 > records.size())
        forEachPrefetched(records, prepare);
    else
        std::for_each(records.cbegin(), records.cend(), prepare);
    return needsAll;
}

qsizetype ZVRecordList::sortedUpperBound(QStringView value, bool ascending) const
{
    // Only for values that stand on their own (no rule looks at other records): each is its record's alone.
    QString scratch;
    const JsonKey orderKey(m_preparedSortField);
    return upperBoundOf(
        m_sortedRecords.size(),
        [&](qsizetype index) { return sortValueOf(m_sortedRecords.at(index), orderKey, scratch); }, value, ascending);
}

QString ZVRecordList::sortValueAt(qsizetype index) const
{
    if (index < 0 || index >= m_sortedRecords.size())
        return {};
    if (!m_sortNeedsAll) {
        QString scratch;
        return sortValueOf(m_sortedRecords.at(index), JsonKey(m_preparedSortField), scratch).toString();
    }
    // A rule's verdict on a name is the last of its records in the store's order, as the sort met them.
    QList<DatabaseObject> records = recordsToSort();
    const JsonMap* wanted = &m_sortedRecords.at(index).map();
    const auto found = std::find_if(
        records.cbegin(), records.cend(), [wanted](const DatabaseObject& record) { return &record.map() == wanted; });
    const qsizetype at = found == records.cend() ? index : found - records.cbegin();
    if (found == records.cend())
        records = m_sortedRecords;
    SortTexts values;
    values.reserve(records.size());
    for (qsizetype i = 0; i < records.size(); ++i)
        values.appendNone();
    (void)makeSortValues(records, values, m_preparedSortField);
    return values.text(at);
}

bool ZVRecordList::ownSortValues(const QString& orderBy) const
{
    // A value an edition's rule hides depends on other records' (the verdict of a later record of the same name),
    // so those values are made once all records are in.
    const bool byField = m_parameters.viewtype == ViewType::table || m_parameters.viewtype == ViewType::list;
    MetadataDefinitionsStore* store = byField ? definitions() : nullptr;
    return !store || !store->fetchByName(orderBy) || !hidingProvider(orderBy);
}

std::shared_ptr<VisibilityProvider> ZVRecordList::hidingProvider(const QString& orderBy) const
{
    MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    const std::shared_ptr<VisibilityProvider> visibility
        = providers ? providers->visibilityProvider : std::shared_ptr<VisibilityProvider>();
    // Only an edition's own rules hide values; the built-in provider hides nothing.
    if (visibility && typeid(*visibility) != typeid(VisibilityProvider)
        && visibility->isVisibilityTarget(orderBy, m_parameters.rootFolder))
        return visibility;
    return nullptr;
}

QList<DatabaseObject> ZVRecordList::recordsToSort() const
{
    // The list sorts the records itself: the store's own sorting is needed only where the verdict of a later
    // record of the same name counts.
    const bool byField = m_parameters.viewtype == ViewType::table || m_parameters.viewtype == ViewType::list;
    if (byField && hidingProvider(getOrderBy()))
        return storeRecords();
    return unsortedStoreRecords();
}

void ZVRecordList::_updateSortedRecords()
{
    qCInfo(lcZVRecordList) << "_updateSortedRecords";
    ++m_sortedRebuilds;
    // From here on the cache's changes are followed one by one again.
    if (!m_cacheSubscriptions.empty())
        m_changedIds.emplace();
    const QString orderBy = getOrderBy();
    // Made here, once: a key is made under the lock of the process's one table of keys.
    const JsonKey orderKey(orderBy);
    const bool byField = m_parameters.viewtype == ViewType::table || m_parameters.viewtype == ViewType::list;
    const bool ownValues = ownSortValues(orderBy);
    const std::optional<QString> parentId = restrictionParentId();
    m_factsCustomer = sessionCustomerId();
    EntityStore* store = m_parameters.datastore;
    const qsizetype expected = store ? store->cachedCount() : 0;
    const bool systemFields = m_parameters.showSystemFields && store && !systemFieldsKept();
    // A host's transformation is the host's code, which runs on the list's thread only.
    const qsizetype threads = m_parameters.transformRecord ? 1 : partsFor(expected);
    // The parts run in rounds of one a thread, and each round is joined before the next starts; a round is put
    // after the records before it while the next one gathers: what the pass gathers is held twice only two rounds at
    // a time.
    const qsizetype rounds = threads > 1 ? 8 : 1;
    QList<DatabaseObject> found;
    std::vector<RecordStore::Part> sources;
    // As recordsToSort() gathers them, without the list in between.
    if (store && !(byField && hidingProvider(orderBy)) && !systemFields) {
        sources = store->listedParts(m_parameters.parent, threads * rounds);
    } else {
        found = recordsToSort();
        // The store's records under the parent are at hand: the system fields are found among them, not gathered
        // again.
        if (systemFields)
            (void)systemFieldNamesOf(found);
        sources = partsOfList(found, threads * rounds);
    }
    const qsizetype bound = store ? std::max(expected, store->recordStore()->count()) : found.size();
    const qsizetype share = bound / std::max<qsizetype>(1, qsizetype(sources.size())) + 1;
    // What one part of a round gathers.
    struct Gathered
    {
        QList<DatabaseObject> records;
        SortTexts values;
        std::vector<RecordFacts> facts;
        std::optional<LongestTexts> longest;
        QString scratch;
    };
    std::vector<Gathered> gathered(static_cast<size_t>(threads));
    // The table's measuring row, still to be made, wants the longest texts of all records. System fields not yet
    // gathered are found among the records below, and the row measures on its own then.
    const bool measuring = m_parameters.viewtype == ViewType::table && !m_measure && !systemFields;
    const QStringList measured = measuring ? fieldsToRender() : QStringList();
    std::optional<LongestTexts> longest;
    if (measuring)
        longest.emplace(measured);
    QList<DatabaseObject> records;
    SortTexts values;
    std::vector<RecordFacts> facts;
    records.reserve(expected);
    values.reserve(expected, expected * charactersPerValue);
    facts.reserve(size_t(expected));
    // Everything the list needs of a record is read while the record is at hand: a folder of many thousands does
    // not fit in the processor's caches, and every further pass over its records would fetch them again.
    const auto take = [&](Gathered& into, const DatabaseObject& visited) {
        DatabaseObject record = m_parameters.transformRecord ? m_parameters.transformRecord(visited) : visited;
        if (into.longest)
            into.longest->measure(record);
        RecordFacts fact = factsOf(record, parentId);
        if (ownValues)
            into.values.append(sortValueOf(record, orderKey, into.scratch));
        else
            into.values.appendNone();
        into.records.append(std::move(record));
        into.facts.push_back(fact);
    };
    // Two sets of parts take turns: one gathers while the other is put after the records before it, as one more part
    // of the round. The room it is put in is made here first, so that a pool thread that puts it allocates nothing.
    std::vector<Gathered> other(static_cast<size_t>(threads));
    qsizetype waiting = 0;
    const auto putAfter = [&](std::vector<Gathered>& from, qsizetype count) {
        for (qsizetype part = 0; part < count; ++part) {
            Gathered& done = from[size_t(part)];
            records.append(std::move(done.records));
            values.appendAll(done.values);
            facts.insert(facts.end(), done.facts.cbegin(), done.facts.cend());
            done.records.clear();
            done.values.clear();
            done.facts.clear();
        }
    };
    const auto makeRoomFor = [&](const std::vector<Gathered>& from, qsizetype count) {
        qsizetype items = 0;
        qsizetype characters = 0;
        for (qsizetype part = 0; part < count; ++part) {
            const Gathered& done = from[size_t(part)];
            items += done.records.size();
            characters += done.values.length();
            if (longest)
                longest->add(*done.longest);
        }
        records.reserve(records.size() + items);
        values.reserve(values.size() + items, values.length() + characters);
        facts.reserve(facts.size() + size_t(items));
    };
    for (qsizetype first = 0; first < qsizetype(sources.size()); first += threads) {
        const qsizetype count = std::min(threads, qsizetype(sources.size()) - first);
        // Room for all a part gathers, made on this thread: memory a pool thread takes stays with that thread.
        for (Gathered& part : gathered) {
            part.records.reserve(share);
            part.values.reserve(share, share * charactersPerValue);
            part.facts.reserve(size_t(share));
            if (measuring)
                part.longest.emplace(measured);
        }
        if (waiting > 0)
            makeRoomFor(other, waiting);
        runParts(count + (waiting > 0 ? 1 : 0), [&](qsizetype part) {
            if (part == count) {
                putAfter(other, waiting);
                return;
            }
            Gathered& into = gathered[size_t(part)];
            sources[size_t(first + part)]([&](const DatabaseObject& record) { take(into, record); });
        });
        std::swap(gathered, other);
        waiting = count;
    }
    if (waiting > 0) {
        makeRoomFor(other, waiting);
        putAfter(other, waiting);
    }
    if (longest)
        m_measuredTexts = MeasuredTexts { longest->fields(), longest->texts(), m_sortedRebuilds };
    qCDebug(lcZVRecordList).noquote() << "SORTING " << records.size() << " items...";
    if (ownValues) {
        m_preparedSortField = orderBy;
        m_sortNeedsAll = false;
    }
    installSorted(std::move(records), std::move(values), std::move(facts), Origin::store);
}

void ZVRecordList::resortRecords()
{
    qCInfo(lcZVRecordList) << "_updateSortedRecords";
    ++m_sortedRebuilds;
    // Only the order changes: the records stay, and with them what the restriction found of each.
    std::vector<RecordFacts> facts = m_facts;
    const QString orderBy = getOrderBy();
    const JsonKey orderKey(orderBy);
    // The values are made in the same pass that reads the versions: the records do not fit in the processor's
    // caches, and a second pass would fetch them all again.
    const bool newValues = ownSortValues(orderBy);
    const qsizetype parts = partsFor(m_sortedRecords.size());
    std::vector<SortTexts> partValues(static_cast<size_t>(parts));
    std::vector<QString> scratch(static_cast<size_t>(parts));
    const qsizetype share = m_sortedRecords.size() / parts + 1;
    for (SortTexts& values : partValues)
        values.reserve(share, share * charactersPerValue);
    forEachPrefetchedInParts(m_sortedRecords, parts, [&](qsizetype part, qsizetype i, const DatabaseObject& record) {
        SortTexts& values = partValues[size_t(part)];
        RecordFacts& fact = facts[size_t(i)];
        const quint32 version = versionStamp(record.version());
        if (newValues)
            values.append(sortValueOf(record, orderKey, scratch[size_t(part)]));
        else
            values.appendNone();
        fact.version = version;
    });
    SortTexts values = SortTexts::joined(std::move(partValues));
    if (newValues) {
        m_preparedSortField = orderBy;
        m_sortNeedsAll = false;
    }
    installSorted(m_sortedRecords, std::move(values), std::move(facts), Origin::sortedList);
}

void ZVRecordList::installSorted(
    QList<DatabaseObject> records, SortTexts values, std::vector<RecordFacts> facts, Origin origin)
{
    if (getOrderBy() != m_preparedSortField || !values.complete())
        prepareSortValues(records, values);
    const std::vector<qsizetype> order = values.sortedOrder(m_sortAscending);
    // Each of the two is put in order on a thread of its own: each pass waits on memory an item at a time. The
    // values have done their work: the list keeps none of them.
    runParts(2, [&](qsizetype part) {
        if (part == 0)
            applyOrder(records, order);
        else
            applyOrder(facts, order);
    });
    setState([this, &records, &facts, &order, origin] {
        m_filtered.reset();
        m_sortedRecords = std::move(records);
        m_facts = std::move(facts);
        if (origin == Origin::store) {
            m_keptValid = false;
            m_factsFresh = true;
            m_gridKeys.clear();
        } else if (m_gridKeys.size() == qsizetype(order.size())) {
            m_gridKeys.reorder(order);
        } else {
            m_gridKeys.clear();
        }
    });
}

void ZVRecordList::_ON_Sort(int columnIndex, bool ascending)
{
    qCInfo(lcZVRecordList) << "_ON_Sort" << columnIndex << ascending;
    setState([this, columnIndex, ascending] {
        m_sortColumn = columnIndex;
        m_sortColumnOffset = m_parameters.showResourceLockIcon ? 1 : 0;
        m_sortAscending = ascending;
    });
    // A host's transformation may read more than the record, which may have changed since: it runs again.
    if (m_parameters.transformRecord)
        _updateSortedRecords();
    else
        resortRecords();
}

void ZVRecordList::_ON_GridSort(const QString& field, bool ascending)
{
    qCInfo(lcZVRecordList) << "_ON_GridSort" << field << ascending;
    setState([this, field, ascending] {
        m_gridSortField = field;
        m_gridSortAscending = ascending;
    });
}

// Filtering

QList<DatabaseObject> ZVRecordList::restricted(const QList<DatabaseObject>& records) const
{
    const std::optional<QString> parentId = restrictionParentId();
    const RecordStore* cache = m_parameters.datastore ? m_parameters.datastore->recordStore() : nullptr;
    // Under the parent as the cache lists it: a record whose link cannot be read is listed where the server put it.
    const auto underParent = [&parentId, cache](const DatabaseObject& record) {
        return !parentId
            || (cache ? std::optional<QString>(cache->listedParent(record)) : record.parent()) == *parentId;
    };
    const auto first = std::find_if(records.cbegin(), records.cend(), underParent);
    const Restriction restriction = restrictionFor(first == records.cend() ? nullptr : &*first);
    QList<DatabaseObject> result;
    for (const DatabaseObject& record : records) {
        if (underParent(record) && restriction.keeps(record))
            result << record;
    }
    return result;
}

ZVRecordList::Restriction ZVRecordList::restrictionFor(const DatabaseObject* firstUnderParent)
{
    Restriction restriction;
    restriction.member = ServiceRegistry::find<ZVUserModel>();
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    if (firstUnderParent && user && !user->isOnRootScaffold()) {
        const QString klass = firstUnderParent->klass();
        restriction.customers = klass == QLatin1String("Customer");
        restriction.users = klass == QLatin1String("User");
        restriction.customerId = user->customerId();
    }
    if (user && !user->isRootUser()) {
        restriction.ownCustomerOnly = true;
        restriction.customerId = user->customerId();
    }
    return restriction;
}

QString ZVRecordList::sessionCustomerId()
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerId() : QString();
}

bool ZVRecordList::Restriction::keeps(const DatabaseObject& record, const RecordFacts& facts) const
{
    if ((customers || users) && !(customers ? facts.isSessionCustomer : facts.ofSessionCustomer))
        return false;
    // Left out: read again, for the warning.
    if (ownCustomerOnly && facts.otherCustomer)
        return keeps(record, facts.hasUserGroups);
    return !facts.hasUserGroups || ZVFilterMixin::isValidForUserGroups(record, member);
}

bool ZVRecordList::Restriction::keeps(const DatabaseObject& record, bool mayHaveGroups) const
{
    if ((customers || users) && (customers ? record.recordId() : record.customer()) != customerId)
        return false;
    if (ownCustomerOnly) {
        // The server answers a user of one customer with that customer's records; one of another that came anyway is
        // not listed.
        QString scratch;
        const QStringView customer = record.isKlass(QStringLiteral("Customer"))
            ? record.recordIdView(scratch)
            : record.getStringView(QStringLiteral("customer"), scratch);
        if (!customer.isEmpty() && customer != customerId) {
            RecordReads::warnOnce(record, QStringLiteral("customer"),
                QStringLiteral("The record %1 of another customer (%2) is not listed")
                    .arg(record.recordId().left(40), customer.left(40).toString()));
            return false;
        }
    }
    return !mayHaveGroups || ZVFilterMixin::isValidForUserGroups(record, member);
}

std::optional<QString> ZVRecordList::restrictionParentId() const
{
    if (m_parameters.parent && m_parameters.parent->isRecord())
        return m_parameters.parent->recordId();
    return std::nullopt;
}

ZVRecordList::RecordFacts ZVRecordList::factsOf(
    const DatabaseObject& record, const std::optional<QString>& parentId) const
{
    RecordFacts facts;
    facts.version = versionStamp(record.version());
    QString scratch;
    const QStringView id = record.recordIdView(scratch);
    facts.hasId = !id.isEmpty();
    if (const std::optional<quint64> key = RecordIdIndex<SelectionEntry>::numericKey(id)) {
        facts.numericId = true;
        facts.idKey = *key;
    }
    // As record.parent() == *parentId, read in place: a copy of the parent's text would count a reference in it,
    // which the records of a folder may all share, from every thread of a pass at once. The same holds for the
    // class.
    static const JsonKey userGroupsKey(QStringLiteral("userGroups"));
    static const JsonKey customerKey(QStringLiteral("customer"));
    QString klassScratch;
    const QStringView klass = record.klassView(klassScratch);
    if (parentId) {
        const JsonKey* key = DatabaseObject::parentLinkKey(klass);
        const RecordStore* cache = m_parameters.datastore ? m_parameters.datastore->recordStore() : nullptr;
        QString other;
        facts.parentMatches
            = key && (cache ? cache->parentView(record, *key, other) : record.getStringView(*key, other)) == *parentId;
    }
    facts.hasUserGroups = record.containsKey(userGroupsKey);
    facts.active = record.isActive();
    // What the restriction asks of the customer, read now while the record is at hand.
    QString customerScratch;
    const QStringView customer = record.getStringView(customerKey, customerScratch);
    facts.isSessionCustomer = id == m_factsCustomer;
    facts.ofSessionCustomer = customer == m_factsCustomer;
    const QStringView own = klass == QLatin1String("Customer") ? id : customer;
    facts.otherCustomer = !own.isEmpty() && own != m_factsCustomer;
    return facts;
}

void ZVRecordList::readFacts()
{
    m_factsCustomer = sessionCustomerId();
    const std::optional<QString> parentId = restrictionParentId();
    m_facts.resize(size_t(m_sortedRecords.size()));
    forEachPrefetchedInParts(
        m_sortedRecords, partsFor(m_sortedRecords.size()), [&](qsizetype, qsizetype i, const DatabaseObject& record) {
            RecordFacts& facts = m_facts[size_t(i)];
            const quint32 version = facts.version;
            facts = factsOf(record, parentId);
            facts.version = version;
        });
    m_factsFresh = true;
}

void ZVRecordList::decideKept()
{
    // As restricted() decides, with the parent and the presence of user groups read from the facts.
    qsizetype first = 0;
    while (first < m_sortedRecords.size() && !m_facts[size_t(first)].parentMatches)
        ++first;
    const Restriction restriction
        = restrictionFor(first < m_sortedRecords.size() ? &m_sortedRecords.at(first) : nullptr);
    // Facts read for another session's customer are read again.
    if ((restriction.customers || restriction.users || restriction.ownCustomerOnly)
        && restriction.customerId != m_factsCustomer)
        readFacts();
    for (qsizetype i = 0; i < m_sortedRecords.size(); ++i) {
        RecordFacts& facts = m_facts[size_t(i)];
        facts.kept = facts.parentMatches && restriction.keeps(m_sortedRecords.at(i), facts);
    }
    m_keptValid = true;
}

void ZVRecordList::selectionUpkeep()
{
    // Round 0 stands for none.
    m_upkeepRound = m_upkeepRound >= lastUpkeepRound ? 1 : m_upkeepRound + 1;
    const quint32 round = m_upkeepRound;
    if (m_selection.size() == 0)
        m_selection.reserve(m_sortedRecords.size());
    qsizetype met = 0;
    for (qsizetype i = 0; i < m_sortedRecords.size(); ++i) {
        const RecordFacts& facts = m_facts[size_t(i)];
        if (!facts.kept || !facts.hasId)
            continue;
        const QString id = facts.numericId ? QString() : m_sortedRecords.at(i).recordId();
        SelectionEntry* entry = facts.numericId ? m_selection.findKey(facts.idKey) : m_selection.find(id);
        if (!entry) {
            const SelectionEntry fresh { ++m_selectionOrder, round, false };
            if (facts.numericId)
                m_selection.insertKey(facts.idKey, fresh);
            else
                m_selection.insert(id, fresh);
            ++met;
        } else if (entry->met != round) {
            entry->met = round;
            ++met;
        }
    }
    if (met == m_selection.size())
        return;
    QStringList dropped;
    m_selection.removeIf([round](const SelectionEntry& entry) { return entry.met != round; },
        [&dropped](const QString& id, const SelectionEntry& entry) {
            if (entry.selected)
                dropped << id;
        });
    m_selectedCount -= dropped.size();
    for (const QString& id : std::as_const(dropped))
        leftSilently(id);
}

void ZVRecordList::leftSilently(const QString& id)
{
    // Nobody is told: the host keeps what it holds of the record, so it no longer counts as told either.
    if (m_reportedSelection)
        m_reportedSelection->removeAll(id);
    emit selectionFlagChanged(id, false);
}

QList<DatabaseObject> ZVRecordList::filterChain(const QList<DatabaseObject>& records)
{
    return finishChain(records, restricted(records));
}

QList<DatabaseObject> ZVRecordList::finishChain(const QList<DatabaseObject>& records, QList<DatabaseObject> passed)
{
    passed = listFilter(passed);
    passed = ZVFilterMixin::filterInactive(passed, m_parameters.showInactive);
    m_emptySearchResult = !records.isEmpty() && passed.isEmpty();
    qCDebug(lcZVRecordList).noquote() << "SHOW INACTIVE: " << m_parameters.showInactive << "BEFORE: " << records.size()
                                      << "AFTER: " << passed.size();
    return passed;
}

void ZVRecordList::invalidateFiltered()
{
    m_filtered.reset();
    m_keptValid = false;
    m_factsFresh = false;
}

const QList<DatabaseObject>& ZVRecordList::filteredRecords()
{
    if (!m_filtered) {
        if (!m_keptValid || m_facts.size() != size_t(m_sortedRecords.size())) {
            if (!m_factsFresh || m_facts.size() != size_t(m_sortedRecords.size()))
                readFacts();
            decideKept();
            selectionUpkeep();
        }
        // Without list filters the inactive filter reads the facts; list filters see the records it would drop and
        // may hand back others, which the inactive filter then reads itself.
        const bool listFilters = first || second || third;
        const bool inactiveToo = m_parameters.showInactive || listFilters;
        const auto passes
            = [inactiveToo](const RecordFacts& facts) { return facts.kept && (inactiveToo || facts.active); };
        const qsizetype passing = std::count_if(m_facts.cbegin(), m_facts.cend(), passes);
        m_filteredAt.clear();
        // Most often every record passes: the sorted list itself is the filtered one then.
        m_filteredWhole = passing == m_sortedRecords.size();
        QList<DatabaseObject> passed;
        if (m_filteredWhole) {
            passed = m_sortedRecords;
        } else {
            passed.reserve(passing);
            m_filteredAt.reserve(size_t(passing));
            for (qsizetype i = 0; i < m_sortedRecords.size(); ++i) {
                if (passes(m_facts[size_t(i)])) {
                    passed << m_sortedRecords.at(i);
                    m_filteredAt.push_back(i);
                }
            }
        }
        if (listFilters) {
            m_filteredAt.clear();
            m_filteredWhole = false;
            m_filtered = finishChain(m_sortedRecords, std::move(passed));
        } else {
            m_emptySearchResult = !m_sortedRecords.isEmpty() && passed.isEmpty();
            qCDebug(lcZVRecordList).noquote() << "SHOW INACTIVE: " << m_parameters.showInactive
                                              << "BEFORE: " << m_sortedRecords.size() << "AFTER: " << passed.size();
            m_filtered = std::move(passed);
        }
        m_filteredEmptySearch = m_emptySearchResult;
        ++m_filteredMade;
    }
    m_emptySearchResult = m_filteredEmptySearch;
    return *m_filtered;
}

QStringList ZVRecordList::getFilteredIds()
{
    qCInfo(lcZVRecordList) << "getFilteredIds";
    const bool empty = m_emptySearchResult;
    QStringList ids;
    for (const DatabaseObject& record : filterChain(m_sortedRecords))
        ids << record.recordId();
    m_emptySearchResult = empty;
    return ids;
}

QStringList ZVRecordList::getUnfilteredIds(const RecordFilter& listFilterImpl)
{
    qCInfo(lcZVRecordList) << "getUnfilteredIds";
    const QList<DatabaseObject> records
        = listFilterImpl ? listFilterImpl(m_sortedRecords, QList<ListFilterObject>()) : m_sortedRecords;
    QStringList ids;
    for (const DatabaseObject& record : records)
        ids << record.recordId();
    return ids;
}

// Selection

QStringList ZVRecordList::selectedIds() const
{
    // The selection holds an entry for every record of the list: with none selected it is not walked.
    if (m_selectedCount == 0)
        return {};
    QList<std::pair<quint64, QString>> selected;
    for (const auto& [id, entry] : m_selection.where([](const SelectionEntry& entry) { return entry.selected; }))
        selected << std::pair { entry.order, id };
    std::sort(selected.begin(), selected.end());
    QStringList ids;
    for (const auto& entry : std::as_const(selected))
        ids << entry.second;
    return ids;
}

bool ZVRecordList::isSelected(const QString& id) const
{
    const SelectionEntry* entry = m_selection.find(id);
    return entry && entry->selected;
}

void ZVRecordList::setFlag(const QString& id, bool selected)
{
    SelectionEntry* entry = m_selection.find(id);
    if (!entry)
        entry = &m_selection.insert(id, { ++m_selectionOrder, 0, false });
    if (entry->selected == selected)
        return;
    entry->selected = selected;
    m_selectedCount += selected ? 1 : -1;
    emit selectionFlagChanged(id, selected);
}

QStringList ZVRecordList::shownSelectedIds()
{
    QStringList ids = selectedIds();
    if (ids.isEmpty())
        return ids;
    QSet<QString> shown;
    shown.reserve(filteredRecords().size());
    for (const DatabaseObject& record : filteredRecords())
        shown.insert(record.recordId());
    ids.removeIf([&shown](const QString& id) { return !shown.contains(id); });
    return ids;
}

void ZVRecordList::reportSelection()
{
    m_reportedSelection = shownSelectedIds();
    m_selectionCheckedAt = m_filteredMade;
    if (m_parameters.onSelectionChanged)
        m_parameters.onSelectionChanged(*m_reportedSelection);
}

void ZVRecordList::reportShownSelectionWhenChanged()
{
    if (m_selectionCheckedAt == m_filteredMade || !m_parameters.onSelectionChanged)
        return;
    m_selectionCheckedAt = m_filteredMade;
    // First what shows, which keeps the selection up to date with the records; then what the host holds: a host
    // that was never told holds the selection it gave.
    // Each pass over the selection reads an entry for every record of the list.
    const QStringList selected = selectedIds();
    const QStringList shown = selected.isEmpty() ? selected : shownSelectedIds();
    const QStringList told = m_reportedSelection.value_or(selected);
    if (shown == told)
        return;
    // After the build that filtered anew, outside the host's own call.
    QMetaObject::invokeMethod(
        this,
        [this] {
            const QStringList now = shownSelectedIds();
            if (now != m_reportedSelection.value_or(selectedIds()))
                reportSelection();
        },
        Qt::QueuedConnection);
}

void ZVRecordList::selectionUpdate(const QString& id, bool selected)
{
    if (!m_parameters.multipleSelect) {
        for (const QString& other : selectedIds())
            setFlag(other, false);
    }
    setFlag(id, selected);
    reportSelection();
}

void ZVRecordList::updateCheckMarks(const std::optional<QString>& only)
{
    Q_UNUSED(only)
    if (m_gridView)
        m_gridView->refreshSelection();
}

void ZVRecordList::doSelect(const QString& id, bool select, bool updateState)
{
    // The host's own change: it holds the selection as it now stands.
    m_reportedSelection.reset();
    // The next build keeps the selection up to date with the records again, as a host may name any id.
    invalidateFiltered();
    setFlag(id, select);
    updateCheckMarks(id);
    if (updateState)
        setState();
}

void ZVRecordList::doSelectAll()
{
    flagFilteredRecords([](const QString&) { return true; });
}

void ZVRecordList::doSelectInverted()
{
    flagFilteredRecords([this](const QString& id) { return !isSelected(id); });
}

void ZVRecordList::flagFilteredRecords(const std::function<bool(const QString& id)>& flagOf)
{
    invalidateFiltered();
    const QList<DatabaseObject> records = filterChain(storeRecords());
    for (const DatabaseObject& record : records) {
        const QString id = record.recordId();
        if (!id.isEmpty())
            setFlag(id, flagOf(id));
    }
    updateCheckMarks();
    setState();
    reportSelection();
}

void ZVRecordList::doSelectNone(bool updateState)
{
    m_reportedSelection.reset();
    invalidateFiltered();
    {
        for (const DatabaseObject& record : storeRecords()) {
            if (!record.recordId().isEmpty())
                setFlag(record.recordId(), false);
        }
    }
    updateCheckMarks();
    if (!updateState)
        return;
    setState();
    reportSelection();
}

void ZVRecordList::_ON_SelectChanged(const QString& id, bool selected)
{
    setState([this, id, selected] { selectionUpdate(id, selected); });
    updateCheckMarks(id);
}

// The info and content icons open the record; they leave the selection as the user made it.
void ZVRecordList::_ON_InfoClick(const QString& id)
{
    qCInfo(lcZVRecordList) << "_ON_InfoClick" << id;
    if (m_parameters.onInfoClick)
        m_parameters.onInfoClick(id);
}

void ZVRecordList::_ON_ChildFoldersClick(const QString& id)
{
    qCInfo(lcZVRecordList) << "_ON_ChildFoldersClick" << id;
    _ON_SelectChanged(id, true);
    if (m_parameters.onChildFoldersClick)
        m_parameters.onChildFoldersClick(id);
}

QFuture<void> ZVRecordList::_ON_FileContentClick(const DatabaseObject& record)
{
    const QString id = record.recordId();
    qCInfo(lcZVRecordList) << "_ON_FileContentClick" << id;
    const QString name = record.name();
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString type = dot < 0 ? QString() : ZVFilesWithPreview::getMappedType(name.mid(dot).toLower());
    if (m_parameters.onFileContentClick)
        return m_parameters.onFileContentClick(id, name, type);
    return QtFuture::makeReadyFuture();
}

// Count

std::optional<qint64> ZVRecordList::pendingCount() const
{
    return m_countTimer && m_countTimer->isActive() ? m_pendingCount : std::nullopt;
}

void ZVRecordList::notifyCount(qint64 count)
{
    m_pendingCount = count;
    QPointer<ZVRecordList> self(this);
    m_countTimer = timers()->startOneShot(300, [self, count] {
        if (self)
            self->deliverCount(count, self->isMounted());
    });
}

QString ZVRecordList::statusText(qint64 count)
{
    QString text = m_parameters.countLabel ? m_parameters.countLabel(this, count) : QString::number(count);
    if (m_parameters.multipleSelect) {
        const qsizetype selected = shownSelectedIds().size();
        if (selected > 0)
            text += QStringLiteral(", ") + QString::number(selected)
                + (MelvaneText::of(this).isDutch() ? QStringLiteral(" Geselecteerd") : QStringLiteral(" Selected"));
    }
    return text;
}

void ZVRecordList::deliverCount(qint64 count, bool mounted)
{
    m_pendingCount.reset();
    DataPagingStore* paging = m_parameters.datapaging;
    if (paging && !paging->isDisposed() && paging->dataCount != count)
        paging->actions.setDataCount.call(count);
    if (mounted)
        ZVStatusMessageMixin::statusMessageUpdate(m_parameters.componentId, statusText(count), storeClassName());
}

// Rows and tiles

DatabaseObject ZVRecordList::prepared(const DatabaseObject& source) const
{
    DatabaseObject record = source.detachedCopy();
    // Definitions that cannot be read leave the record with the ensured ones: it is shown as far as it can be.
    QStringList ids = RecordReads::metadataDefinitions(record);
    const QStringList ensured = m_parameters.ensuredDefinitions.isEmpty()
        ? QStringList { QStringLiteral("active"), QStringLiteral("name") }
        : m_parameters.ensuredDefinitions;
    if (MetadataDefinitionsStore* store = definitions()) {
        for (const QString& name : ensured) {
            if (const std::optional<DatabaseObject> definition = store->fetchByName(name)) {
                const QString id = definition->recordId();
                if (!id.isEmpty() && !ids.contains(id))
                    ids << id;
            }
        }
    }
    record.setMetadataDefinitions(ids);
    if (record.isKlass(QStringLiteral("MetadataDefinition"))) {
        for (const auto& [key, value] : record.settings().entries())
            record.put(key, value);
    }
    return record;
}

ZVMetadataContainer::Parameters ZVRecordList::containerParameters(const DatabaseObject& record, ViewType view) const
{
    ZVMetadataContainer::Parameters parameters;
    parameters.entity = record;
    parameters.metadataDefinitionsStore = definitions();
    parameters.rootFolder = m_parameters.rootFolder;
    parameters.fields = fieldsToRender();
    parameters.showInactive = m_parameters.showInactive;
    parameters.showSystemFields = m_parameters.showSystemFields;
    parameters.fakeMetadataDefinitions = m_parameters.fakeMetadataDefinitions;
    parameters.mode = ZVMetadataContainerMode::view;
    parameters.viewtype = view;
    parameters.disabled = record.isNotActive();
    parameters.selected = isSelected(record.recordId());
    return parameters;
}

std::pair<QList<QWidget*>, QObject*> ZVRecordList::makeRow(
    qsizetype pageIndex, const QList<ZVRecordListColumn>& columns, QWidget* row, QObject* reuse)
{
    const DatabaseObject source = m_page.value(pageIndex);
    const DatabaseObject record = prepared(source);
    const QString id = record.recordId();
    const bool table = m_parameters.viewtype == ViewType::table;
    const bool isFile = record.isKlass(fileClass);

    ZVMetadataContainer::Parameters parameters = containerParameters(record, table ? ViewType::table : ViewType::grid);
    QPointer<ZVRecordList> self(this);
    parameters.onSelectChanged = [self, id](bool selected) {
        if (self)
            self->_ON_SelectChanged(id, selected);
    };
    // A recycled row keeps its lock and info icons for the new record; the info icon asks the row whose it is.
    row->setProperty(rowRecordId, id);
    if (m_parameters.showResourceLockIcon) {
        auto* lock = reuse ? row->findChild<ZVResourceLockIcon*>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
        if (lock)
            lock->setRecordId(id);
        else
            lock = new ZVResourceLockIcon(id);
        parameters.prefixItems << lock;
    }
    if (record.isKlass(QStringLiteral("Folder"))) {
        parameters.suffixItems << new ZVFolderChildItemsIndicator(id, [self, id] {
            if (self)
                self->_ON_ChildFoldersClick(id);
        });
    }
    if (m_parameters.showFileContentIcon) {
        if (isFile) {
            parameters.suffixItems << new ZVFileContentIcon(
                id, [self, source] { return self ? self->_ON_FileContentClick(source) : QtFuture::makeReadyFuture(); });
        } else if (table) {
            parameters.suffixItems << fixedBox(24);
        }
    }
    if (m_parameters.showItemInfoIcon) {
        // Its colour tells an inactive record.
        const bool active = record.isActive();
        ZVItemInfoIcon* info = nullptr;
        if (reuse) {
            for (ZVItemInfoIcon* icon : row->findChildren<ZVItemInfoIcon*>(QString(), Qt::FindDirectChildrenOnly)) {
                if (icon->property(rowRecordActive).toBool() == active)
                    info = icon;
            }
        }
        if (!info) {
            const QPointer<QWidget> owner(row);
            info = new ZVItemInfoIcon(record, [self, owner] {
                if (self && owner)
                    self->_ON_InfoClick(owner->property(rowRecordId).toString());
            });
            info->setProperty(rowRecordActive, active);
        }
        parameters.suffixItems << info;
    }

    auto* state = qobject_cast<ZVMetadataContainerState*>(reuse);
    QList<QWidget*> cells;
    if (table) {
        std::optional<ZVDataTableRow> again = state ? state->renderTableRowAgain(parameters) : std::nullopt;
        if (!again)
            state = new ZVMetadataContainerState;
        const ZVDataTableRow tableRow = again ? std::move(*again) : state->renderTableRow(parameters);
        for (const ZVRowComponent& cell : tableRow.cells) {
            if (QWidget* widget = cell.widget()) {
                if (widget->parent() != row)
                    widget->setParent(row);
                cells << widget;
            } else {
                cells << nullptr;
            }
        }
        if (cells.size() != columns.size())
            qCWarning(lcZVRecordList) << "row" << id << "has" << cells.size() << "cells for" << columns.size()
                                      << "columns";
        while (cells.size() < columns.size())
            cells << nullptr;
    } else {
        std::optional<ZVDataGridRow> again = state ? state->renderGridRowAgain(parameters) : std::nullopt;
        if (!again)
            state = new ZVMetadataContainerState;
        const ZVDataGridRow gridRow = again ? std::move(*again) : state->renderGridRow(parameters);
        for (const ZVRecordListColumn& column : columns) {
            const ZVDataGridCell* cell = gridRow.cell(column.field);
            QWidget* widget = cell ? cell->component.widget() : nullptr;
            if (widget && widget->parent() != row)
                widget->setParent(row);
            cells << widget;
        }
        // Cells no column shows go with the row.
        for (const auto& [name, cell] : gridRow.cells()) {
            if (QWidget* widget = cell.component.widget(); widget && !widget->parent()) {
                widget->setParent(row);
                widget->hide();
            }
        }
    }
    state->setParent(row);
    return { cells, state };
}

QWidget* ZVRecordList::makeTile(qsizetype pageIndex)
{
    const DatabaseObject source = m_page.value(pageIndex);
    const DatabaseObject record = prepared(source);
    const QString id = record.recordId();
    const bool isFile = record.isKlass(fileClass);
    const bool shop = isFile && m_parameters.viewtype == ViewType::shop;
    const bool selected = isSelected(id);
    QPointer<ZVRecordList> self(this);
    const auto toggle = [self, id] {
        if (self)
            self->_ON_SelectChanged(id, !self->isSelected(id));
    };

    auto* tile = new RecordTile(toggle);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(8, 8, 8, 8);
    auto* header = new QHBoxLayout;
    header->setSpacing(10);
    const auto checkBox = [self, id, selected] {
        ZVCheckBoxOptions options;
        options.onChanged = [self, id](bool value) {
            if (self)
                self->_ON_SelectChanged(id, value);
        };
        auto* box = new ZVCheckBox(selected, options);
        box->setObjectName(QStringLiteral("tileCheckBox"));
        return box;
    };
    const auto contentIcon = [self, id, source] {
        return new ZVFileContentIcon(
            id, [self, source] { return self ? self->_ON_FileContentClick(source) : QtFuture::makeReadyFuture(); });
    };
    const auto infoIcon = [self, id, record] {
        return new ZVItemInfoIcon(record, [self, id] {
            if (self)
                self->_ON_InfoClick(id);
        });
    };
    if (!isFile) {
        header->addWidget(new ZVResourceLockIcon(id));
        if (m_parameters.multipleSelect)
            header->addWidget(checkBox());
        auto* heading = new ZVHeading([name = record.name()] { return name; }, record.isNotActive(),
            m_parameters.multipleSelect ? std::optional<double>(246) : std::nullopt);
        header->addWidget(heading, 1);
        header->addWidget(infoIcon());
    } else if (!shop) {
        header->addWidget(new ZVFileThumbnail(id, 100));
        header->addStretch(1);
        if (m_parameters.multipleSelect)
            header->addWidget(checkBox());
        if (m_parameters.showFileContentIcon)
            header->addWidget(contentIcon());
        if (m_parameters.showResourceLockIcon)
            header->addWidget(new ZVResourceLockIcon(id));
        if (m_parameters.showItemInfoIcon)
            header->addWidget(infoIcon());
    } else {
        if (m_parameters.showFileContentIcon)
            header->addWidget(fixedBox(24));
        header->addStretch(1);
        header->addWidget(new ZVFilePreview(id));
        header->addStretch(1);
        if (m_parameters.showFileContentIcon) {
            if (record.name().toLower().endsWith(QStringLiteral(".pdf")))
                header->addWidget(contentIcon());
            else
                header->addWidget(fixedBox(24));
        }
    }
    column->addLayout(header);

    auto* fields = new QWidget(body);
    auto* fieldsLayout = new QVBoxLayout(fields);
    fieldsLayout->setContentsMargins(0, 0, 0, 0);
    new ZVProvider<ZVFormFieldInfoModel>(fields,
        [shop](QObject*) { return shop ? new ZVFormFieldInfoModel(360, 360) : new ZVFormFieldInfoModel(220, 120); });
    const ZVMetadataContainer::Parameters parameters
        = containerParameters(record, shop ? ViewType::shop : ViewType::tile);
    fieldsLayout->addWidget(new ZVMetadataContainer(parameters, fields));
    ZVMetadataViewerShopItemOrderButton::carryAmounts(fields, m_tileAmounts.value(id));
    column->addWidget(fields);

    auto* card = new ZVCard(body, selected, true, tile);
    auto* layout = new QVBoxLayout(tile);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(card);
    tile->setProperty("recordId", id);
    return tile;
}

void ZVRecordList::keepTileAmounts(const QWidget* tile)
{
    const QHash<QString, QString> amounts = ZVMetadataViewerShopItemOrderButton::amountsIn(tile);
    if (amounts.isEmpty())
        return;
    QHash<QString, QString>& kept = m_tileAmounts[tile->property("recordId").toString()];
    for (auto amount = amounts.cbegin(); amount != amounts.cend(); ++amount)
        kept.insert(amount.key(), amount.value());
}

// The views

QList<ZVRecordListColumn> ZVRecordList::gridColumns() const
{
    QList<ZVRecordListColumn> columns;
    MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    const bool dutch = MelvaneText::of(this).isDutch();
    if (m_parameters.showResourceLockIcon)
        columns << ZVRecordListColumn {
            .field = ZVDataGridRow::resourceLockIcon, .width = 42, .frozen = ZVRecordListColumn::Frozen::start
        };
    const QString sortField = m_gridSortField.value_or(m_preparedSortField);
    for (const QString& name : fieldsToRender()) {
        ZVRecordListColumn column;
        column.field = name;
        column.isField = true;
        const std::optional<DatabaseObject> definition = definitionOf(name);
        if (!definition) {
            column.title = systemFieldTitle(name, dutch);
        } else {
            column.title = providers && providers->shortLabelProvider ? providers->shortLabelProvider(*definition)
                                                                      : definition->name();
            column.sortable = true;
            if (definition->name() == QLatin1String("name")) {
                column.frozen = ZVRecordListColumn::Frozen::start;
                column.checkBoxes = m_parameters.multipleSelect;
            } else {
                column.centred = definition->valueType() == QLatin1String("Boolean");
            }
        }
        columns << column;
    }
    if (qobject_cast<FoldersStore*>(m_parameters.datastore))
        columns << ZVRecordListColumn { .field = ZVDataGridRow::folderChildItemsIndicator, .width = 52 };
    if (m_parameters.showFileContentIcon)
        columns << ZVRecordListColumn {
            .field = ZVDataGridRow::fileContentIcon, .width = 52, .frozen = ZVRecordListColumn::Frozen::end
        };
    if (m_parameters.showItemInfoIcon)
        columns << ZVRecordListColumn {
            .field = ZVDataGridRow::itemInfoIcon, .width = 52, .frozen = ZVRecordListColumn::Frozen::end
        };
    Q_UNUSED(sortField)
    return columns;
}

QList<ZVRecordListColumn> ZVRecordList::tableColumns() const
{
    QList<ZVRecordListColumn> columns;
    MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    const bool dutch = MelvaneText::of(this).isDutch();
    if (m_parameters.showResourceLockIcon)
        columns << ZVRecordListColumn { .field = ZVDataGridRow::resourceLockIcon, .width = 42 };
    for (const QString& name : fieldsToRender()) {
        ZVRecordListColumn column;
        column.field = name;
        column.isField = true;
        column.width = m_measuredWidths.value(name, 0);
        const std::optional<DatabaseObject> definition = definitionOf(name);
        if (!definition) {
            column.title = systemFieldTitle(name, dutch);
        } else {
            const auto label = m_parameters.labelProvider
                ? m_parameters.labelProvider
                : (providers ? providers->shortLabelProvider : std::function<QString(const DatabaseObject&)>());
            const auto tooltip = m_parameters.tooltipProvider
                ? m_parameters.tooltipProvider
                : (providers ? providers->tooltipProvider : std::function<QString(const DatabaseObject&)>());
            column.title = label ? label(*definition) : definition->name();
            column.tooltip = tooltip ? tooltip(*definition) : QString();
        }
        column.sortable = m_parameters.sortable;
        columns << column;
    }
    if (qobject_cast<FoldersStore*>(m_parameters.datastore))
        columns << ZVRecordListColumn { .field = ZVDataGridRow::folderChildItemsIndicator, .width = 52 };
    if (m_parameters.showFileContentIcon)
        columns << ZVRecordListColumn { .field = ZVDataGridRow::fileContentIcon, .width = 52 };
    if (m_parameters.showItemInfoIcon)
        columns << ZVRecordListColumn { .field = ZVDataGridRow::itemInfoIcon, .width = 52 };
    return columns;
}

void ZVRecordList::buildView()
{
    QWidget* previous = m_content;
    QWidget* next = nullptr;
    ZVRecordGridView* keptGrid = nullptr;
    // The record the keys are on, and how far down the view its row stands, for a grid made anew.
    const auto* oldGrid = qobject_cast<const ZVRecordGridView*>(previous);
    const qsizetype oldCurrent = oldGrid ? oldGrid->currentRow() : -1;
    const QString currentId
        = oldCurrent >= 0 && oldCurrent < m_page.size() ? m_page.at(oldCurrent).recordId() : QString();
    const qint64 currentTop
        = currentId.isEmpty() ? 0 : oldCurrent * ZVRecordGridView::rowHeight - oldGrid->verticalScrollBar()->value();
    if (!m_parameters.ready) {
        next = recordListCentred(new ZVCircularProgressIndicator(QColor(0xFF4CAF50), std::nullopt, 24, 4));
        next->setObjectName(QStringLiteral("progress"));
    } else {
        switch (m_parameters.viewtype) {
        case ViewType::grid:
        case ViewType::table:
            next = buildGridOrTable(m_parameters.viewtype == ViewType::table);
            if (next == previous)
                keptGrid = m_gridView;
            break;
        case ViewType::tile:
        case ViewType::shop:
            next = buildTiles();
            break;
        case ViewType::form:
        case ViewType::list:
        case ViewType::orderLine: {
            auto* label = new QLabel(MelvaneText::of(this).isDutch()
                    ? QStringLiteral("Deze weergave wordt in lijsten niet ondersteund")
                    : QStringLiteral("This view is not supported in lists"));
            label->setTextFormat(Qt::PlainText);
            label->setObjectName(QStringLiteral("notSupported"));
            next = recordListCentred(label);
            break;
        }
        }
        if (m_emptySearchResult && !storeIsEmpty()) {
            if (next != previous)
                delete next;
            keptGrid = nullptr;
            next = recordListCentred(
                new ZVEmptySearchResultAnimation(m_parameters.viewtype, [this](QWidget* context, int count) {
                    return m_parameters.countLabel ? m_parameters.countLabel(context, count) : QString::number(count);
                }));
            next->setObjectName(QStringLiteral("emptySearchResult"));
        }
    }
    if (next != previous) {
        if (!keptGrid) {
            m_gridView = qobject_cast<ZVRecordGridView*>(next);
            if (m_gridView && !currentId.isEmpty()) {
                for (qsizetype i = 0; i < m_page.size(); ++i) {
                    if (m_page.at(i).recordId() == currentId) {
                        m_gridView->placeCurrentRow(i, currentTop);
                        break;
                    }
                }
            }
        }
        if (!qobject_cast<ZVRecordTileView*>(next)) {
            m_tileView = nullptr;
            m_tileKey.clear();
        }
        layout()->addWidget(next);
        // The keys stay in the list when what it shows is made anew: the list holds them until the new grid shows,
        // which then takes them.
        const QWidget* focus = zvKeysHolder(this);
        if (focus && (focus == this || focus == previous || (previous && previous->isAncestorOf(focus)))) {
            setFocus(Qt::OtherFocusReason);
            if (next->focusPolicy() & Qt::TabFocus) {
                ZVKeysHandOver::start(this, next, { .take = [](QWidget* view) {
                    auto* grid = qobject_cast<ZVRecordGridView*>(view);
                    grid ? grid->takeKeys() : view->setFocus(Qt::OtherFocusReason);
                } });
            }
        }
        if (auto* tiles = qobject_cast<ZVRecordTileView*>(previous)) {
            for (qsizetype i = 0; i < tiles->count(); ++i) {
                if (const QWidget* tile = tiles->tileAt(i))
                    keepTileAmounts(tile);
            }
        }
        if (previous) {
            previous->hide();
            previous->deleteLater();
        }
        m_content = next;
    }
    // A list shown with a record chosen beforehand starts the keyboard at that record's row.
    // Without a chosen record the page is not searched: reading every row's id costs a folder of many thousands
    // more than its first paint.
    if (m_gridView && m_gridView->currentRow() < 0) {
        const QStringList chosen = selectedIds();
        const QSet<QString> ids(chosen.cbegin(), chosen.cend());
        for (qsizetype i = 0; !ids.isEmpty() && i < m_page.size(); ++i) {
            if (ids.contains(m_page.at(i).recordId())) {
                m_gridView->setCurrentRow(i);
                break;
            }
        }
    }
    reportShownSelectionWhenChanged();
    emit built();
}

QWidget* ZVRecordList::buildGridOrTable(bool table)
{
    const QList<DatabaseObject>& filtered = filteredRecords();
    m_filteredCount = filtered.size();
    notifyCount(m_filteredCount);
    DataPagingStore* paging = m_parameters.datapaging;
    // The page is cut and sorted again only when what it comes from changed: a tap rebuilds the view too.
    const PageSource pageSource { m_filteredMade, paging ? paging->currentPage : 0, paging ? paging->pageLength : -1,
        table ? std::nullopt : m_gridSortField, m_gridSortAscending };
    const bool samePage = pageSource == m_pageSource;
    const bool otherPage = pageSource.page != m_pageSource.page || pageSource.length != m_pageSource.length;
    m_pageSource = pageSource;
    const qsizetype pageStart = paging ? qsizetype(paging->currentPage * paging->pageLength) : 0;
    if (!samePage && paging) {
        m_page = pageStart < filtered.size() ? filtered.mid(pageStart, paging->pageLength) : QList<DatabaseObject>();
    } else if (!samePage) {
        m_page = filtered;
    }
    if (!table && m_gridSortField && !samePage)
        sortPageByGridField(pageStart);

    if (storeIsEmpty()) {
        auto* empty = new ZVEmptyListAnimation(m_parameters.viewtype, [this](QWidget* context, int count) {
            return m_parameters.countLabel ? m_parameters.countLabel(context, count) : QString::number(count);
        });
        empty->setObjectName(QStringLiteral("emptyList"));
        return recordListCentred(empty);
    }

    QList<ZVRecordListColumn> columns;
    int sortColumn = -1;
    bool ascending = m_sortAscending;
    const QStringList fields = fieldsToRender();
    qCDebug(lcZVRecordList).noquote() << "ZVRecordList Headers: " << fields.size() << ", " << fields;
    if (table) {
        // The measuring row: what the widest row would need, laid out but not shown.
        if (!m_measure) {
            auto* row = new QWidget;
            auto* line = new QHBoxLayout(row);
            line->setContentsMargins(0, 0, 0, 0);
            line->setSpacing(0);
            line->addSpacing(160);
            line->addWidget(new ZVCheckBox(false));
            line->addWidget(new ZVResourceLockIcon(QString()));
            line->addWidget(new ZVFileContentIcon(QString(), [] { return QtFuture::makeReadyFuture(); }));
            line->addWidget(new ZVItemInfoIcon(DatabaseObject(), [] {}));
            MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
            const bool dutch = MelvaneText::of(this).isDutch();
            // Measured while the records were gathered, when every one of them is shown.
            const bool measured = m_measuredTexts && m_measuredTexts->sortedRebuild == m_sortedRebuilds
                && m_measuredTexts->fields == fields && m_filteredWhole;
            const QHash<QString, QString> longestTexts
                = measured ? m_measuredTexts->longest : longestTextValues(filtered, fields);
            m_measuredTexts.reset();
            QHash<QString, QWidget*> labels;
            for (const QString& name : fields) {
                const std::optional<DatabaseObject> definition = definitionOf(name);
                QWidget* label = nullptr;
                if (!definition) {
                    label = new ZVText(systemFieldTitle(name, dutch));
                } else {
                    DatabaseObject def = *definition;
                    const auto provider = m_parameters.labelProvider
                        ? m_parameters.labelProvider
                        : (providers ? providers->labelProvider : std::function<QString(const DatabaseObject&)>());
                    QString longest = provider ? provider(def) : def.name();
                    if (def.inputType() == QLatin1String("ComboBox")) {
                        const JsonValue options = def.settings()[QStringLiteral("objects")];
                        if (options.isList()) {
                            for (const JsonValue& option : *options.toList()) {
                                const QString text
                                    = Intl::translationFromJsonString(option.toObject()[QStringLiteral("label")]);
                                if (text.size() > longest.size())
                                    longest = text;
                            }
                        }
                    } else if (def.inputType() == QLatin1String("TextInput")) {
                        const QString text = longestTexts.value(name);
                        if (text.size() > longest.size())
                            longest = text;
                    } else if (def.inputType() == QLatin1String("PersistTime")) {
                        // A time's text has the same shape whatever its value: the column holds any of them.
                        const QString text = timeSample(def);
                        if (text.size() > longest.size())
                            longest = text;
                    }
                    label = new ZVLabel([longest] { return longest; }, ViewType::table);
                }
                auto* indented = new QWidget;
                auto* box = new QHBoxLayout(indented);
                box->setContentsMargins(40, 0, 0, 0);
                box->addWidget(label);
                line->addWidget(indented);
                labels.insert(name, indented);
            }
            const auto widthsOf = [labels] {
                QHash<QString, int> widths;
                for (auto it = labels.cbegin(); it != labels.cend(); ++it)
                    widths.insert(
                        it.key(), std::max({ it.value()->sizeHint().width(), it.value()->minimumWidth(), 60 }));
                return widths;
            };
            QPointer<ZVRecordList> self(this);
            m_measure = new ZVMeasureSize(row, [self, widthsOf](QSize size) {
                if (!self)
                    return;
                const int screen = self->screen() ? self->screen()->size().width() : size.width();
                qCInfo(lcZVRecordList).noquote() << "ZVRecordList ###### measured:  " << size.width();
                qCInfo(lcZVRecordList).noquote() << "ZVRecordList ###### screen:    " << screen;
                qCInfo(lcZVRecordList).noquote() << "ZVRecordList ###### container: " << self->width();
                self->m_measureReported = true;
                const QHash<QString, int> widths = widthsOf();
                const bool overflows = size.width() > screen || size.width() > self->width();
                if (overflows != self->m_tableOverflows || widths != self->m_measuredWidths) {
                    self->setState([self, overflows, widths] {
                        self->m_tableOverflows = overflows;
                        self->m_measuredWidths = widths;
                    });
                }
            });
            m_measure->setParent(this);
            m_measure->setAttribute(Qt::WA_TransparentForMouseEvents);
            // Nor does Tab reach its controls, those it makes later included: the user would see no focus anywhere.
            m_measure->setEnabled(false);
            // A table cell's label fades what does not fit and asks its layout for no width: the row takes each
            // text's full width, in the fonts the list gives it.
            for (QWidget* indented : std::as_const(labels)) {
                const auto* cell = indented->findChild<ZVLabel*>();
                if (cell && cell->textWidth() >= 0)
                    indented->setMinimumWidth(40 + cell->textWidth());
            }
            m_measure->adjustSize();
            // Off stage: laid out at its full width, never in the way.
            m_measure->move(-m_measure->width() - 100, 0);
            m_measure->show();
            // The labels are polished and sized now: the first table gets its widths at once rather than a second
            // table after the report. A row wider than the screen overflows whatever width the list gets.
            if (m_measuredWidths.isEmpty())
                m_measuredWidths = widthsOf();
            if (!m_measureReported && screen() && m_measure->width() > screen()->size().width())
                m_tableOverflows = true;
        }
        columns = tableColumns();
        if (m_parameters.sortable) {
            sortColumn = m_sortColumn;
        }
    } else {
        columns = gridColumns();
        const QString marked = m_gridSortField.value_or(m_preparedSortField);
        if (m_gridSortField)
            ascending = m_gridSortAscending;
        for (qsizetype i = 0; i < columns.size(); ++i) {
            if (columns.at(i).isField && columns.at(i).sortable && columns.at(i).field == marked)
                sortColumn = int(i);
        }
    }
    qCDebug(lcZVRecordList).noquote() << "ZVRecordList Got " << columns.size() << " columns";

    ZVRecordGridView::Options options;
    options.columns = columns;
    options.headerHeight = table && !m_parameters.sortable ? 0 : 42;
    options.checkColumn = table && m_parameters.multipleSelect;
    options.multipleSelect = m_parameters.multipleSelect;
    options.sortColumn = sortColumn;
    options.sortAscending = ascending;
    options.horizontalScroll = table ? (fields.size() >= 2 && m_tableOverflows) : true;
    options.selectedColor = table ? QColor(0xCF, 0xD8, 0xDC) : QColor(0xEC, 0xEF, 0xF1);

    if (m_gridView) {
        const ZVRecordGridView::Options& old = m_gridView->options();
        const bool same = old.headerHeight == options.headerHeight && old.checkColumn == options.checkColumn
            && old.multipleSelect == options.multipleSelect && old.columns.size() == options.columns.size()
            && std::equal(old.columns.cbegin(), old.columns.cend(), options.columns.cbegin(),
                [](const ZVRecordListColumn& a, const ZVRecordListColumn& b) {
                    return a.field == b.field && a.title == b.title && a.width == b.width && a.sortable == b.sortable;
                });
        if (same) {
            ZVRecordGridView::Options kept = old;
            kept.sortColumn = options.sortColumn;
            kept.sortAscending = options.sortAscending;
            kept.horizontalScroll = options.horizontalScroll;
            if (kept.horizontalScroll != old.horizontalScroll) {
                // Sideways scrolling came or went: the view starts afresh, its rows stay.
                m_gridView->verticalScrollBar()->setValue(0);
                m_gridView->horizontalScrollBar()->setValue(0);
            }
            if (kept.sortColumn != old.sortColumn || kept.sortAscending != old.sortAscending
                || kept.horizontalScroll != old.horizontalScroll)
                m_gridView->setOptions(kept);
            else
                m_gridView->reload();
            // Another page opens at its first record, not where the last one was scrolled to.
            if (otherPage)
                m_gridView->startAtTop();
            return m_gridView;
        }
    }

    ZVRecordGridView::Source source;
    source.count = [this] { return m_page.size(); };
    // A row is made again when its record's version, active state or lock changes, so its lock icon follows.
    source.key = [this](qsizetype i) -> QString { return m_page.at(i).getRecordKey(0); };
    source.selected = [this](qsizetype i) { return isSelected(m_page.at(i).recordId()); };
    source.make = [this](qsizetype i, const QList<ZVRecordListColumn>& cols, QWidget* row, QObject* reuse) {
        return makeRow(i, cols, row, reuse);
    };
    ZVRecordGridView::Callbacks callbacks;
    callbacks.onRowTap = [this, table](qsizetype i) {
        const QString id = m_page.value(i).recordId();
        if (id.isEmpty())
            return;
        qCInfo(lcZVRecordList) << (table ? "row tap" : "grid selected") << id;
        _ON_SelectChanged(id, !isSelected(id));
    };
    callbacks.onRowOpen = [this](qsizetype i) {
        const QString id = m_page.value(i).recordId();
        if (id.isEmpty() || !m_parameters.enterOpensInfo || !m_parameters.showItemInfoIcon)
            return false;
        _ON_InfoClick(id);
        return true;
    };
    callbacks.onRowChecked = [this](qsizetype i, bool checked) {
        const QString id = m_page.value(i).recordId();
        qCInfo(lcZVRecordList) << "row checked" << id << checked;
        if (!id.isEmpty())
            _ON_SelectChanged(id, checked);
    };
    callbacks.onCheckAll = [this, table](bool checked) {
        qCInfo(lcZVRecordList) << "check all" << checked;
        if (table) {
            if (m_parameters.onSelectAll)
                m_parameters.onSelectAll(checked);
            else if (m_gridView)
                m_gridView->refreshSelection();
        } else if (checked) {
            doSelectAll();
        } else {
            doSelectNone();
        }
    };
    callbacks.onSortClick = [this, table](int column) {
        if (!m_gridView)
            return;
        const ZVRecordGridView::Options& current = m_gridView->options();
        const bool ascending = column == current.sortColumn ? !current.sortAscending : true;
        if (table)
            _ON_Sort(column, ascending);
        else
            _ON_GridSort(current.columns.at(column).field, ascending);
    };
    callbacks.onFreeTap = [this] {
        if (m_parameters.onTap)
            m_parameters.onTap();
    };
    auto* view = new ZVRecordGridView(source, options, callbacks);
    return view;
}

void ZVRecordList::sortPageByGridField(qsizetype start)
{
    const QString field = *m_gridSortField;
    // Each key is folded once and kept with its sorted record, so that the comparisons are plain ones and a later
    // page or a pushed change folds only what it has not seen.
    if (m_gridKeysField != field || m_gridKeys.size() != m_sortedRecords.size()) {
        m_gridKeys.clear();
        m_gridKeys.reserve(m_sortedRecords.size());
        for (qsizetype i = 0; i < m_sortedRecords.size(); ++i)
            m_gridKeys.appendNone();
        m_gridKeysField = field;
    }
    // Where the kept key of each page record lies, when the page's records have their places in the sorted list.
    std::vector<qsizetype> at;
    if (m_filteredWhole || m_filteredAt.size() >= size_t(start + m_page.size())) {
        at.resize(size_t(m_page.size()));
        for (qsizetype k = 0; k < m_page.size(); ++k)
            at[size_t(k)] = m_filteredWhole ? start + k : m_filteredAt[size_t(start + k)];
    }
    const bool placed = !at.empty() || m_page.isEmpty();
    qsizetype missing = placed ? 0 : m_page.size();
    for (const qsizetype i : at)
        missing += m_gridKeys.has(i) ? 0 : 1;
    // The keys not kept, folded in parts over the records when there are many (reading those records is what takes
    // the time); none for the others.
    const qsizetype parts = missing * 2 > m_page.size() ? partsFor(m_page.size()) : 1;
    std::vector<SortTexts> partKeys(static_cast<size_t>(parts));
    std::vector<QString> scratch(static_cast<size_t>(parts) * 2);
    const auto fold = [&](qsizetype part, qsizetype k, const DatabaseObject& record) {
        SortTexts& keys = partKeys[size_t(part)];
        if (placed && m_gridKeys.has(at[size_t(k)])) {
            keys.appendNone();
            return;
        }
        QString& folded = scratch[size_t(part) * 2];
        folded.resize(0);
        SortTexts::appendCaseFolded(folded, record.getStringView(field, scratch[size_t(part) * 2 + 1]));
        keys.append(folded);
    };
    // A few keys missing are folded without asking for every record ahead.
    if (missing * 2 > m_page.size()) {
        forEachPrefetchedInParts(m_page, parts, fold);
    } else if (missing > 0) {
        for (qsizetype k = 0; k < m_page.size(); ++k)
            fold(0, k, m_page.at(k));
    }
    const SortTexts folded = SortTexts::joined(std::move(partKeys));
    std::vector<qsizetype> order;
    if (placed) {
        for (qsizetype k = 0; k < folded.size(); ++k) {
            if (folded.has(k))
                m_gridKeys.set(at[size_t(k)], folded.at(k));
        }
        order = m_gridKeys.sortedOrderOf(at, m_gridSortAscending);
    } else {
        order = folded.sortedOrder(m_gridSortAscending);
    }
    QList<DatabaseObject> sorted;
    sorted.reserve(m_page.size());
    for (const qsizetype i : order)
        sorted.append(m_page.at(i));
    m_page = std::move(sorted);
}

QWidget* ZVRecordList::buildTiles()
{
    const QList<DatabaseObject>& filtered = filteredRecords();
    m_pageSource = {};
    m_filteredCount = filtered.size();
    notifyCount(m_filteredCount);
    DataPagingStore* paging = m_parameters.datapaging;
    if (paging) {
        const qint64 start = paging->currentPage * paging->pageLength;
        m_page = start < filtered.size() ? filtered.mid(start, paging->pageLength) : QList<DatabaseObject>();
    } else {
        m_page = filtered;
    }
    if (storeIsEmpty()) {
        auto* empty = new ZVEmptyListAnimation(m_parameters.viewtype, [this](QWidget* context, int count) {
            return m_parameters.countLabel ? m_parameters.countLabel(context, count) : QString::number(count);
        });
        empty->setObjectName(QStringLiteral("emptyList"));
        return recordListCentred(empty);
    }
    // The tiles are made anew when the selection mode, the inactive flag, the fields, the page or the page's
    // records (their versions, active states and locks) change; a selection change only remakes the tiles of its
    // records. The count that the paging store learns after the first build changes none of them.
    QString key = QString::number(m_parameters.multipleSelect) + QString::number(m_parameters.showInactive)
        + m_parameters.fields.join(u',') + u'|' + QString::number(paging ? paging->currentPage : 0) + u'/'
        + QString::number(paging ? paging->pageLength : -1) + u'|' + QString::number(int(m_parameters.viewtype));
    for (const DatabaseObject& record : std::as_const(m_page))
        key += record.getRecordKey(0) + u',';
    if (m_tileView && key == m_tileKey)
        return m_tileView;
    m_tileKey = key;
    QPointer<ZVRecordList> self(this);
    auto* view = new ZVRecordTileView(
        m_page.size(), [self](qsizetype i) { return self ? self->makeTile(i) : nullptr; },
        [self] {
            if (self && self->m_parameters.onTap)
                self->m_parameters.onTap();
        });
    view->setOnTileGoing([self](const QWidget* tile) {
        if (self)
            self->keepTileAmounts(tile);
    });
    // A tile shows its record's selection: it is made again when the flag changes.
    QPointer<ZVRecordTileView> tiles(view);
    connect(this, &ZVRecordList::selectionFlagChanged, view, [self, tiles](const QString& id, bool) {
        if (!self || !tiles)
            return;
        for (qsizetype i = 0; i < self->m_page.size(); ++i) {
            if (self->m_page.at(i).recordId() == id)
                tiles->rebuildTile(i);
        }
    });
    m_tileView = view;
    return view;
}
