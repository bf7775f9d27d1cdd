// The ready-made document scripts of the scripting provider and the canvas editor's texts by locale.
#include "pkg_plumetta/enums/element_type.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/l10n/plumetta_text.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/providers/plumetta_scripting_provider.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <memory>

namespace {

// The caller keeps the shared pointer, so a test can read afterwards what a script wrote into the
// element. Id and name differ by the suffix, so a mix-up of the two cannot pass unnoticed.
ElementPropertiesPtr properties(ElementType type, const QString& name, QPointF offset, QSizeF size)
{
    auto p = std::make_shared<ElementProperties>();
    p->type = type;
    p->id = name + QStringLiteral("-id");
    p->name = name;
    p->offset = offset;
    p->size = size;
    return p;
}

} // namespace

// The script tests build their bus, canvas and models on the stack, so nothing carries over from
// one row to the next. Keep the order of declaration: children are made after the page, canvas and
// bus they point to, and are therefore destroyed before them.
class TstPlumettaScripts : public QObject
{
    Q_OBJECT

private slots:
    // The worked example: the line spans the box of the two price parts, a millimetre beyond it, and is fixed.
    void priceStrikeThrough_data()
    {
        QTest::addColumn<bool>("swapped");
        QTest::newRow("euros left of the cents") << false;
        QTest::newRow("euros right of the cents") << true;
    }
    void priceStrikeThrough()
    {
        QFETCH(bool, swapped);
        PlumettaEventBus bus;
        CanvasModel canvas;
        ElementModel page(&bus, properties(ElementType::page, QStringLiteral("page"), {}, { 210, 297 }), &canvas);
        auto eurosProps = properties(ElementType::text, QStringLiteral("prijsEuros"), { 20, 30 }, { 40, 20 });
        // The layout numbers are set by hand rather than measured, so the expected box does not
        // depend on the fonts of the machine.
        eurosProps->textOffsetsX = { 5 };
        eurosProps->spacing = 1;
        auto centsProps = properties(ElementType::text, QStringLiteral("prijsCenten"), { 60, 30 }, { 20, 12 });
        centsProps->textOffsetsX = { 2 };
        centsProps->textWidths = { 15 };
        centsProps->textAscents = { 8 };
        centsProps->textDescents = { 2 };
        centsProps->spacing = 1;
        // Just the places change; sizes and layout numbers stay with their own part.
        if (swapped)
            std::swap(eurosProps->offset, centsProps->offset);
        auto lineProps = properties(ElementType::line, QStringLiteral("prijsLijn"), {}, { 10, 10 });
        lineProps->strokeWidth = 0.5;
        ElementModel euros(&bus, eurosProps, &canvas, &page);
        ElementModel cents(&bus, centsProps, &canvas, &page);
        ElementModel line(&bus, lineProps, &canvas, &page);

        PlumettaScriptingProvider::doPrijsDoorhaling(&canvas, canvas);
        if (!swapped) {
            // Euro point (20 + 5, 30 + 20) = (25, 50), cent point (60 + 2 + 15, 36) = (77, 36).
            // Their box starts at (25, 36) and measures 52 by 14; the line starts 1.75 further
            // left and up, and is 4 wider and 2 higher.
            QCOMPARE(lineProps->offset, QPointF(23.25, 34.25));
            QCOMPARE(lineProps->size, QSizeF(56, 16));
        } else {
            // Euro point (65, 50), cent point (37, 36): the same box rules on the other corner.
            QCOMPARE(lineProps->offset, QPointF(35.25, 34.25));
            // The box is now 65 - 37 = 28 wide, and 28 + 4 = 32; its height is still 14, so 16
            // stays.
            QCOMPARE(lineProps->size, QSizeF(32, 16));
        }
        QCOMPARE(lineProps->lineMode, LineMode::north_east);
        QCOMPARE(eurosProps->textAlign, TextAlign::right);
        QCOMPARE(centsProps->textAlign, TextAlign::left);
        QCOMPARE(eurosProps->verticalAlignment, VerticalAlignment::bottom);
        QVERIFY(!line.withMove());
        // A second run has to leave the line where the first one put it; an offset that built on
        // the line's former place would drift.
        const QPointF offset = lineProps->offset;
        PlumettaScriptingProvider::doPrijsDoorhaling(&canvas, canvas);
        QCOMPARE(lineProps->offset, offset);
    }

    // Nothing is touched while a part is missing or the cent text has not been laid out.
    void priceStrikeThroughWaits()
    {
        PlumettaEventBus bus;
        CanvasModel canvas;
        ElementModel page(&bus, properties(ElementType::page, QStringLiteral("page"), {}, { 210, 297 }), &canvas);
        auto eurosProps = properties(ElementType::text, QStringLiteral("prijsEuros"), { 20, 30 }, { 40, 20 });
        eurosProps->textOffsetsX = { 5 };
        // The cents get no offsets, widths, ascents or descents here, which is what counts as not
        // laid out.
        auto centsProps = properties(ElementType::text, QStringLiteral("prijsCenten"), { 60, 30 }, { 20, 12 });
        // The line starts away from the origin, so a reset to (0, 0) would show as well.
        auto lineProps = properties(ElementType::line, QStringLiteral("prijsLijn"), { 1, 2 }, { 10, 10 });
        ElementModel euros(&bus, eurosProps, &canvas, &page);
        ElementModel cents(&bus, centsProps, &canvas, &page);
        ElementModel line(&bus, lineProps, &canvas, &page);
        PlumettaScriptingProvider::doPrijsDoorhaling(&canvas, canvas);
        QCOMPARE(lineProps->offset, QPointF(1, 2));
        // No element on this canvas bears this name: the case of the missing part.
        PlumettaScriptingProvider::doPrijsDoorhaling(&canvas, canvas, QStringLiteral("vanPrijsEuros"));
        QCOMPARE(lineProps->offset, QPointF(1, 2));
    }

    void placeholderFade_data()
    {
        QTest::addColumn<double>("top");
        QTest::addColumn<int>("alpha");
        // Alpha follows the top edge as a share of the page height, cut to a whole number: 255 *
        // 50 / 100 = 127.5 gives 127.
        QTest::newRow("half way") << 50.0 << 127;
        QTest::newRow("top edge") << 0.0 << 0;
        // 255 * 150 / 100 = 382.5 is cut to 382, of which the low eight bits remain: 382 - 256 =
        // 126.
        QTest::newRow("below the page wraps") << 150.0 << (382 & 0xFF);
    }
    void placeholderFade()
    {
        QFETCH(double, top);
        QFETCH(int, alpha);
        PlumettaEventBus bus;
        CanvasModel canvas;
        ElementModel page(&bus, properties(ElementType::page, QStringLiteral("page"), {}, { 100, 100 }), &canvas);
        auto placeholder = properties(ElementType::placeholder, QStringLiteral("p"), { 0, top }, { 10, 10 });
        placeholder->fillColors = { QColor(10, 20, 30) };
        ElementModel model(&bus, placeholder, &canvas, &page);
        PlumettaScriptingProvider::doDemoTransparentPlaceholder(canvas);
        QCOMPARE(placeholder->fillColors.first(), QColor(10, 20, 30, alpha));
        // The second run must give the same alpha, so it has to come from the position and not
        // from the current colour; scaling 127 again would give about 63.
        PlumettaScriptingProvider::doDemoTransparentPlaceholder(canvas);
        QCOMPARE(placeholder->fillColors.first(), QColor(10, 20, 30, alpha));
    }

    void textsByLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("addCircle");
        QTest::addColumn<QString>("scale");
        QTest::addColumn<QString>("lockScaling");
        QTest::addColumn<QString>("clipModeSquare");
        // Dutch has one word for scale and lockScaling where English has two, so each text has its
        // own column.
        QTest::newRow("nl_NL") << "nl_NL" << "Cirkel toevoegen" << "Verschalen" << "Verschalen" << "Rechthoek";
        QTest::newRow("en_US") << "en_US" << "Add circle" << "Scale" << "Scaling" << "Square";
        QTest::newRow("en_GB") << "en_GB" << "Add circle" << "Scale" << "Scaling" << "Square";
    }
    void textsByLocale()
    {
        QFETCH(QString, locale);
        QWidget host;
        host.setLocale(QLocale(locale));
        // The child sets no locale and inherits the host's, which is what the lookup has to pick
        // up. Declared after the host, it is destroyed first and leaves the host's child list in
        // time.
        QWidget child(&host);
        const l10n::PlumettaText& texts = l10n::PlumettaText::of(&child);
        QFETCH(QString, addCircle);
        QFETCH(QString, scale);
        QFETCH(QString, lockScaling);
        QFETCH(QString, clipModeSquare);
        QCOMPARE(texts.localeName(), locale.left(2));
        QCOMPARE(texts.addCircle(), addCircle);
        QCOMPARE(texts.scale(), scale);
        QCOMPARE(texts.lockScaling(), lockScaling);
        QCOMPARE(texts.clipModeSquare(), clipModeSquare);
        // The clip mode is "Square" in English but the element type is "Rectangle", so the clip
        // mode column cannot serve here, although Dutch uses one word for both.
        QCOMPARE(ElementTypeExtension::translate(ElementType::rectangle, QLocale(locale)),
            locale.startsWith(QLatin1String("nl")) ? QStringLiteral("Rechthoek") : QStringLiteral("Rectangle"));
        // A language without texts throws instead of falling back to another one.
        QVERIFY_THROWS_EXCEPTION(l10n::UnsupportedPlumettaLocale, static_cast<void>(l10n::lookupPlumettaText(QLocale(QLocale::German))));
    }
};

int main(int argc, char** argv)
{
    // Widgets need a QApplication to exist before the first of them is made.
    QApplication app(argc, argv);
    TstPlumettaScripts test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plumetta_scripts.moc"

