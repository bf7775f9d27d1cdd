#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

// Shows a placeholder (or nothing) until delay ms after it is first shown, then what the builder made; the builder
// runs once, so many of these spread their building over several frames.
class ZVDelayedBuilder : public QWidget
{
    Q_OBJECT

public:
    using Builder = std::function<QWidget*()>;

    ZVDelayedBuilder(Builder builder, int delay, QWidget* placeholder = nullptr, QWidget* parent = nullptr);

    [[nodiscard]] QWidget* built() const { return m_built; }
    [[nodiscard]] int delay() const { return m_timer.interval(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void build();

    Builder m_builder;
    QPointer<QWidget> m_placeholder;
    QPointer<QWidget> m_built;
    QTimer m_timer;
    bool m_started = false;
};
