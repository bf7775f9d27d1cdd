/*
 * Turns a panel's launch parameters into a record that can be edited apart from the cache, and
 * supplies the rows, captions, widths and error handling around it. The functions keep no state of
 * their own: they look up the stores and providers when called, and a missing one leads to a
 * fallback value or to nothing being done. A record goes from its payload through the system
 * definitions to the context row, which followParent then keeps current. A failed call goes
 * through answerOf and reportOf to the invalid field count and to the first field in error.
 * provideFormWidths has to run before setFormWidths, which otherwise finds no model to change.
 */
#include "base/slideouts/zv_record_panel_support.h"

#include "core/application/application.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_path_watch.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_contract.h"
#include "core/metadata/metadata_viewer_parameters.h"
#include "core/mixins/zv_validation_error_message_mixin.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "l10n/melvane_text.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_text_input.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_form_field.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/api/validation_report.h"
#include "pkg_state_management/zv_provider.h"

#include <QLocale>
#include <QPointer>
#include <QScrollArea>

namespace RecordPanels {

QString text(const std::optional<JsonObjectV2>& parameters, const QString& key)
{
    return parameters ? parameters->getString(key) : QString();
}

// The fallback covers both absent parameters and an absent key, and is also handed to the
// conversion of a key that is present.
bool flag(const std::optional<JsonObjectV2>& parameters, const QString& key, bool fallback)
{
    if (!parameters || !parameters->containsKey(key))
        return fallback;
    return parameters->getBoolean(key, fallback);
}

DatabaseObject payloadRecord(const std::optional<JsonObjectV2>& parameters)
{
    if (!parameters)
        return DatabaseObject();
    const QString payload = parameters->getString(QStringLiteral("payload"));
    if (DatabaseObject::isRecordId(payload)) {
        auto* records = ServiceRegistry::find<RecordStore>();
        // A missing store is treated like a record that is not cached: both give an empty record.
        const std::optional<DatabaseObject> cached = records ? records->fetch(payload) : std::nullopt;
        return cached ? DatabaseObject(*cached).clone() : DatabaseObject();
    }
    try {
        return DatabaseObject::fromJsonString(payload);
    } catch (const std::exception&) {
        // Text that cannot be parsed, which includes whatever an absent "payload" yields if that
        // does not parse, gives an empty record instead of an exception in the panel's
        // construction.
        return DatabaseObject();
    }
}

const QStringList& systemDefinitionNames()
{
    static const QStringList names { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey") };
    return names;
}

// Ids already in the list keep their place. With "active" #5:0, "name" #5:1 and "sortKey" #5:2
// cached, the list [#5:1, #5:9] becomes [#5:1, #5:9, #5:0, #5:2].
DatabaseObject addSystemDefinitions(DatabaseObject record)
{
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!definitions)
        return record;
    QStringList ids = record.metadataDefinitions();
    const qsizetype before = ids.size();
    for (const QString& name : systemDefinitionNames()) {
        const std::optional<DatabaseObject> definition = definitions->fetchByName(name);
        if (definition && !definition->recordId().isEmpty() && !ids.contains(definition->recordId()))
            ids << definition->recordId();
    }
    // Written only when an id was added or the key was absent, so after this step the record holds
    // the key even if its list is empty.
    if (ids.size() != before || !record.containsKey(QStringLiteral("metadataDefinitions")))
        record.setMetadataDefinitions(ids);
    return record;
}

DatabaseObject withoutForeignSystemDefinitions(const DatabaseObject& record)
{
    // The round trip through JSON text leaves no nested value shared with the given record, so the
    // removals below cannot reach it.
    DatabaseObject copy = DatabaseObject::fromJsonString(DatabaseObject(record).toString());
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!definitions)
        return copy;
    QStringList ids = copy.metadataDefinitions();
    for (const QString& name : systemDefinitionNames()) {
        const std::optional<DatabaseObject> definition = definitions->fetchByName(name);
        // A definition is foreign only by comparison of the two customers; ids of definitions
        // outside the three system names are never removed here.
        if (definition && ids.contains(definition->recordId()) && copy.customer() != definition->customer()) {
            ids.removeAll(definition->recordId());
            copy.setMetadataDefinitions(ids);
        }
    }
    return copy;
}

// Removal has to come first, since the second step skips ids that are still present. With "name"
// #5:1 foreign, [#5:1, #5:9] is first cut to [#5:9] and then grows to [#5:9, #5:0, #5:1, #5:2].
DatabaseObject normalisedSystemDefinitions(const DatabaseObject& record)
{
    return addSystemDefinitions(withoutForeignSystemDefinitions(record));
}

DatabaseObject mergedWith(const DatabaseObject& record, const DatabaseObject& values)
{
    DatabaseObject copy = DatabaseObject(record).clone();
    mergeInto(copy, values);
    return copy;
}

void mergeInto(DatabaseObject& record, const DatabaseObject& object)
{
    // The values are cloned before anything is removed, so the record does not come to share
    // nested values with the object it was given.
    const DatabaseObject values = DatabaseObject(object).clone();
    // Removing the old entries first means that a nested value is replaced as a whole and not
    // mixed with what stood under the same key. Keys that the object lacks stay in the record.
    for (const QString& key : values.keys())
        record.remove(key);
    record.addAll(values.toMap());
}

DatabaseObject parentWithContext(const DatabaseObject& record, FoldersStore* folders)
{
    const QString parentId = record.parent().value_or(QString());
    std::optional<DatabaseObject> cached = folders && !parentId.isEmpty() ? folders->fetch(parentId) : std::nullopt;
    DatabaseObject parent;
    if (cached) {
        // A clone, because "context" is written into it below and must not end up in the cached
        // folder.
        parent = DatabaseObject(*cached).clone();
    } else {
        parent.put(QStringLiteral("name"), QString());
    }
    // A cached parent without a parent of its own counts as top level: "Plans" directly at the top
    // shows as "/Plans", and one that lies deeper as ".../Plans".
    const bool topLevel = !cached || parent.parent().value_or(QString()).isEmpty();
    parent.put(QStringLiteral("context"),
        (topLevel ? QStringLiteral("/") : QStringLiteral(".../")) + parent.getString(QStringLiteral("name"), QStringLiteral("--")));
    return parent;
}

QWidget* contextRow(const DatabaseObject& parent, bool active, bool disabled)
{
    // The viewer needs a metadata definition, so one is put together here in memory; its name
    // "context" matches the key that parentWithContext fills.
    DatabaseObject definition;
    definition.put(QStringLiteral("@rid"), QStringLiteral("#0:0"));
    definition.put(QStringLiteral("active"), active ? 1 : 0);
    definition.put(QStringLiteral("name"), QStringLiteral("context"));
    definition.put(QStringLiteral("label"),
        JsonValue(JsonObjectV2::fromJsonString(QStringLiteral("{\"nl_NL\":\"Context\",\"en_US\":\"Context\"}"))));
    MetadataViewerParameters parameters;
    parameters.setEntity(parent);
    parameters.setMetadataDefinition(definition);
    parameters.setDisabled(disabled);
    auto* viewer = new ZVMetadataViewerTextInput(QStringLiteral("context"), JsonObjectV2(JsonValue(parameters.toMap())));
    ZVFormField::Options options;
    options.metadataDefinition = definition;
    options.disabled = disabled;
    // No parent widget is passed, so the caller has to place the row in a layout or give it a
    // parent.
    auto* row = new ZVFormField([] { return QStringLiteral("Context"); }, viewer, options);
    row->setObjectName(QStringLiteral("contextRow"));
    return row;
}

void followParent(
    RecordPathWatch& watch, const DatabaseObject& record, DatabaseObject& parent, const QPointer<QWidget>& row)
{
    // Record, parent and row are captured by reference, so they must live at least as long as the
    // watch can call back; members of the same panel meet this. The parent is renewed even when no
    // row exists.
    watch.start([&record, &parent, &row] {
        parent = parentWithContext(record, ServiceRegistry::find<FoldersStore>());
        const auto* field = qobject_cast<ZVFormField*>(row.data());
        auto* viewer = field ? qobject_cast<ZVMetadataViewer*>(field->child()) : nullptr;
        if (!viewer)
            return;
        // The viewer's own parameters are read back and only the entity is replaced, which
        // preserves the definition and the disabled state the row was built with.
        MetadataViewerParameters parameters = MetadataViewerParameters::fromMap(viewer->viewerParameters().toMap());
        parameters.setEntity(parent);
        viewer->takeParameters(JsonObjectV2(JsonValue(parameters.toMap())));
    });
    watch.note(record.parent().value_or(QString()));
}

void lookUpRoot(QObject* context, const QString& parentId, std::function<void(const std::optional<DatabaseObject>&)> done)
{
    auto* folders = ServiceRegistry::find<FoldersStore>();
    if (!folders)
        return;
    onSettled(folders->fetchRoot(parentId), context, [done](QFuture<std::optional<DatabaseObject>> answered) {
        std::optional<DatabaseObject> root;
        try {
            // Fetching the result rethrows a failure of the lookup; it is caught so that done
            // still runs, with nothing.
            root = answered.result();
        } catch (...) {
            root.reset();
        }
        done(root);
    });
}

QString localeName()
{
    const auto* locale = ServiceRegistry::find<ZVLocaleModel>();
    if (locale && !locale->locale().isEmpty())
        return locale->locale();
    return QLocale::system().name();
}

bool hasLabelTree()
{
    // The cast of a null service gives null, so a missing application and one of another type are
    // handled alike.
    const auto* application = dynamic_cast<const Application*>(ServiceRegistry::find<IApplication>());
    return application && application->dnaLabels().isNotEmpty();
}

// An application whose tree is empty still gives a value, an empty tree, whereas hasLabelTree
// answers false for it.
std::optional<JsonObjectV2> labelTree()
{
    const auto* application = dynamic_cast<const Application*>(ServiceRegistry::find<IApplication>());
    return application ? std::optional<JsonObjectV2>(application->dnaLabels()) : std::nullopt;
}

QStringList foldersWithTabs()
{
    const auto* providers = ServiceRegistry::find<MelvaneProviders>();
    // The default list applies only when no provider is set; an empty list from a provider is
    // taken as it is.
    if (providers && providers->foldersForFilesWithTabsProvider)
        return providers->foldersForFilesWithTabsProvider();
    return { QStringLiteral("DNA") };
}

void answerFileCaption(const QString& componentId, QWidget* panel, std::function<DatabaseObject()> shown)
{
    auto* bus = ServiceRegistry::find<LocalEventBus>();
    if (!bus)
        return;
    QPointer<QWidget> context(panel);
    // The response is fired at once, without waiting for a request, but carries a function: the
    // record and the provider are looked up when the caption is asked for. The caption is empty
    // once the panel is gone.
    bus->ApplicationEventHandling.FireApplicationCaptionResponse(componentId, [context, shown]() -> QString {
        auto* providers = ServiceRegistry::find<MelvaneProviders>();
        if (!context || !providers || !providers->captionProviderForFiles)
            return QString();
        return providers->captionProviderForFiles(context, shown());
    });
}

void answerCaption(QWidget* panel, std::function<QString()> id, std::function<QString()> caption)
{
    auto* bus = ServiceRegistry::find<LocalEventBus>();
    if (!bus)
        return;
    QPointer<QWidget> context(panel);
    bus->ApplicationEventHandling.OnApplicationCaptionRequest(panel, "panelCaption",
        [bus, context, id = std::move(id), caption = std::move(caption)](const ZVApplicationCaptionRequestEvent& event) {
            // The id is asked for at each request, so a panel whose id changes still answers to
            // its current one.
            if (!context || event.componentId != id())
                return;
            // The caption function can be called after this handler has returned, so it checks
            // again whether the panel still exists.
            bus->ApplicationEventHandling.FireApplicationCaptionResponse(
                event.componentId, [context, caption] { return context ? caption() : QString(); });
        });
}

void answerRecordCaption(QWidget* panel, std::function<QString()> id, const QString& english, const QString& dutch,
    const QString& name, bool isNew)
{
    // The bare panel pointer relies on answerCaption, which calls this only while the panel lives.
    // The language is read at each call, but the name stays the one given here: "File" with name
    // "Plan" gives "File 'Plan'", and a new one gives "New file".
    answerCaption(panel, std::move(id), [panel, english, dutch, name, isNew]() -> QString {
        const bool isDutchShown = MelvaneText::of(panel).isDutch();
        const QString& kind = isDutchShown ? dutch : english;
        if (isNew) {
            const QString lowered = kind.left(1).toLower() + kind.mid(1);
            return (isDutchShown ? QStringLiteral("Nieuwe ") : QStringLiteral("New ")) + lowered;
        }
        return kind + QStringLiteral(" '") + name + u'\'';
    });
}

void unlock(const QString& klass, const QString& id)
{
    // The record store sends it, now or once the connection is back, and forgets the lock at once.
    if (auto* records = ServiceRegistry::find<RecordStore>())
        records->releaseLock(klass, id);
}

qsizetype invalidFieldCount(const JsonObjectV2& answer)
{
    return ValidationReport(reportOf(answer)).invalidFieldCount();
}

// The result may be an object or the JSON text of one. Text is parsed only if it starts with a
// brace after trimming; anything else gives an empty report, which revealFirstInError ignores.
JsonObjectV2 reportOf(const JsonObjectV2& answer)
{
    const JsonValue result = answer[QStringLiteral("result")];
    if (result.isMapLike())
        return result.toObject().clone();
    const QString text = result.toText().trimmed();
    return text.startsWith(u'{') ? JsonObjectV2::fromJsonString(text) : JsonObjectV2();
}

std::optional<JsonObjectV2> answerOf(const std::exception_ptr& error)
{
    try {
        // Rethrowing is the way to learn the type behind an exception pointer. A null pointer
        // throws nothing and falls through to the empty answer.
        if (error)
            std::rethrow_exception(error);
    } catch (const ErrorResult& failed) {
        return failed.json();
    } catch (...) {
    }
    return std::nullopt;
}

namespace {
constexpr double labelWidth = 150;
constexpr double dataWidth = 450;
constexpr double tabsColumnWidth = 299;
} // namespace

// The model starts with the widths of a form without tabs: 150 for the label and 450 for the data.
void provideFormWidths(QObject* panel)
{
    new ZVProvider<ZVFormFieldInfoModel>(panel, [](QObject*) { return new ZVFormFieldInfoModel(dataWidth, labelWidth); });
}

void setFormWidths(QObject* panel, bool tabs)
{
    // Tabs give label and data 299 each, 598 together against 600 without tabs. Without a provided
    // model nothing happens.
    if (auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(panel)) {
        info->labelWidth = tabs ? tabsColumnWidth : labelWidth;
        info->dataWidth = tabs ? tabsColumnWidth : dataWidth;
    }
}

void revealFirstInError(ZVMetadataContainer* container, const JsonObjectV2& report)
{
    if (!container || report.isEmpty())
        return;
    QPointer<ZVMetadataContainer> form(container);
    // Queued, so it runs from the event loop after the current code has finished. The report is
    // captured by value because the caller's may be gone by then, and the form is checked again
    // for the same reason.
    QMetaObject::invokeMethod(
        container,
        [form, report] {
            ZVMetadataContainerState* state = form ? form->state() : nullptr;
            if (!state)
                return;
            // The first match in the order of getEditors wins, which ends the search through the
            // return below.
            for (const QString& name : state->getEditors()) {
                QWidget* field = state->editorWidget(name);
                const auto* editor = dynamic_cast<const IMetadataEditorComponent*>(field);
                if (!field || !editor
                    || ZVValidationErrorMessageMixin::fetchErrorMessage(report, editor->metadataDefinition()).isEmpty())
                    continue;
                // Only the nearest enclosing scroll area is moved, with a vertical margin of 48
                // around the field. A field outside any scroll area still gets the focus.
                for (QWidget* around = field->parentWidget(); around; around = around->parentWidget()) {
                    if (auto* scroll = qobject_cast<QScrollArea*>(around)) {
                        scroll->ensureWidgetVisible(field, 0, 48);
                        break;
                    }
                }
                field->setFocus(Qt::OtherFocusReason);
                return;
            }
        },
        Qt::QueuedConnection);
}

} // namespace RecordPanels
