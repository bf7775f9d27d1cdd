/*
 * Checks the byte searches and the decimal parser. The rows for the four-byte search carry the
 * expected position, while indexOfByte() and parseDecimal() are compared with what Qt answers for
 * the same text, so a new row there needs only its input.
 */
#include "pkg_core/extensions/byte_scan.h"

#include <QTest>

class TestByteScan : public QObject
{
    Q_OBJECT

private slots:
    // Each of the four bytes is found where it first stands, in the sixteen-byte steps and in the rest after them.
    void findsTheFirstOfFourBytes_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<qsizetype>("expected");
        // A search without a match answers the length of the text, not -1: 0 here and 5 for
        // "proto".
        QTest::newRow("empty") << QByteArray() << qsizetype(0);
        QTest::newRow("none, short") << QByteArray("proto") << qsizetype(5);
        QTest::newRow("none, over a step") << QByteArray(40, 'a') << qsizetype(40);
        QTest::newRow("first byte") << QByteArray(":abc") << qsizetype(0);
        // The slashes at 0 and 8 are not searched for; the escaped backslash is one byte, at 10.
        QTest::newRow("in the first step") << QByteArray("/toStomp/a\\b") << qsizetype(10);
        QTest::newRow("in a later step") << QByteArray(20, 'x') + "\n" + QByteArray(20, 'y') << qsizetype(20);
        // Two steps cover bytes 0 to 31, which leaves bytes 32 and 33 for the rest.
        QTest::newRow("in the rest after the steps") << QByteArray(33, 'x') + "\r" << qsizetype(33);
        // The position decides, not the order of the arguments: the colon at 17 wins over the
        // backslash at 18.
        QTest::newRow("two, the first counts") << QByteArray(17, 'x') + ":\\" << qsizetype(17);
        // The last letter takes two bytes, both above 127, so the length is 5.
        QTest::newRow("beyond ASCII is none") << QByteArray("caf\xc3\xa9") << qsizetype(5);
    }

    void findsTheFirstOfFourBytes()
    {
        QFETCH(QByteArray, text);
        QFETCH(qsizetype, expected);
        QCOMPARE(indexOfAnyOf4(text, '\\', ':', '\n', '\r'), expected);
    }

    // The same places as QByteArrayView::indexOf() of one byte, from every start, before, inside and past the text.
    void findsAByteAsIndexOf_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<char>("byte");
        QTest::newRow("empty") << QByteArray() << ':';
        QTest::newRow("absent") << QByteArray("proto") << ':';
        QTest::newRow("at the start and later") << QByteArray(":ab:c") << ':';
        QTest::newRow("last") << QByteArray("destination\n") << '\n';
        // The explicit length keeps the bytes after the first NUL, where a plain literal would end
        // at "ab".
        QTest::newRow("a NUL") << QByteArray("ab\0cd\0", 6) << '\0';
    }

    void findsAByteAsIndexOf()
    {
        QFETCH(QByteArray, text);
        QFETCH(char, byte);
        // Negative starts count from the end, so for "proto" the loop runs from -7 to 7 and passes
        // both ends by two.
        for (qsizetype from = -text.size() - 2; from <= text.size() + 2; ++from)
            QCOMPARE(indexOfByte(text, byte, from), QByteArrayView(text).indexOf(byte, from));
    }

    // The same numbers, and the same refusals, as QByteArray::toLongLong().
    void readsDecimalsAsTheConversion_data()
    {
        QTest::addColumn<QByteArray>("text");
        // The long numbers stand on both sides of the qint64 limits: ...807 fits and ...808 does
        // not, while -...808 fits and -...809 does not.
        for (const char* text : { "12", " 12 ", "\t7\n", "+5", "-3", "0", "007", "", " ", "1a", "a1", "0x10", "1 2", "+",
                 "-", "9223372036854775807", "9223372036854775808", "-9223372036854775808", "-9223372036854775809",
                 "99999999999999999999" })
            QTest::newRow(text) << QByteArray(text);
    }

    void readsDecimalsAsTheConversion()
    {
        QFETCH(QByteArray, text);
        bool ok = false;
        const qlonglong converted = text.toLongLong(&ok);
        const std::optional<qint64> parsed = parseDecimal(text);
        QCOMPARE(parsed.has_value(), ok);
        if (ok)
            QCOMPARE(*parsed, converted);
    }
};

QTEST_GUILESS_MAIN(TestByteScan)
#include "tst_byte_scan.moc"
