#pragma once

#include <QList>

// The x and y coordinates that snapping considers, each without duplicates, in the order found.
struct AnchorCoords
{
    QList<double> xCoords;
    QList<double> yCoords;
};
