/*
 * Runs an order-processing screen in which three forms write into one shared record, m_record. A
 * changed value is copied from its form into the record, rules fill in folders, order number and
 * format, and the record is validated. After that rebuild() refreshes the buttons and pages at
 * once and queues one syncForms() pass, which carries the record and the derived field definitions
 * back to the editors. Server answers and pushed messages change the same members and end in the
 * same refresh or in the log. The panel is built once template names are known, so code that
 * touches its widgets checks for null first.
 */
#include "base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_app.h"

#include "base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_rules.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_contract.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_download_buttons.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_spreadsheet_viewer.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_formatters_mixin.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/models/zv_log_viewer_store.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/batch_processor.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/generic_send_publish.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/spread_sheet_processor.h"
#include "pkg_melvane_api/api/vissel.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/dialog/zv_dialog.h"
#include "pkg_widgets/log/zv_log_viewer.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"
#include "pkg_widgets/tabs/zv_tabbed_pages.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStackedWidget>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVVisselSimpleOrderProcessorApp, "ZVVisselSimpleOrderProcessorApp", QtWarningMsg)

using Rules = ZVVisselSimpleOrderProcessorRules;

namespace {

// This name and the next serve as keys in m_record, as field names that _ON_ValueChanged1()
// compares with, and behind a slash as pointers in a validation report. The three uses have to
// stay equal.
const QString kSpreadsheet = QStringLiteral("spreadsheet");
const QString kNoodpakketten = QStringLiteral("noodpakketten");
const QString kMediaKey = QStringLiteral("media");
// The record keeps the validation report under this key; syncForms() takes it from there and hands
// it to the first form.
const QString kReportKey = QStringLiteral("spreadsheetValidationErrors");

// The initialiser runs with the other static initialisers, so the factory learns the tag without
// an explicit call. The stored true merely gives the lambda a result to keep.
const bool zvVisselSimpleOrderProcessorAppRegistered = [] {
    ZVWidgetFactory::registerCreators({
        { ZVVisselSimpleOrderProcessorApp::tag,
            [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
                return ZVVisselSimpleOrderProcessorApp::create(key, parameters);
            } },
    });
    return true;
}();

const ZVApiUserModel* visselSimpleOrderProcessorAppUserModel()
{
    return ServiceRegistry::find<ZVApiUserModel>();
}

// Looked up on every call, so an address or request carries the session of that moment. Without a
// registered user model the result is an empty string.
QString sessionId()
{
    const ZVApiUserModel* user = visselSimpleOrderProcessorAppUserModel();
    return user ? user->sessionId() : QString();
}

void visselSimpleOrderProcessorTrace(const char* name)
{
    ZVTracerMixin::trace(lcZVVisselSimpleOrderProcessorApp(), QString::fromLatin1(name));
}

// A push handler that does nothing once the screen is gone.
VertxHandler screenHandlerOf(
    ZVVisselSimpleOrderProcessorApp* owner, void (ZVVisselSimpleOrderProcessorApp::*handle)(const JsonObjectV2&))
{
    return makeVertxHandler([guard = QPointer<ZVVisselSimpleOrderProcessorApp>(owner), handle](
                                const VertxPayload& payload, const VertxReply&) {
        if (guard)
            (guard.data()->*handle)(payload.body);
    });
}

// The box is returned without a parent, and the caller has to place it; its layout takes over the
// child. Equal stretches above and below keep the child in the middle.
QWidget* visselSimpleOrderProcessorCentred(QWidget* child)
{
    auto* box = new QWidget;
    auto* layout = new QVBoxLayout(box);
    layout->addStretch(1);
    layout->addWidget(child, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    return box;
}

} // namespace

ZVVisselSimpleOrderProcessorApp::ZVVisselSimpleOrderProcessorApp(const QString& key, std::optional<JsonObjectV2> parameters)
    : ZVScaffoldedApplication(key, std::move(parameters), nullptr)
    , m_log(std::make_unique<ZVLogViewerStore>())
    , m_formRecords(std::make_unique<RecordStore>())
{
    (void)zvVisselSimpleOrderProcessorAppRegistered;
    setObjectName(QStringLiteral("visselSimpleOrderProcessorApp"));
    // All three definition stores are given a plain pointer to the one record store, which
    // therefore has to exist before them and outlive them.
    for (auto& definitions : m_formDefinitions)
        definitions = std::make_unique<MetadataDefinitionsStore>(m_formRecords.get());
    // The three handlers are made once and kept, because registering and unregistering have to
    // pass the same objects. They must exist before initState(), which already registers them.
    m_print = screenHandlerOf(this, &ZVVisselSimpleOrderProcessorApp::_KW_Print);
    m_alert = screenHandlerOf(this, &ZVVisselSimpleOrderProcessorApp::_KW_Alert);
    m_ready = screenHandlerOf(this, &ZVVisselSimpleOrderProcessorApp::_KW_SimpleOrderProcessorReady);
    initState();
    buildWhenPlaced();
}

ZVVisselSimpleOrderProcessorApp::~ZVVisselSimpleOrderProcessorApp()
{
    visselSimpleOrderProcessorTrace("dispose");
    m_log->actions().clear.call();
    // Undoes the subscriptions of initState(). The bus is looked up again here, and the step is
    // skipped when none is registered any more.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->_disconnect(this, &ZVVisselSimpleOrderProcessorApp::_EB_WebSocketConnected);
        bus->_disconnect(this, &ZVVisselSimpleOrderProcessorApp::_EB_WebSocketDisconnected);
    }
    // The pushed handlers are taken off before the widgets go, so that no message is delivered to
    // a half-dismantled screen.
    doDisconnectWebSocketHandlers();
    // The forms and the log viewer go before the stores they read.
    delete scaffold();
    delete body();
}

ZVVisselSimpleOrderProcessorApp* ZVVisselSimpleOrderProcessorApp::create(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVVisselSimpleOrderProcessorApp(key, parameters);
}

// The returned function can be kept longer than the widget it was made for, hence the QPointer:
// once that widget is gone, null is passed on as the context. The language is picked at each call,
// so a later change of language shows in the caption.
std::function<QString()> ZVVisselSimpleOrderProcessorApp::caption(QWidget* context) const
{
    QPointer<QWidget> where(context);
    return [where] {
        return ZVScaffoldedApplication::pick(
            where ? where.data() : nullptr, QStringLiteral("Simple order processor"), QStringLiteral("Simpele order verwerker"));
    };
}

QString ZVVisselSimpleOrderProcessorApp::pick(const QString& english, const QString& dutch) const
{
    return ZVScaffoldedApplication::pick(this, english, dutch);
}

void ZVVisselSimpleOrderProcessorApp::initState()
{
    visselSimpleOrderProcessorTrace("initState");
    // The record has to carry this entry from the start; _ON_Clear() puts it back after emptying
    // the record.
    m_record.put(QStringLiteral("active"), qint64(1));
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->WebSocketEventHandling.OnWebSocketConnected(this, &ZVVisselSimpleOrderProcessorApp::_EB_WebSocketConnected);
        bus->WebSocketEventHandling.OnWebSocketDisconnected(
            this, &ZVVisselSimpleOrderProcessorApp::_EB_WebSocketDisconnected);
    }
    // A STOMP connection that drops opens again by itself, and only says so through its transport.
    if (auto* stomp = qobject_cast<VertxEventBusSTOMP*>(ServiceRegistry::find<VertxEventBus>())) {
        // The screen is the context object, so the connection ends with it. A transport that can
        // send is ignored; another kind of bus fails the cast above and is not watched here.
        connect(stomp, &VertxEventBusSTOMP::transportChanged, this, [this, stomp] {
            if (!VertxEventBusSTOMP::canSend(stomp))
                runConnectionLost();
        });
    }
    // The two requests are independent and may be answered in either order. The names decide
    // whether the panel can open, while the slots only feed isOneUpTemplate().
    _updateImpositionTemplateNames();
    _updateImpositionTemplateSlots();
    doConnectWebSocketHandlers();
}

// Forms are counted from 1, as in the names of their handlers: form(1) is m_forms[0] and form(3)
// is m_forms[2]. A number such as 0 or 4 gives null, and the value handlers check for null before
// they read a form.
ZVMetadataContainer* ZVVisselSimpleOrderProcessorApp::form(int number) const
{
    return number >= 1 && number <= 3 ? m_forms.at(size_t(number - 1)) : nullptr;
}

// Connections

void ZVVisselSimpleOrderProcessorApp::doConnectWebSocketHandlers()
{
    visselSimpleOrderProcessorTrace("doConnectWebSocketHandlers");
    // Taking the handlers off first makes a repeated call harmless: the connected event can arrive
    // after initState() has registered them, and a second registration would log each message
    // twice.
    doDisconnectWebSocketHandlers();
    auto& processor = Melvane::_singleton().BatchProcessor();
    (void)processor.OnPrint(m_print);
    (void)processor.OnAlert(m_alert);
    const auto* bus = ServiceRegistry::find<VertxEventBus>();
    // The ready address is built from the session id and is registered on an open bus only. If the
    // bus is still closed, the connected event brings control back here.
    if (bus && bus->isOpen()) {
        // The address is remembered as registered, since the session id may have changed by the
        // time it has to be unregistered.
        m_readyAddress = _Vissel::SimpleOrderProcessorReadyAddress(sessionId());
        (void)Melvane::_singleton().GenericSendPublish().OnMessage(m_readyAddress, m_ready);
    }
}

void ZVVisselSimpleOrderProcessorApp::doDisconnectWebSocketHandlers()
{
    visselSimpleOrderProcessorTrace("doDisconnectWebSocketHandlers");
    auto& processor = Melvane::_singleton().BatchProcessor();
    processor.UnregisterOnPrint(m_print);
    processor.UnregisterOnAlert(m_alert);
    // The exchange empties the stored address in the same step, so a second call finds nothing
    // left to unregister. This method also runs before the first registration, when the address is
    // still empty.
    if (!m_readyAddress.isEmpty())
        Melvane::_singleton().GenericSendPublish().Unregister(std::exchange(m_readyAddress, QString()), m_ready);
}

void ZVVisselSimpleOrderProcessorApp::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    visselSimpleOrderProcessorTrace("_EB_WebSocketConnected");
    // A logout announces a connection too, on a bus that stays closed.
    if (Melvane::isKeptDisconnected()) {
        doDisconnectWebSocketHandlers();
        return;
    }
    doConnectWebSocketHandlers();
}

void ZVVisselSimpleOrderProcessorApp::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    visselSimpleOrderProcessorTrace("_EB_WebSocketDisconnected");
    doDisconnectWebSocketHandlers();
}

void ZVVisselSimpleOrderProcessorApp::runConnectionLost()
{
    visselSimpleOrderProcessorTrace("runConnectionLost");
    // m_processing alone is not enough, because checkSpreadsheet() sets it too. Such a check has
    // its own answer, which enables the controls again, so it needs no message about a lost run.
    if (!m_runStarted || !m_processing)
        return;
    // What the server pushes meanwhile is lost, its end of the run too: waiting for that end would keep every
    // control disabled for good. An end that still comes after the reconnection still offers the result.
    addLogLine(pick(QStringLiteral("The connection to the server was lost during the run: its further messages and "
                                   "its end may not arrive. Look in the output folder before you process again."),
                   QStringLiteral("De verbinding met de server is verbroken tijdens de verwerking: verdere berichten "
                                  "en het einde ervan komen misschien niet aan. Kijk in de output map voordat u "
                                  "opnieuw verwerkt.")),
        ErrorSeverity::warning);
    // m_runStarted is left as it is and m_resultReady stays false: the controls work again, but no
    // download is offered yet.
    doEnable();
}

// Template lists

void ZVVisselSimpleOrderProcessorApp::_updateImpositionTemplateNames()
{
    visselSimpleOrderProcessorTrace("_updateImpositionTemplateNames");
    guarded(this,
        Melvane::_singleton().Vissel().GetSimpleOrderProcessorImpositionTemplateNames(
            VisselGetSimpleOrderProcessorImpositionTemplateNamesParameters()))
        .then([this](QFuture<VisselGetSimpleOrderProcessorImpositionTemplateNamesResult> answer) {
            // The continuation takes the future and not its value, so it also runs after a failed
            // request; result() then rethrows the failure into the catch below.
            try {
                _KT_SimpleOrderProcessorImpositionTemplateNames(answer.result());
            } catch (...) {
                // The list stays as it was; the screen says why it cannot start.
                m_templatesAnswered = true;
                // The exception is kept instead of a finished text, so refreshScreen() can word it
                // in the language in use when it draws. The problem is shown only while there are
                // no template options.
                m_templatesProblem = std::current_exception();
                rebuild();
            }
        });
}

void ZVVisselSimpleOrderProcessorApp::_updateImpositionTemplateSlots()
{
    visselSimpleOrderProcessorTrace("_updateImpositionTemplateSlots");
    guarded(this,
        Melvane::_singleton().Vissel().GetSimpleOrderProcessorImpositionTemplateSlots(
            VisselGetSimpleOrderProcessorImpositionTemplateSlotsParameters()))
        .then([this](QFuture<VisselGetSimpleOrderProcessorImpositionTemplateSlotsResult> answer) {
            // A failure is logged and nothing more: the panel does not depend on the slots, so the
            // screen stays usable with the slots it already has.
            try {
                _KT_SimpleOrderProcessorImpositionTemplateSlots(answer.result());
            } catch (...) {
                qCWarning(lcZVVisselSimpleOrderProcessorApp).noquote()
                    << ZVErrorHandlingMixin::failureMessage(std::current_exception());
            }
        });
}

void ZVVisselSimpleOrderProcessorApp::_KT_SimpleOrderProcessorImpositionTemplateNames(
    const VisselGetSimpleOrderProcessorImpositionTemplateNamesResult& result)
{
    visselSimpleOrderProcessorTrace("_KT_SimpleOrderProcessorImpositionTemplateNames");
    QList<DataObject> options;
    for (const QString& name : result.names()) {
        // A template has no translations, so its name serves as key, as value and as the label in
        // both languages.
        DataObject option;
        option.key = name;
        option.value = name;
        JsonObjectV2 label;
        label.put(QStringLiteral("en_US"), name);
        label.put(QStringLiteral("nl_NL"), name);
        option.label = label;
        options << option;
    }
    m_templateOptions = options;
    // An empty answer counts as answered as well. With no options and no problem, refreshScreen()
    // says that the server has no templates instead of showing the busy indicator for good.
    m_templatesAnswered = true;
    m_templatesProblem = nullptr;
    rebuild();
}

void ZVVisselSimpleOrderProcessorApp::_KT_SimpleOrderProcessorImpositionTemplateSlots(
    const VisselGetSimpleOrderProcessorImpositionTemplateSlotsResult& result)
{
    visselSimpleOrderProcessorTrace("_KT_SimpleOrderProcessorImpositionTemplateSlots");
    // The slots of template files already counted stay.
    JsonObjectV2 byName = result.templateSlots().clone();
    for (const QString& key : m_templateSlots.keys()) {
        // Slots found for a linked template file are stored under its record id, those of the
        // server come with the answer. Record ids are carried over and win over an equal key in
        // the answer; other old keys are dropped.
        if (DatabaseObject::isRecordId(key))
            byName.put(key, m_templateSlots[key]);
    }
    m_templateSlots = byName;
    rebuild();
}

JsonObjectV2 ZVVisselSimpleOrderProcessorApp::_filteredTemplateDefinitions() const
{
    // The format is read from the record at each call, so a new format changes the list of
    // templates at the next syncForms().
    return Rules::filteredTemplateDefinitions(m_templateOptions, m_record.getString(QStringLiteral("formaat")));
}

bool ZVVisselSimpleOrderProcessorApp::isOneUpTemplate() const
{
    return Rules::isOneUpTemplate(m_record, m_templateSlots);
}

// Output log

void ZVVisselSimpleOrderProcessorApp::addLogLine(const QString& message, ErrorSeverity severity)
{
    ZVLogInfo line;
    // A fresh random id keeps two lines with the same text apart.
    line.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    line.message = message;
    // This is the local clock at the moment the line is added, not a time sent by the server.
    line.time = ZVFormattersMixin::formatTimestamp(QDateTime::currentMSecsSinceEpoch());
    line.severity = severity;
    (void)m_log->actions().add.call(line);
}

void ZVVisselSimpleOrderProcessorApp::_KW_Print(const JsonObjectV2& payload)
{
    visselSimpleOrderProcessorTrace("_KW_Print");
    addLogLine(payload.getString(QStringLiteral("message")), ErrorSeverity::info);
}

void ZVVisselSimpleOrderProcessorApp::_KW_Alert(const JsonObjectV2& payload)
{
    visselSimpleOrderProcessorTrace("_KW_Alert");
    addLogLine(payload.getString(QStringLiteral("message")), ErrorSeverity::warning);
}

// Screen

void ZVVisselSimpleOrderProcessorApp::doDisable()
{
    visselSimpleOrderProcessorTrace("doDisable");
    // Set both for a run and while a chosen file is checked. It disables the forms and buttons and
    // limits the log to its newest lines.
    m_processing = true;
    // The earlier result is withdrawn here, so the download button disappears until m_resultReady
    // is set again.
    m_resultReady = false;
    rebuild();
}

void ZVVisselSimpleOrderProcessorApp::doEnable()
{
    visselSimpleOrderProcessorTrace("doEnable");
    // Only the busy state ends here. Whether a download is offered depends on m_resultReady, which
    // this method does not touch.
    m_processing = false;
    rebuild();
}

void ZVVisselSimpleOrderProcessorApp::_ON_TabPageChanged(int index)
{
    visselSimpleOrderProcessorTrace("_ON_TabPageChanged");
    // Remembered because renderPanel() opens the tabs at this index.
    m_tabIndex = index;
}

void ZVVisselSimpleOrderProcessorApp::_ON_Clear()
{
    visselSimpleOrderProcessorTrace("_ON_Clear");
    m_record.clear();
    m_record.put(QStringLiteral("active"), qint64(1));
    // The column names belong to the spreadsheet that has just been cleared. The template names
    // and slots stay, since they do not depend on what was entered.
    m_columnOptions.clear();
    m_resultReady = false;
    m_outputFolderId.clear();
    // The editors start again from the empty record, and an empty record allows no run.
    m_resetEditors = true;
    _validate();
    // The tabs exist only once the panel has been built; before that there is no page to go back
    // to.
    if (m_tabs) {
        m_log->actions().clear.call();
        m_tabIndex = 0;
        m_tabs->navigateTo(0);
    }
    rebuild();
}

QWidget* ZVVisselSimpleOrderProcessorApp::renderBody()
{
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("visselSimpleOrderProcessorBody"));
    body->setParent(this);
    auto* layout = new QVBoxLayout(body);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(body);
    auto* busy = new ZVCircularProgressIndicator(QColor(0xFF4CAF50));
    busy->setObjectName(QStringLiteral("loadingTemplates"));
    // The order of the pages matters: refreshScreen() selects the busy page as 0 and the message
    // page as 1. The panel is added after them and selected by its pointer.
    m_stack->addWidget(visselSimpleOrderProcessorCentred(busy));
    m_message = new QLabel;
    m_message->setObjectName(QStringLiteral("templatesMessage"));
    // The message can contain the text of a failure; as plain text, a "<" in it is shown as it is
    // and not read as markup.
    m_message->setTextFormat(Qt::PlainText);
    m_message->setWordWrap(true);
    m_message->setAlignment(Qt::AlignCenter);
    m_stack->addWidget(visselSimpleOrderProcessorCentred(m_message));
    layout->addWidget(m_stack);
    // The template names may have been answered before the stack existed, when refreshScreen()
    // returned early. This call catches up with that state.
    refreshScreen();
    return body;
}

QWidget* ZVVisselSimpleOrderProcessorApp::renderPanel()
{
    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("processorPanel"));
    panel->setFixedWidth(int(panelWidth));
    // Lets the plain widget paint the border of its style sheet; the margins of 1 below keep the
    // content from covering that border.
    panel->setAttribute(Qt::WA_StyledBackground);
    panel->setStyleSheet(QStringLiteral("#processorPanel { border: 1px solid #9E9E9E; }"));
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);

    QList<ZVTabPagePtr> pages;
    pages << std::make_shared<ZVTabPage>(
        QStringLiteral("parameters"), [this] { return pick(QStringLiteral("Parameters"), QStringLiteral("Instellingen")); },
        renderParameters());
    pages << std::make_shared<ZVTabPage>(QStringLiteral("spreadsheet"), [] { return QStringLiteral("Spreadsheet"); },
        renderSpreadsheet(m_spreadsheetViewer, QStringLiteral("spreadsheetViewer")));
    pages << std::make_shared<ZVTabPage>(QStringLiteral("noodpakketten"),
        [this] { return pick(QStringLiteral("Emergency packages"), QStringLiteral("Noodpakketten")); },
        renderSpreadsheet(m_noodpakketViewer, QStringLiteral("noodpakketViewer")));
    // The page starts empty. renderLogViewer() fills it and later replaces the viewer inside it,
    // so the page itself stays in the tabs.
    m_outputPage = new QWidget;
    m_outputPage->setObjectName(QStringLiteral("outputPage"));
    auto* outputLayout = new QVBoxLayout(m_outputPage);
    outputLayout->setContentsMargins(0, 0, 0, 0);
    pages << std::make_shared<ZVTabPage>(QStringLiteral("output"), [] { return QStringLiteral("Output"); }, m_outputPage);
    m_tabs = new ZVTabbedPages(pages, m_tabIndex, [this](int index) { _ON_TabPageChanged(index); });
    m_tabs->setObjectName(QStringLiteral("processorTabs"));
    column->addWidget(m_tabs, 1);
    column->addWidget(renderFooter());
    // Has to come after the output page is made, as it returns without doing anything when there
    // is none.
    renderLogViewer();

    rowLayout->addStretch(1);
    rowLayout->addWidget(panel);
    rowLayout->addStretch(1);
    return row;
}

QWidget* ZVVisselSimpleOrderProcessorApp::renderParameters()
{
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("parametersPage"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Each form gets its own box with a provider for the label and value widths, so the forms can
    // differ in their columns although they share the same kinds of editors.
    const auto holder = [](double labelWidth, double valueWidth) {
        auto* box = new QWidget;
        auto* layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        new ZVProvider<ZVFormFieldInfoModel>(
            box, [labelWidth, valueWidth](QObject*) { return new ZVFormFieldInfoModel(valueWidth, labelWidth); });
        return box;
    };
    // The long check-box labels of the first form stay readable in a wider label column.
    QWidget* first = holder(firstLabelWidth, panelWidth - firstLabelWidth - 40 - 2);
    column->addWidget(first);
    auto* halves = new QWidget;
    auto* halvesLayout = new QHBoxLayout(halves);
    halvesLayout->setContentsMargins(0, 0, 0, 0);
    halvesLayout->setSpacing(0);
    // The 40 and the 2 match the padding of 20 and the border of 1 on both sides. Were the panel
    // 1000 wide, the value column would be 500 - 150 - 40 - 2 = 308; two halves of 458 and the gap
    // of 40 make 956, which fits the 958 left inside padding and border.
    QWidget* second = holder(150, panelWidth / 2 - 150 - 40 - 2);
    QWidget* third = holder(150, panelWidth / 2 - 150 - 40 - 2);
    halvesLayout->addWidget(second, 1, Qt::AlignTop);
    halvesLayout->addSpacing(40);
    halvesLayout->addWidget(third, 1, Qt::AlignTop);
    column->addWidget(halves);
    column->addStretch(1);

    const std::array<QWidget*, 3> holders { first, second, third };
    const std::array<MetadataEditorValueChanged, 3> handlers {
        [this](IMetadataEditorComponent* c, IMetadataEditorState* s) { _ON_ValueChanged1(c, s); },
        [this](IMetadataEditorComponent* c, IMetadataEditorState* s) { _ON_ValueChanged2(c, s); },
        [this](IMetadataEditorComponent* c, IMetadataEditorState* s) { _ON_ValueChanged3(c, s); },
    };
    // The index has to mean the same form in all the arrays: holder, handler, definitions store
    // and m_forms. A handler that belonged to another index would copy the values of the wrong
    // form.
    for (size_t index = 0; index < 3; ++index) {
        ZVMetadataContainer::Parameters parameters;
        // This is the record as it is now; syncForms() passes the current one again, together with
        // the field definitions, at each pass.
        parameters.entity = m_record;
        parameters.metadataDefinitionsStore = m_formDefinitions.at(index).get();
        parameters.onValueChanged = handlers.at(index);
        parameters.showInactive = index == 0;
        parameters.withTopBorder = index == 0;
        parameters.useVisibilityProvider = false;
        parameters.validationReport = JsonObjectV2();
        // Under its holder from the start, so that the editors find the widths above them.
        auto* container = new ZVMetadataContainer(std::move(parameters), holders.at(index));
        container->setObjectName(QStringLiteral("form%1").arg(index + 1));
        holders.at(index)->layout()->addWidget(container);
        m_forms.at(index) = container;
        // A rebuild makes the fields before they are placed: once placed, they read the widths of their form.
        connect(container->state(), &ZVMetadataContainerState::rebuilt, container, [container] {
            for (QWidget* field : container->findChildren<QWidget*>()) {
                if (qobject_cast<ZVFormField*>(field) || qobject_cast<ZVMetadataEditor*>(field)) {
                    // sendEvent() delivers before it returns and does not take ownership, so the
                    // event can live on the stack. The filter above limits it to form fields and
                    // editors.
                    QEvent placed(QEvent::ParentChange);
                    QCoreApplication::sendEvent(field, &placed);
                }
            }
        });
    }
    auto* scroll = new ZVScrollContainer(content, { .padding = QMargins(20, 20, 20, 20) });
    scroll->setObjectName(QStringLiteral("parametersScroll"));
    return scroll;
}

// The viewer is handed back through the reference, because the returned widget is the scroll
// container around it. refreshScreen() needs the viewer itself to give it the chosen file.
QWidget* ZVVisselSimpleOrderProcessorApp::renderSpreadsheet(ZVSpreadsheetViewer*& viewer, const QString& name)
{
    ZVSpreadsheetViewer::Config config;
    config.rowCount = 128;
    config.showDividers = true;
    config.selectable = false;
    config.selectedRow = -1;
    config.showPlaceholder = true;
    auto* created = new ZVSpreadsheetViewer(config);
    created->setObjectName(name);
    viewer = created;
    return new ZVScrollContainer(created, { .padding = QMargins(0, 20, 0, 0) });
}

QWidget* ZVVisselSimpleOrderProcessorApp::renderFooter()
{
    auto* row = new QWidget;
    // As wide as the footer gives, not wider: a fixed width beyond it cut off the last button and its focus ring.
    row->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    m_clear = new ZVClearButton({ .onPressed = [this] { _ON_Clear(); }, .showLabel = true });
    m_clear->setObjectName(QStringLiteral("clearButton"));
    m_busy = new ZVCircularProgressIndicator(QColor(0xFF4CAF50));
    m_busy->setObjectName(QStringLiteral("processing"));
    m_process = new ZVProcessButton({ .onPressed = [this] { _ON_Process(); }, .showLabel = true });
    m_process->setObjectName(QStringLiteral("processButton"));
    // The file id stays empty because the click goes to _ON_DownloadClick(). refreshScreen()
    // enables the button by m_outputFolderId instead.
    m_download = new ZVFileDownloadButton({ .fileId = {}, .onPressed = [this] { _ON_DownloadClick(); }, .showLabel = true });
    m_download->setObjectName(QStringLiteral("downloadButton"));
    layout->addWidget(m_clear);
    layout->addStretch(1);
    layout->addWidget(m_busy);
    layout->addStretch(1);
    layout->addWidget(m_process);
    layout->addSpacing(20);
    layout->addWidget(m_download);
    return new ZVDialogFooter({ row }, 0);
}

void ZVVisselSimpleOrderProcessorApp::renderLogViewer()
{
    if (!m_outputPage)
        return;
    const bool limited = m_processing;
    // refreshScreen() calls this at every refresh, so an existing viewer is kept as long as the
    // limit has not changed. Without this check each refresh would replace the viewer and lose its
    // scroll position.
    if (m_logViewer && limited == m_logViewerLimited)
        return;
    // The newest lines the run was followed by stay in view when it ends and the whole log is shown.
    const bool runEnded = m_logViewer && m_logViewerLimited;
    // The options are given at construction, so a different limit takes a new viewer. The lines
    // live in m_log and survive this; on the first call the pointer is null and the delete does
    // nothing.
    delete m_logViewer;
    ZVLogViewer::Options options;
    options.showTime = true;
    if (limited)
        options.maxLines = processingLines;
    m_logViewer = new ZVLogViewer(m_log.get(), options, m_outputPage);
    m_logViewer->setObjectName(QStringLiteral("outputLog"));
    m_outputPage->layout()->addWidget(m_logViewer);
    m_logViewerLimited = limited;
    if (runEnded)
        m_logViewer->showNewest();
}

void ZVVisselSimpleOrderProcessorApp::rebuild()
{
    // Buttons and pages follow at once, while the forms wait for the queued call. That call runs
    // after the current handler has returned, so an editor is not replaced in the middle of its
    // own change callback.
    refreshScreen();
    // Several calls within one event share one pass: _ON_ValueChanged1() may come here through
    // _updateFormaat(), through _validate() and at its own end, and syncForms() still runs once.
    if (m_syncPending)
        return;
    m_syncPending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before the forms are synchronised, so that a change made during syncForms()
            // can queue a further pass.
            m_syncPending = false;
            syncForms();
        },
        Qt::QueuedConnection);
}

void ZVVisselSimpleOrderProcessorApp::refreshScreen()
{
    // Answers can arrive before renderBody() has run. The state is kept in the members until then,
    // and renderBody() calls this method itself.
    if (!m_stack)
        return;
    // The options decide first: once there are any, the panel stays in view even if a later
    // request for the names fails. Without options the page is the message after an answer and the
    // busy indicator before it.
    if (m_templateOptions.isEmpty()) {
        if (m_templatesAnswered) {
            m_message->setText(m_templatesProblem
                    ? ZVFailureReport::within(pick(QStringLiteral("The imposition templates could not be loaded"),
                                                  QStringLiteral("De impositie templates konden niet worden geladen")),
                        m_templatesProblem, MelvaneText::of(this).isDutch())
                          .withDetails()
                    : pick(QStringLiteral("The server has no imposition templates"),
                        QStringLiteral("De server heeft geen impositie templates")));
            m_stack->setCurrentIndex(1);
        } else {
            m_stack->setCurrentIndex(0);
        }
        return;
    }
    if (!m_panel) {
        m_panel = renderPanel();
        m_stack->addWidget(m_panel);
        // Called directly and not through rebuild(), so that the forms have their fields before
        // the panel is shown for the first time. m_panel has to be set by then, or syncForms()
        // would return at once.
        syncForms();
    }
    m_stack->setCurrentWidget(m_panel);
    m_clear->setDisabledState(m_processing);
    m_busy->setVisible(m_processing);
    m_process->setDisabledState(m_processing || m_invalid);
    m_download->setVisible(m_resultReady);
    // A result without an output folder still shows the button, but disabled. Visibility and
    // enabling are therefore two separate conditions.
    m_download->button()->setDisabledState(m_processing || m_outputFolderId.isEmpty());
    renderLogViewer();

    // A missing value, a value that is not a map and an object that is not a record all give
    // nullopt. The viewer is then configured without a file.
    const auto fileRecord = [this](const QString& key) -> std::optional<DatabaseObject> {
        const JsonValue value = m_record[key];
        if (!value.isMapLike())
            return std::nullopt;
        DatabaseObject file = DatabaseObject::fromMap(JsonObjectV2(value));
        return file.isRecord() ? std::optional<DatabaseObject>(file) : std::nullopt;
    };
    for (auto [viewer, key] : { std::pair { m_spreadsheetViewer, QStringLiteral("spreadsheetEntity") },
             std::pair { m_noodpakketViewer, QStringLiteral("noodpakketEntity") } }) {
        if (!viewer)
            continue;
        ZVSpreadsheetViewer::Config config;
        config.record = fileRecord(key);
        config.rowCount = 128;
        config.showDividers = true;
        config.selectedRow = -1;
        config.showPlaceholder = true;
        viewer->setConfig(config);
    }
}

void ZVVisselSimpleOrderProcessorApp::syncForms()
{
    // The reset request in m_resetEditors is read further down, so it is kept when there is no
    // panel yet.
    if (!m_panel)
        return;
    const JsonValue stored = m_record[kReportKey];
    const JsonObjectV2 report = stored.isMapLike() ? JsonObjectV2(stored) : JsonObjectV2();
    const std::array<QList<DatabaseObject>, 3> definitions {
        Rules::form1Definitions(m_record, _filteredTemplateDefinitions(), isOneUpTemplate()),
        Rules::form2Definitions(m_record, m_columnOptions),
        Rules::form3Definitions(m_record, m_columnOptions),
    };
    // Read and cleared once before the loop, so one request reaches all three forms and does not
    // repeat at the next pass.
    const bool reset = std::exchange(m_resetEditors, false);
    for (size_t index = 0; index < 3; ++index) {
        ZVMetadataContainer* container = m_forms.at(index);
        if (!container)
            continue;
        // The signature is the text of everything that shapes the editors: the enabled state, the
        // field definitions and, for the first form, the report. When a run starts, "enabled"
        // becomes "disabled" and the editors of all three forms are rebuilt; a new value that
        // changes none of these leaves the editors in place.
        QString signature = m_processing ? QStringLiteral("disabled") : QStringLiteral("enabled");
        for (DatabaseObject definition : definitions.at(index))
            signature += definition.toString();
        if (index == 0)
            signature += report.toString();
        ZVMetadataContainer::Parameters parameters = container->parameters();
        parameters.entity = m_record;
        parameters.disabled = m_processing;
        parameters.fakeMetadataDefinitions = definitions.at(index);
        parameters.validationReport = index == 0 ? report : JsonObjectV2();
        container->setParameters(std::move(parameters));
        ZVMetadataContainerState* state = container->state();
        if (!state)
            continue;
        if (reset || signature != m_formSignatures.at(index)) {
            m_formSignatures.at(index) = signature;
            state->doUpdateEditor();
            continue;
        }
        // The same fields: values that the rules wrote into the record reach the editors that show them.
        for (const QString& name : state->getEditors()) {
            IMetadataEditorState* editor = state->getEditor(name);
            const JsonValue wanted = m_record[name];
            // A null in the record is passed over, so a field without a stored value keeps what
            // its editor shows. An equal value is not set again, which spares the editor that the
            // user has just changed.
            if (editor && !wanted.isNull() && !(editor->getValue() == wanted))
                editor->setValue(wanted);
        }
    }
}

// Forms

void ZVVisselSimpleOrderProcessorApp::copyFormValues(int number)
{
    // The form and its state must exist; the three value handlers check that first. Keys that the
    // form does not have are left alone, so values of the other forms and derived folders survive
    // the copy.
    const DatabaseObject values = form(number)->state()->fetchData();
    for (const QString& key : values.keys())
        m_record.put(key, values[key]);
}

void ZVVisselSimpleOrderProcessorApp::printRecord()
{
    DatabaseObject record = m_record;
    // The category starts at warning level, so the text is built and written only after debug
    // output has been switched on for it.
    qCDebug(lcZVVisselSimpleOrderProcessorApp).noquote() << QStringLiteral("ZVVisselSimpleOrderProcessor ") + record.toString(2);
}

void ZVVisselSimpleOrderProcessorApp::_ON_ValueChanged1(IMetadataEditorComponent* component, IMetadataEditorState*)
{
    visselSimpleOrderProcessorTrace("_ON_ValueChanged1");
    // The offered result belongs to the old values, so any change withdraws it.
    m_resultReady = false;
    if (!form(1) || !form(1)->state())
        return;
    copyFormValues(1);
    // The findings were about the previous values. A new report is put here if the check of a
    // newly chosen file fails.
    m_record.put(kReportKey, JsonObjectV2());
    Rules::applyCheckBoxRules(m_record);
    const QString link = m_record.getString(QStringLiteral("template_link"));
    // Slots are worked out once for each linked file. If the file is not in the store yet, nothing
    // is recorded, and the next change of this form tries again.
    if (DatabaseObject::isRecordId(link) && !m_templateSlots.containsKey(link)) {
        if (const std::optional<DatabaseObject> file = cachedFile(QStringLiteral("template_link")))
            m_templateSlots.put(link, Rules::slotsOfDefinition(Rules::templateDefinitionOf(*file)));
    }
    // The derived values are written before _validate(), so that the validity is judged on the
    // completed record and not on the state before the rules.
    _updateNoodpakkettenFolderFromSpreadsheet();
    _updateSpreadsheetFolderFromNoodpakketten();
    _updateMediaFolder();
    _updateOrdernummer();
    _updateFormaat();
    _validate();
    // Without a component the definition is empty and its name matches neither file field, so no
    // check is started.
    const DatabaseObject definition = component ? component->metadataDefinition() : DatabaseObject();
    // The columns are read again only when the file field itself has changed. Doing it for every
    // change would empty the column choices each time another field of this form is edited.
    if (definition.getString(QStringLiteral("name")) == kSpreadsheet)
        _updateSpreadsheetColumns();
    else if (definition.getString(QStringLiteral("name")) == kNoodpakketten)
        _updateNoodpakkettenColumns();
    rebuild();
    printRecord();
}

void ZVVisselSimpleOrderProcessorApp::_ON_ValueChanged2(IMetadataEditorComponent*, IMetadataEditorState*)
{
    visselSimpleOrderProcessorTrace("_ON_ValueChanged2");
    m_resultReady = false;
    if (!form(2) || !form(2)->state())
        return;
    // This form and the third one only copy and validate; the folder, order number and format
    // rules depend on fields that the first handler looks after.
    copyFormValues(2);
    _validate();
    printRecord();
}

void ZVVisselSimpleOrderProcessorApp::_ON_ValueChanged3(IMetadataEditorComponent*, IMetadataEditorState*)
{
    visselSimpleOrderProcessorTrace("_ON_ValueChanged3");
    m_resultReady = false;
    if (!form(3) || !form(3)->state())
        return;
    copyFormValues(3);
    _validate();
    printRecord();
}

void ZVVisselSimpleOrderProcessorApp::_validate()
{
    visselSimpleOrderProcessorTrace("_validate");
    m_invalid = Rules::isInvalid(m_record);
    // The Process button depends on m_invalid, so a new verdict needs a refresh to show.
    rebuild();
}

std::optional<DatabaseObject> ZVVisselSimpleOrderProcessorApp::cachedFile(const QString& key) const
{
    const QString id = m_record.getString(key);
    const auto* files = ServiceRegistry::find<FilesStore>();
    // An empty id or a missing store gives nullopt, which the rules below take as a reason to
    // leave the record unchanged.
    return id.isEmpty() || !files ? std::nullopt : files->fetch(id);
}

std::optional<DatabaseObject> ZVVisselSimpleOrderProcessorApp::cachedFolder(const QString& id) const
{
    const auto* folders = ServiceRegistry::find<FoldersStore>();
    return id.isEmpty() || !folders ? std::nullopt : folders->fetch(id);
}

// Goes from the file to the id of its parent and from there to the folder. If any link is missing,
// the result is nullopt.
std::optional<DatabaseObject> ZVVisselSimpleOrderProcessorApp::parentFolderOf(const QString& fileKey) const
{
    const std::optional<DatabaseObject> file = cachedFile(fileKey);
    const std::optional<QString> parent = file ? file->parent() : std::nullopt;
    return parent ? cachedFolder(*parent) : std::nullopt;
}

void ZVVisselSimpleOrderProcessorApp::_updateNoodpakkettenFolderFromSpreadsheet()
{
    // Applies while the spreadsheet is chosen and the other file is not. The mirrored method below
    // needs the opposite, so at most one of the two writes a folder for a given record.
    if (m_record.getString(kSpreadsheet).isEmpty() || !m_record.getString(kNoodpakketten).isEmpty())
        return;
    if (const std::optional<DatabaseObject> file = cachedFile(kSpreadsheet); file && file->parent())
        m_record.put(QStringLiteral("noodpakketten_folder"), *file->parent());
}

void ZVVisselSimpleOrderProcessorApp::_updateSpreadsheetFolderFromNoodpakketten()
{
    if (m_record.getString(kNoodpakketten).isEmpty() || !m_record.getString(kSpreadsheet).isEmpty())
        return;
    if (const std::optional<DatabaseObject> file = cachedFile(kNoodpakketten); file && file->parent())
        m_record.put(QStringLiteral("spreadsheet_folder"), *file->parent());
}

void ZVVisselSimpleOrderProcessorApp::_updateMediaFolder()
{
    if (!m_record.getString(kMediaKey).isEmpty())
        return;
    // The spreadsheet takes precedence: with both files chosen, its folder becomes the media
    // folder. Once media has been chosen, the check above leaves the folder as it is.
    const QString key = !m_record.getString(kSpreadsheet).isEmpty() ? kSpreadsheet
        : !m_record.getString(kNoodpakketten).isEmpty()            ? kNoodpakketten
                                                                   : QString();
    if (key.isEmpty())
        return;
    if (const std::optional<DatabaseObject> file = cachedFile(key); file && file->parent())
        m_record.put(QStringLiteral("media_folder"), *file->parent());
}

void ZVVisselSimpleOrderProcessorApp::_updateOrdernummer()
{
    // A number that is already there, typed or filled in earlier, is kept. Otherwise the name of
    // the folder around the file is used: a file in a folder named "12345" gives "12345".
    if (!m_record.getString(QStringLiteral("ordernummer")).isEmpty())
        return;
    // With neither file chosen this falls to the second key, whose empty id makes parentFolderOf()
    // return nullopt, so nothing is written.
    const QString key = !m_record.getString(kSpreadsheet).isEmpty() ? kSpreadsheet : kNoodpakketten;
    if (const std::optional<DatabaseObject> folder = parentFolderOf(key))
        m_record.put(QStringLiteral("ordernummer"), folder->name());
}

void ZVVisselSimpleOrderProcessorApp::_updateFormaat()
{
    const QString media = m_record.getString(kMediaKey);
    if (media.isEmpty())
        return;
    if (const std::optional<DatabaseObject> folder = cachedFolder(media)) {
        // Unlike the order number, the format is overwritten whenever the media folder is known,
        // so it follows a new choice of media. The list of templates is filtered by it, hence the
        // rebuild.
        m_record.put(QStringLiteral("formaat"), folder->name());
        rebuild();
    }
}

void ZVVisselSimpleOrderProcessorApp::_updateSpreadsheetColumns()
{
    visselSimpleOrderProcessorTrace("_updateSpreadsheetColumns");
    // The column choices refer to the headings of the previous file, so they are emptied before
    // the new one is looked at.
    for (const QString& key : Rules::columnKeys())
        m_record.put(key, QString());
    m_record.put(kReportKey, JsonObjectV2());
    // A blank File object takes the place of the previous entity until checkSpreadsheet() stores
    // the fetched one.
    m_record.put(QStringLiteral("spreadsheetEntity"), JsonValue(DatabaseObject::forKlass(QStringLiteral("File")).toMap()));
    checkSpreadsheet(kSpreadsheet, QStringLiteral("spreadsheetEntity"), true);
}

void ZVVisselSimpleOrderProcessorApp::_updateNoodpakkettenColumns()
{
    visselSimpleOrderProcessorTrace("_updateNoodpakkettenColumns");
    m_record.put(kReportKey, JsonObjectV2());
    m_record.put(QStringLiteral("noodpakketEntity"), JsonValue(DatabaseObject::forKlass(QStringLiteral("File")).toMap()));
    // The column choices come from the main spreadsheet, so they are neither emptied nor read
    // again for this file.
    checkSpreadsheet(kNoodpakketten, QStringLiteral("noodpakketEntity"), false);
}

void ZVVisselSimpleOrderProcessorApp::checkSpreadsheet(const QString& fileKey, const QString& entityKey, bool readColumns)
{
    const QString id = m_record.getString(fileKey);
    if (id.isEmpty()) {
        // A cleared choice leaves nothing to check.
        rebuild();
        return;
    }
    // The controls stay disabled until the answer arrives, so no run can be started on a file that
    // is still being checked.
    doDisable();
    FilePersisterGetFileByIdParameters parameters;
    parameters.file(id);
    guarded(this, Melvane::_singleton().FilePersister().GetFileById(parameters))
        .then([this, fileKey, entityKey, readColumns, id](QFuture<FilePersisterGetFileByIdResult> answer) {
            try {
                const FilePersisterGetFileByIdResult result = answer.result();
                // An answer for a file that is no longer chosen changes nothing.
                if (m_record.getString(fileKey) == id) {
                    // The record holds just an id; the name needed to judge the kind of file is
                    // known only from this answer.
                    if (Rules::isSpreadsheetName(result.name())) {
                        m_record.put(entityKey, JsonValue(DatabaseObject::fromJsonString(result.json().toString()).toMap()));
                        // This starts a request of its own. The doEnable() at the end does not
                        // wait for it, so the column lists may fill a little after the controls
                        // are enabled.
                        if (readColumns)
                            _updateColumns();
                        // Tried again because the stores may not have held the file or its folder
                        // yet when the choice was made.
                        _updateOrdernummer();
                        _updateFormaat();
                    } else {
                        JsonObjectV2 instance;
                        // The pointer ties the finding to its field: for the key "spreadsheet" it
                        // becomes "/spreadsheet". The finding then goes into the "objects" list of
                        // the report.
                        instance.put(QStringLiteral("pointer"), QStringLiteral("/") + fileKey);
                        JsonObjectV2 finding;
                        finding.put(QStringLiteral("instance"), instance);
                        finding.put(QStringLiteral("message"),
                            pick(QStringLiteral("This is not a spreadsheet"), QStringLiteral("Dit is geen spreadsheet")));
                        auto objects = std::make_shared<JsonList>();
                        objects->append(JsonValue(finding));
                        JsonObjectV2 report;
                        report.put(QStringLiteral("objects"), JsonValue(objects));
                        // Kept in the record so that the following syncForms() passes the same
                        // report on; the call below shows it in the form without waiting for that
                        // pass.
                        m_record.put(kReportKey, report);
                        if (form(1) && form(1)->state())
                            form(1)->state()->doUpdateValidationReport(report);
                    }
                }
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
            // Stands outside the try block, so a good file, a wrong kind of file, an outdated
            // answer and a failed request all enable the controls again.
            doEnable();
        });
}

void ZVVisselSimpleOrderProcessorApp::_updateColumns()
{
    visselSimpleOrderProcessorTrace("_updateColumns");
    const QString file = m_record.getString(kSpreadsheet);
    if (file.isEmpty())
        return;
    SpreadSheetProcessorGetColumnsParameters parameters;
    parameters.file(file);
    parameters.sessionId(sessionId());
    parameters.row(qint64(0));
    parameters.customer(loggedInCustomerId());
    guarded(this, Melvane::_singleton().SpreadSheetProcessor().GetColumns(parameters))
        .then([this, file](QFuture<SpreadSheetProcessorGetColumnsResult> answer) {
            try {
                const QStringList columns = answer.result().columns();
                // The choice may have changed while the request was under way. The columns of
                // another file would offer headings that the chosen one need not have.
                if (m_record.getString(kSpreadsheet) != file)
                    return;
                // The options go in before the guesses, so the pass queued by rebuild() builds the
                // lists first and then has the guessed columns to show in them.
                m_columnOptions = Rules::columnOptions(columns);
                for (const auto& [key, column] : Rules::guessColumns(columns))
                    m_record.put(key, column);
                rebuild();
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
        });
}
