/*
 * Checks the writer that turns text and per-character styles into markup or into a PDF textflow,
 * and the way back through the parsers. The data-driven tests pass a Case through write() and
 * compare the exact string, so the order of tags and saves is part of what is fixed here. The
 * round trip tests parse the output again and compare characters and styles instead. They cover
 * random input for the markup and chosen cases for the textflow.
 */
#include <pkg_rich_text_editor/controllers/rich_text_writer.h>
#include <pkg_rich_text_editor/controllers/zv_rich_text_controller.h>
#include <pkg_rich_text_editor/parsers/spannable_text_parser_sync.h>
#include <pkg_rich_text_editor/parsers/textflow_reader.h>

#include <QRandomGenerator>
#include <QTest>

namespace {

const SpannableStyle d;

// One style for each character of the text, in order; a different count makes the writer throw, as
// outOfSync() checks.
struct Case
{
    QString text;
    QList<SpannableStyle> styles;
};

// Runs the writer with fixed metrics for two lines, so the expected strings do not depend on a
// font or a layout.
QString write(const Case& c, bool pdf = false, bool spot = false, QList<QColor>* colors = nullptr,
    QList<int> lineStarts = {})
{
    // The input only points to this list, so it has to live until the writer returns.
    const SpannableList list(c.styles);
    RichTextWriterInput input;
    input.text = c.text;
    input.styles = &list;
    input.useSpotcolors = spot;
    input.lineStarts = std::move(lineStarts);
    input.lineWidths = { 10.5, 20.25 };
    input.lineAscents = { 5.2, 5.2 };
    input.lineDescents = { 1.791016, 1.791016 };
    input.lineOrigins = { QPointF(0, 5.208984), QPointF(1.5, 12.208984) };
    // Metrics are asked for only in markup that has line starts. The PDF form gets the breaks
    // without them.
    return RichTextWriter::write(input, pdf, false, !pdf && !input.lineStarts.isEmpty(), colors);
}

QString repeat(const QString& text, int n)
{
    QString out;
    for (int i = 0; i < n; ++i)
        out += text;
    return out;
}

} // namespace

// Lets Case be used as a column of test data. The macro has to stand at global scope, outside the
// namespace above.
Q_DECLARE_METATYPE(Case)

class TstRichTextWriter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void markup_data();
    void markup();
    void pdf_data();
    void pdf();
    void delimiter_data();
    void delimiter();
    void outOfSync();
    void unreadMarkupGivesNoPdf();
    void usedColors();
    void lineStartsBreakAndCarryMetrics();
    void readsBackWhatItWrote();
    void textflowReadsBack_data();
    void textflowReadsBack();
};

void TstRichTextWriter::markup_data()
{
    QTest::addColumn<Case>("input");
    QTest::addColumn<QString>("expected");
    const SpannableStyle b = d.copyWith({ .bold = true });
    const SpannableStyle bi = d.copyWith({ .bold = true, .italic = true });
    const SpannableStyle i = d.copyWith({ .italic = true });
    QTest::newRow("AB, B bold") << Case { QStringLiteral("AB"), { d, b } }
                                << QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\">A<b>B</b></h></fs></ff></span>");
    // Tags must nest. At "c" bold ends while the italic opened inside it goes on, so italic is
    // closed, bold is closed, and italic is opened again.
    QTest::newRow("closing b reopens the later i")
        << Case { QStringLiteral("abcd"), { b, bi, i, d } }
        << QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\"><b>a<i>b</i></b><i>c</i>d</h></fs></ff></span>");
    // With no characters there is no style to write, so not even the family, size and height tags
    // appear.
    QTest::newRow("empty text") << Case {} << QStringLiteral("<span></span>");
    QTest::newRow("lt, gt and ampersand escaped")
        << Case { QStringLiteral("<&>"), { d, d, d } }
        << QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\">&lt;&amp;&gt;</h></fs></ff></span>");
    QTest::newRow("red then blue")
        << Case { QStringLiteral("rb"),
               { d.copyWith({ .foregroundColor = QColor(Qt::red) }), d.copyWith({ .foregroundColor = QColor(Qt::blue) }) } }
        << QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\"><fg value=\"FF0000\">r</fg><fg value=\"0000FF\">b</fg></h></fs></ff></span>");
    // Height is the innermost of the three basic tags, so a change of height alone leaves family
    // and size open.
    QTest::newRow("height alone")
        << Case { QStringLiteral("ab"), { d, d.copyWith({ .height = 2.0 }) } }
        << QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\">a</h><h value=\"2.0\">b</h></fs></ff></span>");
    // The family is written into an attribute, where a bare quote would end the value early.
    QTest::newRow("family escaped")
        << Case { QStringLiteral("x"), { d.copyWith({ .fontFamily = QStringLiteral("A\"B") }) } }
        << QStringLiteral("<span><ff value=\"A&quot;B\"><fs value=\"14.0\"><h value=\"1.2\">x</h></fs></ff></span>");
}

void TstRichTextWriter::markup()
{
    QFETCH(Case, input);
    QFETCH(QString, expected);
    QCOMPARE(write(input), expected);
}

void TstRichTextWriter::pdf_data()
{
    QTest::addColumn<Case>("input");
    QTest::addColumn<bool>("spot");
    QTest::addColumn<QString>("expected");
    // The size is 14 times 72/25.4, which is 39.685039, and the leading is 1.2 times that,
    // 47.622047. These three saves come before the first run and need three restores at the end.
    const QString preamble = QStringLiteral("<save fontname={Roboto-Regular} encoding=unicode><save fontsize=39.685039><save leading=47.622047>");
    // Both runs name the regular face and bold is added by fakebold alone. Seven saves are open at
    // the end: three from the preamble, three from the run and one for fakebold.
    QTest::newRow("AB, B bold, spot, no bold face")
        << Case { QStringLiteral("AB"), { d, d.copyWith({ .bold = true }) } } << true
        << QStringLiteral("<fillcolor={spotname {black} 1}><save fontname={Roboto-Regular} encoding=unicode><save fontsize=39.685039><save leading=47.622047><save fontname={Roboto-Regular} encoding=unicode><save fontsize=39.685039><save leading=47.622047>A<save fakebold>B")
            + repeat(QStringLiteral("<restore>"), 7);
    // Size 5 gives 14.173228, and the lowered "2" is set at 0.55 of that, 7.795276. Its save is
    // closed again before the "O", so six restores remain for the end.
    const SpannableStyle five = d.copyWith({ .fontSize = 5.0 });
    QTest::newRow("H2O at size 5")
        << Case { QStringLiteral("H2O"), { five, five.copyWith({ .subscript = true }), five } } << false
        << QStringLiteral("<fillcolor={cmyk 0 0 0 1}>") + preamble
            + QStringLiteral("<save fontname={Roboto-Regular} encoding=unicode><save fontsize=14.173228><save leading=17.007874>H<save textrise=-35% fontsize=7.795276>2<restore>O")
            + repeat(QStringLiteral("<restore>"), 6);
    // Unlike the markup, the PDF form of an empty text keeps its preamble, closed by the three
    // matching restores.
    QTest::newRow("empty text") << Case {} << false
                                << QStringLiteral("<fillcolor={cmyk 0 0 0 1}>") + preamble + repeat(QStringLiteral("<restore>"), 3);
    // A "<" in the text rules it out as the opening character of the options, so the whole output
    // uses ";" instead. The text's own "<" is escaped all the same.
    QTest::newRow("lt makes the delimiter a semicolon")
        << Case { QStringLiteral("a<"), { d, d } } << false
        << QStringLiteral(";fillcolor={cmyk 0 0 0 1}>;save fontname={Roboto-Regular} encoding=unicode>;save fontsize=39.685039>;save leading=47.622047>;save fontname={Roboto-Regular} encoding=unicode>;save fontsize=39.685039>;save leading=47.622047>a&lt;")
            + repeat(QStringLiteral(";restore>"), 6);
    // The restore after red sets black again by its spot name. Blue is still open at the end and
    // adds a seventh restore.
    QTest::newRow("red then blue, spot closes with black")
        << Case { QStringLiteral("rb"),
               { d.copyWith({ .foregroundColor = QColor(Qt::red) }), d.copyWith({ .foregroundColor = QColor(Qt::blue) }) } }
        << true
        << QStringLiteral("<fillcolor={spotname {black} 1}>") + preamble + preamble
            + QStringLiteral("<save fillcolor={spotname {red1} 1}>r<restore fillcolor={spotname {black} 1}><save fillcolor={spotname {blue1} 1}>b")
            + repeat(QStringLiteral("<restore>"), 7);
    // The background ends with a matchbox option in the middle of the text, and the blank after it
    // is written as U+00A0.
    const SpannableStyle onRed = d.copyWith({ .backgroundColor = QColor(Qt::red) });
    QTest::newRow("background closed inside, blank made no-break")
        << Case { QStringLiteral("a b"), { onRed, d, d } } << false
        << QStringLiteral("<fillcolor={cmyk 0 0 0 1}>") + preamble + preamble
            + QStringLiteral("<save matchbox={fillcolor={cmyk 0.0 1.0 1.0 0.0 } boxheight={ascender descender}}>a<matchbox=end>") + QChar(0xA0)
            + QStringLiteral("b") + repeat(QStringLiteral("<restore>"), 6);
    // Here the background runs to the end of the text, so no closing matchbox option is written
    // and its save is closed by the seventh restore.
    QTest::newRow("background open at the end")
        << Case { QStringLiteral("a"), { onRed } } << false
        << QStringLiteral("<fillcolor={cmyk 0 0 0 1}>") + preamble + preamble
            + QStringLiteral("<save matchbox={fillcolor={cmyk 0.0 1.0 1.0 0.0 } boxheight={ascender descender}}>a")
            + repeat(QStringLiteral("<restore>"), 7);
    // The family save lies outside size, leading and fakebold, so all four are closed to change
    // it. The three that go on are opened again before the new family, and that family still has
    // to pick its bold face.
    const SpannableStyle bold = d.copyWith({ .bold = true });
    QTest::newRow("family change while bold stays on keeps the bold face")
        << Case { QStringLiteral("ab"), { bold, bold.copyWith({ .fontFamily = QStringLiteral("Lato") }) } } << false
        << QStringLiteral("<fillcolor={cmyk 0 0 0 1}>") + preamble
            + QStringLiteral("<save fontname={Roboto-Bold} encoding=unicode><save fontsize=39.685039><save leading=47.622047><save fakebold>a<restore><restore><restore><restore><save fontsize=39.685039><save leading=47.622047><save fakebold><save fontname={Lato-Bold} encoding=unicode>b")
            + repeat(QStringLiteral("<restore>"), 7);
}

void TstRichTextWriter::pdf()
{
    QFETCH(Case, input);
    QFETCH(bool, spot);
    QFETCH(QString, expected);
    QCOMPARE(write(input, true, spot), expected);
}

void TstRichTextWriter::delimiter_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QChar>("delimiter");
    QString all;
    // Collects U+0001 to U+003C, sixty characters with "<" as the last one.
    for (char16_t c = 1; c <= 60; ++c)
        all += QChar(c);
    QTest::newRow("no lt") << QStringLiteral("abc") << QChar(u'<');
    QTest::newRow("lt, no semicolon") << QStringLiteral("a<b") << QChar(u';');
    QTest::newRow("lt and semicolon") << QStringLiteral("<;") << QChar(u':');
    // The choice goes down from "<" to ";" to ":" and so on. When all sixty characters occur in
    // the text none is free, and "<" is returned after all.
    QTest::newRow("all sixty") << all << QChar(u'<');
    // Leaving out the first character frees U+0001 alone, the last candidate to be tried.
    QTest::newRow("only U+0001 left") << all.mid(1) << QChar(1);
}

void TstRichTextWriter::delimiter()
{
    QFETCH(QString, text);
    QFETCH(QChar, delimiter);
    QCOMPARE(RichTextWriter::delimiterFor(text), delimiter);
}

void TstRichTextWriter::outOfSync()
{
    // Two characters with one style must throw rather than write a text whose styles are shifted.
    QVERIFY_THROWS_EXCEPTION(RichTextOutOfSyncError, write(Case { QStringLiteral("ab"), { d } }));
}

void TstRichTextWriter::unreadMarkupGivesNoPdf()
{
    // The text itself is markup that was never parsed. There is a style for each character, so the
    // empty result comes from the content and not from a wrong count.
    const QString raw = QStringLiteral("<span><p>x</p></span>");
    QCOMPARE(write(Case { raw, QList<SpannableStyle>(raw.size(), d) }, true), QString());
}

void TstRichTextWriter::usedColors()
{
    QList<QColor> colors;
    (void)write(Case { QStringLiteral("ab"), { d, d } }, false, false, &colors);
    // Foreground and background are both collected, the transparent default included, and each is
    // listed once although two characters use it.
    QCOMPARE(colors, (QList<QColor> { QColor::fromRgba(0xFF000000), QColor::fromRgba(0) }));
}

void TstRichTextWriter::lineStartsBreakAndCarryMetrics()
{
    const Case c { QStringLiteral("ab cd"), QList<SpannableStyle>(5, d) };
    // The second line starts at 3, before "c", so the break and the metrics stand there. The
    // values are the second entries of the lists in write(); the first line gets no metrics
    // element.
    QCOMPARE(write(c, false, false, nullptr, { 0, 3 }),
        QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\">ab \r<?metrics pos=\"3\" width=\"20.25\" ascent=\"5.2\" descent=\"1.791016\" dx=\"1.5\" dy=\"12.208984\"?>cd</h></fs></ff></span>"));
    const QString pdf = write(c, true, false, nullptr, { 0, 3 });
    QVERIFY2(pdf.contains(QStringLiteral("ab\rcd")), qPrintable(pdf));
}

void TstRichTextWriter::readsBackWhatItWrote()
{
    // A fixed seed makes each run produce the same 200 texts, so a failure can be repeated.
    QRandomGenerator random(45);
    // Holds the characters that need escaping, the line break, the ";" and one letter outside
    // ASCII. The family "A&B" tests escaping inside an attribute.
    const QString alphabet = QStringLiteral("ab <>&\"'\n;xyz\u00e9");
    const QStringList families { QStringLiteral("Roboto"), QStringLiteral("Lato"), QStringLiteral("A&B") };
    const QList<QColor> colors { QColor::fromRgba(0xFF000000), QColor(Qt::red), QColor(Qt::white) };
    const QList<QColor> backgrounds { QColor::fromRgba(0), QColor(Qt::yellow) };
    for (int round = 0; round < 200; ++round) {
        // The upper bound is exclusive, so lengths run from 0 to 39 and the empty text is covered
        // too.
        const int n = random.bounded(0, 40);
        Case c;
        SpannableStyle style;
        for (int k = 0; k < n; ++k) {
            // A new style comes up for about one character in four, so runs of equal style form
            // and tags have to stay open across several characters.
            if (random.bounded(4) == 0) {
                auto pick = [&random] { return random.bounded(2) == 1; };
                // The members are filled by position, so their order must match SpannableStyle.
                // Braces evaluate the values from left to right, which keeps the random sequence
                // the same with every compiler.
                style = SpannableStyle { pick(), pick(), pick(), pick(), pick(), pick(), pick(),
                    QList<double> { 1.2, 1.4, 0.75 }.at(random.bounded(3)),
                    QList<double> { 14, 5, 9.5 }.at(random.bounded(3)), families.at(random.bounded(3)),
                    colors.at(random.bounded(3)), backgrounds.at(random.bounded(2)) };
            }
            c.text += alphabet.at(random.bounded(int(alphabet.size())));
            c.styles.append(style);
        }
        const QString markup = write(c);
        ZVRichTextController controller;
        QString text;
        SpannableList styles;
        // The result is read right after this call, so the parser has to invoke the callback
        // before it returns.
        SpannableTextParserSync(controller).fromString(markup, [&](const QString& t, const SpannableList& s) {
            text = t;
            styles = s;
        });
        QCOMPARE(text, c.text);
        // For an empty text only the characters are compared, not the style list.
        if (n > 0)
            QCOMPARE(styles.list(), c.styles);
    }
}

void TstRichTextWriter::textflowReadsBack_data()
{
    QTest::addColumn<Case>("input");
    QTest::addColumn<QList<int>>("lineStarts");
    const SpannableStyle b = d.copyWith({ .bold = true });
    // All three line styles on one character, followed by a plain one, so each of them has to end
    // at the right place.
    const SpannableStyle lines = d.copyWith({ .underline = true, .overline = true, .strikeThrough = true });
    // The test writes spot colours, so the reader has to turn colour names back into exactly this
    // red and yellow.
    const SpannableStyle coloured
        = d.copyWith({ .foregroundColor = QColor(Qt::red), .backgroundColor = QColor(Qt::yellow) });
    const SpannableStyle lato = d.copyWith({ .height = 1.4, .fontSize = 9.5, .fontFamily = QStringLiteral("Lato") });
    QTest::newRow("plain") << Case { QStringLiteral("Hello"), QList<SpannableStyle>(5, d) } << QList<int>();
    QTest::newRow("bold inside a family run") << Case { QStringLiteral("AB"), { d, b } } << QList<int>();
    QTest::newRow("italic from the first letter")
        << Case { QStringLiteral("ab"), QList<SpannableStyle>(2, d.copyWith({ .italic = true })) } << QList<int>();
    QTest::newRow("lines") << Case { QStringLiteral("xy"), { lines, d } } << QList<int>();
    QTest::newRow("raised and lowered") << Case { QStringLiteral("H2O"),
        { d, d.copyWith({ .subscript = true }), d.copyWith({ .superscript = true }) } }
                                        << QList<int>();
    QTest::newRow("colours") << Case { QStringLiteral("ab"), { coloured, d } } << QList<int>();
    QTest::newRow("another family, size and height")
        << Case { QStringLiteral("a bc"), { d, d, lato, lato } } << QList<int>();
    // The start at 3 is a soft break before "c", the one at 6 follows the line break of the text.
    // Reading back must keep the hard break and add nothing for the soft one.
    QTest::newRow("soft and hard breaks")
        << Case { QStringLiteral("ab cd\nef"), QList<SpannableStyle>(8, d) } << QList<int> { 3, 6 };
    // The "<" makes the writer open its options with ";", so the reader has to recognise that
    // character as well.
    QTest::newRow("characters that need escaping")
        << Case { QStringLiteral("<&> \u20ac"), QList<SpannableStyle>(5, d) } << QList<int>();
}

// A text stored with its PDF textflow alone is read back into markup that gives the same characters and styles.
void TstRichTextWriter::textflowReadsBack()
{
    QFETCH(Case, input);
    QFETCH(QList<int>, lineStarts);
    // Splitting at "\r" gives the reader a list of lines, with the mark itself removed from the
    // text.
    const QString pdf = write(input, true, true, nullptr, lineStarts);
    const QString markup = TextflowReader::toMarkup(pdf.split(QLatin1Char('\r')));
    ZVRichTextController controller;
    QString text;
    SpannableList styles;
    SpannableTextParserSync(controller).fromString(markup, [&](const QString& t, const SpannableList& s) {
        text = t;
        styles = s;
    });
    QCOMPARE(text, input.text);
    QCOMPARE(styles.list(), input.styles);
}

QTEST_MAIN(TstRichTextWriter)
#include "tst_rich_text_writer.moc"
