#pragma once

#include "base/applications/zv_file_content_viewer_app.h"
#include "base/slideouts/unsaved_edits.h"

#include <QLoggingCategory>
#include <QPointer>

#include <memory>
#include <optional>

class ZVDatabaseObjectModel;
class ZVImpositionParametersModel;
class ZVImpositionScaffold;
class ZVRecordIdModel;

Q_DECLARE_LOGGING_CATEGORY(lcZVFileRecordEditorImpositionApp)
Q_DECLARE_LOGGING_CATEGORY(lcZVFileRecordEditorImpositionDrawer)

// The tab in which one imposition template File is edited: its models (record id, working record, template
// definition) for everything inside, the preview and panels, and a drawer with the preview switches. The opener
// locked the File; closing the tab releases that lock.
class ZVFileRecordEditorImpositionApp : public ZVOneFileApp
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-file-record-editor-imposition-app");

    [[nodiscard]] static ZVFileRecordEditorImpositionApp* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    ~ZVFileRecordEditorImpositionApp() override;

    [[nodiscard]] QString recordId() const;
    // The stored definition; every default when the record has none.
    [[nodiscard]] JsonObjectV2 templateDefinition() const;
    // Why the stored definition cannot be edited (not JSON, or not an object); none when it can.
    [[nodiscard]] std::optional<QString> definitionProblem() const;
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    [[nodiscard]] ZVRecordIdModel* recordIdModel() const { return m_recordId; }
    [[nodiscard]] ZVDatabaseObjectModel* recordModel() const { return m_record; }
    [[nodiscard]] ZVImpositionParametersModel* parametersModel() const { return m_parameters; }
    [[nodiscard]] ZVImpositionScaffold* editor() const { return m_editor; }
    // Why Save is refused; none when the record may be saved.
    [[nodiscard]] const std::optional<QString>& saveRefusal() const { return m_saveRefusal; }

    // The drawer's entries.
    void _ON_TogglePageBoxes();
    void _ON_ToggleDebugInfo();
    [[nodiscard]] QString pageBoxesLabel() const;
    [[nodiscard]] QString debugInfoLabel() const;

protected:
    ZVFileRecordEditorImpositionApp(const QString& key, std::optional<JsonObjectV2> parameters);
    [[nodiscard]] QWidget* renderBody() override;
    [[nodiscard]] std::function<QWidget*()> renderDrawer() override;

private:
    void initState();
    [[nodiscard]] QWidget* drawer();

    QString m_lockedId;
    ZVRecordIdModel* m_recordId = nullptr;
    ZVDatabaseObjectModel* m_record = nullptr;
    ZVImpositionParametersModel* m_parameters = nullptr;
    QPointer<ZVImpositionScaffold> m_editor;
    std::optional<QString> m_saveRefusal;
    // The definition as the tab opened with it, in the model's form.
    QString m_openedDefinition;
    std::unique_ptr<UnsavedEdits> m_unsaved;
};
