/*
 * Assembles the panel in a fixed order: it reads the record from the parameters, hangs the shared
 * models on the panel, then puts the scaffold and the editor below them. The editor and its form
 * reach those models by walking up the parent chain instead of being handed them. Closing runs the
 * other way: the editor calls _ON_Close, which announces the stop on the application's event bus,
 * and the destructor releases the lock.
 */
#include "widgets/plumetta/zv_file_record_editor_pdf_template_slideout.h"

#include "base/slideouts/first_field_keys.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_database_object_model.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "widgets/plumetta/zv_plumetta_metadata_form.h"
#include "widgets/plumetta/zv_plumetta_record_editor.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_state_management/zv_provider.h"

#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVFileRecordEditorPdfTemplateSlideout, "ZVFileRecordEditorPdfTemplateSlideout")

ZVFileRecordEditorPdfTemplateSlideout::ZVFileRecordEditorPdfTemplateSlideout(
    std::optional<JsonObjectV2> parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("pdfTemplateSlideout"));
    const DatabaseObject record = payload();
    m_lockedId = record.recordId();
    // The providers are made with this panel as their parent, before any child widget, so that a
    // lookup such as the metadata form's maybeOf finds them from below. The bus is also kept in
    // m_bus for the accessor.
    m_bus = (new ZVProvider<PlumettaEventBus>(this, [](QObject*) { return new PlumettaEventBus; }))->value();
    new ZVProvider<ZVRecordIdModel>(this, [id = m_lockedId](QObject*) { return new ZVRecordIdModel(id); });
    new ZVProvider<ZVFormFieldInfoModel>(this, [](QObject*) { return new ZVFormFieldInfoModel(338, 150); });
    new ZVProvider<ZVValidationReportModel>(this, [](QObject*) { return new ZVValidationReportModel; });
    // The lambda captures its own DatabaseObject, so it does not depend on the constructor's local
    // variable still being there when it runs.
    new ZVProvider<ZVDatabaseObjectModel>(
        this, [record](QObject*) { return ZVDatabaseObjectModel::fromDatabaseObject(record); });

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    ZVSlideoutScaffold::Config config;
    // Without parameters the panel gets an empty component id and is neither modal nor full width.
    config.componentId = m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
    config.modal = m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
    config.fullWidth = m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
    config.content = content;
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_scaffold = new ZVSlideoutScaffold(config, this);
    layout->addWidget(m_scaffold);
    m_editor = new ZVPlumettaRecordEditor([this] { _ON_Close(); }, content);
    contentLayout->addWidget(m_editor);
    // The canvas and its tools stand before the form; the form's fields come once its record is read.
    if (auto* form = m_editor->findChild<ZVPlumettaMetadataForm*>()) {
        FirstFieldKeys* keys = FirstFieldKeys::install(m_scaffold, form);
        connect(form, &ZVPlumettaMetadataForm::built, keys, &FirstFieldKeys::formChanged);
    }
}

ZVFileRecordEditorPdfTemplateSlideout::~ZVFileRecordEditorPdfTemplateSlideout()
{
    // The opener locked the file; its lock goes with the panel, whatever the outcome. The answer is not awaited.
    const DatabaseObject record = payload();
    RecordPanels::unlock(record.klass(), record.recordId());
}

QWidget* ZVFileRecordEditorPdfTemplateSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileRecordEditorPdfTemplateSlideout(parameters);
}

// Three cases. No parameters give an empty record. A payload that is a record id is looked up in
// the record store's cache, and gives an empty record when the store or the entry is absent;
// nothing is requested from the server here. Any other text is parsed as the record's JSON. The id
// case must be tested first, because an id is not JSON.
DatabaseObject ZVFileRecordEditorPdfTemplateSlideout::payload() const
{
    DatabaseObject record;
    if (!m_parameters)
        return record;
    const QString text = m_parameters->getString(QStringLiteral("payload"));
    if (DatabaseObject::isRecordId(text)) {
        if (auto* records = ServiceRegistry::find<RecordStore>()) {
            if (const auto cached = records->fetch(text))
                return *cached;
        }
        return record;
    }
    return DatabaseObject::fromJsonString(text);
}

// Does not delete the panel itself: it only fires the stop event with the component id. Without a
// LocalEventBus nothing happens beyond the log line.
void ZVFileRecordEditorPdfTemplateSlideout::_ON_Close()
{
    qCInfo(lcZVFileRecordEditorPdfTemplateSlideout) << "_ON_Close";
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(
            m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString());
}

// Must run before the factory is asked for this tag, since the creator is known to it only from
// here on.
void registerPlumettaComponentTags()
{
    ZVWidgetFactory::registerCreators({
        { ZVFileRecordEditorPdfTemplateSlideout::tag, &ZVFileRecordEditorPdfTemplateSlideout::create },
    });
}
