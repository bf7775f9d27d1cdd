/*
 * Builds a floating button that unfolds into an arc, rows or a column of action buttons and folds
 * them in again. The constructor turns the mode into slots and wraps the children in boxes.
 * toggle() flips the open state and starts a timer; each tick derives the progress from the
 * elapsed time, and relayout() then places every box for that progress. Positions are measured
 * from the bottom right corner, where the main button stays. A button nested in another one is
 * smaller, has no close button and neither shrinks nor fades its open button.
 */
#include "pkg_widgets/fabs/zv_expandable_fab.h"

#include "pkg_widgets/animations/zv_curves.h"
#include "pkg_widgets/display/zv_badge.h"
#include "pkg_widgets/display/zv_tooltip.h"
#include "pkg_widgets/fabs/zv_fab_button.h"

#include <pkg_icons/widgets/zv_icon.h>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLoggingCategory>
#include <QRegion>
#include <QVBoxLayout>

#include <cmath>
#include <numbers>

Q_LOGGING_CATEGORY(lcExpandableFab, "ZVExpandableFabState")

namespace {

constexpr int kTopLevelDiameter = 56;
constexpr int kNestedDiameter = 42;
// Gap in pixels that an action keeps from the right and bottom edges, even when fully folded.
constexpr int kEdge = 4;
// Scale of the open button once the menu is open: 1 - (1 - 0.7) * shrink falls from 1 to 0.7.
constexpr double kShrunk = 0.7;

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

// While its button is open, Escape pressed anywhere in the button's window folds it in, as Escape puts a popup
// away; the key goes no further. A nested button sees the key before the one that holds it.
class EscapeFolds : public QObject
{
public:
    // Listens while fab is open and not once it has closed.
    static void follow(ZVExpandableFab* fab)
    {
        // The key being handled may be this very listener's: it goes once the key is done with.
        if (auto* old = fab->findChild<QObject*>(name(), Qt::FindDirectChildrenOnly)) {
            // Removing the filter silences the old listener at once, while deletion waits for the
            // event loop. Clearing the name keeps the next findChild() from returning the dying
            // object.
            qApp->removeEventFilter(old);
            old->setObjectName(QString());
            old->deleteLater();
        }
        if (fab->isOpen())
            new EscapeFolds(fab);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A filter on the application sees the events of all its widgets, so the cheap type test
        // comes first.
        if (event->type() != QEvent::KeyPress && event->type() != QEvent::ShortcutOverride)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        // Key events are also sent to objects that are not widgets; those, other windows and
        // Escape with a modifier are let through untouched.
        if (key->key() != Qt::Key_Escape || key->modifiers() != Qt::NoModifier || !widget
            || widget->window() != m_fab->window() || !shown())
            return false;
        // Taking the override keeps an Escape shortcut of the window from firing before the press arrives.
        event->accept();
        // One keystroke brings an override and then a press. Folding on the press alone keeps this
        // listener in place long enough to swallow both.
        if (event->type() == QEvent::KeyPress)
            m_fab->toggle();
        return true;
    }

private:
    // The button is also the parent object, so the listener and its filter end with the button and
    // m_fab stays valid until then.
    explicit EscapeFolds(ZVExpandableFab* fab)
        : QObject(fab)
        , m_fab(fab)
    {
        setObjectName(name());
        // Qt calls the filter installed last first, which gives Escape to a nested button opened
        // after its holder.
        qApp->installEventFilter(this);
    }

    [[nodiscard]] static QString name() { return QStringLiteral("escapeFolds"); }

    [[nodiscard]] bool shown() const
    {
        if (!m_fab->isOpen() || !m_fab->isVisible())
            return false;
        // The search starts at the parent because of() would otherwise return the button itself.
        // While a holder folds in, its nested button is still visible; asking whether the holder
        // is open keeps that nested button from taking Escape.
        const ZVExpandableFab* holder = ZVExpandableFab::of(m_fab->parentWidget());
        return !holder || holder->isOpen();
    }

    ZVExpandableFab* m_fab;
};

} // namespace

ZVExpandingActionButton::ZVExpandingActionButton(const ZVExpandingSlot& slot, QWidget* child, QWidget* parent)
    : ZVTransformBox(child, parent)
    , m_slot(slot)
{
    setChildMargins(QMargins(0, 0, 0, slot.spacing));
}

// Distances from the right and bottom edges at progress t. They grow leftwards and upwards, so 0
// degrees points left and 90 points up: with maxDistance 100, rowOffset 0 and t = 0.5, 90 degrees
// gives (4, 54).
QPointF ZVExpandingActionButton::edgeDistances(const ZVExpandingSlot& slot, double t)
{
    const double radians = slot.directionInDegrees * std::numbers::pi / 180;
    const double x = std::cos(radians) * t * slot.maxDistance;
    const double y = std::sin(radians) * t * slot.maxDistance;
    return QPointF(x + kEdge, y + kEdge + t * slot.rowOffset);
}

void ZVExpandingActionButton::place(double t, const QRect& stack)
{
    const QSize size = sizeHint();
    const QPointF edges = edgeDistances(m_slot, t);
    // QRect::right() and bottom() name the last pixel inside the rectangle; adding 1 gives the
    // outer edge.
    const int right = stack.right() + 1 - qRound(edges.x());
    const int bottom = stack.bottom() + 1 - qRound(edges.y());
    setGeometry(QRect(QPoint(right - size.width(), bottom - size.height()), size));
    // The opacity follows t at full scale. A rotating action turns from 90 degrees when folded to
    // 0 when open, so it stands at 45 at t = 0.5.
    setTransform(t, 1, m_slot.rotate ? (1 - t) * 90 : 0);
    // Hiding a folded action also takes it out of the mask that relayout() builds from the visible
    // children.
    setVisible(t > 0);
}

ZVExpandableFab::ZVExpandableFab(QList<QList<QWidget*>> children, ZVIcons icon, QColor color, ZVExpandableFabMode mode,
    Options options, QWidget* parent)
    : QWidget(parent)
    , m_groups(std::move(children))
    , m_icon(icon)
    , m_color(color)
    , m_mode(mode)
    , m_options(options)
{
    // tick() reads the clock instead of counting ticks, so a late tick costs smoothness but does
    // not lengthen the movement.
    m_ticker.setInterval(16);
    connect(&m_ticker, &QTimer::timeout, this, &ZVExpandableFab::tick);
    m_nested = of(parentWidget()) != nullptr;

    QList<qsizetype> sizes;
    for (const auto& group : std::as_const(m_groups))
        sizes.append(group.size());
    const QList<ZVExpandingSlot> placements = slotsFor(m_mode, sizes, m_options.distance, m_options.rotateFirst);
    qsizetype k = 0;
    for (const auto& group : std::as_const(m_groups)) {
        for (QWidget* child : group) {
            if (!child)
                continue;
            // A disabled button has no actions, but it still adopts the children so that they are
            // deleted along with it.
            if (m_options.disabled) {
                child->setParent(this);
                child->hide();
                continue;
            }
            m_actions.append(new ZVExpandingActionButton(placements.value(k), child, this));
            ++k;
        }
    }
    // Large nested buttons lie under their siblings so that they do not cover them.
    for (ZVExpandingActionButton* action : std::as_const(m_actions)) {
        if (qobject_cast<ZVExpandableFab*>(action->child()))
            action->lower();
    }
    buildLayers();
}

ZVExpandableFab::~ZVExpandableFab() = default;

// Finds the nearest such button among the widget itself and its ancestors, or null. Pass
// parentWidget() to ask for the holder of a button.
ZVExpandableFab* ZVExpandableFab::of(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* fab = qobject_cast<ZVExpandableFab*>(const_cast<QWidget*>(w)))
            return fab;
    }
    return nullptr;
}

QList<ZVExpandingSlot> ZVExpandableFab::slotsFor(
    ZVExpandableFabMode mode, const QList<qsizetype>& groupSizes, double distance, bool rotateFirst)
{
    QList<ZVExpandingSlot> placements;
    qsizetype total = 0;
    for (const qsizetype size : groupSizes)
        total += size;
    switch (mode) {
    case ZVExpandableFabMode::circular: {
        // Spreads the children over a quarter circle: three of them get 0, 45 and 90 degrees. A
        // single child gets 0, which also avoids a division by zero.
        const double step = total > 1 ? 90.0 / double(total - 1) : 0;
        for (qsizetype k = 0; k < total; ++k)
            placements.append({ double(k) * step, distance, 0, true, 0 });
        break;
    }
    case ZVExpandableFabMode::horizontal:
        // Each group is a row, one distance above the row before. With distance 50 the actions of
        // a row stand 75, 125 and 175 pixels to the left, plus the edge gap; rotateFirst turns the
        // first of each row.
        for (qsizetype r = 0; r < groupSizes.size(); ++r) {
            for (qsizetype j = 0; j < groupSizes[r]; ++j)
                placements.append(
                    { 0, double(j + 1) * distance + distance / 2, double(r) * distance, rotateFirst && j == 0, 2 });
        }
        break;
    // The groups run on as a single column, so rotateFirst turns just the first action of the
    // whole menu.
    case ZVExpandableFabMode::vertical:
        for (qsizetype k = 0; k < total; ++k)
            placements.append({ 90, double(k + 1) * distance + distance / 2, 0, rotateFirst && k == 0, 2 });
        break;
    }
    return placements;
}

void ZVExpandableFab::buildLayers()
{
    // Runs on construction and again when event() finds the nesting changed, so the layers of the
    // earlier run go first.
    delete m_openLayer;
    delete m_closeButton;
    const QColor white(Qt::white);
    if (m_options.disabled) {
        m_disabledButton
            = new ZVFabButton(m_icon, QColor(0xFFDCDCDC), ZVIcon::defaultColorFor(this), kTopLevelDiameter, true);
        m_disabledButton->setCursor(Qt::ArrowCursor);
        m_openLayer = new ZVTransformBox(m_disabledButton, this);
    } else if (m_nested) {
        m_openButton = new ZVFabButton(m_icon, m_color, white, kNestedDiameter, true);
        connect(m_openButton, &QAbstractButton::clicked, this, &ZVExpandableFab::toggle);
        m_openLayer = new ZVTransformBox(new ZVBadge(m_openButton, QStringLiteral("▴")), this);
    } else {
        m_closeButton = new ZVFabButton(ZVIcons::close, QColor(Qt::black), white, kTopLevelDiameter, true, this);
        // Lies beneath the actions and the open layer, and comes into sight as the open layer
        // fades.
        m_closeButton->lower();
        connect(m_closeButton, &QAbstractButton::clicked, this, &ZVExpandableFab::toggle);
        m_openButton = new ZVFabButton(m_icon, m_color, white, kTopLevelDiameter, true);
        connect(m_openButton, &QAbstractButton::clicked, this, &ZVExpandableFab::toggle);
        m_openLayer = new ZVTransformBox(m_openButton, this);
    }
    m_openLayer->raise();
    m_openLayer->show();
    updateGeometry();
    relayout();
}

// m_value moves linearly and the curve bends it. The two curves differ between their ends, so
// changing curve in mid-movement would make the actions jump.
double ZVExpandableFab::progress() const
{
    const QEasingCurve curve = m_curveForward ? ZVCurves::standard() : ZVCurves::easeOutQuad();
    return curve.valueForProgress(m_value);
}

double ZVExpandableFab::openButtonScale() const
{
    return m_openLayer ? m_openLayer->scale() : 1;
}

double ZVExpandableFab::openButtonOpacity() const
{
    return m_openLayer ? m_openLayer->opacity() : 1;
}

// Logs a status only when its text differs from the last one.
void ZVExpandableFab::setStatus(const char* status)
{
    if (std::string_view(m_status) == status)
        return;
    m_status = status;
    qCInfo(lcExpandableFab) << "animation:" << status;
}

void ZVExpandableFab::toggle()
{
    if (m_options.disabled)
        return;
    m_open = !m_open;
    // Has to come after the flip of m_open: follow() starts or ends the listening according to the
    // new state.
    EscapeFolds::follow(this);
    // The open button fades out of reach as the menu opens: the close button in its place keeps the keys it had,
    // which would otherwise pass on to whatever follows the menu on the window.
    if (m_open && m_closeButton && m_openButton && m_openButton->hasFocus())
        m_closeButton->setFocus(Qt::OtherFocusReason);
    // A reversal in mid-movement keeps the curve the movement began with, as it was when it left its rest.
    if (m_value == 0 || m_value == 1)
        m_curveForward = m_open;
    setStatus(m_open ? "AnimationStatus.forward" : "AnimationStatus.reverse");
    // tick() counts from these starting points: folding in from m_value 0.4 runs down from 0.4 and
    // takes 0.4 of durationMs.
    m_valueAtStart = m_value;
    m_hiddenFrom = m_hidden;
    m_clock.start();
    m_ticker.start();
    // The first step is taken at once, so the pointer reaches the right button without waiting for
    // the timer.
    tick();
}

void ZVExpandableFab::tick()
{
    const double elapsed = double(m_clock.elapsed());
    const double target = m_open ? 1 : 0;
    const double moved = elapsed / durationMs;
    // Starting from 0, a quarter of durationMs gives 0.25. The bound on the target keeps a late
    // tick from overshooting.
    m_value = m_open ? std::min(target, m_valueAtStart + moved) : std::max(target, m_valueAtStart - moved);

    // The open button's shrink runs over the first half of its 250 ms, its fade from a quarter to the end.
    if (!m_nested) {
        const double s = clamp01(elapsed / openButtonMs);
        const double hiddenTarget = m_open ? 1 : 0;
        // At s = 0.25 the shrink is halfway along its curve and the fade is just about to start;
        // at s = 0.5 the shrink is done and the fade is a third of the way along.
        const double shrink
            = m_hiddenFrom + (hiddenTarget - m_hiddenFrom) * ZVCurves::easeOut().valueForProgress(clamp01(s / 0.5));
        const double fade = m_hiddenFrom
            + (hiddenTarget - m_hiddenFrom) * ZVCurves::easeInOut().valueForProgress(clamp01((s - 0.25) / 0.75));
        m_hidden = s >= 1 ? hiddenTarget : shrink;
        if (m_openLayer && !m_options.disabled) {
            m_openLayer->setTransform(1 - fade, 1 - (1 - kShrunk) * shrink);
            // The open layer stays on top even when faded out, so while the menu is open it must
            // let clicks through to the close button.
            m_openLayer->setAttribute(Qt::WA_TransparentForMouseEvents, m_open);
        }
        if (s >= 1)
            m_hidden = hiddenTarget;
    }
    relayout();
    // The actions and the open button move for different lengths of time, so the timer runs until
    // both have arrived. Exact comparison works here because each ends on the target value itself.
    if (m_value == target && (m_nested || m_hidden == (m_open ? 1 : 0))) {
        m_ticker.stop();
        setStatus(m_open ? "AnimationStatus.completed" : "AnimationStatus.dismissed");
        // Folded, the close button lies under the open button again: the keys go back to the button on top.
        if (!m_open && m_closeButton && m_closeButton->hasFocus() && m_openButton && m_openButton->isVisible())
            m_openButton->setFocus(Qt::OtherFocusReason);
    }
}

// Room for the fully open menu, whatever the current progress, so that the widget keeps its size
// while the actions move. An action of 40 by 40 pixels at 0 degrees and distance 100 needs 144 by
// 44.
QSize ZVExpandableFab::extent() const
{
    QSize size = m_openLayer ? m_openLayer->sizeHint() : QSize();
    if (m_closeButton)
        size = size.expandedTo(m_closeButton->sizeHint());
    for (const ZVExpandingActionButton* action : m_actions) {
        const QPointF edges = ZVExpandingActionButton::edgeDistances(action->slot(), 1);
        const QSize hint = action->sizeHint();
        size = size.expandedTo(
            QSize(int(std::ceil(edges.x())) + hint.width(), int(std::ceil(edges.y())) + hint.height()));
    }
    return size;
}

QSize ZVExpandableFab::sizeHint() const
{
    return extent();
}

// Equal to the size hint, since a layout that squeezed the widget would cut off the outer actions.
QSize ZVExpandableFab::minimumSizeHint() const
{
    return extent();
}

void ZVExpandableFab::relayout()
{
    const QRect stack = rect();
    const auto cornered = [&stack](QWidget* widget) {
        const QSize size = widget->sizeHint();
        // bottomRight() is the last pixel inside, hence the - 1: in a stack 200 pixels wide, a
        // button of 59 starts at 141.
        widget->setGeometry(QRect(stack.bottomRight() - QPoint(size.width() - 1, size.height() - 1), size));
    };
    if (m_closeButton)
        cornered(m_closeButton);
    const double t = progress();
    for (ZVExpandingActionButton* action : std::as_const(m_actions))
        action->place(t, stack);
    if (m_openLayer)
        cornered(m_openLayer);

    // Only the buttons take the pointer, so that the space the button fills stays usable below it.
    QRegion region;
    for (QObject* object : children()) {
        // isVisibleTo() also counts children that will show once the button itself does, so the
        // mask is right before the first show.
        auto* widget = qobject_cast<QWidget*>(object);
        if (widget && widget->isVisibleTo(this))
            region += widget->geometry();
    }
    if (!region.isEmpty())
        setMask(region);
    // Sent on each animation tick as well as on a resize, so slots connected to it should be
    // quick.
    Q_EMIT laidOut();
}

bool ZVExpandableFab::event(QEvent* event)
{
    // A child button is usually built before its holder and learns that it is nested when it is
    // given its new parent; its layers are then rebuilt in the other size.
    if (event->type() == QEvent::ParentChange) {
        const bool nested = of(parentWidget()) != nullptr;
        if (nested != m_nested) {
            m_nested = nested;
            buildLayers();
        }
    }
    return QWidget::event(event);
}

void ZVExpandableFab::resizeEvent(QResizeEvent*)
{
    relayout();
}

ZVExpandableFabActionButton::ZVExpandableFabActionButton(
    std::function<void()> onPressed, ZVIcons icon, QColor color, const QString& tooltip, QWidget* parent)
    : QWidget(parent)
    , m_button(new ZVFabButton(icon, color, Qt::white, 40, true))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    // The connection owns the callback from here on. With an empty function a click does nothing.
    connect(m_button, &QAbstractButton::clicked, this, [onPressed = std::move(onPressed)] {
        if (onPressed)
            onPressed();
    });
    if (!tooltip.isEmpty())
        ZVTooltip::install(m_button, [tooltip] { return tooltip; });
}
