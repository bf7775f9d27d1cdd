// A Torvin user in Shop / Posters: Escape puts the Upload dialog away as it does every other dialog, also after a file
// picked from disk went up, the dialog goes with a session the server no longer knows, and it keeps the keys once the
// file dialog has gone.
#include "upload_steps.h"

#include "testserver/record_database.h"
#include "widgets/zv_modal_route.h"

#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace uploadSteps;

class TstJourneyUploadDialog : public QObject
{
    Q_OBJECT

private slots:
    void escapeClosesTheUploadDialog_data() { languageRows(); }

    void escapeClosesTheUploadDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        Journey journey({ .locale = locale });
        // Posters' files in the list: the folder is the chosen one, the one the files go into.
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        // Twice: the files application takes the keys again once the dialog has gone.
        for (int round = 0; round < 2; ++round) {
            QVERIFY2(openUpload(journey, texts), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return uploadDialog(journey)->isAncestorOf(journey.focused()); },
                         QStringLiteral("the keyboard focus in the Upload dialog")),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return !uploadDialog(journey) && journey.popups().isEmpty(); },
                         QStringLiteral("the Upload dialog to close")),
                qPrintable(said(journey)));
            QVERIFY2(fileRow(journey, QStringLiteral("affiche.pdf")), qPrintable(said(journey)));
        }
    }

    // The server restarted under an open Upload dialog no longer knows the session: the dialog goes with the
    // session, and once the message is put away the login dialog has the keys, with no upload left over it.
    void sessionEndTakesTheUploadDialog_data() { escapeClosesTheUploadDialog_data(); }

    void sessionEndTakesTheUploadDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(openUpload(journey, texts), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return uploadDialog(journey)->isAncestorOf(journey.focused()); },
                     QStringLiteral("the keyboard focus in the Upload dialog")),
            qPrintable(said(journey)));

        QVERIFY2(journey.restartServer(), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor(
                     [&] { return journey.shows(QStringLiteral("loginDialog")); }, QStringLiteral("the login dialog")),
            qPrintable(said(journey)));
        QVERIFY2(!uploadDialog(journey), qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitForLogin(), qPrintable(said(journey)));
        QVERIFY2(!uploadDialog(journey) && journey.popups().isEmpty(), qPrintable(said(journey)));
    }

    // The file picked by its path in the file dialog reaches the server byte for byte, and the keys are the dialog's
    // again once it is up.
    void uploadFromDiskThenEscape_data() { escapeClosesTheUploadDialog_data(); }

    void uploadFromDiskThenEscape()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QTemporaryDir disk;
        const QString name = QStringLiteral("prijslijst-zomer.txt");
        static const char raw[] = "Prijslijst \xc3\xa9t\xc3\xa9\r\n\x00\x01\xff einde\n";
        const QByteArray bytes(raw, sizeof(raw) - 1);
        QFile file(disk.filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        file.close();
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(openUpload(journey, texts), qPrintable(said(journey)));
        QVERIFY2(browse(journey), qPrintable(said(journey)));
        journey.type(file.fileName());
        journey.press(Qt::Key_Return);

        // The file dialog gone, the window system gives the activation back to the window under it, as the
        // offscreen platform does not.
        const QString ready = locale == u"nl_NL" ? QStringLiteral("OK\nKlaar") : QStringLiteral("OK\nReady");
        QVERIFY2(journey.waitFor(
                     [&] {
                         if (!QApplication::activeWindow())
                             journey.window().activateWindow();
                         return journey.popupTexts().contains(ready)
                             && journey.visibleText(uploadDialog(journey)).contains(name);
                     },
                     QStringLiteral("the upload done and its file listed")),
            qPrintable(said(journey)));
        const std::optional<JsonObjectV2> stored = journey.server().records().first(QStringLiteral("File"),
            [&](const JsonObjectV2& record) { return record.getString(QStringLiteral("name")) == name; });
        QVERIFY(stored);
        QCOMPARE(stored->getString(QStringLiteral("folder")), QStringLiteral("#30:5"));
        QCOMPARE(journey.server().recordContent(stored->getString(QStringLiteral("@rid"))), bytes);

        // Escape puts the message away, and then the dialog.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().size() == 1; }, QStringLiteral("the message to go")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return uploadDialog(journey)->isAncestorOf(journey.focused()); },
                     QStringLiteral("the keyboard focus in the Upload dialog")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus on ") + describe(journey.focused())));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return !uploadDialog(journey) && journey.popups().isEmpty(); },
                     QStringLiteral("the Upload dialog to close")),
            qPrintable(said(journey)));
        // Posters holds more than a page of files: by its name the new one comes on the second.
        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("page_1")); }, QStringLiteral("page 2")),
            qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return fileRow(journey, name) != nullptr; }, QStringLiteral("the new file listed")),
            qPrintable(said(journey)));
    }

    // The file dialog put away by Escape, and then the message that the batch is over: Tab still goes round the
    // Upload dialog alone, and Escape then closes it, not a screen below.
    void keysStayInTheUploadDialogAfterTheFileDialog_data() { escapeClosesTheUploadDialog_data(); }

    void keysStayInTheUploadDialogAfterTheFileDialog()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(openUpload(journey, texts), qPrintable(said(journey)));
        QVERIFY2(browse(journey), qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        const QString ready = locale == u"nl_NL" ? QStringLiteral("OK\nKlaar") : QStringLiteral("OK\nReady");
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QList<ZVModalRoute*> shown = journey.popups();
                         return journey.popupTexts().contains(ready) && shown.last()->isAncestorOf(journey.focused());
                     },
                     QStringLiteral("the message with the keys")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().size() == 1; }, QStringLiteral("the message to go")),
            qPrintable(said(journey)));
        // Round the dialog's stops more than once.
        for (int step = 0; step < 5; ++step) {
            journey.press(Qt::Key_Tab);
            QVERIFY2(uploadDialog(journey)->isAncestorOf(journey.focused()),
                qPrintable(QStringLiteral("Tab %1 went to ").arg(step + 1) + describe(journey.focused())));
        }
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return !uploadDialog(journey) && journey.popups().isEmpty(); },
                     QStringLiteral("the Upload dialog to close")),
            qPrintable(said(journey)));
        QVERIFY2(fileRow(journey, QStringLiteral("affiche.pdf")), qPrintable(said(journey)));
    }
};

QTEST_MAIN(TstJourneyUploadDialog)
#include "tst_journey_upload_dialog.moc"
