// What the loopback server checks of a metadata definition: its input type, a name unique per customer, settings
// and input validation that read as JSON objects; and that the checks guard its writes as they guard Validate.
#include "demo_server.h"
#include "testserver/test_server.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// Collects the pointers from result.objects[].instance.pointer in the order reported. A result
// that is no object gives an empty list, the same as a report without entries, so validate()
// compares the status too.
QStringList pointersOf(const Reply& reply)
{
    QStringList pointers;
    if (!reply.result.isMapLike())
        return pointers;
    for (const JsonObjectV2& entry : JsonObjectV2(reply.result).getObjects(QStringLiteral("objects")))
        pointers << entry.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
    return pointers;
}

// A new definition of the maker's customer with the changes (a JSON object in quoted() form) over it.
QByteArray definition(const char* changes)
{
    // The base record passes all the rules, so a row's errors come from its own changes.
    JsonObjectV2 record = JsonObjectV2::fromJsonUtf8(
        quoted("{'@class':'MetadataDefinition','name':'nieuwVeld','customer':'#21:0','active':1,'inputType':'TextInput'}"));
    // Sent as JSON text inside a string; the row "settings as an object" covers the other accepted
    // form.
    record.put(QStringLiteral("settings"), QString::fromUtf8(quoted("{'emptyAllowed':true}")));
    record.put(QStringLiteral("inputValidation"), QStringLiteral("{}"));
    const JsonObjectV2 overrides = JsonObjectV2::fromJsonUtf8(quoted(changes));
    // An override replaces the whole value of its key, and a null is sent as null instead of
    // removing the key.
    for (const auto& [key, value] : overrides.entries())
        record.put(key, value);
    return record.toUtf8();
}

} // namespace

// validate() tests the report by itself, and writes() tests that the same rules stop creates,
// saves and renames.
class TstDefinitionRules : public QObject
{
    Q_OBJECT

private slots:
    void validate_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QStringList>("pointers");
        QTest::newRow("valid") << definition("{}") << QStringList();
        QTest::newRow("settings as an object") << definition("{'settings':{'readOnly':true}}") << QStringList();
        QTest::newRow("unknown input type") << definition("{'inputType':'PersistTime'}") << QStringList { "/inputType" };
        QTest::newRow("no input type") << definition("{'inputType':null}") << QStringList { "/inputType" };
        QTest::newRow("the customer's name taken") << definition("{'name':'name'}") << QStringList { "/name" };
        // The counterpart of the row before: a name counts as taken within one customer, so
        // another customer's field does not block it.
        QTest::newRow("the name of another customer's field")
            << definition("{'name':'campagne'}") << QStringList();
        // With its "@rid" the record is known as the holder of the name, so it does not clash with
        // itself.
        QTest::newRow("its own name") << definition("{'@rid':'#33:20','name':'name'}") << QStringList();
        QTest::newRow("blank name") << definition("{'name':'  '}") << QStringList { "/name" };
        QTest::newRow("settings not JSON") << definition("{'settings':'{emptyAllowed'}") << QStringList { "/settings" };
        // Valid JSON, but a list where an object is required.
        QTest::newRow("input validation a list")
            << definition("{'inputValidation':'[1,2]'}") << QStringList { "/inputValidation" };
        // All errors are reported in one reply, and the lists are compared in order: name, input
        // type, settings.
        QTest::newRow("three at once") << definition("{'name':'name','inputType':'x','settings':7}")
                                       << QStringList { "/name", "/inputType", "/settings" };
    }
    void validate()
    {
        QFETCH(QByteArray, record);
        QFETCH(QStringList, pointers);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        // The record is already JSON text, so it can be set into the request as it is.
        QByteArray body = "{\"object\":" + record + ",\"locale\":\"en_US\",\"_withSource\":false}";
        const Reply reply = demo.call(demo.login(QStringLiteral("demo")), QStringLiteral("zv.metadata.definition.persister.validate"), body);
        // The expected status follows from the row: no pointers means ok, one or more means
        // invalid.
        QCOMPARE(reply.status, pointers.isEmpty() ? QStringLiteral("ok") : QStringLiteral("invalid"));
        QCOMPARE(pointersOf(reply), pointers);
    }

    // Writes that break the rules are refused with the report and change nothing; rights come first.
    void writes_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("status");
        QTest::newRow("create with an unknown type") << "demo" << "zv.metadata.definition.persister.create"
                                                     << definition("{'inputType':'Nope'}") << "invalid";
        QTest::newRow("create valid") << "demo" << "zv.metadata.definition.persister.create" << definition("{}") << "ok";
        QTest::newRow("save with settings that are no object")
            << "demo" << "zv.metadata.definition.persister.save"
            << definition("{'@rid':'#33:20','name':'name','settings':'[]'}") << "invalid";
        // Record #33:20 asks for "active", a name that another definition of the customer has.
        QTest::newRow("rename to a taken name") << "demo" << "zv.metadata.definition.persister.rename"
                                                << definition("{'@rid':'#33:20','name':'active'}") << "invalid";
        // The input type is wrong as well. The answer "denied" instead of "invalid" shows that
        // rights are checked before the rules.
        QTest::newRow("a non-administrator's save is denied first")
            << "torvin" << "zv.metadata.definition.persister.save"
            << definition("{'@rid':'#33:2','customer':'#21:1','name':'name','inputType':'Nope'}") << "denied";
    }
    void writes()
    {
        QFETCH(QString, user);
        QFETCH(QString, address);
        QFETCH(QByteArray, record);
        QFETCH(QString, status);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const QString rid = JsonObjectV2::fromJsonUtf8(record).getString(QStringLiteral("@rid"));
        // A create has no id and thus no version to compare; the 0 is never read.
        const qint64 before = rid.isEmpty() ? 0 : demo.version(rid);
        // Counts the definitions so that a refused create which stored a record anyway is noticed.
        const qsizetype count = demo.server.records().records(QStringLiteral("MetadataDefinition")).size();
        QCOMPARE(demo.call(demo.login(user), address, record).status, status);
        // What follows holds for refused writes; an accepted one is meant to change the store.
        if (status == QLatin1String("ok"))
            return;
        if (!rid.isEmpty())
            QCOMPARE(demo.version(rid), before);
        QCOMPARE(demo.server.records().records(QStringLiteral("MetadataDefinition")).size(), count);
    }
};

int main(int argc, char** argv)
{
    // Created before the tests, whose calls may wait in the event loop.
    QGuiApplication app(argc, argv);
    TstDefinitionRules test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_definition_rules.moc"
