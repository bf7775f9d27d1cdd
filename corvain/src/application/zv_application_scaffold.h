#pragma once

#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QPointF>
#include <QPointer>
#include <QWidget>

#include <functional>

class ZVApplicationComponentMixin;

struct ZVApplicationScaffoldOptions
{
    // Source of the caption; kept by the owner.
    ZVApplicationComponentMixin* application = nullptr;
    QList<QWidget*> appBarItems {};
    QWidget* body = nullptr;
    // Makes the drawer content each time the drawer opens; it is discarded when the drawer closes.
    std::function<QWidget*()> drawer {};
    // The side panel from the right; the scaffold opens it by itself. Kept by the scaffold once given.
    QWidget* slideout = nullptr;
    QWidget* floatingButton = nullptr;
    bool menuIconEnabled = false;
    std::function<void(bool open)> onSlideoutChanged {};
};

// Where the floating button goes: centred, straddling the upper edge of the body.
struct ZVFloatingButtonGeometry
{
    double contentTop = 0;
    double buttonWidth = 0, buttonHeight = 0;
    double frameWidth = 0, frameHeight = 0;
    double snackBarHeight = 0, bottomSheetHeight = 0;
};

// The frame of an application: app bar with caption, menu icon and tool controls, the body, a floating button on
// the body's upper edge, a drawer from the left and a side panel from the right. It publishes the open state of
// drawer and side panel through the window's ZVScaffoldModel, which must be provided above its parent.
class ZVApplicationScaffold : public QWidget
{
    Q_OBJECT

public:
    using Options = ZVApplicationScaffoldOptions;

    // Throws ZVProviderNotFound when no ZVScaffoldModel is provided above parent.
    ZVApplicationScaffold(Options options, QWidget* parent);
    ~ZVApplicationScaffold() override;

    [[nodiscard]] bool isDrawerOpen() const;
    [[nodiscard]] bool isSlideoutOpen() const;
    void openDrawer();
    void openEndDrawer();
    // Closes whichever of side panel and drawer is open.
    void doCloseDrawerOrSlideout();

    // The owner's rebuild with another side panel: a new one opens by itself, the same one is left as it is.
    void setSlideout(QWidget* slideout);

    [[nodiscard]] QWidget* appBar() const { return m_appBar; }
    [[nodiscard]] QWidget* menuControl() const { return m_menuControl; }
    [[nodiscard]] QWidget* drawerContent() const { return m_drawerContent; }
    [[nodiscard]] ZVScaffoldModel* model() const { return m_model; }

    // The button's top-left corner (NaN when any input is NaN).
    [[nodiscard]] static QColor appBarBackground();
    [[nodiscard]] static QPointF floatingButtonPosition(const ZVFloatingButtonGeometry& geometry);
    // An app bar item that keeps clear of the floating button by itself: the button stays in its place over the
    // item's room instead of moving aside or below the app bar for it.
    static void setMakesRoomForFloatingButton(QWidget* item);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void buildAppBar();
    void applyAppBarTheme();
    void layoutOverlays();
    // Where the floating button's left edge goes, given its centred place.
    [[nodiscard]] int captionWidth() const;
    [[nodiscard]] int floatingButtonLeft(const QRect& centred) const;
    // The button placed there would lie over one of the app bar's items.
    [[nodiscard]] bool coversAppBarItem(const QRect& placed) const;
    // The app bar's items that the floating button keeps clear of.
    [[nodiscard]] QList<QWidget*> itemsInTheButtonsWay() const;
    void setDrawerOpen(bool open);
    void setSlideoutOpen(bool open);

    Options m_options;
    QPointer<ZVScaffoldModel> m_model;
    QWidget* m_appBar = nullptr;
    QWidget* m_menuControl = nullptr;
    QWidget* m_caption = nullptr;
    QWidget* m_scrim = nullptr;
    QWidget* m_drawerPanel = nullptr;
    QPointer<QWidget> m_drawerContent;
    QWidget* m_slideoutPanel = nullptr;
    bool m_drawerOpen = false;
    bool m_slideoutOpen = false;
    bool m_firstShown = false;
};
