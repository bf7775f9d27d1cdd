#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

// A history report summed up in four coloured squares: fields added, removed and changed, and other record
// changes, each with its count and a tooltip that names the fields with their values. Empty groups are left out;
// a null report shows nothing.
class ZVHistoryLegend : public QWidget
{
    Q_OBJECT

public:
    enum class Group
    {
        added,
        removed,
        changed,
        record,
    };

    static constexpr int squareSize = 24;

    explicit ZVHistoryLegend(std::optional<QList<JsonObjectV2>> historyReport = std::nullopt, QWidget* parent = nullptr);

    // The host's new report: the row is built again.
    void setHistoryReport(std::optional<QList<JsonObjectV2>> historyReport);
    [[nodiscard]] const std::optional<QList<JsonObjectV2>>& historyReport() const { return m_report; }

    // The square of the group, or null when the group is empty.
    [[nodiscard]] QWidget* square(Group group) const;
    [[nodiscard]] static QColor colorOf(Group group);
    [[nodiscard]] static Group groupOf(const JsonObjectV2& entry);
    // The tooltip of a group: its heading, and when some of its fields have a cached definition, two empty lines
    // and a sorted line per field.
    [[nodiscard]] QString tooltipText(Group group) const;
    [[nodiscard]] QString heading(Group group, qsizetype count) const;
    [[nodiscard]] QString _fetchFieldLabels(const QString& heading, const QList<JsonObjectV2>& entries) const;

private:
    void build();
    [[nodiscard]] QList<JsonObjectV2> entriesOf(Group group) const;

    std::optional<QList<JsonObjectV2>> m_report;
    QList<QWidget*> m_squares;
};
