// A Dutch user whose order, file copy or definition the server refuses reads in Dutch what failed and why: that he
// may not do it, who holds the record, or that the server could not, with the server's own words beneath where they
// add to it.
#include "journey.h"

#include "file_rows.h"
#include "shop_cart_steps.h"

#include "testserver/record_database.h"

#include <QPointer>
#include <QTest>

#include <algorithm>

namespace {

using namespace fileRows;

const QString torvinCart = QStringLiteral("#35:0");
const QString drukwerkPoster = QStringLiteral("#31:2403"); // the poster.pdf of Drukwerk
const QString demoUser = QStringLiteral("#25:0");
const QString makerAdministrators = QStringLiteral("#27:0"); // the maker's group of value "admin"

// The open popup that shows the message, with all it shows; empty while there is none.
QString popupTelling(Journey& journey, const QString& message)
{
    const QStringList popups = journey.popupTexts();
    const auto found = std::find_if(
        popups.begin(), popups.end(), [&](const QString& popup) { return popup.split(u'\n').contains(message); });
    return found == popups.end() ? QString() : *found;
}

// The message told in a popup, with the details beneath it when there are any, and nothing of the server's English
// in the message.
bool toldInPopup(Journey& journey, const QString& message, const QString& details)
{
    return journey.waitFor(
        [&] {
            const QString popup = popupTelling(journey, message);
            return !popup.isEmpty() && (details.isEmpty() || popup.split(u'\n').contains(details));
        },
        QStringLiteral("the popup telling \"") + message + u'"');
}

// The record held by a session of another user.
bool lockedElsewhere(Journey& journey, const QString& rid, const QString& klass, const QString& customer,
    const QString& user, const QString& userName)
{
    const QString other = journey.server().openSession(userName);
    return journey.server().records().lock({ rid, klass, customer, user, other }).taken;
}

} // namespace

class TstJourneyRefusalsTold : public QObject
{
    Q_OBJECT

private slots:
    void aRefusedOrderIsToldInDutch_data()
    {
        QTest::addColumn<QByteArray>("answer"); // the save's answer; none for the lock the office holds
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::newRow("no rights") << QByteArray(
            "{\"status\":\"denied\",\"result\":\"Not the session user's shop cart\"}")
                                   << QStringLiteral(
                                          "De bestelling kon niet worden geplaatst: U hebt hiervoor niet de rechten.")
                                   << QStringLiteral("Not the session user's shop cart");
        QTest::newRow("locked") << QByteArray()
                                << QStringLiteral(
                                       "De bestelling kon niet worden geplaatst: Vergrendeld door Ann de Wit")
                                << QString();
        QTest::newRow("a reason not known")
            << QByteArray("{\"status\":\"error\",\"result\":\"Order intake is paused\"}")
            << QStringLiteral("De bestelling kon niet worden geplaatst: De server kon dit niet uitvoeren.")
            << QStringLiteral("Order intake is paused");
    }

    // Torvin places his order in Dutch and the server refuses it: a popup says so in Dutch, Escape puts it away and
    // the panel, its reference kept, can place the order once the server takes it.
    void aRefusedOrderIsToldInDutch()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(QString, details);
        Journey journey({ .locale = QStringLiteral("nl_NL") });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(said(journey)));
        QVERIFY2(shopCartSteps::finalizeOpened(journey, QStringLiteral("Winkelwagen")), qPrintable(said(journey)));
        journey.type(QStringLiteral("Week 40"));
        QVERIFY2(journey.click(QStringLiteral("confirmBox")), qPrintable(said(journey)));
        const QString save = QStringLiteral("zv.shop.cart.persister.save");
        const TestServer::AsyncHandler saving = journey.server().handler(save);
        if (answer.isEmpty())
            QVERIFY(lockedElsewhere(journey, torvinCart, QStringLiteral("ShopCart"), QStringLiteral("#21:1"),
                QStringLiteral("#25:10"), QStringLiteral("ann.dewit")));
        else
            journey.server().setFixedReply(save, answer);
        QPointer<QWidget> panel = journey.window().findChild<QWidget*>(QStringLiteral("ZVShopCartFinalizeSlideout"));
        QVERIFY(panel);
        QPointer<QWidget> place = panel->findChild<QWidget*>(QStringLiteral("placeOrderButton"));
        QVERIFY(place);
        QVERIFY2(journey.click(place), qPrintable(said(journey)));
        QVERIFY2(toldInPopup(journey, message, details), qPrintable(said(journey)));

        // Put away, the panel takes the order again once the server does.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor(
                     [&] { return popupTelling(journey, message).isEmpty(); }, QStringLiteral("the message put away")),
            qPrintable(said(journey)));
        if (answer.isEmpty())
            QVERIFY(journey.server().records().unlock(
                torvinCart, journey.server().records().lockOf(torvinCart)->sessionId));
        else
            journey.server().setAsyncHandler(save, saving);
        QVERIFY2(journey.waitFor([&] { return place && place->isEnabled(); }, QStringLiteral("Place order on")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(place), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const auto cart = journey.server().records().record(torvinCart);
                         return cart && cart->getBoolean(QStringLiteral("finalized"))
                             && cart->getString(QStringLiteral("reference")) == QLatin1String("Week 40");
                     },
                     QStringLiteral("the order placed")),
            qPrintable(said(journey)));
    }

    void aRefusedCopyIsToldInDutch_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QByteArray>("answer"); // the copy's answer; none for the lock on the file it overwrites
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("details");
        QTest::newRow("no rights") << QStringLiteral("banner.txt")
                                   << QByteArray("{\"status\":\"denied\",\"result\":\"No access to customer #21:3\"}")
                                   << QStringLiteral("Het bestand 'banner.txt' kon niet worden gekopieerd: U hebt "
                                                     "hiervoor niet de rechten.")
                                   << QStringLiteral("No access to customer #21:3");
        QTest::newRow("locked") << QStringLiteral("poster.pdf") << QByteArray()
                                << QStringLiteral(
                                       "Het bestand 'poster.pdf' kon niet worden gekopieerd: Vergrendeld door drumm")
                                << QString();
        QTest::newRow("a reason not known")
            << QStringLiteral("banner.txt") << QByteArray("{\"status\":\"error\",\"result\":\"Storage quota reached\"}")
            << QStringLiteral("Het bestand 'banner.txt' kon niet worden gekopieerd: De server kon dit niet uitvoeren.")
            << QStringLiteral("Storage quota reached");
    }

    // A Drumm administrator copies a file from Ontwerpen into Drukwerk in Dutch, and the server refuses: a popup names
    // the file and says why in Dutch, beside the count of what the copy did; nothing is copied or lost.
    void aRefusedCopyIsToldInDutch()
    {
        QFETCH(QString, file);
        QFETCH(QByteArray, answer);
        QFETCH(QString, message);
        QFETCH(QString, details);
        Journey journey({ .locale = QStringLiteral("nl_NL") });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        if (answer.isEmpty())
            QVERIFY(lockedElsewhere(journey, drukwerkPoster, QStringLiteral("File"), QStringLiteral("#21:3"),
                QStringLiteral("#25:3"), QStringLiteral("drumm")));
        else
            journey.server().setFixedReply(QStringLiteral("zv.file.persister.copy"), answer);
        QVERIFY2(
            journey.logIn(QStringLiteral("drumm.admin"), QStringLiteral("drumm.admin")), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(QStringLiteral("Bestanden en mappen")), qPrintable(said(journey)));
        QVERIFY2(clickInRow(journey, QStringLiteral("Media"), QStringLiteral("folderChildItemsIndicator"))
                && clickInRow(journey, QStringLiteral("Productfoto's"), QStringLiteral("folderChildItemsIndicator"))
                && clickInRow(journey, QStringLiteral("Werkplaats"), QStringLiteral("folderChildItemsIndicator"))
                && clickText(journey, QStringLiteral("Ontwerpen")) && toggle(journey, file)
                && journey.waitFor([&] { return ticked(journey, file); }, QStringLiteral("the tick")),
            qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, QStringLiteral("Verplaatsen/Kopiëren"), QStringLiteral("Kopiëren naar ..."))
                && clickOnTop(
                    journey, [&] { return reachableIn(copyPanel(journey), QStringLiteral("parentFolderButton")); },
                    QStringLiteral("back to Werkplaats"))
                && clickOnTop(
                    journey,
                    [&]() -> QWidget* {
                        QWidget* row = copyPanel(journey)
                            ? rowIn(journey, copyPanel(journey), QStringLiteral("Drukwerk"))
                            : nullptr;
                        return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
                    },
                    QStringLiteral("the row Drukwerk"))
                && clickOnTop(
                    journey,
                    [&]() -> QWidget* {
                        QWidget* button
                            = copyPanel(journey) ? buttonIn(copyPanel(journey), QStringLiteral("copyOrMove")) : nullptr;
                        return button && button->isEnabled() ? button : nullptr;
                    },
                    QStringLiteral("Kopiëren")),
            qPrintable(said(journey)));
        if (answer.isEmpty()) {
            // The name is taken in Drukwerk: its poster.pdf is to be overwritten.
            QVERIFY2(clickOnTop(
                         journey, [&] { return reachableIn(overwriteDialog(journey), QStringLiteral("overwrite")); },
                         QStringLiteral("Overschrijven")),
                qPrintable(said(journey)));
        }
        QVERIFY2(toldInPopup(journey, message, details), qPrintable(said(journey)));
        QVERIFY2(toldInPopup(journey, QStringLiteral("0 bestanden gekopieerd, 1 mislukt"), QString()),
            qPrintable(said(journey)));
        QVERIFY(!copyPanel(journey));
        QStringList names;
        for (const JsonObjectV2& kept :
            journey.server().records().children(QStringLiteral("File"), QStringLiteral("#30:2402")))
            names << kept.getString(QStringLiteral("name"));
        names.sort();
        QCOMPARE(names, (QStringList { "flyer (1).txt", "flyer.txt", "poster.pdf" }));
        QVERIFY(journey.server().records().record(drukwerkPoster));
    }

    void aRefusalInTheDeleteTellsWhatWent_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry, the question
        QTest::addColumn<QString>("message");
        QTest::newRow("en") << QStringLiteral("en_US")
                            << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Delete"),
                                   QStringLiteral("Delete files"), QStringLiteral("Delete 3 files") }
                            << QStringLiteral("The file 'mok.pdf' could not be deleted: Locked by Ann de Wit. Deleted: "
                                              "kalender.pdf; not deleted: mok.pdf, opmaak.xml");
        QTest::newRow("nl") << QStringLiteral("nl_NL")
                            << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Verwijderen"),
                                   QStringLiteral("Verwijder bestanden"), QStringLiteral("Verwijder 3 bestanden") }
                            << QStringLiteral("Het bestand 'mok.pdf' kon niet worden verwijderd: Vergrendeld door Ann "
                                              "de Wit. Verwijderd: kalender.pdf; niet verwijderd: mok.pdf, opmaak.xml");
    }

    // A Torvin user deletes three files of Shop / Posters; while the question waits, Ann takes the second one over,
    // and the server refuses its delete: the user reads why, which file went and which stayed, and no lock of his is
    // left on them.
    void aRefusalInTheDeleteTellsWhatWent()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        QFETCH(QString, message);
        const QStringList files { QStringLiteral("kalender.pdf"), QStringLiteral("mok.pdf"),
            QStringLiteral("opmaak.xml") };
        const QString kalender = QStringLiteral("#31:200");
        const QString mok = QStringLiteral("#31:201");
        const QString opmaak = QStringLiteral("#31:204");
        Journey journey({ .locale = locale });
        QVERIFY2(torvinInPosters(journey, texts.at(0)), qPrintable(said(journey)));
        for (const QString& name : files)
            QVERIFY2(toggle(journey, name)
                    && journey.waitFor([&] { return ticked(journey, name); }, QStringLiteral("the tick of ") + name),
                qPrintable(said(journey)));
        QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2))
                && journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(texts.at(3)); },
                    QStringLiteral("the question to delete")),
            qPrintable(said(journey)));
        const std::optional<RecordLock> own = journey.server().records().lockOf(mok);
        QVERIFY(own);
        QVERIFY(journey.server().records().unlock(mok, own->sessionId));
        QVERIFY(lockedElsewhere(journey, mok, QStringLiteral("File"), QStringLiteral("#21:1"), QStringLiteral("#25:10"),
            QStringLiteral("ann.dewit")));
        const QString ann = journey.server().records().lockOf(mok)->sessionId;

        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(said(journey)));
        QVERIFY2(toldInPopup(journey, message, QString()), qPrintable(said(journey)));
        QVERIFY(!journey.shows(QStringLiteral("deleteFilesDialog")));
        QVERIFY(!journey.server().records().record(kalender));
        QVERIFY(journey.server().records().record(mok));
        QVERIFY(journey.server().records().record(opmaak));
        QVERIFY2(journey.waitFor([&] { return !journey.server().records().lockOf(opmaak); },
                     QStringLiteral("the lock of opmaak.xml given back")),
            qPrintable(said(journey)));
        QCOMPARE(journey.server().records().lockOf(mok)->sessionId, ann);
    }

    void aRefusedDefinitionIsToldInDutch_data()
    {
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QByteArray>("editor");
        QTest::newRow("metadata definition")
            << QStringLiteral("Metadata-definities") << QStringLiteral("afdeling") << QStringLiteral("#33:1301")
            << QByteArray("ZVMetadataDefinitionRecordEditorSlideout");
        QTest::newRow("import definition")
            << QStringLiteral("Import definities") << QStringLiteral("Tarieven") << QStringLiteral("#34:20")
            << QByteArray("ZVImportDefinitionRecordEditorSlideout");
    }

    // Demo edits a definition in Dutch while another administrator takes his rights away: the server refuses his
    // Save, and a popup says that it was not saved and why in Dutch, the server's words beneath. A refusal is no fault
    // of the program: no fatal error is shown, none is reported to the server, and the editor stays open.
    void aRefusedDefinitionIsToldInDutch()
    {
        QFETCH(QString, application);
        QFETCH(QString, name);
        QFETCH(QString, rid);
        QFETCH(QByteArray, editor);
        Journey journey({ .locale = QStringLiteral("nl_NL") });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(QStringLiteral("Beheer"), application), qPrintable(said(journey)));
        QVERIFY2(journey.editRecord(name, rid, editor.constData()), qPrintable(said(journey)));
        const QString stored = journey.server().records().record(rid)->toString();

        const auto user = journey.server().records().record(demoUser);
        QVERIFY(user);
        QStringList groups = user->getStrings(QStringLiteral("userGroups"));
        QVERIFY(groups.removeAll(makerAdministrators) == 1);
        const JsonObjectV2 withdrawn = JsonObjectV2::fromJsonString(
            QStringLiteral("{\"userGroups\":[\"") + groups.join(QStringLiteral("\",\"")) + QStringLiteral("\"]}"));
        QCOMPARE(journey.server().records().update(demoUser, withdrawn), RecordDatabase::SaveOutcome::Saved);

        QVERIFY2(journey.clickOnTop(
                     [&]() -> QWidget* {
                         QWidget* open = journey.editorOn(editor.constData());
                         QWidget* save = open ? Journey::buttonIn(open, QStringLiteral("saveButton")) : nullptr;
                         return save && save->isEnabled() ? save : nullptr;
                     },
                     QStringLiteral("Opslaan")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList lines
                             = popupTelling(journey, QStringLiteral("U hebt hiervoor niet de rechten.")).split(u'\n');
                         return lines.contains(QStringLiteral("Niet opgeslagen"))
                             && lines.contains(QStringLiteral("Only administrators change definitions"));
                     },
                     QStringLiteral("the popup telling the refusal")),
            qPrintable(said(journey)));
        QVERIFY2(!journey.shownPopups().join(u'\n').contains(QStringLiteral("Fatale fout")),
            qPrintable(journey.shownPopups().join(u'\n')));
        QVERIFY2(journey.server().clientExceptions().isEmpty(),
            journey.server().clientExceptions().value(0).body.constData());
        QCOMPARE(journey.server().records().record(rid)->toString(), stored);

        // Put away, the editor is still there to be saved or cancelled.
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message put away")),
            qPrintable(said(journey)));
        QVERIFY(journey.editorOn(editor.constData()));
    }
};

QTEST_MAIN(TstJourneyRefusalsTold)
#include "tst_journey_refusals_told.moc"
