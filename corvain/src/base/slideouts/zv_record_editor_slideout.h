#pragma once

#include "core/flux/future_helpers.h"
#include "core/flux/record_path_watch.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

class FirstFieldKeys;
class IMetadataEditorComponent;
class IMetadataEditorState;
class QVBoxLayout;
class UnsavedEdits;
class ZVLabelledButton;
class ZVMetadataContainerState;
class ZVSlideoutScaffold;
struct ZVSlideoutScaffoldConfig;
class ZVUserGroupsChangedModel;
class ZVYesNoDialog;

// The side panel in which one File or Folder record is edited, or a new one filled in: the record's fields, the
// context line of its folder and its user groups. Validate asks the server; Save validates, runs the edition's
// check and saves a stored record or creates a new one and completes it. The panel works on copies: the cached
// record changes only when the server's new state arrives. Its buttons are disabled while a flow runs, and it
// releases its opener's lock when it goes away.
class ZVRecordEditorSlideout : public QWidget
{
    Q_OBJECT

public:
    ~ZVRecordEditorSlideout() override;

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    // The record of the payload with the system definitions, worked out anew at every call.
    [[nodiscard]] DatabaseObject payload() const;

    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] const JsonObjectV2& validationReport() const { return _validationReport; }
    [[nodiscard]] const std::optional<QStringList>& pickedUserGroups() const { return m_pickedUserGroups; }
    [[nodiscard]] QString contextText() const { return _parent.getString(QStringLiteral("context")); }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] bool isLoading() const { return m_loading; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    [[nodiscard]] ZVMetadataContainerState* containerState() const;
    [[nodiscard]] QWidget* userGroupsField() const { return m_userGroupsField; }
    [[nodiscard]] QWidget* contextRowWidget() const { return m_contextRow; }
    [[nodiscard]] ZVSlideoutScaffold* scaffold() const { return m_scaffold; }
    [[nodiscard]] ZVLabelledButton* validateButton() const { return m_validate; }
    [[nodiscard]] ZVLabelledButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] ZVLabelledButton* saveButton() const { return m_save; }
    // The user changed a field or the user groups to something else than the record held when the panel opened.
    [[nodiscard]] bool hasUnsavedChanges() const;
    // The question Cancel asks before it drops unsaved changes; null while none is open.
    [[nodiscard]] ZVYesNoDialog* discardQuestion() const;

    void _ON_ValidateClick();
    void _ON_SaveClick();
    void _ON_CancelClick();
    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _CB_CheckActiveChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_UserGroupsChanged(const DatabaseObject& changed);
    void _KT_ValidationInfo(const JsonObjectV2& answer);
    void _KT_ValidationError(const JsonObjectV2& answer);
    // A failed validation: the count (or, without field pointers, the server's error) and the report.
    void _ON_ValidationFailed(const std::exception_ptr& error, bool withCount);
    void _close();

    // The text of a validation outcome: "All fields are valid", "1 invalid field", "n invalid fields".
    [[nodiscard]] static QString validationMessage(qsizetype n, bool dutch);

protected:
    struct Kind
    {
        QString klass;
        QString loggerName;
    };

    ZVRecordEditorSlideout(Kind kind, const std::optional<JsonObjectV2>& parameters, QWidget* parent);
    void changeEvent(QEvent* event) override;

    // The server calls of the record's class. Failures carry the server's ErrorResult.
    [[nodiscard]] virtual QFuture<void> validateCall(const DatabaseObject& object) = 0;
    [[nodiscard]] virtual QFuture<QString> saveCall(const DatabaseObject& object) = 0;
    [[nodiscard]] virtual QFuture<QString> createCall(const DatabaseObject& object) = 0;
    [[nodiscard]] virtual QFuture<DatabaseObject> fetchCall(const QString& id) = 0;
    // The cached record of the class under that id.
    [[nodiscard]] virtual std::optional<DatabaseObject> cached(const QString& id) const = 0;
    // The edition's check of a record before it is stored: the record to store instead, or nothing.
    [[nodiscard]] virtual QFuture<std::optional<DatabaseObject>> editionCheck(const DatabaseObject& record);
    // What a subclass adds to the container's settings, to the steps after a change and around the form.
    virtual void configure(ZVMetadataContainer::Parameters& parameters) const;
    virtual void configureScaffold(ZVSlideoutScaffoldConfig& config) const;
    virtual void afterValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    [[nodiscard]] virtual QWidget* wrapForm(QWidget* form);
    // Cancel's work before the panel closes.
    virtual void beforeCancel() { }

    // Builds the frame; subclasses call it at the end of their constructor with their footer items between
    // Validate and Cancel.
    void start(QList<QWidget*> middleFooter);
    // The panel's form again, from a fresh copy of the record.
    void build();
    void setBusy(bool busy);
    void setLoading(bool loading);
    void updateButtons();
    void trace(const char* method) const;
    // A failure of a flow; from Save until its flow ends, one of a Save that was not made.
    void reportFailure(const std::exception_ptr& error);
    [[nodiscard]] bool isDutch() const;
    // The form values: one entry per shown editor.
    [[nodiscard]] std::optional<DatabaseObject> formValues() const;
    [[nodiscard]] DatabaseObject withFormValues(const DatabaseObject& record) const;
    // Hands the report to the container and follows it with Save.
    void giveReport();
    // A stored record of the class: the cached one, or the server's when it is not cached or is behind _record.
    [[nodiscard]] QFuture<DatabaseObject> storedRecord(const QString& id);
    // The object that Validate and Save send for the record with these form values.
    [[nodiscard]] QFuture<DatabaseObject> objectToSend(const DatabaseObject& values);
    // Runs next with the answer of a step of a flow; a failure is reported and ends the flow.
    template <typename T, typename F> void step(QFuture<T> future, F next)
    {
        onSettled(std::move(future), this, [this, next = std::move(next)](QFuture<T> done) mutable {
            T value;
            try {
                value = done.result();
            } catch (...) {
                reportFailure(std::current_exception());
                setBusy(false);
                return;
            }
            next(std::move(value));
        });
    }
    // Validation, then the edition's check: the record to store, or a failure already reported.
    [[nodiscard]] QFuture<std::optional<DatabaseObject>> validateAndCheck(DatabaseObject object, bool withCount);

    Kind m_kind;
    std::optional<JsonObjectV2> m_parameters;
    std::unique_ptr<QLoggingCategory> m_logger;
    QByteArray m_loggerName;
    DatabaseObject _record;
    DatabaseObject _originalEntity;
    DatabaseObject _parent;
    JsonObjectV2 _validationReport;
    std::optional<QStringList> m_pickedUserGroups;
    QString m_rootFolderName;
    bool m_loading = false;
    bool m_busy = false;
    bool m_closed = false;
    ZVUserGroupsChangedModel* m_userGroupsModel = nullptr;
    ZVSlideoutScaffold* m_scaffold = nullptr;
    FirstFieldKeys* m_firstField = nullptr;
    QWidget* m_formHost = nullptr;
    QVBoxLayout* m_formLayout = nullptr;
    QPointer<ZVMetadataContainer> m_container;
    QPointer<QWidget> m_contextRow;
    // The way down to the parent, for its context line.
    RecordPathWatch m_parentPath;
    QPointer<QWidget> m_userGroupsHost;
    QPointer<QWidget> m_userGroupsField;
    ZVLabelledButton* m_validate = nullptr;
    ZVLabelledButton* m_cancel = nullptr;
    ZVLabelledButton* m_save = nullptr;
    QList<QWidget*> m_extraButtons;
    std::unique_ptr<UnsavedEdits> m_unsaved;
    QPointer<ZVYesNoDialog> m_discardQuestion;
    // Only the answer to the latest change of language decides the report.
    quint64 m_languageChecks = 0;

private:
    void rebuildUserGroupsField();
    // The report's messages asked for again in the language just chosen.
    void validateInNewLanguage();
    void saveStored(const DatabaseObject& values);
    void saveNew(const DatabaseObject& values);
    void _addDefaultsAndClose(const QString& id);
    void cancelNow();
    [[nodiscard]] QFuture<void> _addDefaults(const QString& id);
};
