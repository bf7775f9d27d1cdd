// A user types a value into a row of the list filter sheet and presses Apply straight away: the file list shows the
// filtered files at once, and the server keeps the row with the value as it was typed. Saved as a named set straight
// away, the set holds the typed value too.
#include "journey.h"

#include "file_rows.h"

#include "base/sheets/zv_list_filter_edit_sheet_state.h"
#include "testserver/record_database.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QTest>

#include <algorithm>

namespace {

using namespace fileRows;

// The names of the files the server keeps in the folder.
QStringList storedNames(Journey& journey, const QString& folder)
{
    QStringList names;
    for (const JsonObjectV2& file : journey.server().records().children(QStringLiteral("File"), folder))
        names << file.getString(QStringLiteral("name"));
    return names;
}

// The rows of the list filter setting the server keeps; none while there is no such setting.
std::optional<ZVListFilterEditSheetState::Rows> storedRows(Journey& journey)
{
    for (const JsonObjectV2& setting : journey.server().records().records(QStringLiteral("UserSetting"))) {
        if (!setting.getString(QStringLiteral("name")).startsWith(QLatin1String("zv-list-filter-")))
            continue;
        const JsonObjectV2 kept = JsonObjectV2::fromJsonString(setting.getString(QStringLiteral("value")));
        return ZVListFilterEditSheetState::rowsFromJsonText(kept.getString(QStringLiteral("value")));
    }
    return std::nullopt;
}

// The value input of the sheet's only row, once a click would reach it.
QLineEdit* valueInput(Journey& journey)
{
    QWidget* row = journey.find(QStringLiteral("listFilterRow"));
    QWidget* container = row ? row->findChild<QWidget*>(QStringLiteral("valueContainer")) : nullptr;
    auto* input = container ? container->findChild<QLineEdit*>() : nullptr;
    return input && onTop(input) && input->isEnabled() ? input : nullptr;
}

// The text of the stored setting that holds the saved sets of the sheet; empty while there is none.
QString storedSets(Journey& journey)
{
    for (const JsonObjectV2& setting : journey.server().records().records(QStringLiteral("UserSetting"))) {
        const QString value = setting.getString(QStringLiteral("value"));
        if (value.contains(QLatin1String("definitions")))
            return value;
    }
    return QString();
}

// The control of that object name in the dialog that saves a set; null while the dialog is not shown.
QWidget* inSaveDialog(Journey& journey, const QString& name)
{
    QWidget* dialog = journey.find(QStringLiteral("savedSetSaveDialog"));
    return dialog ? dialog->findChild<QWidget*>(name) : nullptr;
}

// The darkest grey that the window shows where the line lies: the ink of its text, or of its hint while it is empty.
int darkestInk(QLineEdit* line)
{
    QWidget* window = line->window();
    const QImage image = window->grab(QRect(line->mapTo(window, QPoint(0, 0)), line->size())).toImage();
    int darkest = 255;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    }
    return darkest;
}

} // namespace

class TstJourneyListFilter : public QObject
{
    Q_OBJECT

    // Opens the folder in the user's files, the list filter sheet over it, and types into its row's value; all the
    // folder's file names in all.
    static void typeIntoTheSheet(Journey& journey, QStringList& all)
    {
        QFETCH(QString, user);
        QFETCH(QString, application);
        QFETCH(QStringList, path);
        QFETCH(QString, folder);
        QFETCH(QString, typed);
        QFETCH(QStringList, filtered);

        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(user, user), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(application), qPrintable(said(journey)));
        QVERIFY2(
            clickInRow(journey, path.at(0), QStringLiteral("folderChildItemsIndicator")), qPrintable(said(journey)));
        QVERIFY2(clickText(journey, path.at(1)), qPrintable(said(journey)));
        all = storedNames(journey, folder);
        QVERIFY2(journey.waitFor([&] { return shownFiles(journey, all).size() > filtered.size(); },
                     QStringLiteral("the files of ") + path.at(1)),
            qPrintable(said(journey)));

        QVERIFY2(clickOnTop(
                     journey, [&] { return inApp(journey, QStringLiteral("filterButton")); },
                     QStringLiteral("the list filter button")),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey, [&] { return valueInput(journey); }, QStringLiteral("the value of the row")),
            qPrintable(said(journey)));
        journey.type(typed);
        QCOMPARE(valueInput(journey)->text(), typed);
    }

    // The set's name typed into the save dialog.
    static void nameTheSet(Journey& journey)
    {
        QVERIFY2(clickOnTop(
                     journey, [&] { return inSaveDialog(journey, QStringLiteral("name")); },
                     QStringLiteral("the set's name")),
            qPrintable(said(journey)));
        journey.type(QStringLiteral("mijn set"));
    }

    // The dialog's Save clicked, until the server keeps the set with the typed value.
    static void saveTheSet(Journey& journey, const QString& typed)
    {
        QVERIFY2(clickOnTop(
                     journey, [&] { return inSaveDialog(journey, QStringLiteral("save")); },
                     QStringLiteral("the dialog's save")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return storedSets(journey).contains(QLatin1String("mijn set")); },
                     QStringLiteral("the saved set")),
            qPrintable(said(journey)));
        QVERIFY2(storedSets(journey).contains(typed), qPrintable(storedSets(journey)));
    }

private slots:
    void applyRightAfterTyping_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QStringList>("path"); // the folder opened into its subfolders, then the folder shown
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("filtered");

        QTest::newRow("Dutch, Beeldbank / Lijsttest")
            << QStringLiteral("nl_NL") << QStringLiteral("demo") << QStringLiteral("Bestanden en mappen")
            << QStringList { QStringLiteral("Beeldbank"), QStringLiteral("Lijsttest") } << QStringLiteral("#30:1301")
            << QStringLiteral("100") << QStringList { QStringLiteral("Nota 100") };
        QTest::newRow("English, Shop / Posters")
            << QStringLiteral("en_US") << QStringLiteral("torvin") << QStringLiteral("Files and folders")
            << QStringList { QStringLiteral("Shop"), QStringLiteral("Posters") } << QStringLiteral("#30:5")
            << QStringLiteral("kalender") << QStringList { QStringLiteral("kalender.pdf") };
    }

    void applyRightAfterTyping()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(QStringList, filtered);
        Journey journey({ .locale = locale });
        QStringList all;
        typeIntoTheSheet(journey, all);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(journey.click(QStringLiteral("apply")), qPrintable(said(journey)));

        QVERIFY2(journey.waitFor([&] { return shownFiles(journey, all) == filtered; },
                     QStringLiteral("the files that hold ") + typed),
            qPrintable(said(journey) + QStringLiteral("\nshown: ") + shownFiles(journey, all).join(u',')));
        QVERIFY2(journey.waitFor([&] { return storedRows(journey).has_value(); }, QStringLiteral("the stored filter")),
            qPrintable(said(journey)));
        const ZVListFilterEditSheetState::Rows rows = *storedRows(journey);
        QCOMPARE(rows.size(), 1);
        QCOMPARE(rows.constFirst().field(), std::optional<QString>(QStringLiteral("name")));
        QCOMPARE(rows.constFirst().condition(), QStringLiteral("contains"));
        QCOMPARE(rows.constFirst().value().textForm(), typed);
    }

    void saveRightAfterTyping_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QStringList>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QStringList>("filtered");
        QTest::addColumn<bool>("away"); // Save is asked for while the connection is lost
        for (const bool away : { false, true }) {
            const char* how = away ? ", away" : "";
            QTest::addRow("Dutch, Beeldbank / Lijsttest%s", how)
                << QStringLiteral("nl_NL") << QStringLiteral("demo") << QStringLiteral("Bestanden en mappen")
                << QStringList { QStringLiteral("Beeldbank"), QStringLiteral("Lijsttest") }
                << QStringLiteral("#30:1301") << QStringLiteral("100") << QStringList { QStringLiteral("Nota 100") }
                << away;
            QTest::addRow("English, Shop / Posters%s", how)
                << QStringLiteral("en_US") << QStringLiteral("torvin") << QStringLiteral("Files and folders")
                << QStringList { QStringLiteral("Shop"), QStringLiteral("Posters") } << QStringLiteral("#30:5")
                << QStringLiteral("kalender") << QStringList { QStringLiteral("kalender.pdf") } << away;
        }
    }

    // Saved as a named set straight away, the set holds the typed value. Asked for while the connection is lost,
    // Save is refused with a word, as the stored sets could not be read; once the connection is back the sets are
    // read and the set is saved beside them.
    void saveRightAfterTyping()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(bool, away);
        Journey journey({ .locale = locale });
        QStringList all;
        typeIntoTheSheet(journey, all);
        if (QTest::currentTestFailed())
            return;
        if (away)
            QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("save")), qPrintable(said(journey)));
        const QString refused = locale == QLatin1String("nl_NL")
            ? QStringLiteral("De opgeslagen instellingen konden niet worden gelezen")
            : QStringLiteral("The saved settings could not be read");
        const auto tellsRefusal
            = [&] { return journey.visibleText(journey.find(QStringLiteral("savedSetSaveDialog"))).contains(refused); };
        if (away)
            QVERIFY2(journey.waitFor(tellsRefusal, refused), qPrintable(said(journey)));
        nameTheSet(journey);
        if (QTest::currentTestFailed())
            return;
        if (away) {
            QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return !tellsRefusal(); }, QStringLiteral("the refusal to go"), 30000),
                qPrintable(said(journey)));
        }
        saveTheSet(journey, typed);
    }

    // The search field's hint reads as a hint, in every application that shows the field and in the header of a
    // dialog that an application's button opens: as light as the theme's placeholder ink, and plainly lighter than
    // the same word typed in its place.
    void searchHintLooksLikeAHint_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("subEntry");
        QTest::addColumn<QString>("opener"); // the application's button that opens the dialog, if any
        QTest::addColumn<QString>("hint");
        QTest::newRow("English, users") << QStringLiteral("en_US") << QStringLiteral("demo")
                                        << QStringLiteral("Management") << QStringLiteral("Users") << QString()
                                        << QStringLiteral("text");
        QTest::newRow("Dutch, shop") << QStringLiteral("nl_NL") << QStringLiteral("torvin")
                                     << QStringLiteral("Webwinkel") << QString() << QString()
                                     << QStringLiteral("tekst");
        QTest::newRow("Dutch, the fields of the shop DNA")
            << QStringLiteral("nl_NL") << QStringLiteral("torvin") << QStringLiteral("Winkel DNA") << QString()
            << QStringLiteral("fieldSelectButton") << QStringLiteral("tekst");
    }

    void searchHintLooksLikeAHint()
    {
        QFETCH(QString, locale);
        QFETCH(QString, user);
        QFETCH(QString, application);
        QFETCH(QString, subEntry);
        QFETCH(QString, opener);
        QFETCH(QString, hint);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(user, user), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(application, subEntry), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        if (!opener.isEmpty()) {
            QVERIFY2(clickOnTop(
                         journey, [&] { return inApp(journey, opener); }, opener),
                qPrintable(journey.why()));
            QVERIFY2(journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the dialog")),
                qPrintable(journey.why()));
        }
        QPointer<QLineEdit> line;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* field = opener.isEmpty() ? journey.inApplication(QStringLiteral("searchInput"))
                                                           : journey.find(QStringLiteral("searchInput"));
                         line = field ? field->findChild<QLineEdit*>() : nullptr;
                         return line && line->isVisible() && line->placeholderText() == hint;
                     },
                     QStringLiteral("the search field with its hint")),
            qPrintable(journey.why()));
        // Read without the keys in the field: its cursor would be the darkest ink.
        const auto keysElsewhere = [&] {
            if (line->hasFocus())
                journey.press(Qt::Key_Tab);
            return journey.waitFor([&] { return line && !line->hasFocus(); }, QStringLiteral("the keys elsewhere"));
        };
        QVERIFY2(keysElsewhere(), qPrintable(journey.why()));
        const int placeholderInk = qGray(QApplication::palette().color(QPalette::PlaceholderText).rgb());
        const int hintInk = darkestInk(line);
        QVERIFY2(hintInk >= placeholderInk - 8,
            qPrintable(
                QStringLiteral("the hint's ink %1, the theme's placeholder %2").arg(hintInk).arg(placeholderInk)));

        QVERIFY2(journey.click(line), qPrintable(journey.why()));
        journey.type(hint);
        QVERIFY2(journey.waitFor([&] { return line && line->text() == hint; }, QStringLiteral("the typed word")),
            qPrintable(journey.why()));
        QVERIFY2(keysElsewhere(), qPrintable(journey.why()));
        const int typedInk = darkestInk(line);
        QVERIFY2(
            typedInk + 40 < hintInk, qPrintable(QStringLiteral("typed %1, the hint %2").arg(typedInk).arg(hintInk)));
    }
};

QTEST_MAIN(TstJourneyListFilter)
#include "tst_journey_list_filter.moc"
