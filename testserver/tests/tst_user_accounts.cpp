// User records and login accounts: the password a client sends, encoded, becomes the account's; the record never
// keeps it; a user without "admin" saves only his own record and never what decides his rights.
#include "demo_server.h"
#include "testserver/password_digest.h"
#include "testserver/test_server.h"

#include <QGuiApplication>
#include <QTest>
#include <QUrl>

namespace {

QString encoded(const QString& password)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(password, "!*'()").toBase64());
}

QByteArray ownRecord(Demo& demo, const QString& rid, const QString& key, const JsonValue& value)
{
    JsonObjectV2 stored = demo.server.records().record(rid).value_or(JsonObjectV2()).clone();
    stored.put(key, value);
    return stored.toUtf8();
}

} // namespace

class TstUserAccounts : public QObject
{
    Q_OBJECT

private slots:
    void passwordBecomesTheLogin_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("abc") << "abc";
        QTest::newRow("a b") << "a b";
        QTest::newRow("é") << QStringLiteral("é");
        QTest::newRow("unreserved marks") << "!~*'()";
        QTest::newRow("outer blanks") << "  pw  ";
        QTest::newRow("empty mark") << "--";
    }
    void passwordBecomesTheLogin()
    {
        QFETCH(QString, password);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const QByteArray body = ownRecord(demo, QStringLiteral("#25:1"), QStringLiteral("password"), encoded(password));
        QCOMPARE(demo.call(demo.login(QStringLiteral("torvin")), QStringLiteral("zv.user.persister.save"), body).status,
            QStringLiteral("ok"));
        QVERIFY(PasswordDigest::acceptsLogin(demo.server, QStringLiteral("torvin"), password));
        QVERIFY(!PasswordDigest::acceptsLogin(demo.server, QStringLiteral("torvin"), QStringLiteral("torvin")));
        QVERIFY(!demo.server.records().record(QStringLiteral("#25:1"))->containsKey(QStringLiteral("password")));
    }

    // A fixture's user record gives its password in clear text; the server keeps only a digest, as the login's, and
    // neither the record nor any answer holds it.
    void fixturePasswordIsOnlyADigest()
    {
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        for (const char* rid : { "#25:1900", "#25:1901" })
            QVERIFY2(!demo.server.records().record(QLatin1String(rid))->containsKey(QStringLiteral("password")), rid);
        QVERIFY(PasswordDigest::acceptsLogin(demo.server, QStringLiteral("Lotte Bakker"), QStringLiteral("geheim")));
        const TestUser* lotte = demo.server.findUserByName(QStringLiteral("Lotte Bakker"));
        QVERIFY(
            lotte && lotte->password != QLatin1String("geheim") && !lotte->password.contains(QLatin1String("geheim")));
        QCOMPARE(lotte->userId, QStringLiteral("#25:1901"));
        const Reply read = demo.call(demo.login(QStringLiteral("demo")),
            QStringLiteral("zv.user.persister.get.user.by.id"), quoted("{'user':'#25:1901'}"));
        QCOMPARE(read.status, QStringLiteral("ok"));
        QVERIFY(!read.result.toObject().containsKey(QStringLiteral("password")));
    }

    // A user record saved through the generic persister gives its password to the login as well, never to the record.
    void genericSaveKeepsNoPassword()
    {
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const QByteArray body
            = ownRecord(demo, QStringLiteral("#25:1"), QStringLiteral("password"), encoded(QStringLiteral("nieuw")));
        QCOMPARE(
            demo.call(demo.login(QStringLiteral("demo")), QStringLiteral("zv.generic.persister.save"), body).status,
            QStringLiteral("ok"));
        QVERIFY(!demo.server.records().record(QStringLiteral("#25:1"))->containsKey(QStringLiteral("password")));
        QVERIFY(PasswordDigest::acceptsLogin(demo.server, QStringLiteral("torvin"), QStringLiteral("nieuw")));
    }

    void newUserLogsInByName()
    {
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        JsonObjectV2 user = JsonObjectV2::fromJsonString(QStringLiteral(R"({"name":"Nina","customer":"#21:0","active":1})"));
        user.put(QStringLiteral("password"), encoded(QStringLiteral("zon & zee")));
        const Reply reply = demo.call(demo.login(QStringLiteral("demo")), QStringLiteral("zv.user.persister.create"), user.toUtf8());
        QCOMPARE(reply.status, QStringLiteral("ok"));
        QVERIFY(PasswordDigest::acceptsLogin(demo.server, QStringLiteral("Nina"), QStringLiteral("zon & zee")));
        const QString rid = JsonObjectV2(reply.result).getString(QStringLiteral("user"));
        QVERIFY(!demo.server.records().record(rid)->containsKey(QStringLiteral("password")));
    }

    // A password that is not in the clients' form is refused, and nothing changes.
    void unencodedPasswordIsRefused_data()
    {
        QTest::addColumn<QString>("password");
        QTest::newRow("no Base64") << "geheim!";
        QTest::newRow("unescaped blank inside") << QString::fromLatin1(QByteArray("a b").toBase64());
        QTest::newRow("broken escape") << QString::fromLatin1(QByteArray("%C3").toBase64());
    }
    void unencodedPasswordIsRefused()
    {
        QFETCH(QString, password);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const QByteArray body = ownRecord(demo, QStringLiteral("#25:1"), QStringLiteral("password"), password);
        QCOMPARE(demo.call(demo.login(QStringLiteral("torvin")), QStringLiteral("zv.user.persister.save"), body).status,
            QStringLiteral("error"));
        QVERIFY(PasswordDigest::acceptsLogin(demo.server, QStringLiteral("torvin"), QStringLiteral("torvin")));
    }

    void ownRecordKeepsItsRights_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("status");
        QTest::newRow("e-mail") << "email" << "t@voorbeeld.nl" << "ok";
        QTest::newRow("customer") << "customer" << "#21:0" << "denied";
        QTest::newRow("active") << "active" << "0" << "denied";
    }
    void ownRecordKeepsItsRights()
    {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, status);
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        const JsonValue v = key == QLatin1String("active") ? JsonValue(qint64(value.toInt())) : JsonValue(value);
        const QByteArray body = ownRecord(demo, QStringLiteral("#25:1"), key, v);
        QCOMPARE(demo.call(demo.login(QStringLiteral("torvin")), QStringLiteral("zv.user.persister.save"), body).status,
            status);
    }
};

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TstUserAccounts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_user_accounts.moc"
