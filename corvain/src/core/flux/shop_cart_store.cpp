/*
 * Loads the session's cart from the server step by step through a state machine and holds it in
 * m_currentCart. A load goes from start to exists, by way of create if there is no cart yet, then
 * through fetchCart and fetchItems to ready; a failure goes through error to ready. The states up
 * to fetchCart each send a request on entry and hand its answer to the next state in a
 * ShopCartStep. The step also carries the run number, so answers to a replaced load are dropped.
 * Pushed events for the cart or its items start a new load.
 */
#include "core/flux/shop_cart_store.h"

#include "core/flux/record_store.h"
#include "core/flux/session_ids.h"
#include "core/flux/shop_cart_items_store.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_rate_limit/zv_throttler.h"

Q_LOGGING_CATEGORY(lcShopCartStore, "ShopCartStore")

namespace {

const QString klassShopCart = QStringLiteral("ShopCart");
const QString klassShopCartItem = QStringLiteral("ShopCartItem");

} // namespace

ShopCartStore::ShopCartStore(QObject* parent)
    : ZVStore(std::make_unique<ZVThrottler<ZVStore*>>(), parent)
{
    // In case a handler is called after the store is gone, it holds a QPointer, which turns null
    // on destruction, and not a bare this.
    const auto handler = [self = QPointer<ShopCartStore>(this)](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_EntityEvent(payload);
    };
    // Kept as members because _doDisconnect has to hand over the same handler objects that
    // _doConnect registered.
    m_onChanged = makeVertxHandler(handler);
    m_onCreated = makeVertxHandler(handler);
    m_onDeleted = makeVertxHandler(handler);

    actions.fetch.listen([this](std::nullptr_t) { _doFetch(); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { _doClear(); });
    _init();
}

ShopCartStore::~ShopCartStore()
{
    // The entry callbacks capture a bare this, so they are cancelled before the store goes.
    for (ZVStreamSubscription& subscription : m_enterSubscriptions)
        subscription.cancel();
}

DatabaseObject ShopCartStore::shopCart() const
{
    return DatabaseObject::fromMap(JsonObjectV2(JsonValue(m_currentCart)));
}

QString ShopCartStore::currentStateName() const
{
    return _stateMachine && _stateMachine->current() ? _stateMachine->current()->name() : QString();
}

void ShopCartStore::_init()
{
    // The old machine may still send notifications; without the cancel its callbacks would run
    // next to those of the new one.
    for (ZVStreamSubscription& subscription : m_enterSubscriptions)
        subscription.cancel();
    m_enterSubscriptions.clear();
    // A machine that has finished disposing can go; the one being replaced is disposed and kept until then, since
    // its notifications may still be under way.
    std::erase_if(m_retiredMachines, [](const auto& machine) { return machine->isDisposed(); });
    if (_stateMachine) {
        static_cast<void>(_stateMachine->dispose());
        m_retiredMachines.push_back(std::move(_stateMachine));
    }

    _stateMachine = std::make_unique<StateMachine>(QStringLiteral("shopcart"));
    StateMachine& machine = *_stateMachine;
    // The state and transition pointers are replaced on each _init, so none of them may be kept
    // across a clear.
    m_start = machine.newState(QStringLiteral("start"));
    m_exists = machine.newState(QStringLiteral("exists"));
    m_create = machine.newState(QStringLiteral("create"));
    m_fetchCart = machine.newState(QStringLiteral("fetchCart"));
    m_fetchItems = machine.newState(QStringLiteral("fetchItems"));
    m_error = machine.newState(QStringLiteral("error"));
    m_ready = machine.newState(QStringLiteral("ready"));

    using Entry = void (ShopCartStore::*)(const ShopCartStep&);
    // A state entered without a payload gets a default ShopCartStep; the handler of the ready
    // state does not read its step.
    const auto subscribe = [this](State* state, Entry entry) {
        m_enterSubscriptions.push_back(state->onEnter().listen({ [this, entry](const StateChange& change) {
            ShopCartStep step;
            if (change.payload)
                step = change.payload->value<ShopCartStep>();
            (this->*entry)(step);
        } }));
    };
    subscribe(m_start, &ShopCartStore::_ON_EnterStateStart);
    subscribe(m_exists, &ShopCartStore::_ON_EnterStateExists);
    subscribe(m_create, &ShopCartStore::_ON_EnterStateCreate);
    subscribe(m_fetchCart, &ShopCartStore::_ON_EnterStateFetchCart);
    subscribe(m_fetchItems, &ShopCartStore::_ON_EnterStateFetchItems);
    subscribe(m_error, &ShopCartStore::_ON_EnterStateError);
    subscribe(m_ready, &ShopCartStore::_ON_EnterStateReady);

    // Allowed from any state, so a new load can cut off one that is under way.
    _stateStart = machine.newStateTransition(QStringLiteral("start"), { State::any() }, m_start);
    _stateExists = machine.newStateTransition(QStringLiteral("exists"), { m_start, m_create }, m_exists);
    _stateCreate = machine.newStateTransition(QStringLiteral("create"), { m_start }, m_create);
    _stateFetchCart = machine.newStateTransition(QStringLiteral("fetchCart"), { m_exists }, m_fetchCart);
    _stateFetchItems = machine.newStateTransition(QStringLiteral("fetchItems"), { m_fetchCart }, m_fetchItems);
    _stateError = machine.newStateTransition(QStringLiteral("error"), { State::any() }, m_error);
    _stateReady = machine.newStateTransition(QStringLiteral("ready"), { m_fetchItems, m_error }, m_ready);

    // Starts in ready, which here means idle: no load is under way, though the cart may still be
    // empty.
    machine.start(m_ready);
}

void ShopCartStore::_doFetch()
{
    ZVTracerMixin::trace(lcShopCartStore());
    startLoad();
}

void ShopCartStore::fetchUnlessLoaded()
{
    // Does nothing during a load or once a cart is held; only an empty cart in the ready state
    // starts one.
    if (_isReady() && m_currentCart.isEmpty())
        startLoad();
}

void ShopCartStore::startLoad()
{
    // A new number first: whatever the earlier load still has under way is dropped when it comes back.
    ++m_run;
    move(_stateStart, m_run);
}

void ShopCartStore::move(StateTransition* transition, quint64 run, const JsonObjectV2& answer)
{
    if (!isCurrentRun(run))
        return;
    // An exception from the transition ends the load through failLoad and does not escape into the
    // continuation that called move().
    try {
        transition->call(QVariant::fromValue(ShopCartStep { run, answer }));
    } catch (const std::exception&) {
        failLoad(run, std::current_exception());
    }
}

void ShopCartStore::failLoad(quint64 run, const std::exception_ptr& failure)
{
    if (!isCurrentRun(run))
        return;
    // Rethrown to sort it by type; the specific types come before std::exception because the first
    // matching handler wins.
    try {
        std::rethrow_exception(failure);
    } catch (const ErrorResult& error) {
        qCWarning(lcShopCartStore).noquote() << QStringLiteral("Shop cart load ended: status") << error.status();
    } catch (const IllegalStateTransition& error) {
        qCWarning(lcShopCartStore).noquote() << QStringLiteral("Shop cart load ended:") << error.message();
    } catch (const std::exception& error) {
        qCWarning(lcShopCartStore).noquote() << QStringLiteral("Shop cart load ended:") << error.what();
    } catch (...) {
        qCWarning(lcShopCartStore).noquote() << QStringLiteral("Shop cart load ended");
    }
    // Called directly and not through move(), which would come back to failLoad if this transition
    // threw too.
    try {
        _stateError->call(QVariant::fromValue(ShopCartStep { run, {} }));
    } catch (const std::exception& error) {
        qCWarning(lcShopCartStore).noquote()
            << QStringLiteral("Shop cart machine refused the error state:") << error.what();
    }
}

// Waits for a call and passes its JSON to answered or its exception to failed. One of the two
// runs, or neither if a newer run has started meanwhile.
template <typename R, typename Answered, typename Failed>
void ShopCartStore::whenAnswered(QFuture<R> call, quint64 run, Answered answered, Failed failed)
{
    // Taking QFuture<R> and not the plain value lets the continuation run for failed calls as
    // well; result() then rethrows the failure.
    guarded(this, call).then([this, run, answered = std::move(answered), failed = std::move(failed)](QFuture<R> done) {
        if (!isCurrentRun(run))
            return;
        std::exception_ptr failure;
        JsonObjectV2 answer;
        try {
            answer = done.result().json();
        } catch (...) {
            failure = std::current_exception();
        }
        // Called outside the try block, so an exception thrown by answered is not mistaken for a
        // failed call.
        if (failure)
            failed(failure);
        else
            answered(answer);
    });
}

void ShopCartStore::_ON_EnterStateStart(const ShopCartStep& step)
{
    ZVTracerMixin::trace(lcShopCartStore());
    if (!isCurrentRun(step.run))
        return;
    ShopCartPersisterExistsParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    whenAnswered(
        Melvane::_singleton().ShopCartPersister().Exists(parameters), step.run,
        [this, run = step.run](const JsonObjectV2& answer) { move(_stateExists, run, answer); },
        [this, run = step.run](const std::exception_ptr& failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const ErrorResult& error) {
                // Unavailable is taken to mean that there is no cart yet, and the load goes on to
                // create. Any other failure falls through to failLoad.
                if (error.isUnavailable()) {
                    move(_stateCreate, run);
                    return;
                }
            } catch (...) { }
            failLoad(run, failure);
        });
}

void ShopCartStore::_ON_EnterStateCreate(const ShopCartStep& step)
{
    ZVTracerMixin::trace(lcShopCartStore());
    if (!isCurrentRun(step.run))
        return;
    ShopCartPersisterCreateParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    parameters.active(1);
    parameters.finalized(false);
    parameters.processed(false);
    whenAnswered(
        Melvane::_singleton().ShopCartPersister().Create(parameters), step.run,
        [this, run = step.run](const JsonObjectV2& answer) { move(_stateExists, run, answer); },
        [this, run = step.run](const std::exception_ptr& failure) { failLoad(run, failure); });
}

void ShopCartStore::_ON_EnterStateExists(const ShopCartStep& step)
{
    ZVTracerMixin::trace(lcShopCartStore());
    if (!isCurrentRun(step.run))
        return;
    ShopCartPersisterGetShopCartByIdParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    // This state is entered with the answer of Exists or of Create, so both have to carry the
    // cart's id under "shopCart".
    parameters.shopCart(step.answer.getString(QStringLiteral("shopCart")));
    whenAnswered(
        Melvane::_singleton().ShopCartPersister().GetShopCartById(parameters), step.run,
        [this, run = step.run](const JsonObjectV2& answer) { move(_stateFetchCart, run, answer); },
        [this, run = step.run](const std::exception_ptr& failure) { failLoad(run, failure); });
}

void ShopCartStore::_ON_EnterStateFetchCart(const ShopCartStep& step)
{
    ZVTracerMixin::trace(lcShopCartStore());
    if (!isCurrentRun(step.run))
        return;
    // The old rid has to be read before m_currentCart is replaced, since the item handlers are
    // registered per cart. Going from cart A to cart B unregisters them with A and registers them
    // with B; a reload of A does both with A, so they are not registered twice.
    const QString oldRid = cartRid();
    if (oldRid.trimmed().isEmpty())
        _doDisconnect();
    else
        _doDisconnect(cartEntity(oldRid));
    m_currentCart = step.answer;
    const QString newRid = cartRid();
    _doConnect(cartEntity(newRid));

    ShopCartItemPersisterGetShopCartItemIdsByShopCartIdParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    if (newRid.trimmed().isEmpty())
        parameters.shopCart(nullptr);
    else
        parameters.shopCart(newRid);
    // The ids only decide whether the items store has anything to fetch; that store asks for them
    // again itself.
    whenAnswered(
        Melvane::_singleton().ShopCartItemPersister().GetShopCartItemIdsByShopCartId(parameters), step.run,
        [this, run = step.run](const JsonObjectV2& answer) { move(_stateFetchItems, run, answer); },
        [this, run = step.run](const std::exception_ptr& failure) { failLoad(run, failure); });
}

void ShopCartStore::_ON_EnterStateFetchItems(const ShopCartStep& step)
{
    ZVTracerMixin::trace(lcShopCartStore());
    if (!isCurrentRun(step.run))
        return;
    const JsonListPtr ids = step.answer[QStringLiteral("ids")].toList();
    // Set by _ON_SessionResumed and used up by the first load that gets this far, so a load that
    // fails earlier leaves it for the next one.
    if (m_itemsStale) {
        // Also without items: those cached may all be gone.
        m_itemsStale = false;
        if (auto* items = ServiceRegistry::find<ShopCartItemsStore>())
            items->fetchAgain(shopCart());
    } else if (ids && !ids->isEmpty()) {
        if (auto* items = ServiceRegistry::find<ShopCartItemsStore>())
            static_cast<void>(items->actions.fetch.call(shopCart()));
    }
    // Does not wait for the items; their store tells its own listeners when they arrive.
    move(_stateReady, step.run);
}

void ShopCartStore::_ON_EnterStateError(const ShopCartStep& step)
{
    ZVTracerMixin::trace(lcShopCartStore());
    if (!isCurrentRun(step.run))
        return;
    // The machine stays usable: the load ends in ready and the next fetch or push starts a new one.
    move(_stateReady, step.run);
}

void ShopCartStore::_ON_EnterStateReady(const ShopCartStep&)
{
    ZVTracerMixin::trace(lcShopCartStore());
    // Failed loads end here too, so a trigger does not prove that a cart was loaded. After a
    // failure before fetchCart the earlier cart is still held.
    trigger();
}

void ShopCartStore::_doClear()
{
    ZVTracerMixin::trace(lcShopCartStore());
    // Raised first so that answers still on their way are dropped and cannot refill the cleared
    // cart.
    ++m_run;
    m_currentCart = JsonObjectV2();
    m_itemsStale = false;
    _init();
}

std::optional<JsonObjectV2> ShopCartStore::entityJson(const std::optional<DatabaseObject>& entity)
{
    if (!entity)
        return std::nullopt;
    DatabaseObject record = *entity;
    return record.toJson();
}

// A record with only its id set, enough to name the cart when registering for its items.
DatabaseObject ShopCartStore::cartEntity(const QString& rid)
{
    DatabaseObject entity;
    entity.setRecordId(rid);
    return entity;
}

// Callers are counted, so only the first attach connects. In a rebuild the count goes 1, 2, 1: the
// new button attaches, then the old one detaches, and the connections stay.
void ShopCartStore::attach()
{
    // A rebuilt app bar makes its new button before the old one goes.
    if (m_attachments++ > 0)
        return;
    if (auto* records = ServiceRegistry::find<RecordStore>())
        m_resumed = connect(records, &RecordStore::sessionResumed, this, &ShopCartStore::_ON_SessionResumed);
    auto* bus = ServiceRegistry::find<LocalApiEventBus>();
    if (!bus)
        return;
    bus->WebSocketEventHandling.OnWebSocketConnected(this, &ShopCartStore::_EB_WebSocketConnected);
    bus->WebSocketEventHandling.OnWebSocketDisconnected(this, &ShopCartStore::_EB_WebSocketDisconnected);
}

void ShopCartStore::detach()
{
    // An extra detach at zero is ignored; the connections go with the last user.
    if (m_attachments == 0 || --m_attachments > 0)
        return;
    disconnect(m_resumed);
    auto* bus = ServiceRegistry::find<LocalApiEventBus>();
    if (!bus)
        return;
    bus->_disconnect(this, &ShopCartStore::_EB_WebSocketConnected);
    bus->_disconnect(this, &ShopCartStore::_EB_WebSocketDisconnected);
}

void ShopCartStore::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    // Unregistering first keeps a repeated connected event from registering the same handlers
    // twice.
    _doDisconnect();
    if (Melvane::isKeptDisconnected())
        return;
    _doConnect();
}

void ShopCartStore::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    _doDisconnect();
}

void ShopCartStore::_ON_SessionResumed()
{
    ZVTracerMixin::trace(lcShopCartStore());
    // From any state: a load under way when the connection went waits for answers that went with it.
    m_itemsStale = true;
    startLoad();
}

// Cart events are registered without an entity, item events with the given cart, if there is one.
// _doDisconnect has to get the same cart to undo this.
void ShopCartStore::_doConnect(const std::optional<DatabaseObject>& entity)
{
    auto& api = Melvane::_singleton().Entity();
    const std::optional<JsonObjectV2> none;
    const std::optional<JsonObjectV2> item = entityJson(entity);
    static_cast<void>(api.OnChanged(m_onChanged, none, klassShopCart));
    static_cast<void>(api.OnCreated(m_onCreated, none, klassShopCart));
    static_cast<void>(api.OnDeleted(m_onDeleted, none, klassShopCart));
    static_cast<void>(api.OnChanged(m_onChanged, item, klassShopCartItem));
    static_cast<void>(api.OnCreated(m_onCreated, item, klassShopCartItem));
    static_cast<void>(api.OnDeleted(m_onDeleted, item, klassShopCartItem));
}

void ShopCartStore::_doDisconnect(const std::optional<DatabaseObject>& entity)
{
    auto& api = Melvane::_singleton().Entity();
    const std::optional<JsonObjectV2> none;
    const std::optional<JsonObjectV2> item = entityJson(entity);
    api.UnregisterOnChanged(m_onChanged, none, klassShopCart);
    api.UnregisterOnCreated(m_onCreated, none, klassShopCart);
    api.UnregisterOnDeleted(m_onDeleted, none, klassShopCart);
    api.UnregisterOnChanged(m_onChanged, item, klassShopCartItem);
    api.UnregisterOnCreated(m_onCreated, item, klassShopCartItem);
    api.UnregisterOnDeleted(m_onDeleted, item, klassShopCartItem);
}

void ShopCartStore::_KW_EntityEvent(const VertxPayload& payload)
{
    ZVTracerMixin::trace(lcShopCartStore());
    const JsonObjectV2& body = payload.body;
    _doHandleEntityEvent(body.getString(QStringLiteral("klass")), body.getString(QStringLiteral("id")),
        body.getString(QStringLiteral("parentId")));
}

// Cart events come in for other carts too, so the id is compared here. With cart 7 loaded, a
// ShopCart event with id 7 or a ShopCartItem event with parentId 7 starts a load; an item event
// with parentId 8 does nothing.
void ShopCartStore::_doHandleEntityEvent(const QString& klass, const QString& id, const QString& parentId)
{
    QString compared;
    if (klass == klassShopCart)
        compared = id;
    else if (klass == klassShopCartItem)
        compared = parentId;
    else
        return;
    if (compared == cartRid())
        _doDebouncedUpdate();
}

void ShopCartStore::_doDebouncedUpdate()
{
    // The ready state is the only brake: of several events in a row the first starts a load, and
    // those that come before it is done are dropped.
    if (_isReady())
        startLoad();
    else
        qDebug().noquote() << QStringLiteral("shop_cart_store shop cart store is already fetching...");
}

void ShopCartStore::dumpStatistics() const
{
    qDebug().noquote() << QStringLiteral(". shop_cart_store");
    qDebug().noquote() << QStringLiteral("shop_cart_store   is empty: %1")
                              .arg(shopCart().isEmpty() ? QStringLiteral("true") : QStringLiteral("false"));
}
