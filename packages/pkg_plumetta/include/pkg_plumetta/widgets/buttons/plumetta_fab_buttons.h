#pragma once

#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_plumetta/l10n/plumetta_text.h"

#include <pkg_icons/enums/zv_icons.h>

#include <QColor>
#include <QPointer>
#include <QWidget>

class PlumettaEventBus;
class ZVExpandableFabActionButton;

// The action buttons of the canvas editor's floating menu, one row of this table each: a press fires the button's
// actions on the canvas event bus, after CloseFabAction unless it is a zoom button, and, for a confirming button,
// only after "Yes" (otherwise CloseFabAction alone).
struct PlumettaFabButton
{
    // The class name the button is known by, and its object name.
    const char* name;
    ZVIcons icon;
    QRgb color;
    QString (l10n::PlumettaText::*tooltip)() const;
    // Wrapped in a "+" badge.
    bool adds;
    bool closesMenu;
    bool confirms;
    // id: of the selected element (the ungroup button's group).
    void (*fire)(PlumettaEventBus& bus, const QString& id);

    [[nodiscard]] static const PlumettaFabButton* find(const QString& name);
    // The button of that name for the bus above context, ready to be placed in the menu.
    [[nodiscard]] static QWidget* build(const QString& name, QWidget* context, const QString& id = {});
};

namespace PlumettaFabColors {
inline constexpr QRgb blue = 0xFF1E88E5;
inline constexpr QRgb green = 0xFF43A047;
inline constexpr QRgb orange = 0xFFFB8C00;
inline constexpr QRgb red = 0xFFE53935;
} // namespace PlumettaFabColors

// The snapping toggle: a grid while the canvas snaps, a crossed-out grid while it does not. It asks the canvas for
// its setting whenever it is placed and follows every CanvasWithSnapChangedEvent.
class CanvasWithSnapToggleButton : public QWidget
{
    Q_OBJECT

public:
    explicit CanvasWithSnapToggleButton(QWidget* parent = nullptr);
    ~CanvasWithSnapToggleButton() override;

    [[nodiscard]] bool withSnap() const { return m_withSnap; }
    [[nodiscard]] ZVExpandableFabActionButton* button() const { return m_button; }
    void _ON_Click();

protected:
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void subscribe();
    void setWithSnap(bool withSnap);

    bool m_withSnap = true;
    ZVExpandableFabActionButton* m_button = nullptr;
    QWidget* m_cross = nullptr;
    QPointer<PlumettaEventBus> m_bus;
    EventBusSubscription m_subscription;
};
