#pragma once

#include <QList>
#include <QSplitter>

#include <functional>

// The weights of the two panes of a split view, as fractions of its width that add up to 1.
class ZVSplitController
{
public:
    explicit ZVSplitController(QList<double> weights = { 0.5, 0.5 })
        : m_weights(std::move(weights))
    { }

    [[nodiscard]] const QList<double>& weights() const { return m_weights; }
    void setWeights(QList<double> weights) { m_weights = std::move(weights); }

private:
    QList<double> m_weights;
};

// Panes side by side with a divider 20/3 pixels wide in 0xFFCFD8DC that carries a drag indicator in the scheme's
// primary colour. Dragging the divider changes the controller's weights and reports them.
class ZVSplitView : public QSplitter
{
    Q_OBJECT

public:
    ZVSplitView(ZVSplitController* controller, std::function<void(const QList<double>&)> onWeightsChanged,
        const QList<QWidget*>& children, QWidget* parent = nullptr);

    static constexpr double dividerWidth = 20.0 / 3;
    [[nodiscard]] ZVSplitController* controller() const { return m_controller; }

protected:
    QSplitterHandle* createHandle() override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void applyWeights();
    void moved();

    ZVSplitController* m_controller;
    std::function<void(const QList<double>&)> m_onWeightsChanged;
};
