/*
 * Turns series of plain values into points and smooth curves and hands both to a plot widget made
 * by a separately loaded library. The library is looked up once for the whole process and the
 * outcome, function or error text, is shared by later charts. Each chart therefore ends up with
 * either a plot or a failure label, never both, and the methods that need the plot check for it
 * first.
 */
#include "widgets/charts/zv_line_chart.h"

#include "l10n/melvane_text.h"
#include "widgets/charts/zv_line_chart_plot.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLibrary>

#include <dlfcn.h>

#include <cmath>

namespace {

struct PlotLibrary
{
    QString path; // empty: next to this program's own library
    bool tried = false;
    ZVLineChartPlotMaker make = nullptr;
    QString error;
};

PlotLibrary& plotLibrary()
{
    static PlotLibrary library;
    return library;
}

QString besideThisLibrary()
{
    const QString name = QStringLiteral(LINE_CHART_PLOT_FILE);
    Dl_info info {};
    // dladdr names the file that holds this very function, be it the program or a shared library.
    // Without an answer the bare file name is returned, which leaves the search to the system's
    // loader.
    if (dladdr(reinterpret_cast<void*>(&besideThisLibrary), &info) == 0 || !info.dli_fname)
        return name;
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absoluteDir().filePath(name);
}

ZVLineChartPlotMaker plotMaker()
{
    PlotLibrary& library = plotLibrary();
    if (!library.tried) {
        // Set before the attempt, so a failure is remembered as well: later charts show the same
        // error without trying again, until usePlotLibrary() resets the record.
        library.tried = true;
        // The QLibrary object ends with this block, but its destructor does not unload the
        // library, so the resolved function stays valid.
        QLibrary loaded(library.path.isEmpty() ? besideThisLibrary() : library.path);
        library.make = reinterpret_cast<ZVLineChartPlotMaker>(loaded.resolve(lineChartPlotMaker));
        if (!library.make)
            library.error = loaded.errorString();
    }
    return library.make;
}

} // namespace

ZVLineChart::ZVLineChart(Options options, QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("lineChart"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    if (const ZVLineChartPlotMaker make = plotMaker()) {
        m_plot = make(options, this);
        return;
    }
    const bool dutch = MelvaneText::of(this).isDutch();
    m_failure = new QLabel((dutch ? QStringLiteral("De grafiek kan niet worden getekend: ")
                                  : QStringLiteral("The chart cannot be drawn: "))
            + plotLibraryError(),
        this);
    m_failure->setObjectName(QStringLiteral("lineChartFailure"));
    m_failure->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_failure->setWordWrap(true);
    m_failure->setMargin(8);
    m_failure->setAlignment(Qt::AlignCenter);
}

QString ZVLineChart::plotLibraryError()
{
    return plotLibrary().error;
}

void ZVLineChart::usePlotLibrary(const QString& path)
{
    // Clearing tried makes the next chart look again. Charts that already exist keep the plot or
    // the failure label they have.
    plotLibrary() = PlotLibrary { .path = path, .tried = false, .make = nullptr, .error = {} };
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
    // Two points give a straight line anyway, and fewer than two samples add nothing between the
    // points.
    if (n < 3 || samplesPerStep < 2)
        return points;
    // Fritsch-Carlson: secant slopes, tangents averaged, set flat at turns and limited where they would overshoot.
    QList<double> secants(n - 1);
    for (qsizetype k = 0; k + 1 < n; ++k) {
        const double dx = points.at(k + 1).x() - points.at(k).x();
        // Two points at the same x would divide by zero; such a step counts as flat.
        secants[k] = dx == 0 ? 0 : (points.at(k + 1).y() - points.at(k).y()) / dx;
    }
    QList<double> tangents(n);
    tangents[0] = secants.first();
    tangents[n - 1] = secants.last();
    for (qsizetype k = 1; k + 1 < n; ++k)
        tangents[k] = secants.at(k - 1) * secants.at(k) <= 0 ? 0 : (secants.at(k - 1) + secants.at(k)) / 2;
    for (qsizetype k = 0; k + 1 < n; ++k) {
        // Both ends of a level step must be flat or the curve would bulge between two equal
        // values. This also keeps the divisions below away from zero.
        if (secants.at(k) == 0) {
            tangents[k] = 0;
            tangents[k + 1] = 0;
            continue;
        }
        const double a = tangents.at(k) / secants.at(k);
        const double b = tangents.at(k + 1) / secants.at(k);
        const double length = a * a + b * b;
        // For the values 0, 1, 11 the slopes are 1 and 10 and the middle tangent 5.5. In the first
        // step a = 1 and b = 5.5, so length is 31.25, t about 0.54, and the tangents shrink to
        // about 0.54 and 2.95.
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
        // Cubic Hermite form over t from 0 up to but not including 1: each step writes its start
        // and leaves its end to the next one, so joints are not doubled. The last point is added
        // after the loop; 3 points with 8 samples give 17.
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
    // Kept even without a plot, so that series() still answers.
    m_series = series;
    if (!m_plot)
        return;
    QList<ZVLineChartPlot::Line> lines;
    lines.reserve(series.size());
    for (const Series& one : series) {
        QList<QPointF> points = pointsOf(one.values);
        QList<QPointF> curve = monotoneCurve(points, samplesPerStep);
        lines << ZVLineChartPlot::Line { one.name, one.color, std::move(curve), std::move(points) };
    }
    m_plot->draw(lines);
}

QChartView* ZVLineChart::view() const
{
    return m_plot ? m_plot->view() : nullptr;
}

QList<QLineSeries*> ZVLineChart::lines() const
{
    return m_plot ? m_plot->lines() : QList<QLineSeries*> {};
}

QList<QScatterSeries*> ZVLineChart::dots() const
{
    return m_plot ? m_plot->dots() : QList<QScatterSeries*> {};
}

QStringList ZVLineChart::valueTitles() const
{
    return m_plot ? m_plot->valueTitles() : QStringList {};
}

void ZVLineChart::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_plot)
        m_plot->setGeometry(rect());
    if (m_failure)
        m_failure->setGeometry(rect());
}
