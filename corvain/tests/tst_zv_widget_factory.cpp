/*
 * Tests a registry that turns a tag into a widget by way of registered creator functions. Three
 * small creators are registered once for the whole run; they write what they were given into the
 * object name of the widget, so a test can read back which creator ran and with what. A message
 * handler gathers what the factory logs, and the table-driven lookups compare it together with the
 * result. The last tests use built-in tags and look into the real widgets behind them.
 */
#include "application/zv_unknown_app.h"
#include "application/zv_unknown_slideout.h"
#include "widgets/json/zv_json_tree_model.h"
#include "widgets/json/zv_json_tree_view.h"
#include "core/factories/zv_widget_factory.h"

#include <QLabel>
#include <QRegularExpression>
#include <QTest>

#include <memory>

namespace {

// At namespace scope because the handler that fills it is a plain function without any context of
// its own.
QStringList s_messages;

// The category pointer may be null, so it is checked before use. Messages of other categories are
// dropped while this handler is installed.
void collect(QtMsgType, const QMessageLogContext& context, const QString& message)
{
    if (context.category && QLatin1String(context.category) == QLatin1String("ZVWidgetFactory"))
        s_messages << message;
}

// The widget has no parent, so whoever receives it must delete it; the tests do so through
// unique_ptr.
QWidget* named(const QString& name)
{
    auto* widget = new QWidget;
    widget->setObjectName(name);
    return widget;
}

} // namespace

class TestZVWidgetFactory : public QObject
{
    Q_OBJECT

private slots:
    // Done once and not in init(), since registrations outlast a single test and a second one for
    // the same tag returns false. The ":with" suffix shows whether parameters reached the creator.
    void initTestCase()
    {
        QVERIFY(ZVWidgetFactory::registerCreator(
            QStringLiteral("zv-test-present"), [](const QString& key, const std::optional<JsonObjectV2>& parameters) {
                return named(QStringLiteral("present:") + key + (parameters ? QStringLiteral(":with") : QString()));
            }));
        QVERIFY(ZVWidgetFactory::registerCreator(
            QStringLiteral("zv-test-fallback"), [](const QString& key, const std::optional<JsonObjectV2>&) {
                return named(QStringLiteral("fallback:") + key);
            }));
        QVERIFY(ZVWidgetFactory::registerCreator(QStringLiteral("zv-test-nothing"),
            [](const QString&, const std::optional<JsonObjectV2>&) { return nullptr; }));
    }

    // Runs before each data row, so a row sees only its own messages. The rule makes sure that
    // critical messages of the factory's category reach the handler.
    void init()
    {
        s_messages.clear();
        qInstallMessageHandler(collect);
        QLoggingCategory::setFilterRules(QStringLiteral("ZVWidgetFactory.critical=true"));
    }

    void cleanup() { qInstallMessageHandler(nullptr); }

    // An empty "made" stands for no widget at all. The fallback is used when the tag is not
    // registered, not when a creator returns null, as the last row shows. If both tags are
    // unknown, only the fallback's is logged.
    void create_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("fallback");
        QTest::addColumn<QString>("made");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("registered, made with the key and no parameters") << "zv-test-present"
                                                                         << "zv-test-fallback"
                                                                         << "present:k" << QStringList();
        QTest::newRow("unregistered with a fallback: the fallback's, silently") << "zv-test-missing"
                                                                                << "zv-test-fallback"
                                                                                << "fallback:k" << QStringList();
        QTest::newRow("unregistered without a fallback") << "zv-test-missing"
                                                         << ""
                                                         << "" << QStringList { "No component for zv-test-missing" };
        QTest::newRow("a missing fallback is reported under its own tag")
            << "zv-test-missing"
            << "zv-test-gone"
            << "" << QStringList { "No component for zv-test-gone" };
        QTest::newRow("empty tag: nothing, silently") << ""
                                                      << ""
                                                      << "" << QStringList();
        QTest::newRow("a creator that gives nothing") << "zv-test-nothing"
                                                      << "zv-test-fallback"
                                                      << "" << QStringList();
    }

    void create()
    {
        QFETCH(QString, tag);
        QFETCH(QString, fallback);
        QFETCH(QString, made);
        QFETCH(QStringList, logged);
        std::unique_ptr<QWidget> component(ZVWidgetFactory().create(tag, QStringLiteral("k"), fallback));
        // A null component is mapped to an empty string, so that rows with and without a widget
        // share one comparison.
        QCOMPARE(component ? component->objectName() : QString(), made);
        QCOMPARE(s_messages, logged);
    }

    void factory_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QStringList>("logged");
        QTest::newRow("registered") << "zv-test-present" << true << QStringList();
        QTest::newRow("unregistered") << "zv-nope" << false << QStringList { "No component for zv-nope" };
        QTest::newRow("empty") << "" << false << QStringList();
    }

    void factory()
    {
        QFETCH(QString, tag);
        QFETCH(bool, present);
        QFETCH(QStringList, logged);
        const ZVWidgetFactory registry;
        const auto creator = registry.factory(tag);
        QCOMPARE(creator.has_value(), present);
        // The messages are compared after this call as well: an unknown tag gives one entry for
        // both lookups, so this one logs nothing.
        QCOMPARE(registry._contains(tag), present);
        QCOMPARE(s_messages, logged);
        if (creator) {
            // Called directly with a key and an empty parameter object, which gives
            // "present:key:with". An empty object still counts as parameters, unlike an absent
            // one.
            std::unique_ptr<QWidget> component((*creator)(QStringLiteral("key"), JsonObjectV2()));
            QCOMPARE(component->objectName(), QStringLiteral("present:key:with"));
        }
    }

    void secondRegistrationRefused()
    {
        QVERIFY(!ZVWidgetFactory::registerCreator(QStringLiteral("zv-test-present"),
            [](const QString&, const std::optional<JsonObjectV2>&) { return named(QStringLiteral("second")); }));
        // The first creator stays in place after the refusal. Without a key argument the creator
        // receives an empty one, so the name ends right after the colon.
        std::unique_ptr<QWidget> component(ZVWidgetFactory().create(QStringLiteral("zv-test-present")));
        QCOMPARE(component->objectName(), QStringLiteral("present:"));
    }

    // The leading "ZV" stays together as "zv", and each capital after it starts a new word, even
    // directly after another: "EMail" becomes "e-mail".
    void tagOf_data()
    {
        QTest::addColumn<QString>("className");
        QTest::addColumn<QString>("tag");
        QTest::newRow("application") << "ZVFileSystemApp"
                                     << "zv-file-system-app";
        QTest::newRow("single-letter word") << "ZVMetadataEditorEMailInput"
                                            << "zv-metadata-editor-e-mail-input";
        QTest::newRow("edition scaffold") << "ZVMorveltScaffold"
                                          << "zv-morvelt-scaffold";
    }

    void tagOf()
    {
        QFETCH(QString, className);
        QFETCH(QString, tag);
        QCOMPARE(ZVWidgetFactory::tagOf(className), tag);
    }

    // The class names come from the meta objects, so renaming a class without changing its
    // registered tag makes this fail. Neither tag is registered by this test class.
    void builtInTagsFollowTheirClassNames()
    {
        const QStringList tags = ZVWidgetFactory::tags();
        QVERIFY(
            tags.indexOf(ZVWidgetFactory::tagOf(QString::fromLatin1(ZVUnknownApp::staticMetaObject.className()))) >= 0);
        QVERIFY(
            tags.indexOf(ZVWidgetFactory::tagOf(QString::fromLatin1(ZVUnknownSlideout::staticMetaObject.className())))
            >= 0);
    }

    void unknownAppCaptionFollowsLocale()
    {
        std::unique_ptr<QWidget> app(ZVWidgetFactory().create(QStringLiteral("zv-unknown-app"), QStringLiteral("u1")));
        QVERIFY(app);
        QCOMPARE(app->objectName(), QStringLiteral("u1"));
        auto* caption = app->findChild<QLabel*>(QStringLiteral("caption"));
        // The caption is read right after the locale is set, without running an event loop, so the
        // widget has to update its text during the call.
        app->setLocale(QLocale(QStringLiteral("en_US")));
        QCOMPARE(caption->text(), QStringLiteral("Unknown application"));
        app->setLocale(QLocale(QStringLiteral("nl_NL")));
        QCOMPARE(caption->text(), QStringLiteral("Onbekende applicatie"));
    }

    // The payload is passed as text. Text that is not JSON must end up as an empty object, not as
    // an error or a missing entry.
    void unknownSlideoutShowsPayload_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("shown");
        QTest::newRow("JSON object, nested") << "{\"a\":1,\"b\":[2]}" << "{\"a\":1,\"b\":[2]}";
        QTest::newRow("no JSON, an empty object") << "not json" << "{}";
    }

    void unknownSlideoutShowsPayload()
    {
        QFETCH(QString, payload);
        QFETCH(QString, shown);
        JsonObjectV2 info;
        info.put(QStringLiteral("payload"), JsonValue(payload));
        // The creator is fetched and called directly, so that the parameter object can be handed
        // over with the key.
        const auto creator = ZVWidgetFactory().factory(QStringLiteral("zv-unknown-slideout"));
        QVERIFY(creator);
        std::unique_ptr<QWidget> slideout((*creator)(QStringLiteral("s1"), info));
        // Only a typed view of the widget; the unique_ptr keeps ownership. The cast also proves
        // that the tag leads to the expected class.
        auto* typed = qobject_cast<ZVUnknownSlideout*>(slideout.get());
        QVERIFY(typed);
        // Reads the data from the model behind the tree, so the check does not depend on how the
        // tree paints or expands it.
        QCOMPARE(typed->tree()->jsonModel()->json().getJsonObject(QStringLiteral("payload")).toString(), shown);
    }
};

// Widgets need an application object before they are created, and this macro sets one up before it
// runs the tests.
QTEST_MAIN(TestZVWidgetFactory)
#include "tst_zv_widget_factory.moc"
