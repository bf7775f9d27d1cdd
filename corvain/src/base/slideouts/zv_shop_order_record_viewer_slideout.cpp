/*
 * Shows one order read-only and, below it, the logs the server holds for that order. The
 * constructor prepares the record through _display, builds the form, an empty log list and the
 * footer, and asks for the logs last. The answer arrives later and fills m_logs, from which
 * _renderLogs builds the list. m_logs holds the texts and the expanded flags, m_texts the matching
 * widgets, and the two must agree index by index. A tap on a log changes only the flags and
 * renders again.
 */
#include "base/slideouts/zv_shop_order_record_viewer_slideout.h"

#include "base/applications/zv_shop_orders_app/zv_shop_order_records.h"
#include "base/slideouts/zv_file_content_viewer_text_slideouts.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/customers_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/io/local_event_bus.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <pkg_widgets/vantle/zv_expansion_panel_list.h>

#include <QAbstractTextDocumentLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QUuid>
#include <QVBoxLayout>

// Below the QtWarningMsg threshold, so the trace lines and the "no logs" note stay silent unless a
// logging rule enables them.
Q_LOGGING_CATEGORY(lcZVShopOrderRecordViewerSlideout, "ZVShopOrderRecordViewerSlideout", QtWarningMsg)

namespace {

// Registration happens as a side effect of initialising this constant, before the panel is first
// asked for by its tag.
const bool zvShopOrderRecordViewerSlideoutRegistered
    = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVShopOrderRecordViewerSlideout::tag),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVShopOrderRecordViewerSlideout::create(key, parameters);
        });

// A log's Markdown as a block of the panel's width: nothing it names is loaded, it is not selectable and a link in
// it opens nothing.
ZVContentTextBrowser* markdownBlock(const QString& markdown)
{
    auto* text = new ZVContentTextBrowser;
    text->setObjectName(QStringLiteral("logText"));
    text->setTextInteractionFlags(Qt::NoTextInteraction);
    text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The vertical policy is fixed and both scroll bars are off, because the block is made as tall
    // as its text and the slideout around it does the scrolling.
    text->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    text->setMarkdown(markdown);
    // The fraction of the document height is cut off, then the frame is added for top and bottom,
    // and 4 pixels more. A document of 120.6 with a frame width of 1 gives 120 + 2 + 4 = 126.
    const auto fit = [text] {
        text->setFixedHeight(int(text->document()->size().height()) + 2 * text->frameWidth() + 4);
    };
    // A new width wraps the text differently and so changes its height; without this connection
    // the lower lines would be cut off, as there is no scroll bar. The browser is also the context
    // object, so the connection ends with it.
    QObject::connect(text->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, text, fit);
    // The Markdown was set before the signal was connected, so the first height has to be taken by
    // hand.
    fit();
    return text;
}

} // namespace

ZVShopOrderRecordViewerSlideout::ZVShopOrderRecordViewerSlideout(
    const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
{
    setObjectName(QStringLiteral("ZVShopOrderRecordViewerSlideout"));
    trace("initState");
    _record = payload();
    _record.put(ShopOrderRecords::preparedKey, false);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // Prepared before the form is made, so that it shows the name.
    _display(_record);
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    ZVMetadataContainer::Parameters container;
    container.entity = _record;
    container.metadataDefinitionsStore = definitions;
    container.mode = ZVMetadataContainerMode::view;
    container.viewtype = ViewType::form;
    container.disabled = false;
    // Without a definitions store nothing is excluded.
    container.excludedFields
        = definitions ? definitions->fetchExcludedViewerFieldsForViewType(ViewType::form) : QStringList();
    container.fields = { QStringLiteral("productionPath"), QStringLiteral("__username"), QStringLiteral("_persistTime"),
        QStringLiteral("reference"), QStringLiteral("finalized"), QStringLiteral("processed") };
    container.fakeMetadataDefinitions = ShopOrderRecords::formDefinitions();
    container.showInactive = true;
    container.showSystemFields = true;
    m_container = new ZVMetadataContainer(std::move(container));
    m_container->setObjectName(QStringLiteral("metadataContainer"));
    column->addWidget(m_container);
    // The bool the list passes is ignored: which log is open is decided by the flags in m_logs,
    // not by the list.
    m_logList = new ZVExpansionPanelList({}, [this](int index, bool) { _ON_LogTapped(index); });
    m_logList->setObjectName(QStringLiteral("logList"));
    column->addWidget(m_logList);
    // Keeps the form and the logs at the top when they are shorter than the panel.
    column->addStretch(1);

    // The button starts from the same fullWidth() as the frame below; the two must begin equal,
    // since later presses set both to one value.
    m_expand = new ZVExpandContractSlideoutButton(
        fullWidth(), { .onPressed = [this] { _ON_ExpandContractSlideoutClick(); }, .showLabel = true });
    m_expand->setObjectName(QStringLiteral("expandButton"));
    auto* close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    close->setObjectName(QStringLiteral("closeButton"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = false,
        .fullWidth = fullWidth(),
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = body,
        .footer = { m_expand, gap, close } });
    layout->addWidget(m_frame);
    // Comes last because the answer's handler renders into m_logList, which must exist by then.
    _appendLogs();
}

ZVShopOrderRecordViewerSlideout::~ZVShopOrderRecordViewerSlideout() = default;

ZVShopOrderRecordViewerSlideout* ZVShopOrderRecordViewerSlideout::create(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVShopOrderRecordViewerSlideout* ZVShopOrderRecordViewerSlideout::fromMap(
    const QString&, const std::optional<JsonObjectV2>& parameters)
{
    // Made without a parent, so ownership falls to the caller; the key plays no part.
    return new ZVShopOrderRecordViewerSlideout(parameters);
}

void ZVShopOrderRecordViewerSlideout::trace(const char* method) const
{
    qCInfo(lcZVShopOrderRecordViewerSlideout).noquote()
        << QStringLiteral("ZVShopOrderRecordViewerSlideout.") + QLatin1String(method);
}

QString ZVShopOrderRecordViewerSlideout::id() const
{
    return RecordPanels::text(m_parameters, QStringLiteral("componentId"));
}

bool ZVShopOrderRecordViewerSlideout::modal() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("modal"));
}

bool ZVShopOrderRecordViewerSlideout::fullWidth() const
{
    // The width the panel opens with. Later presses on the expand button do not change it; they
    // are kept in m_widthOverride.
    return RecordPanels::flag(m_parameters, QStringLiteral("fullWidth"));
}

DatabaseObject ZVShopOrderRecordViewerSlideout::payload() const
{
    return RecordPanels::payloadRecord(m_parameters);
}

void ZVShopOrderRecordViewerSlideout::_display(DatabaseObject& record)
{
    // Changes the record it is given, without looking at the prepared mark first. The constructor
    // passes _record, and the form then receives that same record with the name in it.
    record.put(QStringLiteral("name"), ShopOrderRecords::orderName(record, ServiceRegistry::find<CustomersStore>()));
    ShopOrderRecords::addNameDefinitions(record);
    record.put(ShopOrderRecords::preparedKey, true);
}

void ZVShopOrderRecordViewerSlideout::_appendLogs()
{
    trace("_appendLogs");
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    ShopCartPersisterGetShopCartLogsByIdParameters parameters;
    // With no user model the customer is sent as an empty text; the request is still made.
    parameters.customer(user ? user->customerId() : QString());
    parameters.shopCart(_record.recordId());
    QFuture<ShopCartPersisterGetShopCartLogsByIdResult> answer;
    // Starting the request can throw on its own, apart from a failure in the answer. Both cases
    // set m_logsArrived and emit logsShown, so a waiting listener is not left hanging. On this
    // path the signal goes out while the constructor is still running, before the creator can
    // connect to it; the flag keeps the fact.
    try {
        answer = Melvane::_singleton().ShopCartPersister().GetShopCartLogsById(parameters);
    } catch (...) {
        m_logsArrived = true;
        emit logsShown();
        return;
    }
    guarded(this, answer).then([this](QFuture<ShopCartPersisterGetShopCartLogsByIdResult> done) {
        QList<DatabaseObject> entries;
        try {
            // The answer is one object with the log's name as key and its Markdown as value: {
            // "print": "# Done" } becomes a single closed entry named "print" with the text "#
            // Done". result() rethrows a failed call, which leads to the catch below.
            const JsonObjectV2 logs = done.result().object();
            for (const QString& name : logs.keys()) {
                DatabaseObject entry;
                entry.put(QStringLiteral("name"), name);
                entry.put(QStringLiteral("id"), QUuid::createUuid().toString(QUuid::WithoutBraces));
                entry.put(QStringLiteral("expanded"), false);
                entry.put(QStringLiteral("text"), logs.getString(name));
                entries << entry;
            }
        } catch (...) {
            // Not shown to the user: the section stays empty.
            qCInfo(lcZVShopOrderRecordViewerSlideout) << "no logs";
        }
        // Assigned before rendering, since _renderLogs reads m_logs. After a failed call the list
        // is empty and the render shows no panels.
        m_logs = entries;
        m_logsArrived = true;
        _renderLogs();
        emit logsShown();
    });
}

ZVContentTextBrowser* ZVShopOrderRecordViewerSlideout::logText(int index) const
{
    // Gives null for an index out of range and also for a browser that has been deleted meanwhile,
    // because m_texts holds QPointers.
    return index >= 0 && index < m_texts.size() ? m_texts.at(index).data() : nullptr;
}

void ZVShopOrderRecordViewerSlideout::_renderLogs()
{
    // The browsers are built once and then reused. With three logs the first render finds 0
    // against 3 and makes three; a tap later finds 3 against 3 and keeps them, so the Markdown is
    // not parsed again. Only the count is compared, so replacing m_logs by another list of the
    // same length would leave the old texts showing.
    if (m_texts.size() != m_logs.size()) {
        // A browser that is already gone reads as null through its QPointer, and deleting null
        // does nothing.
        for (const QPointer<ZVContentTextBrowser>& text : std::as_const(m_texts))
            delete text.data();
        m_texts.clear();
        for (const DatabaseObject& entry : std::as_const(m_logs))
            m_texts << markdownBlock(entry.getString(QStringLiteral("text")));
    }
    QList<ZVExpansionPanel> panels;
    for (qsizetype i = 0; i < m_logs.size(); ++i) {
        const DatabaseObject& entry = m_logs.at(i);
        const QString name = entry.getString(QStringLiteral("name"));
        // The name is captured by value, so the header can be built at a later time without the
        // entry. Plain text format shows a name containing markup literally, and an empty name
        // appears as "--".
        panels << ZVExpansionPanel { [name](QWidget*, bool) {
                                        auto* header = new QLabel(name.isEmpty() ? QStringLiteral("--") : name);
                                        header->setObjectName(QStringLiteral("logHeader"));
                                        header->setTextFormat(Qt::PlainText);
                                        QFont bold = header->font();
                                        bold.setBold(true);
                                        header->setFont(bold);
                                        header->setContentsMargins(12, 0, 12, 0);
                                        return static_cast<QWidget*>(header);
                                    },
            m_texts.at(i).data(), entry.getBoolean(QStringLiteral("expanded")) };
    }
    m_logList->setChildren(panels);
}

void ZVShopOrderRecordViewerSlideout::_ON_LogTapped(int index)
{
    trace("_ON_LogTapped");
    if (index < 0 || index >= m_logs.size())
        return;
    // Read before the loop clears the flags; afterwards it would always be false and a second tap
    // could not close the log.
    const bool was = m_logs.at(index).getBoolean(QStringLiteral("expanded"));
    for (DatabaseObject& entry : m_logs)
        entry.put(QStringLiteral("expanded"), false);
    // At most one log is open. With log 0 open, a tap on 2 closes 0 and opens 2; another tap on 2
    // leaves them all closed.
    m_logs[index].put(QStringLiteral("expanded"), !was);
    _renderLogs();
}

void ZVShopOrderRecordViewerSlideout::_ON_ExpandContractSlideoutClick()
{
    trace("_ON_ExpandContractSlideoutClick");
    // The first press starts from the opening width, later ones from the last choice. A panel
    // opened narrow goes to true, then false, then true again.
    m_widthOverride = !m_widthOverride.value_or(fullWidth());
    m_expand->setExpanded(*m_widthOverride);
    m_frame->setFullWidth(*m_widthOverride);
}

void ZVShopOrderRecordViewerSlideout::_ON_CloseClick()
{
    trace("_ON_CloseClick");
    // Closing only fires the stop event for this id; without a registered bus the press has no
    // effect.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}
