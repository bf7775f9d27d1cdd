#pragma once

#include "core/flux/record_path_watch.h"
#include "core/metadata/metadata_contract.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_core_vantle/models/zv_validation_report_model.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class QStackedLayout;
class ZVLateFormulaResults;
class ZVMetadataContainerState;
class ZVUserGroupsChangedModel;

Q_DECLARE_LOGGING_CATEGORY(lcZVPlumettaMetadataForm)

// The metadata of a template file in the template editor: the read-only folder context, the record's user groups and
// the fields of its definitions. Every change goes into the record model, is checked by the server and the edition's
// rules, and makes the canvas lay its texts out again so that quoted fields show their new values.
class ZVPlumettaMetadataForm : public QWidget
{
    Q_OBJECT

public:
    explicit ZVPlumettaMetadataForm(bool disabled, QWidget* parent);
    ~ZVPlumettaMetadataForm() override;

    void setDisabled(bool disabled);
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    [[nodiscard]] ZVMetadataContainerState* containerState() const;
    // The groups chosen in this form since it opened; none until then.
    [[nodiscard]] const std::optional<QStringList>& userGroupSelection() const { return m_userGroupSelection; }
    [[nodiscard]] const JsonObjectV2& validationReport() const { return _validationReport; }
    [[nodiscard]] const QString& rootFolderName() const { return m_rootFolderName; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] QString contextText() const { return _parent.getString(QStringLiteral("context")); }

    [[nodiscard]] DatabaseObject _ON_InitializeEntity(DatabaseObject record) const;
    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _CB_CheckNameChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _CB_CheckRegioChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _CB_CalculateMetadataFormulas(IMetadataEditorComponent* component);
    void _CB_CalculateMetadataVisibility(IMetadataEditorComponent* component);
    void _CB_ValidateData(IMetadataEditorComponent* component);
    void _ON_ValidationReportUpdate();
    // The report of the screen's own Validate or Save, kept as the form's.
    void takeValidationReport(const JsonObjectV2& report);
    // The change of the user-groups row.
    void _ON_UserGroupsChanged(const DatabaseObject& record);

Q_SIGNALS:
    // The user changed the field of that editor, or the user groups (no editor).
    void edited(IMetadataEditorComponent* component);
    // The form shows its fields, made anew.
    void built();

protected:
    // The sort key the name and region checks give.
    [[nodiscard]] virtual QString sortKeyOf(const QString& name, const QString& regio) const;
    // After a change has been copied into the record model.
    virtual void afterValueChanged();
    // Around the fields.
    [[nodiscard]] virtual QMargins frameMargins() const { return { 20, 20, 20, 20 }; }
    // What of a validation report the fields show; a screen that shows some findings elsewhere leaves those out.
    [[nodiscard]] virtual JsonObjectV2 shownReport(const JsonObjectV2& report) const { return report; }

private:
    void attach();
    // _parent and its context, from the folder the record cache holds now.
    void findParent();
    void build();
    // The rows after the fields, made once and brought up to date on every build.
    [[nodiscard]] QWidget* contextRow();
    [[nodiscard]] MetadataViewerParameters contextParameters() const;
    [[nodiscard]] QWidget* userGroupsRow();
    void rebuildUserGroupsRow();
    void giveReport();
    void keepReport(const JsonObjectV2& report);
    [[nodiscard]] bool hasDnaTree() const;
    [[nodiscard]] DatabaseObject withFormValues(DatabaseObject record) const;

    bool m_disabled;
    QPointer<ZVMetadataContainer> m_container;
    ZVUserGroupsChangedModel* m_userGroupsModel;
    bool m_loading = false;
    JsonObjectV2 _validationReport;
    QString m_rootFolderName;
    // The root folder name the fields were last built for.
    QString m_builtRootFolderName;
    DatabaseObject _parent;
    // The way down to the record's folder, for its context row.
    RecordPathWatch m_parentPath;
    std::optional<QStringList> m_userGroupSelection;
    // Only the answer to the latest validation counts.
    quint64 m_validationSerial = 0;
    QStackedLayout* m_stack = nullptr;
    QWidget* m_progress = nullptr;
    QPointer<QWidget> m_contextRow;
    QPointer<QWidget> m_userGroupsHost;
    QPointer<QWidget> m_userGroupsField;
    QPointer<ZVValidationReportModel> m_reportModel;
    std::unique_ptr<ZVLateFormulaResults> m_lateFormulas;
};
