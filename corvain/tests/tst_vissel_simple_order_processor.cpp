/*
 * Checks the order processor's rules table by table and then drives its screen on a desk that is
 * logged in once for the whole class. The rule tests call the static functions directly and need
 * no screen. The screen tests go through open(), report() or fillIn(), and close(): a screen is
 * started over the event bus, values are fed to its editors, and the requests and messages at the
 * server show what came of it. The desk and its server pass from test to test, so a test that
 * replaces a reply or closes the connection puts it back before it ends.
 */
#include "administration_desk.h"
#include "screen_checks.h"

#include "base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_app.h"
#include "base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_rules.h"
#include "core/flux/files_store.h"
#include "core/io/file_io.h"
#include "widgets/buttons/zv_download_buttons.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_spreadsheet_viewer.h"

#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/models/zv_log_viewer_store.h"
#include "pkg_melvane_api/api/vissel.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/log/zv_log_viewer.h"
#include "pkg_widgets/misc/focus_cycle.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using Rules = ZVVisselSimpleOrderProcessorRules;

namespace {

// Ids of records in the test server's data. The columns, order number and slot counts expected
// further on belong to these records, so the two have to change together.
const QString orderSheet = QStringLiteral("#31:3800");
const QString emergencySheet = QStringLiteral("#31:3801");
const QString oneUpFile = QStringLiteral("#31:3802");
const QString notASheet = QStringLiteral("#31:3803");
const QString mediaFolder = QStringLiteral("#30:3802");

// Builds on a default record, which already holds "active":1, and keeps the order in which the
// entries are given. Expected texts therefore begin with that key.
DatabaseObject recordOf(std::initializer_list<std::pair<QString, JsonValue>> entries)
{
    DatabaseObject record;
    for (const auto& [key, value] : entries)
        record.put(key, value);
    return record;
}

// The counterpart for plain objects, which begin empty and so have no "active" entry.
JsonObjectV2 objectOf(std::initializer_list<std::pair<QString, JsonValue>> entries)
{
    JsonObjectV2 object;
    for (const auto& [key, value] : entries)
        object.put(key, value);
    return object;
}

// One text for a whole set of guesses: "ritColumn=C:Rit|volgnummerColumn=D:Volgnummer". Comparing
// it checks the order of the keys too, and a column without a match still shows, as "ritColumn=".
QString guessesOf(const QStringList& columns)
{
    QStringList shown;
    for (const auto& [key, column] : Rules::guessColumns(columns))
        shown << key + u'=' + column;
    return shown.join(u'|');
}

} // namespace

// Qt Test runs the slots in the order they are declared, on this one object, so requests and
// server settings from earlier tests are still there in later ones.
class TestVisselSimpleOrderProcessor : public QObject
{
    Q_OBJECT

    QTemporaryDir m_home;
    // Made in initTestCase() and shared by all tests; it holds the window, the container of open
    // screens and the server session.
    std::unique_ptr<Desk> m_desk;
    // Messages of fatal errors and, in the next list, of successes. init() empties both, so their
    // sizes count for one test only.
    QStringList m_failures;
    QStringList m_oks;
    // Numbers the screens, so each gets an id of its own and two can be open at once.
    int m_opened = 0;

    // The screen, opened as the drawer opens it, once the server's templates are in.
    ZVVisselSimpleOrderProcessorApp* open()
    {
        const QString id = QStringLiteral("processor-%1").arg(++m_opened);
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(id,
            ZVApplicationInfo { .componentId = id, .componentTag = ZVVisselSimpleOrderProcessorApp::tag, .componentUnique = id });
        ZVVisselSimpleOrderProcessorApp* app = nullptr;
        // Two waits in turn: first the container must hold a component of this id, then that
        // screen must have its tabs and a first form with state. The first one also sets the
        // pointer that the second one captures by value. A timeout in either gives null, so
        // callers check the result.
        if (!QTest::qWaitFor(
                [&] { return (app = qobject_cast<ZVVisselSimpleOrderProcessorApp*>(m_desk->container->component(id))); },
                ServerWaits::screenMs)
            || !QTest::qWaitFor(
                [app] { return app->tabbedPages() && app->form(1) && app->form(1)->state(); }, ServerWaits::screenMs))
            return nullptr;
        return app;
    }

    // An editor reports a new value, as its own input does.
    static bool report(ZVVisselSimpleOrderProcessorApp* app, int form, const QString& name, const JsonValue& value)
    {
        // A form can be in the middle of being built again, so its editor may take a moment to be
        // there.
        if (!QTest::qWaitFor([&] { return app->form(form)->state()->getEditor(name); }, 3000))
            return false;
        IMetadataEditorState* editor = app->form(form)->state()->getEditor(name);
        // The value goes into the editor first, since the handler is handed the editor and not the
        // value.
        editor->setValue(value);
        // A cast across from one interface to another of the same object; the handlers take both.
        auto* component = dynamic_cast<IMetadataEditorComponent*>(editor);
        // Each form has its own handler; a number other than 1 or 2 goes to the third.
        if (form == 1)
            app->_ON_ValueChanged1(component, editor);
        else if (form == 2)
            app->_ON_ValueChanged2(component, editor);
        else
            app->_ON_ValueChanged3(component, editor);
        return true;
    }

    // The order spreadsheet, the media folder and a template name chosen, the columns read.
    bool fillIn(ZVVisselSimpleOrderProcessorApp* app)
    {
        (void)m_desk->session.record(orderSheet);
        (void)m_desk->session.record(mediaFolder);
        // Twelve options are the eleven columns of the sheet and the empty choice in front.
        // Processing must be over as well, or the steps below would meet a screen that is still
        // busy.
        if (!report(app, 1, QStringLiteral("spreadsheet"), orderSheet)
            || !QTest::qWaitFor([app] { return app->columnOptions().size() == 12 && !app->isProcessing(); }, 5000))
            return false;
        if (!report(app, 1, QStringLiteral("media"), mediaFolder))
            return false;
        // The template box offers the templates of the media folder's format once the form is built again.
        ZVMetadataEditorComboBox* box = nullptr;
        // Looks the box up on each pass, because the form is built again after the media folder is
        // chosen and an earlier pointer could belong to the old form. The server offers four
        // templates, so three items show that the box has been narrowed to the folder's format.
        if (!QTest::qWaitFor([&] {
                box = qobject_cast<ZVMetadataEditorComboBox*>(app->form(1)->state()->editorWidget(QStringLiteral("template")));
                return box && box->items().size() == 3;
            }, 3000))
            return false;
        box->choose(QStringLiteral("A5 1-up"));
        // The point of filling in: the screen now accepts the parameters, so Process can be used.
        return QTest::qWaitFor([app] { return !app->isInvalid(); }, 3000);
    }

    // Stops the screen over the event bus, as it was started, and waits until the container has
    // let go of it.
    void close(ZVVisselSimpleOrderProcessorApp* app)
    {
        // Copied first, since the app may be gone by the time the wait asks for the id.
        const QString id = app->id();
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStop(id);
        QTRY_VERIFY(!m_desk->container->component(id));
    }

    // Holds the runs of earlier tests as well, so a test compares with the number it counted
    // beforehand or looks at the last one.
    QList<TestRequest> runs() const { return m_desk->session.session->requestsTo(QStringLiteral("zv.vissel.simple.order.processor")); }

private slots:
    void initTestCase()
    {
        // A home of its own, so that no run touches a user's Downloads folder.
        QVERIFY(m_home.isValid());
        // Set before the paths are reset and the desk is made, so that nothing below starts out
        // from the user's own home.
        qputenv("HOME", m_home.path().toUtf8());
        // A new home has no such folder, and the download of the result archive is saved there.
        QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral("Downloads")));
        ZVPaths::resetForTests();
        QStandardPaths::setTestModeEnabled(true);
        m_desk = std::make_unique<Desk>();
        QVERIFY(m_desk->logIn(QStringLiteral("vissel")));
        auto& bus = ServiceRegistry::get<LocalEventBus>();
        // Subscribed once, with the desk's context as the listener, and so in force for all tests;
        // only the lists are emptied in between.
        bus.ErrorEventHandling.OnFatalError(
            m_desk->context.get(), "fatal", [this](const FatalErrorEvent& event) { m_failures << event.message; });
        bus.ErrorEventHandling.OnOk(m_desk->context.get(), "ok", [this](const SimpleOkEvent& event) { m_oks << event.message; });
    }

    // Shared by all tests, so it goes only after the last one.
    void cleanupTestCase() { m_desk.reset(); }

    void init()
    {
        m_failures.clear();
        m_oks.clear();
    }

    void columnOptions()
    {
        const QList<DataObject> options
            = Rules::columnOptions({ QStringLiteral("A:Filiaal_nummer"), QStringLiteral("B:Post-code") });
        // Two columns and the empty choice, which comes first and whose empty sort key keeps it
        // there.
        QCOMPARE(options.size(), 3);
        QVERIFY(options.at(0).value.isEmpty() && options.at(0).sortKey.isEmpty());
        QCOMPARE(options.at(0).label.getString(QStringLiteral("en_US")), QString());
        QCOMPARE(options.at(1).value, QStringLiteral("A:Filiaal_nummer"));
        QCOMPARE(options.at(1).key, QStringLiteral("A:Filiaal_nummer"));
        // The position in six digits, because the keys sort as text: "000010" comes after
        // "000002", while "10" would come before "2".
        QCOMPARE(options.at(1).sortKey, QStringLiteral("000000"));
        QCOMPARE(options.at(2).sortKey, QStringLiteral("000001"));
        // Only the label gets a zero-width space after an underscore or hyphen, as a place to wrap
        // a long header. The value and key stay as the server sent them, for they are stored and
        // compared.
        QCOMPARE(options.at(1).label.getString(QStringLiteral("nl_NL")), QStringLiteral("A:Filiaal_\u200Bnummer"));
        QCOMPARE(options.at(2).label.getString(QStringLiteral("en_US")), QStringLiteral("B:Post-\u200Bcode"));
    }

    void mediaColumn_data()
    {
        // What counts is the text between the first colon and the next: a media column has nothing
        // there, or an ASCII digit as its first character after blanks.
        QTest::addColumn<QString>("column");
        QTest::addColumn<bool>("media");
        QTest::newRow("header begins with a digit") << "H:1 Poster A5" << true;
        QTest::newRow("digit after blanks") << "C:  2 Flyer" << true;
        QTest::newRow("empty header") << "D:" << true;
        QTest::newRow("header begins with a letter") << "A:Filiaalnummer" << false;
        QTest::newRow("pdf header") << "J:schapkaart.pdf" << false;
        // Without a colon there is no header to look at, so the digit does not help.
        QTest::newRow("no colon") << "12" << false;
        // The header here is "x"; the 1 lies behind the second colon and is not read.
        QTest::newRow("only up to the next colon") << "E:x:1" << false;
        // Nothing stands between the two colons, so this counts as an empty header.
        QTest::newRow("empty up to the next colon") << "F::x" << true;
        // An Arabic-Indic three, which QChar::isDigit() would accept as a digit; the rule must
        // not.
        QTest::newRow("a digit that is no ASCII digit") << QStringLiteral("G:\u0663 stuks") << false;
    }

    void mediaColumn()
    {
        QFETCH(QString, column);
        QFETCH(bool, media);
        QCOMPARE(Rules::isMediaColumn(column), media);
    }

    void columnGuesses_data()
    {
        QTest::addColumn<QStringList>("columns");
        QTest::addColumn<QString>("guesses");
        QTest::newRow("the order sheet")
            << QStringList { "A:Filiaalnummer", "B:Filiaalnaam", "C:Rit", "D:Volgnummer", "E:Plaatsnaam", "F:Straat",
                   "G:Postcode", "H:1 Poster A5", "I:2 Flyer A5", "J:schapkaart.pdf" }
            << "filiaalNaamColumn=B:Filiaalnaam|filiaalNummerColumn=A:Filiaalnummer|ritColumn=C:Rit|"
               "volgnummerColumn=D:Volgnummer|plaatsnaamColumn=E:Plaatsnaam|straatColumn=F:Straat|"
               "postcodeColumn=G:Postcode|firstMediaColumn=H:1 Poster A5|lastMediaColumn=I:2 Flyer A5";
        // No header begins with a digit here, so the PDF headers B and D take the media columns,
        // whatever the case of their ending. "Filiaal" alone is enough for the number and "Naam"
        // for the name.
        QTest::newRow("pdf headers without media columns")
            << QStringList { "A:Filiaal", "B:poster.PDF", "C:Naam", "D:flyer.pdf" }
            << "filiaalNaamColumn=C:Naam|filiaalNummerColumn=A:Filiaal|ritColumn=|volgnummerColumn=|plaatsnaamColumn=|"
               "straatColumn=|postcodeColumn=|firstMediaColumn=B:poster.PDF|lastMediaColumn=D:flyer.pdf";
        // The first and the last media column may be the same one. "Winkel" matches none of the
        // words looked for, so the number stays empty.
        QTest::newRow("one media column is first and last")
            << QStringList { "A:Winkel", "B:7 Banner" }
            << "filiaalNaamColumn=|filiaalNummerColumn=|ritColumn=|volgnummerColumn=|plaatsnaamColumn=|straatColumn=|"
               "postcodeColumn=|firstMediaColumn=B:7 Banner|lastMediaColumn=B:7 Banner";
        // Keys without a match are still present, with an empty text, so a caller always gets all
        // nine.
        QTest::newRow("nothing matches") << QStringList { "A:x" }
                                         << "filiaalNaamColumn=|filiaalNummerColumn=|ritColumn=|volgnummerColumn=|"
                                            "plaatsnaamColumn=|straatColumn=|postcodeColumn=|firstMediaColumn=|lastMediaColumn=";
    }

    void columnGuesses()
    {
        QFETCH(QStringList, columns);
        QFETCH(QString, guesses);
        QCOMPARE(guessesOf(columns), guesses);
    }

    void oneUpTemplate_data()
    {
        QTest::addColumn<DatabaseObject>("record");
        QTest::addColumn<JsonObjectV2>("slotMap");
        QTest::addColumn<bool>("oneUp");
        // Slots are looked up by template name or by the id of a template file, so one map holds
        // both kinds of key. The real and the text entry are there to show that only an integer 1
        // counts as one-up.
        const JsonObjectV2 slotMap = objectOf({ { "A5 1-up", qint64(1) }, { "A5 2-up", qint64(2) }, { "real", 1.0 },
            { "text", QStringLiteral("1") }, { "#31:3802", qint64(1) }, { "#31:3806", qint64(4) } });
        QTest::newRow("one slot by name") << recordOf({ { "template", QStringLiteral("A5 1-up") } }) << slotMap << true;
        QTest::newRow("two slots by name") << recordOf({ { "template", QStringLiteral("A5 2-up") } }) << slotMap << false;
        QTest::newRow("a real one is no integer") << recordOf({ { "template", QStringLiteral("real") } }) << slotMap << false;
        QTest::newRow("a text one is no integer") << recordOf({ { "template", QStringLiteral("text") } }) << slotMap << false;
        QTest::newRow("unknown name") << recordOf({ { "template", QStringLiteral("A0") } }) << slotMap << false;
        QTest::newRow("no template") << DatabaseObject() << slotMap << false;
        // The named template has two slots and the file has one; the file decides, so the answer
        // is yes.
        QTest::newRow("the file before the name")
            << recordOf({ { "template", QStringLiteral("A5 2-up") }, { "template_link", oneUpFile } }) << slotMap << true;
        // The other way round: the name alone would give one slot, but the file has four.
        QTest::newRow("a four-up file") << recordOf({ { "template", QStringLiteral("A5 1-up") }, { "template_link", "#31:3806" } })
                                        << slotMap << false;
        // "--" is not a record id, so the link is ignored and the name's single slot counts.
        QTest::newRow("a link that is no record id")
            << recordOf({ { "template", QStringLiteral("A5 1-up") }, { "template_link", "--" } }) << slotMap << true;
    }

    void oneUpTemplate()
    {
        QFETCH(DatabaseObject, record);
        QFETCH(JsonObjectV2, slotMap);
        QFETCH(bool, oneUp);
        QCOMPARE(Rules::isOneUpTemplate(record, slotMap), oneUp);
    }

    void slotsOfDefinition_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("slotMap");
        // 2 rows times 3 columns gives 6 slots.
        QTest::newRow("rows times columns") << R"({"rows":2,"columns":3})" << "6";
        // The text "2" is not taken as a number and falls back to 1, so 1 times 2 gives 2.
        QTest::newRow("a text counts one") << R"({"rows":"2","columns":2})" << "2";
        // Both factors default to 1, so an empty definition is a one-up template.
        QTest::newRow("the defaults") << "{}" << "1";
        // 2.5 times 2 stays a real, 5.0, and is not turned into an integer.
        QTest::newRow("reals") << R"({"rows":2.5,"columns":2})" << "5.0";
    }

    void slotsOfDefinition()
    {
        QFETCH(QString, definition);
        QFETCH(QString, slotMap);
        // Put into an object and compared as text, because the text shows the type of the number
        // as well: 5.0 for a real, 5 for an integer.
        JsonObjectV2 holder;
        holder.put(QStringLiteral("slotMap"), Rules::slotsOfDefinition(JsonObjectV2::fromJsonString(definition)));
        QCOMPARE(holder.toString(), QStringLiteral("{\"slotMap\":") + slotMap + u'}');
    }

    void runCheck_data()
    {
        // A run needs media, a sheet of orders or of emergency packages, and one of three things:
        // a template name, a template file, or shops in separate files. The cases leave these out
        // one at a time.
        QTest::addColumn<DatabaseObject>("record");
        QTest::addColumn<bool>("invalid");
        // Starts from a record with sheet and media in place, so that a case differs only in how
        // the template is given.
        const auto with = [](std::initializer_list<std::pair<QString, JsonValue>> extra) {
            DatabaseObject record = recordOf({ { "spreadsheet", orderSheet }, { "media", mediaFolder } });
            for (const auto& [key, value] : extra)
                record.put(key, value);
            return record;
        };
        QTest::newRow("sheet, media and template name") << with({ { "template", QStringLiteral("A5 1-up") } }) << false;
        QTest::newRow("only emergency packages")
            << recordOf({ { "noodpakketten", emergencySheet }, { "media", mediaFolder }, { "template", QStringLiteral("A5 1-up") } })
            << false;
        QTest::newRow("template file") << with({ { "template", QString() }, { "template_link", oneUpFile } }) << false;
        // With a file for each shop the run needs no template, so the flag makes up for the empty
        // name.
        QTest::newRow("shops in separate files") << with({ { "template", QString() }, { "filialenInSeparateOutputFiles", true } })
                                                 << false;
        // The flag is present but false, which counts the same as absent.
        QTest::newRow("template box on --") << with({ { "template", QString() }, { "filialenInSeparateOutputFiles", false } })
                                            << true;
        QTest::newRow("no template key and no flag") << with({}) << true;
        QTest::newRow("no media") << recordOf({ { "spreadsheet", orderSheet }, { "template", QStringLiteral("A5 1-up") } }) << true;
        QTest::newRow("no spreadsheet") << recordOf({ { "media", mediaFolder }, { "template", QStringLiteral("A5 1-up") } }) << true;
        // What is left after Clear: a record with nothing but "active".
        QTest::newRow("the empty record") << recordOf({ { "active", qint64(1) } }) << true;
    }

    void runCheck()
    {
        QFETCH(DatabaseObject, record);
        QFETCH(bool, invalid);
        QCOMPARE(Rules::isInvalid(record), invalid);
    }

    void checkBoxRules_data()
    {
        QTest::addColumn<DatabaseObject>("record");
        QTest::addColumn<QString>("after");
        // Boxes that were never ticked add no keys; the record comes out as it went in.
        QTest::newRow("nothing ticked yet") << DatabaseObject() << R"({"active":1})";
        // Not sorting rules out sorting by stack height, so that box is switched off although it
        // was on.
        QTest::newRow("do not sort") << recordOf({ { "doNotSort", true }, { "sortByStackHeight", true } })
                                     << R"({"active":1,"doNotSort":true,"sortByStackHeight":false})";
        // Separate files for the shops bring separate files for the emergency packages with them,
        // even if that key was not there before.
        QTest::newRow("shops in separate files") << recordOf({ { "filialenInSeparateOutputFiles", true } })
                                                 << R"({"active":1,"filialenInSeparateOutputFiles":true,"noodpakkettenInSeparateOutputFiles":true})";
        // The rules work only when a box is on. Switching it off leaves the other boxes alone and
        // adds nothing.
        QTest::newRow("both off") << recordOf({ { "doNotSort", false }, { "filialenInSeparateOutputFiles", false } })
                                  << R"({"active":1,"doNotSort":false,"filialenInSeparateOutputFiles":false})";
    }

    void checkBoxRules()
    {
        QFETCH(DatabaseObject, record);
        QFETCH(QString, after);
        // The record itself is changed; nothing is returned. Comparing its whole text also catches
        // a key that should not have been added.
        Rules::applyCheckBoxRules(record);
        QCOMPARE(record.toString(), after);
    }

    void runParameters()
    {
        // Columns are sent as their letters, which is the part before the first colon:
        // "B:Filiaal:naam" gives "B" and "AA:1 Poster" gives "AA". "AB" has no colon and goes as
        // it is, and the empty column stays empty.
        const DatabaseObject record = recordOf({ { "media", mediaFolder }, { "noodpakketten", emergencySheet },
            { "ordernummer", QStringLiteral("4711") }, { "filiaalNaamColumn", QStringLiteral("B:Filiaal:naam") },
            { "filiaalNummerColumn", QStringLiteral("A:Filiaalnummer") }, { "firstMediaColumn", QStringLiteral("AA:1 Poster") },
            { "lastMediaColumn", QStringLiteral("AB") }, { "ritColumn", QString() }, { "dryRun", true },
            { "tightMatch", false } });
        const VisselSimpleOrderProcessorParameters parameters
            = Rules::runParameters(record, QStringLiteral("#25:2"), QStringLiteral("#21:2"), QStringLiteral("s-1"), QStringLiteral("A5 1-up"));
        // The keys have a fixed order and are all present: a text that the record lacks goes as ""
        // and a flag it lacks as false. There is no spreadsheet in this record, hence the empty
        // "file".
        QCOMPARE(parameters.json().toString(),
            QStringLiteral(R"({"user":"#25:2","customer":"#21:2","sessionId":"s-1","folder":"#30:3802","file":"",)"
                           R"("noodpakkettenFile":"#31:3801","filiaalNaam":"B","filiaalNummer":"A","firstMediaColumn":"AA",)"
                           R"("impositionTemplate":"A5 1-up","lastMediaColumn":"AB","ordernummer":"4711","postcode":"","rit":"",)"
                           R"("straat":"","volgnummer":"","plaatsnaam":"","noodpakkettenInSeparateOutputFiles":false,)"
                           R"("sortByStackHeight":false,"doNotSort":false,"tightMatch":false,"dryRun":true,)"
                           R"("filialenInSeparateOutputFiles":false})"));
    }

    void templateText()
    {
        const DatabaseObject named = recordOf({ { "template", QStringLiteral("A5 2-up") }, { "template_link", oneUpFile } });
        // Without a file record the template's name is used, although the record does have a link.
        QCOMPARE(Rules::templateText(named, std::nullopt), QStringLiteral("A5 2-up"));
        // The definition in the file record goes before the name.
        QCOMPARE(Rules::templateText(named, recordOf({ { "_templateDefinition", QStringLiteral("{\"rows\":1}") } })),
            QStringLiteral("{\"rows\":1}"));
        // A file record without a definition gives nothing to send, so the name is used again.
        QCOMPARE(Rules::templateText(named, recordOf({ { "name", QStringLiteral("leeg") } })), QStringLiteral("A5 2-up"));
    }

    void zipName_data()
    {
        QTest::addColumn<DatabaseObject>("record");
        QTest::addColumn<QString>("name");
        // Order number, underscore, template name. A part that is missing, empty or null drops
        // out, but the underscore stays: "1234_.zip" or "_A4.zip".
        QTest::newRow("number and template") << recordOf({ { "ordernummer", QStringLiteral("1234") }, { "template", QStringLiteral("A4") } })
                                             << "1234_A4.zip";
        QTest::newRow("template box on --") << recordOf({ { "ordernummer", QStringLiteral("1234") }, { "template", QString() } })
                                            << "1234_.zip";
        QTest::newRow("no template key") << recordOf({ { "ordernummer", QStringLiteral("1234") } }) << "1234_.zip";
        QTest::newRow("null order number") << recordOf({ { "ordernummer", JsonValue() }, { "template", QStringLiteral("A4") } })
                                           << "_A4.zip";
    }

    void zipName()
    {
        QFETCH(DatabaseObject, record);
        QFETCH(QString, name);
        QCOMPARE(Rules::zipName(record), name);
    }

    void screenOffersTheServersTemplates()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        QStringList names;
        for (const DataObject& option : app->templateOptions())
            names << option.value;
        // In the server's order and not sorted, without the empty choice that the box itself
        // shows.
        QCOMPARE(names, QStringList({ "A3 2-up", "A2 4-up", "A5 1-up", "A5 2-up" }));
        QCOMPARE(app->templateSlots().getInteger(QStringLiteral("A5 1-up")), 1);
        // Three forms and the page with the log, which has index 3.
        QCOMPARE(app->tabbedPages()->pages().size(), 4);
        // Nothing is filled in yet, so Process is disabled, and without a result the download
        // stays hidden.
        QVERIFY(app->isInvalid());
        QVERIFY(app->processButton()->isDisabledState());
        QVERIFY(app->downloadButton()->isHidden());
        // open() waits only for the first form; the others may still be building their editors.
        QTRY_VERIFY(app->form(3)->state()->getEditor(QStringLiteral("postcodeColumn")));
        // Also fixes the order in which the fields of the second form stand on the screen.
        QCOMPARE(app->form(2)->state()->getEditors(),
            QStringList({ "ordernummer", "firstMediaColumn", "lastMediaColumn", "filiaalNummerColumn", "filiaalNaamColumn" }));
        close(app);
    }

    // Templates the server will not give: the screen says so in the user's language, the reason in general words
    // and the server's own text beneath it, and offers no form.
    void templatesThatCannotLoadAreTold_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QString>("message");
        // The server's text is English already, so it completes the sentence without a general
        // reason in front.
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates)
                                 << QStringLiteral("The imposition templates could not be loaded: No imposition "
                                                   "templates for this user");
        // Here the reason is given in Dutch first, and the server's own English text follows after
        // a blank line.
        QTest::newRow("Dutch") << QLocale(QLocale::Dutch, QLocale::Netherlands)
                               << QStringLiteral(
                                      "De impositie templates konden niet worden geladen: U hebt hiervoor niet "
                                      "de rechten.\n\nNo imposition templates for this user");
    }

    void templatesThatCannotLoadAreTold()
    {
        QFETCH(QLocale, locale);
        QFETCH(QString, message);
        TestServer& server = m_desk->session.server();
        const QString address = QStringLiteral("zv.vissel.get.simple.order.processor.imposition.template.names");
        // Kept so that the guard below can put it back; later tests use the same server and need
        // its templates.
        const TestServer::AsyncHandler names = server.handler(address);
        server.setFixedReply(address, R"({"status":"denied","result":"No imposition templates for this user"})");
        const QLocale before = m_desk->window->locale();
        m_desk->window->setLocale(locale);
        // Runs on each way out, also when a check fails halfway, so that a failure here does not
        // spoil the tests that follow.
        const auto restore = qScopeGuard([&] {
            server.setAsyncHandler(address, names);
            m_desk->window->setLocale(before);
        });
        // Starts the screen by hand: open() waits for the tabs and the first form, which do not
        // come in this case.
        const QString id = QStringLiteral("processor-%1").arg(++m_opened);
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(id,
            ZVApplicationInfo {
                .componentId = id, .componentTag = ZVVisselSimpleOrderProcessorApp::tag, .componentUnique = id });
        ZVVisselSimpleOrderProcessorApp* app = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (app = qobject_cast<ZVVisselSimpleOrderProcessorApp*>(m_desk->container->component(id))),
            ServerWaits::screenMs);
        // Gives an empty text as long as the label is missing or hidden, so the comparison simply
        // tries again.
        const auto shown = [app] {
            const auto* label = app->findChild<QLabel*>(QStringLiteral("templatesMessage"));
            return label && label->isVisible() ? label->text() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(shown(), message, ServerWaits::screenMs);
        QVERIFY(!app->tabbedPages());
        close(app);
    }

    // Tabbing through the screen, every control that takes the focus shows that it has it.
    void everyTabStopShowsTheFocus()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        QVERIFY(fillIn(app));
        QWidget* window = app->window();
        // Widgets have the keyboard focus only in an active window, so none could show it before
        // this.
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window));
        QStringList unseen;
        int stops = 0;
        int steps = 0;
        // The focus chain is a ring, so the walk ends when it is back at the app. The limit of
        // 5000 steps ends it if the app is not met again.
        for (QWidget* widget = app->nextInFocusChain(); widget != app && steps < 5000;
             widget = widget->nextInFocusChain(), ++steps) {
            // The chain runs through the whole window, so widgets outside this screen are passed
            // over, as are those that Tab would not stop at: hidden, disabled or without the Tab
            // bit in their focus policy.
            if (!app->isAncestorOf(widget) || !widget->isVisible() || !widget->isEnabled()
                || !(widget->focusPolicy() & Qt::TabFocus))
                continue;
            // A scroll area hands the keys on to the controls it holds; Tab does not stop at it.
            if (qobject_cast<QScrollArea*>(widget) && !FocusCycle::stopsIn(widget).isEmpty())
                continue;
            ++stops;
            // Collects the widgets instead of stopping at the first, so that one run names them
            // all.
            if (!ScreenChecks::showsFocus(widget))
                unseen << QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName();
        }
        // If the walk met no control, the empty list below would pass without having proved
        // anything.
        QVERIFY(stops > 0);
        QVERIFY2(unseen.isEmpty(), qPrintable(unseen.join(u", ")));
        close(app);
    }

    void choosingTheOrderSheetGuessesItsColumns()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        (void)m_desk->session.record(orderSheet);
        QVERIFY(report(app, 1, QStringLiteral("spreadsheet"), orderSheet));
        // Eleven columns and the empty choice. The guesses are read after this, since they are
        // made from the columns.
        QTRY_COMPARE(app->columnOptions().size(), 12);
        const DatabaseObject record = app->workingRecord();
        QCOMPARE(record.getString(QStringLiteral("filiaalNummerColumn")), QStringLiteral("A:Filiaalnummer"));
        QCOMPARE(record.getString(QStringLiteral("filiaalNaamColumn")), QStringLiteral("B:Filiaalnaam"));
        QCOMPARE(record.getString(QStringLiteral("firstMediaColumn")), QStringLiteral("H:1 Poster A5"));
        // This sheet has three media columns, H to J, so the last one is not the one next to the
        // first.
        QCOMPARE(record.getString(QStringLiteral("lastMediaColumn")), QStringLiteral("J:3 Raamsticker A5"));
        // Derived from the spreadsheet's folder.
        QCOMPARE(record.getString(QStringLiteral("ordernummer")), QStringLiteral("4711"));
        QCOMPARE(record.getString(QStringLiteral("media_folder")), QStringLiteral("#30:3801"));
        // Earlier tests asked for columns too, so only the last request belongs to this choice.
        QCOMPARE(JsonObjectV2::fromJsonUtf8(m_desk->session.session->requestsTo(QStringLiteral("zv.spreadsheet.processor.get.columns")).last().body).getString(QStringLiteral("file")),
            orderSheet);
        // The column boxes offer the columns and show the guesses.
        QTRY_VERIFY(qobject_cast<ZVMetadataEditorComboBox*>(app->form(2)->state()->editorWidget(QStringLiteral("filiaalNaamColumn")))
            && qobject_cast<ZVMetadataEditorComboBox*>(app->form(2)->state()->editorWidget(QStringLiteral("filiaalNaamColumn")))->items().size() == 12);
        auto* box = qobject_cast<ZVMetadataEditorComboBox*>(app->form(2)->state()->editorWidget(QStringLiteral("filiaalNaamColumn")));
        // The guess has to reach the box itself and not only the working record.
        QCOMPARE(box->getValue().toText(), QStringLiteral("B:Filiaalnaam"));
        QVERIFY(app->spreadsheetViewer());
        QTRY_COMPARE(app->spreadsheetViewer()->model()->rowCount(), 4);
        QVERIFY(m_failures.isEmpty());
        close(app);
    }

    void aFileThatIsNoSpreadsheetIsMarked()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        QVERIFY(report(app, 1, QStringLiteral("spreadsheet"), notASheet));
        QTRY_VERIFY(!app->isProcessing());
        // The findings are kept in the working record, under a key of their own, as a list named
        // "objects". From here on the name report means this object and no longer the helper
        // function.
        const JsonObjectV2 report(app->workingRecord()[QStringLiteral("spreadsheetValidationErrors")]);
        const QList<JsonObjectV2> findings = report.getObjects(QStringLiteral("objects"));
        QCOMPARE(findings.size(), 1);
        // The pointer names the field at fault, which ties the message to the spreadsheet's
        // editor.
        QCOMPARE(findings.first().getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer")),
            QStringLiteral("/spreadsheet"));
        QVERIFY(findings.first().getString(QStringLiteral("message")).contains(QStringLiteral("spreadsheet")));
        // Not even the empty choice: no columns were read, so there is no list at all.
        QVERIFY(app->columnOptions().isEmpty());
        close(app);
    }

    void aTemplateFileIsReadFromACopy()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        // Fetches the record before the template is chosen, so that the store already holds it.
        QVERIFY(m_desk->session.record(oneUpFile));
        QVERIFY(report(app, 1, QStringLiteral("template_link"), oneUpFile));
        // Stored under the file's id, not under a template name, and checked at once: the slots
        // are counted while the change is handled.
        QCOMPARE(app->templateSlots().getInteger(oneUpFile), 1);
        QVERIFY(app->isOneUpTemplate());
        // The cached record keeps its definition as the server sent it.
        const std::optional<DatabaseObject> cached = ServiceRegistry::get<FilesStore>().fetch(oneUpFile);
        QVERIFY(cached);
        // Still a text. Had the definition been parsed in the cached record itself, an object
        // would stand here.
        QVERIFY((*cached)[QStringLiteral("_templateDefinition")].isString());
        // The template box is locked and the shops' separate-files box open.
        QTRY_VERIFY(app->form(1)->state()->getEditor(QStringLiteral("template")));
        auto* name = dynamic_cast<IMetadataEditorComponent*>(app->form(1)->state()->getEditor(QStringLiteral("template")));
        // Looked up again on each pass, because the form is built anew and the editor found before
        // may be the old, unlocked one.
        QTRY_VERIFY(!(name = dynamic_cast<IMetadataEditorComponent*>(app->form(1)->state()->getEditor(QStringLiteral("template"))))
                        ->metadataDefinition().isActive());
        auto* separate = dynamic_cast<IMetadataEditorComponent*>(
            app->form(1)->state()->getEditor(QStringLiteral("filialenInSeparateOutputFiles")));
        // Open because the template is one-up; the template box above is locked because the file
        // now decides.
        QVERIFY(separate && separate->metadataDefinition().isActive());
        close(app);
    }

    void clearDisablesProcess()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        QVERIFY(fillIn(app));
        QVERIFY(!app->processButton()->isDisabledState());
        // The checks that follow do not wait, so the record, the button and the tab must be reset
        // within the click. Only the editors come back later, through the event loop.
        app->clearButton()->click();
        QVERIFY(app->isInvalid());
        QVERIFY(app->processButton()->isDisabledState());
        // The key that a new record starts with is the only one left.
        QCOMPARE(app->workingRecord().keys(), QStringList({ "active" }));
        QCOMPARE(app->tabIndex(), 0);
        // The editors start again from the empty record.
        QTRY_VERIFY(app->form(1)->state()->getEditor(QStringLiteral("spreadsheet"))
            && app->form(1)->state()->getEditor(QStringLiteral("spreadsheet"))->getValue().isNull());
        close(app);
    }

    void outputShowsTheNewestLinesWhileProcessing()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        // The log is the fourth page, after the three forms.
        app->tabbedPages()->navigateTo(3);
        // Puts the screen in its processing state without a run, so the messages below are the
        // only ones in the log.
        app->doDisable();
        // The customer's print messages, of whatever run, reach the log.
        for (int line = 1; line <= 120; ++line)
            m_desk->session.server().push(QStringLiteral("zv.batch.processor.print.#21:2"),
                QStringLiteral("{\"message\":\"line %1\"}").arg(line).toUtf8());
        // The store keeps all lines, also those the viewer leaves out while processing.
        QTRY_COMPARE(app->logStore()->fetchAll().size(), 120);
        // The viewer is held to the newest lines for as long as the processing lasts; the cut is
        // made at the old end, as the last line shows.
        QTRY_COMPARE(app->logViewer()->shownMessages().size(), ZVVisselSimpleOrderProcessorApp::processingLines);
        QCOMPARE(app->logViewer()->shownMessages().last(), QStringLiteral("line 120"));
        // The end of processing lifts the limit, and the lines left out before come back from the
        // store.
        app->doEnable();
        QTRY_COMPARE(app->logViewer()->shownMessages().size(), 120);
        QCOMPARE(app->logViewer()->shownMessages().first(), QStringLiteral("line 1"));
        // The whole log, shown once the run has ended, stays at the newest line it was following.
        QScrollBar* bar = app->logViewer()->scrollContainer()->verticalScrollBar();
        // Without a range to scroll, the bar's value would equal its maximum at 0 and prove
        // nothing.
        QTRY_VERIFY(bar->maximum() > 0);
        QTRY_COMPARE(bar->value(), bar->maximum());
        close(app);
    }

    void aRunEndsWithItsResultArchive()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        QVERIFY(fillIn(app));
        // A second screen of the same customer, opened before the run so that it receives the same
        // messages.
        ZVVisselSimpleOrderProcessorApp* other = open();
        QVERIFY(other);
        // The list goes back to the login, so the new run shows as one more and not as the first.
        const int runsBefore = int(runs().size());
        // Steps slow enough that a loaded machine still sees the run going on between its messages.
        m_desk->session.server().setWorkStepInterval(150);
        app->processButton()->click();
        // No wait here: the click itself must put the screen in processing and turn to the log
        // page.
        QVERIFY(app->isProcessing());
        QCOMPARE(app->tabIndex(), 3);
        QTRY_COMPARE(int(runs().size()), runsBefore + 1);
        const JsonObjectV2 sent = JsonObjectV2::fromJsonUtf8(runs().last().body);
        // "H:1 Poster A5" in the record goes out as the letter alone.
        QCOMPARE(sent.getString(QStringLiteral("firstMediaColumn")), QStringLiteral("H"));
        QCOMPARE(sent.getString(QStringLiteral("filiaalNummer")), QStringLiteral("A"));
        QCOMPARE(sent.getString(QStringLiteral("impositionTemplate")), QStringLiteral("A5 1-up"));
        QCOMPARE(sent.getString(QStringLiteral("folder")), mediaFolder);
        // The server's messages arrive while the run is still going on.
        QTRY_VERIFY(app->logStore()->fetchAll().size() >= 2);
        QVERIFY(app->isProcessing());
        QTRY_VERIFY(!app->isProcessing());
        // Processing also ends when a run is refused; only a ready result tells that this one
        // succeeded.
        QVERIFY(app->isResultReady());
        QTRY_VERIFY(!app->outputFolderId().isEmpty());
        // The wording depends on the language of the window, so either one will do.
        QVERIFY(m_oks.contains(QStringLiteral("Klaar")) || m_oks.contains(QStringLiteral("Ready")));
        QStringList messages;
        // Starts at ok, so the check for a warning further down also fails when the line about the
        // missing media file never came.
        ErrorSeverity alert = ErrorSeverity::ok;
        for (const ZVLogInfo& line : app->logStore()->fetchAll()) {
            messages << line.message;
            if (line.message.startsWith(QStringLiteral("No media file")))
                alert = line.severity;
        }
        QVERIFY2(messages.contains(QStringLiteral("Shop 102 Vissel Noord laid out")), qPrintable(messages.join(u'|')));
        QVERIFY(alert == ErrorSeverity::warning);
        QCOMPARE(messages.last(), QStringLiteral("Order 4711 laid out"));
        // The last message comes with the run's end, and the log shown then has it too.
        QTRY_COMPARE(app->logViewer()->shownMessages(), messages);
        // The other screen shows the customer's messages too, but the run was not its own.
        QCOMPARE(other->logStore()->fetchAll().size(), app->logStore()->fetchAll().size());
        // It followed the log, but a result belongs only to the screen that started the run.
        QVERIFY(!other->isResultReady());
        close(other);

        QVERIFY(!app->downloadButton()->isHidden());
        QTRY_VERIFY(!app->downloadButton()->button()->isDisabledState());
        // The footer's controls show whole, to the edge of the focus ring that Tab gives them.
        for (QWidget* control : std::initializer_list<QWidget*> {
                 app->clearButton(), app->processButton(), app->downloadButton()->button() }) {
            // The visible region equals the whole rectangle only when no parent or neighbour cuts
            // off a part of the control.
            QTRY_VERIFY2(control->visibleRegion() == QRegion(control->rect()), qPrintable(control->objectName()));
        }
        // Only the archive of this run: a name taken already would make the file "... (1).zip".
        const QString saved = QDir(FileIo::downloadFolder()).filePath(QStringLiteral("4711_A5 1-up.zip"));
        // Also clears away a file that an earlier run left under this name; the test goes on only
        // if it is really gone.
        QVERIFY(!QFile::exists(saved) || QFile::remove(saved));
        app->_ON_DownloadClick();
        // The screen counts as busy during the download too, and the wait below for its end covers
        // the saving.
        QVERIFY(app->isProcessing());
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(saved), 10000);
        QTRY_VERIFY(!app->isProcessing());
        QFile zip(saved);
        QVERIFY(zip.open(QIODevice::ReadOnly));
        const QByteArray bytes = zip.readAll();
        // Names of entries stand uncompressed in a zip file, so a search in its bytes is enough
        // and the archive need not be unpacked.
        for (const char* shop : { "output/4711_101.pdf", "output/4711_102.pdf", "output/4711_103.pdf" })
            QVERIFY2(bytes.contains(shop), shop);
        QVERIFY(app->logStore()->fetchAll().last().message == QStringLiteral("."));
        QVERIFY(m_failures.isEmpty());

        // Any change of a parameter takes the result away.
        QVERIFY(report(app, 2, QStringLiteral("ordernummer"), QStringLiteral("4712")));
        QTRY_VERIFY(app->downloadButton()->isHidden());
        close(app);
    }

    // While the connection is away the server's messages and the run's end do not come, and no later push tells
    // of them: the screen must not wait for them with every control disabled.
    void aRunWhoseConnectionGoesLetsTheOperatorGoOn()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        QVERIFY(fillIn(app));
        TestServer& server = m_desk->session.server();
        // Slow steps, so that the run is still going on when the connection is cut.
        server.setWorkStepInterval(300);
        app->processButton()->click();
        // The first message proves that the run has started at the server; cutting earlier could
        // stop the request itself.
        QTRY_VERIFY(!app->logStore()->fetchAll().isEmpty());
        QVERIFY(app->isProcessing());
        // Noted before the close, because the client comes back to the same port and the server
        // must listen there again.
        const quint16 port = server.port();
        server.close();
        // No message can come any more, so the loss of the connection alone has to end the
        // processing.
        QTRY_VERIFY_WITH_TIMEOUT(!app->isProcessing(), 10000);
        // The parameters are still complete, so the run can be started again at once.
        QVERIFY(!app->processButton()->isDisabledState());
        QVERIFY(!app->clearButton()->isDisabledState());
        // The note joins the log as the controls come back.
        const auto noted = [app] {
            const ZVLogInfo& last = app->logStore()->fetchAll().constLast();
            // A warning, in the language of the window: the Dutch or the English word for the
            // connection has to be in it.
            return last.severity == ErrorSeverity::warning
                && (last.message.contains(QStringLiteral("verbinding"))
                    || last.message.contains(QStringLiteral("connection")));
        };
        QTRY_VERIFY(noted());
        const ZVLogInfo note = app->logStore()->fetchAll().constLast();
        QTRY_COMPARE(app->logViewer()->shownMessages().last(), note.message);
        // The same server object opens again on its old port, with its records still in place.
        QVERIFY(server.listen(QHostAddress::LocalHost, port));
        const auto* bus = ServiceRegistry::find<VertxEventBus>();
        QVERIFY(bus);
        // The client connects again by itself, which may take some seconds. Ending before that
        // would leave the next test without a connection.
        QTRY_VERIFY_WITH_TIMEOUT(VertxEventBusSTOMP::canSend(bus), 20000);
        // Quick steps again for the test that follows.
        server.setWorkStepInterval(20);
        close(app);
    }

    void aRefusedRunEndsWithItsError()
    {
        ZVVisselSimpleOrderProcessorApp* app = open();
        QVERIFY(app);
        QVERIFY(fillIn(app));
        // Another customer's folder: the server refuses the run and pushes nothing.
        QVERIFY(report(app, 1, QStringLiteral("media"), QStringLiteral("#30:1")));
        // The check on the screen looks only at whether the parameters are filled in, so a folder
        // of another customer passes it and the refusal has to come from the server.
        QTRY_VERIFY(!app->isInvalid());
        app->processButton()->click();
        QVERIFY(app->isProcessing());
        QTRY_VERIFY(!app->isProcessing());
        // The processing has ended, but without a result, so there is nothing to download.
        QVERIFY(!app->isResultReady());
        // The error is reported from the event loop, after the run has ended.
        QTRY_COMPARE(m_failures.size(), 1);
        QVERIFY2(m_failures.first().contains(QStringLiteral("#30:1")), qPrintable(m_failures.first()));
        // The reason goes out as an error and is not written to the log.
        QVERIFY(app->logStore()->fetchAll().isEmpty());
        // The operator can choose another folder and try again.
        QVERIFY(!app->processButton()->isDisabledState());
        close(app);
    }
};

// Makes the application object that the widgets need and runs the slots; the moc output is
// included after it because the class is declared in this source file.
QTEST_MAIN(TestVisselSimpleOrderProcessor)
#include "tst_vissel_simple_order_processor.moc"
