#include "core/flux/record_id_index.h"

#include <QTest>

#include <algorithm>

class TestRecordIdIndex : public QObject
{
    Q_OBJECT

private slots:
    void idsKeepTheirOwnEntries_data();
    void idsKeepTheirOwnEntries();
    void idsComeBackAsTheirTexts_data() { idsKeepTheirOwnEntries_data(); }
    void idsComeBackAsTheirTexts();
    void removeAndClear();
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
    QTest::newRow("position past the packed range") << "#1:17592186044416"
                                                    << "#1:0";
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
    std::sort(listed.begin(), listed.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    QCOMPARE(listed, (QList<std::pair<QString, int>> { { id, 1 }, { other, 2 } }));
    QStringList gone;
    index.removeIf([](int value) { return value == 1; }, [&gone](const QString& text, int) { gone << text; });
    QCOMPARE(gone, QStringList { id });
    QCOMPARE(index.size(), 1);
    QCOMPARE(*index.find(other), 2);
    if (const std::optional<quint64> key = RecordIdIndex<int>::numericKey(other))
        QCOMPARE(*index.findKey(*key), 2);
}

void TestRecordIdIndex::removeAndClear()
{
    RecordIdIndex<int> index;
    index.insert(QStringLiteral("#11:1"), 1);
    index.insert(QStringLiteral("#1048575:17592186044415"), 2);
    index.insert(QStringLiteral("#-1:-1"), 3);
    QVERIFY(index.remove(QStringLiteral("#11:1")));
    QVERIFY(!index.remove(QStringLiteral("#11:1")));
    QVERIFY(!index.contains(QStringLiteral("#11:1")));
    QCOMPARE(*index.find(QStringLiteral("#1048575:17592186044415")), 2);
    const RecordIdIndex<int>& readOnly = index;
    QCOMPARE(*readOnly.find(QStringLiteral("#-1:-1")), 3);
    index.clear();
    QCOMPARE(index.size(), 0);
    QVERIFY(!readOnly.find(QStringLiteral("#-1:-1")));
}

QTEST_GUILESS_MAIN(TestRecordIdIndex)
#include "tst_record_id_index.moc"
