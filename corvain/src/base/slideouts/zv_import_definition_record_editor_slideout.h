#pragma once

#include "base/slideouts/unsaved_edits.h"
#include "base/slideouts/widgets/zv_import_definition_metadata.h"
#include "core/metadata/metadata_editor_parameters.h"
#include "core/metadata/zv_metadata_container_mode.h"
#include "core/vo/database_object.h"

#include <QLoggingCategory>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include <exception>
#include <memory>
#include <optional>

class QLabel;

class ZVAddFab;
class ZVCancelButton;
class ZVDelayedBuilder;
class ZVImportDefinitionField;
class ZVSaveButton;
class ZVSlideoutScaffold;
class ZVValidateButton;

Q_DECLARE_LOGGING_CATEGORY(lcZVImportDefinitionRecordEditorSlideout)

// The full-width side panel that edits one import definition: the settings form on the left, a card per field
// entry on the right. Validate asks the server; Save validates and then stores an existing definition or creates a
// new one and completes it with its definitions and settings; Cancel closes. It works on its own unfolded copy and
// releases the lock the opening application took when it goes away.
class ZVImportDefinitionRecordEditorSlideout : public QWidget
{
    Q_OBJECT

public:
    explicit ZVImportDefinitionRecordEditorSlideout(
        const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVImportDefinitionRecordEditorSlideout() override;

    [[nodiscard]] static ZVImportDefinitionRecordEditorSlideout* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    [[nodiscard]] ZVMetadataContainerMode mode() const { return m_mode; }

    [[nodiscard]] DatabaseObject _doTransformRecord(DatabaseObject record) const;
    // The working state folded into a record as Validate and Save send it; nothing while the form is not mounted.
    [[nodiscard]] std::optional<DatabaseObject> foldedRecord();

    void _ON_ValidateClick();
    void _ON_SaveClick();
    void _ON_CancelClick();
    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _showTransformPopupMenu(const JsonObjectV2& field, const QPoint& position);
    // What choosing a kind in the menu does.
    void addTransformation(const JsonObjectV2& field, const QString& kind);
    void addField();
    void removeField(const JsonObjectV2& field);
    void duplicateField(const JsonObjectV2& field);

    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] const QList<JsonObjectV2>& fields() const { return _fields; }
    [[nodiscard]] const JsonObjectV2& validationReport() const { return _validationReport; }
    [[nodiscard]] bool isReadable() const { return m_readable; }
    [[nodiscard]] bool isBusy() const { return m_busy; }
    [[nodiscard]] const QString& createdId() const { return m_createdId; }
    [[nodiscard]] ZVImportDefinitionMetadata* settings() const { return m_settings; }
    // The cards built so far, in list order.
    [[nodiscard]] QList<ZVImportDefinitionField*> cards() const;
    [[nodiscard]] QMenu* transformMenu() const { return m_menu; }
    [[nodiscard]] ZVValidateButton* validateButton() const { return m_validate; }
    [[nodiscard]] ZVSaveButton* saveButton() const { return m_save; }
    [[nodiscard]] QLabel* message() const { return m_message; }
    [[nodiscard]] int fieldListBuilds() const { return m_fieldListBuilds; }

Q_SIGNALS:
    // One Validate or Save press came to its end.
    void chainFinished();

private:
    void build();
    void renderFields();
    // The user changed the field entries.
    void fieldsChanged();
    void trace(const char* method) const;
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] DatabaseObject payload() const;
    void setBusy(bool busy);
    void takeOver(const DatabaseObject& folded);
    void showReport(const JsonObjectV2& report);
    void fail(const std::exception_ptr& error);
    void finishChain();
    void _addDefaultsToImportDefinition();
    void _close();
    [[nodiscard]] qsizetype indexOf(const JsonObjectV2& field) const;

    std::optional<JsonObjectV2> m_parameters;
    ZVMetadataContainerMode m_mode = ZVMetadataContainerMode::edit;
    DatabaseObject _record;
    QList<JsonObjectV2> _fields;
    JsonObjectV2 _validationReport;
    // The keys the record had before the settings form showed, to tell stored values from form defaults.
    QStringList m_openedKeys;
    QString m_unlockId;
    bool m_readable = true;
    bool m_busy = false;
    bool m_closed = false;
    QString m_createdId;
    DatabaseObject m_formValues;
    int m_fieldListBuilds = 0;

    ZVSlideoutScaffold* m_frame = nullptr;
    std::unique_ptr<UnsavedEdits> m_unsaved;
    QWidget* m_body = nullptr;
    QLabel* m_message = nullptr;
    QPointer<ZVImportDefinitionMetadata> m_settings;
    QWidget* m_fieldSlot = nullptr;
    QPointer<ZVDelayedBuilder> m_fieldList;
    QPointer<QMenu> m_menu;
    ZVValidateButton* m_validate = nullptr;
    ZVCancelButton* m_cancel = nullptr;
    ZVSaveButton* m_save = nullptr;
};
