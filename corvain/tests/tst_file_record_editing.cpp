#include "metadata_session.h"

#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/application/application.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/providers/melvane_providers.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/metadata/zv_metadata_field_frame.h"
#include "widgets/metadata/zv_metadata_tabs.h"
#include "widgets/slideout/zv_file_record_editor_slideout.h"

#include "pkg_vantle_flux/zv_stream.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

namespace {

const QString mediaFile = QStringLiteral("#31:81"); // reclamefilm.mp4 in the root folder Media
const QString dnaFile = QStringLiteral("#31:83"); // filialen.xlsx in the root folder DNA
const QString validate = QStringLiteral("zv.file.persister.validate");

} // namespace

// The file record editor as a Drumm user edits a file's metadata by the keyboard, with the edition's rules and the
// label tree the desktop loads, against the loopback server.
class TstFileRecordEditing : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    std::unique_ptr<QWidget> m_window;
    QStringList m_stopped;

    TestServer& server() { return m_session->server(); }
    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }
    static JsonObjectV2 objectOf(const TestRequest& request)
    {
        return JsonObjectV2::fromJsonUtf8(request.body).getJsonObject(QStringLiteral("object"));
    }

    // The editor of a stored file as the browser opens it, once it has found the file's root folder.
    ZVFileRecordEditorSlideout* open(const QString& rid)
    {
        const std::optional<DatabaseObject> record = m_session->record(rid);
        if (!record)
            return nullptr;
        JsonObjectV2 parameters;
        parameters.put(QStringLiteral("componentId"), QStringLiteral("editor-under-test"));
        parameters.put(QStringLiteral("modal"), true);
        parameters.put(QStringLiteral("fullWidth"), false);
        parameters.put(QStringLiteral("payload"), DatabaseObject(*record).toString());
        auto* panel = new ZVFileRecordEditorSlideout(parameters, m_window.get());
        panel->resize(m_window->size());
        panel->show();
        // Found, and the form drawn again with the definitions the edition adds for the root folder.
        if (!QTest::qWaitFor(
                [panel] {
                    ZVMetadataContainerState* state = panel->containerState();
                    return state && !panel->isLoading() && !state->isRebuildQueued()
                        && (!panel->withTabs() || (state->tabs() && state->tabs()->isReady()));
                },
                ServerWaits::screenMs))
            qWarning("the editor of %s did not find its root folder", qPrintable(rid));
        return panel;
    }

    static QWidget* editorOf(ZVFileRecordEditorSlideout* panel, const QString& field)
    {
        return panel->containerState() ? panel->containerState()->editorWidget(field) : nullptr;
    }

    static QLineEdit* lineOf(ZVFileRecordEditorSlideout* panel, const QString& field)
    {
        QWidget* editor = editorOf(panel, field);
        return editor ? editor->findChild<QLineEdit*>() : nullptr;
    }

    static QString noteOf(ZVFileRecordEditorSlideout* panel, const QString& field)
    {
        auto* frame = panel->container()->findChild<ZVMetadataFieldFrame*>(QStringLiteral("field_") + field);
        return frame && frame->formField() ? frame->formField()->validationMessage() : QStringLiteral("(no field)");
    }

    // Waits until every live check the panel sent has come back.
    static bool checksAnswered(ZVFileRecordEditorSlideout* panel)
    {
        return QTest::qWaitFor([panel] { return panel->checksUnderWay() == 0; }, 10000);
    }

    // A text definition of the customer's, on the server and in the session's store.
    void addDefinition(const QString& rid, const QString& name, const QString& sortKey, const JsonObjectV2& settings)
    {
        JsonObjectV2 label;
        label.put(QStringLiteral("nl_NL"), name);
        label.put(QStringLiteral("en_US"), name);
        JsonObjectV2 definition;
        definition.put(QStringLiteral("@rid"), rid);
        definition.put(QStringLiteral("@class"), QStringLiteral("MetadataDefinition"));
        definition.put(QStringLiteral("name"), name);
        definition.put(QStringLiteral("customer"), QStringLiteral("#21:3"));
        definition.put(QStringLiteral("active"), 1);
        definition.put(QStringLiteral("sortKey"), sortKey);
        definition.put(QStringLiteral("inputType"), QStringLiteral("TextInput"));
        definition.put(QStringLiteral("label"), label.toString());
        definition.put(QStringLiteral("settings"), settings.toString());
        definition.put(QStringLiteral("userGroups"), JsonValue(std::make_shared<JsonList>()));
        auto list = std::make_shared<JsonList>();
        list->append(JsonValue(definition));
        QString error;
        QVERIFY2(server().records().load(JsonValue(list), &error), qPrintable(error));
        // Until the store has told its watchers: a form opened before would be made again under the user's hands.
        auto& store = ServiceRegistry::get<MetadataDefinitionsStore>();
        bool told = false;
        ZVStreamSubscription watch = store.listen([&told](ZVStore*) { told = true; });
        QFuture<void> fetched = store.actions.fetch.call();
        QTRY_VERIFY(fetched.isFinished() && told);
        watch.cancel();
        QVERIFY(store.fetch(rid));
    }

    void clickValidate(ZVFileRecordEditorSlideout* panel)
    {
        const qsizetype before = requests(validate).size();
        QTest::mouseClick(panel->validateButton(), Qt::LeftButton);
        QTRY_VERIFY(requests(validate).size() > before);
        QTRY_VERIFY(!panel->isBusy());
    }

    // A user who types one key at a time, each after the check of the one before has answered.
    static void typeSlowly(ZVFileRecordEditorSlideout* panel, const QString& text)
    {
        for (const QChar c : text) {
            QWidget* target = QApplication::focusWidget();
            QVERIFY(target);
            QTest::keyClick(target, c.toLatin1());
            QVERIFY(checksAnswered(panel));
        }
    }

    void clear(QLineEdit* line, ZVFileRecordEditorSlideout* panel)
    {
        line->setFocus(Qt::TabFocusReason);
        QTRY_VERIFY(line->hasFocus());
        QTest::keyClick(line, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(line, Qt::Key_Backspace);
        QVERIFY(checksAnswered(panel));
    }

private slots:
    void init()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
        ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
        QVERIFY(m_session->loadLabels());
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.OnApplicationStop(
            m_session->context.get(), "stops", [this](const ZVApplicationStopEvent& e) { m_stopped << e.componentId; });
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    }

    void cleanup()
    {
        m_window.reset();
        m_session.reset();
        m_stopped.clear();
    }

    // A check that answers while the user types, and turns a note under the field on or off, leaves the focus, the
    // caret and the field being typed in as they are: every key lands in that field.
    void typingWhileTheChecksAnswer_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("noteAtTheEnd");
        QTest::newRow("a note that comes as the text grows too long") << "media_kop"
                                                                      << "Winkel Assen" << true;
        QTest::newRow("a note that goes as an emptied name is typed") << "name"
                                                                      << "Drumm Noord" << false;
    }
    void typingWhileTheChecksAnswer()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(bool, noteAtTheEnd);
        // A Media heading of at most eight characters.
        JsonObjectV2 heading;
        heading.put(QStringLiteral("active"), 1);
        heading.put(QStringLiteral("maximumLength"), QStringLiteral("8"));
        heading.put(QStringLiteral("emptyAllowed"), true);
        addDefinition(QStringLiteral("#33:2998"), QStringLiteral("media_kop"), QStringLiteral("M01"), heading);
        ZVFileRecordEditorSlideout* panel = open(mediaFile);
        QVERIFY(panel);
        QLineEdit* line = lineOf(panel, field);
        QVERIFY2(line, qPrintable(panel->containerState()->getEditors().join(u' ')));
        QWidget* editor = editorOf(panel, field);
        QPointer<QLineEdit> typedIn = line;
        clear(line, panel);
        QCOMPARE(noteOf(panel, field).isEmpty(), noteAtTheEnd);
        typeSlowly(panel, text);
        QVERIFY2(typedIn, "the field was made again");
        QCOMPARE(line->text(), text);
        QVERIFY(line->hasFocus());
        QCOMPARE(line->cursorPosition(), int(text.size()));
        QVERIFY(!line->hasSelectedText());
        // The same editor, not one made again around the typed text.
        QCOMPARE(editorOf(panel, field), editor);
        QCOMPARE(noteOf(panel, field).isEmpty(), !noteAtTheEnd);
    }

    // A field fixed after a report shows no note, also after the panel has been drawn again with that report.
    void notesFollowTheValues()
    {
        ZVFileRecordEditorSlideout* panel = open(mediaFile);
        QVERIFY(panel);
        QLineEdit* name = lineOf(panel, QStringLiteral("name"));
        clear(name, panel);
        clickValidate(panel);
        clickValidate(panel);
        if (QTest::currentTestFailed())
            return;
        QTRY_VERIFY(!noteOf(panel, QStringLiteral("name")).isEmpty());
        // Save stays offered beside the note: it checks the form again before it writes.
        QVERIFY(panel->saveButton()->isEnabled());
        lineOf(panel, QStringLiteral("name"))->setFocus(Qt::TabFocusReason);
        typeSlowly(panel, QStringLiteral("D"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(noteOf(panel, QStringLiteral("name")), QString());
        // Validate merges the values and draws the form again: the fixed field stays without a note.
        clickValidate(panel);
        QCOMPARE(noteOf(panel, QStringLiteral("name")), QString());
        QCOMPARE(lineOf(panel, QStringLiteral("name"))->text(), QStringLiteral("D"));
    }

    // A Media file can be saved once the fields it asks for are filled: the read-only sort key asks for nothing.
    void mediaFileSaves()
    {
        ZVFileRecordEditorSlideout* panel = open(mediaFile);
        QVERIFY(panel);
        QWidget* sortKey = editorOf(panel, QStringLiteral("sortKey"));
        QVERIFY(sortKey);
        QVERIFY(!sortKey->findChild<QLineEdit*>());
        clickValidate(panel);
        QCOMPARE(noteOf(panel, QStringLiteral("sortKey")), QString());
        QVERIFY(!panel->validationReport().toString().contains(QStringLiteral("/sortKey")));
        for (const QString& field : panel->containerState()->getEditors()) {
            if (!panel->container()->findChild<ZVMetadataFieldFrame*>(QStringLiteral("field_") + field)
                || noteOf(panel, field).isEmpty())
                continue;
            QLineEdit* line = lineOf(panel, field);
            QVERIFY2(line, qPrintable(field));
            line->setFocus(Qt::TabFocusReason);
            typeSlowly(panel, QStringLiteral("Drumm"));
            if (QTest::currentTestFailed())
                return;
        }
        QTRY_VERIFY(panel->validationReport().isEmpty());
        QTRY_VERIFY(panel->saveButton()->isEnabled());
        QTest::mouseClick(panel->saveButton(), Qt::LeftButton);
        QTRY_COMPARE(m_stopped, QStringList { QStringLiteral("editor-under-test") });
        QVERIFY(server().records().record(mediaFile));
    }

    // Two definitions of one name give one field: what is typed in it is what Validate sends and shows after.
    void validateKeepsWhatWasTyped()
    {
        JsonObjectV2 optional;
        optional.put(QStringLiteral("active"), 1);
        optional.put(QStringLiteral("emptyAllowed"), true);
        addDefinition(QStringLiteral("#33:2999"), QStringLiteral("filiaalnaam"), QStringLiteral("B09"), optional);
        ZVFileRecordEditorSlideout* panel = open(dnaFile);
        QVERIFY(panel);
        int fields = 0;
        for (auto* frame : panel->container()->findChildren<ZVMetadataFieldFrame*>(QStringLiteral("field_filiaalnaam")))
            fields += frame->isVisibleTo(panel) ? 1 : 0;
        QCOMPARE(fields, 1);
        QLineEdit* line = lineOf(panel, QStringLiteral("filiaalnaam"));
        QVERIFY(line);
        clear(line, panel);
        typeSlowly(panel, QStringLiteral("Winkel Assen"));
        if (QTest::currentTestFailed())
            return;
        clickValidate(panel);
        QCOMPARE(objectOf(requests(validate).constLast()).getString(QStringLiteral("filiaalnaam")),
            QStringLiteral("Winkel Assen"));
        QCOMPARE(lineOf(panel, QStringLiteral("filiaalnaam"))->text(), QStringLiteral("Winkel Assen"));
    }

    // Cancel closes at once when nothing was changed, and asks before it drops a change.
    void cancelAsksBeforeItDropsChanges_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("nothing changed") << ""
                                         << "" << true;
        QTest::newRow("a change kept by No") << "x"
                                             << "no" << false;
        QTest::newRow("a change dropped by Yes") << "x"
                                                 << "yes" << true;
        QTest::newRow("typed and typed back") << "x\b"
                                              << "" << true;
    }
    void cancelAsksBeforeItDropsChanges()
    {
        QFETCH(QString, typed);
        QFETCH(QString, answer);
        QFETCH(bool, closed);
        ZVFileRecordEditorSlideout* panel = open(mediaFile);
        QVERIFY(panel);
        QLineEdit* name = lineOf(panel, QStringLiteral("name"));
        name->setFocus(Qt::TabFocusReason);
        QTest::keyClick(name, Qt::Key_End);
        for (const QChar c : typed) {
            if (c == u'\b')
                QTest::keyClick(name, Qt::Key_Backspace);
            else
                QTest::keyClick(name, c.toLatin1());
        }
        QVERIFY(checksAnswered(panel));
        QTest::mouseClick(panel->cancelButton(), Qt::LeftButton);
        if (!answer.isEmpty()) {
            QTRY_VERIFY(panel->discardQuestion());
            QVERIFY(m_stopped.isEmpty());
            ZVYesNoDialog* question = panel->discardQuestion();
            QTest::mouseClick(answer == QLatin1String("yes") ? static_cast<QWidget*>(question->yesButton())
                                                             : static_cast<QWidget*>(question->noButton()),
                Qt::LeftButton);
            QTRY_VERIFY(!panel->discardQuestion());
        }
        if (closed) {
            QTRY_COMPARE(m_stopped, QStringList { QStringLiteral("editor-under-test") });
        } else {
            QVERIFY(m_stopped.isEmpty());
            QCOMPARE(lineOf(panel, QStringLiteral("name"))->text(), QStringLiteral("reclamefilm.mp4x"));
        }
    }

    // A print item's file name follows its fields while the user types, and the server's answer that another file
    // has it shows in the check field without taking the user's place; Save stores nothing the server refuses.
    void printItemNameIsCheckedAgainstTheServer()
    {
        const QStringList fields
            = QStringLiteral("da_artikelInformatie da_layout da_wawi dp_afmeting dp_bedrukking dp_ezdz "
                             "dp_totaleOplage dp_checkBestandsnaam")
                  .split(u' ');
        QStringList ids { QStringLiteral("#33:50"), QStringLiteral("#33:51") };
        JsonObjectV2 optional;
        optional.put(QStringLiteral("active"), 1);
        optional.put(QStringLiteral("emptyAllowed"), true);
        for (qsizetype i = 0; i < fields.size(); ++i) {
            ids << QStringLiteral("#33:%1").arg(2950 + i);
            addDefinition(ids.constLast(), fields.at(i), QStringLiteral("M%1").arg(10 + i), optional);
        }
        const QString taken = QStringLiteral("wk9_4-0_PosterA1_A1_EZ_0012345.pdf");
        const QString own = QStringLiteral("wk9_4-0_PosterA1_A1_EZ_0000001.pdf");
        const auto file = [&ids](const QString& rid, const QString& name, const char* wawi) {
            return QStringLiteral("{\"@rid\":\"%1\",\"@class\":\"File\",\"name\":\"%2\",\"customer\":\"#21:3\","
                                  "\"folder\":\"#30:21\",\"active\":1,\"metadataDefinitions\":[\"%3\"],"
                                  "\"year\":\"2026\",\"week\":\"9\",\"da_artikelInformatie\":\"Appels\","
                                  "\"da_layout\":\"Poster A1\",\"da_wawi\":\"%4\",\"dp_afmeting\":\"A1\","
                                  "\"dp_bedrukking\":\"4-0\",\"dp_ezdz\":\"EZ\",\"dp_totaleOplage\":\"100\","
                                  "\"dp_checkBestandsnaam\":\"\"}")
                .arg(rid, name, ids.join(QStringLiteral("\",\"")), QLatin1String(wawi));
        };
        auto files = std::make_shared<JsonList>();
        files->append(JsonValue(JsonObjectV2::fromJsonUtf8(file(QStringLiteral("#31:2900"), taken, "12345").toUtf8())));
        files->append(JsonValue(JsonObjectV2::fromJsonUtf8(file(QStringLiteral("#31:2901"), own, "1").toUtf8())));
        QString error;
        QVERIFY2(server().records().load(JsonValue(files), &error), qPrintable(error));
        ZVFileRecordEditorSlideout* panel = open(QStringLiteral("#31:2901"));
        QVERIFY(panel);
        QLineEdit* wawi = lineOf(panel, QStringLiteral("da_wawi"));
        QVERIFY2(wawi, qPrintable(panel->containerState()->getEditors().join(u' ')));
        clear(wawi, panel);
        typeSlowly(panel, QStringLiteral("12345"));
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(lineOf(panel, QStringLiteral("name"))->text(), taken);
        IMetadataEditorState* check = panel->containerState()->getEditor(QStringLiteral("dp_checkBestandsnaam"));
        QVERIFY(check);
        QTRY_COMPARE(check->getValue().toText(), QStringLiteral("Dubbele naam"));
        QVERIFY(wawi->hasFocus());
        QCOMPARE(wawi->text(), QStringLiteral("12345"));
        QCOMPARE(wawi->cursorPosition(), 5);

        QTest::mouseClick(panel->saveButton(), Qt::LeftButton);
        QTRY_VERIFY(!noteOf(panel, QStringLiteral("name")).isEmpty());
        QVERIFY(m_stopped.isEmpty());
        QCOMPARE(server().records().record(QStringLiteral("#31:2901"))->getString(QStringLiteral("name")), own);
    }
};

QTEST_MAIN(TstFileRecordEditing)
#include "tst_file_record_editing.moc"
