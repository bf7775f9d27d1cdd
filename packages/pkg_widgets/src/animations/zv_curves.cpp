/*
 * Builds easing curves from the two control points of a cubic Bézier that runs from (0, 0) to (1,
 * 1); the named curves only supply their points to the shared builder.
 */
#include "pkg_widgets/animations/zv_curves.h"

#include <QPointF>

QEasingCurve ZVCurves::cubic(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

QEasingCurve ZVCurves::standard()
{
    return cubic(0.4, 0.0, 0.2, 1.0);
}

QEasingCurve ZVCurves::ease()
{
    return cubic(0.25, 0.1, 0.25, 1.0);
}

QEasingCurve ZVCurves::easeIn()
{
    return cubic(0.42, 0.0, 1.0, 1.0);
}

QEasingCurve ZVCurves::easeOut()
{
    return cubic(0.0, 0.0, 0.58, 1.0);
}

QEasingCurve ZVCurves::easeInOut()
{
    return cubic(0.42, 0.0, 0.58, 1.0);
}

QEasingCurve ZVCurves::easeOutQuad()
{
    return cubic(0.25, 0.46, 0.45, 0.94);
}
