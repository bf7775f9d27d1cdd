#pragma once

#include "core/vo/database_object.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/zv_metadata_container.h"

#include <QDialog>
#include <QPointer>
#include <QTimer>

#include <optional>

class IMetadataEditorComponent;
class IMetadataEditorState;
class ZVCancelButton;
class ZVDialog;
class ZVSaveButton;
class ZVValidateButton;

// The logged-in user's own account: the user's record in a form with a password field, validated and saved on the
// server while the dialog holds the record's lock. Closes with true after a save, with false after Cancel, a logout
// or a record that could not be locked or loaded.
class ZVUserSettingsDialog : public QDialog
{
    Q_OBJECT

public:
    explicit ZVUserSettingsDialog(QWidget* parent = nullptr);
    ~ZVUserSettingsDialog() override;

    static constexpr int cancelDelayMs = 500;
    // (definitions + 2) x 42 + 164, at most 520.
    [[nodiscard]] static int dialogHeight(qsizetype definitions);

    void _ON_ValidateClick();
    void _ON_SaveClick();
    void _ON_CancelClick();
    void _ON_PasswordChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _EB_UserLoggedOut();

    [[nodiscard]] bool isBusy() const { return _busy; }
    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] bool hasEncodedPassword() const { return m_encodedPassword.has_value(); }
    [[nodiscard]] ZVDialog* frame() const { return m_frame; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    [[nodiscard]] ZVMetadataEditorTextInput* passwordEditor() const { return m_passwordEditor; }
    [[nodiscard]] ZVValidateButton* validateButton() const { return m_validate; }
    [[nodiscard]] ZVCancelButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] ZVSaveButton* saveButton() const { return m_save; }

Q_SIGNALS:
    // A validation or a failed save came to its end and the dialog is usable again.
    void idle();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // In the middle of the program's window, inside the screen.
    void placeOverParent();
    void load();
    void rebuild();
    void setBusy(bool busy);
    [[nodiscard]] bool isDutch() const;
    // The form's values over a copy of the record, also written into the record; nothing without a form.
    [[nodiscard]] std::optional<DatabaseObject> merge(bool withPassword);
    void showReport(const JsonObjectV2& report);
    void closeWith(bool result);

    bool _busy = true;
    DatabaseObject _record;
    JsonObjectV2 _validationReport;
    // Base64 of the percent-encoded password; never the password itself.
    std::optional<QString> m_encodedPassword;
    QString m_lockedId;
    QTimer m_cancelTimer;
    ZVDialog* m_frame = nullptr;
    QPointer<ZVMetadataContainer> m_container;
    QPointer<ZVMetadataEditorTextInput> m_passwordEditor;
    ZVValidateButton* m_validate = nullptr;
    ZVCancelButton* m_cancel = nullptr;
    ZVSaveButton* m_save = nullptr;
};
