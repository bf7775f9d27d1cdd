#pragma once

#include <QString>

// One CMYK component: a number that remembers whether it was given as an integer, which shows in the text form.
struct CmykComponent
{
    double value = 0.0;
    bool integral = false;

    [[nodiscard]] static constexpr CmykComponent integer(int value) { return { double(value), true }; }
    [[nodiscard]] static constexpr CmykComponent real(double value) { return { value, false }; }
    [[nodiscard]] QString toString() const;
};

// Print color proportions, each 0..1, with an alpha of 0..255.
struct CMYK
{
    CmykComponent cyan;
    CmykComponent magenta;
    CmykComponent yellow;
    CmykComponent black;
    int alpha = 255;

    [[nodiscard]] int compareTo(const CMYK& other) const;
    [[nodiscard]] QString toValues() const;
    [[nodiscard]] QString toString() const;

    // components are equal after rounding reals to 6 decimals
    friend bool operator==(const CMYK& a, const CMYK& b);
};
