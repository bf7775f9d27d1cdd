#pragma once

#include <QDialog>
#include <QPixmap>

#include <optional>

class ColorTable;
class ZVColorChooserGrid;

// The modal chooser of one colour out of a whole table, over a barrier of black at 50 % opacity: the table's name
// as title and its painted grid. A click on a cell accepts the dialog with the cell's hex; any other way out gives
// no result.
class ZVColorChooserDialog : public QDialog
{
    Q_OBJECT

public:
    ZVColorChooserDialog(const ColorTable& table, const QString& currentHex, QWidget* parent = nullptr);

    static const QColor barrierColor;

    [[nodiscard]] const std::optional<QString>& result() const { return m_result; }
    [[nodiscard]] ZVColorChooserGrid* grid() const { return m_grid; }
    [[nodiscard]] QWidget* card() const { return m_card; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::optional<QString> m_result;
    // What the barrier dims where the window system does not show it through.
    QPixmap m_behind;
    ZVColorChooserGrid* m_grid;
    QWidget* m_card;
};
