#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QHashFunctions>
#include <QString>

// A PDF page box (trim box, media box) in points; four zeros stand for a missing box.
class PdfRect
{
public:
    static constexpr double PointsPerMillimetre = 2.834645669291339; // 72 / 25.4

    PdfRect(double llx, double lly, double urx, double ury);

    // The members "llx", "lly", "urx" and "ury"; a missing one counts as 0.
    [[nodiscard]] static PdfRect fromJson(const JsonObjectV2& json);

    [[nodiscard]] double llx() const { return m_llx; }
    [[nodiscard]] double lly() const { return m_lly; }
    [[nodiscard]] double urx() const { return m_urx; }
    [[nodiscard]] double ury() const { return m_ury; }

    // Always positive, also when the corners are given the other way round.
    [[nodiscard]] double width() const;
    [[nodiscard]] double height() const;
    [[nodiscard]] bool isEmpty() const;
    // True as soon as one number is not 0, not-a-number included.
    [[nodiscard]] bool isNotEmpty() const { return !isEmpty(); }

    // {"llx", "lly", "urx", "ury"} in this order, all reals.
    [[nodiscard]] JsonMapPtr toJson() const;
    // Width "x" height in millimetres to the nearest half: "210x297".
    [[nodiscard]] QString toDimensionsInMm() const;
    // PdfRect(llx=0.0, lly=0.0, urx=595.276, ury=841.89, size: 210x297)
    [[nodiscard]] QString toString() const;

    bool operator==(const PdfRect& other) const = default;

private:
    double m_llx;
    double m_lly;
    double m_urx;
    double m_ury;
};

[[nodiscard]] size_t qHash(const PdfRect& rect, size_t seed = 0) noexcept;
