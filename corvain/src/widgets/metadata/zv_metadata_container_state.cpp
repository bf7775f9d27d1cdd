/*
 * Builds the fields of one record from its metadata definitions, for a mounted container or for
 * single table and grid rows without one. A build chooses, filters and orders the definitions,
 * makes a component for each by tag, and lays them out for the view type. Editors are kept by
 * name, so that fetchData(), formula results and new configurations can reach them later. Hidden
 * flags and validation notes are models that outlive a build: the frames of each build listen to
 * the same ones. Store changes and layout changes lead to a rebuild, while plain value changes go
 * to the existing editors.
 */
#include "widgets/metadata/zv_metadata_container_state.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/intl/intl.h"
#include "core/metadata/input_types.h"
#include "core/mixins/zv_filter_mixin.h"
#include "core/mixins/zv_intl_mixin.h"
#include "core/mixins/zv_validation_error_message_mixin.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "core/vo/record_reads.h"
#include "l10n/melvane_text.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/buttons/zv_item_info_icon.h"
#include "widgets/input/zv_integer_input.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"
#include "widgets/metadata/system_types/system_field_label.h"
#include "widgets/metadata/system_types/system_types.h"
#include "widgets/metadata/system_types/zv_metadata_viewer_system_dummy.h"
#include "widgets/metadata/zv_metadata_field_frame.h"
#include "widgets/metadata/zv_metadata_order_line.h"
#include "widgets/metadata/zv_metadata_tabs.h"
#include "widgets/zv_file_content_icon.h"
#include "widgets/zv_folder_child_items_indicator.h"
#include "widgets/zv_resource_lock_icon.h"

#include "pkg_core_vantle/extensions/focus_return.h"
#include "pkg_core_vantle/models/zv_history_diff_model.h"
#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/validation_report.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/decorations/zv_border_decoration.h"
#include "pkg_widgets/display/zv_label.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVMetadataContainer, "ZVMetadataContainer")

namespace {

const QString kFileType = QStringLiteral("_fileType");
const QString kDummyTag = QStringLiteral("zv-metadata-viewer-system-dummy");
const QColor kNotImplementedColor = QColor(0xFFDC3545);
// The number of characters of a value that logText() writes before it cuts the rest.
constexpr qsizetype kLogValueLength = 64;

// A column of fields, with a line along its top or its bottom when asked.
class FieldColumn : public QWidget
{
public:
    enum class Border
    {
        none,
        top,
        bottom,
    };

    explicit FieldColumn(bool topBorder)
        : FieldColumn(topBorder ? Border::top : Border::none)
    { }
    explicit FieldColumn(Border border)
        : m_border(border)
    {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    // Null is accepted and ignored, so callers can pass on whatever a factory gave them.
    void add(QWidget* widget)
    {
        if (widget)
            static_cast<QVBoxLayout*>(layout())->addWidget(widget);
    }
    // To be called after the last add(): the stretch takes the height that is left over, which
    // keeps the fields together at the top instead of spread over the column.
    void finish() { static_cast<QVBoxLayout*>(layout())->addStretch(1); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        if (m_border == Border::none)
            return;
        QPainter painter(this);
        (m_border == Border::top ? ZVBorderDecoration::top() : ZVBorderDecoration::bottom())
            .paint(painter, QRectF(rect()));
    }

private:
    Border m_border;
};

// Null when no providers are registered; the callers test for that and then treat the form as one
// without formulas or visibility rules.
MelvaneProviders* providers()
{
    return ServiceRegistry::find<MelvaneProviders>();
}

// Returns a function rather than a text, so that the translation is made at each call and follows
// a change of language. It holds its own copy of the definition and may outlive the caller's. The
// key "help" selects the help text and any other key the label; a definition that cannot be read
// gives an empty string.
std::function<QString()> translatedLabel(DatabaseObject definition, const QString& key)
{
    return [definition, key]() mutable {
        try {
            const JsonObjectV2 label = key == QLatin1String("help") ? definition.help() : definition.label();
            return Intl::translationFromJsonString(JsonValue(label));
        } catch (const std::exception&) {
            return QString();
        }
    };
}

// As a set, so that two records listing the same definitions in another order, or one of them
// twice, count as having the same fields.
QSet<QString> idSet(const DatabaseObject& record)
{
    const QStringList ids = RecordReads::metadataDefinitions(record);
    return QSet<QString>(ids.begin(), ids.end());
}

// The frame of a defined field in this container's form, not in a form nested in one of its fields.
bool framedHere(const ZVMetadataFieldFrame* frame, const ZVMetadataContainer* container)
{
    // The nearest container above the frame decides. A frame in a nested form meets the nested
    // container first, so the answer is false although this container is also among its ancestors.
    for (const QWidget* around = frame->parentWidget(); around; around = around->parentWidget()) {
        if (qobject_cast<const ZVMetadataContainer*>(around))
            return around == container;
    }
    return false;
}

// The caption of a field as the form names it in the user's language, the field's name made readable without one.
QString fieldCaption(const ZVMetadataContainerState& state, const QString& name)
{
    const ZVMetadataContainerParameters& config = state.configuration();
    std::optional<DatabaseObject> definition;
    // The caller's own definitions go before the store's, and among several of the same name the
    // last one wins. Then come the built-in titles for names that start with an underscore, and at
    // the end the name itself made readable, so the caption is never left to an empty translation.
    for (const DatabaseObject& fake : config.fakeMetadataDefinitions) {
        if (fake.name() == name)
            definition = fake;
    }
    if (const MetadataDefinitionsStore* store = state.metadataDefinitionsStore(); !definition && store)
        definition = store->fetchByName(name);
    const QString caption = definition ? translatedLabel(*definition, QStringLiteral("label"))()
        : name.startsWith(u'_')        ? state._systemFieldLabel(name)()
                                       : QString();
    return caption.isEmpty() ? ZVIntlMixin::messageFromString(name) : caption;
}

// What a finding about the whole record tells: the fields a schema check misses by their captions, as the checker
// names them only by key and in English; else the server's message.
QString recordFindingText(const ZVMetadataContainerState& state, const JsonObjectV2& finding, bool dutch)
{
    const QStringList missing = finding.getStrings(QStringLiteral("missing"));
    // Only a "required" finding that lists its fields gets a text of its own. With missing fields
    // captioned Title and Author it reads "Required fields are missing: Title, Author".
    if (finding.getString(QStringLiteral("keyword")) == QLatin1String("required") && !missing.isEmpty()) {
        QStringList captions;
        for (const QString& name : missing)
            captions << fieldCaption(state, name);
        return (dutch ? QStringLiteral("Verplichte velden ontbreken: ")
                      : QStringLiteral("Required fields are missing: "))
            + captions.join(QStringLiteral(", "));
    }
    const QString message = finding.getString(QStringLiteral("message")).trimmed();
    if (!message.isEmpty())
        return message;
    return dutch ? QStringLiteral("Het record is niet geldig") : QStringLiteral("The record is not valid");
}

// The findings of the current report that no field of the form shows: those about the whole record, and those for
// fields the form leaves out or hides. The user would only hear them counted; they stand in a box above the fields,
// the latter each after its field's caption.
void showOffFormFindings(const ZVMetadataContainerState& state, ZVMetadataContainer* container)
{
    // Before the first build there are no frames, so each finding would look as if the form did
    // not show its field. initState() gets here through the visibility and validation updates, and
    // rebuildNow() calls again once the fields exist.
    if (!container || state.buildCount() == 0)
        return;
    const ZVMetadataContainerParameters& config = state.configuration();
    // Direct children only: a nested form has a box of the same name, and that one belongs to its
    // own container.
    auto* box = container->findChild<QLabel*>(QStringLiteral("offFormFindings"), Qt::FindDirectChildrenOnly);
    const bool dutch = MelvaneText::of(container).isDutch();
    QStringList whole;
    QStringList lines;
    if (config.viewtype == ViewType::form && !config.hidden && config.validationReport) {
        // Starts from the frames that really exist instead of from the definitions, so fields that
        // were filtered out or have no component count as not shown.
        QSet<QString> framed;
        for (const ZVMetadataFieldFrame* frame : container->findChildren<ZVMetadataFieldFrame*>()) {
            // Cuts off the "field_" prefix, six characters long, that _collectFieldsForForm() puts
            // before the name: "field_title" gives "title". The two places have to change
            // together.
            const QString name = frame->objectName().mid(6);
            const ZVValueModel* hidden = state.hiddenFlag(name);
            // A frame whose flag hides it is left out, so that its finding moves to the box
            // instead of disappearing with the field.
            if (framedHere(frame, container) && !(hidden && hidden->value().toBool()))
                framed.insert(name);
        }
        const JsonObjectV2& report = *config.validationReport;
        for (const JsonObjectV2& finding : ValidationReport(report).objects()) {
            const QString pointer
                = finding.getJsonObject(QStringLiteral("instance")).getString(QStringLiteral("pointer"));
            if (ValidationReport::aboutWholeRecord(pointer)) {
                const QString text = recordFindingText(state, finding, dutch);
                // Different findings can come down to the same text, which is then told once.
                if (!whole.contains(text))
                    whole << text;
            }
        }
        QSet<QString> listed;
        for (const QString& pointer : ValidationReport(report).pointers()) {
            // A pointer may lead deep into a value, but the form only knows the top field:
            // "/address/0/street" becomes "address". Several pointers into one field give one
            // line, through the set of names already listed.
            const QString name = pointer.mid(1).section(u'/', 0, 0);
            if (name.isEmpty() || framed.contains(name) || listed.contains(name))
                continue;
            listed.insert(name);
            // The message lookup takes a definition; an object with nothing but the name is enough
            // here and also serves fields that have no definition in the store.
            DatabaseObject named;
            named.setName(name);
            lines << fieldCaption(state, name) + QStringLiteral(": ")
                    + ZVValidationErrorMessageMixin::fetchErrorMessage(report, named);
        }
    }
    if (whole.isEmpty() && lines.isEmpty()) {
        // The box is hidden and kept, so the next report can fill it again without another
        // insertion into the layout.
        if (box)
            box->hide();
        return;
    }
    if (!box) {
        box = new QLabel;
        box->setObjectName(QStringLiteral("offFormFindings"));
        // Plain text, so that markup characters in a server message or a field name are shown as
        // they are.
        box->setTextFormat(Qt::PlainText);
        box->setWordWrap(true);
        box->setStyleSheet(
            QStringLiteral("QLabel { background-color: #dc3545; color: white; padding: 10px; margin-bottom: 10px; }"));
        // The cast relies on the QVBoxLayout that the container's constructor installs. Index 0
        // puts the box above the fields.
        static_cast<QBoxLayout*>(container->layout())->insertWidget(0, box);
    }
    if (!whole.isEmpty())
        whole.prepend(dutch ? QStringLiteral("Meldingen over het hele record:")
                            : QStringLiteral("Findings for the whole record:"));
    if (!lines.isEmpty())
        lines.prepend(dutch ? QStringLiteral("Meldingen over velden die dit formulier niet toont:")
                            : QStringLiteral("Findings for fields this form does not show:"));
    box->setText((whole + lines).join(u'\n'));
    // Limits the box to the width of label and data together, so a long message wraps in line with
    // the fields below it.
    if (const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(container))
        box->setMaximumWidth(int(info->labelWidth + info->dataWidth));
    box->show();
}

} // namespace

// The state of a mounted container. It counts as configured from the start, and the build itself
// is left to the container, which calls rebuildNow() after this constructor returns.
ZVMetadataContainerState::ZVMetadataContainerState(ZVMetadataContainer* container, Parameters parameters)
    : QObject(container)
    , ZVStoreWatcherMixin(container)
    , m_container(container)
    , m_config(std::move(parameters))
    , m_validationReportModel(new ZVValidationReportModel(this))
    , m_historyDiffModel(new ZVHistoryDiffModel(this))
    , m_configured(true)
{
    // The fields below find both models through the container.
    new ZVProvider<ZVValidationReportModel>(
        container, [this](QObject*) { return m_validationReportModel; }, false);
    new ZVProvider<ZVHistoryDiffModel>(
        container, [this](QObject*) { return m_historyDiffModel; }, false);
    // Nothing was handed over earlier, so the old configuration is empty and this call only takes
    // ownership of the new extra rows.
    adoptItems({});
    initState();
}

// The state of a single table or grid row, without a container. It stays unconfigured until the
// first renderTableRow() or renderGridRow() brings the parameters.
ZVMetadataContainerState::ZVMetadataContainerState(QObject* parent)
    : QObject(parent)
    , ZVStoreWatcherMixin(nullptr)
    , m_validationReportModel(new ZVValidationReportModel(this))
    , m_historyDiffModel(new ZVHistoryDiffModel(this))
{ }

void ZVMetadataContainerState::adoptFirstConfiguration(const Parameters& parameters)
{
    // Only the first call takes the parameters; later ones leave the configuration as it is. A row
    // that must show other parameters goes through reconfigure() by way of the "again" methods.
    if (std::exchange(m_configured, true))
        return;
    m_config = parameters;
    initState();
}

ZVDataTableRow ZVMetadataContainerState::renderTableRow(const Parameters& parameters)
{
    adoptFirstConfiguration(parameters);
    return tableRowOrEmpty();
}

ZVDataGridRow ZVMetadataContainerState::renderGridRow(const Parameters& parameters)
{
    adoptFirstConfiguration(parameters);
    return gridRowOrEmpty();
}

std::optional<ZVDataTableRow> ZVMetadataContainerState::renderTableRowAgain(const Parameters& parameters)
{
    // An empty result tells the caller that this state cannot take the new parameters and that it
    // has to render the row with another one.
    if (!reconfigure(parameters))
        return std::nullopt;
    ZVDataTableRow row = tableRowOrEmpty();
    // Whatever the new row did not claim, such as the cell of a column that has gone, is dropped
    // from the spares once the row is complete.
    m_spareComponents.clear();
    return row;
}

std::optional<ZVDataGridRow> ZVMetadataContainerState::renderGridRowAgain(const Parameters& parameters)
{
    if (!reconfigure(parameters))
        return std::nullopt;
    ZVDataGridRow row = gridRowOrEmpty();
    m_spareComponents.clear();
    return row;
}

bool ZVMetadataContainerState::reconfigure(const Parameters& parameters)
{
    // Customer definitions are loaded per record; a mounted state rebuilds on its own.
    const auto view = [](const Parameters& p) {
        return p.mode == ZVMetadataContainerMode::view && !p.useCustomerDefinitions;
    };
    // All conditions are tested before anything is changed, so after a refusal the state still
    // describes its old row. Both the old and the new parameters have to be in view mode, since
    // editors hold input that must not pass to another record.
    if (!m_configured || m_container || !view(m_config) || !view(parameters)
        || m_config.metadataDefinitionsStore != parameters.metadataDefinitionsStore)
        return false;
    m_config = parameters;
    // The cached answer was about the previous record's folder.
    m_inSystemFolder.reset();
    m_validationReportModel->setReport(m_config.validationReport);
    m_historyDiffModel->setDiff(
        m_config.historyDiff ? std::optional<QList<JsonObjectV2>>(*m_config.historyDiff) : std::nullopt);
    // The components of the last row become the spares and the list of current ones starts empty.
    // As the new row is made, reusedComponent() moves back those that still fit.
    m_spareComponents = std::exchange(m_rowComponents, {});
    return true;
}

QWidget* ZVMetadataContainerState::reusedComponent(
    const QString& name, const QString& tag, const QString& key, const JsonObjectV2& parameters)
{
    // take() removes the spare whether or not it fits, so one widget cannot end up in two cells.
    const RowComponent spare = m_spareComponents.take(name);
    auto* viewer = qobject_cast<ZVMetadataViewer*>(spare.widget.data());
    // takeParameters() stands last in the chain, so a viewer with another tag or key is turned
    // down before it is given the new record. It may refuse as well, and the caller then makes a
    // new component.
    if (!viewer || spare.tag != tag || viewer->objectName() != key || !viewer->takeParameters(parameters))
        return nullptr;
    m_rowComponents.insert(name, spare);
    return viewer;
}

void ZVMetadataContainerState::keepRowComponent(const QString& name, const QString& tag, QWidget* component)
{
    // Only rows without a container reuse components; a mounted form makes its fields anew at each
    // build.
    if (!m_container && component)
        m_rowComponents.insert(name, RowComponent { tag, component });
}

// Catches what a single record throws while its cells are made, so that one unreadable record
// costs its own cells and not the whole list.
ZVDataTableRow ZVMetadataContainerState::tableRowOrEmpty()
{
    try {
        return _renderAsTable();
    } catch (const std::exception& error) {
        qCWarning(lcZVMetadataContainer).noquote() << error.what();
    }
    // The list still gets a row it can tell apart.
    ZVDataTableRow row;
    row.key = tableRowKey();
    row.selected = m_config.selected;
    row.onSelectChanged = m_config.onSelectChanged;
    return row;
}

ZVDataGridRow ZVMetadataContainerState::gridRowOrEmpty()
{
    try {
        return _renderAsGrid();
    } catch (const std::exception& error) {
        qCWarning(lcZVMetadataContainer).noquote() << error.what();
    }
    return ZVDataGridRow(m_config.entity.recordId());
}

ZVMetadataContainerState::~ZVMetadataContainerState()
{
    // Store watching ends before the models are disposed. Flags, notes and both report models are
    // then disposed one by one; they were created with this state as their parent.
    disposeStoreWatcher();
    for (ZVValueModel* flag : std::as_const(m_hiddenFields))
        flag->dispose();
    for (ZVValueModel* note : std::as_const(m_validationReports))
        note->dispose();
    m_validationReportModel->dispose();
    m_historyDiffModel->dispose();
}

MetadataDefinitionsStore* ZVMetadataContainerState::metadataDefinitionsStore() const
{
    // The customer's own store goes first once it exists, then the one the creator gave, then the
    // registered one. The result can be null, and callers have to test for that.
    if (m_customerStore)
        return m_customerStore;
    if (m_config.metadataDefinitionsStore)
        return m_config.metadataDefinitionsStore;
    return ServiceRegistry::find<MetadataDefinitionsStore>();
}

void ZVMetadataContainerState::initState()
{
    m_validationReportModel->setReport(m_config.validationReport);
    m_historyDiffModel->setDiff(
        m_config.historyDiff ? std::optional<QList<JsonObjectV2>>(*m_config.historyDiff) : std::nullopt);
    if (m_config.useCustomerDefinitions) {
        if (m_config.entity.isKlass(QStringLiteral("Customer")) && m_config.entity.isNotRecord())
            return;
        const auto* user = ServiceRegistry::find<ZVUserModel>();
        // Another customer's record is recognised by comparing its id with the customer id of the
        // signed-in user; without a user each non-empty record counts as foreign. The switch has
        // to come before the listening below, because it changes which store
        // metadataDefinitionsStore() returns.
        if (m_config.entity.isNotEmpty() && (!user || m_config.entity.recordId() != user->customerId()))
            _switchToCustomerDefinitions();
    }
    if (MetadataDefinitionsStore* store = metadataDefinitionsStore())
        listenToStore(ZVStoreToken(store));
    m_initialised = true;
    // Waits for the event loop, because the editors do not exist yet: the container builds them
    // after this state has been constructed. Called directly, the report would find no editor and
    // do nothing.
    if (m_config.reportInitialValue && m_config.onValueChanged)
        QTimer::singleShot(0, this, &ZVMetadataContainerState::_reportInitialValue);
    // Both calls create the flag and note models before the first build. _collectFieldsForForm()
    // hands a field the flag that exists at that moment, so a flag made later would not reach the
    // frames already built.
    doUpdateVisibilityTargets();
    _updateValidationReportTargets();
}

void ZVMetadataContainerState::_switchToCustomerDefinitions()
{
    // The store works on the record store made just before it, so that one has to exist first and
    // has to live at least as long.
    m_customerRecords = std::make_unique<RecordStore>();
    m_ownedCustomerStore
        = std::make_unique<MetadataDefinitionsStore>(m_customerRecords.get(), m_config.entity.recordId());
    m_customerStore = m_ownedCustomerStore.get();
    // The definitions arrive later. The mapping of the record's ids waits for the fetch to finish,
    // and guarded() ties that continuation to this state.
    static_cast<void>(
        guarded(this, m_ownedCustomerStore->actions.fetch.call()).then([this] { _remapCustomerDefinitions(); }));
}

// Replaces the ids of general definitions in the record by those of the customer's definitions
// with the same name. If the record lists g1 and g2, g1 is named "title" and the customer's
// "title" is c7, the list becomes g2, c7. An id stays when the customer store knows it already,
// when the general store does not know it, or when the customer has no definition of that name.
void ZVMetadataContainerState::_remapCustomerDefinitions()
{
    MetadataDefinitionsStore* global = m_config.metadataDefinitionsStore
        ? m_config.metadataDefinitionsStore
        : ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!m_customerStore || !global)
        return;
    const QStringList ids = RecordReads::metadataDefinitions(m_config.entity);
    QStringList copy = ids;
    // Walks the original list while the copy changes, so removals do not disturb the loop.
    for (const QString& id : ids) {
        const std::optional<DatabaseObject> known = global->fetch(id);
        if (!known || m_customerStore->fetch(id))
            continue;
        const std::optional<DatabaseObject> own = m_customerStore->fetchByName(known->name());
        if (!own)
            continue;
        copy.removeOne(id);
        // Two general definitions can lead to the same customer definition, which is then listed
        // once.
        if (!copy.contains(own->recordId()))
            copy.append(own->recordId());
    }
    // Unchanged, the field stays as it is: one that could not be read is not written over.
    if (copy != ids)
        m_config.entity.setMetadataDefinitions(copy);
    // The names of the customer's link fields are left out in each view type, followed by those
    // the store excludes for this mode and view type. _filtered() applies the list at the next
    // build.
    QStringList excluded;
    for (const char* type : { "FileLink", "FolderLink", "DnaLink" }) {
        for (const DatabaseObject& definition : m_customerStore->fetchAllByInputType(QString::fromLatin1(type)))
            excluded << definition.name();
    }
    excluded << (m_config.mode == ZVMetadataContainerMode::view
            ? m_customerStore->fetchExcludedViewerFieldsForViewType(m_config.viewtype)
            : m_customerStore->fetchExcludedEditorFieldsForViewType(m_config.viewtype));
    m_excludedFieldNames = excluded;
    setState();
}

void ZVMetadataContainerState::_reportInitialValue()
{
    // An initial value is reported only for a container with exactly one editor; with none or
    // several, the callback is not called.
    if (m_editorOrder.size() != 1 || !m_config.onValueChanged)
        return;
    QWidget* widget = editorWidget(m_editorOrder.first());
    // The callback takes the widget under two interfaces, and an editor that lacks one of them is
    // not reported.
    auto* component = dynamic_cast<IMetadataEditorComponent*>(widget);
    auto* state = dynamic_cast<IMetadataEditorState*>(widget);
    if (!component || !state)
        return;
    try {
        m_config.onValueChanged(component, state);
    } catch (const std::exception& error) {
        qCWarning(lcZVMetadataContainer).noquote() << error.what();
    }
}

// Which definitions, in which order

QList<DatabaseObject> ZVMetadataContainerState::_fetchNormalFields(DatabaseObject record) const
{
    // Combines the definitions found for the record with those the caller made. A name that occurs
    // in both keeps the found one, so that no two fields stand for one value.
    QList<DatabaseObject> list = _fetch(record);
    QStringList names;
    for (const DatabaseObject& definition : std::as_const(list))
        names << definition.name();
    QList<DatabaseObject> fakes;
    for (const DatabaseObject& fake : m_config.fakeMetadataDefinitions) {
        if (!names.contains(fake.name()))
            fakes << fake;
    }
    if (m_config.viewtype == ViewType::form || m_config.fields.isEmpty())
        return list + fakes;
    // A row's cells stand in the order of the fields, as the list's column heads do, whichever definition serves.
    QList<DatabaseObject> ordered;
    // With fields b, x, a, definitions for a and b, and caller-made x and y, the order becomes b,
    // x, a, y. A name without any definition leaves no gap, and caller-made fields the list does
    // not name follow at the end.
    for (const QString& name : m_config.fields) {
        const auto byName = [&name](const DatabaseObject& definition) { return definition.name() == name; };
        if (const auto found = std::find_if(list.cbegin(), list.cend(), byName); found != list.cend())
            ordered << *found;
        else if (const auto fake = std::find_if(fakes.cbegin(), fakes.cend(), byName); fake != fakes.cend())
            ordered << *fake;
    }
    for (const DatabaseObject& fake : std::as_const(fakes)) {
        if (!m_config.fields.contains(fake.name()))
            ordered << fake;
    }
    return ordered;
}

QList<DatabaseObject> ZVMetadataContainerState::_fetchSystemFields(
    DatabaseObject record, QList<DatabaseObject> list) const
{
    // Rows with a list of fields show just those; the file type joins them only if the list names
    // it.
    if (m_config.viewtype != ViewType::form && !m_config.fields.isEmpty())
        return list;
    const QString klass = record.klass();
    if (klass == QLatin1String("UNKNOWN_ENTITY_CLASS") || klass != QLatin1String("File") || m_config.hideFileType)
        return list;
    // _systemFieldComponents() walks the keys of the entity, so a file without a type needs the
    // key, even with a null value, to get an editor for it. The entity shares its data with the
    // creator's record, which therefore gets the key too.
    if (m_config.mode == ZVMetadataContainerMode::edit && !record.containsKey(kFileType))
        record.put(kFileType, JsonValue());
    // A definition made on the spot, with a name and a class but no id or input type. It brings
    // the file type into the list of names from which fetchData() collects the values.
    DatabaseObject pseudo;
    pseudo.put(QStringLiteral("name"), kFileType);
    pseudo.setKlass(QStringLiteral("MetadataDefinition"));
    list << pseudo;
    return list;
}

QList<DatabaseObject> ZVMetadataContainerState::_filtered(const QList<DatabaseObject>& list) const
{
    // Drops inactive definitions unless they are asked for, then those not valid for the user's
    // groups, then the excluded names. Names can be excluded by the creator or, after a switch to
    // customer definitions, by _remapCustomerDefinitions().
    QList<DatabaseObject> kept = ZVFilterMixin::filterInactive(list, m_config.showInactive);
    kept = ZVFilterMixin::filterIsValidForUserGroups(kept);
    kept.removeIf([this](const DatabaseObject& definition) {
        const QString name = definition.name();
        return m_config.excludedFields.contains(name) || m_excludedFieldNames.contains(name);
    });
    return kept;
}

QList<DatabaseObject> ZVMetadataContainerState::_sorted(QList<DatabaseObject> list)
{
    // Stable, so definitions with equal sort strings keep the order in which the record lists them
    // and do not change places between builds.
    std::stable_sort(list.begin(), list.end(),
        [](const DatabaseObject& a, const DatabaseObject& b) { return a.sortString() < b.sortString(); });
    return list;
}

QList<DatabaseObject> ZVMetadataContainerState::_fetch(DatabaseObject record) const
{
    QList<DatabaseObject> list;
    MetadataDefinitionsStore* store = metadataDefinitionsStore();
    // A row with a list of fields looks its definitions up by name, whatever the record lists.
    // Names the store does not know are skipped here; _fetchNormalFields() may still fill them
    // with a caller-made definition.
    if (m_config.viewtype != ViewType::form && !m_config.fields.isEmpty()) {
        for (const QString& name : m_config.fields) {
            if (const auto definition = store ? store->fetchByName(name) : std::nullopt)
                list << *definition;
        }
        return list;
    }
    // A record holds one value per name: a second definition of a name would be a second field over that value.
    QSet<QString> names;
    // Follows the order of the record's ids. An id the store cannot resolve is passed over, so the
    // form shows what it does know.
    for (const QString& id : RecordReads::metadataDefinitions(record)) {
        const auto definition = store ? store->fetch(id) : std::nullopt;
        if (definition && !names.contains(definition->name())) {
            names.insert(definition->name());
            list << *definition;
        }
    }
    return _fetchSystemFields(record, list);
}

bool ZVMetadataContainerState::_showWhenFileType(const QString& name) const
{
    return !(name == kFileType && m_config.hideFileType);
}

bool ZVMetadataContainerState::_isFile() const
{
    return m_config.entity.isKlass(QStringLiteral("File"));
}

bool ZVMetadataContainerState::_isInSomeSystemFolder() const
{
    // The folder walk is done once and its result kept, because several checks per field ask for
    // it. One ancestor whose name begins with an underscore is enough; without a folder store or a
    // parent the answer is false.
    if (!m_inSystemFolder) {
        bool inside = false;
        const auto* folders = ServiceRegistry::find<FoldersStore>();
        const std::optional<QString> parent = m_config.entity.parent();
        if (folders && parent && !parent->isEmpty()) {
            const QStringList names = folders->fetchParentNames(*parent);
            inside = std::any_of(names.begin(), names.end(), [](const QString& name) { return name.startsWith(u'_'); });
        }
        m_inSystemFolder = inside;
    }
    return *m_inSystemFolder;
}

// Values

void ZVMetadataContainerState::collect(DatabaseObject& into, const QString& name) const
{
    // A name without an editor adds nothing to the record, which is different from adding a null.
    // An editor that fails to give its value is logged and likewise left out, so the other values
    // still arrive.
    IMetadataEditorState* editor = getEditor(name);
    if (!editor)
        return;
    try {
        into.put(name, editor->getValue());
    } catch (const std::exception& error) {
        qDebug().noquote() << error.what();
    }
}

// Reads the present values from the editors, not from the entity. The result holds only fields
// that have an editor, plus "active" set to 1, which an editor of that name may overwrite.
DatabaseObject ZVMetadataContainerState::fetchData() const
{
    DatabaseObject record;
    record.put(QStringLiteral("active"), 1);
    if (m_config.mode == ZVMetadataContainerMode::edit) {
        // Caller-made fields are collected first. For a name that is also in the record's own list
        // the same editor is read again, so the result does not depend on the order.
        for (const DatabaseObject& fake : m_config.fakeMetadataDefinitions)
            collect(record, fake.name());
    }
    for (const DatabaseObject& definition : _fetch(m_config.entity))
        collect(record, definition.name());
    return record;
}

QWidget* ZVMetadataContainerState::editorWidget(const QString& name) const
{
    const auto found = m_editorKeys.constFind(name);
    return found == m_editorKeys.constEnd() ? nullptr : found->data();
}

IMetadataEditorState* ZVMetadataContainerState::getEditor(const QString& name) const
{
    // A cast from the widget to an interface it may or may not implement: null both for an unknown
    // name and for a component without editor state.
    return dynamic_cast<IMetadataEditorState*>(editorWidget(name));
}

void ZVMetadataContainerState::doUpdateEditor()
{
    // Forgotten before the rebuild, the old editor of the default value is no longer read by
    // fetchData() or by keepTypedValues(), so its value is not carried into the new one.
    m_editorKeys.remove(QStringLiteral("defaultValue"));
    m_editorOrder.removeAll(QStringLiteral("defaultValue"));
    setState();
}

// Reconfiguration

QString ZVMetadataContainerState::logText(const QString& key, const JsonValue& value) const
{
    const auto* editor = qobject_cast<ZVMetadataEditorTextInput*>(editorWidget(key));
    // Masks a value if the name contains "password" in any case or if the text input itself is in
    // password mode. Other values are cut after 64 characters: one of 70 is logged as its first 64
    // and three dots.
    if (key.contains(QLatin1String("password"), Qt::CaseInsensitive)
        || (editor && editor->textInputMode() == ZVMetadataInputtypesEditorsTextInputMode::password))
        return QStringLiteral("***");
    const QString text = MetadataFieldRules::valueText(value);
    return text.size() > kLogValueLength ? text.left(kLogValueLength) + QStringLiteral("...") : text;
}

void ZVMetadataContainerState::didUpdateWidget(Parameters parameters)
{
    // The new configuration is in place before the comparison, as tabs() and the editors'
    // callbacks read m_config. The old one is kept to find out what changed.
    const Parameters old = std::exchange(m_config, std::move(parameters));
    adoptItems(old);
    // Decides whether the existing fields can stay. They can if nothing differs that shapes the
    // form; callbacks, record values and the validation report do not count. A new title alone
    // goes to its editor, while a change from edit to view rebuilds. An order line is compared by
    // its whole record, because its widget is made from the record and has no editors by field to
    // update.
    const bool sameLayout = idSet(old.entity) == idSet(m_config.entity) && old.mode == m_config.mode
        && old.viewtype == m_config.viewtype && old.disabled == m_config.disabled && old.hidden == m_config.hidden
        && old.fields == m_config.fields && old.excludedFields == m_config.excludedFields
        && old.disabledFields == m_config.disabledFields && old.showLabels == m_config.showLabels
        && old.showInactive == m_config.showInactive && old.showSystemFields == m_config.showSystemFields
        && old.orderLineDeletable == m_config.orderLineDeletable && old.withDividers == m_config.withDividers
        && old.withTabs == m_config.withTabs && old.readOnlyMedia == m_config.readOnlyMedia
        // New extra rows have no place in the form yet; left out, nothing would own them.
        && old.prefixItems == m_config.prefixItems && old.suffixItems == m_config.suffixItems
        && old.tabLabels.has_value() == m_config.tabLabels.has_value()
        && (!old.tabLabels || old.tabLabels->toString() == m_config.tabLabels->toString())
        // Another region needs other tabs.
        && !(tabs() && tabs()->key() != ZVMetadataTabs::keyFor(m_config.entity))
        && !(m_config.viewtype == ViewType::orderLine
            && DatabaseObject(old.entity).toString() != DatabaseObject(m_config.entity).toString());
    if (sameLayout) {
        for (const QString& key : m_config.entity.keys()) {
            const JsonValue value = m_config.entity[key];
            const JsonValue before = old.entity[key];
            // Only editors whose own value differs are written to, which leaves the cursor and the
            // selection in the others alone.
            if (value == before || !m_editorKeys.contains(key))
                continue;
            qCInfo(lcZVMetadataContainer).noquote() << QStringLiteral("ZVMetadataContainer CHANGED ") + key
                    + QStringLiteral(" from ") + logText(key, before) + QStringLiteral(" to ") + logText(key, value);
            if (IMetadataEditorState* editor = getEditor(key)) {
                try {
                    editor->setValue(value);
                } catch (const std::exception& error) {
                    qCWarning(lcZVMetadataContainer).noquote() << error.what();
                }
            }
        }
    } else {
        // A new layout starts from the new record: with the marks cleared, a store change waiting
        // for the same rebuild finds no typed values to carry over.
        m_touched.clear();
        setState();
    }
    // Needed in both cases, as the new record or report can change flags and notes even when no
    // field is rebuilt.
    doUpdateVisibilityTargets();
    _updateValidationReportTargets();
}

// Rebuilding

void ZVMetadataContainerState::handleStoreChanged(ZVStore* store)
{
    // A change from before the last build (the store keeps what it announced before anybody listened, and throttles
    // the rest) is in that build already: building again would replace fields that a user may be clicking.
    if (!isMounted() || (store && store == m_builtFrom && store->triggerCount() == m_builtAtTrigger))
        return;
    // Tells rebuild() that the cause is the store and not a new configuration, so what the user
    // typed has to be kept.
    m_storeChanged = true;
    setState();
}

void ZVMetadataContainerState::keepTypedValues()
{
    // What the user typed and nobody wrote into the record survives a rebuild for a store change.
    for (const QString& name : std::as_const(m_touched)) {
        if (IMetadataEditorState* editor = getEditor(name)) {
            try {
                m_restore.insert(name, editor->getValue());
            } catch (const std::exception& error) {
                qDebug().noquote() << error.what();
            }
        }
    }
}

void ZVMetadataContainerState::restoreTypedValues()
{
    // The stored values are taken out before use, so they are applied once and cannot come back at
    // a later rebuild.
    const QHash<QString, JsonValue> restore = std::exchange(m_restore, {});
    for (auto it = restore.constBegin(); it != restore.constEnd(); ++it) {
        IMetadataEditorState* editor = getEditor(it.key());
        if (!editor)
            continue;
        try {
            // An editor that already shows the value is left alone, so it does not go through
            // another change of value.
            if (!(editor->getValue() == it.value()))
                editor->setValue(it.value());
        } catch (const std::exception& error) {
            qDebug().noquote() << error.what();
        }
    }
}

// Extra rows placed by the last build are children of its fields and would be deleted with them.
// Moving them to the container, hidden, lets the next build place the same widgets again.
void ZVMetadataContainerState::takeBackOwnedItems()
{
    for (const auto& items : { m_config.prefixItems, m_config.suffixItems }) {
        for (const QPointer<QWidget>& item : items) {
            if (item && m_container) {
                item->hide();
                item->setParent(m_container);
            }
        }
    }
}

// Extra rows are the container's from the moment they are handed over, whether or not a build places them: the
// form is built later, and another hand-over may come first. Rows handed over before and never placed go then.
void ZVMetadataContainerState::adoptItems(const Parameters& old)
{
    if (!m_container)
        return;
    const auto handed = [this](const QPointer<QWidget>& item) {
        return m_config.prefixItems.contains(item) || m_config.suffixItems.contains(item);
    };
    for (const auto& items : { old.prefixItems, old.suffixItems }) {
        for (const QPointer<QWidget>& item : items) {
            // Only items that still sit directly under the container are deleted. One that a build
            // has placed has another parent and goes with the old fields.
            if (item && item->parent() == m_container && !handed(item))
                delete item.data();
        }
    }
    for (const auto& items : { m_config.prefixItems, m_config.suffixItems }) {
        for (const QPointer<QWidget>& item : items) {
            // An item that already has a parent is left where it is; only free widgets are taken
            // over.
            if (item && !item->parent()) {
                item->hide();
                item->setParent(m_container);
            }
        }
    }
}

void ZVMetadataContainerState::rebuild()
{
    // The values have to be read before rebuildNow(), which forgets the old editors and then
    // deletes them.
    if (std::exchange(m_storeChanged, false))
        keepTypedValues();
    rebuildNow();
}

void ZVMetadataContainerState::rebuildNow()
{
    if (!m_container)
        return;
    // Counted before the fields are made; showOffFormFindings() uses it to tell that a build has
    // taken place.
    ++m_buildCount;
    // Store and trigger count are noted before the definitions are read. A change announced during
    // the build has a higher count and so leads to another build.
    m_builtFrom = metadataDefinitionsStore();
    m_builtAtTrigger = m_builtFrom ? m_builtFrom->triggerCount() : 0;
    m_editorKeys.clear();
    m_editorOrder.clear();
    // The field that has the keys is made anew too; they go on in the new one, as does its selection.
    if (QWidget* focused = QApplication::focusWidget(); focused && m_container->isAncestorOf(focused))
        FocusReturn::keepThrough(focused);
    takeBackOwnedItems();
    // The tabs stay for the next form; only their fields go.
    if (m_tabs && m_content == m_tabs) {
        m_container->layout()->removeWidget(m_tabs);
        // The tabs give up their fields and leave the layout, so that the deletion below removes
        // the old fields but not the tabs with their current choice.
        m_tabs->releaseLevels();
        m_content = nullptr;
    }
    // The old fields go before the new ones are made: deleting a widget searches the queue of posted events,
    // which making the new fields fills.
    MetadataComponents::replaceContent(m_container->layout(), m_content, nullptr);
    QWidget* next = nullptr;
    try {
        // A hidden container still gets an empty widget as its content, but makes no fields and so
        // has no editors.
        next = m_config.hidden ? new QWidget : _renderForViewtype();
    } catch (const std::exception& error) {
        qCWarning(lcZVMetadataContainer).noquote() << error.what();
        next = notImplementedLabel(viewTypeName(m_config.viewtype), QString::fromUtf8(error.what()));
    }
    // Reached with tabs that the new content does not use, for example after a change to another
    // view type or a failed build; nothing would show them any more.
    if (m_tabs && next != m_tabs)
        delete m_tabs;
    MetadataComponents::replaceContent(m_container->layout(), m_content, next);
    // The new editors are registered by now and stand in the form. The findings come after this
    // step, because they look for the frames of the finished form.
    restoreTypedValues();
    showOffFormFindings(*this, m_container);
    emit rebuilt();
}

QWidget* ZVMetadataContainerState::_renderForViewtype()
{
    switch (m_config.viewtype) {
    case ViewType::form:
        return _renderAsForm();
    case ViewType::list:
        return _renderAsList();
    case ViewType::shop:
        return _renderAsShop();
    case ViewType::orderLine:
        return _renderAsOrderLine();
    case ViewType::table:
        // A mounted container shows a table or grid record as one horizontal strip, made from the
        // same cells a list would receive.
        return rowWidget(_renderAsTable().cells);
    case ViewType::tile:
        return _renderAsTile();
    case ViewType::grid: {
        QList<ZVRowComponent> cells;
        const ZVDataGridRow row = _renderAsGrid();
        for (const auto& [column, cell] : row.cells())
            cells << cell.component;
        return rowWidget(cells);
    }
    }
    return _renderAsForm();
}

QWidget* ZVMetadataContainerState::_renderAsForm()
{
    // The DNA tabs lay out the same collected fields; without them the form is one column.
    if (m_config.withTabs && _hasLabels() && _isFile() && _isNotInSomeSystemFolder())
        return _renderAsFormWithTabs();
    return _renderAsFormWithoutTabs();
}

bool ZVMetadataContainerState::_hasLabels() const
{
    return m_config.tabLabels && m_config.tabLabels->isNotEmpty();
}

ZVMetadataTabs* ZVMetadataContainerState::tabs() const
{
    // Null unless the tabs are what the container shows now. During a rebuild they may exist while
    // nothing is shown, and then they do not count.
    return m_content && m_content == m_tabs ? m_tabs.data() : nullptr;
}

QWidget* ZVMetadataContainerState::_renderAsFormWithTabs()
{
    ZVMetadataTabs::Parameters parameters;
    parameters.key = ZVMetadataTabs::keyFor(m_config.entity);
    parameters.dnaTree = m_config.tabLabels.value_or(JsonObjectV2());
    parameters.entity = m_config.entity;
    // The tabs receive the same entries as the single column, each with its key, so they can place
    // a field by name.
    for (const Entry& entry : _collectFieldsForForm())
        parameters.components << std::pair { entry.key, entry.widget };
    const auto* info = m_container ? ZVProvider<ZVFormFieldInfoModel>::maybeOf(m_container) : nullptr;
    // Without layout information from above, 150 for the labels and 450 for the data give 600.
    parameters.width = info ? info->labelWidth + info->dataWidth : 150.0 + 450.0;
    parameters.mediaReadOnly = m_config.readOnlyMedia;
    parameters.metadataDefinitionsStore = metadataDefinitionsStore();
    // The same region keeps its tabs; another region makes new ones, with a set-up of their own.
    if (m_tabs && m_tabs->key() == parameters.key) {
        m_tabs->setParameters(std::move(parameters));
        return m_tabs;
    }
    delete m_tabs;
    m_tabs = new ZVMetadataTabs(std::move(parameters));
    return m_tabs;
}

QWidget* ZVMetadataContainerState::_renderAsFormWithoutTabs()
{
    auto* column = new FieldColumn(m_config.withDividers && m_config.withTopBorder);
    for (const Entry& entry : _collectFieldsForForm())
        column->add(entry.widget);
    // After the last field, so that the stretch stands below all of them.
    column->finish();
    return column;
}

ZVFormFieldDividerLines ZVMetadataContainerState::dividerLines() const
{
    return m_config.withDividers ? ZVFormFieldDividerLines::bottomOnly : ZVFormFieldDividerLines::none;
}

// The options for fields without a model of their own. They are worked out once, when the field is
// made, so a later change shows only after a rebuild.
ZVFormFieldOptions ZVMetadataContainerState::plainFieldOptions() const
{
    ZVFormFieldOptions options;
    options.disabled = recordInactive() || m_config.disabled;
    options.dividerLines = dividerLines();
    options.showLabel = m_config.showLabels;
    return options;
}

bool ZVMetadataContainerState::recordInactive() const
{
    return !MetadataFieldRules::isActive(m_config.entity);
}

// Collects the form's rows in their final order: defined fields by sort string, system fields,
// extra rows that carry a definition, and the other extra rows. Each entry has a key, which the
// tabs use, and its widget. Definitions whose input type is not known are left out.
QList<ZVMetadataContainerState::Entry> ZVMetadataContainerState::_collectFieldsForForm()
{
    QList<Entry> entries;
    const bool edit = m_config.mode == ZVMetadataContainerMode::edit;
    for (DatabaseObject definition : _sorted(_filtered(_fetchNormalFields(m_config.entity)))) {
        const IMetadataType* type = InputTypes::instance().find(definition.inputType());
        // A type without a component for the mode (a figure only the server computes) is left out.
        if (!type || (edit ? type->inputTagName() : type->viewerTagName()).isEmpty())
            continue;
        const QString name = definition.name();
        QWidget* component = _instantiateComponent(definition, edit ? type->inputTagName() : type->viewerTagName());
        // The note is made once per name and kept between builds, so doUpdateValidationReport()
        // reaches the present frame through the same model as the one before it.
        if (!m_validationReports.contains(name)) {
            m_validationReports.insert(name, new ZVValueModel(JsonValue(JsonObjectV2()), this));
            m_validationOrder << name;
        }
        ZVValueModel* note = m_validationReports.value(name);
        // Can be null: only definitions that doUpdateVisibilityTargets() has handled have a flag,
        // and a field without one is simply shown.
        ZVValueModel* flag = m_hiddenFields.value(name);
        const bool inactive = !MetadataFieldRules::isActive(definition) || recordInactive();
        // Passed on as a function, so the frame can ask again when its note or flag changes. It
        // therefore reads m_config and both models at that moment instead of keeping the values of
        // the build.
        auto options = [this, definition, note, flag, inactive] {
            ZVFormFieldOptions options;
            options.metadataDefinition = definition;
            options.tooltip = translatedLabel(definition, QStringLiteral("help"));
            options.disabled = inactive || m_config.disabled;
            options.hidden = flag && flag->value().toBool();
            const JsonObjectV2 shown = note->value().toObject();
            // The field's own note goes before the container's report. An emptied note falls back
            // to the report in m_config, which is why doUpdateValidationReport() replaces that one
            // as well.
            options.validationReport
                = shown.isNotEmpty() ? std::optional<JsonObjectV2>(shown) : m_config.validationReport;
            options.decoration = _generateFieldDecoration(definition, dividerLines());
            options.dividerLines = dividerLines();
            options.showLabel = m_config.showLabels;
            return options;
        };
        auto* frame = new ZVMetadataFieldFrame(
            translatedLabel(definition, QStringLiteral("label")), component, options, note, flag);
        // showOffFormFindings() reads the field's name back from this object name.
        frame->setObjectName(QStringLiteral("field_") + name);
        entries << Entry { name, frame };
    }
    // A form in view mode shows the system fields without being asked; in edit mode they need
    // showSystemFields.
    if (!edit || m_config.showSystemFields) {
        for (const auto& [name, component] : _systemFieldComponents()) {
            ZVFormFieldOptions options = plainFieldOptions();
            const auto label = _systemFieldLabel(name);
            options.tooltip = label;
            auto* field = new ZVFormField(label, component, options);
            field->setObjectName(QStringLiteral("field_") + name);
            entries << Entry { name, field };
        }
    }
    int framed = 0;
    int plain = 0;
    // The first pass takes the extra rows that match the mode, editors in edit and viewers in
    // view, and gives them a label from their own definition.
    for (const QPointer<QWidget>& item : m_config.suffixItems) {
        if (!item)
            continue;
        const auto* editor = dynamic_cast<IMetadataEditorComponent*>(item.data());
        const auto* viewer = dynamic_cast<IMetadataViewerComponent*>(item.data());
        if ((edit && editor) || (!edit && viewer)) {
            const DatabaseObject definition = editor ? editor->metadataDefinition() : viewer->metadataDefinition();
            ZVFormFieldOptions options = plainFieldOptions();
            options.tooltip = translatedLabel(definition, QStringLiteral("help"));
            auto* field = new ZVFormField(translatedLabel(definition, QStringLiteral("label")), item, options);
            item->show();
            entries << Entry { QStringLiteral("$sfx_") + QString::number(framed++), field };
        }
    }
    // The second pass adds what the first left out, so plain rows follow all framed ones whatever
    // their order in the list. Two framed rows and a plain one get the keys $sfx_0, $sfx_1 and
    // $ext_0 in edit mode, but $sfx_0, $sfx_1 and $sfx_2 in view mode. An editor in view mode
    // counts as plain.
    for (const QPointer<QWidget>& item : m_config.suffixItems) {
        if (!item)
            continue;
        const bool metadata = edit ? dynamic_cast<IMetadataEditorComponent*>(item.data()) != nullptr
                                   : dynamic_cast<IMetadataViewerComponent*>(item.data()) != nullptr;
        if (metadata)
            continue;
        item->show();
        // In mode view the plain items count on with the framed ones.
        entries << Entry { edit ? QStringLiteral("$ext_") + QString::number(plain++)
                                : QStringLiteral("$sfx_") + QString::number(framed++),
            item };
    }
    return entries;
}

QList<std::pair<QString, QWidget*>> ZVMetadataContainerState::_systemFieldComponents()
{
    QList<std::pair<QString, QWidget*>> components;
    const bool edit = m_config.mode == ZVMetadataContainerMode::edit;
    // Goes by the keys the record really has, so a system field that it lacks gets no row. Names
    // without the leading underscore belong to the defined fields.
    for (const QString& key : m_config.entity.keys()) {
        if (!key.startsWith(u'_') || !_showWhenFileType(key))
            continue;
        const SystemType* type = SystemTypes::instance().byFieldName(key);
        if (!type)
            continue;
        // A tag that is not registered gives null, and the field is left out rather than replaced
        // by a message.
        if (QWidget* component = _instantiateSystemComponent(key, edit ? type->inputTagName() : type->viewerTagName()))
            components << std::pair { key, component };
    }
    return components;
}

// Like the form in one column, but without notes and flags: its options are fixed when it is
// built. System fields appear only in view mode and only when asked for.
QWidget* ZVMetadataContainerState::_renderAsList()
{
    auto* column = new FieldColumn(m_config.withDividers);
    const bool edit = m_config.mode == ZVMetadataContainerMode::edit;
    for (DatabaseObject definition : _sorted(_filtered(_fetchNormalFields(m_config.entity)))) {
        const IMetadataType* type = InputTypes::instance().find(definition.inputType());
        // A type without a component for the mode (a figure only the server computes) is left out.
        if (!type || (edit ? type->inputTagName() : type->viewerTagName()).isEmpty())
            continue;
        QWidget* component = _instantiateComponent(definition, edit ? type->inputTagName() : type->viewerTagName());
        ZVFormFieldOptions options = plainFieldOptions();
        options.tooltip = translatedLabel(definition, QStringLiteral("help"));
        auto* field = new ZVFormField(translatedLabel(definition, QStringLiteral("label")), component, options);
        field->setObjectName(QStringLiteral("field_") + definition.name());
        column->add(field);
    }
    if (!edit && m_config.showSystemFields) {
        for (const auto& [name, component] : _systemFieldComponents()) {
            const ZVFormFieldOptions options = plainFieldOptions();
            column->add(new ZVFormField(_systemFieldLabel(name), component, options));
        }
    }
    // Viewers among the extra rows get a label and come first; the second loop adds the remaining
    // rows as they are. The cast gives null for an item that has been deleted, so the first loop
    // needs no test of its own.
    for (const QPointer<QWidget>& item : m_config.suffixItems) {
        const auto* viewer = dynamic_cast<IMetadataViewerComponent*>(item.data());
        if (!viewer)
            continue;
        column->add(new ZVFormField(
            translatedLabel(viewer->metadataDefinition(), QStringLiteral("label")), item, plainFieldOptions()));
        item->show();
    }
    for (const QPointer<QWidget>& item : m_config.suffixItems) {
        if (!item || dynamic_cast<IMetadataViewerComponent*>(item.data()))
            continue;
        column->add(item);
        item->show();
    }
    column->finish();
    return column;
}

// Row views

QString ZVMetadataContainerState::rowTag(const DatabaseObject& definition) const
{
    const bool edit = m_config.mode == ZVMetadataContainerMode::edit;
    // A type among the input types decides by itself, even if its tag for this mode is empty. Only
    // an unknown one is looked up among the system types, and those serve viewing only. An empty
    // tag means that the row gets no cell for the definition.
    if (const IMetadataType* type = InputTypes::instance().find(definition.inputType()))
        return edit ? type->inputTagName() : type->viewerTagName();
    if (edit)
        return {};
    const SystemType* system = SystemTypes::instance().byTypeName(definition.inputType());
    return system ? system->viewerTagName() : QString();
}

QList<std::pair<QString, QWidget*>> ZVMetadataContainerState::namedSystemFieldComponents()
{
    QList<std::pair<QString, QWidget*>> components;
    if (m_config.mode != ZVMetadataContainerMode::view || !m_config.showSystemFields)
        return components;
    // A row takes its system fields from the list of fields, in that order, and not from the
    // record's keys as a form does. Rows of different records thus get the same columns.
    for (const QString& name : m_config.fields) {
        if (!name.startsWith(u'_') || !_showWhenFileType(name))
            continue;
        const SystemType* type = SystemTypes::instance().byFieldName(name);
        if (!type)
            continue;
        if (QWidget* component = _instantiateSystemComponent(name, type->viewerTagName()))
            components << std::pair { name, component };
    }
    return components;
}

QString ZVMetadataContainerState::tableRowKey() const
{
    // Holds what makes a row look different, so a new version, other columns or another selection
    // give a new key. Record r1 in version 3 with fields a and b, not selected, gives
    // "meta1_r1_3_[a, b]_false".
    return QStringLiteral("meta1_") + m_config.entity.recordId() + u'_' + QString::number(m_config.entity.version())
        + u'_' + u'[' + m_config.fields.join(QStringLiteral(", ")) + u']' + u'_'
        + (m_config.selected ? QStringLiteral("true") : QStringLiteral("false"));
}

ZVDataTableRow ZVMetadataContainerState::_renderAsTable()
{
    ZVDataTableRow row;
    for (const QPointer<QWidget>& item : m_config.prefixItems) {
        if (item)
            row.cells << ZVRowComponent(item);
    }
    // Not sorted, unlike the form: the cells have to stay in the order of the fields, as they are
    // matched to the column heads by position. System fields follow the defined ones.
    for (DatabaseObject definition : _filtered(_fetchNormalFields(m_config.entity))) {
        const QString tag = rowTag(definition);
        if (!tag.isEmpty())
            row.cells << ZVRowComponent(_instantiateComponent(definition, tag));
    }
    for (const auto& [name, component] : namedSystemFieldComponents())
        row.cells << ZVRowComponent(component);
    for (const QPointer<QWidget>& item : m_config.suffixItems) {
        if (item)
            row.cells << ZVRowComponent(item);
    }
    row.key = tableRowKey();
    row.selected = m_config.selected;
    row.onSelectChanged = m_config.onSelectChanged;
    return row;
}

ZVDataGridRow ZVMetadataContainerState::_renderAsGrid()
{
    ZVDataGridRow row(m_config.entity.recordId());
    for (const QPointer<QWidget>& item : m_config.prefixItems) {
        if (!item)
            continue;
        // A grid row finds its cells by column name and not by position, so an extra item needs a
        // column of its own. The widget's class tells which one; a class without a column is
        // logged and gets no cell.
        if (qobject_cast<ZVResourceLockIcon*>(item))
            row.setCell(ZVDataGridRow::resourceLockIcon, ZVRowComponent(item));
        else
            qCWarning(lcZVMetadataContainer) << "Unhandled prefix item" << item->metaObject()->className();
    }
    for (const QPointer<QWidget>& item : m_config.suffixItems) {
        if (!item)
            continue;
        if (qobject_cast<ZVResourceLockIcon*>(item))
            row.setCell(ZVDataGridRow::resourceLockIcon, ZVRowComponent(item));
        else if (qobject_cast<ZVFolderChildItemsIndicator*>(item))
            row.setCell(ZVDataGridRow::folderChildItemsIndicator, ZVRowComponent(item));
        else if (qobject_cast<ZVItemInfoIcon*>(item))
            row.setCell(ZVDataGridRow::itemInfoIcon, ZVRowComponent(item));
        else if (qobject_cast<ZVFileContentIcon*>(item))
            row.setCell(ZVDataGridRow::fileContentIcon, ZVRowComponent(item));
        else
            qCWarning(lcZVMetadataContainer) << "Unhandled suffix item" << item->metaObject()->className();
    }
    for (DatabaseObject definition : _filtered(_fetchNormalFields(m_config.entity))) {
        const QString tag = rowTag(definition);
        if (!tag.isEmpty())
            row.setCell(definition.name(), ZVRowComponent(_instantiateComponent(definition, tag)));
    }
    for (const auto& [name, component] : namedSystemFieldComponents())
        row.setCell(name, ZVRowComponent(component));
    return row;
}

QWidget* ZVMetadataContainerState::rowWidget(const QList<ZVRowComponent>& cells) const
{
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("row"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // Field cells share the width; icons and the like keep their own.
    bool fields = false;
    for (const ZVRowComponent& cell : cells) {
        if (QWidget* widget = cell.widget()) {
            const bool field = dynamic_cast<IMetadataViewerComponent*>(widget) != nullptr
                || dynamic_cast<IMetadataEditorComponent*>(widget) != nullptr;
            fields = fields || field;
            // Stretch 1 lets the fields divide the free width among them, while 0 leaves an icon
            // at its own size.
            layout->addWidget(widget, field ? 1 : 0);
            widget->show();
        }
    }
    // With icons alone nothing would take the free width; the stretch at the end keeps them
    // together at the start of the row.
    if (!fields)
        layout->addStretch(1);
    return row;
}

QWidget* ZVMetadataContainerState::_renderAsTile()
{
    return _renderAsTileOrShop(false);
}

QWidget* ZVMetadataContainerState::_renderAsShop()
{
    return _renderAsTileOrShop(true);
}

QWidget* ZVMetadataContainerState::_renderAsTileOrShop(bool shop)
{
    static const QStringList orderButtons { QStringLiteral("ShopItemOrderButton"),
        QStringLiteral("ShopTrunkOrderButton") };
    const bool edit = m_config.mode == ZVMetadataContainerMode::edit;
    // In the shop, fields that the record does not carry are left out rather than crossed out.
    const auto dropped = [shop](QWidget* component) {
        // Tests the component that was made, since _instantiateComponent() decides on its own to
        // put the crossed-out box in place of a field. The widget has no parent yet, so it is
        // deleted here.
        if (!shop || !qobject_cast<ZVMetadataViewerSystemDummy*>(component))
            return false;
        delete component;
        return true;
    };
    // The fields draw their line at the top, so the column adds the one that closes the bottom.
    auto* column = new FieldColumn(m_config.withDividers ? FieldColumn::Border::bottom : FieldColumn::Border::none);
    for (DatabaseObject definition : _filtered(_fetchNormalFields(m_config.entity))) {
        const IMetadataType* type = InputTypes::instance().find(definition.inputType());
        if (!type)
            continue;
        QWidget* component = _instantiateComponent(definition, edit ? type->inputTagName() : type->viewerTagName());
        if (dropped(component))
            continue;
        ZVFormFieldOptions options;
        options.metadataDefinition = definition;
        options.validationReport = m_config.validationReport;
        options.disabled = recordInactive() || m_config.disabled;
        options.dividerLines = m_config.withDividers ? ZVFormFieldDividerLines::topOnly : ZVFormFieldDividerLines::none;
        // An order button in the shop stands without a label beside it, even when labels are on.
        options.showLabel = m_config.showLabels && !(shop && orderButtons.contains(definition.inputType()));
        options.vertical = shop;
        auto* field = new ZVFormField(translatedLabel(definition, QStringLiteral("label")), component, options);
        field->setObjectName(QStringLiteral("field_") + definition.name());
        column->add(field);
    }
    if (!edit && m_config.showSystemFields) {
        for (const auto& [name, component] : _systemFieldComponents()) {
            if (dropped(component))
                continue;
            ZVFormFieldOptions options;
            options.disabled = recordInactive() || m_config.disabled;
            options.dividerLines = ZVFormFieldDividerLines::topOnly;
            options.showLabel = m_config.showLabels;
            options.vertical = shop;
            auto* field = new ZVFormField(_systemFieldLabel(name), component, options);
            field->setObjectName(QStringLiteral("field_") + name);
            column->add(field);
        }
    }
    column->finish();
    return column;
}

QWidget* ZVMetadataContainerState::_renderAsOrderLine()
{
    if (m_config.mode == ZVMetadataContainerMode::edit)
        return _renderAsOrderLineEdit();
    return _renderAsOrderLineGeneric();
}

QWidget* ZVMetadataContainerState::_renderAsOrderLineGeneric(const QList<QWidget*>& children)
{
    ZVMetadataOrderLine::Options options;
    options.showRemoveButton = m_config.orderLineDeletable;
    options.disabled = m_config.disabled;
    // Read once for this build, unlike the callbacks below, which look up the present
    // configuration at each call.
    options.dutch = MelvaneText::of(m_container).isDutch();
    // The owner's callbacks of the moment, also after a new configuration that needed no rebuild.
    QPointer<ZVMetadataContainerState> self(this);
    options.onClick = [self](const QString& id) {
        if (self && self->m_config.onOrderLineClick)
            self->m_config.onOrderLineClick(id);
    };
    options.onRemove = [self](const QString& id) {
        if (self && self->m_config.onOrderLineRemove)
            self->m_config.onOrderLineRemove(id);
    };
    return new ZVMetadataOrderLine(m_config.entity, children, options);
}

qint64 ZVMetadataContainerState::_orderLineAmount(const QString& text)
{
    bool ok = false;
    // " 12 " gives 12. Empty text, letters or a number too large for 64 bits give 1, the same as
    // the minimum of the input, so the owner is always told a usable number while the user is
    // still typing.
    const qint64 amount = text.trimmed().toLongLong(&ok);
    return ok ? amount : 1;
}

QWidget* ZVMetadataContainerState::_renderAsOrderLineEdit()
{
    QPointer<ZVMetadataContainerState> self(this);
    ZVIntegerInput::Options options;
    options.defaultValue = QString::number(m_config.entity.getInteger(QStringLiteral("count")));
    options.label = [] { return QStringLiteral("label"); };
    options.hint = [] { return QStringLiteral("hint"); };
    options.withSteppers = true;
    options.minimum = 1;
    // The id is copied at build time. That holds, because a changed record in an order line makes
    // didUpdateWidget() build the line again.
    options.onChanged = [self, id = m_config.entity.recordId()](const QString& text) {
        if (self && self->m_config.onOrderLineAmountChanged)
            self->m_config.onOrderLineAmountChanged(id, _orderLineAmount(text));
    };
    auto* amount = new ZVIntegerInput(options);
    amount->setObjectName(QStringLiteral("amount"));
    // A count of many digits, as the shop may order, widens the box rather than pushing its steps out of it.
    amount->setFixedWidth(std::max(120, amount->sizeHint().width()));
    return _renderAsOrderLineGeneric({ amount });
}

// Components

QString ZVMetadataContainerState::_generateMetadataEditorInstance(const QString& name)
{
    // The counter goes up with each editor made, so no two editors of this state share a key, not
    // even the old and the new one of a field: after "title#4" a rebuild may give "title#9".
    return name + QStringLiteral("#") + QString::number(++m_keyCounter);
}

MetadataEditorValueChanged ZVMetadataContainerState::trackedValueChanged(const QString& name)
{
    QPointer<ZVMetadataContainerState> self(this);
    return [self, name](IMetadataEditorComponent* component, IMetadataEditorState* state) {
        if (!self)
            return;
        // Marked before the owner is told, because the owner may answer with a new configuration
        // that clears the marks; set afterwards, the mark would outlive that. The owner's callback
        // is looked up at the time of the change, so a replaced one is used at once.
        self->m_touched.insert(name);
        if (self->m_config.onValueChanged)
            self->m_config.onValueChanged(component, state);
    };
}

QWidget* ZVMetadataContainerState::notImplementedLabel(const QString& tag, const QString& detail) const
{
    // The label stands where a field or the whole content could not be made, so the gap can be
    // seen with its tag and view type. The same text serves as tooltip for when the space is too
    // narrow.
    const QString text = QStringLiteral("Not implemented yet (1): ") + tag + QStringLiteral("(")
        + viewTypeName(m_config.viewtype) + QStringLiteral(")") + (detail.isEmpty() ? QString() : u' ' + detail);
    ZVLabelOptions options;
    options.style.color = kNotImplementedColor;
    options.tooltip = [text] { return text; };
    auto* label = new ZVLabel([text] { return text; }, ZVMetadataViewer::labelViewType(m_config.viewtype), options);
    label->setObjectName(QStringLiteral("notImplemented"));
    return label;
}

QStringList ZVMetadataContainerState::formulaFields(QStringList (FormulaProvider::*fields)(const QString&)) const
{
    MelvaneProviders* set = providers();
    if (!set || !set->formulaProvider)
        return {};
    try {
        // Calls whichever list the caller chose through the member pointer. A provider that is
        // absent or throws gives an empty list, so the form then works as if no field were
        // computed.
        return (*set->formulaProvider.*fields)(m_config.rootFolder);
    } catch (const std::exception&) {
        return {};
    }
}

QStringList ZVMetadataContainerState::formulaTargets() const
{
    return formulaFields(&FormulaProvider::generatedTargetFields);
}

bool ZVMetadataContainerState::_isHiddenByVisibilityProvider(
    const QString& fieldName, const DatabaseObject& record, const QString& tag) const
{
    if (!m_config.useVisibilityProvider)
        return false;
    // Outside a form, visibility rules count only for the crossed-out box. The table passes that
    // tag on purpose to get an answer for its cells.
    if (tag != kDummyTag && m_config.viewtype != ViewType::form)
        return false;
    MelvaneProviders* set = providers();
    if (!set || !set->visibilityProvider)
        return false;
    try {
        // A rule that fails leaves the field visible, so an error in the rules cannot take a field
        // away from the user.
        return set->visibilityProvider->doCalculateVisibility(fieldName, record, m_config.rootFolder);
    } catch (const std::exception&) {
        return false;
    }
}

QWidget* ZVMetadataContainerState::_instantiateComponent(DatabaseObject definition, QString tag)
{
    const QString name = definition.name();
    const DatabaseObject& record = m_config.entity;
    // A table cell cannot disappear without shifting the columns, so a field hidden by a rule is
    // crossed out instead.
    if (m_config.viewtype == ViewType::table && m_config.useVisibilityProvider && isFileOutsideSystemFolders()
        && _isHiddenByVisibilityProvider(name, record, kDummyTag))
        tag = kDummyTag;
    static const QStringList connectedClasses { QStringLiteral("User"), QStringLiteral("File"),
        QStringLiteral("Folder"), QStringLiteral("ShopCartItem") };
    // For records of these classes, a definition the record does not list is shown crossed out in
    // view mode. Records of other classes show the viewer, and editors are made in any case.
    if (m_config.mode == ZVMetadataContainerMode::view
        && !RecordReads::metadataDefinitions(record).contains(definition.recordId())
        && connectedClasses.contains(record.klass()))
        tag = kDummyTag;
    const auto* widgets = ServiceRegistry::find<ZVWidgetFactory>();
    const ZVWidgetFactory fallback;
    // Without a registered factory a local one answers, so the lookup needs no separate path. A
    // tag that neither knows ends in the "not implemented" label.
    const std::optional<ZVWidgetFactory::Creator> creator = (widgets ? widgets : &fallback)->factory(tag);
    if (!creator)
        return notImplementedLabel(tag);
    // Worked out after the tag is final. For a crossed-out box this flag also chooses the tooltip:
    // not visible when hidden, not connected otherwise.
    const bool hidden = isFileOutsideSystemFolders() && _isHiddenByVisibilityProvider(name, record, tag);
    bool disabled = m_config.disabled;
    if (!disabled) {
        // The target of a formula cannot be typed in, because its value is computed. In a system
        // folder formulas do not apply, so the field stays open there.
        disabled = m_config.disabledFields.contains(name)
            || (isFileOutsideSystemFolders() && formulaTargets().contains(name));
    }
    const bool edit = m_config.mode == ZVMetadataContainerMode::edit;
    MetadataEditorParameters parameters;
    parameters.setId(name);
    QString key;
    if (edit) {
        key = _generateMetadataEditorInstance(name);
    } else {
        // The address of the list stands for its identity: another history list gives another key,
        // so reusedComponent() turns the old viewer down. Without a history the part is 0.
        const quintptr history = m_config.historyDiff ? quintptr(m_config.historyDiff.get()) : 0;
        key = name + u'_' + definition.recordId() + u'_' + QString::number(history);
    }
    parameters.setKey(key);
    parameters.setViewtype(m_config.viewtype);
    parameters.setHidden(hidden);
    parameters.setDisabled(disabled);
    parameters.setEntity(record);
    parameters.setMetadataDefinition(definition);
    if (edit)
        parameters.setOnValueChanged(trackedValueChanged(name));
    // A client-side definition may bring the suggestions of its text input.
    if (edit && definition[QStringLiteral("suggestionsCallback")].isCustom())
        parameters.setSuggestionsCallback(
            definition[QStringLiteral("suggestionsCallback")].toCustom().value<SuggestionsCallback>());
    parameters.setContainer(this);
    const JsonObjectV2 map = MetadataComponents::asParameters(parameters.toMap());
    // After the parameters are complete, since a reused viewer has to take exactly what a new one
    // would get.
    if (!edit && !m_container) {
        if (QWidget* reused = reusedComponent(name, tag, key, map))
            return reused;
    }
    QWidget* component = nullptr;
    try {
        component = (*creator)(key, map);
    } catch (const std::exception& error) {
        qCWarning(lcZVMetadataContainer).noquote() << tag << error.what();
        return notImplementedLabel(tag, QString::fromUtf8(error.what()));
    }
    if (!component)
        return notImplementedLabel(tag);
    if (edit) {
        // A name is added to the order once, while the insertion below lets the last editor made
        // for a name take the place of an earlier one.
        if (!m_editorKeys.contains(name))
            m_editorOrder << name;
        m_editorKeys.insert(name, component);
    } else {
        keepRowComponent(name, tag, component);
    }
    return component;
}

// The counterpart of _instantiateComponent() for fields that have no stored definition. It returns
// null where the other makes a label, and its callers then leave the field out.
QWidget* ZVMetadataContainerState::_instantiateSystemComponent(const QString& name, const QString& tag)
{
    const auto* widgets = ServiceRegistry::find<ZVWidgetFactory>();
    if (!widgets || !widgets->_contains(tag))
        return nullptr;
    const std::optional<ZVWidgetFactory::Creator> creator = widgets->factory(tag);
    const bool edit = m_config.mode == ZVMetadataContainerMode::edit;
    MetadataEditorParameters parameters;
    parameters.setId(name);
    QString key;
    if (edit) {
        key = _generateMetadataEditorInstance(name);
        parameters.setKey(key);
        parameters.setViewtype(m_config.viewtype);
        // Visibility and formula rules are asked in edit mode only; a system viewer depends on the
        // container's disabled setting alone.
        parameters.setHidden(isFileOutsideSystemFolders() && _isHiddenByVisibilityProvider(name, m_config.entity, tag));
        parameters.setDisabled(m_config.disabled || m_config.disabledFields.contains(name)
            || (isFileOutsideSystemFolders() && formulaTargets().contains(name)));
        parameters.setEntity(m_config.entity);
        parameters.setMetadataDefinition(DatabaseObject());
        parameters.setOnValueChanged(trackedValueChanged(name));
        parameters.setContainer(this);
    } else {
        // The component's key is the bare name, so the viewer of the same column can be reused for
        // the next record. The key among the parameters does contain the record's id.
        key = name;
        parameters.setKey(name + u'_' + m_config.entity.recordId());
        parameters.setViewtype(m_config.viewtype);
        parameters.setEntity(m_config.entity);
        // A viewer finds its field through the definition's name, so it gets a definition that
        // holds just that.
        DatabaseObject definition;
        definition.setName(name);
        parameters.setMetadataDefinition(definition);
        parameters.setDisabled(m_config.disabled);
    }
    const JsonObjectV2 map = MetadataComponents::asParameters(parameters.toMap());
    if (!edit && !m_container) {
        if (QWidget* reused = reusedComponent(name, tag, key, map))
            return reused;
    }
    QWidget* component = nullptr;
    try {
        component = (*creator)(key, map);
    } catch (const std::exception& error) {
        qCWarning(lcZVMetadataContainer).noquote() << tag << error.what();
        return nullptr;
    }
    if (component && edit) {
        if (!m_editorKeys.contains(name))
            m_editorOrder << name;
        m_editorKeys.insert(name, component);
    } else if (!edit) {
        keepRowComponent(name, tag, component);
    }
    return component;
}

QString ZVMetadataContainerState::_translateSystemField(const QString& name) const
{
    return _systemFieldLabel(name)();
}

std::function<QString()> ZVMetadataContainerState::_systemFieldLabel(const QString& name) const
{
    // Read when drawn, so that it follows a change of language.
    return [container = m_container, name] {
        return systemFieldTitle(name, container && MelvaneText::of(container).isDutch());
    };
}

std::optional<ZVFormFieldDecoration> ZVMetadataContainerState::_generateFieldDecoration(
    const DatabaseObject& definition, ZVFormFieldDividerLines lines) const
{
    const auto* info = m_container ? ZVProvider<ZVFormFieldInfoModel>::maybeOf(m_container) : nullptr;
    // Marks need room in the data column, taken as 450 wide when no layout information is given.
    // They are also left out in system folders, where the rules do not apply.
    if ((info ? info->dataWidth : 450.0) <= 0 || !isFileOutsideSystemFolders())
        return std::nullopt;
    MelvaneProviders* set = providers();
    if (!set)
        return std::nullopt;
    const QString name = definition.name();
    const QString& root = m_config.rootFolder;
    ZVFormFieldDecoration decoration;
    decoration.dividerLines = lines;
    try {
        if (set->formulaProvider) {
            decoration.isFormulaSource = set->formulaProvider->formulaSourceFields(root).contains(name);
            decoration.isFormulaTarget = set->formulaProvider->generatedTargetFields(root).contains(name);
        }
        if (m_config.useVisibilityProvider && set->visibilityProvider) {
            decoration.isVisibilitySource = set->visibilityProvider->isVisibilitySource(name, root);
            // A field that is both source and target of visibility rules is marked as source only.
            // For formulas both marks can stand together.
            decoration.isVisibilityTarget
                = !decoration.isVisibilitySource && set->visibilityProvider->isVisibilityTarget(name, root);
        }
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A field without any role gets no decoration object at all, rather than one without marks.
    if (!decoration.isFormulaSource && !decoration.isFormulaTarget && !decoration.isVisibilitySource
        && !decoration.isVisibilityTarget)
        return std::nullopt;
    const QPalette palette = m_container ? m_container->palette() : QApplication::palette();
    decoration.formulaColor = palette.color(QPalette::Link);
    decoration.visibilityColor = palette.color(QPalette::Highlight);
    return decoration;
}

// Formulas, visibility and validation

void ZVMetadataContainerState::doUpdateFormulaTargets(const DatabaseObject& record)
{
    // Writes computed values into the editors that exist, covering both the pure targets and the
    // computed fields a user may edit. ZVLateFormulaResults::take() comes here with the form's own
    // values plus one answer, so the other fields compare equal and stay as they are.
    if (!isFileOutsideSystemFolders())
        return;
    for (const QString& name : formulaTargets() + formulaFields(&FormulaProvider::editableComputedFields)) {
        IMetadataEditorState* editor = getEditor(name);
        if (!editor)
            continue;
        // The guard is inside the loop, so an editor that rejects its value does not keep the
        // remaining targets from being updated.
        try {
            if (!(editor->getValue() == record[name])) {
                editor->setValue(record[name]);
                // Computed from what the user typed, it survives a rebuild as the typed value does.
                m_touched.insert(name);
            }
        } catch (const std::exception& error) {
            qCWarning(lcZVMetadataContainer).noquote() << name << error.what();
        }
    }
}

void ZVMetadataContainerState::doUpdateVisibilityTargets()
{
    // Rules have to see what the user has typed, so the editors are asked as soon as there are
    // any. Before the first build, or in view mode, the entity has to do.
    const DatabaseObject values = m_editorKeys.isEmpty() ? m_config.entity : fetchData();
    if (m_config.viewtype != ViewType::form || !isFileOutsideSystemFolders())
        return;
    const auto* registered = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!registered)
        return;
    MelvaneProviders* set = providers();
    for (const QString& id : RecordReads::metadataDefinitions(m_config.entity)) {
        const std::optional<DatabaseObject> definition = registered->fetchMutable(id);
        if (!definition)
            continue;
        const QString name = definition->name();
        // Visible is the starting point: without a provider, or when its rule throws, the field is
        // shown.
        bool hidden = false;
        if (m_config.useVisibilityProvider && set && set->visibilityProvider) {
            try {
                hidden = set->visibilityProvider->doCalculateVisibility(name, values, m_config.rootFolder);
            } catch (const std::exception& error) {
                qCWarning(lcZVMetadataContainer).noquote() << name << error.what();
            }
        }
        // An existing flag is changed and not replaced, because the frames hold a pointer to it.
        // This is how a field appears or disappears without a rebuild.
        if (ZVValueModel* flag = m_hiddenFields.value(name))
            flag->setValue(hidden);
        else
            m_hiddenFields.insert(name, new ZVValueModel(hidden, this));
    }
    // A field that was just hidden moves its finding to the box above the form, and one that
    // appears takes it back.
    showOffFormFindings(*this, m_container);
}

void ZVMetadataContainerState::_updateValidationReportTargets()
{
    if (m_config.viewtype != ViewType::form)
        return;
    QStringList names;
    if (const auto* registered = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        for (const QString& id : RecordReads::metadataDefinitions(m_config.entity)) {
            if (const auto definition = registered->fetch(id))
                names << definition->name();
        }
    }
    for (const DatabaseObject& fake : m_config.fakeMetadataDefinitions)
        names << fake.name();
    // Each known name gets a note, also one whose field is not in the form. The note receives the
    // whole report, or an empty object without one, which makes options fall back to m_config.
    for (const QString& name : std::as_const(names)) {
        if (!m_validationReports.contains(name)) {
            m_validationReports.insert(name, new ZVValueModel(JsonValue(JsonObjectV2()), this));
            m_validationOrder << name;
        }
        m_validationReports.value(name)->setValue(
            m_config.validationReport ? JsonValue(*m_config.validationReport) : JsonValue(JsonObjectV2()));
    }
    showOffFormFindings(*this, m_container);
}

// Takes a new report into a standing form without rebuilding it. Only the notes of fields whose
// message is, or was, shown are touched.
void ZVMetadataContainerState::doUpdateValidationReport(const JsonObjectV2& report)
{
    m_validationReportModel->setReport(report);
    // A field without a note of its own shows the report it was built with: from now on that is this one.
    const JsonObjectV2 builtWith = m_config.validationReport.value_or(JsonObjectV2());
    // Replaced before the loop, because a changed note makes its frame ask for its options again,
    // and those read this report when the note is empty.
    m_config.validationReport = report;
    MetadataDefinitionsStore* store = metadataDefinitionsStore();
    for (const QString& name : std::as_const(m_validationOrder)) {
        ZVValueModel* note = m_validationReports.value(name);
        const std::optional<DatabaseObject> definition = store ? store->fetchByName(name) : std::nullopt;
        // Caller-made fields are not in the store, so it cannot be told here whether the report
        // concerns them; they get it as a whole.
        if (!definition) {
            note->setValue(JsonValue(report));
            continue;
        }
        // Three cases. A field with a message gets the report. A field whose note still holds an
        // earlier report is emptied. A field with an empty note that was built with a message in
        // the old report has no value to change, so its listeners are told directly and read the
        // new report. For any other field nothing happens.
        if (!ZVValidationErrorMessageMixin::fetchErrorMessage(report, *definition).isEmpty())
            note->setValue(JsonValue(report));
        else if (note->value().toObject().isNotEmpty())
            note->setValue(JsonValue(JsonObjectV2()));
        else if (!ZVValidationErrorMessageMixin::fetchErrorMessage(builtWith, *definition).isEmpty())
            note->notifyListeners();
    }
    showOffFormFindings(*this, m_container);
}
