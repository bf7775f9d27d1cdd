// As demo, an imposition template walked by the keyboard alone once its editor is open: Tab to a panel's header,
// Enter opens it, a grid changed with the arrow keys, then Validate or Save pressed. Once the server's answer has been
// read and put away with Escape, the keyboard is still on the button that was pressed, and the next Enter presses
// it again instead of cancelling the edit.
#include "file_rows.h"

#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"
#include "widgets/zv_modal_route.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>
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

// Grid X's minus (first) or plus (last) button.
QWidget* gridXStep(Journey& journey, bool plus)
{
    QWidget* spin = gridX(journey);
    const QList<ZVStepButton*> steps = spin ? spin->findChildren<ZVStepButton*>() : QList<ZVStepButton*>();
    return steps.isEmpty() ? nullptr : plus ? steps.constLast() : steps.constFirst();
}

// What the user reads in the row of the Layout panel's Grid X.
QString gridXRowText(Journey& journey)
{
    QWidget* root = editor(journey);
    QWidget* row = root ? reachableIn(root, QStringLiteral("gridXRow")) : nullptr;
    return row ? journey.visibleText(row) : QString();
}

// Demo at the editor of the template that the folder Beeldbank/Impositie shows under that name.
bool demoEditsTemplate(
    Journey& journey, const QString& name, const QString& files = QStringLiteral("Files and folders"))
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")) && journey.openApplication(files)
        && openChildren(journey, QStringLiteral("Beeldbank")) && clickText(journey, QStringLiteral("Impositie"))
        && journey.waitFor([&] { return fileRow(journey, name) != nullptr; }, QStringLiteral("the template's row"))
        && editFile(journey, name, "ZVFileRecordEditorImpositionApp")
        && journey.waitFor([&] { return reachableIn(editor(journey), QStringLiteral("saveButton")) != nullptr; },
            QStringLiteral("the editor's buttons"));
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

    // A4 pages two across a sheet of 320 mm, then Validate or Save by clicks: the server's reason shows at Grid X
    // and the Layout header says it holds an invalid field, its panel opened when another one was open. Back to one
    // page across, Validate clears both.
    void templateFindingsShownAtTheirField_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("elsewhere"); // a panel opened before the button, or none
        QTest::addColumn<QStringList>("texts"); // application, Layout, popup, reason, header's mark, valid
        const QStringList english { QStringLiteral("Files and folders"), QStringLiteral("Layout"),
            QStringLiteral("1 invalid field"),
            QStringLiteral("2 pages of 210 mm side by side need 420 mm; the sheet is 320 mm wide"),
            QStringLiteral("1 invalid field"), QStringLiteral("All fields are valid") };
        const QStringList dutch { QStringLiteral("Bestanden en mappen"), QStringLiteral("Indeling"),
            QStringLiteral("1 foutief veld"),
            QStringLiteral("2 pagina's van 210 mm naast elkaar vragen 420 mm; het drukvel is 320 mm breed"),
            QStringLiteral("1 foutief veld"), QStringLiteral("Alle velden zijn OK") };
        QTest::newRow("Validate, Layout open") << "en_US"
                                               << "validateButton"
                                               << "" << english;
        QTest::newRow("Save, Layout open, Dutch") << "nl_NL"
                                                  << "saveButton"
                                                  << "" << dutch;
        QTest::newRow("Validate, Page open") << "en_US"
                                             << "validateButton"
                                             << "Page" << english;
    }

    void templateFindingsShownAtTheirField()
    {
        QFETCH(QString, locale);
        QFETCH(QString, button);
        QFETCH(QString, elsewhere);
        QFETCH(QStringList, texts);
        const QString layout = texts.at(1);
        const QString reason = texts.at(3);
        Journey journey({ .locale = locale });
        QVERIFY2(demoEditsTemplate(journey, QStringLiteral("A4 staand"), texts.at(0)), qPrintable(said(journey)));
        const QString stored = journey.server().records().record(QStringLiteral("#31:3401"))->toString();
        const auto headerLines = [&] {
            QWidget* shown = header(journey, layout);
            return shown ? journey.visibleText(shown).split(u'\n') : QStringList();
        };
        QVERIFY2(
            journey.waitFor([&] { return header(journey, layout) != nullptr; }, layout), qPrintable(said(journey)));
        QVERIFY2(journey.click(header(journey, layout)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return gridXStep(journey, true) != nullptr; }, QStringLiteral("Grid X")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(gridXStep(journey, true)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return headerLines().contains(QStringLiteral("2x1")); },
                     QStringLiteral("the Layout header summing up 2x1")),
            qPrintable(said(journey)));
        if (!elsewhere.isEmpty()) {
            QVERIFY2(journey.click(header(journey, elsewhere)), qPrintable(said(journey)));
            QVERIFY2(
                journey.waitFor([&] { return gridX(journey) == nullptr; }, QStringLiteral("the Layout panel shut")),
                qPrintable(said(journey)));
        }
        QVERIFY2(!gridXRowText(journey).contains(reason), qPrintable(gridXRowText(journey)));

        QVERIFY2(journey.click(button), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(texts.at(2)); }, texts.at(2)),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the answer put away")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return gridX(journey) && gridXRowText(journey).contains(reason); },
                     QStringLiteral("the reason at Grid X")),
            qPrintable(said(journey) + QStringLiteral("\nGrid X's row shows: ") + gridXRowText(journey)));
        QVERIFY2(headerLines().contains(texts.at(4)), qPrintable(headerLines().join(u'|')));
        QVERIFY2(headerLines().value(0) == layout, qPrintable(headerLines().join(u'|')));
        QVERIFY(editor(journey));
        QCOMPARE(journey.server().records().record(QStringLiteral("#31:3401"))->toString(), stored);

        QVERIFY2(journey.click(gridXStep(journey, false)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return headerLines().contains(QStringLiteral("1x1")); },
                     QStringLiteral("the Layout header summing up 1x1")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("validateButton")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(texts.at(5)); }, texts.at(5)),
            qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return !gridXRowText(journey).contains(reason); }, QStringLiteral("Grid X clear")),
            qPrintable(gridXRowText(journey)));
        QVERIFY2(!headerLines().contains(texts.at(4)), qPrintable(headerLines().join(u'|')));
    }

    // Two A4 pages across the sheet of 320 mm, refused by Validate; then an edit, with no button pressed, has the
    // server's reason at Grid X and the Layout header's mark follow it: gone once the pages fit, a new reason while
    // they still do not. The edit may lie in another panel, which stays open. A width typed in pieces, with a pause
    // in which the pages fit, is still followed once it runs past the sheet's range: its own panel says so.
    void templateFindingsFollowTheEdit_data()
    {
        QTest::addColumn<QString>("edit");
        QTest::addColumn<QString>("reason"); // at Grid X after the edit; none once the pages fit
        QTest::addColumn<QStringList>("typed"); // into the sheet width, waiting for the Layout mark between pieces
        QTest::addColumn<QString>("sheetReason"); // at the sheet width after the edit
        QTest::newRow("Grid X stepped back by a click") << "minus"
                                                        << "" << QStringList() << "";
        QTest::newRow("Grid X stepped on by a click")
            << "plus"
            << "3 pages of 210 mm side by side need 630 mm; the sheet is 320 mm wide" << QStringList() << "";
        QTest::newRow("Grid X stepped back by the keyboard") << "Down"
                                                             << "" << QStringList() << "";
        QTest::newRow("sheet turned by its choice button") << "sheetPosition"
                                                           << "" << QStringList() << "";
        QTest::newRow("sheet width typed") << "sheetWidth"
                                           << "" << QStringList { "450" } << "";
        QTest::newRow("sheet width typed past its range after a pause")
            << "sheetWidth"
            << "" << QStringList { "600", "0" } << "Must lie between 1 and 5000";
    }

    void templateFindingsFollowTheEdit()
    {
        QFETCH(QString, edit);
        QFETCH(QString, reason);
        QFETCH(QStringList, typed);
        QFETCH(QString, sheetReason);
        const QString refused = QStringLiteral("2 pages of 210 mm side by side need 420 mm; the sheet is 320 mm wide");
        const QString mark = QStringLiteral("1 invalid field");
        Journey journey;
        QVERIFY2(demoEditsTemplate(journey, QStringLiteral("A4 staand")), qPrintable(said(journey)));
        const auto headerLines = [&] {
            QWidget* shown = header(journey, QStringLiteral("Layout"));
            return shown ? journey.visibleText(shown).split(u'\n') : QStringList();
        };
        QVERIFY2(journey.waitFor(
                     [&] { return header(journey, QStringLiteral("Layout")) != nullptr; }, QStringLiteral("Layout")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(header(journey, QStringLiteral("Layout"))), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return gridXStep(journey, true) != nullptr; }, QStringLiteral("Grid X")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(gridXStep(journey, true)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return headerLines().contains(QStringLiteral("2x1")); },
                     QStringLiteral("the Layout header summing up 2x1")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("validateButton")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(mark); }, mark),
            qPrintable(said(journey)));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the answer put away")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return gridXRowText(journey).contains(refused); }, QStringLiteral("the reason at Grid X")),
            qPrintable(said(journey) + QStringLiteral("\nGrid X's row shows: ") + gridXRowText(journey)));
        QVERIFY2(headerLines().contains(mark), qPrintable(headerLines().join(u'|')));

        const QString sheet = QStringLiteral("Sheet");
        const bool inSheet = edit.startsWith(QLatin1String("sheet"));
        if (edit == QLatin1String("minus") || edit == QLatin1String("plus")) {
            QVERIFY2(journey.click(gridXStep(journey, edit == QLatin1String("plus"))), qPrintable(said(journey)));
        } else if (edit == QLatin1String("Down")) {
            QVERIFY2(tabTo(
                         journey, [&] { return journey.focused() && journey.focused() == gridX(journey); },
                         QStringLiteral("Grid X")),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Down);
        } else {
            QVERIFY2(journey.click(header(journey, sheet)), qPrintable(said(journey)));
            const auto control = [&] { return editor(journey) ? reachableIn(editor(journey), edit) : nullptr; };
            QVERIFY2(journey.waitFor([&] { return control() != nullptr; }, edit), qPrintable(said(journey)));
            if (edit == QLatin1String("sheetWidth")) {
                auto* line = control()->findChild<QLineEdit*>();
                QVERIFY2(line && journey.click(line), qPrintable(said(journey)));
                journey.press(Qt::Key_A, Qt::ControlModifier);
                for (qsizetype piece = 0; piece < typed.size(); ++piece) {
                    journey.type(typed.at(piece));
                    if (piece + 1 < typed.size())
                        QVERIFY2(journey.waitFor([&] { return !headerLines().contains(mark); },
                                     QStringLiteral("the mark gone while the pages fit")),
                            qPrintable(headerLines().join(u'|')));
                }
            } else {
                QVERIFY2(journey.click(control()), qPrintable(said(journey)));
            }
        }
        if (reason.isEmpty()) {
            QVERIFY2(journey.waitFor([&] { return !headerLines().contains(mark); }, QStringLiteral("the mark gone")),
                qPrintable(headerLines().join(u'|')));
        } else {
            QVERIFY2(journey.waitFor([&] { return gridXRowText(journey).contains(reason); },
                         QStringLiteral("the new reason at Grid X")),
                qPrintable(said(journey) + QStringLiteral("\nGrid X's row shows: ") + gridXRowText(journey)));
            QVERIFY2(headerLines().contains(mark), qPrintable(headerLines().join(u'|')));
        }
        // No count is said for an edit, and the panel edited in stays the open one.
        QVERIFY2(journey.popups().isEmpty(), qPrintable(journey.popupTexts().join(u'|')));
        if (inSheet) {
            QVERIFY2(reachableIn(editor(journey), edit), qPrintable(said(journey)));
            if (!sheetReason.isEmpty()) {
                const auto widthRow = [&] {
                    QWidget* row = reachableIn(editor(journey), QStringLiteral("sheetWidthRow"));
                    return row ? journey.visibleText(row) : QString();
                };
                const auto sheetLines = [&] {
                    QWidget* shown = header(journey, sheet);
                    return shown ? journey.visibleText(shown).split(u'\n') : QStringList();
                };
                QVERIFY2(
                    journey.waitFor([&] { return widthRow().contains(sheetReason) && sheetLines().contains(mark); },
                        QStringLiteral("the sheet width's reason and the Sheet header's mark")),
                    qPrintable(widthRow() + QStringLiteral("\nthe Sheet header: ") + sheetLines().join(u'|')));
            }
            QVERIFY2(journey.click(header(journey, QStringLiteral("Layout"))), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor([&] { return gridX(journey) != nullptr; }, QStringLiteral("Grid X")),
                qPrintable(said(journey)));
        }
        QVERIFY2(!gridXRowText(journey).contains(refused), qPrintable(gridXRowText(journey)));
        if (reason.isEmpty())
            QVERIFY2(!gridXRowText(journey).contains(QLatin1String("side by side")), qPrintable(gridXRowText(journey)));
    }

    // The Output device panel opened by a click: the name of the template's own device reads at least 4.5 to 1
    // against the panel beside it, also where the device cannot be chosen and the list is locked.
    void theTemplatesDeviceReads_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("device");
        QTest::newRow("a device that can be chosen") << "A4 staand"
                                                     << "Nexpress";
        QTest::newRow("a device that cannot, locked") << "Jetpress vel"
                                                      << "Jetpress";
    }

    void theTemplatesDeviceReads()
    {
        QFETCH(QString, name);
        QFETCH(QString, device);
        Journey journey;
        QVERIFY2(demoEditsTemplate(journey, name), qPrintable(said(journey)));
        const QString panel = QStringLiteral("Output device");
        QVERIFY2(journey.waitFor([&] { return header(journey, panel) != nullptr; }, panel), qPrintable(said(journey)));
        QVERIFY2(journey.click(header(journey, panel)), qPrintable(said(journey)));
        const auto radio = [&]() -> QRadioButton* {
            QWidget* root = editor(journey);
            return root ? root->findChild<QRadioButton*>(QStringLiteral("device_") + device) : nullptr;
        };
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* form = radio()
                             ? editor(journey)->findChild<QWidget*>(QStringLiteral("impositionOutputDeviceForm"))
                             : nullptr;
                         // The panel has faded in.
                         return form && !form->graphicsEffect() && radio()->isChecked() && radio()->isVisible()
                             && radio()->visibleRegion() == QRegion(radio()->rect());
                     },
                     device + QStringLiteral(" shown whole, chosen")),
            qPrintable(said(journey)));
        const QImage picture = journey.window().grab().toImage();
        const qreal ratio = picture.devicePixelRatio();
        QStyleOptionButton option;
        option.initFrom(radio());
        option.text = radio()->text();
        const QRect text = radio()
                               ->style()
                               ->subElementRect(QStyle::SE_RadioButtonContents, &option, radio())
                               .translated(radio()->mapTo(&journey.window(), QPoint()));
        const auto at = [&](QPoint point) { return qGray(picture.pixel((QPointF(point) * ratio).toPoint())); };
        int darkest = 255;
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                darkest = std::min(darkest, at(QPoint(x, y)));
        const int background
            = at(radio()->mapTo(&journey.window(), QPoint(radio()->width() - 2, radio()->height() / 2)));
        const auto luminance = [](int gray) {
            const double c = gray / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        const double contrast = (luminance(background) + 0.05) / (luminance(darkest) + 0.05);
        QVERIFY2(contrast >= 4.5,
            qPrintable(QStringLiteral("%1 drawn at %2 on %3: %4 to 1")
                           .arg(device)
                           .arg(darkest)
                           .arg(background)
                           .arg(contrast, 0, 'f', 2)));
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

QTEST_MAIN(TstJourneyImposition)
#include "tst_journey_imposition.moc"
