#pragma once

#include <QList>
#include <QWidget>

// "RS icons": every icon of the icon set in declared order, at size 24, its name as tooltip.
class ZVTestRsIcons : public QWidget
{
    Q_OBJECT

public:
    explicit ZVTestRsIcons(QWidget* parent = nullptr);

    // One per icon, in order; each carries its tooltip.
    [[nodiscard]] const QList<QWidget*>& entries() const { return m_entries; }

private:
    QList<QWidget*> m_entries;
};
