/*
 * Lets a shop visitor order an article from its tile, with a plain number label in the other
 * views. In the shop _renderAsShop() draws an amount input and an order button; a click checks the
 * amount, keeps it in m_amount and starts the cart mixin's flow. The overrides doDisable() and
 * doEnable() set m_busy and queue a redraw, and getAmount() supplies the number. A redraw makes
 * the controls anew, so the typed text lives in m_amountText and the focus place in m_keys.
 * amountsIn() and carryAmounts() move amounts over when a whole tile is rebuilt.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_item_order_button.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/io/local_event_bus.h"
#include "l10n/melvane_text.h"
#include "widgets/input/zv_bounded_number_input.h"
#include "widgets/input/zv_integer_input.h"
#include "widgets/metadata/input_types/viewers/zv_order_button.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QTimer>

Q_LOGGING_CATEGORY(lcZVMetadataViewerShopItemOrderButton, "ZVMetadataViewerShopItemOrderButton")

namespace {

const bool zvMetadataViewerShopItemOrderButtonRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerShopItemOrderButton>(QStringLiteral("ShopItemOrderButton"));

// Surrounding spaces are allowed, but the rest must be one decimal integer that fits 64 bits: " 12
// " gives 12, while "", "2.5" and "12 pcs" give nullopt. Callers choose their own fallback with
// value_or().
std::optional<qint64> wholeNumber(const QString& text)
{
    bool ok = false;
    const qint64 number = text.trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

// The container of the article while it is mounted, for the fields an order line copies.
std::optional<ZVShopCartContainer> mountedContainer(QObject* state)
{
    auto* containerState = qobject_cast<ZVMetadataContainerState*>(state);
    auto* widget = containerState ? qobject_cast<ZVMetadataContainer*>(containerState->parent()) : nullptr;
    if (!widget)
        return std::nullopt;
    // The returned function may be called after the container state is gone. The QPointer is null
    // by then, and the caller gets an empty object instead of a read through a dangling pointer.
    QPointer<ZVMetadataContainerState> guard(containerState);
    return ZVShopCartContainer { widget, [guard] { return guard ? guard->fetchData().toJson() : JsonObjectV2(); } };
}

} // namespace

ZVMetadataViewerShopItemOrderButton::ZVMetadataViewerShopItemOrderButton(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    DatabaseObject article = entity();
    qCInfo(lcZVMetadataViewerShopItemOrderButton).noquote()
        << QStringLiteral("field ") + fieldName() + QStringLiteral(" of ") + article.recordId();
    // The placeholder "--" is no number, so the input starts at "0". m_amountSet stays false here:
    // this text comes from the field and must not be carried to another tile as the user's choice.
    m_amountText = rawValue() == QLatin1String("--") ? QStringLiteral("0") : rawValue();
    initAdditemToShopCartMixin(this, mountedContainer(viewerParameters().container()), article);
    setMetadataDefinition(metadataDefinition());
    redraw();
}

ZVMetadataViewerShopItemOrderButton* ZVMetadataViewerShopItemOrderButton::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerShopItemOrderButton(key, parameters);
}

// An absent setting and one whose reading throws both give nullopt. An empty text is returned as
// it is, so callers can tell "stored but empty" from "not stored".
std::optional<QString> ZVMetadataViewerShopItemOrderButton::setting(const QString& key) const
{
    try {
        const JsonValue value = metadataDefinition().settings()[key];
        return value.isNull() ? std::nullopt : std::optional<QString>(MetadataFieldRules::valueText(value));
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QString ZVMetadataViewerShopItemOrderButton::rawValue() const
{
    return displayText();
}

QString ZVMetadataViewerShopItemOrderButton::value() const
{
    // A null stored value gives "0" whatever text is displayed. Text that is not a whole number,
    // such as "2.5", also ends as "0" through value_or(0).
    const JsonValue stored = MetadataFieldRules::displayValue(entity(), metadataDefinition());
    const QString text = stored.isNull() || rawValue() == QLatin1String("--") ? QStringLiteral("0") : rawValue();
    return QString::number(wholeNumber(text).value_or(0));
}

qint64 ZVMetadataViewerShopItemOrderButton::minimumValue() const
{
    return wholeNumber(setting(QStringLiteral("minimumValue")).value_or(QString())).value_or(0);
}

qint64 ZVMetadataViewerShopItemOrderButton::maximumValue() const
{
    return wholeNumber(setting(QStringLiteral("maximumValue")).value_or(QString())).value_or(0);
}

bool ZVMetadataViewerShopItemOrderButton::withSteppers() const
{
    return MetadataFieldRules::settingsFlag(metadataDefinition(), QStringLiteral("withSteppers"));
}

// Unlike minimumValue(), a missing or unreadable setting gives "1" here, not 0. A stored "0" stays
// "0"; _ON_OrderClick() raises it to 1 for the check.
QString ZVMetadataViewerShopItemOrderButton::_minValue() const
{
    const std::optional<QString> minimum = setting(QStringLiteral("minimumValue"));
    if (minimum && minimum->isEmpty())
        return QStringLiteral("1");
    return QString::number(wholeNumber(minimum.value_or(QString())).value_or(1));
}

// The settings give the first answer and the article's own limit may replace it. Settings of "20"
// with an article limit of "5" give "5"; settings of "0" or "abc" without such a limit give "512".
// Without a definitions store the settings' answer stands.
QString ZVMetadataViewerShopItemOrderButton::_maxValue() const
{
    qint64 maximum = defaultMaximum;
    const std::optional<QString> stored = setting(QStringLiteral("maximumValue"));
    if (stored && !stored->isEmpty() && *stored != QLatin1String("0"))
        maximum = wholeNumber(*stored).value_or(defaultMaximum);
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!definitions)
        return QString::number(maximum);
    DatabaseObject article = entity();
    const QStringList carried = article.metadataDefinitions();
    for (const DatabaseObject& limit : definitions->fetchAllByInputType(QStringLiteral("ShopOrderAmountLimitInput"))) {
        // A limit definition counts when it is active and the article lists its record id; others
        // are passed over.
        if (!MetadataFieldRules::isActive(limit) || !carried.contains(limit.recordId()))
            continue;
        const JsonValue held = article[limit.name()];
        if (held.isNull())
            continue;
        if (const std::optional<qint64> own = wholeNumber(MetadataFieldRules::valueText(held)))
            maximum = *own;
        // The first fitting definition with a non-null value ends the search, even when its text
        // is no whole number; the maximum found so far then stays.
        break;
    }
    return QString::number(maximum);
}

QWidget* ZVMetadataViewerShopItemOrderButton::_renderForViewtype()
{
    // Both pointers are cleared before each drawing, so a view without these controls leaves them
    // null. _ON_OrderClick() and getAmount() test m_input to learn whether there is an input to
    // read.
    m_input = nullptr;
    m_orderButton = nullptr;
    if (viewtype() == ViewType::shop)
        return _renderAsShop();
    ZVLabelOptions options;
    options.disabled = disabled() || m_busy;
    options.hidden = hidden();
    auto* label = new ZVLabel([text = value()] { return text; }, labelViewType(viewtype()), options);
    label->setObjectName(QStringLiteral("value"));
    return label;
}

QWidget* ZVMetadataViewerShopItemOrderButton::_renderAsShop()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    ZVLabelOptions quantity;
    quantity.disabled = disabled() || m_busy;
    quantity.hidden = hidden();
    // Read at each showing: a tile is not built again when the language changes.
    layout->addWidget(new ZVLabel(
        [this] { return MelvaneText::of(this).isDutch() ? QStringLiteral("Aantal:") : QStringLiteral("Quantity:"); },
        ViewType::form, quantity));
    layout->addSpacing(5);
    // While an order runs m_busy makes this false: the input gives way to a label, and getAmount()
    // falls back on m_amount.
    const bool orderable = !disabled() && MetadataFieldRules::isActive(entity())
        && MetadataFieldRules::isActive(metadataDefinition()) && !m_busy;
    if (orderable) {
        ZVIntegerInput::Options options;
        options.defaultValue = m_amountText;
        options.label = [] { return QString(); };
        options.hint = [] { return QString(); };
        // The next redraw replaces the input, so each change is copied into the viewer at once.
        // m_amountSet marks the amount as the user's, which is what amountsIn() looks for.
        options.onChanged = [this](const QString& text) {
            m_amountText = text;
            m_amountSet = true;
        };
        options.showBorder = true;
        options.withSteppers = withSteppers();
        // These bounds come from the settings alone, whereas the click also regards the article's
        // limit. With a settings maximum of 20 and an article limit of 5, the input is given 20
        // and the order check 5.
        options.minimum = double(minimumValue());
        options.maximum = double(maximumValue());
        m_input = new ZVIntegerInput(options);
        m_input->setText(m_amountText);
        m_input->setObjectName(QStringLiteral("amount"));
        m_input->setFixedWidth(withSteppers() ? 150 : 50);
        layout->addWidget(m_input);
    } else {
        ZVLabelOptions shown;
        shown.disabled = disabled();
        shown.hidden = hidden();
        auto* label = new ZVLabel(
            [text = MetadataFieldRules::formatEmpty(rawValue())] { return text; }, ViewType::form, shown);
        label->setObjectName(QStringLiteral("value"));
        layout->addWidget(label);
    }
    layout->addStretch(1);
    m_orderButton = ZVOrderButton::make([this] { _ON_OrderClick(); }, disabled() || m_busy);
    layout->addWidget(m_orderButton);
    return row;
}

// The search covers all descendants of root but not root itself. When two viewers share a field
// name, the one visited last supplies the amount.
QHash<QString, QString> ZVMetadataViewerShopItemOrderButton::amountsIn(const QWidget* root)
{
    QHash<QString, QString> amounts;
    if (!root)
        return amounts;
    for (const auto* viewer : root->findChildren<ZVMetadataViewerShopItemOrderButton*>()) {
        if (viewer->m_amountSet)
            amounts.insert(viewer->fieldName(), viewer->m_amountText);
    }
    return amounts;
}

void ZVMetadataViewerShopItemOrderButton::carryAmounts(QWidget* root, const QHash<QString, QString>& amounts)
{
    if (!root || amounts.isEmpty())
        return;
    for (auto* viewer : root->findChildren<ZVMetadataViewerShopItemOrderButton*>()) {
        const auto amount = amounts.constFind(viewer->fieldName());
        if (amount == amounts.constEnd())
            continue;
        // The text must be in place before the redraw, which fills the new input from it. Setting
        // m_amountSet as well lets the amount survive a further rebuild of the tile.
        viewer->m_amountText = *amount;
        viewer->m_amountSet = true;
        viewer->redrawKeepingKeys();
    }
}

void ZVMetadataViewerShopItemOrderButton::_ON_OrderClick()
{
    ZVTracerMixin::trace(lcZVMetadataViewerShopItemOrderButton(), QStringLiteral("_ON_OrderClick"));
    // For an inactive article or definition the button is drawn without an input; a click on it
    // ends here.
    if (!m_input)
        return;
    // An order line holds at least one piece, whatever minimum the settings store; a maximum of 0 is none.
    const qint64 minimum = std::max<qint64>(1, wholeNumber(_minValue()).value_or(1));
    // A stored minimum of "0" arrives here as 1. Without an accepted amount the handler returns
    // before m_amount changes or an order starts.
    const std::optional<qint64> amount
        = ZVOrderButton::checkedAmount(*m_input, minimum, wholeNumber(_maxValue()).value_or(1));
    if (!amount)
        return;
    // The amount is saved before the order starts, because the busy redraw removes the input and
    // getAmount() then has just this copy to return.
    m_amount = int(*amount);
    // The order hooks before and after an order do nothing here; the flow starts at once.
    if (isReady())
        static_cast<void>(startOrder());
}

void ZVMetadataViewerShopItemOrderButton::doDisable()
{
    // The state changes at once but the drawing follows later, so code that asks isBusy() in
    // between already gets true.
    m_busy = true;
    scheduleRedraw();
}

void ZVMetadataViewerShopItemOrderButton::doEnable()
{
    // The flow starts in its ready state: a viewer just made is drawn enabled already, and drawing it again would
    // take the keys from its amount.
    if (!m_busy)
        return;
    m_busy = false;
    scheduleRedraw();
}

// Requests made before the timer fires are merged: a disable followed directly by an enable leads
// to one redraw, which shows the latest m_busy. The viewer is the timer's context object, so
// nothing runs if it is destroyed first.
void ZVMetadataViewerShopItemOrderButton::scheduleRedraw()
{
    // The flow may start inside the order button's own click, which a redraw at once would delete.
    if (m_redrawPending)
        return;
    m_redrawPending = true;
    QTimer::singleShot(0, this, [this] {
        // The flag is cleared before drawing, so that a request made during the redraw queues
        // another one and is not lost.
        m_redrawPending = false;
        redrawKeepingKeys();
    });
}

void ZVMetadataViewerShopItemOrderButton::redrawKeepingKeys()
{
    // The controls are made anew: the keys go to the new one in the place of the one that had them. While that one
    // is gone or disabled (an order runs) the viewer holds them, so that they pass to no control outside and come
    // back once it is there again.
    if (QApplication::focusWidget() != this) {
        // If the viewer itself has the focus, an earlier redraw parked it here and m_keys still
        // names the control it belongs to. Looking it up again would overwrite that place, hence
        // the test above.
        m_keys = ZVKeysPlace::in(this);
        // The viewer takes the focus while the old control still exists; deleting a focused widget
        // can make Qt move the focus elsewhere.
        if (!m_keys.isEmpty())
            setFocus(Qt::OtherFocusReason);
    }
    redraw();
    // A disabled control does not take them: the viewer holds them on.
    if (m_keys.handTo(this) && QApplication::focusWidget() != this)
        m_keys = ZVKeysPlace();
}

// The live text wins while an input exists, with 1 for text that is no whole number. Otherwise the
// amount accepted by the last click is used, which is 1 before any order.
int ZVMetadataViewerShopItemOrderButton::getAmount()
{
    if (m_input)
        return int(wholeNumber(m_input->text()).value_or(1));
    return m_amount;
}

// This viewer adds no fields of its own to an order line, so the object is left unchanged.
void ZVMetadataViewerShopItemOrderButton::doAddExtraDataToOrderLine(JsonObjectV2&)
{
    ZVTracerMixin::trace(lcZVMetadataViewerShopItemOrderButton(), QStringLiteral("doAddExtraDataToOrderLine"));
}
