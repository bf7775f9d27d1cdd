#pragma once

#include <QWidget>

class QLabel;
class ZVLabel;

// The user name and, below it in small italics, the names of the user's groups, for the app bar. Follows the
// session user model. Two or more groups show as the first one and ", ..." with all of them in the tooltip.
class ZVUserInfo : public QWidget
{
    Q_OBJECT

public:
    explicit ZVUserInfo(QWidget* parent = nullptr);

    // The group line as shown, and the tooltip over it (empty when it has none).
    [[nodiscard]] QString groupsText() const;
    [[nodiscard]] QString groupsTooltip() const;
    [[nodiscard]] QString userNameText() const;

private:
    void rebuild();

    ZVLabel* m_name = nullptr;
    QLabel* m_groups = nullptr;
    QString m_groupsTooltip;
};
