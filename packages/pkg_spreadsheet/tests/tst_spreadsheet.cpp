/*
 * Checks toName() against a table of column numbers and expected letters, with one run of
 * columnNames() for each row that columnNames_data() adds. Pairs such as 26 and 27 or 702 and 703
 * sit on both sides of a change in length.
 */
#include "pkg_spreadsheet/spreadsheet.h"

#include <QTest>

class TestSpreadsheet : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void columnNames_data()
    {
        QTest::addColumn<qint64>("column");
        QTest::addColumn<QString>("name");
        QTest::newRow("negative") << qint64(-5) << QString();
        QTest::newRow("zero") << qint64(0) << QString();
        QTest::newRow("first") << qint64(1) << QStringLiteral("A");
        QTest::newRow("last single letter") << qint64(26) << QStringLiteral("Z");
        QTest::newRow("first of two") << qint64(27) << QStringLiteral("AA");
        QTest::newRow("Z as last letter") << qint64(52) << QStringLiteral("AZ");
        // 52 % 26 is 0, so the last letter is A, and 52 / 26 leaves 2, B; for column 52 above, 51
        // / 26 leaves 1, A.
        QTest::newRow("carry into first letter") << qint64(53) << QStringLiteral("BA");
        QTest::newRow("last of two") << qint64(702) << QStringLiteral("ZZ");
        QTest::newRow("first of three") << qint64(703) << QStringLiteral("AAA");
        QTest::newRow("largest column of common sheets") << qint64(16384) << QStringLiteral("XFD");
    }

    void columnNames()
    {
        QFETCH(qint64, column);
        QFETCH(QString, name);
        QCOMPARE(Spreadsheet::toName(column), name);
    }
};

QTEST_GUILESS_MAIN(TestSpreadsheet)
#include "tst_spreadsheet.moc"
