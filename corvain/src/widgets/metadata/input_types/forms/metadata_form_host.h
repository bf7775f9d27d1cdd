#pragma once

#include "core/metadata/metadata_contract.h"
#include "core/vo/database_object.h"

#include <QFuture>
#include <QString>

class QWidget;

// What a host of the definition-settings forms does: make the form of a definition's input type by its tag, and
// store the form's hand-back in the definition on the server.
namespace MetadataFormHost {

// The form of the input type made by the component registry, or, for a type without a form, the red box
// "Not implemented yet: " and the tag, 600 wide.
[[nodiscard]] QWidget* create(const QString& inputType, const QString& key, const MetadataFormParameters& parameters);
// The form's state; null for the placeholder.
[[nodiscard]] IMetadataFormState* stateOf(QWidget* form);
// A copy of the definition whose "settings" and "inputValidation" are the form's, as JSON text as the server keeps
// them.
[[nodiscard]] DatabaseObject withFormSettings(const DatabaseObject& definition, const IMetadataFormState& form);
// Saves the definition; the future fails with the server's error. The definitions store is fetched again after
// a save, so that every field of the definition follows.
[[nodiscard]] QFuture<void> save(const DatabaseObject& definition);

} // namespace MetadataFormHost
