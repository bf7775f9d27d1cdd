/*
 * Shows the order lines of the open shop cart and sends amount changes and removals to the server,
 * one chain of requests per line at a time. The view follows the stores: a change in the cart or
 * item store leads to rebuild(), which replaces the list when it has to and sets the order button.
 * A typed amount passes through m_busyLines and applyAmount(), after which amountDone() releases
 * the line or starts the amount that waited. Placing an order switches to finalize mode, and the
 * started and stopped events of the launched panel, matched by m_finalizeId, confirm that mode or
 * lead back to edit.
 */
#include "base/applications/zv_shop_cart_app.h"

#include "application/application_launcher_service.h"
#include "application/zv_application_scaffold.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/session_ids.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/shop_cart_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_shop_cart_icon_button.h"
#include "widgets/lists/zv_shop_cart_item_list.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>
#include <pkg_widgets/tabs/zv_tabbed_pages.h>

#include <QApplication>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVShopCartApp, "ZVShopCartApp", QtWarningMsg)

namespace {

// The constant exists for its initialiser: the creator is registered under the tag during static
// initialisation, so the widget can be made by tag without a call from here.
const bool zvShopCartAppRegistered = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVShopCartApp::tag),
    [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return ZVShopCartApp::create(key, parameters);
    });

// An order line is addressed by customer, user and line id together. The first two are read from
// the session at each call, so nothing is kept from an earlier session.
ShopCartItemPersisterGetShopCartItemByIdParameters lineQuery(const QString& lineId)
{
    ShopCartItemPersisterGetShopCartItemByIdParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    parameters.shopCartItem(lineId);
    return parameters;
}

} // namespace

// Only wires up stores and events and leaves an empty layout; the visible parts wait for build(),
// which needs a parent.
ZVShopCartApp::ZVShopCartApp(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_id(parameters ? parameters->getString(QStringLiteral("componentId")) : QString())
{
    setObjectName(key.isEmpty() ? QStringLiteral("ZVShopCartApp") : key);
    qCInfo(lcZVShopCartApp) << "initState";
    _mode = ZVShopCartAppMode::edit;
    _slideoutOpen = false;
    _datastore = ServiceRegistry::find<ShopCartItemsStore>();
    m_cartStore = ServiceRegistry::find<ShopCartStore>();
    if (m_cartStore) {
        m_cartStore->attach();
        // Remembered so that the destructor detaches only what was attached here.
        m_attached = true;
        // Listening starts before the fetch, so the change that the fetch brings is not missed.
        m_cartListener = m_cartStore->listen([this](ZVStore*) { rebuild(); });
        // The items are asked for by cart, so they can be fetched only after the cart itself is
        // known.
        guarded(this, m_cartStore->actions.fetch.call()).then([this] { fetchItems(); });
    }
    if (_datastore)
        _shopCartItemsListener = _datastore->listen([this](ZVStore*) { _ON_ShopCartItemsChanged(); });
    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        m_subscriptions << bus->ApplicationEventHandling.OnApplicationStarted(
            this, "cart-started", [this](const ZVApplicationStartedEvent& event) { _EB_ApplicationStarted(event); });
        m_subscriptions << bus->ApplicationEventHandling.OnApplicationStopped(
            this, "cart-stopped", [this](const ZVApplicationStoppedEvent& event) { _EB_ApplicationStopped(event); });
        m_subscriptions << bus->ShopCartEventHandling.OnShopCartRefresh(
            this, "cart-refresh", [this](const ShopCartRefreshEvent& event) { _EB_ShopCartRefresh(event); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
}

// The callbacks hold a bare this, so the subscriptions, the pending alert and both listeners are
// cancelled before the members go. The cart store is a QPointer because it may have been destroyed
// earlier.
ZVShopCartApp::~ZVShopCartApp()
{
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    m_debouncer.cancel(alertKey());
    _shopCartItemsListener.cancel();
    m_cartListener.cancel();
    if (m_cartStore && m_attached)
        m_cartStore->detach();
}

ZVShopCartApp* ZVShopCartApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVShopCartApp(key, parameters);
}

// The returned function may outlive both widgets, hence the QPointers. The language is looked up
// at each call, from the context widget while it exists and otherwise from the cart itself.
std::function<QString()> ZVShopCartApp::caption(QWidget* context) const
{
    QPointer<QWidget> where(context);
    QPointer<const ZVShopCartApp> self(this);
    return [where, self] {
        const QWidget* at = where ? where.data() : static_cast<const QWidget*>(self.data());
        return MelvaneText::of(at).isDutch() ? QStringLiteral("Winkelwagen") : QStringLiteral("Shop cart");
    };
}

ZVShopCartItemList* ZVShopCartApp::itemList() const
{
    return m_list;
}

ZVPlaceOrderButton* ZVShopCartApp::placeOrderButton() const
{
    return m_placeOrder;
}

bool ZVShopCartApp::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// Built from the object's address, so it stays the same for the whole life of the widget: the
// destructor must cancel under the very key that the alert was debounced with.
QString ZVShopCartApp::alertKey() const
{
    return QStringLiteral("zv-shop-cart-app-alert-") + QString::number(quintptr(this), 16);
}

// Without a cart store the answer is an empty object, which fetchItems() and rebuild() treat like
// a missing cart.
DatabaseObject ZVShopCartApp::shopCart() const
{
    return m_cartStore ? m_cartStore->shopCart() : DatabaseObject();
}

void ZVShopCartApp::fetchItems()
{
    // An empty cart has no items to ask for. The result of the call is dropped, as the list and
    // button follow the store through its listener.
    const DatabaseObject cart = shopCart();
    if (_datastore && cart.isNotEmpty())
        static_cast<void>(_datastore->actions.fetch.call(cart));
}

// The widget is created without a parent, so building is tried whenever it gets one or is shown.
// After a try that found no scaffold model, m_scaffold is still null and the next such event tries
// again.
bool ZVShopCartApp::event(QEvent* event)
{
    const bool result = QWidget::event(event);
    if (!m_scaffold && (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && parentWidget())
        build();
    return result;
}

// Runs to its end once: it stops when the scaffold exists or when no ancestor provides a
// ZVScaffoldModel.
void ZVShopCartApp::build()
{
    if (m_scaffold || !ZVProvider<ZVScaffoldModel>::maybeOf(static_cast<QObject*>(parentWidget())))
        return;
    auto* body = new QFrame;
    body->setObjectName(QStringLiteral("shopCartBody"));
    body->setFrameShape(QFrame::Box);
    body->setAutoFillBackground(true);
    QPalette palette = body->palette();
    palette.setColor(QPalette::Window, QColor(0xFFF5F5F5));
    palette.setColor(QPalette::WindowText, QColor(0xFFE0E0E0));
    body->setPalette(palette);
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(1, 1, 1, 1);
    column->setSpacing(0);
    m_listSlot = new QWidget;
    auto* slotLayout = new QVBoxLayout(m_listSlot);
    slotLayout->setContentsMargins(0, 0, 0, 0);
    column->addWidget(m_listSlot, 1);
    m_footer = new QFrame;
    m_footer->setObjectName(QStringLiteral("shopCartFooter"));
    m_footer->setFixedHeight(56);
    auto* footer = new QHBoxLayout(m_footer);
    footer->setContentsMargins(16, 0, 16, 0);
    footer->addStretch(1);
    m_placeOrder = new ZVPlaceOrderButton([this] { _ON_PlaceOrderButtonClick(); }, true);
    footer->addWidget(m_placeOrder);
    column->addWidget(m_footer);
    m_scaffold = new ZVApplicationScaffold({ .application = this, .body = body, .menuIconEnabled = false }, this);
    layout()->addWidget(m_scaffold);
    // Must come last, because rebuild() does nothing without m_scaffold and puts the list into
    // m_listSlot.
    rebuild();
}

// May be called at any time and repeatedly: before build() it returns at once, and with the same
// cart and mode it keeps the list and only refreshes the button state.
void ZVShopCartApp::rebuild()
{
    if (!m_scaffold)
        return;
    const DatabaseObject cart = shopCart();
    // The list follows the item store by itself; a new cart or another mode needs a list of its own.
    if (!m_list || m_listCart != cart.recordId() || m_listMode != _mode) {
        // Deleting clears the QPointer. The old list cannot be reused, since cart, remove buttons
        // and edit or view mode are handed over at construction.
        delete m_list;
        const bool editing = _mode == ZVShopCartAppMode::edit;
        m_list = new ZVShopCartItemList({ .shopCart = cart,
            .showRemoveButton = _mode != ZVShopCartAppMode::finalize,
            .showEmptyAnimation = true,
            .mode = editing ? ZVMetadataContainerMode::edit : ZVMetadataContainerMode::view,
            .onOrderLineClick = [this](const QString& id) { _ON_OrderLineClick(id); },
            .onOrderLineRemove = [this](const QString& id) { _ON_OrderLineRemoveClick(id); },
            .onOrderLineAmountChanged = [this](const QString& id, qint64 amount) { _ON_OrderLineRefreshClick(id, amount); } });
        connect(m_list, &ZVShopCartItemList::keysLeft, this, &ZVShopCartApp::keysToTab);
        m_listSlot->layout()->addWidget(m_list);
        // Record what the list was built for; the next call compares against these two to decide
        // whether it still fits.
        m_listCart = cart.recordId();
        m_listMode = _mode;
    }
    // No item store, no cart and a cart without lines all count as empty, and each disables the
    // order button.
    const bool empty = !_datastore || cart.isEmpty() || _datastore->fetchAll(cart).isEmpty();
    if (m_placeOrder) {
        // The focus is read before the button is disabled, because a Qt widget that is disabled
        // can lose the focus and the answer would then come too late.
        const QWidget* focused = QApplication::focusWidget();
        const bool hadKeys = focused && (focused == m_placeOrder || m_placeOrder->isAncestorOf(focused));
        m_placeOrder->button()->setDisabledState(empty);
        // A cart emptied by an order placed from its button: the keys wait on its tab, not on the footer.
        if (empty && hadKeys)
            keysToTab();
    }
}

void ZVShopCartApp::keysToTab()
{
    // The cart has nothing left to use: the keys wait on its tab, as when it opens empty.
    for (QWidget* up = parentWidget(); up; up = up->parentWidget()) {
        // The nearest enclosing tabbed pages win. If none is found, or none has a tab bar, the
        // focus stays where it is.
        if (auto* pages = qobject_cast<ZVTabbedPages*>(up); pages && pages->tabBar()) {
            pages->tabBar()->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
}

void ZVShopCartApp::_ON_ShopCartItemsChanged()
{
    rebuild();
}

void ZVShopCartApp::_EB_ShopCartRefresh(const ShopCartRefreshEvent&)
{
    qCInfo(lcZVShopCartApp) << "_EB_ShopCartRefresh";
    if (m_cartStore)
        static_cast<void>(m_cartStore->actions.fetch.call());
}

void ZVShopCartApp::_ON_OrderLineClick(const QString&)
{ }

// Starts the change at once when the line is idle, otherwise parks the amount. Typing 3, 4 and 5
// quickly sends 3, lets 4 wait, replaces it by 5, and sends 5 when the save of 3 is answered; 4 is
// never sent.
void ZVShopCartApp::_ON_OrderLineRefreshClick(const QString& lineId, qint64 amount)
{
    qCInfo(lcZVShopCartApp) << "_ON_OrderLineRefreshClick";
    // Counted even when the amount has to wait, so that the alert can tell which line was changed
    // last.
    m_lastChange[lineId] = ++m_changes;
    if (m_busyLines.contains(lineId)) {
        m_busyLines[lineId] = amount;
        return;
    }
    // A key in m_busyLines marks the line as busy; an empty value means that no newer amount is
    // waiting.
    m_busyLines.insert(lineId, std::nullopt);
    applyAmount(lineId, amount);
}

void ZVShopCartApp::amountDone(const QString& lineId)
{
    // A line that is not in the hash also yields an empty value, so a call for an idle line
    // changes nothing.
    const auto waiting = m_busyLines.value(lineId);
    if (!waiting) {
        m_busyLines.remove(lineId);
        return;
    }
    // The waiting slot is emptied but the key stays: the line is still busy, and an amount typed
    // during the next round has to wait again.
    m_busyLines[lineId] = std::nullopt;
    applyAmount(lineId, *waiting);
}

// The line must already be marked busy by the caller. Each path out of here has to end in
// amountDone(), deleteLine() or changeFailed(), or the line would stay busy and later amounts
// would wait forever.
void ZVShopCartApp::applyAmount(const QString& lineId, qint64 amount)
{
    try {
        guarded(this, Melvane::_singleton().ShopCartItemPersister().GetShopCartItemById(lineQuery(lineId)))
            .then([this, lineId, amount](const ShopCartItemPersisterGetShopCartItemByIdResult& answer) {
                // The stored line is read first and only its count replaced, so the save carries
                // the other fields as the server just gave them.
                JsonObjectV2 line = answer.json().clone();
                const QString name = line.getString(QStringLiteral("name"));
                // A negative amount is relative to the stored count, zero or more is the new count
                // itself. With 5 stored, -2 gives 3, while 2 gives 2; -5 gives 0 and so deletes
                // the line.
                const qint64 count = amount < 0 ? line.getInteger(QStringLiteral("count")) + amount : amount;
                if (count <= 0) {
                    deleteLine(lineId, name);
                    return;
                }
                line.put(QStringLiteral("count"), count);
                const bool dutch = isDutch();
                guarded(this,
                    Melvane::_singleton().ShopCartItemPersister().Save(
                        ShopCartItemPersisterSaveParameters::fromJson(line)))
                    .then([this, lineId, name, dutch](const ShopCartItemPersisterSaveResult&) {
                        // The alert names the line of the latest change, whichever save is answered last.
                        const quint64 change = m_lastChange.value(lineId);
                        // Say line A is change 1 and line B change 2. If B is answered first,
                        // m_alertChange becomes 2, and the later answer for A, with 1, leaves the
                        // text on B.
                        if (change >= m_alertChange) {
                            m_alertChange = change;
                            m_alertText = dutch ? name + QStringLiteral(" bijgewerkt") : name + QStringLiteral(" updated");
                        }
                        QPointer<ZVShopCartApp> self(this);
                        // A run of saves gives one alert, after alertDebounceMs without another.
                        // The text is read when the alert fires, not when it is scheduled, so it
                        // is the latest one.
                        m_debouncer.debounce(alertKey(), alertDebounceMs, [self] {
                            if (self)
                                self->alert(self->m_alertText);
                        }, this);
                        amountDone(lineId);
                    })
                    .onFailed([this, lineId, name] {
                        // std::current_exception() has a value only while the exception is being
                        // handled, so it is taken here and passed on.
                        changeFailed(lineId, std::current_exception(),
                            QStringLiteral("The amount of ") + name + QStringLiteral(" could not be saved"),
                            QStringLiteral("Het aantal van ") + name + QStringLiteral(" kon niet worden opgeslagen"));
                    });
            })
            .onFailed([this, lineId] {
                qCWarning(lcZVShopCartApp) << "The order line could not be read";
                changeFailed(lineId, std::current_exception(), QStringLiteral("The order line could not be read"),
                    QStringLiteral("De orderregel kon niet worden gelezen"));
            });
    } catch (...) {
        // A call that throws before it returns a future reaches neither handler, so the line is
        // released here.
        amountDone(lineId);
    }
}

// Used by the remove button and by an amount that comes down to zero; in both cases the line is
// already marked busy. The name is needed only for the messages.
void ZVShopCartApp::deleteLine(const QString& lineId, const QString& name)
{
    ShopCartItemPersisterDeleteShopCartItemByIdParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    parameters.shopCartItem(lineId);
    const bool dutch = isDutch();
    guarded(this, Melvane::_singleton().ShopCartItemPersister().DeleteShopCartItemById(parameters))
        .then([this, lineId, name, dutch](const ShopCartItemPersisterDeleteShopCartItemByIdResult&) {
            alert(dutch ? name + QStringLiteral(" verwijderd") : QStringLiteral("Deleted ") + name);
            // A line that is gone takes no waiting amount.
            m_busyLines.remove(lineId);
        })
        .onFailed([this, lineId, name] {
            changeFailed(lineId, std::current_exception(),
                QStringLiteral("The order line ") + name + QStringLiteral(" could not be deleted"),
                QStringLiteral("De orderregel ") + name + QStringLiteral(" kon niet worden verwijderd"));
        });
}

void ZVShopCartApp::_ON_OrderLineRemoveClick(const QString& lineId)
{
    qCInfo(lcZVShopCartApp) << "_ON_OrderLineRemoveClick";
    if (m_busyLines.contains(lineId)) {
        // Removal wins over any amount still waiting.
        m_busyLines[lineId] = 0;
        return;
    }
    m_busyLines.insert(lineId, std::nullopt);
    try {
        guarded(this, Melvane::_singleton().ShopCartItemPersister().GetShopCartItemById(lineQuery(lineId)))
            .then([this, lineId](const ShopCartItemPersisterGetShopCartItemByIdResult& answer) {
                // The line is read first only to learn its name for the message.
                deleteLine(lineId, answer.json().getString(QStringLiteral("name")));
            })
            .onFailed([this, lineId] {
                changeFailed(lineId, std::current_exception(), QStringLiteral("The order line could not be read"),
                    QStringLiteral("De orderregel kon niet worden gelezen"));
            });
    } catch (...) {
        amountDone(lineId);
    }
}

void ZVShopCartApp::alert(const QString& message)
{
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->AlertEventHandling.FireAlert(message);
}

void ZVShopCartApp::reportFailure(const QString& english, const QString& dutch)
{
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireError(isDutch() ? dutch : english);
}

// Common end of the failed requests. Say 7 waits while the save of 4 fails: if the server answered
// with an error, 7 is still tried; if it was not reached, 7 is dropped and the line is released.
void ZVShopCartApp::changeFailed(
    const QString& lineId, const std::exception_ptr& error, const QString& english, const QString& dutch)
{
    const bool unreached = ZVErrorHandlingMixin::isUnreached(error);
    if (unreached)
        ZVErrorHandlingMixin::doReportErrorResultOrLoss(error, { .unreached = ActionText {} });
    else
        reportFailure(english, dutch);
    // The field shows the amount the user asked for; the stored one is what holds.
    if (m_list)
        m_list->showStored();
    // Without the server a waiting amount would only fail again.
    if (unreached)
        m_busyLines.remove(lineId);
    else
        amountDone(lineId);
}

void ZVShopCartApp::_ON_PlaceOrderButtonClick()
{
    qCInfo(lcZVShopCartApp) << "_ON_PlaceOrderButtonClick";
    _mode = ZVShopCartAppMode::finalize;
    rebuild();
    auto* bus = ServiceRegistry::find<LocalEventBus>();
    if (!bus)
        return;
    // Set before the launch, so that a started event fired during doLaunch() already finds its id.
    // A new id per click keeps events of an earlier panel from matching.
    m_finalizeId = QUuid::createUuid().toString(QUuid::WithoutBraces);
    auto* launcher = new ApplicationLauncherService(bus, bus);
    launcher->componentId = m_id;
    launcher->info = ZVApplicationInfo { .parentId = m_id,
        .componentId = m_finalizeId,
        .componentTag = QString::fromLatin1(finalizeTag),
        .componentUnique = QString(),
        .payload = QString(),
        .pushValue = QString(),
        .modal = true,
        .fullWidth = false };
    launcher->doLaunch();
    emit finalizeLaunched(m_finalizeId);
}

void ZVShopCartApp::_ON_SlideoutOpened(bool open)
{
    qCInfo(lcZVShopCartApp).noquote() << QStringLiteral("open: ") + (open ? QStringLiteral("true") : QStringLiteral("false"));
    // The click has already set finalize mode, so on opening rebuild() normally keeps the list; on
    // closing the mode returns to edit and a new list with remove buttons is made. The finalizing
    // event below is fired even when nothing changed.
    if (open != _slideoutOpen) {
        _slideoutOpen = open;
        _mode = open ? ZVShopCartAppMode::finalize : ZVShopCartAppMode::edit;
        rebuild();
    }
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ShopCartEventHandling.FireShopCartFinalizing(JsonValue(open));
}

void ZVShopCartApp::_EB_ApplicationStarted(const ZVApplicationStartedEvent& event)
{
    if (event.componentId == m_id)
        rebuild();
    else if (!m_finalizeId.isEmpty() && event.componentId == m_finalizeId)
        _ON_SlideoutOpened(true);
}

void ZVShopCartApp::_EB_ApplicationStopped(const ZVApplicationStoppedEvent& event)
{
    if (!m_finalizeId.isEmpty() && event.componentId == m_finalizeId) {
        // Cleared first, so a second stop event for the same panel is ignored.
        m_finalizeId.clear();
        _ON_SlideoutOpened(false);
    }
}
