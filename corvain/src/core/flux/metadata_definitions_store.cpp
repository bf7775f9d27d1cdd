/*
 * Keeps an index from definition name to record id beside the entity store's records, and answers
 * look-ups by name, input type and class from the two. A fetch only supplies the ids to fetchKept;
 * the records come in through the store and remove hooks, which update the index before they
 * notify. The lists of excluded fields are worked out anew on each call, by building the widget of
 * each registered input type and asking it about the view type.
 */
#include "core/flux/metadata_definitions_store.h"

#include "core/factories/zv_widget_factory.h"
#include "core/metadata/input_types.h"
#include "core/metadata/metadata_contract.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"

#include <QWidget>

#include <algorithm>
#include <memory>

Q_LOGGING_CATEGORY(lcMetadataDefinitionsStore, "MetadataDefinitionsStore")

MetadataDefinitionsStore::MetadataDefinitionsStore(
    RecordStore* recordStore, std::optional<QString> customerId, QObject* parent)
    : EntityStore(recordStore, QStringLiteral("MetadataDefinition"), QStringLiteral("MetadataDefinitionPersister"),
        &lcMetadataDefinitionsStore, parent)
    , m_customerId(std::move(customerId))
{
    actions.fetch.listenAsync([this](std::nullptr_t) { return _doFetch(); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { doClear(); });
    // Called here and not from a base constructor, because the hooks overridden in this class can
    // only be reached through virtual calls once its own constructor body runs.
    followRecordStore();
}

QFuture<void> MetadataDefinitionsStore::_doFetch()
{
    return fetchKept([this] {
        MetadataDefinitionPersisterGetMetadataDefinitionIdsParameters parameters;
        // Chosen when the ids are asked for, so a change of session customer is picked up by the
        // next request. Only the presence of m_customerId counts: an empty text that was set is
        // sent as it is.
        parameters.customer(m_customerId ? *m_customerId : sessionCustomerId());
        return Melvane::_singleton()
            .MetadataDefinitionPersister()
            .GetMetadataDefinitionIds(parameters)
            .then(QtFuture::Launch::Sync,
                [](const MetadataDefinitionPersisterGetMetadataDefinitionIdsResult& result) { return result.ids(); });
    });
}

// Keeps each name at most once. If the record "#5:1" is renamed from "a" to "b", the entry ("a",
// "#5:1") is erased and ("b", "#5:1") is appended, so that a look-up of "a" no longer finds it.
void MetadataDefinitionsStore::index(const DatabaseObject& record)
{
    const QString id = record.recordId();
    const QString name = record.name();
    // Only the first entry that holds this id is looked at: a renamed definition leaves its old name.
    const auto stale
        = std::find_if(m_nameIndex.begin(), m_nameIndex.end(), [&id](const auto& entry) { return entry.second == id; });
    // A record stored again under the same name keeps its entry and its place in the list.
    if (stale != m_nameIndex.end() && stale->first != name)
        m_nameIndex.erase(stale);
    // Searched only after the erase, which would make an iterator found earlier invalid. If
    // another record already held this name, its id is replaced below, so the record stored last
    // answers for the name.
    const auto current = std::find_if(
        m_nameIndex.begin(), m_nameIndex.end(), [&name](const auto& entry) { return entry.first == name; });
    if (current != m_nameIndex.end())
        current->second = id;
    else
        m_nameIndex.append({ name, id });
}

void MetadataDefinitionsStore::_ON_Store(const DatabaseObject& record)
{
    // Indexed before the notification, so that a watcher calling fetchByName in response already
    // finds the new name.
    index(record);
    trigger();
}

// Silent stores change the index too, or records that arrive this way could not be found by name;
// the watchers are not told.
void MetadataDefinitionsStore::_ON_StoreSilent(const DatabaseObject& record)
{
    index(record);
}

void MetadataDefinitionsStore::_ON_Remove(const DatabaseObject& record)
{
    const QString name = record.name();
    // At most one entry matches, as index() holds each name once. If none does, the index stays as
    // it is and the notification is still sent.
    m_nameIndex.removeIf([&name](const auto& entry) { return entry.first == name; });
    trigger();
}

// Walks the index from the front, so the cost grows with the number of definitions. The result is
// also empty when the name is indexed but fetch finds no record for its id.
std::optional<DatabaseObject> MetadataDefinitionsStore::fetchByName(const QString& name) const
{
    for (const auto& [indexed, id] : m_nameIndex) {
        if (indexed == name)
            return fetch(id);
    }
    return std::nullopt;
}

bool MetadataDefinitionsStore::isActive(const QString& name) const
{
    const std::optional<DatabaseObject> definition = fetchByName(name);
    // An unknown name gives false, the same answer as an inactive definition.
    return definition && definition->isActive();
}

QList<DatabaseObject> MetadataDefinitionsStore::fetchAllByInputType(const QString& inputType) const
{
    QList<DatabaseObject> definitions = fetchAll();
    definitions.removeIf(
        [&inputType](const DatabaseObject& definition) { return definition.inputType() != inputType; });
    return definitions;
}

QList<DatabaseObject> MetadataDefinitionsStore::fetchAllForClass(const QString& klass) const
{
    const InputTypes& types = InputTypes::instance();
    QList<DatabaseObject> definitions = fetchAll();
    // A definition of an input type that the registry does not know is left out.
    definitions.removeIf([&](const DatabaseObject& definition) {
        // Looked up for each definition, as the class rule belongs to the input type and not to
        // the definition.
        const IMetadataType* type = types.find(definition.inputType());
        return !type || !type->isAllowedOnClass(klass);
    });
    return definitions;
}

QStringList MetadataDefinitionsStore::fetchAllNames() const
{
    return recordStore()->fetchAllNames();
}

QStringList MetadataDefinitionsStore::fetchNamesFromIds(const QStringList& ids) const
{
    QStringList names;
    for (const QString& id : ids) {
        const std::optional<DatabaseObject> definition = fetch(id);
        // Ids that are not found, belong to another class or name an inactive definition are
        // dropped without notice, so the result can be shorter than the input.
        if (definition && definition->isKlass(klass()) && definition->isActive())
            names.append(definition->name());
    }
    // Sorted by name, so positions do not correspond to those in ids; an id given twice yields its
    // name twice.
    std::sort(names.begin(), names.end());
    return names;
}

QStringList MetadataDefinitionsStore::fetchExcludedViewerFieldsForViewType(ViewType viewtype) const
{
    return excludedFields(viewtype, false);
}

QStringList MetadataDefinitionsStore::fetchExcludedEditorFieldsForViewType(ViewType viewtype) const
{
    return excludedFields(viewtype, true);
}

// Collects names in two passes: first every inactive definition, then all definitions of each
// registered type that has no component for the view type. The passes are not compared, so an
// inactive definition of such a type is listed twice. An active definition whose input type is not
// registered is not listed.
QStringList MetadataDefinitionsStore::excludedFields(ViewType viewtype, bool editor) const
{
    QStringList names;
    for (const DatabaseObject& definition : fetchAll()) {
        if (definition.isNotActive())
            names.append(definition.name());
    }
    const ZVWidgetFactory widgets;
    for (const auto& type : InputTypes::instance().values()) {
        const QString tag = editor ? type->inputTagName() : type->viewerTagName();
        // Stays false for an empty tag, a tag the factory lacks, a missing creator, or a component
        // that does not implement the contract asked for; the type's definitions are then
        // excluded.
        bool shown = false;
        // Asked only for a tag the registry holds: a type built without components is no error here.
        if (!tag.isEmpty() && widgets._contains(tag)) {
            if (const std::optional<ZVWidgetFactory::Creator> creator = widgets.factory(tag)) {
                // Made only to ask it; no parent, deleted at once.
                const std::unique_ptr<QWidget> component((*creator)(QString(), std::nullopt));
                // The editor flag picks the contract here just as it picked the tag above; the two
                // must agree, or the cast would fail and the type would count as not shown.
                if (editor) {
                    const auto* contract = dynamic_cast<const IMetadataEditorComponent*>(component.get());
                    shown = contract && contract->hasComponentForViewType(viewtype);
                } else {
                    const auto* contract = dynamic_cast<const IMetadataViewerComponent*>(component.get());
                    shown = contract && contract->hasComponentForViewType(viewtype);
                }
            }
        }
        if (shown)
            continue;
        for (const DatabaseObject& definition : fetchAllByInputType(type->inputType()))
            names.append(definition.name());
    }
    std::sort(names.begin(), names.end());
    return names;
}
