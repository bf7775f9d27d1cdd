/*
 * Runs the side panel that edits one file record: a form with live checks and, for files with
 * previews, a gallery and a pager beside it. The constructor prepares the record and starts the
 * frame; if a root folder has to be looked up, the form is built only when that answer arrives,
 * because the folder's name decides tabs, definitions and formulas. Each value change passes
 * through a fixed chain of handlers that adjust dependent fields and then validate. Refresh writes
 * the form to the server, fetches the result back into _record and asks for the previews again;
 * Cancel can write the original back. Server answers arrive asynchronously, so most callbacks are
 * tied to the panel's lifetime.
 */
#include "widgets/slideout/zv_file_record_editor_slideout.h"

#include "base/slideouts/zv_file_preview_gallery.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/data_paging_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_contract.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/customer_rule_bases.h"
#include "core/providers/melvane_providers.h"
#include "core/util/file_types.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/metadata/zv_late_formula_results.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/sub_api.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/scroll/zv_scroll_container.h"

#include <QApplication>
#include <QCoreApplication>
#include <QHBoxLayout>

namespace {

// The value of this field doubles as a prefix: definitions named with that value and an underscore
// belong to it, see _CB_CheckRegioChanged().
const QString fileRecordEditorSlideoutRegioField = QStringLiteral("regio");

// A missing component and a definition without a name both give "--", so callers can compare the
// result with a field name without a null check.
QString fileRecordEditorSlideoutFieldNameOf(IMetadataEditorComponent* component)
{
    return component ? component->metadataDefinition().getString(QStringLiteral("name"), QStringLiteral("--"))
                     : QStringLiteral("--");
}

// Null while no providers are registered or the formula provider is not set, so callers have to
// test it.
FormulaProvider* formulas()
{
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    return providers ? providers->formulaProvider.get() : nullptr;
}

} // namespace

ZVFileRecordEditorSlideout::ZVFileRecordEditorSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVRecordEditorSlideout({ QStringLiteral("File"), QStringLiteral("ZVFileRecordEditorSlideout") }, parameters, parent)
{
    RecordPanels::provideFormWidths(this);
    _datapaging = new DataPagingStore(this);
    // The listener captures the bare panel, so the destructor has to cancel this watch.
    m_pagingWatch = _datapaging->listen([this](ZVStore*) { _ON_DataPaging(); });
    // The root folder has not been looked up yet. lookUpRoot() repeats this step once its name is
    // known, since definitions and formulas depend on it.
    _record = _ON_InitializeEntity(_record);
    // Reads _record, so it comes after the line above, and it has to be set before start(): the
    // frame configuration and wrapForm() choose their layout by it.
    m_withPreviews = _withPreviews();

    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->ApplicationEventHandling.OnApplicationCaptionRequest(this, "caption",
            [this](const ZVApplicationCaptionRequestEvent& event) { answerCaption(event.componentId); });
    }
    // The push handler below holds this guarded pointer instead of the panel, so a message
    // delivered after the panel is gone does nothing.
    QPointer<ZVFileRecordEditorSlideout> self(this);
    m_lateFormulas = std::make_unique<ZVLateFormulaResults>(
        [this] { return containerState(); }, [this] { return withFormValues(_record); });
    // The changed id comes from the typed payload if there is one, otherwise from the "id" of the
    // message body.
    m_entityChanged = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        const auto* change = payloadOf<EntityChangedMessagePayload>(payload);
        const QString changed = change ? change->id() : payload.body.getString(QStringLiteral("id"));
        if (self)
            self->_KW_EntityChanged(changed);
    });
    // Without the push service the panel still works; it just hears of no changes. The customer is
    // remembered as it was at registration, so that the destructor unregisters the same address
    // even if another customer is current by then. Empty means there is no such address to
    // release.
    try {
        Melvane::_singleton().Entity().OnChanged(m_entityChanged);
        m_entityCustomer = MelvanePush::isOpen() ? MelvanePush::customerId() : QString();
    } catch (...) {
        m_entityCustomer.clear();
    }

    QList<QWidget*> middle;
    if (m_withPreviews) {
        m_refresh = new ZVRefreshButton({ .onPressed = [this] { _ON_RefreshClick(); }, .showLabel = true });
        m_refresh->setObjectName(QStringLiteral("refreshButton"));
        // An empty expanding widget that takes the spare width and so keeps the refresh button and
        // the pager at opposite ends.
        auto* left = new QWidget;
        left->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        m_pager = new ZVDataPager(_datapaging);
        m_pager->setObjectName(QStringLiteral("previewPager"));
        middle << m_refresh << left << m_pager;
    }
    const bool rootFirst = RecordPanels::hasLabelTree() && ServiceRegistry::find<FoldersStore>();
    // The form waits for the root folder: one made before it would be made again under the user's keys.
    if (rootFirst)
        setLoading(true);
    start(middle);
    // Runs for files without a gallery too: the count and the paging store are filled either way.
    _updatePreviews();
    if (rootFirst)
        lookUpRoot();
}

ZVFileRecordEditorSlideout::~ZVFileRecordEditorSlideout()
{
    // Pending timers and the paging listener go first, since both call into this object. Failures
    // while unregistering are swallowed below because an exception leaving a destructor would end
    // the program.
    m_debouncer.cancelAll();
    m_pagingWatch.cancel();
    try {
        if (!m_entityCustomer.isEmpty())
            MelvanePush::unregister(QStringLiteral("zv.entity.changed.") + m_entityCustomer, m_entityChanged);
        Melvane::_singleton().Entity().UnregisterOnChanged(m_entityChanged);
    } catch (...) {
    }
}

ZVFileRecordEditorSlideout* ZVFileRecordEditorSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileRecordEditorSlideout(parameters);
}

// Names the store does not know are skipped, so the list can be shorter than the list of names,
// and it is empty without a store.
QStringList ZVFileRecordEditorSlideout::systemDefinitionIds()
{
    QStringList ids;
    const auto* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!store)
        return ids;
    for (const QString& name : RecordPanels::systemDefinitionNames()) {
        if (const auto definition = store->fetchByName(name))
            ids << definition->recordId();
    }
    return ids;
}

DatabaseObject ZVFileRecordEditorSlideout::doUnTransformRecord(DatabaseObject record)
{
    return RecordPanels::withoutForeignSystemDefinitions(record);
}

// Counterpart of doUnTransformRecord(): the system definitions are added to a clone, not to the
// caller's record.
DatabaseObject ZVFileRecordEditorSlideout::doTransformRecord(DatabaseObject record)
{
    return RecordPanels::addSystemDefinitions(DatabaseObject(record).clone());
}

const ZVFormFieldInfoModel* ZVFileRecordEditorSlideout::formFieldInfo() const
{
    return ZVProvider<ZVFormFieldInfoModel>::maybeOf(this);
}

// The constructor asks this once and keeps the answer in m_withPreviews; a later change of _record
// does not switch the layout.
bool ZVFileRecordEditorSlideout::_withPreviews() const
{
    return FileTypes::hasValidFileType(_record) && _record.getString(QStringLiteral("_fileType")) == QLatin1String("with-preview");
}

// Works on a clone and returns it unchanged when there are no providers or no label tree.
// Definitions are appended before the formulas run, so that the formulas see the completed record.
// If the metadata provider returns nothing, the copy stays as it was.
DatabaseObject ZVFileRecordEditorSlideout::_ON_InitializeEntity(const DatabaseObject& record) const
{
    DatabaseObject copy = DatabaseObject(record).clone();
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    if (!providers || !RecordPanels::hasLabelTree())
        return copy;
    if (providers->metadataProvider) {
        if (auto appended = providers->metadataProvider->appendMetadataDefinitions(copy, m_rootFolderName))
            copy = *appended;
    }
    if (providers->formulaProvider)
        copy = providers->formulaProvider->doCalculateFormulasAfterLoad(copy, m_rootFolderName);
    return copy;
}

// Ends the loading state and builds the form whether or not a root was found; without one the
// record stays as the constructor prepared it.
void ZVFileRecordEditorSlideout::lookUpRoot()
{
    setLoading(true);
    RecordPanels::lookUpRoot(this, _record.parent().value_or(QString()), [this](const std::optional<DatabaseObject>& root) {
        if (root) {
            m_rootFolderName = root->getString(QStringLiteral("name"), QStringLiteral("--"));
            // Before build(), because configure() hands m_tabs to the new form.
            setTabs(RecordPanels::foldersWithTabs().contains(m_rootFolderName));
            // The second pass, now with the folder's name; it must precede build(), which shows
            // this record.
            _record = _ON_InitializeEntity(_record);
        }
        setLoading(false);
        build();
        // The form is in the frame only now: with tabs it takes the frame's height.
        if (m_tabs)
            setTabs(true);
    });
}

// Can be called before the frame or the form exists. The choice and the form widths are then kept
// for later, and the parts that need those widgets are skipped, which is why lookUpRoot() calls it
// on both sides of build().
void ZVFileRecordEditorSlideout::setTabs(bool tabs)
{
    m_tabs = tabs;
    RecordPanels::setFormWidths(this, tabs);
    if (!m_scaffold)
        return;
    // Any one of the three is enough for full width, so turning the tabs off does not narrow a
    // panel with previews.
    m_scaffold->setFullWidth(tabs || m_withPreviews || fullWidth());
    // The tabs scroll their pages themselves; a frame scrolling around them would add a second scroll bar. The
    // form then takes the frame's whole height, so that the pages reach the footer.
    if (m_withPreviews)
        scrollPreviewForm(m_formHost, !tabs);
    else
        m_scaffold->setScrollable(!tabs);
    if (m_container)
        m_formLayout->setStretchFactor(m_container, tabs ? 1 : 0);
}

void ZVFileRecordEditorSlideout::configure(ZVMetadataContainer::Parameters& parameters) const
{
    parameters.rootFolder = m_rootFolderName;
    // System fields are hidden under the root folder of exactly this name, and shown under any
    // other.
    parameters.showSystemFields = m_rootFolderName != QLatin1String("DNA");
    parameters.withTabs = m_tabs;
    parameters.tabLabels = RecordPanels::labelTree();
    parameters.showInactive = false;
    // The notes under the fields follow the live checks, which hand each answer to the container: a report in the
    // configuration would come back under a field fixed since, with every rebuild.
    parameters.validationReport.reset();
}

void ZVFileRecordEditorSlideout::configureScaffold(ZVSlideoutScaffoldConfig& config) const
{
    // With previews, wrapForm() supplies its own columns, and the form column does its own
    // scrolling and padding. If the frame did so too, there would be two scroll bars and a double
    // margin.
    if (m_withPreviews) {
        config.fullWidth = true;
        config.scrollable = false;
        config.padded = false;
    }
}

// Without previews the form is returned as it is. Otherwise it goes into a column of fixed width
// on the right, and the gallery area takes all remaining width. That area starts empty;
// _updatePreviews() fills it when the preview count arrives.
QWidget* ZVFileRecordEditorSlideout::wrapForm(QWidget* form)
{
    if (!m_withPreviews)
        return form;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("previewRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto* galleryArea = new QWidget;
    // This name is used in code: _updatePreviews() finds the area by it, and without a match no
    // gallery is made.
    galleryArea->setObjectName(QStringLiteral("galleryArea"));
    galleryArea->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    auto* galleryLayout = new QVBoxLayout(galleryArea);
    galleryLayout->setContentsMargins(0, 0, 0, 0);
    m_formArea = new QWidget;
    m_formArea->setObjectName(QStringLiteral("formArea"));
    m_formArea->setFixedWidth(ZVSlideoutScaffold::panelWidth);
    auto* area = new QVBoxLayout(m_formArea);
    area->setContentsMargins(0, 0, 0, 0);
    scrollPreviewForm(form, true);
    layout->addWidget(galleryArea, 1);
    layout->addWidget(m_formArea);
    return row;
}

// Moves the form between two homes: inside a scroll container, or directly in the column when tabs
// scroll their own pages. A live m_formScroll means it is scrolling now, so a request for the
// current state returns at once: scrolls = true with a live container compares true with true.
void ZVFileRecordEditorSlideout::scrollPreviewForm(QWidget* form, bool scrolls)
{
    if (!m_formArea || !form || scrolls == !m_formScroll.isNull())
        return;
    // The cast relies on wrapForm(), which gives this column a QVBoxLayout.
    auto* area = static_cast<QVBoxLayout*>(m_formArea->layout());
    // A widget loses its focus when it changes parent: the keys stay in the field that had them.
    QPointer<QWidget> focused = QApplication::focusWidget();
    // Focus outside the form is not affected by the move and must not be pulled into it.
    if (focused && !form->isAncestorOf(focused))
        focused = nullptr;
    // The same 20 pixels in both homes, as padding of the container or as margins of the column,
    // so the form does not shift when the mode changes.
    const QMargins padding(20, 20, 20, 20);
    if (scrolls) {
        area->setContentsMargins(0, 0, 0, 0);
        m_formScroll = new ZVScrollContainer(form, { .padding = padding });
        m_formScroll->setObjectName(QStringLiteral("formScroll"));
        area->addWidget(m_formScroll);
        m_formScroll->show();
    } else {
        area->setContentsMargins(padding);
        // The form has to leave the scroll container before that is deleted, or it would be
        // destroyed along with it as a descendant.
        form->setParent(m_formArea);
        area->addWidget(form);
        delete m_formScroll.data();
    }
    // Qt hides a widget when its parent changes.
    form->show();
    if (focused)
        focused->setFocus(Qt::OtherFocusReason);
}

void ZVFileRecordEditorSlideout::answerCaption(const QString& componentId)
{
    // The request is addressed by component id; one meant for another panel is left for that panel
    // to answer.
    if (componentId != id())
        return;
    trace("_EB_ApplicationCaptionRequest");
    // The record is read when the function is called, so the caption reflects _record at that
    // moment.
    RecordPanels::answerFileCaption(componentId, this, [this] { return _record; });
}

// ---- previews

void ZVFileRecordEditorSlideout::_updatePreviews()
{
    trace("_updatePreviews");
    FilePersisterGetPreviewCountByIdParameters parameters;
    parameters.file(_record.recordId());
    parameters.customer(_record.customer());
    // A call that throws at once and one that fails later end the same way: paging and gallery
    // stay as they were.
    QFuture<FilePersisterGetPreviewCountByIdResult> call;
    try {
        call = Melvane::_singleton().FilePersister().GetPreviewCountById(parameters);
    } catch (...) {
        return;
    }
    onSettled(call, this, [this](QFuture<FilePersisterGetPreviewCountByIdResult> answered) {
        qint64 count = 0;
        try {
            count = answered.result().count();
        } catch (...) {
            return;
        }
        // One preview per page makes page number and preview index the same number, so 7 previews
        // give 7 pages. The gallery and the pager exchange positions without converting them on
        // the strength of this.
        _datapaging->actions.setPageLength.call(1);
        _datapaging->actions.setPageNumbersShown.call(4);
        _datapaging->actions.setDataCount.call(count);
        m_previewCount = count;
        ++m_previewGeneration;
        if (!m_withPreviews)
            return;
        auto* area = findChild<QWidget*>(QStringLiteral("galleryArea"));
        if (!area)
            return;
        // Each answer replaces the whole gallery, even when the count is the same, and the new one
        // opens at the pager's current page. The old one goes first so that the area does not hold
        // two.
        delete m_gallery;
        m_gallery = new ZVFilePreviewGallery(payload().recordId(), payload().getString(QStringLiteral("name"), QStringLiteral("--")),
            count, _datapaging->currentPage, [this](qint64 index) { _ON_PageChanged(index); }, area);
        area->layout()->addWidget(m_gallery);
    });
}

void ZVFileRecordEditorSlideout::_ON_PageChanged(qint64 index)
{
    trace("_ON_PageChanged");
    // Gallery and store inform each other, and the comparisons here and in _ON_DataPaging() stop
    // the circle. When the gallery reports page 3 and the store moves there, the store's listener
    // finds the gallery already on 3 and does nothing.
    if (_datapaging->currentPage != index)
        _datapaging->actions.gotoPage.call(index);
}

void ZVFileRecordEditorSlideout::_ON_DataPaging()
{
    if (m_withPreviews && m_gallery && m_gallery->currentPage() != _datapaging->currentPage)
        m_gallery->animateToPage(_datapaging->currentPage);
}

void ZVFileRecordEditorSlideout::_KW_EntityChanged(const QString& changedId)
{
    trace("_KW_EntityChanged");
    // A file that Refresh created has no id in _originalEntity, so the id comes from _record
    // instead.
    const QString watched = _originalEntity.recordId().isEmpty() ? _record.recordId() : _originalEntity.recordId();
    // An empty id is ruled out first, because it would equal the empty id of a file not stored
    // yet.
    if (!changedId.isEmpty() && changedId == watched)
        _updatePreviews();
}

void ZVFileRecordEditorSlideout::requestDebouncedPreviews()
{
    // Requests that come close together share one key and end in a single count call; the
    // destructor drops one still waiting.
    m_debouncer.debounce(QStringLiteral("previews"), previewDebounceMs, [this] { _updatePreviews(); }, this);
}

void ZVFileRecordEditorSlideout::_ON_RefreshClick()
{
    trace("_ON_RefreshClick");
    // Nothing happens without form values, during another operation or while the root folder is
    // being looked up.
    const auto values = formValues();
    if (!values || m_busy || m_loading)
        return;
    setBusy(true);
    const QString rid = _record.recordId();
    // No id means the file is not on the server yet, so it is created from the form alone.
    if (rid.isEmpty()) {
        refreshThen(withFormValues(_record), false);
        return;
    }
    // The form's values are laid over a freshly read record, so that fields the form does not hold
    // keep their stored value. Stored a = 1, b = 2 with b = 5 in the form gives a = 1, b = 5.
    step(storedRecord(rid), [this, values](const DatabaseObject& stored) {
        DatabaseObject record = DatabaseObject(stored).clone();
        record.addAll(DatabaseObject(*values).clone().toMap());
        refreshThen(record, true);
    });
}

// Checks, writes, then reads back. The flag stored picks between saving an existing file and
// creating a new one.
void ZVFileRecordEditorSlideout::refreshThen(DatabaseObject record, bool stored)
{
    onSettled(validateAndCheck(record, false), this, [this, stored](QFuture<std::optional<DatabaseObject>> checked) {
        const std::optional<DatabaseObject> toStore = checked.result();
        // No record after the checks means they did not pass: nothing is written and the user gets
        // the form back.
        if (!toStore) {
            setBusy(false);
            return;
        }
        QFuture<QString> written = stored ? saveCall(*toStore) : createCall(*toStore);
        step(written, [this](const QString& rid) {
            // Set as soon as the write has succeeded and before the copy is fetched, so that
            // Cancel still undoes the write if the fetch fails.
            m_refreshWrote = true;
            // The server's copy, also of a file the Refresh created: a later Refresh or Save works on it.
            onSettled(fetchCall(rid), this, [this](QFuture<DatabaseObject> fetched) {
                try {
                    _record = RecordPanels::addSystemDefinitions(fetched.result());
                    build();
                } catch (...) {
                    // The write stands although its copy could not be read; the form keeps what it
                    // shows and the previews are not asked for.
                    setBusy(false);
                    return;
                }
                setBusy(false);
                requestDebouncedPreviews();
            });
        });
    });
}

void ZVFileRecordEditorSlideout::beforeCancel()
{
    // Only what a Refresh wrote is undone, and only a stored file can be written back.
    if (!m_withPreviews || !m_refreshWrote || !_originalEntity.isRecord())
        return;
    // The old contents go back under the version of the last fetched copy, since the original
    // still carries the one from before the Refresh. Opened at version 3 and refreshed to 4, the
    // file is written with its first contents and version 4.
    DatabaseObject original = DatabaseObject(_originalEntity).clone();
    original.setVersion(_record.version());
    // Bound to the application instead of the panel, which may be gone before the answer comes.
    // The callback therefore captures nothing of the panel.
    onSettled(saveCall(original), QCoreApplication::instance(), [](QFuture<QString> saved) {
        try {
            // The future has already settled, so this does not block; it is called to rethrow a
            // stored exception into the catch.
            saved.waitForFinished();
        } catch (...) {
            static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
        }
    });
}

// ---- value changes

void ZVFileRecordEditorSlideout::afterValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    // The order matters: the first two can change sortKey and the list of definitions, and the
    // formulas, visibility and validation that follow work from the values the form holds after
    // that.
    _CB_CheckNameChanged(component, state);
    _CB_CheckRegioChanged(component, state);
    _CB_CalculateMetadataFormulas(component);
    _CB_CalculateMetadataVisibility(component);
    _CB_ValidateData(component);
}

void ZVFileRecordEditorSlideout::_CB_CheckNameChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    auto* container = containerState();
    if (!container || !state || !RecordPanels::hasLabelTree()
        || fileRecordEditorSlideoutFieldNameOf(component) != QLatin1String("name"))
        return;
    if (state->getValue().toText() == _record.getString(QStringLiteral("name")))
        return;
    IMetadataEditorState* name = container->getEditor(QStringLiteral("name"));
    IMetadataEditorState* regio = container->getEditor(fileRecordEditorSlideoutRegioField);
    IMetadataEditorState* sortKey = container->getEditor(QStringLiteral("sortKey"));
    // Only the name is put in capitals; regio is appended as typed. "Rose" with "nl" gives
    // "ROSEnl". All three editors must be in the form, otherwise the sort key is left alone.
    if (name && regio && sortKey)
        sortKey->setValue(JsonValue(name->getValue().toText().toUpper() + regio->getValue().toText()));
}

// A change of regio exchanges the definitions that belong to the old value for those of the new
// one and rebuilds the form. From "nl" to "be", "nl_code" goes, "be_code" comes and "name" stays.
void ZVFileRecordEditorSlideout::_CB_CheckRegioChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    if (!containerState() || !state || !RecordPanels::hasLabelTree()
        || fileRecordEditorSlideoutFieldNameOf(component) != fileRecordEditorSlideoutRegioField)
        return;
    const QString current = _record.getString(fileRecordEditorSlideoutRegioField);
    const QString wanted = state->getValue().toText();
    // _record takes the new value below, so the same value reported again after the rebuild ends
    // here.
    if (wanted == current)
        return;
    // Starts from what the user has typed, as the rebuild would otherwise lose it.
    DatabaseObject record = withFormValues(_record);
    QStringList ids = record.metadataDefinitions();
    if (auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        for (const DatabaseObject& definition : definitions->fetchAll()) {
            const QString name = definition.getString(QStringLiteral("name"), QStringLiteral("--"));
            // Removal comes before adding because prefixes can overlap: from "a" to "a_b", the
            // definition "a_b_x" matches both, is taken out here and put back below. An empty
            // value is skipped, since its prefix would be a bare underscore.
            if (!current.isEmpty() && name.startsWith(current + u'_'))
                ids.removeAll(definition.recordId());
            if (!wanted.isEmpty() && name.startsWith(wanted + u'_') && !ids.contains(definition.recordId()))
                ids << definition.recordId();
        }
    }
    record.setMetadataDefinitions(ids);
    // Same rule as in _CB_CheckNameChanged(), but put in the record, because the form is about to
    // be made again from it.
    record.put(QStringLiteral("sortKey"),
        record.getString(QStringLiteral("name")).toUpper() + record.getString(fileRecordEditorSlideoutRegioField));
    _record = record;
    build();
}

void ZVFileRecordEditorSlideout::_CB_CalculateMetadataFormulas(IMetadataEditorComponent* component)
{
    auto* container = containerState();
    FormulaProvider* provider = formulas();
    if (!container || !component || !provider)
        return;
    // The results are laid over a local record and given to the container for its formula fields;
    // _record itself does not change here. No result means there is nothing to update.
    DatabaseObject record = withFormValues(component->entity());
    if (const auto computed = provider->doCalculateFormulasAfterFieldChange(
            fileRecordEditorSlideoutFieldNameOf(component), record, m_rootFolderName)) {
        record.addAll(DatabaseObject(*computed).clone().toMap());
        container->doUpdateFormulaTargets(record);
    }
}

void ZVFileRecordEditorSlideout::_CB_CalculateMetadataVisibility(IMetadataEditorComponent* component)
{
    auto* container = containerState();
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    // Visibility rules are looked up per root folder, so without its name there is nothing to ask.
    if (!container || !providers || !providers->visibilityProvider || m_rootFolderName.isEmpty())
        return;
    if (providers->visibilityProvider->isVisibilitySource(
            fileRecordEditorSlideoutFieldNameOf(component), m_rootFolderName))
        container->doUpdateVisibilityTargets();
}

// Two checks in a row: the server's, whose answer becomes the report under the fields, then the
// edition's. Answers can overtake each other, so each call carries a serial: if 5 has been sent
// when the answer to 4 arrives, that answer leaves the report alone.
void ZVFileRecordEditorSlideout::_CB_ValidateData(IMetadataEditorComponent* component)
{
    if (!containerState() || !component)
        return;
    const DatabaseObject record = withFormValues(component->entity());
    // Only the answer to the latest change decides the report.
    const quint64 serial = ++m_validationSerial;
    QFuture<void> call = validateCall(record);
    // Raised after the call has been made, so an exception thrown by it does not leave the count
    // up. It drops again only after the second check and so covers both.
    ++m_checksUnderWay;
    onSettled(std::move(call), this, [this, serial, record](QFuture<void> validated) {
        bool failed = false;
        try {
            validated.waitForFinished();
        } catch (...) {
            failed = true;
            if (serial == m_validationSerial) {
                // A failure that holds no validation answer leaves the existing report in place.
                if (const auto answer = RecordPanels::answerOf(std::current_exception()))
                    _KT_ValidationError(*answer);
            }
        }
        if (!failed && serial == m_validationSerial) {
            _validationReport = JsonObjectV2();
            giveReport();
        }
        // Follows every server answer, including failures and outdated ones. The record it returns
        // is not used here; only a failure is reported.
        onSettled(editionCheck(record), this, [this](QFuture<std::optional<DatabaseObject>> checked) {
            --m_checksUnderWay;
            try {
                checked.waitForFinished();
            } catch (...) {
                reportFailure(std::current_exception());
            }
        });
    });
}

// ---- server calls

QFuture<void> ZVFileRecordEditorSlideout::validateCall(const DatabaseObject& object)
{
    FilePersisterValidateParameters parameters;
    parameters.object(DatabaseObject(object).toJson());
    parameters.locale(RecordPanels::localeName());
    parameters.withSource(false);
    // The result is dropped because success or exception is all the callers need; an exception
    // passes through then() to the returned future.
    return Melvane::_singleton().FilePersister().Validate(parameters).then([](const FilePersisterValidateResult&) { });
}

QFuture<QString> ZVFileRecordEditorSlideout::saveCall(const DatabaseObject& object)
{
    return Melvane::_singleton()
        .FilePersister()
        .Save(FilePersisterSaveParameters::fromJson(DatabaseObject(object).toJson()))
        .then([rid = object.recordId()](const FilePersisterSaveResult& saved) {
            return saved.file().isEmpty() ? rid : saved.file();
        });
}

QFuture<QString> ZVFileRecordEditorSlideout::createCall(const DatabaseObject& object)
{
    return Melvane::_singleton()
        .FilePersister()
        .Create(FilePersisterCreateParameters::fromJson(DatabaseObject(object).toJson()))
        .then([](const FilePersisterCreateResult& created) { return created.file(); });
}

QFuture<DatabaseObject> ZVFileRecordEditorSlideout::fetchCall(const QString& rid)
{
    FilePersisterGetFileByIdParameters parameters;
    parameters.file(rid);
    return Melvane::_singleton().FilePersister().GetFileById(parameters).then(
        [](const FilePersisterGetFileByIdResult& file) { return DatabaseObject::fromMap(file.json()); });
}

std::optional<DatabaseObject> ZVFileRecordEditorSlideout::cached(const QString& rid) const
{
    auto* files = ServiceRegistry::find<FilesStore>();
    // An empty id is not looked up; it gives the same empty result as a missing store.
    return files && !rid.isEmpty() ? files->fetch(rid) : std::nullopt;
}

QFuture<std::optional<DatabaseObject>> ZVFileRecordEditorSlideout::editionCheck(const DatabaseObject& record)
{
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    // Without a validation provider the check settles at once with no record and no error, so
    // callers need no separate path.
    if (!providers || !providers->validationProvider)
        return QtFuture::makeReadyFuture(std::optional<DatabaseObject>());
    return providers->validationProvider->doValidate(DatabaseObject(record).clone());
}

// ---- registry

#include "base/slideouts/zv_folder_record_editor_slideout.h"
#include "base/slideouts/zv_record_viewer_slideout.h"

namespace {

// Registered when the library loads: the files-and-folders application opens these panels by tag.
const bool zvFileRecordEditorSlideoutRegistered = [] {
    // The constant exists only so that this call is made during static initialisation.
    registerRecordPanelComponentTags();
    return true;
}();

} // namespace

// A panel that is to be opened by tag needs an entry here; the list covers the editors and viewers
// of both files and folders.
void registerRecordPanelComponentTags()
{
    ZVWidgetFactory::registerCreators({
        { ZVFileRecordEditorSlideout::tag, creatorOf<ZVFileRecordEditorSlideout>() },
        { ZVFolderRecordEditorSlideout::tag, creatorOf<ZVFolderRecordEditorSlideout>() },
        { ZVFileRecordViewerSlideout::tag, creatorOf<ZVFileRecordViewerSlideout>() },
        { ZVFolderRecordViewerSlideout::tag, creatorOf<ZVFolderRecordViewerSlideout>() },
    });
}
