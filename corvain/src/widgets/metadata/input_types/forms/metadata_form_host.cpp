/*
 * Connects a definition to its settings form and back to the server. A caller makes the form from
 * the input type, reads its state through the widget, merges that state into a copy of the
 * definition and saves the copy. No state is kept here: the widget factory and the definitions
 * store are looked up when they are needed.
 */
#include "widgets/metadata/input_types/forms/metadata_form_host.h"
#include "pkg_core/extensions/guarded_future.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "widgets/metadata/input_types/forms/zv_metadata_form.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QCoreApplication>
#include <QLabel>

namespace MetadataFormHost {

QWidget* create(const QString& inputType, const QString& key, const MetadataFormParameters& parameters)
{
    const QString tag = ZVMetadataForms::tagOf(inputType);
    const auto* widgets = ServiceRegistry::find<ZVWidgetFactory>();
    const ZVWidgetFactory fallback;
    // Without a registered factory a local default one is asked. A missing creator and a creator
    // that returns null both end in the box below.
    if (const auto creator = (widgets ? widgets : &fallback)->factory(tag)) {
        if (QWidget* form = (*creator)(key, MetadataComponents::asParameters(parameters.toMap())))
            return form;
    }
    auto* box = new QLabel(QStringLiteral("Not implemented yet: ") + tag);
    // Plain text keeps markup in the tag from being rendered.
    box->setTextFormat(Qt::PlainText);
    box->setObjectName(QStringLiteral("notImplemented"));
    box->setFixedWidth(600);
    box->setMargin(12);
    box->setStyleSheet(QStringLiteral("background: #DC3545; color: white;"));
    return box;
}

IMetadataFormState* stateOf(QWidget* form)
{
    return dynamic_cast<IMetadataFormState*>(form);
}

DatabaseObject withFormSettings(const DatabaseObject& definition, const IMetadataFormState& form)
{
    // The round trip through text detaches the copy, so the puts leave the given definition as it
    // was.
    DatabaseObject copy = DatabaseObject::fromJsonString(JsonObjectV2(JsonValue(definition.toMap())).toString());
    copy.put(QStringLiteral("settings"), form.getSettings().toString());
    copy.put(QStringLiteral("inputValidation"), form.getInputValidation().toString());
    return copy;
}

QFuture<void> save(const DatabaseObject& definition)
{
    const auto parameters
        = MetadataDefinitionPersisterSaveParameters::fromJson(JsonObjectV2(JsonValue(definition.toMap())));
    return guarded(QCoreApplication::instance(), Melvane::_singleton().MetadataDefinitionPersister().Save(parameters))
        .then([](const MetadataDefinitionPersisterSaveResult&) {
            // Runs after a successful save only: an error skips this step and goes to the returned
            // future. The result of the fetch is dropped.
            if (auto* store = ServiceRegistry::find<MetadataDefinitionsStore>())
                static_cast<void>(store->actions.fetch.call());
        });
}

} // namespace MetadataFormHost
