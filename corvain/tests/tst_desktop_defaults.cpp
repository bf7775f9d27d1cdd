/*
 * Loads a desktop configuration through the real client model and judges the result from the
 * outside. init() gives a test a new session with its own server; the test then usually logs in,
 * loads "Torvin", and reads the server's request log and records or the application's label tree.
 * The login must have finished, basic data included, before a load that is meant to reach the
 * server. Finishing a load covers the default records but not the labels, which arrive later and
 * have to be waited for separately.
 */
#include "base/desktop/zv_desktop_configuration_model.h"

#include "core/mixins/zv_dna_mixin.h"
#include "core/models/zv_user_model.h"
#include "session_fixture.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The defaults step and the DNA labels of a desktop configuration load, after a real login against the loopback
// server with the demo fixtures (customer Torvin, its definition and label files).
class TstDesktopDefaults : public QObject
{
    Q_OBJECT

    std::unique_ptr<SessionFixture> m_session;
    // This pointer and the next are borrowed from m_session. They are set in init() and must not
    // be used once cleanup() has destroyed the session.
    TestServer* m_server = nullptr;
    Application* m_application = nullptr;
    // Counts the event that follows a login. It starts from zero for each test, because logIn()
    // waits for a count of exactly one.
    int m_basicDataReady = 0;

    QStringList addresses() const { return m_session->addresses(); }
    QList<TestRequest> requestsTo(const QString& address) const { return m_session->requestsTo(address); }

    qsizetype countOf(const QString& klass, const QString& name) const
    {
        // Counts only the records of customer "#21:1", so a record of the same name that belongs
        // to another customer does not disturb the expected numbers.
        return m_server->records()
            .records(klass,
                [name](const JsonObjectV2& record) {
                    return record.getString(QStringLiteral("name")) == name
                        && record.getString(QStringLiteral("customer")) == QLatin1String("#21:1");
                })
            .size();
    }

    void logIn()
    {
        QFuture<LoginAnswer> login = m_application->login(QStringLiteral("ann.dewit"), QStringLiteral("ann"));
        // The waiting macro keeps the event loop running, which the answers of the loopback server
        // need in order to arrive. A plain blocking wait on the future would hold them up.
        QTRY_VERIFY_WITH_TIMEOUT(login.isFinished(), 10000);
        // A future can also finish without a result, for instance when it is cancelled, so being
        // finished does not yet prove that the login was answered.
        QCOMPARE(login.resultCount(), 1);
        // The basic data arrives apart from the login's answer. Waiting for it here keeps its
        // requests from mixing with those that a test measures afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(m_basicDataReady, 1, 10000);
    }

    static void load(ZVDesktopConfigurationModel& model, const QString& name)
    {
        QFuture<void> done = model.loadConfig(name);
        QTRY_VERIFY_WITH_TIMEOUT(done.isFinished(), 15000);
    }

private slots:
    void init()
    {
        // A new session and server for each test, so created records, replaced handlers and the
        // request log do not carry over.
        m_session = std::make_unique<SessionFixture>();
        QVERIFY(m_session->start());
        m_server = m_session->server.get();
        m_application = m_session->application;
        m_basicDataReady = 0;
        // Subscribed before a test can log in, so the event cannot be missed.
        ServiceRegistry::get<LocalEventBus>().BasicDataEventHandling.OnBasicDataReady(
            this, "ready", [this](const auto&) { ++m_basicDataReady; });
    }

    void cleanup() { m_session.reset(); }

    void publicContextAsksTheServerNothing()
    {
        ZVDesktopConfigurationModel model;
        load(model, QStringLiteral("Torvin"));
        // The name is stored in lower case, and this also happens without a login.
        QCOMPARE(model.configurationName(), QStringLiteral("torvin"));
        QVERIFY(m_server->receivedRequests().isEmpty());
        QVERIFY(m_server->httpRequests().isEmpty());
    }

    void defaultsCreateWhatTheCustomerLacks()
    {
        logIn();
        // The login has already filled the log. Remembering its length lets the checks below look
        // only at what the load itself sent.
        const qsizetype before = m_server->receivedRequests().size();
        ZVDesktopConfigurationModel model;
        load(model, QStringLiteral("Torvin"));

        const QStringList sent = addresses().mid(before);
        const QString ask = QStringLiteral("zv.customer.persister.should.load.default.definitions");
        // One address serves two purposes: the first request asks whether defaults are wanted, the
        // second confirms the work by sending false.
        QCOMPARE(sent.count(ask), 2);
        QVERIFY(sent.indexOf(ask) < sent.lastIndexOf(ask));
        const QList<TestRequest> asked = requestsTo(ask);
        QVERIFY(asked.last().body.contains("\"shouldLoadDefaultDefinitions\":false"));

        // Each missing record once, though the customer's files are read twice.
        QCOMPARE(countOf(QStringLiteral("MetadataDefinition"), QStringLiteral("jaar")), 1);
        QCOMPARE(countOf(QStringLiteral("MetadataDefinition"), QStringLiteral("winkeltype")), 1);
        QCOMPARE(countOf(QStringLiteral("MetadataDefinition"), QStringLiteral("filiaalnaam")), 1);
        QCOMPARE(countOf(QStringLiteral("UserGroup"), QStringLiteral("Marketing")), 1);
        QCOMPARE(countOf(QStringLiteral("ImportDefinition"), QStringLiteral("Artikelen")), 1);
        QCOMPARE(countOf(QStringLiteral("ImportDefinition"), QStringLiteral("Filialen")), 1);
        const auto created = m_server->records().first(QStringLiteral("ImportDefinition"),
            [](const JsonObjectV2& record) { return record.getString(QStringLiteral("name")) == "Artikelen"; });
        QCOMPARE(created->getString(QStringLiteral("customer")), QStringLiteral("#21:1"));
        // An import definition is validated before it is created.
        const qsizetype validated = sent.indexOf(QStringLiteral("zv.import.definition.persister.validate"));
        // indexOf() gives -1 for an address that was never sent. Without this line a missing
        // validation would pass the comparison below, as -1 is smaller than the position of the
        // create request.
        QVERIFY(validated >= 0);
        QVERIFY(sent.indexOf(QStringLiteral("zv.import.definition.persister.create")) > validated);

        // The file's last object first: the existing group is extended, as sent, before the new one is created.
        const QString save = QStringLiteral("zv.user.group.persister.save.with.updated.metadatadefinitions");
        QVERIFY(sent.indexOf(save) >= 0);
        QVERIFY(sent.indexOf(save) < sent.indexOf(QStringLiteral("zv.user.group.persister.create")));
        const JsonObjectV2 firstSave = JsonObjectV2::fromJsonUtf8(requestsTo(save).first().body);
        // The list is compared as sent, including the order and the double "#33:0". A change that
        // removes duplicates before sending would need a new expectation here.
        QCOMPARE(
            firstSave.getStrings(QStringLiteral("metadataDefinitions")), QStringList({ "#33:0", "#33:0", "#33:1" }));

        // Confirmed: the next load creates nothing.
        const qsizetype afterFirst = m_server->receivedRequests().size();
        ZVDesktopConfigurationModel again;
        load(again, QStringLiteral("Torvin"));
        const QStringList second = addresses().mid(afterFirst);
        // Only the question is sent this time. A second request to this address would mean that
        // the defaults had run and been confirmed again.
        QCOMPARE(second.count(ask), 1);
        QVERIFY(!second.contains(QStringLiteral("zv.user.group.persister.get.user.group.by.name")));
    }

    // Files the server lacks are passed over: the steps after them run, and the load is confirmed.
    void missingFilesLeaveTheOtherSteps()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        QVERIFY(QDir(folder.path()).mkpath(QStringLiteral("metadata_definitions")));
        QVERIFY(QFile::copy(
            m_server->fixtureDirectory() + QStringLiteral("/configuration/metadata_definitions/Default.json"),
            folder.filePath(QStringLiteral("metadata_definitions/Default.json"))));
        // The server now serves a folder that holds one definition file and nothing else. It is
        // switched before the login, so no request can still see the full set.
        m_server->setConfigurationFolder(folder.path());
        logIn();
        ZVDesktopConfigurationModel model;
        load(model, QStringLiteral("Torvin"));
        QCOMPARE(countOf(QStringLiteral("MetadataDefinition"), QStringLiteral("jaar")), 1);
        const QList<TestRequest> asked
            = requestsTo(QStringLiteral("zv.customer.persister.should.load.default.definitions"));
        QCOMPARE(asked.size(), 2);
        QVERIFY(asked.last().body.contains("\"shouldLoadDefaultDefinitions\":false"));
        // The import file is among those left out, so no record may appear for it even though the
        // load is confirmed.
        QCOMPARE(countOf(QStringLiteral("ImportDefinition"), QStringLiteral("Artikelen")), 0);
    }

    void overlappingLoadsCreateOnce()
    {
        logIn();
        ZVDesktopConfigurationModel model;
        // The second load starts before the event loop has run again, so the first cannot have had
        // an answer yet. If both created the defaults on their own, the counts below would be 2.
        QFuture<void> first = model.loadConfig(QStringLiteral("Torvin"));
        QFuture<void> second = model.loadConfig(QStringLiteral("Torvin"));
        QTRY_VERIFY_WITH_TIMEOUT(first.isFinished() && second.isFinished(), 15000);
        QCOMPARE(countOf(QStringLiteral("UserGroup"), QStringLiteral("Marketing")), 1);
        QCOMPARE(countOf(QStringLiteral("MetadataDefinition"), QStringLiteral("winkeltype")), 1);
    }

    void failedAnswerEndsTheDefaults()
    {
        logIn();
        // Installed after the login and before the load, so the load's first question gets the
        // error answer.
        m_server->setHandler(QStringLiteral("zv.customer.persister.should.load.default.definitions"),
            [](const TestRequest&) { return QByteArray("{\"status\":\"error\",\"result\":\"Busy\"}"); });
        ZVDesktopConfigurationModel model;
        load(model, QStringLiteral("Torvin"));
        // The failure stops the defaults only: the load still finishes and the configuration name
        // is set.
        QCOMPARE(model.configurationName(), QStringLiteral("torvin"));
        QVERIFY(!addresses().contains(QStringLiteral("zv.user.group.persister.get.user.group.by.name")));
        QCOMPARE(countOf(QStringLiteral("UserGroup"), QStringLiteral("Marketing")), 0);
    }

    void labelsFromTheCustomerFiles()
    {
        logIn();
        ZVDesktopConfigurationModel model;
        load(model, QStringLiteral("Torvin"));
        // The label load is not waited for.
        QTRY_VERIFY_WITH_TIMEOUT(m_application->dnaPrefixes().contains(QStringLiteral("dna")), 10000);
        QTRY_VERIFY(m_application->dnaPrefixes().contains(QStringLiteral("noord")));
        QStringList prefixes = m_application->dnaPrefixes();
        // The order in which the label files arrive is not fixed, so the prefixes are sorted
        // before they are compared.
        prefixes.sort();
        // No file for the region "zuid", none for the other folders.
        QCOMPARE(prefixes, QStringList({ "beeldbank", "dna", "noord" }));
        const JsonObjectV2& tree = m_application->dnaLabels();
        QCOMPARE(
            tree.getJsonObject(QStringLiteral("cp")).getString(QStringLiteral("_text")), QStringLiteral("Campagnes"));
        QCOMPARE(
            tree.getJsonObject(QStringLiteral("pr")).getString(QStringLiteral("_text")), QStringLiteral("Producten"));
        // A file's own "xx" stays; the missing "ff" is added.
        QCOMPARE(tree.getJsonObject(QStringLiteral("xx")).getString(QStringLiteral("_text")), QStringLiteral("Overig"));
        QCOMPARE(ZVDnaMixin::levelText(tree.getJsonObject(QStringLiteral("ff"))), QStringLiteral("Media"));
        // Labels nest: "gr" is read inside "rsnoord", so this also shows that deeper levels
        // survive when the files are merged into one tree.
        QCOMPARE(tree.getJsonObject(QStringLiteral("rsnoord"))
                     .getJsonObject(QStringLiteral("gr"))
                     .getString(QStringLiteral("_text")),
            QStringLiteral("Groningen"));
    }

    void noRegionDefinitionNoLabels()
    {
        // Removed before the login, so the client cannot have fetched the definition already.
        QVERIFY(m_server->records().remove(QStringLiteral("#33:12")));
        logIn();
        ZVDesktopConfigurationModel model;
        // The label step is called directly because its future can then be awaited; the future of
        // loadConfig() finishes without waiting for the labels.
        QFuture<void> labels = model._doLoadLabels();
        QTRY_VERIFY_WITH_TIMEOUT(labels.isFinished(), 10000);
        // Proves that the label step did run. Without this, the absence of label requests below
        // could also mean that nothing had been started.
        QVERIFY(addresses().contains(QStringLiteral("zv.folder.persister.get.folders")));
        for (const TestHttpRequest& request : m_server->httpRequests())
            QVERIFY2(!request.path.contains("_labels"), request.path.constData());
        QVERIFY(m_application->dnaLabels().isEmpty());
        QVERIFY(m_application->dnaPrefixes().isEmpty());
    }

    // The session ends while a label file is on its way: what it brings must not fill the next session's tree.
    void labelsArrivingAfterTheSessionEndedAreDropped()
    {
        logIn();
        // The handler ends the session while the request is being answered, so the response is
        // bound to reach a client whose session is already gone.
        m_server->addHttpRoute("GET", "/configuration/customer_specific/", [this](const TestHttpRequest&) {
            ServiceRegistry::get<ZVUserModel>().clear();
            m_application->clearDnaLabels();
            TestHttpResponse response;
            // The body is a valid label tree. If it were accepted, "nn" would appear in the
            // labels, so an empty tree is not the result of a file that could not be read.
            response.body = R"({"nn": {"_text": "Noord", "_sortKey": "#1"}})";
            return response;
        });
        ZVDesktopConfigurationModel model;
        load(model, QStringLiteral("Torvin"));
        QVERIFY(m_application->dnaPrefixes().isEmpty());
        QVERIFY(m_application->dnaLabels().isEmpty());
    }

    void logoutEmptiesTheLabels()
    {
        logIn();
        ZVDesktopConfigurationModel model;
        load(model, QStringLiteral("Torvin"));
        // Waits until a region's labels are present, so that the logout really has something to
        // empty.
        QTRY_VERIFY_WITH_TIMEOUT(m_application->dnaPrefixes().contains(QStringLiteral("noord")), 10000);
        QFuture<void> done = m_application->logout();
        QTRY_VERIFY(done.isFinished());
        // The prefixes are waited for separately, as the test does not assume that they are gone
        // at the moment the logout's future finishes.
        QTRY_VERIFY(m_application->dnaPrefixes().isEmpty());
        QVERIFY(m_application->dnaLabels().isEmpty());
    }
};

QTEST_MAIN(TstDesktopDefaults)
#include "tst_desktop_defaults.moc"
