#pragma once

#include "core/factories/zv_widget_factory.h"

class QLayout;

#include <QPointer>
#include <QString>

#include <functional>

// Where the editors and viewers of the input types are registered: each one adds itself, from its own file, under
// the tag that the input-type registry gives its type; the metadata container then finds it by that tag.
namespace MetadataComponents {

using Make = std::function<QWidget*(const QString& key, const std::optional<JsonObjectV2>& parameters)>;

// False when the type is unknown, has no editor (viewer) tag, or the tag is taken.
bool registerEditor(const QString& inputType, Make make);
bool registerViewer(const QString& inputType, Make make);
// A system field's viewer or editor, or any other component, under a tag of its own.
bool registerTag(const QString& tag, Make make);

// The parameter map a creator receives, as the JSON object the component registry hands over.
[[nodiscard]] JsonObjectV2 asParameters(const JsonMapPtr& map);

// T made by its fromMap(key, parameters).
template <typename T> bool registerEditorOf(const QString& inputType)
{
    return registerEditor(inputType, [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return T::fromMap(key, parameters);
    });
}
template <typename T> bool registerViewerOf(const QString& inputType)
{
    return registerViewer(inputType, [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return T::fromMap(key, parameters);
    });
}

// Puts next in the place of current in the layout and deletes current.
void replaceContent(QLayout* layout, QPointer<QWidget>& current, QWidget* next);
// Shows a widget just added to the layout at once when the layout's owner is shown, unless it was hidden on purpose.
void showAdded(QLayout* layout, QWidget* added);

} // namespace MetadataComponents
