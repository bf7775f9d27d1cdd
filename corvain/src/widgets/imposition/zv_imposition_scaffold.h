#pragma once

#include "core/vo/database_object.h"

#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class ErrorResult;
class ZVDatabaseObjectModel;
class ZVImpositionPagePreview;
class ZVImpositionPanels;
class ZVImpositionParametersModel;
class ZVLabelledButton;
class ZVLostAnswerWatch;
class ZVValidationReportModel;

Q_DECLARE_LOGGING_CATEGORY(lcZVImpositionScaffold)

// The body of the imposition editor: the preview at the left, the nine panels at the right above Validate, Cancel
// and Save. Both Validate and Save write the template into the working record and have the server check it; Save
// then runs the edition's check, stores the record, asks for the template's PDF and closes the editor.
class ZVImpositionScaffold : public QWidget
{
    Q_OBJECT

public:
    struct Models
    {
        ZVDatabaseObjectModel* record = nullptr;
        ZVImpositionParametersModel* parameters = nullptr;
        QString recordId;
        // Closes the editor's own tab.
        std::function<void()> close;
        // Why the record must not be saved (its definition could not be read, or it has no id); none when it may.
        std::optional<QString> saveRefusal;
    };

    explicit ZVImpositionScaffold(Models models, QWidget* parent = nullptr);

    [[nodiscard]] ZVImpositionPagePreview* preview() const { return m_preview; }
    [[nodiscard]] ZVImpositionPanels* panels() const { return m_panels; }
    [[nodiscard]] ZVLabelledButton* validateButton() const { return m_validate; }
    [[nodiscard]] ZVLabelledButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] ZVLabelledButton* saveButton() const { return m_save; }
    [[nodiscard]] bool isBusy() const { return m_busy; }

    void _ON_Save();
    void _ON_Validate();
    void _close();

    // The width of the side panel for the form-field widths.
    [[nodiscard]] static int sidePanelWidth(double dataWidth, double labelWidth);

private:
    // Steps 1 and 2 of both buttons: the template into the working record, and a clone of it.
    [[nodiscard]] DatabaseObject prepareRecord();
    // The server's check, then next with the record; a refusal is shown at the fields.
    void validateThen(const DatabaseObject& record, quint64 run, std::function<void()> next);
    // The edition's own check; next runs once it has passed.
    void editionValidationThen(const DatabaseObject& record, quint64 run, std::function<void()> next);
    void save(const DatabaseObject& record, quint64 run);
    void requestPdf(const QString& fileId);
    void showValidationResult(const std::exception_ptr& error);
    // An edit of the template while the panels show the server's findings: the server checks it again, as the
    // metadata form has each edit checked, and its answer replaces the findings.
    void _CB_ValidateTemplate();
    void fail(const std::exception_ptr& error);
    // A press of Validate or Save that now waits on the server; the run it starts is the one whose answers count.
    [[nodiscard]] quint64 beginRun(bool saving);
    [[nodiscard]] bool isCurrent(quint64 run) const { return m_busy && run == m_run; }
    void setBusy(bool busy);
    [[nodiscard]] ZVValidationReportModel* reportModel() const;
    [[nodiscard]] bool isDutch() const;

    Models m_models;
    bool m_busy = false;
    // The press being answered; an answer to a press given up on changes nothing.
    quint64 m_run = 0;
    // Whether the record has gone to be stored, so that a lost answer says what may have become of it.
    // The press under way is a Save, not a Validate.
    bool m_saving = false;
    bool m_saveSent = false;
    ZVLostAnswerWatch* m_watch = nullptr;
    QWidget* m_busyRing = nullptr;
    // The template as last seen, so that a change of the preview's flags alone asks nothing.
    QString m_seenDefinition;
    // Only the answer to the latest check counts; a button's check counts over an edit's.
    quint64 m_validationSerial = 0;
    // From a refusal of Validate or Save to their next acceptance, every edit is checked: an edit that mends the
    // findings does not end it, or a later one that breaks the template again would show as valid.
    bool m_followsEdits = false;
    ZVImpositionPagePreview* m_preview = nullptr;
    ZVImpositionPanels* m_panels = nullptr;
    ZVLabelledButton* m_validate = nullptr;
    ZVLabelledButton* m_cancel = nullptr;
    ZVLabelledButton* m_save = nullptr;
};
