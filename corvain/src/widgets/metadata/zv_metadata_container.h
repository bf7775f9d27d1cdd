#pragma once

#include "core/metadata/metadata_editor_parameters.h"
#include "core/metadata/zv_metadata_container_mode.h"
#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/enums/view_type.h"

#include <QList>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class MetadataDefinitionsStore;
class ZVMetadataContainerState;

// The configuration of a metadata container, set by its creator; the container never writes it back.
struct ZVMetadataContainerParameters
{
    // Shared with the creator: the container writes "_fileType" (and, for another customer's record, its
    // "metadataDefinitions") into it.
    DatabaseObject entity;
    // Resolves definition ids and names; the registered store when none is given.
    MetadataDefinitionsStore* metadataDefinitionsStore = nullptr;
    ZVMetadataContainerMode mode = ZVMetadataContainerMode::edit;
    ViewType viewtype = ViewType::form;
    MetadataEditorValueChanged onValueChanged {};
    bool disabled = false;
    bool hidden = false;
    bool showInactive = false;
    bool showSystemFields = false;
    bool hideFileType = false;
    // A Customer record of another customer is shown with that customer's own definitions.
    bool useCustomerDefinitions = false;
    bool useVisibilityProvider = true;
    bool reportInitialValue = false;
    bool withDividers = true;
    bool withTopBorder = true;
    bool showLabels = true;
    bool withTabs = false;
    bool readOnlyMedia = false;
    bool selected = false;
    bool orderLineDeletable = true;
    std::optional<JsonObjectV2> validationReport {};
    std::optional<JsonObjectV2> tabLabels {};
    // Its identity keys the viewers: a new list gives every viewer a new key.
    std::shared_ptr<const QList<JsonObjectV2>> historyDiff {};
    QStringList excludedFields {};
    QStringList disabledFields {};
    // Every view type but form: the fields to show, in this order, instead of the record's own.
    QStringList fields {};
    // Definitions made by the caller, shown after the record's own fields.
    QList<DatabaseObject> fakeMetadataDefinitions {};
    // Table and grid rows: put before the field cells. The container takes them over.
    QList<QPointer<QWidget>> prefixItems {};
    // Put after the fields; editors (mode edit) and viewers (mode view) get a labelled frame. Taken over.
    QList<QPointer<QWidget>> suffixItems {};
    QString rootFolder {};
    std::function<void(const QString& id)> onOrderLineClick {};
    std::function<void(const QString& id)> onOrderLineRemove {};
    std::function<void(const QString& id, qint64 amount)> onOrderLineAmountChanged {};
    std::function<void(bool selected)> onSelectChanged {};
};

// Shows one record field by field from the metadata definitions it lists: an editor per field in mode edit, a viewer
// per field in mode view, each made by tag through the component registry, laid out for the view type. Owners talk
// to it through state(): fetchData, getEditor, doUpdateValidationReport and the rest.
class ZVMetadataContainer : public QWidget
{
    Q_OBJECT

public:
    using Parameters = ZVMetadataContainerParameters;

    explicit ZVMetadataContainer(Parameters parameters, QWidget* parent = nullptr);
    ~ZVMetadataContainer() override;

    [[nodiscard]] ZVMetadataContainerState* state() const { return m_state; }
    [[nodiscard]] const Parameters& parameters() const;
    // The creator's new configuration (Qt's form of rebuilding the container with new parameters).
    void setParameters(Parameters parameters);

private:
    ZVMetadataContainerState* m_state = nullptr;
};
