// The keys stay where the user works in the files application and show where they are: on a form's dropdown after
// an option is chosen, on VALIDATE once its message is put away, and on the floating Edit button of a selection.
#include "journey.h"

#include "file_rows.h"

#include "widgets/zv_modal_route.h"

#include <pkg_widgets/dropdown/zv_dropdown.h>

#include <QPointer>
#include <QTest>

#include <algorithm>

namespace {

using namespace fileRows;

// The files application of the user's language, opened on the folder, with the file's record editor opened by the
// Edit button.
bool editIn(
    Journey& journey, const QString& user, const QString& application, const QString& folder, const QString& file)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(user, user) && journey.openApplication(application) && clickText(journey, folder)
        && journey.waitFor([&] { return fileRow(journey, file) != nullptr; }, QStringLiteral("the files of ") + folder)
        && editFile(journey, file, "ZVFileRecordEditorSlideout");
}

// As Torvin in Posters, affiche.pdf ticked: its "1 Selected" button once it is in place; null when it never is.
QAbstractButton* tickedEditButton(Journey& journey)
{
    QAbstractButton* button = nullptr;
    const bool shown = torvinInPosters(journey) && toggle(journey, QStringLiteral("affiche.pdf"))
        && journey.waitFor(
            [&] {
                button = editButton(journey);
                return button && onTop(button) && button->text() == u"1 Selected";
            },
            QStringLiteral("the Edit button of the selection"));
    return shown ? button : nullptr;
}

// The editor that holds the keys: the record editor's panel.
QWidget* editorPanel(Journey& journey)
{
    return journey.visibleOfClass("ZVFileRecordEditorSlideout");
}

// The widget with the keys when it lies inside the control of that object name.
QWidget* keysIn(Journey& journey, const QString& control)
{
    for (QWidget* widget = journey.focused(); widget; widget = widget->parentWidget()) {
        if (widget->objectName() == control)
            return journey.focused();
    }
    return nullptr;
}

// The toolbar's controls that take the keys, left to right as the bar shows them.
QList<QWidget*> toolbarControls(QWidget* toolbar)
{
    QList<QWidget*> controls;
    for (QWidget* widget : toolbar->findChildren<QWidget*>()) {
        if (widget->isVisible() && widget->isEnabled() && (widget->focusPolicy() & Qt::TabFocus)
            && !widget->focusProxy())
            controls << widget;
    }
    std::stable_sort(controls.begin(), controls.end(), [toolbar](const QWidget* a, const QWidget* b) {
        return a->mapTo(toolbar, QPoint(0, 0)).x() < b->mapTo(toolbar, QPoint(0, 0)).x();
    });
    return controls;
}

// The toolbar that holds the widget, named "fileToolbar" or "toolbar".
QWidget* toolbarOf(QWidget* widget)
{
    for (; widget; widget = widget->parentWidget()) {
        if (widget->objectName() == u"fileToolbar" || widget->objectName() == u"toolbar")
            return widget;
    }
    return nullptr;
}

// The dropdown of the editor's form row of that name.
ZVDropdownBase* dropdownOf(Journey& journey, const QString& field)
{
    QWidget* panel = editorPanel(journey);
    QWidget* row = panel ? panel->findChild<QWidget*>(field) : nullptr;
    auto* dropdown = row && row->isVisible() ? row->findChild<ZVDropdownBase*>() : nullptr;
    return dropdown && dropdown->isVisible() ? dropdown : nullptr;
}

} // namespace

class TstJourneyKeysKept : public QObject
{
    Q_OBJECT

private slots:
    void choosingAnOptionKeepsTheKeysOnTheDropdown_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("application");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("downs");
        QTest::newRow("file type") << "demo"
                                   << "en_US"
                                   << "Files and folders"
                                   << "Beeldbank"
                                   << "leesmij.txt"
                                   << "field__fileType" << 4;
        QTest::newRow("region of a shop, Dutch") << "drumm"
                                                 << "nl_NL"
                                                 << "Bestanden en mappen"
                                                 << "DNA"
                                                 << "filiaal-assen"
                                                 << "field_regio" << 3;
    }

    // Opened by the keyboard, stepped down and chosen by Enter: the form shows the choice, the keys are on the
    // dropdown again and Tab goes on in the editor.
    void choosingAnOptionKeepsTheKeysOnTheDropdown()
    {
        QFETCH(QString, user);
        QFETCH(QString, locale);
        QFETCH(QString, application);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, field);
        QFETCH(int, downs);
        Journey journey({ .locale = locale });
        QVERIFY2(editIn(journey, user, application, folder, file), qPrintable(said(journey)));
        QPointer<ZVDropdownBase> dropdown;
        QVERIFY2(journey.waitFor([&] { return (dropdown = dropdownOf(journey, field)) != nullptr; }, field),
            qPrintable(said(journey)));
        const QString before = journey.visibleText(dropdown);
        QVERIFY2(journey.click(dropdown), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return dropdown && dropdown->isMenuOpen(); }, QStringLiteral("the options")),
            qPrintable(said(journey)));
        for (int i = 0; i < downs; ++i)
            journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(
                     [&] {
                         ZVDropdownBase* now = dropdownOf(journey, field);
                         return now && !now->isMenuOpen() && journey.visibleText(now) != before;
                     },
                     QStringLiteral("the choice shown")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.focused() && journey.focused() == dropdownOf(journey, field); },
                     QStringLiteral("the keys on the dropdown")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
        journey.press(Qt::Key_Tab);
        QWidget* panel = editorPanel(journey);
        QVERIFY2(panel && panel->isAncestorOf(journey.focused()), qPrintable(describe(journey.focused())));
    }

    void aToolbarChoiceKeepsTheKeysInTheBar_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("parent"); // opened into its subfolders first, if any
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("file"); // shown once the folder's list is in
        QTest::addColumn<QString>("control");
        QTest::newRow("page size") << "drumm"
                                   << "Media"
                                   << "Productfoto's"
                                   << "productfoto-10007.jpg"
                                   << "pageLimitSelect";
        QTest::newRow("view type") << "drumm"
                                   << "Media"
                                   << "Productfoto's"
                                   << "productfoto-10007.jpg"
                                   << "viewTypeSelector";
        QTest::newRow("region of the shops") << "drumm" << QString() << "DNA"
                                             << "filiaal-assen"
                                             << "dnaRegioSelector";
    }

    // A toolbar dropdown opened by Space and its next option chosen by Enter, which makes the dropdown or the whole
    // bar anew: the keys are on the dropdown again, and Tab goes on to the control to its right.
    void aToolbarChoiceKeepsTheKeysInTheBar()
    {
        QFETCH(QString, user);
        QFETCH(QString, parent);
        QFETCH(QString, folder);
        QFETCH(QString, file);
        QFETCH(QString, control);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(user, user) && journey.openApplication(QStringLiteral("Files and folders"))
                && (parent.isEmpty() || openChildren(journey, parent)) && clickText(journey, folder)
                && journey.waitFor([&] { return journey.shows(file); }, QStringLiteral("the files of ") + folder)
                && journey.waitLoaded(),
            qPrintable(said(journey)));
        // The page size is offered once the list has counted its files, a moment after it shows them.
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* shown = journey.inApplication(control);
                         const auto* dropdown = shown ? shown->findChild<ZVDropdownBase*>() : nullptr;
                         return dropdown && dropdown->isVisible() && (dropdown->focusPolicy() & Qt::TabFocus);
                     },
                     control + QStringLiteral(" open to the keys")),
            qPrintable(said(journey)));
        for (int i = 0; i < 80 && !keysIn(journey, control); ++i)
            journey.press(Qt::Key_Tab);
        QPointer<ZVDropdownBase> dropdown = qobject_cast<ZVDropdownBase*>(keysIn(journey, control));
        QVERIFY2(dropdown, qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor([&] { return dropdown && dropdown->isMenuOpen(); }, QStringLiteral("the options")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Return);
        // The choice shows in a dropdown made anew in the old one's place.
        const auto chosen = [&]() -> ZVDropdownBase* {
            auto* now = qobject_cast<ZVDropdownBase*>(keysIn(journey, control));
            return now && now != dropdown && !now->isMenuOpen() ? now : nullptr;
        };
        QVERIFY2(journey.waitFor([&] { return chosen() != nullptr; }, QStringLiteral("the choice with the keys"))
                && journey.waitLoaded() && journey.waitFor([&] { return chosen() != nullptr; }, control),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
        ZVDropdownBase* now = chosen();
        const QList<QWidget*> controls = toolbarControls(toolbarOf(now));
        const qsizetype at = controls.indexOf(now);
        QVERIFY2(at >= 0 && at + 1 < controls.size(), qPrintable(describe(now)));
        journey.press(Qt::Key_Tab);
        QVERIFY2(journey.focused() == controls.at(at + 1),
            qPrintable(describe(journey.focused()) + QStringLiteral(" instead of ") + describe(controls.at(at + 1))));
    }

    void closingAMessageGivesTheKeysBack_data()
    {
        QTest::addColumn<bool>("byEscape");
        QTest::newRow("Escape") << true;
        QTest::newRow("click beside it") << false;
    }

    // The form checked by VALIDATE, and its message put away: the keys are on VALIDATE again, where the
    // next Tab goes on in the editor.
    void closingAMessageGivesTheKeysBack()
    {
        QFETCH(bool, byEscape);
        Journey journey;
        QVERIFY2(editIn(journey, QStringLiteral("demo"), QStringLiteral("Files and folders"),
                     QStringLiteral("Beeldbank"), QStringLiteral("leesmij.txt")),
            qPrintable(said(journey)));
        QWidget* panel = editorPanel(journey);
        const auto validate = [&]() -> QWidget* {
            QWidget* button = panel ? panel->findChild<QWidget*>(QStringLiteral("validateButton")) : nullptr;
            return button && button->isVisible() ? button : nullptr;
        };
        QVERIFY2(clickOnTop(journey, validate, QStringLiteral("VALIDATE")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(u"All fields are valid"); },
                     QStringLiteral("the message")),
            qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor(
                [&] { return !journey.popups().isEmpty() && journey.popups().last()->isAncestorOf(journey.focused()); },
                QStringLiteral("the message with the keys")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
        if (byEscape)
            journey.press(Qt::Key_Escape);
        else
            QVERIFY2(clickAt(journey, journey.popups().last(), QPoint(10, 10), QStringLiteral("the barrier")),
                qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message put away")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.focused() && journey.focused() == validate(); },
                     QStringLiteral("the keys on VALIDATE")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
        journey.press(Qt::Key_Tab);
        QVERIFY2(panel->isAncestorOf(journey.focused()), qPrintable(describe(journey.focused())));
    }

    void theKeysComeBackAfterACopyIsTold_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("texts"); // application, drawer entry, its sub-entry, the outcome
        QTest::newRow("en") << QStringLiteral("en_US")
                            << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Move/Copy"),
                                   QStringLiteral("Copy to ..."), QStringLiteral("1 file copied") };
        QTest::newRow("nl") << QStringLiteral("nl_NL")
                            << QStringList { QStringLiteral("Bestanden en mappen"),
                                   QStringLiteral("Verplaatsen/Kopiëren"), QStringLiteral("Kopiëren naar ..."),
                                   QStringLiteral("1 bestand gekopieerd") };
    }

    // A ticked file copied to another folder through the drawer's copy panel, which closes as it tells how many
    // files it copied: once that message is put away the keys are where they were as the panel opened, on the
    // menu button whose drawer opened it.
    void theKeysComeBackAfterACopyIsTold()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, texts);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("drumm.admin"), QStringLiteral("drumm.admin"))
                && journey.openApplication(texts.at(0)) && openChildren(journey, QStringLiteral("Media"))
                && toggle(journey, QStringLiteral("instructie.txt"))
                && journey.waitFor(
                    [&] { return ticked(journey, QStringLiteral("instructie.txt")); }, QStringLiteral("the tick")),
            qPrintable(said(journey)));
        const auto tick = [&] {
            return buttonIn(fileRow(journey, QStringLiteral("instructie.txt")), QStringLiteral("rowCheckBox"));
        };
        QVERIFY2(journey.focused() && journey.focused() == tick(), qPrintable(describe(journey.focused())));
        QVERIFY2(drawerChoice(journey, texts.at(1), texts.at(2)), qPrintable(said(journey)));
        QVERIFY2(copyTargetAtTop(journey, QStringLiteral("Shop")) && copyPanelGo(journey), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return !copyPanel(journey) && journey.popupTexts().join(u'\n').contains(texts.at(3)); },
                     QStringLiteral("the panel closed on its outcome")),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message put away")),
            qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor(
                [&] { return journey.focused() && journey.focused() == inApp(journey, QStringLiteral("menuIcon")); },
                QStringLiteral("the keys on the menu button that opened the copy panel")),
            qPrintable(said(journey) + QStringLiteral("\nfocus: ") + describe(journey.focused())));
    }

    void tabShowsItsPlaceOnTheEditButtonOfASelection_data()
    {
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("press");
        QTest::newRow("Tab, Space") << false << int(Qt::Key_Space);
        QTest::newRow("Shift+Tab, Space") << true << int(Qt::Key_Space);
        QTest::newRow("Tab, Enter") << false << int(Qt::Key_Return);
    }

    // A file ticked: Tab, or Shift+Tab, comes to its "1 Selected" button, which shows that it has the keys, and
    // Space or Enter there opens the file's editor, as on every other button.
    void tabShowsItsPlaceOnTheEditButtonOfASelection()
    {
        QFETCH(bool, backwards);
        QFETCH(int, press);
        Journey journey;
        QAbstractButton* button = tickedEditButton(journey);
        QVERIFY2(button, qPrintable(said(journey)));
        const QImage unfocused = button->grab().toImage();
        QWidget* start = journey.focused();
        QVERIFY2(start, "the tick has the keys");
        do
            journey.press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        while (journey.focused() != button && journey.focused() != start);
        QVERIFY2(journey.focused() == button, qPrintable(describe(journey.focused())));
        QVERIFY2(button->grab().toImage() != unfocused, "the button looks as it did without the keys");
        journey.press(Qt::Key(press));
        QVERIFY2(journey.waitFor([&] { return journey.visibleOfClass("ZVFileRecordEditorSlideout") != nullptr; },
                     QStringLiteral("the file's editor")),
            qPrintable(said(journey)));
    }

    // A file ticked by its box: Tab goes on through that row's own controls in the order they stand and then leaves
    // the list; Shift+Tab from there comes back to the row's last control, through the row to its box and the list,
    // and on to the select-all box above the rows.
    void tabWalksTheTickedRowAsItStands()
    {
        Journey journey;
        QVERIFY2(tickedEditButton(journey), qPrintable(said(journey)));
        QPointer<QWidget> row = fileRow(journey, QStringLiteral("affiche.pdf"));
        QPointer<QWidget> list = journey.window().findChild<QWidget*>(QStringLiteral("fileList"));
        QVERIFY(row && list);
        QList<QPointer<QWidget>> stops { journey.focused() };
        QVERIFY2(stops.first() && row->isAncestorOf(stops.first()), qPrintable(describe(stops.first())));
        const QString fault = journey.tabThroughRow(row, list, stops);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QVERIFY2(stops.size() > 1, "the box is the row's only stop");
        journey.press(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY2(journey.focused() && journey.focused()->inherits("ZVRecordGridView")
                && list->isAncestorOf(journey.focused()),
            qPrintable(QStringLiteral("before the row: ") + describe(journey.focused())));
        journey.press(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY2(keysIn(journey, QStringLiteral("checkAll")),
            qPrintable(QStringLiteral("before the list: ") + describe(journey.focused())));
    }

    void saveGivesTheKeysBackToTheEditButtonOfASelection_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("window manager") << true;
        QTest::newRow("no window manager") << false;
    }

    // The editor opened by Enter on the "1 Selected" button, a name typed and saved by Enter on Save: the keys come
    // back to that button, where the user was, and not to the top of the application, also where no window manager
    // makes the window the active one.
    void saveGivesTheKeysBackToTheEditButtonOfASelection()
    {
        QFETCH(bool, windowManager);
        Journey journey({ .windowManager = windowManager });
        QAbstractButton* button = tickedEditButton(journey);
        QVERIFY2(button, qPrintable(said(journey)));
        QWidget* start = journey.focused();
        do
            journey.press(Qt::Key_Tab);
        while (journey.focused() != button && journey.focused() != start);
        QVERIFY2(journey.focused() == button, qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Return);
        QPointer<QWidget> editor;
        QVERIFY2(journey.waitFor(
                     [&] {
                         editor = editorPanel(journey);
                         return editor && keysIn(journey, QStringLiteral("field_name"));
                     },
                     QStringLiteral("the file's editor with the keys in its name")),
            qPrintable(said(journey) + describe(journey.focused())));
        journey.press(Qt::Key_End);
        journey.type(QStringLiteral("-oud"));
        QWidget* save = editor->findChild<QWidget*>(QStringLiteral("saveButton"));
        QVERIFY(save);
        for (int i = 0; i < 30 && journey.focused() != save; ++i)
            journey.press(Qt::Key_Tab);
        QVERIFY2(journey.focused() == save, qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Return);
        QVERIFY2(
            journey.waitFor([&] { return !editor || !editor->isVisible(); }, QStringLiteral("the editor to close")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         button = editButton(journey);
                         return button && journey.focused() == button;
                     },
                     QStringLiteral("the keys on the Edit button")),
            qPrintable(said(journey) + QStringLiteral("\nthe keys: ") + describe(journey.focused())));
    }
};

QTEST_MAIN(TstJourneyKeysKept)
#include "tst_journey_keys_kept.moc"
