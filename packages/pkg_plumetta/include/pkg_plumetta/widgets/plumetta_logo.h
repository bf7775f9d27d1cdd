#pragma once

#include <QWidget>

// What an empty canvas shows: "Plumetta" in a script face over "DESKTOP PUBLISHING MODULE", centred, in light grey.
class PlumettaLogo : public QWidget
{
    Q_OBJECT

public:
    // The script face of the word; Debian's fonts-dancingscript provides it.
    static constexpr const char* ScriptFamily = "Dancing Script";

    explicit PlumettaLogo(QWidget* parent = nullptr);

    // The two lines' boxes, centred in a widget of the given size.
    struct Lines
    {
        QRectF word;
        QRectF subtitle;
    };
    [[nodiscard]] Lines lines(QSizeF size) const;
    [[nodiscard]] static QFont wordFont();
    [[nodiscard]] static QFont subtitleFont();

protected:
    void paintEvent(QPaintEvent* event) override;
};
