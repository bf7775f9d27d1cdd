#pragma once

#include <QColor>
#include <QVariantAnimation>
#include <QWidget>

#include <optional>

// The toolkit's progress ring: a sweeping arc without end when no value is given, else an arc of that fraction.
class ZVCircularProgressIndicator : public QWidget
{
    Q_OBJECT

public:
    explicit ZVCircularProgressIndicator(QColor color = QColor(0xFF4CAF50), std::optional<double> value = {},
        double size = 24, double strokeWidth = 4, QWidget* parent = nullptr);

    [[nodiscard]] bool isIndeterminate() const { return !m_value.has_value(); }
    [[nodiscard]] QColor color() const { return m_color; }

    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor m_color;
    std::optional<double> m_value;
    double m_size;
    double m_strokeWidth;
    QVariantAnimation m_cycle;
};
