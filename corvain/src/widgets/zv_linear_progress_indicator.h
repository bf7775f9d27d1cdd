#pragma once

#include <QWidget>

// A thin progress bar, 10 high, for dialogs that work through several items: the track in light grey and the part
// done in the theme's highlight colour.
class ZVLinearProgressIndicator : public QWidget
{
    Q_OBJECT

public:
    ZVLinearProgressIndicator(double value, double max, int width, QWidget* parent = nullptr);

    void setProgress(double value, double max);
    // The share of the bar that is filled, 0 to 1.
    [[nodiscard]] double fraction() const;

    static const QColor trackColor;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    double m_max;
};
