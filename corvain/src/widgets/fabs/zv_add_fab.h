#pragma once

#include <pkg_widgets/fabs/zv_fab_button.h>

#include <functional>

// The floating button that adds a record in a side panel or settings form: white "add" on green.
class ZVAddFab : public ZVFabButton
{
    Q_OBJECT

public:
    explicit ZVAddFab(std::function<void()> onPressed, int elevation = 1, QWidget* parent = nullptr);

    [[nodiscard]] static QString heroTag() { return QStringLiteral("addFab"); }
    [[nodiscard]] int elevation() const { return m_elevation; }

    static const QColor background;
    static const QColor foreground;

private:
    int m_elevation;
};
