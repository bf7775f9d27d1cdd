#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_state_machine/state_machine.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

Q_DECLARE_LOGGING_CATEGORY(lcAddItemToShopCartMixin)

// The metadata container an order control sits in: mounted while its widget lives; fetchData gives its current
// values.
struct ZVShopCartContainer
{
    QPointer<QWidget> widget;
    std::function<JsonObjectV2()> fetchData;

    [[nodiscard]] bool isMounted() const { return widget && fetchData; }
};

// Puts the owner record into the current user's shop cart as an order line: finds or creates the cart, asks
// whether it holds a line for the owner already, then updates that line or creates a new one. One server call per
// state of the machine "states"; every return to "ready" fires the shop-cart refresh event.
class ZVAddItemToShopCartMixin
{
public:
    virtual ~ZVAddItemToShopCartMixin();

    // context decides the language of the alerts and guards the server answers.
    void initAdditemToShopCartMixin(
        QWidget* context, std::optional<ZVShopCartContainer> container, const DatabaseObject& owner);
    void setMetadataDefinition(const DatabaseObject& definition);
    // Starts an order when the flow rests in "ready"; false (and nothing happens) while a flow runs.
    bool startOrder();

    [[nodiscard]] bool isReady() const;
    [[nodiscard]] QString currentStateName() const;
    [[nodiscard]] const DatabaseObject& metadataDefinition() const { return _metadataDefinition; }

    // Every match of a markup tag removed: "<b>Poster</b>" gives "Poster", "A > B" stays.
    [[nodiscard]] static QString removeMarkup(const QString& text);
    // The text without its last extension when that is a previewable file type.
    [[nodiscard]] static QString _transformValue(const QString& text);

protected:
    virtual void doDisable() = 0;
    virtual void doEnable() = 0;
    [[nodiscard]] virtual int getAmount() = 0;
    virtual void doAddExtraDataToOrderLine(JsonObjectV2& orderLine) { Q_UNUSED(orderLine); }
    virtual void onAddedToShopCart() { }
    // By default a failure reaches the user through the error handling of server answers, one whose answer the
    // connection lost as well.
    virtual void doReportErrorResult(const std::exception_ptr& error);

    [[nodiscard]] QString _getOwnerName() const;
    [[nodiscard]] QString _addFieldsToName(const QString& name) const;
    void _copyFieldsToOrderLine(JsonObjectV2& orderLine) const;

private:
    void _ON_EnterStateStart(const StateChange& change);
    void _ON_EnterStateCartExists(const StateChange& change);
    void _ON_EnterStateCartCreate(const StateChange& change);
    void _ON_EnterStateItemExists(const StateChange& change);
    void _ON_EnterStateItemCreate(const StateChange& change);
    void _ON_EnterStateItemUpdate(const StateChange& change);
    void _ON_EnterStateError(const StateChange& change);
    void _ON_EnterStateReady(const StateChange& change);

    // Moves on; a refused move ends the flow in "error".
    void move(StateTransition* transition, const QString& payload = {});
    void fail(const std::exception_ptr& error);
    [[nodiscard]] QString orderName() const;
    [[nodiscard]] qint64 amount();
    [[nodiscard]] bool isDutch() const;
    template <typename R> void whenAnswered(QFuture<R> call, std::function<void(const JsonObjectV2&)> answered,
        std::function<void(const std::exception_ptr&)> failed);

    std::unique_ptr<StateMachine> m_machine;
    std::vector<ZVStreamSubscription> m_subscriptions;
    State* m_start = nullptr;
    State* m_ready = nullptr;
    State* m_current = nullptr;
    StateTransition* m_toStart = nullptr;
    StateTransition* m_toCartExists = nullptr;
    StateTransition* m_toCartCreate = nullptr;
    StateTransition* m_toItemExists = nullptr;
    StateTransition* m_toItemCreate = nullptr;
    StateTransition* m_toItemUpdate = nullptr;
    StateTransition* m_toError = nullptr;
    StateTransition* m_toReady = nullptr;

    DatabaseObject _metadataDefinition;
    QString _shopCart;
    std::optional<ZVShopCartContainer> _container;
    QPointer<QWidget> _context;
    DatabaseObject _owner;
    std::exception_ptr m_error;
};
