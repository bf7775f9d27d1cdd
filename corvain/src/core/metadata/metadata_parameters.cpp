/*
 * Turns a string-keyed parameter map into typed values and back, and supplies the fallback when a
 * key is absent or null. Most getters go through custom(), which throws JsonTypeError for a value
 * of another type, so a fallback never hides a wrongly typed entry there. Each fromMap begins with
 * an empty map of its own and fills it with the given entries. The last methods answer for types
 * and editors from what their subclasses supply.
 */
#include "core/metadata/metadata_contract.h"

MetadataViewerParameters MetadataViewerParameters::fromMap(const JsonMapPtr& map)
{
    MetadataViewerParameters parameters;
    parameters.addAll(map);
    return parameters;
}

// No key is stored as a null value instead of through remove(); key() reads a null as no key.
void MetadataViewerParameters::setKey(const std::optional<QString>& key)
{
    put(QStringLiteral("key"), key ? JsonValue(*key) : JsonValue());
}

DatabaseObject MetadataViewerParameters::entity() const
{
    std::optional<DatabaseObject> record = custom<DatabaseObject>(QStringLiteral("entity"));
    return record ? *std::move(record) : DatabaseObject();
}

DatabaseObject MetadataViewerParameters::metadataDefinition() const
{
    std::optional<DatabaseObject> record = custom<DatabaseObject>(QStringLiteral("metadataDefinition"));
    return record ? *std::move(record) : DatabaseObject();
}

ViewType MetadataViewerParameters::viewtype() const
{
    return custom<ViewType>(QStringLiteral("viewtype")).value_or(ViewType::form);
}

// The type test is made here because custom() would throw for a foreign value. The stored QPointer
// clears itself when the object is destroyed, which is why no dangling pointer comes out.
QObject* MetadataViewerParameters::container() const
{
    const JsonValue value = (*this)[QStringLiteral("container")];
    const QVariant variant = value.toCustom();
    if (!value.isCustom() || variant.metaType() != QMetaType::fromType<QPointer<QObject>>())
        return nullptr;
    return variant.value<QPointer<QObject>>().data();
}

MetadataEditorParameters MetadataEditorParameters::fromMap(const JsonMapPtr& map)
{
    MetadataEditorParameters parameters;
    parameters.addAll(map);
    return parameters;
}

// Without a callback this gives an empty std::function, and calling that throws
// std::bad_function_call; IMetadataEditorComponent::onValueChanged() puts a callable one in its
// place.
MetadataEditorValueChanged MetadataEditorParameters::onValueChanged() const
{
    return custom<MetadataEditorValueChanged>(QStringLiteral("onValueChanged")).value_or(nullptr);
}

// The parameter type matters: a lambda becomes a MetadataEditorValueChanged before it is stored,
// and the getter accepts exactly that metatype.
void MetadataEditorParameters::setOnValueChanged(const MetadataEditorValueChanged& callback)
{
    putCustom(QStringLiteral("onValueChanged"), callback);
}

SuggestionsCallback MetadataEditorParameters::suggestionsCallback() const
{
    return custom<SuggestionsCallback>(QStringLiteral("suggestionsCallback")).value_or(nullptr);
}

void MetadataEditorParameters::setSuggestionsCallback(const SuggestionsCallback& callback)
{
    putCustom(QStringLiteral("suggestionsCallback"), callback);
}

MetadataFormParameters MetadataFormParameters::fromMap(const JsonMapPtr& map)
{
    MetadataFormParameters parameters;
    parameters.addAll(map);
    return parameters;
}

void MetadataFormParameters::setKey(const std::optional<QString>& key)
{
    put(QStringLiteral("key"), key ? JsonValue(*key) : JsonValue());
}

JsonObjectV2 MetadataFormParameters::settings() const
{
    return (*this)[QStringLiteral("settings")].as<JsonObjectV2>();
}

// Edits unless told otherwise: an absent or null mode gives edit, so a form that only shows must
// be given view.
ZVMetadataContainerMode MetadataFormParameters::mode() const
{
    return custom<ZVMetadataContainerMode>(QStringLiteral("mode")).value_or(ZVMetadataContainerMode::edit);
}

MetadataFormValueChanged MetadataFormParameters::onValueChanged() const
{
    return custom<MetadataFormValueChanged>(QStringLiteral("onValueChanged")).value_or(nullptr);
}

void MetadataFormParameters::setOnValueChanged(const MetadataFormValueChanged& callback)
{
    putCustom(QStringLiteral("onValueChanged"), callback);
}

// Names are compared whole and with case: a list holding "Person" refuses "person".
bool IMetadataType::isAllowedOnClass(const QString& klass) const
{
    const QStringList classes = onlyAllowedOnTheseClasses();
    return classes.isEmpty() || classes.contains(klass);
}

MetadataEditorValueChanged IMetadataEditorComponent::onValueChanged() const
{
    if (MetadataEditorValueChanged callback = editorParameters().onValueChanged())
        return callback;
    return [](IMetadataEditorComponent*, IMetadataEditorState*) {};
}

bool IMetadataEditorComponent::readOnly() const
{
    return metadataDefinition().settings().getBoolean(QStringLiteral("readOnly"));
}
