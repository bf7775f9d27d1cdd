/*
 * Checks that an index from record id texts to values keeps each id apart from others that read as
 * the same numbers, and gives the ids back letter for letter. The first two tests share one table
 * of id pairs and look at storing, listing and removing. A third goes through removal and clearing
 * with fixed ids. The last runs a long random mix of operations on an index over KeyTable and on a
 * std::map side by side, and compares their answers as it goes.
 */
#include "core/flux/key_table.h"
#include "core/flux/record_id_index.h"

#include <QTest>

#include <QRandomGenerator>

#include <algorithm>
#include <map>

class TestRecordIdIndex : public QObject
{
    Q_OBJECT

private slots:
    void idsKeepTheirOwnEntries_data();
    void idsKeepTheirOwnEntries();
    // Qt Test finds a test's rows by the _data suffix, so this hands both tests the same pairs. A
    // pair added there runs in both and must hold two different texts.
    void idsComeBackAsTheirTexts_data() { idsKeepTheirOwnEntries_data(); }
    void idsComeBackAsTheirTexts();
    void removeAndClear();
    void keyTableAnswersAsAMap_data();
    void keyTableAnswersAsAMap();
};

void TestRecordIdIndex::idsKeepTheirOwnEntries_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("other");
    QTest::newRow("leading zero of the position") << "#11:012"
                                                  << "#11:12";
    QTest::newRow("leading zero of the cluster") << "#011:12"
                                                 << "#11:12";
    QTest::newRow("zero position") << "#11:0"
                                   << "#11:00";
    QTest::newRow("temporary id") << "#-1:-1"
                                  << "#1:1";
    // 17592186044416 is 2^44, one more than 44 bits hold. Put below cluster 1 in a 64-bit number,
    // its top bit would fall on the cluster's own bit and read as #1:0.
    QTest::newRow("position past the packed range") << "#1:17592186044416"
                                                    << "#1:0";
    // 1048576 is 2^20. Shifted up by 44 bits it leaves a 64-bit number altogether, and what
    // remains reads as #0:1.
    QTest::newRow("cluster past the packed range") << "#1048576:1"
                                                   << "#0:1";
    QTest::newRow("trailing text") << "#11:12a"
                                   << "#11:12";
    QTest::newRow("no hash sign") << "11:12"
                                  << "#11:12";
    QTest::newRow("empty position") << "#11:"
                                    << "#11:0";
    QTest::newRow("name") << "poster"
                          << "#11:12";
    QTest::newRow("empty") << ""
                           << "#0:0";
}

// Two ids that read as the same numbers but are different texts must never share an entry.
void TestRecordIdIndex::idsKeepTheirOwnEntries()
{
    QFETCH(QString, id);
    QFETCH(QString, other);
    RecordIdIndex<int> index;
    index.insert(other, 1);
    QVERIFY(!index.contains(id));
    index.insert(id, 2);
    QCOMPARE(*index.find(id), 2);
    QCOMPARE(*index.find(other), 1);
    QCOMPARE(index.size(), 2);
    // Storing under an id already present replaces its value and adds no entry, so the size stays
    // 2.
    index.insert(id, 3);
    QCOMPARE(*index.find(id), 3);
    QCOMPARE(index.size(), 2);
}

// What is listed or removed names each entry by the very text it was stored under.
void TestRecordIdIndex::idsComeBackAsTheirTexts()
{
    QFETCH(QString, id);
    QFETCH(QString, other);
    RecordIdIndex<int> index;
    index.insert(id, 1);
    index.insert(other, 2);
    QList<std::pair<QString, int>> listed = index.where([](int) { return true; });
    // The order in which entries are listed is not relied on; the values 1 and 2 give a fixed one.
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    QCOMPARE(listed, (QList<std::pair<QString, int>> { { id, 1 }, { other, 2 } }));
    QStringList gone;
    index.removeIf([](int value) { return value == 1; }, [&gone](const QString& text, int) { gone << text; });
    QCOMPARE(gone, QStringList { id });
    QCOMPARE(index.size(), 1);
    QCOMPARE(*index.find(other), 2);
    // Not every text has a numeric key. Where there is one, looking up by number must reach the
    // same entry as looking up by text.
    if (const std::optional<quint64> key = RecordIdIndex<int>::numericKey(other))
        QCOMPARE(*index.findKey(*key), 2);
}

void TestRecordIdIndex::removeAndClear()
{
    RecordIdIndex<int> index;
    index.insert(QStringLiteral("#11:1"), 1);
    // The largest cluster and position that fit, 2^20 - 1 and 2^44 - 1.
    index.insert(QStringLiteral("#1048575:17592186044415"), 2);
    index.insert(QStringLiteral("#-1:-1"), 3);
    QVERIFY(index.remove(QStringLiteral("#11:1")));
    QVERIFY(!index.remove(QStringLiteral("#11:1")));
    QVERIFY(!index.contains(QStringLiteral("#11:1")));
    QCOMPARE(*index.find(QStringLiteral("#1048575:17592186044415")), 2);
    // Going through a const reference tests the lookup on a const index.
    const RecordIdIndex<int>& readOnly = index;
    QCOMPARE(*readOnly.find(QStringLiteral("#-1:-1")), 3);
    index.clear();
    QCOMPARE(index.size(), 0);
    QVERIFY(!readOnly.find(QStringLiteral("#-1:-1")));
}

void TestRecordIdIndex::keyTableAnswersAsAMap_data()
{
    QTest::addColumn<int>("keys");
    QTest::addColumn<int>("operations");
    // Few keys: the same places are removed and filled again, and the marks of removed entries fill the table.
    QTest::newRow("few keys, many turns") << 40 << 20000;
    // Many keys: the table grows through several sizes, with removals between.
    QTest::newRow("many keys") << 30000 << 60000;
}

// Every answer of an index over the open table is the one a plain map gives, through growing, removing while
// walking, filling removed places again, copying and clearing.
void TestRecordIdIndex::keyTableAnswersAsAMap()
{
    QFETCH(int, keys);
    QFETCH(int, operations);
    // The fixed seed repeats the same sequence in every run, so a failing step can be reproduced.
    QRandomGenerator random(7);
    RecordIdIndex<int, KeyTable<int>> index;
    std::map<QString, int> expected;
    const auto idOf = [&random, keys] {
        const quint32 n = random.bounded(quint32(keys));
        // Mostly ids of the usual form, in two clusters, some of another form, and the last ids of the range, whose
        // numbers the table keeps for its free and removed places.
        if (n % 37 == 0)
            return QStringLiteral("naam-%1").arg(n);
        // Gives the last three positions: n = 41 ends in 413, n = 82 in 414 and n = 123 in 415.
        if (n % 41 == 0)
            return QStringLiteral("#1048575:%1").arg(17592186044415ull - n % 3);
        return QStringLiteral("#%1:%2").arg(n % 2 ? 31 : 1048575).arg(n);
    };
    const auto listed = [](const auto& pairs) {
        std::map<QString, int> all;
        for (const auto& [id, value] : pairs)
            all[id] = value;
        return all;
    };
    for (int step = 0; step < operations; ++step) {
        const QString id = idOf();
        // Of ten draws, four insert, two remove and one looks up. The costly operations are
        // thinned out further: 60000 steps give about 120 sweeps, 30 copies and 3 clears.
        switch (random.bounded(10)) {
        case 0:
        case 1:
        case 2:
        case 3:
            index.insert(id, step);
            // The step serves as the value, so it is unique and tells when the entry was last
            // written.
            expected[id] = step;
            break;
        case 4:
        case 5:
            QCOMPARE(index.remove(id), expected.erase(id) == 1);
            break;
        case 6: {
            const int* found = index.find(id);
            const auto it = expected.find(id);
            QCOMPARE(found != nullptr, it != expected.end());
            if (found)
                QCOMPARE(*found, it->second);
            break;
        }
        case 7:
            if (random.bounded(50) == 0) {
                // Drops entries not written for a fiftieth of the run: 400 steps out of 20000.
                // Early on the bound is negative and nothing goes.
                const int below = step - operations / 50;
                QStringList gone;
                index.removeIf([below](int value) { return value < below; },
                    [&gone](const QString& text, int) { gone << text; });
                QStringList dropped;
                for (auto it = expected.begin(); it != expected.end();) {
                    if (it->second < below) {
                        dropped << it->first;
                        it = expected.erase(it);
                    } else {
                        ++it;
                    }
                }
                // The index may report removed ids in any order, so both lists are sorted before
                // they are compared.
                gone.sort();
                dropped.sort();
                QCOMPARE(gone, dropped);
            }
            break;
        case 8:
            if (random.bounded(200) == 0) {
                const RecordIdIndex<int, KeyTable<int>> copy = index;
                QCOMPARE(listed(copy.where([](int) { return true; })), expected);
            }
            break;
        default:
            if (random.bounded(2000) == 0) {
                index.clear();
                expected.clear();
                // Later steps then fill a table that was given its room beforehand.
                index.reserve(keys);
            }
            break;
        }
        // Checked after every step, so a wrong count shows at the operation that caused it.
        QCOMPARE(index.size(), qsizetype(expected.size()));
    }
    QCOMPARE(listed(index.where([](int) { return true; })), expected);
    qsizetype values = 0;
    index.forEachValue([&values](int&) { ++values; });
    QCOMPARE(values, qsizetype(expected.size()));
}

QTEST_GUILESS_MAIN(TestRecordIdIndex)
#include "tst_record_id_index.moc"
