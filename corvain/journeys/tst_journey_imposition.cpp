// As demo, an imposition template walked by the keyboard alone once its editor is open: Tab to a panel's header,
// Enter opens it, a grid changed with the arrow keys, then Validate or Save pressed. Once the server's answer has been
// read and put away with Escape, the keyboard is still on the button that was pressed, and the next Enter presses
// it again instead of cancelling the edit.
#include "file_rows.h"

#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <QScrollArea>
#include <QScrollBar>

#include <functional>

using namespace fileRows;

namespace {

const QString templateRid = QStringLiteral("#31:3400");

QWidget* editor(Journey& journey)
{
    return visibleOfClass(&journey.window(), "ZVFileRecordEditorImpositionApp");
}

// The panel's header as the user reads it: its title first, then what it sums up.
bool isHeader(Journey& journey, QWidget* widget, const QString& title)
{
    return widget && editor(journey) && editor(journey)->isAncestorOf(widget)
        && widget->objectName().startsWith(QLatin1String("header:"))
        && journey.visibleText(widget).split(u'\n').value(0) == title;
}

QWidget* header(Journey& journey, const QString& title)
{
    QWidget* root = editor(journey);
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->isVisible() && isHeader(journey, widget, title))
            return widget;
    return nullptr;
}

// Tab (with Shift: backwards) until reached says the focus is where it should be, within one round of the window's
// stops.
bool tabTo(Journey& journey, const std::function<bool()>& reached, const QString& what,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int stop = 0; stop < 80 && !reached(); ++stop)
        journey.press(Qt::Key_Tab, modifiers);
    return reached()
        || journey.waitFor([] { return false; },
            what + QStringLiteral(" reached by Tab, the focus on ") + describe(journey.focused()), 0);
}

// The Grid X field of the Layout panel.
QWidget* gridX(Journey& journey)
{
    QWidget* root = editor(journey);
    QWidget* field = root ? reachableIn(root, QStringLiteral("gridX")) : nullptr;
    return field ? field->findChild<TouchSpin*>() : nullptr;
}

} // namespace

class TstJourneyImposition : public QObject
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
};

QTEST_MAIN(TstJourneyImposition)
#include "tst_journey_imposition.moc"
