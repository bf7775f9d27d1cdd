// As demo, an imposition template walked by the keyboard alone once its editor is open: Tab to a panel's header,
// Enter opens it, a grid changed with the arrow keys, then Validate or Save pressed. Once the server's answer has been
// read and put away with Escape, the keyboard is still on the button that was pressed, and the next Enter presses
// it again instead of cancelling the edit. Closing the editor by the keys, by its tab, Logout or Escape, asks
// before it throws an edit away.
#include "imposition_steps.h"

#include "widgets/zv_modal_route.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>

using namespace impositionSteps;

namespace {

const QString templateRid = QStringLiteral("#31:3400");

// The close button of the newest tab, the one the editor opened in.
QWidget* newestTabClose(Journey& journey)
{
    QWidget* newest = nullptr;
    for (QWidget* close : journey.window().findChildren<QWidget*>(QStringLiteral("closeTab")))
        if (close->isVisible())
            newest = close;
    return newest;
}

// The line of the metadata form's field of that name, read where it is: the panels may have scrolled it away.
QLineEdit* metadataLine(Journey& journey, const QString& field)
{
    QWidget* root = editor(journey);
    for (auto* row : root ? root->findChildren<QWidget*>(QStringLiteral("field_") + field) : QList<QWidget*>()) {
        auto* line = row->isVisible() ? row->findChild<QLineEdit*>() : nullptr;
        if (line && line->isVisible())
            return line;
    }
    return nullptr;
}

} // namespace

class TstJourneyImpositionKeys : public QObject
{
    Q_OBJECT

private slots:
    void theKeyboardStaysOnThePressedButton_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<int>("steps"); // Up presses in Grid X, from 1
        QTest::addColumn<QString>("grid"); // what the Layout header then sums up
        QTest::addColumn<QString>("message");
        // Two pages of 105 mm fill the sheet's 210; three run off it.
        QTest::newRow("Validate refused") << "validateButton" << 2 << "3x1"
                                          << "1 invalid field";
        QTest::newRow("Validate accepted") << "validateButton" << 1 << "2x1"
                                           << "All fields are valid";
        QTest::newRow("Save refused") << "saveButton" << 29 << "30x1"
                                      << "1 invalid field";
    }

    void theKeyboardStaysOnThePressedButton()
    {
        QFETCH(QString, button);
        QFETCH(int, steps);
        QFETCH(QString, grid);
        QFETCH(QString, message);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(said(journey)));
        QVERIFY2(journey.openApplication(QStringLiteral("Files and folders"))
                && openChildren(journey, QStringLiteral("Beeldbank"))
                && clickText(journey, QStringLiteral("Impositie")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return fileRow(journey, QStringLiteral("Zonder definitie")) != nullptr; },
                     QStringLiteral("the template's row")),
            qPrintable(said(journey)));
        QVERIFY2(editFile(journey, QStringLiteral("Zonder definitie"), "ZVFileRecordEditorImpositionApp"),
            qPrintable(said(journey)));
        const auto pressed = [&] {
            QWidget* root = editor(journey);
            return root ? reachableIn(root, button) : nullptr;
        };
        QVERIFY2(journey.waitFor([&] { return pressed() != nullptr; }, QStringLiteral("the editor's buttons")),
            qPrintable(said(journey)));

        // From here on the keyboard alone.
        const QString layout = QStringLiteral("Layout");
        const auto onLayoutHeader = [&] { return isHeader(journey, journey.focused(), layout); };
        const auto onGridX = [&] { return journey.focused() && journey.focused() == gridX(journey); };
        const auto onButton = [&] { return journey.focused() && journey.focused() == pressed(); };
        QVERIFY2(tabTo(journey, onLayoutHeader, QStringLiteral("the Layout header")), qPrintable(said(journey)));
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return gridX(journey) != nullptr; }, QStringLiteral("the Layout panel open")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(onLayoutHeader, QStringLiteral("the keyboard still on the Layout header")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus is on ") + describe(journey.focused())));
        // The open panel fits the side panel: nothing scrolls sideways, and the header's focus ring shows whole.
        auto* panels = editor(journey)->findChild<QScrollArea*>(QStringLiteral("impositionPanelsScroll"));
        QVERIFY(panels);
        QCOMPARE(panels->horizontalScrollBar()->maximum(), 0);
        QWidget* ring = journey.focused();
        QVERIFY(ring->mapTo(panels->viewport(), QPoint(ring->width(), 0)).x() <= panels->viewport()->width());
        QVERIFY2(tabTo(journey, onGridX, QStringLiteral("Grid X")), qPrintable(said(journey)));
        for (int step = 0; step < steps; ++step)
            journey.press(Qt::Key_Up);
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* shown = header(journey, layout);
                         return shown && journey.visibleText(shown).split(u'\n').contains(grid);
                     },
                     QStringLiteral("the Layout header summing up ") + grid),
            qPrintable(said(journey)));
        QVERIFY2(tabTo(journey, onButton, button, Qt::ShiftModifier), qPrintable(said(journey)));

        // Twice: Space, then Enter on the button that has the keyboard once the answer has gone.
        for (const Qt::Key key : { Qt::Key_Space, Qt::Key_Return }) {
            journey.press(key);
            QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(message); },
                         QStringLiteral("the answer ") + message),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the answer put away")),
                qPrintable(said(journey)));
            QVERIFY2(journey.waitFor(onButton, QStringLiteral("the keyboard back on ") + button),
                qPrintable(said(journey) + QStringLiteral("\nthe focus is on ") + describe(journey.focused())));
        }
        // Still open, the template still locked by it.
        QVERIFY(editor(journey));
        QVERIFY(journey.server().records().lockOf(templateRid).has_value());
    }

    // An edit of the template's layout or of its name, by the keyboard, then Tab to the tab's cross or to Logout and
    // Space: the question names the template as its tab does. Escape keeps the edit, its lock and the keyboard on
    // what was pressed; Yes throws it away, and the server holds the template as it was. Left as it opened, or with
    // the layout changed and changed back, the template goes without a question.
    void unsavedEditAskedBeforeClosing_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<bool>("back");
        QTest::addColumn<QString>("close");
        QTest::newRow("layout, tab close") << "layout" << false << "closeTab";
        QTest::newRow("layout, logout") << "layout" << false << "logoutButton";
        QTest::newRow("name, tab close") << "name" << false << "closeTab";
        QTest::newRow("layout changed back, tab close") << "layout" << true << "closeTab";
        QTest::newRow("untouched, logout") << "" << false << "logoutButton";
    }

    void unsavedEditAskedBeforeClosing()
    {
        QFETCH(QString, edit);
        QFETCH(bool, back);
        QFETCH(QString, close);
        const QString rid = QStringLiteral("#31:3409");
        const QString typed = QStringLiteral("Visitekaartjes groot");
        Journey journey;
        QVERIFY2(demoEditsTemplate(journey, QStringLiteral("Visitekaartjes")), qPrintable(said(journey)));
        const QString stored = journey.server().records().record(rid)->toString();

        // From here on the keyboard alone.
        const auto edited = [&] {
            if (edit == QLatin1String("layout")) {
                QWidget* shown = header(journey, QStringLiteral("Layout"));
                return shown && journey.visibleText(shown).split(u'\n').contains(QStringLiteral("4x4"));
            }
            QLineEdit* line = metadataLine(journey, QStringLiteral("name"));
            return line && line->text() == typed;
        };
        if (!edit.isEmpty()) {
            const QString panel
                = edit == QLatin1String("layout") ? QStringLiteral("Layout") : QStringLiteral("Metadata");
            const auto onPanel = [&] { return isHeader(journey, journey.focused(), panel); };
            const auto onGridX = [&] { return journey.focused() && journey.focused() == gridX(journey); };
            const auto onName = [&] {
                return journey.focused() && journey.focused() == metadataLine(journey, QStringLiteral("name"));
            };
            QVERIFY2(tabTo(journey, onPanel, panel), qPrintable(said(journey)));
            journey.press(Qt::Key_Return);
            if (edit == QLatin1String("layout")) {
                QVERIFY2(journey.waitFor([&] { return gridX(journey) != nullptr; }, QStringLiteral("Grid X")),
                    qPrintable(said(journey)));
                QVERIFY2(tabTo(journey, onGridX, QStringLiteral("Grid X")), qPrintable(said(journey)));
                journey.press(Qt::Key_Up);
                if (back) {
                    QVERIFY2(journey.waitFor(edited, QStringLiteral("the edit shown")), qPrintable(said(journey)));
                    journey.press(Qt::Key_Down);
                }
            } else {
                QVERIFY2(journey.waitFor([&] { return metadataLine(journey, QStringLiteral("name")) != nullptr; },
                             QStringLiteral("the name")),
                    qPrintable(said(journey)));
                QVERIFY2(tabTo(journey, onName, QStringLiteral("the name")), qPrintable(said(journey)));
                journey.press(Qt::Key_A, Qt::ControlModifier);
                journey.type(typed);
            }
            if (!back)
                QVERIFY2(journey.waitFor(edited, QStringLiteral("the edit shown")), qPrintable(said(journey)));
        }
        const auto pressed = [&]() -> QWidget* {
            return close == QLatin1String("closeTab") ? newestTabClose(journey) : journey.find(close);
        };
        const auto onPressed = [&] { return journey.focused() && journey.focused() == pressed(); };
        QVERIFY2(tabTo(journey, onPressed, close), qPrintable(said(journey)));
        journey.forgetPopups();
        journey.press(Qt::Key_Space);

        const auto gone = [&] {
            return (close != QLatin1String("logoutButton") || journey.waitForLogin())
                && journey.waitFor([&] { return !editor(journey); }, QStringLiteral("the editor to close"))
                && journey.waitFor(
                    [&] { return !journey.server().records().lockOf(rid).has_value(); }, QStringLiteral("the release"));
        };
        if (edit.isEmpty() || back) {
            QVERIFY2(gone(), qPrintable(said(journey)));
            QVERIFY2(!journey.shownPopups().join(u'\n').contains(QStringLiteral("Unsaved changes")),
                qPrintable(journey.shownPopups().join(u'\n')));
            QCOMPARE(journey.server().records().record(rid)->toString(), stored);
            return;
        }
        const QString question
            = QStringLiteral("Close without saving your changes (Edit imposition 'Visitekaartjes')?");
        const auto asked = [&] { return journey.popupTexts().join(u'\n').contains(question); };
        QVERIFY2(journey.waitFor(asked, question), qPrintable(said(journey)));
        QCOMPARE(journey.popups().size(), 1);
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(onPressed, QStringLiteral("the keyboard back on ") + close),
            qPrintable(said(journey) + QStringLiteral("\nthe focus is on ") + describe(journey.focused())));
        QVERIFY(editor(journey));
        QVERIFY(edited());
        QVERIFY(journey.server().records().lockOf(rid).has_value());

        // Asked again, and this time the edit is thrown away.
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(asked, question), qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("yes")), qPrintable(said(journey)));
        QVERIFY2(gone(), qPrintable(said(journey)));
        QCOMPARE(journey.server().records().record(rid)->toString(), stored);
    }

    // Escape with the keys on the menu button of the editor's own bar leaves the editor at once: the tab closes, the
    // template's lock goes, the server holds the template as it was and the keys are back on the Edit button of the
    // template's selection, which opened it. With the editor's drawer open, Escape puts the drawer away first and
    // leaves the keys on the menu button. After an edit Escape asks as the tab's cross does, in the user's language:
    // Escape on the question keeps the edit, its lock and the keys in the field; Yes throws the edit away.
    void escapeCancelsTheEditor_data()
    {
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("answer"); // to the question on the edit, none when nothing is asked
        QTest::addColumn<QString>("locale");
        QTest::newRow("the menu button") << "menu"
                                         << ""
                                         << "en_US";
        QTest::newRow("the menu button, its drawer open") << "drawer"
                                                          << ""
                                                          << "en_US";
        QTest::newRow("Grid X changed, the question kept") << "gridX"
                                                           << "keep"
                                                           << "en_US";
        QTest::newRow("Grid X changed, given up, Dutch") << "gridX"
                                                         << "yes"
                                                         << "nl_NL";
    }

    void escapeCancelsTheEditor()
    {
        QFETCH(QString, from);
        QFETCH(QString, answer);
        QFETCH(QString, locale);
        const bool dutch = locale == QLatin1String("nl_NL");
        const QString rid = QStringLiteral("#31:3409");
        const QString name = QStringLiteral("Visitekaartjes");
        Journey journey({ .locale = locale });
        QVERIFY2(demoEditsTemplate(journey, name,
                     dutch ? QStringLiteral("Bestanden en mappen") : QStringLiteral("Files and folders")),
            qPrintable(said(journey)));
        const QString stored = journey.server().records().record(rid)->toString();

        // From here on the keyboard alone.
        const auto onMenu = [&] {
            QWidget* focused = journey.focused();
            return focused && editor(journey) && editor(journey)->isAncestorOf(focused)
                && focused->objectName() == QLatin1String("menuIcon");
        };
        const QString layout = dutch ? QStringLiteral("Indeling") : QStringLiteral("Layout");
        const auto edited = [&] {
            QWidget* shown = header(journey, layout);
            return shown && journey.visibleText(shown).split(u'\n').contains(QStringLiteral("4x4"));
        };
        const auto onGridX = [&] { return journey.focused() && journey.focused() == gridX(journey); };
        if (from == QLatin1String("gridX")) {
            const auto onLayout = [&] { return isHeader(journey, journey.focused(), layout); };
            QVERIFY2(tabTo(journey, onLayout, layout), qPrintable(said(journey)));
            journey.press(Qt::Key_Return);
            QVERIFY2(journey.waitFor([&] { return gridX(journey) != nullptr; }, QStringLiteral("Grid X")),
                qPrintable(said(journey)));
            QVERIFY2(tabTo(journey, onGridX, QStringLiteral("Grid X")), qPrintable(said(journey)));
            journey.press(Qt::Key_Up);
            QVERIFY2(journey.waitFor(edited, QStringLiteral("the edit shown")), qPrintable(said(journey)));
        } else {
            QVERIFY2(tabTo(journey, onMenu, QStringLiteral("the menu button")), qPrintable(said(journey)));
        }
        if (from == QLatin1String("drawer")) {
            const auto drawer = [&] {
                auto* menu = journey.window().findChild<QWidget*>(QStringLiteral("impositionDrawer"));
                return menu && menu->isVisible() ? menu : nullptr;
            };
            journey.press(Qt::Key_Return);
            QVERIFY2(journey.waitFor([&] { return drawer() && drawer()->isAncestorOf(journey.focused()); },
                         QStringLiteral("the drawer open with the keys")),
                qPrintable(said(journey) + QStringLiteral("\nthe focus is on ") + describe(journey.focused())));
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return !drawer() && onMenu(); },
                         QStringLiteral("the drawer away, the keys on the menu button")),
                qPrintable(said(journey) + QStringLiteral("\nthe focus is on ") + describe(journey.focused())));
            QVERIFY(editor(journey));
        }
        journey.forgetPopups();
        journey.press(Qt::Key_Escape);
        if (!answer.isEmpty()) {
            const QString question
                = (dutch ? QStringLiteral("Sluiten zonder je wijzigingen op te slaan (Bewerk indeling '")
                         : QStringLiteral("Close without saving your changes (Edit imposition '"))
                + name + QStringLiteral("')?");
            QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(question); }, question),
                qPrintable(said(journey) + QStringLiteral("\nshown: ") + journey.shownPopups().join(u'|')));
            QCOMPARE(journey.popups().size(), 1);
            if (answer == QLatin1String("keep")) {
                journey.press(Qt::Key_Escape);
                QVERIFY2(
                    journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
                    qPrintable(said(journey)));
                QVERIFY2(journey.waitFor(onGridX, QStringLiteral("the keys back on Grid X")),
                    qPrintable(said(journey) + QStringLiteral("\nthe focus is on ") + describe(journey.focused())));
                QVERIFY(editor(journey));
                QVERIFY(edited());
                QVERIFY(journey.server().records().lockOf(rid).has_value());
                QCOMPARE(journey.server().records().record(rid)->toString(), stored);
                return;
            }
            QVERIFY2(tabTo(
                         journey,
                         [&] {
                             QWidget* focused = journey.focused();
                             return focused && focused->objectName() == answer && !journey.popups().isEmpty()
                                 && journey.popups().constLast()->isAncestorOf(focused);
                         },
                         answer),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Space);
        }
        QVERIFY2(journey.waitFor([&] { return !editor(journey); }, QStringLiteral("the editor to close")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus is on ") + describe(journey.focused())));
        QVERIFY2(journey.waitFor([&] { return !journey.server().records().lockOf(rid).has_value(); },
                     QStringLiteral("the release")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("no popup left")),
            qPrintable(journey.popupTexts().join(u'\n')));
        if (answer.isEmpty())
            QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'\n')));
        QCOMPARE(journey.server().records().record(rid)->toString(), stored);
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* edit = editButton(journey);
                         return edit && edit == journey.focused() && fileRow(journey, name) && ticked(journey, name);
                     },
                     QStringLiteral("the keys back on the Edit button of the template's selection")),
            qPrintable(said(journey) + QStringLiteral("\nthe focus is on ") + describe(journey.focused())));
    }
};

QTEST_MAIN(TstJourneyImpositionKeys)
#include "tst_journey_imposition_keys.moc"
