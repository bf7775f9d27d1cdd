/*
 * Checks how JSON is shown as a tree, first on the model alone and then in the slideouts that put
 * a record in one. launch() builds the parameters a slideout is opened with, and rows() flattens a
 * model to text so that a whole tree can be compared at once. A fresh event bus is registered
 * before every test, because closing a slideout is reported over it. Nothing is loaded from a
 * server: each payload is written out in the test.
 */
#include "timer_waits.h"
// The JSON tree and the side panels that show a record in it, without a server.
#include "application/zv_unknown_slideout.h"
#include "base/slideouts/zv_batch_job_record_viewer_slideout.h"
#include "base/slideouts/zv_log_entry_record_viewer_slideout.h"
#include "core/factories/zv_widget_factory.h"
#include "core/io/local_event_bus.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/json/zv_json_tree_model.h"
#include "widgets/json/zv_json_tree_view.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QAbstractItemModelTester>
#include <QLabel>
#include <QTest>

#include <memory>

// Lets a JsonValue travel through a test data column, from addColumn to QFETCH.
Q_DECLARE_METATYPE(JsonValue)

namespace {

// The start parameters of a slideout. The componentId is fixed at "viewer-1", which the tests look
// for again in the stop event and in the shown parameters. The tag stays the same whichever
// slideout is constructed.
JsonObjectV2 launch(const JsonValue& payload, bool fullWidth = false)
{
    JsonObjectV2 info;
    info.put(QStringLiteral("componentId"), QStringLiteral("viewer-1"));
    info.put(QStringLiteral("componentTag"), QStringLiteral("zv-log-entry-record-viewer-slideout"));
    info.put(QStringLiteral("modal"), false);
    info.put(QStringLiteral("fullWidth"), fullWidth);
    info.put(QStringLiteral("payload"), payload);
    return info;
}

// The rows below parent as "key=value" lines, depth first.
QStringList rows(const QAbstractItemModel& model, const QModelIndex& parent = {}, const QString& indent = {})
{
    QStringList lines;
    for (int row = 0; row < model.rowCount(parent); ++row) {
        const QModelIndex key = model.index(row, ZVJsonTreeModel::KeyColumn, parent);
        // For {"a":[7]} this gives "a=[1]" and then, one level deeper, "  0=7": a container shows
        // its number of children, and list items use their index as key.
        lines << indent + key.data().toString() + u'=' + model.index(row, ZVJsonTreeModel::ValueColumn, parent).data().toString();
        // Children hang under the index of the key column, so that index is passed on as parent
        // and not the one of the value column.
        lines << rows(model, key, indent + QStringLiteral("  "));
    }
    return lines;
}

} // namespace

class TstJsonViewers : public QObject
{
    Q_OBJECT

    std::unique_ptr<QWidget> m_window;

private slots:
    void init()
    {
        // Whatever an earlier test registered goes first, then the bus is put in place before any
        // slideout is constructed.
        ServiceRegistry::reset();
        ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
        m_window = std::make_unique<QWidget>();
        m_window->resize(1400, 700);
    }

    void cleanup()
    {
        // Widgets are destroyed while the event bus is still registered, in case they use it on
        // their way out.
        m_window.reset();
        ServiceRegistry::reset();
    }

    void treeShowsValuesAsWritten()
    {
        ZVJsonTreeModel model;
        // Watches the model through its signals and fails the test when rows are announced
        // wrongly. It is created before the first setJson(), so each replacement below is checked
        // too.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setJson(JsonObjectV2::fromJsonString(QStringLiteral(
            "{\"z\":5,\"a\":5.0,\"text\":\"say 'hi'\",\"none\":null,\"on\":true,\"list\":[1,{\"k\":\"v\"}],\"map\":{\"b\":2,\"a\":1},\"empty\":{}}")));
        // Keys keep their order, integers and reals stay apart.
        QCOMPARE(rows(model),
            QStringList({ "z=5", "a=5.0", "text=\"say 'hi'\"", "none=null", "on=true", "list=[2]", "  0=1", "  1={1}",
                "    k=\"v\"", "map={2}", "  b=2", "  a=1", "empty={0}" }));
        // A new value replaces the whole tree.
        model.setJson(JsonObjectV2::fromJsonString(QStringLiteral("[true]")));
        QCOMPARE(rows(model), QStringList({ "0=true" }));
        // An empty object leaves no rows at all, while an empty object inside a document keeps its
        // own row, as "empty={0}" shows above.
        model.setJson(JsonObjectV2());
        QCOMPARE(model.rowCount(), 0);
    }

    void viewerDocument_data()
    {
        QTest::addColumn<JsonValue>("payload");
        QTest::addColumn<QString>("document");

        QTest::newRow("record text") << JsonValue(QStringLiteral("{\"@rid\":\"#41:1\",\"log\":\"Login\"}"))
                                     << "{\"@rid\":\"#41:1\",\"log\":\"Login\"}";
        QTest::newRow("record object") << JsonValue(JsonObjectV2::fromJsonString(QStringLiteral("{\"a\":1}"))) << "{\"a\":1}";
        // Text under "payload" is unfolded only when it holds an object. The real number keeps its
        // form: 5.0 does not become 5.
        QTest::newRow("nested payload object text")
            << JsonValue(QStringLiteral("{\"log\":\"x\",\"payload\":\"{\\\"job\\\":\\\"#44:1\\\",\\\"n\\\":5.0}\"}"))
            << "{\"log\":\"x\",\"payload\":{\"job\":\"#44:1\",\"n\":5.0}}";
        QTest::newRow("nested payload list text stays text")
            << JsonValue(QStringLiteral("{\"payload\":\"[1,2]\"}")) << "{\"payload\":\"[1,2]\"}";
        QTest::newRow("nested payload word stays text")
            << JsonValue(QStringLiteral("{\"payload\":\"done\"}")) << "{\"payload\":\"done\"}";
        QTest::newRow("invalid JSON gives an empty tree") << JsonValue(QStringLiteral("{not json")) << "{}";
    }

    void viewerDocument()
    {
        QFETCH(JsonValue, payload);
        QFETCH(QString, document);
        ZVLogEntryRecordViewerSlideout viewer(launch(payload));
        QCOMPARE(viewer.tree()->jsonModel()->json().toString(), document);
        // Both viewers must turn the same payload into the same document, so each row is run
        // through the two of them.
        ZVBatchJobRecordViewerSlideout batch(launch(payload));
        QCOMPARE(batch.tree()->jsonModel()->json().toString(), document);
    }

    void viewerWidth_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::newRow("log entry") << "zv-log-entry-record-viewer-slideout";
        QTest::newRow("batch job") << "zv-batch-job-record-viewer-slideout";
    }

    void viewerWidth()
    {
        QFETCH(QString, tag);
        const auto creator = ZVWidgetFactory().factory(tag);
        QVERIFY(creator);
        auto* narrow = qobject_cast<ZVJsonRecordViewerSlideout*>((*creator)(QString(), launch(QStringLiteral("{}"))));
        QVERIFY(narrow);
        // The factory returned it without a parent. From here the window owns it and deletes it in
        // cleanup().
        narrow->setParent(m_window.get());
        m_window->show();
        ZVExpandContractSlideoutButton* button = narrow->expandButton();
        QVERIFY(button);
        QCOMPARE(button->label(), QStringLiteral("Expand"));
        // The normal width, compared again after expanding and contracting to show that the panel
        // returns to it.
        QCOMPARE(narrow->frame()->targetWidth(), ZVSlideoutScaffold::panelWidth);
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(narrow->isFullWidth());
        QVERIFY(button->isExpanded());
        QCOMPARE(button->label(), QStringLiteral("Contract"));
        QTest::mouseClick(button, Qt::LeftButton);
        QVERIFY(!narrow->isFullWidth());
        QCOMPARE(narrow->frame()->targetWidth(), ZVSlideoutScaffold::panelWidth);

        // Launched full width: no button, the window's width.
        std::unique_ptr<QWidget> wide((*creator)(QString(), launch(QStringLiteral("{}"), true)));
        auto* full = qobject_cast<ZVJsonRecordViewerSlideout*>(wide.get());
        // Full width from the start leaves nothing to expand, so callers must expect a null button
        // here.
        QVERIFY(!full->expandButton());
        QVERIFY(full->isFullWidth());
    }

    void closingStopsOnce()
    {
        // Filled by reference from the handler, so it is declared before the context object and
        // outlives it.
        QStringList stopped;
        QObject context;
        ServiceRegistry::get<LocalEventBus>().ApplicationEventHandling.OnApplicationStop(
            &context, "stop", [&stopped](const ZVApplicationStopEvent& event) { stopped << event.componentId; });
        ZVLogEntryRecordViewerSlideout viewer(launch(QStringLiteral("{}")));
        QTest::mouseClick(viewer.closeButton(), Qt::LeftButton);
        QTRY_COMPARE(stopped, QStringList { QStringLiteral("viewer-1") });
        // Lets the event loop run once more, so a second stop event would have arrived before the
        // count is taken.
        QVERIFY(timerAfter(0));
        QCOMPARE(stopped.size(), 1);
    }

    void unknownSlideoutShowsParameters_data()
    {
        QTest::addColumn<QString>("payload");
        QTest::addColumn<QString>("shownPayload");
        // A record id is not JSON, so the panel shows an empty object in its place.
        QTest::newRow("record id: empty object") << "#31:900" << "{}";
        QTest::newRow("object text: nested") << "{\"a\":[1,2]}" << "{\"a\":[1,2]}";
        QTest::newRow("word: empty object") << "hello" << "{}";
    }

    void unknownSlideoutShowsParameters()
    {
        QFETCH(QString, payload);
        QFETCH(QString, shownPayload);
        ZVUnknownSlideout slideout(launch(payload));
        const JsonObjectV2 shown = slideout.tree()->jsonModel()->json();
        QCOMPARE(shown.getString(QStringLiteral("componentId")), QStringLiteral("viewer-1"));
        // Read as an object from the tree's document: object text must have been parsed, not left
        // as a string.
        QCOMPARE(shown.getJsonObject(QStringLiteral("payload")).toString(), shownPayload);
        // The record an object text holds, else the empty record.
        QCOMPARE(slideout.payload().getString(QStringLiteral("a")).isEmpty(), !payload.startsWith(u'{'));
    }

    void unknownSlideoutWithoutParameters()
    {
        // Created by tag alone, with no parameters, which is a different case from parameters with
        // an unusable payload.
        std::unique_ptr<QWidget> slideout(ZVWidgetFactory().create(QStringLiteral("zv-unknown-slideout")));
        auto* typed = qobject_cast<ZVUnknownSlideout*>(slideout.get());
        QVERIFY(typed);
        // With nothing to show there is no tree, so tree() may be null and the body is a plain
        // label.
        QVERIFY(!typed->tree());
        auto* todo = qobject_cast<QLabel*>(typed->body());
        QVERIFY(todo);
        QCOMPARE(todo->text(), QStringLiteral("TODO"));
        // Even without parameters payload() gives an object, here with a single entry.
        QCOMPARE(typed->payload().toMap()->size(), 1);
    }
};

QTEST_MAIN(TstJsonViewers)
#include "tst_json_viewers.moc"
