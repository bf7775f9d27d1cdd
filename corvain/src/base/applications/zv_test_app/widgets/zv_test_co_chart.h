#pragma once

#include <QList>
#include <QWidget>

class ZVFlatButton;
class ZVLineChart;

// "CO chart": the line chart over ten small numbers; "click" shifts in one random value and the chart animates.
class ZVTestCoChart : public QWidget
{
    Q_OBJECT

public:
    static constexpr int animationMs = 500;

    explicit ZVTestCoChart(QWidget* parent = nullptr);

    [[nodiscard]] const QList<int>& series() const { return m_series; }
    [[nodiscard]] ZVLineChart* chart() const { return m_chart; }
    [[nodiscard]] ZVFlatButton* clickButton() const { return m_click; }

    void _ON_Click();

private:
    void rebuild();

    QList<int> m_series { 1, 2, 3, 4, 3, 2, 1, 2, 3, 4 };
    ZVLineChart* m_chart;
    ZVFlatButton* m_click;
};
