/*
 * Checks value objects and small notifying models on their own, without a window: filter rows,
 * validation errors, dialog and batch payloads, and models that hold a record or a single value.
 * Types that can be written as JSON are compared with the exact text, so key order, escaping and
 * the form of numbers are part of the expectation. The model tests count change signals with a
 * QSignalSpy, which must be attached before the setter that is being counted.
 */
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_shared_models.h"
#include "core/vo/batch_record_parameters.h"
#include "core/vo/list_filter_object.h"
#include "core/vo/plumetta_formatter_dialog_payload.h"
#include "core/vo/validation_error.h"

#include <QSignalSpy>
#include <QTest>

class TestSmallValueTypes : public QObject
{
    Q_OBJECT

private slots:
    void filterRowFromEmptyMap();
    void filterRowRules_data();
    void filterRowRules();
    void filterRowJsonAndEquality();
    void validationErrors();
    void formatterPayload();
    void batchPayloadsCopyWhatTheyAreGiven();
    void databaseObjectModelKeepsItsOwnCopy();
    void modelsNotifyOnlyOnChange();
};

// Missing keys for field, condition and id are read as the four-letter text "null", whereas the
// value stays a real JSON null. Since that text is not empty, the row counts as filled in and even
// as valid.
void TestSmallValueTypes::filterRowFromEmptyMap()
{
    const ListFilterObject row = ListFilterObject::fromMap(std::make_shared<JsonMap>());
    QCOMPARE(row.field(), QStringLiteral("null"));
    QCOMPARE(row.condition(), QStringLiteral("null"));
    QCOMPARE(row.id(), QStringLiteral("null"));
    QVERIFY(row.value().isNull());
    QVERIFY(!row.isEmpty());
    QVERIFY(row.isValid());
}

// A row is empty only if field, condition and value are all the empty string. It is valid if field
// and condition have text and the value is neither "" nor "n_v_t". Both can be false at once, as
// for a row that is half filled in.
void TestSmallValueTypes::filterRowRules_data()
{
    // Tells an absent field from an empty one, which the plain string column beside it cannot
    // express.
    QTest::addColumn<bool>("hasField");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("condition");
    QTest::addColumn<JsonValue>("value");
    QTest::addColumn<bool>("empty");
    QTest::addColumn<bool>("valid");
    QTest::newRow("complete") << true << "name"
                              << "contains" << JsonValue("x") << false << true;
    QTest::newRow("not applicable") << true << "name"
                                    << "contains" << JsonValue("n_v_t") << false << false;
    // A number 0 is a real value here and does not make the row invalid.
    QTest::newRow("number value") << true << "size"
                                  << "gt" << JsonValue(0) << false << true;
    QTest::newRow("null field") << false << ""
                                << "contains" << JsonValue("x") << false << false;
    QTest::newRow("all empty") << true << ""
                               << "" << JsonValue("") << true << false;
    // Null is not the empty string, so this row is not empty, yet without a field it is not valid
    // either.
    QTest::newRow("empty with null value") << true << ""
                                           << "" << JsonValue() << false << false;
    QTest::newRow("no condition") << true << "name"
                                  << "" << JsonValue("x") << false << false;
    QTest::newRow("empty value") << true << "name"
                                 << "eq" << JsonValue("") << false << false;
}

void TestSmallValueTypes::filterRowRules()
{
    QFETCH(bool, hasField);
    QFETCH(QString, field);
    QFETCH(QString, condition);
    QFETCH(JsonValue, value);
    QFETCH(bool, empty);
    QFETCH(bool, valid);
    const ListFilterObject row(hasField ? std::optional(field) : std::nullopt, condition, value, QStringLiteral("1"));
    QCOMPARE(row.isEmpty(), empty);
    QCOMPARE(row.isValid(), valid);
}

void TestSmallValueTypes::filterRowJsonAndEquality()
{
    const ListFilterObject noField(std::nullopt, QStringLiteral("eq"), JsonValue("x"), QStringLiteral("r1"));
    // An absent field is written as an empty string, so the JSON text alone does not show the
    // difference.
    QCOMPARE(noField.toString(), QStringLiteral(R"({"field":"","condition":"eq","value":"x","id":"r1"})"));

    const JsonValue map = JsonValue::map({ { "field", "name" }, { "condition", "eq" }, { "value", 5 }, { "id", 7 } });
    const ListFilterObject row = ListFilterObject::fromMap(map.toMap());
    // The id is turned into text, 7 into "7", while the value keeps its JSON type and stays 5.
    QCOMPARE(row.toString(), QStringLiteral(R"({"field":"name","condition":"eq","value":5,"id":"7"})"));
    const ListFilterObject copy = ListFilterObject::from(row);
    QVERIFY(copy == row);
    // Equal rows must have equal hashes, or QHash and QSet would fail to find them.
    QCOMPARE(qHash(copy), qHash(row));
    // Differs from the row above in the value alone, 6 against 5.
    QVERIFY(
        !(ListFilterObject(QStringLiteral("name"), QStringLiteral("eq"), JsonValue(6), QStringLiteral("7")) == row));
    // An absent field and an empty one make two different rows, although both are written as "".
    QVERIFY(!(ListFilterObject(std::nullopt, QStringLiteral("eq"), JsonValue("x"), QStringLiteral("r1"))
        == ListFilterObject(QString(), QStringLiteral("eq"), JsonValue("x"), QStringLiteral("r1"))));
}

void TestSmallValueTypes::validationErrors()
{
    ValidationErrors errors;
    QVERIFY(errors.get().isEmpty());
    // Without errors the result is an empty object, not one with an empty "objects" list.
    QCOMPARE(errors.get().toString(), QStringLiteral("{}"));
    errors.add(ValidationError(QStringLiteral("defaultValue"), QStringLiteral("Enter a number larger than 3")));
    errors.add(ValidationError(QStringLiteral("b"), QStringLiteral("m")));
    // The property name is used twice: below /properties/ for the schema and directly below the
    // root for the instance. Level, domain and keyword are the same for both errors; only the name
    // and the message vary.
    const QString first = QStringLiteral("{\"level\":\"error\",\"schema\":{\"loadingURI\":\"#\",")
        + QStringLiteral("\"pointer\":\"/properties/defaultValue\"},\"instance\":{\"pointer\":\"/defaultValue\"},")
        + QStringLiteral(
            "\"domain\":\"validation\",\"keyword\":\"type\",\"message\":\"Enter a number larger than 3\"}");
    const QString second = QStringLiteral("{\"level\":\"error\",\"schema\":{\"loadingURI\":\"#\",")
        + QStringLiteral("\"pointer\":\"/properties/b\"},\"instance\":{\"pointer\":\"/b\"},")
        + QStringLiteral("\"domain\":\"validation\",\"keyword\":\"type\",\"message\":\"m\"}");
    // Errors are listed in the order in which they were added.
    QCOMPARE(errors.get().toString(),
        QString(QStringLiteral("{\"objects\":[") + first + u',' + second + QStringLiteral("]}")));
}

void TestSmallValueTypes::formatterPayload()
{
    DatabaseObject definition = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
    // Settings go into the record as text, not as a nested object. In the expected JSON below they
    // are therefore a string whose own quotes are escaped.
    definition.setSettings(JsonObjectV2::fromJsonString(QStringLiteral(R"({"a":1})")));
    DatabaseObject file = DatabaseObject::forKlass(QStringLiteral("File"));
    const PlumettaFormatterDialogPayload payload(QStringLiteral("caller-1"), { file, definition });
    // The records keep the order they were passed in, the file first, and forKlass() has given
    // each of them "active" 1.
    QCOMPARE(payload.toString(),
        QStringLiteral("{\"callerId\":\"caller-1\",\"records\":[{\"active\":1,\"@class\":\"File\"},"
                       "{\"active\":1,\"@class\":\"MetadataDefinition\",\"settings\":\"{\\\"a\\\":1}\"}]}"));
    QCOMPARE(payload.toJson().getObjects(QStringLiteral("records")).size(), 2);
}

void TestSmallValueTypes::batchPayloadsCopyWhatTheyAreGiven()
{
    // The "extra" key has no accessor in this test; it is there to show that unknown keys survive
    // the round trip.
    const JsonObjectV2 launched = JsonObjectV2::fromJsonString(
        QStringLiteral(R"({"ids":["#31:1","#31:2"],"fields":["kleur"],"extra":5})"));
    ZVBatchRecordEditorParameters editor = ZVBatchRecordEditorParameters::fromMap(launched);
    QCOMPARE(editor.ids(), (QStringList { QStringLiteral("#31:1"), QStringLiteral("#31:2") }));
    QCOMPARE(editor.fields(), QStringList { QStringLiteral("kleur") });
    editor.setFields({});
    editor.setIds({ QStringLiteral("#31:9") });
    // The setters worked on the editor's own data: the source still has its two ids.
    QCOMPARE(launched.getStrings(QStringLiteral("ids")).size(), 2);
    // A cleared list is written as [] and its key stays, and "extra" comes through unchanged.
    QCOMPARE(editor.toString(), QStringLiteral(R"({"ids":["#31:9"],"fields":[],"extra":5})"));

    const auto connector = ZVBatchMetadataConnectorParameters::fromMap(
        JsonObjectV2::fromJsonString(QStringLiteral(R"({"ids":null})")));
    // A null list reads as an empty one, just like the lists of default-built parameters below.
    QVERIFY(connector.ids().isEmpty());
    QVERIFY(ZVBatchUserGroupConnectorParameters().ids().isEmpty());
    QVERIFY(ZVBatchRecordEditorParameters().fields().isEmpty());
}

void TestSmallValueTypes::databaseObjectModelKeepsItsOwnCopy()
{
    DatabaseObject record;
    record.setName(QStringLiteral("before"));
    // The caller owns the returned model, hence the unique_ptr.
    std::unique_ptr<ZVDatabaseObjectModel> model(ZVDatabaseObjectModel::fromDatabaseObject(record));
    // Changes only the local record; a model that shared its data would now report "after".
    record.setName(QStringLiteral("after"));
    QCOMPARE(model->record().name(), QStringLiteral("before"));

    QSignalSpy spy(model.get(), &ZVChangeNotifier::changed);
    // setRecord() copies as well: the rename that follows neither reaches the model nor causes a
    // second signal.
    model->setRecord(record);
    record.setName(QStringLiteral("later"));
    QCOMPARE(spy.size(), 1);
    QCOMPARE(model->record().name(), QStringLiteral("after"));
    QVERIFY(ZVDatabaseObjectModel().record().isEmpty());
}

void TestSmallValueTypes::modelsNotifyOnlyOnChange()
{
    ZVValueModel value(JsonValue("a"));
    QSignalSpy valueSpy(&value, &ZVChangeNotifier::changed);
    value.setValue(JsonValue("a"));
    QCOMPARE(valueSpy.size(), 0);
    value.setValue(JsonValue(1));
    QCOMPARE(valueSpy.size(), 1);
    // 1 and 1.0 count as the same value, so the signal count stays at 1.
    value.setValue(JsonValue(1.0));
    QCOMPARE(valueSpy.size(), 1);

    ZVHasPasswordModel password(true);
    QSignalSpy passwordSpy(&password, &ZVChangeNotifier::changed);
    password.setAvailable(true);
    QCOMPARE(passwordSpy.size(), 0);
    password.setAvailable(false);
    QCOMPARE(passwordSpy.size(), 1);
    QVERIFY(!password.available());

    ZVDisplayTitleModel title;
    QVERIFY(!title.displayTitle());
    QSignalSpy titleSpy(&title, &ZVChangeNotifier::changed);
    // The title starts as false, so this call is silent and only the next one is counted.
    title.setDisplayTitle(false);
    title.setDisplayTitle(true);
    QCOMPARE(titleSpy.size(), 1);

    QCOMPARE(ZVRecordIdModel::fromRecordId(QStringLiteral("#1:2"), this)->recordId(), QStringLiteral("#1:2"));
    // QString comparison treats null and empty alike, so this accepts either as the default id.
    QCOMPARE(ZVRecordIdModel().recordId(), QString());
}

// Runs with a QCoreApplication only, so a test that needs widgets cannot be added here.
QTEST_GUILESS_MAIN(TestSmallValueTypes)
#include "tst_small_value_types.moc"
