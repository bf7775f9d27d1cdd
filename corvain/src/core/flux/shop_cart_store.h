#pragma once

#include "core/vo/database_object.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_state_machine/state_machine.h"
#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QMetaType>
#include <QString>

#include <exception>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcShopCartStore)

struct WebSocketConnectedEvent;
struct WebSocketDisconnectedEvent;

// What one move of the shop-cart machine carries: the load it belongs to and the answer of the previous call.
struct ShopCartStep
{
    quint64 run = 0;
    JsonObjectV2 answer;
};
Q_DECLARE_METATYPE(ShopCartStep)

class ShopCartActions
{
public:
    ZVAction<> fetch;
    ZVAction<> clear;
};

// The shop cart that the logged-in user is filling. Each load is one pass of the machine "shopcart": find the
// user's cart (or create one), read it, follow its pushes and have the cart-items store load its items.
//
// Every load has a number; the moves and answers of a load that a newer load or a clear has replaced are dropped,
// so an earlier load never drives the current one. A failed call ends that load in ready; the next fetch or push
// starts a new one.
class ShopCartStore : public ZVStore
{
    Q_OBJECT

public:
    explicit ShopCartStore(QObject* parent = nullptr);
    ~ShopCartStore() override;

    ShopCartActions actions;

    // A new record over a shallow copy of the current cart; empty before the first load and after a clear.
    [[nodiscard]] DatabaseObject shopCart() const;
    [[nodiscard]] bool _isReady() const { return m_ready && m_ready->isCurrent(); }
    [[nodiscard]] QString currentStateName() const;
    // The number of the current load; every fetch, cart push acted on and clear moves it on.
    [[nodiscard]] quint64 loadNumber() const { return m_run; }

    // Loads the cart unless a load is under way or one has read it: the buttons of an app bar made anew, as after
    // a lost connection, do not each read it again, and a resumption has it read by the store itself.
    void fetchUnlessLoaded();
    // Each shop-cart button attaches while it exists; the store follows the web socket until the last one detaches.
    void attach();
    void detach();
    void dumpStatistics() const;

    void _doConnect(const std::optional<DatabaseObject>& entity = std::nullopt);
    void _doDisconnect(const std::optional<DatabaseObject>& entity = std::nullopt);

private:
    void _init();
    void _doFetch();
    void _doClear();
    void _doHandleEntityEvent(const QString& klass, const QString& id, const QString& parentId);
    void _doDebouncedUpdate();

    void _ON_EnterStateStart(const ShopCartStep& step);
    void _ON_EnterStateExists(const ShopCartStep& step);
    void _ON_EnterStateCreate(const ShopCartStep& step);
    void _ON_EnterStateFetchCart(const ShopCartStep& step);
    void _ON_EnterStateFetchItems(const ShopCartStep& step);
    void _ON_EnterStateError(const ShopCartStep& step);
    void _ON_EnterStateReady(const ShopCartStep& step);

    void _EB_WebSocketConnected(const WebSocketConnectedEvent& event);
    void _EB_WebSocketDisconnected(const WebSocketDisconnectedEvent& event);
    // A new session after a lost one: the pushes of the gap went nowhere, so the cart and its items are read again.
    void _ON_SessionResumed();
    void _KW_EntityEvent(const VertxPayload& payload);

    // Starts a new load from any state.
    void startLoad();
    // Moves the machine on for the load; a refused move ends the load in error.
    void move(StateTransition* transition, quint64 run, const JsonObjectV2& answer = {});
    // Runs answered when the call's answer belongs to the current load, failed with its failure otherwise.
    template <typename R, typename Answered, typename Failed>
    void whenAnswered(QFuture<R> call, quint64 run, Answered answered, Failed failed);
    void failLoad(quint64 run, const std::exception_ptr& failure);
    [[nodiscard]] bool isCurrentRun(quint64 run) const { return run == m_run; }
    [[nodiscard]] QString cartRid() const { return m_currentCart.getString(QStringLiteral("@rid")); }
    [[nodiscard]] static DatabaseObject cartEntity(const QString& rid);
    [[nodiscard]] static std::optional<JsonObjectV2> entityJson(const std::optional<DatabaseObject>& entity);

    JsonObjectV2 m_currentCart;
    quint64 m_run = 0;
    // Set by a lost connection until a load has read the items again, also those cached, and dropped those the
    // server no longer lists.
    bool m_itemsStale = false;
    int m_attachments = 0;
    QMetaObject::Connection m_resumed;

    std::unique_ptr<StateMachine> _stateMachine;
    std::vector<std::unique_ptr<StateMachine>> m_retiredMachines;
    std::vector<ZVStreamSubscription> m_enterSubscriptions;
    State* m_start = nullptr;
    State* m_exists = nullptr;
    State* m_create = nullptr;
    State* m_fetchCart = nullptr;
    State* m_fetchItems = nullptr;
    State* m_error = nullptr;
    State* m_ready = nullptr;
    StateTransition* _stateStart = nullptr;
    StateTransition* _stateExists = nullptr;
    StateTransition* _stateCreate = nullptr;
    StateTransition* _stateFetchCart = nullptr;
    StateTransition* _stateFetchItems = nullptr;
    StateTransition* _stateError = nullptr;
    StateTransition* _stateReady = nullptr;

    VertxHandler m_onChanged;
    VertxHandler m_onCreated;
    VertxHandler m_onDeleted;
};
