// The shop catalogue and its folder drawer: the drawer's lines, blocks and columns from folder trees, the fields a
// tile shows, and the catalogue logged in as torvin against the loopback server with the demo fixtures.
#include "server_round_trip.h"
#include "shop_desk.h"

#include "base/applications/zv_shop_app/factories/zv_shop_folder_widget_factory.h"
#include "base/applications/zv_shop_app/models/zv_shop_folders_model.h"
#include "base/applications/zv_shop_app/widgets/zv_shop_folders.h"
#include "base/applications/zv_shop_app/zv_shop_app.h"
#include "application/zv_application_scaffold.h"
#include "core/flux/files_store.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include <pkg_locale/model/zv_locale_model.h>

#include <QLabel>
#include <QSignalSpy>
#include <QTest>

namespace {

// A tree node of the server's folder tree, written compactly: "name:count" with children in brackets.
JsonObjectV2 node(const QString& name, const JsonValue& count, const QList<JsonObjectV2>& children = {})
{
    // The record id is built from the name, so node("A", 2) carries "#30:A" and the expected lines
    // can spell out both parts.
    JsonObjectV2 made;
    made.put(QStringLiteral("@rid"), QStringLiteral("#30:") + name);
    made.put(QStringLiteral("name"), name);
    // A null count leaves the key out altogether, which is a different case from a count of 0; the
    // rows below use both.
    if (!count.isNull())
        made.put(QStringLiteral("count"), count);
    auto list = std::make_shared<JsonList>();
    for (const JsonObjectV2& child : children)
        list->append(child.heldValue());
    // A leaf has no "children" key at all, rather than an empty list.
    if (!children.isEmpty())
        made.put(QStringLiteral("children"), JsonValue(list));
    return made;
}

QStringList texts(const QList<ZVShopFolderItem>& lines)
{
    // A line reads as level, clickable, id and name, so a leaf A directly under the shop becomes
    // "1 true #30:A A".
    QStringList out;
    for (const ZVShopFolderItem& line : lines)
        out << line.toString();
    return out;
}

DatabaseObject definition(const QString& name, const QString& inputType, const QString& sortKey)
{
    // The id follows from the name here as well, so two definitions of one name in a row would
    // share an id.
    DatabaseObject made;
    made.put(QStringLiteral("@rid"), QStringLiteral("#33:") + name);
    made.put(QStringLiteral("name"), name);
    made.put(QStringLiteral("inputType"), inputType);
    made.put(QStringLiteral("sortKey"), sortKey);
    made.put(QStringLiteral("active"), 1);
    return made;
}

// The folder that the click on "Banners" has to lead to; it must match the demo fixtures.
const QString bannersFolder = QStringLiteral("#30:3601");

} // namespace

class TstShopCatalogue : public QObject
{
    Q_OBJECT

private slots:
    // Debug and info output is switched off for all categories; warnings still show.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    void folderTreeAsLines_data();
    void folderTreeAsLines();
    void columnCounts_data();
    void columnCounts();
    void lineDisplays_data();
    void lineDisplays();
    void tileFields_data();
    void tileFields();

    void catalogueWithDrawer();
    void contentViewerChecksTheFileItShows();

private:
    // Needs a desk that is already logged in, and returns null when the app does not get ready in
    // time, so callers verify the pointer before they use it.
    ZVShopApp* openCatalogue(ShopDesk& desk);
};

void TstShopCatalogue::folderTreeAsLines_data()
{
    // blockSizes counts the lines per block with the heading included, so its sum equals the
    // number of lines. The empty flag is a separate answer: a tree can give a line and still count
    // as empty.
    QTest::addColumn<QList<JsonObjectV2>>("tree");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QList<int>>("blockSizes");
    QTest::addColumn<bool>("empty");

    // The shop has three files of its own and still counts as empty, because there is no other
    // folder to choose in a drawer.
    QTest::newRow("a shop without sub-folders: no drawer")
        << QList<JsonObjectV2> { node(QStringLiteral("Shop"), 3) } << QStringList { "0 true #30:Shop Shop" }
        << QList<int> { 1 } << true;
    // The count of "Text" is the string "4", not a number, so it is dropped like the count of 0
    // and the missing one. What stays is the heading, A and B in one block of 3 lines.
    QTest::newRow("leaves with files follow the shop; empty, missing and text counts are left out")
        << QList<JsonObjectV2> { node(QStringLiteral("Shop"), 0,
               { node(QStringLiteral("A"), 2), node(QStringLiteral("Empty"), 0), node(QStringLiteral("NoCount"), {}),
                   node(QStringLiteral("Text"), JsonValue(QStringLiteral("4"))), node(QStringLiteral("B"), 1) }) }
        << QStringList { "0 true #30:Shop Shop", "1 true #30:A A", "1 true #30:B B" } << QList<int> { 3 } << false;
    // Sub has no files itself but is kept for Deep, and it starts at level 0 again because it
    // heads a new block; Mid is then 1, Deep and Deeper 2, Deepest 3. Hollow disappears with its
    // only leaf, which has no files. That gives blocks of 2 lines (Shop, Leaf) and 5 lines (Sub
    // down to Deepest).
    QTest::newRow("a sub-folder with files two levels down is a block of its own")
        << QList<JsonObjectV2> { node(QStringLiteral("Shop"), 0,
               { node(QStringLiteral("Leaf"), 1),
                   node(QStringLiteral("Sub"), 0,
                       { node(QStringLiteral("Mid"), 0,
                             { node(QStringLiteral("Deep"), 4), node(QStringLiteral("Deeper"), 0,
                                                                     { node(QStringLiteral("Deepest"), 1) }) }),
                           node(QStringLiteral("Hollow"), 0, { node(QStringLiteral("Nothing"), 0) }) }) }) }
        << QStringList { "0 true #30:Shop Shop", "1 true #30:Leaf Leaf", "0 false #30:Sub Sub",
               "1 false #30:Mid Mid", "2 true #30:Deep Deep", "2 false #30:Deeper Deeper", "3 true #30:Deepest Deepest" }
        << QList<int> { 2, 5 } << false;
    // S1 precedes L1 in the answer, but L1 belongs to the shop's own block. If the order were kept
    // as sent, L1 would end up below the heading of S1.
    QTest::newRow("leaves before sub-folders, whatever the answer's order")
        << QList<JsonObjectV2> { node(QStringLiteral("Shop"), 0,
               { node(QStringLiteral("S1"), 0, { node(QStringLiteral("x"), 1) }), node(QStringLiteral("L1"), 5),
                   node(QStringLiteral("S2"), 0, { node(QStringLiteral("y"), 2) }) }) }
        << QStringList { "0 true #30:Shop Shop", "1 true #30:L1 L1", "0 false #30:S1 S1", "1 true #30:x x",
               "0 false #30:S2 S2", "1 true #30:y y" }
        << QList<int> { 2, 2, 2 } << false;
    // Even without a tree there is one block, with no lines in it, so the expected sizes are { 0 }
    // and not an empty list.
    QTest::newRow("no tree") << QList<JsonObjectV2> {} << QStringList {} << QList<int> { 0 } << true;
}

void TstShopCatalogue::folderTreeAsLines()
{
    QFETCH(QList<JsonObjectV2>, tree);
    QFETCH(QStringList, lines);
    QFETCH(QList<int>, blockSizes);
    QFETCH(bool, empty);
    ZVShopFoldersModel model(false);
    // The spy has to exist before setTree, or the signal would be missed. One tree must give
    // exactly one signal.
    QSignalSpy changed(&model, &ZVShopFoldersModel::changed);
    model.setTree(tree);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(texts(model.lines()), lines);
    QList<int> sizes;
    // The sizes are narrowed to int because QCOMPARE needs the same list type on both sides.
    for (const QList<ZVShopFolderItem>& block : model.blocks())
        sizes << int(block.size());
    QCOMPARE(sizes, blockSizes);
    QCOMPARE(model.isEmpty(), empty);
}

void TstShopCatalogue::columnCounts_data()
{
    QTest::addColumn<int>("blocks");
    QTest::addColumn<int>("columns");
    // The pairs follow half the number of blocks, rounded down and kept between 1 and 4: 7 blocks
    // give 3 columns, 1 block still gives 1, and 12 blocks give 4 instead of 6.
    for (const auto& [blocks, columns] : std::initializer_list<std::pair<int, int>> {
             { 1, 1 }, { 2, 1 }, { 3, 1 }, { 4, 2 }, { 5, 2 }, { 6, 3 }, { 7, 3 }, { 8, 4 }, { 12, 4 } })
        QTest::addRow("%d blocks", blocks) << blocks << columns;
}

void TstShopCatalogue::columnCounts()
{
    QFETCH(int, blocks);
    QFETCH(int, columns);
    QCOMPARE(ZVShopFoldersModel::columnCountFor(blocks), columns);
    // The grid packs the blocks into as many columns, every block in one of them.
    QList<JsonObjectV2> children;
    // The loop starts at 1 because the shop itself, with its own file, is the first block. For 4
    // blocks it adds S1, S2 and S3, each with a leaf that has files, as a sub-folder without files
    // would be dropped and the number would no longer fit.
    for (int i = 1; i < blocks; ++i)
        children << node(QStringLiteral("S%1").arg(i), 0, { node(QStringLiteral("L%1").arg(i), i) });
    ZVShopFoldersModel model(false);
    model.setTree({ node(QStringLiteral("Shop"), 1, children) });
    // Navigation is not tested here, so the callback does nothing. The grid gets a pointer to the
    // model, which is declared first and therefore outlives it.
    ZVShopFolders grid([](const QString&) {}, &model);
    QCOMPARE(grid.columnCount(), columns);
    QCOMPARE(grid.cells().size(), blocks);
}

void TstShopCatalogue::lineDisplays_data()
{
    // An empty text stands for "no widget is made"; the weight and link of such a row are not
    // compared.
    QTest::addColumn<int>("level");
    QTest::addColumn<bool>("clickable");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("weight");
    QTest::addColumn<bool>("link");

    // A bullet followed by an en space. The leaf on level 2 gets an em space in front of it as
    // indentation.
    const QString bullet = QString(QChar(0x2022)) + QChar(0x2002);
    // Level 0 is bold whether it can be clicked or not; being clickable decides only between a
    // link and a plain label.
    QTest::newRow("shop heading") << 0 << true << "Posters" << 700 << true;
    QTest::newRow("sub-folder heading") << 0 << false << "Posters" << 700 << false;
    QTest::newRow("leaf") << 1 << true << bullet + "Posters" << 400 << true;
    QTest::newRow("level-1 heading") << 1 << false << bullet + "Posters" << 500 << false;
    QTest::newRow("deep leaf") << 2 << true << QString(QChar(0x2003)) + bullet + "Posters" << 400 << true;
    // The test returns as soon as it finds no widget, so the 0 and false are only there to fill
    // the row.
    QTest::newRow("level-2 heading: nothing") << 2 << false << "" << 0 << false;
    // Beyond level 2 the raw values of the item are shown in italics, and there is no link even
    // though the item is clickable.
    QTest::newRow("too deep") << 3 << true << "3, true, Posters" << 400 << false;
}

void TstShopCatalogue::lineDisplays()
{
    QFETCH(int, level);
    QFETCH(bool, clickable);
    QFETCH(QString, text);
    QFETCH(int, weight);
    QFETCH(bool, link);
    QStringList navigated;
    // The factory's callback writes into the local list by reference, so the list is declared
    // before it and lives longer.
    const ZVShopFolderWidgetFactory factory([&navigated](const QString& id) { navigated << id; });
    // The unique_ptr owns the created widget and deletes it at the end of the row, also when a
    // check returns early.
    std::unique_ptr<QWidget> shown(factory.create({ level, clickable, QStringLiteral("#30:5"), QStringLiteral("Posters") }));
    if (text.isEmpty()) {
        QVERIFY(!shown);
        return;
    }
    auto* label = qobject_cast<QLabel*>(shown.get());
    QVERIFY(label);
    QCOMPARE(label->text(), text);
    QCOMPARE(label->font().weight(), weight);
    // The link is told from a plain label by its class, as both pass the cast to QLabel.
    QCOMPARE(qobject_cast<ZVShopFolderLink*>(label) != nullptr, link);
    if (level > 2)
        QVERIFY(label->font().italic());
    // The comparison with a list of one id proves that the click navigates once, and with the
    // item's id instead of its name.
    if (link) {
        label->show();
        QTest::mouseClick(label, Qt::LeftButton);
        QCOMPARE(navigated, QStringList { "#30:5" });
    }
}

void TstShopCatalogue::tileFields_data()
{
    QTest::addColumn<QList<DatabaseObject>>("definitions");
    QTest::addColumn<QStringList>("fields");

    // The sort string is compared without regard to case: "b01" puts bestellen before shop_prijs
    // with "B02", while a case-sensitive order would put it last. The field campagne is a
    // TextInput too, but its name is neither a known one nor has a known prefix, so it drops out.
    QTest::newRow("shop names, prefixes and input types, by sort string")
        << QList<DatabaseObject> { definition("shop_prijs", "TextInput", "B02"), definition("name", "TextInput", "A01"),
               definition("bestellen", "ShopItemOrderButton", "b01"), definition("campagne", "TextInput", "A02"),
               definition("trunk_inhoud", "TextArea", "C01"), definition("media_omschrijving", "TextArea", "C02") }
        << QStringList { "name", "bestellen", "shop_prijs", "trunk_inhoud", "media_omschrijving" };
    // The accepted prefix is not enough: all four names have one, and only the field with the
    // IntegerInput type remains.
    QTest::newRow("a viewer that stands in (\"dummy\") or none: left out")
        << QList<DatabaseObject> { definition("shop_voorraad", "StockItem", "A01"),
               definition("stock_dummy", "Dummy", "A02"), definition("shop_onbekend", "NoSuchType", "A03"),
               definition("stock_aantal", "IntegerInput", "A04") }
        << QStringList { "stock_aantal" };
}

void TstShopCatalogue::tileFields()
{
    QFETCH(QList<DatabaseObject>, definitions);
    QFETCH(QStringList, fields);
    QCOMPARE(ZVShopApp::tileFields(definitions), fields);
}

ZVShopApp* TstShopCatalogue::openCatalogue(ShopDesk& desk)
{
    auto* app = desk.open<ZVShopApp>(QStringLiteral("zv-shop-app"));
    // The scaffold, the record list and the cookie settings get ready while events are processed,
    // so the three are polled together for at most ten seconds. A test that went on earlier could
    // meet null pointers.
    if (!app || !QTest::qWaitFor([app] { return app->scaffold() && app->recordList() && app->isCookieSettingsDone(); }, 10000))
        return nullptr;
    return app;
}

void TstShopCatalogue::catalogueWithDrawer()
{
    ShopDesk desk;
    QVERIFY(desk.logIn(QStringLiteral("torvin")));
    // The language is set before the app opens, because the caption is compared as a fixed text.
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
    auto* app = openCatalogue(desk);
    QVERIFY(app);
    // The method caption returns a function, hence the second pair of parentheses.
    QCOMPARE(app->caption(app)(), QStringLiteral("Webshop"));
    QCOMPARE(app->settingsName(), QStringLiteral("zv-shop-app-Torvin"));
    // The start folder comes from the server, so it is polled for.
    QTRY_COMPARE(app->folderForFiles().recordId(), QStringLiteral("#30:4"));
    QVERIFY(app->fields().contains(QStringLiteral("bestellen")));
    QVERIFY(app->fields().contains(QStringLiteral("media_omschrijving")));
    QVERIFY(!app->fields().contains(QStringLiteral("shop_voorraad")));
    // "Shop" itself holds no files: the drawer opens by itself a second after the fetch.
    QTRY_VERIFY_WITH_TIMEOUT(app->scaffold()->isDrawerOpen(), 4000);
    // The drawer's content may contain the folder grid or be the grid itself. Since findChild
    // looks at descendants only, the second case needs the cast.
    auto* drawer = app->scaffold()->drawerContent()->findChild<ZVShopFolders*>();
    if (!drawer)
        drawer = qobject_cast<ZVShopFolders*>(app->scaffold()->drawerContent());
    QVERIFY(drawer);
    // The fixtures give five blocks, which by the rule of columnCountFor means two columns.
    QCOMPARE(app->foldersModel()->blocks().size(), 5);
    QCOMPARE(drawer->columnCount(), 2);
    QCOMPARE(drawer->minimumWidth(), 480);
    // A click on "Banners" lists that folder's files and closes the drawer.
    ZVShopFolderLink* banners = nullptr;
    // The link texts start with a bullet and spaces, so the name is matched at the end.
    for (auto* link : drawer->findChildren<ZVShopFolderLink*>()) {
        if (link->text().endsWith(QStringLiteral("Banners")))
            banners = link;
    }
    QVERIFY(banners);
    QTest::mouseClick(banners, Qt::LeftButton);
    QTRY_COMPARE(app->folderForFiles().recordId(), bannersFolder);
    QTRY_VERIFY(!app->scaffold()->isDrawerOpen());
    QTRY_COMPARE(app->recordList()->filteredCount(), 2);
    QVERIFY(app->recordList()->parameters().viewtype == ViewType::shop);
    // A page size that is no number gives ten a page.
    app->_ON_LimitSelectChanged(QStringLiteral("many"));
    app->_ON_LimitSelectChanged(QStringLiteral("15"));
    // Clicking a deeper element of the path opens the drawer after a second.
    app->_ON_FolderPathClick(app->folderForFiles());
    // The drawer was seen closed after the click on "Banners", so finding it open now is the work
    // of the path click.
    QTRY_VERIFY_WITH_TIMEOUT(app->scaffold()->isDrawerOpen(), 3000);
    QVERIFY(desk.fatalErrors.isEmpty());
}

void TstShopCatalogue::contentViewerChecksTheFileItShows()
{
    ShopDesk desk;
    QVERIFY(desk.logIn(QStringLiteral("torvin")));
    // The error below is compared as English text, so the language must not depend on the machine.
    ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
    auto* app = openCatalogue(desk);
    QVERIFY(app);
    app->_ON_NavigateTo(QStringLiteral("#30:3602"));
    QTRY_COMPARE(app->folderForFiles().recordId(), QStringLiteral("#30:3602"));
    // The spy is made after the navigation, so it counts only what the content calls launch.
    QSignalSpy launched(app, &ZVShopApp::slideoutLaunched);
    // A file with its content opens in the PDF viewer.
    app->_ON_FileItemContent(QStringLiteral("#31:3608"), QStringLiteral("stoepbord.pdf"), QStringLiteral("pdf"));
    QTRY_COMPARE(launched.count(), 1);
    // The signal's first argument names the slide-out to open, the second the file it is for.
    QCOMPARE(launched.at(0).at(0).toString(), QStringLiteral("zv-file-content-viewer-pdf-slideout"));
    QCOMPARE(launched.at(0).at(1).toString(), QStringLiteral("#31:3608"));
    // Its thumbnail link names a file without content: that file is what would be shown, and it is not there.
    app->_ON_FileItemContent(QStringLiteral("#31:3614"), QStringLiteral("actieposter.pdf"), QStringLiteral("pdf"));
    // The message names the linked .png although actieposter.pdf was asked for, which shows that
    // the link was followed before the check.
    const QString missing = QStringLiteral("Physical file 'actieposter-voorbeeld.png' does not exist");
    QTRY_COMPARE(desk.errors.count(missing), 1);
    // The round trip gives a wrongly started viewer time to show up; without it the unchanged
    // count could be read too early.
    QVERIFY(serverRoundTrip());
    QCOMPARE(launched.count(), 1);
    // A file without content of its own.
    app->_ON_FileItemContent(QStringLiteral("#31:3615"), QStringLiteral("actieposter-voorbeeld.png"), QStringLiteral("pdf"));
    // The errors are collected over the whole test, so the same message is now expected a second
    // time.
    QTRY_COMPARE(desk.errors.count(missing), 2);
    QCOMPARE(launched.count(), 1);
}

// The class is declared in a .cpp file, so its generated moc code has to be included after it.
QTEST_MAIN(TstShopCatalogue)
#include "tst_shop_catalogue.moc"
