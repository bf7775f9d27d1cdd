#pragma once

#include "pkg_colors/enums/colorspace.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QVBoxLayout;

// "CO color": the eight colour controls on one chosen colour and one chosen colour table. A choice in the combo box,
// popup, matches or swatches becomes the page's colour; the range and the palette only print what they report.
class ZVTestCoColor : public QWidget
{
    Q_OBJECT

public:
    static constexpr int matchesWidth = 430;
    // Four rows of the swatches that fit the width.
    static constexpr int matchesCount = matchesWidth / 52 * 4;

    explicit ZVTestCoColor(QWidget* parent = nullptr);

    [[nodiscard]] static const QStringList& swatchColors();
    [[nodiscard]] const QString& hex() const { return _hex; }
    [[nodiscard]] Colorspace colorspace() const { return _colorspace; }
    // The key of the rows that are made afresh on each change: the colour, a comma and a blank, the table's name.
    [[nodiscard]] QString valueKey() const;
    // The rows' column as last built.
    [[nodiscard]] QWidget* content() const { return m_content; }

    void _ON_ColorTableNameChanged(Colorspace colorspace);
    void _ON_ColorClick();
    void _ON_ColorChanged(const QString& hex);
    void _ON_ColorMatchesChanged(const QString& hex);
    void _ON_ColorSwatchesChanged(const QString& hex);
    void _ON_ColorRangeChanged(const QString& hex) { printReported(hex); }
    void _ON_ColorRangeChanging(const QString& hex) { printReported(hex); }
    void _ON_ColorPaletteChanged(const QString& hex) { printReported(hex); }
    void _ON_ColorPaletteChanging(const QString& hex) { printReported(hex); }

private:
    static void printReported(const QString& hex);
    void rebuild();

    QString _hex = QStringLiteral("000000");
    Colorspace _colorspace = Colorspace::Named;
    QVBoxLayout* m_layout;
    QPointer<QWidget> m_content;
};
