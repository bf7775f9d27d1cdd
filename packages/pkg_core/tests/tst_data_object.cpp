/*
 * Checks how a DataObject is read from JSON, written back, copied and compared, and how PdfRect
 * measures, prints and hashes itself. The reading tests take a valid object from optionJson() and
 * change one field of it, so the outcome can be traced to that field. In the data rows a custom
 * JsonValue stands for a key that is left out.
 */
#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/vo/data_object.h"
#include "pkg_core/vo/pdf_rect.h"

#include <QTest>

#include <cmath>

namespace {

// Builds an option in which the fields other than the label are fixed and valid. A null label is
// still stored, so a null label and a missing one stay two different inputs.
JsonObjectV2 optionJson(const JsonValue& label)
{
    JsonObjectV2 json;
    json.put(QStringLiteral("active"), true);
    json.put(QStringLiteral("key"), QStringLiteral("k"));
    json.put(QStringLiteral("value"), QStringLiteral("v"));
    json.put(QStringLiteral("sortKey"), QStringLiteral("1"));
    json.put(QStringLiteral("selected"), true);
    if (!label.isCustom())
        json.put(QStringLiteral("label"), label);
    return json;
}

// A label row leaves the key out when the label is a custom value.
const JsonValue s_missing = JsonValue::custom(QVariant());

// Sets only what sorting and the label tests look at; the other fields keep the defaults of
// DataObject, such as active being true.
DataObject labelled(const QString& sortKey, const QString& english, const QString& dutch)
{
    DataObject option;
    option.sortKey = sortKey;
    option.label.put(QStringLiteral("en_US"), english);
    option.label.put(QStringLiteral("nl_NL"), dutch);
    return option;
}

} // namespace

class TestDataObject : public QObject
{
    Q_OBJECT

private slots:
    void defaults();
    void labelKinds_data();
    void labelKinds();
    void badLabelText();
    void unhandledLabelThrows();
    void fieldTypes_data();
    void fieldTypes();
    void roundTripCopiesTheLabel();
    void compareTo();
    void pdfRect_data();
    void pdfRect();
    void pdfRectValue();
};

void TestDataObject::defaults()
{
    const DataObject option;
    // This form is not JSON: texts stand without quotes, so an empty one leaves nothing between
    // the colon and the comma.
    QCOMPARE(option.toString(),
        QStringLiteral("{active: true, key: , value: , label: {en_US: , nl_NL: }, sortKey: , selected: false}"));
    QCOMPARE(option.toJson().toString(),
        QStringLiteral(R"({"active":true,"key":"","value":"","label":{"en_US":"","nl_NL":""},"sortKey":"",)"
                       R"("selected":false})"));
    // With an empty sort key and an empty label only the two asterisks remain.
    QCOMPARE(DataObject().sortString(QStringLiteral("nl_NL")), QStringLiteral("**"));
}

void TestDataObject::labelKinds_data()
{
    QTest::addColumn<JsonValue>("label");
    QTest::addColumn<QString>("english");
    QTest::addColumn<QString>("dutch");
    // Text that is not JSON serves as the label in both languages.
    QTest::newRow("plain text") << JsonValue(QStringLiteral("Kassa")) << "Kassa"
                                << "Kassa";
    // Text that holds a JSON object is parsed, and each language gets its own entry.
    QTest::newRow("JSON text") << JsonValue(QStringLiteral(R"({"en_US":"Till","nl_NL":"Kassa"})")) << "Till"
                               << "Kassa";
    // A missing label and a null one both become "--", whereas an empty text is kept as it is.
    QTest::newRow("missing") << s_missing << "--"
                             << "--";
    QTest::newRow("null") << JsonValue() << "--"
                          << "--";
    QTest::newRow("empty text") << JsonValue(QString()) << ""
                                << "";
    QTest::newRow("raw map") << JsonValue::map({ { "en_US", "Till" }, { "nl_NL", "Kassa" } }) << "Till"
                             << "Kassa";
    // A language absent from a given object is not filled in, neither with "--" nor with the other
    // language. Reading it gives a null value, whose text form is "null".
    QTest::newRow("JSON object") << JsonValue(JsonObjectV2::fromJsonString(u"{\"en_US\":\"Till\"}")) << "Till"
                                 << "null";
}

void TestDataObject::labelKinds()
{
    QFETCH(JsonValue, label);
    QFETCH(QString, english);
    QFETCH(QString, dutch);
    const DataObject option = DataObject::fromJson(optionJson(label));
    QCOMPARE(option.label[QStringLiteral("en_US")].textForm(), english);
    QCOMPARE(option.label[QStringLiteral("nl_NL")].textForm(), dutch);
    QCOMPARE(option.key, QStringLiteral("k"));
    QCOMPARE(option.value, QStringLiteral("v"));
    QVERIFY(option.active && option.selected);
}

void TestDataObject::badLabelText()
{
    // Each call accounts for one message, and an expected message that never comes fails the test.
    // The number of calls therefore has to equal the number of critical messages logged.
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
    QTest::ignoreMessage(QtCriticalMsg, QRegularExpression(QStringLiteral(".*")));
    // The braces make the text pass for JSON, but it does not parse. The label ends up empty:
    // there is no exception, and neither the raw text nor "--" takes its place.
    const DataObject option = DataObject::fromJson(optionJson(JsonValue(QStringLiteral("{not json}"))));
    QVERIFY(option.label.isEmpty());
}

void TestDataObject::unhandledLabelThrows()
{
    try {
        (void)DataObject::fromJson(optionJson(JsonValue(5)));
        // Reached only when nothing was thrown; without it the test would pass silently.
        QFAIL("a number label was accepted");
    } catch (const MessageException& failure) {
        // The message quotes the text form of the refused value, here 5, which is why this case
        // catches the exception itself instead of using the macro.
        QCOMPARE(failure.message(), QStringLiteral("Unhandled string '5' in DataObject.fromJson"));
    }
    QVERIFY_THROWS_EXCEPTION(MessageException, (void)DataObject::fromJson(optionJson(JsonValue::list({ "a" }))));
}

void TestDataObject::fieldTypes_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<JsonValue>("stored");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<bool>("selected");
    // The selected field is read leniently: a text, a number or a missing key gives false without
    // an error. The rows for active, key, value and sortKey expect a JsonTypeError instead.
    QTest::newRow("selected as text") << "selected" << JsonValue(QStringLiteral("true")) << false << false;
    QTest::newRow("selected missing") << "selected" << s_missing << false << false;
    QTest::newRow("selected as 1") << "selected" << JsonValue(1) << false << false;
    QTest::newRow("active as text") << "active" << JsonValue(QStringLiteral("true")) << true << false;
    QTest::newRow("active missing") << "active" << s_missing << true << false;
    QTest::newRow("key as number") << "key" << JsonValue(5) << true << false;
    QTest::newRow("value missing") << "value" << s_missing << true << false;
    QTest::newRow("sortKey null") << "sortKey" << JsonValue() << true << false;
}

void TestDataObject::fieldTypes()
{
    QFETCH(QString, field);
    QFETCH(JsonValue, stored);
    QFETCH(bool, fails);
    QFETCH(bool, selected);
    // optionJson() stores selected as true, so a false result can only come from the field
    // replaced or removed below.
    JsonObjectV2 json = optionJson(QStringLiteral("Kassa"));
    if (stored.isCustom())
        json.remove(field);
    else
        json.put(field, stored);
    // A failing row yields no object, so its selected column is not looked at.
    if (fails) {
        QVERIFY_THROWS_EXCEPTION(JsonTypeError, (void)DataObject::fromJson(json));
        return;
    }
    QCOMPARE(DataObject::fromJson(json).selected, selected);
}

void TestDataObject::roundTripCopiesTheLabel()
{
    DataObject first = labelled(QStringLiteral("2"), QStringLiteral("Till"), QStringLiteral("Kassa"));
    first.key = QStringLiteral("k");
    first.selected = true;
    // The label passes through toMap() and fromJson() here. The change to the copy below shows
    // that the two options do not end up sharing one label map.
    DataObject copy = DataObject::fromJson(first.toMap());
    QCOMPARE(copy.toString(), first.toString());
    copy.label.put(QStringLiteral("nl_NL"), QStringLiteral("Bon"));
    QCOMPARE(first.label[QStringLiteral("nl_NL")].textForm(), QStringLiteral("Kassa"));

    // toMap copies the label's map too
    const JsonMapPtr map = first.toMap();
    // The write goes through pointers into the label map inside the result of toMap(). If toMap()
    // handed out the option's own map, this could change the option.
    map->find(QStringLiteral("label"))->toMap()->insert(QStringLiteral("en_US"), QStringLiteral("x"));
    QCOMPARE(first.label[QStringLiteral("en_US")].textForm(), QStringLiteral("Till"));
}

void TestDataObject::compareTo()
{
    const DataObject apple = labelled(QStringLiteral("1"), QStringLiteral("Apple"), QStringLiteral("Zuurappel"));
    const DataObject pear = labelled(QStringLiteral("1"), QStringLiteral("Pear"), QStringLiteral("Peer"));
    QVERIFY(apple.compareTo(pear, QStringLiteral("en_US")) < 0);
    // Without a locale the Dutch labels count, which turns the order round: Zuurappel comes after
    // Peer, though Apple comes before Pear.
    QVERIFY(apple.compareTo(pear) > 0);
    QCOMPARE(apple.compareTo(apple), 0);
    // the sort key decides first; an empty one sorts before digits and letters
    const DataObject unsorted = labelled(QString(), QStringLiteral("Zz"), QStringLiteral("Zz"));
    QVERIFY(unsorted.compareTo(apple) < 0);
    // The label "A" alone would sort first, but sort key 2 against 1 has already decided.
    QVERIFY(labelled(QStringLiteral("2"), QStringLiteral("A"), QStringLiteral("A")).compareTo(apple) > 0);
    // a label without the locale sorts by the text "null"
    DataObject englishOnly;
    englishOnly.label = JsonObjectV2::fromJsonString(u"{\"en_US\":\"x\"}");
    QCOMPARE(englishOnly.sortString(QStringLiteral("nl_NL")), QStringLiteral("**null"));
}

void TestDataObject::pdfRect_data()
{
    QTest::addColumn<PdfRect>("rect");
    QTest::addColumn<QString>("dimensions");
    QTest::addColumn<bool>("empty");
    // A point is 1/72 inch, so 595.276 / 72 * 25.4 gives 210 mm and 841.89 gives 297 mm.
    QTest::newRow("A4") << PdfRect(0, 0, 595.276, 841.89) << "210x297" << false;
    QTest::newRow("corners swapped") << PdfRect(595.276, 841.89, 0, 0) << "210x297" << false;
    // The corner at 10 shows that the difference counts, not the position: 29.764 points are 10.5
    // mm and 56.693 points are 20 mm, written without decimals.
    QTest::newRow("half millimetre") << PdfRect(10, 10, 10 + 29.764, 10 + 56.693) << "10.5x20" << false;
    QTest::newRow("zeros") << PdfRect(0, 0, 0, 0) << "0x0" << true;
    // One point is about 0.353 mm and comes out as 0.5, the nearest half.
    QTest::newRow("only ury") << PdfRect(0, 0, 0, 1) << "0x0.5" << false;
    // NaN is not equal to 0, so a rectangle with such a corner is not empty.
    QTest::newRow("not a number") << PdfRect(0, 0, std::nan(""), 0) << "NaNx0" << false;
}

void TestDataObject::pdfRect()
{
    QFETCH(PdfRect, rect);
    QFETCH(QString, dimensions);
    QFETCH(bool, empty);
    if (!std::isnan(rect.urx()))
        QCOMPARE(rect.toDimensionsInMm(), dimensions);
    QCOMPARE(rect.isEmpty(), empty);
    QCOMPARE(rect.isNotEmpty(), !empty);
    // A comparison with NaN is false, so that row needs the second condition.
    QVERIFY(rect.width() >= 0 || std::isnan(rect.width()));
}

void TestDataObject::pdfRectValue()
{
    const PdfRect a4(0, 0, 595.276, 841.89);
    // The corners are printed as JSON reals and keep their decimal, 0.0, while the size drops it,
    // 210x297.
    QCOMPARE(a4.toString(), QStringLiteral("PdfRect(llx=0.0, lly=0.0, urx=595.276, ury=841.89, size: 210x297)"));
    QCOMPARE(JsonObjectV2(JsonValue(a4.toJson())).toString(),
        QStringLiteral(R"({"llx":0.0,"lly":0.0,"urx":595.276,"ury":841.89})"));
    QCOMPARE(PdfRect::fromJson(JsonObjectV2(JsonValue(a4.toJson()))), a4);
    // The lower left corner is absent from this JSON and is read as 0, 0.
    QCOMPARE(PdfRect::fromJson(JsonObjectV2::fromJsonString(u"{\"urx\":100,\"ury\":50.5}")), PdfRect(0, 0, 100, 50.5));

    const PdfRect same(0, 0, 595.276, 841.89);
    // -0.0 equals 0.0 but has other bits. Equal rectangles must have equal hashes, or a QSet could
    // hold both and a QHash could miss an entry.
    const PdfRect negativeZero(-0.0, 0, 595.276, 841.89);
    QCOMPARE(same, a4);
    QCOMPARE(qHash(same), qHash(a4));
    QCOMPARE(negativeZero, a4);
    QCOMPARE(qHash(negativeZero), qHash(a4));
    QVERIFY(!(PdfRect(0, 0, 1, 1) == a4));
}

QTEST_GUILESS_MAIN(TestDataObject)
#include "tst_data_object.moc"
