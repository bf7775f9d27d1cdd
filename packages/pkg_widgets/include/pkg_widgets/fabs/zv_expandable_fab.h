#pragma once

#include "pkg_widgets/animations/zv_transform_box.h"
#include "pkg_widgets/fabs/zv_fab_button.h"

#include <pkg_icons/enums/zv_icons.h>

#include <QColor>
#include <QElapsedTimer>
#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

enum class ZVExpandableFabMode
{
    circular,
    horizontal,
    vertical,
};

// Where one action button goes when its expandable button is open.
struct ZVExpandingSlot
{
    double directionInDegrees = 0;
    double maxDistance = 0;
    double rowOffset = 0;
    bool rotate = false;
    // Free space below the button.
    int spacing = 0;

    bool operator==(const ZVExpandingSlot&) const = default;
};

// One placed action button: at progress t its right edge lies x + 4 from the stack's right edge and its bottom edge
// y + 4 + t × rowOffset from the bottom, where (x, y) is t × maxDistance in its direction (0 left, 90 up); it shows
// at opacity t and, when it rotates, turned by (1 − t) × 90 degrees.
class ZVExpandingActionButton : public ZVTransformBox
{
    Q_OBJECT

public:
    ZVExpandingActionButton(const ZVExpandingSlot& slot, QWidget* child, QWidget* parent);

    [[nodiscard]] const ZVExpandingSlot& slot() const { return m_slot; }
    // Distances of the button's right and bottom edges from those of the stack at progress t.
    [[nodiscard]] static QPointF edgeDistances(const ZVExpandingSlot& slot, double t);

    void place(double t, const QRect& stack);

private:
    ZVExpandingSlot m_slot;
};

struct ZVExpandableFabOptions
{
    bool disabled = false;
    double distance = 50;
    bool rotateFirst = false;
};

// A floating action button that unfolds groups of smaller action buttons around itself and folds them back. It
// fills the space it is given and stacks its buttons against its bottom-right corner; only its buttons take the
// pointer. A button nested inside another one is smaller, carries a "▴" badge and has no close button.
class ZVExpandableFab : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVExpandableFabOptions;

    ZVExpandableFab(QList<QList<QWidget*>> children, ZVIcons icon, QColor color,
        ZVExpandableFabMode mode = ZVExpandableFabMode::circular, Options options = {}, QWidget* parent = nullptr);
    ~ZVExpandableFab() override;

    // The nearest expandable button above widget, or null.
    [[nodiscard]] static ZVExpandableFab* of(const QWidget* widget);
    // The slots of the action buttons of groups of these sizes, in order.
    [[nodiscard]] static QList<ZVExpandingSlot> slotsFor(
        ZVExpandableFabMode mode, const QList<qsizetype>& groupSizes, double distance, bool rotateFirst);

    void toggle();

    [[nodiscard]] bool isOpen() const { return m_open; }
    [[nodiscard]] bool isNested() const { return m_nested; }
    [[nodiscard]] bool isDisabled() const { return m_options.disabled; }
    // The expand animation: 0 closed, 1 open, through the opening or closing curve.
    [[nodiscard]] double progress() const;
    // The controller's linear value.
    [[nodiscard]] double controllerValue() const { return m_value; }
    [[nodiscard]] bool isAnimating() const { return m_ticker.isActive(); }

    [[nodiscard]] QList<ZVExpandingActionButton*> actionButtons() const { return m_actions; }
    // Absent where the layer does not exist.
    [[nodiscard]] ZVFabButton* openButton() const { return m_openButton; }
    [[nodiscard]] ZVFabButton* closeButton() const { return m_closeButton; }
    [[nodiscard]] ZVFabButton* disabledButton() const { return m_disabledButton; }
    // The shrink-and-fade layer around the open (or disabled) button.
    [[nodiscard]] ZVTransformBox* openLayer() const { return m_openLayer; }
    [[nodiscard]] double openButtonScale() const;
    [[nodiscard]] double openButtonOpacity() const;

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

    static constexpr int durationMs = 350;
    static constexpr int openButtonMs = 250;

Q_SIGNALS:
    // The buttons were placed anew, and the region that takes the pointer with them.
    void laidOut();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildLayers();
    void relayout();
    void tick();
    void setStatus(const char* status);
    [[nodiscard]] QSize extent() const;

    QList<QList<QWidget*>> m_groups;
    ZVIcons m_icon;
    QColor m_color;
    ZVExpandableFabMode m_mode;
    Options m_options;

    bool m_open = false;
    bool m_nested = false;
    double m_value = 0;
    double m_valueAtStart = 0;
    bool m_curveForward = true;
    QTimer m_ticker;
    QElapsedTimer m_clock;
    const char* m_status = "AnimationStatus.dismissed";

    // Shrink and fade of the open button: 0 shows it whole, 1 shrunk and faded.
    double m_hidden = 0;
    double m_hiddenFrom = 0;

    QList<ZVExpandingActionButton*> m_actions;
    QPointer<ZVFabButton> m_openButton;
    QPointer<ZVFabButton> m_closeButton;
    QPointer<ZVFabButton> m_disabledButton;
    QPointer<ZVTransformBox> m_openLayer;
    QPointer<QWidget> m_openFace;
};

// A raised round action button in color with an icon that calls onPressed, showing tooltip on hover.
class ZVExpandableFabActionButton : public QWidget
{
    Q_OBJECT

public:
    ZVExpandableFabActionButton(std::function<void()> onPressed, ZVIcons icon, QColor color,
        const QString& tooltip = {}, QWidget* parent = nullptr);

    [[nodiscard]] ZVFabButton* button() const { return m_button; }

private:
    ZVFabButton* m_button;
};
