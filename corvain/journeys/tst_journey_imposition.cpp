// As demo, an imposition template checked by Validate or Save and edited after: the server's reasons show at
// the field they name and under its panel's header, follow the edit that follows, and the template's device reads
// clearly in its panel.
#include "imposition_steps.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionButton>

#include <algorithm>
#include <cmath>

using namespace impositionSteps;

namespace {

// What the user reads in the row of the Layout panel's Grid X.
QString gridXRowText(Journey& journey)
{
    QWidget* root = editor(journey);
    QWidget* row = root ? reachableIn(root, QStringLiteral("gridXRow")) : nullptr;
    return row ? journey.visibleText(row) : QString();
}

// The Layout panel opened by the keys and Grid X stepped down by one, until the Layout header sums up grid.
bool gridXDownByKeys(Journey& journey, const QString& layout, const QString& grid)
{
    if (!tabTo(
            journey, [&] { return isHeader(journey, journey.focused(), layout); }, layout))
        return false;
    journey.press(Qt::Key_Return);
    if (!journey.waitFor([&] { return gridX(journey) != nullptr; }, QStringLiteral("the Layout panel open"))
        || !tabTo(
            journey, [&] { return journey.focused() && journey.focused() == gridX(journey); },
            QStringLiteral("Grid X")))
        return false;
    journey.press(Qt::Key_Down);
    return journey.waitFor(
        [&] {
            QWidget* shown = header(journey, layout);
            return shown && journey.visibleText(shown).split(u'\n').contains(grid);
        },
        QStringLiteral("the Layout header summing up ") + grid);
}

// How much of the preview shows pages, in their colour.
int pagePixels(Journey& journey)
{
    QWidget* preview = journey.visibleOfClass("ZVImpositionPagePreview");
    if (!preview)
        return 0;
    const QImage picture = preview->grab().toImage();
    int count = 0;
    for (int y = 0; y < picture.height(); y += 2)
        for (int x = 0; x < picture.width(); x += 2)
            count += picture.pixel(x, y) == 0xFFE3F2FD;
    return count;
}

} // namespace

class TstJourneyImposition : public QObject
{
    Q_OBJECT

private slots:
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
        const auto layoutLines = [&] { return headerLines(journey, layout); };
        QVERIFY2(twoAcross(journey, layout), qPrintable(said(journey)));
        if (!elsewhere.isEmpty()) {
            QVERIFY2(journey.click(header(journey, elsewhere)), qPrintable(said(journey)));
            QVERIFY2(
                journey.waitFor([&] { return gridX(journey) == nullptr; }, QStringLiteral("the Layout panel shut")),
                qPrintable(said(journey)));
        }
        QVERIFY2(!gridXRowText(journey).contains(reason), qPrintable(gridXRowText(journey)));

        QVERIFY2(pressedAndTold(journey, button, texts.at(2)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return gridX(journey) && gridXRowText(journey).contains(reason); },
                     QStringLiteral("the reason at Grid X")),
            qPrintable(said(journey) + QStringLiteral("\nGrid X's row shows: ") + gridXRowText(journey)));
        QVERIFY2(layoutLines().contains(texts.at(4)), qPrintable(layoutLines().join(u'|')));
        QVERIFY2(layoutLines().value(0) == layout, qPrintable(layoutLines().join(u'|')));
        QVERIFY(editor(journey));
        QCOMPARE(journey.server().records().record(QStringLiteral("#31:3401"))->toString(), stored);

        QVERIFY2(journey.click(gridXStep(journey, false)), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return layoutLines().contains(QStringLiteral("1x1")); },
                     QStringLiteral("the Layout header summing up 1x1")),
            qPrintable(said(journey)));
        QVERIFY2(journey.click(QStringLiteral("validateButton")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(texts.at(5)); }, texts.at(5)),
            qPrintable(said(journey)));
        QVERIFY2(
            journey.waitFor([&] { return !gridXRowText(journey).contains(reason); }, QStringLiteral("Grid X clear")),
            qPrintable(gridXRowText(journey)));
        QVERIFY2(!layoutLines().contains(texts.at(4)), qPrintable(layoutLines().join(u'|')));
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
        const auto layoutLines = [&] { return headerLines(journey, QStringLiteral("Layout")); };
        QVERIFY2(twoAcross(journey, QStringLiteral("Layout")), qPrintable(said(journey)));
        QVERIFY2(pressedAndTold(journey, QStringLiteral("validateButton"), mark), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] { return gridXRowText(journey).contains(refused); }, QStringLiteral("the reason at Grid X")),
            qPrintable(said(journey) + QStringLiteral("\nGrid X's row shows: ") + gridXRowText(journey)));
        QVERIFY2(layoutLines().contains(mark), qPrintable(layoutLines().join(u'|')));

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
                        QVERIFY2(journey.waitFor([&] { return !layoutLines().contains(mark); },
                                     QStringLiteral("the mark gone while the pages fit")),
                            qPrintable(layoutLines().join(u'|')));
                }
            } else {
                QVERIFY2(journey.click(control()), qPrintable(said(journey)));
            }
        }
        if (reason.isEmpty()) {
            QVERIFY2(journey.waitFor([&] { return !layoutLines().contains(mark); }, QStringLiteral("the mark gone")),
                qPrintable(layoutLines().join(u'|')));
        } else {
            QVERIFY2(journey.waitFor([&] { return gridXRowText(journey).contains(reason); },
                         QStringLiteral("the new reason at Grid X")),
                qPrintable(said(journey) + QStringLiteral("\nGrid X's row shows: ") + gridXRowText(journey)));
            QVERIFY2(layoutLines().contains(mark), qPrintable(layoutLines().join(u'|')));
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

    // Validate or Save pressed by the keys while the server takes the check in and answers nothing, then the
    // connection goes: once the window says so, a message in demo's language says what became of the press, and the
    // editor keeps the edit. Once the connection is back, Save stores it.
    void lostConnectionEndsTheAwaitedPress_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QStringList>("texts"); // application, Layout, the message's title and what it says
        QTest::newRow("Save") << "en_US"
                              << "saveButton"
                              << QStringList { QStringLiteral("Files and folders"), QStringLiteral("Layout"),
                                     QStringLiteral("Error"),
                                     QStringLiteral("The connection to the server was lost before it answered: the "
                                                    "template was not saved") };
        QTest::newRow("Validate, Dutch")
            << "nl_NL"
            << "validateButton"
            << QStringList { QStringLiteral("Bestanden en mappen"), QStringLiteral("Indeling"), QStringLiteral("Fout"),
                   QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde: het sjabloon is "
                                  "niet gecontroleerd") };
    }

    void lostConnectionEndsTheAwaitedPress()
    {
        QFETCH(QString, locale);
        QFETCH(QString, button);
        QFETCH(QStringList, texts);
        const QString rid = QStringLiteral("#31:3409");
        Journey journey({ .locale = locale });
        QVERIFY2(demoEditsTemplate(journey, QStringLiteral("Visitekaartjes"), QSize(1600, 1000), texts.at(0)),
            qPrintable(said(journey)));
        const auto pressed = [&] {
            QWidget* root = editor(journey);
            return root ? reachableIn(root, button) : nullptr;
        };
        const auto onButton = [&] { return journey.focused() && journey.focused() == pressed(); };
        // Three cards across become two.
        QVERIFY2(gridXDownByKeys(journey, texts.at(1), QStringLiteral("2x4")), qPrintable(said(journey)));
        QVERIFY2(tabTo(journey, onButton, button, Qt::ShiftModifier), qPrintable(said(journey)));

        journey.server().setHoldReplies({ QStringLiteral("zv.file.persister.validate") });
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(
                     [&] { return journey.server().heldReplyCount() == 1; }, QStringLiteral("the check at the server")),
            qPrintable(said(journey)));
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        // Told as an error the user can act on, not as a fault of the program.
        QVERIFY2(journey.waitFor(
                     [&] {
                         const QStringList shown = journey.popupTexts();
                         return std::any_of(shown.cbegin(), shown.cend(),
                             [&](const QString& text) { return text.startsWith(texts.at(2) + u'\n' + texts.at(3)); });
                     },
                     QStringLiteral("the press given up on")),
            qPrintable(said(journey) + QStringLiteral("\n") + journey.popupTexts().join(u'\n')));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the message put away")),
            qPrintable(said(journey)));
        QVERIFY(editor(journey));

        journey.server().setHoldReplies({});
        QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         return !journey.shows(QStringLiteral("The connection to the server is lost. Reconnecting…"))
                             && !journey.shows(
                                 QStringLiteral("De verbinding met de server is verbroken. Opnieuw verbinden…"));
                     },
                     QStringLiteral("the connection back")),
            qPrintable(said(journey)));
        QVERIFY2(savedWithColumns(journey, rid, 2), qPrintable(said(journey)));
        // Nothing else was said of the press given up on.
        QVERIFY2(journey.popups().isEmpty(), qPrintable(journey.popupTexts().join(u'\n')));
    }

    // An edit while the connection is lost leaves the preview without a picture; once the connection is back, the
    // preview shows the edited template without a further edit.
    void previewComesBackWithTheConnection()
    {
        Journey journey;
        QVERIFY2(demoEditsTemplate(journey, QStringLiteral("Visitekaartjes")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return pagePixels(journey) > 0; }, QStringLiteral("the cards in the preview")),
            qPrintable(said(journey)));
        const int twelve = pagePixels(journey);
        QVERIFY2(journey.loseConnectionSeen(), qPrintable(said(journey)));
        QVERIFY2(gridXDownByKeys(journey, QStringLiteral("Layout"), QStringLiteral("2x4")), qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return pagePixels(journey) == 0; }, QStringLiteral("the preview emptied")),
            qPrintable(said(journey)));
        QVERIFY2(journey.restoreConnection(), qPrintable(said(journey)));
        // Eight cards of the twelve.
        QVERIFY2(journey.waitFor(
                     [&] {
                         const int shown = pagePixels(journey);
                         return shown > 0 && std::abs(shown * 12 - twelve * 8) < twelve;
                     },
                     QStringLiteral("eight cards in the preview again")),
            qPrintable(said(journey) + QStringLiteral("\npage pixels %1 of %2").arg(pagePixels(journey)).arg(twelve)));
    }
};

QTEST_MAIN(TstJourneyImposition)
#include "tst_journey_imposition.moc"
