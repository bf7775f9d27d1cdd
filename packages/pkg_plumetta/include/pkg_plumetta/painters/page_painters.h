#pragma once

#include <QSizeF>

class CanvasModel;
class ElementModel;
class QPainter;

// The page outline and its eight crop marks, in the 10 mm margin around the sheet; 0.5 mm wide.
class RegistrationMarksPainter
{
public:
    static constexpr double Margin = 10;
    void paint(QPainter* painter, QSizeF size) const;
};

// Snapping guides of the page's selected child: green at the anchors within reach, red through the centre; they
// keep one width on the screen.
class GuideLinesPainter
{
public:
    GuideLinesPainter(const CanvasModel* canvasModel, const ElementModel* page)
        : m_canvas(canvasModel)
        , m_page(page)
    { }
    void paint(QPainter* painter, QSizeF size) const;
    // The page's first child in child order that is selected, or null.
    [[nodiscard]] const ElementModel* selectedChild() const;
    // Whether anything is drawn now.
    [[nodiscard]] bool isShowing() const;

private:
    const CanvasModel* m_canvas;
    const ElementModel* m_page;
};

// A thin black frame around the canvas viewport, in screen units.
class PlumettaCanvasPainter
{
public:
    void paint(QPainter* painter, QSizeF size) const;
};
