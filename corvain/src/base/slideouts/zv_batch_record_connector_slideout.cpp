/*
 * Adds picked user groups or metadata definitions to, or removes them from, the id lists of
 * several records in one run. A profile supplies the texts, the list's key and the store, while
 * one base class does the work. The constructor reads the ids and builds a choosing page and a
 * progress page. Save copies the ids to a queue, and _updateNextRecord then takes one id per step,
 * going on after a skip, an unchanged record or the server's reply. The queue, the counters and
 * the flags for processing and closed are shared by these steps, Cancel and the failure path.
 */
#include "base/slideouts/zv_batch_record_connector_slideout.h"

#include "base/slideouts/zv_record_connector_slideout.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_failure_report.h"
#include "core/mixins/zv_filter_mixin.h"
#include "core/vo/batch_record_parameters.h"
#include "core/vo/record_reads.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_form_field.h"
#include "widgets/zv_linear_progress_indicator.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_widgets/animations/zv_spinner.h"

#include <QButtonGroup>
#include <QLabel>
#include <QRadioButton>
#include <QStackedWidget>
#include <QVBoxLayout>

ZVBatchRecordConnectorProfile ZVBatchUserGroupConnectorSlideout::profile()
{
    ZVBatchRecordConnectorProfile p;
    p.componentClass = QStringLiteral("ZVBatchUserGroupConnectorSlideout");
    // The key serves twice: as the field of the record that _updateList reads and writes, and as
    // the name under which the pick is reported to m_unsaved.
    p.listKey = QStringLiteral("userGroups");
    // The store is looked up when the panel builds its lists, not when the profile is made. No
    // offered function is set here, so every record of the store is a candidate before inactive
    // ones are filtered.
    p.store = [] { return static_cast<EntityStore*>(ServiceRegistry::find<UserGroupsStore>()); };
    p.labelledClasses = { QStringLiteral("User"), QStringLiteral("MetadataDefinition"), QStringLiteral("File"),
        QStringLiteral("Folder") };
    p.kind = { QStringLiteral("User-groups of"), QStringLiteral("Gebruikersgroepen van") };
    p.addEnglish = QStringLiteral("Add selected usergroups");
    p.addDutch = QStringLiteral("Geselecteerde gebruikersgroepen toevoegen");
    p.removeEnglish = QStringLiteral("Remove selected usergroups");
    p.removeDutch = QStringLiteral("Geselecteerde gebruikersgroepen verwijderen");
    return p;
}

ZVBatchRecordConnectorProfile ZVBatchMetadataConnectorSlideout::profile()
{
    ZVBatchRecordConnectorProfile p;
    p.componentClass = QStringLiteral("ZVBatchMetadataConnectorSlideout");
    p.listKey = QStringLiteral("metadataDefinitions");
    p.store = [] { return static_cast<EntityStore*>(ServiceRegistry::find<MetadataDefinitionsStore>()); };
    // The downcast holds because buildChoosing passes in the very store that p.store returned.
    // Change the two together.
    p.offered = [](EntityStore* store, const QString& klass) {
        return static_cast<MetadataDefinitionsStore*>(store)->fetchAllForClass(klass);
    };
    p.labelledClasses
        = { QStringLiteral("User"), QStringLiteral("UserGroup"), QStringLiteral("File"), QStringLiteral("Folder") };
    p.kind = { QStringLiteral("Metadata-definitions of"), QStringLiteral("Metadata-definities van") };
    p.addEnglish = QStringLiteral("Add selected fields");
    p.addDutch = QStringLiteral("Geselecteerde velden toevoegen");
    p.removeEnglish = QStringLiteral("Remove selected fields");
    p.removeDutch = QStringLiteral("Geselecteerde velden verwijderen");
    return p;
}

ZVBatchRecordConnectorSlideout::ZVBatchRecordConnectorSlideout(
    ZVBatchRecordConnectorProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_profile(std::move(profile))
    , m_parameters(parameters)
    , m_loggerName(m_profile.componentClass.toUtf8())
{
    // QLoggingCategory keeps the pointer to its name and does not copy it, so m_loggerName must
    // outlive m_logger and stay unchanged. With QtWarningMsg as the threshold, the info lines of
    // trace() appear only when logging rules enable them.
    m_logger = std::make_unique<QLoggingCategory>(m_loggerName.constData(), QtWarningMsg);
    setObjectName(m_profile.componentClass);
    trace("initState");
    const QString payload = RecordPanels::text(m_parameters, QStringLiteral("payload"));
    // The ids must be known before buildChoosing runs, since the first one decides the class and
    // with it the labels and the records offered. A payload that throws while being read leaves
    // m_ids empty, and the panel still opens.
    try {
        if (!payload.trimmed().isEmpty())
            m_ids = ZVBatchIdsParameters(JsonObjectV2::fromJsonString(payload)).ids();
    } catch (const std::exception& error) {
        qCWarning(*m_logger) << "payload is no id list:" << error.what();
    }
    // The panel has no caption: it is named by its lists and the number of records.
    m_unsaved = std::make_unique<UnsavedEdits>(this, DatabaseObject(), m_profile.kind, UnsavedEdits::Values());
    // Evaluated on demand, so it follows the language of that moment. One id gives "User-groups of
    // 1 record", three give "User-groups of 3 records"; the last word is the same in Dutch.
    m_unsaved->setDescription([this]() -> QString {
        const qsizetype count = m_ids.size();
        return (isDutch() ? m_profile.kind.dutch : m_profile.kind.english) + u' ' + QString::number(count)
            + (count == 1 ? QStringLiteral(" record") : QStringLiteral(" records"));
    });

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_pages = new QStackedWidget;
    // The order matters: choosing is page 0 and shows first, processing is page 1, the index
    // _ON_SaveClick switches to.
    m_pages->addWidget(buildChoosing());
    m_pages->addWidget(buildProcessing());
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .disabled = true, .showLabel = true });
    m_save->setObjectName(QStringLiteral("saveButton"));
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* fixedGap = new QWidget;
    fixedGap->setFixedWidth(20);
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = false,
        .fullWidth = fullWidth(),
        .scrollable = false,
        .padded = true,
        .animated = true,
        .content = m_pages,
        .footer = { gap, m_cancel, fixedGap, m_save } });
    layout->addWidget(m_frame);
}

ZVBatchRecordConnectorSlideout::~ZVBatchRecordConnectorSlideout()
{
    trace("dispose");
    // _close settles too; this call covers a panel that is destroyed without passing through it.
    m_unsaved->settle();
    // Every lock the opener took is given back, whether the record is still cached or not.
    auto* records = ServiceRegistry::find<RecordStore>();
    // Used for a record that has left the cache or has no class: it is unlocked under the class of
    // the payload's first record, or under unknownClass when that one is not cached either.
    const QString fallback = _entityClass();
    for (const QString& rid : std::as_const(m_ids)) {
        const std::optional<QString> klass = records ? records->fetchKlass(rid) : std::nullopt;
        RecordPanels::unlock(klass && !klass->isEmpty() ? *klass : fallback, rid);
    }
}

void ZVBatchRecordConnectorSlideout::trace(const char* method) const
{
    qCInfo(*m_logger).noquote() << m_profile.componentClass + QLatin1Char('.') + QLatin1String(method);
}

bool ZVBatchRecordConnectorSlideout::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVBatchRecordConnectorSlideout::id() const
{
    return RecordPanels::text(m_parameters, QStringLiteral("componentId"));
}

bool ZVBatchRecordConnectorSlideout::modal() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("modal"));
}

bool ZVBatchRecordConnectorSlideout::fullWidth() const
{
    return RecordPanels::flag(m_parameters, QStringLiteral("fullWidth"));
}

// Only the first id is asked, so the whole payload is treated as one class. The empty check comes
// first because constFirst() needs an element.
QString ZVBatchRecordConnectorSlideout::_entityClass() const
{
    if (m_ids.isEmpty())
        return unknownClass;
    auto* records = ServiceRegistry::find<RecordStore>();
    const std::optional<DatabaseObject> first = records ? records->fetch(m_ids.constFirst()) : std::nullopt;
    return first ? first->klass() : unknownClass;
}

ZVPicklistOptions::LabelProvider ZVBatchRecordConnectorSlideout::_labelProvider() const
{
    return ZVRecordConnectors::labelProviderFor(m_profile.labelledClasses.contains(_entityClass()));
}

QString ZVBatchRecordConnectorSlideout::_translateMode(const QString& mode) const
{
    // Every mode other than "remove" gets the text for adding.
    if (mode == QLatin1String("remove"))
        return isDutch() ? m_profile.removeDutch : m_profile.removeEnglish;
    return isDutch() ? m_profile.addDutch : m_profile.addEnglish;
}

QWidget* ZVBatchRecordConnectorSlideout::buildChoosing()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* radios = new QWidget;
    auto* radioColumn = new QVBoxLayout(radios);
    radioColumn->setContentsMargins(0, 0, 0, 0);
    m_modeButtons = new QButtonGroup(this);
    // Each button's id is its index in modes, which is how a click finds its mode again. An index
    // outside the list would give an empty string, which setMode ignores.
    for (qsizetype i = 0; i < modes.size(); ++i) {
        auto* button = new QRadioButton(_translateMode(modes.at(i)));
        button->setObjectName(modes.at(i) + QStringLiteral("Mode"));
        button->setChecked(modes.at(i) == m_mode);
        m_modeButtons->addButton(button, int(i));
        radioColumn->addWidget(button);
    }
    connect(m_modeButtons, &QButtonGroup::idClicked, this, [this](int index) { setMode(modes.value(index)); });
    auto* modeField = new ZVFormField(
        [this] { return isDutch() ? QStringLiteral("Modus") : QStringLiteral("Mode"); }, radios,
        { .dividerLines = ZVFormFieldDividerLines::bottomOnly });
    modeField->setObjectName(QStringLiteral("modeField"));
    column->addWidget(modeField);
    column->addSpacing(10);

    m_filter = new ZVListFilterSimple({ .width = 200,
        .showLabel = true,
        .onChange = [this](const ZVPicklist::RecordFilter& filter) { _ON_ListFilterSimple(filter); } });
    m_filter->setObjectName(QStringLiteral("listFilter"));
    column->addWidget(m_filter, 0, Qt::AlignLeft);
    column->addSpacing(20);

    // Without a store the lists are simply empty, and since nothing can then be picked, Save stays
    // disabled.
    EntityStore* store = m_profile.store ? m_profile.store() : nullptr;
    QList<DatabaseObject> available;
    if (store)
        available = m_profile.offered ? m_profile.offered(store, _entityClass()) : store->fetchAll();
    available = ZVFilterMixin::filterInactive(available, false);
    const auto labels = _labelProvider();
    // The lists take the room between the search field and the footer, in a window of any height: the panel does
    // not scroll, and a window lower than the screen would cut off the buttons between them.
    m_picklist = new ZVPicklist({ .height = 0,
        .sortable = false,
        .maximum = 0,
        .availableItems = available,
        .chosenItems = {},
        .labelProviderLeft = labels,
        .labelProviderRight = labels,
        .onChanged = [this] { _ON_SelectionChanged(); } });
    m_picklist->setObjectName(QStringLiteral("picklist"));
    // Hands over the search field's current filter at the start; later changes arrive through
    // _ON_ListFilterSimple, which also redraws.
    m_picklist->first = m_filter->doApplyFilter();
    column->addWidget(m_picklist, 1);
    return page;
}

QWidget* ZVBatchRecordConnectorSlideout::buildProcessing()
{
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(0, 10, 0, 0);
    column->setSpacing(10);
    // With stretch 1 above and 2 below, the block sits above the middle: of 300 spare pixels about
    // 100 go above it and 200 below.
    column->addStretch(1);
    m_animation = new ZVProcessingAnimation;
    m_animation->setObjectName(QStringLiteral("processingAnimation"));
    column->addWidget(m_animation, 0, Qt::AlignHCenter);
    m_progress = new ZVLinearProgressIndicator(0, 1, 450);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    column->addWidget(m_progress, 0, Qt::AlignHCenter);
    m_progressText = new QLabel;
    m_progressText->setTextFormat(Qt::PlainText);
    m_progressText->setObjectName(QStringLiteral("progressText"));
    column->addWidget(m_progressText, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return page;
}

void ZVBatchRecordConnectorSlideout::setMode(const QString& mode)
{
    // The mode is fixed once a run has started. _updateList reads m_mode for each record, so a
    // switch halfway would add to some records and remove from others.
    if (!modes.contains(mode) || m_processing)
        return;
    m_mode = mode;
    if (QAbstractButton* button = m_modeButtons->button(int(modes.indexOf(mode))))
        button->setChecked(true);
}

void ZVBatchRecordConnectorSlideout::_ON_ListFilterSimple(const ZVPicklist::RecordFilter& filter)
{
    trace("_ON_ListFilterSimple");
    qCDebug(*m_logger) << "filter on:" << bool(filter);
    if (!m_picklist)
        return;
    m_picklist->first = filter;
    m_picklist->doRedraw();
}

void ZVBatchRecordConnectorSlideout::_ON_SelectionChanged()
{
    trace("_ON_SelectionChanged");
    // m_picklist is null until its constructor has returned, and again once the widget is
    // destroyed. A callback at such a moment is ignored, which also keeps updateSaveButton from
    // running before m_save exists.
    if (!m_picklist)
        return;
    m_picked = m_picklist->itemsRight();
    // With groups or fields picked, Save would change every record of the payload.
    m_unsaved->setChanged(m_profile.listKey, !m_picked.isEmpty());
    updateSaveButton();
}

void ZVBatchRecordConnectorSlideout::updateSaveButton()
{
    // m_processing is never set back, so Save remains disabled after a stopped batch as well.
    m_save->setDisabledState(m_picked.isEmpty() || m_processing);
}

void ZVBatchRecordConnectorSlideout::showProgress()
{
    // The maximum is at least 1, so an empty payload does not give the bar a range of zero; the
    // text then reads "0 / 0".
    m_progress->setProgress(m_done, std::max(1, m_total));
    m_progressText->setText(QString::number(m_done) + QStringLiteral(" / ") + QString::number(m_total));
    emit progressChanged(m_done, m_total);
}

void ZVBatchRecordConnectorSlideout::_ON_SaveClick()
{
    trace("_ON_SaveClick");
    if (m_processing || m_picked.isEmpty())
        return;
    // Set before anything else, so that a second click returns at the guard above.
    m_processing = true;
    // The queue is a copy because Cancel and a failed save empty it, while the destructor still
    // needs every id in m_ids to release the locks.
    m_queue = m_ids;
    m_total = int(m_queue.size());
    m_done = 0;
    m_skipped = 0;
    m_pages->setCurrentIndex(1);
    updateSaveButton();
    showProgress();
    _updateNextRecord();
}

// Works on its own copy of the argument and keeps the order of the list. With a list of a, b and
// the picks b, c, adding gives a, b, c and removing gives a. Adding only b changes nothing, and
// the empty record returned tells the caller that no save is needed.
DatabaseObject ZVBatchRecordConnectorSlideout::_updateList(DatabaseObject record) const
{
    QStringList list = RecordReads::texts(record, m_profile.listKey);
    bool changed = false;
    for (const DatabaseObject& picked : m_picked) {
        const QString rid = picked.recordId();
        if (m_mode == QLatin1String("add")) {
            if (!list.contains(rid)) {
                list << rid;
                changed = true;
            }
        } else if (list.removeAll(rid) > 0) {
            changed = true;
        }
    }
    if (!changed)
        return DatabaseObject();
    record.put(m_profile.listKey, ZVRecordConnectors::textList(list));
    return record;
}

void ZVBatchRecordConnectorSlideout::scheduleNext()
{
    // Queued and not called directly, so a long row of skipped or unchanged records does not nest
    // call upon call, and the event loop can repaint the progress and handle Cancel in between. Qt
    // drops the pending call if the panel is destroyed first.
    QMetaObject::invokeMethod(this, &ZVBatchRecordConnectorSlideout::_updateNextRecord, Qt::QueuedConnection);
}

void ZVBatchRecordConnectorSlideout::_updateNextRecord()
{
    // A queued step or a server reply can still arrive after the panel has closed; nothing more
    // may be saved then.
    if (m_closed)
        return;
    if (m_queue.isEmpty()) {
        finish();
        return;
    }
    const QString rid = m_queue.takeFirst();
    // Counted before the outcome is known, so skipped and unchanged records count as done, and the
    // number shown is that of the record in hand.
    ++m_done;
    showProgress();
    auto* records = ServiceRegistry::find<RecordStore>();
    const std::optional<DatabaseObject> cached = records ? records->fetch(rid) : std::nullopt;
    if (!cached) {
        ++m_skipped;
        scheduleNext();
        return;
    }
    // A copy: the cache learns the new list from the server, never from the panel.
    DatabaseObject changed = _updateList(DatabaseObject(*cached).clone());
    if (changed.isEmpty()) {
        scheduleNext();
        return;
    }
    // The record is sent as a whole, not just its list, so the password field is taken out first.
    changed.remove(QStringLiteral("password"));
    // The next step is taken only in the reply's handler, so one save is under way at a time and
    // records are saved in the order of the payload.
    m_saving = true;
    guarded(
        this, Melvane::_singleton().GenericPersister().Save(GenericPersisterSaveParameters::fromJson(changed.toJson())))
        .then([this](const GenericPersisterSaveResult&) {
            m_saving = false;
            _updateNextRecord();
        })
        .onFailed([this,
                      name = changed.getString(QStringLiteral("name")).isEmpty()
                          ? rid
                          : changed.getString(QStringLiteral("name"))] { stopAt(name, std::current_exception()); });
}

void ZVBatchRecordConnectorSlideout::stopAt(const QString& name, const std::exception_ptr& error)
{
    // The batch goes no further: the records saved so far stay saved, the rest stay as they were, and Cancel closes.
    m_saving = false;
    // m_processing stays true, which keeps Save disabled, and the emptied queue lets
    // _ON_CancelClick go straight to _close.
    m_stopped = true;
    m_queue.clear();
    m_animation->hide();
    const bool dutch = isDutch();
    // m_done already includes the failed record, so a failure on the third of five reads "Stopped
    // at record 3 of 5".
    const QString stopped = (dutch ? QStringLiteral("Gestopt bij record ") : QStringLiteral("Stopped at record "))
        + QString::number(m_done) + (dutch ? QStringLiteral(" van ") : QStringLiteral(" of "))
        + QString::number(m_total);
    m_progressText->setText(stopped);
    ZVFailureReport::tellWithin(stopped + QStringLiteral(", '") + name
            + (dutch ? QStringLiteral("' is niet opgeslagen") : QStringLiteral("' was not saved")),
        error, dutch);
}

// Reached when the queue has run out, also after Cancel emptied it; the count then covers only the
// records walked so far. Skips are reported in one warning at the end, not one for each record.
void ZVBatchRecordConnectorSlideout::finish()
{
    if (m_skipped > 0) {
        const QString text = isDutch()
            ? (m_skipped == 1 ? QStringLiteral("1 record is overgeslagen: het was niet geladen")
                              : QString::number(m_skipped) + QStringLiteral(" records zijn overgeslagen: ze waren niet geladen"))
            : (m_skipped == 1 ? QStringLiteral("1 record was skipped: it was not loaded")
                              : QString::number(m_skipped) + QStringLiteral(" records were skipped: they were not loaded"));
        if (auto* bus = ServiceRegistry::find<LocalEventBus>())
            bus->ErrorEventHandling.FireWarning(text);
    }
    _close();
}

void ZVBatchRecordConnectorSlideout::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    // Only a run with records still waiting is wound down here. Before a run, after a stop or with
    // an empty queue, the panel closes at once.
    if (m_processing && !m_queue.isEmpty()) {
        // The record in hand is finished first; the next step finds the queue empty and closes.
        m_queue.clear();
        return;
    }
    _close();
}

// Both the end of a run and Cancel come here. The locks are not released at this point but in the
// destructor, and m_closed is the flag _updateNextRecord checks before it takes another step.
void ZVBatchRecordConnectorSlideout::_close()
{
    trace("_close");
    m_unsaved->settle();
    ZVRecordConnectors::closeOnce(m_closed, id());
}

namespace {

// The lambda runs while static objects are initialised and registers both panels under their tags;
// its return value only gives the constant something to hold.
const bool zvBatchRecordConnectorSlideoutRegistered = [] {
    ZVWidgetFactory::registerCreators({
        { QStringLiteral("zv-batch-user-group-connector-slideout"), ZVRecordConnectors::creatorOf<ZVBatchUserGroupConnectorSlideout>() },
        { QStringLiteral("zv-batch-metadata-connector-slideout"), ZVRecordConnectors::creatorOf<ZVBatchMetadataConnectorSlideout>() },
    });
    return true;
}();

} // namespace
