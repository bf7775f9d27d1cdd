/*
 * Lets the user attach records of one kind, user groups or metadata definitions, to another record
 * by moving them between the two sides of a picklist. A profile supplies what differs between the
 * kinds: the store, its fetch, the field that holds the ids and the labels. The constructor shows
 * a loading frame and starts a short timer; the fetch that follows sets m_loaded, and only then
 * does rebuild() make the picklist. Save merges the picks into a clone of the cached record and
 * sends that. Both Save and Cancel end in _close(), while the record's lock is released in the
 * destructor.
 */
#include "base/slideouts/zv_record_connector_slideout.h"

#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_filter_mixin.h"
#include "core/providers/melvane_providers.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

namespace ZVRecordConnectors {

QString applicationLabel(const DatabaseObject& record)
{
    const auto* providers = ServiceRegistry::find<MelvaneProviders>();
    // Falls back to the plain name when no providers are registered or they carry no label
    // function.
    return providers && providers->labelProvider ? providers->labelProvider(record) : record.name();
}

LabelProvider labelProviderFor(bool labelled)
{
    if (labelled)
        return &applicationLabel;
    return [](const DatabaseObject& record) { return record.getString(QStringLiteral("name"), QStringLiteral("--")); };
}

// Merges the picks with the stored ids that the picklist could not show, without duplicates. An id
// that was shown but not chosen counts as detached. With b and c chosen, a, b and x stored, and a,
// b and c shown, the result is b, c, x: a was detached, and x is kept because the user never saw
// it.
QStringList mergedList(const QList<DatabaseObject>& chosen, const QStringList& stored, const QSet<QString>& shown)
{
    QStringList ids;
    for (const DatabaseObject& record : chosen) {
        if (!ids.contains(record.recordId()))
            ids << record.recordId();
    }
    for (const QString& id : stored) {
        if (!shown.contains(id) && !ids.contains(id))
            ids << id;
    }
    return ids;
}

JsonValue textList(const QStringList& texts)
{
    auto list = std::make_shared<JsonList>();
    for (const QString& text : texts)
        list->append(JsonValue(text));
    return JsonValue(list);
}

void closeOnce(bool& closed, const QString& componentId)
{
    if (closed)
        return;
    // Set before the event is fired, so a second call made while the event is being handled
    // returns at once.
    closed = true;
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(componentId);
}

// Uses the window's height, or the screen's when the widget is its own window or the window is no
// taller than the part to subtract. With less = 336, a window of 900 gives 564, one of 500 gives
// 164 and is raised to 200, and one of 300 is passed over for the screen.
int listHeight(const QWidget* widget, int less)
{
    const QWidget* window = widget->window();
    int height = window && window != widget && window->height() > less ? window->height() : 0;
    if (height == 0) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        height = screen ? screen->availableGeometry().height() : 768;
    }
    return std::max(200, height - less);
}

} // namespace ZVRecordConnectors

ZVRecordConnectorProfile ZVUserGroupConnectorSlideout::profile()
{
    ZVRecordConnectorProfile p;
    p.componentClass = QStringLiteral("ZVUserGroupConnectorSlideout");
    p.listKey = QStringLiteral("userGroups");
    p.kind = { QStringLiteral("User-groups of"), QStringLiteral("Gebruikersgroepen van") };
    // The groups are always those of the session's customer.
    p.makeStore = [](RecordStore* records, const QString&) { return std::make_unique<UserGroupsStore>(records); };
    // The cast relies on the store coming from makeStore of the same profile; change the two
    // together. This holds for the metadata profile below as well.
    p.fetch = [](EntityStore* store) { return static_cast<UserGroupsStore*>(store)->actions.fetch.call(); };
    p.labelledClasses = { QStringLiteral("MetadataDefinition"), QStringLiteral("User"), QStringLiteral("File"),
        QStringLiteral("Folder") };
    return p;
}

ZVRecordConnectorProfile ZVMetadataConnectorSlideout::profile()
{
    ZVRecordConnectorProfile p;
    p.componentClass = QStringLiteral("ZVMetadataConnectorSlideout");
    p.listKey = QStringLiteral("metadataDefinitions");
    p.kind = { QStringLiteral("Metadata-definitions of"), QStringLiteral("Metadata-definities van") };
    p.makeStore = [](RecordStore* records, const QString& customer) {
        return std::make_unique<MetadataDefinitionsStore>(records, customer);
    };
    p.fetch = [](EntityStore* store) { return static_cast<MetadataDefinitionsStore*>(store)->actions.fetch.call(); };
    // Narrows the available side to the definitions for the class of the edited record. The user
    // group profile sets no such function, so rebuild() offers its whole store.
    p.offered = [](EntityStore* store, const QString& klass) {
        return static_cast<MetadataDefinitionsStore*>(store)->fetchAllForClass(klass);
    };
    p.labelledClasses
        = { QStringLiteral("User"), QStringLiteral("UserGroup"), QStringLiteral("File"), QStringLiteral("Folder") };
    p.labelsForCurrentCustomer = true;
    return p;
}

ZVRecordConnectorSlideout::ZVRecordConnectorSlideout(
    ZVRecordConnectorProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , ZVStoreWatcherMixin(this)
    , m_profile(std::move(profile))
    , m_parameters(parameters)
    , m_loggerName(m_profile.componentClass.toUtf8())
{
    // QLoggingCategory keeps the pointer and does not copy the name, so m_loggerName must stay
    // alive and unchanged as long as the logger. The warning level leaves the info and debug
    // traces off unless logging rules enable them.
    m_logger = std::make_unique<QLoggingCategory>(m_loggerName.constData(), QtWarningMsg);
    setObjectName(m_profile.componentClass);
    trace("initState");
    const DatabaseObject record = payload();
    // The ids attached when the panel opened. They fill the right side at the first rebuild and
    // remain the baseline for detecting unsaved changes.
    m_listed = RecordReads::texts(record, m_profile.listKey);
    m_unlockKlass = record.klass();
    m_unlockId = record.recordId();
    m_unsaved = std::make_unique<UnsavedEdits>(this, record, m_profile.kind, UnsavedEdits::Values());

    // This record store belongs to the panel and backs the list of candidates. Save takes the
    // record it changes from the shared store in the service registry instead.
    m_records = std::make_unique<RecordStore>();
    m_store = m_profile.makeStore(m_records.get(), customerId());
    listenToStore(ZVStoreToken(m_store.get()));

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(20);
    m_filter = new ZVListFilterSimple({ .width = 200,
        .showLabel = true,
        .onChange = [this](const ZVPicklist::RecordFilter& filter) { _ON_ListFilterSimple(filter); } });
    m_filter->setObjectName(QStringLiteral("listFilter"));
    column->addWidget(m_filter, 0, Qt::AlignLeft);
    column->addStretch(1);

    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .disabled = true, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .disabled = true, .showLabel = true });
    m_save->setObjectName(QStringLiteral("saveButton"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* fixedGap = new QWidget;
    fixedGap->setFixedWidth(20);
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = true,
        .fullWidth = fullWidth(),
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = m_body,
        .footer = { gap, m_cancel, fixedGap, m_save } });
    layout->addWidget(m_frame);

    m_fetchTimer.setSingleShot(true);
    m_fetchTimer.setInterval(fetchDelayMs);
    connect(&m_fetchTimer, &QTimer::timeout, this, [this] {
        // An empty or failed load still lets the user out: the lists show empty and Cancel works.
        guarded(this, m_profile.fetch(m_store.get()))
            .then([this] {
                m_loaded = true;
                setState();
            })
            .onFailed([this] {
                m_loaded = true;
                setState();
            });
    });
    m_fetchTimer.start();
}

ZVRecordConnectorSlideout::~ZVRecordConnectorSlideout()
{
    trace("dispose");
    m_unsaved->settle();
    // The store is a member that is destroyed after this body, so the panel stops listening while
    // it still exists.
    unlistenFromStore(m_store.get());
    if (!m_unlockId.isEmpty())
        RecordPanels::unlock(m_unlockKlass, m_unlockId);
    disposeStoreWatcher();
}

void ZVRecordConnectorSlideout::trace(const char* method) const
{
    qCInfo(*m_logger).noquote() << m_profile.componentClass + QLatin1Char('.') + QLatin1String(method);
}

QString ZVRecordConnectorSlideout::id() const
{
    return RecordPanels::text(m_parameters, QStringLiteral("componentId"));
}

bool ZVRecordConnectorSlideout::modal() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("modal"));
}

bool ZVRecordConnectorSlideout::fullWidth() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("fullWidth"));
}

DatabaseObject ZVRecordConnectorSlideout::payload() const
{
    return RecordPanels::payloadRecord(m_parameters);
}

QString ZVRecordConnectorSlideout::customerId() const
{
    const DatabaseObject record = payload();
    // A record without a customer field counts as the customer itself, so its own id is used.
    return record.getString(QStringLiteral("customer"), record.recordId());
}

ZVRecordConnectors::LabelProvider ZVRecordConnectorSlideout::_labelProvider() const
{
    const QString klass = entityClass();
    bool labelled = m_profile.labelledClasses.contains(klass);
    // For a customer this replaces the class test above: application labels are used only if the
    // edited customer is that of the session's user. Without a user model the plain names are
    // shown.
    if (m_profile.labelsForCurrentCustomer && klass == QLatin1String("Customer")) {
        const auto* user = ServiceRegistry::find<ZVApiUserModel>();
        labelled = user && recordId() == user->customerId();
    }
    return ZVRecordConnectors::labelProviderFor(labelled);
}

void ZVRecordConnectorSlideout::rebuild()
{
    // Until the fetch has ended only the loading state is updated, so store changes during the
    // load build no picklist.
    m_frame->setLoading(!m_loaded);
    if (!m_loaded)
        return;
    const QList<DatabaseObject> all = ZVFilterMixin::filterInactive(m_store->fetchAll(), false);
    const QList<DatabaseObject> offered = ZVFilterMixin::filterInactive(
        m_profile.offered ? m_profile.offered(m_store.get(), entityClass()) : m_store->fetchAll(), false);
    // At the start the attached records in the store's order; on a later rebuild what the user attached so far.
    QList<DatabaseObject> attached;
    if (!m_picklist) {
        for (const DatabaseObject& record : all) {
            if (m_listed.contains(record.recordId()))
                attached << record;
        }
    } else {
        for (const DatabaseObject& chosen : m_picklist->itemsRight()) {
            // Looks the picks up again by id, so that the new picklist gets the store's present
            // records. A pick that has left the filtered list disappears from the right side.
            const auto found = std::find_if(all.cbegin(), all.cend(),
                [&chosen](const DatabaseObject& record) { return record.recordId() == chosen.recordId(); });
            if (found != all.cend())
                attached << *found;
        }
    }
    QStringList attachedIds;
    for (const DatabaseObject& record : std::as_const(attached))
        attachedIds << record.recordId();
    QList<DatabaseObject> available;
    for (const DatabaseObject& record : offered) {
        if (!attachedIds.contains(record.recordId()))
            available << record;
    }
    // Must hold exactly the ids on both sides of the new picklist, because mergedList() treats a
    // stored id in this set that is not chosen as detached and keeps one outside it.
    m_shown.clear();
    for (const DatabaseObject& record : std::as_const(attached))
        m_shown.insert(record.recordId());
    for (const DatabaseObject& record : std::as_const(available))
        m_shown.insert(record.recordId());

    if (m_picklist)
        m_picklist->deleteLater();
    const ZVRecordConnectors::LabelProvider labels = _labelProvider();
    m_picklist = new ZVPicklist({ .height = double(ZVRecordConnectors::listHeight(this, 336)),
        .sortable = false,
        .maximum = 0,
        .availableItems = available,
        .chosenItems = attached,
        .labelProviderLeft = labels,
        .labelProviderRight = labels,
        .onChanged = [this] { connectionsChanged(); } });
    m_picklist->setObjectName(QStringLiteral("picklist"));
    // A filter the user has already set survives the rebuild; before that, the filter widget
    // supplies the initial one.
    m_picklist->first = m_recordFilter ? m_recordFilter : m_filter->doApplyFilter();
    m_picklist->doRedraw();
    auto* column = static_cast<QVBoxLayout*>(m_body->layout());
    // Position 1 lies between the filter and the stretch. The old picklist may still be in the
    // layout here, as deleteLater() removes it only when control is back in the event loop.
    column->insertWidget(1, m_picklist);
    updateButtons();
}

void ZVRecordConnectorSlideout::updateButtons()
{
    m_cancel->setDisabledState(!m_loaded);
    // Save also stays off when the store is empty, as after a load that brought nothing, while
    // Cancel needs only the end of the load.
    m_save->setDisabledState(!m_loaded || m_saving || !m_picklist || m_store->fetchAllIds().isEmpty());
}

void ZVRecordConnectorSlideout::_ON_ListFilterSimple(const ZVPicklist::RecordFilter& filter)
{
    trace("_ON_ListFilterSimple");
    qCDebug(*m_logger) << "filter on:" << bool(filter);
    // Kept even when there is no picklist yet, so that the first rebuild can apply it.
    m_recordFilter = filter;
    if (!m_picklist)
        return;
    m_picklist->first = filter;
    m_picklist->doRedraw();
}

void ZVRecordConnectorSlideout::_ON_SaveClick()
{
    trace("_ON_SaveClick");
    if (!m_picklist || m_saving || m_closed)
        return;
    auto* records = ServiceRegistry::find<RecordStore>();
    // Reads the record as cached now, not as it was when the panel opened. If it is no longer
    // cached, the panel closes and sends nothing.
    const std::optional<DatabaseObject> cached = records ? records->fetch(m_unlockId) : std::nullopt;
    if (!cached) {
        _close();
        return;
    }
    DatabaseObject copy = DatabaseObject(*cached).clone();
    // The stored ids come from the fresh copy and not from m_listed, so an id added to the cached
    // record since the panel opened is kept if the picklist does not show it.
    copy.put(m_profile.listKey,
        ZVRecordConnectors::textList(
            ZVRecordConnectors::mergedList(
                m_picklist->itemsRight(), RecordReads::texts(copy, m_profile.listKey), m_shown)));
    // The whole record is sent, so the password field is taken out of the copy first.
    copy.remove(QStringLiteral("password"));
    // Set before the request starts: the check at the top then ignores further presses until the
    // answer arrives.
    m_saving = true;
    updateButtons();
    guarded(this, Melvane::_singleton().GenericPersister().Save(GenericPersisterSaveParameters::fromJson(copy.toJson())))
        .then([this](const GenericPersisterSaveResult&) {
            m_saving = false;
            _close();
        })
        .onFailed([this] {
            // After a failure the panel stays open with the picks intact, and Save can be pressed
            // again.
            m_saving = false;
            updateButtons();
            (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
        });
}

void ZVRecordConnectorSlideout::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    _close();
}

void ZVRecordConnectorSlideout::connectionsChanged()
{
    if (!m_picklist)
        return;
    // The order is not the user's to choose: the same records attached are no change.
    const QStringList now = ZVRecordConnectors::mergedList(m_picklist->itemsRight(), m_listed, m_shown);
    // Merging with m_listed puts the ids that are not shown into both sets, so they never count as
    // a change. If a and x were listed and x is not shown, detaching a leaves only x and marks a
    // change; attaching a again clears it.
    m_unsaved->setChanged(m_profile.listKey,
        QSet<QString>(now.cbegin(), now.cend()) != QSet<QString>(m_listed.cbegin(), m_listed.cend()));
}

void ZVRecordConnectorSlideout::_close()
{
    trace("_close");
    // Settles the unsaved edits before the stop event goes out. The destructor settles them again,
    // which also covers a panel destroyed without passing through here.
    m_unsaved->settle();
    ZVRecordConnectors::closeOnce(m_closed, id());
}

namespace {

// Registers both panels under their factory keys during static initialisation; a further connector
// needs its own entry here.
const bool zvRecordConnectorSlideoutRegistered = [] {
    ZVWidgetFactory::registerCreators({
        { QStringLiteral("zv-user-group-connector-slideout"),
            ZVRecordConnectors::creatorOf<ZVUserGroupConnectorSlideout>() },
        { QStringLiteral("zv-metadata-connector-slideout"), ZVRecordConnectors::creatorOf<ZVMetadataConnectorSlideout>() },
    });
    return true;
}();

} // namespace
