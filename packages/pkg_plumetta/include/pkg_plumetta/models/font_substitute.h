#pragma once

#include <QString>

// A font name of the text flows that a PDF job prints with the file of another face, for no file of its own is
// available.
struct FontSubstitute
{
    QString font;
    QString file;
    friend bool operator==(const FontSubstitute&, const FontSubstitute&) = default;
};
