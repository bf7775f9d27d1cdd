/*
 * Draws the lines and dots of a chart with Qt Charts and is reached through one exported function.
 * draw() either moves the existing series to new values or replaces them, then stores the lowest
 * and highest value and sets the title step. applyRange() derives the visible value range from
 * these and from the plot's height, which is why it runs after each draw and again after each
 * resize. The view and its parts are set to ignore the mouse and the keyboard focus.
 */
#include "widgets/charts/zv_line_chart_plot.h"

#include <QChart>
#include <QChartView>
#include <QEasingCurve>
#include <QFontMetricsF>
#include <QLineSeries>
#include <QScatterSeries>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace {

constexpr const char* titleFormat = "%.1f";

// A step of 1, 2 or 5 times a power of ten that cuts the span into about four parts.
double titleStep(double span)
{
    // The span must be above zero for the logarithm. A span of 7 gives raw 1.75, magnitude 1 and
    // the step 2; a span of 100 gives raw 25, part 2.5 and the step 50.
    const double raw = span / 4;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double part = raw / magnitude;
    const double nice = part <= 1 ? 1 : part <= 2 ? 2 : part <= 5 ? 5 : 10;
    return nice * magnitude;
}

class Plot final : public ZVLineChartPlot
{
public:
    Plot(const ZVLineChart::Options& options, QWidget* parent)
        : ZVLineChartPlot(parent)
        , m_options(options)
        , m_view(new QChartView(this))
        , m_values(new QValueAxis)
        , m_positions(new QValueAxis)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
        m_view->setAttribute(Qt::WA_TransparentForMouseEvents);
        m_view->setInteractive(false);
        m_view->setFocusPolicy(Qt::NoFocus);
        m_view->setRenderHint(QPainter::Antialiasing);
        m_view->setFrameShape(QFrame::NoFrame);
        m_view->setStyleSheet(QStringLiteral("background: transparent"));
        m_view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

        QChart* chart = m_view->chart();
        chart->legend()->hide();
        chart->setBackgroundVisible(false);
        chart->setAnimationOptions(QChart::SeriesAnimations);
        chart->setAnimationDuration(m_options.animationMs);
        chart->setAnimationEasingCurve(QEasingCurve(QEasingCurve::Linear));
        m_values->setLabelFormat(QString::fromLatin1(titleFormat));
        m_values->setGridLineVisible(true);
        m_values->setLineVisible(false);
        m_positions->setVisible(false);
        // The axes are made without a parent; adding them hands them to the chart, which deletes
        // them.
        chart->addAxis(m_values, Qt::AlignRight);
        chart->addAxis(m_positions, Qt::AlignBottom);
    }

    void draw(const QList<Line>& lines) override
    {
        QChart* chart = m_view->chart();
        // Names are compared in order, together with the length of each curve. Only then can the
        // old series be reused, with their index in m_lines and m_dots matching the index in
        // lines.
        bool sameSet = m_lines.size() == lines.size();
        for (qsizetype i = 0; sameSet && i < lines.size(); ++i)
            sameSet = m_lines.at(i)->name() == lines.at(i).name && m_lines.at(i)->count() == lines.at(i).curve.size();
        if (!sameSet) {
            // The chart deletes the series it removes, so the pointers in both lists must go at
            // the same time.
            chart->removeAllSeries();
            m_lines.clear();
            m_dots.clear();
        }

        double low = 0, high = 0, last = 0;
        bool any = false;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Line& one = lines.at(i);
            for (const QPointF& point : one.points) {
                // The first point sets both limits instead of the starting 0: the values 5 and 8
                // give the range 5 to 8, not 0 to 8.
                low = any ? std::min(low, point.y()) : point.y();
                high = any ? std::max(high, point.y()) : point.y();
                any = true;
            }
            last = std::max(last, double(one.points.size() - 1));
            if (sameSet) {
                m_lines.at(i)->replace(one.curve);
                m_dots.at(i)->replace(one.points);
                continue;
            }
            auto* line = new QLineSeries;
            line->setName(one.name);
            QPen pen(one.color, m_options.lineWidth);
            pen.setCapStyle(Qt::RoundCap);
            pen.setJoinStyle(Qt::RoundJoin);
            line->setPen(pen);
            line->append(one.curve);
            auto* dots = new QScatterSeries;
            dots->setName(one.name);
            dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
            dots->setMarkerSize(6);
            dots->setColor(one.color);
            dots->setBorderColor(one.color);
            dots->append(one.points);
            // The line is added before its dots so that the dots are painted over it. A series
            // must be in the chart before it can be attached to the chart's axes.
            for (QXYSeries* drawn : { static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(dots) }) {
                chart->addSeries(drawn);
                drawn->attachAxis(m_positions);
                drawn->attachAxis(m_values);
            }
            m_lines << line;
            m_dots << dots;
        }
        // Equal values, or none, would leave a span of zero, which titleStep() cannot take. A row
        // of 3s gets the range 3 to 4.
        if (high <= low)
            high = low + 1;
        m_low = low;
        m_high = high;
        m_values->setTickType(QValueAxis::TicksDynamic);
        // Titles count up from the lowest value, not from a round number: from 1.3 with step 2
        // they are 1.3, 3.3 and so on.
        m_values->setTickAnchor(low);
        m_values->setTickInterval(titleStep(high - low));
        applyRange();
        // A single point sits at position 0; the lower bound of 1 keeps the range from being
        // empty.
        m_positions->setRange(0, std::max(1.0, last));
        // Without points there is nothing to title, and valueTitles() reads this visibility to
        // return an empty list.
        m_values->setVisible(any);
    }

    [[nodiscard]] QStringList valueTitles() const override
    {
        QStringList titles;
        if (!m_values->isVisible())
            return titles;
        const double step = m_values->tickInterval();
        // The small tolerance keeps a last title that rounding puts just above the maximum.
        for (int i = 0; step > 0 && m_values->min() + i * step <= m_values->max() + step * 1e-9; ++i)
            titles << QString::asprintf(titleFormat, m_values->min() + i * step);
        return titles;
    }

    [[nodiscard]] QChartView* view() const override { return m_view; }
    [[nodiscard]] QList<QLineSeries*> lines() const override { return m_lines; }
    [[nodiscard]] QList<QScatterSeries*> dots() const override { return m_dots; }

protected:
    void resizeEvent(QResizeEvent* event) override
    {
        QWidget::resizeEvent(event);
        m_view->setGeometry(rect());
        const QRectF area(m_options.left, m_options.top, width() - m_options.left - m_options.right,
            height() - m_options.top - m_options.bottom);
        // A widget smaller than its margins leaves no room, so the plot area then stays as it was.
        if (area.width() > 0 && area.height() > 0)
            m_view->chart()->setPlotArea(area);
        applyRange();
    }

private:
    // A little room above the highest value, and as much as the highest title needs: the chart leaves out a title
    // that comes closer to the plot's edge than about its own height.
    void applyRange()
    {
        const double span = m_high - m_low;
        double top = m_high + span * 0.04;
        const double plot = m_view->chart()->plotArea().height();
        const double needed = QFontMetricsF(m_values->labelsFont()).height();
        const double step = m_values->tickInterval();
        if (plot > 4 * needed && step > 0) {
            // The 1e-9 makes up for rounding: 0.3 / 0.1 comes out just below 3 and would otherwise
            // lose its top step.
            const double highestTitle = m_low + std::floor(span / step + 1e-9) * step;
            // Solves for the top at which the highest title lies exactly its own height below the
            // edge. With low 0, highest title 10, a plot of 200 and a height of 20 this is 2000 /
            // 180, about 11.1, which beats the 10.4 from the four percent.
            top = std::max(top, (highestTitle * plot - needed * m_low) / (plot - needed));
        }
        m_values->setRange(m_low, top);
    }

    ZVLineChart::Options m_options;
    QChartView* m_view;
    QValueAxis* m_values;
    QValueAxis* m_positions;
    QList<QLineSeries*> m_lines;
    QList<QScatterSeries*> m_dots;
    double m_low = 0;
    double m_high = 1;
};

} // namespace

// C linkage keeps the exported name plain, as the chart looks it up by the text in
// lineChartPlotMaker. Both names must change together.
extern "C" Q_DECL_EXPORT ZVLineChartPlot* zvMakeLineChartPlot(const ZVLineChart::Options& options, QWidget* parent)
{
    return new Plot(options, parent);
}
