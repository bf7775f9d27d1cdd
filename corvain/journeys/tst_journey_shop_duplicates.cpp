// A Torvin manager runs the shop's duplicates report from the drawer, in Shop / Posters or right after opening the
// Shop folder: its log shows what the server's shop holds line by line while the run goes on, the same whichever
// screens ran before, the export writes the same lines to the downloads, and the dialog closes on its button. Run
// pressed by keys keeps them on its button for the next run.
#include "journey.h"

#include "file_rows.h"

#include "core/io/file_io.h"

#include <QDir>
#include <QFile>
#include <QTest>

namespace {

using namespace fileRows;

QWidget* dialog(Journey& journey)
{
    auto* shown = journey.window().findChild<QWidget*>(QStringLiteral("shopDuplicatesReportDialog"));
    return shown && shown->isVisible() ? shown : nullptr;
}

// What the report's log shows, one line per row.
QString logText(Journey& journey)
{
    QWidget* shown = dialog(journey);
    QWidget* log = shown ? shown->findChild<QWidget*>(QStringLiteral("duplicatesLog")) : nullptr;
    return log ? journey.visibleText(log) : QString();
}

// The whole client started, torvin logged in, and the files application open on the subfolders of Shop, none of
// them opened yet; once the folder is taken, its menu can be opened.
bool torvinInShop(Journey& journey, const QString& application)
{
    return torvinLoggedIn(journey) && openShop(journey, application)
        && journey.waitFor(
            [&] {
                QWidget* menu = inApp(journey, QStringLiteral("menuIcon"));
                return menu && menu->isEnabled();
            },
            QStringLiteral("the menu of Shop"));
}

QStringList reports()
{
    return QDir(FileIo::downloadFolder()).entryList({ QStringLiteral("Torvin_shop_report_*.txt") }, QDir::Files);
}

} // namespace

class TstJourneyShopDuplicates : public QObject
{
    Q_OBJECT

private slots:
    void reportRunsFromTheDrawer_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry, the dialog's title
        QTest::addColumn<bool>("inPosters"); // Posters opened first, its files and their pictures shown
        const QStringList english { QStringLiteral("Files and folders"), QStringLiteral("Management"),
            QStringLiteral("Shop item duplicates report"), QStringLiteral("Shop item duplicates report") };
        QTest::newRow("en") << QStringLiteral("en_US") << english << true;
        QTest::newRow("nl") << QStringLiteral("nl_NL")
                            << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Beheer"),
                                   QStringLiteral("Webwinkel dubbele artikelen rapport"),
                                   QStringLiteral("Webwinkel dubbele artikelen rapport") }
                            << true;
        QTest::newRow("en, right after opening Shop") << QStringLiteral("en_US") << english << false;
    }

    void reportRunsFromTheDrawer()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QFETCH(bool, inPosters);
        for (const QString& old : reports())
            QFile::remove(QDir(FileIo::downloadFolder()).filePath(old));
        Journey journey({ .locale = locale });
        QVERIFY2(inPosters ? torvinInPosters(journey, texts.at(0)) : torvinInShop(journey, texts.at(0)),
            qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return dialog(journey) != nullptr; }, QStringLiteral("the report dialog")),
            qPrintable(said(journey)));
        QVERIFY(journey.visibleText(dialog(journey)).contains(texts.at(3)));
        // Nothing to export before a run.
        QVERIFY(!journey.find(QStringLiteral("exportLog")));

        QVERIFY2(journey.click(QStringLiteral("runDuplicates")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return logText(journey).contains(QStringLiteral("Ready...")); },
                     QStringLiteral("the end of the report"), 60000),
            qPrintable(said(journey) + QStringLiteral("\nlog: ") + logText(journey)));
        const QString shown = logText(journey);
        // Different copies of one name are named with their folders, equal copies are not.
        QVERIFY2(shown.contains(QStringLiteral("poster-a2.pdf: Not all files link to the same media.")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Shop/Dubbelen -> b7e2d901")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Shop/Dubbelen/Archief -> c04a77f2")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("sticker.pdf: Not all files link to the same media.")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("flyer-a5.pdf")), qPrintable(shown));
        // Links to one media, and two copies of one content, the one's content made for its picture in Posters
        // seconds before the other's.
        QVERIFY2(!shown.contains(QStringLiteral("banner.pdf")), qPrintable(shown));
        QVERIFY2(!shown.contains(QStringLiteral("affiche.pdf")), qPrintable(shown));
        QVERIFY2(shown.contains(QStringLiteral("Contains multiple file links (not allowed): afbeelding, pakshot.")),
            qPrintable(shown));
        // The lines in the order the report wrote them, the last one last.
        QVERIFY(shown.indexOf(QStringLiteral("poster-a2.pdf")) < shown.indexOf(QStringLiteral("Ready...")));
        QVERIFY(shown.trimmed().endsWith(QStringLiteral("Ready...")));

        QVERIFY2(clickOnTop(journey, [&] { return journey.find(QStringLiteral("exportLog")); }, QStringLiteral("Export")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([] { return !reports().isEmpty(); }, QStringLiteral("the exported report")),
            qPrintable(said(journey)));
        QFile file(QDir(FileIo::downloadFolder()).filePath(reports().constFirst()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY2(text.contains(QStringLiteral("* poster-a2.pdf: Not all files link to the same media.\n")), qPrintable(text));
        QVERIFY2(text.endsWith(QStringLiteral("Ready...")), qPrintable(text));
        // The file holds every line the log showed and no other, in its order, with the bullets written plainly.
        QStringList written;
        for (const QString& line : text.split(u'\n'))
            written << line.simplified();
        QStringList shownLines;
        for (const QString& line : logText(journey).split(u'\n', Qt::SkipEmptyParts))
            shownLines << QString(line).replace(QChar(0x2022), u'*').simplified();
        QCOMPARE(written, shownLines);
        file.close();
        QFile::remove(file.fileName());

        QVERIFY2(journey.click(QStringLiteral("closeDialog")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !dialog(journey) && journey.popups().isEmpty(); },
                     QStringLiteral("the report dialog to close")),
            qPrintable(said(journey)));
        if (inPosters)
            QVERIFY2(fileRow(journey, QStringLiteral("affiche.pdf")), qPrintable(said(journey)));
    }

    // Run, pressed by keys, leaves the keys on its button once the report is done, so that Return runs it again.
    void keysStayOnRunThroughARun()
    {
        Journey journey({ .locale = QStringLiteral("en_US"), .windowManager = false });
        QVERIFY2(torvinInShop(journey, QStringLiteral("Files and folders")), qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, QStringLiteral("Management"), QStringLiteral("Shop item duplicates report")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return dialog(journey) != nullptr; }, QStringLiteral("the report dialog")),
            qPrintable(said(journey)));
        QWidget* run = dialog(journey)->findChild<QWidget*>(QStringLiteral("runDuplicates"));
        QVERIFY(run);
        for (int stop = 0; stop < 8 && journey.focused() != run; ++stop)
            journey.press(Qt::Key_Tab);
        QCOMPARE(journey.focused(), run);
        const auto runs = [&] {
            qsizetype count = 0;
            for (const TestRequest& request : journey.server().receivedRequests())
                count += request.address == QLatin1String("zv.folder.persister.get.folder.tree.ids");
            return count;
        };
        for (qsizetype done = 1; done <= 2; ++done) {
            journey.press(Qt::Key_Return);
            QVERIFY2(
                journey.waitFor([&] { return runs() == done && logText(journey).contains(QStringLiteral("Ready...")); },
                    QStringLiteral("the end of the report"), 60000),
                qPrintable(said(journey) + QStringLiteral("\nlog: ") + logText(journey)));
            QVERIFY2(journey.waitFor([&] { return journey.focused() == run; }, QStringLiteral("the keys on Run")),
                qPrintable(QStringLiteral("keys on: ")
                    + (journey.focused() ? QString::fromLatin1(journey.focused()->metaObject()->className())
                                + QLatin1Char(' ') + journey.focused()->objectName()
                                         : QStringLiteral("nothing"))
                    + QLatin1Char('\n') + said(journey)));
        }
    }
};

QTEST_MAIN(TstJourneyShopDuplicates)
#include "tst_journey_shop_duplicates.moc"
