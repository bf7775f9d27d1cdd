#pragma once

#include <QEasingCurve>

// The animation curves of the toolkit as cubic Bézier curves from (0, 0) to (1, 1).
namespace ZVCurves {

[[nodiscard]] QEasingCurve cubic(double x1, double y1, double x2, double y2);
// The standard easing (0.4, 0.0, 0.2, 1.0), also known as fast-out-slow-in.
[[nodiscard]] QEasingCurve standard();
// The plain ease (0.25, 0.1, 0.25, 1.0).
[[nodiscard]] QEasingCurve ease();
[[nodiscard]] QEasingCurve easeIn();
[[nodiscard]] QEasingCurve easeOut();
[[nodiscard]] QEasingCurve easeInOut();
[[nodiscard]] QEasingCurve easeOutQuad();

} // namespace ZVCurves
