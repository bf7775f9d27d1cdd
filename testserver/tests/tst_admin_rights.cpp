// The administration rights of the loopback server: what a session without an "admin" group is refused, what the
// login's defaults and one's own settings still may do, and writes to another customer's records.
#include "demo_server.h"
#include "testserver/test_server.h"

#include <QGuiApplication>
#include <QTest>

namespace {

// The stored record with a change, as a client saves it.
QByteArray changed(Demo& demo, const QString& rid, const QString& key = {}, const JsonValue& value = {})
{
    // The change goes into a clone, so the store keeps its own record. An unknown id gives an
    // empty object, and an empty key sends the record as stored.
    JsonObjectV2 stored = demo.server.records().record(rid).value_or(JsonObjectV2()).clone();
    if (!key.isEmpty())
        stored.put(key, value);
    return stored.toUtf8();
}

} // namespace

// Qt Test runs each test once per row of the slot with the same name and "_data". Each run builds
// its own Demo, so a write in one row cannot change the outcome of another.
class TstAdminRights : public QObject
{
    Q_OBJECT

private slots:
    // Each row is one request: who sends it, the address, the body and the status expected in the
    // reply. The bodies come from a Demo of this function, while requests() sends them to a second
    // one loaded from the same fixtures, so ids and versions agree.
    void requests_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("status");

        Demo demo;
        // The bodies are made from these fixtures, so a failed load ends the table before its
        // first row.
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const auto row = [](const char* tag, const char* user, const char* address, const QByteArray& body,
                             const char* status) {
            QTest::newRow(tag) << QString::fromLatin1(user) << QString::fromLatin1(address) << body
                               << QString::fromLatin1(status);
        };
        // Refused to a session without an administrator's group.
        row("torvin creates a user", "torvin", "zv.user.persister.create",
            quoted("{'name':'Nieuw','customer':'#21:1','active':1}"), "denied");
        // His own record, which he may otherwise save. The group list differs from the stored one,
        // and that alone brings the refusal in userSave.
        row("torvin gives himself a group", "torvin", "zv.user.persister.save",
            changed(demo, QStringLiteral("#25:1"), QStringLiteral("userGroups"), JsonValue::list({ JsonValue("#27:10") })),
            "denied");
        // The "@rid" is not the session's user, so a harmless change of the address is refused as
        // well.
        row("torvin saves another user", "torvin", "zv.user.persister.save",
            changed(demo, QStringLiteral("#25:10"), QStringLiteral("email"), QStringLiteral("x@example.com")), "denied");
        // Would turn the value of an existing group into "admin", the value that gives
        // administration rights.
        row("torvin saves a group", "torvin", "zv.user.group.persister.save",
            changed(demo, QStringLiteral("#27:10"), QStringLiteral("value"), QStringLiteral("admin")), "denied");
        row("torvin saves his customer", "torvin", "zv.customer.persister.save",
            changed(demo, QStringLiteral("#21:1"), QStringLiteral("userGroups"), JsonValue::list({ JsonValue("admin") })),
            "denied");
        row("torvin creates a customer", "torvin", "zv.customer.persister.create", quoted("{'name':'Eigen','active':1}"),
            "denied");
        row("torvin saves a definition", "torvin", "zv.metadata.definition.persister.save",
            changed(demo, QStringLiteral("#33:2"), QStringLiteral("sortKey"), QStringLiteral("Z99")), "denied");
        // Save and rename are separate addresses that write the same kind of record, so each has
        // its own row.
        row("torvin renames a definition", "torvin", "zv.metadata.definition.persister.rename",
            changed(demo, QStringLiteral("#33:0"), QStringLiteral("name"), QStringLiteral("actie")), "denied");
        row("torvin saves an import definition", "torvin", "zv.import.definition.persister.save",
            changed(demo, QStringLiteral("#34:10"), QStringLiteral("active"), 0), "denied");
        // The "user" key asks for somebody else's settings. The same address with an empty body is
        // expected to answer ok further down.
        row("torvin lists another user's settings", "torvin", "zv.user.setting.persister.get.usersetting.ids",
            quoted("{'user':'#25:10'}"), "denied");
        row("torvin reads another user's setting", "torvin", "zv.user.setting.persister.get.usersetting.by.id",
            quoted("{'userSetting':'#40:0'}"), "denied");
        row("torvin saves another user's setting", "torvin", "zv.user.setting.persister.save",
            changed(demo, QStringLiteral("#40:0"), QStringLiteral("value"), QStringLiteral("tile")), "denied");
        // The record sent names torvin as its owner while the stored one belongs to somebody else.
        // A check that looked at the sent owner alone would let him take the setting.
        row("torvin takes another user's setting", "torvin", "zv.user.setting.persister.save",
            changed(demo, QStringLiteral("#40:0"), QStringLiteral("user"), QStringLiteral("#25:1")), "denied");
        row("torvin deletes another user's setting", "torvin", "zv.user.setting.persister.delete.user.setting.by.id",
            quoted("{'userSetting':'#40:0'}"), "denied");
        // One generic address saves records of several classes. These four rows send a user, a
        // customer, a group and a definition through it and expect the refusals of the classes'
        // own addresses. Even his own account, which the user address lets him save, is refused
        // here.
        row("torvin saves a user generically", "torvin", "zv.generic.persister.save",
            changed(demo, QStringLiteral("#25:1"), QStringLiteral("active"), 1), "denied");
        row("torvin saves a customer generically", "torvin", "zv.generic.persister.save",
            changed(demo, QStringLiteral("#21:1"), QStringLiteral("orderPrefix"), QStringLiteral("XX")), "denied");
        row("torvin saves a group generically", "torvin", "zv.generic.persister.save",
            changed(demo, QStringLiteral("#27:10"), QStringLiteral("metadataDefinitions"), JsonValue::list({})), "denied");
        row("torvin saves a definition generically", "torvin", "zv.generic.persister.save",
            changed(demo, QStringLiteral("#33:2"), QStringLiteral("userGroups"), JsonValue::list({})), "denied");
        // Another customer's records, whatever the session's groups.
        row("torvin creates a group of the maker", "torvin", "zv.user.group.persister.create",
            quoted("{'name':'Indringers','value':'x','customer':'#21:0','active':1}"), "denied");
        row("torvin saves a file of the maker", "torvin", "zv.generic.persister.save",
            changed(demo, QStringLiteral("#31:1500"), QStringLiteral("name"), QStringLiteral("weg.pdf")), "denied");
        // The stored file is his own and the sent copy names customer #21:0, so the customer has
        // to be checked on both the stored and the sent record.
        row("torvin moves his file to the maker", "torvin", "zv.generic.persister.save",
            changed(demo, QStringLiteral("#31:0"), QStringLiteral("customer"), QStringLiteral("#21:0")), "denied");
        // An administrator's group counts within his own customer: the same kind of save is
        // expected to be ok for demo, and drumm.admin may save customer #21:3.
        row("drumm admin saves a Torvin user", "drumm.admin", "zv.user.persister.save",
            changed(demo, QStringLiteral("#25:1"), QStringLiteral("email"), QStringLiteral("y@example.com")), "denied");
        // Adding a customer takes more than an administrator's group, since demo gets ok for the
        // same address.
        row("drumm admin creates a customer", "drumm.admin", "zv.customer.persister.create",
            quoted("{'name':'Eigen','active':1}"), "denied");
        // Goes to the delete address, with a setting that is not the session's own.
        row("vissel saves another customer's setting", "vissel", "zv.user.setting.persister.delete.user.setting.by.id",
            quoted("{'userSetting':'#40:1900'}"), "denied");
        // What the login's defaults and one's own settings do stays open.
        row("torvin creates a definition", "torvin", "zv.metadata.definition.persister.create",
            quoted("{'name':'eigenveld','customer':'#21:1','active':1,'inputType':'TextInput'}"), "ok");
        row("torvin creates a group", "torvin", "zv.user.group.persister.create",
            quoted("{'name':'Eigen groep','value':'eigen','customer':'#21:1','active':1}"), "ok");
        // Replaces the list of definitions and leaves the other keys as stored. What happens when
        // other keys change too is the subject of groupExtensionChangesOnlyItsDefinitions.
        row("torvin extends a group", "torvin", "zv.user.group.persister.save.with.updated.metadatadefinitions",
            changed(demo, QStringLiteral("#27:10"), QStringLiteral("metadataDefinitions"),
                JsonValue::list({ JsonValue("#33:0"), JsonValue("#33:2") })),
            "ok");
        // Groups, "active" and customer go back as stored, so the comparisons in userSave find no
        // difference and the changed e-mail address is saved.
        row("torvin saves his own account", "torvin", "zv.user.persister.save",
            changed(demo, QStringLiteral("#25:1"), QStringLiteral("email"), QStringLiteral("x@example.com")), "ok");
        // Without a "user" key the request is about the session's own settings.
        row("torvin lists his settings", "torvin", "zv.user.setting.persister.get.usersetting.ids", "{}", "ok");
        row("torvin saves a setting of his own", "torvin", "zv.user.setting.persister.create",
            quoted("{'name':'weergave','value':'tile','active':1}"), "ok");
        // Administrators.
        row("demo creates a user", "demo", "zv.user.persister.create",
            quoted("{'name':'Nieuwe collega','customer':'#21:0','active':1}"), "ok");
        row("demo creates a customer", "demo", "zv.customer.persister.create", quoted("{'name':'Nieuwe klant','active':1}"),
            "ok");
        // Crosses from one customer to another, the step refused to drumm.admin for this same
        // record.
        row("demo saves a Torvin user", "demo", "zv.user.persister.save",
            changed(demo, QStringLiteral("#25:1"), QStringLiteral("email"), QStringLiteral("t@example.com")), "ok");
        row("demo lists another user's settings", "demo", "zv.user.setting.persister.get.usersetting.ids",
            quoted("{'user':'#25:1901'}"), "ok");
        row("demo deletes another user's setting", "demo", "zv.user.setting.persister.delete.user.setting.by.id",
            quoted("{'userSetting':'#40:1902'}"), "ok");
        // The positive side of the drumm.admin refusals: his own customer and a definition he may
        // manage.
        row("drumm admin saves his customer", "drumm.admin", "zv.customer.persister.save",
            changed(demo, QStringLiteral("#21:3"), QStringLiteral("orderPrefix"), QStringLiteral("DM")), "ok");
        row("drumm admin saves a definition", "drumm.admin", "zv.metadata.definition.persister.save",
            changed(demo, QStringLiteral("#33:53"), QStringLiteral("sortKey"), QStringLiteral("C99")), "ok");
    }

    // The extension of a group's definitions, open to every session for the defaults a login loads, stores the
    // definitions it is sent and nothing else of the record: a group's value never becomes "admin" this way.
    void groupExtensionChangesOnlyItsDefinitions_data()
    {
        // Each row changes one key next to the definitions. The first three overwrite keys a group
        // has; the last adds a key that must not appear in the store.
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::newRow("value made admin") << "value"
                                          << "admin";
        QTest::newRow("renamed") << "name"
                                 << "Beheer";
        QTest::newRow("moved to the maker") << "customer"
                                            << "#21:0";
        QTest::newRow("a key of its own") << "rechten"
                                          << "alles";
    }

    // The unwanted change travels with a valid list of definitions, so the call has to answer ok
    // and drop the change, not refuse it.
    void groupExtensionChangesOnlyItsDefinitions()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const QString group = QStringLiteral("#27:10");
        // A read is a copy, so this keeps the state from before the call and can be compared
        // afterwards.
        const JsonObjectV2 before = *demo.server.records().record(group);
        JsonObjectV2 sent = before.clone();
        sent.put(key, value);
        const JsonValue extended = JsonValue::list({ JsonValue("#33:0"), JsonValue("#33:2") });
        sent.put(QStringLiteral("metadataDefinitions"), extended);
        const QString torvin = demo.login(QStringLiteral("torvin"));
        QCOMPARE(demo.call(torvin, QStringLiteral("zv.user.group.persister.save.with.updated.metadatadefinitions"),
                         sent.toUtf8())
                     .status,
            QStringLiteral("ok"));
        const JsonObjectV2 after = *demo.server.records().record(group);
        // The stored list has to match the sent one in order as well as in content.
        QCOMPARE(after.getStrings(QStringLiteral("metadataDefinitions")), (QStringList { "#33:0", "#33:2" }));
        // The definitions were compared above and the version may rise with the write; every other
        // key must have its old text form.
        for (const QString& kept : before.keys()) {
            if (kept != QLatin1String("metadataDefinitions") && kept != QLatin1String("@version"))
                QCOMPARE(after[kept].textForm(), before[kept].textForm());
        }
        // The loop walks the keys of the old record, so a key that was added would slip past it.
        // This line catches the "rechten" row.
        QVERIFY(!after.containsKey(QStringLiteral("rechten")));
        // Had the value "admin" taken effect, this session would now pass as an administrator.
        // Creating a user must still be refused.
        QCOMPARE(demo.call(torvin, QStringLiteral("zv.user.persister.create"),
                         quoted("{'name':'Nieuw','customer':'#21:1','active':1}"))
                     .status,
            QStringLiteral("denied"));
    }

    // Sends one row to a fresh server and compares the status, then looks at the store if the call
    // was refused.
    void requests()
    {
        QFETCH(QString, user);
        QFETCH(QString, address);
        QFETCH(QByteArray, body);
        QFETCH(QString, status);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        // Bodies of creates, and those that name a record under another key such as "userSetting",
        // have no "@rid". For them the status is the whole check.
        const QString rid = JsonObjectV2::fromJsonUtf8(body).getString(QStringLiteral("@rid"));
        // Read before the call. The whole record is kept as bytes, "@version" included, so a
        // refused save that merely raised the version would fail the comparison too.
        const QByteArray before = rid.isEmpty() ? QByteArray() : demo.server.records().record(rid).value_or(JsonObjectV2()).toUtf8();
        // login() opens the session that the request is sent with, so the rights tested are those
        // of the row's user.
        QCOMPARE(demo.call(demo.login(user), address, body).status, status);
        // A refused call changes nothing.
        if (status == QLatin1String("denied") && !rid.isEmpty())
            QCOMPARE(demo.server.records().record(rid).value_or(JsonObjectV2()).toUtf8(), before);
    }
};

int main(int argc, char** argv)
{
    // The application object has to exist before the tests run, because Demo::call may wait in the
    // event loop for a reply.
    QGuiApplication app(argc, argv);
    TstAdminRights test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_admin_rights.moc"
