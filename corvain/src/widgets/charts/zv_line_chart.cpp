#include "widgets/charts/zv_line_chart.h"

#include <QChart>
#include <QChartView>
#include <QEasingCurve>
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
    const double raw = span / 4;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double part = raw / magnitude;
    const double nice = part <= 1 ? 1 : part <= 2 ? 2 : part <= 5 ? 5 : 10;
    return nice * magnitude;
}

} // namespace

ZVLineChart::ZVLineChart(Options options, QWidget* parent)
    : QWidget(parent)
    , m_options(options)
    , m_view(new QChartView(this))
    , m_values(new QValueAxis)
    , m_positions(new QValueAxis)
{
    setObjectName(QStringLiteral("lineChart"));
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
    chart->addAxis(m_values, Qt::AlignRight);
    chart->addAxis(m_positions, Qt::AlignBottom);
}

QList<QPointF> ZVLineChart::pointsOf(const QList<double>& values)
{
    QList<QPointF> points;
    points.reserve(values.size());
    for (qsizetype i = 0; i < values.size(); ++i)
        points << QPointF(double(i), values.at(i));
    return points;
}

QList<QPointF> ZVLineChart::monotoneCurve(const QList<QPointF>& points, int samplesPerStep)
{
    const qsizetype n = points.size();
    if (n < 3 || samplesPerStep < 2)
        return points;
    // Fritsch-Carlson: secant slopes, tangents averaged, set flat at turns and limited where they would overshoot.
    QList<double> secants(n - 1);
    for (qsizetype k = 0; k + 1 < n; ++k) {
        const double dx = points.at(k + 1).x() - points.at(k).x();
        secants[k] = dx == 0 ? 0 : (points.at(k + 1).y() - points.at(k).y()) / dx;
    }
    QList<double> tangents(n);
    tangents[0] = secants.first();
    tangents[n - 1] = secants.last();
    for (qsizetype k = 1; k + 1 < n; ++k)
        tangents[k] = secants.at(k - 1) * secants.at(k) <= 0 ? 0 : (secants.at(k - 1) + secants.at(k)) / 2;
    for (qsizetype k = 0; k + 1 < n; ++k) {
        if (secants.at(k) == 0) {
            tangents[k] = 0;
            tangents[k + 1] = 0;
            continue;
        }
        const double a = tangents.at(k) / secants.at(k);
        const double b = tangents.at(k + 1) / secants.at(k);
        const double length = a * a + b * b;
        if (length > 9) {
            const double t = 3 / std::sqrt(length);
            tangents[k] = t * a * secants.at(k);
            tangents[k + 1] = t * b * secants.at(k);
        }
    }
    QList<QPointF> curve;
    curve.reserve((n - 1) * samplesPerStep + 1);
    for (qsizetype k = 0; k + 1 < n; ++k) {
        const QPointF& p0 = points.at(k);
        const QPointF& p1 = points.at(k + 1);
        const double h = p1.x() - p0.x();
        for (int s = 0; s < samplesPerStep; ++s) {
            const double t = double(s) / samplesPerStep;
            const double t2 = t * t, t3 = t2 * t;
            const double y = (2 * t3 - 3 * t2 + 1) * p0.y() + (t3 - 2 * t2 + t) * h * tangents.at(k)
                + (-2 * t3 + 3 * t2) * p1.y() + (t3 - t2) * h * tangents.at(k + 1);
            curve << QPointF(p0.x() + t * h, y);
        }
    }
    curve << points.last();
    return curve;
}

void ZVLineChart::setSeries(const QList<Series>& series)
{
    m_series = series;
    QChart* chart = m_view->chart();
    // A different set of lines is drawn anew; the same set moves to its new values.
    bool sameSet = m_lines.size() == series.size();
    for (qsizetype i = 0; sameSet && i < series.size(); ++i)
        sameSet = m_lines.at(i)->name() == series.at(i).name
            && m_lines.at(i)->count() == monotoneCurve(pointsOf(series.at(i).values), samplesPerStep).size();
    if (!sameSet) {
        chart->removeAllSeries();
        m_lines.clear();
        m_dots.clear();
    }

    double low = 0, high = 0, last = 0;
    bool any = false;
    for (qsizetype i = 0; i < series.size(); ++i) {
        const Series& one = series.at(i);
        const QList<QPointF> points = pointsOf(one.values);
        for (const QPointF& point : points) {
            low = any ? std::min(low, point.y()) : point.y();
            high = any ? std::max(high, point.y()) : point.y();
            any = true;
        }
        last = std::max(last, double(points.size() - 1));
        if (sameSet) {
            m_lines.at(i)->replace(monotoneCurve(points, samplesPerStep));
            m_dots.at(i)->replace(points);
            continue;
        }
        auto* line = new QLineSeries;
        line->setName(one.name);
        QPen pen(one.color, m_options.lineWidth);
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        line->setPen(pen);
        line->append(monotoneCurve(points, samplesPerStep));
        auto* dots = new QScatterSeries;
        dots->setName(one.name);
        dots->setMarkerShape(QScatterSeries::MarkerShapeCircle);
        dots->setMarkerSize(6);
        dots->setColor(one.color);
        dots->setBorderColor(one.color);
        dots->append(points);
        for (QXYSeries* drawn : { static_cast<QXYSeries*>(line), static_cast<QXYSeries*>(dots) }) {
            chart->addSeries(drawn);
            drawn->attachAxis(m_positions);
            drawn->attachAxis(m_values);
        }
        m_lines << line;
        m_dots << dots;
    }
    if (high <= low)
        high = low + 1;
    // A little room above the highest value, so that its title is not cut off at the plot's edge.
    m_values->setTickType(QValueAxis::TicksDynamic);
    m_values->setTickAnchor(low);
    m_values->setTickInterval(titleStep(high - low));
    m_values->setRange(low, high + (high - low) * 0.04);
    m_positions->setRange(0, std::max(1.0, last));
    m_values->setVisible(any);
}

QStringList ZVLineChart::valueTitles() const
{
    QStringList titles;
    if (!m_values->isVisible())
        return titles;
    const double step = m_values->tickInterval();
    for (int i = 0; step > 0 && m_values->min() + i * step <= m_values->max() + step * 1e-9; ++i)
        titles << QString::asprintf(titleFormat, m_values->min() + i * step);
    return titles;
}

void ZVLineChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_view->setGeometry(rect());
    placePlot();
}

void ZVLineChart::placePlot()
{
    const QRectF area(m_options.left, m_options.top, width() - m_options.left - m_options.right,
        height() - m_options.top - m_options.bottom);
    if (area.width() > 0 && area.height() > 0)
        m_view->chart()->setPlotArea(area);
}
