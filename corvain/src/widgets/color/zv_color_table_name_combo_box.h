#pragma once

#include <pkg_colors/enums/colorspace.h>

#include <QStringList>
#include <QWidget>

#include <functional>

template <typename T> class ZVDropdown;

// A dropdown of the colour tables by name, sorted without regard to case, the given colour space's table greyed;
// its button shows the colour space's name.
class ZVColorTableNameComboBox : public QWidget
{
    Q_OBJECT

public:
    ZVColorTableNameComboBox(
        Colorspace colorspace, std::function<void(Colorspace)> onChanged, QWidget* parent = nullptr);

    // The names of the registry's tables in the order offered.
    [[nodiscard]] static QStringList tableNames();
    [[nodiscard]] ZVDropdown<QString>* dropdown() const { return m_dropdown; }

private:
    ZVDropdown<QString>* m_dropdown;
};
