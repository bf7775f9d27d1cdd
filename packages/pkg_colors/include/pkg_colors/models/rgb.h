#pragma once

#include <QString>
#include <QtGlobal>

// A screen color of four integer components; the channels keep what they were given and read clamped to 0..255.
class RGB
{
public:
    constexpr RGB() = default;
    constexpr RGB(int red, int green, int blue, int alpha = 255)
        : m_alpha(alpha)
        , m_red(red)
        , m_green(green)
        , m_blue(blue)
    { }

    // Reads a color from "transparent", a color name, a hex code or an rgb(...)/rgba(...) list. A null text counts
    // as missing. Never fails: unreadable numbers count as 0.
    [[nodiscard]] static RGB fromString(const QString& text);

    [[nodiscard]] constexpr int alpha() const { return m_alpha; }
    [[nodiscard]] constexpr int red() const { return clamp(m_red); }
    [[nodiscard]] constexpr int green() const { return clamp(m_green); }
    [[nodiscard]] constexpr int blue() const { return clamp(m_blue); }
    // the channels exactly as stored
    [[nodiscard]] constexpr int storedRed() const { return m_red; }
    [[nodiscard]] constexpr int storedGreen() const { return m_green; }
    [[nodiscard]] constexpr int storedBlue() const { return m_blue; }

    [[nodiscard]] QString toHex() const;
    [[nodiscard]] bool isTransparent() const { return m_alpha == 0 && red() == 0 && green() == 0 && blue() == 0; }
    [[nodiscard]] RGB monochrome() const;
    [[nodiscard]] RGB mostContrastingBlackOrWhite() const;
    [[nodiscard]] RGB mostContrastingColor() const;

    [[nodiscard]] int compareTo(const RGB& other) const;
    [[nodiscard]] QString toValues() const;
    [[nodiscard]] QString toString() const;

    friend bool operator==(const RGB& a, const RGB& b)
    {
        return a.red() == b.red() && a.green() == b.green() && a.blue() == b.blue() && a.m_alpha == b.m_alpha;
    }

private:
    static constexpr int clamp(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }
    // the luma of monochrome() and mostContrastingBlackOrWhite()
    [[nodiscard]] int luma() const;

    int m_alpha = 255;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
};

[[nodiscard]] size_t qHash(const RGB& color, size_t seed = 0) noexcept;
