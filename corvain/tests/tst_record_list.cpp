// The record list against the loopback server, logged in as demo: the small test folder "Lijsttest" with its eight
// notes (numbers as text, one without a number, one inactive, one of a group, one lacking a definition).

#include "metadata_session.h"

#include "core/flux/cards_store.h"
#include "core/flux/customers_store.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "l10n/melvane_text.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/input/zv_check_box.h"
#include "pkg_widgets/misc/focus_cycle.h"
#include "pkg_widgets/misc/zv_delayed_builder.h"
#include "pkg_widgets/misc/zv_keys_place.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QThreadPool>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

namespace {

// A bare grid's rows: one for each of keys, which the test may change before a reload; no cells, none selected.
ZVRecordGridView::Source sourceOver(const QStringList& keys)
{
    ZVRecordGridView::Source source;
    source.count = [&keys] { return keys.size(); };
    source.key = [&keys](qsizetype index) { return keys.at(index); };
    source.selected = [](qsizetype) { return false; };
    source.make = [](qsizetype, const QList<ZVRecordListColumn>&, QWidget*, QObject*) {
        return std::pair<QList<QWidget*>, QObject*> {};
    };
    return source;
}

// The row a tap or Space was on goes to tapped.
ZVRecordGridView::Callbacks tapsInto(qsizetype& tapped)
{
    ZVRecordGridView::Callbacks callbacks;
    callbacks.onRowTap = [&tapped](qsizetype index) { tapped = index; };
    return callbacks;
}

const QString folderId = QStringLiteral("#30:1301");
const QString nota9 = QStringLiteral("#31:1300");
const QString nota10 = QStringLiteral("#31:1301");
const QString nota100 = QStringLiteral("#31:1302");
const QString nota2 = QStringLiteral("#31:1304");
const QString nota11 = QStringLiteral("#31:1307");

} // namespace

// A window that walks Tab round its controls as the client's own window does.
class TabWindow : public QWidget
{
protected:
    bool focusNextPrevChild(bool next) override
    {
        return FocusCycle::stepIn(this, next) || QWidget::focusNextPrevChild(next);
    }
};

// Calls painted before each paint of a widget.
class PaintWatch : public QObject
{
public:
    PaintWatch(QWidget* widget, std::function<void()> painted)
        : m_painted(std::move(painted))
    {
        widget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            m_painted();
        return false;
    }

private:
    std::function<void()> m_painted;
};

class TstRecordList : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<MetadataSession> m_session;
    FilesStore* m_files = nullptr;
    DatabaseObject m_folder;
    QList<QStringList> m_reports;
    QStringList m_status;

    ZVRecordList::Parameters parameters(ViewType view = ViewType::table)
    {
        ZVRecordList::Parameters p;
        p.datastore = m_files;
        p.parent = m_folder;
        p.viewtype = view;
        p.componentId = QStringLiteral("files-app");
        p.countLabel = [](QWidget* context, qint64 n) { return MelvaneText::of(context).fileCount(n); };
        p.fixedFields = { QStringLiteral("name") };
        p.fields = { QStringLiteral("nummer"), QStringLiteral("afdeling") };
        p.onSelectionChanged = [this](const QStringList& ids) { m_reports << ids; };
        return p;
    }

    std::unique_ptr<ZVRecordList> shown(ZVRecordList::Parameters p)
    {
        auto list = std::make_unique<ZVRecordList>(std::move(p));
        list->resize(1000, 600);
        list->show();
        // Built once the measuring and the first store changes have settled.
        (void)QTest::qWaitFor([&list] { return list->isSettled(); }, 2000);
        QCoreApplication::processEvents();
        return list;
    }

    // A window of a few rows over the folder's files, inactive ones too, so that scrolling to the end lets rows
    // leave it.
    std::unique_ptr<ZVRecordList> fewRowsShown(ViewType view, bool itemInfoIcon)
    {
        auto p = parameters(view);
        p.showItemInfoIcon = itemInfoIcon;
        p.showInactive = true;
        auto list = std::make_unique<ZVRecordList>(p);
        list->resize(1000, view == ViewType::grid ? 92 : 50);
        list->show();
        (void)QTest::qWaitFor([&list] { return list->isSettled(); }, 5000);
        return list;
    }

    // The first row of a settled list, once the rows around the view are filled too.
    static ZVRecordGridRow* firstFilledRow(const ZVRecordList& list)
    {
        ZVRecordGridView* grid = list.gridView();
        if (!grid || !QTest::qWaitFor([grid] { return !grid->isFilling(); }, 5000) || grid->builtRows().isEmpty())
            return nullptr;
        return grid->rowWidget(grid->builtRows().constFirst());
    }

    QStringList column(const ZVRecordList& list, const QString& field) const
    {
        QStringList values;
        for (const DatabaseObject& record : list.sortedRecords())
            values << (record[field].isNull() ? QStringLiteral("-") : record[field].toText());
        return values;
    }

private slots:
    void initTestCase()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("demo"), QStringLiteral("demo")));
        m_files = ServiceRegistry::find<FilesStore>();
        QVERIFY(m_files);
        m_folder = m_session->recordOrEmpty(folderId);
        QVERIFY(m_folder.isRecord());
        m_files->watch(this, m_folder);
        QFuture<void> fetched = m_files->actions.fetch.call(m_folder);
        QVERIFY(QTest::qWaitFor([&] { return fetched.isFinished(); }, 10000));
        QTRY_COMPARE(m_files->fetchAll(m_folder).size(), 8);
        ServiceRegistry::get<LocalEventBus>().StatusMessageEventHandling.OnStatusMessage(
            this, "status", [this](const StatusMessageEvent& event) {
                if (event.channel == QLatin1String("FilesStore"))
                    m_status << event.message;
            });
    }

    void init()
    {
        m_reports.clear();
        m_status.clear();
    }

    void sortValuesCompareAsText()
    {
        auto p = parameters();
        p.fixedFields = { QStringLiteral("nummer") };
        p.fields = { QStringLiteral("name") };
        p.sortable = true;
        auto list = shown(p);
        QCOMPARE(list->getOrderBy(), QStringLiteral("nummer"));
        // "10" before "9"; a missing number is "@", after digits and before letters.
        QCOMPARE(column(*list, QStringLiteral("nummer")), QStringList({ "10", "100", "11", "2", "30", "9", "-", "a" }));
        QCOMPARE(list->sortValueAt(6), QStringLiteral("@"));
        const int rebuilds = list->sortedRebuildCount();
        list->_ON_Sort(0, false);
        QCOMPARE(list->sortedRebuildCount(), rebuilds + 1);
        QCOMPARE(column(*list, QStringLiteral("nummer")).constFirst(), QStringLiteral("a"));
        list->_ON_Sort(1, true);
        QCOMPARE(list->getOrderBy(), QStringLiteral("name"));
        QCOMPARE(column(*list, QStringLiteral("name")).constFirst(), QStringLiteral("Nota 10"));
    }

    // A value that an edition's rule hides sorts as a missing one.
    void hiddenValuesSortAsMissing()
    {
        struct HidesNota10 : VisibilityProvider
        {
            bool doCalculateVisibility(const QString&, const DatabaseObject& record, const QString&) override
            {
                return record.recordId() == nota10;
            }
            bool isVisibilityTarget(const QString& fieldName, const QString&) override
            {
                return fieldName == QLatin1String("nummer");
            }
        };
        auto& providers = ServiceRegistry::get<MelvaneProviders>();
        const std::shared_ptr<VisibilityProvider> kept = providers.visibilityProvider;
        providers.visibilityProvider = std::make_shared<HidesNota10>();
        const auto restore = qScopeGuard([&] { providers.visibilityProvider = kept; });
        auto p = parameters();
        p.fixedFields = { QStringLiteral("nummer") };
        auto list = shown(p);
        QCOMPARE(column(*list, QStringLiteral("nummer")).constFirst(), QStringLiteral("100"));
        qsizetype at = 0;
        while (at < list->sortedRecords().size() && list->sortedRecords().at(at).recordId() != nota10)
            ++at;
        QVERIFY(at < list->sortedRecords().size());
        QCOMPARE(list->sortValueAt(at), QStringLiteral("@"));
        QCOMPARE(list->sortedRecords().constLast()[QStringLiteral("nummer")].toText(), QStringLiteral("a"));
    }

    void sortValuesFollowTheViewType()
    {
        auto p = parameters();
        p.fixedFields = { QStringLiteral("nummer") };
        auto list = shown(p);
        QCOMPARE(list->sortValueAt(0), QStringLiteral("10"));
        // The grid sorts by sort key and name whatever the field, the table by the field again.
        p.viewtype = ViewType::grid;
        list->setParameters(p);
        for (qsizetype i = 0; i < list->sortedRecords().size(); ++i)
            QCOMPARE(list->sortValueAt(i), list->sortedRecords().at(i).sortString());
        p.viewtype = ViewType::table;
        list->setParameters(p);
        QCOMPARE(column(*list, QStringLiteral("nummer")), QStringList({ "10", "100", "11", "2", "30", "9", "-", "a" }));
    }

    void orderByFollowsClicksAndStaysInsideTheFields()
    {
        auto p = parameters();
        p.sortable = true;
        p.showResourceLockIcon = true;
        auto list = shown(p);
        QVERIFY(list->gridView());
        // Column 0 is the lock column; column 2 is the second field.
        QCOMPARE(list->tableColumns().size(), 4);
        list->_ON_Sort(2, true);
        QCOMPARE(list->getOrderBy(), QStringLiteral("nummer"));
        auto shorter = parameters();
        shorter.sortable = true;
        shorter.showResourceLockIcon = true;
        shorter.fields = {};
        list->setParameters(shorter);
        QCOMPARE(list->getOrderBy(), QStringLiteral("name"));
        shorter.fixedFields = {};
        list->setParameters(shorter);
        QCOMPARE(list->getOrderBy(), QString());
    }

    void sortValuesStayBesideTheirRecordObjects()
    {
        auto p = parameters();
        p.fixedFields = { QStringLiteral("nummer") };
        auto list = shown(p);
        // A rename from another session replaces the cached object; its new value is prepared, no stale one kept.
        QVERIFY(m_session->server().records().update(
                    nota9, JsonObjectV2::fromJsonString(QStringLiteral("{\"nummer\":\"0\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        QTRY_COMPARE(column(*list, QStringLiteral("nummer")).constFirst(), QStringLiteral("0"));
        QVERIFY(m_session->server().records().update(
                    nota9, JsonObjectV2::fromJsonString(QStringLiteral("{\"nummer\":\"9\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        QTRY_COMPARE(column(*list, QStringLiteral("nummer")).at(5), QStringLiteral("9"));
    }

    void rowsArePreparedOnCopies()
    {
        auto list = shown(parameters());
        QVERIFY(list->gridView());
        const DatabaseObject cached = *m_files->fetch(nota11);
        QVERIFY(!cached.metadataDefinitions().contains(QStringLiteral("#33:21")));
        const DatabaseObject row = list->prepared(cached);
        QVERIFY(row.metadataDefinitions().contains(QStringLiteral("#33:21")));
        QVERIFY(!m_files->fetch(nota11)->metadataDefinitions().contains(QStringLiteral("#33:21")));
    }

    void filteringAndUnfilteredIds()
    {
        auto list = shown(parameters());
        const QStringList filtered = list->getFilteredIds();
        QCOMPARE(filtered.size(), 7);
        QVERIFY(!filtered.contains(nota2));
        QCOMPARE(list->getUnfilteredIds().size(), 8);
        ZVListFilteringMixin::RecordFilter onlyTen
            = [](const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>& filters) {
                  QList<DatabaseObject> kept;
                  for (const DatabaseObject& record : records) {
                      if (record.getString(QStringLiteral("nummer")).startsWith(u'1'))
                          kept << record;
                  }
                  Q_UNUSED(filters)
                  return kept;
              };
        QCOMPARE(list->getUnfilteredIds(onlyTen).size(), 3);
        // Everything filtered away shows the empty search result.
        list->third = [](const QList<DatabaseObject>&, const std::optional<QList<ListFilterObject>>&) {
            return QList<DatabaseObject>();
        };
        list->doRedraw();
        QTRY_VERIFY(list->content() && list->content()->objectName() == QLatin1String("emptySearchResult"));
    }

    void singleSelectionTapsAndDeletionPushes()
    {
        auto list = shown(parameters());
        list->_ON_SelectChanged(nota9, true);
        list->_ON_SelectChanged(nota10, true);
        QCOMPARE(list->selectedIds(), QStringList { nota10 });
        list->_ON_SelectChanged(nota10, false);
        QCOMPARE(m_reports, (QList<QStringList> { { nota9 }, { nota10 }, {} }));
        list->_ON_SelectChanged(nota100, true);
        m_reports.clear();
        // A push for a record that is not selected changes and reports nothing.
        list->_KW_EntityDeleted(JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#31:1300\"}")));
        QVERIFY(m_reports.isEmpty());
        QCOMPARE(list->selectedIds(), QStringList { nota100 });
        list->_KW_EntityDeleted(JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#31:1302\"}")));
        QCOMPARE(m_reports, QList<QStringList> { {} });
    }

    void multipleSelectionOverPages()
    {
        DataPagingStore paging;
        auto p = parameters();
        p.multipleSelect = true;
        p.datapaging = &paging;
        paging.actions.setPageLength.call(3);
        QTRY_COMPARE(paging.pageLength, 3);
        auto list = shown(p);
        QCOMPARE(list->pageRecords().size(), 3);
        list->doSelectAll();
        // Every filtered record of every page; the inactive one is not.
        QCOMPARE(list->selectedIds().size(), 7);
        QVERIFY(!list->isSelected(nota2));
        QCOMPARE(m_reports.size(), 1);
        list->_ON_SelectChanged(nota9, false);
        list->doSelectInverted();
        QCOMPARE(list->selectedIds(), QStringList { nota9 });
        m_reports.clear();
        list->doSelectNone(false);
        QVERIFY(list->selectedIds().isEmpty());
        QVERIFY(m_reports.isEmpty());
        list->doSelect(nota10);
        list->doSelect(nota100);
        list->_KW_EntityDeleted(JsonObjectV2::fromJsonString(QStringLiteral("{\"id\":\"#31:1301\"}")));
        QCOMPARE(m_reports.constLast(), QStringList { nota100 });
        // A page beyond the list is empty.
        paging.actions.setDataCount.call(7);
        paging.actions.gotoPage.call(2);
        QTRY_COMPARE(paging.currentPage, 2);
        QTRY_COMPARE(list->pageRecords().size(), 1);
    }

    void selectionKeptThroughListFiltersDroppedWhenTheRecordGoes()
    {
        auto p = parameters();
        p.multipleSelect = true;
        auto list = shown(p);
        list->_ON_SelectChanged(nota9, true);
        list->third = [](const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>&) {
            return records.mid(0, 1);
        };
        list->doRedraw();
        QTRY_COMPARE(list->filteredCount(), 1);
        QCOMPARE(list->selectedIds(), QStringList { nota9 });
        list->third = {};
        // Another session deletes the selected record: it leaves the selection without a report of its own.
        DatabaseObject copy = m_files->fetch(nota9)->clone();
        m_reports.clear();
        QVERIFY(m_session->server().records().remove(nota9));
        QTRY_COMPARE(list->sortedRecords().size(), 7);
        QTRY_VERIFY(list->selectedIds().isEmpty());
        // And another session's new record shows at once.
        JsonObjectV2 fresh = copy.toJson().clone();
        fresh.remove(QStringLiteral("@rid"));
        fresh.put(QStringLiteral("name"), QStringLiteral("Nota 9 opnieuw"));
        const JsonObjectV2 created = m_session->server().records().create(QStringLiteral("File"), fresh);
        QTRY_COMPARE(list->sortedRecords().size(), 8);
        QVERIFY(m_session->server().records().remove(created.getString(QStringLiteral("@rid"))));
        QVERIFY(m_session->server().records().load(
            JsonValue(std::make_shared<JsonList>(JsonList { JsonValue(copy.toJson()) })), nullptr));
        m_files->actions.fetch.call(m_folder);
        QTRY_VERIFY(m_files->fetch(nota9) && m_files->fetchAll(m_folder).size() == 8);
    }

    // Opening a record from its info or content icon leaves the ticks as the user set them, in either mode.
    void iconTapsLeaveTheSelection_data()
    {
        QTest::addColumn<bool>("multiple");
        QTest::addColumn<bool>("content");
        QTest::newRow("info, multiple") << true << false;
        QTest::newRow("content, multiple") << true << true;
        QTest::newRow("info, single") << false << false;
        QTest::newRow("content, single") << false << true;
    }
    void iconTapsLeaveTheSelection()
    {
        QFETCH(bool, multiple);
        QFETCH(bool, content);
        QStringList opened;
        auto p = parameters();
        p.multipleSelect = multiple;
        p.showItemInfoIcon = true;
        p.showFileContentIcon = true;
        p.onInfoClick = [&opened](const QString& id) { opened << id; };
        p.onFileContentClick = [&opened](const QString& id, const QString&, const QString&) {
            opened << id;
            return QtFuture::makeReadyFuture();
        };
        auto list = shown(p);
        list->_ON_SelectChanged(nota9, true);
        m_reports.clear();
        for (const QString& id : { nota10, nota100 }) {
            if (content)
                list->_ON_FileContentClick(*m_files->fetch(id));
            else
                list->_ON_InfoClick(id);
        }
        QCOMPARE(opened, (QStringList { nota10, nota100 }));
        QCOMPARE(list->selectedIds(), QStringList { nota9 });
        QVERIFY(m_reports.isEmpty());
    }

    // A filter that hides a selected record takes it out of what the host is told is selected, and of the count
    // in the status line, until the filter lets it show again with its tick.
    void hiddenSelectionIsNotActedOn()
    {
        auto p = parameters();
        p.multipleSelect = true;
        auto list = shown(p);
        // In the order the list first met the records: "Nota 10" sorts before "Nota 9".
        const QStringList both { nota10, nota9 };
        list->_ON_SelectChanged(nota9, true);
        list->_ON_SelectChanged(nota10, true);
        QCOMPARE(m_reports.constLast(), both);
        list->third = [](const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>&) {
            QList<DatabaseObject> kept = records;
            kept.removeIf([](const DatabaseObject& record) { return record.recordId() == nota9; });
            return kept;
        };
        list->doRedraw();
        QTRY_COMPARE(m_reports.constLast(), QStringList { nota10 });
        QCOMPARE(list->selectedIds(), both);
        QTRY_VERIFY(!m_status.isEmpty() && m_status.constLast().endsWith(QStringLiteral(", 1 Selected")));
        list->third = {};
        list->doRedraw();
        QTRY_COMPARE(m_reports.constLast(), both);
    }

    void countAfterThreeHundredMilliseconds()
    {
        ZVManualTimerSource clock;
        DataPagingStore paging;
        auto p = parameters();
        p.multipleSelect = true;
        p.timers = &clock;
        p.datapaging = &paging;
        auto list = shown(p);
        list->doSelect(nota100);
        list->doSelect(nota10, true, false);
        QTRY_VERIFY(list->isSettled());
        QTRY_COMPARE(list->pendingCount().value_or(-1), qint64(7));
        clock.advance(299);
        QCoreApplication::processEvents();
        QVERIFY(m_status.isEmpty());
        clock.advance(1);
        QTRY_COMPARE(
            m_status, QStringList { MelvaneText::of(list.get()).fileCount(7) + QStringLiteral(", 2 Selected") });
        QTRY_COMPARE(paging.dataCount, 7);
        // A count still pending as the list goes reaches the paging store all the same.
        paging.actions.setDataCount.call(0);
        QTRY_COMPARE(paging.dataCount, 0);
        list->doRedraw();
        QTRY_VERIFY(list->pendingCount());
        list.reset();
        QTRY_COMPARE(paging.dataCount, 7);
    }

    // The session's stores can go while a list over one is shown (a login replaced under an open picker): the
    // list then lists and counts nothing, and its count and redraws read nothing of the store that went.
    void storeThatGoesTakesItsRecords()
    {
        ZVManualTimerSource clock;
        DataPagingStore paging;
        auto store = std::make_unique<FilesStore>(&ServiceRegistry::get<RecordStore>());
        auto p = parameters();
        p.datastore = store.get();
        p.timers = &clock;
        p.datapaging = &paging;
        auto list = shown(p);
        QTRY_COMPARE(list->pendingCount().value_or(-1), qint64(7));
        clock.advance(300);
        QTRY_COMPARE(paging.dataCount, 7);
        store.reset();
        list->doRedraw();
        QTRY_COMPARE(list->pendingCount().value_or(-1), qint64(0));
        clock.advance(300);
        QTRY_COMPARE(paging.dataCount, 0);
        QVERIFY(list->sortedRecords().isEmpty());
        QVERIFY(list->getFilteredIds().isEmpty());
    }

    void customersAndUsersRestrictedOutsideTheRoot()
    {
        auto* customers = ServiceRegistry::find<CustomersStore>();
        QVERIFY(customers);
        QFuture<void> fetched = customers->actions.fetch.call();
        QVERIFY(QTest::qWaitFor([&] { return fetched.isFinished(); }, 10000));
        QTRY_VERIFY(customers->fetchAll().size() > 2);
        auto* user = ServiceRegistry::find<ZVUserModel>();
        const QString customerId = user->customerId();
        const QString customerName = user->customerName();
        user->setCustomerId(QStringLiteral("#21:1"));
        user->setCustomerName(QStringLiteral("Torvin"));
        ZVRecordList::Parameters p = parameters();
        p.datastore = customers;
        p.parent = std::nullopt;
        p.fields = {};
        auto list = shown(p);
        QCOMPARE(list->getFilteredIds(), QStringList { QStringLiteral("#21:1") });
        user->setCustomerId(customerId);
        user->setCustomerName(customerName);
        QVERIFY(list->getFilteredIds().size() > 2);
    }

    void tableColumnsMatchTheCells_data()
    {
        QTest::addColumn<bool>("lock");
        QTest::addColumn<bool>("icons");
        QTest::addColumn<int>("view");
        QTest::newRow("table, lock and icons") << true << true << int(ViewType::table);
        QTest::newRow("table, fields only") << false << false << int(ViewType::table);
        QTest::newRow("grid, lock and icons") << true << true << int(ViewType::grid);
        QTest::newRow("grid, fields only") << false << false << int(ViewType::grid);
    }

    void tableColumnsMatchTheCells()
    {
        QFETCH(bool, lock);
        QFETCH(bool, icons);
        QFETCH(int, view);
        auto p = parameters(ViewType(view));
        p.showResourceLockIcon = lock;
        p.showItemInfoIcon = icons;
        p.showFileContentIcon = icons;
        p.showSystemFields = false;
        auto list = shown(p);
        ZVRecordGridView* grid = list->gridView();
        QVERIFY(grid);
        const QList<ZVRecordListColumn>& columns = grid->options().columns;
        QCOMPARE(columns.size(), 3 + (lock ? 1 : 0) + (icons ? 2 : 0));
        QVERIFY(!grid->builtRows().isEmpty());
        for (const qsizetype index : grid->builtRows()) {
            const QList<QWidget*>& cells = grid->rowWidget(index)->cells();
            QCOMPARE(cells.size(), columns.size());
            for (qsizetype c = 0; c < columns.size(); ++c)
                QVERIFY2(cells.at(c), qPrintable(columns.at(c).field));
        }
        if (ViewType(view) == ViewType::grid && lock) {
            QCOMPARE(columns.constFirst().width, 42);
            QCOMPARE(columns.constLast().width, 52);
            QCOMPARE(columns.constLast().frozen, ZVRecordListColumn::Frozen::end);
        }
    }

    // A table column is as wide as the longest text of the records it shows, not of those a filter leaves out.
    void tableColumnsFitTheShownTexts()
    {
        const QString field = QStringLiteral("nummer");
        const auto widthOf = [&field](const ZVRecordList& list) {
            for (const ZVRecordListColumn& column : list.gridView()->options().columns) {
                if (column.field == field)
                    return column.width;
            }
            return -1;
        };
        auto p = parameters();
        p.fixedFields = { field };
        p.showInactive = true;
        p.transformRecord = [field](const DatabaseObject& record) {
            if (record.recordId() != nota10)
                return record;
            DatabaseObject longer = DatabaseObject(record).clone();
            longer.put(field, QStringLiteral("Een nummer met een toelichting die de kolom breed maakt"));
            return longer;
        };
        auto all = shown(p);
        p.simpleFilterImpl = [](const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>&) {
            QList<DatabaseObject> kept;
            for (const DatabaseObject& record : records) {
                if (record.recordId() != nota10)
                    kept << record;
            }
            return kept;
        };
        auto others = shown(p);
        QCOMPARE(others->pageRecords().size(), all->pageRecords().size() - 1);
        QVERIFY2(widthOf(*others) > 0 && widthOf(*others) < widthOf(*all),
            qPrintable(QStringLiteral("%1 against %2").arg(widthOf(*others)).arg(widthOf(*all))));
    }

    void tableOverflowScrollsSideways()
    {
        auto p = parameters();
        p.fields = { QStringLiteral("nummer"), QStringLiteral("afdeling"), QStringLiteral("omschrijving") };
        auto list = std::make_unique<ZVRecordList>(p);
        list->resize(300, 400);
        list->show();
        QTRY_VERIFY(list->isSettled());
        QVERIFY(list->tableOverflows());
        QTRY_VERIFY(list->gridView() && list->gridView()->options().horizontalScroll);
        auto one = parameters();
        one.fixedFields = { QStringLiteral("omschrijving") };
        one.fields = {};
        list->setParameters(one);
        QCoreApplication::processEvents();
        QTRY_VERIFY(list->gridView());
        QVERIFY(!list->gridView()->options().horizontalScroll);
    }

    void notSortableTableHasNoHeadingRow()
    {
        auto list = shown(parameters());
        QCOMPARE(list->gridView()->options().headerHeight, 0);
        QVERIFY(!list->gridView()->options().columns.at(0).sortable);
        auto p = parameters();
        p.multipleSelect = true;
        p.sortable = true;
        bool asked = false;
        p.onSelectAll = [&asked](bool checked) { asked = checked; };
        list = shown(p);
        ZVRecordGridView* table = list->gridView();
        QCOMPARE(table->options().headerHeight, 42);
        // The table's check-all box only asks the host.
        table->header()->checkAll()->button()->click();
        QVERIFY(asked);
        QVERIFY(list->selectedIds().isEmpty());
    }

    void gridCheckAllSelectsTheFilteredRecords()
    {
        auto p = parameters(ViewType::grid);
        p.multipleSelect = true;
        auto list = shown(p);
        ZVRecordGridView* grid = list->gridView();
        QVERIFY(grid->header()->checkAll());
        grid->header()->checkAll()->button()->click();
        QCOMPARE(list->selectedIds().size(), 7);
        QTRY_VERIFY(grid->rowWidget(0) && grid->rowWidget(0)->checkBox()->value());
        grid->header()->checkAll()->button()->click();
        QVERIFY(list->selectedIds().isEmpty());
    }

    // The keys stay on the record they were on when the owner's rows change above it, as when a record arrives late:
    // Space taps the record the user saw marked, not the one that came to its place.
    void currentRowStaysOnItsRecord_data()
    {
        QTest::addColumn<QStringList>("before");
        // The row the keys are on.
        QTest::addColumn<int>("current");
        QTest::addColumn<QStringList>("after");
        QTest::addColumn<int>("tapped");
        QTest::newRow("a record arrives above") << QStringList { "b", "c" } << 0 << QStringList { "a", "b", "c" } << 1;
        QTest::newRow("a record goes above") << QStringList { "a", "b", "c" } << 1 << QStringList { "b", "c" } << 0;
        QTest::newRow("its record goes, the last")
            << QStringList { "a", "b", "c" } << 2 << QStringList { "a", "b" } << 1;
    }

    void currentRowStaysOnItsRecord()
    {
        QFETCH(QStringList, before);
        QFETCH(int, current);
        QFETCH(QStringList, after);
        QFETCH(int, tapped);
        QStringList keys = before;
        qsizetype tap = -1;
        ZVRecordGridView grid(sourceOver(keys), {}, tapsInto(tap));
        grid.resize(400, 300);
        grid.show();
        grid.setFocus();
        QTest::keyClick(&grid, Qt::Key_Home);
        for (int step = 0; step < current; ++step)
            QTest::keyClick(&grid, Qt::Key_Down);
        QCOMPARE(grid.currentRow(), current);
        keys = after;
        grid.reload();
        QTest::keyClick(&grid, Qt::Key_Space);
        QCOMPARE(tap, tapped);
    }

    void newViewTakesTheKeysAtTheirRecord_data()
    {
        QTest::addColumn<bool>("windowActive");
        QTest::newRow("window active") << true;
        // Without a window manager the window gets the keys but never becomes the active one.
        QTest::newRow("no window active") << false;
    }

    // A list that makes its table anew while the user is in it, as for another column, hands the keys to the new
    // table on the record they were on, at the same height in the view: Space chooses the record the user saw marked.
    void newViewTakesTheKeysAtTheirRecord()
    {
        QFETCH(bool, windowActive);
        auto p = parameters();
        auto list = std::make_unique<ZVRecordList>(p);
        list->resize(1000, 160);
        list->show();
        QTRY_VERIFY(list->isSettled() && list->gridView());
        if (!windowActive) {
            auto passing = std::make_unique<QWindow>();
            passing->show();
            QVERIFY(QTest::qWaitForWindowActive(passing.get()));
            passing.reset();
            QTRY_VERIFY(!QGuiApplication::focusWindow() && !QApplication::activeWindow());
        }
        QPointer<ZVRecordGridView> old = list->gridView();
        old->setFocus(Qt::TabFocusReason);
        QCOMPARE(zvKeysHolder(list.get()), old.data());
        QTest::keyClick(old, Qt::Key_Home);
        for (int step = 0; step < 4; ++step)
            QTest::keyClick(old, Qt::Key_Down);
        QCOMPARE(old->currentRow(), 4);
        const QString id = list->pageRecords().at(4).recordId();
        const qint64 top = 4 * ZVRecordGridView::rowHeight - old->verticalScrollBar()->value();
        QVERIFY(top > 0);

        p.fields << QStringLiteral("omschrijving");
        list->setParameters(p);
        QTRY_VERIFY(list->isSettled() && list->gridView() && list->gridView() != old);
        ZVRecordGridView* grid = list->gridView();
        QTRY_COMPARE(zvKeysHolder(list.get()), grid);
        QVERIFY(grid->currentRow() >= 0);
        QCOMPARE(list->pageRecords().at(grid->currentRow()).recordId(), id);
        QCOMPARE(grid->currentRow() * ZVRecordGridView::rowHeight - grid->verticalScrollBar()->value(), top);
        QTest::keyClick(zvKeysHolder(list.get()), Qt::Key_Space);
        QCOMPARE(list->selectedIds(), QStringList { id });
    }

    void tabStopsAtTheCurrentRowsControlsAsTheyStand_data()
    {
        QTest::addColumn<bool>("checkColumn");
        QTest::addColumn<QString>("keysOn"); // "row:control" that has the keys, else the field ahead of the grid
        QTest::addColumn<int>("downs"); // Down pressed in the grid after Home
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("second row chosen") << false << QString() << 1
                                           << QStringList { u"field"_qs, u"recordGridView"_qs, u"b:left"_qs,
                                                  u"b:middle"_qs, u"b:right"_qs, u"after"_qs };
        QTest::newRow("check boxes, first row chosen")
            << true << QString() << 0
            << QStringList { u"field"_qs, u"checkAll"_qs, u"recordGridView"_qs, u"a:rowCheckBox"_qs, u"a:left"_qs,
                   u"a:middle"_qs, u"a:right"_qs, u"after"_qs };
        // A control of another row that took the keys makes that row the chosen one.
        QTest::newRow("keys on a control of the third row")
            << false << u"c:left"_qs << 0
            << QStringList { u"field"_qs, u"recordGridView"_qs, u"c:left"_qs, u"c:middle"_qs, u"c:right"_qs,
                   u"after"_qs };
    }

    // The window's Tab walk stops in a grid at its header's check-all box, the grid itself, and the chosen row's
    // controls in the order they stand left to right, though made the other way round; never in other rows.
    void tabStopsAtTheCurrentRowsControlsAsTheyStand()
    {
        QFETCH(bool, checkColumn);
        QFETCH(QString, keysOn);
        QFETCH(int, downs);
        QFETCH(QStringList, stops);
        const QStringList keys { "a", "b", "c" };
        const QStringList controls { u"left"_qs, u"middle"_qs, u"right"_qs };
        ZVRecordGridView::Source source = sourceOver(keys);
        source.make = [&](qsizetype index, const QList<ZVRecordListColumn>&, QWidget* row, QObject*) {
            QList<QWidget*> cells(controls.size());
            for (qsizetype i = controls.size() - 1; i >= 0; --i) {
                cells[i] = new QPushButton(controls.at(i), row);
                cells[i]->setObjectName(keys.at(index) + u':' + controls.at(i));
            }
            return std::pair<QList<QWidget*>, QObject*> { cells, nullptr };
        };
        ZVRecordGridView::Options options;
        options.checkColumn = checkColumn;
        options.multipleSelect = checkColumn;
        for (const QString& control : controls)
            options.columns << ZVRecordListColumn { .field = control, .title = control, .width = 100 };
        TabWindow window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit;
        field->setObjectName(u"field"_qs);
        layout->addWidget(field);
        auto* grid = new ZVRecordGridView(source, options, {});
        layout->addWidget(grid);
        auto* after = new QPushButton(u"after"_qs);
        after->setObjectName(u"after"_qs);
        layout->addWidget(after);
        window.resize(600, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QTRY_COMPARE(grid->builtRows().size(), keys.size());
        grid->setFocus(Qt::MouseFocusReason);
        QTest::keyClick(grid, Qt::Key_Home);
        for (int i = 0; i < downs; ++i)
            QTest::keyClick(grid, Qt::Key_Down);
        QWidget* start = keysOn.isEmpty() ? field : window.findChild<QWidget*>(keysOn);
        QVERIFY(start);
        start->setFocus(Qt::MouseFocusReason);
        // A check box takes the keys in a part of its own.
        const auto name = [&](const QWidget* widget) {
            while (widget && widget->objectName().isEmpty())
                widget = widget->parentWidget();
            if (!widget)
                return u"none"_qs;
            const auto* row = qobject_cast<const ZVRecordGridRow*>(widget->parentWidget());
            return row && widget == row->checkBox() ? row->key() + u':' + widget->objectName() : widget->objectName();
        };
        // Round the window by Tab, then back by Shift+Tab.
        const qsizetype at = stops.indexOf(name(start));
        QVERIFY(at >= 0);
        for (qsizetype step = 1; step <= stops.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(name(QApplication::focusWidget()), stops.at((at + step) % stops.size()));
        }
        for (qsizetype step = 1; step <= stops.size(); ++step) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
            QCOMPARE(name(QApplication::focusWidget()), stops.at((at - step + 2 * stops.size()) % stops.size()));
        }
    }

    // Keys handed to the grid by Tab, or by a dialog that takes them in or gives them back, land on the top row and
    // show it marked, so that Down goes to the second row; a press on the viewport below the rows marks none.
    void keysThatComeMarkTheTopRow_data()
    {
        QTest::addColumn<Qt::FocusReason>("reason");
        QTest::addColumn<int>("current");
        QTest::newRow("Tab") << Qt::TabFocusReason << 0;
        QTest::newRow("handed in by a dialog") << Qt::PopupFocusReason << 0;
        QTest::newRow("a press below the rows") << Qt::MouseFocusReason << -1;
    }

    void keysThatComeMarkTheTopRow()
    {
        QFETCH(Qt::FocusReason, reason);
        QFETCH(int, current);
        const QStringList keys { "a", "b", "c" };
        qsizetype tap = -1;
        // A field ahead of the grid has the keys first.
        QWidget window;
        auto* layout = new QVBoxLayout(&window);
        auto* field = new QLineEdit;
        layout->addWidget(field);
        auto* grid = new ZVRecordGridView(sourceOver(keys), {}, tapsInto(tap));
        layout->addWidget(grid);
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        QCOMPARE(grid->currentRow(), -1);
        grid->setFocus(reason);
        QVERIFY(grid->hasFocus());
        QCOMPARE(grid->currentRow(), current);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(tap, current + 1);
    }

    void keysMoveTheCurrentRowAndSpaceTaps()
    {
        auto list = shown(parameters(ViewType::grid));
        ZVRecordGridView* grid = list->gridView();
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 0);
        QTest::keyClick(grid, Qt::Key_End);
        QCOMPARE(grid->currentRow(), 6);
        QTest::keyClick(grid, Qt::Key_Home);
        QTest::keyClick(grid, Qt::Key_Down);
        QCOMPARE(grid->currentRow(), 1);
        QTest::keyClick(grid, Qt::Key_Space);
        QCOMPARE(list->selectedIds(), QStringList { list->pageRecords().at(1).recordId() });
        QTest::keyClick(grid, Qt::Key_Space);
        QVERIFY(list->selectedIds().isEmpty());
        // Rows are kept by key: a rebuild makes no new rows.
        const int made = grid->rowsMade();
        list->doRedraw();
        QTRY_VERIFY(list->gridView() == grid);
        QCoreApplication::processEvents();
        QCOMPARE(grid->rowsMade(), made);
    }

    void scrolledRowsAreRecycledForTheirNewRecords_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("table") << int(ViewType::table);
        QTest::newRow("grid") << int(ViewType::grid);
    }

    void scrolledRowsAreRecycledForTheirNewRecords()
    {
        QFETCH(int, view);
        auto list = fewRowsShown(ViewType(view), true);
        QVERIFY(list->isSettled());
        ZVRecordGridView* grid = list->gridView();
        QVERIFY(grid);
        QVERIFY(!grid->builtRows().contains(7));
        const int made = grid->rowsMade();
        grid->verticalScrollBar()->setValue(grid->verticalScrollBar()->maximum());
        QVERIFY(grid->builtRows().contains(7));
        QVERIFY(!grid->builtRows().contains(0));
        QCOMPARE(grid->rowsMade(), made);
        QVERIFY(grid->rowsRecycled() > 0);
        // Every field cell shows the record of its row now, the one lacking a definition too.
        const QList<ZVRecordListColumn>& columns = grid->options().columns;
        for (const qsizetype index : grid->builtRows()) {
            const DatabaseObject record = list->pageRecords().at(index);
            ZVRecordGridRow* row = grid->rowWidget(index);
            const QList<QWidget*>& cells = row->cells();
            QCOMPARE(cells.size(), columns.size());
            qsizetype viewers = 0;
            for (qsizetype c = 0; c < columns.size(); ++c) {
                auto* viewer = qobject_cast<ZVMetadataViewer*>(cells.at(c));
                if (!columns.at(c).isField || !viewer)
                    continue;
                ++viewers;
                QCOMPARE(viewer->entity().recordId(), record.recordId());
                QVERIFY(viewer->parentWidget() == row);
                if (viewer->label() && columns.at(c).field == QLatin1String("name"))
                    QCOMPARE(viewer->label()->shownText(), record.name());
            }
            QVERIFY(viewers > 0);
            // Nothing of an earlier record is left in the row.
            QCOMPARE(row->findChildren<ZVMetadataViewer*>(Qt::FindDirectChildrenOnly).size(), viewers);
        }
        // A tap on a recycled row selects its new record.
        ZVRecordGridRow* last = grid->rowWidget(7);
        QTest::mouseClick(last, Qt::LeftButton, {}, QPoint(5, ZVRecordGridView::rowHeight / 2));
        QCOMPARE(list->selectedIds(), QStringList { list->pageRecords().at(7).recordId() });
    }

    // Rows recycled by a step show the cells of the columns in view and none of the others, as the rows made for
    // their records do; scrolling sideways brings the others in, in every row alike.
    void recycledRowsShowTheCellsOfTheColumnsInView_data() { scrolledRowsAreRecycledForTheirNewRecords_data(); }

    void recycledRowsShowTheCellsOfTheColumnsInView()
    {
        QFETCH(int, view);
        auto p = parameters(ViewType(view));
        p.fields = { QStringLiteral("nummer"), QStringLiteral("afdeling"), QStringLiteral("omschrijving") };
        p.showItemInfoIcon = true;
        p.showInactive = true;
        auto list = std::make_unique<ZVRecordList>(p);
        list->resize(360, ViewType(view) == ViewType::grid ? 92 : 50);
        list->show();
        QVERIFY(QTest::qWaitFor([&list] { return list->isSettled(); }, 5000));
        ZVRecordGridView* grid = list->gridView();
        QVERIFY(grid);
        QTRY_VERIFY(!grid->isFilling());
        QVERIFY2(grid->horizontalScrollBar()->maximum() > 0, "the columns are wider than the view");
        const auto shownCells = [grid](qsizetype index) {
            ZVRecordGridRow* row = grid->rowWidget(index);
            QList<bool> shown;
            for (QWidget* cell : row->cells())
                shown << (cell && cell->isVisibleTo(row));
            return shown;
        };
        const QList<bool> made = shownCells(grid->builtRows().constFirst());
        QVERIFY(made.contains(true));
        QVERIFY(made.contains(false));

        QScrollBar* bar = grid->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_VERIFY(!grid->isFilling());
        QVERIFY(grid->rowsRecycled() > 0);
        for (const qsizetype index : grid->builtRows())
            QCOMPARE(shownCells(index), made);

        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        const QList<bool> sideways = shownCells(grid->builtRows().constFirst());
        QVERIFY(sideways != made);
        for (const qsizetype index : grid->builtRows())
            QCOMPARE(shownCells(index), sideways);
        grid->horizontalScrollBar()->setValue(0);
        for (const qsizetype index : grid->builtRows())
            QCOMPARE(shownCells(index), made);
    }

    // A cell whose size changes is placed again in its row, centred upright as before, without a scroll; rows
    // placed again by a step keep their cells.
    void cellsFollowTheirSize_data() { scrolledRowsAreRecycledForTheirNewRecords_data(); }

    void cellsFollowTheirSize()
    {
        QFETCH(int, view);
        auto list = fewRowsShown(ViewType(view), false);
        ZVRecordGridRow* row = firstFilledRow(*list);
        QVERIFY(row);
        ZVRecordGridView* grid = list->gridView();
        ZVMetadataViewer* viewer = nullptr;
        for (QWidget* cell : row->cells()) {
            if (auto* candidate = qobject_cast<ZVMetadataViewer*>(cell); candidate && candidate->label())
                viewer = candidate;
        }
        QVERIFY(viewer);
        const QRect before = viewer->geometry();
        viewer->label()->setFixedHeight(30);
        QTRY_COMPARE(viewer->geometry(), QRect(before.x(), (row->height() - 30) / 2, before.width(), 30));
        grid->verticalScrollBar()->setValue(ZVRecordGridView::rowHeight);
        QCOMPARE(viewer->geometry(), QRect(before.x(), (row->height() - 30) / 2, before.width(), 30));
        grid->horizontalScrollBar()->setValue(grid->horizontalScrollBar()->maximum());
        grid->horizontalScrollBar()->setValue(0);
        QCOMPARE(viewer->geometry(), QRect(before.x(), (row->height() - 30) / 2, before.width(), 30));
    }

    // A row is filled edge to edge, in the selection's tint when selected, with a grey rule along its foot.
    void rowsAreTintedAndRuledEdgeToEdge_data() { scrolledRowsAreRecycledForTheirNewRecords_data(); }

    void rowsAreTintedAndRuledEdgeToEdge()
    {
        QFETCH(int, view);
        auto list = fewRowsShown(ViewType(view), false);
        ZVRecordGridRow* row = firstFilledRow(*list);
        QVERIFY(row);
        ZVRecordGridView* grid = list->gridView();
        for (const bool selected : { false, true }) {
            row->setSelected(selected);
            const QImage image = row->grab().toImage();
            const QColor tint = selected ? grid->options().selectedColor : QColor(Qt::white);
            const int foot = image.height() - 1;
            for (int x = 0; x < image.width(); ++x)
                QVERIFY2(image.pixelColor(x, foot) == QColor(0xE0, 0xE0, 0xE0), qPrintable(QString::number(x)));
            QCOMPARE(image.pixelColor(0, foot - 1), tint);
            QCOMPARE(image.pixelColor(image.width() - 1, foot - 1), tint);
            QCOMPARE(image.pixelColor(image.width() - 1, 0), tint);
        }
    }

    // A row that shows in a view on screen, as a new or a waiting one does, repaints itself and not the scroll bars.
    void rowShownLeavesTheScrollBarsAlone_data() { scrolledRowsAreRecycledForTheirNewRecords_data(); }

    void rowShownLeavesTheScrollBarsAlone()
    {
        QFETCH(int, view);
        // Narrow, so that the columns scroll sideways too.
        auto p = parameters(ViewType(view));
        p.showInactive = true;
        auto list = std::make_unique<ZVRecordList>(p);
        list->resize(300, 120);
        list->show();
        QVERIFY(QTest::qWaitFor([&list] { return list->isSettled(); }, 5000));
        ZVRecordGridRow* row = firstFilledRow(*list);
        QVERIFY(row);
        ZVRecordGridView* grid = list->gridView();
        QTRY_VERIFY(grid->horizontalScrollBar()->isVisible() && grid->verticalScrollBar()->isVisible());
        int rowPaints = 0;
        PaintWatch rowWatch(row, [&rowPaints] { ++rowPaints; });
        // Two frames of the row: whatever the earlier steps left to paint is painted by then.
        const auto twoFrames = [&] {
            for (int frame = 0; frame < 2; ++frame) {
                const int before = rowPaints;
                row->update();
                QTRY_VERIFY(rowPaints > before);
            }
        };
        twoFrames();
        int barPaints = 0;
        PaintWatch horizontal(grid->horizontalScrollBar(), [&barPaints] { ++barPaints; });
        PaintWatch vertical(grid->verticalScrollBar(), [&barPaints] { ++barPaints; });
        row->hide();
        row->show();
        twoFrames();
        QCOMPARE(barPaints, 0);
    }

    // A jump fills the rows in view at once, before the frame; the rows around the view come after the frame.
    void rowsAroundTheViewComeATurnLater_data() { scrolledRowsAreRecycledForTheirNewRecords_data(); }

    void rowsAroundTheViewComeATurnLater()
    {
        QFETCH(int, view);
        auto list = fewRowsShown(ViewType(view), false);
        QVERIFY(list->isSettled());
        ZVRecordGridView* grid = list->gridView();
        QVERIFY(grid);
        QTRY_VERIFY(!grid->isFilling());
        const QList<qsizetype> before = grid->builtRows();

        QScrollBar* bar = grid->verticalScrollBar();
        bar->setValue(bar->maximum());
        const qsizetype viewFirst = bar->value() / ZVRecordGridView::rowHeight;
        const qsizetype viewLast = (bar->value() + grid->viewport()->height() - 1) / ZVRecordGridView::rowHeight;
        const qsizetype above = viewFirst - 1;
        QVERIFY2(above >= 0 && !before.contains(above), "the jump brings a row above the view into the window");
        for (qsizetype index = viewFirst; index <= viewLast; ++index)
            QVERIFY2(grid->builtRows().contains(index), qPrintable(QString::number(index)));
        QVERIFY(!grid->builtRows().contains(above));
        QVERIFY(grid->isFilling());
        // What was built when a row in view first painted.
        std::optional<bool> aboveAtFrame;
        PaintWatch watch(grid->rowWidget(viewFirst), [&] {
            if (!aboveAtFrame)
                aboveAtFrame = grid->builtRows().contains(above);
        });

        QTRY_VERIFY(!grid->isFilling());
        QVERIFY(grid->builtRows().contains(above));
        QTRY_VERIFY(aboveAtFrame.has_value());
        QVERIFY2(!*aboveAtFrame, "the frame shows the rows in view before the rows around them are made");
        const DatabaseObject record = list->pageRecords().at(above);
        for (QWidget* cell : grid->rowWidget(above)->cells()) {
            if (auto* viewer = qobject_cast<ZVMetadataViewer*>(cell))
                QCOMPARE(viewer->entity().recordId(), record.recordId());
        }
    }

    // Rows that left the window wait out of sight for the turn that fills them; the one holding the focus is hidden,
    // so that no key reaches a row about to show another record.
    void rowsWaitingForTheirNewRecordsAreOutOfSight()
    {
        auto p = parameters(ViewType::table);
        p.multipleSelect = true;
        p.showInactive = true;
        auto list = std::make_unique<ZVRecordList>(p);
        list->resize(1000, 50);
        list->show();
        QVERIFY(QTest::qWaitForWindowActive(list.get()));
        QVERIFY(QTest::qWaitFor([&list] { return list->isSettled(); }, 5000));
        ZVRecordGridView* grid = list->gridView();
        QVERIFY(grid);
        QTRY_VERIFY(!grid->isFilling());
        const QPointer<ZVRecordGridRow> focused = grid->rowWidget(0);
        QVERIFY(focused && focused->checkBox());
        focused->checkBox()->setFocus();
        QVERIFY(focused->isAncestorOf(QApplication::focusWidget()));

        // A step that keeps the rows in view in the window but lets the first row leave it: every row that comes
        // in is outside the view and waits for the next turn.
        const int rowHeight = ZVRecordGridView::rowHeight;
        const int visible = std::max(rowHeight, grid->viewport()->height()) / rowHeight + 1;
        QScrollBar* bar = grid->verticalScrollBar();
        QVERIFY(bar->maximum() >= (visible + 1) * rowHeight);
        bar->setValue((visible + 1) * rowHeight);
        QVERIFY(grid->isFilling());
        QVERIFY(!grid->builtRows().contains(0));
        QVERIFY(focused && focused->isHidden());
        qsizetype waiting = 0;
        for (ZVRecordGridRow* row : grid->viewport()->findChildren<ZVRecordGridRow*>(Qt::FindDirectChildrenOnly)) {
            if (grid->rowWidget(row->index()) == row)
                continue;
            ++waiting;
            QVERIFY(row->isHidden() || !row->geometry().intersects(grid->viewport()->rect()));
        }
        QVERIFY(waiting > 0);
        QTRY_VERIFY(!grid->isFilling());
        for (const qsizetype index : grid->builtRows()) {
            ZVRecordGridRow* row = grid->rowWidget(index);
            QVERIFY(row->isVisible());
            QCOMPARE(row->y(), int(index * rowHeight - bar->value()));
        }
        // The focus left the row before it took another record.
        QVERIFY(!focused || !focused->isAncestorOf(QApplication::focusWidget()));
    }

    void changesFollowedOneByOneAgreeWithAFreshList()
    {
        auto p = parameters();
        p.fixedFields = { QStringLiteral("nummer") };
        p.sortable = true;
        p.multipleSelect = true;
        auto list = shown(p);
        list->_ON_Sort(0, false);
        list->_ON_SelectChanged(nota9, true);
        const auto ids = [](const ZVRecordList& l) {
            QStringList out;
            for (const DatabaseObject& record : l.sortedRecords())
                out << record.recordId();
            return out;
        };
        const auto sameAsFresh = [&] {
            auto fresh = shown(p);
            fresh->_ON_Sort(0, false);
            return ids(*list) == ids(*fresh) && list->getFilteredIds() == fresh->getFilteredIds();
        };
        const int rebuilds = list->sortedRebuildCount();
        // Another session renames the selected record: it moves to its place, still selected.
        QVERIFY(m_session->server().records().update(
                    nota9, JsonObjectV2::fromJsonString(QStringLiteral("{\"nummer\":\"0\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        QTRY_COMPARE(column(*list, QStringLiteral("nummer")).constLast(), QStringLiteral("0"));
        QVERIFY(list->sortedRebuildCount() > rebuilds);
        QVERIFY(sameAsFresh());
        QTRY_VERIFY(list->isSettled());
        QCOMPARE(list->selectedIds(), QStringList { nota9 });
        QCOMPARE(list->filteredCount(), 7);
        // An order-dependent list filter sees the records in the new order after a sort click.
        list->third = [](const QList<DatabaseObject>& records, const std::optional<QList<ListFilterObject>>&) {
            return records.mid(0, 1);
        };
        list->doRedraw();
        QTRY_COMPARE(list->filteredCount(), 1);
        list->_ON_Sort(0, true);
        QTRY_VERIFY(list->isSettled());
        QCOMPARE(list->pageRecords().size(), 1);
        QCOMPARE(list->pageRecords().constFirst().recordId(), nota9);
        list->third = {};
        list->doRedraw();
        QVERIFY(m_session->server().records().update(
                    nota9, JsonObjectV2::fromJsonString(QStringLiteral("{\"nummer\":\"9\"}")))
            == RecordDatabase::SaveOutcome::Saved);
        QTRY_COMPARE(column(*list, QStringLiteral("nummer")).at(5), QStringLiteral("9"));
    }

    void pushedChangeMovesItsRecordInTheUnpagedGrid_data()
    {
        QTest::addColumn<QString>("clicked");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("changed");
        QTest::addColumn<QString>("restored");
        // Without a click the grid keeps the list's own order (by name); a click orders by that column.
        QTest::newRow("list order") << QString() << QStringLiteral("name") << QStringLiteral("Nota 0")
                                    << QStringLiteral("Nota 9");
        QTest::newRow("clicked column, to the start")
            << QStringLiteral("nummer") << QStringLiteral("nummer") << QStringLiteral("0") << QStringLiteral("9");
        QTest::newRow("clicked column, to the end")
            << QStringLiteral("nummer") << QStringLiteral("nummer") << QStringLiteral("zz") << QStringLiteral("9");
    }

    void systemFieldsFollowTheCachedRecords()
    {
        auto p = parameters(ViewType::grid);
        p.showSystemFields = true;
        auto list = shown(p);
        const QString field = QStringLiteral("_loginTime");
        QVERIFY(!list->fieldsToRender().contains(field));
        // A file of the folder with a system field none had comes into the cache and goes again: the list's
        // fields follow. The server keeps such fields to itself, so the record is the cache's alone.
        RecordStore& cache = ServiceRegistry::get<RecordStore>();
        JsonObjectV2 json = m_files->fetch(nota9)->clone().toJson().clone();
        json.put(QStringLiteral("@rid"), QStringLiteral("#31:99999"));
        json.put(field, qint64(1765790000000));
        const DatabaseObject extra = DatabaseObject::fromMap(json);
        cache.actions.store.call(extra);
        QTRY_VERIFY(list->fieldsToRender().contains(field));
        cache.actions.remove.call(extra);
        QTRY_VERIFY(!list->fieldsToRender().contains(field));
        QTRY_COMPARE(list->sortedRecords().size(), 8);
    }

    void pushedChangeMovesItsRecordInTheUnpagedGrid()
    {
        QFETCH(QString, clicked);
        QFETCH(QString, field);
        QFETCH(QString, changed);
        QFETCH(QString, restored);
        auto list = shown(parameters(ViewType::grid));
        if (!clicked.isEmpty()) {
            list->_ON_GridSort(clicked, true);
            QTRY_VERIFY(list->isSettled());
        }
        const auto indexOf = [&list](const QString& id) {
            const QList<DatabaseObject>& page = list->pageRecords();
            for (qsizetype i = 0; i < page.size(); ++i) {
                if (page.at(i).recordId() == id)
                    return i;
            }
            return qsizetype(-1);
        };
        const auto keyOf = [&field, &clicked](const DatabaseObject& record) {
            if (clicked.isEmpty())
                return record.sortString();
            return record[field].isNull() ? QString() : record[field].textForm().toCaseFolded();
        };
        const auto inOrder = [&list, &keyOf] {
            const QList<DatabaseObject>& page = list->pageRecords();
            for (qsizetype i = 1; i < page.size(); ++i) {
                if (keyOf(page.at(i - 1)).compare(keyOf(page.at(i))) > 0)
                    return false;
            }
            return true;
        };
        QVERIFY(inOrder());
        const qsizetype before = indexOf(nota9);
        QVERIFY(before >= 0);
        const auto update = [this, &field](const QString& value) {
            JsonObjectV2 change;
            change.put(field, value);
            return m_session->server().records().update(nota9, change) == RecordDatabase::SaveOutcome::Saved;
        };
        // Another session changes the record: it moves to its sorted place, and its row there shows it.
        QVERIFY(update(changed));
        // The cache changes the record object in place: its value shows before the list has heard of it.
        QTRY_VERIFY(indexOf(nota9) != before);
        QTRY_VERIFY(list->isSettled());
        QCOMPARE(list->pageRecords().value(indexOf(nota9))[field].toText(), changed);
        QVERIFY(inOrder());
        const qsizetype after = indexOf(nota9);
        ZVRecordGridView* grid = list->gridView();
        QVERIFY(grid);
        ZVRecordGridRow* row = grid->rowWidget(after);
        QVERIFY(row);
        QCOMPARE(row->property("recordId").toString(), nota9);
        QVERIFY(update(restored));
        QTRY_COMPARE(indexOf(nota9), before);
        QTRY_VERIFY(list->isSettled());
        QVERIFY(inOrder());
    }

    void tilesComeInWaves()
    {
        auto p = parameters(ViewType::tile);
        p.multipleSelect = true;
        auto list = shown(p);
        ZVRecordTileView* tiles = list->tileView();
        QVERIFY(tiles);
        QCOMPARE(tiles->count(), 7);
        QList<int> delays;
        for (qsizetype i = 0; i < tiles->count(); ++i)
            delays << tiles->slotAt(i)->delay();
        QCOMPARE(delays, QList<int>({ 50, 51, 52, 50, 51, 52, 50 }));
        QTRY_COMPARE(tiles->builtCount(), 7);
        // A tap on a tile selects its record and the tile is made again, marked.
        QWidget* first = tiles->tileAt(0);
        QTest::mouseClick(first, Qt::LeftButton, {}, QPoint(200, 5));
        QCOMPARE(list->selectedIds(), QStringList { list->pageRecords().at(0).recordId() });
        QTRY_VERIFY(tiles->tileAt(0) && tiles->tileAt(0) != first);
    }

    // A view that shows about one tile makes only the tiles near it and gives back those scrolled far away; a place
    // given back keeps the tile's height, and a tile made again shows its record's selection, which holds for the whole
    // page.
    void onlyTilesNearTheViewAreMade()
    {
        auto p = parameters(ViewType::tile);
        p.multipleSelect = true;
        auto list = std::make_unique<ZVRecordList>(std::move(p));
        list->resize(450, 200);
        list->show();
        QTRY_VERIFY(list->tileView() && list->tileView()->count() == 7 && list->tileView()->isSettled());
        ZVRecordTileView* tiles = list->tileView();
        const qsizetype last = tiles->count() - 1;
        QVERIFY(tiles->tileAt(0));
        QVERIFY(!tiles->tileAt(last));
        QVERIFY(tiles->builtCount() < tiles->count());

        list->doSelectAll();
        QCOMPARE(list->selectedIds().size(), 7);
        QScrollBar* bar = tiles->verticalScrollBar();
        bar->setValue(bar->maximum());
        QTRY_VERIFY(tiles->isSettled() && tiles->tileAt(last));
        QVERIFY(!tiles->tileAt(0));
        auto* box = tiles->tileAt(last)->findChild<ZVCheckBox*>(QStringLiteral("tileCheckBox"));
        QVERIFY(box && box->value());
        const int height = tiles->slotAt(last)->height();

        // A tile given back is not made again for a selection change, and its place keeps the tile's height.
        list->_ON_SelectChanged(list->pageRecords().at(last).recordId(), false);
        bar->setValue(0);
        QTRY_VERIFY(tiles->isSettled() && tiles->tileAt(0) && !tiles->tileAt(last));
        QCOMPARE(tiles->slotAt(last)->height(), height);
        box = tiles->tileAt(0)->findChild<ZVCheckBox*>(QStringLiteral("tileCheckBox"));
        QVERIFY(box && box->value());
        bar->setValue(bar->maximum());
        QTRY_VERIFY(tiles->isSettled() && tiles->tileAt(last));
        box = tiles->tileAt(last)->findChild<ZVCheckBox*>(QStringLiteral("tileCheckBox"));
        QVERIFY(box && !box->value());
    }

    void partsGatherWhatOneThreadGathers_data()
    {
        QTest::addColumn<int>("view");
        QTest::addColumn<bool>("allShown");
        // With every file shown, the table measures the texts found while gathering.
        QTest::newRow("table, every file shown") << int(ViewType::table) << true;
        QTest::newRow("table, inactive and other groups' files left out") << int(ViewType::table) << false;
        QTest::newRow("grid, inactive and other groups' files left out") << int(ViewType::grid) << false;
    }

    // A folder of thousands of files is gathered in parts on several threads; the list is the one a single thread
    // makes: order, sort values, the filter's verdicts, the selection's order and the table's widths, after a sort
    // click too.
    void partsGatherWhatOneThreadGathers()
    {
        QFETCH(int, view);
        QFETCH(bool, allShown);
        const QString manyId = QStringLiteral("#30:7001");
        DatabaseObject many = DatabaseObject::forKlass(QStringLiteral("Folder"));
        many.setRecordId(manyId);
        many.setName(QStringLiteral("Veel"));
        RecordStore& cache = ServiceRegistry::get<RecordStore>();
        const DatabaseObject model = *m_files->fetch(nota9);
        QList<DatabaseObject> stored;
        const auto removeStored = qScopeGuard([&] {
            QFuture<void> removed;
            for (const DatabaseObject& file : std::as_const(stored))
                removed = cache.actions.remove.call(file);
            (void)QTest::qWaitFor([&removed] { return removed.isFinished(); }, 10000);
        });
        QFuture<void> last;
        for (int i = 0; i < 12000; ++i) {
            DatabaseObject file = DatabaseObject(model).clone();
            // Ids of another form, files of another folder, equal numbers, numbers as text, none, and texts of one
            // length and different widths for the table to measure.
            const bool otherForm = i % 997 == 5;
            file.setRecordId(otherForm ? QStringLiteral("veel-%1").arg(i) : QStringLiteral("#31:%1").arg(70000 + i));
            file.setParent(i % 50 == 7 ? folderId : manyId);
            file.setVersion(1 + i % 3);
            file.setName(QStringLiteral("Nota %1").arg((i * 7919) % 3000));
            if (i % 13 == 0) {
                file.remove(QStringLiteral("nummer"));
            } else if (i % 11 == 0 && !otherForm) {
                QString text;
                for (int bit = 0; bit < 20; ++bit)
                    text += (i >> (bit % 14)) & 1 ? u'W' : u'i';
                file.put(QStringLiteral("nummer"), text);
            } else {
                file.put(QStringLiteral("nummer"),
                    i % 7 == 0 ? QStringLiteral("Ärger %1").arg(i % 5) : QString::number(i % 900));
            }
            if (i % 17 == 0)
                file.setActive(0);
            if (i % 23 == 0 && !allShown)
                file.setUserGroups({ QStringLiteral("#99:1") });
            last = cache.actions.storeSilent.call(file);
            stored << file;
        }
        QVERIFY(QTest::qWaitFor([&last] { return last.isFinished(); }, 10000));
        QThreadPool* pool = QThreadPool::globalInstance();
        const int threads = pool->maxThreadCount();
        const auto restoreThreads = qScopeGuard([pool, threads] { pool->setMaxThreadCount(threads); });

        auto p = parameters(ViewType(view));
        p.parent = many;
        p.fixedFields = { QStringLiteral("nummer") };
        p.fields = { QStringLiteral("name"), QStringLiteral("afdeling") };
        p.sortable = true;
        p.multipleSelect = true;
        p.showInactive = allShown;
        const auto snapshot = [](ZVRecordList& list) {
            QStringList lines;
            for (qsizetype i = 0; i < list.sortedRecords().size(); ++i)
                lines << list.sortedRecords().at(i).recordId() + u'|' + list.sortValueAt(i);
            lines << QStringLiteral("filtered") << list.getFilteredIds();
            lines << QStringLiteral("page");
            for (const DatabaseObject& record : list.pageRecords())
                lines << record.recordId();
            lines << QStringLiteral("selected") << list.selectedIds();
            for (const ZVRecordListColumn& column : list.tableColumns())
                lines << column.field + u'=' + QString::number(column.width);
            return lines;
        };
        const auto made = [&](int poolThreads) {
            pool->setMaxThreadCount(poolThreads);
            auto list = shown(p);
            list->_ON_SelectChanged(list->sortedRecords().value(40).recordId(), true);
            list->doSelectAll();
            QStringList lines = snapshot(*list);
            if (ViewType(view) == ViewType::table)
                list->_ON_Sort(0, false);
            else
                list->_ON_GridSort(QStringLiteral("nummer"), false);
            (void)QTest::qWaitFor([&list] { return list->isSettled(); }, 5000);
            QCoreApplication::processEvents();
            return lines + QStringList { QStringLiteral("sorted") } + snapshot(*list);
        };
        const QStringList serial = made(1);
        QVERIFY(serial.size() > 12000);
        const QStringList inParts = made(6);
        QCOMPARE(inParts.size(), serial.size());
        for (qsizetype i = 0; i < serial.size(); ++i)
            QCOMPARE(inParts.at(i), serial.at(i));
    }

    void aClassWithoutCachedRecordsListsNothing_data()
    {
        QTest::addColumn<int>("view");
        QTest::newRow("grid") << int(ViewType::grid);
        QTest::newRow("table") << int(ViewType::table);
        QTest::newRow("tiles") << int(ViewType::tile);
    }

    void aClassWithoutCachedRecordsListsNothing()
    {
        QFETCH(int, view);
        CardsStore cards(&ServiceRegistry::get<RecordStore>());
        QCOMPARE(cards.cachedCount(), 0);
        auto p = parameters(ViewType(view));
        p.datastore = &cards;
        p.parent = std::nullopt;
        p.sortable = true;
        auto list = shown(p);
        QVERIFY(list->sortedRecords().isEmpty());
        QVERIFY(list->pageRecords().isEmpty());
        QVERIFY(list->getFilteredIds().isEmpty());
    }

    void otherViewTypesAreNotSupported_data()
    {
        QTest::addColumn<ViewType>("viewType");
        QTest::newRow("form") << ViewType::form;
        QTest::newRow("list") << ViewType::list;
        QTest::newRow("orderLine") << ViewType::orderLine;
    }

    void otherViewTypesAreNotSupported()
    {
        QFETCH(ViewType, viewType);
        auto list = shown(parameters(viewType));
        QVERIFY(list->findChild<QLabel*>(QStringLiteral("notSupported")));
        QVERIFY(!list->gridView());
    }
};

QTEST_MAIN(TstRecordList)
#include "tst_record_list.moc"
