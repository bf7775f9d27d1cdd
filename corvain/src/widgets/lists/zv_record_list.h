#pragma once

#include "core/flux/key_table.h"
#include "core/flux/record_id_index.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"
#include "widgets/lists/sort_texts.h"
#include "widgets/lists/zv_record_list_columns.h"

#include "pkg_core_vantle/enums/view_type.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store_watcher.h"

#include <QFuture>
#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcZVRecordList)

class DataPagingStore;
class VisibilityProvider;
class EntityStore;
class RecordListStore;
class ZVStore;
class MetadataDefinitionsStore;
class ZVMetadataContainerState;
struct ZVMetadataContainerParameters;
class ZVOneShotTimer;
class ZVRecordGridView;
class ZVUserModel;
class ZVRecordTileView;
class ZVTimerSource;

// What a host gives its record list; fixed for one configuration, a host changes it with setParameters.
struct ZVRecordListParameters
{
    // Applied to every record before sorting, once per rebuild of the sorted list.
    std::function<DatabaseObject(DatabaseObject)> transformRecord {};
    // Only the children of a real parent record are listed.
    std::optional<DatabaseObject> parent {};
    EntityStore* datastore = nullptr;
    // A store that keeps a list of its own (batch jobs, log entries), listed when there is no entity store.
    RecordListStore* liststore = nullptr;
    // Without one the list shows all records on one page.
    DataPagingStore* datapaging = nullptr;
    std::function<QString(const DatabaseObject& definition)> labelProvider {};
    std::function<QString(const DatabaseObject& definition)> tooltipProvider {};
    ViewType viewtype = ViewType::table;
    QString componentId;
    std::function<QString(QWidget* context, qint64 count)> countLabel {};
    bool showInactive = false;
    bool showSystemFields = false;
    bool ready = true;
    bool showFileContentIcon = false;
    bool showItemInfoIcon = false;
    // Enter on the row the arrows chose opens it as its info icon does, for lists whose selection serves nothing;
    // elsewhere Enter selects the row, as Space does.
    bool enterOpensInfo = false;
    bool showResourceLockIcon = false;
    bool sortable = false;
    bool multipleSelect = false;
    bool sortAscending = true;
    QStringList fields {};
    QStringList excludedFields {};
    QStringList fixedFields {};
    QStringList selectedIds {};
    QStringList ensuredDefinitions {};
    QString rootFolder {};
    std::function<void(const QString& id)> onInfoClick {};
    std::function<void(const QString& id)> onChildFoldersClick {};
    std::function<void(const QStringList& selectedIds)> onSelectionChanged {};
    // Gives the work it starts: the file's content button is busy until it has finished.
    std::function<QFuture<void>(const QString& id, const QString& name, const QString& contentType)>
        onFileContentClick {};
    std::function<void()> onTap {};
    std::function<void(bool checked)> onSelectAll {};
    ZVListFilteringMixin::RecordFilter regioFilterImpl {};
    ZVListFilteringMixin::RecordFilter sheetFilterImpl {};
    ZVListFilteringMixin::RecordFilter simpleFilterImpl {};
    QList<DatabaseObject> fakeMetadataDefinitions {};
    // Where the 300 ms count timer comes from; the default source when none is given.
    ZVTimerSource* timers = nullptr;
};

// The one generic list of an entity store's records: a data grid, a data table, tiles or shop tiles. It sorts,
// filters, pages and selects the records, follows the store and the server's creation and deletion pushes, and
// reports its count to its paging store and the status line. Hosts keep a pointer and call its operations.
//
// The store's cached records are never changed: rows and tiles are prepared on copies, and the sort values live
// beside the record objects in the sorted list.
class ZVRecordList : public QWidget, public ZVStoreWatcherMixin, public ZVListFilteringMixin
{
    Q_OBJECT

public:
    using Parameters = ZVRecordListParameters;

    explicit ZVRecordList(Parameters parameters, QWidget* parent = nullptr);
    ~ZVRecordList() override;

    [[nodiscard]] const Parameters& parameters() const { return m_parameters; }
    // The host's new configuration (a rebuild of the list with new parameters).
    void setParameters(Parameters parameters);

    [[nodiscard]] EntityStore* datastore() const { return m_parameters.datastore; }
    void doRedraw();
    void doSelect(const QString& id, bool select = true, bool updateState = true);
    void doSelectAll();
    void doSelectNone(bool updateState = true);
    void doSelectInverted();
    [[nodiscard]] QStringList getFilteredIds();
    [[nodiscard]] QStringList getUnfilteredIds(const RecordFilter& listFilterImpl = {});
    // The clicked field; the first field when the remembered column lies outside the fields, "" without fields.
    [[nodiscard]] QString getOrderBy() const;

    // The selected ids in the order they were first met.
    [[nodiscard]] QStringList selectedIds() const;
    // Those of them that the list filters and the inactive filter let through: what the user can see selected,
    // and what the host is told. A filter that hides a selected record leaves its tick for when it shows again.
    [[nodiscard]] QStringList shownSelectedIds();
    [[nodiscard]] bool isSelected(const QString& id) const;
    [[nodiscard]] QStringList fieldsToRender() const;
    [[nodiscard]] const QList<DatabaseObject>& sortedRecords() const { return m_sortedRecords; }
    // The sort value of the sorted list's record at index, as the last sort made it.
    [[nodiscard]] QString sortValueAt(qsizetype index) const;
    [[nodiscard]] const QString& preparedSortField() const { return m_preparedSortField; }
    [[nodiscard]] bool isEmptySearchResult() const { return m_emptySearchResult; }
    [[nodiscard]] bool tableOverflows() const { return m_tableOverflows; }
    [[nodiscard]] bool sortAscending() const { return m_sortAscending; }
    [[nodiscard]] int sortColumn() const { return m_sortColumn; }
    // The records of the page now shown.
    [[nodiscard]] const QList<DatabaseObject>& pageRecords() const { return m_page; }
    [[nodiscard]] qint64 filteredCount() const { return m_filteredCount; }
    // The count waiting for the 300 ms timer; none when nothing is pending.
    [[nodiscard]] std::optional<qint64> pendingCount() const;
    [[nodiscard]] int sortedRebuildCount() const { return m_sortedRebuilds; }
    // No rebuild waits, and a table has been measured.
    [[nodiscard]] bool isSettled() const;

    // The view now shown: one of these is set, or neither (spinner, empty list, "not supported").
    [[nodiscard]] ZVRecordGridView* gridView() const { return m_gridView; }
    [[nodiscard]] ZVRecordTileView* tileView() const { return m_tileView; }
    [[nodiscard]] QWidget* content() const { return m_content; }

    // The columns of the grid and the table views, in order.
    [[nodiscard]] QList<ZVRecordListColumn> gridColumns() const;
    [[nodiscard]] QList<ZVRecordListColumn> tableColumns() const;

    // The table's sort callback: columnIndex counts the table's columns (the lock column too).
    void _ON_Sort(int columnIndex, bool ascending);
    // The grid sorts the rows of its page by the clicked column.
    void _ON_GridSort(const QString& field, bool ascending);
    // A tap or check-box change of one record by the user.
    void _ON_SelectChanged(const QString& id, bool selected);
    void _ON_InfoClick(const QString& id);
    void _ON_ChildFoldersClick(const QString& id);
    QFuture<void> _ON_FileContentClick(const DatabaseObject& record);
    void _KW_EntityCreated(const JsonObjectV2& payload);
    void _KW_EntityDeleted(const JsonObjectV2& payload);

    // A copy of the record made ready for its row or tile: ensured definitions added, a definition's settings
    // spread to its top level.
    [[nodiscard]] DatabaseObject prepared(const DatabaseObject& record) const;
    // The cells of a page record's table or grid row in column order, made children of row, and the unmounted
    // container state that made them (a child of row as well). reuse: the state of a recycled row's earlier
    // record, whose field components show this record where they can.
    [[nodiscard]] std::pair<QList<QWidget*>, QObject*> makeRow(
        qsizetype pageIndex, const QList<ZVRecordListColumn>& columns, QWidget* row, QObject* reuse = nullptr);
    // The tile of a page record.
    [[nodiscard]] QWidget* makeTile(qsizetype pageIndex);
    // Keeps the amounts that the user set on a tile that goes, for the tile made anew for its record.
    void keepTileAmounts(const QWidget* tile);

    // Sort text of a value (lower-cased, "@" for none).
    [[nodiscard]] static QString sortText(const JsonValue& value);

signals:
    // A record's selection flag changed; tiles follow their record's flag.
    void selectionFlagChanged(const QString& id, bool selected);
    // After every build of the view.
    void built();

protected:
    void handleStoreChanged(ZVStore* store) override;
    void rebuild() override;
    // The headers and the count are made again in the new language.
    void changeEvent(QEvent* event) override;

private:
    // Eight bytes: a list of a hundred thousand records keeps one for each.
    struct SelectionEntry
    {
        quint64 order : 40 = 0;
        // The last selection upkeep that met the record; 0 for none.
        quint64 met : 23 = 0;
        quint64 selected : 1 = 0;
    };
    static constexpr quint32 lastUpkeepRound = (quint32(1) << 23) - 1;
    // What the list reads of a sorted record beside its sort text, in the same pass over the record.
    struct RecordFacts
    {
        // The id as the selection keys it (RecordIdIndex::numericKey); an id of another form is read again.
        quint64 idKey = 0;
        // The low half of the record's version: enough to tell that the record changed.
        quint32 version = 0;
        bool hasId : 1 = false;
        bool numericId : 1 = false;
        bool parentMatches : 1 = true;
        bool hasUserGroups : 1 = false;
        bool active : 1 = true;
        // While m_keptValid: whether the record passed the restriction (parent, customer, user groups).
        bool kept : 1 = false;
        // Against the session's customer the facts were read for (m_factsCustomer): the record is that customer,
        // its customer field names it, and it belongs to another one by the own-customer rule.
        bool isSessionCustomer : 1 = false;
        bool ofSessionCustomer : 1 = false;
        bool otherCustomer : 1 = false;
    };
    static_assert(sizeof(SelectionEntry) == 8 && sizeof(RecordFacts) == 16);

    void subscribePushes();
    void unsubscribePushes();
    void _updateSortedRecords();
    // The store's records under the parent, in no order unless the sort values depend on it.
    [[nodiscard]] QList<DatabaseObject> recordsToSort() const;
    // The edition's visibility rules that hide values of the order-by field; none for the built-in provider.
    [[nodiscard]] std::shared_ptr<VisibilityProvider> hidingProvider(const QString& orderBy) const;
    // A sort click: the same records in the new order.
    void resortRecords();
    // Where the records handed to installSorted come from.
    enum class Origin
    {
        // The store, just now: their facts are fresh, the restriction is still to be decided.
        store,
        // The sorted list, to be put in a new order: their facts stay as they are.
        sortedList,
    };
    // Sorts the records by their values (preparing those missing) and makes them the sorted list with their facts.
    void installSorted(QList<DatabaseObject> records, SortTexts values, std::vector<RecordFacts> facts, Origin origin);
    // What the list reads of a record; the restriction is decided later, over all records.
    [[nodiscard]] RecordFacts factsOf(const DatabaseObject& record, const std::optional<QString>& parentId) const;
    [[nodiscard]] static quint32 versionStamp(qint64 version) { return quint32(quint64(version)); }
    // The facts of every sorted record read again, each keeping the version its sort value was made for.
    void readFacts();
    // Decides each sorted record's restriction from its facts.
    void decideKept();
    // The parent the restriction keeps the children of; none when the parent is not a real record.
    [[nodiscard]] std::optional<QString> restrictionParentId() const;
    // Follows the record cache for the records of the listed class that change.
    void followCache();
    void stopFollowingCache();
    // Brings the sorted list up to date with the records that changed in the cache since it was made, removing each
    // and inserting it where its value belongs; whether the store lists it is asked of that record alone. False when
    // the list has to be made whole instead: too many changes, a cleared cache, a sort rule that looks at all
    // records, or a count that does not match the store's.
    [[nodiscard]] bool applyCacheChanges();
    // Where the sorted list holds the record with the id, or with the map when given; -1 when it holds neither.
    [[nodiscard]] qsizetype sortedIndexOf(const QString& id, const JsonMap* map) const;
    [[nodiscard]] QStringList fieldsToRender(bool withSystemFields) const;
    [[nodiscard]] QStringList systemFieldNames() const;
    [[nodiscard]] QStringList systemFieldNamesOf(const QList<DatabaseObject>& records) const;
    [[nodiscard]] std::optional<QString> systemFieldsParentId() const;
    [[nodiscard]] bool systemFieldsKept() const;
    // Fills in the values missing.
    void prepareSortValues(const QList<DatabaseObject>& records, SortTexts& values);
    // The same without taking note of the field; true when the values depend on other records than their own.
    bool makeSortValues(const QList<DatabaseObject>& records, SortTexts& values, const QString& orderBy) const;
    // Where a record with the sort value goes in the sorted list: after its equals. The values of the sorted
    // records are made again as the search meets them; they are not kept, a folder of many thousands would hold
    // one beside each record.
    [[nodiscard]] qsizetype sortedUpperBound(QStringView value, bool ascending) const;
    // Whether each record's sort value stands on its own, and can be made as the record is read.
    [[nodiscard]] bool ownSortValues(const QString& orderBy) const;
    // The sort value of one record, where it does not depend on the other records; made in scratch.
    [[nodiscard]] QStringView sortValueOf(const DatabaseObject& record, const JsonKey& orderBy, QString& scratch) const;
    [[nodiscard]] QList<DatabaseObject> filterChain(const QList<DatabaseObject>& records);
    // The list filters and the inactive filter over what passed the restriction.
    [[nodiscard]] QList<DatabaseObject> finishChain(const QList<DatabaseObject>& records, QList<DatabaseObject> passed);
    // The next build filters everything again, with the selection upkeep.
    void invalidateFiltered();
    // The sorted records through the filter chain with the selection kept up to date, made again only after the
    // records, the parameters, a redraw or a host's selection call changed them: paging, taps and measuring reuse it.
    [[nodiscard]] const QList<DatabaseObject>& filteredRecords();
    [[nodiscard]] QList<DatabaseObject> restricted(const QList<DatabaseObject>& records) const;
    // The restriction beyond the parent: the customer rule, which the class of the first record under the parent
    // decides, and the user groups.
    struct Restriction
    {
        bool customers = false;
        bool users = false;
        // Records of another customer than the session's are left out (every user but the maker's).
        bool ownCustomerOnly = false;
        QString customerId;
        const ZVUserModel* member = nullptr;
        // Whether a record under the parent passes; without mayHaveGroups its user groups are not read.
        [[nodiscard]] bool keeps(const DatabaseObject& record, bool mayHaveGroups = true) const;
        // The same from facts read against customerId: the record itself is read only for its user groups, or to
        // tell why it is left out.
        [[nodiscard]] bool keeps(const DatabaseObject& record, const RecordFacts& facts) const;
    };
    [[nodiscard]] static Restriction restrictionFor(const DatabaseObject* firstUnderParent);
    // The customer the restriction compares with; none without a session.
    [[nodiscard]] static QString sessionCustomerId();
    // The grid's page, which starts at start in the filtered records, in the order of the clicked column.
    void sortPageByGridField(qsizetype start);
    // Brings the selection in line with the sorted records that passed the restriction.
    void selectionUpkeep();
    // A selected record left the list by the upkeep, which tells nobody.
    void leftSilently(const QString& id);
    void selectionUpdate(const QString& id, bool selected);
    // A deleted record's flag goes and the host is told, when it was selected.
    void deselectDeleted(const QString& id);
    void setFlag(const QString& id, bool selected);
    // Sets each filtered record's flag to flagOf(id), then reports the selection once.
    void flagFilteredRecords(const std::function<bool(const QString& id)>& flagOf);
    void reportSelection();
    // Tells the host once more when a new filtering changed which selected records can be seen.
    void reportShownSelectionWhenChanged();
    void notifyCount(qint64 count);
    void deliverCount(qint64 count, bool mounted);
    [[nodiscard]] QString statusText(qint64 count);
    void buildView();
    [[nodiscard]] QWidget* buildGridOrTable(bool table);
    [[nodiscard]] QWidget* buildTiles();
    // What the container of a row or tile is given.
    [[nodiscard]] ZVMetadataContainerParameters containerParameters(const DatabaseObject& record, ViewType view) const;
    [[nodiscard]] bool storeIsEmpty() const;
    // The store listed, and all its records (under the parent, for an entity store).
    [[nodiscard]] ZVStore* source() const;
    [[nodiscard]] QList<DatabaseObject> storeRecords() const;
    // The same records in no particular order.
    [[nodiscard]] QList<DatabaseObject> unsortedStoreRecords() const;
    [[nodiscard]] std::optional<DatabaseObject> definitionOf(const QString& name) const;
    [[nodiscard]] MetadataDefinitionsStore* definitions() const;
    [[nodiscard]] QString storeClassName() const;
    [[nodiscard]] ZVTimerSource* timers() const;
    void updateCheckMarks(const std::optional<QString>& only = std::nullopt);

    Parameters m_parameters;
    bool m_sortAscending = true;
    int m_sortColumn = 0;
    int m_sortColumnOffset = 0;
    QList<DatabaseObject> m_sortedRecords;
    std::vector<RecordFacts> m_facts;
    // The session's customer the facts' customer bits were read against.
    QString m_factsCustomer;
    // The facts hold the restriction's verdicts, which the records' order does not change.
    bool m_keptValid = false;
    // The facts were read since the records or the parameters last changed: the next filtering need not read them.
    bool m_factsFresh = false;
    // The prepared values depend on other records than their own.
    bool m_sortNeedsAll = false;
    // The system fields found on the store's records, kept until the cache changes: every row and tile asks.
    struct SystemFields
    {
        const void* store;
        quint64 generation;
        std::optional<QString> parentId;
        QStringList names;
    };
    mutable std::optional<SystemFields> m_systemFields;
    QString m_preparedSortField;
    std::optional<QString> m_gridSortField;
    bool m_gridSortAscending = true;
    bool m_emptySearchResult = false;
    bool m_tableOverflows = false;
    RecordIdIndex<SelectionEntry, KeyTable<SelectionEntry>> m_selection;
    // How many of its entries are selected.
    qsizetype m_selectedCount = 0;
    // What the host was last told.
    std::optional<QStringList> m_reportedSelection;
    quint64 m_selectionCheckedAt = 0;
    quint64 m_selectionOrder = 0;
    quint32 m_upkeepRound = 0;
    std::optional<QList<DatabaseObject>> m_filtered;
    // Where each filtered record lies in the sorted list: all of it in its order, or the places listed; neither
    // when list filters made the filtered list.
    bool m_filteredWhole = false;
    std::vector<qsizetype> m_filteredAt;
    // The folded texts of m_gridKeysField that the grid's page is sorted by, parallel to m_sortedRecords while they
    // are the same records; made as pages need them.
    SortTexts m_gridKeys;
    QString m_gridKeysField;
    bool m_filteredEmptySearch = false;
    QList<DatabaseObject> m_page;
    // What the grid's or table's page was cut from; the filtered list counts its makings.
    struct PageSource
    {
        quint64 filtered = 0;
        qint64 page = 0;
        qint64 length = -1;
        std::optional<QString> gridSortField;
        bool gridSortAscending = true;
        bool operator==(const PageSource&) const = default;
    };
    PageSource m_pageSource;
    quint64 m_filteredMade = 0;
    qint64 m_filteredCount = 0;
    int m_sortedRebuilds = 0;
    std::unique_ptr<ZVOneShotTimer> m_countTimer;
    std::optional<qint64> m_pendingCount;
    QPointer<DataPagingStore> m_watchedPaging;
    // The ids of the listed class that changed in the cache since the sorted list was made; none once there were
    // too many to follow one by one, or the cache was cleared.
    static constexpr qsizetype maxCacheChanges = 64;
    std::optional<QSet<QString>> m_changedIds;
    std::vector<ZVActionSubscription> m_cacheSubscriptions;
    VertxHandler m_created;
    VertxHandler m_deleted;
    VertxHandler m_publicCreated;
    VertxHandler m_publicDeleted;
    QPointer<QWidget> m_content;
    QPointer<ZVRecordGridView> m_gridView;
    QPointer<ZVRecordTileView> m_tileView;
    QString m_tileKey;
    // The amounts the user set on a record's tile, by record id and field: a tile made anew for the record shows
    // them again.
    QHash<QString, QHash<QString, QString>> m_tileAmounts;
    QPointer<QWidget> m_measure;
    // The longest text of each field over the sorted records as they were gathered, for the measuring row.
    struct MeasuredTexts
    {
        QStringList fields;
        QHash<QString, QString> longest;
        int sortedRebuild = 0;
    };
    std::optional<MeasuredTexts> m_measuredTexts;
    QHash<QString, int> m_measuredWidths;
    bool m_measureReported = false;
};
