/*
 * Shows the number of order lines in the cart and builds a popup with those lines and two launch
 * entries. The lines come from two stores: the cart store gives the cart, the items store the
 * lines that belong to it, and a change in the items store redraws the label and an open popup.
 * Removing or opening a line goes through chained server requests, whose continuations check that
 * the button still exists. Opening a line ends in an info request on the bus, and only the
 * response carrying this button's own id starts an application.
 */
#include "widgets/buttons/zv_shop_cart_button.h"

#include "application/application_launcher_service.h"
#include "application/zv_application_events.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/shop_cart_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/util/text_utilities.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_shop_cart_icon_button.h"
#include "widgets/lists/zv_shop_cart_item_list.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/third_party/modals/modals.h"

#include <QCoreApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVShopCartButton, "ZVShopCartButton")

const QString ZVShopCartButton::anchorTag = QStringLiteral("shopcartbuttonTag");
const QString ZVShopCartButton::modalTag = QStringLiteral("anchoredShopCartModalTag");

namespace {

// The line is made without a parent; the layout it is added to gives it one, and with that an
// owner.
QFrame* cartSeparator()
{
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background-color: #dcdcdc;"));
    return line;
}

// The white popup panel with its shadow.
class ShopCartPanel : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        ZVBoxDecoration decoration = ZVBorderDecoration::shadow();
        decoration.backgroundColor = Qt::white;
        decoration.paint(painter, QRectF(rect()));
    }
};

// How far below the anchor the bar that holds it ends, so that a popup opens under the bar, not over it.
int gapToBarBottom(const QWidget* anchor)
{
    // Both bottoms are measured in window coordinates, since the bar and the anchor sit at
    // different depths. A bar ending at y 56 and an anchor ending at y 48 give 8; an anchor
    // reaching below the bar gives 0, never a negative gap. The walk stops before the window
    // itself.
    for (const QWidget* bar = anchor->parentWidget(); bar && !bar->isWindow(); bar = bar->parentWidget()) {
        if (bar->objectName() == QLatin1String("appBar"))
            return qMax(0,
                bar->mapTo(bar->window(), QPoint(0, bar->height())).y()
                    - anchor->mapTo(anchor->window(), QPoint(0, anchor->height())).y());
    }
    // Without a bar above the anchor the popup gets no extra distance.
    return 0;
}

} // namespace

QString ZVShopCartButton::deletedText(const QString& name, const QWidget* context)
{
    return MelvaneText::of(context).isDutch() ? QString(name + QStringLiteral(" verwijderd"))
                                              : QString(QStringLiteral("Deleted ") + name);
}

QString ZVShopCartButton::webshopText(const QWidget* context)
{
    return MelvaneText::of(context).isDutch() ? QStringLiteral("Webwinkel") : QStringLiteral("Webshop");
}

ZVShopCartButton::ZVShopCartButton(ZVShopCartButtonConfig config, QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
    , m_config(std::move(config))
    , m_bus(ServiceRegistry::find<LocalEventBus>())
{
    // The anchor first: when its tag is taken it throws, and nothing has been attached or subscribed yet; the
    // icon button, a child already, goes with this.
    m_iconButton = new ZVShopCartIconButton([this] { _ON_ShowModal(); }, [this] { return labelText(); }, this);
    auto* anchor = new ModalAnchor(anchorTag, m_iconButton);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(anchor);

    if (m_bus) {
        m_subscriptions << m_bus->ApplicationEventHandling.OnApplicationInfoResponse(
            this, &ZVShopCartButton::_EB_ApplicationInfoResponse);
        m_subscriptions << m_bus->ApplicationEventHandling.OnApplicationStarted(
            this, &ZVShopCartButton::_EB_ApplicationStarted);
        m_subscriptions << m_bus->ShopCartEventHandling.OnShopCartRefresh(this, &ZVShopCartButton::_EB_ShopCartRefresh);
        m_subscriptions << m_bus->ShopCartEventHandling.OnShopCartFinalizing(
            this, &ZVShopCartButton::_EB_ShopCartFinalizing);
    }
    // Made once for each button: requestInfo() sends it along and _EB_ApplicationInfoResponse()
    // drops the answers that carry another id.
    _id = newUuid();

    QPointer<ZVShopCartButton> self(this);
    if (auto* items = ServiceRegistry::find<ShopCartItemsStore>())
        _datastore = listenToStore<ShopCartItemsStore>(ZVStoreToken(items));
    // The attach() here is matched by the detach() in the destructor; keep the two in pairs.
    // Without a registered cart store m_cartStore stays null, and orderLines() is then empty.
    if (auto* carts = ServiceRegistry::find<ShopCartStore>()) {
        carts->attach();
        // The cart store loads the order lines itself once it holds a cart; the button follows its changes.
        m_cartStore = listenToStore<ShopCartStore>(ZVStoreToken(carts));
        m_cartStore->fetchUnlessLoaded();
    }
    if (_datastore)
        _shopCartItemsListener = _datastore->listen([self](ZVStore*) {
            if (self)
                self->_ON_ShopCartItemsChanged();
        });
}

ZVShopCartButton::~ZVShopCartButton()
{
    // The item listener goes first, so that no store change calls back into a button that is being
    // taken down.
    _shopCartItemsListener.cancel();
    if (m_cartStore)
        m_cartStore->detach();
    unlistenFromStore(_datastore);
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    disposeStoreWatcher();
    // The button made in this one's place may show its own popup under the same tag by now.
    if (m_popup && shownModal(modalTag) == m_popup)
        removeModal(modalTag);
}

// Needs both stores and a cart. As long as one of them is lacking the result is an empty list,
// which the label and the popup treat just like an empty cart.
QList<DatabaseObject> ZVShopCartButton::orderLines() const
{
    if (!_datastore || !m_cartStore)
        return {};
    const DatabaseObject cart = m_cartStore->shopCart();
    if (cart.isEmpty())
        return {};
    return _datastore->fetchAll(cart);
}

// The popup counts as open from the moment it is handed over, not only once it is on screen:
// m_popupComing covers the turn in between. Afterwards m_popup alone decides, and it turns null
// when the entry is deleted.
QWidget* ZVShopCartButton::openPopup() const
{
    return m_popup && (m_popup->isOnScreen() || m_popupComing) ? m_popup.data() : nullptr;
}

QWidget* ZVShopCartButton::popupOpener() const
{
    return m_iconButton->button();
}

// An empty cart gives an empty text rather than "0"; three order lines give "3".
QString ZVShopCartButton::labelText() const
{
    const qsizetype count = orderLines().size();
    return count > 0 ? QString::number(count) : QString();
}

void ZVShopCartButton::rebuild()
{
    m_iconButton->button()->update();
    m_iconButton->button()->updateGeometry();
    // The icon button reads its label when it repaints; a language change event makes it read again.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(m_iconButton->button(), &change);
    // Null when no popup was opened yet or its widgets have been deleted, so only lines that still
    // exist are refilled.
    if (m_popupLines)
        fillPopupList(m_popupLines);
}

void ZVShopCartButton::_ON_ShopCartItemsChanged()
{
    qCInfo(lcZVShopCartButton) << "_ON_ShopCartItemsChanged";
    setState();
}

// Called when the popup is built and again at each rebuild. The height is set every time, also
// when the existing list is kept.
void ZVShopCartButton::fillPopupList(QWidget* holder)
{
    QLayout* layout = holder->layout();
    const qsizetype count = orderLines().size();
    // The holder grows with the cart up to visibleRows: 3 lines give 3 * 62 = 186 pixels, 14 lines
    // give 10 * 62 = 620 and the rest is scrolled to. An empty cart gives height 0, so the holder
    // takes no room.
    holder->setFixedHeight(int(std::min<qsizetype>(count, visibleRows)) * rowHeight);
    // The list follows the store itself; it is made anew only when the remove controls come or go.
    if (m_popupList && m_popupListRemovable == !m_finalizing)
        return;
    // takeAt() hands over the layout item but deletes neither it nor its widget, so both are
    // deleted here. Deleting the old list also clears m_popupList.
    while (QLayoutItem* item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QPointer<ZVShopCartButton> self(this);
    // Remembers how this list was built, for the comparison at the next call. It has to change
    // together with showRemoveButton below, or a list with the wrong controls would be kept.
    m_popupListRemovable = !m_finalizing;
    m_popupList = new ZVShopCartItemList({ .shopCart = m_cartStore ? m_cartStore->shopCart() : DatabaseObject(),
        .viewtype = ViewType::orderLine,
        .showRemoveButton = !m_finalizing,
        .showEmptyAnimation = false,
        .mode = ZVMetadataContainerMode::view,
        .onOrderLineClick =
            [self](const QString& id) {
                if (self)
                    self->_ON_OrderLineClick(id);
            },
        .onOrderLineRemove =
            [self](const QString& id) {
                if (self)
                    self->_ON_OrderLineRemoveClick(id);
            },
        .scrollBarAsNeeded = true });
    // The line that went was the popup's last: its next control, the entry that opens the cart, takes the keys.
    connect(m_popupList, &ZVShopCartItemList::keysLeft, this, [this] {
        if (m_popupCartEntry)
            m_popupCartEntry->setFocus(Qt::TabFocusReason);
    });
    layout->addWidget(m_popupList);
}

// Builds the whole popup anew at each call, whether by a press or through reopenPopup(). Only the
// lines can change while it is open; the separators and the two entries stay as made here.
void ZVShopCartButton::_ON_ShowModal()
{
    qCInfo(lcZVShopCartButton) << "_ON_ShowModal";
    const qsizetype count = orderLines().size();

    auto* panel = new ShopCartPanel;
    panel->setObjectName(QStringLiteral("shopCartPopup"));
    panel->setFixedWidth(m_config.popupWidth);
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* lines = new QWidget;
    lines->setObjectName(QStringLiteral("shopCartLines"));
    auto* linesLayout = new QVBoxLayout(lines);
    linesLayout->setContentsMargins(0, 0, 0, 0);
    // The list of an earlier popup may still exist at this point. If it were not forgotten before
    // fillPopupList(), that method could take it for the current one, return early and leave the
    // new holder empty.
    m_popupList = nullptr;
    m_popupLines = lines;
    fillPopupList(lines);
    column->addWidget(lines);
    // Separates the lines from the entries, so it is left out when there are no lines at the time
    // of opening.
    if (count > 0)
        column->addWidget(cartSeparator());

    ZVIconButton::Options cartOptions;
    cartOptions.label = [this] { return ZVShopCartIconButton::shopCartText(this); };
    auto* cart = new ZVIconButton(
        ZVIcons::shoppingCart, [this] { _ON_LaunchShopCart(); }, cartOptions);
    cart->setObjectName(QStringLiteral("launchShopCart"));
    // Kept so that the keysLeft handler in fillPopupList() can move the keyboard focus here when
    // the last line is gone.
    m_popupCartEntry = cart;
    column->addWidget(cart);
    column->addWidget(cartSeparator());
    ZVIconButton::Options shopOptions;
    shopOptions.label = [this] { return webshopText(this); };
    auto* shop = new ZVIconButton(
        ZVIcons::shoppingBasket, [this] { _ON_LaunchWebShop(); }, shopOptions);
    shop->setObjectName(QStringLiteral("launchWebShop"));
    column->addWidget(shop);

    ModalEntryOptions options;
    options.context = this;
    options.tag = modalTag;
    options.anchorTag = anchorTag;
    options.child = panel;
    // Under the app bar, right-aligned with the button as before.
    options.anchorPoint = Qt::AlignBottom | Qt::AlignRight;
    options.modalPoint = Qt::AlignTop | Qt::AlignRight;
    // The gap is measured from the widget registered as the anchor, because the popup is placed
    // against that one; the button itself serves when none is found. The vertical part of the
    // offset moves the popup from the anchor's bottom to the bar's bottom.
    const QWidget* anchor = ModalAnchor::find(anchorTag);
    options.offset = QPoint(42, gapToBarBottom(anchor ? anchor : this));
    options.barrierDismissible = true;
    options.barrierColor = Qt::transparent;
    m_popup = new ModalEntry(options);
    showModal(m_popup);
    // A zero timer fires when control is back in the event loop, so openPopup() already reports
    // the popup for the rest of this turn. With the button as context, the timer does nothing once
    // the button is deleted.
    m_popupComing = true;
    QTimer::singleShot(0, this, [this] { m_popupComing = false; });
}

// Closes the popup and starts the application under a fresh id, so each launch is a component of
// its own. The button's _id is not used here; it belongs to the info requests.
void ZVShopCartButton::launch(const QString& tag)
{
    removeModal(modalTag);
    const QString id = newUuid();
    auto* launcher = new ApplicationLauncherService(m_bus);
    launcher->componentId = id;
    launcher->info = ZVApplicationInfo { .componentId = id, .componentTag = tag };
    launcher->doLaunch();
}

void ZVShopCartButton::_ON_LaunchShopCart()
{
    qCInfo(lcZVShopCartButton) << "_ON_LaunchShopCart";
    launch(m_config.shopCartAppTag);
}

void ZVShopCartButton::_ON_LaunchWebShop()
{
    qCInfo(lcZVShopCartButton) << "_ON_LaunchWebShop";
    launch(m_config.shopAppTag);
}

// Fetches the line before deleting it, because the alert at the end needs its name and the record
// can no longer be asked for then. The order is fetch, delete, alert, signal; a failure in either
// request is logged and ends the chain.
void ZVShopCartButton::_ON_OrderLineRemoveClick(const QString& id)
{
    qCInfo(lcZVShopCartButton) << "remove: " << id;
    ShopCartItemPersisterGetShopCartItemByIdParameters get;
    get.customer(SessionIds::customerId());
    get.user(SessionIds::userId());
    get.shopCartItem(id);
    QPointer<ZVShopCartButton> self(this);
    guarded(this, Melvane::_singleton().ShopCartItemPersister().GetShopCartItemById(get))
        .then([self, id](QFuture<ShopCartItemPersisterGetShopCartItemByIdResult> fetched) {
            QString name;
            // result() throws again what made the request fail, so a line that cannot be fetched
            // is not deleted either.
            try {
                name = fetched.result().name();
            } catch (const std::exception& error) {
                qCWarning(lcZVShopCartButton) << "remove failed:" << error.what();
                return;
            }
            // The button may have been deleted while the server was answering; the delete request
            // is then not sent.
            if (!self)
                return;
            ShopCartItemPersisterDeleteShopCartItemByIdParameters remove;
            remove.customer(SessionIds::customerId());
            remove.user(SessionIds::userId());
            remove.shopCartItem(id);
            guarded(self, Melvane::_singleton().ShopCartItemPersister().DeleteShopCartItemById(remove))
                .then([self, id, name](QFuture<ShopCartItemPersisterDeleteShopCartItemByIdResult> deleted) {
                    try {
                        static_cast<void>(deleted.result());
                    } catch (const std::exception& error) {
                        qCWarning(lcZVShopCartButton) << "remove failed:" << error.what();
                        return;
                    }
                    // At this point the server has deleted the line; without the button only the
                    // alert and the signal are dropped.
                    if (!self)
                        return;
                    if (self->m_bus)
                        self->m_bus->AlertEventHandling.FireAlert(deletedText(name, self.data()));
                    emit self->orderLineRemoved(id);
                });
        });
}

// Asks over the bus how the record is to be opened, with the record as text in the payload. The
// answer comes back to _EB_ApplicationInfoResponse(), which does the actual start. Without a bus
// nothing is sent.
void ZVShopCartButton::requestInfo(const DatabaseObject& record)
{
    if (!m_bus)
        return;
    DatabaseObject copy = record;
    ZVApplicationInfo info {
        .componentId = _id, .componentTag = m_config.shopAppTag, .payload = copy.toString(), .ignorePayload = true
    };
    m_bus->ApplicationEventHandling.FireApplicationInfoRequest(_id, JsonValue::custom(QVariant::fromValue(info)));
}

// Finds out which form fits a line and puts its tag into the record as "__viewer" before
// requestInfo(). The first request fetches the record behind the line: if that is a trunk order,
// its own data is sent on. Otherwise a second request fetches the record the line belongs to,
// which becomes either a PDF template order or a file record with the line's metadata.
void ZVShopCartButton::_ON_OrderLineClick(const QString& id)
{
    qCInfo(lcZVShopCartButton) << "click: " << id;
    const std::optional<DatabaseObject> line = _datastore ? _datastore->fetch(id) : std::nullopt;
    if (!line) {
        qCWarning(lcZVShopCartButton).noquote() << QString(id + QStringLiteral(" is not a ShopCartItem item"));
        return;
    }
    GenericPersisterGetObjectByIdParameters parameters;
    parameters.id(line->recordId());
    parameters.withFingerprint(false);
    QPointer<ZVShopCartButton> self(this);
    // A copy goes into both continuations, so they do not depend on the store still holding the
    // line when the answers arrive.
    const DatabaseObject orderLine = *line;
    guarded(this, Melvane::_singleton().GenericPersister().GetObjectById(parameters))
        .then([self, orderLine](QFuture<GenericPersisterGetObjectByIdResult> done) {
            JsonObjectV2 answer;
            try {
                answer = done.result().json();
            } catch (...) {
                static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
                return;
            }
            if (!self)
                return;
            // Both conditions are needed: a record with "trunk" true but without "amounts" takes
            // the second route, as does one with amounts whose "trunk" is anything but true.
            if (answer[QStringLiteral("trunk")] == JsonValue(true) && answer.containsKey(QStringLiteral("amounts"))) {
                answer.put(QStringLiteral("__viewer"), self->m_config.trunkOrderFormTag);
                self->requestInfo(DatabaseObject::fromMap(answer));
                return;
            }
            GenericPersisterGetObjectByIdParameters ordered;
            ordered.id(orderLine.getString(QStringLiteral("belongsTo")));
            guarded(self, Melvane::_singleton().GenericPersister().GetObjectById(ordered))
                .then([self, orderLine](QFuture<GenericPersisterGetObjectByIdResult> fetched) {
                    JsonObjectV2 json;
                    try {
                        json = fetched.result().json();
                    } catch (...) {
                        static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
                        return;
                    }
                    if (!self)
                        return;
                    DatabaseObject record = DatabaseObject::fromMap(json);
                    if (record.fileType() == QLatin1String("pdf-template")) {
                        record.put(QStringLiteral("__viewer"), self->m_config.pdfTemplateOrderFormTag);
                        // Only starts the fetch into the record store; its outcome is not waited
                        // for, and the info request below goes out regardless.
                        if (auto* records = ServiceRegistry::find<RecordStore>())
                            static_cast<void>(records->actions.fetch.call(record.recordId()));
                    } else {
                        auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
                        // Copies the values entered on the order line into the file record, under
                        // the names of their definitions. If the line refers to a definition named
                        // "Width", record "Width" gets the line's "Width". A definition the store
                        // does not hold is skipped, since its name is then unknown, and its value
                        // does not reach the viewer.
                        for (const QString& definitionId : orderLine.metadataDefinitions()) {
                            const std::optional<DatabaseObject> definition
                                = definitions ? definitions->fetch(definitionId) : std::nullopt;
                            if (!definition)
                                continue;
                            const QString name = definition->name();
                            record.put(name, orderLine[name]);
                        }
                        record.put(QStringLiteral("__viewer"), self->m_config.fileRecordViewerTag);
                    }
                    self->requestInfo(record);
                });
        });
}

// The event reaches every subscriber, so answers to other components' requests are dropped first.
// For its own answer the button closes the popup and starts the application.
void ZVShopCartButton::_EB_ApplicationInfoResponse(const ZVApplicationInfoResponseEvent& event)
{
    if (event.componentId != _id)
        return;
    qCInfo(lcZVShopCartButton) << "_EB_ApplicationInfoResponse";
    removeModal(modalTag);
    QString tag;
    QString payload;
    const QVariant custom = event.info.toCustom();
    // The answer has two forms. An application info supplies both tag and payload; anything else
    // is passed on as text in the payload, and the tag stays empty.
    if (custom.canConvert<ZVApplicationInfo>()) {
        const auto info = custom.value<ZVApplicationInfo>();
        tag = info.componentTag;
        payload = info.payload;
    } else {
        payload = event.info.textForm();
    }
    if (m_bus)
        m_bus->ApplicationEventHandling.FireApplicationStart(_id,
            ZVApplicationInfo { .componentId = _id, .componentTag = tag, .payload = payload, .ignorePayload = true });
}

void ZVShopCartButton::_EB_ApplicationStarted(const ZVApplicationStartedEvent&)
{ }

void ZVShopCartButton::_EB_ShopCartRefresh(const ShopCartRefreshEvent&)
{
    qCInfo(lcZVShopCartButton) << "_EB_ShopCartRefresh";
    // Starts a new fetch of the cart without waiting for it; the event does nothing when there is
    // no cart store.
    if (m_cartStore)
        static_cast<void>(m_cartStore->actions.fetch.call());
}

void ZVShopCartButton::_EB_ShopCartFinalizing(const ShopCartFinalizingEvent& event)
{
    qCInfo(lcZVShopCartButton) << "_EB_ShopCartFinalizing";
    // Closes the popup at the start and at the end of finalizing alike. The next one is built with
    // the new flag: while it is true the lines have no remove controls. Event data that is not a
    // boolean counts as false.
    removeModal(modalTag);
    setState([this, &event] { m_finalizing = event.data.isBool() ? event.data.toBool() : false; });
}
