#pragma once

#include "widgets/color/zv_color_chooser_dialog.h"

#include <pkg_colors/enums/colorspace.h>

#include <QPointer>
#include <QWidget>

#include <functional>

class ColorTable;
class ZVColorFieldFace;

// A field that shows the current colour and, when tapped, opens the chooser dialog with the whole table of the
// current colour space. It keeps its own colour and table after it starts; the owner changes them by the setters.
class ZVColorPopup : public QWidget
{
    Q_OBJECT

public:
    ZVColorPopup(Colorspace colorspace, const QString& hex, std::function<void(const QString&)> onChanged,
        QWidget* parent = nullptr);

    // Needs a colour space that has a table.
    void setColorspace(Colorspace colorspace);
    void setHex(const QString& hex);
    // Shows the chooser; a chosen colour becomes current and is reported.
    void open();

    [[nodiscard]] const QString& hex() const { return m_hex; }
    [[nodiscard]] const ColorTable* table() const { return m_table; }
    [[nodiscard]] ZVColorFieldFace* face() const { return m_face; }
    [[nodiscard]] ZVColorChooserDialog* dialog() const { return m_dialog; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    QString m_hex;
    const ColorTable* m_table;
    std::function<void(const QString&)> m_onChanged;
    ZVColorFieldFace* m_face;
    QPointer<ZVColorChooserDialog> m_dialog;
};
