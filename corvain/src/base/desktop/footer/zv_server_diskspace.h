#pragma once

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_vantle_flux/zv_store_watcher.h>

#include <QWidget>

#include <optional>

class QHBoxLayout;
class MetricsDiskspaceStore;
class ZVIcon;

// One hard-disk icon per server of the disk-space store, coloured by the server's status ("low" amber, "lower" or
// "unavailable" red), redrawn on every change of the store; a click or Enter opens the disk-space metrics
// application. Without servers, one grey icon that opens nothing.
class ZVServerDiskspace : public QWidget, public ZVStoreWatcherMixin
{
    Q_OBJECT

public:
    explicit ZVServerDiskspace(QWidget* parent = nullptr);
    ~ZVServerDiskspace() override;

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static QColor colorFor(const QString& status);

    // The tag of the application a click opens.
    [[nodiscard]] const QString& applicationTag() const { return m_applicationTag; }
    [[nodiscard]] QList<ZVIcon*> icons() const { return m_icons; }
    // The tooltip of each icon, in order.
    [[nodiscard]] QStringList tooltips() const { return m_tooltips; }
    // Opens the application, when the store holds a server.
    void open();

protected:
    void rebuild() override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void changeEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_applicationTag = QStringLiteral("zv-metrics-diskspace-app");
    MetricsDiskspaceStore* m_datastore = nullptr;
    QHBoxLayout* m_row = nullptr;
    QList<ZVIcon*> m_icons;
    QStringList m_tooltips;
};
