/*
 * Turns six small document enumerations into text and back. The name overloads are picked by the
 * type of their argument; the way back starts from text alone, so there the caller names the
 * wanted enumeration as the template argument.
 */
#pragma once

#include <QString>
#include <QStringView>

#include <optional>

// The small enumerations of the canvas document, each stored by value name.

enum class LineMode
{
    north,
    north_east,
    east,
    south_east
};

enum class VerticalAlignment
{
    top,
    middle,
    bottom
};

enum class ImageClipMode
{
    square,
    round
};

// How an image fills its frame.
enum class BoxFit
{
    fill,
    contain,
    cover,
    fitWidth,
    fitHeight,
    none,
    scaleDown
};

enum class StrokeCap
{
    butt,
    round,
    square
};

enum class TextAlign
{
    left,
    right,
    center,
    justify,
    start,
    end
};

namespace PlumettaEnums {

[[nodiscard]] QString name(LineMode value);
[[nodiscard]] QString name(VerticalAlignment value);
[[nodiscard]] QString name(ImageClipMode value);
[[nodiscard]] QString name(BoxFit value);
[[nodiscard]] QString name(StrokeCap value);
[[nodiscard]] QString name(TextAlign value);

// Declared without a general body: the specialisations below do the work, and another type would
// find no definition here. The argument decides the reading, as "round" is an ImageClipMode under
// one and a StrokeCap under another.
template <typename E> [[nodiscard]] std::optional<E> fromName(QStringView text);
template <> [[nodiscard]] std::optional<LineMode> fromName<LineMode>(QStringView text);
template <> [[nodiscard]] std::optional<VerticalAlignment> fromName<VerticalAlignment>(QStringView text);
template <> [[nodiscard]] std::optional<ImageClipMode> fromName<ImageClipMode>(QStringView text);
template <> [[nodiscard]] std::optional<BoxFit> fromName<BoxFit>(QStringView text);
template <> [[nodiscard]] std::optional<StrokeCap> fromName<StrokeCap>(QStringView text);
template <> [[nodiscard]] std::optional<TextAlign> fromName<TextAlign>(QStringView text);

} // namespace PlumettaEnums
