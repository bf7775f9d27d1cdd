// Every record of the loopback server's demo fixtures, and every definition file it serves, read the way the
// client reads them: a key or value type that the client's readers do not take fails here, not on a screen.
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/metadata/input_types.h"
#include "core/vo/database_object.h"

#include "pkg_melvane_api/services/customer_specific_service.h"
#include "store_test_support.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <memory>

namespace {

// The folder path is compiled in through a macro. Record fixtures load from the folder itself, and
// the tests below also reach its "configuration" subfolder for definition and label files.
const QString fixtureFolder = QStringLiteral(TESTSERVER_DEMO_FIXTURES);

// A strict parse: the client's reader logs and gives an empty object for bad text, which would hide a fault.
std::optional<JsonObjectV2> parsedObject(const QString& text)
{
    // Qt's own parser decides whether the text is valid and has an object at its root; a list or a
    // bare number is refused like broken JSON. Only then does the client's reader build the object
    // that callers inspect.
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return JsonObjectV2::fromJsonString(text);
}

bool isLocalisedLabel(const JsonObjectV2& label)
{
    // Both languages must be present as texts. A label with only "nl_NL" fails, while an empty
    // text passes, since only the kind of value is tested.
    return label[QStringLiteral("nl_NL")].isString() && label[QStringLiteral("en_US")].isString();
}

// The option lists of ComboBox and StockItem definitions.
QString optionProblem(const JsonObjectV2& option)
{
    // The settings form gives an option without "id" one when it opens.
    if (!option[QStringLiteral("id")].isNull() && !option[QStringLiteral("id")].isString())
        return QStringLiteral("option \"id\" is not a text");
    // These three have no exemption for null, unlike "id" above, so an option that lacks one of
    // them is reported by the name of the first missing key.
    for (const char* key : { "key", "sortKey", "value" }) {
        if (!option[QLatin1String(key)].isString())
            return QStringLiteral("option without text \"%1\"").arg(QLatin1String(key));
    }
    if (!option[QStringLiteral("active")].isBool())
        return QStringLiteral("option \"active\" is not a boolean");
    // The map test comes before toObject(), so a label stored as a plain text is reported here and
    // is not converted first.
    const JsonValue label = option[QStringLiteral("label")];
    if (!label.isMapLike() || !isLocalisedLabel(label.toObject()))
        return QStringLiteral("option label is not a localised label");
    // An empty text means that nothing is wrong. The other functions named "...Problem" keep the
    // same convention: they stop at the first fault and hand its description up to the test, which
    // puts it in the failure message.
    return {};
}

// The settings keys whose form the definition-settings Parts fix.
QString settingsProblem(const QString& inputType, const JsonObjectV2& settings)
{
    for (const char* flag : { "emptyAllowed", "readOnly", "batchEditable", "withSteppers", "exclusiveMinimumValue",
             "exclusiveMaximumValue", "downloadAllowed", "roundToHalves", "useAsItemThumbnail" }) {
        // A flag may be absent, as null is let through. The text "true" or the number 1 in place
        // of a boolean fails.
        const JsonValue value = settings[QLatin1String(flag)];
        if (!value.isNull() && !value.isBool())
            return QStringLiteral("flag \"%1\" is not a boolean").arg(QLatin1String(flag));
    }
    for (const char* bound : { "minimumValue", "maximumValue", "minimumLength", "maximumLength" }) {
        const JsonValue value = settings[QLatin1String(bound)];
        if (value.isNull())
            continue;
        bool number = false;
        value.toText().toDouble(&number);
        // An empty text is what older forms stored for no bound.
        if (!value.isString() || (!number && !value.toText().isEmpty()))
            return QStringLiteral("bound \"%1\" is not a decimal text").arg(QLatin1String(bound));
    }
    if (inputType == QLatin1String("ComboBox") || inputType == QLatin1String("StockItem")) {
        // The list itself is required for these two types, so a missing one fails here. An empty
        // list passes this function, but then no non-null ComboBox value can match an option in
        // valueProblem().
        if (!settings[QStringLiteral("objects")].isList())
            return QStringLiteral("no option list");
        for (const JsonObjectV2& option : settings.getObjects(QStringLiteral("objects"))) {
            if (const QString problem = optionProblem(option); !problem.isEmpty())
                return problem;
        }
    }
    // For this input type "objects" holds names instead of option records, so optionProblem() is
    // not applied to it. Both lists may be absent.
    if (inputType == QLatin1String("ShopItemOrderButton")) {
        for (const char* list : { "objects", "fields" }) {
            const JsonValue value = settings[QLatin1String(list)];
            if (!value.isNull() && !value.isList())
                return QStringLiteral("\"%1\" is not a list of names").arg(QLatin1String(list));
        }
    }
    return {};
}

// Records whose values an import wrote in other forms (7.0 for a whole number, "2,5", "ja"), to show how the
// editors and viewers read them.
const QSet<QString>& storedAsImported()
{
    // Built on the first call and shared afterwards. An id listed here is excused from
    // valueProblem() only; linkProblem() and classProblem() still check the rest of the record.
    static const QSet<QString> ids { QStringLiteral("#31:802") };
    return ids;
}

// A record's value of a field in the form the field's editor hands out.
QString valueProblem(const DatabaseObject& definition, const JsonValue& value)
{
    // The input type picks one branch, and that branch decides alone. The definition is taken as
    // sound here, because its own row in the record table runs definitionProblem() on it.
    const QString type = definition.inputType();
    // A field without a value passes for whatever input type, even when its settings say that it
    // may not be empty.
    if (value.isNull())
        return {};
    if (type == QLatin1String("TextInput") || type == QLatin1String("TextArea") || type == QLatin1String("EMailInput"))
        return value.isString() ? QString() : QStringLiteral("not a text");
    // Dates are held as integers, so a date written as text such as "2020-01-31" fails here.
    if (type == QLatin1String("IntegerInput") || type == QLatin1String("DateInput"))
        return value.isInteger() ? QString() : QStringLiteral("not an integer");
    if (type == QLatin1String("FloatInput") || type == QLatin1String("CurrencyInput"))
        return value.isNumber() ? QString() : QStringLiteral("not a number");
    if (type == QLatin1String("CheckBox"))
        return value.isBool() ? QString() : QStringLiteral("not a boolean");
    // The kind is tested before toInteger() is called. 0 and 1 pass, 2 is reported.
    if (type == QLatin1String("IntegerCheckBox"))
        return value.isInteger() && (value.toInteger() == 0 || value.toInteger() == 1) ? QString()
                                                                                       : QStringLiteral("not 0 or 1");
    if (type == QLatin1String("ComboBox")) {
        // The value has to equal the "value" of one option, not its "key" or label. The comparison
        // is exact and case-sensitive: with an option "noord", the stored text "Noord" is
        // reported.
        for (const JsonObjectV2& option :
            DatabaseObject(definition).settings().getObjects(QStringLiteral("objects"))) {
            if (option.getString(QStringLiteral("value")) == value.toText())
                return {};
        }
        return QStringLiteral("not the value of an option");
    }
    // Although a StockItem definition has an option list like a ComboBox, the record stores the
    // JSON text of an object. That text is only parsed and is not looked up among the options.
    if (type == QLatin1String("StockItem"))
        return value.isString() && parsedObject(value.toText()) ? QString() : QStringLiteral("not an object's text");
    if (type == QLatin1String("LocaleTextInput") || type == QLatin1String("LocaleTextAreaInput"))
        return value.isString() && parsedObject(value.toText()) ? QString() : QStringLiteral("not an object's text");
    if (type == QLatin1String("WorkflowSelect"))
        return value.isString() ? QString() : QStringLiteral("not a text");
    // Here the object is stored directly. An object written as JSON text, which the localised
    // inputs above require, fails in this branch.
    if (type == QLatin1String("JsonProperty") || type == QLatin1String("ReadOnlyJsonProperty"))
        return value.isMapLike() ? QString() : QStringLiteral("not an object");
    // Input types without a branch above are accepted with whatever value they hold, so a new type
    // is checked only once it gets a branch of its own.
    return {};
}

QString definitionProblem(DatabaseObject definition)
{
    // The registry is the reference for which input types exist. The lookup gives null for an
    // unknown name, so that case has to return before the value type is compared.
    const IMetadataType* type = InputTypes::instance().find(definition.inputType());
    if (!type)
        return QStringLiteral("input type \"%1\" is not registered").arg(definition.inputType());
    // The value type is written in the record as well as declared by the input type. Changing one
    // without the other makes this comparison fail for the definitions of that type.
    if (definition.valueType() != type->valueType())
        return QStringLiteral("value type \"%1\" where the input type declares \"%2\"")
            .arg(definition.valueType(), type->valueType());
    // Label, help, settings and input validation travel as JSON text.
    for (const char* key : { "label", "help", "settings", "inputValidation" }) {
        // An object placed here directly, without being turned into text, fails. The strict parse
        // also has to precede label(), help() and settings() below: a lenient read would turn
        // broken text into an empty object and lead to a misleading message, or to none for help.
        const JsonValue value = definition[QLatin1String(key)];
        if (!value.isNull() && (!value.isString() || !parsedObject(value.toText())))
            return QStringLiteral("\"%1\" is not the JSON text of an object").arg(QLatin1String(key));
    }
    // Unlike help, the label is mandatory: an empty one has neither language and is reported.
    if (!isLocalisedLabel(definition.label()))
        return QStringLiteral("no localised label");
    // Help may be left out, but once it has content it needs both languages, just as the label
    // does.
    if (!definition.help().isEmpty() && !isLocalisedLabel(definition.help()))
        return QStringLiteral("help is not a localised label");
    (void)definition.sortKey();
    // The settings come last because their rules depend on the input type, which is known to be
    // registered by now.
    return settingsProblem(definition.inputType(), definition.settings());
}

// Function names are matched exactly as written here, in lower case: "Padding" would be reported.
// This differs from the field types further down, which are lowered before the comparison.
const QSet<QString> transformationKinds { QStringLiteral("isempty"), QStringLiteral("isnotempty"),
    QStringLiteral("lowercase"), QStringLiteral("uppercase"), QStringLiteral("padding"), QStringLiteral("prefix"),
    QStringLiteral("suffix"), QStringLiteral("replace") };

QString importDocumentProblem(const DatabaseObject& record)
{
    // An import definition keeps its whole document as JSON text under "value". A value that is
    // not text goes the same way as text that does not parse, so one message covers both.
    const JsonValue value = record.value();
    const auto document = value.isString() ? parsedObject(value.toText()) : std::nullopt;
    if (!document)
        return QStringLiteral("\"value\" is not the JSON text of a document");
    if (!(*document)[QStringLiteral("targetclass")].isString())
        return QStringLiteral("no \"targetclass\"");
    // These keys are required. A null is not an integer, so leaving one out fails, in contrast to
    // the optional flags and bounds in settingsProblem().
    for (const char* key : { "sheetindex", "headerrow", "startrow" }) {
        if (!(*document)[QLatin1String(key)].isInteger())
            return QStringLiteral("\"%1\" is not an integer").arg(QLatin1String(key));
    }
    for (const char* key : { "hasheader", "needsparentid", "update", "newonly", "existingonly", "transactions",
             "recursive" }) {
        if (!(*document)[QLatin1String(key)].isBool())
            return QStringLiteral("\"%1\" is not a boolean").arg(QLatin1String(key));
    }
    // A missing "existing" is read as "nothing" and passes. A value that is present must be one of
    // the three words in this exact spelling, so "Delete" is reported.
    const QString existing = document->getString(QStringLiteral("existing"), QStringLiteral("nothing"));
    if (!QStringList { "inactive", "delete", "nothing" }.contains(existing))
        return QStringLiteral("\"existing\" is \"%1\"").arg(existing);
    // The kind is checked before getObjects() walks the list. An empty list is accepted and simply
    // gives the loop nothing to do.
    if (!(*document)[QStringLiteral("fields")].isList())
        return QStringLiteral("no field list");
    for (const JsonObjectV2& field : document->getObjects(QStringLiteral("fields"))) {
        if (!field[QStringLiteral("fieldname")].isString())
            return QStringLiteral("a field entry without \"fieldname\"");
        // A field without a column is allowed. One that names a column must use capital letters
        // only: "B" and "AB" pass, while "b", "A1" and the empty text are reported.
        const JsonValue column = field[QStringLiteral("column")];
        if (!column.isNull() && !QRegularExpression(QStringLiteral("^[A-Z]+$")).match(column.toText()).hasMatch())
            return QStringLiteral("column \"%1\" is not spreadsheet letters").arg(column.toText());
        // Stored documents may still carry the capitalised type names that the field card writes in lower case.
        if (!QStringList { "string", "boolean", "integer", "float" }.contains(field.getString(QStringLiteral("type")).toLower()))
            return QStringLiteral("field type \"%1\"").arg(field.getString(QStringLiteral("type")));
        // Both flags must be written out for a field, even when they are false, because a null is
        // not a boolean.
        if (!field[QStringLiteral("use")].isBool() || !field[QStringLiteral("mandatory")].isBool())
            return QStringLiteral("\"use\" or \"mandatory\" is not a boolean");
        // A field may chain several transformations. Only the function name of a step is checked
        // here, not the arguments that go with it.
        for (const JsonObjectV2& step : field.getObjects(QStringLiteral("transformations"))) {
            if (!transformationKinds.contains(step.getString(QStringLiteral("function"))))
                return QStringLiteral("transformation \"%1\"").arg(step.getString(QStringLiteral("function")));
        }
    }
    return {};
}

// Loads the demo fixtures into a loopback server and indexes the records by id, so that the checks
// can follow a reference from one record to another with find(). It holds the server too, as the
// login checks need the server's user table and sessions.
class Fixtures
{
public:
    Fixtures()
    {
        // The outcome is stored instead of asserted, as a constructor cannot end the running test.
        // Tests look at "loaded" first and show "error" when it is false, so that a failed load is
        // not mistaken for fixtures without records.
        loaded = server.loadFixtureDirectory(fixtureFolder, &error);
        for (const JsonObjectV2& record : server.records().records({}))
            byId.insert(record.getString(QStringLiteral("@rid")), DatabaseObject::fromMap(record));
    }

    [[nodiscard]] std::optional<DatabaseObject> find(const QString& rid, const QString& klass) const
    {
        // An unknown id and an id that belongs to a record of another class give the same empty
        // answer. That lets callers test existence and class in one step: a metadata definition
        // list that holds a customer's id is caught this way.
        const auto it = byId.constFind(rid);
        if (it == byId.cend() || !it->isKlass(klass))
            return std::nullopt;
        // The caller gets a copy of the record, so changing it does not touch the index.
        return *it;
    }

    TestServer server;
    // Keyed by "@rid", for instance "#31:802". Iteration order is that of a hash and must not be
    // relied on.
    QHash<QString, DatabaseObject> byId;
    QString error;
    bool loaded = false;
};

// Parent, owner and link checks that tie a record to the others.
QString linkProblem(const Fixtures& fixtures, DatabaseObject record)
{
    const QString klass = record.klass();
    const QString customer = record.customer();
    // Ownership is the default: a class that is not in this set must name an existing Customer
    // record. A new class without an owner therefore has to be added here, or its records fail.
    static const QSet<QString> unowned { QStringLiteral("Customer"), QStringLiteral("Workflow"),
        QStringLiteral("JobExecution"), QStringLiteral("ImpositionTemplate"), QStringLiteral("StockItem") };
    if (!unowned.contains(klass) && !fixtures.find(customer, QStringLiteral("Customer")))
        return QStringLiteral("customer \"%1\" is not a Customer record").arg(customer);
    // No parent and an empty parent both mean that there is nothing to check, which is how a root
    // folder passes.
    if (const std::optional<QString> parent = record.parent(); parent && !parent->isEmpty()) {
        // Maps a record's class to the class that its parent must have. A class without a row
        // yields an empty class name in the lookup below, so a new class whose records have
        // parents needs a row of its own.
        static const QHash<QString, QString> parentClass { { QStringLiteral("File"), QStringLiteral("Folder") },
            { QStringLiteral("Folder"), QStringLiteral("Folder") }, { QStringLiteral("Card"), QStringLiteral("Card") },
            { QStringLiteral("ShopCartItem"), QStringLiteral("ShopCart") },
            { QStringLiteral("UserSetting"), QStringLiteral("User") } };
        const auto owner = fixtures.find(*parent, parentClass.value(klass));
        if (!owner)
            return QStringLiteral("parent \"%1\" is not a %2").arg(*parent, parentClass.value(klass));
        // Existence is not enough: a file of customer "#21:1" in a folder of another customer
        // would be found and still has to be refused.
        if (owner->customer() != customer)
            return QStringLiteral("parent \"%1\" belongs to another customer").arg(*parent);
    }
    // For each listed definition the order is existence and class, then customer, then whether it
    // may be used on this class, and the stored value last, because reading the value needs the
    // definition's name and input type.
    for (const QString& id : record.metadataDefinitions()) {
        const auto definition = fixtures.find(id, QStringLiteral("MetadataDefinition"));
        if (!definition)
            return QStringLiteral("\"%1\" is not a metadata definition").arg(id);
        if (definition->customer() != customer)
            return QStringLiteral("definition \"%1\" belongs to another customer").arg(id);
        // An unregistered input type is passed over at this point. The definition has its own row
        // in the record table, where definitionProblem() reports it once instead of once for each
        // record that lists it.
        const IMetadataType* type = InputTypes::instance().find(definition->inputType());
        if (type && !type->isAllowedOnClass(klass))
            return QStringLiteral("definition \"%1\" is not allowed on %2").arg(id, klass);
        // The definition's existence, customer and permitted class have been tested by now, so an
        // imported record escapes nothing but the form of its values.
        if (storedAsImported().contains(record.recordId()))
            continue;
        // A record stores a field's value under the definition's name, not its id: for a
        // definition named "regio" the value is record["regio"].
        if (const QString problem = valueProblem(*definition, record[definition->name()]); !problem.isEmpty())
            return QStringLiteral("value of \"%1\": %2").arg(definition->name(), problem);
    }
    // A user may list another customer's group: the effective groups leave it out.
    if (klass == QLatin1String("User")) {
        // The group's customer is deliberately not compared. effectiveGroups() further down
        // applies the rule that leaves such a group out.
        for (const QString& id : record.userGroups()) {
            if (!fixtures.find(id, QStringLiteral("UserGroup")))
                return QStringLiteral("\"%1\" is not a user group").arg(id);
        }
    }
    return {};
}

QString classProblem(const Fixtures& fixtures, DatabaseObject record)
{
    // Expects linkProblem() to have passed for the same record. The ImportDefinition branch uses
    // looked-up definitions without testing them, which holds only because the listed ids were
    // shown to exist.
    const QString klass = record.klass();
    if (klass == QLatin1String("MetadataDefinition"))
        return definitionProblem(record);
    // The three names are compared after sorting, so the order of the ids does not matter. The
    // count does: listing "name" twice gives four entries and fails.
    if (klass == QLatin1String("ImportDefinition")) {
        QStringList named;
        for (const QString& id : record.metadataDefinitions())
            named << fixtures.find(id, QStringLiteral("MetadataDefinition"))->name();
        named.sort();
        if (named != QStringList({ "active", "name", "value" }))
            return QStringLiteral("lists the definitions %1, not active, name and value").arg(named.join(u','));
        return importDocumentProblem(record);
    }
    if (klass == QLatin1String("ShopCart")) {
        (void)record.getBoolean(QStringLiteral("finalized"));
        (void)record.getBoolean(QStringLiteral("processed"));
        // Both flags have to be present as real booleans, as a null fails isBool().
        if (!record[QStringLiteral("finalized")].isBool() || !record[QStringLiteral("processed")].isBool())
            return QStringLiteral("\"finalized\" and \"processed\" must be booleans");
        // One lookup covers three demands: the user exists, is a User record, and has the same
        // customer as the cart.
        const auto owner = fixtures.find(record.getString(QStringLiteral("user")), QStringLiteral("User"));
        if (!owner || owner->customer() != record.customer())
            return QStringLiteral("the cart's user is not a user of its customer");
    }
    if (klass == QLatin1String("ShopCartItem")) {
        // The kind is tested first, so a count of 2.5 stops at isInteger() and is never read as an
        // integer. 0 is reported, 1 is the smallest order.
        if (!record[QStringLiteral("count")].isInteger() || record.getInteger(QStringLiteral("count")) < 1)
            return QStringLiteral("\"count\" is not an integer of at least 1");
        // The line names both the id and the class of what is ordered. find() compares the two, so
        // a correct id with the wrong "belongsToClass" is a fault as well.
        const auto ordered = fixtures.find(
            record.getString(QStringLiteral("belongsTo")), record.getString(QStringLiteral("belongsToClass")));
        if (!ordered || ordered->customer() != record.customer())
            return QStringLiteral("\"belongsTo\" is not a record of that class of the customer");
        // The user is stored on the line as well as on its cart, and the two copies must agree.
        const auto cart = fixtures.find(record.getString(QStringLiteral("shopCart")), QStringLiteral("ShopCart"));
        if (cart->getString(QStringLiteral("user")) != record.getString(QStringLiteral("user")))
            return QStringLiteral("the line's user is not its cart's user");
    }
    // The list has to be there even when a file or folder has no fields; an empty list satisfies
    // this.
    if ((klass == QLatin1String("File") || klass == QLatin1String("Folder"))
        && !record[QStringLiteral("metadataDefinitions")].isList())
        return QStringLiteral("no \"metadataDefinitions\"");
    // This text is what effectiveGroups() compares with the customer's group list, so a group
    // without it could not take effect for a login.
    if (klass == QLatin1String("UserGroup") && !record[QStringLiteral("value")].isString())
        return QStringLiteral("\"value\" is not a text");
    return {};
}

QList<JsonObjectV2> definitionFile(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives an empty list and no message of its own. It then adds
    // nothing to the count that definitionFilesReadAsDefinitions() checks at its end.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QList<JsonObjectV2> objects;
    const JsonObjectV2 list = JsonObjectV2::fromJsonUtf8(file.readAll());
    for (const JsonValue& entry : *list.toList())
        objects << entry.toObject();
    return objects;
}

} // namespace

// Qt Test runs the private slots as tests, and a slot ending in "_data" supplies the rows for the
// test of the same name. Most tests share one set of loaded fixtures through demo();
// storesOfferEveryFileField() starts a server of its own for each row, because it runs a client
// against it.
class TstDemoFixtures : public QObject
{
    Q_OBJECT

    // Loaded once: every row of the record table reads the same fixtures, and they never change.
    std::unique_ptr<const Fixtures> m_fixtures;
    const Fixtures& demo()
    {
        // Built on first use, so a test that is run alone by name still gets its fixtures, and the
        // tests do not depend on which of them comes first.
        if (!m_fixtures)
            m_fixtures = std::make_unique<const Fixtures>();
        return *m_fixtures;
    }

    // The effective groups of a demo login: its active groups that its customer also has; none for an unknown login.
    std::optional<QSet<QString>> effectiveGroups(const char* login)
    {
        const Fixtures& fixtures = demo();
        const QString session = const_cast<TestServer&>(fixtures.server).openSession(QString::fromLatin1(login));
        // An unknown login has no session user and gives nullopt. That is different from an empty
        // set, which stands for a known login without effective groups, and callers fail on the
        // first but not on the second.
        const TestUser* user = fixtures.server.sessionUser(session);
        if (!user)
            return std::nullopt;
        const auto record = fixtures.find(user->userId, QStringLiteral("User"));
        const auto customer = fixtures.find(user->customerId, QStringLiteral("Customer"));
        // The server's login table and the records describe the same user twice. A disagreement
        // about the customer's id or name also gives nullopt, so the calling test fails with the
        // login as its message.
        if (!record || !customer || record->customer() != customer->recordId()
            || customer->name() != user->customerName)
            return std::nullopt;
        QSet<QString> effective;
        // The two lists differ in kind: a user lists the record ids of groups, a customer lists
        // group values. Each id is therefore resolved to its group's "value" before the
        // comparison. A user with the groups "admin" and "shop" at a customer that has only "shop"
        // ends with "shop" alone.
        for (const QString& id : record->userGroups()) {
            const auto group = fixtures.find(id, QStringLiteral("UserGroup"));
            const QString value = group->getString(QStringLiteral("value"));
            if (group->isActive() && customer->userGroups().contains(value))
                effective << value;
        }
        return effective;
    }

private slots:
    // Qt Test calls this once, after the last test, and the loopback server goes with the
    // fixtures.
    void cleanupTestCase() { m_fixtures.reset(); }

    void everyRecordReadsAsTheClientReadsIt_data()
    {
        QTest::addColumn<QString>("rid");
        const Fixtures& fixtures = demo();
        // Checked while the rows are being made: a failed load would otherwise show up as a table
        // with few rows or none, and not with the loader's message.
        QVERIFY2(fixtures.loaded, qPrintable(fixtures.error));
        for (const JsonObjectV2& record : const_cast<TestServer&>(fixtures.server).records().records({})) {
            const QString rid = record.getString(QStringLiteral("@rid"));
            // The row name carries the id and the class, so a failure names its record and a
            // single record can be picked on the command line. The id alone is passed on, and the
            // test looks the record up again.
            QTest::newRow(qPrintable(rid + u' ' + fixtures.byId.value(rid).klass())) << rid;
        }
    }

    void everyRecordReadsAsTheClientReadsIt()
    {
        QFETCH(QString, rid);
        const Fixtures& fixtures = demo();
        DatabaseObject record = fixtures.byId.value(rid);
        QVERIFY(DatabaseObject::isRecordId(record.recordId()));
        // A wrong kind of value surfaces as a JsonTypeError from one of these reads. Catching it
        // turns it into a failure of this row, and the remaining records are still checked.
        try {
            // The typed reads that every store and list makes; each throws on a value of the wrong kind.
            (void)record.version();
            (void)record.isActive();
            (void)record.name();
            (void)record.customer();
            (void)record.userGroups();
            (void)record.metadataDefinitions();
            (void)record.parent();
            (void)record.sortString();
            (void)record.getRecordKey(0);
            // The links have to be checked before the class rules. QVERIFY2 leaves the test on a
            // broken link, so classProblem() does not run on a record whose references lead
            // nowhere.
            const QString links = linkProblem(fixtures, record);
            QVERIFY2(links.isEmpty(), qPrintable(links));
            const QString own = classProblem(fixtures, record);
            QVERIFY2(own.isEmpty(), qPrintable(own));
            (void)record.toString();
        } catch (const JsonTypeError& error) {
            QFAIL(error.what());
        }
    }

    // A field name means one definition per customer: the stores, forms and exports find a definition by its name.
    void oneDefinitionPerNameAndCustomer()
    {
        const Fixtures& fixtures = demo();
        QVERIFY2(fixtures.loaded, qPrintable(fixtures.error));
        QHash<QString, QString> seen;
        for (DatabaseObject definition : fixtures.byId) {
            if (!definition.isKlass(QStringLiteral("MetadataDefinition")))
                continue;
            // Customer and name together form the key, for example "#21:1 regio". Two customers
            // may each have a "regio", but one customer may not have two.
            const QString key = definition.customer() + u' ' + definition.name();
            QVERIFY2(!seen.contains(key),
                qPrintable(
                    QStringLiteral("%1 and %2 both define %3").arg(seen.value(key), definition.recordId(), key)));
            // Storing the id as the value lets the failure message above name both records of a
            // clash.
            seen.insert(key, definition.recordId());
        }
    }

    // The default definitions that a customer's first login creates have the records' own format.
    void definitionFilesReadAsDefinitions()
    {
        const QDir configuration(fixtureFolder + QStringLiteral("/configuration"));
        int read = 0;
        for (const QString& kind : { QStringLiteral("metadata_definitions"), QStringLiteral("import_definitions") }) {
            const QDir folder(configuration.filePath(kind));
            // Only files directly in the folder are read; a JSON file in a subfolder is not
            // visited.
            for (const QString& name : folder.entryList({ QStringLiteral("*.json") }, QDir::Files)) {
                for (const JsonObjectV2& object : definitionFile(folder.filePath(name))) {
                    DatabaseObject record = DatabaseObject::fromMap(object);
                    // Neither of the two checkers below looks at the name of the object itself, so
                    // a missing or empty one has to be caught here.
                    QVERIFY2(record.getString(QStringLiteral("name")).size() > 0, qPrintable(name));
                    // The first letter of the folder name selects the checker, which is enough for
                    // the two folders in the list. A third folder would need a proper choice, as
                    // everything not starting with "m" is treated as an import definition.
                    const QString problem = kind.startsWith(u'm') ? definitionProblem(record)
                                                                  : importDocumentProblem(record);
                    QVERIFY2(problem.isEmpty(), qPrintable(name + u": " + problem));
                    ++read;
                }
            }
        }
        // Guards against an empty pass: if the folders were moved or the files could not be
        // opened, the loops would find nothing to complain about.
        QVERIFY(read >= 5);
    }

    // Each customer has label files for its root folders, and for one region of its "regio" definition.
    void everyCustomerHasLabels()
    {
        const Fixtures& fixtures = demo();
        for (const DatabaseObject& customer : fixtures.byId) {
            if (!customer.isKlass(QStringLiteral("Customer")))
                continue;
            // The folder name is derived by the client's own service, so the test looks in the
            // place that the service computes from the customer's name.
            const QString folder = fixtureFolder + QStringLiteral("/configuration/customer_specific/")
                + CustomerSpecificService::customerFolderName(customer.name()) + u'/';
            QStringList regions;
            for (DatabaseObject definition : fixtures.byId) {
                if (definition.isKlass(QStringLiteral("MetadataDefinition"))
                    && definition.customer() == customer.recordId() && definition.name() == QLatin1String("regio")) {
                    // The option values of "regio" are the region part of the label file names
                    // used below.
                    for (const JsonObjectV2& option : definition.settings().getObjects(QStringLiteral("objects")))
                        regions << option.getString(QStringLiteral("value"));
                }
            }
            // Without regions the search for a region file could not succeed, so this cause is
            // reported by itself.
            QVERIFY2(!regions.isEmpty(), qPrintable(customer.name() + u" has no \"regio\""));
            bool regionFile = false;
            int labelled = 0;
            for (const DatabaseObject& root : fixtures.byId) {
                // Only the customer's own root folders count, and "Fonts" is left out of the
                // search.
                if (!root.isKlass(QStringLiteral("Folder")) || !root.isRoot() || root.customer() != customer.recordId()
                    || root.name() == QLatin1String("Fonts"))
                    continue;
                // The folder name is lowered first: for a root "Beeldbank" the file is
                // "beeldbank_labels.json", and for its region "noord" it is
                // "beeldbank_noord_labels.json".
                const QString base = folder + root.name().toLower();
                QFile labels(base + QStringLiteral("_labels.json"));
                // A root folder without a label file is no fault by itself. It is skipped together
                // with its region files, and the check after the loop asks for at least one
                // labelled root.
                if (!labels.open(QIODevice::ReadOnly))
                    continue;
                ++labelled;
                const auto tree = parsedObject(QString::fromUtf8(labels.readAll()));
                QVERIFY2(tree && !tree->isEmpty(), qPrintable(labels.fileName()));
                // Only the top level of the tree is walked: each entry there must be an object
                // with a "_text" of its own. Deeper levels are not checked.
                for (const QString& level : tree->keys())
                    QVERIFY(tree->getJsonObject(level)[QStringLiteral("_text")].isString());
                // Once a region file is found the flag stays true, so a single region of a single
                // labelled root is enough for the customer.
                for (const QString& region : std::as_const(regions))
                    regionFile = regionFile || QFile::exists(base + u'_' + region + QStringLiteral("_labels.json"));
            }
            QVERIFY2(labelled > 0, qPrintable(customer.name() + u" has no label file"));
            QVERIFY2(regionFile, qPrintable(customer.name() + u" has no region labels"));
        }
    }

    // Every group that the drawer asks for is an effective group of some demo login.
    void everyDrawerGroupHasADemoUser()
    {
        QSet<QString> effective;
        for (const char* login : { "demo", "torvin", "vissel", "drumm", "pellmark", "drumm.admin", "drumm.dev" }) {
            const auto groups = effectiveGroups(login);
            QVERIFY2(groups, login);
            // The groups of the logins are merged, since it does not matter here which login has a
            // group, only that one of them does.
            effective.unite(*groups);
        }
        for (const char* group : { "admin", "dev", "manager", "shop", "dna", "beeldbank" })
            QVERIFY2(effective.contains(QLatin1String(group)), group);
    }

    // A customer's templates are reached by one of its own demo users: through "Files and folders", which the groups
    // admin, dev and manager open, or through the image bank, which shows the files of the root folder "Beeldbank".
    void everyTemplateHasADesignerOfItsCustomer()
    {
        const Fixtures& fixtures = demo();
        // Holds one set of groups for each login, under the login's customer. Customers without a
        // login in the list below get no entry, and their templates are skipped further down.
        QHash<QString, QList<QSet<QString>>> groupsOfCustomer;
        for (const char* login : { "torvin", "ann.dewit", "vissel", "drumm", "pellmark", "drumm.admin", "drumm.dev" }) {
            const auto groups = effectiveGroups(login);
            QVERIFY2(groups, login);
            const TestUser* user = fixtures.server.findUserByName(QString::fromLatin1(login));
            QVERIFY(user);
            groupsOfCustomer[user->customerId] << *groups;
        }
        static const QSet<QString> browsing { QStringLiteral("admin"), QStringLiteral("dev"),
            QStringLiteral("manager") };
        qsizetype checked = 0;
        for (const DatabaseObject& file : fixtures.byId) {
            if (!file.isKlass(QStringLiteral("File"))
                || file.getString(QStringLiteral("_fileType")) != QLatin1String("pdf-template")
                || !groupsOfCustomer.contains(file.customer()))
                continue;
            const auto folder = fixtures.find(file.getString(QStringLiteral("folder")), QStringLiteral("Folder"));
            // The image bank is recognised by name and by position: a folder called "Beeldbank"
            // inside another folder has a non-empty "folder" and does not count.
            const bool inImageBank = folder && folder->getString(QStringLiteral("folder")).isEmpty()
                && folder->name() == QLatin1String("Beeldbank");
            const QList<QSet<QString>>& users = groupsOfCustomer.value(file.customer());
            // One user is enough. A login with only the group "beeldbank" reaches a template
            // directly in the root "Beeldbank", but not one in another folder; a "manager" reaches
            // both.
            const bool reached = std::any_of(users.cbegin(), users.cend(), [&](const QSet<QString>& groups) {
                return groups.intersects(browsing) || (inImageBank && groups.contains(QStringLiteral("beeldbank")));
            });
            QVERIFY2(reached, qPrintable(file.name() + QStringLiteral(" is reached by no user of its customer")));
            ++checked;
        }
        // At least one template must have been examined, or the loop would pass without having
        // proved anything.
        QVERIFY(checked > 0);
    }

    // The definitions store of each customer, fetched over the bus, offers every field its files list.
    void storesOfferEveryFileField_data()
    {
        QTest::addColumn<QString>("login");
        for (const char* login : { "demo", "torvin", "vissel", "drumm", "pellmark" })
            QTest::newRow(login) << QString::fromLatin1(login);
    }

    void storesOfferEveryFileField()
    {
        QFETCH(QString, login);
        StoreFixture fixture(false);
        // The row has a server and client of its own, so what one login fetches cannot show up in
        // the store of the next.
        QVERIFY(fixture.server.loadFixtureDirectory(fixtureFolder));
        // The session is opened on the server directly and then copied into the client's user,
        // which takes the place of a login. Session, user and customer are all set before the bus
        // connects and the fetch goes out.
        const QString session = fixture.server.openSession(login);
        const TestUser user = *fixture.server.sessionUser(session);
        fixture.sessionId = session;
        fixture.user->setSessionId(session);
        fixture.user->setUserId(user.userId);
        fixture.user->setCustomerId(user.customerId);
        fixture.connectBus();
        RecordStore records;
        MetadataDefinitionsStore definitions(&records);
        // The fetch is asynchronous. The store may be read only after it has settled, and a fatal
        // error reported on the way would make its content meaningless.
        QVERIFY(settle(definitions.actions.fetch.call(), 10000));
        QVERIFY(fixture.fatalErrors.isEmpty());
        QStringList offered;
        for (const DatabaseObject& definition : definitions.fetchAllForClass(QStringLiteral("File")))
            offered << definition.recordId();
        int files = 0;
        // The files are read from the server's own records and the definitions from the client's
        // store. A definition that the fetch leaves out therefore appears as an id that is missing
        // from "offered".
        for (const JsonObjectV2& file : fixture.server.records().records(QStringLiteral("File"))) {
            if (file.getString(QStringLiteral("customer")) != user.customerId)
                continue;
            ++files;
            for (const QString& id : file.getStrings(QStringLiteral("metadataDefinitions")))
                QVERIFY2(offered.contains(id), qPrintable(file.getString(QStringLiteral("name")) + u' ' + id));
        }
        // Requires a minimum of four files for the customer, so that a changed customer id or an
        // emptied fixture does not pass unnoticed.
        QVERIFY(files >= 4);
    }
};

// Supplies main() with an application object. The include after it is needed because the Q_OBJECT
// class is defined in this source file and its generated code must be compiled along with it.
QTEST_MAIN(TstDemoFixtures)
#include "tst_demo_fixtures.moc"
