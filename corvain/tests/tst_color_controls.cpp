/*
 * Drives the colour widgets by mouse, key and direct call, and compares what they paint, show and
 * report with the colour tables. The grid and palette tests read pixels from an image and hold
 * them against the reported hex, so drawing and hit-testing cannot drift apart unnoticed. The
 * popup and drop-down tests collect callback values in a list and check the values as well as how
 * many came. Where a widget builds or updates something later, the test spins the event loop with
 * a QTRY macro before reading it.
 */
#include "widgets/color/zv_color.h"
#include "widgets/color/zv_color_chooser_dialog.h"
#include "widgets/color/zv_color_chooser_grid.h"
#include "widgets/color/zv_color_combo_box.h"
#include "widgets/color/zv_color_field_face.h"
#include "widgets/color/zv_color_matches.h"
#include "widgets/color/zv_color_palette.h"
#include "widgets/color/zv_color_popup.h"
#include "widgets/color/zv_color_range.h"
#include "widgets/color/zv_color_swatches.h"
#include "widgets/color/zv_color_table_name_combo_box.h"

#include <pkg_colors/color/colors.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/display/zv_tooltip.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>

#include <QApplication>
#include <QTest>

namespace {

// Drops the alpha and formats through the colour library's own toHex, so the result can be
// compared directly with the hex strings in the tables. The point must lie inside the image.
QString pixelHex(const QImage& image, QPoint at)
{
    const QRgb pixel = image.pixel(at);
    return RGB(qRed(pixel), qGreen(pixel), qBlue(pixel)).toHex();
}

} // namespace

class TstColorControls : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs a slot of this name once before the first test, so the colour library is
    // initialised before any test looks up a table.
    void initTestCase() { colorsInit(); }

    void swatchTooltips_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<QString>("tooltip");

        // The tables are tried in an order and the first hit names the colour. The entry itself is
        // called "RAL 1000", and the tooltip turns that into "RAL: 1000" instead of repeating the
        // table name.
        QTest::newRow("found first in RAL, the table's name taken out") << "BEBD7F" << "RAL: 1000";
        QTest::newRow("a named colour") << "F0F8FF" << "Named: AliceBlue";
        QTest::newRow("normalised before the look-up") << "#f0f8ff" << "Named: AliceBlue";
        QTest::newRow("in no table: ? and the hex as given") << "ABCDE1" << "?: ABCDE1";
    }

    void swatchTooltips()
    {
        QFETCH(QString, hex);
        QFETCH(QString, tooltip);
        QCOMPARE(ZVColor::tooltipText(hex), tooltip);
        ZVColor swatch(hex, 42, 31.5, true, false, {});
        // The widget's own tooltip must carry the same text as the static function, so both are
        // checked with the same row.
        QCOMPARE(ZVTooltip::of(&swatch)->message(), tooltip);
    }

    void chooserLayout_data()
    {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QList<int>>("linesPerColumn");
        QTest::addColumn<double>("height");

        // 21 lines of 14.7 px make 308.7 px: the height follows the tallest column, not the total
        // of 63 lines.
        QTest::newRow("Named: 3 x 21 lines") << "Named" << QList<int> { 21, 21, 21 } << 308.7;
        // The 27 lines do not divide evenly over two columns, and the first column takes the extra
        // one.
        QTest::newRow("RAL: 14 + 13 lines") << "RAL" << QList<int> { 14, 13 } << 14 * 14.7;
        // Nine columns of 48 lines and one of 46 hold 478 lines; the shortfall is all in the last
        // column.
        QTest::newRow("CMYK coated: 48 lines a column") << "CMYK_Coated" << QList<int> { 48, 48, 48, 48, 48, 48, 48,
            48, 48, 46 } << 48 * 14.7;
    }

    // The table cut into lines of uiCellsPerRow and the lines into uiColumns columns.
    void chooserLayout()
    {
        QFETCH(QString, table);
        QFETCH(QList<int>, linesPerColumn);
        QFETCH(double, height);
        const ColorTable* colors = colorspace2table(table);
        QVERIFY(colors);
        ZVColorChooserGrid grid(*colors, QString());
        QList<int> lines;
        qsizetype cells = 0;
        for (const auto& column : grid.columns()) {
            lines << int(column.size());
            for (const auto& line : column) {
                // Only an upper limit, because the last line of a table may be partly filled.
                QVERIFY(line.size() <= colors->uiCellsPerRow());
                cells += line.size();
            }
        }
        QCOMPARE(lines, linesPerColumn);
        // The line counts alone would miss a lost or doubled cell; the sum of all the cells has to
        // equal the number of colours in the table.
        QCOMPARE(cells, colors->colors().size());
        // The height is a product of doubles, so it is compared with a relative tolerance instead
        // of exactly.
        QVERIFY(qFuzzyCompare(grid.contentSize().height(), height));
    }

    // What the grid paints under a cell is the colour the cell reports, and a click reports it.
    void paintedCellEqualsReportedHex()
    {
        const ColorTable* ral = colorspace2table(QStringLiteral("RAL"));
        ZVColorChooserGrid grid(*ral, QString());
        grid.show();
        // The image is read at widget coordinates below, which fits a device pixel ratio of one.
        const QImage painted = grid.grab().toImage();
        QStringList chosen;
        connect(&grid, &ZVColorChooserGrid::chosen, this, [&chosen](const QString& hex) { chosen << hex; });
        for (int row : { 0, 7, 8, 100, 212 }) {
            // Six pixels in from the cell's corner keeps the sample off the borders, where
            // rounding to a whole pixel could pick up a neighbour.
            const QPoint centre = (grid.cellOrigin(row) + QPointF(6, 6)).toPoint();
            QCOMPARE(grid.rowAt(centre), std::optional<int>(row));
            QCOMPARE(pixelHex(painted, centre), ral->colors().at(row)->hex);
            QTest::mouseClick(&grid, Qt::LeftButton, {}, centre);
            QCOMPARE(chosen.last(), ral->colors().at(row)->hex);
        }
        // The gap between the columns is no cell.
        const double gapX = grid.cellOrigin(0).x() + 8 * ZVColorChooserGrid::cellSize + 2;
        QCOMPARE(grid.rowAt(QPointF(gapX, 2)), std::nullopt);
    }

    void popupOpensChoosesAndDismisses()
    {
        // Declared before the window, so it outlives the popup whose callback writes to it.
        QStringList changes;
        QWidget window;
        window.resize(1200, 800);
        // The window is the parent and deletes the popup when it goes out of scope.
        auto* popup = new ZVColorPopup(Colorspace::RAL, QStringLiteral("BEBD7F"),
            [&changes](const QString& hex) { changes << hex; }, &window);
        window.show();
        QCOMPARE(popup->face()->nameLabel()->shownText(), QStringLiteral("RAL 1000"));
        QVERIFY(popup->face()->swatchLabel()->swatchWidget());

        QTest::mouseClick(popup, Qt::LeftButton, {}, popup->rect().center());
        // A QPointer turns null when the dialog is destroyed, so the waits below prove that it is
        // really gone and not merely hidden.
        QPointer<ZVColorChooserDialog> dialog = popup->dialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isModal());
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!dialog);
        // Dismissing leaves the popup as it was: no callback and the old hex.
        QVERIFY(changes.isEmpty());
        QCOMPARE(popup->hex(), QStringLiteral("BEBD7F"));

        popup->open();
        dialog = popup->dialog();
        ZVColorChooserGrid* grid = dialog->grid();
        // Taken from the table, so the test holds no second copy of the fourth colour's hex.
        const QString wanted = colorspace2table(QStringLiteral("RAL"))->colors().at(3)->hex;
        QTest::mouseClick(grid, Qt::LeftButton, {}, (grid->cellOrigin(3) + QPointF(5, 5)).toPoint());
        QTRY_VERIFY(!dialog);
        // Exactly one entry: the dismissed dialog added nothing and the choice was reported once.
        QCOMPARE(changes, QStringList { wanted });
        QCOMPARE(popup->hex(), wanted);

        // The canvas toolbar's road: colour space, then hex, then open.
        popup->setColorspace(Colorspace::Named);
        // The colour space is set first because the name on the face is looked up in the current
        // table: F0F8FF is AliceBlue in Named.
        popup->setHex(QStringLiteral("F0F8FF"));
        QCOMPARE(popup->face()->nameLabel()->shownText(), QStringLiteral("AliceBlue"));
        popup->open();
        // Three columns is the layout of Named, while RAL has two, so the dialog was built from
        // the new colour space.
        QCOMPARE(popup->dialog()->grid()->columns().size(), 3);
        popup->dialog()->reject();
    }

    // A value that is no hex still gets a face: no swatch, the text with a # in front, and -- in
    // place of a name.
    void faceOfColoursInNoTable()
    {
        const ColorTable* named = colorspace2table(QStringLiteral("Named"));
        ZVColorFieldFace transparent(QStringLiteral("transparent"), named);
        QVERIFY(!transparent.swatchLabel()->swatchWidget());
        QCOMPARE(transparent.swatchLabel()->shownText(), QStringLiteral("#transparent"));
        QCOMPARE(transparent.nameLabel()->shownText(), QStringLiteral("--"));
        // The table's map is read with the hex as held.
        QCOMPARE(ZVColorFieldFace::nameOf(QStringLiteral("f0f8ff"), named), QStringLiteral("--"));
    }

    void swatchGridSelectsByNormalisedHex()
    {
        QStringList taps;
        // The two entries are written differently, one in lower case and one with a #, while the
        // selected hex is in upper case without a #. The first must still match it.
        ZVColorSwatches grid({ QStringLiteral("f0f8ff"), QStringLiteral("#BEBD7F") }, 200, QStringLiteral("F0F8FF"),
            true, [&taps](const QString& hex) { taps << hex; });
        grid.show();
        const QList<ZVColor*> swatches = grid.swatches();
        QCOMPARE(swatches.size(), 2);
        QVERIFY(swatches.at(0)->isSelected());
        QVERIFY(!swatches.at(1)->isSelected());
        QTest::mouseClick(swatches.at(1), Qt::LeftButton, {}, swatches.at(1)->rect().center());
        // Normalising serves the comparison only; a tap reports the hex as it was handed in, #
        // included.
        QCOMPARE(taps, QStringList { QStringLiteral("#BEBD7F") });
    }

    void matches()
    {
        // Custom yields the single colour 000000 even though five are asked for, so the count is
        // an upper limit.
        QCOMPARE(ZVColorMatches::matches(QStringLiteral("FF0000"), Colorspace::Custom, 5),
            QStringList { QStringLiteral("000000") });
        const QStringList five = ZVColorMatches::matches(QStringLiteral("BEBD7F"), Colorspace::RAL, 5);
        QCOMPARE(five.size(), 5);
        // A colour that is itself in the table counts among its own matches.
        QVERIFY(five.contains(QStringLiteral("BEBD7F")));
        ZVColorMatches control(QStringLiteral("BEBD7F"), Colorspace::RAL, 5, 300, {});
        QCOMPARE(control.swatches()->swatches().size(), 5);
    }

    // All tables by name ignoring case, the current one greyed; a choice reports its colour space.
    void tableDropdown()
    {
        QList<Colorspace> chosen;
        ZVColorTableNameComboBox box(Colorspace::Named, [&chosen](Colorspace c) { chosen << c; });
        box.show();
        box.dropdown()->open();
        QTRY_VERIFY(box.dropdown()->menu());
        QStringList labels;
        QStringList greyed;
        for (const ZVDropdownEntryData& entry : box.dropdown()->menu()->entryData()) {
            labels << entry.label();
            if (entry.selected)
                greyed << entry.label();
        }
        QCOMPARE(labels,
            QStringList({ "CMYK_Coated", "CMYK_Uncoated", "Formula_Guide_Coated", "Formula_Guide_Uncoated", "Named",
                "RAL" }));
        QCOMPARE(greyed, QStringList { "Named" });
        // Entry 5 is RAL in the sorted labels checked above, so this index depends on that order.
        box.dropdown()->menu()->choose(5);
        QVERIFY(chosen == QList<Colorspace> { Colorspace::RAL });
    }

    void colorDropdown_data()
    {
        QTest::addColumn<QString>("hex");
        QTest::addColumn<int>("selected");

        QTest::newRow("exact hex selects its row") << "BEBD7F" << 0;
        // The row is found by exact comparison, unlike the swatch grid, which normalises first; -1
        // stands for no selected row.
        QTest::newRow("lower case selects nothing") << "bebd7f" << -1;
    }

    void colorDropdown()
    {
        QFETCH(QString, hex);
        QFETCH(int, selected);
        QStringList changes;
        ZVColorComboBox box(Colorspace::RAL, hex, [&changes](const QString& h) { changes << h; });
        box.show();
        box.dropdown()->open();
        QTRY_VERIFY(box.dropdown()->menu());
        const QList<ZVDropdownEntryData>& entries = box.dropdown()->menu()->entryData();
        const ColorTable* ral = colorspace2table(QStringLiteral("RAL"));
        QCOMPARE(entries.size(), ral->colors().size());
        // A long table is painted, not built of widgets.
        QVERIFY(box.dropdown()->menu()->paintedList());
        QCOMPARE(entries.at(7).colorText, ral->colors().at(7)->hex);
        int found = -1;
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).selected)
                found = i;
        }
        QCOMPARE(found, selected);
        // Row 7 differs from both starting selections, 0 and none, so each data row makes a real
        // change.
        box.dropdown()->menu()->choose(7);
        QCOMPARE(changes, QStringList { ral->colors().at(7)->hex });
        QCOMPARE(box.hex(), ral->colors().at(7)->hex);
        // The hex is updated at once, but the face may follow later, hence the wait.
        QTRY_COMPARE(box.face()->nameLabel()->shownText(), ral->hex2name().value(box.hex()));
    }

    void paletteReportsThePaintedColour_data()
    {
        // Where the button goes down and up, the pixel whose colour is expected, and whether the
        // release reports at all. With reportsUp false the pixel is not read.
        QTest::addColumn<QPoint>("down");
        QTest::addColumn<QPoint>("up");
        QTest::addColumn<QPoint>("reportedAt");
        QTest::addColumn<bool>("reportsUp");

        QTest::newRow("inside") << QPoint(30, 10) << QPoint(120, 40) << QPoint(120, 40) << true;
        QTest::newRow("beyond the left edge reads column 0") << QPoint(-30, 20) << QPoint(-5, 20) << QPoint(0, 20)
                                                            << true;
        // For a width of 200 the pixel columns run from 0 to 199. The release at 250 is held at
        // 200, where there is no pixel, so no colour can be reported.
        QTest::newRow("released on the right edge reports nothing") << QPoint(10, 10) << QPoint(250, 10)
                                                                   << QPoint(200, 10) << false;
    }

    // The reported hex is the pick image's pixel under the pointer, and that image is what the square paints.
    void paletteReportsThePaintedColour()
    {
        QFETCH(QPoint, down);
        QFETCH(QPoint, up);
        QFETCH(QPoint, reportedAt);
        QFETCH(bool, reportsUp);
        QStringList changing;
        QStringList changed;
        ZVColorPalette palette(QStringLiteral("1E90FF"), 200, [&changed](const QString& h) { changed << h; },
            [&changing](const QString& h) { changing << h; });
        palette.show();
        // Before the pick image is there a press moves the cursor and reports nothing.
        QVERIFY(!palette.isPickImageReady());
        QTest::mousePress(&palette, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(palette.cursor(), std::optional<QPoint>(QPoint(5, 5)));
        QVERIFY(changing.isEmpty());
        QTest::mouseRelease(&palette, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(palette.isPickImageReady());
        QCOMPARE(palette.pickImage().size(), QSize(200, 60));
        // Drops whatever the first press and release gave, so that only the second pair is judged.
        changed.clear();

        QTest::mousePress(&palette, Qt::LeftButton, {}, down);
        QTest::mouseRelease(&palette, Qt::LeftButton, {}, up);
        const QImage& pick = palette.pickImage();
        QCOMPARE(changed.isEmpty(), !reportsUp);
        if (reportsUp)
            QCOMPARE(changed.last(), pixelHex(pick, reportedAt));
        // This list was not cleared, so a count of one also shows that the early press added
        // nothing, even after the image became ready.
        QCOMPARE(changing.size(), 1);
        // The painted square under the pointer holds the same colour, bar the cursor lines.
        ZVColorPalettePainter painter(QStringLiteral("1E90FF"));
        QImage direct(200, 60, QImage::Format_ARGB32);
        // A new QImage holds undefined pixels until it is filled.
        direct.fill(Qt::transparent);
        {
            // The inner block ends the painter before the image is read.
            QPainter p(&direct);
            painter.paint(p, QSizeF(200, 60));
        }
        // Besides a point inside, these are the first pixel, the last column and the last row of
        // the 200 by 60 square.
        for (const QPoint at : { QPoint(120, 40), QPoint(0, 0), QPoint(199, 0), QPoint(100, 59) })
            QCOMPARE(pixelHex(direct, at), pixelHex(pick, at));
    }

    // Once the pick image is there the cursor starts at the first colour of the library's run of ten around the
    // nearest one: five distinct colours before it in the walk.
    void initialCursor()
    {
        ZVColorRange range(QStringLiteral("00FF00"), 300, {}, {});
        range.show();
        // The cursor is an optional that stays empty until the pick image exists, so it has to be
        // waited for before it is dereferenced.
        QTRY_VERIFY(range.cursor().has_value());
        QCOMPARE(range.cursor()->y(), 0);
        // Pure green stands at a third of the bar, x 99.
        QVERIFY2(range.cursor()->x() >= 90 && range.cursor()->x() < 99, qPrintable(QString::number(range.cursor()->x())));

        // All four pixels share one colour, so there is no earlier distinct colour to step back to
        // and the cursor starts at the first pixel.
        QImage one(4, 1, QImage::Format_ARGB32);
        one.fill(QColor(10, 20, 30));
        QCOMPARE(ZVColorPickerBase::initialCursor(one, QStringLiteral("FF0000"), true), std::optional<QPoint>(QPoint(0, 0)));
        // A null image has no pixel to stand on, so there is no cursor.
        QCOMPARE(ZVColorPickerBase::initialCursor(QImage(), QStringLiteral("FF0000"), false), std::nullopt);
    }
};

// Widgets need a full QApplication, which this main creates. The moc output is included here
// because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TstColorControls)
#include "tst_color_controls.moc"
