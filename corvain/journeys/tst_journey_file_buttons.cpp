// A Torvin user in Shop / Posters: a file refused as too large ends its batch, so does a file whose answer the lost
// connection took, the target's path stays while the server answers nothing, the uploaded files' list shows them in
// whole lines, a new folder named as its sibling is refused at its name, a click on a file's greyed-out content button
// leaves the file's row as it was, the content button tells what the server said, and Tab through the file list stops
// only where the user sees the keys land.
#include "upload_steps.h"

#include "testserver/record_database.h"
#include "widgets/zv_modal_route.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

using namespace uploadSteps;

namespace {

// The batch over with the message over the dialog and Close back under it. The file dialog gone, the window system
// gives the activation back to the window under it, as the offscreen platform does not.
bool batchOverWith(Journey& journey, const QString& message, const QString& what)
{
    return journey.waitFor(
        [&] {
            if (!QApplication::activeWindow())
                journey.window().activateWindow();
            auto* close = uploadDialog(journey)->findChild<QWidget*>(QStringLiteral("close"));
            return close && close->isVisible() && journey.popupTexts().join(u'\n').contains(message);
        },
        what);
}

} // namespace

class TstJourneyFileButtons : public QObject
{
    Q_OBJECT

private slots:
    // Two files picked, the first over the server's limit: its refusal ends the batch in the user's language, the
    // second stays on the disk, no "Ready" follows, and the dialog is idle again with nothing listed.
    void refusedFileEndsTheBatch_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry
        QTest::addColumn<QString>("refusal");
        QTest::newRow("en") << QStringLiteral("en_US")
                            << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Transfer"),
                                   QStringLiteral("Upload") }
                            << QStringLiteral("Upload of groot.bin failed: File too large. Maximum size is 900 bytes");
        QTest::newRow("nl") << QStringLiteral("nl_NL")
                            << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Overdracht"),
                                   QStringLiteral("Upload") }
                            << QStringLiteral("Uploaden van groot.bin is mislukt: Bestand is te groot. Maximale "
                                              "grootte is 900 bytes");
    }

    void refusedFileEndsTheBatch()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QFETCH(QString, refusal);
        QTemporaryDir disk;
        QFile big(disk.filePath(QStringLiteral("groot.bin")));
        QVERIFY(big.open(QIODevice::WriteOnly) && big.write(QByteArray(2000, 'x')) == 2000);
        big.close();
        QFile small(disk.filePath(QStringLiteral("klein.png")));
        QVERIFY(small.open(QIODevice::WriteOnly) && small.write("\x89PNG\r\n") == 6);
        small.close();
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        journey.server().setUploadLimit(900);
        QVERIFY2(openUpload(journey, texts), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.visibleText(uploadDialog(journey)).contains(u"900 B"); },
                     QStringLiteral("the server's maximum")),
            qPrintable(journey.visibleText(uploadDialog(journey))));
        QVERIFY2(browse(journey), qPrintable(said(journey)));
        journey.type(u'"' + big.fileName() + QStringLiteral("\" \"") + small.fileName() + u'"');
        journey.press(Qt::Key_Return);
        // The refusal over the dialog, and Close back under it once the batch is over.
        QVERIFY2(batchOverWith(journey, refusal, QStringLiteral("the refusal and the batch over")),
            qPrintable(said(journey)));
        const QString ready = locale == u"nl_NL" ? QStringLiteral("OK\nKlaar") : QStringLiteral("OK\nReady");
        QVERIFY2(!journey.shownPopups().contains(ready), qPrintable(journey.shownPopups().join(u'|')));
        QCOMPARE(journey.server().uploads().size(), 0);
        const QString shown = journey.visibleText(uploadDialog(journey));
        QVERIFY2(shown.contains(QStringLiteral("1 / 2")) && !shown.contains(u"klein.png"), qPrintable(shown));

        // The refusal put away, the dialog has the keys and closes.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().size() == 1; }, QStringLiteral("the refusal to go")),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey, [&] { return reachableIn(uploadDialog(journey), QStringLiteral("close")); },
                     QStringLiteral("Close")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !uploadDialog(journey) && journey.popups().isEmpty(); },
                     QStringLiteral("the Upload dialog to close")),
            qPrintable(said(journey)));
    }

    // The server takes a file in and then answers nothing while the connection goes: once the window says the
    // connection is lost, the file's upload ends in the user's language without promising either way, and the
    // dialog is idle again, so that the user can close it instead of waiting on a server that may never answer.
    void lostConnectionEndsTheAwaitedUpload_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry
        QTest::addColumn<QString>("failure");
        QTest::newRow("en") << QStringLiteral("en_US")
                            << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Transfer"),
                                   QStringLiteral("Upload") }
                            << QStringLiteral("Upload of affiche.png failed: the connection to the server was lost "
                                              "before it answered: the file may or may not have been stored");
        QTest::newRow("nl") << QStringLiteral("nl_NL")
                            << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Overdracht"),
                                   QStringLiteral("Upload") }
                            << QStringLiteral("Uploaden van affiche.png is mislukt: de verbinding met de server is "
                                              "verbroken voordat die antwoordde: het bestand is misschien wel, "
                                              "misschien niet opgeslagen");
    }

    void lostConnectionEndsTheAwaitedUpload()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QFETCH(QString, failure);
        QTemporaryDir disk;
        QFile file(disk.filePath(QStringLiteral("affiche.png")));
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("\x89PNG\r\n") == 6);
        file.close();
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(openUpload(journey, texts), qPrintable(said(journey)));
        journey.server().setHoldUploads(true);
        QVERIFY2(browse(journey), qPrintable(said(journey)));
        journey.type(file.fileName());
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] { return journey.server().heldUploadCount() == 1; }, QStringLiteral("the file at the server")),
            qPrintable(said(journey)));

        // The connection goes and does not come back: the server answers no new connection either.
        journey.server().setStallConnect(true);
        journey.server().dropConnections();
        QVERIFY2(batchOverWith(journey, failure, QStringLiteral("the upload given up on and the dialog idle")),
            qPrintable(said(journey)));

        // The message put away, the dialog closes by Escape.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().size() == 1; }, QStringLiteral("the message to go")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return !uploadDialog(journey); }, QStringLiteral("the Upload dialog to close")),
            qPrintable(said(journey)));
    }

    // Torvin deletes a file while the server takes the request in and answers nothing: the files application shows
    // the busy cursor until then, and once the window says the connection is lost, a message in his language says the
    // delete may or may not have been done, and the cursor is the usual one again. The message is an error of the
    // request, not a fatal one of the client, and the server hears of no client fault.
    void lostConnectionEndsTheAwaitedDelete_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry, the question
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("failure");
        QTest::newRow("en") << QStringLiteral("en_US")
                            << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Delete"),
                                   QStringLiteral("Delete file"), QStringLiteral("Delete file 'kalender.pdf'") }
                            << QStringLiteral("Error")
                            << QStringLiteral("The connection to the server was lost before it answered: the delete "
                                              "may or may not have been done");
        QTest::newRow("nl") << QStringLiteral("nl_NL")
                            << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Verwijderen"),
                                   QStringLiteral("Verwijder bestand"),
                                   QStringLiteral("Verwijder bestand 'kalender.pdf'") }
                            << QStringLiteral("Fout")
                            << QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: er "
                                              "is misschien wel, misschien niet verwijderd");
    }

    void lostConnectionEndsTheAwaitedDelete()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QFETCH(QString, title);
        QFETCH(QString, failure);
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(toggle(journey, QStringLiteral("kalender.pdf")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return ticked(journey, QStringLiteral("kalender.pdf")); },
                     QStringLiteral("the tick of kalender.pdf")),
            qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(texts.at(3)); },
                     QStringLiteral("the question to delete kalender.pdf")),
            qPrintable(said(journey)));
        journey.server().setHoldReplies({ QStringLiteral("zv.file.persister.delete.file.by.id") });
        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.server().heldReplyCount() == 1; },
                     QStringLiteral("the delete at the server")),
            qPrintable(said(journey)));
        auto* app = journey.window().findChild<QWidget*>(QStringLiteral("fileSystemApp"));
        QVERIFY(app);
        QVERIFY2(journey.waitFor([&] { return app->cursor().shape() == Qt::BusyCursor; },
                     QStringLiteral("the busy cursor while the server is at it")),
            qPrintable(said(journey)));

        // The connection goes and does not come back: the server answers no new connection either.
        journey.server().setStallConnect(true);
        journey.server().dropConnections();
        const auto told = [&] {
            const QStringList popups = journey.popupTexts();
            const auto it = std::find_if(
                popups.cbegin(), popups.cend(), [&](const QString& popup) { return popup.contains(failure); });
            return it == popups.cend() ? QStringList() : it->split(u'\n');
        };
        QVERIFY2(journey.waitFor([&] { return !told().isEmpty() && app->cursor().shape() != Qt::BusyCursor; },
                     QStringLiteral("the delete given up on")),
            qPrintable(said(journey)));
        QVERIFY2(told().contains(title), qPrintable(told().join(u'\n')));
        QVERIFY2(journey.server().clientExceptions().isEmpty(),
            journey.server().clientExceptions().value(0).body.constData());
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message to go")),
            qPrintable(said(journey)));
    }

    // The target's path, once shown, stays in view through a batch while the server answers nothing.
    void targetPathStaysWhileTheServerIsStalled_data() { languageRows(); }

    void targetPathStaysWhileTheServerIsStalled()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        QVERIFY2(openUpload(journey, texts), qPrintable(said(journey)));
        const auto target
            = [&] { return journey.visibleText(uploadDialog(journey)->findChild<QWidget*>(QStringLiteral("target"))); };
        QVERIFY2(journey.waitFor([&] { return target().contains(u"Posters"); }, QStringLiteral("the target's path")),
            qPrintable(target()));
        const QString path = target();

        journey.server().setStallReplies(true);
        QVERIFY2(browse(journey), qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        const QString ready = locale == u"nl_NL" ? QStringLiteral("OK\nKlaar") : QStringLiteral("OK\nReady");
        QVERIFY2(
            journey.waitFor([&] { return journey.popupTexts().contains(ready); }, QStringLiteral("the batch over")),
            qPrintable(said(journey)));
        QCOMPARE(target(), path);
        journey.server().setStallReplies(false);
        journey.server().releaseStalledReplies();
    }

    // The list of the files uploaded grows with its lines up to its largest height and scrolls beyond it; each line
    // it shows is whole, also above the bar that a name wider than the list brings, and the last one, the newest, is
    // in view.
    void uploadedFilesShowWhole_data()
    {
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("wide");
        const QString marked = QStringLiteral("\u00dcn\u00efc\u00f8d\u00e9 spaces  .pdf");
        const QString longName = QStringLiteral(
            "jaarverslag-van-alle-filialen-noord-en-zuid-met-de-bijlagen-en-de-foto-s-van-de-inrichting.pdf");
        QStringList twenty;
        for (int n = 1; n < 20; ++n)
            twenty << QStringLiteral("bestand-%1.txt").arg(n, 2, 10, QLatin1Char('0'));
        const QStringList four { "een.txt", "twee.txt", "drie.txt", "vier.txt" };
        QTest::newRow("one file") << QStringList { marked } << false;
        QTest::newRow("five, the last with marks over its capital") << (four + QStringList { marked }) << false;
        QTest::newRow("twenty, more than the list holds") << (twenty + QStringList { marked }) << false;
        QTest::newRow("five, the last wider than the list") << (four + QStringList { longName }) << true;
    }

    void uploadedFilesShowWhole()
    {
        QFETCH(QStringList, names);
        QFETCH(bool, wide);
        QTemporaryDir disk;
        QStringList picked;
        for (const QString& name : names) {
            QFile file(disk.filePath(name));
            QVERIFY(file.open(QIODevice::WriteOnly) && file.write(name.toUtf8()) > 0);
            picked << u'"' + file.fileName() + u'"';
        }
        Journey journey;
        QVERIFY2(torvinInPosters(journey), qPrintable(said(journey)));
        QVERIFY2(openUpload(journey, { {}, QStringLiteral("Transfer"), QStringLiteral("Upload") }),
            qPrintable(said(journey)));
        QVERIFY2(browse(journey), qPrintable(said(journey)));
        journey.type(picked.join(u' '));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         if (!QApplication::activeWindow())
                             journey.window().activateWindow();
                         return journey.popupTexts().contains(QStringLiteral("OK\nReady"))
                             && journey.visibleText(uploadDialog(journey)).contains(names.last());
                     },
                     QStringLiteral("the batch over and its files listed")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().size() == 1; }, QStringLiteral("the message to go")),
            qPrintable(said(journey)));

        auto* list = uploadDialog(journey)->findChild<QScrollArea*>(QStringLiteral("uploadedFiles"));
        QVERIFY(list);
        auto* text = qobject_cast<QLabel*>(list->widget());
        QVERIFY(text);
        QCOMPARE(text->text().split(u'\n').size(), names.size());
        const int line = text->fontMetrics().lineSpacing();
        QScrollBar* across = list->horizontalScrollBar();
        const auto fits = [&] { return names.size() * line + (across->isVisible() ? across->height() : 0) <= 224; };
        QWidget* view = list->viewport();
        const auto shown = [&] {
            return QStringLiteral("list %1 high, view %2, text %3 at %4, line %5, scroll bar %6 at %7 of %8, "
                                  "bar below %9")
                .arg(list->height())
                .arg(view->height())
                .arg(text->height())
                .arg(text->mapTo(view, QPoint()).y())
                .arg(line)
                .arg(list->verticalScrollBar()->isVisible())
                .arg(list->verticalScrollBar()->value())
                .arg(list->verticalScrollBar()->maximum())
                .arg(across->isVisible());
        };
        // Each line wholly in view or wholly out of it, the last one in.
        const auto whole = [&] {
            const int top = text->mapTo(view, QPoint()).y();
            for (int at = 0; at < names.size(); ++at) {
                const int from = top + at * line;
                const bool in = from >= 0 && from + line <= view->height();
                const bool out = from + line <= 0 || from >= view->height();
                if (!(in || out) || (at == names.size() - 1 && !in))
                    return false;
            }
            return true;
        };
        QVERIFY2(journey.waitFor(
                     [&] {
                         return list->height() >= 42 && list->height() <= 224 && whole() && across->isVisible() == wide
                             && list->verticalScrollBar()->isVisible() == !fits()
                             && (fits() || list->height() > 224 - line);
                     },
                     QStringLiteral("the files' lines whole in the list")),
            qPrintable(shown()));
    }

    // A new folder named as one beside it: the editor says so at the name, in the user's language, and stays open;
    // nothing is made. Another name is then saved, checked first by Validate or by Save alone.
    void newFolderNamedAsItsSibling_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("addFolder");
        QTest::addColumn<QString>("taken");
        QTest::addColumn<bool>("validateFirst");
        QTest::newRow("en, Validate then Save")
            << QStringLiteral("en_US") << QStringLiteral("Files and folders") << QStringLiteral("Add folder")
            << QStringLiteral("A folder of this name exists already") << true;
        QTest::newRow("nl, Save at once")
            << QStringLiteral("nl_NL") << QStringLiteral("Bestanden en mappen") << QStringLiteral("Map toevoegen")
            << QStringLiteral("Er is al een map met deze naam") << false;
    }

    void newFolderNamedAsItsSibling()
    {
        QFETCH(QString, locale);
        QFETCH(QString, application);
        QFETCH(QString, addFolder);
        QFETCH(QString, taken);
        QFETCH(bool, validateFirst);
        Journey journey({ .locale = locale });
        QVERIFY2(torvinLoggedIn(journey) && openShop(journey, application), qPrintable(said(journey)));
        const auto folders = [&] {
            return journey.server()
                .records()
                .records(QStringLiteral("Folder"),
                    [](const JsonObjectV2& folder) { return folder.getString(QStringLiteral("name")) == u"Posters"; })
                .size();
        };
        const qsizetype before = folders();
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* menu = inApp(journey, QStringLiteral("menuIcon"));
                         return menu && menu->isEnabled();
                     },
                     QStringLiteral("the menu to be offered")),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("menuIcon")); }, QStringLiteral("the menu"))
                && clickOnTop(
                    journey, [&] { return showingIn(journey, appDrawer(journey), addFolder); }, addFolder),
            qPrintable(said(journey)));
        const char* editorClass = "ZVFolderRecordEditorSlideout";
        QVERIFY2(
            journey.waitFor([&] { return journey.editorOn(editorClass) != nullptr; }, QStringLiteral("the editor")),
            qPrintable(said(journey)));
        QLineEdit* line = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* field = journey.find(QStringLiteral("field_name"));
                         line = field ? field->findChild<QLineEdit*>() : nullptr;
                         return line && onTop(line);
                     },
                     QStringLiteral("the name field")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(line), qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(QStringLiteral("Posters"));
        QVERIFY2(clickOnTop(
                     journey, [&] { return reachableIn(journey.editorOn(editorClass), QStringLiteral("saveButton")); },
                     QStringLiteral("Save")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.visibleText(journey.editorOn(editorClass)).contains(taken); },
                     QStringLiteral("the name said to be taken")),
            qPrintable(said(journey) + QStringLiteral("\nshown: ") + journey.shownPopups().join(u'|')));
        QVERIFY2(journey.editorOn(editorClass), "the editor closed");
        QCOMPARE(folders(), before);
        for (const QString& shown : journey.shownPopups())
            QVERIFY2(!shown.contains(u"exists already"), qPrintable(shown));

        // The message over the editor, once it has the keys, put away by Escape.
        const auto putAway = [&](const QString& what) {
            return journey.waitFor(
                       [&] {
                           const QList<ZVModalRoute*> shown = journey.popups();
                           return !shown.isEmpty() && shown.last()->isAncestorOf(journey.focused());
                       },
                       what + QStringLiteral(" with the keys"))
                && (journey.press(Qt::Key_Escape), true)
                && journey.waitFor([&] { return journey.popups().isEmpty(); }, what + QStringLiteral(" to go"));
        };
        // Another name passes the check: the note at the name goes, and Save makes the folder.
        QVERIFY2(putAway(QStringLiteral("the count")), qPrintable(said(journey)));
        QVERIFY2(journey.click(line), qPrintable(said(journey)));
        journey.press(Qt::Key_End);
        journey.type(QStringLiteral(" 2"));
        if (validateFirst) {
            QVERIFY2(clickOnTop(
                         journey,
                         [&] { return reachableIn(journey.editorOn(editorClass), QStringLiteral("validateButton")); },
                         QStringLiteral("Validate")),
                qPrintable(said(journey)));
            QVERIFY2(
                journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the validation's answer")),
                qPrintable(said(journey)));
            QVERIFY2(!journey.visibleText(journey.editorOn(editorClass)).contains(taken),
                qPrintable(journey.visibleText(journey.editorOn(editorClass))));
            QVERIFY2(putAway(QStringLiteral("the answer")), qPrintable(said(journey)));
        }
        QVERIFY2(journey.saveAndClose(editorClass), qPrintable(said(journey)));
        QVERIFY(journey.server().records().first(QStringLiteral("Folder"),
            [](const JsonObjectV2& folder) { return folder.getString(QStringLiteral("name")) == u"Posters 2"; }));
    }

    void greyedOutContentButtonLeavesTheRow()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(said(journey)));
        QVERIFY2(openPosters(journey), qPrintable(said(journey)));
        // The template has no content of its own on the server: its button is greyed out.
        const QString name = QStringLiteral("poster-voorjaar.pdf");
        QAbstractButton* button = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* row = fileRow(journey, name);
                         button = row ? row->findChild<QAbstractButton*>(QStringLiteral("fileContentButton")) : nullptr;
                         return button && button->isVisible() && !button->isEnabled();
                     },
                     QStringLiteral("the greyed-out content button of ") + name),
            qPrintable(said(journey)));
        QWidget* icon = button->parentWidget();
        QVERIFY2(clickAt(journey, icon, button->geometry().center(), QStringLiteral("the content button")),
            qPrintable(said(journey)));
        // The click reached nothing: the row's own check box then ticks it, and it is all that is selected.
        QVERIFY2(toggle(journey, name), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return ticked(journey, name) && journey.showsSelected(1, true); },
                     QStringLiteral("the tick of the check box alone")),
            qPrintable(said(journey)));
        QVERIFY2(journey.popups().isEmpty(), qPrintable(said(journey)));
    }

    // The content button of a picture in the image bank asks the server whether the file is there: a failed
    // question is told as what it is, only the server's "no" as a file that does not exist.
    void contentButtonTellsWhatTheServerSaid_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("failure en") << QStringLiteral("en_US") << QStringLiteral("Imagebank")
                                    << QByteArray(R"({"status":"error","result":"Disk failure"})")
                                    << QStringLiteral("Disk failure");
        QTest::newRow("missing nl") << QStringLiteral("nl_NL") << QStringLiteral("Beeldbank")
                                    << QByteArray(R"({"status":"ok","result":{"exists":false}})")
                                    << QStringLiteral("Fysiek bestand 'winkelfilm.mp4' bestaat niet");
    }

    void contentButtonTellsWhatTheServerSaid()
    {
        QFETCH(QString, locale);
        QFETCH(QString, application);
        QFETCH(QByteArray, reply);
        QFETCH(QString, message);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(application), qPrintable(said(journey)));
        const auto contentButton = [&]() -> QWidget* {
            for (auto* button : journey.window().findChildren<QAbstractButton*>(QStringLiteral("fileContentButton"))) {
                if (button->isVisible() && button->isEnabled())
                    return button;
            }
            return nullptr;
        };
        // The button itself asks first whether there is content to show; the answer to the click is the one set.
        QVERIFY2(journey.waitFor([&] { return contentButton() != nullptr; },
                     QStringLiteral("the content button of winkelfilm.mp4")),
            qPrintable(said(journey)));
        journey.server().setFixedReply(QStringLiteral("zv.file.persister.exists"), reply);
        QVERIFY2(journey.clickOnTop(contentButton, QStringLiteral("the content button")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList texts = journey.popupTexts();
                         return std::any_of(
                             texts.begin(), texts.end(), [&](const QString& text) { return text.contains(message); });
                     },
                     message),
            qPrintable(said(journey) + QStringLiteral("\npopups: ") + journey.popupTexts().join(u'|')));
    }

    // Tab from the list's select-all box round the whole window, with one row after another chosen: every stop in
    // the file list is a control on screen, none of the copy that the table is measured with.
    void tabStopsInTheFileListAreOnScreen()
    {
        Journey journey;
        QVERIFY2(torvinInPosters(journey), qPrintable(said(journey)));
        auto* list = journey.window().findChild<QWidget*>(QStringLiteral("fileList"));
        QWidget* checkAll = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         checkAll = reachableIn(list, QStringLiteral("checkAll"));
                         return checkAll != nullptr;
                     },
                     QStringLiteral("the select-all box")),
            qPrintable(said(journey)));
        // Ticked and unticked again: the box has the keys and nothing is selected.
        QVERIFY2(journey.click(checkAll) && journey.click(checkAll), qPrintable(said(journey)));
        QWidget* start = journey.focused();
        QVERIFY2(checkAll->isAncestorOf(start) || start == checkAll, qPrintable(describe(start)));
        int stopsInList = 0;
        // A round for each of the first rows, chosen in turn by Down: Tab stops at the chosen row's controls.
        for (int chosen = 0; chosen < 4; ++chosen) {
            if (chosen > 0) {
                journey.press(Qt::Key_Tab);
                QVERIFY2(journey.focused() && journey.focused()->inherits("ZVRecordGridView"),
                    qPrintable(QStringLiteral("after the select-all box: ") + describe(journey.focused())));
                journey.press(Qt::Key_Down);
                journey.press(Qt::Key_Tab, Qt::ShiftModifier);
                QCOMPARE(journey.focused(), start);
            }
            for (int step = 0; step < 200; ++step) {
                journey.press(Qt::Key_Tab);
                QWidget* now = journey.focused();
                if (now == start)
                    break;
                if (!now || !list->isAncestorOf(now))
                    continue;
                ++stopsInList;
                QVERIFY2(
                    onTop(now), qPrintable(QStringLiteral("Tab stop %1 is not on screen: ").arg(step) + describe(now)));
            }
            QCOMPARE(journey.focused(), start);
        }
        QVERIFY(stopsInList > 10);
    }
};

QTEST_MAIN(TstJourneyFileButtons)
#include "tst_journey_file_buttons.moc"
