#pragma once

#include <QWidget>

class ColorTable;
class ZVLabel;

// What the colour chooser field and the colour dropdown show of the current colour: the dropdown arrow, the
// swatch of "#" and the hex, 10 pixels, and the colour's name in the table ("--" when the table lacks it).
class ZVColorFieldFace : public QWidget
{
    Q_OBJECT

public:
    ZVColorFieldFace(const QString& hex, const ColorTable* table, QWidget* parent = nullptr);

    void setColor(const QString& hex, const ColorTable* table);
    // The name as the table's map has it for the hex as held, or "--".
    [[nodiscard]] static QString nameOf(const QString& hex, const ColorTable* table);
    [[nodiscard]] ZVLabel* swatchLabel() const { return m_swatch; }
    [[nodiscard]] ZVLabel* nameLabel() const { return m_name; }

private:
    QString m_hex;
    const ColorTable* m_table;
    ZVLabel* m_swatch;
    ZVLabel* m_name;
};
