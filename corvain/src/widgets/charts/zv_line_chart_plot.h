#pragma once

#include "widgets/charts/zv_line_chart.h"

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

// The drawing half of ZVLineChart, over Qt Charts. It lives in a library of its own that the chart loads when the
// first chart is made: Qt Charts and the OpenGL libraries it needs are then not loaded at every start of the program.
class ZVLineChartPlot : public QWidget
{
public:
    struct Line
    {
        QString name;
        QColor color;
        QList<QPointF> curve;
        QList<QPointF> points;
    };

    using QWidget::QWidget;

    // The same names with curves of the same length move to their new values; any other set is drawn anew. Both
    // ranges follow the points.
    virtual void draw(const QList<Line>& lines) = 0;
    [[nodiscard]] virtual QStringList valueTitles() const = 0;

    [[nodiscard]] virtual QChartView* view() const = 0;
    [[nodiscard]] virtual QList<QLineSeries*> lines() const = 0;
    [[nodiscard]] virtual QList<QScatterSeries*> dots() const = 0;
};

// What the plot library exports under the name in lineChartPlotMaker.
using ZVLineChartPlotMaker = ZVLineChartPlot* (*)(const ZVLineChart::Options& options, QWidget* parent);
inline constexpr char lineChartPlotMaker[] = "zvMakeLineChartPlot";
