// The administration record editors, opened by tag as the administration applications open them, against the
// loopback server with the demo fixtures; and the validation step and password encoding they share.
#include "administration_desk.h"
#include "store_test_support.h"

#include "base/slideouts/zv_administration_record_editor_slideout.h"
#include "base/slideouts/zv_customer_defaults.h"
#include "core/flux/customers_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/metadata/metadata_contract.h"
#include "core/models/zv_shared_models.h"
#include "core/util/zv_password_encoding.h"
#include "core/validation/zv_server_validation.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_melvane_api/api/result.h"

#include "testserver/password_digest.h"

#include <pkg_locale/model/zv_locale_model.h>

#include <QLineEdit>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// Adds two message lists to the desk, next to the errors it already gathers, so that a test can
// assert which kind of message came and also that another kind did not.
struct EditorDesk : Desk
{
    // Filled by the listeners that start() registers. An empty list therefore proves something
    // only after start() has returned true.
    QStringList oks;
    QStringList fatals;

    // Logs in first and registers the listeners only on success, so tests wrap the call in
    // QVERIFY. The default account suits most tests here; aRefusedSaveIsOneMessage passes another
    // one, whose group save the server refuses.
    bool start(const QString& user = QStringLiteral("demo"))
    {
        if (!logIn(user))
            return false;
        // Both handlers capture this and append to its members, so the desk must stay where it is
        // while they are registered.
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnOk(
            context.get(), "oks", [this](const SimpleOkEvent& event) { oks << event.message; });
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnFatalError(
            context.get(), "fatals", [this](const FatalErrorEvent& event) { fatals << event.message; });
        return true;
    }

    // The editor of the tag over the payload, once it is shown.
    template <typename Editor> Editor* edit(const QString& tag, const QString& payload)
    {
        // Counting up gives each opening on this desk its own id, so the lookup by id below cannot
        // find an editor that was opened earlier.
        const QString id = QStringLiteral("editor-%1").arg(++opened);
        // The event only asks for the editor. The component turns up in the container later, which
        // is why the result is polled for instead of being read right after this call.
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.FireApplicationStart(id,
            ZVApplicationInfo { .componentId = id, .componentTag = tag, .componentUnique = id, .payload = payload,
                .modal = true });
        Editor* editor = nullptr;
        // The cast gives null both while nothing is there and when the tag opened a component of
        // another type. A wrong pairing of tag and Editor therefore shows as a null result after 5
        // seconds.
        if (!QTest::qWaitFor([&] { return (editor = dynamic_cast<Editor*>(container->component(id))); }, 5000))
            return nullptr;
        (void)QTest::qWaitFor([editor] { return editor->container() && editor->container()->state(); }, 5000);
        // Null is returned only when the editor itself did not appear. The result of the wait for
        // its container state is dropped, so it does not change what the caller gets.
        return editor;
    }

    // The user's record as the server answers it once it keeps his password: with what it keeps of it. True once
    // the client's store holds that version.
    bool serverKeepsPassword(const QString& user)
    {
        RecordDatabase& records = session.server().records();
        // The clone keeps the change away from the server's own record until save() accepts it.
        // The optional is dereferenced unchecked, so the user has to be one that the fixtures
        // hold.
        JsonObjectV2 kept = records.record(user)->clone();
        // The tests look at whether the password key is present, not at this text.
        kept.put(QStringLiteral("password"), QStringLiteral("sha256$5f2e$9a0c41"));
        if (records.save(kept) != RecordDatabase::SaveOutcome::Saved)
            return false;
        // Read back after the save, because this is the version that the client's copy has to
        // reach before a test may open an editor on it.
        const qint64 version = records.record(user)->getInteger(QStringLiteral("@version"));
        return QTest::qWaitFor(
            [&] {
                // The store may hold no record yet, or one from before the save. Both count as not
                // there yet, and the version and the password key must both fit before the wait
                // ends.
                const std::optional<DatabaseObject> cached = ServiceRegistry::get<RecordStore>().fetch(user);
                return cached && cached->version() == version && cached->containsKey(QStringLiteral("password"));
            },
            5000);
    }

    // A new customer's editor after Save with the order prefix typed, the server holding back every answer from
    // the moment the fifteen default definitions are asked for; null when it does not get there.
    ZVAdministrationRecordEditorSlideout* customerAtItsDefinitions(const QString& name, const QString& prefix)
    {
        TestServer& server = session.server();
        // The payload has no @rid, which makes this a new customer: Save goes through validate and
        // create and not through save.
        JsonObjectV2 payload = JsonObjectV2::fromJsonString(QStringLiteral(R"({"@class":"Customer","active":1})"));
        payload.put(QStringLiteral("name"), name);
        auto* editor = edit<ZVCustomerRecordEditorSlideout>(
            QStringLiteral("zv-customer-record-editor-slideout"), payload.toString());
        if (!editor)
            return nullptr;
        editor->container()->state()->getEditor(QStringLiteral("orderPrefix"))->setValue(prefix);
        // Stalling starts before Save is pressed, so that the validate request is already the
        // first one held back.
        server.setStallReplies(true);
        editor->_ON_SaveClick();
        // The editor sends create only after validate is answered, so the two are awaited and
        // released one at a time, in this order. Waiting for both at once would time out.
        for (const char* address : { "zv.customer.persister.validate", "zv.customer.persister.create" }) {
            if (!QTest::qWaitFor(
                    [&] { return server.stalledAddresses().contains(QString::fromLatin1(address)); }, 5000))
                return nullptr;
            // Releasing answers what is held at this moment and leaves stalling on. That is why
            // the requests that follow, create and then the definitions, are held back again.
            server.releaseStalledReplies();
        }
        const QString definitionCreate = QStringLiteral("zv.metadata.definition.persister.create");
        // All fifteen creates have to be outstanding together, so they are sent without waiting
        // for one another. A filled createdId shows that the editor has taken in the answer to its
        // customer create.
        if (!QTest::qWaitFor([&] { return server.stalledAddresses().count(definitionCreate) == 15; }, 5000)
            || editor->createdId().isEmpty())
            return nullptr;
        // The server is still stalling here. The caller has to switch that off and release the
        // held replies before the chain can go on.
        return editor;
    }

    // Reads the server's record and not the client's cache, so a test can tell a stored value from
    // one that was merely typed or cached. An unknown id is read as an empty record.
    [[nodiscard]] QString stored(const QString& rid, const QString& key) const
    {
        return session.server().records().record(rid).value_or(JsonObjectV2()).getString(key);
    }
};

// Goes through the editor state of the field, as the form does, and not through a widget. A
// failing QVERIFY2 returns from this helper only: the test is marked as failed, but its next lines
// still run.
void setField(ZVAdministrationRecordEditorSlideout* editor, const QString& field, const QString& text)
{
    IMetadataEditorState* state = editor->container()->state()->getEditor(field);
    QVERIFY2(state, qPrintable(field));
    state->setValue(text);
}

// An empty rid makes the payload a duplicate, which is saved as a new record; with a rid it stands
// for the existing group. The definition ids are out of numeric order on purpose of no check here:
// the duplicate's final list is compared as 20, 21, 22.
QString groupPayload(const QString& rid, const QString& name)
{
    JsonObjectV2 group = JsonObjectV2::fromJsonString(QStringLiteral(
        R"({"@class":"UserGroup","customer":"#21:0","value":"redactie","active":1,"metadataDefinitions":["#33:21","#33:20","#33:22"]})"));
    group.put(QStringLiteral("@rid"), rid);
    group.put(QStringLiteral("name"), name);
    return group.toString();
}

// Builds the error of a refused call. The result may be a report object, the same report as JSON
// text, or plain words, and the rows below use all three.
ErrorResult refusal(const JsonValue& result)
{
    JsonObjectV2 reply;
    reply.put(QStringLiteral("status"), QStringLiteral("invalid"));
    reply.put(QStringLiteral("result"), result);
    return ErrorResult(reply);
}

// Makes one entry per pointer and keeps repeats, since the counting of distinct pointers is what
// the rows test. An empty list gives a report with an empty objects array.
JsonValue reportOn(const QStringList& pointers)
{
    auto objects = std::make_shared<JsonList>();
    for (const QString& pointer : pointers) {
        JsonObjectV2 entry = JsonObjectV2::fromJsonString(QStringLiteral(R"({"instance":{},"message":"wrong"})"));
        // Nothing puts instance back into entry, so this relies on getJsonObject handing out the
        // nested object itself and not a copy. With a copy the pointers would be missing from the
        // report.
        JsonObjectV2 instance = entry.getJsonObject(QStringLiteral("instance"));
        instance.put(QStringLiteral("pointer"), pointer);
        objects->append(JsonValue(entry));
    }
    JsonObjectV2 report;
    report.put(QStringLiteral("objects"), JsonValue(objects));
    return JsonValue(report);
}

} // namespace

// The data rows carry the exception through Qt's meta-type system, in addColumn and QFETCH. The
// macro has to stand at global scope, outside the unnamed namespace, and before the first use of
// the type.
Q_DECLARE_METATYPE(std::exception_ptr)

class TstAdministrationEditors : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other tests and points QStandardPaths at separate test locations, so
    // that settings or caches written during the run do not land among the user's own.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    // The failure of a Validate call: a report naming fields says how many, anything else is an error.
    void validationStep_data()
    {
        QTest::addColumn<std::exception_ptr>("error");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<QString>("message");
        // Five entries, but /name and /email each occur twice, which leaves /name, /email and
        // /value: 3 invalid fields.
        const JsonValue five = reportOn({ "/name", "/email", "/name", "/value", "/email" });
        QTest::newRow("5 entries on 3 pointers") << std::make_exception_ptr(refusal(five)) << true << "3 invalid fields";
        QTest::newRow("one pointer twice")
            << std::make_exception_ptr(refusal(reportOn({ "/name", "/name" }))) << true << "1 invalid field";
        // A finding without a field is about the whole record: no invalid field.
        QTest::newRow("about the whole record only")
            << std::make_exception_ptr(refusal(reportOn({ "", "" }))) << true << "1 finding for the whole record";
        // The pointer "/" counts as the whole record, just as the empty one does. /name gives 1
        // field and "/" gives 1 finding, and the two parts are joined with "and".
        QTest::newRow("a field and the whole record") << std::make_exception_ptr(refusal(reportOn({ "/name", "/" })))
                                                      << true << "1 invalid field and 1 finding for the whole record";
        // A report without entries names nothing to mark, so it is treated as an error with a
        // general text: the step returns false and the callback is not called.
        QTest::newRow("empty objects") << std::make_exception_ptr(refusal(reportOn({}))) << false
                                       << "The server refused the record without naming a field";
        // The same five entries, now serialised into a string. The text has to be parsed and
        // counted as the object is, which again gives 3.
        QTest::newRow("result as JSON text")
            << std::make_exception_ptr(refusal(JsonObjectV2(five).toString())) << true << "3 invalid fields";
        // Words that do not parse as a report are themselves the message.
        QTest::newRow("a text that is no report")
            << std::make_exception_ptr(refusal(QStringLiteral("Database offline"))) << false << "Database offline";
        // An exception that is no ErrorResult has no reply to look into, so its what() text is
        // shown.
        QTest::newRow("no error result") << std::make_exception_ptr(std::runtime_error("connection lost")) << false
                                         << "connection lost";
    }
    void validationStep()
    {
        QFETCH(std::exception_ptr, error);
        QFETCH(bool, reported);
        QFETCH(QString, message);
        EditorDesk desk;
        QVERIFY(desk.start());
        JsonObjectV2 shown;
        int shows = 0;
        // True means that the failure was a report and went to the callback. False means that
        // there was nothing to mark in the form.
        QCOMPARE(ZVServerValidation::_KT_Validation(error, false,
                     [&](const JsonObjectV2& report) {
                         shown = report;
                         ++shows;
                     }),
            reported);
        // The message comes over the event bus after the call has returned, hence the waiting
        // compare. Comparing the whole list also proves that it was said once.
        QTRY_COMPARE(desk.errors, QStringList { message });
        QVERIFY(desk.oks.isEmpty());
        QCOMPARE(shows, reported ? 1 : 0);
        // The report handed to the callback must lead to the same words as the message that was
        // sent, or the form and the message would disagree on the count.
        if (reported)
            QCOMPARE(ZVServerValidation::reportMessage(shown, false), message);
    }

    // A refusal in words from a Validate call is said in the user's language, the server's own text as its details.
    void validationRefusalInWords_data()
    {
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        // In English the server's words are the message and there are no details. In Dutch a
        // general sentence takes their place and the words move to the details, so they are not
        // lost.
        QTest::newRow("en") << false << "Database offline" << QString();
        QTest::newRow("nl") << true << "De server kon dit niet uitvoeren."
                            << "Database offline";
    }
    void validationRefusalInWords()
    {
        QFETCH(bool, dutch);
        QFETCH(QString, message);
        QFETCH(QString, details);
        // Declared before the desk, because the listener holds a reference to it. Locals are
        // destroyed in reverse order, so the desk goes first and the list outlives it.
        QStringList told;
        EditorDesk desk;
        QVERIFY(desk.start());
        // Each event adds two entries, with missing details as an empty string. The expected list
        // has two entries, so a second message would make the compare fail.
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnError(desk.context.get(), "told",
            [&](const SimpleErrorEvent& event) { told << event.message << event.details.value_or(QString()); });
        // The empty callback is enough here: words are no report, so the step returns false
        // without calling it.
        QVERIFY(!ZVServerValidation::_KT_Validation(
            std::make_exception_ptr(refusal(QStringLiteral("Database offline"))), dutch, {}));
        QTRY_COMPARE(told, (QStringList { message, details }));
    }

    void validationTexts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("recordFindings");
        QTest::addColumn<bool>("dutch");
        QTest::addColumn<QString>("text");
        // Zero of both is the only case that reads as valid. The rows below check singular against
        // plural, and that a part with a count of zero is left out of the sentence.
        QTest::newRow("none") << 0 << 0 << false << "All fields are valid";
        QTest::newRow("none, Dutch") << 0 << 0 << true << "Alle velden zijn OK";
        QTest::newRow("one, Dutch") << 1 << 0 << true << "1 foutief veld";
        QTest::newRow("two, Dutch") << 2 << 0 << true << "2 foutieve velden";
        QTest::newRow("whole record only") << 0 << 1 << false << "1 finding for the whole record";
        QTest::newRow("whole record only, Dutch") << 0 << 2 << true << "2 meldingen over het hele record";
        QTest::newRow("both") << 2 << 1 << false << "2 invalid fields and 1 finding for the whole record";
        QTest::newRow("both, Dutch") << 1 << 3 << true << "1 foutief veld en 3 meldingen over het hele record";
    }
    void validationTexts()
    {
        QFETCH(int, count);
        QFETCH(int, recordFindings);
        QFETCH(bool, dutch);
        QFETCH(QString, text);
        // The arguments are not in column order: the language stands between the two counts. Both
        // counts are int, so swapping them would compile and merely give a wrong text.
        QCOMPARE(ZVServerValidation::message(count, dutch, recordFindings), text);
    }

    // The typed text is the password; the server gets the Base64 of its percent-encoded UTF-8 form.
    void passwordEncoding_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("encoded");
        QTest::newRow("abc") << "abc" << "YWJj";
        // The blank is percent-encoded first, so Base64 is applied to a%20b and not to the typed
        // text.
        QTest::newRow("a b") << "a b" << "YSUyMGI=";
        // Two UTF-8 bytes make this one letter, so the text that goes into Base64 is %C3%A9.
        QTest::newRow("é") << QStringLiteral("é") << "JUMzJUE5";
        // These marks stay as they are in percent-encoding. Escaping them would give a longer text
        // and another result.
        QTest::newRow("unreserved marks") << "!~*'()" << "IX4qJygp";
        // Blanks alone are no password. Blanks around other characters are part of it, as the last
        // row shows: " x " becomes %20x%20 before Base64.
        QTest::newRow("blanks only") << "   " << QString();
        QTest::newRow("empty mark") << "--" << "LS0=";
        QTest::newRow("outer blanks kept") << " x " << "JTIweCUyMA==";
    }
    void passwordEncoding()
    {
        QFETCH(QString, typed);
        QFETCH(QString, encoded);
        // No password and an empty encoding both compare as an empty string here, which is how the
        // row with only blanks states its expectation.
        QCOMPARE(ZVPasswordEncoding::encode(typed).value_or(QString()), encoded);
    }

    // What decides between Save and Create, and that the cache changes only through the server.
    void newOrExisting_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<bool>("dropFromCache");
        QTest::addColumn<bool>("created");
        // What decides is the id in the payload. The first three rows carry one and must lead to a
        // save, the third even though the cache no longer has the record; the empty id of the
        // duplicate leads to a create.
        QTest::newRow("id payload") << "#27:2800" << false << false;
        QTest::newRow("JSON payload") << groupPayload("#27:2800", "Redactie") << false << false;
        QTest::newRow("dropped cache entry") << groupPayload("#27:2800", "Redactie") << true << false;
        QTest::newRow("duplicate") << groupPayload("", "") << false << true;
    }
    void newOrExisting()
    {
        QFETCH(QString, payload);
        QFETCH(bool, dropFromCache);
        QFETCH(bool, created);
        EditorDesk desk;
        QVERIFY(desk.start());
        auto& groups = ServiceRegistry::get<UserGroupsStore>();
        // The store fills after login. Without this wait the fetch that is dereferenced further
        // down could still be empty.
        QTRY_VERIFY(groups.fetch(QStringLiteral("#27:2800")));
        auto* editor = desk.edit<ZVUserGroupRecordEditorSlideout>(QStringLiteral("zv-user-group-record-editor-slideout"), payload);
        QVERIFY(editor);
        // The remove action takes the group out of the client's store and leaves the server's
        // record alone, which is why the later check of the stored name still holds for this row.
        if (dropFromCache) {
            (void)ServiceRegistry::get<RecordStore>().actions.remove.call(*groups.fetch(QStringLiteral("#27:2800")));
            QTRY_VERIFY(!groups.fetch(QStringLiteral("#27:2800")));
        }
        setField(editor, QStringLiteral("name"), QStringLiteral("Eindredactie"));
        // The editor's copy takes the typed values; the cache keeps the server's until the server stores them.
        if (!dropFromCache)
            QCOMPARE(groups.fetch(QStringLiteral("#27:2800"))->getString(QStringLiteral("name")), QStringLiteral("Redactie"));
        // The editor deletes itself after a successful save, so its destruction is the sign of
        // success. From then on the pointer must not be used.
        QSignalSpy closed(editor, &QObject::destroyed);
        editor->_ON_SaveClick();
        // Checked without running the event loop in between: busy and both disabled buttons must
        // be in place when the click handler returns, so that no second press can slip in.
        QVERIFY(editor->isBusy());
        QVERIFY(editor->validateButton()->isDisabledState() && editor->saveButton()->isDisabledState());
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(requestsTo(desk.session.server(), QStringLiteral("zv.user.group.persister.create")), created ? 1 : 0);
        // One read by id is expected where the cache lacks the record, after a create or after the
        // drop. A cached group is saved without such a read.
        QCOMPARE(requestsTo(desk.session.server(), QStringLiteral("zv.user.group.persister.get.user.group.by.id")),
            created ? 1 : (dropFromCache ? 1 : 0));
        // The lock goes as the editor goes; the server hears of it a moment later.
        QTRY_COMPARE(requestBodiesTo(desk.session.server(), QStringLiteral("zv.entity.locks.unlock")).size(), 1);
        const QList<JsonObjectV2> unlocks = requestBodiesTo(desk.session.server(), QStringLiteral("zv.entity.locks.unlock"));
        QCOMPARE(unlocks.first().getString(QStringLiteral("klass")), QStringLiteral("UserGroup"));
        // A duplicate had no id when its editor opened. The unlock repeats that empty id and not
        // the one that the create gave out.
        QCOMPARE(unlocks.first().getString(QStringLiteral("id")), created ? QString() : QStringLiteral("#27:2800"));
        // The server's record is final once the editor has closed, so it is compared at once. The
        // client's cache follows later and is waited for.
        if (!created) {
            QCOMPARE(desk.stored(QStringLiteral("#27:2800"), QStringLiteral("name")), QStringLiteral("Eindredactie"));
            if (!dropFromCache)
                QTRY_COMPARE(groups.fetch(QStringLiteral("#27:2800"))->getString(QStringLiteral("name")),
                    QStringLiteral("Eindredactie"));
        } else {
            // The test does not know the id that the server gave the duplicate, so it looks for
            // the group by its new name. The result is empty until the cache has it.
            const auto named = [&groups]() -> std::optional<DatabaseObject> {
                for (const DatabaseObject& group : groups.fetchAll()) {
                    if (group.getString(QStringLiteral("name")) == QLatin1String("Eindredactie"))
                        return group;
                }
                return std::nullopt;
            };
            QTRY_VERIFY(named());
            QCOMPARE(named()->customer(), QStringLiteral("#21:0"));
            // The defaults step lists the customer's own base definitions; its save reaches the cache after the
            // created record did.
            QTRY_COMPARE(named().value_or(DatabaseObject()).metadataDefinitions(),
                (QStringList { "#33:20", "#33:21", "#33:22" }));
        }
    }

    void cancelLeavesTheCache()
    {
        EditorDesk desk;
        QVERIFY(desk.start());
        auto* editor = desk.edit<ZVUserGroupRecordEditorSlideout>(QStringLiteral("zv-user-group-record-editor-slideout"),
            QStringLiteral("#27:2800"));
        QVERIFY(editor);
        setField(editor, QStringLiteral("name"), QStringLiteral("Anders"));
        // Validating moves the typed name into the editor's record without saving. That makes the
        // cancel below meaningful: there is a changed record to throw away.
        editor->_ON_ValidateClick();
        QTRY_VERIFY(!editor->isBusy());
        QCOMPARE(desk.oks, QStringList { "All fields are valid" });
        QCOMPARE(editor->record().getString(QStringLiteral("name")), QStringLiteral("Anders"));
        QSignalSpy closed(editor, &QObject::destroyed);
        editor->_ON_CancelClick();
        QTRY_COMPARE(closed.size(), 1);
        // The editor's record had the new name a moment ago, so the old name here shows that the
        // editor works on its own copy.
        QCOMPARE(ServiceRegistry::get<UserGroupsStore>().fetch(QStringLiteral("#27:2800"))->getString(QStringLiteral("name")),
            QStringLiteral("Redactie"));
        // Counted after the editor has gone, so a save sent while closing would be seen as well.
        QCOMPARE(requestsTo(desk.session.server(), QStringLiteral("zv.user.group.persister.save")), 0);
    }

    void validateMarksABlankName()
    {
        EditorDesk desk;
        QVERIFY(desk.start());
        auto* editor = desk.edit<ZVUserGroupRecordEditorSlideout>(QStringLiteral("zv-user-group-record-editor-slideout"),
            QStringLiteral("#27:2800"));
        QVERIFY(editor);
        setField(editor, QStringLiteral("name"), QString());
        // Holding the reply back keeps the validation running long enough to look at the buttons
        // and to press a second time.
        desk.session.server().setStallReplies(true);
        editor->_ON_ValidateClick();
        QTRY_VERIFY(desk.session.server().stalledAddresses().contains(QStringLiteral("zv.user.group.persister.validate")));
        QVERIFY(editor->validateButton()->isDisabledState());
        QVERIFY(editor->saveButton()->isDisabledState());
        // A second press while it runs sends nothing.
        editor->_ON_ValidateClick();
        // Stalling ends before the release. The other way round, replies that come after the
        // release would be held again, and the Save further down would wait without end.
        desk.session.server().setStallReplies(false);
        desk.session.server().releaseStalledReplies();
        QTRY_VERIFY(!editor->isBusy());
        QVERIFY(!editor->validateButton()->isDisabledState());
        // Two presses and one request: the second press came while the first was still unanswered.
        QCOMPARE(requestsTo(desk.session.server(), QStringLiteral("zv.user.group.persister.validate")), 1);
        QTRY_COMPARE(desk.errors, QStringList { "1 invalid field" });
        // The editor keeps the report after the message has been shown, and the count taken from
        // it must agree with the message.
        QVERIFY(ZVServerValidation::invalidFieldCount(editor->validationReport()) == 1);
        // Save after the same refusal stores nothing and leaves the editor open.
        editor->_ON_SaveClick();
        QTRY_VERIFY(!editor->isBusy());
        // Save validates first, and the refusal ends it there, so the save request itself is not
        // sent.
        QCOMPARE(requestsTo(desk.session.server(), QStringLiteral("zv.user.group.persister.save")), 0);
        QCOMPARE(desk.stored(QStringLiteral("#27:2800"), QStringLiteral("name")), QStringLiteral("Redactie"));
    }

    // A new user needs a password to be saved; an existing one keeps his when the field stays empty.
    void saveNeedsAPassword_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("enabled");
        // Has no @rid, so the editor treats Nina as new and there is no earlier password to fall
        // back on.
        const QString fresh = QStringLiteral(R"({"@class":"User","name":"Nina","customer":"#21:0","active":1})");
        QTest::newRow("new, nothing typed") << fresh << QString() << false;
        // Blanks enable nothing, in line with the encoding, which yields no password for them. The
        // next row shows that "--" does count as one.
        QTest::newRow("new, blanks") << fresh << "   " << false;
        QTest::newRow("new, empty mark") << fresh << "--" << true;
        QTest::newRow("new, a letter") << fresh << "x" << true;
        QTest::newRow("existing, nothing typed") << "#25:1901" << QString() << true;
    }
    void saveNeedsAPassword()
    {
        QFETCH(QString, payload);
        QFETCH(QString, typed);
        QFETCH(bool, enabled);
        EditorDesk desk;
        QVERIFY(desk.start());
        // The existing user is opened by id alone, so his record should be in the store before the
        // editor asks for it.
        QTRY_VERIFY(ServiceRegistry::get<RecordStore>().fetch(QStringLiteral("#25:1901")));
        auto* editor = desk.edit<ZVUserRecordEditorSlideout>(QStringLiteral("zv-user-record-editor-slideout"), payload);
        QVERIFY(editor && editor->passwordEditor() && editor->userGroupsField());
        if (!typed.isEmpty())
            editor->passwordEditor()->passwordInput()->setText(typed);
        // Compared straight after typing, without waiting: the button has to follow the password
        // field at once.
        QCOMPARE(!editor->saveButton()->isDisabledState(), enabled);
        // The tooltip gives the reason for a disabled Save, so state and text are checked as a
        // pair.
        QCOMPARE(editor->saveButton()->tooltipText(),
            enabled ? QStringLiteral("Save changes") : QStringLiteral("User has no password"));
        // Emptying the field again takes the password back.
        editor->passwordEditor()->passwordInput()->setText(QString());
        // Holds for all the rows, also for those that typed something: an emptied field leaves
        // nothing behind that a later Save could send.
        QCOMPARE(editor->hasPendingPassword(), false);
    }

    // A new user, made by Add or Duplicate, has no password to keep: the field starts empty and asks for one. An
    // existing user's field starts empty too, over what the server keeps of his password, and says that empty keeps it.
    void passwordFieldFitsNewAndExistingUsers_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("hint");
        const QString added = QStringLiteral(R"({"@class":"User","name":"Nina","customer":"#21:0","active":1})");
        // A duplicate copies the source user's password entry along with the rest, but its @rid is
        // empty. It must still ask for a password, so the hint cannot depend on that entry.
        const QString duplicated = QStringLiteral(
            R"({"@class":"User","@rid":"","name":"","customer":"#21:0","active":1,"password":"sha256$5f2e$9a0c41"})");
        const QString required = QStringLiteral("Required: type or generate a password");
        const QString verplicht = QStringLiteral("Verplicht: typ of genereer een wachtwoord");
        QTest::newRow("added") << "en_US" << added << required;
        QTest::newRow("duplicated") << "en_US" << duplicated << required;
        QTest::newRow("existing") << "en_US"
                                  << "#25:1901"
                                  << "Leave blank for current password";
        QTest::newRow("toegevoegd") << "nl_NL" << added << verplicht;
        QTest::newRow("gedupliceerd") << "nl_NL" << duplicated << verplicht;
        QTest::newRow("bestaand") << "nl_NL"
                                  << "#25:1901"
                                  << "Laat leeg voor huidig wachtwoord";
    }
    void passwordFieldFitsNewAndExistingUsers()
    {
        QFETCH(QString, locale);
        QFETCH(QString, payload);
        QFETCH(QString, hint);
        EditorDesk desk;
        QVERIFY(desk.start());
        // The locale outlives the temporary model that sets it, so it would carry over to later
        // tests, which compare English texts. The guard is made before the change and also runs
        // when a failed check leaves the test early.
        const auto english = qScopeGuard([] { ZVLocaleModel(nullptr).setLocale(QStringLiteral("en_US")); });
        ZVLocaleModel(nullptr).setLocale(locale);
        // Makes sure that the existing user has a password entry in the client's store. Otherwise
        // the empty field below would prove nothing.
        QVERIFY(desk.serverKeepsPassword(QStringLiteral("#25:1901")));
        auto* editor = desk.edit<ZVUserRecordEditorSlideout>(QStringLiteral("zv-user-record-editor-slideout"), payload);
        QVERIFY(editor && editor->passwordEditor() && editor->passwordEditor()->passwordInput());
        // The placeholder belongs to the line edit inside the input widget, so the test has to
        // reach for that child.
        const auto* line = editor->passwordEditor()->passwordInput()->findChild<QLineEdit*>();
        QVERIFY(line);
        QCOMPARE(line->text(), QString());
        // Compared in lower case, so the styling of the hint may change its capitals without
        // breaking the test.
        QCOMPARE(line->placeholderText().toLower(), hint.toLower());
        QVERIFY(!editor->hasPendingPassword());
    }

    // A new user with a password logs in with it; the server keeps the password only as the account's.
    void newUserLogsInWithHisPassword()
    {
        EditorDesk desk;
        QVERIFY(desk.start());
        auto* editor = desk.edit<ZVUserRecordEditorSlideout>(QStringLiteral("zv-user-record-editor-slideout"),
            QStringLiteral(R"({"@class":"User","name":"Nina","email":"nina@example.com","customer":"#21:0","active":1})"));
        QVERIFY(editor);
        // Outer blanks, an ampersand and an accented letter: trimming, missing escapes or a wrong
        // character set would each change what the server receives.
        const QString password = QStringLiteral(" zon & zee é ");
        editor->passwordEditor()->passwordInput()->setText(password);
        QSignalSpy closed(editor, &QObject::destroyed);
        // Validates with the password already typed, since a request without one would be no test
        // of what Validate leaves out.
        editor->_ON_ValidateClick();
        QTRY_VERIFY(!editor->isBusy());
        // Validate never sends the password.
        QVERIFY(!requestBodiesTo(desk.session.server(), QStringLiteral("zv.user.persister.validate"))
                     .first()
                     .getString(QStringLiteral("object"))
                     .contains(QStringLiteral("password")));
        editor->_ON_SaveClick();
        QTRY_COMPARE(closed.size(), 1);
        const JsonObjectV2 sent = requestBodiesTo(desk.session.server(), QStringLiteral("zv.user.persister.create")).first();
        // The dereference is fine because this text has more than blanks, so the encoding has a
        // value.
        QCOMPARE(sent.getString(QStringLiteral("password")), *ZVPasswordEncoding::encode(password));
        QVERIFY(PasswordDigest::acceptsLogin(desk.session.server(), QStringLiteral("Nina"), password));
        // The counterpart of the check above: without its outer blanks the password is another one
        // and must be refused.
        QVERIFY(!PasswordDigest::acceptsLogin(desk.session.server(), QStringLiteral("Nina"), password.trimmed()));
        const auto stored = desk.session.server().records().records(QStringLiteral("User"),
            [](const JsonObjectV2& user) { return user.getString(QStringLiteral("name")) == QLatin1String("Nina"); });
        QCOMPARE(stored.size(), 1);
        // The login works, yet the user record has no password entry: the server took it out of
        // the record and keeps it elsewhere.
        QVERIFY(!stored.first().containsKey(QStringLiteral("password")));
        QStringList listed = DatabaseObject::fromMap(stored.first()).metadataDefinitions();
        // Sorted because the test is about which definitions are listed and not about their order.
        listed.sort();
        QCOMPARE(listed, (QStringList { "#33:1901", "#33:20", "#33:21" }));
        // The defaults step does not send the password again.
        QVERIFY(!requestBodiesTo(desk.session.server(), QStringLiteral("zv.user.persister.save"))
                     .first()
                     .containsKey(QStringLiteral("password")));
    }

    // The server answers a user with what it keeps of his password; that never goes back. A password goes out only
    // with a Save after the user typed one.
    void aPasswordGoesOutOnlyWhenTyped_data()
    {
        // The typed text has to go out in the last row only. Validate leaves it out although it
        // was typed, and an untouched field leaves out what the server sent along.
        QTest::addColumn<bool>("save");
        QTest::addColumn<QString>("typed");
        QTest::newRow("Validate") << false << "nieuw geheim";
        QTest::newRow("Save without a new password") << true << QString();
        QTest::newRow("Save with a new password") << true << "nieuw geheim";
    }
    void aPasswordGoesOutOnlyWhenTyped()
    {
        QFETCH(bool, save);
        QFETCH(QString, typed);
        EditorDesk desk;
        QVERIFY(desk.start());
        TestServer& server = desk.session.server();
        const QString lotte = QStringLiteral("#25:1901");
        // Gives the record a password entry that could be sent back by mistake. Without it the
        // second row would pass whatever the editor does.
        QVERIFY(desk.serverKeepsPassword(lotte));
        auto* editor = desk.edit<ZVUserRecordEditorSlideout>(QStringLiteral("zv-user-record-editor-slideout"), lotte);
        QVERIFY(editor && editor->passwordEditor());
        if (!typed.isEmpty())
            editor->passwordEditor()->passwordInput()->setText(typed);
        QSignalSpy closed(editor, &QObject::destroyed);
        if (save) {
            editor->_ON_SaveClick();
            // When the editor stays open, the messages gathered so far are printed, which tells
            // why the save did not go through.
            QTRY_VERIFY2(closed.size() == 1, qPrintable((desk.errors + desk.fatals).join(u'|')));
        } else {
            editor->_ON_ValidateClick();
            QTRY_VERIFY(!editor->isBusy());
        }
        // Validate carries the record as JSON text under "object", so it has to be parsed before
        // its keys can be checked. The save request has the record's keys directly.
        const QString validated = requestBodiesTo(server, QStringLiteral("zv.user.persister.validate"))
                                      .first()
                                      .getString(QStringLiteral("object"));
        const JsonObjectV2 checked = JsonObjectV2::fromJsonString(validated);
        // Empty for the row in which nothing was typed. The same value then says for both requests
        // whether a password is expected.
        const std::optional<QString> encoded = ZVPasswordEncoding::encode(typed);
        // The validation that belongs to a Save does carry the typed password, while the one from
        // the Validate button does not. The expectation therefore needs both conditions.
        QCOMPARE(checked.containsKey(QStringLiteral("password")), save && encoded.has_value());
        // The Validate row sends no save request, so first() below would be called on an empty
        // list.
        if (!save)
            return;
        const JsonObjectV2 sent = requestBodiesTo(server, QStringLiteral("zv.user.persister.save")).first();
        QCOMPARE(sent.containsKey(QStringLiteral("password")), encoded.has_value());
        if (encoded)
            QCOMPARE(sent.getString(QStringLiteral("password")), *encoded);
        QVERIFY(desk.fatals.isEmpty());
    }

    // A save the server refuses is said once, with the server's reason: no fatal-error popup, and no "All fields are
    // valid" of the validation that went before it.
    void aRefusedSaveIsOneMessage()
    {
        EditorDesk desk;
        // This account may log in and its record passes validation, but the server lets only
        // administrators save a group. The refusal therefore comes after a validation that went
        // well.
        QVERIFY(desk.start(QStringLiteral("editor.twee")));
        auto* editor
            = desk.edit<ZVUserGroupRecordEditorSlideout>(QStringLiteral("zv-user-group-record-editor-slideout"),
                groupPayload(QStringLiteral("#27:2800"), QStringLiteral("Redactie")));
        QVERIFY(editor);
        setField(editor, QStringLiteral("name"), QStringLiteral("Eindredactie"));
        editor->_ON_SaveClick();
        QTRY_VERIFY(!editor->isBusy());
        // The error arrives by the event bus and may come after the editor has stopped being busy.
        // The checks for absent messages follow this wait, or they would pass too early.
        QTRY_COMPARE(desk.errors.size(), 1);
        QVERIFY2(desk.errors.first().contains(QStringLiteral("Only administrators")), qPrintable(desk.errors.first()));
        QCOMPARE(desk.oks, QStringList {});
        QCOMPARE(desk.fatals, QStringList {});
        QCOMPARE(desk.stored(QStringLiteral("#27:2800"), QStringLiteral("name")), QStringLiteral("Redactie"));
        // After the refusal the editor is open and usable again, so the user can retry.
        QVERIFY(!editor->saveButton()->isDisabledState());
    }

    // A new customer: 15 definitions, 7 groups, then its own list; a refused group stops the chain until the next
    // Save, which sends only what is missing and no second Create.
    void newCustomerGetsItsDefaults()
    {
        EditorDesk desk;
        QVERIFY(desk.start());
        TestServer& server = desk.session.server();
        // The customer exists once its Create is answered; a group of the same name is then in the way.
        auto* editor = desk.customerAtItsDefinitions(QStringLiteral("Nieuwe klant"), QStringLiteral("NWK"));
        QVERIFY(editor);
        const QString definitionCreate = QStringLiteral("zv.metadata.definition.persister.create");
        // Needed before the chain goes on, because the blocking group has to belong to this very
        // customer.
        const QString customer = editor->createdId();
        JsonObjectV2 blocker = JsonObjectV2::fromJsonString(QStringLiteral(R"({"name":"Managers","value":"x","active":1})"));
        blocker.put(QStringLiteral("customer"), customer);
        // Put straight into the server's records while the definition replies are held back, so it
        // is there before the editor asks for its own group of that name.
        const QString blockerId = server.records().create(QStringLiteral("UserGroup"), blocker).getString(QStringLiteral("@rid"));
        server.setStallReplies(false);
        server.releaseStalledReplies();
        QTRY_VERIFY(!editor->isBusy());
        // All seven groups are asked for, and the refusal of one does not keep the others from
        // being sent.
        QCOMPARE(requestsTo(server, QStringLiteral("zv.user.group.persister.create")), 7);
        // The customer's own save comes after the groups, so a failed group must keep it from
        // happening.
        QCOMPARE(requestsTo(server, QStringLiteral("zv.customer.persister.save")), 0);
        // The bus hands the failure to its listeners a microtask after the chain has stopped.
        QTRY_COMPARE(desk.fatals.size(), 1);
        const auto groupsOf = [&] {
            return server.records().records(QStringLiteral("UserGroup"),
                [&](const JsonObjectV2& group) { return group.getString(QStringLiteral("customer")) == customer; });
        };
        // Six groups from the editor and the blocking one.
        QCOMPARE(groupsOf().size(), 7);

        // With the name free again, the next Save can finish what is left.
        server.records().remove(blockerId);
        QSignalSpy closed(editor, &QObject::destroyed);
        editor->_ON_SaveClick();
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(requestsTo(server, QStringLiteral("zv.customer.persister.create")), 1);
        QCOMPARE(requestsTo(server, definitionCreate), 15);
        // Seven from the first round and one more for the refused group. The unchanged counts for
        // the customer and its definitions show that nothing that had succeeded was sent twice.
        QCOMPARE(requestsTo(server, QStringLiteral("zv.user.group.persister.create")), 8);
        QCOMPARE(requestsTo(server, QStringLiteral("zv.customer.persister.save")), 1);
        // Again seven: the six from before and the one that was refused at first.
        QCOMPARE(groupsOf().size(), 7);
        const auto definitions = server.records().records(QStringLiteral("MetadataDefinition"),
            [&](const JsonObjectV2& d) { return d.getString(QStringLiteral("customer")) == customer; });
        QCOMPARE(definitions.size(), 15);
        QStringList listed;
        const QStringList ids = DatabaseObject::fromMap(*server.records().record(customer)).metadataDefinitions();
        // The ids are given out by the server and cannot be predicted, so the customer's list is
        // turned into names before it is compared.
        for (const JsonObjectV2& d : definitions) {
            if (ids.contains(d.getString(QStringLiteral("@rid"))))
                listed << d.getString(QStringLiteral("name"));
        }
        listed.sort();
        // Twelve of the fifteen definitions are listed on the customer itself. All fifteen exist
        // on the server, as counted above.
        QCOMPARE(listed,
            (QStringList { "active", "customer_background", "customer_dialog_header_background_color",
                "customer_dialog_header_font_color", "customer_display_title", "customer_header_background_color",
                "customer_header_font_color", "customer_logo", "name", "orderNumber", "orderPrefix", "sortKey" }));
        // What was typed reached the stored customer.
        QCOMPARE(desk.stored(customer, QStringLiteral("orderPrefix")), QStringLiteral("NWK"));
    }

    // The new customer is listed at once, and closing its editor while the defaults are being created stops none
    // of them: the groups follow the definitions and the customer lists its fields with the typed values.
    void aCustomerClosedEarlyStillGetsItsDefaults()
    {
        EditorDesk desk;
        QVERIFY(desk.start());
        TestServer& server = desk.session.server();
        auto* editor = desk.customerAtItsDefinitions(QStringLiteral("Vroege klant"), QStringLiteral("VRK"));
        QVERIFY(editor);
        // Copied now, because the editor is gone after the cancel and its createdId with it.
        const QString customer = editor->createdId();
        // Closed while the definitions are still outstanding.
        QSignalSpy closed(editor, &QObject::destroyed);
        editor->_ON_CancelClick();
        QTRY_COMPARE(closed.size(), 1);
        // Only now are the definition replies let go, so the groups and the customer's save have
        // to run with no editor left.
        server.setStallReplies(false);
        server.releaseStalledReplies();
        QTRY_VERIFY(ServiceRegistry::get<CustomersStore>().fetch(customer));
        const auto groupsOf = [&] {
            return server.records().records(QStringLiteral("UserGroup"),
                [&](const JsonObjectV2& group) { return group.getString(QStringLiteral("customer")) == customer; });
        };
        // There is no editor whose busy state could be awaited, so each later step is polled for
        // on the server.
        QTRY_COMPARE(groupsOf().size(), 7);
        QTRY_COMPARE(requestsTo(server, QStringLiteral("zv.customer.persister.save")), 1);
        QCOMPARE(desk.stored(customer, QStringLiteral("orderPrefix")), QStringLiteral("VRK"));
        // The same twelve of fifteen that a customer lists when its editor stays open.
        QCOMPARE(DatabaseObject::fromMap(*server.records().record(customer)).metadataDefinitions().size(), 12);
        // The cached customer follows its last save.
        QTRY_COMPARE(ServiceRegistry::get<CustomersStore>()
                         .fetch(customer)
                         .value_or(DatabaseObject())
                         .metadataDefinitions()
                         .size(),
            12);
        QVERIFY(desk.fatals.isEmpty());
    }

    // The colour and order-prefix rules of the defaults hold the whole value.
    void defaultPatternsHoldTheWholeValue()
    {
        for (const JsonObjectV2& definition : ZVCustomerDefaults::metadataDefinitions()) {
            const QString name = definition.getString(QStringLiteral("name"));
            // The settings are JSON text within the definition, so they are parsed separately to
            // get at the pattern.
            const QString pattern = JsonObjectV2::fromJsonString(definition.getString(QStringLiteral("settings")))
                                        .getString(QStringLiteral("pattern"));
            if (!name.endsWith(QLatin1String("_color")) && name != QLatin1String("orderPrefix"))
                continue;
            const QRegularExpression rule(pattern);
            // Checked first so that a broken pattern is reported by the name of its definition and
            // not as a failed match.
            QVERIFY2(rule.isValid(), qPrintable(name));
            const bool colour = name != QLatin1String("orderPrefix");
            QVERIFY(rule.match(colour ? QStringLiteral("#a0B1c2") : QStringLiteral("ABC")).hasMatch());
            // hasMatch also accepts a match within a longer text, and both samples contain a valid
            // value: #a0B1c2 in the middle and ABC at the start. Only a pattern anchored at both
            // ends refuses them. A missing pattern would fail here too, since an empty one matches
            // anything.
            QVERIFY(!rule.match(colour ? QStringLiteral("x#a0B1c2ff") : QStringLiteral("ABCD")).hasMatch());
        }
        QCOMPARE(ZVCustomerDefaults::metadataDefinitions().size(), 15);
        QCOMPARE(ZVCustomerDefaults::userGroups().size(), 7);
    }

    void transformAndUntransform()
    {
        EditorDesk desk;
        QVERIFY(desk.start());
        // The editor is opened just for its two conversion methods. The record they get below is
        // made up and is not the one it shows.
        auto* editor = desk.edit<ZVUserRecordEditorSlideout>(QStringLiteral("zv-user-record-editor-slideout"),
            QStringLiteral("#25:1902"));
        QVERIFY(editor);
        // Base definitions that are not the owner's leave; the transform puts the session's own at the end.
        DatabaseObject record = DatabaseObject::fromJsonString(
            QStringLiteral(R"({"customer":"#21:1","metadataDefinitions":["#33:21","#33:20","#33:1901","#33:9"]})"));
        const DatabaseObject back = editor->_doUnTransformRecord(record);
        // The input still has its four ids, so the conversion works on a copy.
        QCOMPARE(record.metadataDefinitions(), (QStringList { "#33:21", "#33:20", "#33:1901", "#33:9" }));
        QCOMPARE(back.metadataDefinitions(), QStringList { "#33:9" });
        // The round trip does not bring back the old order. #33:9 was last, is the only one left
        // after the first conversion, and so comes first when the other three are added behind it.
        QCOMPARE(editor->_doTransformRecord(back).metadataDefinitions(), (QStringList { "#33:9", "#33:21", "#33:20", "#33:1901" }));
    }
};

// Supplies main() with an application object and event loop, which the widgets and the waiting
// checks need. The include after it is required because a class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_MAIN(TstAdministrationEditors)
#include "tst_administration_editors.moc"
