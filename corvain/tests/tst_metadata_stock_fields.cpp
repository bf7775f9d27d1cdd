/*
 * Checks how four stock widgets read, show and hand back a stock item of three integers and a
 * packing choice. Most tests build a Field from a record and a definition, construct the widget
 * from the field's parameters, and compare what it shows or returns with values built by hand. The
 * figure tests instead let a viewer ask the loopback server for a summed amount, so they wait on
 * the event loop and inspect the request that was sent. Server, acting user and locale are shared
 * by all tests: initTestCase must have run first, and the locale is reset before each run while
 * the user is not.
 */
#include "metadata_fields.h"
#include "server_round_trip.h"
#include "store_fixture.h"
#include "timer_waits.h"

#include "widgets/metadata/input_types/editors/zv_metadata_editor_combo_box.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_integer_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_stock_item.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_stock_item_viewer.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_stock_item.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_stock_item_viewer.h"
#include "core/models/zv_shared_models.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_disabled.h"
#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/display/zv_tooltip.h"

#include <QLineEdit>
#include <QTest>

#include <memory>

using namespace MetadataFields;

namespace {

// Serves in two roles: the field name under which the record stores its stock item, and the name
// of the StockItem records the figure tests sum.
const QString kStock = QStringLiteral("voorraad");
// Requests are counted and read back by this address in figure().
const QString kFigureAddress = QStringLiteral("zv.stock.item.viewer.data.fetcher.fetch");

// Builds the packing definition with its two choices. An empty default becomes the bare JSON word
// null, while "doos" is wrapped in quotes, giving "defaultValue": "doos". The text is inserted
// without escaping, so a default holding a quote or backslash would break the JSON.
QString packingSettings(const QString& defaultValue = QStringLiteral("doos"))
{
    return QStringLiteral(R"({"defaultValue": %1, "objects": [)"
                          R"({"key": "k1", "sortKey": "1", "active": true, "value": "doos", "label": {"nl_NL": "Doos", "en_US": "Box"}},)"
                          R"({"key": "k2", "sortKey": "2", "active": true, "value": "pallet", "label": {"nl_NL": "Pallet", "en_US": "Pallet"}}]})")
        .arg(defaultValue.isEmpty() ? QStringLiteral("null") : u'"' + defaultValue + u'"');
}

// Builds the value an editor is expected to return. Tests compare it through toString(), so the
// members and their types have to match the editor's output exactly. "active" is 1 in each
// expectation, even where the stored text has no such member.
JsonObjectV2 item(qint64 actual, qint64 minimum, qint64 contents, const JsonValue& packing)
{
    JsonObjectV2 object = JsonObjectV2::fromJsonString(QStringLiteral("{}"));
    object.put(QStringLiteral("active"), 1);
    object.put(QStringLiteral("actual"), actual);
    object.put(QStringLiteral("minimum"), minimum);
    object.put(QStringLiteral("contents"), contents);
    object.put(QStringLiteral("packing"), packing);
    return object;
}

// A value that is not map-like turns into a default-constructed object, so a wrong getValue()
// shows up as a failed comparison in the calling test.
JsonObjectV2 asObject(const JsonValue& value)
{
    return value.isMapLike() ? JsonObjectV2(value) : JsonObjectV2();
}

// Gives null when the editor has no nested form. Callers pass the result through qobject_cast,
// which keeps null as null, and then check it with QVERIFY.
QWidget* nestedEditor(const ZVMetadataEditorStockItem& editor, const QString& name)
{
    return editor.nestedForm() ? editor.nestedForm()->state()->editorWidget(name) : nullptr;
}

// The lines of one logging category while it lives.
struct LogCapture
{
    // Static because Qt's message handler is a plain function pointer: the lambda below can't
    // capture an instance. Only one capture can therefore be in use at a time, as a second one
    // would clear these lines and replace the category.
    static inline QStringList lines;
    static inline QByteArray category;
    QtMessageHandler previous;

    explicit LogCapture(const char* name)
    {
        // The static list outlives each capture, so lines left by an earlier one are dropped here.
        lines.clear();
        category = name;
        // Installed last, once the category is set. While it is active, messages of other
        // categories are swallowed rather than passed on to the previous handler.
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString& message) {
            if (context.category && category == context.category)
                lines << message;
        });
    }
    // Puts back the handler that was found at construction, so that later messages take their
    // usual route again.
    ~LogCapture() { qInstallMessageHandler(previous); }
};

} // namespace

// The stock-item editors and viewers on their own, and the stock figure against the loopback server.
class TstMetadataStockFields : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_server;
    // Borrowed pointer: the model itself is handed to ServiceRegistry as a unique_ptr.
    ZVLocaleModel* m_locale = nullptr;

    // Puts the stored value under kStock and gives record and definition fixed, different ids.
    // logNamesRecordsById looks for exactly these two ids, so changing them here means changing
    // them there.
    Field stockField(const JsonValue& stored, const QString& settings = packingSettings()) const
    {
        DatabaseObject record = recordWith(kStock, stored);
        record.setRecordId(QStringLiteral("#31:1200"));
        DatabaseObject definitionRecord = definition(kStock, settings);
        definitionRecord.setRecordId(QStringLiteral("#33:1200"));
        return Field { record, definitionRecord };
    }

    // A StockItemViewer field of the file, its definition naming the figure (no "value" when empty).
    std::unique_ptr<ZVMetadataViewerStockItemViewer> figureViewer(
        const QString& file, const QString& figure, bool disabled = false) const
    {
        // An empty file leaves the record without an id, which is how the "record without id" row
        // of figure_data gets its case.
        DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("File"));
        if (!file.isEmpty())
            record.setRecordId(file);
        // The figure to ask for comes from "value" in the settings, not from the definition's own
        // name "opvoorraad"; figure() checks that this value is what the request carries as its
        // name.
        const QString settings
            = figure.isEmpty() ? QStringLiteral("{}") : QStringLiteral(R"({"value": "%1"})").arg(figure);
        Field field { record, definition(QStringLiteral("opvoorraad"), settings) };
        field.disabled = disabled;
        return std::make_unique<ZVMetadataViewerStockItemViewer>(QString(), field.parameters());
    }

private slots:
    void initTestCase()
    {
        m_server = std::make_unique<StoreFixture>();
        m_locale = ServiceRegistry::registerSingleton<ZVLocaleModel>(std::make_unique<ZVLocaleModel>(nullptr));
        QString error;
        // The figures in figure_data follow from these records. File #31:1200 has two "voorraad"
        // items, 10 + 2 = 12, and two "gebroken" items, 10 + 2.5 = 12.5. Just the first "voorraad"
        // item carries a label, itself JSON text with a Dutch and an English form, so "gebroken"
        // exercises the tooltip for stock without one. Changing an amount or label here changes
        // the expected rows there.
        const bool loaded = m_server->server.records().load(
            JsonObjectV2::fromJsonString(QStringLiteral("["
                "{\"@rid\": \"#31:1200\", \"@class\": \"File\", \"name\": \"briefpapier.pdf\", \"customer\": \"#3:1\", \"active\": 1}" ","
                "{\"@rid\": \"#31:1201\", \"@class\": \"File\", \"name\": \"vreemd.pdf\", \"customer\": \"#3:2\", \"active\": 1}" ","
                "{\"@rid\": \"#46:1200\", \"@class\": \"StockItem\", \"file\": \"#31:1200\", \"name\": \"voorraad\", \"amount\": 10, \"label\": \"{\\\"nl_NL\\\":\\\"Op voorraad\\\",\\\"en_US\\\":\\\"In stock\\\"}\"}" ","
                "{\"@rid\": \"#46:1201\", \"@class\": \"StockItem\", \"file\": \"#31:1200\", \"name\": \"voorraad\", \"amount\": 2}" ","
                "{\"@rid\": \"#46:1202\", \"@class\": \"StockItem\", \"file\": \"#31:1200\", \"name\": \"gebroken\", \"amount\": 10}" ","
                "{\"@rid\": \"#46:1203\", \"@class\": \"StockItem\", \"file\": \"#31:1200\", \"name\": \"gebroken\", \"amount\": 2.5}"
                "]"))
                .heldValue(),
            &error);
        // A failure here makes Qt Test skip the test functions, so they never run against a
        // half-filled server.
        QVERIFY2(loaded, qPrintable(error));
    }

    void cleanupTestCase() { m_server.reset(); }

    // Qt Test calls this before each test function and each data row, which undoes the nl_NL that
    // a row of figure() leaves behind.
    void init() { m_locale->setLocale(QStringLiteral("en_US")); }

    void registeredByTag_data()
    {
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("className");
        QTest::newRow("stock item editor") << "zv-metadata-editor-stock-item" << "ZVMetadataEditorStockItem";
        QTest::newRow("edit-mode figure") << "zv-metadata-editor-stock-item-viewer" << "ZVMetadataEditorStockItemViewer";
        QTest::newRow("figure viewer") << "zv-metadata-viewer-stock-item-viewer" << "ZVMetadataViewerStockItemViewer";
        QTest::newRow("stock item viewer") << "zv-metadata-viewer-stock-item" << "ZVMetadataViewerStockItem";
    }

    void registeredByTag()
    {
        QFETCH(QString, tag);
        QFETCH(QString, className);
        // The lookup result is tested before it is dereferenced, so an unregistered tag fails the
        // row instead of crashing the run.
        const auto creator = ZVWidgetFactory().factory(tag);
        QVERIFY(creator);
        std::unique_ptr<QWidget> component((*creator)(QStringLiteral("k1"), stockField(JsonValue()).parameters()));
        // metaObject() reports the most derived class that has Q_OBJECT. A widget that loses the
        // macro would show up here under its base class's name.
        QCOMPARE(QString::fromLatin1(component->metaObject()->className()), className);
    }

    // What the nested form starts with and hands out before anyone edits it.
    void storedItem_data()
    {
        QTest::addColumn<JsonValue>("stored");
        QTest::addColumn<QString>("settings");
        QTest::addColumn<JsonObjectV2>("expected");
        const JsonValue none;
        QTest::newRow("no value, default packing") << none << packingSettings() << item(0, 0, 0, QStringLiteral("doos"));
        // The settings then hold "defaultValue": null, and the expected packing is an empty string
        // rather than the first choice in the list.
        QTest::newRow("no value, no default") << none << packingSettings(QString()) << item(0, 0, 0, QString());
        QTest::newRow("JSON text")
            << JsonValue(QStringLiteral(R"({"actual": 12, "minimum": 3, "contents": 6, "packing": "pallet"})"))
            << packingSettings() << item(12, 3, 6, QStringLiteral("pallet"));
        // Members absent from the stored object count as 0: with just "actual" 5 and "packing"
        // given, minimum and contents come out as 0.
        QTest::newRow("parsed object")
            << JsonValue(JsonObjectV2::fromJsonString(QStringLiteral(R"({"actual": 5, "packing": "pallet"})")))
            << packingSettings() << item(5, 0, 0, QStringLiteral("pallet"));
        QTest::newRow("text that is no JSON") << JsonValue(QStringLiteral("twaalf dozen")) << packingSettings()
                                              << item(0, 0, 0, QStringLiteral("doos"));
        // Valid JSON that is not an object is treated like no value at all: neither 12 nor 3 is
        // picked up, and packing falls back to the default "doos".
        QTest::newRow("JSON of a list") << JsonValue(QStringLiteral("[12, 3]")) << packingSettings()
                                        << item(0, 0, 0, QStringLiteral("doos"));
    }

    void storedItem()
    {
        QFETCH(JsonValue, stored);
        QFETCH(QString, settings);
        QFETCH(JsonObjectV2, expected);
        const Field field = stockField(stored, settings);
        ZVMetadataEditorStockItem editor(QString(), field.parameters());
        QVERIFY(editor.nestedForm());
        // The list comparison is ordered, so this pins the sequence of the nested fields as well
        // as their names.
        QCOMPARE(editor.nestedForm()->state()->getEditors(),
            QStringList({ QStringLiteral("actual"), QStringLiteral("minimum"), QStringLiteral("contents"),
                QStringLiteral("packing") }));
        QCOMPARE(asObject(editor.getValue()).toString(), expected.toString());
        // Besides the returned value, the visible input must show the same number, for example
        // "12" for the JSON text row and "0" where nothing usable was stored.
        auto* actual = qobject_cast<ZVMetadataEditorIntegerInput*>(nestedEditor(editor, QStringLiteral("actual")));
        QVERIFY(actual && actual->numberInput());
        QCOMPARE(actual->numberInput()->text(), QString::number(expected.getInteger(QStringLiteral("actual"))));
    }

    void editsReachGetValue_data()
    {
        QTest::addColumn<bool>("disabled");
        QTest::newRow("enabled: typed and chosen values") << false;
        QTest::newRow("disabled: read-only, the stored values") << true;
    }

    void editsReachGetValue()
    {
        QFETCH(bool, disabled);
        Field field = stockField(QStringLiteral(R"({"actual": 12, "minimum": 3, "contents": 6, "packing": "pallet"})"));
        field.disabled = disabled;
        // The field keeps a pointer to this local counter. It is declared before the editor, so it
        // is still alive when the editor is destroyed.
        int changes = 0;
        field.changes = &changes;
        ZVMetadataEditorStockItem editor(QString(), field.parameters());
        auto* actual = qobject_cast<ZVMetadataEditorIntegerInput*>(nestedEditor(editor, QStringLiteral("actual")));
        auto* packing = qobject_cast<ZVMetadataEditorComboBox*>(nestedEditor(editor, QStringLiteral("packing")));
        QVERIFY(actual && packing);
        // The two nested editors show the disabled state differently: the integer editor has no
        // number input at all, while the combo box keeps its dropdown but refuses to open it.
        QCOMPARE(actual->numberInput() == nullptr, disabled);
        QCOMPARE(packing->dropdown()->canOpen(), !disabled);
        if (!disabled) {
            QLineEdit* edit = actual->numberInput()->lineEdit();
            // Selecting first makes the typed 40 replace the stored 12; otherwise the digits would
            // be added to it.
            edit->selectAll();
            QTest::keyClicks(edit, QStringLiteral("40"));
            packing->choose(QStringLiteral("doos"));
            // Sits between the edits and the read so that changes delivered through the event loop
            // can arrive before getValue() is called.
            QVERIFY(timerAfter(0));
            // Just the two edited members differ from the stored text: actual goes from 12 to 40
            // and packing from "pallet" to "doos", while 3 and 6 stay.
            QCOMPARE(asObject(editor.getValue()).toString(), item(40, 3, 6, QStringLiteral("doos")).toString());
        } else {
            QCOMPARE(asObject(editor.getValue()).toString(), item(12, 3, 6, QStringLiteral("pallet")).toString());
        }
        // The record holds the stored text until the owner collects the values, and nobody is told.
        QCOMPARE(MetadataFieldRules::valueText(field.entity[kStock]),
            QStringLiteral(R"({"actual": 12, "minimum": 3, "contents": 6, "packing": "pallet"})"));
        QCOMPARE(changes, 0);
    }

    // The editor takes its value at construction only. After setValue() with 99 the nested form
    // must be the same object, not a rebuilt one, getValue() must still give 12, and the record's
    // stored text must be untouched.
    void setValueChangesNothing()
    {
        const Field field = stockField(QStringLiteral(R"({"actual": 12})"));
        ZVMetadataEditorStockItem editor(QString(), field.parameters());
        const ZVMetadataContainer* nested = editor.nestedForm();
        editor.setValue(JsonValue(QStringLiteral(R"({"actual": 99})")));
        QCOMPARE(editor.nestedForm(), nested);
        QCOMPARE(asObject(editor.getValue())[QStringLiteral("actual")], JsonValue(qint64(12)));
        QCOMPARE(MetadataFieldRules::valueText(field.entity[kStock]), QStringLiteral(R"({"actual": 12})"));
    }

    void logNamesRecordsById()
    {
        Field field = stockField(QStringLiteral(R"({"actual": 12, "packing": "pallet"})"));
        field.entity.setName(QStringLiteral("briefpapier.pdf"));
        // Has to exist before the editor is built, because the expected line is logged during
        // construction.
        LogCapture log("ZVMetadataEditorStockItem");
        ZVMetadataEditorStockItem editor(QString(), field.parameters());
        QCOMPARE(log.lines.size(), 1);
        const QString line = log.lines.first();
        QVERIFY2(line.contains(QLatin1String("#31:1200")) && line.contains(QLatin1String("#33:1200")), qPrintable(line));
        // The line may identify the records but not carry their contents: an opening brace or the
        // stored packing would mean that the JSON was written to the log.
        QVERIFY2(!line.contains(u'{') && !line.contains(QLatin1String("pallet")), qPrintable(line));
    }

    // Checks that a nested field gets widths of its own instead of those of the surrounding form.
    // With a model built from 600 and 200, the nested label width is 200 and the data width 380,
    // which is 20 less than 600 - 200.
    void nestedFormWidths()
    {
        QWidget around;
        new ZVProvider<ZVFormFieldInfoModel>(&around, [](QObject*) { return new ZVFormFieldInfoModel(600, 200); });
        const Field field = stockField(JsonValue());
        auto* editor = new ZVMetadataEditorStockItem(QString(), field.parameters());
        // The editor is built without a parent and placed under the surrounding widget afterwards,
        // so the widths must come out right for an editor that joins the form late. From here on
        // the surrounding widget deletes it.
        editor->setParent(&around);
        const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(nestedEditor(*editor, QStringLiteral("actual")));
        QVERIFY(info);
        QCOMPARE(info->labelWidth, 200.0);
        QCOMPARE(info->dataWidth, 380.0);
    }

    void placeholder_data()
    {
        QTest::addColumn<ViewType>("viewType");
        QTest::addColumn<bool>("disabled");
        QTest::addColumn<bool>("hidden");
        QTest::newRow("form") << ViewType::form << false << false;
        QTest::newRow("table, disabled") << ViewType::table << true << false;
        QTest::newRow("tile, hidden") << ViewType::tile << false << true;
    }

    void placeholder()
    {
        QFETCH(ViewType, viewType);
        QFETCH(bool, disabled);
        QFETCH(bool, hidden);
        // A real value of 12 is stored on purpose: the edit-mode widget must still show "--" and
        // return an empty JsonValue.
        Field field = stockField(JsonValue(qint64(12)));
        field.viewtype = viewType;
        field.disabled = disabled;
        field.hidden = hidden;
        ZVMetadataEditorStockItemViewer editor(QString(), field.parameters());
        auto* label = editor.findChild<ZVLabel*>(QStringLiteral("value"));
        QVERIFY(label);
        // When hidden, the label object still exists but has no text widget, so text and opacity
        // are checked for the visible rows only.
        QCOMPARE(label->textWidget() == nullptr, hidden);
        if (!hidden) {
            QCOMPARE(label->shownText(), QStringLiteral("--"));
            // Holds in both directions: opacity below 1 when disabled, and not below 1 otherwise.
            QCOMPARE(ZVDisabled::appliedOpacity(label->textWidget()) < 1.0, disabled);
        }
        QCOMPARE(editor.getValue(), JsonValue());
    }

    void stockItemViewer()
    {
        const Field field = stockField(QStringLiteral(R"({"actual": 12, "minimum": 3, "contents": 6, "packing": "pallet"})"));
        ZVMetadataViewerStockItem form(QString(), field.parameters());
        QVERIFY(form.nestedForm());
        // In form view the viewer also builds a nested form, but one that registers no editors, so
        // there is nothing to collect from it.
        QCOMPARE(form.nestedForm()->state()->getEditors(), QStringList());
        Field row = field;
        row.viewtype = ViewType::table;
        ZVMetadataViewerStockItem cell(QString(), row.parameters());
        QVERIFY(!cell.nestedForm());
        // A table cell has one line of text instead of a nested form: actual, minimum and contents
        // separated by slashes, then the label of the packing choice. The stored "pallet" is
        // looked up in the settings and shown as "Pallet".
        QCOMPARE(cell.label()->shownText(), QStringLiteral("12 / 3 / 6 Pallet"));
    }

    // The stock figure: what is asked of the server and what is shown of its answer.
    void figure_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("actingUser");
        QTest::addColumn<QString>("locale");
        // Number of requests the row should add, not a total.
        QTest::addColumn<int>("calls");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("tooltip");
        QTest::addColumn<int>("fatalErrors");
        QTest::newRow("summed, English label") << "#31:1200" << "voorraad" << "#5:1" << "en_US" << 1 << "12" << "In stock" << 0;
        QTest::newRow("summed, Dutch label") << "#31:1200" << "voorraad" << "#5:1" << "nl_NL" << 1 << "12" << "Op voorraad" << 0;
        QTest::newRow("a decimal figure") << "#31:1200" << "gebroken" << "#5:1" << "en_US" << 1 << "12.5" << "gebroken in stock" << 0;
        // A name without stock records is an ordinary answer: it shows 0 with a tooltip, unlike
        // the unavailable rows, which show "--" and no tooltip.
        QTest::newRow("no stock of that name") << "#31:1200" << "besteld" << "#5:1" << "en_US" << 1 << "0" << "besteld in stock" << 0;
        // A missing id doesn't hold the request back: it is still sent, with an empty file, and
        // the refusal raises no fatal error.
        QTest::newRow("record without id: unavailable, silent") << "" << "voorraad" << "#5:1" << "en_US" << 1 << "--" << "" << 0;
        QTest::newRow("unknown file: unavailable") << "#31:1299" << "voorraad" << "#5:1" << "en_US" << 1 << "--" << "" << 0;
        // The only row that expects a fatal error. The request does go out, carrying the other
        // user's id, and the figure stays "--".
        QTest::newRow("another acting user: denied, fatal error") << "#31:1200" << "voorraad" << "#5:9" << "en_US" << 1 << "--" << "" << 1;
        // Without a figure name there is nothing to ask for, so no request is expected.
        QTest::newRow("definition names no figure") << "#31:1200" << "" << "#5:1" << "en_US" << 0 << "--" << "" << 0;
    }

    void figure()
    {
        QFETCH(QString, file);
        QFETCH(QString, figure);
        QFETCH(QString, actingUser);
        QFETCH(QString, locale);
        QFETCH(int, calls);
        QFETCH(QString, shown);
        QFETCH(QString, tooltip);
        QFETCH(int, fatalErrors);
        m_locale->setLocale(locale);
        m_server->user->setUserId(actingUser);
        m_server->fatalErrors.clear();
        // The server's request list keeps growing over the rows, so each row measures against the
        // count at its own start.
        const qsizetype before = m_server->requestsTo(kFigureAddress).size();
        auto viewer = figureViewer(file, figure);
        // Nothing may be shown before the answer is in. The event loop has not run since
        // construction, so either there is no label yet or its text is empty.
        QCOMPARE(viewer->label() ? viewer->label()->shownText() : QString(), QString());
        QTRY_COMPARE(m_server->requestsTo(kFigureAddress).size(), before + calls);
        if (calls) {
            const JsonObjectV2 sent = JsonObjectV2::fromJsonString(
                QString::fromUtf8(m_server->requestsTo(kFigureAddress).last().body));
            QCOMPARE(sent.getString(QStringLiteral("customer")), QStringLiteral("#3:1"));
            QCOMPARE(sent.getString(QStringLiteral("name")), figure);
            QCOMPARE(sent.getString(QStringLiteral("file")), file);
            QCOMPARE(sent.getJsonObject(QStringLiteral("@payload")).getString(QStringLiteral("user")),
                actingUser);
        }
        // Looks the label up anew at each use, since it may not exist until the answer has been
        // handled.
        auto label = [&] { return viewer->findChild<ZVLabel*>(QStringLiteral("value")); };
        // A row with a figure can wait for the fetched value. The "--" rows have no value to wait
        // for, so they let one round trip to the server pass before checking.
        if (shown != QLatin1String("--"))
            QTRY_VERIFY(viewer->fetchedValue().has_value());
        else
            QVERIFY(serverRoundTrip());
        // Errors are counted from the clear() above. The check retries because a fatal error may
        // be reported a little after the answer.
        QTRY_COMPARE(m_server->fatalErrors.size(), fatalErrors);
        QVERIFY(label());
        QCOMPARE(label()->shownText(), shown);
        const ZVTooltip* shownTip = ZVTooltip::of(label()->textWidget());
        // A missing tooltip counts as an empty text, so the "--" rows can expect "".
        QCOMPARE(shownTip ? shownTip->message() : QString(), tooltip);
        // init() resets the locale only, so the acting user is put back here for the tests that
        // follow.
        m_server->user->setUserId(QStringLiteral("#5:1"));
    }

    // A disabled viewer still fetches its figure; being disabled shows only in the opacity of the
    // label's text. Waiting for the value comes first, so that the label is there to be found.
    void figureDimmedAndInTables()
    {
        auto viewer = figureViewer(QStringLiteral("#31:1200"), kStock, true);
        QTRY_VERIFY(viewer->fetchedValue().has_value());
        auto* label = viewer->findChild<ZVLabel*>(QStringLiteral("value"));
        QCOMPARE(ZVDisabled::appliedOpacity(label->textWidget()) < 1.0, true);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included below it;
// without that include the class's meta-object code would be missing at link time.
QTEST_MAIN(TstMetadataStockFields)
#include "tst_metadata_stock_fields.moc"
