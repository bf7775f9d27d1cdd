#pragma once

#include <QString>

// The URL of a font file of a font record; it needs no session.
class FontDownload
{
public:
    [[nodiscard]] static QString request(const QString& fontId, const QString& fileName);
};
