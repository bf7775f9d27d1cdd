/*
 * Pins down the texts that the severities and NotImplementedException produce, and the order of
 * the severities. Code that compares severities with < depends on the order of the enumerators, so
 * a new one has to be put at its rank.
 */
#include "pkg_core/enums/error_severity.h"
#include "pkg_core/exceptions/not_implemented_exception.h"

#include <QTest>

class TestCoreSmallTypes : public QObject
{
    Q_OBJECT

private slots:
    void errorSeverityText_data();
    void errorSeverityText();
    void notImplementedText();
};

void TestCoreSmallTypes::errorSeverityText_data()
{
    QTest::addColumn<ErrorSeverity>("severity");
    QTest::addColumn<QString>("text");
    // The text carries the type name and a dot before the value, not the bare "ok".
    QTest::newRow("ok") << ErrorSeverity::ok << "ErrorSeverity.ok";
    QTest::newRow("info") << ErrorSeverity::info << "ErrorSeverity.info";
    QTest::newRow("warning") << ErrorSeverity::warning << "ErrorSeverity.warning";
    QTest::newRow("error") << ErrorSeverity::error << "ErrorSeverity.error";
}

void TestCoreSmallTypes::errorSeverityText()
{
    QFETCH(ErrorSeverity, severity);
    QFETCH(QString, text);
    QCOMPARE(toString(severity), text);
    // the order is part of the contract: ok < info < warning < error
    QVERIFY(ErrorSeverity::ok < ErrorSeverity::info && ErrorSeverity::warning < ErrorSeverity::error);
}

void TestCoreSmallTypes::notImplementedText()
{
    // Without a message the text says null instead of leaving the place empty.
    QCOMPARE(NotImplementedException().toString(), QStringLiteral("NotImplementedException: message=null"));
    const NotImplementedException withMessage(QStringLiteral("viewType tile"));
    QCOMPARE(withMessage.toString(), QStringLiteral("NotImplementedException: message=viewType tile"));
    // what() must give the same text as toString(), for handlers that know only what().
    QCOMPARE(QByteArray(withMessage.what()), QByteArray("NotImplementedException: message=viewType tile"));
}

QTEST_GUILESS_MAIN(TestCoreSmallTypes)
#include "tst_core_small_types.moc"
