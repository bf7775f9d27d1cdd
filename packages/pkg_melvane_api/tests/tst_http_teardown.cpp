#include "pkg_melvane_api/services/platform/http_client.h"
#include "testserver/test_server.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QTest>

// Each test makes and ends an application of its own: what is checked happens in its destructor.
class TstHttpTeardown : public QObject
{
    Q_OBJECT

private slots:
    // The GUI thread's network manager goes before the application's own children and teardown: deleted with them,
    // after that teardown, it could not end its HTTP thread's work on a request still under way.
    void guiThreadManagerGoesFirst()
    {
        bool childrenGoing = false;
        bool managerGone = false;
        bool managerFirst = false;
        {
            int argc = 1;
            char name[] = "tst_http_teardown";
            char* argv[] = { name, nullptr };
            QCoreApplication application(argc, argv);
            // Made before the manager, so it would go before it among the application's children.
            auto* earlier = new QObject(&application);
            connect(earlier, &QObject::destroyed, [&childrenGoing] { childrenGoing = true; });
            {
                TestServer server;
                QVERIFY(server.listen());
                QFuture<HttpResponse> answer
                    = HttpClient::get(HttpClient::rawUrl(server.restUrl() + QStringLiteral("/api/version")));
                QVERIFY(QTest::qWaitFor([&answer] { return answer.isFinished(); }, 5000));
                QCOMPARE(answer.result().statusCode, 200);
            }
            const QList<QNetworkAccessManager*> managers = application.findChildren<QNetworkAccessManager*>();
            QCOMPARE(managers.size(), 1);
            connect(managers.first(), &QObject::destroyed, [&] {
                managerGone = true;
                managerFirst = !childrenGoing;
            });
        }
        QVERIFY(managerGone);
        QVERIFY(managerFirst);
    }
};

QTEST_APPLESS_MAIN(TstHttpTeardown)
#include "tst_http_teardown.moc"
