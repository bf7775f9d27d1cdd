/*
 * Builds an edit form over a copy of one order and sends the changes to the server. The
 * constructor reads the order from the parameters, lets _init add the computed name, and hands the
 * result to the metadata container, which from then on holds the user's input. Save collects that
 * input, drops the read-only fields, lays the rest over the order in ShopCartsStore and closes
 * once the server has answered without an error. Cancel, a successful Save and a Save without a
 * cached order end in _close, which fires the stop event for this panel's id. The destructor gives
 * the lock back.
 */
#include "base/slideouts/zv_shop_order_record_editor_slideout.h"

#include "base/applications/zv_shop_orders_app/zv_shop_order_records.h"
#include "base/slideouts/first_field_keys.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/customers_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/shop_carts_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_user_model.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

// The threshold is QtWarningMsg, so the info lines of trace and the debug dump in _ON_SaveClick
// appear only when a logging rule switches them on.
Q_LOGGING_CATEGORY(lcZVShopOrderRecordEditorSlideout, "ZVShopOrderRecordEditorSlideout", QtWarningMsg)

namespace {

// The constant exists for its initialiser: it runs during static initialisation and ties the tag
// to create, so the factory can build the panel from the tag alone.
const bool zvShopOrderRecordEditorSlideoutRegistered
    = ZVWidgetFactory::registerCreator(QString::fromLatin1(ZVShopOrderRecordEditorSlideout::tag),
        [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
            return ZVShopOrderRecordEditorSlideout::create(key, parameters);
        });

} // namespace

ZVShopOrderRecordEditorSlideout::ZVShopOrderRecordEditorSlideout(
    const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
{
    setObjectName(QStringLiteral("ZVShopOrderRecordEditorSlideout"));
    trace("initState");
    // Klass and id are kept in members of their own, so the destructor unlocks the very record the
    // panel was opened with, whatever happens to _record later.
    const DatabaseObject given = payload();
    m_lockKlass = given.klass();
    m_lockId = given.recordId();
    _record = given;
    // The payload may already carry the prepared mark; resetting it forces _init to compute the
    // name afresh instead of returning at once.
    _record.put(ShopOrderRecords::preparedKey, false);
    _init(_record);
    // Has to exist before the container, whose onValueChanged dereferences it. The collector looks
    // up m_container at each call and gives nullopt as long as there is no form or no form state,
    // which is the case at this point.
    m_unsaved = std::make_unique<UnsavedEdits>(this, _record,
        UnsavedEdits::Kind { QStringLiteral("Order"), QStringLiteral("Order") },
        [this]() -> std::optional<DatabaseObject> {
            if (!m_container || !m_container->state())
                return std::nullopt;
            return m_container->state()->fetchData();
        });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    ZVMetadataContainer::Parameters container;
    container.entity = _record;
    container.metadataDefinitionsStore = definitions;
    container.mode = ZVMetadataContainerMode::edit;
    container.viewtype = ViewType::form;
    container.disabled = false;
    // "active" is left out even when no definitions store is registered; the store's own
    // exclusions are only added when it is there.
    container.excludedFields = QStringList { QStringLiteral("active") }
        + (definitions ? definitions->fetchExcludedViewerFieldsForViewType(ViewType::form) : QStringList());
    container.disabledFields = readOnlyFields();
    // The server refuses these to everyone but the office; offering them would only end in its refusal.
    if (!managesOrders())
        container.disabledFields << officeFields();
    container.fields = { QStringLiteral("productionPath"), QStringLiteral("__username"), QStringLiteral("reference"),
        QStringLiteral("finalized"), QStringLiteral("processed") };
    container.fakeMetadataDefinitions = ShopOrderRecords::formDefinitions();
    container.showInactive = true;
    container.showSystemFields = false;
    container.onValueChanged
        = [this](IMetadataEditorComponent* component, IMetadataEditorState*) { m_unsaved->fieldChanged(component); };
    m_container = new ZVMetadataContainer(std::move(container));
    m_container->setObjectName(QStringLiteral("metadataContainer"));
    column->addWidget(m_container);

    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true });
    m_save->setObjectName(QStringLiteral("saveButton"));
    // The expanding spacer takes up the free width of the footer, which keeps Cancel at one end
    // and Save at the other.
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
        .footer = { m_cancel, gap, m_save } });
    layout->addWidget(m_frame);
    FirstFieldKeys::install(m_frame);
}

ZVShopOrderRecordEditorSlideout::~ZVShopOrderRecordEditorSlideout()
{
    // The only settle when the panel is deleted without passing through _close; otherwise a second
    // one. It runs before QWidget deletes its children, so the collector can still reach the form
    // here.
    m_unsaved->settle();
    // However the panel closes: after Save, on Cancel or by the container.
    RecordPanels::unlock(m_lockKlass, m_lockId);
}

ZVShopOrderRecordEditorSlideout* ZVShopOrderRecordEditorSlideout::create(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVShopOrderRecordEditorSlideout* ZVShopOrderRecordEditorSlideout::fromMap(
    const QString&, const std::optional<JsonObjectV2>& parameters)
{
    // The key is not used. The widget gets no parent, so the receiver has to take ownership of it.
    return new ZVShopOrderRecordEditorSlideout(parameters);
}

void ZVShopOrderRecordEditorSlideout::trace(const char* method) const
{
    qCInfo(lcZVShopOrderRecordEditorSlideout).noquote()
        << QStringLiteral("ZVShopOrderRecordEditorSlideout.") + QLatin1String(method);
}

QString ZVShopOrderRecordEditorSlideout::id() const
{
    return RecordPanels::text(m_parameters, QStringLiteral("componentId"));
}

bool ZVShopOrderRecordEditorSlideout::modal() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("modal"));
}

bool ZVShopOrderRecordEditorSlideout::fullWidth() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("fullWidth"));
}

DatabaseObject ZVShopOrderRecordEditorSlideout::payload() const
{
    return RecordPanels::payloadRecord(m_parameters);
}

const QStringList& ZVShopOrderRecordEditorSlideout::readOnlyFields()
{
    // Used twice and must serve both: the constructor disables these editors, and _ON_SaveClick
    // removes the same keys from the collected values. A field added here is therefore no longer
    // sent from the form.
    static const QStringList fields { QStringLiteral("name"), QStringLiteral("active"), QStringLiteral("productionPath"),
        QStringLiteral("reference"), QStringLiteral("__username") };
    return fields;
}

const QStringList& ZVShopOrderRecordEditorSlideout::officeFields()
{
    static const QStringList fields { QStringLiteral("processed"), QStringLiteral("sendProcessedMail") };
    return fields;
}

bool ZVShopOrderRecordEditorSlideout::managesOrders()
{
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    // Without a registered user model the answer is false, so the office fields stay disabled.
    return user
        && user->isValidForUserGroups({ QStringLiteral("admin"), QStringLiteral("dev"), QStringLiteral("manager") });
}

void ZVShopOrderRecordEditorSlideout::_init(DatabaseObject& record)
{
    // A record that is already marked is left as it is, so a repeated call does no work. The mark
    // is set last, after the name and its definitions are in place.
    if (record.getBoolean(ShopOrderRecords::preparedKey))
        return;
    record.put(QStringLiteral("name"), ShopOrderRecords::orderName(record, ServiceRegistry::find<CustomersStore>()));
    ShopOrderRecords::addNameDefinitions(record);
    record.put(ShopOrderRecords::preparedKey, true);
}

void ZVShopOrderRecordEditorSlideout::setSaving(bool saving)
{
    // The flag is what stops a second Save in _ON_SaveClick; the button and the frame only show
    // it.
    m_saving = saving;
    m_save->setDisabledState(saving);
    m_save->refresh();
    // A greyed Save alone looks like a hung panel while a slow server stores the order.
    if (m_frame)
        m_frame->setBusy(saving);
}

void ZVShopOrderRecordEditorSlideout::_ON_SaveClick()
{
    trace("_ON_SaveClick");
    // A press during a running save is dropped, as is one without a form to read from.
    if (m_saving || !m_container || !m_container->state())
        return;
    DatabaseObject values = m_container->state()->fetchData();
    qCDebug(lcZVShopOrderRecordEditorSlideout).noquote() << DatabaseObject(values).toString(2);
    // The read-only fields cannot have changed, and a text input without a value hands out "--"; the collected
    // "active" is the container's own 1, not the order's.
    for (const QString& field : readOnlyFields())
        values.remove(field);
    // The cached order is the base, so fields the form does not show keep their values. For
    // example, cached reference "A1" and finalized false with collected reference "--" and
    // finalized true give reference "A1" and finalized true. Without a base nothing is sent and
    // the panel just closes.
    auto* carts = ServiceRegistry::find<ShopCartsStore>();
    const std::optional<DatabaseObject> cached = carts ? carts->fetch(_record.recordId()) : std::nullopt;
    if (!cached) {
        _close();
        return;
    }
    // The form's values go into a clone, not into the record the store handed out.
    DatabaseObject toSave = DatabaseObject(*cached).clone();
    // Key by key: a copy of the values as a record would bring its own "active" 1 back.
    for (const QString& key : values.keys()) {
        toSave.remove(key);
        toSave.put(key, values[key]);
    }
    toSave.setMetadataDefinitions(_record.metadataDefinitions());
    // Done before the answer is in, so after a failed save _record holds the values that were
    // sent.
    for (const QString& key : toSave.keys())
        _record.put(key, toSave[key]);
    setSaving(true);
    const JsonObjectV2 sent = ShopOrderRecords::withoutClientKeys(toSave).toJson();
    guarded(this, Melvane::_singleton().ShopCartPersister().Save(ShopCartPersisterSaveParameters::fromJson(sent)))
        .then([this](QFuture<ShopCartPersisterSaveResult> done) {
            // The result itself is not needed, but result() rethrows the exception of a failed
            // call, and that is how a failure is noticed here.
            try {
                (void)done.result();
            } catch (...) {
                // The user waits on the save: one whose answer the connection took may have been stored or not.
                ZVErrorHandlingMixin::doReportErrorResultOrLoss(std::current_exception());
                // Cleared before the signal, so a listener of saveFailed already finds isSaving()
                // false. The form keeps its input and Save can be pressed again.
                setSaving(false);
                emit saveFailed();
                return;
            }
            // m_saving stays true on this path, so a late press on Save cannot send the order
            // twice while the panel is going away.
            _close();
        });
}

void ZVShopOrderRecordEditorSlideout::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    _close();
}

void ZVShopOrderRecordEditorSlideout::_close()
{
    // Only the first call has an effect, so one panel fires at most one stop event. The panel does
    // not delete itself; it announces the stop of its id and leaves the removal to whoever handles
    // the event.
    if (m_closed)
        return;
    m_closed = true;
    m_unsaved->settle();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}
