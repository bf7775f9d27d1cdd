#pragma once

#include "core/metadata/metadata_editor_parameters.h"
#include "core/metadata/metadata_form_parameters.h"

#include <QStringList>

// The descriptor of an input type of metadata definitions.
class IMetadataType
{
public:
    virtual ~IMetadataType() = default;
    // As stored in a definition's "inputType" ("CheckBox").
    [[nodiscard]] virtual QString inputType() const = 0;
    // Registry tag of the editor; empty when the type has none.
    [[nodiscard]] virtual QString inputTagName() const = 0;
    [[nodiscard]] virtual QString viewerTagName() const = 0;
    [[nodiscard]] virtual QString valueType() const { return {}; }
    // Record classes on which definitions of this type may be used; empty allows every class.
    [[nodiscard]] virtual QStringList onlyAllowedOnTheseClasses() const { return {}; }
    [[nodiscard]] bool isAllowedOnClass(const QString& klass) const;
};

// Every field viewer; values come from its parameters with the components' defaults.
class IMetadataViewerComponent
{
public:
    virtual ~IMetadataViewerComponent() = default;
    [[nodiscard]] virtual const MetadataViewerParameters& viewerParameters() const = 0;

    [[nodiscard]] DatabaseObject entity() const { return viewerParameters().entity(); }
    [[nodiscard]] DatabaseObject metadataDefinition() const { return viewerParameters().metadataDefinition(); }
    [[nodiscard]] bool hidden() const { return viewerParameters().hidden(); }
    [[nodiscard]] bool disabled() const { return viewerParameters().disabled(); }
    [[nodiscard]] ViewType viewtype() const { return viewerParameters().viewtype(); }
    [[nodiscard]] virtual bool hasComponentForViewType(ViewType) const { return true; }
};

// Every field editor.
class IMetadataEditorComponent
{
public:
    virtual ~IMetadataEditorComponent() = default;
    [[nodiscard]] virtual const MetadataEditorParameters& editorParameters() const = 0;

    [[nodiscard]] DatabaseObject entity() const { return editorParameters().entity(); }
    [[nodiscard]] DatabaseObject metadataDefinition() const { return editorParameters().metadataDefinition(); }
    [[nodiscard]] bool hidden() const { return editorParameters().hidden(); }
    [[nodiscard]] bool disabled() const { return editorParameters().disabled(); }
    [[nodiscard]] ViewType viewtype() const { return editorParameters().viewtype(); }
    // Never null: a callback that does nothing when none was given.
    [[nodiscard]] MetadataEditorValueChanged onValueChanged() const;
    [[nodiscard]] SuggestionsCallback suggestionsCallback() const { return editorParameters().suggestionsCallback(); }
    [[nodiscard]] JsonValue mode() const { return editorParameters().mode(); }
    // The definition's "settings" say so, whatever "disabled" says.
    [[nodiscard]] bool readOnly() const;
    [[nodiscard]] virtual bool hasComponentForViewType(ViewType) const { return true; }
};

// The name of the field an editor edits, "--" for an editor without one or for none.
[[nodiscard]] inline QString editorFieldName(const IMetadataEditorComponent* component)
{
    return component ? component->metadataDefinition().getString(QStringLiteral("name"), QStringLiteral("--"))
                     : QStringLiteral("--");
}

// The state of every field editor: the metadata container reads and writes field values through it.
class IMetadataEditorState
{
public:
    virtual ~IMetadataEditorState() = default;
    [[nodiscard]] virtual JsonValue getValue() const = 0;
    virtual void setValue(const JsonValue& value) = 0;
};

// Every definition-settings form and its state.
class IMetadataFormComponent
{
public:
    virtual ~IMetadataFormComponent() = default;
    [[nodiscard]] virtual JsonObjectV2 getSettings() const = 0;
    [[nodiscard]] virtual JsonObjectV2 getInputValidation() const = 0;
};

class IMetadataFormState
{
public:
    virtual ~IMetadataFormState() = default;
    [[nodiscard]] virtual JsonObjectV2 getSettings() const = 0;
    [[nodiscard]] virtual JsonObjectV2 getInputValidation() const = 0;
};
