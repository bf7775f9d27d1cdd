#pragma once

#include "base/slideouts/unsaved_edits.h"
#include "core/metadata/metadata_contract.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/zv_user_groups_field.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class QBoxLayout;

class QStackedLayout;
class FirstFieldKeys;
class ZVCancelButton;
class ZVSaveButton;
class ZVSlideoutScaffold;
class ZVUserGroupsChangedModel;
class ZVValidateButton;

// What the editor and the viewer of metadata definitions share: the input-type list, the pseudo fields and the
// settings page of an input type.
namespace ZVMetadataDefinitionPanels {

// The input types of the registry, in its order.
[[nodiscard]] const QStringList& inputTypes();
// Position in inputTypes(); -1 for a missing or unknown type.
[[nodiscard]] int indexOf(const QString& inputType);
// "label", "help", "private" and "inputType", made anew at every call.
[[nodiscard]] QList<DatabaseObject> pseudoDefinitions();
// The settings page of the type: its settings form, or the red "Not implemented yet: " box.
[[nodiscard]] QWidget* settingsPage(const QString& inputType, const JsonObjectV2& settings, ZVMetadataContainerMode mode,
    double dataWidth, const MetadataFormValueChanged& onValueChanged = {});
// The form state of a page; null for the placeholder.
[[nodiscard]] IMetadataFormState* formOf(QWidget* page);

} // namespace ZVMetadataDefinitionPanels

// The side panel that creates or changes one MetadataDefinition record: its fields with four pseudo fields on the
// left, the settings page of the chosen input type on the right. Validate asks the server to check the rebuilt
// record; Save asks the same and then creates, saves or (for a new name) renames it. The cached definition is
// copied, never changed. Validate and Save wait for the request in hand.
class ZVMetadataDefinitionRecordEditorSlideout : public QWidget
{
    Q_OBJECT

public:
    ZVMetadataDefinitionRecordEditorSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVMetadataDefinitionRecordEditorSlideout() override;

    [[nodiscard]] static ZVMetadataDefinitionRecordEditorSlideout* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;

    void _ON_ValidateClick();
    void _ON_SaveClick();
    void _ON_CancelClick();
    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_UserGroupsChanged(const DatabaseObject& copy);
    // The form's values with the derived value type, the text sort key and the settings page's hand-back.
    [[nodiscard]] DatabaseObject _getDataFromMetadataContainer() const;
    // The record a Validate or Save sends, also written into the working record.
    DatabaseObject _reconstructRecord();

    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] const QString& originalName() const { return _originalName; }
    [[nodiscard]] int index() const { return _index; }
    [[nodiscard]] const JsonObjectV2& validationReport() const { return _validationReport; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    // The page shown; null while no input type is chosen.
    [[nodiscard]] QWidget* settingsPage() const;
    [[nodiscard]] ZVUserGroupsField* userGroupsField() const { return m_groupsField; }
    [[nodiscard]] ZVValidateButton* validateButton() const { return m_validate; }
    [[nodiscard]] ZVSaveButton* saveButton() const { return m_save; }

Q_SIGNALS:
    // A Validate or Save press came to its end, successful or not.
    void requestFinished();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void trace(const char* method) const;
    [[nodiscard]] bool isDutch() const;
    void buildContainer();
    void showPage();
    void dropPages();
    void setBusy(bool busy);
    void finish();
    void fail();
    void showReport(const JsonObjectV2& report);
    [[nodiscard]] QFuture<bool> validate(const DatabaseObject& record, bool announceValid);
    void _close();

    std::optional<JsonObjectV2> m_parameters;
    // The form and the settings page side by side, or one below the other in a narrow frame.
    QBoxLayout* m_row = nullptr;
    DatabaseObject _record;
    QString _originalName;
    QString m_unlockId;
    int _index = -1;
    JsonObjectV2 _validationReport;
    QHash<QString, JsonObjectV2> m_settingsByType;
    QHash<QString, QPointer<QWidget>> m_pages;
    std::optional<QStringList> m_pickedGroups;
    bool m_busy = false;
    bool m_closed = false;
    ZVUserGroupsChangedModel* m_groupsChanged = nullptr;
    ZVSlideoutScaffold* m_frame = nullptr;
    FirstFieldKeys* m_firstField = nullptr;
    std::unique_ptr<UnsavedEdits> m_unsaved;
    QWidget* m_left = nullptr;
    QWidget* m_right = nullptr;
    QStackedLayout* m_pageStack = nullptr;
    QPointer<ZVMetadataContainer> m_container;
    QPointer<ZVUserGroupsField> m_groupsField;
    ZVValidateButton* m_validate = nullptr;
    ZVCancelButton* m_cancel = nullptr;
    ZVSaveButton* m_save = nullptr;
};
