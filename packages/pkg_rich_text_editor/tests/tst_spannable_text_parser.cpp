/*
 * Markup strings are fed to the parser together with a controller, and the tests check the text
 * and the per-character styles handed to the callback. The parser also writes to the controller:
 * the last size and height it reads become the controller's defaults, and they stay there even
 * when parsing fails later. Tests therefore build a fresh controller for each case. Warnings count
 * as failures unless a test announces them beforehand.
 */
#include <pkg_rich_text_editor/controllers/zv_rich_text_controller.h>
#include <pkg_rich_text_editor/parsers/spannable_text_parser_sync.h>

#include <QTest>

namespace {

struct Read
{
    QString text;
    SpannableList styles;
};

// Collects what the callback receives and returns it. The lambda writes to a local variable by
// reference, so this relies on fromString calling it before it returns. The caller passes the
// controller in so that it can inspect what parsing changed there.
Read read(ZVRichTextController& controller, const QString& markup)
{
    Read result;
    SpannableTextParserSync(controller).fromString(markup, [&result](const QString& text, const SpannableList& styles) {
        result = { text, styles };
    });
    return result;
}

} // namespace

class TstSpannableTextParser : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init before each test function and data row, and the failOnWarning setting
    // lasts for one run, so it has to be set here and not once at the start.
    void init() { QTest::failOnWarning(QRegularExpression(QStringLiteral(".*"))); }
    void reads_data();
    void reads();
    void fails_data();
    void fails();
    void wrapsPlainTextInDefaults();
    void lastSizeAndHeightReachTheController();
    void valuesBeforeAnErrorStay();
    void metricsInstructionsAreSkipped();
};

void TstSpannableTextParser::reads_data()
{
    QTest::addColumn<QString>("markup");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QList<SpannableStyle>>("styles");
    const SpannableStyle d;
    const SpannableStyle b = d.copyWith({ .bold = true });
    // Input without a root element is accepted; it gets wrapped first, and the five letters take
    // default styles.
    QTest::newRow("plain word wrapped") << QStringLiteral("Hello") << QStringLiteral("Hello")
                                        << QList<SpannableStyle>(5, d);
    QTest::newRow("bold then plain") << QStringLiteral("<span><b>a</b>b</span>") << QStringLiteral("ab")
                                     << QList<SpannableStyle> { b, d };
    QTest::newRow("escaped lt") << QStringLiteral("<span>a&lt;b</span>") << QStringLiteral("a<b")
                                << QList<SpannableStyle>(3, d);
    // A closing ff does not bring back the outer family: "z" stands inside the element for A again
    // but keeps B.
    QTest::newRow("closing ff keeps the inner family")
        << QStringLiteral("<span><ff value=\"A\">x<ff value=\"B\">y</ff>z</ff></span>") << QStringLiteral("xyz")
        << QList<SpannableStyle> { d.copyWith({ .fontFamily = QStringLiteral("A") }),
               d.copyWith({ .fontFamily = QStringLiteral("B") }), d.copyWith({ .fontFamily = QStringLiteral("B") }) };
    // Closing fg puts the colour back to black, which is the default, so "k" equals an untouched
    // style.
    QTest::newRow("fg ends in black") << QStringLiteral("<span><fg value=\"FF0000\">r</fg>k</span>")
                                      << QStringLiteral("rk")
                                      << QList<SpannableStyle> { d.copyWith({ .foregroundColor = QColor(Qt::red) }), d };
    QTest::newRow("unreadable size keeps the default") << QStringLiteral("<span><fs value=\"big\">x</fs></span>")
                                                       << QStringLiteral("x") << QList<SpannableStyle> { d };
    // A self-closing element switches bold on and has no closing tag to switch it off, so both
    // letters after it are bold.
    QTest::newRow("self-closing has no end") << QStringLiteral("<span><b/>ab</span>") << QStringLiteral("ab")
                                             << QList<SpannableStyle> { b, b };
    // Loose text behind the root is still read, while a second root element is an error, as the
    // failure rows show.
    QTest::newRow("text after the root") << QStringLiteral("<span>a</span>b") << QStringLiteral("ab")
                                         << QList<SpannableStyle> { d, d };
    QTest::newRow("line feed stays") << QStringLiteral("<span>a\nb</span>") << QStringLiteral("a\nb")
                                     << QList<SpannableStyle>(3, d);
    // Whitespace between tags is content and gets styles: the space is bold, and the line feed
    // after the closing tag is not.
    QTest::newRow("blank text is text") << QStringLiteral("<span><b> </b>\n</span>") << QStringLiteral(" \n")
                                        << QList<SpannableStyle> { b, d };
    // An ampersand that starts no entity is kept as it is, while real entities are decoded. The
    // result "R&D & A" has seven characters and so seven styles.
    QTest::newRow("bare ampersand of older markup") << QStringLiteral("<span>R&D &amp; &#65;</span>")
                                                    << QStringLiteral("R&D & A") << QList<SpannableStyle>(7, d);
    // The two colours treat an empty value differently: the foreground stays black, the background
    // becomes white and not transparent.
    QTest::newRow("empty colour values") << QStringLiteral("<span><fg value=\"\"><bg value=\"\">x</bg></fg></span>")
                                         << QStringLiteral("x")
                                         << QList<SpannableStyle> { d.copyWith({ .backgroundColor = QColor(Qt::white) }) };
}

void TstSpannableTextParser::reads()
{
    QFETCH(QString, markup);
    QFETCH(QString, text);
    QFETCH(QList<SpannableStyle>, styles);
    ZVRichTextController controller;
    const Read result = read(controller, markup);
    QCOMPARE(result.text, text);
    QCOMPARE(result.styles.list(), styles);
}

void TstSpannableTextParser::fails_data()
{
    QTest::addColumn<QString>("markup");
    QTest::newRow("second root") << QStringLiteral("<span>a</span><span>b</span>");
    QTest::newRow("unknown element") << QStringLiteral("<span><p>x</p></span>");
    QTest::newRow("unknown attribute") << QStringLiteral("<span><b value=\"1\">x</b></span>");
    QTest::newRow("unreadable colour") << QStringLiteral("<span><fg value=\"zz\">x</fg></span>");
    QTest::newRow("crossed nesting") << QStringLiteral("<span><b><i>x</b></i></span>");
    QTest::newRow("left open") << QStringLiteral("<span><b>x</span>");
    QTest::newRow("malformed") << QStringLiteral("<span><b x</span>");
}

void TstSpannableTextParser::fails()
{
    QFETCH(QString, markup);
    ZVRichTextController controller;
    bool called = false;
    QVERIFY_THROWS_EXCEPTION(SpannableTextParseError,
        SpannableTextParserSync(controller).fromString(markup, [&called](const QString&, const SpannableList&) {
            called = true;
        }));
    // No partial result is delivered. In the "second root" row the letter "a" has been read before
    // the error, yet the callback must not run.
    QVERIFY(!called);
}

void TstSpannableTextParser::wrapsPlainTextInDefaults()
{
    // The wrapper takes its values from the controller's default style. Only the size is set here,
    // and no h element appears in the result.
    ZVRichTextController controller({ .defaultStyle = RichTextStyle { .fontSize = 5.0 } });
    QCOMPARE(SpannableTextParserSync(controller).repair(QStringLiteral("Hello")),
        QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"5.0\">Hello</fs></ff></span>"));
    const Read result = read(controller, QStringLiteral("Hello"));
    QCOMPARE(result.styles.at(0).fontSize, 5.0);
}

void TstSpannableTextParser::lastSizeAndHeightReachTheController()
{
    ZVRichTextController controller;
    (void)read(controller,
        QStringLiteral("<span><fs value=\"8.0\"><h value=\"1.5\">a</h></fs><fs value=\"9.0\">b</fs></span>"));
    // Size 8.0 is read first and 9.0 last, so 9.0 wins. Height 1.5 is given once and outlives its
    // closing tag. The strut and composing styles must show the same pair.
    QCOMPARE(controller.defaultStyle.fontSize, 9.0);
    QCOMPARE(controller.defaultStyle.height, 1.5);
    QCOMPARE(controller.strutStyle, (RichTextStrut { {}, 9.0, 1.5, true }));
    QCOMPARE(controller.composingStyle().fontSize, 9.0);
    QCOMPARE(controller.composingStyle().height, 1.5);
}

void TstSpannableTextParser::valuesBeforeAnErrorStay()
{
    ZVRichTextController controller;
    QVERIFY_THROWS_EXCEPTION(SpannableTextParseError,
        read(controller, QStringLiteral("<span><fs value=\"30.0\">a<p/></fs></span>")));
    // The size was stored when the fs tag was read, before the unknown element threw, and nothing
    // rolls it back.
    QCOMPARE(controller.defaultStyle.fontSize, 30.0);
}

void TstSpannableTextParser::metricsInstructionsAreSkipped()
{
    ZVRichTextController controller;
    // The warning is expected here and would otherwise trip the rule set in init. The test also
    // fails if the message does not arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^UNHANDLED ELEMENT")));
    // The instruction adds no character to the text, and the lone carriage return comes out as a
    // line feed.
    const Read result = read(controller, QStringLiteral("<span>a\r<?metrics pos=\"1\" width=\"3.0\"?>b</span>"));
    QCOMPARE(result.text, QStringLiteral("a\nb"));
}

QTEST_MAIN(TstSpannableTextParser)
#include "tst_spannable_text_parser.moc"
