/*
 * Data-driven and plain test slots check how a style prints its numbers, how a list of styles is
 * grouped into runs, and how styles turn into a map string, markup or a span for display. Most
 * cases start from a default style and change a few fields through copyWith, so an expected result
 * differs from the default just where the row says so. The markup and map checks compare whole
 * strings, which makes element order, key order and number spelling part of what is tested. The
 * span test uses one list of five styles for display, for editing and for a text that is too
 * short.
 */
#include <pkg_rich_text_editor/models/spannable_list.h>

#include <pkg_core/vo/json_object_v2.h>

#include <QTest>

#include <cmath>

class TstSpannableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void numberText_data();
    void numberText();
    void generateGivesSeparateDefaults();
    void runs_data();
    void runs();
    void defaultToMap();
    void format_data();
    void format();
    void textSpan();
};

void TstSpannableModel::numberText_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    // A whole number keeps one decimal, so 14.0 prints as "14.0" and not "14".
    QTest::newRow("whole") << 14.0 << QStringLiteral("14.0");
    QTest::newRow("decimal") << 1.2 << QStringLiteral("1.2");
    QTest::newRow("five") << 5.0 << QStringLiteral("5.0");
    QTest::newRow("shortest round trip") << 0.1 + 0.2 << QStringLiteral("0.30000000000000004");
    // The plain form ends at 1e21: 1e20 is still written out in full with ".0", while 1e21
    // switches to an exponent. At the small end 1e-6 is plain and 1e-7 is not.
    QTest::newRow("large exponent") << 1e21 << QStringLiteral("1e+21");
    QTest::newRow("below 1e21") << 1e20 << QStringLiteral("100000000000000000000.0");
    QTest::newRow("small exponent") << 1e-7 << QStringLiteral("1e-7");
    QTest::newRow("small plain") << 1e-6 << QStringLiteral("0.000001");
}

void TstSpannableModel::numberText()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(SpannableStyle::numberText(value), text);
}

void TstSpannableModel::generateGivesSeparateDefaults()
{
    SpannableList list = SpannableList::generate(3);
    QCOMPARE(list.length(), 3);
    for (const SpannableStyle& s : list.list())
        QCOMPARE(s, SpannableStyle());
    // Writing through list() changes the stored element. The checks below on elements 0 and 2
    // would fail if generate had filled the list with one shared style.
    list.list()[1] = list.at(1).copyWith({ .bold = true, .fontSize = 20.0 });
    QVERIFY(list.at(1).bold);
    QCOMPARE(list.at(1).fontSize, 20.0);
    QCOMPARE(list.at(1).fontFamily, QStringLiteral("Roboto"));
    QCOMPARE(list.at(0), SpannableStyle());
    QCOMPARE(list.at(2), SpannableStyle());
}

void TstSpannableModel::runs_data()
{
    QTest::addColumn<QList<SpannableStyle>>("styles");
    QTest::addColumn<QList<qsizetype>>("lengths");
    const SpannableStyle d;
    const SpannableStyle onYellow = d.copyWith({ .backgroundColor = QColor(Qt::yellow) });
    const SpannableStyle notANumber = d.copyWith({ .height = std::nan("") });
    QTest::newRow("empty") << QList<SpannableStyle> {} << QList<qsizetype> {};
    QTest::newRow("equal styles are one run") << QList<SpannableStyle> { d, d, d } << QList<qsizetype> { 3 };
    // Grouping merges neighbours only: the last default style equals the first two but stands
    // behind the yellow one, so it becomes a run of its own and the lengths are 2, 1, 1.
    QTest::newRow("background alone splits") << QList<SpannableStyle> { d, d, onYellow, d }
                                             << QList<qsizetype> { 2, 1, 1 };
    // NaN compares unequal even to itself, so two copies of this style never merge and give two
    // runs of length 1.
    QTest::newRow("NaN height equals nothing") << QList<SpannableStyle> { notANumber, notANumber }
                                               << QList<qsizetype> { 1, 1 };
}

void TstSpannableModel::runs()
{
    QFETCH(QList<SpannableStyle>, styles);
    QFETCH(QList<qsizetype>, lengths);
    const QList<SpannableStyleGroup> groups = SpannableList(styles).groupList();
    QList<qsizetype> got;
    qsizetype start = 0;
    for (const SpannableStyleGroup& g : groups) {
        // Runs must follow each other without gap or overlap. For lengths 2, 1, 1 the expected
        // starts are 0, 2 and 3.
        QCOMPARE(g.start, start);
        start += g.length;
        got << g.length;
    }
    QCOMPARE(got, lengths);
}

void TstSpannableModel::defaultToMap()
{
    // The comparison is on text, so moving a key or printing 14 instead of 14.0 fails. An opaque
    // colour appears as six hex digits, the transparent one as a word.
    QCOMPARE(SpannableStyle().toMap().toString(),
        QStringLiteral("{\"bold\":false,\"italic\":false,\"underline\":false,\"overline\":false,"
                       "\"strikeThrough\":false,\"superscript\":false,\"subscript\":false,\"height\":1.2,"
                       "\"fontSize\":14.0,\"fontFamily\":\"Roboto\",\"foregroundColor\":\"000000\","
                       "\"backgroundColor\":\"transparent\"}"));
}

void TstSpannableModel::format_data()
{
    QTest::addColumn<SpannableStyle>("style");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("markup");
    const SpannableStyle d;
    QTest::newRow("bold default")
        << d.copyWith({ .bold = true }) << QStringLiteral("Hi")
        << QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"14.0\"><h value=\"1.2\"><fg value=\"000000\"><bg "
                          "value=\"transparent\"><b>Hi</b></bg></fg></h></fs></ff></span>");
    // Family, size, height and the two colours wrap the flag elements, and closing tags come in
    // reverse order. Superscript and subscript may both be set, in which case sub sits inside sup.
    QTest::newRow("all flags nest in order")
        << d.copyWith({ .bold = true, .italic = true, .underline = true, .overline = true, .strikeThrough = true,
               .superscript = true, .subscript = true, .fontSize = 5.0, .foregroundColor = QColor(Qt::red) })
        << QStringLiteral("x")
        << QStringLiteral("<span><ff value=\"Roboto\"><fs value=\"5.0\"><h value=\"1.2\"><fg value=\"FF0000\"><bg "
                          "value=\"transparent\"><b><i><u><o><s><sup><sub>x</sub></sup></s></o></u></i></b></bg></fg>"
                          "</h></fs></ff></span>");
    // Quotes are escaped in the text as well as in the attribute value, where a bare one would end
    // the value early.
    QTest::newRow("text and family escaped")
        << d.copyWith({ .fontFamily = QStringLiteral("A\"&B") }) << QStringLiteral("a<b & \"c\">")
        << QStringLiteral("<span><ff value=\"A&quot;&amp;B\"><fs value=\"14.0\"><h value=\"1.2\"><fg value=\"000000\">"
                          "<bg value=\"transparent\">a&lt;b &amp; &quot;c&quot;&gt;</bg></fg></h></fs></ff></span>");
}

void TstSpannableModel::format()
{
    QFETCH(SpannableStyle, style);
    QFETCH(QString, text);
    QFETCH(QString, markup);
    QCOMPARE(style.format(text), markup);
}

void TstSpannableModel::textSpan()
{
    const SpannableStyle d;
    // Both flags are set here to show that superscript decides the placement in the display span.
    const SpannableStyle both = d.copyWith({ .superscript = true, .subscript = true, .fontSize = 10.0 });
    const SpannableStyle sub = d.copyWith({ .subscript = true });
    const SpannableList list({ d, both, both, sub, d });
    const QString text = QStringLiteral("a23bc");

    // An empty style list gives an empty span for non-empty text; it does not throw as the
    // mismatch at the end does.
    QVERIFY(SpannableList().toTextSpan(text, {}, false).children.isEmpty());

    const RichTextSpan shown = list.toTextSpan(text, {}, false);
    // The five styles form the runs "a", "23", "b" and "c", because the two equal styles in the
    // middle share one run.
    QCOMPARE(shown.children.size(), 4);
    const RichTextRun& raised = shown.children.at(1);
    QCOMPARE(raised.kind, RichTextRun::Kind::placeholder);
    QCOMPARE(raised.text, QStringLiteral("23"));
    QCOMPARE(raised.alignment, PlaceholderAlignment::aboveBaseline);
    QCOMPARE(raised.scale, 0.7);
    QCOMPARE(raised.offset, QPointF(0, 2.0));
    // Alignment, scale and offset already do the raising, so the style of a placeholder must not
    // carry the flags too.
    QVERIFY(!raised.style.sups && !raised.style.subs);
    const RichTextRun& lowered = shown.children.at(2);
    QCOMPARE(lowered.alignment, PlaceholderAlignment::bottom);
    // This run has the default size 14 and is offset by 7.0, whereas the raised run of size 10 is
    // offset by 2.0.
    QCOMPARE(lowered.offset, QPointF(0, 7.0));
    // Text held in placeholders counts, so joining the runs gives back the full input.
    QCOMPARE(shown.text(), text);

    const RichTextSpan edited = list.toTextSpan(text, {}, true);
    // With the last argument true the same run stays ordinary text and the flags remain in its
    // style.
    QCOMPARE(edited.children.at(1).kind, RichTextRun::Kind::text);
    QVERIFY(edited.children.at(1).style.sups && edited.children.at(1).style.subs);

    // Five styles cannot be laid over two characters, so the runs reach past the end of the text
    // and the call throws.
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, list.toTextSpan(QStringLiteral("a2"), {}, false));
}

QTEST_GUILESS_MAIN(TstSpannableModel)
#include "tst_spannable_model.moc"
