#pragma once

#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QWidget>

#include <functional>

class ZVIconButton;

// How many sub-folders a folder has, kept current by the server's entity pushes; visible only while there are
// some, keeping its place while hidden.
class ZVFolderChildItemsIndicator : public QWidget
{
    Q_OBJECT

public:
    ZVFolderChildItemsIndicator(QString folderId, std::function<void()> onPressed, QWidget* parent = nullptr);
    ~ZVFolderChildItemsIndicator() override;

    // Read anew by the next count.
    void setFolderId(const QString& folderId) { m_folderId = folderId; }
    [[nodiscard]] qint64 count() const { return m_count; }
    [[nodiscard]] bool isActive() const { return m_isActive; }
    [[nodiscard]] ZVIconButton* button() const { return m_button; }
    [[nodiscard]] QString tooltipText() const;

    void _update();

private:
    void _KW_Entity(const VertxPayload& payload);

    QString m_folderId;
    bool m_isActive = false;
    qint64 m_count = 0;
    quint64 m_request = 0;
    ZVIconButton* m_button;
    VertxHandler m_changed;
    VertxHandler m_created;
    VertxHandler m_deleted;
};
