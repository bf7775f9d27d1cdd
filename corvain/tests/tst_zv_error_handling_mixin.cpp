/*
 * Checks which errors given to ZVErrorHandlingMixin::doReportErrorResult reach the local bus as
 * fatal-error events, and with what message and details. Setup registers a new bus and subscribes
 * a recorder that copies what arrives into two lists. A test then starts a report, lets the event
 * loop run and compares the lists, because both the returned future and the event complete later
 * than the call. A table covers the choice between reporting and staying silent; two further tests
 * cover a supplied stack trace and a null error.
 */
#include "timer_waits.h"
#include "core/mixins/zv_error_handling_mixin.h"

#include "core/providers/customer_rule_bases.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/unreached_reply.h"

#include <QTest>

#include <stdexcept>

using ErrorFactory = std::function<std::exception_ptr()>;
// QTest keeps table cells by meta type, which is what lets a std::function be a column.
Q_DECLARE_METATYPE(ErrorFactory)

class TstZVErrorHandlingMixin : public QObject
{
    Q_OBJECT

private:
    // Not owned: the unique_ptr goes to the registry. Use it only between init() and cleanup().
    LocalApiEventBus* m_bus = nullptr;
    // Filled together with m_details, so the same index in both lists belongs to one event.
    QStringList m_fatal;
    QStringList m_details;

    // Wraps the parsed reply in an exception_ptr without throwing it.
    static std::exception_ptr reply(const char* json)
    {
        return std::make_exception_ptr(ErrorResult(JsonObjectV2::fromJsonString(QString::fromUtf8(json))));
    }

private slots:
    void init()
    {
        // QtTest runs init() before every table row too, so no row sees messages recorded by an
        // earlier one.
        ServiceRegistry::reset();
        m_fatal.clear();
        m_details.clear();
        m_bus = ServiceRegistry::registerSingleton<LocalApiEventBus>(std::make_unique<LocalApiEventBus>());
        m_bus->ErrorEventHandling.OnFatalError(this, "fatal", [this](const FatalErrorEvent& event) {
            m_fatal << event.message;
            // Missing details are stored as an empty string, which keeps the lists equally long
            // and makes a later check on the text fail instead of being skipped.
            m_details << event.details.value_or(QString());
        });
    }
    void cleanup() { ServiceRegistry::reset(); }

    // An empty "reported" list means the error must stay silent.
    void decisionTable_data()
    {
        QTest::addColumn<ErrorFactory>("error");
        QTest::addColumn<QStringList>("reported");

        QTest::newRow("unavailable answer") << ErrorFactory([] {
            return reply("{\"status\":\"unavailable\",\"result\":{\"message\":\"no such record\"}}");
        }) << QStringList();
        QTest::newRow("failed answer with a text result")
            << ErrorFactory([] { return reply("{\"status\":\"error\",\"result\":\"disk full\"}"); })
            << QStringList { "disk full" };
        // An object result is expected as its compact JSON text, not as the inner message
        // "denied".
        QTest::newRow("failed answer with an object result")
            << ErrorFactory([] { return reply("{\"status\":\"error\",\"result\":{\"message\":\"denied\"}}"); })
            << QStringList { "{\"message\":\"denied\"}" };
        // The JSON has the same shape as the "disk full" row; being built through
        // ErrorResult::cancelled is what sets this one apart.
        QTest::newRow("request cancelled on purpose") << ErrorFactory([] {
            return std::make_exception_ptr(ErrorResult::cancelled(
                JsonObjectV2::fromJsonString(QStringLiteral("{\"status\":\"error\",\"result\":\"cancelled\"}"))));
        }) << QStringList();
        QTest::newRow("request not sent without a connection") << ErrorFactory([] {
            return std::make_exception_ptr(
                ErrorResult::fromJson(UnreachedReply::make(QStringLiteral("Not connected: the request was not sent"))));
        }) << QStringList();
        // Told by the screens that wait for it, not reported for every call the connection took.
        QTest::newRow("answer the connection lost") << ErrorFactory([] {
            return std::make_exception_ptr(ErrorResult::fromJson(
                UnreachedReply::makeLost(QStringLiteral("Connection closed before the reply arrived"))));
        }) << QStringList();
        QTest::newRow("validation that could not be done") << ErrorFactory([] {
            return std::make_exception_ptr(ValidationFailure(DatabaseObject(), QStringLiteral("rules not found")));
        }) << QStringList { "rules not found" };
        // With neither status nor result in the reply, the error still has to be reported, with
        // the text "null".
        QTest::newRow("no reply at all") << ErrorFactory([] { return reply("{}"); }) << QStringList { "null" };
        QTest::newRow("message exception")
            << ErrorFactory([] { return std::make_exception_ptr(MessageException(QStringLiteral("bad input"))); })
            << QStringList { "bad input" };
        QTest::newRow("other exception") << ErrorFactory([] {
            return std::make_exception_ptr(std::runtime_error("broken"));
        }) << QStringList { "broken" };
        // An int does not derive from std::exception and has no text to read, so a fixed message
        // is expected.
        QTest::newRow("any thrown value")
            << ErrorFactory([] { return std::make_exception_ptr(42); }) << QStringList { "Unknown error" };
    }

    void decisionTable()
    {
        QFETCH(ErrorFactory, error);
        QFETCH(QStringList, reported);
        QFuture<void> done = ZVErrorHandlingMixin::doReportErrorResult(error());
        // Made later, after the caller has gone on.
        QVERIFY(!done.isFinished());
        QVERIFY(QTest::qWaitFor([&] { return done.isFinished(); }, 2000));
        // The bus delivers after the firing code returns; a report that fired has arrived by now.
        QVERIFY(timerAfter(0));
        // For silent rows this compares two empty lists and passes at once, so only the wait above
        // gives an unwanted event time to show up.
        QTRY_COMPARE(m_fatal, reported);
        // No stack trace was passed, so the details must name the calling function. Renaming this
        // test means changing the string as well.
        for (const QString& details : std::as_const(m_details))
            QVERIFY2(details.contains(QLatin1String("decisionTable")), qPrintable(details));
    }

    void givenStackTraceIsTheDetails()
    {
        ZVErrorHandlingMixin::doReportErrorResult(
            std::make_exception_ptr(MessageException(QStringLiteral("x"))), QStringLiteral("#0 Here.there"));
        // Returns from the test if nothing arrives, so first() below is not reached on an empty
        // list.
        QTRY_COMPARE(m_details.size(), 1);
        QCOMPARE(m_details.first().trimmed(), QStringLiteral("#0 Here.there"));
    }

    // A null exception_ptr must still end the future with a failure, a MessageException with an
    // empty message, while the bus stays quiet.
    void absentErrorReportsNothingAndFails()
    {
        QFuture<void> done = ZVErrorHandlingMixin::doReportErrorResult(nullptr);
        QVERIFY(QTest::qWaitFor([&] { return done.isFinished(); }, 2000));
        bool failed = false;
        try {
            // Rethrows the exception stored in the future; if there is none, failed stays false.
            done.waitForFinished();
        } catch (const MessageException& exception) {
            failed = exception.message().isEmpty();
        }
        QVERIFY(failed);
        QVERIFY(timerAfter(0));
        QVERIFY(m_fatal.isEmpty());
    }
};

// Supplies a QCoreApplication without a GUI, whose event loop the waits above depend on.
QTEST_GUILESS_MAIN(TstZVErrorHandlingMixin)
#include "tst_zv_error_handling_mixin.moc"
