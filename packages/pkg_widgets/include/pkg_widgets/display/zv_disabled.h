#pragma once

#include <QWidget>

// Makes a widget inert and, once per subtree, half transparent: a disabled widget inside one that is dimmed
// already is not dimmed again.
class ZVDisabled : public QWidget
{
    Q_OBJECT

public:
    ZVDisabled(QWidget* child, bool disabled, QWidget* parent = nullptr);

    [[nodiscard]] bool isDisabledState() const { return m_disabled; }
    void setDisabledState(bool disabled);

    // The same rule applied to any widget.
    static void apply(QWidget* widget, bool disabled);
    // The opacity applied by the nearest dimmed ancestor of widget, or 1.
    [[nodiscard]] static double inheritedOpacity(const QWidget* widget);
    // The opacity widget itself applies (0.5 or 1).
    [[nodiscard]] static double appliedOpacity(const QWidget* widget);

private:
    bool m_disabled;
};
