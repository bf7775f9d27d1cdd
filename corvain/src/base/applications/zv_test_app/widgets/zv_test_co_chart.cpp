/*
 * Draws a window of integers as one red line and slides it by one on each click. _ON_Click changes
 * m_series, then rebuild() converts the whole list to doubles and hands it to the chart; the
 * constructor ends with the same call for the first picture.
 */
#include "base/applications/zv_test_app/widgets/zv_test_co_chart.h"

#include "widgets/buttons/zv_flat_button.h"
#include "widgets/charts/zv_line_chart.h"

#include <QRandomGenerator>
#include <QVBoxLayout>

ZVTestCoChart::ZVTestCoChart(QWidget* parent)
    : QWidget(parent)
    , m_chart(new ZVLineChart({ .animationMs = animationMs, .left = 22, .top = 22, .right = 40, .bottom = 22 }, this))
    , m_click(new ZVFlatButton([] { return QStringLiteral("click"); }, [this] { _ON_Click(); }, {}, this))
{
    setObjectName(QStringLiteral("ZVTestCoChart"));
    setFixedWidth(600);
    m_chart->setObjectName(QStringLiteral("testChart"));
    m_chart->setFixedHeight(320);
    m_click->setObjectName(QStringLiteral("testChartClick"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_chart);
    column->addSpacing(20);
    column->addWidget(m_click, 0, Qt::AlignLeft);
    rebuild();
}

void ZVTestCoChart::_ON_Click()
{
    // Removing one and appending one keeps the length at ten. bounded(5) gives 0 to 4; a draw of 0
    // turns 1 2 3 4 3 2 1 2 3 4 into 2 3 4 3 2 1 2 3 4 0.
    m_series.removeFirst();
    QRandomGenerator random(QRandomGenerator::global()->generate());
    m_series.append(int(random.bounded(5)));
    rebuild();
}

void ZVTestCoChart::rebuild()
{
    QList<double> values;
    for (const int value : std::as_const(m_series))
        values << double(value);
    m_chart->setSeries({ { QStringLiteral("k"), values, Qt::red } });
}
