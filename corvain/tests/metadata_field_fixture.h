#pragma once

#include "core/factories/zv_widget_factory.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/metadata_components.h"

#include <QWidget>

#include <functional>
#include <memory>

// A field of a record as the metadata container hands it to an editor or viewer.
namespace MetadataFieldFixture {

// A definition of the field, its settings given as JSON text as the server stores them.
inline DatabaseObject definition(const QString& name, const QString& settings = QStringLiteral("{}"), int active = 1)
{
    DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
    record.setName(name);
    record.setActive(active);
    record.put(QStringLiteral("settings"), settings);
    return record;
}

inline DatabaseObject recordWith(const QString& field, const JsonValue& value)
{
    DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("File"));
    record.put(field, value);
    return record;
}

// The class and the object name of what the component registry makes for the tag with the key; "<none>" when
// nothing is registered under it.
inline QString createdByTag(const QString& tag, const QString& key)
{
    const auto creator = ZVWidgetFactory().factory(tag);
    if (!creator)
        return QStringLiteral("<none>");
    std::unique_ptr<QWidget> component((*creator)(key, std::nullopt));
    if (!component)
        return QStringLiteral("<none>");
    return QString::fromLatin1(component->metaObject()->className()) + u' ' + component->objectName();
}

struct Field
{
    DatabaseObject entity;
    DatabaseObject definition;
    bool disabled = false;
    bool hidden = false;
    ViewType viewtype = ViewType::form;
    JsonValue mode {};
    SuggestionsCallback suggestions {};
    int* changes = nullptr;
    std::function<void(IMetadataEditorState*)> onChange {};

    [[nodiscard]] JsonObjectV2 parameters() const
    {
        MetadataEditorParameters parameters;
        parameters.setEntity(entity);
        parameters.setMetadataDefinition(definition);
        parameters.setDisabled(disabled);
        parameters.setHidden(hidden);
        parameters.setViewtype(viewtype);
        if (!mode.isNull())
            parameters.setMode(mode);
        if (suggestions)
            parameters.setSuggestionsCallback(suggestions);
        int* counter = changes;
        auto hook = onChange;
        parameters.setOnValueChanged([counter, hook](IMetadataEditorComponent*, IMetadataEditorState* state) {
            if (counter)
                ++*counter;
            if (hook)
                hook(state);
        });
        return MetadataComponents::asParameters(parameters.toMap());
    }
};

} // namespace MetadataFieldFixture
