/*
 * Checks that log lines carry the name of the method that logged them. A small class in a
 * namespace calls the mixin's logging methods, and a message handler collects what reaches the
 * "Sample" category in one shared list, which the tests compare with the expected level and text.
 * Two further tests skip logging and pass signature and stack trace texts straight to the mixin's
 * static parsers. The list, the filter rules and the handler are process-wide, so they are set up
 * again before each data row.
 */
#include "pkg_core/mixins/zv_tracer_mixin.h"

#include <QTest>

// The name must match the filter rules and the comparison in collectSampleLines; with a different
// name the tests would collect nothing.
Q_LOGGING_CATEGORY(lcSample, "Sample")

namespace {

struct Line
{
    QtMsgType type;
    QString text;
};

// At file scope because a Qt message handler is a plain function pointer and cannot carry state of
// its own.
QList<Line> s_lines;

void collectSampleLines(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Messages of other categories are dropped, not passed on to the previous handler, so they
    // cannot upset the line counts.
    if (qstrcmp(context.category, "Sample") == 0)
        s_lines.append({ type, message });
}

} // namespace

namespace shop {

class Sample : public ZVTracerMixin
{
public:
    void refresh() { trace(lcSample()); }
    void refreshWith(const QString& message) { trace(lcSample(), message); }
    void load() { finest(lcSample(), QStringLiteral("m")); }
    void configure() { config(lcSample()); }
    void fail() { warning(lcSample(), QStringLiteral("lost")); }
    void outer() { logForCaller(); }
    // The default argument is evaluated where the call is written, so a call from outer() passes
    // outer's location. Handing it on to config() makes the line read "Sample.outer(state)"
    // instead of naming logForCaller.
    void logForCaller(const std::source_location& caller = std::source_location::current())
    {
        config(lcSample(), QStringLiteral("state"), caller);
    }
    void fromLambda()
    {
        const auto log = [this] { trace(lcSample()); };
        log();
    }
};

} // namespace shop

class TestZVTracerMixin : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void logsTheCallingMethod_data();
    void logsTheCallingMethod();
    void levelOffLogsNothing();
    void contextName_data();
    void contextName();
    void contextOfApp_data();
    void contextOfApp();

private:
    QtMessageHandler m_previousHandler = nullptr;
};

void TestZVTracerMixin::init()
{
    s_lines.clear();
    // Needed for every row, since levelOffLogsNothing leaves its own rules behind and cleanup()
    // does not undo them.
    QLoggingCategory::setFilterRules(QStringLiteral("Sample.debug=true\nSample.info=true\nSample.warning=true"));
    m_previousHandler = qInstallMessageHandler(collectSampleLines);
}

void TestZVTracerMixin::cleanup()
{
    qInstallMessageHandler(m_previousHandler);
}

void TestZVTracerMixin::logsTheCallingMethod_data()
{
    // The index of a case in the switch of logsTheCallingMethod; change both together. An index
    // without a case logs nothing and fails the size check.
    QTest::addColumn<int>("call");
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("text");
    QTest::newRow("trace") << 0 << int(QtInfoMsg) << "Sample.refresh";
    QTest::newRow("trace with message") << 1 << int(QtInfoMsg) << "Sample.refreshWith(m)";
    // An empty message still prints its parentheses, unlike the call without a message in the
    // first row.
    QTest::newRow("trace with empty message") << 2 << int(QtInfoMsg) << "Sample.refreshWith()";
    QTest::newRow("finest") << 3 << int(QtDebugMsg) << "Sample.load(m)";
    QTest::newRow("config") << 4 << int(QtDebugMsg) << "Sample.configure";
    QTest::newRow("warning") << 5 << int(QtWarningMsg) << "Sample.fail(lost)";
    QTest::newRow("config for the caller's caller") << 6 << int(QtDebugMsg) << "Sample.outer(state)";
    QTest::newRow("inside a lambda") << 7 << int(QtInfoMsg) << "Sample.fromLambda";
}

void TestZVTracerMixin::logsTheCallingMethod()
{
    QFETCH(int, call);
    QFETCH(int, type);
    QFETCH(QString, text);
    shop::Sample sample;
    switch (call) {
    case 0:
        sample.refresh();
        break;
    case 1:
        sample.refreshWith(QStringLiteral("m"));
        break;
    case 2:
        sample.refreshWith(QString());
        break;
    case 3:
        sample.load();
        break;
    case 4:
        sample.configure();
        break;
    case 5:
        sample.fail();
        break;
    case 6:
        sample.outer();
        break;
    case 7:
        sample.fromLambda();
        break;
    }
    // Must come first: QCOMPARE returns from the test on failure, so an empty list is never
    // indexed below.
    QCOMPARE(s_lines.size(), 1);
    QCOMPARE(int(s_lines[0].type), type);
    QCOMPARE(s_lines[0].text, text);
}

void TestZVTracerMixin::levelOffLogsNothing()
{
    // the program's root level is WARNING
    QLoggingCategory::setFilterRules(QStringLiteral("Sample.debug=false\nSample.info=false"));
    shop::Sample sample;
    sample.refresh();
    sample.refreshWith(QStringLiteral("m"));
    sample.load();
    sample.configure();
    QVERIFY(s_lines.isEmpty());
    // The new rules replace those of init() and leave warnings at their default, which is on. This
    // one line shows that the handler still collects, so the empty list above is due to the
    // levels.
    sample.fail();
    QCOMPARE(s_lines.size(), 1);
}

void TestZVTracerMixin::contextName_data()
{
    QTest::addColumn<QString>("signature");
    QTest::addColumn<QString>("name");
    QTest::newRow("method") << "void Sample::refresh()"
                            << "Sample.refresh";
    QTest::newRow("namespaces dropped") << "void a::b::Sample::refresh(int, const QString&) const"
                                        << "Sample.refresh";
    QTest::newRow("static") << "static Sample* Sample::make()"
                            << "Sample.make";
    QTest::newRow("virtual") << "virtual void Sample::refresh()"
                             << "Sample.refresh";
    QTest::newRow("constructor") << "Sample::Sample(QObject*)"
                                 << "Sample.Sample";
    // The return type itself holds blanks, a comma and "::", so neither the first blank nor the
    // first "::" marks the start of the name.
    QTest::newRow("templated return type") << "QList<std::pair<int, int> > Sample::pairs() const"
                                           << "Sample.pairs";
    QTest::newRow("class template") << "void Store<T>::refresh() [with T = int]"
                                    << "Store.refresh";
    QTest::newRow("lambda") << "Sample::refresh()::<lambda(int)>"
                            << "Sample.refresh";
    QTest::newRow("anonymous namespace") << "void {anonymous}::Sample::refresh()"
                                         << "Sample.refresh";
    // The first parentheses belong to the name; only the argument list after them is cut.
    QTest::newRow("call operator") << "void Sample::operator()(int)"
                                   << "Sample.operator()";
    QTest::newRow("free function") << "void helper()"
                                   << "helper";
    QTest::newRow("empty") << ""
                           << "<unknown>";
}

void TestZVTracerMixin::contextName()
{
    QFETCH(QString, signature);
    QFETCH(QString, name);
    QCOMPARE(ZVTracerMixin::contextName(signature), name);
}

void TestZVTracerMixin::contextOfApp_data()
{
    // Three lines that each end in a newline split into four pieces, the last one empty. Skip
    // counts from 0, so 1 is Sample.refresh, 3 the empty piece and 4 past the end.
    const QString trace = QStringLiteral("#0      ZVTracerMixin.trace (package:core/zv_tracer_mixin.dart:12:5)\n"
                                         "#1      Sample.refresh (package:app/sample.dart:40:7)\n"
                                         "#2      Sample.outer (package:app/sample.dart:30:3)\n");
    QTest::addColumn<QString>("stackTrace");
    QTest::addColumn<int>("skip");
    QTest::addColumn<QString>("name");
    QTest::newRow("direct caller") << trace << 1 << "Sample.refresh";
    QTest::newRow("caller's caller") << trace << 2 << "Sample.outer";
    QTest::newRow("the trailing empty line") << trace << 3 << "<unknown>";
    QTest::newRow("beyond the trace") << trace << 4 << "<unknown>";
    QTest::newRow("single line") << "#0      ZVTracerMixin.trace (x.dart:1:1)" << 1 << "<unknown>";
    QTest::newRow("one word") << "#0 a\nframe" << 1 << "<unknown>";
    // The expected names fit the last word but one of a line: "#1" here, the method in a full
    // frame, and nothing in a line of one word.
    QTest::newRow("two words") << "#0 a\n#1 b" << 1 << "#1";
}

void TestZVTracerMixin::contextOfApp()
{
    QFETCH(QString, stackTrace);
    QFETCH(int, skip);
    QFETCH(QString, name);
    QCOMPARE(ZVTracerMixin::contextOfApp(stackTrace, skip), name);
}

QTEST_GUILESS_MAIN(TestZVTracerMixin)
#include "tst_zv_tracer_mixin.moc"
