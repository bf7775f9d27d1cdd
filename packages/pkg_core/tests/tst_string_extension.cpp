/*
 * Pins down how the string helpers treat edge input such as blanks beyond ASCII, absent
 * separators, indexes outside the text and empty patterns. Where many inputs matter, a _data slot
 * adds typed columns and rows, and its partner fetches them by name and runs one or more helpers
 * on the same input. The helper namespace is imported whole, yet a slot or a fetched variable of
 * the same name hides the helper, which is why some calls spell out StringExtension::. No state
 * passes between the slots.
 */
#include "pkg_core/extensions/patterns.h"
#include "pkg_core/extensions/string_extension.h"

#include <QTest>

#include <stdexcept>

using namespace StringExtension;

class TestStringExtension : public QObject
{
    Q_OBJECT

private slots:
    void trimming_data();
    void trimming();
    void separators_data();
    void separators();
    void sliceAndRange_data();
    void sliceAndRange();
    void getRangeOutsideTheTextThrows();
    void count_data();
    void count();
    void caseOperations();
    void softHyphenAndEscaping_data();
    void softHyphenAndEscaping();
    void removeAll();
    void recordIdPattern_data();
    void recordIdPattern();
};

void TestStringExtension::trimming_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("trimmed");
    QTest::addColumn<bool>("blank");
    // Outer whitespace goes, and the inner run of blank, tab and line break folds into one plain
    // blank.
    QTest::newRow("inner run of mixed whitespace") << QStringLiteral("  a \t\n b  ") << QStringLiteral("a b") << false;
    QTest::newRow("blanks and tabs only") << QStringLiteral(" \t \t") << QString() << true;
    QTest::newRow("empty") << QString() << QString() << true;
    QTest::newRow("single inner blank kept") << QStringLiteral("a b") << QStringLiteral("a b") << false;
    // Whitespace is meant in the Unicode sense: two U+00A0 fold into one ordinary blank, and the
    // next row adds the em space U+2003. A test for ASCII blanks alone would fail both rows.
    QTest::newRow("no-break spaces fold too") << QStringLiteral("a\u00a0\u00a0b") << QStringLiteral("a b") << false;
    QTest::newRow("no-break spaces only") << QStringLiteral("\u00a0 \u2003") << QString() << true;
}

void TestStringExtension::trimming()
{
    QFETCH(QString, text);
    QFETCH(QString, trimmed);
    QFETCH(bool, blank);
    // QCOMPARE treats a null and an empty QString as equal, so QString() in a row does not settle
    // which of the two trimAll returns.
    QCOMPARE(trimAll(text), trimmed);
    QCOMPARE(isBlank(text), blank);
    QCOMPARE(isNotBlank(text), !blank);
}

void TestStringExtension::separators_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sep");
    // separators() reads this list by index, so a row needs five entries in exactly this order.
    QTest::addColumn<QStringList>("expected"); // beforeFirst, afterFirst, beforeLast, afterLast, afterLastAndIncluding
    QTest::newRow("dotted") << QStringLiteral("a.b.c") << QStringLiteral(".")
                            << QStringList { "a", "b.c", "a.b", "c", ".c" };
    // Without a match all five helpers return the whole text, so a caller cannot tell from the
    // result that the separator was absent.
    QTest::newRow("absent") << QStringLiteral("abc") << QStringLiteral(".")
                            << QStringList { "abc", "abc", "abc", "abc", "abc" };
    QTest::newRow("extension") << QStringLiteral("report.pdf") << QStringLiteral(".")
                               << QStringList { "report", "pdf", "report", "pdf", ".pdf" };
    // A cut skips the full length of the separator: after the first :: comes b::c, not :b::c.
    QTest::newRow("longer separator") << QStringLiteral("a::b::c") << QStringLiteral("::")
                                      << QStringList { "a", "b::c", "a::b", "c", "::c" };
    // The first separator sits at 0 and the last at 2, so the parts before the first and after the
    // last are empty, while the last one with its separator is a lone dot.
    QTest::newRow("separator at the edges")
        << QStringLiteral(".a.") << QStringLiteral(".") << QStringList { "", "a.", ".a", "", "." };
}

void TestStringExtension::separators()
{
    QFETCH(QString, text);
    QFETCH(QString, sep);
    QFETCH(QStringList, expected);
    QCOMPARE(beforeFirst(text, sep), expected[0]);
    QCOMPARE(afterFirst(text, sep), expected[1]);
    QCOMPARE(beforeLast(text, sep), expected[2]);
    QCOMPARE(afterLast(text, sep), expected[3]);
    QCOMPARE(afterLastAndIncluding(text, sep), expected[4]);
}

void TestStringExtension::sliceAndRange_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end"); // -1000 stands for no end
    QTest::addColumn<QString>("slice");
    // A negative index counts from the end: -2 + 6 = 4, and the text from 4 on is ef.
    QTest::newRow("negative start") << QStringLiteral("abcdef") << -2 << -1000 << QStringLiteral("ef");
    // The end is exclusive: -1 + 6 = 5, so positions 1 to 4 remain.
    QTest::newRow("negative end") << QStringLiteral("abcdef") << 1 << -1 << QStringLiteral("bcde");
    QTest::newRow("end before start") << QStringLiteral("abcdef") << 4 << 2 << QString();
    QTest::newRow("end beyond the length") << QStringLiteral("abc") << 1 << 10 << QStringLiteral("bc");
    // -10 + 3 = -7 is still negative and counts as 0, so the slice covers positions 0 and 1.
    QTest::newRow("start far below zero") << QStringLiteral("abc") << -10 << 2 << QStringLiteral("ab");
    QTest::newRow("start beyond the length") << QStringLiteral("abc") << 5 << -1000 << QString();
    // -5 + 3 = -2 still lies before the text, which makes the slice empty.
    QTest::newRow("end still negative") << QStringLiteral("abc") << 0 << -5 << QString();
}

void TestStringExtension::sliceAndRange()
{
    QFETCH(QString, text);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, slice);
    // The column holds plain ints, so -1000 is turned into an absent end here; no row can use it
    // as a real index.
    const std::optional<qsizetype> to = end == -1000 ? std::nullopt : std::optional<qsizetype>(end);
    QCOMPARE(stringSlice(text, start, to), slice);
    // The fetched variable slice hides the function, so the namespace is required. Both helpers
    // must agree on every row.
    QCOMPARE(StringExtension::slice(text, start, to), slice);
}

void TestStringExtension::getRangeOutsideTheTextThrows()
{
    // Stricter than slicing: only an end beyond the text is cut back, here from 10 to 3.
    QCOMPARE(getRange(QStringLiteral("abc"), 1, 10), QStringLiteral("bc"));
    QCOMPARE(getRange(QStringLiteral("abc"), 1), QStringLiteral("bc"));
    // A start equal to the length is still valid and gives an empty text; one further throws, as
    // do an end before the start and a negative start. Slicing returns a text for such input
    // instead.
    QCOMPARE(getRange(QStringLiteral("abc"), 3), QString());
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)getRange(QStringLiteral("abc"), 4));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)getRange(QStringLiteral("abc"), 2, 1));
    QVERIFY_THROWS_EXCEPTION(std::out_of_range, (void)getRange(QStringLiteral("abc"), -1));
}

void TestStringExtension::count_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sub");
    QTest::addColumn<int>("expected");
    QTest::newRow("non-overlapping") << QStringLiteral("aaaa") << QStringLiteral("aa") << 2;
    // The search goes on behind a match: aa is found at 0 and at 2, and the fifth letter is left
    // over.
    QTest::newRow("odd remainder") << QStringLiteral("aaaaa") << QStringLiteral("aa") << 2;
    // An empty sub gives the length, 4, not the five gaps around the letters.
    QTest::newRow("empty sub gives the length") << QStringLiteral("aaaa") << QString() << 4;
    QTest::newRow("absent") << QStringLiteral("abc") << QStringLiteral("x") << 0;
    QTest::newRow("case matters") << QStringLiteral("aAa") << QStringLiteral("a") << 2;
}

void TestStringExtension::count()
{
    QFETCH(QString, text);
    QFETCH(QString, sub);
    QFETCH(int, expected);
    // QCOMPARE wants the same type on both sides, so the int from the table is widened to
    // qsizetype.
    QCOMPARE(StringExtension::count(text, sub), qsizetype(expected));
}

void TestStringExtension::caseOperations()
{
    // The rest of the word is lowered too, not just the first letter raised.
    QCOMPARE(capitalize(QStringLiteral("hELLO")), QStringLiteral("Hello"));
    QCOMPARE(capitalize(QString()), QString());
    QVERIFY(equalsIgnoreCase(QStringLiteral("Dna"), QStringLiteral("DNA")));
    QVERIFY(!notEqualsIgnoreCase(QStringLiteral("dna"), QStringLiteral("DNA")));
    QVERIFY(notEquals(QStringLiteral("dna"), QStringLiteral("DNA")));
    // Ignoring case changes the order here: by character code a (97) comes after B (66), but apple
    // sorts before banana.
    QVERIFY(compareToIgnoreCase(QStringLiteral("apple"), QStringLiteral("BANANA")) < 0);
    QVERIFY(compareToIgnoreCase(QStringLiteral("b"), QStringLiteral("A")) > 0);
    QCOMPARE(compareToIgnoreCase(QStringLiteral("Abc"), QStringLiteral("aBC")), 0);
    QVERIFY(startsWithIgnoreCase(QStringLiteral("Report.PDF"), QStringLiteral("rep")));
    QVERIFY(endsWithIgnoreCase(QStringLiteral("Report.PDF"), QStringLiteral(".pdf")));
    QVERIFY(containsIgnoreCase(QStringLiteral("Report.PDF"), QStringLiteral("T.p")));
    QVERIFY(isUpperCase(QStringLiteral("ABC 12")));
    // Text without letters counts as upper case; only a lower-case letter, as in the next check,
    // makes it fail.
    QVERIFY(isUpperCase(QStringLiteral("12-3")));
    QVERIFY(!isUpperCase(QStringLiteral("ABc")));
}

void TestStringExtension::softHyphenAndEscaping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("softHyphen");
    QTest::addColumn<QString>("escaped");
    // A text that is nothing but -- is the placeholder for an empty value and stays as it is;
    // between word parts the same two characters become U+00AD.
    QTest::newRow("placeholder") << QStringLiteral("--") << QStringLiteral("--") << QStringLiteral("--");
    QTest::newRow("compound") << QStringLiteral("Kassa--bon") << QStringLiteral("Kassa\u00adbon")
                              << QStringLiteral("Kassa--bon");
    // Existing entities are not recognised: the ampersand is escaped whatever follows it, so
    // escaping twice changes the text twice.
    QTest::newRow("entity escaped again")
        << QStringLiteral("&lt;") << QStringLiteral("&lt;") << QStringLiteral("&amp;lt;");
    // The ampersand must not be replaced after the other characters, or the & of a fresh &lt;
    // would turn into &amp;lt;.
    QTest::newRow("all five") << QStringLiteral("<a href=\"x\">'&'</a>") << QStringLiteral("<a href=\"x\">'&'</a>")
                              << QStringLiteral("&lt;a href=&quot;x&quot;&gt;&apos;&amp;&apos;&lt;/a&gt;");
}

void TestStringExtension::softHyphenAndEscaping()
{
    QFETCH(QString, text);
    QFETCH(QString, softHyphen);
    QFETCH(QString, escaped);
    QCOMPARE(resolveSoftHyphen(text), softHyphen);
    QCOMPARE(xmlEscape(text), escaped);
}

void TestStringExtension::removeAll()
{
    QCOMPARE(StringExtension::removeAll(QStringLiteral("\"a\" \"b\""), QStringLiteral("\"")), QStringLiteral("a b"));
    // An empty pattern removes nothing and leaves the text as it is.
    QCOMPARE(StringExtension::removeAll(QStringLiteral("abc"), QString()), QStringLiteral("abc"));
}

void TestStringExtension::recordIdPattern_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("matches");
    QTest::newRow("record id") << QStringLiteral("#12:3") << true;
    QTest::newRow("no hash") << QStringLiteral("12:3") << false;
    QTest::newRow("negative position") << QStringLiteral("#12:-3") << false;
    // In a Qt regular expression a plain $ also matches before a final line break, so this row
    // demands a stricter end.
    QTest::newRow("trailing line break") << QStringLiteral("#12:3\n") << false;
    // match() searches anywhere in the text, so the pattern itself has to be tied to the start.
    QTest::newRow("embedded") << QStringLiteral("x#12:3") << false;
}

void TestStringExtension::recordIdPattern()
{
    QFETCH(QString, text);
    QFETCH(bool, matches);
    QCOMPARE(reOrientDbRecordId().match(text).hasMatch(), matches);
}

QTEST_GUILESS_MAIN(TestStringExtension)
#include "tst_string_extension.moc"
