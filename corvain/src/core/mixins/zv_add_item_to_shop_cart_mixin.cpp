/*
 * Puts an owner record into the user's shop cart by running a state machine whose entry actions
 * make the service calls. An order looks for a cart, creates one if needed, looks for a matching
 * item in it, and then either updates that item or creates a new one. Each answer triggers the
 * next transition, whose payload carries the cart id, the item id or the item as JSON. Failures go
 * through the error state, and both outcomes end in the ready state, from which the next order can
 * begin. initAdditemToShopCartMixin() has to run first, since it builds the states and
 * transitions.
 */
#include "core/mixins/zv_add_item_to_shop_cart_mixin.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/session_ids.h"
#include "core/intl/intl.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/util/file_types.h"
#include "l10n/melvane_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"

#include <QRegularExpression>

// Warnings and above are logged by default; the info and debug messages that trace the flow need a
// logging rule that enables them.
Q_LOGGING_CATEGORY(lcAddItemToShopCartMixin, "AddItemToShopCartMixin", QtWarningMsg)

namespace {

// A definition named by its record id or, failing that, by its name.
std::optional<DatabaseObject> definitionOf(const QString& entry)
{
    // A missing store gives the same empty result as an unknown definition, and the caller skips
    // the entry in both cases.
    MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!store)
        return std::nullopt;
    if (DatabaseObject::isRecordId(entry))
        return store->fetch(entry);
    return store->fetchByName(entry);
}

// A value that adds to a name: not null, and its text neither empty nor "null".
std::optional<QString> nameValue(const JsonValue& value)
{
    if (value.isNull())
        return std::nullopt;
    const QString text = value.toText();
    if (text.isEmpty() || text == QLatin1String("null"))
        return std::nullopt;
    return text;
}

QStringList settingsList(DatabaseObject definition, const QString& key)
{
    // A copy, written out and read again, so that nothing reaches the definition itself.
    const JsonObjectV2 settings = JsonObjectV2::fromJsonString(definition.settings().toString());
    return settings.getStrings(key);
}

// Tests for the key, not for its content: "objects": [] still counts as held, and
// _copyFieldsToOrderLine() then goes on to write the "metadataDefinitions" list.
bool settingsHold(DatabaseObject definition, const QString& key)
{
    const JsonObjectV2 settings = definition.settings();
    return !settings.isEmpty() && settings.containsKey(key);
}

} // namespace

// The entry listeners hold this object, so they are cancelled before the machine is disposed of
// and its states go away.
ZVAddItemToShopCartMixin::~ZVAddItemToShopCartMixin()
{
    for (ZVStreamSubscription& subscription : m_subscriptions)
        subscription.cancel();
    if (m_machine)
        static_cast<void>(m_machine->dispose());
}

// States come first because the transitions refer to them, and the machine starts last, when every
// listener is attached. The container is optional; without one, names and order lines are built
// from the owner alone.
void ZVAddItemToShopCartMixin::initAdditemToShopCartMixin(
    QWidget* context, std::optional<ZVShopCartContainer> container, const DatabaseObject& owner)
{
    _context = context;
    _container = std::move(container);
    _owner = owner;
    m_machine = std::make_unique<StateMachine>(QStringLiteral("states"));
    StateMachine& machine = *m_machine;
    using Entry = void (ZVAddItemToShopCartMixin::*)(const StateChange&);
    // Creates a state and ties its entry to a member function. m_current is set before the action
    // runs, because an action may itself move on, as the one for error does, and a later
    // assignment could overwrite the newer state. The subscription is kept for the destructor to
    // cancel.
    const auto state = [this, &machine](const QString& name, Entry entry) {
        State* made = machine.newState(name);
        m_subscriptions.push_back(made->onEnter().listen({ [this, entry, made](const StateChange& change) {
            m_current = made;
            (this->*entry)(change);
        } }));
        return made;
    };
    m_start = state(QStringLiteral("start"), &ZVAddItemToShopCartMixin::_ON_EnterStateStart);
    State* cartExists = state(QStringLiteral("cartExists"), &ZVAddItemToShopCartMixin::_ON_EnterStateCartExists);
    State* cartCreate = state(QStringLiteral("cartCreate"), &ZVAddItemToShopCartMixin::_ON_EnterStateCartCreate);
    State* itemExists = state(QStringLiteral("itemExists"), &ZVAddItemToShopCartMixin::_ON_EnterStateItemExists);
    State* itemCreate = state(QStringLiteral("itemCreate"), &ZVAddItemToShopCartMixin::_ON_EnterStateItemCreate);
    State* itemUpdate = state(QStringLiteral("itemUpdate"), &ZVAddItemToShopCartMixin::_ON_EnterStateItemUpdate);
    State* error = state(QStringLiteral("error"), &ZVAddItemToShopCartMixin::_ON_EnterStateError);
    m_ready = state(QStringLiteral("ready"), &ZVAddItemToShopCartMixin::_ON_EnterStateReady);

    // The source states of a transition are its guard: a call from any other state is refused with
    // IllegalStateTransition. Start is open from every state, so it is the isReady() test in
    // startOrder() that keeps a second order from cutting into a running one.
    m_toStart = machine.newStateTransition(QStringLiteral("start"), { State::any() }, m_start);
    m_toCartExists = machine.newStateTransition(QStringLiteral("cartExists"), { m_start, cartCreate }, cartExists);
    m_toCartCreate = machine.newStateTransition(QStringLiteral("cartCreate"), { m_start }, cartCreate);
    m_toItemExists = machine.newStateTransition(QStringLiteral("itemExists"), { cartExists, cartCreate }, itemExists);
    m_toItemCreate = machine.newStateTransition(QStringLiteral("itemCreate"), { cartExists }, itemCreate);
    m_toItemUpdate = machine.newStateTransition(QStringLiteral("itemUpdate"), { itemExists }, itemUpdate);
    // Each step can fail, so error is reachable from everywhere.
    m_toError = machine.newStateTransition(QStringLiteral("error"), { State::any() }, error);
    m_toReady = machine.newStateTransition(QStringLiteral("ready"), { error, itemCreate, itemUpdate }, m_ready);
    // isReady() needs m_current, which is set by the entry listener of this state, so the listener
    // has to exist before this call.
    machine.start(m_ready);
}

// Merges into the definition already held instead of replacing it, so entries that the new
// definition lacks stay as they were.
void ZVAddItemToShopCartMixin::setMetadataDefinition(const DatabaseObject& definition)
{
    _metadataDefinition.addAll(definition.toMap());
}

// True means that the flow has begun, not that anything is in the cart: the outcome comes later
// through onAddedToShopCart() or doReportErrorResult(). Before initialisation m_ready is null and
// the answer is false.
bool ZVAddItemToShopCartMixin::startOrder()
{
    if (!isReady())
        return false;
    move(m_toStart);
    return true;
}

bool ZVAddItemToShopCartMixin::isReady() const
{
    // The machine moves at once, its entry actions follow: a flow runs until "ready" has been entered again.
    return m_ready && m_ready->isCurrent() && m_current == m_ready;
}

// Asks the machine itself, so the name can run ahead of m_current while an entry action is still
// to come. Empty before initialisation.
QString ZVAddItemToShopCartMixin::currentStateName() const
{
    return m_machine && m_machine->current() ? m_machine->current()->name() : QString();
}

// Removes each stretch from "<" to ">" that has no other angle bracket inside, and keeps the text
// between tags: "<b>Desk</b>" becomes "Desk". A lone "<", as in "a < b", stays.
QString ZVAddItemToShopCartMixin::removeMarkup(const QString& text)
{
    static const QRegularExpression tag(QStringLiteral("<[^<>]*>"));
    return QString(text).remove(tag);
}

// Drops the last extension, but only when it maps to a known file type. For "plan.v2.PDF" the part
// looked up is ".pdf"; if that is mapped the result is "plan.v2", otherwise the text comes back
// whole. This keeps names that merely contain a dot intact.
QString ZVAddItemToShopCartMixin::_transformValue(const QString& text)
{
    const qsizetype dot = text.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return text;
    return ZVFilesWithPreview::getMappedType(text.mid(dot).toLower()).isEmpty() ? text : text.left(dot);
}

void ZVAddItemToShopCartMixin::doReportErrorResult(const std::exception_ptr& error)
{
    qCInfo(lcAddItemToShopCartMixin) << "ZVAddItemToShopCartMixin.doReportErrorResult";
    // The user waits on the order: one whose answer the connection took may be in the cart or not, and one that could
    // not leave is not in it, which the banner alone does not say.
    ZVErrorHandlingMixin::doReportErrorResultOrLoss(error, { .unreached = ActionText {} });
}

// The alerts know two languages: everything that is not Dutch gets the English text.
bool ZVAddItemToShopCartMixin::isDutch() const
{
    return MelvaneText::of(_context.data()).isDutch();
}

// Starts with the owner's name, or "--" without one, and adds the owner's values for the "fields"
// setting, separated by commas. An entry may be a plain key or the record id of a definition,
// whose name then serves as the key. Entries that lead to no definition, no key or no usable value
// are left out, so no empty parts appear.
QString ZVAddItemToShopCartMixin::_getOwnerName() const
{
    const QString base = _transformValue(_owner.getString(QStringLiteral("name"), QStringLiteral("--")));
    const QStringList fields = settingsList(_metadataDefinition, QStringLiteral("fields"));
    if (fields.isEmpty())
        return base;
    QStringList parts { base };
    for (const QString& entry : fields) {
        QString key = entry;
        if (DatabaseObject::isRecordId(entry)) {
            MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
            const std::optional<DatabaseObject> definition = store ? store->fetch(entry) : std::nullopt;
            if (!definition)
                continue;
            key = definition->getString(QStringLiteral("name"), QStringLiteral("--"));
        }
        if (!_owner.containsKey(key))
            continue;
        if (const auto text = nameValue(_owner[key]))
            parts << _transformValue(*text);
    }
    const QString name = parts.join(QStringLiteral(", "));
    return name.isEmpty() ? base : name;
}

// Extends the name with what the user filled in: the same "fields" setting, but with values from
// the container instead of the owner. Without a mounted container the name comes back unchanged.
QString ZVAddItemToShopCartMixin::_addFieldsToName(const QString& name) const
{
    if (!_container || !_container->isMounted() || !settingsHold(_metadataDefinition, QStringLiteral("fields")))
        return name;
    // Fetched once before the loop, so that all parts of the name come from the same state of the
    // form.
    const JsonObjectV2 values = _container->fetchData();
    QString result = name;
    for (const QString& entry : settingsList(_metadataDefinition, QStringLiteral("fields"))) {
        MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
        const std::optional<DatabaseObject> definition = store ? store->fetchByName(entry) : std::nullopt;
        if (!definition)
            continue;
        const auto text = nameValue(values[definition->getString(QStringLiteral("name"), QStringLiteral("--"))]);
        if (!text)
            continue;
        // A value can itself be a record id, as with a choice from a list. The translated label of
        // that definition is then added instead of the id, and nothing if the id is unknown. The
        // store needs no null test here, since the definition above was found through it.
        if (DatabaseObject::isRecordId(*text)) {
            if (const auto named = store->fetch(*text))
                result += QStringLiteral(", ") + Intl::translationFromJsonString((*named)[QStringLiteral("label")]);
        } else {
            result += QStringLiteral(", ") + *text;
        }
    }
    return result;
}

// Writes the values named by the "objects" setting into the order line and lists their definitions
// under "metadataDefinitions". The search for an existing item, the creation and the update all
// use it, so the three must keep seeing the same fields: a change here affects which item is
// looked for as well as what is stored.
void ZVAddItemToShopCartMixin::_copyFieldsToOrderLine(JsonObjectV2& orderLine) const
{
    // The logging macro evaluates its operands only when debug output is enabled, so the three
    // JSON texts are normally not built.
    qCDebug(lcAddItemToShopCartMixin).noquote()
        << JsonObjectV2(JsonValue(_owner.toMap())).toString(2) << orderLine.toString(2)
        << JsonObjectV2(JsonValue(_metadataDefinition.toMap())).toString(2);
    const bool mounted = _container && _container->isMounted();
    if (!settingsHold(_metadataDefinition, QStringLiteral("objects")))
        return;
    // Form values go over the owner's: with "color" as "red" on the owner and "blue" in the form,
    // the line gets "blue". The clone keeps the overlay away from the owner record.
    JsonObjectV2 source = JsonObjectV2(JsonValue(_owner.toMap())).clone();
    if (mounted)
        source.addAll(_container->fetchData());
    // On an update the line already carries the ids of the stored item. They are kept, and an id
    // is added only when it is not yet listed.
    QStringList listed = orderLine.getStrings(QStringLiteral("metadataDefinitions"));
    for (const QString& entry : settingsList(_metadataDefinition, QStringLiteral("objects"))) {
        const std::optional<DatabaseObject> definition = definitionOf(entry);
        if (!definition)
            continue;
        const QString rid = definition->recordId();
        if (!listed.contains(rid))
            listed << rid;
        // Whether the setting names the definition or gives its id, the value is kept under the field's name.
        const QString name = definition->getString(QStringLiteral("name"), QStringLiteral("--"));
        const JsonValue value = source[name];
        // With a mounted form a null leaves the order line as it is, so a stored value survives an
        // update. Without a form the null is written.
        if (mounted && value.isNull())
            continue;
        orderLine.put(name, value);
    }
    JsonList ids;
    for (const QString& id : listed)
        ids.append(JsonValue(id));
    orderLine.put(QStringLiteral("metadataDefinitions"), JsonValue(std::make_shared<JsonList>(std::move(ids))));
}

// Owner values come before form values, and markup is removed last so that tags in any part
// disappear. With the name "<b>Desk</b>", "red" from the owner and "large" from the form, the
// result is "Desk, red, large".
QString ZVAddItemToShopCartMixin::orderName() const
{
    return removeMarkup(_addFieldsToName(_getOwnerName()));
}

// A getAmount() of 0 or -2 gives 1, and 5 stays 5.
qint64 ZVAddItemToShopCartMixin::amount()
{
    // An order line holds at least one piece.
    return std::max(1, getAmount());
}

// A null payload is sent as no payload at all, while an empty but non-null text is still passed
// on. A refused transition is treated as a failed order, so the flow returns to ready through
// error instead of stopping halfway.
void ZVAddItemToShopCartMixin::move(StateTransition* transition, const QString& payload)
{
    try {
        transition->call(payload.isNull() ? std::nullopt : std::optional<QVariant>(payload));
    } catch (const IllegalStateTransition& refused) {
        qCWarning(lcAddItemToShopCartMixin).noquote() << refused.message();
        fail(std::current_exception());
    }
}

// The error is stored before the transition because the entry action of the error state picks it
// up from there. The transition is called directly and not through move(), which would call this
// method again on a refusal and could recurse without end.
void ZVAddItemToShopCartMixin::fail(const std::exception_ptr& error)
{
    m_error = error;
    try {
        m_toError->call();
    } catch (const std::exception& refused) {
        qCWarning(lcAddItemToShopCartMixin).noquote() << refused.what();
    }
}

// Passes the outcome of a service call to one of two handlers. Taking the future itself as
// argument lets the continuation see a failure, which result() rethrows; an answer that cannot be
// read as JSON also goes to the failure handler. The success handler runs outside the try block,
// so an exception of its own is not mistaken for a failed call.
template <typename R>
void ZVAddItemToShopCartMixin::whenAnswered(QFuture<R> call, std::function<void(const JsonObjectV2&)> answered,
    std::function<void(const std::exception_ptr&)> failed)
{
    guarded(_context.data(), call).then([answered = std::move(answered), failed = std::move(failed)](QFuture<R> done) {
        JsonObjectV2 answer;
        try {
            answer = done.result().json();
        } catch (...) {
            failed(std::current_exception());
            return;
        }
        answered(answer);
    });
}

namespace {

// An exception_ptr can be inspected only by rethrowing it. Anything other than an ErrorResult
// counts as a real failure.
bool isUnavailable(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const ErrorResult& result) {
        return result.isUnavailable();
    } catch (...) {
        return false;
    }
}

} // namespace

// The control is disabled here and enabled again on entering ready, which the error path reaches
// too.
void ZVAddItemToShopCartMixin::_ON_EnterStateStart(const StateChange&)
{
    qCInfo(lcAddItemToShopCartMixin) << "enter state start";
    doDisable();
    ShopCartPersisterExistsParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    whenAnswered(
        Melvane::_singleton().ShopCartPersister().Exists(parameters),
        [this](const JsonObjectV2& answer) { move(m_toCartExists, answer.getString(QStringLiteral("shopCart"))); },
        [this](const std::exception_ptr& error) {
            // Here unavailable is the answer for a cart that does not exist yet. Other errors end
            // the order, so that a failed lookup does not lead to a second cart.
            if (isUnavailable(error))
                move(m_toCartCreate);
            else
                fail(error);
        });
}

// The answer has its id under "shopCart", just like that of the lookup, so a new cart and a found
// one continue along the same path.
void ZVAddItemToShopCartMixin::_ON_EnterStateCartCreate(const StateChange&)
{
    qCInfo(lcAddItemToShopCartMixin) << "enter state cart create";
    ShopCartPersisterCreateParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    parameters.active(1);
    whenAnswered(
        Melvane::_singleton().ShopCartPersister().Create(parameters),
        [this](const JsonObjectV2& answer) { move(m_toCartExists, answer.getString(QStringLiteral("shopCart"))); },
        [this](const std::exception_ptr& error) { fail(error); });
}

void ZVAddItemToShopCartMixin::_ON_EnterStateCartExists(const StateChange& change)
{
    const QString cart = change.payload ? change.payload->toString() : QString();
    qCInfo(lcAddItemToShopCartMixin).noquote() << QStringLiteral("enter state cart exists ") + cart;
    // Kept in a member because the creation of an item needs the cart later and its transition
    // carries no payload.
    _shopCart = cart;
    JsonObjectV2 orderLine;
    orderLine.put(QStringLiteral("active"), 1);
    _copyFieldsToOrderLine(orderLine);
    doAddExtraDataToOrderLine(orderLine);
    // The lookup is given the chosen field values and the extra data as well as the owner. The
    // amount is not put in here, so ordering another number of pieces does not by itself make it a
    // different item.
    ShopCartItemPersisterExistsParameters parameters(orderLine.clone());
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    parameters.shopCart(_shopCart);
    parameters.belongsTo(_owner.recordId());
    parameters.belongsToClass(_owner.klass());
    whenAnswered(
        Melvane::_singleton().ShopCartItemPersister().Exists(parameters),
        [this](const JsonObjectV2& answer) { move(m_toItemExists, answer.getString(QStringLiteral("shopCartItem"))); },
        [this](const std::exception_ptr& error) {
            // As with the cart, unavailable means that there is no such item yet, and a new one is
            // created; other errors end the order.
            if (isUnavailable(error))
                move(m_toItemCreate);
            else
                fail(error);
        });
}

// The lookup gave only an id, while the update saves a whole item, so the stored record is fetched
// first. Payloads are texts, hence the record travels on as JSON.
void ZVAddItemToShopCartMixin::_ON_EnterStateItemExists(const StateChange& change)
{
    const QString item = change.payload ? change.payload->toString() : QString();
    qCInfo(lcAddItemToShopCartMixin).noquote() << QStringLiteral("enter state item exists ") + item;
    ShopCartItemPersisterGetShopCartItemByIdParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    parameters.shopCartItem(item);
    whenAnswered(
        Melvane::_singleton().ShopCartItemPersister().GetShopCartItemById(parameters),
        [this](const JsonObjectV2& answer) { move(m_toItemUpdate, answer.toString()); },
        [this](const std::exception_ptr& error) { fail(error); });
}

void ZVAddItemToShopCartMixin::_ON_EnterStateItemUpdate(const StateChange& change)
{
    const QString json = change.payload ? change.payload->toString() : QString();
    qCInfo(lcAddItemToShopCartMixin).noquote() << QStringLiteral("enter state item update ") + json;
    // The line starts from the stored item, so whatever the settings and the extra data do not
    // touch is saved back as it was.
    JsonObjectV2 orderLine(JsonValue(DatabaseObject::fromMap(JsonObjectV2::fromJsonString(json)).toMap()));
    _copyFieldsToOrderLine(orderLine);
    doAddExtraDataToOrderLine(orderLine);
    // The stored count is replaced by the new amount; the stored name stays.
    orderLine.put(QStringLiteral("count"), amount());
    // Built before the call and captured, so the alert names what was ordered even if the form
    // changes while the answer is awaited.
    const QString name = orderName();
    whenAnswered(
        Melvane::_singleton().ShopCartItemPersister().Save(ShopCartItemPersisterSaveParameters(orderLine)),
        [this, name](const JsonObjectV2&) {
            // The alert is optional: without an event bus the flow still goes on to ready.
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->AlertEventHandling.FireAlert(
                    isDutch() ? name + QStringLiteral(" bijgewerkt") : name + QStringLiteral(" updated"));
            // The machine is sent to ready before the hook is called, so the hook runs after the
            // order has left its update state.
            move(m_toReady);
            onAddedToShopCart();
        },
        [this](const std::exception_ptr& error) { fail(error); });
}

// Builds the line afresh in the same way as the lookup did, and adds the amount and the name. Cart
// and owner tie the new item to its place.
void ZVAddItemToShopCartMixin::_ON_EnterStateItemCreate(const StateChange&)
{
    qCInfo(lcAddItemToShopCartMixin) << "enter state item create";
    const QString name = orderName();
    JsonObjectV2 orderLine;
    orderLine.put(QStringLiteral("active"), 1);
    _copyFieldsToOrderLine(orderLine);
    doAddExtraDataToOrderLine(orderLine);
    // After the extra data, for the same reason as in the update.
    orderLine.put(QStringLiteral("count"), amount());
    ShopCartItemPersisterCreateParameters parameters(orderLine);
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    parameters.shopCart(_shopCart);
    parameters.active(1);
    parameters.name(name);
    parameters.belongsTo(_owner.recordId());
    parameters.belongsToClass(_owner.klass());
    whenAnswered(
        Melvane::_singleton().ShopCartItemPersister().Create(parameters),
        [this, name](const JsonObjectV2&) {
            if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
                const bool dutch = isDutch();
                QString text;
                // The name can be empty, for example when the owner's name consists only of markup
                // and no field adds to it. The alert then uses a sentence that stands on its own;
                // otherwise "Desk" gives "Desk added to shop cart".
                if (name.isEmpty())
                    text = dutch ? QStringLiteral("Toegevoegd aan de winkelwagen") : QStringLiteral("Added to shop cart");
                else
                    text = name + (dutch ? QStringLiteral(" toegevoegd aan winkelwagen") : QStringLiteral(" added to shop cart"));
                bus->AlertEventHandling.FireAlert(text);
            }
            move(m_toReady);
            onAddedToShopCart();
        },
        [this](const std::exception_ptr& error) { fail(error); });
}

// Taking the error out of m_error leaves nothing behind for a later order. After the report the
// flow moves on by itself, so the user can try again.
void ZVAddItemToShopCartMixin::_ON_EnterStateError(const StateChange&)
{
    qCInfo(lcAddItemToShopCartMixin) << "enter state error";
    doReportErrorResult(std::exchange(m_error, nullptr));
    move(m_toReady);
}

// Reached after a failure as well as a success, so the control becomes usable and the cart display
// is refreshed in both cases.
void ZVAddItemToShopCartMixin::_ON_EnterStateReady(const StateChange&)
{
    qCInfo(lcAddItemToShopCartMixin) << "enter state ready";
    doEnable();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ShopCartEventHandling.FireShopCartRefresh();
}
