/*
 * Lays panes out side by side and keeps their widths in proportion to the controller's weights. A
 * resize turns weights into pixels; dragging a divider turns pixels back into weights, stores them
 * in the controller and then calls the callback. The controller is held by plain pointer, may be
 * null and otherwise has to outlive the view.
 */
#include "widgets/zv_split_view.h"

#include <pkg_themes/qt/zv_active_theme.h>

#include <QPainter>

#include <cmath>

namespace {

// The divider: always the divider colour, with a short grip in the primary colour across its middle.
class ZVSplitHandle : public QSplitterHandle
{
public:
    ZVSplitHandle(Qt::Orientation orientation, QSplitter* parent)
        : QSplitterHandle(orientation, parent)
    {
        setCursor(Qt::SplitHCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), QColor(0xFFCFD8DC));
        const QColor grip = ZVActiveTheme::theme().colorScheme.primary;
        // In a handle 7 wide and 100 high the two lines stand at x 2 and 5, from y 38 to 62.
        const double x = width() / 2.0;
        const double y = height() / 2.0;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(grip, 1.5));
        painter.drawLine(QPointF(x - 1.5, y - 12), QPointF(x - 1.5, y + 12));
        painter.drawLine(QPointF(x + 1.5, y - 12), QPointF(x + 1.5, y + 12));
    }
};

} // namespace

ZVSplitView::ZVSplitView(ZVSplitController* controller, std::function<void(const QList<double>&)> onWeightsChanged,
    const QList<QWidget*>& children, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent)
    , m_controller(controller)
    , m_onWeightsChanged(std::move(onWeightsChanged))
{
    // QSplitter takes whole pixels, so 20/3 becomes 7.
    setHandleWidth(int(std::lround(dividerWidth)));
    setChildrenCollapsible(false);
    for (QWidget* child : children)
        addWidget(child);
    // Qt emits this for a moved handle, not for setSizes(), so applying weights does not report
    // them back.
    connect(this, &QSplitter::splitterMoved, this, &ZVSplitView::moved);
}

QSplitterHandle* ZVSplitView::createHandle()
{
    return new ZVSplitHandle(orientation(), this);
}

void ZVSplitView::resizeEvent(QResizeEvent* event)
{
    QSplitter::resizeEvent(event);
    applyWeights();
}

void ZVSplitView::applyWeights()
{
    if (!m_controller)
        return;
    // Handles take no share: at width 807 with two panes, 800 pixels are divided, and weights of
    // 0.25 and 0.75 give 200 and 600.
    const int free = width() - handleWidth() * std::max(0, count() - 1);
    QList<int> sizes;
    for (double weight : m_controller->weights())
        sizes.append(int(std::lround(weight * free)));
    // Weights for another number of panes are ignored.
    if (sizes.size() == count())
        setSizes(sizes);
}

void ZVSplitView::moved()
{
    const QList<int> now = sizes();
    double total = 0;
    for (int size : now)
        total += size;
    // Panes without any width would lead to a division by zero.
    if (total <= 0)
        return;
    QList<double> weights;
    for (int size : now)
        weights.append(size / total);
    if (m_controller)
        m_controller->setWeights(weights);
    if (m_onWeightsChanged)
        m_onWeightsChanged(weights);
}
