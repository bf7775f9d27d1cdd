/*
 * Replaces invisible Unicode characters that steer text direction with their code in angle
 * brackets, so a reader sees them and they no longer reorder the text.
 */
#include "pkg_widgets/display/direction_controls.h"

namespace DirectionControls {

namespace {

bool isDirectionControl(char16_t c)
{
    return c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

QString madeVisible(const QString& text)
{
    qsizetype first = 0;
    while (first < text.size() && !isDirectionControl(text.at(first).unicode()))
        ++first;
    // Text without such a character is returned unchanged, without building a new string.
    if (first == text.size())
        return text;
    QString shown = text.left(first);
    for (qsizetype i = first; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (isDirectionControl(c))
            shown += QStringLiteral("<U+%1>").arg(uint(c), 4, 16, QLatin1Char('0')).toUpper();
        else
            shown += QChar(c);
    }
    return shown;
}

} // namespace DirectionControls
