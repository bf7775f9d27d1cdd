#pragma once

#include "core/metadata/zv_metadata_container_mode.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QDialog>
#include <QPointer>

#include <exception>

class ZVCancelButton;
class ZVDialog;
class ZVExecuteButton;
class QVBoxLayout;
struct UserLoggedOutEvent;

// Runs one workflow for the owner record named in its payload {"owner": {"@class", "id", "jobField"}}: loads the
// owner, builds a workflow job from it and the current user, shows the job's fields filled with the owner's values
// (editable unless the workflow field is read-only) and on Execute creates the job and hands it to the server's
// batch processor. It never changes the owner. It closes itself with true once the job was submitted, false after
// Cancel or a logout and false after a failure, which it reports; answers that arrive after it closed are dropped.
class ZVWorkflowExecutorDialog : public QDialog
{
    Q_OBJECT

public:
    static constexpr int dialogWidth = 680;
    static constexpr int rowHeight = 42;
    static constexpr int maxHeight = 520;
    static constexpr int cancelDelayMs = 500;

    ZVWorkflowExecutorDialog(QString workflowName, DatabaseObject payload, QWidget* parent = nullptr);
    ~ZVWorkflowExecutorDialog() override;

    [[nodiscard]] const QString& workflowName() const { return m_workflowName; }
    [[nodiscard]] const DatabaseObject& payload() const { return m_payload; }
    // "Workflow: " and the workflow's name, in both languages.
    [[nodiscard]] QString caption() const;
    // (n + 1) x 42 + 164 for the n definitions of the job, at most 520.
    [[nodiscard]] int computedHeight() const;
    // The input types whose fields the form never shows.
    [[nodiscard]] static const QStringList& excludedInputTypes();

    // Closes with the result false.
    void cancel();

    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] const DatabaseObject& job() const { return _job; }
    [[nodiscard]] const JsonObjectV2& owner() const { return _owner; }
    [[nodiscard]] ZVMetadataContainerMode formMode() const { return _formMode; }
    [[nodiscard]] bool isClosed() const { return m_closed; }
    // The owner and the definitions are in: the form shows the owner's values.
    [[nodiscard]] bool isReady() const { return m_definitionsArrived; }
    // Null until the owner has arrived.
    [[nodiscard]] ZVMetadataContainer* form() const { return m_form; }
    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    [[nodiscard]] ZVExecuteButton* executeButton() const { return m_execute; }
    [[nodiscard]] ZVCancelButton* cancelButton() const { return m_cancel; }
    // The job record as Execute sends it.
    [[nodiscard]] DatabaseObject requestRecord() const;

    void _ON_ExecuteClick();
    void _ON_CancelClick();
    void _KT_GotOwnerPOJO(const JsonObjectV2& answer);
    void _KT_GotMetadataDefinitions(const JsonObjectV2& answer);
    void _ON_Create(const JsonObjectV2& answer);
    void _KT_Process();
    void _KT_Ready();
    void _KT_Error(std::exception_ptr error);
    void _EB_UserLoggedOut(const UserLoggedOutEvent& event);

private:
    void rebuild();
    void closeWith(bool result);
    void execute();
    void trace(const char* method) const;
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] QStringList excludedFields() const;

    QString m_workflowName;
    DatabaseObject m_payload;
    bool _busy = false;
    QString _jobField;
    JsonObjectV2 _payloadJson;
    JsonObjectV2 _owner;
    DatabaseObject _job;
    ZVMetadataContainerMode _formMode = ZVMetadataContainerMode::view;
    bool m_definitionsArrived = false;
    // Execute pressed before the job was ready: it runs once the owner and its definitions are in.
    bool m_executePending = false;
    bool m_closed = false;

    ZVDialog* m_frame = nullptr;
    QWidget* m_body = nullptr;
    QVBoxLayout* m_bodyLayout = nullptr;
    QPointer<QWidget> m_formHost;
    QPointer<ZVMetadataContainer> m_form;
    ZVExecuteButton* m_execute = nullptr;
    ZVCancelButton* m_cancel = nullptr;
};
