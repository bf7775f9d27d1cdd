#pragma once

#include <QWidget>

// A 24 x 24 check box picture, checked or not, for showing a boolean value.
class ZVBooleanViewer : public QWidget
{
    Q_OBJECT

public:
    explicit ZVBooleanViewer(bool value, bool disabled = false, QWidget* parent = nullptr);

    [[nodiscard]] bool value() const { return m_value; }

private:
    bool m_value;
};
