#include "pkg_widgets/third_party/simple_tags/zv_flow_layout.h"

#include <algorithm>

#include <QWidget>

ZVFlowLayout::ZVFlowLayout(int spacing, int runSpacing, QWidget* parent)
    : QLayout(parent)
    , m_spacing(spacing)
    , m_runSpacing(runSpacing)
{
    setContentsMargins(0, 0, 0, 0);
}

ZVFlowLayout::~ZVFlowLayout()
{
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void ZVFlowLayout::addItem(QLayoutItem* item)
{
    m_items.append(item);
}

int ZVFlowLayout::count() const
{
    return int(m_items.size());
}

QLayoutItem* ZVFlowLayout::itemAt(int index) const
{
    return m_items.value(index);
}

QLayoutItem* ZVFlowLayout::takeAt(int index)
{
    if (index < 0 || index >= m_items.size())
        return nullptr;
    return m_items.takeAt(index);
}

Qt::Orientations ZVFlowLayout::expandingDirections() const
{
    return {};
}

bool ZVFlowLayout::hasHeightForWidth() const
{
    return true;
}

int ZVFlowLayout::heightForWidth(int width) const
{
    return arrange(QRect(0, 0, width, 0), false);
}

QSize ZVFlowLayout::sizeHint() const
{
    return minimumSize();
}

QSize ZVFlowLayout::minimumSize() const
{
    QSize size;
    for (const QLayoutItem* item : m_items)
        size = size.expandedTo(item->minimumSize());
    const QMargins margins = contentsMargins();
    return size + QSize(margins.left() + margins.right(), margins.top() + margins.bottom());
}

QSize ZVFlowLayout::lineSize() const
{
    int width = 0;
    int height = 0;
    int shown = 0;
    for (const QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        width += hint.width();
        height = std::max(height, hint.height());
        ++shown;
    }
    width += std::max(0, shown - 1) * m_spacing;
    const QMargins margins = contentsMargins();
    return QSize(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
}

void ZVFlowLayout::setGeometry(const QRect& rect)
{
    QLayout::setGeometry(rect);
    arrange(rect, true);
}

int ZVFlowLayout::arrange(const QRect& rect, bool apply) const
{
    const QRect area = rect.marginsRemoved(contentsMargins());
    int x = area.x();
    int y = area.y();
    int lineHeight = 0;
    QList<std::pair<QLayoutItem*, QRect>> line;
    const auto place = [&] {
        // The free room at the line's end, halved, moves a centred line to the middle.
        const int shift = m_centered && !line.isEmpty() ? std::max(0, area.right() + 1 - line.last().second.right() - 1) / 2 : 0;
        if (apply) {
            for (const auto& [item, geometry] : std::as_const(line))
                item->setGeometry(geometry.translated(shift, 0));
        }
        line.clear();
    };
    for (QLayoutItem* item : m_items) {
        if (item->isEmpty())
            continue;
        const QSize hint = item->sizeHint();
        if (x > area.x() && x + hint.width() > area.right() + 1) {
            place();
            x = area.x();
            y += lineHeight + m_runSpacing;
            lineHeight = 0;
        }
        line.append({ item, QRect(QPoint(x, y), hint) });
        x += hint.width() + m_spacing;
        lineHeight = std::max(lineHeight, hint.height());
    }
    place();
    return y + lineHeight - rect.y() + contentsMargins().bottom();
}
