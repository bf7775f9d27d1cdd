// Who may list, read and change the orders of the shop on the loopback server: the office (a group "admin", "dev"
// or "manager") sees and processes every user's carts of its customer; everyone else only their own.
#include "demo_server.h"
#include "testserver/test_server.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QTest>

namespace {

// The body is the whole stored cart with a single key replaced, so nothing in the request itself
// tells which key the caller altered.
QByteArray changed(Demo& demo, const QString& rid, const QString& key, const JsonValue& value)
{
    // The new value is put on a clone, so that the body differs from the record the server still
    // holds. An id that is not in the store gives an empty object here, where dereferencing an
    // empty optional would be undefined.
    JsonObjectV2 stored = demo.server.records().record(rid).value_or(JsonObjectV2()).clone();
    stored.put(key, value);
    return stored.toUtf8();
}

// The cart unprocessed, and finalized when placing.
QByteArray placed(Demo& demo, const QString& rid, bool placing)
{
    JsonObjectV2 stored = demo.server.records().record(rid).value_or(JsonObjectV2()).clone();
    stored.put(QStringLiteral("processed"), JsonValue(false));
    // When not placing, "finalized" goes out as it is stored, so the two bodies built for #35:3704
    // can differ in this key alone.
    if (placing)
        stored.put(QStringLiteral("finalized"), JsonValue(true));
    return stored.toUtf8();
}

// Reads the ids without looking at the reply's status, so callers have to check that an expected
// id is among them.
QStringList idsOf(const Reply& reply)
{
    return JsonObjectV2(reply.result).getStrings(QStringLiteral("ids"));
}

} // namespace

// Each test function, and each data row, builds a Demo of its own. A save that succeeds in one row
// therefore cannot change the carts that the next row starts from.
class TstShopOrderRights : public QObject
{
    Q_OBJECT

private slots:
    void requests_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("status");

        // This Demo only supplies the stored carts from which the bodies are built. requests()
        // sends them to another Demo, so both must hold the same records.
        Demo demo;
        QVERIFY2(demo.loaded, qPrintable(demo.error));
        // Values are streamed in the order of the addColumn calls above, and their types must
        // match: three QStrings and, in third place, a QByteArray.
        const auto row = [](const char* tag, const char* user, const char* address, const QByteArray& body,
                             const char* status) {
            QTest::newRow(tag) << QString::fromLatin1(user) << QString::fromLatin1(address) << body
                               << QString::fromLatin1(status);
        };
        // ann.dewit holds no office group; Bram Vos (#25:11) is another user of Torvin's, torvin one of its managers.
        row("Ann lists Bram's carts", "ann.dewit", "zv.shop.cart.persister.get.shop.cart.ids",
            quoted("{'customer':'#21:1','user':'#25:11','count':500}"), "denied");
        // The body names #25:10, Ann's own id, beside a cart of Bram's. The denial must therefore
        // follow from the cart's owner and not from the user named in the request.
        row("Ann reads Bram's order", "ann.dewit", "zv.shop.cart.persister.get.shop.cart.by.id",
            quoted("{'customer':'#21:1','user':'#25:10','shopCart':'#35:3702'}"), "denied");
        // This request carries no user at all, which leaves the cart as the one thing to judge by.
        row("Ann reads the logs of Bram's order", "ann.dewit", "zv.shop.cart.persister.get.shop.cart.logs.by.id",
            quoted("{'customer':'#21:1','shopCart':'#35:3702'}"), "denied");
        // #35:3700 is Ann's own cart, so owning it is not enough to set "processed".
        row("Ann processes her own order", "ann.dewit", "zv.shop.cart.persister.save",
            changed(demo, QStringLiteral("#35:3700"), QStringLiteral("processed"), JsonValue(true)), "denied");
        // The same cart takes a new "reference" from Ann further down, so here it is the key that
        // is refused.
        row("Ann asks for the processed mail", "ann.dewit", "zv.shop.cart.persister.save",
            changed(demo, QStringLiteral("#35:3704"), QStringLiteral("sendProcessedMail"), JsonValue(true)), "denied");
        // Clearing "processed" is accepted because "finalized" is set in the same save; the next
        // row sends the first without the second and is denied.
        row("Ann places her set-back cart as a new order", "ann.dewit", "zv.shop.cart.persister.save",
            placed(demo, QStringLiteral("#35:3704"), true), "ok");
        row("Ann unprocesses her set-back cart without placing it", "ann.dewit", "zv.shop.cart.persister.save",
            placed(demo, QStringLiteral("#35:3704"), false), "denied");
        // The keys set are those of the accepted row for #35:3704, but the cart is another. The
        // answer thus depends on the stored cart as well as on the body.
        row("Ann unprocesses her placed order", "ann.dewit", "zv.shop.cart.persister.save",
            placed(demo, QStringLiteral("#35:3701"), true), "denied");
        // A plain "reference" is refused on Bram's cart, while the same key and value pass on
        // Ann's own cart in the next row.
        row("Ann changes Bram's order", "ann.dewit", "zv.shop.cart.persister.save",
            changed(demo, QStringLiteral("#35:3702"), QStringLiteral("reference"), JsonValue(QStringLiteral("x"))),
            "denied");
        row("Ann changes her own reference", "ann.dewit", "zv.shop.cart.persister.save",
            changed(demo, QStringLiteral("#35:3704"), QStringLiteral("reference"), JsonValue(QStringLiteral("x"))),
            "ok");
        // The user in the body is #25:1 and the cart belongs to #25:10, so the office need not
        // name the owner to read an order.
        row("torvin, a manager, reads Ann's order", "torvin", "zv.shop.cart.persister.get.shop.cart.by.id",
            quoted("{'customer':'#21:1','user':'#25:1','shopCart':'#35:3700'}"), "ok");
        // The body equals the one Ann was denied; only the session differs.
        row("torvin, a manager, processes Ann's order", "torvin", "zv.shop.cart.persister.save",
            changed(demo, QStringLiteral("#35:3700"), QStringLiteral("processed"), JsonValue(true)), "ok");
        row("demo reads Ann's order at Torvin", "demo", "zv.shop.cart.persister.get.shop.cart.by.id",
            quoted("{'customer':'#21:1','user':'#25:0','shopCart':'#35:3700'}"), "ok");
        row("demo processes Ann's order", "demo", "zv.shop.cart.persister.save",
            changed(demo, QStringLiteral("#35:3700"), QStringLiteral("processed"), JsonValue(true)), "ok");
    }
    void requests()
    {
        QFETCH(QString, user);
        QFETCH(QString, address);
        QFETCH(QByteArray, body);
        QFETCH(QString, status);
        Demo demo;
        // login() gives the session that the request runs under, so the rights tested are those of
        // this user, whatever user the body names.
        const Reply reply = demo.call(demo.login(user), address, body);
        QCOMPARE(reply.status, status);
    }

    // Without a user the office lists every user's carts, everyone else his own.
    void listWithoutUser()
    {
        Demo demo;
        // The user is present but empty, and Ann and the office send the very same bytes.
        const QByteArray body = quoted("{'customer':'#21:1','user':'','count':500}");
        const QStringList own = idsOf(demo.call(
            demo.login(QStringLiteral("ann.dewit")), QStringLiteral("zv.shop.cart.persister.get.shop.cart.ids"), body));
        // This must come before the loop, which would pass on an empty list without comparing
        // anything.
        QVERIFY(own.contains(QStringLiteral("#35:3700")));
        for (const QString& id : own)
            QCOMPARE(demo.server.records().record(id)->getString(QStringLiteral("user")), QStringLiteral("#25:10"));
        for (const char* office : { "demo", "torvin" }) {
            const QStringList all = idsOf(demo.call(demo.login(QString::fromLatin1(office)),
                QStringLiteral("zv.shop.cart.persister.get.shop.cart.ids"), body));
            // The carts have different owners, among them Ann's #35:3700 and Bram's #35:3702.
            // Further carts in the list do no harm, and the message names user and cart, as
            // fourteen checks share this line.
            for (const char* id : { "#35:0", "#35:3700", "#35:3701", "#35:3702", "#35:3703", "#35:3704", "#35:3705" })
                QVERIFY2(all.contains(QString::fromLatin1(id)),
                    qPrintable(QStringLiteral("%1 %2").arg(QString::fromLatin1(office), QString::fromLatin1(id))));
        }
    }

    // A stored cart carries its owner's name and the time of its last change, whoever saved it.
    void savedCartsNameTheirUserAndTime_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("cart");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("owner");
        QTest::newRow("torvin places his order") << "torvin"
                                                 << "#35:0"
                                                 << "finalized"
                                                 << "torvin";
        QTest::newRow("the office processes Ann's order") << "demo"
                                                          << "#35:3700"
                                                          << "processed"
                                                          << "Ann de Wit";
    }
    void savedCartsNameTheirUserAndTime()
    {
        QFETCH(QString, user);
        QFETCH(QString, cart);
        QFETCH(QString, key);
        QFETCH(QString, owner);
        Demo demo;
        // Taken before the save, so that a time left from an earlier change is too old to pass.
        // The comparison below is >=, since the save may fall in the same millisecond.
        const qint64 before = QDateTime::currentMSecsSinceEpoch();
        JsonObjectV2 body = JsonObjectV2::fromJsonUtf8(changed(demo, cart, key, JsonValue(true)));
        // The client sends the name of whoever saves. In the office row that is "demo", while "Ann
        // de Wit" must end up in the store, so the server may not keep what it was sent.
        body.put(QStringLiteral("__username"), user);
        const Reply reply = demo.call(demo.login(user), QStringLiteral("zv.shop.cart.persister.save"), body.toUtf8());
        QCOMPARE(reply.status, QStringLiteral("ok"));
        // Read from the store and not from the reply, as it is the saved cart that counts.
        const JsonObjectV2 stored = *demo.server.records().record(cart);
        QCOMPARE(stored.getString(QStringLiteral("__username")), owner);
        QVERIFY(stored.getInteger(QStringLiteral("_persistTime")) >= before);
    }

    // The logs of an order: what the server generates, then the stored ones.
    void logsOfAnOrder()
    {
        Demo demo;
        const Reply reply = demo.call(demo.login(QStringLiteral("demo")),
            QStringLiteral("zv.shop.cart.persister.get.shop.cart.logs.by.id"), quoted("{'customer':'#21:1','shopCart':'#35:3700'}"));
        QCOMPARE(reply.status, QStringLiteral("ok"));
        const JsonObjectV2 logs = JsonObjectV2(reply.result).getJsonObject(QStringLiteral("object"));
        // Lists are compared, so the order of the keys matters too: the two generated logs come
        // first, then the two stored ones.
        QCOMPARE(logs.keys(), (QStringList { "order", "delivery", "Drukproef", "Productie" }));
        QVERIFY(logs.getString(QStringLiteral("Drukproef")).contains(QStringLiteral("![Proef](https://")));
    }
};

// The application object must exist before the test runs. The result of qExec becomes the exit
// code, which is how a test runner learns of a failure.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    TstShopOrderRights test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shop_order_rights.moc"
