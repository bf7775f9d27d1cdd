#pragma once

#include <QSizeF>

class QPainter;

// The editing marks of a selected element, painted over the element with its band of 6 / scale around it. Every
// length is divided by the scale, so the marks keep one size on the screen: black lines 0.5 / scale wide, round caps,
// multiply blend.

// The double selection frame: 3 / scale and 6 / scale inside the area.
class SelectedPainter
{
public:
    explicit SelectedPainter(double scale)
        : m_scale(scale)
    { }
    void paint(QPainter* painter, QSizeF size) const;
    [[nodiscard]] bool shouldRepaint(const SelectedPainter& old) const { return old.m_scale != m_scale; }

private:
    double m_scale;
};

// White squares with black outlines in the corners and, with side handles, bars centred on the edges.
class SizeHandlePainter
{
public:
    SizeHandlePainter(double scale, bool withCorners, bool withSideHandles)
        : m_scale(scale)
        , m_withCorners(withCorners)
        , m_withSideHandles(withSideHandles)
    { }
    void paint(QPainter* painter, QSizeF size) const;
    [[nodiscard]] bool shouldRepaint(const SizeHandlePainter& old) const
    {
        return old.m_scale != m_scale || old.m_withSideHandles != m_withSideHandles;
    }

private:
    double m_scale;
    bool m_withCorners;
    bool m_withSideHandles;
};

// A ring 24 / scale inside the right edge at half height, joined by a line to a dot at the centre.
class RotateHandlePainter
{
public:
    explicit RotateHandlePainter(double scale)
        : m_scale(scale)
    { }
    void paint(QPainter* painter, QSizeF size) const;
    [[nodiscard]] bool shouldRepaint(const RotateHandlePainter& old) const { return old.m_scale != m_scale; }

private:
    double m_scale;
};
