/*
 * Runs PlumettaInterpolationProvider::doInterpolate over a table of templates, with the values
 * taken from a JSON map. The rows pin down how the bracket arguments after a reference are read,
 * when the last argument replaces the value, how many passes nested references get and how markup
 * is escaped. A new case needs only another row.
 */
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_plumetta/providers/plumetta_interpolation_provider.h"

#include <QTest>

class TestPlumettaInterpolation : public QObject
{
    Q_OBJECT

private slots:
    void interpolates_data();
    void interpolates();
};

void TestPlumettaInterpolation::interpolates_data()
{
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    const QString rotterdam = QStringLiteral(R"({"name":"Rotterdam"})");
    QTest::newRow("plain") << rotterdam << "Stad: ${name}!" << "Stad: Rotterdam!";
    QTest::newRow("range") << rotterdam << "${name}[0,3]" << "Rot";
    // A negative start counts from the end: "Rotterdam" has 9 characters, so -3 starts at 6 and
    // leaves "dam".
    QTest::newRow("from the end") << rotterdam << "${name}[-3]" << "dam";
    QTest::newRow("start past the end") << rotterdam << "${name}[20]" << "";
    // Cutting "Ro" to at most 3 characters gives the whole value back. A slice equal to the value
    // counts as no slice, so the last argument, here the text "3", is used.
    QTest::newRow("range equal to the value takes the last argument")
        << R"({"name":"Ro"})" << "${name}[0,3]" << "3";
    QTest::newRow("slice with default") << R"({"code":"ABCD"})" << "${code}[2,'none']" << "CD";
    QTest::newRow("empty slice takes the default") << R"({"code":"AB"})" << "${code}[2,'none']" << "none";
    QTest::newRow("null with default") << R"({"city":null})" << "${city}['-']" << "-";
    QTest::newRow("empty with default") << R"({"city":""})" << "${city}['-']" << "-";
    QTest::newRow("null without arguments") << R"({"city":null})" << "[${city}]" << "[]";
    QTest::newRow("value kept over a default") << rotterdam << "${name}['-']" << "Rotterdam";
    QTest::newRow("three arguments, whole value") << rotterdam << "${name}[0,x,'d']" << "d";
    QTest::newRow("four arguments take the slice") << rotterdam << "${name}[0,3,a,b]" << "Rot";
    // Neither argument is a number, so nothing is cut and the last argument wins, by the same rule
    // as for "Ro" above.
    QTest::newRow("non-numeric positions use the value") << rotterdam << "${name}[a,b]" << "b";
    QTest::newRow("unknown key stays") << rotterdam << "${other} ${name}" << "${other} Rotterdam";
    QTest::newRow("bracket never closed") << rotterdam << "${name}[0,3" << "Rotterdam[0,3";
    // The argument starts with the blank, not with the quote, so neither is stripped.
    QTest::newRow("blank after the comma keeps quotes") << R"({"code":"AB"})" << "${code}[2, 'x']" << " 'x'";
    QTest::newRow("soft hyphen without references") << "{}" << "Aan--bieding" << u"Aan\u00ADbieding"_qs;
    QTest::newRow("numbers and booleans")
        << R"({"n":5,"r":9.0,"x":12.5,"b":true})" << "${n} ${r} ${x} ${b}" << "5 9.0 12.5 true";
    QTest::newRow("value with a reference expands next pass")
        << R"({"a":"${b}!","b":"B"})" << "${a}" << "B!";
    // The five passes turn ${a} into ${b}, ${c}, ${d}, ${e} and then ${f}, which stays in the
    // text.
    QTest::newRow("chain longer than five passes keeps its last reference")
        << R"({"g":"end","f":"${g}","e":"${f}","d":"${e}","c":"${d}","b":"${c}","a":"${b}"})" << "${a}"
        << "${f}";
    QTest::newRow("markup characters are escaped")
        << R"({"firm":"Jansen & Zn","tag":"<b>"})" << "<span>${firm} ${tag}</span>"
        << "<span>Jansen &amp; Zn &lt;b&gt;</span>";
    // The first pass gives "&lt;${b}&gt;": escaping leaves the reference readable, and the next
    // pass puts "&amp;" in its place.
    QTest::newRow("escaped value still expands its reference")
        << R"({"a":"<${b}>","b":"&"})" << "${a}" << "&lt;&amp;&gt;";
    QTest::newRow("replacement is not searched again") << R"({"a":"${a}"})" << "${a}" << "${a}";
}

void TestPlumettaInterpolation::interpolates()
{
    QFETCH(QString, data);
    QFETCH(QString, text);
    QFETCH(QString, expected);
    PlumettaInterpolationProvider provider;
    const JsonMapPtr map = JsonObjectV2::fromJsonString(data).heldMap();
    QCOMPARE(provider.doInterpolate(nullptr, text, *map), expected);
}

QTEST_GUILESS_MAIN(TestPlumettaInterpolation)
#include "tst_plumetta_interpolation.moc"
