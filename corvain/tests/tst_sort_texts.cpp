// The sort texts of the record list: their order is that of the texts compared by code units, equal texts in the
// order they were given, whatever prefix they share; texts changed in place keep to it.

#include "widgets/lists/sort_texts.h"

#include <QTest>

#include <algorithm>
#include <numeric>

namespace {

std::vector<qsizetype> expectedOrder(const QStringList& texts, bool ascending)
{
    std::vector<qsizetype> order(static_cast<size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&texts, ascending](qsizetype a, qsizetype b) {
        const int c = texts.at(a).compare(texts.at(b));
        return ascending ? c < 0 : c > 0;
    });
    return order;
}

QStringList numbered(const QString& pattern, int count)
{
    QStringList texts;
    for (int n = 0; n < count; ++n)
        texts << pattern.arg((n * 7919) % count);
    return texts;
}

} // namespace

class TstSortTexts : public QObject
{
    Q_OBJECT

private slots:
    void orderIsTheTextsOrder_data()
    {
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("digits as text") << QStringList { "9", "10", "@", "a", "100", "2" };
        QTest::newRow("equal texts keep their order") << QStringList { "b", "a", "b", "a", "b" };
        QTest::newRow("a shared prefix longer than the packed head") << numbered(QStringLiteral("archiefstuk %1"), 200);
        QTest::newRow("one text is the shared prefix") << QStringList { "rij 12", "rij 1", "rij ", "rij 123", "rij 1" };
        QTest::newRow("texts ending inside the head") << QStringList { "ab", "a", "abc", "", "abcd", "abcde", "a" };
        QTest::newRow("zero code units against the end of a text") << QStringList { QString::fromUtf16(u"a\0b", 3),
            QStringLiteral("a"), QString::fromUtf16(u"a\0", 2), QStringLiteral("a\1") };
        QTest::newRow("code units above the ASCII range") << QStringList { "é", "e", "z", "ß", "ﬀ", "e\u0301" };
        QTest::newRow("all equal") << QStringList { "x", "x", "x" };
        // A server may send texts of any length: a prefix of a million code units is walked without running out of
        // stack.
        const QString shared(1000000, u'p');
        QTest::newRow("a shared prefix of a million code units")
            << QStringList { shared + u'b', shared + u'a', shared, shared + u'b', QStringLiteral("q") };
        // Enough for the sort to run on several threads, with equal texts, a shared prefix and texts of one head
        // that go on for different lengths.
        QStringList many;
        for (int n = 0; n < 4 * int(SortTexts::parallelSortFrom); ++n)
            many << QStringLiteral("veld %1").arg((n * 7919) % 5000) + QString(n % 7, u'x');
        QTest::newRow("many texts") << many;
        // One text that shares nothing with the others leaves them a prefix of their own.
        QTest::newRow("many texts with a prefix of their own") << QStringList { QStringLiteral("aaa") } + many;
        QStringList longShared;
        for (int n = 0; n < 2 * int(SortTexts::parallelSortFrom); ++n)
            longShared << QChar(u'a' + n % 3) + QString(300, u'p') + QString::number((n * 7919) % 3000);
        QTest::newRow("many texts, a long prefix shared past their first") << longShared;
        QTest::newRow("many equal texts") << QStringList(2 * int(SortTexts::parallelSortFrom), QStringLiteral("x"));
    }

    void orderIsTheTextsOrder()
    {
        QFETCH(QStringList, texts);
        SortTexts sorted;
        for (const QString& text : std::as_const(texts))
            sorted.append(text);
        QVERIFY(sorted.complete());
        // Every other item, last first, as a page of a filtered list names them.
        std::vector<qsizetype> items;
        QStringList named;
        for (qsizetype i = texts.size() - 1; i >= 0; i -= 2) {
            items.push_back(i);
            named << texts.at(i);
        }
        for (const bool ascending : { true, false }) {
            QCOMPARE(sorted.sortedOrder(ascending), expectedOrder(texts, ascending));
            QCOMPARE(sorted.sortedOrderOf(items, ascending), expectedOrder(named, ascending));
        }
    }

    void changedTextsKeepTheirPlaces()
    {
        // Enough texts given up that the buffer is made anew on the way.
        QStringList texts = numbered(QStringLiteral("veld %1 met een lange tekst die ruimte vraagt"), 400);
        SortTexts sorted;
        sorted.appendNone();
        QVERIFY(!sorted.complete());
        sorted.set(0, texts.at(0));
        for (qsizetype i = 1; i < texts.size(); ++i)
            sorted.append(texts.at(i));
        for (int round = 0; round < 300; ++round) {
            const qsizetype at = (round * 37) % texts.size();
            texts[at] = QStringLiteral("nieuw %1").arg(round);
            sorted.set(at, texts.at(at));
            sorted.remove((round * 11) % texts.size());
            texts.removeAt((round * 11) % texts.size());
            const qsizetype to = round % texts.size();
            const QString again = texts.at(to);
            sorted.insert(to, again);
            texts.insert(to, again);
        }
        QCOMPARE(sorted.size(), texts.size());
        for (qsizetype i = 0; i < texts.size(); ++i)
            QCOMPARE(sorted.text(i), texts.at(i));

        // Sorted, a text goes in after its equals.
        const std::vector<qsizetype> order = sorted.sortedOrder(true);
        sorted.reorder(order);
        QStringList inOrder;
        for (const qsizetype i : order)
            inOrder << texts.at(i);
        const QString equal = inOrder.at(100);
        const qsizetype at = sorted.upperBound(equal, true);
        QCOMPARE(inOrder.at(at - 1), equal);
        QVERIFY(at == inOrder.size() || inOrder.at(at) > equal);
        QCOMPARE(sorted.upperBound(QString(), true), 0);
        QCOMPARE(sorted.upperBound(QStringLiteral("\uffff"), true), inOrder.size());
    }

    // Parts made apart, one of them changed in place, an empty one and items without a text, joined in order.
    void joinedPartsHoldTheirItemsInOrder()
    {
        const QStringList texts = numbered(QStringLiteral("rij %1"), 90);
        std::vector<SortTexts> parts(4);
        SortTexts whole;
        for (qsizetype i = 0; i < texts.size(); ++i) {
            SortTexts& part = parts[size_t(i < 30 ? 0 : i < 60 ? 2 : 3)];
            if (i % 9 == 4) {
                part.appendNone();
                whole.appendNone();
            } else {
                part.append(i % 10 == 0 ? QString() : texts.at(i));
                whole.append(i % 10 == 0 ? QString() : texts.at(i));
            }
        }
        parts[2].set(0, QStringLiteral("anders"));
        whole.set(30, QStringLiteral("anders"));
        const SortTexts joined = SortTexts::joined(std::move(parts));
        QCOMPARE(joined.size(), whole.size());
        QCOMPARE(joined.missing(), whole.missing());
        QCOMPARE(joined.length(), whole.length());
        for (qsizetype i = 0; i < whole.size(); ++i)
            QCOMPARE(joined.text(i), whole.text(i));
    }

    void loweredAndFoldedAsQString_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("ASCII") << QStringLiteral("Rij 12 Veld @Z");
        QTest::newRow("empty") << QString();
        QTest::newRow("accented capitals") << QStringLiteral("ÉÇA");
        QTest::newRow("folding differs from lowering") << QStringLiteral("Σ ς ẞ ﬀ İ");
    }

    void loweredAndFoldedAsQString()
    {
        QFETCH(QString, text);
        // Appended after what the buffer already holds.
        QString lowered = QStringLiteral("x");
        SortTexts::appendLower(lowered, text);
        QCOMPARE(lowered, QStringLiteral("x") + text.toLower());
        QString folded = QStringLiteral("x");
        SortTexts::appendCaseFolded(folded, text);
        QCOMPARE(folded, QStringLiteral("x") + text.toCaseFolded());
    }
};

QTEST_GUILESS_MAIN(TstSortTexts)
#include "tst_sort_texts.moc"
