#pragma once

#include <QColor>
#include <QHash>
#include <QImage>

#include <algorithm>
#include <cstdlib>

// How much text an image shows: the reach of the ink of each of its lines, from the first inked column to the last,
// added up. A text cut at an edge reaches no further than the edge; the whole text reaches about its advance.
// The background is the commonest colour; ink is what differs from it in lightness by at least half the most.
inline int inkedLength(const QImage& image)
{
    QHash<QRgb, int> counts;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ++counts[image.pixel(x, y)];
    QRgb background = 0;
    int most = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    const int backgroundLightness = QColor(background).lightness();
    int strongest = 0;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        strongest = std::max(strongest, std::abs(QColor(it.key()).lightness() - backgroundLightness));
    const auto inked = [&](int x, int y) {
        return 2 * std::abs(QColor(image.pixel(x, y)).lightness() - backgroundLightness) >= strongest;
    };
    int length = 0;
    int left = image.width();
    int right = -1;
    for (int y = 0; y <= image.height(); ++y) {
        int rowRight = -1;
        for (int x = 0; y < image.height() && x < image.width(); ++x) {
            if (inked(x, y)) {
                left = std::min(left, x);
                rowRight = x;
            }
        }
        right = std::max(right, rowRight);
        // A row without ink ends a line.
        if (rowRight < 0 && right >= 0) {
            length += right - left + 1;
            left = image.width();
            right = -1;
        }
    }
    return length;
}
