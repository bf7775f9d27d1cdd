#pragma once

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_state_management/zv_change_notifier.h"

#include <QList>

#include <optional>

// The history differences of the record being shown, for the form fields that color their labels by change.
// One entry per difference, in the form the history helpers produce.
class ZVHistoryDiffModel : public ZVChangeNotifier
{
    Q_OBJECT

public:
    explicit ZVHistoryDiffModel(QObject* parent = nullptr);

    [[nodiscard]] const std::optional<QList<JsonObjectV2>>& diff() const { return m_diff; }
    // Stores the list and notifies.
    void setDiff(std::optional<QList<JsonObjectV2>> diff);

private:
    std::optional<QList<JsonObjectV2>> m_diff;
};
