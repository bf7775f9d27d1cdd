#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QLoggingCategory>
#include <QWidget>

#include <optional>

class PlumettaEventBus;
class ZVPlumettaRecordEditor;
class ZVSlideoutScaffold;

Q_DECLARE_LOGGING_CATEGORY(lcZVFileRecordEditorPdfTemplateSlideout)

// The side panel in which a template file is designed: it gives the template editor the canvas event bus, the
// record's id, the form widths and a copy of the record, closes when the editor is done and then releases the lock
// its opener took on the file.
class ZVFileRecordEditorPdfTemplateSlideout : public QWidget
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-file-record-editor-pdf-template-slideout");

    // parameters: "componentId", "modal", "fullWidth", "payload" (a record id or the record's JSON text).
    explicit ZVFileRecordEditorPdfTemplateSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
    ~ZVFileRecordEditorPdfTemplateSlideout() override;
    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The record the payload names, worked out anew at every call.
    [[nodiscard]] DatabaseObject payload() const;
    [[nodiscard]] ZVPlumettaRecordEditor* editor() const { return m_editor; }
    [[nodiscard]] PlumettaEventBus* bus() const { return m_bus; }

    void _ON_Close();

private:
    std::optional<JsonObjectV2> m_parameters;
    PlumettaEventBus* m_bus = nullptr;
    ZVSlideoutScaffold* m_scaffold = nullptr;
    ZVPlumettaRecordEditor* m_editor = nullptr;
    QString m_lockedId;
};

// Registers the template designer's panels with the component registry.
void registerPlumettaComponentTags();
