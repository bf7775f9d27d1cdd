/*
 * Exercises six built-in color tables, the lookups by name and hex that run across them, and the
 * search for the row nearest to a color. Qt Test drives the run: the tables are initialised once
 * up front, then data functions feed inputs and expected results to the test functions of the same
 * name. The built-in tables are shared objects compared by address, so a lookup must hand back the
 * very table or row that the registry holds. Cases the built-in rows don't offer, such as
 * duplicate rows, ties, non-ASCII texts and more than 65535 rows, run on tables built inside the
 * tests.
 */
#include "pkg_colors/color/colors.h"
#include "pkg_colors/models/color_conversions.h"
#include "pkg_colors/vo/color_distance.h"

#include <QRegularExpression>
#include <QSet>
#include <QTest>

namespace {

// Compares names exactly and returns the registry's own object, so a test can compare the pointer
// with what a lookup returned. A misspelled table name in a data row gives nullptr, which then
// shows up as a failed comparison where a table was found.
const ColorTable* tableNamed(const QString& name)
{
    for (const ColorTable* table : aCOLORS()) {
        if (table->name() == name)
            return table;
    }
    return nullptr;
}

// Takes the half-open range from..to, so (5, 7) reads rows 5 and 6. There is no bounds check; the
// caller must keep to within the table's size.
QStringList rowNames(const ColorTable& table, int from, int to)
{
    QStringList names;
    for (int i = from; i < to; ++i)
        names.append(table.colors()[i]->name);
    return names;
}

int flagged(const ColorTable& table)
{
    int count = 0;
    for (const auto& row : table.colors())
        count += row->flag ? 1 : 0;
    return count;
}

} // namespace

// Qt Test runs initTestCase first and then the other private slots as declared. A slot ending in
// _data isn't a test itself: it runs before its namesake to fill the rows. Renaming one of a pair
// without the other leaves the test with no data for its QFETCH lines.
class TestColorTables : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void registry_data();
    void registry();
    void invariantsOverAllTables();
    void namedRows();
    void ralRows();
    void guideOrder_data();
    void guideOrder();
    void guideGraysAndSortNames();
    void guideFlags();
    void cmykRows_data();
    void cmykRows();
    void cmykNamesAndOrder();
    void nameLookups_data();
    void nameLookups();
    void hexLookups_data();
    void hexLookups();
    void hexEntryIsTheTableRow();
    void indexesAgreeWithTheMaps();
    void rowsPastSixteenBits_data();
    void rowsPastSixteenBits();
    void laterRowsWinAndKeysStayAsGiven_data();
    void laterRowsWinAndKeysStayAsGiven();
    void textsOfEveryScript_data();
    void textsOfEveryScript();
    void colorspaceLookups();
    void nearest_data();
    void nearest();
    void nearestWeighsTheChannels_data();
    void nearestWeighsTheChannels();
    void nearestFindsEveryRowItself();
    void nearestEdgeCases();
    void distanceTexts();
    void initKeepsLookups();
};

void TestColorTables::initTestCase()
{
    // The pattern matches any text, and it is set before colorsInit() so that a warning logged
    // while the tables are being initialised already counts as a failure.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    colorsInit();
}

void TestColorTables::registry_data()
{
    // The values streamed into each row must follow the order and types of these columns, and
    // QFETCH in registry() finds them by the column's name, so a renamed column needs its fetch
    // renamed too.
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<Colorspace>("value");
    QTest::addColumn<int>("cells");
    QTest::addColumn<int>("columns");
    QTest::addColumn<int>("rows");
    QTest::addColumn<int>("pickerLines");
    QTest::addColumn<int>("linesPerColumn");
    // Both line counts are rounded up. 501 rows at 8 cells give 62 full lines and one of 5 cells,
    // so 63, and 63 lines over 3 columns make 21 each. For the guides, 2140 / 6 gives 357 lines,
    // and 357 / 10 gives 36 per column.
    QTest::newRow("named") << 0 << "Named" << Colorspace::Named << 8 << 3 << 501 << 63 << 21;
    QTest::newRow("guide coated") << 1 << "Formula_Guide_Coated" << Colorspace::Formula_Guide_Coated << 6 << 10 << 2140
                                  << 357 << 36;
    QTest::newRow("guide uncoated") << 2 << "Formula_Guide_Uncoated" << Colorspace::Formula_Guide_Uncoated << 6 << 10
                                    << 2140 << 357 << 36;
    QTest::newRow("cmyk coated") << 3 << "CMYK_Coated" << Colorspace::CMYK_Coated << 6 << 10 << 2864 << 478 << 48;
    QTest::newRow("cmyk uncoated") << 4 << "CMYK_Uncoated" << Colorspace::CMYK_Uncoated << 6 << 10 << 2864 << 478 << 48;
    QTest::newRow("ral") << 5 << "RAL" << Colorspace::RAL << 8 << 2 << 213 << 27 << 14;
}

void TestColorTables::registry()
{
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(Colorspace, value);
    QFETCH(int, cells);
    QFETCH(int, columns);
    QFETCH(int, rows);
    QFETCH(int, pickerLines);
    QFETCH(int, linesPerColumn);
    // QCOMPARE leaves the function when it fails, so a registry of the wrong size ends the test
    // here, before the index below could run past its end.
    QCOMPARE(aCOLORS().size(), 6);
    const ColorTable* table = aCOLORS()[position];
    QCOMPARE(table->name(), name);
    // toString() gives the qualified form, such as Colorspace.RAL, while ColorspaceHelper::name()
    // gives the bare RAL that must equal the table's own name. Comparing texts also puts readable
    // values into the failure message.
    QCOMPARE(toString(table->value()), toString(value));
    QCOMPARE(ColorspaceHelper::name(value), name);
    QCOMPARE(table->uiCellsPerRow(), cells);
    QCOMPARE(table->uiColumns(), columns);
    QCOMPARE(table->colors().size(), rows);
    // the chooser's lines and the lines per block; the last line and the last block take the rest
    QCOMPARE(table->pickerLineCount(), pickerLines);
    QCOMPARE(table->pickerLinesPerColumn(), linesPerColumn);
    // one map key per row
    QCOMPARE(table->hex2name().size(), rows);
    // A repeated name or hex would overwrite the earlier key and leave the map smaller than the
    // table, so equal sizes prove that the keys are unique within this table.
    QCOMPARE(table->name2hex().size(), rows);
    QCOMPARE(table->hex2entry().size(), rows);
    // the same object on every read
    QCOMPARE(colorspace2table(name), table);
}

void TestColorTables::invariantsOverAllTables()
{
    static const QRegularExpression hexForm(QStringLiteral("^[0-9A-F]{6}$"));
    // Hexes and lower-cased names are gathered over all tables, because the lookups that take only
    // a name or a hex must lead to one table. Sort names need to be unique only within their
    // table, hence the separate set inside the loop.
    QSet<QString> hexes;
    QSet<QString> names;
    for (const ColorTable* table : aCOLORS()) {
        QSet<QString> sortNames;
        // Starts out null, which sorts before any non-empty text, so the first row of each table
        // passes the order check without a special case.
        QString previous;
        for (const auto& row : table->colors()) {
            QVERIFY2(hexForm.match(row->hex).hasMatch(), qPrintable(row->name + u' ' + row->hex));
            QVERIFY2(!hexes.contains(row->hex), qPrintable(table->name() + u' ' + row->name + u' ' + row->hex));
            hexes.insert(row->hex);
            QVERIFY2(!names.contains(row->name.toLower()), qPrintable(row->name));
            names.insert(row->name.toLower());
            // Lower-casing before both checks makes two sort names that differ only in case count
            // as duplicates. The strict comparison further down would reject equal neighbours as
            // well.
            const QString key = row->sortName.toLower();
            QVERIFY2(!sortNames.contains(key), qPrintable(row->sortName));
            sortNames.insert(key);
            // sorted ascending by sortName ignoring case
            QVERIFY2(previous < key, qPrintable(previous + u' ' + key));
            previous = key;
        }
    }
    // Adds up to 10722 distinct hexes. Changing a row to a hex that another table already uses
    // fails in the loop above; adding or dropping a row fails here, as well as in the row counts
    // of registry().
    QCOMPARE(hexes.size(), 501 + 2140 * 2 + 2864 * 2 + 213);
}

void TestColorTables::namedRows()
{
    const ColorTable& named = p_named();
    QCOMPARE(named.colors().front()->name, QStringLiteral("AliceBlue"));
    QCOMPARE(named.colors().front()->hex, QStringLiteral("F0F8FF"));
    QCOMPARE(named.colors().back()->name, QStringLiteral("YellowGreen"));
    QCOMPARE(named.colors().back()->hex, QStringLiteral("9ACD32"));
    QCOMPARE(named.name2hex().value(QStringLiteral("light")), QStringLiteral("EEDD82"));
    // gold1 is FFD702 and not FFD700, since that hex belongs to Yellow 012 C in the coated guide
    // and a hex may occur only once over all tables. gray30 and gray31 likewise have to keep hexes
    // of their own.
    QCOMPARE(named.name2hex().value(QStringLiteral("gold1")), QStringLiteral("FFD702"));
    QCOMPARE(named.name2hex().value(QStringLiteral("gray30")), QStringLiteral("4D4D4E"));
    QCOMPARE(named.name2hex().value(QStringLiteral("gray31")), QStringLiteral("4F4F4F"));
    QCOMPARE(named.name2hex().value(QStringLiteral("NavyBlue")), QStringLiteral("000080"));
    // text order, not number order
    const int aquamarine2 = int(named.colors().indexOf(named.hex2entry().value(QStringLiteral("76EEC6"))));
    QCOMPARE(rowNames(named, aquamarine2, aquamarine2 + 2), QStringList({ "aquamarine2", "aquamarine4" }));
    const int gray1 = int(named.colors().indexOf(named.hex2entry().value(QStringLiteral("030303"))));
    QCOMPARE(rowNames(named, gray1, gray1 + 2), QStringList({ "gray1", "gray10" }));
    for (const auto& row : named.colors()) {
        // With the sort name equal to the name, digits compare as characters: gray10 comes
        // straight after gray1 and ahead of gray2. Padding the sort names here would reorder the
        // table.
        QCOMPARE(row->sortName, row->name);
        QVERIFY(!row->flag);
    }
}

void TestColorTables::ralRows()
{
    const ColorTable& ral = p_ral();
    QCOMPARE(ral.colors().front()->name, QStringLiteral("RAL 1000"));
    QCOMPARE(ral.colors().back()->name, QStringLiteral("RAL 9023"));
    QCOMPARE(ral.colors().back()->hex, QStringLiteral("828283"));
    // RAL has no pure red; FE0000 is the hex that nearest_data() expects as the answer to FF0000.
    QCOMPARE(ral.name2hex().value(QStringLiteral("RAL 3026")), QStringLiteral("FE0000"));
    QCOMPARE(flagged(ral), 0);
}

void TestColorTables::guideOrder_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("coated");
    QTest::addColumn<QString>("uncoated");
    QTest::newRow("first") << 0 << "100 C"
                           << "100 U";
    // The numbers sort by a name padded to four digits: 0201 comes before 1205, so 201 stands at
    // row 101 and 1205 only at 621. Unpadded text order would put 1205 ahead of 201.
    QTest::newRow("201 by sort name") << 101 << "201 C"
                                      << "201 U";
    QTest::newRow("last below 733") << 620 << "732 C"
                                    << "732 U";
    QTest::newRow("first of the 1000s") << 621 << "1205 C"
                                        << "1205 U";
    QTest::newRow("2001") << 675 << "2001 C"
                          << "2001 U";
    QTest::newRow("7401") << 1723 << "7401 C"
                          << "7401 U";
    QTest::newRow("last number") << 2093 << "7771 C"
                                 << "7771 U";
    QTest::newRow("first named") << 2094 << "Black 2 C"
                                 << "Black 2 U";
    QTest::newRow("black") << 2100 << "Black C"
                           << "Black U";
    QTest::newRow("cool gray 1") << 2103 << "Cool Gray 1 C"
                                 << "Cool Gray 1 U";
    // The two guides part ways here. Coated grays sort as plain text, 1, 10, 11, 2 to 9, and
    // uncoated grays by padded number, 1 to 11. With gray 1 at row 2103 in both, coated 9 lands on
    // row 2113 and uncoated 9 on row 2111.
    QTest::newRow("cool gray 10 coated after 1") << 2104 << "Cool Gray 10 C"
                                                 << "Cool Gray 2 U";
    QTest::newRow("cool gray 9") << 2113 << "Cool Gray 9 C"
                                 << "Cool Gray 11 U";
    QTest::newRow("uncoated 9 then 10") << 2111 << "Cool Gray 7 C"
                                        << "Cool Gray 9 U";
    QTest::newRow("warm gray 10 coated after 1") << 2127 << "Warm Gray 10 C"
                                                 << "Warm Gray 2 U";
    QTest::newRow("warm gray 9 uncoated") << 2134 << "Warm Gray 7 C"
                                          << "Warm Gray 9 U";
    QTest::newRow("warm red") << 2137 << "Warm Red C"
                              << "Warm Red U";
    QTest::newRow("yellow 012") << 2138 << "Yellow 012 C"
                                << "Yellow 012 U";
    QTest::newRow("last") << 2139 << "Yellow C"
                          << "Yellow U";
}

void TestColorTables::guideOrder()
{
    QFETCH(int, position);
    QFETCH(QString, coated);
    QFETCH(QString, uncoated);
    QCOMPARE(p_guide_coated().colors()[position]->name, coated);
    QCOMPARE(p_guide_uncoated().colors()[position]->name, uncoated);
}

void TestColorTables::guideGraysAndSortNames()
{
    const ColorTable& coated = p_guide_coated();
    const ColorTable& uncoated = p_guide_uncoated();
    int differing = 0;
    int paddedUncoated = 0;
    for (int i = 0; i < 2140; ++i) {
        const auto& c = coated.colors()[i];
        const auto& u = uncoated.colors()[i];
        // Drops the blank and the paper letter, so 100 C and 100 U compare equal. What remains
        // different are the grays: 10 of the 11 cool rows and 10 of the 11 warm rows hold another
        // number in the other guide, which makes the 20 expected below. Only gray 1 keeps its
        // place.
        differing += c->name.chopped(2) != u->name.chopped(2) ? 1 : 0;
        QVERIFY2(c->name.endsWith(u" C") && u->name.endsWith(u" U"), qPrintable(c->name));
        // Rows 0 to 2093 are the numbers and the last 46 rows carry words. Among these, the sort
        // name differs from the name only for the uncoated grays 1 to 9, cool and warm, so 18
        // rows; 10 and 11 already have two digits.
        if (i >= 2094) {
            QCOMPARE(c->sortName, c->name);
            paddedUncoated += u->sortName != u->name ? 1 : 0;
        }
    }
    QCOMPARE(differing, 20);
    QCOMPARE(paddedUncoated, 18);
    // Walks from name to hex to entry within the one table. The name must exist there: a missing
    // key yields a null entry, which is dereferenced at once.
    auto sortNameOf = [](const ColorTable& table, const QString& name) {
        return table.hex2entry().value(table.name2hex().value(name))->sortName;
    };
    QCOMPARE(sortNameOf(uncoated, QStringLiteral("100 U")), QStringLiteral("0100 U"));
    QCOMPARE(sortNameOf(uncoated, QStringLiteral("7401 U")), QStringLiteral("7401 U"));
    QCOMPARE(sortNameOf(uncoated, QStringLiteral("Warm Gray 1 U")), QStringLiteral("Warm Gray 01 U"));
    QCOMPARE(sortNameOf(uncoated, QStringLiteral("Cool Gray 10 U")), QStringLiteral("Cool Gray 10 U"));
    QCOMPARE(sortNameOf(coated, QStringLiteral("Warm Gray 1 C")), QStringLiteral("Warm Gray 1 C"));
    QCOMPARE(coated.name2hex().value(QStringLiteral("Yellow 012 C")), QStringLiteral("FFD700"));
    // numbers the guide lacks
    QVERIFY(name2hex(QStringLiteral("2675 C")).isEmpty());
    QVERIFY(name2hex(QStringLiteral("2737 U")).isEmpty());
    QVERIFY(name2hex(QStringLiteral("733 C")).isEmpty());
}

void TestColorTables::guideFlags()
{
    // Every flagged coated row has a flagged uncoated partner, as the loop at the end checks, so
    // the two counts mean that 962 - 931 = 31 colors are flagged in the uncoated guide alone. 364
    // is one of them.
    QCOMPARE(flagged(p_guide_coated()), 931);
    QCOMPARE(flagged(p_guide_uncoated()), 962);
    auto flagOf = [](const QString& name) { return hex2entry(name2hex(name))->flag; };
    QVERIFY(flagOf(QStringLiteral("364 U")));
    QVERIFY(!flagOf(QStringLiteral("364 C")));
    QVERIFY(!flagOf(QStringLiteral("Black U")));
    QVERIFY(!flagOf(QStringLiteral("Black C")));
    QVERIFY(flagOf(QStringLiteral("Black 2 U")));
    QVERIFY(flagOf(QStringLiteral("Black 2 C")));
    QVERIFY(flagOf(QStringLiteral("670 C")));
    QVERIFY(!flagOf(QStringLiteral("234 C")));
    QVERIFY(flagOf(QStringLiteral("Purple C")));
    QVERIFY(!flagOf(QStringLiteral("7548 U")));
    // a flag never set in coated but cleared in uncoated
    for (int i = 0; i < 2140; ++i) {
        // The partner is found by name, 364 C becoming 364 U, and not by position, because the
        // gray rows stand in a different order in the two guides.
        const auto& c = p_guide_coated().colors()[i];
        if (c->flag)
            QVERIFY2(hex2entry(name2hex(c->name.chopped(1) + u'U'))->flag, qPrintable(c->name));
    }
}

void TestColorTables::cmykRows_data()
{
    QTest::addColumn<QString>("pageRow");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("coated");
    QTest::addColumn<QString>("uncoated");
    // A page holds 16 lines, so P page-line stands at row (page - 1) * 16 + line - 1. For 2-1 that
    // is 16, and for 179-16 it is 178 * 16 + 15 = 2863, the last row.
    QTest::newRow("1-1") << "1-1" << 0 << "F8F7F2"
                         << "FCFAF1";
    QTest::newRow("1-8") << "1-8" << 7 << "FFE700"
                         << "FFEA2E";
    QTest::newRow("1-9") << "1-9" << 8 << "F6F4EA"
                         << "F9F6E5";
    QTest::newRow("1-16") << "1-16" << 15 << "DFCB00"
                          << "D1BC36";
    QTest::newRow("2-1") << "2-1" << 16 << "F1EBC9"
                         << "F1EABE";
    QTest::newRow("179-1") << "179-1" << 2848 << "F2F1F0"
                           << "F5F5F1";
    QTest::newRow("179-16") << "179-16" << 2863 << "2D2A29"
                            << "544F4B";
}

void TestColorTables::cmykRows()
{
    QFETCH(QString, pageRow);
    QFETCH(int, position);
    QFETCH(QString, coated);
    QFETCH(QString, uncoated);
    const auto& c = p_cmyk_coated().colors()[position];
    const auto& u = p_cmyk_uncoated().colors()[position];
    QCOMPARE(c->name, QStringLiteral("P ") + pageRow + QStringLiteral(" C"));
    QCOMPARE(u->name, QStringLiteral("P ") + pageRow + QStringLiteral(" U"));
    QCOMPARE(c->hex, coated);
    QCOMPARE(u->hex, uncoated);
    QCOMPARE(name2hex(c->name), coated);
    // The hex alone is enough to tell coated from uncoated, which holds only as long as no hex is
    // shared between tables.
    QCOMPARE(hex2table(coated), &p_cmyk_coated());
    QCOMPARE(hex2table(uncoated), &p_cmyk_uncoated());
}

void TestColorTables::cmykNamesAndOrder()
{
    for (const ColorTable* table : { &p_cmyk_coated(), &p_cmyk_uncoated() }) {
        const QChar paper = table == &p_cmyk_coated() ? u'C' : u'U';
        int sameAsName = 0;
        for (int i = 0; i < 2864; ++i) {
            const auto& row = table->colors()[i];
            // Turns the row number back into page and line, both counted from 1: row 15 is 1-16
            // and row 16 is 2-1. A row missing or out of place would shift all the names after it
            // and fail at the first of them.
            const int page = i / 16 + 1;
            const int line = i % 16 + 1;
            QCOMPARE(row->name, QStringLiteral("P %1-%2 ").arg(page).arg(line) + paper);
            // Pads the page to three digits and the line to two, so that text order matches number
            // order. Without it P 10-1 would sort ahead of P 2-1.
            QCOMPARE(row->sortName,
                QStringLiteral("P %1-%2 ").arg(page, 3, 10, QLatin1Char('0')).arg(line, 2, 10, QLatin1Char('0'))
                    + paper);
            QVERIFY(!row->flag);
            sameAsName += row->sortName == row->name ? 1 : 0;
        }
        QCOMPARE(sameAsName, 560);
    }
    QCOMPARE(p_cmyk_coated().colors().front()->sortName, QStringLiteral("P 001-01 C"));
    // sort names are not names
    QVERIFY(name2hex(QStringLiteral("P 001-01 C")).isEmpty());
}

void TestColorTables::nameLookups_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("table");
    QTest::newRow("named") << "AliceBlue"
                           << "F0F8FF"
                           << "Named";
    // Name lookups take the text exactly as it stands in a table. Another case, a missing blank, a
    // missing paper suffix or an added prefix all give an empty hex and no table.
    QTest::newRow("case counts") << "aliceblue"
                                 << ""
                                 << "";
    QTest::newRow("gray") << "gray"
                          << "BEBEBE"
                          << "Named";
    QTest::newRow("no grey") << "grey"
                             << ""
                             << "";
    QTest::newRow("no red") << "red"
                            << ""
                            << "";
    QTest::newRow("no blue") << "blue"
                             << ""
                             << "";
    QTest::newRow("ral") << "RAL 1000"
                         << "BEBD7F"
                         << "RAL";
    QTest::newRow("ral without blank") << "RAL1000"
                                       << ""
                                       << "";
    QTest::newRow("ral 9005") << "RAL 9005"
                              << "0A0A0B"
                              << "RAL";
    QTest::newRow("cmyk") << "P 1-1 C"
                          << "F8F7F2"
                          << "CMYK_Coated";
    QTest::newRow("guide coated") << "Yellow 012 C"
                                  << "FFD700"
                                  << "Formula_Guide_Coated";
    QTest::newRow("guide lower case") << "yellow 012 c"
                                      << ""
                                      << "";
    QTest::newRow("guide without suffix") << "7734"
                                          << ""
                                          << "";
    QTest::newRow("guide with maker prefix") << "PANTONE 7734 U"
                                             << ""
                                             << "";
}

void TestColorTables::nameLookups()
{
    QFETCH(QString, name);
    QFETCH(QString, hex);
    QFETCH(QString, table);
    QCOMPARE(name2hex(name), hex);
    // The empty table column stands for no match, so the expected pointer is nullptr, and
    // name2hex() and name2table() have to agree on whether the name is known.
    QCOMPARE(name2table(name), table.isEmpty() ? nullptr : tableNamed(table));
}

void TestColorTables::hexLookups_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("table");
    // Unlike names, hexes are normalised before the search: a leading # is dropped, case is
    // ignored, and of eight digits the first two are taken as alpha and left out, so 80F0F8FF
    // finds F0F8FF.
    QTest::newRow("hash lower case") << "#f0f8ff"
                                     << "AliceBlue"
                                     << "Named";
    QTest::newRow("plain") << "F0F8FF"
                           << "AliceBlue"
                           << "Named";
    QTest::newRow("alpha first") << "80F0F8FF"
                                 << "AliceBlue"
                                 << "Named";
    QTest::newRow("transparent") << "transparent"
                                 << ""
                                 << "";
    QTest::newRow("in no table") << "#123456"
                                 << ""
                                 << "";
    QTest::newRow("light") << "EEDD82"
                           << "light"
                           << "Named";
    QTest::newRow("gold1") << "FFD702"
                           << "gold1"
                           << "Named";
    // Not found in the named table, where gold1 is FFD702, so the search has to go on to the
    // coated guide.
    QTest::newRow("print color after named") << "ffd700"
                                             << "Yellow 012 C"
                                             << "Formula_Guide_Coated";
    QTest::newRow("cmyk uncoated") << "#fcfaf1"
                                   << "P 1-1 U"
                                   << "CMYK_Uncoated";
    QTest::newRow("ral") << "FE0000"
                         << "RAL 3026"
                         << "RAL";
}

void TestColorTables::hexLookups()
{
    QFETCH(QString, hex);
    QFETCH(QString, name);
    QFETCH(QString, table);
    QCOMPARE(hex2name(hex), name);
    QCOMPARE(hex2table(hex), table.isEmpty() ? nullptr : tableNamed(table));
}

void TestColorTables::hexEntryIsTheTableRow()
{
    const ColorTable& uncoated = p_guide_uncoated();
    // The entries are shared pointers, so indexOf() compares addresses and finds the row only if
    // the map holds the same object as the list. The comparisons by get() then demand that same
    // object from the module's lookup too.
    const auto& row = uncoated.colors()[uncoated.colors().indexOf(
        uncoated.hex2entry().value(uncoated.name2hex().value(QStringLiteral("7734 U"))))];
    QCOMPARE(hex2entry(row->hex.toLower()).get(), row.get());
    QCOMPARE(hex2entry(QLatin1Char('#') + row->hex).get(), row.get());
    QCOMPARE(hex2name(row->hex.toLower()), QStringLiteral("7734 U"));
    QCOMPARE(hex2table(name2hex(QStringLiteral("7734 C"))), &p_guide_coated());

    // A hex in no table still gives an entry, never null here, with the text as given, # included,
    // in all three text fields. It isn't added to any table: the name lookup for the same hex
    // stays empty afterwards.
    const auto made = hex2entry(QStringLiteral("#123456"));
    QCOMPARE(made->hex, QStringLiteral("#123456"));
    QCOMPARE(made->name, QStringLiteral("#123456"));
    QCOMPARE(made->sortName, QStringLiteral("#123456"));
    QVERIFY(!made->flag);
    QVERIFY(hex2name(QStringLiteral("#123456")).isEmpty());
}

void TestColorTables::indexesAgreeWithTheMaps()
{
    for (const ColorTable* table : aCOLORS()) {
        // The local name hides the module's hex2name() inside this loop body; the same goes for
        // name2hex below. Both refer to this one table's maps.
        const auto& hex2name = table->hex2name();
        for (auto it = hex2name.cbegin(); it != hex2name.cend(); ++it) {
            // Each map key has to lead through the index to a row whose name and entry match what
            // the maps give. Checking for a negative row first keeps a failed search from being
            // used as a position.
            const qsizetype row = table->indexOfHex(it.key());
            QVERIFY2(row >= 0, qPrintable(table->name() + u' ' + it.key()));
            QCOMPARE(table->nameAt(row), it.value());
            QCOMPARE(table->colors().at(row), table->hex2entry().value(it.key()));
            QCOMPARE(table->hexAt(row), table->colors().at(row)->hex);
        }
        const auto& name2hex = table->name2hex();
        for (auto it = name2hex.cbegin(); it != name2hex.cend(); ++it) {
            const qsizetype row = table->indexOfName(it.key());
            QVERIFY2(row >= 0, qPrintable(table->name() + u' ' + it.key()));
            // hexKeyAt() gives the hex as the table was given it and hexAt() the hex of the row
            // object. The two can differ in case, as the test of lower-case rows shows, so each is
            // compared with its own counterpart.
            QCOMPARE(table->hexKeyAt(row), it.value());
        }
        // Five digits of AliceBlue's F0F8FF: the start of a key must not pass for the key. A null
        // name must not match a row either.
        QCOMPARE(table->indexOfHex(QStringLiteral("F0F8F")), -1);
        QCOMPARE(table->indexOfName(QString()), -1);
    }
}

void TestColorTables::rowsPastSixteenBits_data()
{
    QTest::addColumn<int>("rows");
    QTest::newRow("65535, the most 16-bit slots hold") << 65535;
    QTest::newRow("65536") << 65536;
    QTest::newRow("70000") << 70000;
}

void TestColorTables::rowsPastSixteenBits()
{
    QFETCH(int, rows);
    QList<ColorTable::Row> texts;
    texts.reserve(rows);
    // Hex and name both follow from the row number, so no key repeats: row 65535 is 00ffff with
    // name n65535, and row 65536 is 010000. A position cut to 16 bits would send that row back to
    // 0.
    for (int i = 0; i < rows; ++i) {
        const QString name = QStringLiteral("n%1").arg(i);
        texts.append({ QStringLiteral("%1").arg(i, 6, 16, QLatin1Char('0')), name, false, name });
    }
    const ColorTable table(texts, QString(), 1, 1, Colorspace::Custom, false);
    // Looks at the rows around the 16-bit limit as well as at the first and last. With 65535 rows
    // the last is 65534, so 65535 is skipped.
    for (const int row : { 0, 65533, 65534, 65535, rows - 1 }) {
        if (row >= rows)
            continue;
        QCOMPARE(table.indexOfHex(texts.at(row).hex), row);
        QCOMPARE(table.indexOfName(texts.at(row).name), row);
    }
    // Neither key was generated: ffffff is far above the highest row number, and the name is one
    // past the last row's.
    QCOMPARE(table.indexOfHex(QStringLiteral("ffffff")), -1);
    QCOMPARE(table.indexOfName(QStringLiteral("n%1").arg(rows)), -1);
}

void TestColorTables::laterRowsWinAndKeysStayAsGiven_data()
{
    QTest::addColumn<bool>("given");
    QTest::newRow("row objects") << true;
    QTest::newRow("row texts, upper-cased") << false;
}

void TestColorTables::laterRowsWinAndKeysStayAsGiven()
{
    QFETCH(bool, given);
    // a hex twice, a name twice, and a lower-case hex
    const QList<ColorTable::Row> texts { { "aa0000", "a", false, "a" }, { "BB0000", "b", true, "b" },
        { "aa0000", "c", false, "c" }, { "CC0000", "a", false, "a" } };
    // The same four rows are built once as shared objects and once as plain texts, because the two
    // constructors must give the same lookups. They differ only in the case of the rows' own hex.
    ColorEntries entries;
    for (const auto& row : texts)
        entries.append(std::make_shared<ColorEntry>(row.hex, row.sortName, row.flag, row.name));
    const auto table = given ? std::make_unique<ColorTable>(entries, QString(), 1, 1, Colorspace::Custom)
                             : std::make_unique<ColorTable>(texts, QString(), 1, 1, Colorspace::Custom, true);
    QCOMPARE(table->size(), 4);
    QCOMPARE(table->colors().size(), 4);
    if (given)
        QCOMPARE(table->colors().at(2).get(), entries.at(2).get());
    // the maps, the indexes and the module's lookups answer alike, from the later row
    QCOMPARE(table->hex2name().size(), 3);
    // Four rows leave three keys in each map. aa0000 belongs to rows 0 and 2 and leads to row 2,
    // named c; the name a belongs to rows 0 and 3 and leads to CC0000 in row 3. The list of rows
    // still keeps all four.
    QCOMPARE(table->name2hex().size(), 3);
    QCOMPARE(table->hex2name().value(QStringLiteral("aa0000")), QStringLiteral("c"));
    QCOMPARE(table->indexOfHex(QStringLiteral("aa0000")), 2);
    QCOMPARE(table->name2hex().value(QStringLiteral("a")), QStringLiteral("CC0000"));
    QCOMPARE(table->indexOfName(QStringLiteral("a")), 3);
    QCOMPARE(table->hex2entry().value(QStringLiteral("aa0000")), table->colors().at(2));
    // keys are case-sensitive and keep the texts as given; rows made from texts hold their hex upper-cased
    QCOMPARE(table->indexOfHex(QStringLiteral("AA0000")), -1);
    QVERIFY(!table->hex2name().contains(QStringLiteral("AA0000")));
    QCOMPARE(table->hexKeyAt(0), QStringLiteral("aa0000"));
    const QString rowHex = given ? QStringLiteral("aa0000") : QStringLiteral("AA0000");
    QCOMPARE(table->colors().at(0)->hex, rowHex);
    QCOMPARE(table->hexAt(0), rowHex);
    QVERIFY(table->colors().at(1)->flag);
    QCOMPARE(table->colors().at(1)->sortName, QStringLiteral("b"));
    // The search returns the hex of the row object, not the map key, so a table made from
    // upper-cased texts answers AA0000 although only aa0000 works as a key there.
    QCOMPARE(findNearest(*table, RGB(0xaa, 0, 0), 1), QStringList { rowHex });
}

void TestColorTables::textsOfEveryScript_data()
{
    QTest::addColumn<bool>("given");
    QTest::addColumn<QString>("name");
    for (const bool given : { true, false }) {
        const char* how = given ? "row objects, " : "row texts, ";
        QTest::newRow(QByteArray(how).append("ASCII").constData()) << given << QStringLiteral("Warm Red");
        QTest::newRow(QByteArray(how).append("Latin-1").constData()) << given << QStringLiteral("Crème brûlée");
        QTest::newRow(QByteArray(how).append("beyond Latin-1").constData()) << given << QStringLiteral("Ωmega Grün");
    }
}

// Every text comes back and is found as given, however the table holds its texts.
void TestColorTables::textsOfEveryScript()
{
    QFETCH(bool, given);
    QFETCH(QString, name);
    // The sort name has an accented letter in all cases, so even the ASCII run mixes plain names
    // with a text outside ASCII in one table.
    const QString sortName = name + QStringLiteral(" \u00e0 trier");
    const QList<ColorTable::Row> texts { { "a1b2c3", "0 first", false, "first" }, { "D4E5F6", sortName, true, name },
        { "00ff00", name, false, name + u'2' } };
    // The rows are chosen to be easily confused: the middle name is the start of the last one, and
    // it is also the last row's sort name. A lookup that compared only a prefix, or that searched
    // the sort names, would return the wrong row.
    ColorEntries entries;
    for (const auto& row : texts)
        entries.append(std::make_shared<ColorEntry>(row.hex, row.sortName, row.flag, row.name));
    const auto table = given ? std::make_unique<ColorTable>(entries, QString(), 1, 1, Colorspace::Custom)
                             : std::make_unique<ColorTable>(texts, QString(), 1, 1, Colorspace::Custom, false);
    for (qsizetype row = 0; row < texts.size(); ++row) {
        QCOMPARE(table->indexOfName(texts[row].name), row);
        QCOMPARE(table->indexOfHex(texts[row].hex), row);
        QCOMPARE(table->nameAt(row), texts[row].name);
        QCOMPARE(table->hexKeyAt(row), texts[row].hex);
        QCOMPARE(table->colors().at(row)->sortName, texts[row].sortName);
        QCOMPARE(table->colors().at(row)->flag, texts[row].flag);
        QCOMPARE(table->name2hex().value(texts[row].name), texts[row].hex);
    }
    // One character short and all upper-case must both miss. For the accented names this also
    // shows that case isn't folded outside ASCII.
    QCOMPARE(table->indexOfName(name.left(name.size() - 1)), -1);
    QCOMPARE(table->indexOfName(name.toUpper()), -1);
}

void TestColorTables::colorspaceLookups()
{
    // The table lookup wants the exact name, while ColorspaceHelper::fromString() ignores case and
    // takes blanks for underscores. Custom is a valid value but has no table, so the one gives
    // nullptr and the other Colorspace::Custom.
    QCOMPARE(colorspace2table(QStringLiteral("RAL")), &p_ral());
    QCOMPARE(colorspace2table(QStringLiteral("Formula_Guide_Uncoated")), &p_guide_uncoated());
    QCOMPARE(colorspace2table(QStringLiteral("ral")), nullptr);
    QCOMPARE(colorspace2table(QStringLiteral("formula_guide_uncoated")), nullptr);
    QCOMPARE(colorspace2table(QStringLiteral("Custom")), nullptr);

    QCOMPARE(toString(ColorspaceHelper::fromString(QStringLiteral("ral"))), toString(Colorspace::RAL));
    QCOMPARE(toString(ColorspaceHelper::fromString(QStringLiteral("formula guide coated"))),
        toString(Colorspace::Formula_Guide_Coated));
    QCOMPARE(
        toString(ColorspaceHelper::fromString(QStringLiteral("cmyk uncoated"))), toString(Colorspace::CMYK_Uncoated));
    QCOMPARE(toString(ColorspaceHelper::fromString(QStringLiteral("CUSTOM"))), toString(Colorspace::Custom));
    // Empty and unknown texts fall back to Named, so the result alone doesn't tell whether the
    // text was recognised.
    QCOMPARE(toString(ColorspaceHelper::fromString(QString())), toString(Colorspace::Named));
    QCOMPARE(toString(ColorspaceHelper::fromString(QStringLiteral("unknown"))), toString(Colorspace::Named));
    QCOMPARE(toString(Colorspace::Formula_Guide_Coated), QStringLiteral("Colorspace.Formula_Guide_Coated"));
}

void TestColorTables::nearest_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("count");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("white in named") << "Named"
                                    << "FFFFFF" << 1 << QStringList { "FFFFFF" };
    // More than one result means a run of neighbouring rows in table order, not the next best
    // matches. With the nearest at row p, the run covers the count rows before p + count / 2. A
    // count of 3 gives p - 2 to p, so white comes last, and a count of 4 adds the row after it.
    QTest::newRow("white in named, 3") << "Named"
                                       << "FFFFFF" << 3 << QStringList { "CDBA96", "8B7E66", "FFFFFF" };
    QTest::newRow("white in named, 4") << "Named"
                                       << "FFFFFF" << 4 << QStringList { "CDBA96", "8B7E66", "FFFFFF", "F5F5F5" };
    // The nearest is row 0, so the run can't start before it. It is moved to the start of the
    // table and still gives five rows, instead of being cut to the two that would be left.
    QTest::newRow("first row, 5") << "Named"
                                  << "F0F8FF" << 5 << QStringList { "F0F8FF", "FAEBD7", "FFEFDB", "EEDFCC", "CDC0B0" };
    QTest::newRow("last row, 3") << "Named"
                                 << "9ACD32" << 3 << QStringList { "CDCD00", "8B8B00", "9ACD32" };
    QTest::newRow("red in ral") << "RAL"
                                << "FF0000" << 1 << QStringList { "FE0000" };
    QTest::newRow("red in ral, 4") << "RAL"
                                   << "FF0000" << 4 << QStringList { "D95030", "F80000", "FE0000", "C51D34" };
}

void TestColorTables::nearest()
{
    QFETCH(QString, table);
    QFETCH(QString, color);
    QFETCH(int, count);
    QFETCH(QStringList, expected);
    QCOMPARE(findNearest(*colorspace2table(table), HEX2RGB(color), count), expected);
    // Both searches must give the same rows in the same order, so a change to how one picks the
    // nearest or cuts the run has to be made in the other too.
    QCOMPARE(findNearestV3(*colorspace2table(table), HEX2RGB(color), count), expected);
}

// Two rows off the wanted grey in different channels, near enough that only the weights 0.5 : 0.2 : 0.1 of red,
// green and blue tell them apart; the nearer row stands second, so a tie would pick the wrong one.
void TestColorTables::nearestWeighsTheChannels_data()
{
    QTest::addColumn<QString>("farther");
    QTest::addColumn<QString>("nearer");
    // The grey is 808080: red 8A is 10 off (50.0), green 8F 15 off (45.0), 90 16 off (51.2), blue 8E 14 off
    // (19.6), 8F 15 off (22.5), 96 22 off (48.4) and 97 23 off (52.9); green 8A is 10 off (20.0).
    QTest::newRow("blue 22 off is nearer than red 10 off") << "8A8080"
                                                           << "808096";
    QTest::newRow("red 10 off is nearer than blue 23 off") << "808097"
                                                           << "8A8080";
    QTest::newRow("green 15 off is nearer than red 10 off") << "8A8080"
                                                            << "808F80";
    QTest::newRow("red 10 off is nearer than green 16 off") << "809080"
                                                            << "8A8080";
    QTest::newRow("blue 14 off is nearer than green 10 off") << "808A80"
                                                             << "80808E";
    QTest::newRow("green 10 off is nearer than blue 15 off") << "80808F"
                                                             << "808A80";
}

void TestColorTables::nearestWeighsTheChannels()
{
    QFETCH(QString, farther);
    QFETCH(QString, nearer);
    const RGB grey(128, 128, 128);
    // Checks the distance function by itself first, so that a failure here points to the weights
    // and a failure below to the search.
    QVERIFY(colorDistanceRgb(HEX2RGB(nearer), grey) < colorDistanceRgb(HEX2RGB(farther), grey));
    const ColorTable table({ std::make_shared<ColorEntry>(farther, farther, false, farther),
                               std::make_shared<ColorEntry>(nearer, nearer, false, nearer) },
        QString(), 1, 1, Colorspace::Custom);
    QCOMPARE(findNearest(table, grey, 1), QStringList { nearer });
}

void TestColorTables::nearestFindsEveryRowItself()
{
    for (const ColorTable* table : aCOLORS()) {
        for (const auto& row : table->colors()) {
            // A row is at distance 0 from its own color, and no other row of the table has the
            // same hex, so the answer must be that row.
            const QStringList found = findNearest(*table, HEX2RGB(row->hex), 1);
            QVERIFY2(found == QStringList { row->hex }, qPrintable(table->name() + u' ' + row->name));
        }
    }
    // grays neighbour differently in the two guides
    const ColorTable& coated = p_guide_coated();
    const ColorTable& uncoated = p_guide_uncoated();
    auto names = [](const ColorTable& table, const QStringList& hexes) {
        QStringList list;
        for (const QString& hex : hexes)
            list.append(table.hex2name().value(hex));
        return list;
    };
    // Cool Gray 2 C is at row 2106, so five results cover rows 2103 to 2107, where 10 and 11 come
    // between 1 and 2. Cool Gray 2 U is at row 2104 and its run, 2101 to 2105, reaches back into
    // the rows before the grays.
    QCOMPARE(names(coated, findNearest(coated, HEX2RGB(coated.name2hex().value(QStringLiteral("Cool Gray 2 C"))), 5)),
        QStringList({ "Cool Gray 1 C", "Cool Gray 10 C", "Cool Gray 11 C", "Cool Gray 2 C", "Cool Gray 3 C" }));
    QCOMPARE(
        names(uncoated, findNearest(uncoated, HEX2RGB(uncoated.name2hex().value(QStringLiteral("Cool Gray 2 U"))), 5)),
        QStringList({ "Blue 072 U", "Bright Red U", "Cool Gray 1 U", "Cool Gray 2 U", "Cool Gray 3 U" }));
}

void TestColorTables::nearestEdgeCases()
{
    auto row = [](const char* hex) { return std::make_shared<ColorEntry>(hex, hex, false, hex); };
    const ColorTable empty({}, QString(), 1, 1, Colorspace::Custom);
    // With no rows there is no nearest one, so both the single result and the run must come back
    // empty and not read a first row.
    QVERIFY(findNearest(empty, RGB(1, 2, 3), 1).isEmpty());
    QVERIFY(findNearest(empty, RGB(1, 2, 3), 4).isEmpty());

    // equally near rows: the first in the table counts as nearest, whatever the table's size
    const ColorTable ties(
        { row("101010"), row("000002"), row("000000"), row("202020") }, QString(), 1, 1, Colorspace::Custom);
    // 000002 and 000000 are each one step of blue away, 0.1 * 1 = 0.1, so the earlier row 1 wins.
    // The rows are deliberately out of hex order, which shows that position decides and not value.
    QCOMPARE(findNearest(ties, RGB(0, 0, 1), 1), QStringList { "000002" });
    // Row 1 is nearest and 2 / 2 = 1, so the run ends just before row 2 and covers rows 0 and 1.
    // 101010 is included as a neighbour although 000000 is much nearer.
    QCOMPARE(findNearest(ties, RGB(0, 0, 1), 2), QStringList({ "101010", "000002" }));
    // a count above the number of rows gives all rows
    QCOMPARE(findNearest(ties, RGB(0, 0, 1), 9), QStringList({ "101010", "000002", "000000", "202020" }));
    // the run ends count / 2 rows after the nearest row, clipped to the table
    QCOMPARE(findNearest(ties, RGB(32, 32, 32), 3), QStringList({ "000002", "000000", "202020" }));

    // a distance just under a tenth from the best no longer counts as a tie: the plain order decides
    const ColorTable close({ row("000001"), row("000000") }, QString(), 1, 1, Colorspace::Custom);
    // The first row is only 0.1 away and the second is exact, so the second must win. Treating so
    // small a gap as a tie would return 000001.
    QCOMPARE(findNearest(close, RGB(0, 0, 0), 1), QStringList { "000000" });
    QCOMPARE(findNearest(close, RGB(0, 0, 1), 1), QStringList { "000001" });
}

void TestColorTables::distanceTexts()
{
    // The inner parentheses are needed because the commas between the braces would otherwise split
    // the macro's arguments.
    QCOMPARE((ColorDistance { 7.2, 225, QStringLiteral("FCFCFC") }.toString()), QStringLiteral("7.2,  225, FCFCFC"));
    // The weighted squares are summed without a root: 255 * 255 = 65025, times 0.5 + 0.2 + 0.1 =
    // 0.8, gives 52020.
    QCOMPARE(colorDistanceRgb(RGB(0, 0, 0), RGB(255, 255, 255)), 52020.0);
    // Channels are limited to 0..255, so the first color becomes 255, 0, 0 and only blue differs
    // by 1, which gives 0.1. Unlimited, red alone would add 0.5 * 45 * 45 = 1012.5.
    QCOMPARE(colorDistanceRgb(RGB(300, -5, 0), RGB(255, 0, 1)), 0.1);
}

void TestColorTables::initKeepsLookups()
{
    // the row's hex, upper-cased; the maps keep the keys they were built with
    auto lower
        = std::make_shared<ColorEntry>(QStringLiteral("abcdef"), QStringLiteral("x"), false, QStringLiteral("x"));
    const ColorTable custom({ lower }, QString(), 1, 1, Colorspace::Custom);
    // The tables were already initialised before the first test. A second run must leave the
    // custom row and its map as they are, and must neither add tables to the registry nor replace
    // them, since other code may hold pointers to them.
    colorsInit();
    QCOMPARE(lower->hex, QStringLiteral("abcdef"));
    QCOMPARE(custom.hex2name().value(QStringLiteral("abcdef")), QStringLiteral("x"));
    QCOMPARE(hex2name(QStringLiteral("ffd700")), QStringLiteral("Yellow 012 C"));
    QCOMPARE(aCOLORS().size(), 6);
    QCOMPARE(aCOLORS()[1], &p_guide_coated());
}

// Provides a main() with a core application only, so the test runs without a display. The moc
// output is included after it because the Q_OBJECT class is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestColorTables)
#include "tst_color_tables.moc"
