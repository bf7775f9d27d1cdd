#pragma once

#include "core/flux/record_path_watch.h"
#include "core/vo/database_object.h"

#include <QList>
#include <QMetaObject>
#include <QWidget>

#include <functional>
#include <optional>
#include <utility>

class QLabel;
class ZVIconButton;

struct ZVFolderPathConfig
{
    // Shown after the path (the selected folder's name).
    std::optional<QString> trailingName {};
    std::function<void(const DatabaseObject&)> onFolderClick {};
    bool skipRoot = false;
    bool clickable = false;
};

// The breadcrumb of a folder, from the root down, on one line that wraps; each entry optionally clickable.
class ZVFolderPath : public QWidget
{
    Q_OBJECT

public:
    using Config = ZVFolderPathConfig;

    explicit ZVFolderPath(DatabaseObject folder, Config config = {}, QWidget* parent = nullptr);
    ~ZVFolderPath() override;

    // New parameters from the host: the path is built again.
    void setFolder(const DatabaseObject& folder, const Config& config);
    void setFolder(const DatabaseObject& folder) { setFolder(folder, m_config); }

    [[nodiscard]] const QList<DatabaseObject>& path() const { return m_path; }
    // The line as shown: "/ root / A / B".
    [[nodiscard]] QString text() const;
    // The root entry: a new folder record named "root" ("basis" in Dutch).
    [[nodiscard]] DatabaseObject rootEntry() const;

    void _update();

    // The whole path on one line; the path wraps only where its host is narrower than that.
    [[nodiscard]] QSize sizeHint() const override;

    // Keeps the path within a box of that size, wrapped: where it does not fit, its leading entries give way to
    // "…" and then its last entry is elided, so the folder the user is on stays in view. An invalid size shows
    // the whole path.
    void setFitBox(const QSize& box);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void rebuild();
    void fit();
    [[nodiscard]] bool fits() const;

    DatabaseObject m_folder;
    Config m_config;
    QList<DatabaseObject> m_path;
    bool m_started = false;
    quint64 m_request = 0;
    QMetaObject::Connection m_localeConnection;
    // A renamed folder on the path: the server is asked again.
    RecordPathWatch m_names;
    // Each entry with the divider before it, in order; the first pair stands for the entries that gave way.
    QList<std::pair<QLabel*, QLabel*>> m_pieces;
    QStringList m_texts;
    QSize m_fitBox;
    bool m_fitting = false;
};

// A back button named after the parent of the current folder; a press hands the current folder to the host.
class ZVParentFolderNavigator : public QWidget
{
    Q_OBJECT

public:
    ZVParentFolderNavigator(DatabaseObject folder, std::function<void(const DatabaseObject&)> onNavigate,
        std::optional<QColor> color = std::nullopt, QWidget* parent = nullptr);

    void setFolder(const DatabaseObject& folder);
    // "Back to '<parent>'", empty while nothing is shown.
    [[nodiscard]] QString labelText() const;

private:
    void rebuild();

    DatabaseObject m_folder;
    std::function<void(const DatabaseObject&)> m_onNavigate;
    std::optional<QColor> m_color;
    ZVIconButton* m_button = nullptr;
};
