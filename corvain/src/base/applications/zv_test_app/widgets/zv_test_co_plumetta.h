#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_core_vantle/utils/event_bus.h"

#include <QColor>
#include <QFuture>
#include <QList>
#include <QPropertyAnimation>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

class PlumettaCanvas;
class PlumettaEventBus;
class PlumettaFab;
class PlumettaProperties;
class PlumettaMessage;

// "CO plumetta": the document canvas stand-alone, with its floating menu, properties panel and colour sheet, fed by
// an event bus and image, text and scripting providers of the page's own. The menu's extra action loads the demo
// design.
class ZVTestCoPlumetta : public QWidget
{
    Q_OBJECT

public:
    enum class PanelCorner
    {
        topRight,
        topLeft,
    };

    static constexpr int panelInset = 15;
    static constexpr int fabInset = 10;
    // The box the page shows its canvas in, scrolled where the page area is narrower; it is lower where the page
    // area is, so that the menu at its foot stays in sight.
    static constexpr int boxWidth = 1220;
    static constexpr int boxHeight = 720;

    explicit ZVTestCoPlumetta(QWidget* parent = nullptr);
    ~ZVTestCoPlumetta() override;

    // The demo design as a new map on every call.
    [[nodiscard]] static JsonMapPtr demoDesign();

    [[nodiscard]] PlumettaCanvas* canvas() const { return m_canvas; }
    [[nodiscard]] PlumettaFab* fab() const { return m_fab; }
    [[nodiscard]] PlumettaProperties* properties() const { return m_properties; }
    [[nodiscard]] PlumettaEventBus* bus() const { return m_bus.get(); }
    [[nodiscard]] const QStringList& documentColors() const { return m_documentColors; }
    [[nodiscard]] PanelCorner panelCorner() const { return m_corner; }
    [[nodiscard]] QWidget* box() const { return m_box; }
    [[nodiscard]] QWidget* workingArea() const { return m_area; }

    void _ON_Load(PlumettaEventBus& bus);
    QFuture<std::optional<QColor>> _ON_ColorSelection(std::optional<QColor> color);
    void _ON_PropertiesHeaderTap();
    void _ON_DocumentColors(const QStringList& colors);
    void _ON_LoadReady();
    void _ON_Debug(const PlumettaMessage& message);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeOverlays(bool animate);

    // Destroyed with the page, which ends every subscription made on it.
    std::unique_ptr<PlumettaEventBus> m_bus;
    QList<EventBusSubscription> m_subscriptions;
    // Insertion-ordered, without repeats.
    QStringList m_documentColors;
    PanelCorner m_corner = PanelCorner::topRight;
    QWidget* m_box = nullptr;
    QWidget* m_area = nullptr;
    PlumettaCanvas* m_canvas = nullptr;
    PlumettaFab* m_fab = nullptr;
    PlumettaProperties* m_properties = nullptr;
    QPropertyAnimation m_panelMove;
};
