#pragma once

#include <QLoggingCategory>
#include <QWidget>

Q_DECLARE_LOGGING_CATEGORY(lcZVLinearProgressIndicator)

// A thin progress bar, 10 high, for dialogs that work through several items: the track in light grey and the part
// done in the theme's highlight colour.
class ZVLinearProgressIndicator : public QWidget
{
    Q_OBJECT

public:
    static constexpr int barHeight = 10;
    static constexpr QRgb trackColor = 0xFFEAEAEA;

    ZVLinearProgressIndicator(double value, double max, int width, QWidget* parent = nullptr);

    void setProgress(double value, double max);
    [[nodiscard]] double value() const { return m_value; }
    [[nodiscard]] double maximum() const { return m_max; }
    // The share of the bar that is filled, 0 to 1.
    [[nodiscard]] double fraction() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    double m_value;
    double m_max;
};
