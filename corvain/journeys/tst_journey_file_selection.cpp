// A Drumm user ticks files on both pages of a folder, filters the list and deletes what is selected: the delete
// takes exactly the files that show ticked, and a file the filter hides is out of the selection.
#include "journey.h"

#include "file_rows.h"

#include "testserver/record_database.h"

#include <QLineEdit>
#include <QTest>

namespace {

using namespace fileRows;

// Only the server lookup takes this id. On screen the journey reaches the folder by its name, so
// both must point at the same folder, or the last comparison reads the wrong files.
const QString inhoud = QStringLiteral("#30:2600"); // the folder "Inhoud" in Media / Productfoto's, 20 files

// The files of Inhoud in the order the list shows them, by name.
const QStringList inhoudFiles { QStringLiteral("archief.tar.gz"), QStringLiteral("brochure.pdf"),
    QStringLiteral("clip.mp4"), QStringLiteral("enkel.pdf"), QStringLiteral("foto.png"),
    QStringLiteral("gegevens.json"), QStringLiteral("getal.json"), QStringLiteral("kapot-utf8.txt"),
    QStringLiteral("kapot.json"), QStringLiteral("latin.txt"), QStringLiteral("lijst.json"), QStringLiteral("logo.SVG"),
    QStringLiteral("notitie.txt"), QStringLiteral("notities.md"), QStringLiteral("ontbreekt.txt"),
    QStringLiteral("pagina.html"), QStringLiteral("tabel.csv"), QStringLiteral("utf8-zonder-charset.txt"),
    QStringLiteral("utf8.json"), QStringLiteral("winkel.xml") };

// The names of the files the server keeps in the folder.
QStringList storedNames(Journey& journey, const QString& folder)
{
    QStringList names;
    for (const JsonObjectV2& file : journey.server().records().children(QStringLiteral("File"), folder))
        names << file.getString(QStringLiteral("name"));
    // List equality goes position by position, so the names must stand in the order of
    // inhoudFiles. The sort compares characters, and '-' comes before '.', which puts
    // kapot-utf8.txt ahead of kapot.json.
    names.sort(Qt::CaseInsensitive);
    return names;
}

} // namespace

// Walks one long journey through the running application, with Journey driving the window and
// giving access to its test server. Everything sits in a single slot because each step needs the
// state the earlier ones left: the open folder, the ticks, the filter. A failed QVERIFY2 returns
// from the slot, so a step may count on all the checks before it.
class TstJourneyFileSelection : public QObject
{
    Q_OBJECT

private slots:
    void selectPageFilterAndDeleteWhatIsSelected()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm"), QStringLiteral("drumm")), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders")), qPrintable(said(journey)));
        QVERIFY2(clickInRow(journey, QStringLiteral("Media"), QStringLiteral("folderChildItemsIndicator")),
            qPrintable(said(journey)));
        QVERIFY2(clickInRow(journey, QStringLiteral("Productfoto's"), QStringLiteral("folderChildItemsIndicator")),
            qPrintable(said(journey)));
        // Productfoto's on its second page, then Inhoud, which opens on its first.
        QVERIFY2(journey.waitFor([&] { return fileRow(journey, QStringLiteral("productfoto-10007.jpg")) != nullptr; },
                     QStringLiteral("the first page of Productfoto's")),
            qPrintable(said(journey)));
        // Page buttons count from zero, so page_1 leads to the second page.
        QVERIFY2(clickOnTop(journey, [&] { return inApp(journey, QStringLiteral("page_1")); },
                     QStringLiteral("the second page's button")),
            qPrintable(said(journey)));
        // Without this wait Inhoud could be opened while the first page still showed, and its
        // opening on page one would then prove nothing about the page left behind.
        QVERIFY2(journey.waitFor([&] { return fileRow(journey, QStringLiteral("productfoto-10008.jpg")) != nullptr; },
                     QStringLiteral("the second page of Productfoto's")),
            qPrintable(said(journey)));
        QVERIFY2(clickText(journey, QStringLiteral("Inhoud")), qPrintable(said(journey)));

        // Ten a page: the first page shows the first ten files and nothing is ticked.
        const QStringList firstPage = inhoudFiles.mid(0, 10);
        // With 20 names the cut gives archief.tar.gz to latin.txt, positions 0 to 9, and
        // lijst.json to winkel.xml, positions 10 to 19.
        const QStringList secondPage = inhoudFiles.mid(10);
        QVERIFY2(journey.waitFor([&] { return shownFiles(journey, inhoudFiles) == firstPage; },
                     QStringLiteral("the first page of Inhoud")),
            qPrintable(said(journey) + QStringLiteral("\nshown: ") + shownFiles(journey, inhoudFiles).join(u',')));

        // Two on the first page, one on the second.
        const QStringList picked
            = { QStringLiteral("brochure.pdf"), QStringLiteral("latin.txt"), QStringLiteral("notitie.txt") };
        // The count is waited for after each tick, so the next tick starts from a settled
        // selection. The first count of 1 also shows that nothing was selected beforehand.
        QVERIFY2(toggle(journey, picked.at(0)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(1); }, QStringLiteral("1 selected")),
            qPrintable(said(journey)));
        QVERIFY2(toggle(journey, picked.at(1)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(2); }, QStringLiteral("2 selected")),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(journey, [&] { return inApp(journey, QStringLiteral("page_1")); },
                     QStringLiteral("the second page's button")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return shownFiles(journey, inhoudFiles) == secondPage; },
                     QStringLiteral("the second page of Inhoud")),
            qPrintable(said(journey) + QStringLiteral("\nshown: ") + shownFiles(journey, inhoudFiles).join(u',')));
        QVERIFY2(toggle(journey, picked.at(2)), qPrintable(said(journey)));
        // The two ticks on the page now out of view still count: 2 + 1 = 3. Paging hides rows
        // without dropping them from the selection, unlike the filter further on.
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(3); }, QStringLiteral("3 selected")),
            qPrintable(said(journey)));
        // The content of this neighbouring file is opened next. That it is unticked now gives the
        // later check of the same row its meaning.
        QVERIFY(!ticked(journey, QStringLiteral("notities.md")));

        // The content of a file opened from its row and closed again: its tick and the count stay as they were.
        QVERIFY2(clickOnTop(
                     journey,
                     [&] {
                         QWidget* button = buttonIn(fileRow(journey, QStringLiteral("notities.md")),
                             QStringLiteral("fileContentButton"));
                         return button && button->isEnabled() ? button : nullptr;
                     },
                     QStringLiteral("the content button of notities.md")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.find(QStringLiteral("closeButton")) != nullptr; },
                     QStringLiteral("the viewer of notities.md")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("closeButton")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !journey.find(QStringLiteral("closeButton")); },
                     QStringLiteral("the viewer to close")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(3); }, QStringLiteral("3 selected")),
            qPrintable(said(journey)));
        QVERIFY(!ticked(journey, QStringLiteral("notities.md")));
        // The count alone would miss a tick that moved from notitie.txt to notities.md, since it
        // would still read 3. The two rows together rule that out.
        QVERIFY(ticked(journey, QStringLiteral("notitie.txt")));

        // ".txt" hides brochure.pdf: two stay selected, and the list shows the text files ticked as they were.
        QLineEdit* search = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         // Each try looks the field up anew and leaves it in search, which the
                         // click below uses. The wait succeeds only when the pointer is set and
                         // the field is on top.
                         QWidget* box = inApp(journey, QStringLiteral("searchInput"));
                         search = box ? box->findChild<QLineEdit*>() : nullptr;
                         return search && onTop(search);
                     },
                     QStringLiteral("the search field")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(search), qPrintable(said(journey)));
        journey.type(QStringLiteral(".txt"));
        // These five come from both pages, kapot-utf8.txt and latin.txt from the first and the
        // other three from the second, so the filter has to cover the whole folder and not just
        // the page last in view.
        const QStringList textFiles { QStringLiteral("kapot-utf8.txt"), QStringLiteral("latin.txt"),
            QStringLiteral("notitie.txt"), QStringLiteral("ontbreekt.txt"), QStringLiteral("utf8-zonder-charset.txt") };
        QVERIFY2(journey.waitFor([&] { return shownFiles(journey, inhoudFiles) == textFiles; },
                     QStringLiteral("the text files alone")),
            qPrintable(said(journey) + QStringLiteral("\nshown: ") + shownFiles(journey, inhoudFiles).join(u',')));
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(2); }, QStringLiteral("2 selected")),
            qPrintable(said(journey)));
        QVERIFY(ticked(journey, QStringLiteral("latin.txt")));
        QVERIFY(ticked(journey, QStringLiteral("notitie.txt")));
        QVERIFY(!ticked(journey, QStringLiteral("ontbreekt.txt")));

        // The drawer's delete asks for the two the user sees, and the server loses those two alone.
        journey.forgetPopups();
        QVERIFY2(drawerChoice(journey, QStringLiteral("Delete"), QStringLiteral("Delete files")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(QStringLiteral("Delete 2 files")); },
                     QStringLiteral("the question to delete 2 files")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(said(journey)));
        // Eighteen names are expected to stay. brochure.pdf is among them although it was ticked,
        // because the filter hides it at the time of the delete.
        QStringList kept = inhoudFiles;
        kept.removeOne(QStringLiteral("latin.txt"));
        kept.removeOne(QStringLiteral("notitie.txt"));
        // Equality with the full list fails on a file too few as well as on one too many. The
        // popups must be gone too, so that the list is read next without a dialog open.
        QVERIFY2(journey.waitFor([&] { return storedNames(journey, inhoud) == kept && journey.popups().isEmpty(); },
                     QStringLiteral("the two deletes")),
            qPrintable(said(journey) + QStringLiteral("\nstored: ") + storedNames(journey, inhoud).join(u',')));
        const QStringList textFilesLeft { QStringLiteral("kapot-utf8.txt"), QStringLiteral("ontbreekt.txt"),
            QStringLiteral("utf8-zonder-charset.txt") };
        QVERIFY2(journey.waitFor([&] { return shownFiles(journey, inhoudFiles) == textFilesLeft; },
                     QStringLiteral("the text files that are left")),
            qPrintable(said(journey) + QStringLiteral("\nshown: ") + shownFiles(journey, inhoudFiles).join(u',')));
        // No popup is open any more at this point, so the check goes through those shown earlier:
        // none may have counted the hidden brochure.pdf as a third file.
        QVERIFY2(!journey.shownPopups().join(u'\n').contains(QStringLiteral("Delete 3")),
            qPrintable(journey.shownPopups().join(u'\n')));
    }
};

// Q_OBJECT stands in a .cpp file here, so the moc output has to be included below. Without it the
// class would lack its meta-object and the program would not link.
QTEST_MAIN(TstJourneyFileSelection)
#include "tst_journey_file_selection.moc"
