#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QWidget>

#include <optional>

class ZVLabel;
struct UsedStorageUpdateEvent;

// The memory that the record cache holds, as a byte size, from the record store's used-storage events while a user
// is logged in; the last figure stays after logout.
class ZVUsedStorage : public QWidget
{
    Q_OBJECT

public:
    explicit ZVUsedStorage(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] qint64 value() const { return m_value; }
    [[nodiscard]] QString text() const;
    [[nodiscard]] QString tooltip() const;

    void _EB_UsedStorage(const UsedStorageUpdateEvent& event);

private:
    qint64 m_value = 0;
    ZVLabel* m_label = nullptr;
};
