/*
 * Checks the line metrics a controller collects while it builds its text span: line starts,
 * widths, ascents, descents, origins, insets and the buffers derived from them. Most tests wrap a
 * text in markup with sized(), let measured() lay it out in display mode and compare the public
 * fields. The expected numbers rest on the font metrics of Roboto, so the whole run is skipped
 * without that font.
 */
#include "roboto.h"

#include <pkg_rich_text_editor/controllers/rich_text_writer.h>
#include <pkg_rich_text_editor/controllers/zv_rich_text_controller.h>

#include <QTest>

namespace {

const QString lorem = QStringLiteral("Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor "
                                     "incididunt ut labore et dolore magna aliqua.");

// Sets family, size and line height explicitly, so the expected numbers do not depend on the
// controller's default style.
QString sized(const QString& text, double size = 5.0, double height = 1.4)
{
    return QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"%1\"><h value=\"%2\">%3</h></fs></ff></span>")
        .arg(SpannableStyle::numberText(size), SpannableStyle::numberText(height), text);
}

// A controller in display mode, measured at the width.
std::unique_ptr<ZVRichTextController> measured(
    const QString& markup, double width, RichTextAlign align = RichTextAlign::left, bool fixes = false)
{
    auto c = std::make_unique<ZVRichTextController>(
        ZVRichTextController::Options { .text = markup, .editing = false, .textAlign = align, .usePlumettaFixes = fixes });
    // The width has to be set before the span is built, because building is what fills the
    // measured fields; the span itself is not needed.
    c->layoutWidth = width;
    (void)c->buildTextSpan(c->firstStyle());
    return c;
}

} // namespace

class TstRichTextMeasuring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A skip in initTestCase() skips all the tests of this class.
    void initTestCase() { LOAD_ROBOTO_OR_SKIP(); }
    void pitchAndDescents();
    void layoutWidth_data();
    void layoutWidth();
    void justifiedLinesReportTheWidth();
    void lineStartsSetTheBreaks();
    void insets_data();
    void insets();
    void editingAndUnreadTextMeasureNothing();
    void computationsFinishedOncePerText();
    void firstStyle();
};

void TstRichTextMeasuring::pitchAndDescents()
{
    const auto c = measured(sized(lorem + QStringLiteral("\n") + lorem), 100);
    QVERIFY(c->lineOrigins.size() >= 4);
    // Size 5 times height 1.4 gives a pitch of 7.0, also across the hard line break between the
    // two paragraphs.
    for (qsizetype i = 1; i < c->lineOrigins.size(); ++i)
        QCOMPARE(RichTextWriter::precise(c->lineOrigins.at(i).y() - c->lineOrigins.at(i - 1).y()), QStringLiteral("7.0"));
    for (const double descent : std::as_const(c->lineDescents))
        QCOMPARE(RichTextWriter::precise(descent), QStringLiteral("1.791016"));
    QCOMPARE(RichTextWriter::precise(c->lineAscents.first() + c->lineDescents.first()), QStringLiteral("7.0"));
}

void TstRichTextMeasuring::layoutWidth_data()
{
    QTest::addColumn<double>("layoutWidth");
    QTest::addColumn<double>("measured");
    // The rows fit a width less 3 with a lower limit of 20: 100 gives 97, 23 gives exactly 20, and
    // 10 is raised to 20.
    QTest::newRow("100 lays out at 97") << 100.0 << 97.0;
    QTest::newRow("10 lays out at 20") << 10.0 << 20.0;
    QTest::newRow("23 lays out at 20") << 23.0 << 20.0;
}

void TstRichTextMeasuring::layoutWidth()
{
    QFETCH(double, layoutWidth);
    // This local hides the helper function of the same name, which is why the call below is
    // written with a leading "::".
    QFETCH(double, measured);
    // A right-aligned short line ends at the right edge of the width it was laid out in.
    const auto c = ::measured(sized(QStringLiteral("ab")), layoutWidth, RichTextAlign::right);
    QCOMPARE(c->lineOrigins.size(), 1);
    QCOMPARE(c->lineOrigins.first().x() + c->lineWidths.first(), measured);
}

void TstRichTextMeasuring::justifiedLinesReportTheWidth()
{
    const auto c = measured(sized(lorem), 80, RichTextAlign::justify);
    QVERIFY(c->lineWidths.size() > 2);
    // Justified lines report the given width of 80, the last line included.
    for (const double width : std::as_const(c->lineWidths))
        QCOMPARE(width, 80.0);
}

void TstRichTextMeasuring::lineStartsSetTheBreaks()
{
    const auto c = measured(sized(QStringLiteral("first line\nsecond")), 100);
    // "first line" and its line break take 11 characters, so the second line starts at 11.
    QCOMPARE(c->lineStarts, (QList<int> { 0, 11 }));
    QCOMPARE(c->lineOrigins.first().x(), 0.0);
    // The line break of the text stays, and "\r" is put in front of the line that follows it.
    QVERIFY(c->textPdflibBuffer.contains(QStringLiteral("line\n\rsecond")));
    QVERIFY(c->textInterpolatedBuffer.contains(QStringLiteral("\n\r<?metrics pos=\"11\" width=\"")));
    QVERIFY(c->textInterpolatedBuffer.contains(QStringLiteral("descent=\"1.791016\" dx=\"0.0\" dy=\"")));
    // The plain buffer must stay free of the breaks and metrics that the other two carry.
    QCOMPARE(c->textBuffer, c->sourceText());

    // Wrapped lines start where the layout broke them, and the PDF form breaks there too.
    const auto wrapped = measured(sized(lorem), 60);
    QVERIFY(wrapped->lineStarts.size() > 2);
    // The first line has no break before it, so there is one "\r" fewer than there are lines.
    QCOMPARE(wrapped->textPdflibBuffer.count(QLatin1Char('\r')), wrapped->lineStarts.size() - 1);
    for (qsizetype i = 1; i < wrapped->lineStarts.size(); ++i)
        QCOMPARE(lorem.at(wrapped->lineStarts.at(i) - 1), QLatin1Char(' '));
}

void TstRichTextMeasuring::insets_data()
{
    QTest::addColumn<bool>("fixes");
    QTest::addColumn<QString>("top");
    // Both follow from a pitch of 7.0 and a descent of 1.791016. The first row is 1.791016 - 1.
    // For the second the ascent is 7.0 - 1.791016 = 5.208984, and 7.0 less half of that is
    // 4.395508.
    QTest::newRow("descent less 1") << false << QStringLiteral("0.791016");
    QTest::newRow("height less half the ascent") << true << QStringLiteral("4.395508");
}

void TstRichTextMeasuring::insets()
{
    QFETCH(bool, fixes);
    QFETCH(QString, top);
    const auto c = measured(sized(QStringLiteral("x")), 100, RichTextAlign::left, fixes);
    QCOMPARE(RichTextWriter::precise(c->computedOffsetTop), top);
    QCOMPARE(RichTextWriter::precise(c->computedOffsetBottom), QStringLiteral("1.791016"));
}

void TstRichTextMeasuring::editingAndUnreadTextMeasureNothing()
{
    // Plain text without markup, in display mode: the span stays empty and nothing is measured,
    // although a width is set.
    ZVRichTextController unread({ .text = QStringLiteral("plain"), .editing = false });
    unread.layoutWidth = 100;
    QVERIFY(unread.buildTextSpan(unread.firstStyle()).isEmpty());
    QVERIFY(unread.lineStarts.isEmpty());
    QVERIFY(unread.textPdflibBuffer.isEmpty());
    // What is typed before any markup was read still shows while editing.
    ZVRichTextController typed({ .text = QStringLiteral("plain") });
    QCOMPARE(typed.buildTextSpan(typed.firstStyle()).text(), QStringLiteral("plain"));

    const auto c = measured(sized(QStringLiteral("one\ntwo")), 100);
    c->setEditing(true);
    c->setValue({ QStringLiteral("one two three"), TextSelection::collapsed(13), {} });
    (void)c->buildTextSpan(c->firstStyle());
    // Still the starts of "one\ntwo": a build while editing leaves the last measurement alone,
    // even though the text has changed.
    QCOMPARE(c->lineStarts, (QList<int> { 0, 4 }));
}

void TstRichTextMeasuring::computationsFinishedOncePerText()
{
    int finished = 0;
    ZVRichTextController c({ .text = sized(QStringLiteral("abc")), .editing = false,
        .onComputationsFinished = [&finished] { ++finished; } });
    c.layoutWidth = 100;
    (void)c.buildTextSpan(c.firstStyle());
    (void)c.buildTextSpan(c.firstStyle());
    // The second build works on the same text, so it must not report again; updateText() below
    // makes one more report due.
    QCOMPARE(finished, 1);
    c.updateText(QStringLiteral("new"));
    (void)c.buildTextSpan(c.firstStyle());
    QCOMPARE(finished, 2);
}

void TstRichTextMeasuring::firstStyle()
{
    ZVRichTextController c({ .text = sized(QStringLiteral("ab"), 8.0, 1.5) });
    QCOMPARE(c.firstStyle().fontSize, 8.0);
    QCOMPARE(c.firstStyle().height, 1.5);
    ZVRichTextController empty;
    // Without a first character the style falls back to the controller's default.
    QCOMPARE(empty.firstStyle(), empty.defaultStyle);
}

QTEST_MAIN(TstRichTextMeasuring)
#include "tst_rich_text_measuring.moc"
