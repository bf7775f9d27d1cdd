#include "client_fixture.h"

#include "pkg_melvane_api/io/vertx_rest_exchange.h"
#include "pkg_melvane_api/services/api_version_service.h"
#include "pkg_melvane_api/services/authentication_service.h"
#include "pkg_melvane_api/services/desktop_configuration_service.h"
#include "pkg_melvane_api/services/platform/http_client.h"

#include <QBuffer>
#include <QTest>

// Login, password reset and version over HTTP, against the loopback server.
// The answer to an upload is held to the limit its caller names.
constexpr qint64 uploadAnswerLimit = 4096;

class TestHttpServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false")); }

    void init()
    {
        m = std::make_unique<ClientFixture>();
        m->server.addUser({ QStringLiteral("jan de/vries"), QStringLiteral("wächter+?/"), QStringLiteral("j@x.nl"),
            QStringLiteral("#5:2"), QStringLiteral("#3:2"), QStringLiteral("Torvin") });
    }

    void cleanup() { m.reset(); }

    void login_data()
    {
        QTest::addColumn<QString>("userName");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("status");
        QTest::newRow("ok") << QStringLiteral("ann") << QStringLiteral("secret") << QStringLiteral("ok");
        QTest::newRow("space, slash and non-ASCII")
            << QStringLiteral("jan de/vries") << QStringLiteral("wächter+?/") << QStringLiteral("ok");
        QTest::newRow("wrong password") << QStringLiteral("ann") << QStringLiteral("Secret")
                                        << QStringLiteral("denied");
        QTest::newRow("never typed") << QString() << QString() << QStringLiteral("denied");
    }

    void login()
    {
        QFETCH(QString, userName);
        QFETCH(QString, password);
        QFETCH(QString, status);
        auto future = AuthenticationService::doLogin(userName, password);
        QVERIFY(settle(future));
        const JsonObjectV2 answer = JsonObjectV2::fromJsonUtf8(future.result().body);
        QCOMPARE(answer.getString(QStringLiteral("status")), status);
        if (status == QLatin1String("ok")) {
            const QString sessionId
                = answer.getJsonObject(QStringLiteral("result")).getString(QStringLiteral("sessionId"));
            QVERIFY(m->server.isSession(sessionId));
        }
        // The path carries only Base64 of the escaped texts, never a raw character of them.
        const QByteArray path = m->server.httpRequests().last().path;
        QVERIFY(!path.contains(' ') && !path.contains("%"));
        QVERIFY(path.startsWith("/authentication/login/"));
    }

    void encodedCredential_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << QString() << QString();
        QTest::newRow("space") << QStringLiteral("a b") << QStringLiteral("YSUyMGI=");
        QTest::newRow("URI marks stay") << QStringLiteral("-_.!~*'()") << QStringLiteral("LV8uIX4qJygp");
        QTest::newRow("UTF-8 bytes escaped") << QStringLiteral("é") << QStringLiteral("JUMzJUE5");
    }

    void encodedCredential()
    {
        QFETCH(QString, value);
        QFETCH(QString, expected);
        QCOMPARE(AuthenticationService::encodeCredential(value), expected);
    }

    void baseEndingInSlashGivesDoubleSlash()
    {
        ServiceRegistry::registerSingleton<IConfiguration>(
            std::make_unique<Configuration>(m->server.restUrl() + QLatin1Char('/'), m->server.socketUrl()));
        QCOMPARE(AuthenticationService::requestUrl(QStringLiteral("api/version")),
            m->server.restUrl() + QStringLiteral("//api/version"));
    }

    void resetPassword_data()
    {
        QTest::addColumn<QString>("email");
        QTest::addColumn<QString>("status");
        QTest::newRow("known address") << QStringLiteral("j@x.nl") << QStringLiteral("ok");
        QTest::newRow("other address") << QStringLiteral("k@x.nl") << QStringLiteral("unknown");
    }

    void resetPassword()
    {
        QFETCH(QString, email);
        QFETCH(QString, status);
        auto future
            = AuthenticationService::doResetPassword(QStringLiteral("jan de/vries"), email, QStringLiteral("nl_NL"));
        QVERIFY(settle(future));
        QCOMPARE(JsonObjectV2::fromJsonUtf8(future.result().body).getString(QStringLiteral("status")), status);
        const TestHttpRequest request = m->server.httpRequests().last();
        QCOMPARE(request.method, QByteArray("POST"));
        QVERIFY(request.path.endsWith("/nl_NL"));
        QVERIFY(request.body.isEmpty());
    }

    void version()
    {
        m->server.setApiVersion("7");
        auto future = ApiVersionService::getApiVersion();
        QVERIFY(settle(future));
        QCOMPARE(future.result().statusCode, 200);
        QCOMPARE(future.result().text(), QStringLiteral("7"));
    }

    void answersStopAtTheirLimit_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<bool>("refused");
        const qint64 rest = VertxRestExchange::maxAnswerBytes;
        const qint64 file = HttpClient::maxConfigurationBytes;
        QTest::newRow("REST answer at the limit") << "rest" << rest << false;
        QTest::newRow("REST answer past the limit") << "rest" << rest + 1 << true;
        QTest::newRow("configuration file at the limit") << "configuration" << file << false;
        QTest::newRow("configuration file past the limit") << "configuration" << file + 1 << true;
        QTest::newRow("upload answer at the limit") << "upload" << uploadAnswerLimit << false;
        QTest::newRow("upload answer past the limit") << "upload" << uploadAnswerLimit + 1 << true;
    }

    void answersStopAtTheirLimit()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, size);
        QFETCH(bool, refused);
        // A body of blanks around one JSON object, so that a whole answer still parses.
        const auto body = [size] {
            QByteArray bytes(size, ' ');
            bytes.replace(0, 12, R"({"status":1})");
            return bytes;
        };
        m->server.addHttpRoute("POST", "/rest/", [body](const TestHttpRequest&) {
            TestHttpResponse response;
            response.body = body();
            return response;
        });
        m->server.addHttpRoute("GET", "/configuration/big/", [body](const TestHttpRequest&) {
            TestHttpResponse response;
            response.body = body();
            return response;
        });
        m->server.addHttpRoute("POST", "/upload/big/", [body](const TestHttpRequest&) {
            TestHttpResponse response;
            response.body = body();
            return response;
        });
        QString failure;
        if (kind == QLatin1String("upload")) {
            auto* file = new QBuffer();
            file->setData(QByteArray(1000, 'x'));
            file->open(QIODevice::ReadOnly);
            const HttpClient::FilePart part { QStringLiteral("file"), QStringLiteral("a.bin"), "application/octet-stream",
                file, file->size() };
            auto future = HttpClient::postMultipart(
                QUrl(m->server.restUrl() + "/upload/big/a.bin"), part, {}, uploadAnswerLimit);
            QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 20000));
            try {
                QCOMPARE(future.result().body.size(), size);
            } catch (const HttpTransportException& error) {
                failure = error.errorString();
            }
        } else if (kind == QLatin1String("rest")) {
            auto future = VertxRestExchange::post(QStringLiteral("zv.test"), JsonObjectV2());
            QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 20000));
            const JsonObjectV2 reply = future.result();
            if (reply.getString(QStringLiteral("status")) == QLatin1String("error"))
                failure = reply.getString(QStringLiteral("result"));
        } else {
            auto future = DesktopConfigurationService::getString(m->server.restUrl() + "/configuration/big/x.json");
            QVERIFY(QTest::qWaitFor([&] { return future.isFinished(); }, 20000));
            try {
                QCOMPARE(future.result().size(), size);
            } catch (const HttpTransportException& error) {
                failure = error.errorString();
            }
        }
        QCOMPARE(failure.contains(QLatin1String("larger than")), refused);
    }

    void refusedConnectionFailsTheFuture()
    {
        const QString url = m->server.restUrl();
        m.reset();
        ServiceRegistry::registerSingleton<IConfiguration>(std::make_unique<Configuration>(url, QString()));
        auto future = AuthenticationService::doLogin(QStringLiteral("ann"), QStringLiteral("secret"));
        QVERIFY(settle(future));
        bool refused = false;
        try {
            (void)future.result();
        } catch (const HttpTransportException& error) {
            refused = error.isConnectionRefused();
        }
        QVERIFY(refused);
        ServiceRegistry::reset();
    }

private:
    std::unique_ptr<ClientFixture> m;
};

QTEST_GUILESS_MAIN(TestHttpServices)
#include "tst_http_services.moc"
