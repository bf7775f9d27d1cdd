#pragma once

#include "core/vo/database_object.h"
#include "widgets/metadata/zv_metadata_container.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class ZVContentTextBrowser;
class ZVExpandContractSlideoutButton;
class ZVExpansionPanelList;
class ZVSlideoutScaffold;

// The read-only side panel of one order: its fields and the logs the server keeps of it, each a named Markdown
// text that unfolds (one at a time). The Markdown is shown without loading anything it names, and its links open
// nothing. The panel widens to the full width and back, and takes no lock.
class ZVShopOrderRecordViewerSlideout : public QWidget
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-shop-order-record-viewer-slideout";

    explicit ZVShopOrderRecordViewerSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVShopOrderRecordViewerSlideout() override;

    [[nodiscard]] static ZVShopOrderRecordViewerSlideout* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVShopOrderRecordViewerSlideout* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    [[nodiscard]] DatabaseObject payload() const;

    [[nodiscard]] const DatabaseObject& record() const { return _record; }
    [[nodiscard]] const QList<DatabaseObject>& logEntries() const { return m_logs; }
    [[nodiscard]] std::optional<bool> widthOverride() const { return m_widthOverride; }
    [[nodiscard]] bool logsArrived() const { return m_logsArrived; }
    [[nodiscard]] ZVMetadataContainer* container() const { return m_container; }
    [[nodiscard]] ZVExpansionPanelList* logList() const { return m_logList; }
    [[nodiscard]] ZVSlideoutScaffold* frame() const { return m_frame; }
    // The rendered text of the log at index; null while it is not built.
    [[nodiscard]] ZVContentTextBrowser* logText(int index) const;

    void _display(DatabaseObject& record);
    void _ON_LogTapped(int index);
    void _ON_ExpandContractSlideoutClick();
    void _ON_CloseClick();

signals:
    // The logs request was answered (or failed) and the log list is built.
    void logsShown();

private:
    void _appendLogs();
    void _renderLogs();
    void trace(const char* method) const;

    std::optional<JsonObjectV2> m_parameters;
    DatabaseObject _record;
    QList<DatabaseObject> m_logs;
    QList<QPointer<ZVContentTextBrowser>> m_texts;
    std::optional<bool> m_widthOverride;
    bool m_logsArrived = false;
    ZVSlideoutScaffold* m_frame = nullptr;
    QPointer<ZVMetadataContainer> m_container;
    ZVExpansionPanelList* m_logList = nullptr;
    ZVExpandContractSlideoutButton* m_expand = nullptr;
};
