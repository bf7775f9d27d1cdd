#pragma once

#include <pkg_core/vo/json_object_v2.h>

#include <QColor>
#include <QList>
#include <QWidget>

#include <optional>

// One band row of the decorative background: a flexible row takes an equal share of the free height, a fixed
// one its height; each colour is a cell of equal width.
struct ZVDesktopBackgroundInfo
{
    bool flexible = false;
    double height = 0;
    QList<QColor> colors;
};

// The default desktop background: three flexible rows of soft colours above a fixed band of 42 in the maker's
// colours.
class ZVDesktopBackground : public QWidget
{
    Q_OBJECT

public:
    explicit ZVDesktopBackground(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static const QList<ZVDesktopBackgroundInfo>& rows();
    // The rectangles of the rows' cells, top to bottom and left to right, for an area of size.
    [[nodiscard]] static QList<QList<QRectF>> cells(const QSizeF& size);

protected:
    void paintEvent(QPaintEvent* event) override;
};
