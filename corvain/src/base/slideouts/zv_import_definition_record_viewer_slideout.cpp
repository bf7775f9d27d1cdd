/*
 * Shows one import definition in view mode and keeps it current. The launch payload is resolved to
 * a record, unfolded into the record proper and a list of fields, and drawn by build() as a
 * metadata form with field cards. Two subscriptions drive it later: a change in the definitions
 * store redraws from the held record, while a stored record with the same id is fetched again,
 * unfolded and then redrawn. build() reads only what is already held, so _record and _fields have
 * to be replaced before it runs.
 */
#include "base/slideouts/zv_import_definition_record_viewer_slideout.h"

#include "base/slideouts/widgets/zv_import_definition_body.h"
#include "base/slideouts/widgets/zv_import_definition_document.h"
#include "base/slideouts/widgets/zv_import_definition_field.h"
#include "base/slideouts/widgets/zv_import_definition_metadata.h"
#include "core/flux/import_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/vo/record_reads.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/slideout/zv_slideout_scaffold.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <pkg_widgets/misc/zv_delayed_builder.h>

#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVImportDefinitionRecordViewerSlideout, "ZVImportDefinitionRecordViewerSlideout", QtWarningMsg)

using Document = ZVImportDefinitionDocument;

// The key is not used. The panel comes back without a parent, so the caller has to give it one or
// delete it.
ZVImportDefinitionRecordViewerSlideout* ZVImportDefinitionRecordViewerSlideout::create(
    const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVImportDefinitionRecordViewerSlideout(parameters);
}

ZVImportDefinitionRecordViewerSlideout::ZVImportDefinitionRecordViewerSlideout(
    const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(parameters)
{
    setObjectName(QStringLiteral("ZVImportDefinitionRecordViewerSlideout"));
    trace("initState");
    if (m_parameters) {
        _updateRecord(payload());
    } else {
        // With no parameters there is no payload to read, so an otherwise empty record marked
        // active is drawn.
        _record.put(QStringLiteral("active"), 1);
    }
    _datastore = ServiceRegistry::find<ImportDefinitionsStore>();
    if (_datastore) {
        // Subscribed before m_body is made: a notification that came in between would end at the
        // check at the top of build().
        m_storeWatch = _datastore->listen([this](ZVStore*) { build(); });
        if (RecordStore* records = _datastore->recordStore())
            _messageSubscription = records->actions.store.listen(
                this, [this](const DatabaseObject& record) { _ON_RecordUpdated(record); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_body = new QWidget;
    auto* column = new QVBoxLayout(m_body);
    column->setContentsMargins(0, 0, 0, 0);
    auto* close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    close->setObjectName(QStringLiteral("closeButton"));
    // Takes the spare width, which pushes the close button to the end of the footer.
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    m_frame = new ZVSlideoutScaffold({ .componentId = id(),
        .modal = modal(),
        .isLoading = false,
        .fullWidth = fullWidth(),
        .scrollable = true,
        .padded = true,
        .animated = true,
        .content = m_body,
        .footer = { gap, close } });
    layout->addWidget(m_frame);
    build();
}

ZVImportDefinitionRecordViewerSlideout::~ZVImportDefinitionRecordViewerSlideout()
{
    // Both callbacks hold this, so they are cut off before the members they use are destroyed.
    m_storeWatch.cancel();
    _messageSubscription.cancel();
}

void ZVImportDefinitionRecordViewerSlideout::trace(const char* method) const
{
    qCInfo(lcZVImportDefinitionRecordViewerSlideout).noquote()
        << QStringLiteral("ZVImportDefinitionRecordViewerSlideout.") + QLatin1String(method);
}

QString ZVImportDefinitionRecordViewerSlideout::id() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

bool ZVImportDefinitionRecordViewerSlideout::modal() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
}

bool ZVImportDefinitionRecordViewerSlideout::fullWidth() const
{
    return m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
}

// The payload text is either a record id, looked up in the record store, or the record itself as
// text. An id that is not cached, or a missing payload, leaves an empty record, which still passes
// through attachDefinitions().
DatabaseObject ZVImportDefinitionRecordViewerSlideout::payload() const
{
    DatabaseObject record;
    const QString text = m_parameters ? m_parameters->getString(QStringLiteral("payload")) : QString();
    if (DatabaseObject::isRecordId(text)) {
        auto* records = ServiceRegistry::find<RecordStore>();
        // Cloned because attachDefinitions() below works on the record, and the cached one has to
        // stay as stored.
        if (const std::optional<DatabaseObject> cached = records ? records->fetch(text) : std::nullopt)
            record = DatabaseObject(*cached).clone();
    } else if (!text.isEmpty()) {
        record = RecordReads::fromText(text);
    }
    Document::attachDefinitions(record, { QStringLiteral("active"), QStringLiteral("name") });
    return record;
}

// _record and _fields come from one unfolding and are replaced together, so the form and the cards
// show the same version.
void ZVImportDefinitionRecordViewerSlideout::_updateRecord(const DatabaseObject& record)
{
    trace("_updateRecord");
    Document::Unfolded unfolded = Document::unfold(record, Document::Repair::typeOnly);
    _record = unfolded.record;
    _fields = unfolded.fields;
}

void ZVImportDefinitionRecordViewerSlideout::_ON_RecordUpdated(const DatabaseObject& stored)
{
    // An empty id is turned away first: a panel whose record has no id would otherwise match a
    // stored record that has none either.
    if (stored.recordId().isEmpty() || stored.recordId() != _record.recordId() || !_datastore)
        return;
    trace("_ON_RecordUpdated");
    // The definitions store's own copy is drawn, not the record that came with the message; if
    // that store does not hold it, the panel stays as it is.
    const std::optional<DatabaseObject> current = _datastore->fetch(stored.recordId());
    if (!current)
        return;
    DatabaseObject copy = DatabaseObject(*current).clone();
    Document::attachDefinitions(copy, { QStringLiteral("active"), QStringLiteral("name") });
    _updateRecord(copy);
    ++m_refreshes;
    build();
}

QList<ZVImportDefinitionField*> ZVImportDefinitionRecordViewerSlideout::cards() const
{
    return ZVImportDefinitionField::cardsOf(m_fieldList);
}

void ZVImportDefinitionRecordViewerSlideout::build()
{
    if (!m_body)
        return;
    // Built anew every time, so no card of an earlier version stays.
    if (m_content)
        m_content->deleteLater();
    m_settings = new ZVImportDefinitionMetadata({ .mode = ZVMetadataContainerMode::view,
        .record = _record,
        .validationReport = _validationReport,
        .onValueChanged = {},
        .locked = false });
    // Captured by value below, so a card made after build() has returned still has it.
    const bool disabled = _record.isNotActive();
    auto* list = ZVImportDefinitionField::delayedList(
        _fields,
        [disabled](const JsonObjectV2& field) {
            return new ZVImportDefinitionField(
                { .mode = ZVMetadataContainerMode::view, .field = field, .disabled = disabled });
        },
        {}, 10);
    list->setObjectName(QStringLiteral("fieldList"));
    m_fieldList = list;
    auto* content = new ZVImportDefinitionBody(m_settings, list);
    m_content = content;
    m_body->layout()->addWidget(content);
}

void ZVImportDefinitionRecordViewerSlideout::_ON_CloseClick()
{
    trace("_ON_CloseClick");
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(id());
}
