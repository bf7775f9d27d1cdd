#pragma once

struct ZVToolkitTheme;

// The theme of one edition: its light and its dark toolkit theme.
class ITheme
{
public:
    virtual ~ITheme() = default;
    [[nodiscard]] virtual const ZVToolkitTheme& light() const = 0;
    [[nodiscard]] virtual const ZVToolkitTheme& dark() const = 0;
};
