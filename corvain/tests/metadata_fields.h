#pragma once

#include "core/metadata/metadata_contract.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/metadata_components.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"

#include "core/factories/zv_widget_factory.h"

#include <QWidget>

#include <functional>
#include <memory>

// One field of a record as an editor or viewer gets it from the metadata container, built in a test.
namespace MetadataFields {

// A definition of the field, its settings given as JSON text as the server stores them.
inline DatabaseObject definition(const QString& name, const QString& settings = QStringLiteral("{}"), int active = 1)
{
    DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
    record.setName(name);
    record.setActive(active);
    record.put(QStringLiteral("settings"), settings);
    return record;
}

inline DatabaseObject recordWith(const QString& field, const JsonValue& value, int active = 1)
{
    DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("File"));
    record.setActive(active);
    if (!value.isNull())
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

    // The component the registry makes for the tag.
    [[nodiscard]] std::unique_ptr<QWidget> make(const QString& tag) const
    {
        const auto creator = ZVWidgetFactory().factory(tag);
        return std::unique_ptr<QWidget>(creator ? (*creator)(QString(), parameters()) : nullptr);
    }
};

inline IMetadataEditorState* stateOf(const std::unique_ptr<QWidget>& editor)
{
    return dynamic_cast<IMetadataEditorState*>(editor.get());
}

// A value written in a table cell: "<null>", "true" or "false", "text:" followed by a text, a number with a "."
// for a real, any other number for a whole number.
inline JsonValue cell(const QString& written)
{
    if (written == QLatin1String("<null>"))
        return {};
    if (written == QLatin1String("true") || written == QLatin1String("false"))
        return written == QLatin1String("true");
    if (written.startsWith(QLatin1String("text:")))
        return written.mid(5);
    if (written.contains(u'.'))
        return written.toDouble();
    return written.toLongLong();
}

// A locale model in an otherwise empty service registry, in English until a test says otherwise.
struct LocaleModelFixture
{
    ZVLocaleModel* model = nullptr;

    void setUp()
    {
        ServiceRegistry::reset();
        model = ServiceRegistry::registerSingleton<ZVLocaleModel>(std::make_unique<ZVLocaleModel>(nullptr));
        model->setLocale(QStringLiteral("en_US"));
    }
    void tearDown() { ServiceRegistry::reset(); }
};

} // namespace MetadataFields
