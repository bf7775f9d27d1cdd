#pragma once

#include "widgets/metadata/zv_metadata_container.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/metadata/zv_metadata_container_mode.h"
#include "core/vo/database_object.h"

#include <QPointer>
#include <QSet>
#include <QWidget>

class ZVMetadataContainerState;

// The settings form of an import definition: the record's "name" and "active" and the twelve top-level settings of
// its document, shown from the unfolded record's top level by one metadata container.
class ZVImportDefinitionMetadata : public QWidget
{
    Q_OBJECT

public:
    struct Parameters
    {
        ZVMetadataContainerMode mode = ZVMetadataContainerMode::edit;
        // Shared with the owner: an active change writes the form into it.
        DatabaseObject record;
        JsonObjectV2 validationReport;
        // Only for a change of "active", once the record follows it.
        MetadataEditorValueChanged onValueChanged {};
        // Every change of a field.
        MetadataEditorValueChanged onEdited {};
        // Everything read-only, also "active" (a document that cannot be read).
        bool locked = false;
    };

    explicit ZVImportDefinitionMetadata(Parameters parameters, QWidget* parent = nullptr);

    // Null while the container is not mounted.
    [[nodiscard]] ZVMetadataContainerState* getMetadataContainer() const;
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    // The fields the user changed since the panel was made.
    [[nodiscard]] const QSet<QString>& changedFields() const { return m_changed; }
    void setValidationReport(const JsonObjectV2& report);

    // The twelve client-side definitions in form order, made anew on every call.
    [[nodiscard]] static QList<DatabaseObject> settingDefinitions();

private:
    void build();
    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _CB_CheckActiveChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);

    Parameters m_parameters;
    QSet<QString> m_changed;
    QPointer<ZVMetadataContainer> m_container;
};
