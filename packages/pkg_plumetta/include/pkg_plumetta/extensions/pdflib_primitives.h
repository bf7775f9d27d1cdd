#pragma once

#include "pkg_pdflib_interfaces/i_token_with_border.h"

#include <QColor>
#include <QSizeF>
#include <QString>

class ElementModel;
class PlumettaImageProvider;
class QObject;

// The conversion of canvas elements into PDF job tokens, in points with the y axis up. Every conversion is a pure
// function of the element tree at the time of the call. context is the canvas's place in the widget tree; the
// image conversion reads the image provider above it.
namespace PdflibPrimitives {

inline constexpr double k = 2.834645669291339;

// The element's token by its type; null for kinds without a conversion (grid, none, plumetta), whose whole subtree
// is left out. A container prints as the canvas shows it, like a group that does not clip. Throws
// std::logic_error for an element without a parent.
[[nodiscard]] ITokenPtr toPdflib(const ElementModel& model, QObject* context);

[[nodiscard]] ITokenPtr pdflibCircle(const ElementModel& model, QObject* context);
[[nodiscard]] ITokenPtr pdflibEllipse(const ElementModel& model, QObject* context);
[[nodiscard]] ITokenPtr pdflibGroup(const ElementModel& model, QObject* context);
[[nodiscard]] ITokenPtr pdflibLine(const ElementModel& model, QObject* context = nullptr);
[[nodiscard]] ITokenPtr pdflibPlaceholder(const ElementModel& model, QObject* context);
[[nodiscard]] ITokenPtr pdflibRectangle(const ElementModel& model, QObject* context);
[[nodiscard]] ITokenPtr pdflibTriangle(const ElementModel& model, QObject* context);
[[nodiscard]] ITokenPtr pdflibPage(const ElementModel& model, QObject* context);
[[nodiscard]] ITokenPtr pdflibText(const ElementModel& model, QObject* context);
// Throws ZVProviderNotFound without an image provider above context, and what the provider throws.
[[nodiscard]] ITokenPtr pdflibImage(const ElementModel& model, QObject* context);

// "alignment=<textAlign>"
[[nodiscard]] QString _parseAlignment(const ElementModel& model);
// The options of the first "save" option list of the first piece, or empty.
[[nodiscard]] QString _parseDefaultTextFormatting(const ElementModel& model, QChar optionListChar);
[[nodiscard]] std::shared_ptr<const ITokenWithBorder> _pdflibImage(
    const ElementModel& model, const QSizeF& box, PlumettaImageProvider& provider);
// Box and image size in points.
[[nodiscard]] QString _pdflibImageOptions(const ElementModel& model, const QSizeF& box, const QSizeF& imageSize);

// The colour tables' name for the colour's six hex digits, else those digits ("transparent" for no colour).
[[nodiscard]] QString _pdflibColorToName(const QColor& color);
// alpha / 255 rounded to 6 decimals
[[nodiscard]] double _pdflibColorToAlpha(const QColor& color);
// The tables' name for black, or empty.
[[nodiscard]] QString _pdflibHexToName();

} // namespace PdflibPrimitives
