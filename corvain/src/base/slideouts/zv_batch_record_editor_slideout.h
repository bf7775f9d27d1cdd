#pragma once

#include "base/slideouts/unsaved_edits.h"
#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QFuture>
#include <QHash>
#include <QLoggingCategory>
#include <QPointer>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVBatchRecordEditorSlideout)

class IMetadataEditorComponent;
class IMetadataEditorState;
class QGridLayout;
class QVBoxLayout;
class ZVLabelledButton;
class ZVMetadataContainer;
class ZVSlideoutScaffold;
class ZVValueModel;

enum class ZVBatchRecordEditorMode
{
    UNIFORM,
    UNIQUE,
};

enum class ZVBatchRecordEditorFields
{
    ALL,
    SELECTED,
};

// "UNIFORM", "UNIQUE", "ALL", "SELECTED": the names the per-user settings store.
[[nodiscard]] QString nameOf(ZVBatchRecordEditorMode mode);
[[nodiscard]] QString nameOf(ZVBatchRecordEditorFields fields);
// "ZVBatchRecordEditorMode.UNIFORM" and so on.
[[nodiscard]] QString toString(ZVBatchRecordEditorMode mode);
[[nodiscard]] QString toString(ZVBatchRecordEditorFields fields);

// The side panel that sets one batch-editable field on several locked records at once: one value for all of them
// (UNIFORM) or one per record (UNIQUE, also pasted from a spreadsheet). The server validates every changed record
// before anything is saved. Editors and formulas work on copies; the record cache takes a record's new values only
// once its save succeeded. The panel releases every lock of its payload when it goes away.
class ZVBatchRecordEditorSlideout : public QWidget, public ZVCookieSettingsMixin, public ZVListFilteringMixin
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-batch-record-editor-slideout";
    static constexpr char settingsPrefix[] = "zv-batch-record-editor-slideout-";

    // A record as a run took it: the whole record with the new value and the derived fields.
    struct Change
    {
        QString id;
        QString klass;
        DatabaseObject record;
    };
    using Changes = QList<Change>;

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    explicit ZVBatchRecordEditorSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVBatchRecordEditorSlideout() override;

    [[nodiscard]] QString id() const;
    // The title of the panel's header, in the user's language.
    [[nodiscard]] QString caption() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    [[nodiscard]] JsonObjectV2 payload() const;

    // State, for the screen's owners and tests.
    [[nodiscard]] const QStringList& ids() const { return _ids; }
    [[nodiscard]] const QStringList& fieldNames() const { return _fieldNames; }
    [[nodiscard]] const QStringList& pastedIds() const { return _pastedIds; }
    [[nodiscard]] const DatabaseObject& dummyRecord() const { return _dummyRecord; }
    [[nodiscard]] const QList<DatabaseObject>& commonDefinitions() const { return _commonDefinitions; }
    [[nodiscard]] const DatabaseObject& selectedDefinition() const { return _selectedDefinition; }
    [[nodiscard]] const QString& inputError() const { return _inputError; }
    [[nodiscard]] const QString& rootFolder() const { return _rootFolder; }
    [[nodiscard]] const JsonObjectV2& validationReport() const { return _validationReport; }
    [[nodiscard]] ZVBatchRecordEditorMode editorMode() const { return _editorMode; }
    [[nodiscard]] ZVBatchRecordEditorFields fieldMode() const { return _fieldMode; }
    [[nodiscard]] bool isBusy() const { return _isBusy; }
    [[nodiscard]] bool isValidated() const { return _isValidated; }
    // True once the records are in and the offered definitions collected.
    [[nodiscard]] bool isReady() const { return m_ready; }
    [[nodiscard]] ZVValueModel* uniformValue() const { return _uniformValue; }
    [[nodiscard]] bool _isDisabled() const;

    // The widgets, for tests and the screenshot program.
    [[nodiscard]] ZVSlideoutScaffold* scaffold() const { return m_scaffold; }
    [[nodiscard]] ZVMetadataContainer* uniformForm() const { return m_form; }
    [[nodiscard]] QWidget* table() const { return m_table; }
    [[nodiscard]] ZVLabelledButton* validateButton() const { return m_validate; }
    [[nodiscard]] ZVLabelledButton* cancelButton() const { return m_cancel; }
    [[nodiscard]] ZVLabelledButton* saveButton() const { return m_save; }
    [[nodiscard]] ZVLabelledButton* pasteButton() const;
    // The offered values of the field dropdown, "--" first.
    [[nodiscard]] QStringList fieldChoices() const;
    // The per-record editor of a record for the chosen field; null without one.
    [[nodiscard]] IMetadataEditorState* editorOf(const QString& recordId) const;
    [[nodiscard]] QWidget* editorWidgetOf(const QString& recordId) const;

    // The editor key text: the row definition's name and "@rid" and the record's "@rid", joined by "_".
    [[nodiscard]] QString editorKey(const QString& recordId) const;
    // The first offered definition named like the chosen one, else {"active": 1, "inputType": "Dummy"}.
    [[nodiscard]] DatabaseObject rowDefinition() const;
    [[nodiscard]] QString fieldName() const;

    // Loading.
    void _ON_CookieSettings(const JsonObjectV2& settings);
    void _doSaveCookieSettings();
    void _updateRootFolder(const QString& id);
    void _doCollectCommonMetadataDefinitions(const QList<DatabaseObject>& records);
    [[nodiscard]] static QStringList _doReduceIntersectingIds(const QStringList& ids, const QStringList& other);
    [[nodiscard]] static QStringList _getMetadataDefinitionIds(const DatabaseObject& record);
    [[nodiscard]] static std::optional<DatabaseObject> _getMetadataDefinitionById(const QString& id);
    [[nodiscard]] static bool _isActive(DatabaseObject definition);
    [[nodiscard]] static bool _hasSettings(DatabaseObject definition);
    [[nodiscard]] static bool _isBatchEditable(DatabaseObject definition);
    [[nodiscard]] static bool _isValidForUser(const DatabaseObject& definition);
    [[nodiscard]] static bool isOffered(const DatabaseObject& definition);
    [[nodiscard]] DatabaseObject _doUpdateDummyRecord(const QString& fieldName) const;
    [[nodiscard]] DatabaseObject _doUpdateDummyRecordKlass(const QString& klass) const;
    [[nodiscard]] bool _hasMultipleTabs(const QString& text) const;

    // Screen handlers.
    void _ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter);
    void _ON_ListFilterSimpleEnter(const QString& text);
    void _ON_FieldItem(const QString& name);
    void _ON_FieldMode(std::optional<bool> value);
    void _ON_EditorMode(std::optional<bool> value);
    void _ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state);

    // Paste.
    void _ON_PasteClick();
    void _doHandlePasteStart();
    void _doHandlePaste(const QString& text);
    // Rows of (name, value) out of tab-separated text.
    [[nodiscard]] QList<QPair<QString, QString>> parsePastedRows(const QString& text) const;
    [[nodiscard]] static QString pasteHelpText(bool dutch);

    // Validation and saving.
    void _ON_ValidateClick();
    void _ON_SaveClick();
    void _ON_CancelClick();
    using ValidationSuccess = std::function<void(const Changes& changes)>;
    using ValidationFailure = std::function<void(const std::exception_ptr& error)>;
    void _doValidateEntities(ValidationSuccess onSuccess, ValidationFailure onFailure);
    void _doReportValidationErrors(const std::exception_ptr& error);
    void _doSaveValidatedEntities(const Changes& changes);
    // A copy of the record with the new value and the derived fields; nothing when the value would not change.
    [[nodiscard]] std::optional<DatabaseObject> _setRecordFieldValue(const DatabaseObject& record) const;
    [[nodiscard]] DatabaseObject _getRecordWithOnlyTheSelectedMetadataDefinitionForValidation(
        const DatabaseObject& record) const;
    [[nodiscard]] static QString validationMessage(qsizetype invalidFields, bool dutch);
    void _close();
    void _doUnlockEntity(const QString& id);

Q_SIGNALS:
    // After every state change the screen has drawn.
    void stateChanged();

protected:
    [[nodiscard]] QString cookieSettingsName() const override { return _cookieSettingsName; }

private:
    void initState();
    void buildFrame();
    // Draws the screen from the state; the form only when its key changed, the table always.
    void setState();
    void renderRows();
    void _renderEditorForm();
    void _renderTable();
    // The New value cells follow the uniform value: the visible ones at once, the rest once typing pauses, so a
    // keystroke never waits for a thousand rows.
    void renderNewValues();
    void renderNewValuesLeft(quint64 pass);
    void renderNewValueCell(qsizetype index);
    [[nodiscard]] QWidget* renderNameCell(const DatabaseObject& record) const;
    [[nodiscard]] QWidget* _renderLabel(const DatabaseObject& record, bool error) const;
    // Pasted names are drawn heavier.
    [[nodiscard]] static constexpr int nameWeight(bool pasted) { return pasted ? 500 : 400; }
    static void setNameWeight(QWidget* label, bool pasted);
    [[nodiscard]] QWidget* _renderViewer(const DatabaseObject& record) const;
    [[nodiscard]] QWidget* _renderNewValueViewer(const DatabaseObject& record) const;
    [[nodiscard]] QWidget* _renderEditor(const DatabaseObject& record);
    [[nodiscard]] QWidget* viewerFor(const DatabaseObject& entity) const;
    [[nodiscard]] QWidget* _renderPasteButton();
    [[nodiscard]] static DatabaseObject placeholderDefinition();
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] bool definitionChosen() const;
    [[nodiscard]] JsonValue newValueFor(const QString& recordId) const;
    void setBusy(bool busy);
    // Ends a run that could not start: the message as an error, the panel idle again.
    void endRun(const QString& message);
    void detachEditors();

    std::optional<JsonObjectV2> m_parameters;
    QStringList _ids;
    QStringList _fieldNames;
    QStringList _pastedIds;
    DatabaseObject _dummyRecord;
    const QRegularExpression _spacesBeforeTabPattern { QStringLiteral("[ ]+\t") };
    const QRegularExpression _spacesAfterTabPattern { QStringLiteral("\t[ ]+") };
    const QRegularExpression _multipleTabsPattern { QStringLiteral("\t(.+)\t") };
    bool _isBusy = false;
    QString _inputError;
    DatabaseObject _selectedDefinition;
    QList<DatabaseObject> _commonDefinitions;
    ZVBatchRecordEditorFields _fieldMode = ZVBatchRecordEditorFields::ALL;
    ZVBatchRecordEditorMode _editorMode = ZVBatchRecordEditorMode::UNIFORM;
    bool _isValidated = false;
    ZVValueModel* _uniformValue = nullptr;
    JsonObjectV2 _validationReport;
    // Editor key text to the record's editor; editors live as long as the panel, so typed values survive redraws.
    QHash<QString, QPointer<QWidget>> _editorKeys;
    // What each editor showed when it was made: its record's value, or its default for a missing one.
    QHash<QString, JsonValue> m_editorStart;
    QString _cookieSettingsName;
    QString _rootFolder;
    bool m_ready = false;
    bool m_closed = false;
    std::unique_ptr<UnsavedEdits> m_unsaved;
    // A validation or save run is under way; a second one is refused.
    bool m_running = false;

    ZVSlideoutScaffold* m_scaffold = nullptr;
    QVBoxLayout* m_rows = nullptr;
    QWidget* m_rowsHost = nullptr;
    QWidget* m_formHost = nullptr;
    QWidget* m_statusHost = nullptr;
    QVBoxLayout* m_formLayout = nullptr;
    QPointer<ZVMetadataContainer> m_form;
    QString m_formKey;
    QWidget* m_tableHost = nullptr;
    QPointer<QWidget> m_table;
    QString m_tableKey;
    QStringList m_tablePasted;
    QList<QPair<QString, QPointer<QWidget>>> m_nameCells;
    QList<QPair<QString, QPointer<QWidget>>> m_newValueCells;
    static constexpr int rowsPerBlock = 40;
    static constexpr int rowSpacing = 10;
    static constexpr int maximumColumnWidth = 320;
    static constexpr int newValuesPause = 150;
    static constexpr qsizetype newValuesSlice = 100;
    quint64 m_newValuesPass = 0;
    QList<qsizetype> m_newValuesLeft;
    QPointer<QWidget> m_search;
    ZVLabelledButton* m_validate = nullptr;
    ZVLabelledButton* m_cancel = nullptr;
    ZVLabelledButton* m_save = nullptr;
    QPointer<ZVLabelledButton> m_paste;
};
