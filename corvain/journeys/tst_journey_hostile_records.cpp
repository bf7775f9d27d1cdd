// Records the server should not have sent, as a Drumm user meets them in the files-and-folders application: lists
// with records whose fields cannot be read, a record of another customer, one whose folder is no record id, a name
// with a direction override, and pushes for other customers; the session goes on through all of them.
#include "label_on_screen.h"
#include "rewritten_record.h"

#include <QLabel>
#include <QTest>

namespace {

const QString kFolder = QStringLiteral("Onleesbaar");
const QString kValues = QStringLiteral("Vreemde waarden");

} // namespace

class TstJourneyHostileRecords : public QObject
{
    Q_OBJECT

    std::unique_ptr<Journey> m_journey;

    // Logged in as drumm in the files-and-folders application, the server holding the records of the fixture.
    bool openFiles()
    {
        m_journey = std::make_unique<Journey>();
        if (!m_journey->start())
            return false;
        // A window as large as a desktop's, so that every folder of the pane is in view.
        m_journey->window().resize(1400, 900);
        if (!m_journey->server().loadFixtureFile(QStringLiteral(HOSTILE_RECORDS)))
            return false;
        return m_journey->logIn(QStringLiteral("drumm"), QStringLiteral("drumm"))
            && m_journey->openApplication(QStringLiteral("Files and folders"));
    }

    QWidget* onScreen(const QString& text) const { return labelOnScreen(*m_journey, text); }

    // A click on the folder's name in the folder pane, until the file pane shows the file.
    bool chooseFolder(const QString& folder, const QString& fileShown)
    {
        return m_journey->waitFor(
                   [&] { return onScreen(folder) != nullptr; }, folder + QStringLiteral(" in the folder pane"))
            && m_journey->click(onScreen(folder))
            && m_journey->waitFor(
                [&] { return onScreen(fileShown) != nullptr; }, fileShown + QStringLiteral(" listed in ") + folder)
            && m_journey->waitLoaded();
    }

private slots:
    void cleanup() { m_journey.reset(); }

    // Unreadable definitions leave a record listed with what can be shown, unreadable groups leave it out; the
    // folder pane, the root folders and another folder afterwards all still work.
    void unreadableRecordsListed()
    {
        QVERIFY2(openFiles(), qPrintable(m_journey->why()));
        QVERIFY2(m_journey->waitFor(
                     [this] { return onScreen(QStringLiteral("Wortel met definities als tekst")) != nullptr; },
                     QStringLiteral("the root folders")),
            qPrintable(m_journey->why()));
        QVERIFY(!onScreen(QStringLiteral("Wortel met groepen als getallen")));
        QVERIFY2(chooseFolder(kFolder, QStringLiteral("leesbaar.txt")), qPrintable(m_journey->why()));
        for (const char* name : { "definities-tekst.txt", "definities-getallen.txt", "definities-map.txt" })
            QVERIFY2(onScreen(QString::fromLatin1(name)), name);
        for (const char* name : { "groepen-tekst.txt", "groepen-getallen.txt", "groepen-map.txt" })
            QVERIFY2(!onScreen(QString::fromLatin1(name)), name);
        QVERIFY2(chooseFolder(kValues, QStringLiteral("jaar-tekst.txt")), qPrintable(m_journey->why()));
        QVERIFY(m_journey->shownPopups().isEmpty());
    }

    // A record of another customer is not listed, one whose folder is a number is listed where the server listed
    // it, and a name cannot pass for another.
    void recordsWhereTheyBelong()
    {
        QVERIFY2(openFiles(), qPrintable(m_journey->why()));
        m_journey->server().rewriteReplies(QStringLiteral("zv.generic.persister.get.object.by.id"), recordsOutOfPlace);
        QVERIFY2(chooseFolder(kValues, QStringLiteral("map-zeven.txt")), qPrintable(m_journey->why()));
        QVERIFY(!onScreen(QStringLiteral("andere-klant.txt")));
        QVERIFY(onScreen(QStringLiteral("factuur<U+202E>fdp.exe")));
        QVERIFY(!onScreen(QStringLiteral("factuur\u202Efdp.exe")));
    }

    // Pushes for another customer, on the public address or labelled for the customer's address on another
    // subscription remove nothing; the customer's own does.
    void pushesOfOthersRemoveNothing()
    {
        QVERIFY2(openFiles(), qPrintable(m_journey->why()));
        QVERIFY2(chooseFolder(kValues, QStringLiteral("jaar-getal.txt")), qPrintable(m_journey->why()));
        TestServer& server = m_journey->server();
        const QByteArray target = R"({"id":"#31:9212"})";
        QVERIFY(server.push(QStringLiteral("zv.entity.deleted.#21:3"), R"({"id":"#31:9212","customer":"#21:1"})") > 0);
        QVERIFY(server.push(QStringLiteral("zv.entity.deleted"), target) > 0);
        QVERIFY(
            server.pushLabelled(QStringLiteral("zv.entity.changed"), QStringLiteral("zv.entity.deleted.#21:3"), target)
            > 0);
        // The customer's own push for another file comes after them: once it shows, they have all been handled.
        QVERIFY(server.push(QStringLiteral("zv.entity.deleted.#21:3"), R"({"id":"#31:9210"})") > 0);
        QVERIFY2(m_journey->waitFor([&] { return !onScreen(QStringLiteral("actief-ja.txt")); },
                     QStringLiteral("actief-ja.txt removed by its customer's push")),
            qPrintable(m_journey->why()));
        QVERIFY(onScreen(QStringLiteral("jaar-getal.txt")));
    }
};

QTEST_MAIN(TstJourneyHostileRecords)
#include "tst_journey_hostile_records.moc"
