#include "pkg_widgets/vantle/zv_expansion_panel_list.h"

#include "pkg_widgets/decorations/zv_painted_shadow.h"
#include "pkg_widgets/display/zv_focus_ring.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

const QColor kSliceColor(0xFFEAEAEA);
const QColor kDividerColor(0xFF9E9E9E);
constexpr double kRadius = 4;

// The slice scrolled into its scroll area's view as far as it fits, its top first, once the layouts between the two
// have taken its new height.
void reveal(QWidget* slice)
{
    QScrollArea* area = nullptr;
    for (QWidget* up = slice->parentWidget(); up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea*>(up);
    if (!area || !area->widget() || !area->widget()->isAncestorOf(slice))
        return;
    // Each layout that settles asks the one above it: bottom up, every ask is answered here.
    for (QWidget* up = slice; up; up = up->parentWidget()) {
        QCoreApplication::sendPostedEvents(up, QEvent::LayoutRequest);
        if (up == area)
            break;
    }
    const QRect shown(slice->mapTo(area->widget(), QPoint()), slice->size());
    area->ensureVisible(shown.left(), shown.top() + shown.height(), 0, 0);
    area->ensureVisible(shown.left(), shown.top(), 0, 0);
}

QEasingCurve standardEasing()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(0.4, 0.0), QPointF(0.2, 1.0), QPointF(1.0, 1.0));
    return curve;
}

// The toolkit's expand chevron, pointing down, turned over when expanded.
class ExpandArrow : public QWidget
{
public:
    explicit ExpandArrow(bool expanded)
        : m_expanded(expanded)
    {
        setFixedSize(24, 24);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate(12, 12);
        if (m_expanded)
            painter.rotate(180);
        painter.setPen(QPen(ZVIcon::defaultColorFor(this), 2));
        painter.drawPolyline(QPolygonF({ QPointF(-5, -2.5), QPointF(0, 2.5), QPointF(5, -2.5) }));
    }

private:
    bool m_expanded;
};

// A header row: the whole row answers a click, and Enter or Space once the keyboard has reached it.
class HeaderRow : public QWidget
{
public:
    HeaderRow(QWidget* header, bool expanded, std::function<void()> onClick)
        : m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
        // A click gives the row the keys as a click on a button does, so that Tab goes on from the panel.
        setFocusPolicy(Qt::StrongFocus);
        setMinimumHeight(ZVExpansionPanelList::minHeaderHeight);
        auto* layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 8, 0);
        layout->setSpacing(0);
        if (header)
            layout->addWidget(header, 1);
        else
            layout->addStretch(1);
        auto* arrow = new ExpandArrow(expanded);
        arrow->setObjectName(QStringLiteral("expandArrow"));
        layout->addWidget(arrow, 0, Qt::AlignVCenter);
    }

protected:
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        event->accept();
        if (rect().contains(event->position().toPoint()) && m_onClick)
            m_onClick();
    }
    void keyPressEvent(QKeyEvent* event) override
    {
        const int key = event->key();
        const bool press = key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
        if (!press || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
            QWidget::keyPressEvent(event);
            return;
        }
        event->accept();
        // A held key toggles once, not open and shut at the key's repeat rate.
        if (!event->isAutoRepeat() && m_onClick)
            m_onClick();
    }
    void focusInEvent(QFocusEvent* event) override
    {
        QWidget::focusInEvent(event);
        update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QWidget::focusOutEvent(event);
        update();
    }
    void paintEvent(QPaintEvent*) override
    {
        if (!hasFocus())
            return;
        QPainter painter(this);
        paintFocusRing(painter, *this);
    }

private:
    std::function<void()> m_onClick;
};

// The slices between two gaps: one rounded grey group with dividers between its slices.
class SliceGroup : public QWidget
{
public:
    SliceGroup()
    {
        m_layout = new QVBoxLayout(this);
        m_layout->setContentsMargins(0, 0, 0, 0);
        m_layout->setSpacing(1);
    }
    void addSlice(QWidget* slice) { m_layout->addWidget(slice); }
    [[nodiscard]] bool isEmpty() const { return m_layout->count() == 0; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), kRadius, kRadius);
        painter.fillPath(path, kDividerColor);
        painter.setClipPath(path);
        for (int i = 0; i < m_layout->count(); ++i) {
            if (QWidget* slice = m_layout->itemAt(i)->widget())
                painter.fillRect(slice->geometry(), kSliceColor);
        }
    }

private:
    QVBoxLayout* m_layout;
};

} // namespace

ZVExpansionPanelList::ZVExpansionPanelList(
    QList<ZVExpansionPanel> children, ExpansionCallback expansionCallback, QWidget* parent)
    : QWidget(parent)
    , m_callback(std::move(expansionCallback))
{
    setObjectName(QStringLiteral("expansionPanelList"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 4);
    setChildren(std::move(children));
}

QWidget* ZVExpansionPanelList::headerRow(int index) const
{
    return index >= 0 && index < m_headerRows.size() ? m_headerRows[index].data() : nullptr;
}

int ZVExpansionPanelList::focusedHeader() const
{
    QWidget* focused = QApplication::focusWidget();
    return focused ? int(m_headerRows.indexOf(focused)) : -1;
}

void ZVExpansionPanelList::setChildren(QList<ZVExpansionPanel> children)
{
    // Bodies of the previous build belong to the owner's old panels unless handed in again.
    for (const ZVExpansionPanel& panel : m_children) {
        if (panel.body && panel.body->parent()) {
            bool kept = false;
            for (const ZVExpansionPanel& next : children)
                kept = kept || next.body == panel.body;
            if (kept)
                panel.body->setParent(nullptr);
        }
    }
    m_children = std::move(children);
    rebuild();
}

void ZVExpansionPanelList::rebuild()
{
    // The header that has the keyboard gives it to its successor at the same place, so that Enter on a header
    // leaves the keyboard there and not on whatever follows the old surface.
    const int focused = focusedHeader();
    QWidget* old = m_surface;
    m_surface = new QWidget(this);
    m_surface->setObjectName(QStringLiteral("surface"));
    layout()->addWidget(m_surface);
    auto* column = new QVBoxLayout(m_surface);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_keys.clear();
    m_headerRows.clear();

    SliceGroup* group = nullptr;
    auto addGap = [&](int key) {
        if (group && !group->isEmpty())
            group = nullptr;
        auto* gap = new QWidget;
        gap->setObjectName(QStringLiteral("gap:%1").arg(key));
        gap->setFixedHeight(gapHeight);
        column->addWidget(gap);
        m_keys << gap->objectName();
    };

    const qsizetype n = m_children.size();
    for (int i = 0; i < n; ++i) {
        const ZVExpansionPanel& panel = m_children[i];
        const bool expanded = panel.isExpanded;
        const bool wasExpanded = i < m_lastExpanded.size() ? m_lastExpanded[i] : expanded;
        if (expanded && i > 0 && !m_children[i - 1].isExpanded)
            addGap(2 * i - 1);
        if (!group) {
            group = new SliceGroup;
            column->addWidget(group);
            // Each run of slices between two gaps casts its own shadow.
            ZVPaintedShadow::attach(group, ZVBoxShadow { QColor(0, 0, 0, 60), 0, 4, QPointF(0, 1) }, kRadius);
        }
        auto* slice = new QWidget;
        slice->setObjectName(QStringLiteral("slice:%1").arg(2 * i));
        auto* sliceLayout = new QVBoxLayout(slice);
        sliceLayout->setContentsMargins(0, 0, 0, 0);
        sliceLayout->setSpacing(0);
        QWidget* header = panel.headerBuilder ? panel.headerBuilder(slice, expanded) : nullptr;
        auto* row = new HeaderRow(header, expanded, [this, i, expanded] {
            if (m_callback)
                m_callback(i, expanded);
        });
        row->setObjectName(QStringLiteral("header:%1").arg(i));
        sliceLayout->addWidget(row);
        m_headerRows << row;
        if (panel.body) {
            sliceLayout->addWidget(panel.body);
            panel.body->setVisible(expanded || wasExpanded);
            if (expanded != wasExpanded) {
                // The empty box fades out in the first 60 %, the body in during the last 60 %.
                auto* fade = new QGraphicsOpacityEffect(panel.body);
                panel.body->setGraphicsEffect(fade);
                auto* opacity = new QPropertyAnimation(fade, "opacity", panel.body);
                opacity->setDuration(animationMs);
                opacity->setKeyValueAt(0, expanded ? 0.0 : 1.0);
                opacity->setKeyValueAt(0.4, expanded ? 0.0 : 1.0 - 0.4 / 0.6);
                opacity->setKeyValueAt(0.6, expanded ? 0.2 / 0.6 : 0.0);
                opacity->setKeyValueAt(1, expanded ? 1.0 : 0.0);
                auto* height = new QPropertyAnimation(panel.body, "maximumHeight", panel.body);
                height->setDuration(animationMs);
                height->setEasingCurve(standardEasing());
                const int full = std::max(panel.body->sizeHint().height(), 0);
                height->setStartValue(expanded ? 0 : full);
                height->setEndValue(expanded ? full : 0);
                QWidget* body = panel.body;
                connect(height, &QPropertyAnimation::finished, body, [body, expanded] {
                    body->setMaximumHeight(QWIDGETSIZE_MAX);
                    body->setGraphicsEffect(nullptr);
                    body->setVisible(expanded);
                    // The slice it is in now: the list may have been built anew meanwhile.
                    if (expanded && body->parentWidget())
                        reveal(body->parentWidget());
                });
                opacity->start(QAbstractAnimation::DeleteWhenStopped);
                height->start(QAbstractAnimation::DeleteWhenStopped);
            }
        }
        group->addSlice(slice);
        m_keys << slice->objectName();
        if (expanded && i < n - 1)
            addGap(2 * i + 1);
    }
    column->addStretch(1);
    if (focused >= 0 && focused < m_headerRows.size() && old) {
        m_surface->show();
        m_headerRows[focused]->setFocus(Qt::OtherFocusReason);
    }
    // A click on a header of the old surface may be what asked for this rebuild: it goes after the event.
    if (old) {
        old->hide();
        layout()->removeWidget(old);
        old->deleteLater();
    }
    m_lastExpanded.clear();
    for (const ZVExpansionPanel& panel : m_children)
        m_lastExpanded << panel.isExpanded;
}
