#pragma once

#include "pkg_pdflib_enums/line_cap.h"
#include "pkg_pdflib_interfaces/i_token.h"

#include <QList>
#include <QSizeF>

class ElementModel;
class ElementProperties;
class QObject;

// What the element conversions share: rounding, the frame that places an element, its stroke and fill.
namespace PdflibFrame {

// x rounded to 6 decimals
[[nodiscard]] double P(double x);

// The inset box of the kinds with an outline: the size less the stroke width.
[[nodiscard]] QSizeF insetBox(const ElementProperties& p);

// Translate to the centre, rotate, scale, translate back to D's lower-left corner. withStroke false places the box
// of the full size (lines and groups).
[[nodiscard]] QList<ITokenPtr> frame(const ElementModel& model, const QSizeF& d, bool withStroke);

[[nodiscard]] bool hasStroke(const ElementProperties& p);
[[nodiscard]] bool hasFill(const ElementProperties& p);
[[nodiscard]] LineCap lineCapOf(const ElementProperties& p);
// Null when the element has no stroke, or no fill.
[[nodiscard]] ITokenPtr strokeOf(const ElementProperties& p, LineCap cap);
[[nodiscard]] ITokenPtr fillOf(const ElementProperties& p);

// The children's tokens in stacking order; children without a conversion are skipped.
[[nodiscard]] QList<ITokenPtr> childTokens(const ElementModel& model, QObject* context);

// [Stroke?, Fill?, shapes...] as one painting context.
[[nodiscard]] ITokenPtr paintingContext(const ElementProperties& p, LineCap cap, QList<ITokenPtr> shapes);

// A Save of the frame followed by content; an element that paints nothing still shows its children after its frame.
[[nodiscard]] ITokenPtr saved(QList<ITokenPtr> frameTokens, const QList<ITokenPtr>& content);

} // namespace PdflibFrame
