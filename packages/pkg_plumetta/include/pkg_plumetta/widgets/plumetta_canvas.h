#pragma once

#include "pkg_core/vo/json_value.h"
#include "pkg_core_vantle/mixins/zv_post_frame_callback_mixin.h"
#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_plumetta/enums/element_type.h"
#include "pkg_plumetta/interfaces/i_plumetta_canvas.h"
#include "pkg_plumetta/models/font_substitute.h"

#include <QFuture>
#include <QGraphicsView>
#include <QLoggingCategory>
#include <QPointer>
#include <QSizeF>
#include <QStringList>
#include <QWidget>

#include <array>
#include <functional>
#include <optional>
#include <vector>

class CanvasModel;
class ElementModel;
class PageCache;
class PageLayout;
class PlumettaEventBus;
class PlumettaLogo;
class PlumettaObject;
class PlumettaHandleLayer;
class PlumettaPointerRouter;
class QGraphicsScene;
class SelectionController;
class QStackedWidget;

// Canvas actions and events the state subscribes to, and notifications from inside the canvas.
class AddCircleAction;
class AddEllipseAction;
class AddGridAction;
class AddImageAction;
class AddLineAction;
class AddPageAction;
class AddPlaceholderAction;
class AddRectangleAction;
class AddTextAction;
class AddTriangleAction;
class CanvasToggleZoomAction;
class CanvasZoomAction;
class ClearCanvasAction;
class ColorSelectedEvent;
class DuplicateElementsAction;
class EditByIdAction;
class ElementChangedEvent;
class GroupElementsAction;
class LoadAction;
class ConvertAction;
class LowerElementsAction;
class LowerElementsToBottomAction;
class QueryCanvasWithSnapAction;
class RaiseElementsAction;
class RaiseElementsToTopAction;
class ReformatAction;
class ReloadAction;
class ReloadAndSelectByIdAction;
class RemoveElementsAction;
class RemovePageAction;
class RestoreImageAspectRatioAction;
class SelectByIdAction;
class SelectByIdAfterCanvasLoadAction;
class StraightenElementsAction;
class UngroupElementsByIdAction;
class UnselectAllAction;
class UnselectByIdAction;
class WithSnapAction;
class ContainerReparentNotification;
class ElementReparentNotification;
class PageSwapNotification;

Q_DECLARE_LOGGING_CATEGORY(lcPlumettaCanvas)

// The view of the pages: a scene in millimetres shown at offset + p × scale, without scroll bars, on the canvas's
// light grey, framed by a thin black line that neither moves nor zooms.
class PlumettaCanvasView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit PlumettaCanvasView(QGraphicsScene* scene, QWidget* parent = nullptr);
    // Shows canvas point p at offset + p × scale.
    void setView(double scale, QPointF offset);
    // The pointer input goes to the canvas's handlers through it; what it leaves goes to the scene.
    void setRouter(PlumettaPointerRouter* router) { m_router = router; }
    // The pictures the pages are shown from while the view moves.
    [[nodiscard]] PageCache* pageCache() const { return m_pageCache; }

Q_SIGNALS:
    void resized(QSize size);

protected:
    void drawForeground(QPainter* painter, const QRectF& rect) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    PlumettaPointerRouter* m_router = nullptr;
    PageCache* m_pageCache;
    double m_scale = 1;
    QPointF m_offset;
};

// What a host gives a canvas; copied into the model at set-up and read at no other time.
struct PlumettaCanvasConfig
{
    double scale = 1;
    bool enabled = true;
    bool withSnap = true;
    QStringList availableFonts;
};

// The document canvas and its state: it holds one canvas document in its CanvasModel, draws the pages at the
// model's zoom and pan, and carries out what arrives on the canvas event bus provided above it. Every load builds
// the scene items afresh, under a new layout version; no item outlives the load that built it.
class PlumettaCanvas : public QWidget, public ZVPostFrameCallbackMixin, public IPlumettaCanvas
{
    Q_OBJECT

public:
    using Config = PlumettaCanvasConfig;

    static constexpr int SubscriptionCount = 38;
    static constexpr int DefaultLoadTimeout = 10000;

    explicit PlumettaCanvas(QWidget* parent = nullptr, PlumettaCanvasConfig config = PlumettaCanvasConfig());
    ~PlumettaCanvas() override;

    [[nodiscard]] static PlumettaCanvas* of(const QObject* context);

    [[nodiscard]] JsonMapPtr toMap(bool withState = false) const;
    void fromMap(const JsonMapPtr& map);
    void fromFabric(const JsonMapPtr& map);
    [[nodiscard]] bool isEmpty() const;
    [[nodiscard]] bool isNotEmpty() const { return !isEmpty(); }

    void postFrameCallback(std::function<void()> callback) override;

    [[nodiscard]] bool isSetUp() const { return m_model != nullptr; }
    [[nodiscard]] CanvasModel* model() const { return m_model; }
    [[nodiscard]] PlumettaEventBus* bus() const { return m_bus; }
    [[nodiscard]] SelectionController* selectionController() const { return m_selectionController; }
    // The layer above the pages with the selection frames and handles, hit before everything else.
    [[nodiscard]] PlumettaHandleLayer* handleLayer() const { return m_handleLayer; }
    [[nodiscard]] PlumettaPointerRouter* pointerRouter() const { return m_router; }
    [[nodiscard]] int layoutVersion() const { return m_layoutVersion; }
    [[nodiscard]] std::optional<QSize> measuredSize() const { return m_measuredSize; }
    [[nodiscard]] QStringList announcedColors() const { return m_announcedColors; }
    // The set-up's provider error, or the format error of the last document that could not be read; empty after
    // a load that succeeded.
    [[nodiscard]] QString lastError() const { return m_lastError; }
    [[nodiscard]] PlumettaCanvasView* view() const { return m_view; }
    [[nodiscard]] PlumettaLogo* logo() const { return m_logo; }
    [[nodiscard]] PageLayout* pageLayout() const { return m_pageLayout; }
    [[nodiscard]] QList<PlumettaObject*> items() const { return m_items; }
    [[nodiscard]] PlumettaObject* itemById(const QString& id) const;
    // The page models in the order they are drawn: the selected element's page last.
    [[nodiscard]] QList<ElementModel*> pageOrder() const;
    [[nodiscard]] const std::array<EventBusSubscription, SubscriptionCount>& subscriptions() const
    {
        return m_subscriptions;
    }

    // How long the after-load step waits for an image or a text layout before it counts it as done (ms).
    void setLoadTimeout(int milliseconds) { m_loadTimeout = milliseconds; }
    [[nodiscard]] int loadTimeout() const { return m_loadTimeout; }

    // The step after a load: waits for the images and first text layouts, then announces the load.
    void _ON_PostFrameAfterLoadAction();

    // The document's PDF job as compact JSON text, built once the messages fired before the call are handled and
    // the load they leave has been announced (CanvasLoadReadyEvent), so that every text carries the option lists of
    // its fresh layout. Fails with the writer's error when the job has no JSON form (a real that is not finite), and is
    // cancelled when the canvas goes first.
    [[nodiscard]] QFuture<QString> pdfJob(const QStringList& availableFonts);
    // The font names of the latest job that print with the file of another face.
    [[nodiscard]] const QList<FontSubstitute>& fontSubstitutes() const { return m_fontSubstitutes; }

    // The map of a new element of that kind (not a page), centred on a page of that size; a new id each call.
    [[nodiscard]] static JsonMapPtr newElementMap(ElementType type, const QSizeF& page);
    // The map of a new blank A4 page.
    [[nodiscard]] static JsonMapPtr newPageMap();

    // Zoom limits of every zoom command.
    static constexpr double MinScale = 0.5;
    static constexpr double MaxScale = 10;
    // Page height left free around the page by the page-fit zoom, mm.
    static constexpr double FitMargin = 40;

protected:
    bool event(QEvent* event) override;

private:
    void setUp();
    template <typename T> void subscribeSlot(int index, void (PlumettaCanvas::*handler)(const T&));
    void load(const JsonMapPtr& map, bool legacy);
    void rebuild();
    void _ON_ModelChanged();
    void _ON_SizeChanged(QSize size);
    void applyStacking();
    void waitThenAnnounce();
    void announceChangedColors();
    [[nodiscard]] QStringList _duplicateSelectedElements();
    [[nodiscard]] static JsonMapPtr _duplicateById(const QString& id, const JsonMapPtr& map);
    void _removeSelectedElements();
    void _addElement(ElementType type);
    // Loads a copy of map and selects the element of that id once the load is announced.
    void _reloadAndSelect(const JsonMapPtr& map, const QString& id);
    void chooseImage(ElementModel* element);

    void _ON_AddCircleAction(const AddCircleAction&);
    void _ON_AddEllipseAction(const AddEllipseAction&);
    void _ON_AddGridAction(const AddGridAction&);
    void _ON_AddImageAction(const AddImageAction&);
    void _ON_AddLineAction(const AddLineAction&);
    void _ON_AddPageAction(const AddPageAction&);
    void _ON_AddPlaceholderAction(const AddPlaceholderAction&);
    void _ON_AddRectangleAction(const AddRectangleAction&);
    void _ON_AddTextAction(const AddTextAction&);
    void _ON_AddTriangleAction(const AddTriangleAction&);
    void _ON_CanvasToggleZoomAction(const CanvasToggleZoomAction&);
    void _ON_CanvasZoomAction(const CanvasZoomAction&);
    void _ON_ClearCanvasAction(const ClearCanvasAction&);
    void _ON_ColorSelectedEvent(const ColorSelectedEvent&);
    void _ON_DuplicateElementsAction(const DuplicateElementsAction&);
    void _ON_EditByIdAction(const EditByIdAction&);
    void _ON_ElementChangedEvent(const ElementChangedEvent&);
    void _ON_GroupElementsAction(const GroupElementsAction&);
    void _ON_LoadAction(const LoadAction&);
    void _ON_ConvertAction(const ConvertAction&);
    void _ON_LowerElementsAction(const LowerElementsAction&);
    void _ON_LowerElementsToBottomAction(const LowerElementsToBottomAction&);
    void _ON_QueryCanvasWithSnapAction(const QueryCanvasWithSnapAction&);
    void _ON_RaiseElementsAction(const RaiseElementsAction&);
    void _ON_RaiseElementsToTopAction(const RaiseElementsToTopAction&);
    void _ON_ReformatAction(const ReformatAction&);
    void _ON_ReloadAction(const ReloadAction&);
    void _ON_ReloadAndSelectByIdAction(const ReloadAndSelectByIdAction&);
    void _ON_RemoveElementsAction(const RemoveElementsAction&);
    void _ON_RemovePageAction(const RemovePageAction&);
    void _ON_RestoreImageAspectRatioAction(const RestoreImageAspectRatioAction&);
    void _ON_SelectByIdAction(const SelectByIdAction&);
    void _ON_SelectByIdAfterCanvasLoadAction(const SelectByIdAfterCanvasLoadAction&);
    void _ON_StraightenElementsAction(const StraightenElementsAction&);
    void _ON_UngroupElementsAction(const UngroupElementsByIdAction&);
    void _ON_UnselectAllAction(const UnselectAllAction&);
    void _ON_UnselectByIdAction(const UnselectByIdAction&);
    void _ON_WithSnapAction(const WithSnapAction&);

    bool _ON_ContainerReparentNotification(const ContainerReparentNotification&);
    bool _ON_ElementReparentNotification(const ElementReparentNotification&);
    bool _ON_SwapPagesNotification(const PageSwapNotification&);

    Config m_config;
    CanvasModel* m_model = nullptr;
    SelectionController* m_selectionController = nullptr;
    QPointer<PlumettaEventBus> m_bus;
    int m_layoutVersion = 0;
    std::array<EventBusSubscription, SubscriptionCount> m_subscriptions;
    std::optional<QSize> m_measuredSize;
    QStringList m_announcedColors;
    QString m_lastError;
    // Whether the document now loaded has been announced; what waits for that runs then.
    bool m_loadAnnounced = false;
    bool m_colorsLookQueued = false;
    std::vector<std::function<void()>> m_afterAnnounce;
    QList<FontSubstitute> m_fontSubstitutes;
    int m_loadTimeout = DefaultLoadTimeout;

    QStackedWidget* m_area;
    PlumettaLogo* m_logo;
    QGraphicsScene* m_scene;
    PlumettaCanvasView* m_view;
    // Keyed by the layout version: made anew on every load, the QObject parent of the page layout, holding the
    // listeners of the notifications from inside the canvas.
    QObject* m_pageSubtree = nullptr;
    PageLayout* m_pageLayout = nullptr;
    PlumettaHandleLayer* m_handleLayer = nullptr;
    PlumettaPointerRouter* m_router = nullptr;
    QList<PlumettaObject*> m_items;
    QList<PlumettaObject*> m_onTop;
    double m_itemsScale = 0;
    QList<ElementModel*> m_itemsSelection;
};
