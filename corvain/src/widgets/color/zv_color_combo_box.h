#pragma once

#include <pkg_colors/enums/colorspace.h>

#include <QWidget>

#include <functional>

class ColorTable;
class ZVColorFieldFace;
template <typename T> class ZVDropdown;

// A dropdown of every colour of one table in table order, each drawn as its swatch beside its hex; the option
// whose hex equals the current one exactly is greyed. It keeps its own colour after it starts.
class ZVColorComboBox : public QWidget
{
    Q_OBJECT

public:
    ZVColorComboBox(Colorspace colorspace, const QString& hex, std::function<void(const QString&)> onChanged,
        QWidget* parent = nullptr);

    [[nodiscard]] const QString& hex() const { return m_hex; }
    [[nodiscard]] ZVDropdown<QString>* dropdown() const { return m_dropdown; }
    [[nodiscard]] ZVColorFieldFace* face() const { return m_face; }

private:
    void rebuild();
    void choose(const QString& hex);

    QString m_hex;
    const ColorTable* m_table;
    std::function<void(const QString&)> m_onChanged;
    ZVColorFieldFace* m_face = nullptr;
    ZVDropdown<QString>* m_dropdown = nullptr;
};
