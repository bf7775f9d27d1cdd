#pragma once

// Maps a progress value to the share between 0 and 1 that a progress indicator shows.
class ZVValueMappingMixin
{
public:
    // 0 when max is 0 or either number is not finite; else value / max within 0 and 1.
    [[nodiscard]] static double mapValue(double value, double max);
};
