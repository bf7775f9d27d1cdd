// Contents that would hang the window or leave a viewer blank, opened by a Drumm user from the files-and-folders
// application with the content icon of their row: each viewer shows what it can and says what it cannot.
#include "label_on_screen.h"

#include <QLabel>
#include <QTest>

namespace {

const QString kFolder = QStringLiteral("Zware inhoud");

} // namespace

class TstJourneyHostileContents : public QObject
{
    Q_OBJECT

    std::unique_ptr<Journey> m_journey;

    QStringList shown() const { return m_journey->visibleText().split(QLatin1Char('\n')); }

    QWidget* onScreen(const QString& text) const { return labelOnScreen(*m_journey, text); }

    // The content button on the row of the file of that name.
    QWidget* contentButtonOf(const QString& name) const
    {
        for (QWidget* widget = onScreen(name); widget; widget = widget->parentWidget()) {
            if (widget->property("recordId").isValid())
                return widget->findChild<QWidget*>(QStringLiteral("fileContentButton"));
        }
        return nullptr;
    }

private slots:
    void initTestCase()
    {
        m_journey = std::make_unique<Journey>();
        QVERIFY2(m_journey->start(), qPrintable(m_journey->why()));
        // A window as large as a desktop's, so that every folder of the pane is in view.
        m_journey->window().resize(1400, 900);
        TestServer& server = m_journey->server();
        QVERIFY(server.loadFixtureFile(QStringLiteral(HOSTILE_CONTENTS)));
        server.setRecordContent(QStringLiteral("#31:9300"), QStringLiteral("lange-regel.txt"),
            "Eerste regel\n" + QByteArray(20 * 1024 * 1024, 'x') + "\nLaatste regel\n");
        server.setRecordContent(
            QStringLiteral("#31:9303"), QStringLiteral("diep.json"), QByteArray(100000, '[') + QByteArray(100000, ']'));
        // Content of its own, so that its content icon opens the viewer; the page count stays the record's.
        server.setRecordContent(QStringLiteral("#31:9308"), QStringLiteral("eindeloos.pdf"), "%PDF-1.4\n%%EOF\n");
        QVERIFY2(m_journey->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")), qPrintable(m_journey->why()));
        QVERIFY2(m_journey->openApplication(QStringLiteral("Files and folders")), qPrintable(m_journey->why()));
        QVERIFY2(m_journey->waitFor(
                     [this] { return onScreen(kFolder) != nullptr; }, kFolder + QStringLiteral(" in the folder pane")),
            qPrintable(m_journey->why()));
        QVERIFY2(m_journey->click(onScreen(kFolder)), qPrintable(m_journey->why()));
        QVERIFY2(m_journey->waitFor([this] { return contentButtonOf(QStringLiteral("eindeloos.pdf")) != nullptr; },
                     QStringLiteral("the files of ") + kFolder),
            qPrintable(m_journey->why()));
    }
    void cleanupTestCase() { m_journey.reset(); }

    void viewersSayWhatTheyCannotShow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("says");
        QTest::newRow("a line of 20 MB") << "lange-regel.txt"
                                         << "Lines of more than 4096 characters are shown in pieces of 4096 "
                                            "characters.";
        QTest::newRow("entities past the limit") << "entiteiten.xml"
                                                 << "The document could not be read past line ";
        QTest::newRow("JSON 100,000 deep") << "diep.json"
                                           << "The JSON cannot be shown: it is nested deeper than 1024 levels.";
        QTest::newRow("10,000,000 pages") << "eindeloos.pdf"
                                          << "The server counts 10,000,000 pages; the first 100,000 can be viewed.";
    }
    void viewersSayWhatTheyCannotShow()
    {
        QFETCH(QString, file);
        QFETCH(QString, says);
        // The button shows once the server has said that the file has content.
        QWidget* button = nullptr;
        QVERIFY2(m_journey->waitFor(
                     [&] {
                         button = contentButtonOf(file);
                         return button && button->isVisible() && button->isEnabled();
                     },
                     file + QStringLiteral("'s content button")),
            qPrintable(m_journey->why()));
        QVERIFY2(m_journey->click(button), qPrintable(m_journey->why()));
        QVERIFY2(m_journey->waitFor(
                     [&] {
                         for (const QString& line : shown()) {
                             if (line.startsWith(says))
                                 return true;
                         }
                         return false;
                     },
                     QStringLiteral("the viewer to say: ") + says),
            qPrintable(m_journey->why()));
        QVERIFY2(m_journey->click(QStringLiteral("closeButton")), qPrintable(m_journey->why()));
        QVERIFY2(m_journey->waitFor([&] { return !m_journey->find(QStringLiteral("closeButton")); },
                     QStringLiteral("the viewer to close")),
            qPrintable(m_journey->why()));
    }
};

QTEST_MAIN(TstJourneyHostileContents)
#include "tst_journey_hostile_contents.moc"
