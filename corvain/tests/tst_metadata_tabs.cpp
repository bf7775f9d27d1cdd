/*
 * Checks the tabs of a metadata form at two depths: the static rules are called directly with rows
 * of data and need no login, while the on-screen tests drive a real container. An on-screen test
 * calls logIn(), builds its input with shopParameters() and passes it to show(), which hands back
 * the tabs once they are ready. After that it finds widgets by object name, calls their handlers
 * as a user's click would, and counts the requests that reached the server. The session, the
 * container and the collected errors are members shared by these steps; init() and cleanup() reset
 * them between tests.
 */
#include "metadata_session.h"
#include "server_round_trip.h"

#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/flux/files_store.h"
#include "core/io/file_io.h"
#include "pkg_core/filesystem/zv_paths.h"
#include "core/metadata/metadata_contract.h"
#include "core/models/zv_shared_models.h"
#include "core/providers/melvane_providers.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/metadata/zv_metadata_field_frame.h"
#include "widgets/metadata/zv_metadata_tab_media.h"
#include "widgets/metadata/zv_metadata_tab_section.h"
#include "widgets/metadata/zv_metadata_tabs.h"
#include "widgets/platform/zv_drag_drop_file_upload.h"
#include "widgets/zv_upload_dialog.h"

#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Record ids in the loopback server's data. The order of the list puts kPicture before kPlan,
// which the download test depends on.
const QString kShop = QStringLiteral("#31:2000");
const QString kMediaFolder = QStringLiteral("#30:2001");
const QString kPicture = QStringLiteral("#31:2001");
const QString kPlan = QStringLiteral("#31:2002");
// Server addresses whose requests are counted through requestsTo(). Creating and deleting also get
// fixed error replies in the failure tests, so these strings must match the addresses the widgets
// really call.
const QString kCreate = QStringLiteral("zv.folder.persister.create.by.physical.path");
const QString kSaveFolder = QStringLiteral("zv.folder.persister.save");
const QString kDelete = QStringLiteral("zv.file.persister.delete.file.by.id");
// Colours the widgets are expected to give back, so they change together with those in the
// widgets. kPlain is different: sectionColor() passes it in as the fallback, and it only has to
// differ from the others.
const QColor kRed(0xFFDC3545);
const QColor kGreen(0xFF198754);
const QColor kAmber(0xFFFFC107);
const QColor kBlue(0xFF2196F3);
const QColor kPlain(0xFFCFD8DC);

// Turns short entries into difference objects by splitting at the space: "replace
// /dna_sm_bakeoff_a" becomes op "replace" and path "/dna_sm_bakeoff_a". A path must not hold a
// space itself, as only the second part is taken.
QList<JsonObjectV2> differences(const QStringList& opsAndPaths)
{
    QList<JsonObjectV2> list;
    for (const QString& entry : opsAndPaths) {
        JsonObjectV2 difference;
        difference.put(QStringLiteral("op"), entry.section(u' ', 0, 0));
        difference.put(QStringLiteral("path"), entry.section(u' ', 1, 1));
        list << difference;
    }
    return list;
}

// A null pointer gives an empty list, so a level that was not built shows up as a failed
// comparison of ids and not as a crash.
QStringList tabIds(const ZVTabbedPages* tabs)
{
    QStringList ids;
    if (tabs) {
        for (const ZVTabPagePtr& page : tabs->pages())
            ids << page->id();
    }
    return ids;
}

} // namespace

// The DNA tabs, their sections and the media tab of a Drumm shop, against the loopback server; the rules of the
// levels as tables.
class TstMetadataTabs : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Declared after m_session, so it is also destroyed before it: the widgets must not outlive
    // the session they work with.
    std::unique_ptr<ZVMetadataContainer> m_container;
    // Messages of both plain and fatal errors, in order of arrival. Tests of a good path check
    // that it stays empty.
    QStringList m_errors;
    // A home of its own: no run touches a user's Downloads folder.
    QTemporaryDir m_home;

    // Brings up the session that shopParameters(), show() and requestsTo() use, so it must run
    // first in an on-screen test. The labels have to be loaded before dnaLabels() is read, because
    // the tabs are made from them.
    void logIn()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
        ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
        // The label tree as the desktop loads it after the login.
        QVERIFY(m_session->loadLabels());
        QVERIFY(m_session->session->application->dnaLabels().containsKey(QStringLiteral("smNL")));
        auto* bus = ServiceRegistry::find<LocalEventBus>();
        // The names given here are the ones cleanup() disconnects by; change them in both places.
        bus->ErrorEventHandling.OnError(
            this, "tabs-errors", [this](const SimpleErrorEvent& event) { m_errors << event.message; });
        bus->ErrorEventHandling.OnFatalError(
            this, "tabs-fatal", [this](const FatalErrorEvent& event) { m_errors << event.message; });
    }

    // Common starting point of the on-screen tests, which then change single values such as
    // historyDiff or readOnlyMedia. The labels come from the logged-in application, so calling
    // this before logIn() would go through a null session.
    ZVMetadataContainer::Parameters shopParameters(DatabaseObject entity)
    {
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = std::move(entity);
        parameters.withTabs = true;
        parameters.tabLabels = m_session->session->application->dnaLabels();
        parameters.rootFolder = QStringLiteral("DNA");
        parameters.hideFileType = true;
        return parameters;
    }

    // Returns null when the container made no tabs or when they are not ready within ten seconds,
    // so callers check the result before using it. The wait keeps the event loop running, without
    // which the server's replies would not be handled. A container from an earlier call is
    // replaced only after the new one has been constructed.
    ZVMetadataTabs* show(ZVMetadataContainer::Parameters parameters)
    {
        m_container = std::make_unique<ZVMetadataContainer>(std::move(parameters));
        // Set before showing, since tests compare Dutch texts such as the question before a
        // delete.
        m_container->setLocale(QLocale(QStringLiteral("nl_NL")));
        m_container->resize(1300, 900);
        m_container->show();
        ZVMetadataTabs* tabs = m_container->state()->tabs();
        if (!tabs)
            return nullptr;
        // Set-up, then the delayed first level.
        if (!QTest::qWaitFor([tabs] { return tabs->isReady(); }, 10000))
            return nullptr;
        return tabs;
    }

    // Finds a section by the last key of its path, such as "module01" or "op", not by its whole
    // validation key. Null means that no such section was made, which several tests check on
    // purpose.
    [[nodiscard]] ZVMetadataTabSection* section(const QString& key) const
    {
        return m_container->findChild<ZVMetadataTabSection*>(QStringLiteral("section_") + key);
    }

    // Collects field names from object names by dropping the six characters in front. Framed
    // fields are sought at any depth and come first, followed by the form fields directly under
    // the place; the result follows the form's order only within each of these two groups.
    [[nodiscard]] QStringList fieldsOf(const QWidget* place) const
    {
        QStringList names;
        for (const auto* frame : place->findChildren<ZVMetadataFieldFrame*>())
            names << frame->objectName().mid(6);
        // Direct children only, or a field nested in another widget would be listed as well.
        for (const auto* field : place->findChildren<ZVFormField*>(Qt::FindDirectChildrenOnly))
            names << field->objectName().mid(6);
        return names;
    }

    // Counts from the login of the current test, because logIn() makes a new session each time.
    [[nodiscard]] qsizetype requestsTo(const QString& address) const
    {
        return m_session->session->requestsTo(address).size();
    }

private slots:
    // Runs once, before the first test, so that paths derived from HOME already point into the
    // temporary folder when the first widget asks for them.
    void initTestCase()
    {
        QVERIFY(m_home.isValid());
        qputenv("HOME", m_home.path().toUtf8());
    }

    // Runs before each test function and again before each data row, so errors collected in one
    // row cannot fail the next.
    void init()
    {
        QStandardPaths::setTestModeEnabled(true);
        ZVPaths::resetForTests();
        m_errors.clear();
    }

    // Also runs after a failed test. The container goes first, while the session its widgets use
    // still exists, and the error handlers are taken off before the session itself goes.
    void cleanup()
    {
        m_container.reset();
        // The rule tests never log in, so for them there is no session and nothing to disconnect.
        if (m_session) {
            if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
                bus->_disconnectNamed(this, "tabs-errors");
                bus->_disconnectNamed(this, "tabs-fatal");
            }
        }
        m_session.reset();
    }

    // The rules

    void filteredItems_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QStringList>("expected");
        // The underscore at the end of the prefix matters: without it "dna_sm_bakeoff_module010_y"
        // would be taken for a field of module01.
        QTest::newRow("plain level 3") << "dna_sm_bakeoff_module01_"
                                       << QStringList { "dna_sm_bakeoff_module01_module", "dna_sm_bakeoff_module01_x" };
        // A region at the end of the first key moves to the front and takes the place of the root:
        // "dna_smNL_" is looked up as "NL_sm_".
        QTest::newRow("regional key rewritten") << "dna_smNL_gevel_reclame_"
                                                << QStringList { "NL_sm_gevel_reclame_lichtbak" };
        // Fields may also start with the bare key, without root or region.
        QTest::newRow("key alone") << "op_" << QStringList { "op_zondag" };
        QTest::newRow("nothing") << "dna_ce_" << QStringList {};
    }

    void filteredItems()
    {
        QFETCH(QString, prefix);
        QFETCH(QStringList, expected);
        // One list for all rows, with near misses among the matches. The expected names stand in
        // the order of this list, so the filter may not sort.
        const QStringList keys { "dna_sm_bakeoff_module01_module", "NL_sm_gevel_reclame_lichtbak", "op_zondag",
            "dna_sm_bakeoff_module01_x", "dna_sm_bakeoff_module010_y", "$ext_0" };
        QCOMPARE(ZVMetadataTabs::_filteredItems(keys, prefix), expected);
    }

    void makeValidationKey_data()
    {
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QString>("expected");
        QTest::newRow("level 1") << QStringList { "sm" } << "dna_sm_";
        QTest::newRow("level 3") << QStringList { "sm", "bakeoff", "module01" } << "dna_sm_bakeoff_module01_";
        // For a regional key the root "dna" drops out: "smNL" is split into "sm" and "NL", and the
        // region leads, giving "NL_sm_".
        QTest::newRow("regional level 1") << QStringList { "smNL" } << "NL_sm_";
        QTest::newRow("regional level 3") << QStringList { "smNL", "gevel", "reclame" } << "NL_sm_gevel_reclame_";
    }

    void makeValidationKey()
    {
        QFETCH(QStringList, keys);
        QFETCH(QString, expected);
        // value() gives a null string beyond the end of the list, so a row with one key asks for a
        // level 1 key and the missing levels add nothing.
        QCOMPARE(ZVMetadataTabs::makeValidationKey(QStringLiteral("dna"), keys.value(0), keys.value(1), keys.value(2)),
            expected);
    }

    void levelFilters_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("passes");
        // Passes through "dna_sm_bakeoff_bakeoff_aanwezig"; the next two rows pass through
        // "NL_gv_" and the bare "op_" in the same list of names.
        QTest::newRow("root prefix") << "sm" << QString() << true;
        QTest::newRow("region prefix") << "gv" << QString() << true;
        QTest::newRow("key prefix") << "op" << QString() << true;
        QTest::newRow("no definition") << "ce" << QString() << false;
        QTest::newRow("special") << "xx" << QString() << true;
        // Passes although the region handed in is NL, because "sm" has fields under the root. This
        // filter alone therefore does not keep out the tabs of another region.
        QTest::newRow("regional key by its first two") << "smBE" << QString() << true;
        QTest::newRow("level 2 by root") << "sm" << "bakeoff" << true;
        // The region is cut off the first key before the second is added, so "gvNL" with "gevel"
        // matches "NL_gv_gevel_reclame_lichtbak".
        QTest::newRow("level 2 by region") << "gvNL" << "gevel" << true;
        QTest::newRow("level 2 by key") << "op" << "zondag" << true;
        QTest::newRow("level 2 without definition") << "sm" << "diepvries" << false;
        // No name holds "dna_sm_xx"; the key passes only because it is in the list of special
        // keys, which applies on both levels.
        QTest::newRow("level 2 special") << "sm" << "xx" << true;
    }

    void levelFilters()
    {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, passes);
        const QStringList names { "dna_sm_bakeoff_bakeoff_aanwezig", "NL_gv_gevel_reclame_lichtbak", "op_zondag_x",
            "filiaalnaam" };
        const QStringList special { QStringLiteral("xx") };
        // An empty second key selects the check for level 1; otherwise the pair is checked for
        // level 2.
        if (second.isEmpty())
            QCOMPARE(ZVMetadataTabs::passesFirstLevel(first, names, "dna", "NL", special), passes);
        else
            QCOMPARE(ZVMetadataTabs::passesSecondLevel(first, second, names, "dna", "NL", special), passes);
    }

    void mediaTabOnlyForSavedRecordsUnderDna_data()
    {
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QStringList>("special");
        // "ff" is the key of the media tab and needs both a saved record and the DNA root. The
        // rows below take away one condition at a time, and the common tab "xx" remains in both.
        QTest::newRow("saved, DNA") << true << "dna" << QStringList { "xx", "ff" };
        QTest::newRow("unsaved, DNA") << false << "dna" << QStringList { "xx" };
        QTest::newRow("saved, other root") << true << "shop" << QStringList { "xx" };
    }

    void mediaTabOnlyForSavedRecordsUnderDna()
    {
        QFETCH(bool, saved);
        QFETCH(QString, root);
        QFETCH(QStringList, special);
        DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("File"));
        record.setName(QStringLiteral("winkel"));
        // The record id is what makes a record count as saved here; the name is set in both cases.
        if (saved)
            record.put(QStringLiteral("@rid"), QStringLiteral("#31:1"));
        QCOMPARE(ZVMetadataTabs::specialKeys(record, root), special);
    }

    void sectionColor_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<QStringList>("diff");
        QTest::addColumn<bool>("withKey");
        QTest::addColumn<QColor>("expected");
        // The rows fix an order of precedence: validation error, add, remove, replace, any other
        // operation. Here the difference alone would give green, but the report wins.
        QTest::newRow("validation first") << "dna_sm_bakeoff_x" << QStringList { "add /dna_sm_bakeoff_x" } << true
                                          << kRed;
        // The remove stands first in the list and the add still decides, so the colour depends on
        // the kind of operation and not on its position.
        QTest::newRow("add before remove") << "" << QStringList { "remove /dna_sm_bakeoff_a", "add /dna_sm_bakeoff_b" }
                                           << true << kGreen;
        QTest::newRow("remove before replace")
            << "" << QStringList { "replace /dna_sm_bakeoff_a", "remove /dna_sm_bakeoff_b" } << true << kRed;
        QTest::newRow("replace") << "" << QStringList { "replace /dna_sm_bakeoff_a" } << true << kAmber;
        QTest::newRow("other operation") << "" << QStringList { "move /dna_sm_bakeoff_a" } << true << kBlue;
        // Report and difference both speak of "dna_op_x", which lies outside "dna_sm_bakeoff_", so
        // the fallback colour comes back.
        QTest::newRow("elsewhere") << "dna_op_x" << QStringList { "add /dna_op_x" } << true << kPlain;
        // Same input as the first row, but without a key there is nothing to match and the section
        // stays plain.
        QTest::newRow("no key") << "dna_sm_bakeoff_x" << QStringList { "add /dna_sm_bakeoff_x" } << false << kPlain;
    }

    void sectionColor()
    {
        QFETCH(QString, report);
        QFETCH(QStringList, diff);
        QFETCH(bool, withKey);
        QFETCH(QColor, expected);
        // The key is found here in a message, and in marksOfTabsAndSections() in the pointer of an
        // error object, so the match is not tied to one shape of report.
        JsonObjectV2 reportObject;
        reportObject.put(QStringLiteral("message"), report);
        const std::optional<QString> key
            = withKey ? std::optional<QString>(QStringLiteral("dna_sm_bakeoff_")) : std::nullopt;
        QCOMPARE(ZVMetadataTabSection::_sectionColor(reportObject, differences(diff), key, kPlain), expected);
    }

    // On screen

    void savedShopInTabsAndSections()
    {
        logIn();
        ZVMetadataTabs* tabs = show(shopParameters(m_session->recordOrEmpty(kShop)));
        QVERIFY(tabs);
        // The folder is given as "DNA", but the tabs use the root in lower case, as it stands in
        // the field names.
        QCOMPARE(tabs->rootName(), QStringLiteral("dna"));
        // Keys of other regions, keys without definitions ("ce", "fl") and the empty "diepvries" are left out.
        QCOMPARE(tabIds(tabs->firstLevel()), (QStringList { "xxNL", "sm", "smNL", "op", "ff" }));
        // The pages of level 2 are found through the key of the level 1 tab they belong to.
        auto* second = m_container->findChild<ZVTabbedPages*>(QStringLiteral("level2_sm"));
        QCOMPARE(tabIds(second), (QStringList { "bakeoff", "koeling" }));
        QCOMPARE(second->pages().constFirst()->validationKey(), QStringLiteral("dna_sm_bakeoff_"));
        // A level-3 key without fields ("module03") makes no section.
        QVERIFY(section(QStringLiteral("module02")));
        QVERIFY(!section(QStringLiteral("module03")));
        QCOMPARE(section(QStringLiteral("bakeoff"))->footnoteLabel()->text(),
            QStringLiteral("Alleen invullen als het filiaal een afbakhoek heeft"));
        // "bakeoff" occurs twice because the level 2 tab and one of its level 3 sections share
        // that key.
        QCOMPARE(section(QStringLiteral("bakeoff"))->parameters().validationKey, QStringLiteral("dna_sm_bakeoff_bakeoff_"));
        // The region's own tab, with the region in front of its field names.
        ZVMetadataTabSection* reclame = section(QStringLiteral("reclame"));
        QCOMPARE(reclame->parameters().validationKey, QStringLiteral("NL_sm_gevel_reclame_"));
        QCOMPARE(fieldsOf(reclame), (QStringList { "NL_sm_gevel_reclame_lichtbak", "NL_sm_gevel_reclame_afmeting" }));
        // A level-1 key without level-2 keys: its fields in one section without caption.
        QCOMPARE(fieldsOf(section(QStringLiteral("op"))), (QStringList { "dna_op_werkdagen", "op_zondag" }));
        // No model for this section, so hidden() may not be asked through it as the visibility
        // test does for others.
        QVERIFY(!section(QStringLiteral("op"))->model());
        // Fields outside the convention on the common tab, in the order of the form.
        QCOMPARE(fieldsOf(section(QStringLiteral("xx"))), (QStringList { "name", "active", "filiaalnaam" }));
        QVERIFY(tabs->media());
        // The folder is already known when the tabs report ready; no further wait is needed before
        // reading it.
        QCOMPARE(tabs->mediaFolder().recordId(), kMediaFolder);
    }

    void sectionsFollowTheHiddenFlags()
    {
        logIn();
        DatabaseObject shop = m_session->recordOrEmpty(kShop);
        ZVMetadataContainer::Parameters parameters = shopParameters(shop);
        ZVMetadataTabs* tabs = show(parameters);
        QVERIFY(tabs);
        ZVMetadataTabSection* module = section(QStringLiteral("module01"));
        // Without customer guidance the Drumm rules hide every field of the module.
        QVERIFY(module->model()->hidden());
        // isHidden() reads the widget's own flag. isVisible() would also be false for a shown
        // section on a tab that is not in front, and would prove nothing here.
        QVERIFY(module->isHidden());
        QVERIFY(!section(QStringLiteral("klantennavigatie"))->model()->hidden());
        // What the user ticks, as the record panels hand it on.
        const auto tick = [this](const QString& name, bool value) {
            // Setting the editor's value is only half of a tick; the call after it makes the state
            // work out again which fields are to be seen.
            m_container->state()->getEditor(name)->setValue(JsonValue(value));
            m_container->state()->doUpdateVisibilityTargets();
        };
        tick(QStringLiteral("dna_sm_bakeoff_klantennavigatie_aanwezig"), true);
        QVERIFY(!module->model()->hidden());
        QVERIFY(!module->isHidden());
        // Going back matters as much as going forward: the section has to follow the flag both
        // ways, not just appear once.
        tick(QStringLiteral("dna_sm_bakeoff_klantennavigatie_aanwezig"), false);
        QVERIFY(module->isHidden());
        // A section with a footnote stays even with its fields hidden.
        tick(QStringLiteral("dna_sm_bakeoff_bakeoff_aanwezig"), false);
        QVERIFY(!section(QStringLiteral("bakeoff"))->isHidden());
    }

    void marksOfTabsAndSections()
    {
        logIn();
        ZVMetadataContainer::Parameters parameters = shopParameters(m_session->recordOrEmpty(kShop));
        // Only a change in the history at this point, so the section starts amber. The report that
        // arrives below turns it red on the living widget, without building the tabs again.
        parameters.historyDiff = std::make_shared<const QList<JsonObjectV2>>(
            differences({ "replace /dna_sm_koeling_koeling_meters" }));
        ZVMetadataTabs* tabs = show(parameters);
        QVERIFY(tabs);
        QCOMPARE(section(QStringLiteral("koeling"))->headerColor(), kAmber);
        m_container->state()->doUpdateValidationReport(JsonObjectV2::fromJsonString(QStringLiteral(
            R"({"objects": [{"level": "error", "instance": {"pointer": "/dna_sm_koeling_koeling_meters"}}]})")));
        QCOMPARE(section(QStringLiteral("koeling"))->headerColor(), kRed);
        // Page 1 is "sm", after the common tab at 0. No differences are passed, so the red can
        // only come from the report, whose pointer lies under "dna_sm_".
        QCOMPARE(ZVTabPage::tabLabelColor(m_container->state()->validationReportModel()->report(), std::nullopt,
                     tabs->firstLevel()->pages().at(1)->validationKey(), true),
            kRed);
    }

    void unsavedShopHasNoMediaTab()
    {
        logIn();
        DatabaseObject draft = m_session->recordOrEmpty(kShop).clone();
        // Without an id the record counts as unsaved. The rest of the shop stays as it was, so a
        // difference in the tabs can only come from that.
        draft.remove(QStringLiteral("@rid"));
        draft.remove(QStringLiteral("@version"));
        ZVMetadataTabs* tabs = show(shopParameters(draft));
        QVERIFY(tabs);
        QCOMPARE(tabIds(tabs->firstLevel()), (QStringList { "xxNL", "sm", "smNL", "op" }));
        // Without the media tab the server must not be asked to make a folder either, or a draft
        // that is never saved would leave one behind.
        QCOMPARE(requestsTo(kCreate), 0);
    }

    void mediaFolderIsMadeOnceAndGetsItsGroups()
    {
        logIn();
        QVERIFY(show(shopParameters(m_session->recordOrEmpty(kShop))));
        // Asked for on every showing of a saved shop, also when the folder exists already; the
        // count goes to 2 below while the folder stays the same.
        QCOMPARE(requestsTo(kCreate), 1);
        // "dev" was there; only "admin" is appended.
        QTRY_COMPARE(requestsTo(kSaveFolder), 1);
        QTRY_COMPARE(m_session->server().records().record(kMediaFolder)->getStrings(QStringLiteral("userGroups")),
            (QStringList { "#27:24", "#27:23" }));
        // Removed by hand so that the first container is gone before the second is built; show()
        // on its own would let them overlap for a moment.
        m_container.reset();
        QVERIFY(show(shopParameters(m_session->recordOrEmpty(kShop))));
        QCOMPARE(requestsTo(kCreate), 2);
        // The groups were completed the first time, so the second showing has nothing to add and
        // saves nothing.
        QCOMPARE(requestsTo(kSaveFolder), 1);
        QVERIFY(m_errors.isEmpty());
    }

    void mediaFolderErrorIsReported()
    {
        logIn();
        // Every request to this address now fails, so it has to be set before the shop is shown.
        m_session->server().setFixedReply(kCreate, R"({"status": "error", "result": "Disk full"})");
        ZVMetadataTabs* tabs = show(shopParameters(m_session->recordOrEmpty(kShop)));
        QVERIFY(tabs);
        // A failed folder does not hold up the tabs: they become ready, the media tab is there
        // with an empty list, and the error goes out over the bus.
        QVERIFY(tabs->mediaFolder().isEmpty());
        QTRY_VERIFY(!m_errors.isEmpty());
        QVERIFY(tabs->media());
        QVERIFY(tabs->media()->recordList()->sortedRecords().isEmpty());
    }

    void newRegionMakesNewTabs()
    {
        logIn();
        DatabaseObject shop = m_session->recordOrEmpty(kShop);
        ZVMetadataContainer::Parameters parameters = shopParameters(shop);
        ZVMetadataTabs* first = show(parameters);
        QVERIFY(first);
        // Becomes null by itself once the old tabs are deleted, which a plain pointer could not
        // show. The deletion may come later, hence the wait below.
        QPointer<ZVMetadataTabs> old(first);
        DatabaseObject belgian = shop.clone();
        belgian.put(QStringLiteral("regio"), QStringLiteral("BE"));
        parameters.entity = belgian;
        m_container->setParameters(parameters);
        QTRY_VERIFY(!old);
        // Read only after the old tabs are gone, so this cannot be the earlier object.
        ZVMetadataTabs* next = m_container->state()->tabs();
        QVERIFY(next);
        // The region is part of the key, which sets the tabs of one region apart from those of
        // another.
        QCOMPARE(next->key(), QStringLiteral("tabs_BE"));
        QTRY_VERIFY(next->isReady());
        QCOMPARE(tabIds(next->firstLevel()), (QStringList { "xxBE", "sm", "smBE", "op", "ff" }));
        // One request for each set of tabs: the first for NL, the second for BE.
        QCOMPARE(requestsTo(kCreate), 2);
    }

    void noRootFolderShowsTheFormWithoutTabs()
    {
        logIn();
        DatabaseObject stray = m_session->recordOrEmpty(kShop).clone();
        // A parent that leads to no root folder, so there is no level to build tabs from.
        stray.setParent(QStringLiteral("#30:9999"));
        ZVMetadataTabs* tabs = show(shopParameters(stray));
        QVERIFY(tabs);
        QVERIFY(tabs->withoutTabs());
        QVERIFY(!tabs->firstLevel());
        // This section's name lacks the "section_" in front, so the helper section() would not
        // find it. All fields stand together in it, and the number follows the form's definition.
        QCOMPARE(fieldsOf(tabs->findChild<ZVMetadataTabSection*>(QStringLiteral("withoutTabs"))).size(), 17);
    }

    void mediaMenu_data()
    {
        QTest::addColumn<bool>("readOnly");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QList<int>>("options");
        // The options are the enum values as numbers. Option 1 needs an editable tab, 2 needs a
        // selection and 3 needs both, so a read-only tab offers at most option 2.
        QTest::newRow("read-only, nothing selected") << true << false << QList<int> {};
        QTest::newRow("read-only, selected") << true << true << QList<int> { 2 };
        QTest::newRow("editable, nothing selected") << false << false << QList<int> { 1 };
        QTest::newRow("editable, selected") << false << true << QList<int> { 1, 2, 3 };
    }

    void mediaMenu()
    {
        QFETCH(bool, readOnly);
        QFETCH(bool, selected);
        QFETCH(QList<int>, options);
        logIn();
        ZVMetadataContainer::Parameters parameters = shopParameters(m_session->recordOrEmpty(kShop));
        parameters.readOnlyMedia = readOnly;
        ZVMetadataTabs* tabs = show(parameters);
        QVERIFY(tabs && tabs->media());
        ZVMetadataTabMedia* media = tabs->media();
        // The list fills after the tabs are ready; selecting before its three files have arrived
        // would test an empty list.
        QTRY_COMPARE(media->recordList()->sortedRecords().size(), 3);
        if (selected)
            media->recordList()->_ON_SelectChanged(kPlan, true);
        QList<int> shown;
        for (const auto option : media->menuOptions())
            shown << int(option);
        QCOMPARE(shown, options);
    }

    void downloadOfTheFirstSelectedFile()
    {
        logIn();
        ZVMetadataTabs* tabs = show(shopParameters(m_session->recordOrEmpty(kShop)));
        QVERIFY(tabs && tabs->media());
        ZVMetadataTabMedia* media = tabs->media();
        QTRY_COMPARE(media->recordList()->sortedRecords().size(), 3);
        // Selected in the opposite order to the list, to show that the order of clicking does not
        // decide which file is downloaded.
        media->recordList()->_ON_SelectChanged(kPlan, true);
        media->recordList()->_ON_SelectChanged(kPicture, true);
        // The first in the list's order.
        QCOMPARE(media->selection(), (QStringList { kPicture, kPlan }));
        // Anything left under this name is removed first, so that a file found afterwards must
        // come from this download.
        QFile saved(QDir(FileIo::downloadFolder()).filePath(QStringLiteral("gevel.png")));
        saved.remove();
        QFuture<void> done = media->_ON_FileDownload();
        QVERIFY(QTest::qWaitFor([&] { return done.isFinished(); }, 10000));
        QVERIFY2(saved.open(QIODevice::ReadOnly), qPrintable(saved.fileName()));
        // Compares the content byte for byte, as a file with the right name could still be cut
        // short.
        QCOMPARE(saved.readAll(), *m_session->server().recordContent(kPicture));
    }

    void deleteAskedAndAnswered_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("lockedElsewhere");
        QTest::addColumn<bool>("removed");
        QTest::newRow("no") << "no" << false << false;
        // The user agrees, but the lock comes before the delete: when it is refused, no delete
        // request goes out and the error is reported.
        QTest::newRow("yes, locked by another session") << "yes" << true << false;
        QTest::newRow("yes") << "yes" << false << true;
    }

    void deleteAskedAndAnswered()
    {
        QFETCH(QString, answer);
        QFETCH(bool, lockedElsewhere);
        QFETCH(bool, removed);
        logIn();
        ZVMetadataTabs* tabs = show(shopParameters(m_session->recordOrEmpty(kShop)));
        QVERIFY(tabs && tabs->media());
        ZVMetadataTabMedia* media = tabs->media();
        QTRY_COMPARE(media->recordList()->sortedRecords().size(), 3);
        // The lock is set on the server under a foreign session id, and the test stops if it was
        // not granted, since the row would then prove nothing.
        if (lockedElsewhere)
            QVERIFY(m_session->server().records().lock({ kPicture, QStringLiteral("File"), QStringLiteral("#21:3"),
                QStringLiteral("#25:5"), QStringLiteral("another-session") }).taken);
        media->recordList()->_ON_SelectChanged(kPicture, true);
        media->_ON_FileDelete();
        ZVYesNoDialog* question = media->deleteQuestion();
        QVERIFY(question);
        QCOMPARE(question->questionText(), QStringLiteral("Verwijder bestand 'gevel.png'?"));
        // The dialog goes once it closed.
        QFuture<QString> closed = question->result();
        // From here on the dialog may be gone, so only the future taken above is used, not the
        // question.
        answer == QLatin1String("yes") ? question->_ON_Yes() : question->_ON_No();
        QTRY_VERIFY(closed.isFinished());
        if (removed) {
            // The server's removal push takes it out of the list.
            QTRY_COMPARE(media->recordList()->sortedRecords().size(), 2);
            QCOMPARE(requestsTo(kDelete), 1);
            return;
        }
        // Nothing is expected to happen, which cannot be waited for directly. The round trip gives
        // a delete request sent by mistake time to arrive before the count is compared with 0.
        QVERIFY(serverRoundTrip());
        QCOMPARE(requestsTo(kDelete), 0);
        QCOMPARE(media->recordList()->sortedRecords().size(), 3);
        // A refused lock is reported; a plain "no" is the user's own choice and must stay silent.
        if (lockedElsewhere)
            QTRY_COMPARE(m_errors, QStringList { "Element is vergrendeld" });
        else
            QVERIFY(m_errors.isEmpty());
    }

    void failedDeleteReleasesTheLock()
    {
        logIn();
        ZVMetadataTabs* tabs = show(shopParameters(m_session->recordOrEmpty(kShop)));
        QVERIFY(tabs && tabs->media());
        ZVMetadataTabMedia* media = tabs->media();
        QTRY_COMPARE(media->recordList()->sortedRecords().size(), 3);
        // Only the delete fails. The lock before it is still granted, which is why its release has
        // to be checked.
        m_session->server().setFixedReply(kDelete, R"({"status": "error", "result": "Disk is read-only"})");
        media->recordList()->_ON_SelectChanged(kPicture, true);
        media->_ON_FileDelete();
        media->deleteQuestion()->_ON_Yes();
        QTRY_COMPARE(requestsTo(kDelete), 1);
        QTRY_VERIFY(!m_errors.isEmpty());
        // Waited for separately, since the release follows the failed reply. A lock left behind
        // would keep the file from being deleted by others.
        QTRY_VERIFY(!m_session->server().records().lockOf(kPicture));
    }

    void uploadIntoTheMediaFolder()
    {
        logIn();
        ZVMetadataTabs* tabs = show(shopParameters(m_session->recordOrEmpty(kShop)));
        QVERIFY(tabs && tabs->media());
        ZVMetadataTabMedia* media = tabs->media();
        QTRY_COMPARE(media->recordList()->sortedRecords().size(), 3);
        media->_ON_FileUpload();
        ZVUploadDialog* dialog = media->uploadDialog();
        QVERIFY(dialog);
        QCOMPARE(dialog->targetId(), kMediaFolder);
        QCOMPARE(dialog->filesLabel(), QStringLiteral("Bestanden"));
        // The limit arrives from the server after the dialog has opened, and the text about the
        // size can only be checked once it is known.
        QTRY_VERIFY(dialog->maximumContentLength() > 0);
        QVERIFY(dialog->sizeText().startsWith(QStringLiteral("Maximale bestandsgrootte is ")));
        QStringList paths;
        // Both files are really written, and each is closed at the end of its round, so the
        // content is on disk before the drop. Added to the three in the folder they make the five
        // expected later.
        for (const char* name : { "etalage.txt", "folder.txt" }) {
            QFile file(QDir(m_home.path()).filePath(QString::fromLatin1(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("etalage");
            paths << file.fileName();
        }
        dialog->dropZone()->desktop()->sequence().setDelay(5);
        dialog->dropZone()->desktop()->_ON_Dropped(paths, QPointF(10, 10));
        // Both conditions are needed: isProcessing() could also be false before the work has
        // begun, and the count of two shows that it was done.
        QTRY_VERIFY(!dialog->isProcessing() && dialog->fileInfo().size() == 2);
        QCOMPARE(dialog->fileLines(), (QStringList { "\u2022\u2002etalage.txt", "\u2022\u2002folder.txt" }));
        QCOMPARE(dialog->progressText(), QStringLiteral("2 / 2"));
        // The new files reach the tab through the server's pushes.
        QTRY_COMPARE(media->recordList()->sortedRecords().size(), 5);
        // Taken before closing, as the dialog need not survive it. Closing answers at once, so
        // there is no wait.
        QFuture<bool> answer = dialog->result();
        dialog->_ON_CloseClick();
        QVERIFY(answer.isFinished() && answer.result());
    }

    void selectionTheStoreNoLongerHoldsDoesNothing()
    {
        logIn();
        ZVMetadataTabs* tabs = show(shopParameters(m_session->recordOrEmpty(kShop)));
        QVERIFY(tabs && tabs->media());
        // An id the store does not hold, as after a removal by someone else. Deleting and asking
        // for information must then return quietly, without opening a question for a file that
        // cannot be named.
        tabs->media()->_ON_FileSelectionChanged({ QStringLiteral("#31:9999") });
        tabs->media()->_ON_FileDelete();
        tabs->media()->_ON_FileItemInfo(QStringLiteral("#31:9999"));
        QVERIFY(!tabs->media()->deleteQuestion());
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below
// because the class with Q_OBJECT is declared in a source file and not in a header.
QTEST_MAIN(TstMetadataTabs)
#include "tst_metadata_tabs.moc"
