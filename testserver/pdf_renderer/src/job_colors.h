#pragma once

#include <QHash>
#include <QString>

#include <array>
#include <optional>

// A colour as the renderer paints it: a CMYK process colour, or a spot colour (Separation) with its CMYK
// alternate; tint is the spot colour's density.
struct JobColor
{
    std::array<double, 4> cmyk {};
    QString spotName; // empty for a process colour
    double tint = 1.0;
};

// The colour names of one job: the spot colours it defines and every other name a stroke, fill or text may use.
class JobColors
{
public:
    void define(const QString& name, const std::array<double, 4>& cmyk) { m_spots.insert(name, cmyk); }

    // "cmyk(c,m,y,k)" or "cmyk c m y k" as process colour; a defined spot, or "PANTONE " and the name when that is
    // defined, as Separation with the tint. "transparent" paints nothing: an empty optional with *transparent set.
    // Anything else, a colour-table name or six hex digits the job does not define included, is unknown: an empty
    // optional.
    [[nodiscard]] std::optional<JobColor> resolve(const QString& name, double tint, bool* transparent = nullptr) const;

private:
    QHash<QString, std::array<double, 4>> m_spots;
};
