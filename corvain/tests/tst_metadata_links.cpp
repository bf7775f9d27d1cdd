/*
 * Puts the viewers and editors of link fields through a logged-in session and checks what they
 * show, which dialog they open, what they ask of the server and what value they hand back. A test
 * logs in first, builds a definition and a record in memory, turns the two into component
 * parameters and places the component in a visible window. Dialogs start by moving a manual clock
 * instead of waiting for real time. Errors, fatal errors and application starts arrive over the
 * event bus and are gathered in lists that are emptied before each test. The window with its
 * components has to go before the session they were built on.
 */
#include "metadata_session.h"
#include "server_round_trip.h"
#include "timer_waits.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/users_store.h"
#include "application/application_launcher_service.h"
#include "core/factories/zv_widget_factory.h"
#include "core/metadata/input_types.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_dna_link.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_file_link.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_folder_link.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_shop_trunk_order_button.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_dna_link.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_file_link.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_folder_link.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_user_link.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/pickers/zv_file_select_dialog.h"
#include "widgets/pickers/zv_fixed_folder_file_select_dialog.h"
#include "widgets/pickers/zv_folder_select_dialog.h"
#include "widgets/zv_file_content_icon.h"

#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QTest>
#include <QTimer>

#include <memory>

namespace {

// The definition's name and the record's key have to be the same for a component to find its
// value, so both helpers take it from here. A definition fetched from the store must be renamed to
// it first, as fileContent does.
const QString kField = QStringLiteral("link");

// A definition made in code, as screens make them for a single field.
DatabaseObject definition(const QString& inputType, const JsonObjectV2& settings = {}, bool active = true)
{
    DatabaseObject made = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
    made.put(QStringLiteral("name"), kField);
    made.put(QStringLiteral("inputType"), inputType);
    // The settings go in as JSON text, not as a nested object.
    made.put(QStringLiteral("settings"), settings.toString());
    made.put(QStringLiteral("active"), active ? 1 : 0);
    return made;
}

// A null value leaves the field out of the record. An empty but non-null string is stored, and so
// is the empty mark "--", which is ordinary text here.
DatabaseObject record(const QString& value, bool active = true)
{
    DatabaseObject made = DatabaseObject::forKlass(QStringLiteral("File"));
    // The id is fixed, so two records made here differ only in their value and active flag.
    // lateAnswerDropped relies on telling two such records apart by the value alone.
    made.put(QStringLiteral("@rid"), QStringLiteral("#31:3003"));
    if (!value.isNull())
        made.put(kField, value);
    made.put(QStringLiteral("active"), active ? 1 : 0);
    return made;
}

JsonObjectV2 settingsOf(const char* json)
{
    return JsonObjectV2::fromJsonUtf8(json);
}

// Packs the record, the definition and the view state into the map a component is built from. An
// empty onChanged counts as false, so no callback is set then. A given one is copied into the
// wrapper, which drops the editor and state arguments because the tests only count calls.
std::optional<JsonObjectV2> parameters(const DatabaseObject& entity, const DatabaseObject& definition,
    bool disabled = false, ViewType viewType = ViewType::form, std::function<void()> onChanged = {})
{
    MetadataEditorParameters map;
    map.setEntity(entity);
    map.setMetadataDefinition(definition);
    map.setDisabled(disabled);
    map.setViewtype(viewType);
    if (onChanged)
        map.setOnValueChanged([onChanged](IMetadataEditorComponent*, IMetadataEditorState*) { onChanged(); });
    return MetadataComponents::asParameters(map.toMap());
}

// The component registered under the tag.
QWidget* make(const QString& tag, const std::optional<JsonObjectV2>& parameters)
{
    // Going through the factory also checks that the tag is registered: a tag without a creator
    // gives null. The component comes back without a parent, and place() then hands it to the
    // window.
    const std::optional<ZVWidgetFactory::Creator> creator = ZVWidgetFactory().factory(tag);
    return creator ? (*creator)(QString(), parameters) : nullptr;
}

// Sorted, so that a comparison does not depend on the order of the page. The sort is by text and
// not by number: "#31:83" comes after "#31:3021" because '8' is greater than '3'. Expected lists
// have to be written in that order.
QStringList idsOf(const QList<DatabaseObject>& records)
{
    QStringList ids;
    for (const DatabaseObject& found : records)
        ids << found.recordId();
    ids.sort();
    return ids;
}

} // namespace

// The link viewers and editors against the loopback server with the demo fixtures.
class TstMetadataLinks : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Declared after the session, so that it is destroyed before it even when cleanup() has not
    // run.
    std::unique_ptr<QWidget> m_window;
    // Installed as the default timer source for the whole run. openedDialog() advances it past the
    // start delay of a dialog.
    ZVManualTimerSource m_timers;
    QStringList m_errors;
    // The details of the errors that came with some.
    QStringList m_errorDetails;
    QStringList m_fatals;
    QList<ZVApplicationStartEvent> m_starts;

    // Starts a fresh session and window for the user and subscribes the lists to the bus. The
    // user's name is passed for both login arguments. A failed login returns early, before there
    // is a window, so a test has to stop on false.
    bool logIn(const QString& user)
    {
        m_session = std::make_unique<MetadataSession>();
        if (!m_session->logIn(user, user))
            return false;
        // Set again at every login, so each test starts from en_US whatever an earlier one left
        // behind.
        ServiceRegistry::get<ZVLocaleModel>().setLocale(QStringLiteral("en_US"));
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        // Subscribed after the login, so the lists hold what the test itself brings about. The
        // subscriptions go through the context of this session and are made anew with each one.
        bus.ErrorEventHandling.OnError(m_session->context.get(), "errors", [this](const SimpleErrorEvent& event) {
            // The two lists do not line up by index, since an error without details adds to this
            // one only. If a first error has none and a second has some, m_errorDetails[0] belongs
            // to m_errors[1].
            m_errors << event.message;
            if (event.details)
                m_errorDetails << *event.details;
        });
        bus.ErrorEventHandling.OnFatalError(
            m_session->context.get(), "fatals", [this](const FatalErrorEvent& event) { m_fatals << event.message; });
        bus.ApplicationEventHandling.OnApplicationStart(
            m_session->context.get(), "starts", [this](const ZVApplicationStartEvent& event) { m_starts << event; });
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 800);
        // Shown before components are placed, so that they become really visible and can take the
        // mouse click in chooseAndClear.
        m_window->show();
        return true;
    }

    // The component shown in the test window.
    template <typename T> T* place(T* component)
    {
        // Qt hides a widget when its parent changes, so show() has to follow. The window owns the
        // component from here on and deletes it in cleanup().
        component->setParent(m_window.get());
        component->show();
        return component;
    }

    // Tests count these to prove that a request was sent, or that none was.
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

    // The select dialog the editor opened, once it has started.
    template <typename Dialog> Dialog* openedDialog(ZVMetadataEditorLink* editor)
    {
        // Calls the editor's handler directly instead of clicking. The dialog may come only after
        // server answers, as with a DnaLink that looks up its folder first, hence the wait of up
        // to ten seconds. The result is null when no dialog came or when it is of another class,
        // so callers check it.
        editor->_ON_Browse();
        if (!QTest::qWaitFor([editor] { return editor->selectDialog() != nullptr; }, 10000))
            return nullptr;
        // The dialog waits for this delay on the manual clock, so without the advance it would not
        // begin loading. The same constant serves each dialog class opened here.
        m_timers.advance(ZVFileSelectDialog::startDelayMs);
        return qobject_cast<Dialog*>(editor->selectDialog());
    }

private slots:
    // In place before the first component is made, so that the timers of the components use it.
    void initTestCase() { ZVTimerSource::setDefault(&m_timers); }
    // The source is a member of this object, so the default must not go on pointing at it once the
    // tests are done.
    void cleanupTestCase() { ZVTimerSource::setDefault(nullptr); }

    // Qt Test runs this before every data row as well, so one row does not see the errors or
    // starts of another.
    void init()
    {
        m_errors.clear();
        m_errorDetails.clear();
        m_fatals.clear();
        m_starts.clear();
    }

    void cleanup()
    {
        // The components in the window were built on the session's services, so they go first.
        m_window.reset();
        m_session.reset();
    }

    // The path of the linked record as the viewers show it, with its tooltip and download button.
    void viewerPaths_data()
    {
        QTest::addColumn<QString>("inputType");
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("viewType");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("tooltip");
        QTest::addColumn<bool>("download");
        // The view type travels as an int because the column is an int; viewerPaths() turns it
        // back into the enum.
        const int form = int(ViewType::form);
        const int table = int(ViewType::table);
        // In these rows the download button needs a file or folder link, a value that is a record
        // id, and a form view. It does not need the record to be of the right kind: a FileLink
        // holding a folder's id shows "--" but keeps the button.
        QTest::newRow("file in a root folder")
            << "FileLink" << "#31:3000" << form << "Koppelingen/handleiding.txt" << true << true;
        // A folder without a name still takes up a step in the path: "Koppelingen", an empty name
        // and "los.txt" joined by slashes give two slashes in a row.
        QTest::newRow("file below a nameless folder")
            << "FileLink" << "#31:3002" << form << "Koppelingen//los.txt" << true << true;
        QTest::newRow("file link to a folder") << "FileLink" << "#30:3000" << form << "--" << false << true;
        QTest::newRow("stored empty mark") << "FileLink" << "--" << form << "--" << false << false;
        QTest::newRow("free text") << "FileLink" << "abc" << form << "abc" << true << false;
        QTest::newRow("file in a table") << "FileLink" << "#31:3000" << table << "Koppelingen/handleiding.txt"
                                         << true << false;
        // Folder paths end in a slash, which file paths do not.
        QTest::newRow("folder two levels down")
            << "FolderLink" << "#30:3002" << form << "Koppelingen/Koffers/Zomer/" << true << true;
        QTest::newRow("root folder") << "FolderLink" << "#30:3000" << form << "Koppelingen/" << true << true;
        QTest::newRow("folder link to a file") << "FolderLink" << "#31:3000" << form << "--" << false << true;
        // A shop shows its file path, then a comma and its branch name, with "--" standing in for
        // a branch name that is missing.
        QTest::newRow("shop with its branch")
            << "DnaLink" << "#31:3010" << form << "DNA/winkel-centrum, Morvelt Centrum" << true << false;
        QTest::newRow("shop without branch name")
            << "DnaLink" << "#31:3011" << form << "DNA/winkel-markt, --" << true << false;
        QTest::newRow("cached user") << "UserLink" << "#25:0" << form << "demo" << false << false;
        QTest::newRow("user not cached") << "UserLink" << "#25:3099" << form << "--" << false << false;
    }
    void viewerPaths()
    {
        QFETCH(QString, inputType);
        QFETCH(QString, value);
        QFETCH(int, viewType);
        QFETCH(QString, shown);
        QFETCH(bool, tooltip);
        QFETCH(bool, download);
        QVERIFY(logIn(QStringLiteral("demo")));
        // Downloads are allowed in every row, so a missing button comes from the input type, the
        // value or the view, not from the setting.
        const DatabaseObject link
            = definition(inputType, settingsOf(R"({"downloadAllowed":true,"defaultValue":null})"));
        QWidget* made = make(InputTypes::instance().find(inputType)->viewerTagName(),
            parameters(record(value), link, false, ViewType(viewType)));
        auto* viewer = place(qobject_cast<ZVMetadataViewerLink*>(made));
        QVERIFY(viewer);
        // The look-up has to end first, so that rows expecting "--" are judged on its outcome and
        // not on what is shown while it runs.
        QTRY_VERIFY_WITH_TIMEOUT(!viewer->isResolving(), 10000);
        QTRY_COMPARE(viewer->shownValue(), shown);
        const auto* label = viewer->findChild<ZVLabel*>(QStringLiteral("value"));
        // A missing label or text widget counts as no tooltip. When a tooltip is expected, this
        // check also proves the label is there before the next one uses it.
        QCOMPARE(bool(label && label->textWidget() && ZVTooltip::of(label->textWidget())), tooltip);
        // The tooltip is the shown text closed with a full stop, so "Koppelingen/" becomes
        // "Koppelingen/.".
        if (tooltip)
            QCOMPARE(ZVTooltip::of(label->textWidget())->message(), shown + u'.');
        QCOMPARE(viewer->findChild<QWidget*>(QStringLiteral("download")) != nullptr, download);
        QVERIFY(m_fatals.isEmpty());
    }

    // Shop views leave folder links out; the other links stay.
    void folderLinksLeftOutOfShops()
    {
        QVERIFY(logIn(QStringLiteral("demo")));
        const auto& definitions = ServiceRegistry::get<MetadataDefinitionsStore>();
        const QStringList shop = definitions.fetchExcludedViewerFieldsForViewType(ViewType::shop);
        QVERIFY(shop.contains(QStringLiteral("map")));
        QVERIFY(!shop.contains(QStringLiteral("bijlage")));
        QVERIFY(!shop.contains(QStringLiteral("winkel")));
        // The same field stays in tables, so leaving it out belongs to the shop view and not to
        // the field.
        QVERIFY(!definitions.fetchExcludedViewerFieldsForViewType(ViewType::table).contains(QStringLiteral("map")));
    }

    // An answer for a value the viewer no longer shows is dropped, whatever order the answers come in.
    void lateAnswerDropped()
    {
        QVERIFY(logIn(QStringLiteral("demo")));
        TestServer& server = m_session->server();
        // Switched on before the viewer exists, so that its very first look-up is already held
        // back.
        server.setStallReplies(true);
        auto* viewer = place(
            new ZVMetadataViewerFolderLink(QString(), parameters(record(QStringLiteral("#30:3002")), definition("FolderLink"))));
        // A folder takes two requests in a row: its record by id, then the stack of folders above
        // it. The second is sent only after the first is answered, so the test releases them one
        // at a time.
        const QString lookUp = QStringLiteral("zv.generic.persister.get.object.by.id");
        const QString stack = QStringLiteral("zv.folder.persister.get.folder.stack");
        // The index of the last stalled request to the address, -1 for none.
        const auto last = [&server](const QString& address) { return server.stalledAddresses().lastIndexOf(address); };
        QTRY_VERIFY(last(lookUp) >= 0);
        // Same record id, other value: the viewer has to start a second look-up while the first is
        // still open.
        viewer->updateParameters(parameters(record(QStringLiteral("#30:3000")), definition("FolderLink")));
        QTRY_COMPARE(server.stalledAddresses().count(lookUp), 2);
        // The newer value is answered first, the older one after it.
        QVERIFY(server.releaseStalledReply(last(lookUp)));
        // Only the newer value can have asked for a stack, since the older look-up is still held.
        QTRY_VERIFY(last(stack) >= 0);
        QVERIFY(server.releaseStalledReply(last(stack)));
        QTRY_COMPARE(viewer->shownValue(), QStringLiteral("Koppelingen/"));
        // Stalling stops before the older answer is let go, so a request that answer sets off
        // would be served at once and could change the text.
        server.setStallReplies(false);
        server.releaseStalledReplies();
        QVERIFY(serverRoundTrip());
        // Another release and round trip leave time for follow-up requests. If the older value
        // still counted, the text would by now be "Koppelingen/Koffers/Zomer/".
        server.releaseStalledReplies();
        QVERIFY(serverRoundTrip());
        QCOMPARE(viewer->shownValue(), QStringLiteral("Koppelingen/"));
    }

    // Where browsing starts, and a cancelled dialog that keeps the link yet reports.
    void browseStart_data()
    {
        // "given" is the id the dialog is opened with, "shownFolder" the folder whose contents it
        // lists, where empty means the root, and "selected" what is marked in it.
        QTest::addColumn<QString>("inputType");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("folderSetting");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("shownFolder");
        QTest::addColumn<QStringList>("selected");
        QTest::newRow("file, empty, root") << "FileLink" << "--" << "" << "--" << "" << QStringList {};
        QTest::newRow("file, empty, configured folder")
            << "FileLink" << "--" << "#30:3000" << "#30:3000" << "#30:3000" << QStringList {};
        // An existing link goes before the configured folder: with #30:3000 configured the dialog
        // still opens on #31:3002, in that file's own folder #30:3003.
        QTest::newRow("file, linked") << "FileLink" << "#31:3002" << "#30:3000" << "#31:3002" << "#30:3003"
                                      << QStringList { "#31:3002" };
        QTest::newRow("folder, empty, root") << "FolderLink" << "--" << "" << "--" << "" << QStringList {};
        QTest::newRow("folder, empty, inside the configured folder")
            << "FolderLink" << "--" << "#30:3000" << "#30:3000" << "#30:3000" << QStringList {};
        // A linked folder is shown from outside, selected within its parent. #30:3002 is
        // Koppelingen/Koffers/Zomer/, so the list is that of #30:3001, one level up.
        QTest::newRow("folder, linked") << "FolderLink" << "#30:3002" << "#30:3000" << "#30:3002" << "#30:3001"
                                        << QStringList { "#30:3002" };
        // This input type does not use the folder setting as a start: #30:3000 is configured, yet
        // the dialog gets "--" and opens at the root.
        QTest::newRow("trunk, empty, no start folder")
            << "ShopTrunkOrderButton" << "--" << "#30:3000" << "--" << "" << QStringList {};
        QTest::newRow("trunk, linked") << "ShopTrunkOrderButton" << "#30:3002" << "" << "#30:3002" << "#30:3001"
                                       << QStringList { "#30:3002" };
    }
    void browseStart()
    {
        QFETCH(QString, inputType);
        QFETCH(QString, value);
        QFETCH(QString, folderSetting);
        QFETCH(QString, given);
        QFETCH(QString, shownFolder);
        QFETCH(QStringList, selected);
        QVERIFY(logIn(QStringLiteral("demo")));
        JsonObjectV2 settings;
        // An empty column leaves the key out of the settings altogether.
        if (!folderSetting.isEmpty())
            settings.put(QStringLiteral("folder"), folderSetting);
        int reports = 0;
        QWidget* made = make(InputTypes::instance().find(inputType)->inputTagName(),
            parameters(record(value), definition(inputType, settings), false, ViewType::form, [&reports] { ++reports; }));
        auto* editor = place(qobject_cast<ZVMetadataEditorLink*>(made));
        QVERIFY(editor);
        // The clear button exists only while there is a link to clear.
        QCOMPARE(editor->clearButton() != nullptr, value != QLatin1String("--"));
        ZVRecordSelectDialog* dialog = nullptr;
        if (inputType == QLatin1String("FileLink")) {
            auto* files = openedDialog<ZVFileSelectDialog>(editor);
            QVERIFY(files);
            // The file dialog can be ready and still be fetching its list, so both have to settle
            // before the folder and the selection are compared.
            QTRY_VERIFY_WITH_TIMEOUT(files->isReady() && !files->isFetching(), 10000);
            QTRY_COMPARE(files->folderForFiles().recordId(), shownFolder);
            QCOMPARE(files->selectedFileRecordIds(), selected);
            dialog = files;
        } else {
            // The folder and trunk editors share this dialog, which is also why both log under
            // FOLDERLINK below.
            auto* folders = openedDialog<ZVFolderSelectDialog>(editor);
            QVERIFY(folders);
            QTRY_VERIFY_WITH_TIMEOUT(folders->isReady(), 10000);
            QTRY_COMPARE(folders->folderForFolders().recordId(), shownFolder);
            QCOMPARE(folders->selectedFolderRecordIds(), selected);
            dialog = folders;
        }
        QCOMPARE(dialog->givenId(), given);
        const QByteArray debugName = inputType == QLatin1String("FileLink") ? "FILELINK" : "FOLDERLINK";
        // Set before the cancel that prints it. Qt Test fails the test when the message does not
        // come, so this also checks that the dialog returns the id it was given.
        QTest::ignoreMessage(QtDebugMsg, QByteArray(debugName + " DIALOG RETURNED " + given.toUtf8()).constData());
        dialog->_ON_CancelClick();
        QTRY_COMPARE(reports, 1);
        // The configured-folder rows matter most here: the dialog returns #30:3000, and the link
        // must still be "--" instead of taking over the start folder.
        QCOMPARE(editor->link(), value);
        // The empty mark is for showing only; to the owner an empty link is a null value.
        QCOMPARE(editor->getValue().isNull(), value == QLatin1String("--"));
    }

    // Apply takes the chosen record; clear empties the field; free text stays shown but is no value.
    void chooseAndClear()
    {
        QVERIFY(logIn(QStringLiteral("demo")));
        int reports = 0;
        auto* editor = place(new ZVMetadataEditorFileLink(QString(),
            parameters(record(QStringLiteral("abc")), definition("FileLink"), false, ViewType::form, [&reports] { ++reports; })));
        QVERIFY(editor->getValue().isNull());
        QVERIFY(!editor->clearButton());
        QTRY_COMPARE(editor->linkViewer()->shownValue(), QStringLiteral("abc"));
        auto* dialog = openedDialog<ZVFileSelectDialog>(editor);
        QVERIFY(dialog);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isReady() && !dialog->isFetching(), 10000);
        // The dialog opens at the root, as there is no link and no configured folder. The file can
        // be chosen only after its folder has been entered and loaded, hence the wait before the
        // selection.
        dialog->_ON_ChildFolderClick(QStringLiteral("#30:3000"));
        QTRY_COMPARE(dialog->folderForFiles().recordId(), QStringLiteral("#30:3000"));
        dialog->_ON_FileSelectionChanged({ QStringLiteral("#31:3000") });
        // Apply becomes available some time after the selection, so the click waits for it.
        QTRY_VERIFY(dialog->isApplyEnabled());
        QTest::ignoreMessage(QtDebugMsg, "FILELINK DIALOG RETURNED #31:3000");
        dialog->_ON_ApplyClick();
        QTRY_COMPARE(editor->link(), QStringLiteral("#31:3000"));
        QCOMPARE(reports, 1);
        QCOMPARE(editor->getValue().toText(), QStringLiteral("#31:3000"));
        // The record keeps its value: the owner writes what getValue gives.
        QCOMPARE(record(QStringLiteral("abc"))[kField].toText(), QStringLiteral("abc"));
        QTRY_COMPARE(editor->linkViewer()->shownValue(), QStringLiteral("Koppelingen/handleiding.txt"));
        QVERIFY(editor->clearButton());
        // A real click, unlike the handlers called directly above. The button is asked for again
        // afterwards instead of being kept in a variable, because clearing takes it away.
        QTest::mouseClick(editor->clearButton(), Qt::LeftButton);
        // Clearing puts the empty mark in the link, not an empty string, and getValue() turns that
        // into null.
        QTRY_COMPARE(editor->link(), QStringLiteral("--"));
        QVERIFY(editor->getValue().isNull());
        QVERIFY(!editor->clearButton());
        // One report for the apply and one for the clear.
        QCOMPARE(reports, 2);
    }

    // A disabled editor keeps its row greyed, except where it shows only the stored text.
    void disabledRow_data()
    {
        // An editor can be disabled in three ways: by the parameter, by an inactive record or by
        // an inactive definition. "textOnly" tells which of the two disabled appearances is
        // expected.
        QTest::addColumn<QString>("inputType");
        QTest::addColumn<bool>("disabledParameter");
        QTest::addColumn<bool>("activeRecord");
        QTest::addColumn<bool>("activeDefinition");
        QTest::addColumn<bool>("textOnly");
        QTest::newRow("file, disabled") << "FileLink" << true << true << true << false;
        QTest::newRow("file, inactive record") << "FileLink" << false << false << true << false;
        QTest::newRow("folder, inactive definition") << "FolderLink" << false << true << false << false;
        // For a shop the reason matters: the disabled parameter leaves only text, while an
        // inactive record, in the next row, keeps the greyed row.
        QTest::newRow("shop, disabled") << "DnaLink" << true << true << true << true;
        QTest::newRow("shop, inactive record") << "DnaLink" << false << false << true << false;
        QTest::newRow("trunk, inactive definition") << "ShopTrunkOrderButton" << false << true << false << true;
    }
    void disabledRow()
    {
        QFETCH(QString, inputType);
        QFETCH(bool, disabledParameter);
        QFETCH(bool, activeRecord);
        QFETCH(bool, activeDefinition);
        QFETCH(bool, textOnly);
        QVERIFY(logIn(QStringLiteral("demo")));
        // Each editor gets a record of its own kind. There has to be a link at all, since the
        // greyed row is checked for a clear button and an empty editor has none.
        const QString linked = inputType == QLatin1String("DnaLink") ? QStringLiteral("#31:3010")
            : inputType == QLatin1String("FileLink")                 ? QStringLiteral("#31:3000")
                                                                     : QStringLiteral("#30:3002");
        QWidget* made = make(InputTypes::instance().find(inputType)->inputTagName(),
            parameters(record(linked, activeRecord), definition(inputType, {}, activeDefinition), disabledParameter));
        auto* editor = place(qobject_cast<ZVMetadataEditorLink*>(made));
        QVERIFY(editor);
        // The text is the stored id itself, such as "#31:3010", and not the path a viewer would
        // show. There are no buttons or viewer then, so the checks after this block would have
        // nothing to work on.
        if (textOnly) {
            QVERIFY(!editor->browseButton() && !editor->clearButton() && !editor->linkViewer());
            const auto* text = editor->findChild<ZVText*>(QStringLiteral("disabledValue"));
            QVERIFY(text);
            QCOMPARE(text->text(), linked);
            return;
        }
        QVERIFY(editor->browseButton() && editor->clearButton());
        QVERIFY(editor->browseButton()->isDisabledState());
        QVERIFY(editor->clearButton()->isDisabledState());
        QVERIFY(editor->linkViewer()->isDimmed());
    }

    // The content icon opens the file's content panel once the server has the physical file.
    void fileContent_data()
    {
        // An empty "error" marks the row where the panel opens; the tag is looked at only in that
        // row.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("error");
        QTest::newRow("physical file") << "#31:3000" << "zv-file-content-viewer-txt-slideout" << "";
        QTest::newRow("no physical file") << "#31:3001" << ""
                                          << "Physical file 'ontbreekt.pdf' does not exist";
    }
    void fileContent()
    {
        QFETCH(QString, file);
        QFETCH(QString, tag);
        QFETCH(QString, error);
        QVERIFY(logIn(QStringLiteral("demo")));
        // Makes sure the file's record is there, so that the error row is about the physical file
        // alone.
        QVERIFY(m_session->record(file));
        std::optional<DatabaseObject> link
            = ServiceRegistry::get<MetadataDefinitionsStore>().fetch(QStringLiteral("#33:3000"));
        QVERIFY(link);
        // Renamed on a clone, so that the store's own definition keeps its name. Without the new
        // name the editor would look for a field the record does not have.
        DatabaseObject named = link->clone();
        named.put(QStringLiteral("name"), kField);
        auto* editor = place(new ZVMetadataEditorFileLink(QString(), parameters(record(file), named)));
        QVERIFY(editor->contentIcon());
        editor->_ON_FileContentClick();
        if (!error.isEmpty()) {
            // The error is awaited first, because only after it does the absence of a start mean
            // anything.
            QTRY_COMPARE(m_errors, QStringList { error });
            // A launch the error did not stop would have started by the end of a launch delay that starts now.
            QVERIFY(timerAfter(ApplicationLauncherService::startDelayMs));
            QVERIFY(m_starts.isEmpty());
            return;
        }
        QTRY_VERIFY(!editor->lastContentPanelId().isEmpty());
        QTRY_COMPARE(m_starts.size(), 1);
        // The start event has to carry the file's id as payload and the very panel id the editor
        // remembers, so that the editor can be matched with the panel it opened.
        const ZVApplicationInfo& info = m_starts.constFirst().info;
        QCOMPARE(info.componentTag, tag);
        QCOMPARE(info.payload, file);
        QCOMPARE(info.componentId, editor->lastContentPanelId());
        QVERIFY(info.fullWidth);
        QVERIFY(!info.modal);
        QVERIFY(m_errors.isEmpty());
    }

    // A user bound to a region sees only its shops, matched exactly.
    void regionBinding_data()
    {
        // An empty "storedRegion" leaves the user's record as it is; an empty "region" means the
        // editor must not be bound to one.
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("storedRegion");
        QTest::addColumn<bool>("impersonating");
        QTest::addColumn<QString>("region");
        QTest::addColumn<QStringList>("shops");
        // In text order, as idsOf() sorts, which puts #31:83 last.
        const QStringList all { "#31:1800", "#31:1801", "#31:1802", "#31:1803", "#31:1804", "#31:1805", "#31:3020",
            "#31:3021", "#31:83" };
        QTest::newRow("zuid") << "drumm.regio" << "" << false << "zuid" << QStringList { "#31:1803", "#31:1804" };
        // The comparison is case-sensitive: "Zuid" binds the user, but finds none of the shops
        // that "zuid" finds in the row above.
        QTest::newRow("Zuid matches no zuid") << "drumm.regio" << "Zuid" << false << "Zuid" << QStringList {};
        QTest::newRow("noord") << "drumm.noord" << "" << false << "noord"
                               << QStringList { "#31:1800", "#31:1801", "#31:1802" };
        // "n_v_t" and the empty mark both count as having no region, so the user sees all shops
        // instead of none.
        QTest::newRow("n_v_t") << "drumm.regio" << "n_v_t" << false << "" << all;
        QTest::newRow("empty mark") << "drumm.regio" << "--" << false << "" << all;
        QTest::newRow("no region field") << "drumm.vrij" << "" << false << "" << all;
        // Working for another customer lifts the binding of the user's own region. The list of
        // shops is not compared in this row.
        QTest::newRow("impersonating") << "drumm.regio" << "" << true << "" << QStringList {};
    }
    void regionBinding()
    {
        QFETCH(QString, user);
        QFETCH(QString, storedRegion);
        QFETCH(bool, impersonating);
        QFETCH(QString, region);
        QFETCH(QStringList, shops);
        QVERIFY(logIn(user));
        auto& model = ServiceRegistry::get<ZVApiUserModel>();
        // Region and customer are set before the editor is made, because its region is compared
        // straight after construction, without a wait.
        if (!storedRegion.isEmpty())
            ServiceRegistry::get<UsersStore>().fetch(model.userId())->put(QStringLiteral("regio"), storedRegion);
        if (impersonating)
            model.setCustomerId(QStringLiteral("#21:0"));
        auto* editor = place(new ZVMetadataEditorDnaLink(QString(), parameters(record("--"), definition("DnaLink"))));
        QCOMPARE(editor->isFixedRegio(), !region.isEmpty());
        QCOMPARE(editor->dnaRegio(), region);
        if (impersonating)
            return;
        auto* dialog = openedDialog<ZVFixedFolderFileSelectDialog>(editor);
        QVERIFY(dialog);
        QCOMPARE(editor->dnaFolder().recordId(), QStringLiteral("#30:20"));
        // The list exists only once the dialog has got far enough, so it is checked for null
        // before it is used.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fileList() && !dialog->isFetching(), 10000);
        QTRY_COMPARE(idsOf(dialog->fileList()->pageRecords()), shops);
        // This folder already exists, so browsing must not have tried to make one.
        QCOMPARE(requests(QStringLiteral("zv.folder.persister.create")).size(), 0);
    }

    // The DNA folder is made only when the look-up answers that there is none; every other failure is reported.
    void findOrCreateDnaFolder_data()
    {
        // The counts follow the sequence look-up, create, look-up again. With no folder yet that
        // is two look-ups and one create. A look-up that fails otherwise stops at 1 and 0, and a
        // refused create at 1 and 1.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<int>("lookUps");
        QTest::addColumn<int>("creates");
        QTest::addColumn<bool>("opened");
        QTest::newRow("no folder yet") << "" << 2 << 1 << true;
        QTest::newRow("look-up fails otherwise") << "lookUp" << 1 << 0 << false;
        QTest::newRow("create fails") << "create" << 1 << 1 << false;
        QTest::newRow("second look-up finds nothing") << "second" << 2 << 1 << false;
    }
    void findOrCreateDnaFolder()
    {
        QFETCH(QString, failing);
        QFETCH(int, lookUps);
        QFETCH(int, creates);
        QFETCH(bool, opened);
        // Vissel has no DNA folder.
        QVERIFY(logIn(QStringLiteral("vissel")));
        TestServer& server = m_session->server();
        const QString lookUp = QStringLiteral("zv.folder.persister.get.folder.by.physical.path");
        const QString create = QStringLiteral("zv.folder.persister.create");
        // The status "error" is a failure of another kind than "unavailable", which is the answer
        // for a folder that is not there and the only one that may lead to a create.
        const auto refusal = [](const TestRequest&) { return QByteArray(R"({"status":"error","result":"Disk full"})"); };
        if (failing == QLatin1String("lookUp"))
            server.setHandler(lookUp, refusal);
        if (failing == QLatin1String("create"))
            server.setHandler(create, refusal);
        // Answers both look-ups this way. The first leads to a create as usual; the second then
        // finds nothing although the folder was made, and the editor has to give up instead of
        // creating again.
        if (failing == QLatin1String("second"))
            server.setHandler(lookUp, [](const TestRequest&) {
                return QByteArray(R"({"status":"unavailable","result":"No folder at DNA"})");
            });
        auto* editor = place(new ZVMetadataEditorDnaLink(QString(), parameters(record("--"), definition("DnaLink"))));
        editor->_ON_Browse();
        // A second browse while the first looks: no second look-up, so no second folder.
        editor->_ON_Browse();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isFindingFolder(), 10000);
        // Gives a surplus request time to reach the server, so that the exact counts below would
        // show it.
        QVERIFY(serverRoundTrip());
        QCOMPARE(requests(lookUp).size(), lookUps);
        QCOMPARE(requests(create).size(), creates);
        QCOMPARE(editor->selectDialog() != nullptr, opened);
        // Looks in the server's own records instead of trusting the editor. #21:2 is the customer
        // these folders belong to.
        const auto folders = server.records().records(QStringLiteral("Folder"), [](const JsonObjectV2& folder) {
            return folder.getString(QStringLiteral("customer")) == u"#21:2" && folder.getString(QStringLiteral("name")) == u"DNA";
        });
        // In the "second" row the folder does exist, because the create went through and only
        // finding it failed. A refused create leaves none.
        QCOMPARE(folders.size(), creates > 0 && failing != QLatin1String("create") ? 1 : 0);
        if (opened) {
            // The editor has to use the folder the server stored, by its id. The size check above
            // makes taking the first one possible.
            QCOMPARE(editor->dnaFolder().recordId(), folders.constFirst().getString(QStringLiteral("@rid")));
            auto* dialog = qobject_cast<ZVFixedFolderFileSelectDialog*>(editor->selectDialog());
            QTRY_VERIFY_WITH_TIMEOUT(dialog->fileList() && !dialog->isFetching(), 10000);
            QVERIFY(dialog->fileList()->pageRecords().isEmpty());
            QVERIFY(m_errors.isEmpty() && m_fatals.isEmpty());
        } else {
            // Either channel will do, but a failed browse is reported exactly once.
            QTRY_COMPARE(m_errors.size() + m_fatals.size(), 1);
            // A later browse may try again.
            editor->_ON_Browse();
            QTRY_COMPARE(requests(lookUp).size(), lookUps + 1);
        }
    }

    // A DNA folder that cannot be found or made is told in the user's language, with what failed, and the server's own
    // words as the details where they add something.
    void aFailedDnaFolderSaysWhy_data()
    {
        // "failing" is the address that gets the fixed answer. The status in that answer chooses
        // the reason in the message: "denied" speaks of rights, "error" gives the general text.
        QTest::addColumn<QString>("failing");
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::newRow("the making refused: no rights")
            << "zv.folder.persister.create"
            << QByteArray("{\"status\":\"denied\",\"result\":\"No access to customer #21:2\"}")
            << "De map 'DNA' kon niet worden gemaakt: U hebt hiervoor niet de rechten."
            << "No access to customer #21:2";
        QTest::newRow("the look-up fails for a reason not known")
            << "zv.folder.persister.get.folder.by.physical.path"
            << QByteArray(R"({"status":"error","result":"Disk full"})")
            << "De map 'DNA' is niet gevonden: De server kon dit niet uitvoeren."
            << "Disk full";
    }
    void aFailedDnaFolderSaysWhy()
    {
        QFETCH(QString, failing);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(QString, details);
        // Vissel has no DNA folder.
        QVERIFY(logIn(QStringLiteral("vissel")));
        // The message follows the widget's locale and not the locale model, which logIn() left at
        // en_US. It is set on the window before the editor is placed in it and browses.
        m_window->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        // Only this address is overruled. In the create row the look-up is answered as usual, that
        // there is no folder, which is how the editor gets as far as creating one.
        m_session->server().setFixedReply(failing, answer);
        auto* editor = place(new ZVMetadataEditorDnaLink(QString(), parameters(record("--"), definition("DnaLink"))));
        editor->_ON_Browse();
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isFindingFolder(), 10000);
        QTRY_COMPARE(m_errors, QStringList { message });
        QCOMPARE(m_errorDetails, QStringList { details });
        // Both failures are ordinary errors, reported once, and neither leaves a dialog behind.
        QVERIFY(m_fatals.isEmpty());
        QVERIFY(!editor->selectDialog());
    }

    // The shop list's start: the current link, the DNA folder's files and the shop columns.
    void dnaDialogStart()
    {
        QVERIFY(logIn(QStringLiteral("drumm")));
        int reports = 0;
        auto* editor = place(new ZVMetadataEditorDnaLink(QString(),
            parameters(record(QStringLiteral("#31:3020")), definition("DnaLink"), false, ViewType::form,
                [&reports] { ++reports; })));
        QTRY_COMPARE(editor->linkViewer()->shownValue(), QStringLiteral("DNA/filiaal-zwolle, Drumm Zwolle"));
        auto* dialog = openedDialog<ZVFixedFolderFileSelectDialog>(editor);
        QVERIFY(dialog);
        QCOMPARE(dialog->givenId(), QStringLiteral("#31:3020"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->fileList() && !dialog->isFetching(), 10000);
        // The order counts as well, since the lists are compared element by element.
        QCOMPARE(dialog->fileList()->parameters().fields,
            (QStringList { "name", "regio", "filiaalnaam", "dna_n_a_w_adres" }));
        // Replaces the selection that came with the current link; apply then has to return the new
        // id.
        dialog->_ON_FileSelectionChanged({ QStringLiteral("#31:3021") });
        QTest::ignoreMessage(QtDebugMsg, "DNALINK DIALOG RETURNED #31:3021");
        dialog->_ON_ApplyClick();
        QTRY_COMPARE(editor->link(), QStringLiteral("#31:3021"));
        QCOMPARE(reports, 1);
        // The viewer inside the editor follows the new link by itself. This shop has no branch
        // name, hence the "--" after the comma.
        QTRY_COMPARE(editor->linkViewer()->shownValue(), QStringLiteral("DNA/filiaal-emmen, --"));
    }
};

// Supplies a main() with the application object that widgets need. The moc output is included
// below because a class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TstMetadataLinks)
#include "tst_metadata_links.moc"
