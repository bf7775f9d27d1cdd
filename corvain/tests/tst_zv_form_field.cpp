/*
 * Checks a form row by what can be seen of it: pixels painted by its decoration, label palette
 * colours, message text, widths and alerts. Test functions with a _data partner run once per row
 * of that partner's table. The decoration is painted straight into a transparent image, while the
 * row tests build real widgets. There the row gets its surroundings from ancestors and registry,
 * so a test puts a ZVProvider on the parent form for widths or history and registers a
 * LocalEventBus for alerts. Field matching hangs on the definition's name, here "prijs", against
 * paths such as "/prijs".
 */
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_validation_error_message_mixin.h"
#include "core/models/zv_shared_models.h"
#include "widgets/zv_form_field.h"

#include "pkg_core_vantle/models/zv_history_diff_model.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QImage>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

namespace {

// Expected colour of the divider lines. It is not handed to the decoration, so it has to equal the
// colour the decoration uses of itself. The two colours below are handed in by the tests.
const QColor lines(0xFFCFD8DC);
const QColor formula(Qt::blue);
const QColor visibility(Qt::magenta);

// Sets the name and nothing else, which is all that the history, validation and alert tests
// compare against.
DatabaseObject definition(const QString& name)
{
    DatabaseObject record;
    record.setName(name);
    return record;
}

JsonObjectV2 json(const char* text)
{
    return JsonObjectV2::fromJsonString(QString::fromUtf8(text));
}

// R is the rectangle (10, 10) to (110, 30) of a 140 x 40 image.
QImage paintDecoration(const ZVFormFieldDecoration& decoration, bool withSize = true)
{
    // The image is wider than the rectangle because the formula target's plus sign lies outside
    // it, up to x = 125. The transparent fill gives an untouched pixel alpha 0, which the tests
    // read as "nothing painted here".
    QImage image(140, 40, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    // The size is optional for the painter. Passing nullopt instead of 100 x 20 is the case
    // nothingWithoutSize tests.
    decoration.createBoxPainter()->paint(
        painter, QPointF(10, 10), withSize ? std::optional<QSizeF>(QSizeF(100, 20)) : std::nullopt);
    return image;
}

} // namespace

// QTest runs the private slots in the order they are declared and calls X_data before X to fill
// its table.
class TstZVFormField : public QObject
{
    Q_OBJECT

public:
    // Collects alerts for the whole run and is not cleared between tests. The count of 1 in
    // longPressFiresAlert holds because that test is the one that connects onAlert.
    QList<AlertEvent> alerts;
    void onAlert(const AlertEvent& event) { alerts << event; }

private slots:
    void painters_data();
    void painters();
    void nothingWithoutSize();
    void paddingAndBorders_data();
    void paddingAndBorders();
    void labelColourFromHistory_data();
    void labelColourFromHistory();
    void labelFollowsHistoryModel();
    void labelColourOfRowPlacedLater_data();
    void labelColourOfRowPlacedLater();
    void validationMessageRow_data();
    void validationMessageRow();
    void fetchErrorMessage_data();
    void fetchErrorMessage();
    void widthsFromNearestInfoModel_data();
    void widthsFromNearestInfoModel();
    void hiddenRowKeepsItsValue();
    void longPressFiresAlert();
};

// The sample points follow from the right edge at x = 110. A stroke 1 wide centred on 109.5 fills
// pixel column 109 and leaves 108 clear. One 3 wide centred on 108.5 fills 107 to 109 and leaves
// 106 clear. In the same way 102.5 gives 101 to 103, and 103.5 gives 103 alone.
void TstZVFormField::painters_data()
{
    QTest::addColumn<ZVFormFieldDividerLines>("dividerLines");
    QTest::addColumn<int>("flags"); // formula source, formula target, visibility source, visibility target
    // Runs parallel to "colours": entry i of one belongs to entry i of the other, so both lists
    // need the same length in a row.
    QTest::addColumn<QList<QPoint>>("painted");
    QTest::addColumn<QList<QColor>>("colours");
    // Points that must stay fully transparent. They sit next to the painted ones, so a stroke that
    // is too wide or one pixel off is caught.
    QTest::addColumn<QList<QPoint>>("clear");

    // The rectangle covers pixel rows 10 to 29. The bottom line is expected on row 30, just below
    // them, and the top line on row 10.
    const QPoint top(50, 10), bottom(50, 30), inside(50, 20);
    QTest::newRow("both lines, no markers")
        << ZVFormFieldDividerLines::both << 0 << QList<QPoint> { top, bottom } << QList<QColor> { lines, lines }
        << QList<QPoint> { inside, { 109, 20 }, { 102, 20 }, { 120, 20 } };
    QTest::newRow("top only") << ZVFormFieldDividerLines::topOnly << 0 << QList<QPoint> { top }
                              << QList<QColor> { lines } << QList<QPoint> { bottom };
    QTest::newRow("bottom only") << ZVFormFieldDividerLines::bottomOnly << 0 << QList<QPoint> { bottom }
                                 << QList<QColor> { lines } << QList<QPoint> { top };
    // Padding is a matter of the row's layout, so the painter draws nothing for this value.
    // paddingAndBorders checks the space itself.
    QTest::newRow("none with padding") << ZVFormFieldDividerLines::noneWithPadding << 0 << QList<QPoint> {}
                                       << QList<QColor> {} << QList<QPoint> { top, bottom };
    // Source: 1 wide at right - 0.5.
    QTest::newRow("formula source") << ZVFormFieldDividerLines::none << 0b1000 << QList<QPoint> { { 109, 20 } }
                                    << QList<QColor> { formula } << QList<QPoint> { { 108, 20 }, { 120, 20 } };
    // Target: 3 wide at right - 1.5 and a plus sign from right + 5 to right + 15 around the middle.
    QTest::newRow("formula target") << ZVFormFieldDividerLines::none << 0b0100
                                    << QList<QPoint> { { 107, 20 }, { 109, 20 }, { 116, 20 }, { 124, 20 }, { 120, 16 },
                                           { 120, 24 } }
                                    << QList<QColor> { formula, formula, formula, formula, formula, formula }
                                    << QList<QPoint> { { 106, 20 }, { 116, 16 }, { 120, 12 }, { 127, 20 } };
    // Source: 3 wide at right - 7.5, from top + 5.
    QTest::newRow("visibility source") << ZVFormFieldDividerLines::none << 0b0010
                                       << QList<QPoint> { { 101, 20 }, { 103, 20 }, { 102, 16 } }
                                       << QList<QColor> { visibility, visibility, visibility }
                                       << QList<QPoint> { { 102, 12 }, { 100, 20 }, { 104, 20 } };
    // Target: 1 wide at right - 6.5, the full height.
    QTest::newRow("visibility target") << ZVFormFieldDividerLines::none << 0b0001
                                       << QList<QPoint> { { 103, 11 }, { 103, 28 } }
                                       << QList<QColor> { visibility, visibility }
                                       << QList<QPoint> { { 102, 20 }, { 104, 20 } };
    // Visibility paints after formula: where they overlap the visibility colour wins.
    QTest::newRow("both kinds, visibility on top")
        << ZVFormFieldDividerLines::bottomOnly << 0b1111
        << QList<QPoint> { { 109, 20 }, { 108, 20 }, { 103, 20 }, { 120, 20 }, { 60, 30 } }
        << QList<QColor> { formula, formula, visibility, formula, lines } << QList<QPoint> { { 99, 20 } };
}

void TstZVFormField::painters()
{
    QFETCH(ZVFormFieldDividerLines, dividerLines);
    QFETCH(int, flags);
    QFETCH(QList<QPoint>, painted);
    QFETCH(QList<QColor>, colours);
    QFETCH(QList<QPoint>, clear);

    // Unpacks the four bits in the order the column's comment gives. For example 0b0100 sets
    // isFormulaTarget and leaves the other three false.
    ZVFormFieldDecoration decoration { .dividerLines = dividerLines,
        .formulaColor = formula,
        .isFormulaSource = bool(flags & 0b1000),
        .isFormulaTarget = bool(flags & 0b0100),
        .visibilityColor = visibility,
        .isVisibilitySource = bool(flags & 0b0010),
        .isVisibilityTarget = bool(flags & 0b0001) };
    // The size is given here by paintDecoration's default argument, so the strokes lie relative to
    // the rectangle (10, 10) to (110, 30).
    const QImage image = paintDecoration(decoration);
    // The colours must be equal exactly, alpha included. A pixel that is only partly covered would
    // be a blend and fail, so strokes have to fill whole pixels.
    for (qsizetype i = 0; i < painted.size(); ++i)
        QVERIFY2(image.pixelColor(painted[i]) == colours[i],
            qPrintable(QStringLiteral("at %1,%2: %3")
                           .arg(painted[i].x())
                           .arg(painted[i].y())
                           .arg(image.pixelColor(painted[i]).name(QColor::HexArgb))));
    // Alpha is tested instead of a colour, since any paint at all, however faint, is wrong at
    // these points.
    for (const QPoint& point : clear)
        QVERIFY2(
            image.pixelColor(point).alpha() == 0, qPrintable(QStringLiteral("at %1,%2").arg(point.x()).arg(point.y())));
}

void TstZVFormField::nothingWithoutSize()
{
    // Both lines and all four markers are switched on, so that each kind of stroke has its chance
    // to paint without a size.
    ZVFormFieldDecoration decoration { .dividerLines = ZVFormFieldDividerLines::both,
        .formulaColor = formula,
        .isFormulaSource = true,
        .isFormulaTarget = true,
        .visibilityColor = visibility,
        .isVisibilitySource = true,
        .isVisibilityTarget = true };
    QImage empty(140, 40, QImage::Format_ARGB32);
    empty.fill(Qt::transparent);
    // Compares whole images rather than sample points, so a stray pixel anywhere fails the test.
    QCOMPARE(paintDecoration(decoration, false), empty);
}

void TstZVFormField::paddingAndBorders_data()
{
    QTest::addColumn<ZVFormFieldDividerLines>("dividerLines");
    QTest::addColumn<bool>("noTop");
    QTest::addColumn<bool>("noBottom");
    // The paddings are compared as doubles by QCOMPARE. That allows a tiny relative difference for
    // 6.666666666666667, but an expected 0.0 is met by exactly 0 alone.
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("bottom");
    QTest::addColumn<QColor>("topPixel");
    QTest::addColumn<QColor>("bottomPixel");

    const double pad = 6.666666666666667;
    // Fully transparent, the colour the image is filled with, so it stands for "no line here".
    const QColor none(Qt::transparent);
    QTest::newRow("none: no padding, no lines")
        << ZVFormFieldDividerLines::none << false << false << 0.0 << 0.0 << none << none;
    QTest::newRow("noneWithPadding: padding, no lines")
        << ZVFormFieldDividerLines::noneWithPadding << false << false << pad << pad << none << none;
    QTest::newRow("both") << ZVFormFieldDividerLines::both << false << false << pad << pad << lines << lines;
    // Leaving out the padding on a side does not take away its line: the top padding is 0 and the
    // top pixel still has the divider colour. The next row checks the same for the bottom.
    QTest::newRow("topOnly without top padding")
        << ZVFormFieldDividerLines::topOnly << true << false << 0.0 << pad << lines << none;
    QTest::newRow("bottomOnly without bottom padding")
        << ZVFormFieldDividerLines::bottomOnly << false << true << pad << 0.0 << none << lines;
}

void TstZVFormField::paddingAndBorders()
{
    QFETCH(ZVFormFieldDividerLines, dividerLines);
    QFETCH(bool, noTop);
    QFETCH(bool, noBottom);
    QFETCH(double, top);
    QFETCH(double, bottom);
    QFETCH(QColor, topPixel);
    QFETCH(QColor, bottomPixel);

    ZVFormField::Options options;
    options.dividerLines = dividerLines;
    options.noTopPadding = noTop;
    options.noBottomPadding = noBottom;
    // The row has no parent and is not shown. Padding and minimum height must be right without a
    // form around it.
    ZVFormField row([] { return QStringLiteral("Name"); }, new QLabel(QStringLiteral("x")), options);
    QCOMPARE(row.padding().top(), top);
    QCOMPARE(row.padding().bottom(), bottom);
    QCOMPARE(row.padding().left(), 0.0);
    // 42 is also the minimum height checked next, so the row takes this size unchanged and its
    // last pixel row is 41.
    row.resize(600, 42);
    QCOMPARE(row.minimumHeight(), 42);
    QImage image(row.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // DrawChildren without DrawWindowBackground keeps the window's background out of the image.
    // Otherwise the pixels expected to be transparent would take the background colour.
    row.render(&image, {}, {}, QWidget::DrawChildren);
    // Samples the middle of the width, on the first and then the last pixel row, where the lines
    // are expected at the very edge.
    QCOMPARE(image.pixelColor(300, 0), topPixel);
    QCOMPARE(image.pixelColor(300, row.height() - 1), bottomPixel);
}

void TstZVFormField::labelColourFromHistory_data()
{
    QTest::addColumn<QString>("diff"); // JSON list, or "" for no list
    QTest::addColumn<bool>("withDefinition");
    QTest::addColumn<QColor>("colour"); // invalid: the theme's

    // An empty string makes the test pass no list at all, which is not the same input as an empty
    // list.
    QTest::newRow("no list") << QString() << true << QColor();
    // Without a definition there is no name to look for, so even an entry for "/prijs" leaves the
    // theme's colour.
    QTest::newRow("no definition") << R"([{"op":"add","path":"/prijs"}])" << false << QColor();
    QTest::newRow("remove and add: add wins")
        << R"([{"op":"remove","path":"/prijs"},{"op":"add","path":"/prijs"}])" << true << QColor(0xFF198754);
    QTest::newRow("remove") << R"([{"op":"replace","path":"/prijs"},{"op":"remove","path":"/prijs"}])" << true
                            << QColor(0xFFDC3545);
    // Among the operations, add goes before remove and remove before replace. An operation with no
    // colour of its own, such as move in the next row, still marks the field with a general
    // colour.
    QTest::newRow("replace") << R"([{"op":"replace","path":"/prijs"}])" << true << QColor(0xFFFFC107);
    QTest::newRow("other op") << R"([{"op":"move","path":"/prijs"}])" << true << QColor(0xFF2196F3);
    // The path has to match the whole name. "/prijsOud" begins with "/prijs" and still counts as
    // another field.
    QTest::newRow("other field only") << R"([{"op":"add","path":"/prijsOud"},{"op":"add","path":"/naam"}])" << true
                                      << QColor();
}

void TstZVFormField::labelColourFromHistory()
{
    QFETCH(QString, diff);
    QFETCH(bool, withDefinition);
    QFETCH(QColor, colour);

    ZVFormField::Options options;
    if (withDefinition)
        options.metadataDefinition = definition(QStringLiteral("prijs"));
    ZVFormField row([] { return QStringLiteral("Prijs"); }, new QLabel, options);
    std::optional<QList<JsonObjectV2>> list;
    if (!diff.isEmpty()) {
        // getObjects reads a list under a key, so the bare JSON list is first wrapped as
        // {"diff":[...]}.
        list.emplace();
        *list = JsonObjectV2::fromJsonString(QStringLiteral("{\"diff\":") + diff + u'}')
                    .getObjects(QStringLiteral("diff"));
    }
    const std::optional<QColor> result = row._labelColor(list);
    // "No colour" comes back as an empty optional. It is turned into an invalid QColor to match
    // the table, where invalid means the theme's colour.
    QCOMPARE(result.value_or(QColor()), colour);
}

void TstZVFormField::labelFollowsHistoryModel()
{
    QWidget form;
    // The provider is put on the form before the row is made, with a model that holds no diff yet.
    // The row has to react when the diff arrives.
    auto* history = new ZVProvider<ZVHistoryDiffModel>(&form, [](QObject*) { return new ZVHistoryDiffModel; });
    ZVFormField::Options options;
    options.metadataDefinition = definition(QStringLiteral("prijs"));
    auto* row = new ZVFormField([] { return QStringLiteral("Prijs"); }, new QLabel, options, &form);
    // Makes sure the label is not red from the start. Otherwise the comparison after setDiff would
    // prove nothing.
    QCOMPARE(row->labelWidget()->textWidget()->palette().color(QPalette::WindowText) == QColor(0xFFDC3545), false);
    history->value()->setDiff(QList<JsonObjectV2> { json(R"({"op":"remove","path":"/prijs"})") });
    // Waits with QTRY because the label may take the new colour in a later turn of the event loop.
    // The text must survive the recolouring.
    QTRY_COMPARE(row->labelWidget()->textWidget()->palette().color(QPalette::WindowText), QColor(0xFFDC3545));
    QCOMPARE(row->labelWidget()->shownText(), QStringLiteral("Prijs"));
}

void TstZVFormField::labelColourOfRowPlacedLater_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QColor>("colour"); // invalid: the one it was made with

    QTest::newRow("marked") << QStringLiteral("/prijs") << QColor(0xFFDC3545);
    QTest::newRow("other field marked") << QStringLiteral("/naam") << QColor();
}

void TstZVFormField::labelColourOfRowPlacedLater()
{
    QFETCH(QString, path);
    QFETCH(QColor, colour);

    QWidget form;
    auto* history = new ZVProvider<ZVHistoryDiffModel>(&form, [](QObject*) { return new ZVHistoryDiffModel; });
    JsonObjectV2 difference;
    difference.put(QStringLiteral("op"), QStringLiteral("remove"));
    difference.put(QStringLiteral("path"), path);
    // Here the diff is in the model before the row exists, so no change signal will come once the
    // row is placed. The row has to read the present state by itself.
    history->value()->setDiff(QList<JsonObjectV2> { difference });
    ZVFormField::Options options;
    options.metadataDefinition = definition(QStringLiteral("prijs"));
    // Made before it has a place, as a form builds its rows.
    auto* row = new ZVFormField([] { return QStringLiteral("Prijs"); }, new QLabel, options);
    // The label's colour while the row has no parent and so no history model in reach. It is what
    // an unmarked field must still have at the end.
    const QColor made = row->labelWidget()->textWidget()->palette().color(QPalette::WindowText);
    // From here on the model is reachable through the parents.
    row->setParent(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    // An invalid colour in the table stands for "unchanged", so the "/naam" row compares with the
    // colour noted before placing.
    QCOMPARE(row->labelWidget()->textWidget()->palette().color(QPalette::WindowText), colour.isValid() ? colour : made);
    QCOMPARE(row->labelWidget()->shownText(), QStringLiteral("Prijs"));
}

void TstZVFormField::validationMessageRow_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("message"); // "" for no message row

    QTest::newRow("message for the field")
        << R"({"objects":[{"instance":{"pointer":"/prijs"},"message":"<b>too small</b>"}]})"
        << "<b>too small</b>";
    QTest::newRow("another field") << R"({"objects":[{"instance":{"pointer":"/naam"},"message":"wrong"}]})"
                                   << "";
    // An entry that matches the field but carries no text must not open an empty message row.
    QTest::newRow("empty message") << R"({"objects":[{"instance":{"pointer":"/prijs"},"message":""}]})"
                                   << "";
    QTest::newRow("empty report") << "{}"
                                  << "";
}

void TstZVFormField::validationMessageRow()
{
    QFETCH(QString, report);
    QFETCH(QString, message);

    QWidget form;
    // The arguments are the data width and then the label width, 300 and 100. They return below as
    // the message's width.
    new ZVProvider<ZVFormFieldInfoModel>(&form, [](QObject*) { return new ZVFormFieldInfoModel(300, 100); });
    ZVFormField::Options options;
    options.metadataDefinition = definition(QStringLiteral("prijs"));
    options.validationReport = JsonObjectV2::fromJsonString(report);
    auto* row = new ZVFormField([] { return QStringLiteral("Prijs"); }, new QLabel, options, &form);
    // isVisible is true only when the ancestors are shown too, so the form must be shown before
    // the message row is checked.
    form.show();
    QCOMPARE(row->_hasValidationReport(), !message.isEmpty());
    QCOMPARE(row->messageWidget()->isVisible(), !message.isEmpty());
    if (!message.isEmpty()) {
        // Server text stays literal.
        QCOMPARE(row->messageWidget()->textFormat(), Qt::PlainText);
        QCOMPARE(row->messageWidget()->text(), message);
        // The message runs under label and value together: 100 + 300 = 400.
        QCOMPARE(row->messageWidget()->width(), 400);
    }
}

void TstZVFormField::fetchErrorMessage_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("recordId");
    // An empty message stands for "nothing found for this field".
    QTest::addColumn<QString>("message");

    QTest::newRow("no objects") << R"({"other":1})" << QString() << "";
    // "/prijsOud" must not match "prijs", while "/prijs/0" in the next row does: after the name
    // only the end or a further "/" may follow.
    QTest::newRow("longer name is no match")
        << R"({"objects":[{"instance":{"pointer":"/prijsOud"},"message":"a"}]})" << QString() << "";
    QTest::newRow("deeper pointer matches")
        << R"({"objects":[{"instance":{"pointer":"/prijs/0"},"message":"a"}]})" << QString() << "a";
    // The entries before the match are a plain string and an object without "instance". Both have
    // to be skipped without stopping the search.
    QTest::newRow("first match wins") << R"({"objects":["x",{"message":"no instance"},)"
                                         R"({"instance":{"pointer":"/prijs"},"message":"first"},)"
                                         R"({"instance":{"pointer":"/prijs"},"message":"second"}]})"
                                      << QString() << "first";
    // The message of the first sub-report goes before the entry's own "outer". Of a text about an
    // ECMA regex the first quoted part, the pattern, is dropped, and the quoted input "abc" stays.
    QTest::newRow("ECMA pattern cut out")
        << R"({"objects":[{"instance":{"pointer":"/prijs"},"message":"outer","reports":{"oneOf":[)"
           R"({"message":"ECMA 262 regex \"^[0-9]+$\" does not match input string \"abc\""}]}}]})"
        << QString() << R"(ECMA 262 regex does not match input string "abc")";
    QTest::newRow("quotes without ECMA unchanged")
        << R"({"objects":[{"instance":{"pointer":"/prijs"},"reports":{"a":[{"message":"say \"x\" now"}]}}]})"
        << QString() << R"(say "x" now)";
    // The sub-report list exists but is empty, so there is nothing to prefer and the entry's own
    // message is used.
    QTest::newRow("empty first sub-report: own message")
        << R"({"objects":[{"instance":{"pointer":"/prijs"},"message":"own","reports":{"a":[]}}]})" << QString()
        << "own";
    // The pointer matches here, but "@rid" #1:1 is not the asked record #1:2, so the message
    // belongs to another record.
    QTest::newRow("other record") << R"({"objects":[{"instance":{"pointer":"/prijs","@rid":"#1:1"},"message":"a"}]})"
                                  << "#1:2"
                                  << "";
    QTest::newRow("same record") << R"({"objects":[{"instance":{"pointer":"/prijs","@rid":"#1:2"},"message":"a"}]})"
                                 << "#1:2"
                                 << "a";
}

void TstZVFormField::fetchErrorMessage()
{
    QFETCH(QString, report);
    QFETCH(QString, recordId);
    QFETCH(QString, message);
    // An empty table cell becomes nullopt, which asks for no particular record.
    const std::optional<QString> id = recordId.isEmpty() ? std::nullopt : std::optional<QString>(recordId);
    QCOMPARE(ZVValidationErrorMessageMixin::fetchErrorMessage(
                 JsonObjectV2::fromJsonString(report), definition(QStringLiteral("prijs")), id),
        message);
}

void TstZVFormField::widthsFromNearestInfoModel_data()
{
    QTest::addColumn<bool>("showLabel");
    QTest::addColumn<bool>("vertical");
    QTest::addColumn<double>("labelWidth");
    QTest::addColumn<double>("dataWidth");
    QTest::addColumn<int>("valueWidth");
    QTest::addColumn<int>("valueLeftPadding");

    // With a label beside it the value gets the data width alone, 450, and 20 of left padding to
    // keep it off the label.
    QTest::newRow("label beside") << true << false << 150.0 << 450.0 << 450 << 20;
    QTest::newRow("label above") << true << true << 150.0 << 450.0 << 450 << 0;
    // Without a label the value takes over the label's share: 150 + 450 = 600. With equal widths,
    // as in the next row, it gets 200 + 200 = 400 and no left padding.
    QTest::newRow("no label") << false << false << 150.0 << 450.0 << 600 << 20;
    QTest::newRow("no label, equal widths") << false << false << 200.0 << 200.0 << 400 << 0;
}

void TstZVFormField::widthsFromNearestInfoModel()
{
    QFETCH(bool, showLabel);
    QFETCH(bool, vertical);
    QFETCH(double, labelWidth);
    QFETCH(double, dataWidth);
    QFETCH(int, valueWidth);
    QFETCH(int, valueLeftPadding);

    QWidget form;
    // The model takes the data width first, the reverse of the column order in the table.
    new ZVProvider<ZVFormFieldInfoModel>(
        &form, [=](QObject*) { return new ZVFormFieldInfoModel(dataWidth, labelWidth); });
    ZVFormField::Options options;
    options.showLabel = showLabel;
    options.vertical = vertical;
    auto* row = new ZVFormField([] { return QStringLiteral("Naam"); }, new QLabel(QStringLiteral("v")), options, &form);
    auto* value = row->findChild<QWidget*>(QStringLiteral("formFieldValue"));
    QVERIFY(value);
    // The form has not been shown, so a layout may not have run yet. The width counts whether it
    // is already set or so far only demanded as a minimum.
    QCOMPARE(value->width() == valueWidth || value->minimumWidth() == valueWidth, true);
    QCOMPARE(value->layout()->contentsMargins().left(), valueLeftPadding);
    QCOMPARE(row->labelWidget() != nullptr, showLabel);
    if (showLabel) {
        QCOMPARE(row->labelWidget()->shownText(), QStringLiteral("Naam"));
        // 800 leaves room for the widest row of 600, so the positions are not squeezed. They are
        // compared after the window is exposed, when the layout has placed the widgets.
        form.resize(800, 200);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        if (vertical)
            QVERIFY(value->geometry().top() >= row->labelWidget()->geometry().bottom());
        else
            QVERIFY(value->geometry().left() >= row->labelWidget()->geometry().right());
    }
}

void TstZVFormField::hiddenRowKeepsItsValue()
{
    QWidget form;
    auto* input = new ZVTextInput([] { return QString(); }, [] { return QString(); });
    ZVFormField::Options options;
    // A hidden row is still built with its input, so the value can be set and read while nothing
    // is on screen.
    options.hidden = true;
    auto* row = new ZVFormField([] { return QStringLiteral("Naam"); }, input, options, &form);
    input->setText(QStringLiteral("typed"));
    form.show();
    QVERIFY(!row->isVisible());
    QVERIFY(!input->lineEdit()->isVisible());
    // Qt gives no focus to a widget that is not visible, so a hidden row cannot catch the user's
    // keys.
    input->lineEdit()->setFocus();
    QVERIFY(!input->lineEdit()->hasFocus());
    row->show();
    // Showing the row must reveal the same input with its text, not make a new one.
    QCOMPARE(input->text(), QStringLiteral("typed"));
}

void TstZVFormField::longPressFiresAlert()
{
    // Registered before the rows are made, and taken out again at the end so that the bus does not
    // outlive this test in the global registry.
    auto* bus = ServiceRegistry::registerSingleton<LocalEventBus>(std::make_unique<LocalEventBus>());
    bus->AlertEventHandling.OnAlert(this, &TstZVFormField::onAlert);

    QWidget form;
    ZVFormField::Options options;
    options.metadataDefinition = definition(QStringLiteral("prijs"));
    auto* row = new ZVFormField([] { return QStringLiteral("Prijs"); }, new QLabel, options, &form);
    auto* plain = new ZVFormField([] { return QStringLiteral("Los"); }, new QLabel, {}, &form);
    // The form has no layout, so both rows would lie at (0, 0). The second is moved below the
    // first.
    plain->move(0, 100);
    form.resize(700, 200);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    // A plain click is no long press; a row without a definition fires nothing.
    QTest::mouseClick(row->labelWidget(), Qt::LeftButton);
    // Pressed before the other row and held just as long. If a row without a definition did fire,
    // its alert would be due first and the checks on "prijs" would fail.
    QTest::mousePress(plain->labelWidget(), Qt::LeftButton);
    QTest::mousePress(row->labelWidget(), Qt::LeftButton);
    // The button stays down while this waits, which is what makes it a long press. The earlier
    // click must not have added an alert of its own.
    QTRY_COMPARE(alerts.size(), 1);
    QCOMPARE(alerts[0].message, QStringLiteral("prijs"));
    QCOMPARE(alerts[0].clipboardText, QStringLiteral("prijs"));
    QTest::mouseRelease(row->labelWidget(), Qt::LeftButton);
    QTest::mouseRelease(plain->labelWidget(), Qt::LeftButton);
    ServiceRegistry::unregister<LocalEventBus>();
}

// Makes a QApplication, which widgets need. The moc output is included below because the Q_OBJECT
// class is declared in this .cpp.
QTEST_MAIN(TstZVFormField)
#include "tst_zv_form_field.moc"
