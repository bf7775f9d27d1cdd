/*
 * Opens one file record in a tab of its own, showing either its content or its record data in a
 * side panel. payload() turns the launch text into a record, the subclass looks up a panel creator
 * by tag and hands the new panel to showPanel(). Panel and page can become ready in either order:
 * place() joins them once both exist and is tried again from renderBody() and on show and parent
 * changes. The content viewer first asks the server whether the file exists and goes on in
 * answered(), while the record viewer makes its panel in the constructor.
 */
#include "base/applications/zv_file_content_viewer_app.h"

#include "base/applications/zv_file_system_app.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/models/zv_user_model.h"
#include "core/util/file_types.h"
#include "core/vo/record_reads.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_widgets/display/direction_controls.h"

#include <QEvent>
#include <QLabel>
#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVFileContentViewerApp, "ZVFileContentViewerApp")
Q_LOGGING_CATEGORY(lcZVFileRecordViewerApp, "ZVFileRecordViewerApp")

namespace {

// Both tags are registered by this initialiser during static initialisation; the value itself only
// gives the call a place to run.
const bool zvFileContentViewerAppRegistered = [] {
    ZVWidgetFactory::registerCreators({
        { ZVFileContentViewerApp::tag,
            [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
                return ZVFileContentViewerApp::create(key, parameters);
            } },
        { ZVFileRecordViewerApp::tag,
            [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
                return ZVFileRecordViewerApp::create(key, parameters);
            } },
    });
    return true;
}();

// The launch parameters of the panel a one-file application shows.
JsonObjectV2 panelParameters(const QString& componentId, const QString& payload, bool fullWidth)
{
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), componentId);
    parameters.put(QStringLiteral("payload"), payload);
    parameters.put(QStringLiteral("modal"), false);
    parameters.put(QStringLiteral("fullWidth"), fullWidth);
    parameters.put(QStringLiteral("ignorePayload"), false);
    parameters.put(QStringLiteral("withAnimation"), false);
    parameters.put(QStringLiteral("withApplicationTheme"), true);
    return parameters;
}

} // namespace

// ---- shared

ZVOneFileApp::ZVOneFileApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVScaffoldedApplication(key, std::move(parameters), parent)
{ }

QString ZVOneFileApp::payloadText() const
{
    return parameters() ? parameters()->getString(QStringLiteral("payload")) : QString();
}

// Without parameters the result is an empty record. A plain record id yields the cached record, or
// an empty one when the cache does not hold it, so the same call can give more once the record is
// cached. Other text is parsed as a record, and the system definitions are added last in both
// cases.
DatabaseObject ZVOneFileApp::payload() const
{
    DatabaseObject record;
    if (!parameters())
        return record;
    const QString text = payloadText();
    auto* records = ServiceRegistry::find<RecordStore>();
    if (DatabaseObject::isRecordId(text)) {
        if (const std::optional<DatabaseObject> cached = records ? records->fetch(text) : std::nullopt)
            record = *cached;
    } else {
        record = RecordReads::fromText(text);
        // A reference to one version ({"@rid", "@version"}) takes the rest of the record from the cache.
        const QString rid = record.recordId();
        // A missing "name" is the sign that the text is a bare reference. A record that brings its
        // own name is taken as it stands, without a look in the cache.
        const std::optional<DatabaseObject> cached
            = records && DatabaseObject::isRecordId(rid) && !record.containsKey(QStringLiteral("name"))
            ? records->fetch(rid)
            : std::nullopt;
        if (cached) {
            // The keys of the text are put over the cached ones, so they win: a reference to
            // version 4 of a record cached at version 7 gives the cached name and other fields
            // with version 4.
            DatabaseObject merged = DatabaseObject(*cached).clone();
            for (const QString& key : record.keys())
                merged.put(key, record[key]);
            record = merged;
        }
    }
    return withSystemDefinitions(record);
}

// A definition is added when the store knows it by name, it has a record id and that id is not
// listed yet, so passing a result through again adds nothing. Without a store the copy comes back
// unchanged.
DatabaseObject ZVOneFileApp::withSystemDefinitions(const DatabaseObject& record)
{
    // A copy: the cache keeps the record as the server sent it.
    DatabaseObject copy = DatabaseObject(record).clone();
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!definitions)
        return copy;
    QStringList ids = copy.metadataDefinitions();
    bool added = false;
    for (const QString& name : { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey") }) {
        const std::optional<DatabaseObject> definition = definitions->fetchByName(name);
        if (definition && !definition->recordId().isEmpty() && !ids.contains(definition->recordId())) {
            ids << definition->recordId();
            added = true;
        }
    }
    // A record that lacks none of the definitions keeps its "metadataDefinitions" exactly as it
    // was.
    if (added)
        copy.put(QStringLiteral("metadataDefinitions"), textListValue(ids));
    return copy;
}

std::function<QString()> ZVOneFileApp::caption(QWidget* context) const
{
    // The returned function can outlive the application and the context widget, so both are held
    // by guarded pointers. The payload is read at each call, which lets the caption follow a
    // record that reaches the cache later.
    QPointer<const ZVOneFileApp> self(this);
    QPointer<QWidget> where(context);
    return [self, where] {
        QString caption = pick(where ? where.data() : nullptr, QStringLiteral("File '"), QStringLiteral("Bestand '"));
        caption += self ? DirectionControls::madeVisible(self->payload().name()) : QStringLiteral("--");
        caption += QStringLiteral("'");
        return caption;
    };
}

QWidget* ZVOneFileApp::renderBody()
{
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("oneFilePage"));
    page->setAutoFillBackground(true);
    QPalette p = page->palette();
    p.setColor(QPalette::Window, QColor(0xFFFAFAFA));
    page->setPalette(p);
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(20, 20, 20, 20);
    m_page = page;
    // place() does nothing while body() is null, and the page is only being returned here. Queued,
    // the call runs after this function has ended and picks up a panel that was made before the
    // page.
    QMetaObject::invokeMethod(this, [this] { place(); }, Qt::QueuedConnection);
    return page;
}

// Can be called before the page exists; the panel then waits in m_panel. Clearing m_placed lets a
// later panel be placed after an earlier one.
void ZVOneFileApp::showPanel(QWidget* panel)
{
    m_panel = panel;
    m_placed = false;
    place();
}

void ZVOneFileApp::showMessage(const QString& text)
{
    if (!m_message) {
        m_message = new QLabel;
        m_message->setObjectName(QStringLiteral("oneFileMessage"));
        m_message->setTextFormat(Qt::PlainText);
        m_message->setWordWrap(true);
        m_message->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    }
    m_message->setText(text);
    // The label is made once and reused, so the parent check keeps it from being added to the
    // layout again when the text changes.
    if (m_page && m_message->parentWidget() != m_page)
        m_page->layout()->addWidget(m_message);
}

bool ZVOneFileApp::event(QEvent* event)
{
    // The base class handles the event first, so place() looks at the frame and body as that
    // handling left them.
    const bool result = ZVScaffoldedApplication::event(event);
    if (event->type() == QEvent::Show || event->type() == QEvent::ParentChange)
        place();
    return result;
}

void ZVOneFileApp::place()
{
    if (m_placed || !m_panel || !body())
        return;
    // Set before the panel is handed over: reparenting and showing widgets can raise events that
    // lead back into place(), which then returns at once.
    m_placed = true;
    if (scaffold()) {
        scaffold()->setSlideout(m_panel);
        return;
    }
    // Without the window's frame (a page of its own) the panel fills the page.
    if (m_page)
        m_page->layout()->addWidget(m_panel);
}

// ---- content viewer

ZVFileContentViewerApp::ZVFileContentViewerApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVOneFileApp(key, std::move(parameters), parent)
{
    setObjectName(QStringLiteral("fileContentViewerApp"));
    buildWhenPlaced();
    initState();
}

ZVFileContentViewerApp* ZVFileContentViewerApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVFileContentViewerApp* ZVFileContentViewerApp::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerApp(key, parameters);
}

// The part from the last dot on decides, in lower case: "Report.PDF" is looked up as ".pdf" and
// "data.tar.gz" as ".gz". A name without a dot is looked up as an empty string.
QString ZVFileContentViewerApp::contentTypeOf(const QString& name)
{
    const QString lower = name.toLower();
    const qsizetype dot = lower.lastIndexOf(u'.');
    return ZVFilesWithPreview::getMappedType(dot < 0 ? QString() : lower.mid(dot));
}

void ZVFileContentViewerApp::initState()
{
    ZVTracerMixin::trace(lcZVFileContentViewerApp(), QStringLiteral("initState"));
    const DatabaseObject record = payload();
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    FilePersisterExistsParameters parameters;
    parameters.customer(user ? user->customerId() : QString());
    parameters.folder(record.parent().value_or(QString()));
    parameters.name(record.name());
    parameters.version(QString::number(record.version()));
    parameters.withPhysicalFile(true);
    parameters.withVersion(true);
    guarded(this, Melvane::_singleton().FilePersister().Exists(parameters))
        .then([this](QFuture<FilePersisterExistsResult> answer) {
            bool exists = false;
            try {
                // result() rethrows the exception of a failed request. That counts as a file that
                // does not exist, so answered() runs in either case and the tab does not stay
                // without an answer.
                exists = answer.result().exists();
            } catch (...) {
                exists = false;
            }
            answered(exists);
        });
}

void ZVFileContentViewerApp::answered(bool exists)
{
    m_answered = true;
    const DatabaseObject record = payload();
    if (!exists) {
        // Neither an empty tab nor a viewer of content that is not there.
        showMessage(pick(this, QStringLiteral("Physical file '"), QStringLiteral("Fysiek bestand '")) + record.name()
            + pick(this, QStringLiteral("' does not exist"), QStringLiteral("' bestaat niet")));
        return;
    }
    m_contentType = contentTypeOf(record.name());
    if (m_contentType.isEmpty())
        return;
    // The viewer type is part of the panel's tag, so a new type needs a panel registered under the
    // matching name.
    const QString tag = QStringLiteral("zv-file-content-viewer-") + m_contentType + QStringLiteral("-slideout");
    const std::optional<ZVWidgetFactory::Creator> creator = ZVWidgetFactory().factory(tag);
    if (!creator)
        return;
    // A record id payload shows the latest content; a record's JSON text keeps the version it names.
    const QString text = payloadText();
    const QString panelPayload = DatabaseObject::isRecordId(text) ? record.recordId() : DatabaseObject(record).toString();
    showPanel((*creator)(QString(), panelParameters(id(), panelPayload, true)));
}

// ---- record viewer

ZVFileRecordViewerApp::ZVFileRecordViewerApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVOneFileApp(key, std::move(parameters), parent)
{
    setObjectName(QStringLiteral("fileRecordViewerApp"));
    buildWhenPlaced();
    ZVTracerMixin::trace(lcZVFileRecordViewerApp(), QStringLiteral("initState"));
    ZVWidgetFactory factory;
    // The registration is checked before the creator is fetched; when the record viewer panel is
    // not registered, the panel for unknown slideouts takes its place.
    std::optional<ZVWidgetFactory::Creator> creator = factory._contains(panelTag) ? factory.factory(panelTag) : std::nullopt;
    if (!creator)
        creator = factory.factory(ZVWidgetFactory::tagOf(QStringLiteral("ZVUnknownSlideout")));
    // The panel gets the whole record as text, including the definitions payload() added. No page
    // exists yet, so the panel is placed later.
    if (creator)
        showPanel((*creator)(QString(), panelParameters(id(), DatabaseObject(payload()).toString(), false)));
}

ZVFileRecordViewerApp* ZVFileRecordViewerApp::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return fromMap(key, parameters);
}

ZVFileRecordViewerApp* ZVFileRecordViewerApp::fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileRecordViewerApp(key, parameters);
}
