#pragma once

#include "base/applications/zv_scaffolded_application.h"

#include "core/vo/database_object.h"

#include <QPointer>

class QLabel;

// The tab of one file record: what both one-file applications share. The payload (a record id looked up in the
// record cache, or the record's JSON text) is read anew at every use; the ids of the definitions "active", "name"
// and "sortKey" are added to a copy of it, never to the cached record.
class ZVOneFileApp : public ZVScaffoldedApplication
{
    Q_OBJECT

public:
    [[nodiscard]] DatabaseObject payload() const;
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;
    // The side panel shown, once made.
    [[nodiscard]] QWidget* panel() const { return m_panel; }

    // The record with the system definitions it lacks appended to a copy of its "metadataDefinitions".
    [[nodiscard]] static DatabaseObject withSystemDefinitions(const DatabaseObject& record);

protected:
    ZVOneFileApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent);

    [[nodiscard]] QWidget* renderBody() override;
    // Shows the panel in the frame's side panel area (in the page itself when there is no frame).
    void showPanel(QWidget* panel);
    // A text in place of a panel.
    void showMessage(const QString& text);
    [[nodiscard]] QString payloadText() const;
    bool event(QEvent* event) override;

private:
    void place();

    QPointer<QWidget> m_panel;
    QPointer<QWidget> m_page;
    QPointer<QLabel> m_message;
    bool m_placed = false;
};

// Shows one file's content with the content viewer panel of its type, full width, once the server has confirmed
// that the file's content exists.
class ZVFileContentViewerApp : public ZVOneFileApp
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-file-content-viewer-app");

    [[nodiscard]] static ZVFileContentViewerApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVFileContentViewerApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    // "" until the existence answer came; then the viewer type of the name's extension ("" for none).
    [[nodiscard]] const QString& contentType() const { return m_contentType; }
    [[nodiscard]] bool isAnswered() const { return m_answered; }
    // The viewer type of a file name, by its lower-cased extension.
    [[nodiscard]] static QString contentTypeOf(const QString& name);

    void initState();

protected:
    ZVFileContentViewerApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);

private:
    void answered(bool exists);

    QString m_contentType;
    bool m_answered = false;
};

// Shows one file's record with the file record viewer panel.
class ZVFileRecordViewerApp : public ZVOneFileApp
{
    Q_OBJECT

public:
    static inline const QString tag = QStringLiteral("zv-file-record-viewer-app");
    static inline const QString panelTag = QStringLiteral("zv-file-record-viewer-slideout");

    [[nodiscard]] static ZVFileRecordViewerApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVFileRecordViewerApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    ZVFileRecordViewerApp(const QString& key, std::optional<JsonObjectV2> parameters, QWidget* parent = nullptr);
};
