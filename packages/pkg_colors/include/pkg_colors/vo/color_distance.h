#pragma once

#include <QString>

// How far one table row lies from a wanted color during nearest-color matching.
struct ColorDistance
{
    double distance = 0.0;
    int index = 0;
    QString hex;

    // "7.2,  225, FCFCFC"
    [[nodiscard]] QString toString() const;
};
