#pragma once

#include "pkg_colors/enums/colorspace.h"
#include "widgets/color/zv_color_popup.h"

#include <QColor>
#include <QFuture>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

class ZVColorSwatches;
class ZVColorTableNameComboBox;

// The colour chooser of the template editor's sheet: a colour table chooser, that table's colour popup and swatches
// of the colours the document uses. A pick ends the sheet with that colour.
class ZVPlumettaColorToolbar : public QWidget
{
    Q_OBJECT

public:
    ZVPlumettaColorToolbar(std::optional<QColor> color, QStringList usedColors, QWidget* parent = nullptr);

    [[nodiscard]] Colorspace colorspace() const { return _colorspace; }
    [[nodiscard]] const QString& hex() const { return _hex; }
    [[nodiscard]] ZVColorPopup* popup() const { return m_popup; }
    [[nodiscard]] ZVColorTableNameComboBox* tableChooser() const { return m_tables; }
    [[nodiscard]] ZVColorSwatches* swatches() const { return m_swatches; }

    void _ON_ColorChanged(const QString& hex);
    void _ON_SelectionFromSwatch(const QString& hex) { _ON_ColorChanged(hex); }
    void _ON_ColorspaceChanged(Colorspace colorspace);

    // The toolbar in a modal sheet at the bottom of host's window over a half-black barrier: the colour picked in it,
    // or color when the sheet closes without a pick.
    [[nodiscard]] static QFuture<std::optional<QColor>> chooseInSheet(
        QWidget* host, std::optional<QColor> color, const QStringList& usedColors);

signals:
    // The sheet's end: the picked colour.
    void picked(QColor color);

private:
    Colorspace _colorspace = Colorspace::Named;
    QString _hex;
    QPointer<ZVColorPopup> m_popup;
    ZVColorTableNameComboBox* m_tables = nullptr;
    ZVColorSwatches* m_swatches = nullptr;
};
