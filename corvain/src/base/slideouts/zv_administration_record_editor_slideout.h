#pragma once

#include "base/applications/zv_profiled_component.h"
#include "base/slideouts/unsaved_edits.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/zv_user_groups_field.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class EntityStore;
class FirstFieldKeys;
class IMetadataEditorComponent;
class IMetadataEditorState;
class ZVCancelButton;
class ZVHasPasswordModel;
class ZVSaveButton;
class ZVSlideoutScaffold;
class ZVUserGroupsChangedModel;
class ZVValidateButton;

// The server calls of one record class's persister, each over the record's or the parameters' JSON.
struct ZVAdministrationPersister
{
    std::function<QFuture<void>(const JsonObjectV2& parameters)> validate;
    std::function<QFuture<void>(const JsonObjectV2& record)> save;
    // Gives the new record's id.
    std::function<QFuture<QString>(const JsonObjectV2& record)> create;
    // Gives the stored record.
    std::function<QFuture<JsonObjectV2>(const QString& id)> getById;
};

// What differs between the administration record editors.
struct ZVAdministrationEditorProfile
{
    QString componentClass;
    // The class of the unlock.
    QString klass;
    // What the question about unsaved changes calls the record.
    UnsavedEdits::Kind kind;
    std::function<EntityStore*()> store;
    // Listed in the record's "metadataDefinitions" when the definitions store knows them, in this order.
    QStringList baseDefinitions;
    // A Customer owns its definitions itself; the other records through their "customer".
    bool ownerIsRecord = false;
    bool stampCustomer = true;
    // A new setting belongs to the user of its payload.
    bool stampUser = false;
    ZVAdministrationPersister persister;
    // User records: the password and user-groups fields, and no Save for a new user without password.
    bool userExtras = false;
    // Customer records: a new customer gets the default definitions and groups.
    bool customerDefaults = false;
    bool useCustomerDefinitions = false;
};

// A side panel that edits one administration record in a metadata container: Validate asks the server, Save
// validates and then stores an existing record or creates a new one and completes its defaults, Cancel closes.
// The editor works on its own copy: the cache changes only through the server's answers. Closing releases the
// record lock the opening application took.
class ZVAdministrationRecordEditorSlideout : public QWidget
{
    Q_OBJECT

public:
    ZVAdministrationRecordEditorSlideout(
        ZVAdministrationEditorProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVAdministrationRecordEditorSlideout() override;

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    // The record the parameters name, a copy of the cached one for an id, after the transform.
    [[nodiscard]] DatabaseObject payload() const;

    [[nodiscard]] DatabaseObject _doTransformRecord(DatabaseObject record) const;
    [[nodiscard]] DatabaseObject _doUnTransformRecord(DatabaseObject record) const;

    void _ON_ValidateClick();
    void _ON_SaveClick();
    void _ON_CancelClick();
    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_PasswordChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_UserGroupsChanged(const DatabaseObject& copy);

    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] const JsonObjectV2& validationReport() const { return _validationReport; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    // The id a Create gave, while the new record's defaults are not complete.
    [[nodiscard]] const QString& createdId() const { return m_createdId; }
    [[nodiscard]] bool hasPendingPassword() const { return m_pendingPassword.has_value(); }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    [[nodiscard]] ZVValidateButton* validateButton() const { return m_validate; }
    [[nodiscard]] ZVSaveButton* saveButton() const { return m_save; }
    [[nodiscard]] ZVMetadataEditorTextInput* passwordEditor() const { return m_passwordEditor; }
    [[nodiscard]] ZVUserGroupsField* userGroupsField() const { return m_groupsField; }
    [[nodiscard]] ZVHasPasswordModel* hasPasswordModel() const { return m_hasPassword; }

    // The password definition of the user forms, made here and never stored.
    [[nodiscard]] static DatabaseObject passwordDefinition();
    // The masked password input of the user forms; the container does not collect its value.
    [[nodiscard]] static ZVMetadataEditorTextInput* makePasswordEditor(
        const DatabaseObject& entity, bool disabled, const MetadataEditorValueChanged& onValueChanged);

Q_SIGNALS:
    // One Validate or Save press came to its end (successful or not).
    void chainFinished();

private:
    void build();
    void buildContainer();
    void trace(const char* method) const;
    [[nodiscard]] bool isDutch() const;
    void setBusy(bool busy);
    void updateSaveButton();
    void _updateButtonsForNewRecord();
    void _CB_CheckActiveChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void showReport(const JsonObjectV2& report);
    // The stored version of the record being edited: the cached one, else the server's for a record with an id
    // that left the cache; nothing for a new record.
    [[nodiscard]] QFuture<std::optional<DatabaseObject>> storedRecord();
    // The record a press sends: the stored record with the form's values, or a new one stamped for its owner.
    [[nodiscard]] DatabaseObject recordToSend(const std::optional<DatabaseObject>& stored, const DatabaseObject& values,
        bool forSave) const;
    void copyIntoRecord(const DatabaseObject& sent);
    // A failed call: reported, the editor stays open and usable.
    void fail(const std::exception_ptr& error);
    void finishChain();
    void _addDefaultsAndClose();
    void _addDefaultsToRecord();
    void _addDefaultsToCustomer();
    // The form's values of the last Save press written into the record.
    void writeEditorValues(DatabaseObject& record) const;
    void _close();

    ZVAdministrationEditorProfile m_profile;
    std::optional<JsonObjectV2> m_parameters;
    QByteArray m_loggerName;
    std::unique_ptr<QLoggingCategory> m_logger;
    DatabaseObject _record;
    JsonObjectV2 _validationReport;
    QString m_unlockId;
    bool m_busy = false;
    bool m_closed = false;
    QString m_createdId;
    DatabaseObject m_formValues;
    // Customer defaults already on the server, by name, so that a second try sends only what is missing.
    QStringList m_createdDefinitions;
    QStringList m_createdGroups;
    std::optional<QString> m_pendingPassword;
    std::optional<QStringList> m_chosenUserGroups;
    ZVHasPasswordModel* m_hasPassword = nullptr;
    ZVUserGroupsChangedModel* m_userGroupsChanged = nullptr;
    ZVSlideoutScaffold* m_frame = nullptr;
    FirstFieldKeys* m_firstField = nullptr;
    QWidget* m_body = nullptr;
    QPointer<ZVMetadataContainer> m_container;
    QPointer<ZVMetadataEditorTextInput> m_passwordEditor;
    QPointer<ZVUserGroupsField> m_groupsField;
    ZVValidateButton* m_validate = nullptr;
    ZVCancelButton* m_cancel = nullptr;
    ZVSaveButton* m_save = nullptr;
    std::unique_ptr<UnsavedEdits> m_unsaved;
};

class ZVUserRecordEditorSlideout
    : public ZVProfiledComponent<ZVUserRecordEditorSlideout, ZVAdministrationRecordEditorSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationEditorProfile profile();
};

class ZVUserGroupRecordEditorSlideout
    : public ZVProfiledComponent<ZVUserGroupRecordEditorSlideout, ZVAdministrationRecordEditorSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationEditorProfile profile();
};

class ZVUserSettingRecordEditorSlideout
    : public ZVProfiledComponent<ZVUserSettingRecordEditorSlideout, ZVAdministrationRecordEditorSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationEditorProfile profile();
};

class ZVCustomerRecordEditorSlideout
    : public ZVProfiledComponent<ZVCustomerRecordEditorSlideout, ZVAdministrationRecordEditorSlideout>
{
public:
    using ZVProfiledComponent::ZVProfiledComponent;
    [[nodiscard]] static ZVAdministrationEditorProfile profile();
};
