/*
 * Checks which components a record turns into, and in which order, for each way of showing it. The
 * row tests call renderTableRow() or renderGridRow() on a state object that is not mounted; the
 * others use show(), which puts a container in a window, and search its children by type and
 * object name. A test that needs a record calls logIn() first, because record() reads from that
 * session. The window's Dutch locale explains the Dutch labels expected here, and cleanup() takes
 * down the window and the session after each row.
 */
#include "metadata_session.h"

#include "core/providers/melvane_providers.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/buttons/zv_item_info_icon.h"
#include "widgets/input/zv_integer_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"
#include "widgets/metadata/system_types/zv_metadata_editor_file_type.h"
#include "widgets/metadata/system_types/zv_metadata_viewer_persist_time.h"
#include "widgets/metadata/system_types/zv_metadata_viewer_system_dummy.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/metadata/zv_metadata_order_line.h"
#include "widgets/zv_file_content_icon.h"
#include "widgets/zv_folder_child_items_indicator.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_resource_lock_icon.h"

#include "pkg_widgets/third_party/touch_spin/touch_spin.h"
#include "pkg_widgets/input/zv_step_button.h"

#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

const QString kReport = QStringLiteral("#31:700");
const QString kCalendar = QStringLiteral("#31:701");
const QString kCards = QStringLiteral("#31:702");
const QString kExport = QStringLiteral("#31:704");
const QString kOrderLine = QStringLiteral("#36:700");
const QString kDrummFile = QStringLiteral("#31:302");

// The class name of each cell's component, "-" for an empty cell.
QStringList kinds(const QList<ZVRowComponent>& cells)
{
    QStringList names;
    for (const ZVRowComponent& cell : cells)
        names << (cell.widget() ? QString::fromLatin1(cell.widget()->metaObject()->className()) : QStringLiteral("-"));
    return names;
}

// Casts across to the interfaces, first the viewer and then the editor. A component that is
// neither, such as a lock or info icon, gives an empty name, which is why the expected name lists
// have "" at their ends.
QString fieldNameOf(QWidget* component)
{
    if (const auto* viewer = dynamic_cast<IMetadataViewerComponent*>(component))
        return viewer->metadataDefinition().getString(QStringLiteral("name"));
    if (const auto* editor = dynamic_cast<IMetadataEditorComponent*>(component))
        return editor->metadataDefinition().getString(QStringLiteral("name"));
    return {};
}

// The fields of a tile, shop tile or form in their order.
QStringList fieldNames(QWidget* content)
{
    QStringList names;
    // Direct children only, so that a form field nested deeper in the content does not enter the
    // list.
    for (auto* field : content->findChildren<ZVFormField*>(Qt::FindDirectChildrenOnly)) {
        // The prefix "field_" is 6 characters long, so "field__fileType" gives "_fileType" with
        // its own underscore kept.
        if (field->objectName().startsWith(QLatin1String("field_")))
            names << field->objectName().mid(6);
    }
    return names;
}

} // namespace

// The container's tile, shop, order-line, table and grid views over demo records of the loopback server.
class TstMetadataRowViews : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Declared after the session, so that it is also destroyed before it when the test object
    // goes.
    std::unique_ptr<QWidget> m_window;

    void logIn(const QString& user)
    {
        // The extra fixture has to be added between creating the session and logging in.
        m_session = std::make_unique<MetadataSession>();
        // #31:704 and the definitions of system input types it lists, kept out of the demo data.
        m_session->session->extraFixtures << QFINDTESTDATA("fixtures/system_type_definitions.json");
        QVERIFY(m_session->logIn(user, user));
    }

    DatabaseObject record(const QString& id) { return m_session->recordOrEmpty(id); }

    // The window owns the container, so the returned pointer holds until the next show() or
    // cleanup(). The locale is set on the window before the container is made, so that its labels
    // start out in Dutch.
    ZVMetadataContainer* show(ZVMetadataContainer::Parameters parameters, int width = 900)
    {
        m_window = std::make_unique<QWidget>();
        m_window->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        auto* container = new ZVMetadataContainer(std::move(parameters), m_window.get());
        container->resize(width, 600);
        m_window->resize(width, 600);
        m_window->show();
        return container;
    }

private slots:
    void cleanup()
    {
        // The widgets go first, because they were built from records of the session that is
        // dropped next.
        m_window.reset();
        m_session.reset();
    }

    // The change column is a keyword that the test turns into one parameter: edit, noSystemFields
    // or hideFileType. An empty one means mode view with system fields.
    void tableRow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("cells");
        QTest::addColumn<QStringList>("names");

        // The order asked for is not the order expected: beschrijving moves ahead of the system
        // fields _persistTime and _fileType. The name _unknown gets no cell at all.
        const QStringList fields { "titel", "_persistTime", "_fileType", "_unknown", "beschrijving" };
        QTest::newRow("prefix, fields, named system fields, suffix")
            << kReport << "" << fields
            << QStringList { "ZVResourceLockIcon", "ZVMetadataViewerTextInput", "ZVMetadataViewerTextArea",
                   "ZVMetadataViewerPersistTime", "ZVMetadataViewerFileType", "ZVItemInfoIcon" }
            << QStringList { "", "titel", "beschrijving", "_persistTime", "_fileType", "" };
        QTest::newRow("system fields off") << kReport << "noSystemFields" << fields
                                           << QStringList { "ZVResourceLockIcon", "ZVMetadataViewerTextInput",
                                                  "ZVMetadataViewerTextArea", "ZVItemInfoIcon" }
                                           << QStringList { "", "titel", "beschrijving", "" };
        // The system fields disappear although showSystemFields is still true for this row; mode
        // edit alone leaves them out.
        QTest::newRow("mode edit: editors, no system fields")
            << kReport << "edit" << fields
            << QStringList { "ZVResourceLockIcon", "ZVMetadataEditorTextInput", "ZVMetadataEditorTextArea",
                   "ZVItemInfoIcon" }
            << QStringList { "", "titel", "beschrijving", "" };
        QTest::newRow("file type hidden") << kReport << "hideFileType" << fields
                                          << QStringList { "ZVResourceLockIcon", "ZVMetadataViewerTextInput",
                                                 "ZVMetadataViewerTextArea", "ZVMetadataViewerPersistTime",
                                                 "ZVItemInfoIcon" }
                                          << QStringList { "", "titel", "beschrijving", "_persistTime", "" };
        // These names have no leading underscore, so it is the input type of their definitions
        // that leads to a system viewer.
        QTest::newRow("input type only the system types know")
            << kExport << "" << QStringList { "verwerkingsduur", "starttijd" }
            << QStringList { "ZVResourceLockIcon", "ZVMetadataViewerPersistTime", "ZVMetadataViewerPersistTime",
                   "ZVItemInfoIcon" }
            << QStringList { "", "verwerkingsduur", "starttijd", "" };
        // With no editor for the system input type the field gets no cell, not even a dummy, so
        // the row is one cell shorter.
        QTest::newRow("system input type left out in mode edit")
            << kExport << "edit" << QStringList { "name", "verwerkingsduur" }
            << QStringList { "ZVResourceLockIcon", "ZVMetadataEditorTextInput", "ZVItemInfoIcon" }
            << QStringList { "", "name", "" };
        // A definition that exists but is not connected to the record keeps its column through a
        // dummy, unlike _unknown in the first row, which is dropped.
        QTest::newRow("definition the file does not list")
            << kReport << "" << QStringList { "titel", "artikelcode" }
            << QStringList { "ZVResourceLockIcon", "ZVMetadataViewerTextInput", "ZVMetadataViewerSystemDummy",
                   "ZVItemInfoIcon" }
            << QStringList { "", "titel", "artikelcode", "" };
    }

    void tableRow()
    {
        QFETCH(QString, file);
        QFETCH(QString, change);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, cells);
        QFETCH(QStringList, names);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(file);
        parameters.viewtype = ViewType::table;
        parameters.mode = change == QLatin1String("edit") ? ZVMetadataContainerMode::edit : ZVMetadataContainerMode::view;
        parameters.showSystemFields = change != QLatin1String("noSystemFields");
        parameters.hideFileType = change == QLatin1String("hideFileType");
        parameters.fields = fields;
        parameters.selected = true;
        bool told = false;
        // The flag shows that the row hands out the callback it was given: calling the row's
        // version has to set it.
        parameters.onSelectChanged = [&told](bool selected) { told = selected; };
        parameters.prefixItems = { new ZVResourceLockIcon(file) };
        parameters.suffixItems = { new ZVItemInfoIcon(parameters.entity, [] { }) };
        ZVMetadataContainerState state;
        const ZVDataTableRow row = state.renderTableRow(parameters);
        QCOMPARE(kinds(row.cells), cells);
        QStringList shownNames;
        for (const ZVRowComponent& cell : row.cells)
            shownNames << fieldNameOf(cell.widget());
        QCOMPARE(shownNames, names);
        // The key is built from the record id, its version, the fields asked for and the
        // selection, for example meta1_#31:700_ and the version, then _[titel, artikelcode]_true.
        // It lists the requested fields, so a name without a cell, such as _unknown, is part of it
        // too.
        QCOMPARE(row.key,
            QStringLiteral("meta1_") + file + u'_' + QString::number(parameters.entity.version()) + QStringLiteral("_[")
                + fields.join(QStringLiteral(", ")) + QStringLiteral("]_true"));
        QVERIFY(row.selected);
        QVERIFY(row.onSelectChanged);
        row.onSelectChanged(true);
        QVERIFY(told);
        // Cell 0 is the lock icon, so the first field is at index 1. Its duration is written with
        // hours, minutes, seconds and six decimals.
        if (file == kExport && change.isEmpty()) {
            auto* duration = qobject_cast<ZVMetadataViewerPersistTime*>(row.cells.at(1).widget());
            QCOMPARE(duration->value(), QStringLiteral("0:01:30.000000"));
        }
        if (cells.contains(QStringLiteral("ZVMetadataViewerSystemDummy"))) {
            auto* dummy = qobject_cast<ZVMetadataViewerSystemDummy*>(row.cells.at(2).widget());
            QCOMPARE(dummy->message(), QStringLiteral("Metadata-definition 'artikelcode' is not connected on this record"));
        }
    }

    void tableRowKeys()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kReport);
        parameters.viewtype = ViewType::table;
        parameters.mode = ZVMetadataContainerMode::view;
        parameters.fields = { QStringLiteral("titel") };
        // Each key comes from a new state, because a state that is not mounted holds on to the
        // first parameters it gets and would return the same key again.
        const auto keyOf = [](const ZVMetadataContainer::Parameters& given) {
            ZVMetadataContainerState state;
            return state.renderTableRow(given).key;
        };
        const QString first = keyOf(parameters);
        QCOMPARE(keyOf(parameters), first);
        ZVMetadataContainer::Parameters saved = parameters;
        // The version is raised on a clone. Assigning the record alone would share it, and the
        // first parameters would change along with it.
        saved.entity = parameters.entity.clone();
        saved.entity.setVersion(parameters.entity.version() + 1);
        ZVMetadataContainer::Parameters wider = parameters;
        wider.fields << QStringLiteral("beschrijving");
        ZVMetadataContainer::Parameters selected = parameters;
        selected.selected = true;
        // A set drops duplicates, so a size of 4 proves that a new version, another field list and
        // a selection each give a key different from the first and from one another.
        const QSet<QString> keys { first, keyOf(saved), keyOf(wider), keyOf(selected) };
        QCOMPARE(keys.size(), 4);

        // A state never shown keeps the first configuration it gets.
        ZVMetadataContainerState state;
        const ZVDataTableRow row = state.renderTableRow(parameters);
        const ZVDataTableRow again = state.renderTableRow(wider);
        QCOMPARE(again.key, row.key);
        QCOMPARE(again.cells.size(), 1);
        // The second call builds new widgets. Both rows are still alive here, so the pointers can
        // be compared without one address having been used again.
        QVERIFY(again.cells.first().widget() != row.cells.first().widget());
    }

    void mountedTableShowsTheTexts_data()
    {
        QTest::addColumn<int>("viewtype");
        QTest::newRow("table") << int(ViewType::table);
        QTest::newRow("grid") << int(ViewType::grid);
    }

    void mountedTableShowsTheTexts()
    {
        QFETCH(int, viewtype);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kReport);
        parameters.viewtype = ViewType(viewtype);
        parameters.mode = ZVMetadataContainerMode::view;
        parameters.fields = { QStringLiteral("name"), QStringLiteral("titel") };
        ZVMetadataContainer* container = show(parameters);
        // Widths are measured after the container has reached its size; before that the labels
        // could still be too narrow.
        QTRY_VERIFY(container->width() >= 900);
        const auto labels = container->findChildren<ZVLabel*>(QStringLiteral("value"));
        QCOMPARE(labels.size(), 2);
        for (ZVLabel* label : labels) {
            // The width the text needs in the label's own font. The check below fails if the cell
            // would cut it off, and then prints the text concerned.
            const int needed = label->fontMetrics().horizontalAdvance(label->shownText());
            // The label paints a plain line itself; other texts are a widget in it.
            const int room = label->paintsText() ? label->contentsRect().width() : label->textWidget()->width();
            QVERIFY2(room >= needed, qPrintable(label->shownText()));
        }
    }

    void hiddenFieldInTable()
    {
        logIn(QStringLiteral("drumm"));
        // The customer's providers are imported after the login and before the row is rendered, so
        // that the row is made with them in the registry.
        ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kDrummFile);
        parameters.rootFolder = QStringLiteral("DNA");
        parameters.viewtype = ViewType::table;
        parameters.mode = ZVMetadataContainerMode::view;
        parameters.fields = { QStringLiteral("titel"), QStringLiteral("dna_sm_bakeoff_bakeoff_opmerking") };
        ZVMetadataContainerState state;
        const ZVDataTableRow row = state.renderTableRow(parameters);
        QCOMPARE(kinds(row.cells), (QStringList { "ZVMetadataViewerTextInput", "ZVMetadataViewerSystemDummy" }));
        auto* dummy = qobject_cast<ZVMetadataViewerSystemDummy*>(row.cells.at(1).widget());
        // In a table a field that is not visible on this record still takes up its cell, so the
        // columns of different rows stay aligned; its dummy is marked hidden.
        QVERIFY(dummy->hidden());
        QCOMPARE(dummy->message(),
            QStringLiteral("Metadata-definition 'dna_sm_bakeoff_bakeoff_opmerking' is not visible on this record"));
        // The grid shows the field itself.
        ZVMetadataContainerState gridState;
        parameters.viewtype = ViewType::grid;
        const ZVDataGridRow grid = gridState.renderGridRow(parameters);
        QVERIFY(!qobject_cast<ZVMetadataViewerSystemDummy*>(
            grid.cell(QStringLiteral("dna_sm_bakeoff_bakeoff_opmerking"))->component.widget()));
    }

    void gridRow()
    {
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kReport);
        parameters.viewtype = ViewType::grid;
        parameters.mode = ZVMetadataContainerMode::view;
        parameters.showSystemFields = true;
        parameters.fields = { "titel", "_persistTime", "beschrijving" };
        // A QPointer turns null when its widget is destroyed, which lets the test follow who owns
        // each item.
        QPointer<QWidget> firstLock = new ZVResourceLockIcon(kReport);
        QPointer<QWidget> secondLock = new ZVResourceLockIcon(kReport);
        QPointer<QWidget> strayPrefix = new QLabel(QStringLiteral("prefix"));
        QPointer<QWidget> straySuffix = new QLabel(QStringLiteral("suffix"));
        // One lock stands in the prefix and another in the suffix, both meant for the same column.
        // The plain labels belong to no known column.
        parameters.prefixItems = { firstLock, strayPrefix };
        parameters.suffixItems = { new ZVFolderChildItemsIndicator(QStringLiteral("#30:12"), [] {}), secondLock,
            new ZVItemInfoIcon(parameters.entity, [] {}), straySuffix,
            new ZVFileContentIcon(kReport, [] { return QtFuture::makeReadyFuture(); }) };
        // Both expectations are registered before rendering, since the row logs one warning for
        // each plain label it cannot place.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled prefix item")));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled suffix item")));
        {
            // The block limits the life of the state and the row, so that the checks after it see
            // what was released with them.
            ZVMetadataContainerState state;
            const ZVDataGridRow row = state.renderGridRow(parameters);
            QCOMPARE(row.key(), kReport);
            // The lock column keeps the first place it got from the prefix, even though the suffix
            // item later fills it. The system field moves behind beschrijving here as well.
            QCOMPARE(row.columns(),
                (QStringList { "resourceLockIcon", "folderChildItemsIndicator", "itemInfoIcon", "fileContentIcon",
                    "titel", "beschrijving", "_persistTime" }));
            // The later lock took the column's place; every cell has a key of its own.
            QCOMPARE(row.cell(QStringLiteral("resourceLockIcon"))->component.widget(), secondLock.data());
            QSet<QString> keys;
            for (const auto& [column, cell] : row.cells())
                keys << cell.key;
            QCOMPARE(keys.size(), row.size());
            QVERIFY(qobject_cast<ZVMetadataViewerPersistTime*>(row.cell(QStringLiteral("_persistTime"))->component.widget()));
            QVERIFY(!row.cell(QStringLiteral("prefix")));
            // Nothing holds the replaced lock any more.
            QVERIFY(!firstLock);
            QVERIFY(secondLock);
        }
        // Cells that nothing took over go with the row; items it left out stay their owner's.
        QVERIFY(!secondLock);
        QVERIFY(strayPrefix && straySuffix);
        // The labels have no parent and the row did not take them, so the test has to delete them.
        delete strayPrefix;
        delete straySuffix;

        // A mounted grid view draws the row with the unknown items left out.
        QPointer<QWidget> stray = new QLabel(QStringLiteral("stray"));
        parameters.suffixItems = { stray };
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^Unhandled suffix item")));
        ZVMetadataContainer* container = show(parameters);
        QVERIFY(container->state()->content());
        // Three viewers stand for titel, beschrijving and _persistTime; the stray item adds none.
        QCOMPARE(container->state()->content()->findChildren<ZVMetadataViewer*>().size(), 3);
        // A mounted container becomes the parent of the item it left out, so the item goes with
        // the window and needs no delete here.
        QVERIFY(stray && stray->parent() == container);
    }

    // The fields column is what is asked for, shown what has to appear. In mode view the system
    // fields follow without being asked for, _fileType before _persistTime.
    void tiles_data()
    {
        QTest::addColumn<int>("viewtype");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("tile, mode view") << int(ViewType::tile) << false << QStringList { "titel", "artikelcode" }
                                         << QStringList { "titel", "artikelcode", "_fileType", "_persistTime" };
        QTest::newRow("tile, mode edit: no system fields")
            << int(ViewType::tile) << true << QStringList { "titel", "artikelcode" }
            << QStringList { "titel", "artikelcode" };
        // The shop leaves out a field that the tile would cross out, so beschrijving is missing
        // from the expected list instead of appearing as a dummy.
        QTest::newRow("shop: nothing crossed out") << int(ViewType::shop) << false
                                                   << QStringList { "titel", "beschrijving", "artikelcode", "bestelknop" }
                                                   << QStringList { "titel", "artikelcode", "bestelknop", "_fileType",
                                                          "_persistTime" };
    }

    void tiles()
    {
        QFETCH(int, viewtype);
        QFETCH(bool, edit);
        QFETCH(QStringList, fields);
        QFETCH(QStringList, shown);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(viewtype == int(ViewType::shop) ? kCards : kReport);
        parameters.viewtype = ViewType(viewtype);
        parameters.mode = edit ? ZVMetadataContainerMode::edit : ZVMetadataContainerMode::view;
        parameters.showSystemFields = true;
        parameters.fields = fields;
        // The shop's record carries a field that only crosses itself out.
        parameters.entity.put(QStringLiteral("_systemDummy"), QStringLiteral("x"));
        ZVMetadataContainer* container = show(parameters);
        QWidget* content = container->state()->content();
        QStringList names = fieldNames(content);
        // The dummy field is taken out of the list so that one expected list serves either case;
        // whether it is there is checked further down for each view.
        names.removeAll(QStringLiteral("_systemDummy"));
        QCOMPARE(names, shown);
        const bool shop = viewtype == int(ViewType::shop);
        if (!shop && !edit) {
            // The tile crosses out what the record does not list, and the system dummy too.
            auto* notListed = content->findChild<ZVFormField*>(QStringLiteral("field_artikelcode"));
            QVERIFY(qobject_cast<ZVMetadataViewerSystemDummy*>(notListed->child()));
            QVERIFY(content->findChild<ZVFormField*>(QStringLiteral("field__systemDummy")));
            auto* persist = content->findChild<ZVFormField*>(QStringLiteral("field__persistTime"));
            QCOMPARE(persist->labelWidget()->shownText(), QStringLiteral("Laatste bewerking"));
            QCOMPARE(persist->options().dividerLines, ZVFormFieldDividerLines::topOnly);
            auto* fileType = content->findChild<ZVFormField*>(QStringLiteral("field__fileType"));
            QCOMPARE(fileType->labelWidget()->shownText(), QStringLiteral("Bestandstype"));
            // A change of language reaches the labels of the tile as it stands.
            m_window->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
            // The event is posted, not sent, so the labels change when the event loop runs. That
            // is why the first label is waited for; the second is then compared at once.
            QCoreApplication::postEvent(qApp, new QEvent(QEvent::LanguageChange));
            QTRY_COMPARE(fileType->labelWidget()->shownText(), QStringLiteral("Filetype"));
            QCOMPARE(persist->labelWidget()->shownText(), QStringLiteral("Last modified"));
        }
        if (shop) {
            QVERIFY(!content->findChild<ZVFormField*>(QStringLiteral("field__systemDummy")));
            QVERIFY(content->findChildren<ZVMetadataViewerSystemDummy*>().isEmpty());
            auto* order = content->findChild<ZVFormField*>(QStringLiteral("field_bestelknop"));
            // The order button stands without a label, while an ordinary field of the same shop
            // tile keeps its own.
            QVERIFY(!order->options().showLabel);
            QVERIFY(order->options().vertical);
            QVERIFY(content->findChild<ZVFormField*>(QStringLiteral("field_titel"))->options().showLabel);
        }
        // The direction is set by the view: each field is vertical in the shop and none is in the
        // tile, whatever the mode.
        for (auto* field : content->findChildren<ZVFormField*>())
            QCOMPARE(field->options().vertical, shop);
    }

    void orderLine_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("removable");
        QTest::newRow("view, removable") << false << true;
        QTest::newRow("view, not removable") << false << false;
        QTest::newRow("edit, removable") << true << true;
    }

    void orderLine()
    {
        QFETCH(bool, edit);
        QFETCH(bool, removable);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kOrderLine);
        parameters.viewtype = ViewType::orderLine;
        parameters.mode = edit ? ZVMetadataContainerMode::edit : ZVMetadataContainerMode::view;
        parameters.orderLineDeletable = removable;
        QStringList clicked;
        QStringList removed;
        QList<qint64> amounts;
        parameters.onOrderLineClick = [&clicked](const QString& id) { clicked << id; };
        parameters.onOrderLineRemove = [&removed](const QString& id) { removed << id; };
        parameters.onOrderLineAmountChanged = [&amounts](const QString& id, qint64 amount) {
            QCOMPARE(id, QStringLiteral("#36:700"));
            amounts << amount;
        };
        ZVMetadataContainer* container = show(parameters, 800);
        auto* line = container->findChild<ZVMetadataOrderLine*>();
        QVERIFY(line);
        QTRY_COMPARE(line->width(), 800);
        QCOMPARE(line->height(), 62);
        // No field of the item is made; the line shows the item itself.
        QVERIFY(container->findChildren<ZVMetadataViewer*>().isEmpty());
        QVERIFY(container->findChildren<ZVMetadataEditor*>().isEmpty());
        QCOMPARE(line->nameLabel()->shownText(), QStringLiteral("visitekaartjes.pdf"));
        QCOMPARE(line->quantityText()->text(), QStringLiteral("Aantal: 250"));
        // The name gets what the other parts leave over: 800 - 42 - 24 - 60 = 674 with a remove
        // button, 698 without one and 474 in mode edit, where the amount input takes another 200.
        const int expectedName = 800 - 42 - (removable ? 24 : 0) - 60 - (edit ? 200 : 0);
        QCOMPARE(line->nameLabel()->width(), expectedName);
        QCOMPARE(line->removeButton() != nullptr, removable);
        if (removable) {
            QTest::mouseClick(line->removeButton(), Qt::LeftButton);
            QCOMPARE(removed, QStringList { "#36:700" });
        }
        // The height is 62, so y = 31 is the middle of the line, at a point away from its buttons.
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(300, 31));
        // One entry also shows that the earlier click on the remove button did not count as a
        // click on the line.
        QCOMPARE(clicked, QStringList { "#36:700" });
        // A new quantity from the server is drawn; the callbacks are the owner's latest.
        ZVMetadataContainer::Parameters next = parameters;
        // The clone keeps the old record at 250, so the new quantity can reach the line only
        // through setParameters().
        next.entity = parameters.entity.clone();
        next.entity.put(QStringLiteral("count"), 300);
        QStringList clickedLater;
        next.onOrderLineClick = [&clickedLater](const QString& id) { clickedLater << id; };
        container->setParameters(next);
        QTRY_COMPARE(container->findChild<ZVMetadataOrderLine*>()->quantityText()->text(), QStringLiteral("Aantal: 300"));
        // Looked up again because the update may have replaced the widget; the old pointer must
        // not be used after it.
        line = container->findChild<ZVMetadataOrderLine*>();
        QTRY_COMPARE(line->width(), 800);
        QTest::mouseClick(line, Qt::LeftButton, {}, QPoint(300, 31));
        QCOMPARE(clickedLater, QStringList { "#36:700" });
        // The first callback still has its one click, so the new parameters replaced it and did
        // not add to it.
        QCOMPARE(clicked.size(), 1);
        auto* amount = container->findChild<ZVIntegerInput*>(QStringLiteral("amount"));
        QCOMPARE(amount != nullptr, edit);
        if (edit) {
            QCOMPARE(amount->width(), 120);
            QCOMPARE(amount->text(), QStringLiteral("300"));
            QVERIFY(amount->stepper());
            QTest::mouseClick(amount->stepper()->subtractButton(), Qt::LeftButton);
            // A single entry, 300 - 1 = 299, shows that the earlier change from 250 to 300 by code
            // was not reported as an amount the user chose.
            QCOMPARE(amounts, (QList<qint64> { 299 }));
        }
    }

    // Text that gives no number, whether letters or nothing, falls back to an amount of 1, not 0.
    void orderLineAmount_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("amount");
        QTest::newRow("letters") << "abc" << qint64(1);
        QTest::newRow("number") << "7" << qint64(7);
        QTest::newRow("empty") << "" << qint64(1);
    }

    void orderLineAmount()
    {
        QFETCH(QString, text);
        QFETCH(qint64, amount);
        QCOMPARE(ZVMetadataContainerState::_orderLineAmount(text), amount);
    }

    // Needs no session: the item is parsed from JSON and the width is asked for directly. The 24
    // pixels are the same share that orderLine() subtracts for the remove button, so a change to
    // that button touches both tests.
    void orderLineNameWithoutRemoveButton()
    {
        DatabaseObject item = DatabaseObject::fromJsonString(QStringLiteral(R"({"@rid":"#36:9","name":"a","count":2})"));
        ZVMetadataOrderLine withButton(item, {}, {});
        ZVMetadataOrderLine::Options options;
        options.showRemoveButton = false;
        ZVMetadataOrderLine without(item, {}, options);
        QCOMPARE(without.nameWidthFor(700) - withButton.nameWidthFor(700), 24);
    }

    void recordPanelSystemFields_data()
    {
        QTest::addColumn<bool>("edit");
        QTest::newRow("mode view") << false;
        QTest::newRow("mode edit") << true;
    }

    void recordPanelSystemFields()
    {
        QFETCH(bool, edit);
        logIn(QStringLiteral("demo"));
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = record(kCalendar);
        // No view type is set, so the container uses its default view.
        parameters.mode = edit ? ZVMetadataContainerMode::edit : ZVMetadataContainerMode::view;
        parameters.showSystemFields = true;
        ZVMetadataContainer* container = show(parameters);
        auto* fileType = container->findChild<ZVFormField*>(QStringLiteral("field__fileType"));
        QVERIFY(fileType);
        QCOMPARE(fileType->labelWidget()->shownText(), QStringLiteral("Bestandstype"));
        // The persist time has a viewer and no editor.
        auto* persist = container->findChild<ZVFormField*>(QStringLiteral("field__persistTime"));
        // The field is expected in mode view and absent in mode edit, so its presence must be the
        // opposite of the edit flag.
        QCOMPARE(persist != nullptr, !edit);
        if (!edit) {
            QCOMPARE(persist->labelWidget()->shownText(), QStringLiteral("Laatste bewerking"));
            return;
        }
        // The kind the list lacks shows "--"; a choice goes into the record and into fetchData.
        auto* editor = qobject_cast<ZVMetadataEditorFileType*>(fileType->child());
        QVERIFY(editor);
        QCOMPARE(editor->selectedLabel(), QStringLiteral("--"));
        editor->choose(QStringLiteral("imposition"));
        // The container got a copy of the parameters, but the record inside is shared, so the
        // choice can be read from the test's own copy.
        QCOMPARE(parameters.entity.getString(QStringLiteral("_fileType")), QStringLiteral("imposition"));
        QCOMPARE(container->state()->fetchData().getString(QStringLiteral("_fileType")), QStringLiteral("imposition"));
    }
};

QTEST_MAIN(TstMetadataRowViews)
#include "tst_metadata_row_views.moc"
