/*
 * Resolves a colour text in a fixed order: the word for no paint, then a literal CMYK form, then
 * the spot colours the job has defined. The tint goes into the CMYK values of a process colour,
 * but stays beside the values of a spot colour as its density.
 */
#include "job_colors.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

std::optional<std::array<double, 4>> cmykOf(const QString& text)
{
    static const QRegularExpression form(
        QStringLiteral(R"(^\s*cmyk\s*[( ]\s*([0-9.]+)[\s,]+([0-9.]+)[\s,]+([0-9.]+)[\s,]+([0-9.]+)\s*\)?\s*$)"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match = form.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    std::array<double, 4> values {};
    for (int i = 0; i < 4; ++i)
        values[size_t(i)] = std::clamp(match.captured(i + 1).toDouble(), 0.0, 1.0);
    return values;
}

} // namespace

std::optional<JobColor> JobColors::resolve(const QString& name, double tint, bool* transparent) const
{
    if (transparent)
        *transparent = false;
    const QString trimmed = name.trimmed();
    if (trimmed.compare(QLatin1String("transparent"), Qt::CaseInsensitive) == 0) {
        if (transparent)
            *transparent = true;
        return std::nullopt;
    }
    const double t = std::clamp(tint, 0.0, 1.0);
    if (const auto cmyk = cmykOf(trimmed)) {
        // The tint is used up here: cmyk(1,0.5,0,0) at 0.5 becomes 0.5, 0.25, 0, 0, and the tint
        // returned is 1.0 so that it does not count twice.
        std::array<double, 4> scaled = *cmyk;
        for (double& v : scaled)
            v *= t;
        return JobColor { scaled, {}, 1.0 };
    }
    for (const QString& spot : QStringList { trimmed, QStringLiteral("PANTONE ") + trimmed }) {
        if (const auto it = m_spots.constFind(spot); it != m_spots.cend())
            return JobColor { *it, spot, t };
    }
    // A name the job does not define is refused, even when a colour table knows it: the renderer has no colour
    // for it but what the job gives.
    return std::nullopt;
}
