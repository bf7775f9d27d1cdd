#pragma once

#include <QColor>
#include <QList>
#include <QPointF>
#include <QString>
#include <QWidget>

class QChartView;
class QLabel;
class QLineSeries;
class QScatterSeries;
class ZVLineChartPlot;

// A small line chart: one curved line per series, its values marked as dots, the value titles on the right only
// (written as reals, "2.0"), both ranges following the data. Each new set of series animates from the last one
// over the given time on a linear curve. The chart takes no pointer input: clicks, drags and wheel turns go to
// the widget below it. The drawing comes from a library of its own, loaded with the first chart; where it cannot be
// loaded, the chart says so in its place.
class ZVLineChart : public QWidget
{
    Q_OBJECT

public:
    struct Series
    {
        QString name;
        QList<double> values; // at positions 0, 1, 2, ...
        QColor color;
    };

    struct Options
    {
        int animationMs = 2000;
        // Space around the plot: the right one holds the value titles.
        int left = 32, top = 32, right = 75, bottom = 20;
        double lineWidth = 2;
    };

    static constexpr int samplesPerStep = 8;

    explicit ZVLineChart(Options options, QWidget* parent = nullptr);

    void setSeries(const QList<Series>& series);
    [[nodiscard]] const QList<Series>& series() const { return m_series; }

    // The drawn curve through the points: a monotone cubic, so it never runs above or below the values it joins
    // (a spline would dip below a row of zeros before a rise).
    [[nodiscard]] static QList<QPointF> monotoneCurve(const QList<QPointF>& points, int samplesPerStep);
    // The points of the series' values: (position, value).
    [[nodiscard]] static QList<QPointF> pointsOf(const QList<double>& values);

    // Null, or empty, where the drawing library could not be loaded.
    [[nodiscard]] QChartView* view() const;
    [[nodiscard]] QList<QLineSeries*> lines() const;
    [[nodiscard]] QList<QScatterSeries*> dots() const;
    // The value titles as the axis writes them.
    [[nodiscard]] QStringList valueTitles() const;
    // Why the drawing library could not be loaded; empty while charts draw.
    [[nodiscard]] static QString plotLibraryError();

    // The drawing library next to this program's own (the default), or the one at path; charts made later use it.
    static void usePlotLibrary(const QString& path = {});

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QList<Series> m_series;
    ZVLineChartPlot* m_plot = nullptr;
    QLabel* m_failure = nullptr;
};
