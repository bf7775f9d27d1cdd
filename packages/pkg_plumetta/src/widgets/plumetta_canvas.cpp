/*
 * Ties bus, model and view together: messages from the bus change the model, and a graphics scene
 * shows items built from it. Structural edits take the document as a JSON map, change the map and
 * load it again, after which rebuild() replaces the scene's items. Small edits, such as an angle
 * or the zoom, are set on the model directly. Where a load is to be announced, a post-frame
 * callback leads to waitThenAnnounce(), which holds the ready event back until images and text
 * layouts have answered or run out of time. Models and items must not be kept across a load; ids
 * can be.
 */
#include "pkg_plumetta/widgets/plumetta_canvas.h"

#include "controllers/document_map.h"
#include "pkg_plumetta/controllers/selection_controller.h"
#include "pkg_plumetta/handlers/plumetta_handle_layer.h"
#include "pkg_plumetta/handlers/plumetta_pointer_router.h"

#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/extensions/navigator_key.h"
#include "pkg_plumetta/providers/plumetta_image_provider.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_pdflib_tokens/pdflib_json.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/elements/plumetta_element_factory.h"
#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "pkg_plumetta/painters/page_cache.h"
#include "pkg_plumetta/painters/page_painters.h"
#include "pkg_plumetta/providers/plumetta_scripting_provider.h"
#include "pkg_plumetta/vo/plumetta_format_error.h"
#include "pkg_plumetta/widgets/helpers/page_layout.h"
#include "pkg_plumetta/widgets/plumetta_logo.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/misc/zv_measure_size.h"

#include <QEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QFutureWatcher>
#include <QGraphicsScene>
#include <QPromise>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcPlumettaCanvas, "PlumettaCanvas")

namespace {

// The default argument is evaluated at the place of the call, so the log names the handler that
// called this, not this helper.
void trace(const std::optional<QString>& message = std::nullopt,
    const std::source_location& caller = std::source_location::current())
{
    ZVTracerMixin::trace(lcPlumettaCanvas(), message, caller);
}

JsonMapPtr deepCopy(const JsonMapPtr& map)
{
    return DocumentMap::deepCopy(map);
}

void logMap(const JsonMapPtr& map)
{
    DocumentMap::log(lcPlumettaCanvas(), map);
}

// Waits for every future (finished, failed or cancelled all count), at most timeout ms, then calls done once;
// what has not answered by then is named in the log.
template <typename T>
void waitForAll(QObject* context, const QHash<QString, QFuture<T>>& futures, int timeout, const char* what,
    std::function<void()> done)
{
    // Shared by the watchers and the timer, whichever comes last. The flag `over` makes sure that
    // done runs once, even when a late answer follows the time limit.
    struct Wait
    {
        QSet<QString> pending;
        bool over = false;
        std::function<void()> done;
    };
    auto wait = std::make_shared<Wait>();
    wait->done = std::move(done);
    for (auto it = futures.cbegin(); it != futures.cend(); ++it) {
        if (!it.value().isFinished())
            wait->pending.insert(it.key());
    }
    // With nothing left to wait for, done runs here and now, before this function returns. Callers
    // must be ready for that.
    if (wait->pending.isEmpty()) {
        wait->over = true;
        wait->done();
        return;
    }
    auto finish = [wait] {
        if (wait->over)
            return;
        wait->over = true;
        wait->done();
    };
    for (const QString& key : std::as_const(wait->pending)) {
        // Watchers and timer hang on the context: if it is destroyed during the wait, they go with
        // it and done is not called. A watcher reports through the event loop, so the set of
        // pending keys does not shrink while this loop walks it.
        auto* watcher = new QFutureWatcher<T>(context);
        QObject::connect(watcher, &QFutureWatcherBase::finished, context, [wait, watcher, key, finish] {
            watcher->deleteLater();
            wait->pending.remove(key);
            if (wait->pending.isEmpty())
                finish();
        });
        watcher->setFuture(futures.value(key));
    }
    QTimer::singleShot(timeout, context, [wait, finish, what] {
        if (wait->over)
            return;
        qCWarning(lcPlumettaCanvas).noquote()
            << QStringLiteral("%1 did not answer in time and count as done:").arg(QLatin1String(what))
            << QStringList(wait->pending.cbegin(), wait->pending.cend()).join(QStringLiteral(", "));
        finish();
    });
}

} // namespace

PlumettaCanvasView::PlumettaCanvasView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
    , m_pageCache(new PageCache(viewport(), this))
{
    setObjectName(QStringLiteral("PlumettaCanvasView"));
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setFrameShape(QFrame::NoFrame);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTransformationAnchor(QGraphicsView::NoAnchor);
    setResizeAnchor(QGraphicsView::NoAnchor);
    setBackgroundBrush(QColor(0xF5, 0xF5, 0xF5));
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing | QPainter::SmoothPixmapTransform);
    setViewportUpdateMode(QGraphicsView::MinimalViewportUpdate);
    setOptimizationFlag(QGraphicsView::DontSavePainterState);
}

// Keeps the scene rectangle in step with zoom and offset. With scale 2, offset (100, 50) and a
// viewport of 800 by 600, the rectangle starts at (-50, -25) and measures 400 by 300, so scene
// point (0, 0) appears at pixel (100, 50). A scale of 0 or less is replaced by 1, because the
// scale is divided by.
void PlumettaCanvasView::setView(double scale, QPointF offset)
{
    m_scale = scale > 0 ? scale : 1;
    m_offset = offset;
    setTransform(QTransform::fromScale(m_scale, m_scale));
    // The scene rectangle is exactly what the viewport shows, so nothing scrolls and v = offset + p × scale.
    const QSizeF visible = QSizeF(viewport()->size()) / m_scale;
    setSceneRect(QRectF(-m_offset / m_scale, visible));
    m_pageCache->viewChanged(m_scale, m_offset);
}

// The page cache must hear of the new frame before the base class draws the items, since the pages
// are drawn through effects that use this cache.
void PlumettaCanvasView::paintEvent(QPaintEvent* event)
{
    m_pageCache->frameStarted();
    QGraphicsView::paintEvent(event);
}

void PlumettaCanvasView::drawForeground(QPainter* painter, const QRectF&)
{
    // The painter arrives in scene coordinates. Resetting the transform lets the foreground be
    // painted in viewport pixels, independent of zoom and offset; save and restore give the view
    // its own state back.
    painter->save();
    painter->resetTransform();
    PlumettaCanvasPainter().paint(painter, QSizeF(viewport()->size()));
    painter->restore();
}

// The router gets the first say on pointer and wheel input. What it does not take, or what arrives
// while no router is set, goes on to the graphics view.
void PlumettaCanvasView::mousePressEvent(QMouseEvent* event)
{
    if (m_router && m_router->press(event))
        return;
    QGraphicsView::mousePressEvent(event);
}

void PlumettaCanvasView::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Double taps are told apart by the router's own timing; the second press is a press like the first.
    if (m_router && m_router->press(event))
        return;
    QGraphicsView::mouseDoubleClickEvent(event);
}

void PlumettaCanvasView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_router && m_router->move(event))
        return;
    QGraphicsView::mouseMoveEvent(event);
}

void PlumettaCanvasView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_router && m_router->release(event))
        return;
    QGraphicsView::mouseReleaseEvent(event);
}

void PlumettaCanvasView::wheelEvent(QWheelEvent* event)
{
    if (m_router && m_router->wheel(event))
        return;
    QGraphicsView::wheelEvent(event);
}

void PlumettaCanvasView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // The visible part of the scene depends on the viewport's size, so the scene rectangle is
    // worked out again before others hear of the new size.
    setView(m_scale, m_offset);
    Q_EMIT resized(viewport()->size());
}

// Stacks the logo and the view and shows one of them at a time. The set-up needs an event bus from
// an ancestor, so without a parent it waits for the parent change in event(). The view's resize
// drives the page layout, while the measured size of the area serves the zoom.
PlumettaCanvas::PlumettaCanvas(QWidget* parent, Config config)
    : QWidget(parent)
    , ZVPostFrameCallbackMixin(this)
    , m_config(std::move(config))
    , m_area(new QStackedWidget)
    , m_logo(new PlumettaLogo)
    , m_scene(new QGraphicsScene(this))
    , m_view(new PlumettaCanvasView(m_scene))
{
    setObjectName(QStringLiteral("PlumettaCanvas"));
    m_area->addWidget(m_logo);
    m_area->addWidget(m_view);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZVMeasureSize(m_area, [this](QSize size) { _ON_SizeChanged(size); }, true));
    connect(m_view, &PlumettaCanvasView::resized, this, [this](QSize size) {
        if (m_pageLayout)
            m_pageLayout->_layoutBuilder(QSizeF(size));
    });
    // The last argument is false, in contrast to the model's provider in setUp(): the canvas
    // offers itself here and must not be disposed of by its own provider.
    new ZVProvider<IPlumettaCanvas>(this, [this](QObject*) { return static_cast<IPlumettaCanvas*>(this); }, false);
    if (parent)
        setUp();
}

// The router goes first, so that no pointer event reaches it during the teardown, then the
// subscriptions, so that no message reaches a half-destroyed canvas.
PlumettaCanvas::~PlumettaCanvas()
{
    m_view->setRouter(nullptr);
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    // Items go before the model they are bound to.
    m_items.clear();
    m_onTop.clear();
    m_scene->clear();
}

// Gives null when no canvas is found and also when the one found is another implementation of the
// interface.
PlumettaCanvas* PlumettaCanvas::of(const QObject* context)
{
    return dynamic_cast<PlumettaCanvas*>(IPlumettaCanvas::of(context));
}

// Tries the set-up on each change of parent until it has succeeded, which covers a canvas placed
// first in a tree that has no bus.
bool PlumettaCanvas::event(QEvent* event)
{
    if (event->type() == QEvent::ParentChange && !isSetUp() && parent())
        setUp();
    return QWidget::event(event);
}

void PlumettaCanvas::postFrameCallback(std::function<void()> callback)
{
    ZVPostFrameCallbackMixin::postFrameCallback(std::move(callback));
}

// Binds one message type to one handler and puts the subscription at the given index, where the
// destructor and a repeated set-up can cancel it.
template <typename T> void PlumettaCanvas::subscribeSlot(int index, void (PlumettaCanvas::*handler)(const T&))
{
    m_subscriptions[size_t(index)]
        = m_bus->subscribe<T>(this, [this, handler](const T& message) { (this->*handler)(message); });
}

// Makes the model once and subscribes to the bus. Without a bus it leaves an error text and no
// model. The handlers are subscribed after the model exists, which is why many of them use m_model
// without a test.
void PlumettaCanvas::setUp()
{
    auto* bus = ZVProvider<PlumettaEventBus>::maybeOf(this);
    if (!bus) {
        m_lastError = ZVProviderNotFound(zvTypeNameOf<PlumettaEventBus>()).what();
        qCCritical(lcPlumettaCanvas).noquote() << m_lastError;
        return;
    }
    m_bus = bus;
    if (!m_model) {
        m_model = new CanvasModel;
        // The provider owns the model and disposes it with the canvas.
        new ZVProvider<CanvasModel>(this, [model = m_model](QObject*) { return model; }, true);
        // The values of the configuration are set before `changed` is connected, so they do not
        // start updates of a view that has no items yet.
        m_model->setScale(this, m_config.scale);
        m_model->setEnabled(this, m_config.enabled);
        m_model->setAvailableFonts(this, m_config.availableFonts);
        m_model->setWithSnap(this, m_config.withSnap);
        connect(m_model, &CanvasModel::changed, this, &PlumettaCanvas::_ON_ModelChanged);
        m_selectionController = new SelectionController(m_model, bus, this);
        m_router = new PlumettaPointerRouter(this);
        m_view->setRouter(m_router);
        m_lastError.clear();
    }
    // On a repeated set-up the model stays and the subscriptions are made anew, so a message does
    // not reach a handler twice.
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    // The running index must end at SubscriptionCount, as the assertion below checks. Whoever adds
    // a handler has to raise that count too.
    int i = 0;
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddCircleAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddEllipseAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddGridAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddImageAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddLineAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddPageAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddPlaceholderAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddRectangleAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddTextAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_AddTriangleAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_CanvasToggleZoomAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_CanvasZoomAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_ClearCanvasAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_ColorSelectedEvent);
    subscribeSlot(i++, &PlumettaCanvas::_ON_DuplicateElementsAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_EditByIdAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_ElementChangedEvent);
    subscribeSlot(i++, &PlumettaCanvas::_ON_GroupElementsAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_LoadAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_ConvertAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_LowerElementsAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_LowerElementsToBottomAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_QueryCanvasWithSnapAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_RaiseElementsAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_RaiseElementsToTopAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_ReformatAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_ReloadAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_ReloadAndSelectByIdAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_RemoveElementsAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_RemovePageAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_RestoreImageAspectRatioAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_SelectByIdAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_SelectByIdAfterCanvasLoadAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_StraightenElementsAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_UngroupElementsAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_UnselectAllAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_UnselectByIdAction);
    subscribeSlot(i++, &PlumettaCanvas::_ON_WithSnapAction);
    Q_ASSERT(i == SubscriptionCount);
    rebuild();
}

// Without a model the map comes from an empty temporary one, so the method also works before the
// set-up.
JsonMapPtr PlumettaCanvas::toMap(bool withState) const
{
    return m_model ? m_model->toMap(withState) : CanvasModel().toMap(withState);
}

void PlumettaCanvas::fromMap(const JsonMapPtr& map)
{
    load(map, false);
}

void PlumettaCanvas::fromFabric(const JsonMapPtr& map)
{
    load(map, true);
}

bool PlumettaCanvas::isEmpty() const
{
    return !m_model || m_model->elementModels().isEmpty();
}

// Replaces the document and rebuilds the scene. A document that cannot be read is logged and
// leaves its text in m_lastError; the scene is still rebuilt, then from the document that stayed.
// Exceptions of other types go on to the caller.
void PlumettaCanvas::load(const JsonMapPtr& map, bool legacy)
{
    if (!m_model)
        return;
    logMap(map);
    // From here on PDF jobs queue up and changes of colour are not looked at, until
    // waitThenAnnounce() has announced the load.
    m_loadAnnounced = false;
    try {
        if (legacy)
            m_model->fromFabric(this, map);
        else
            m_model->fromMap(this, map);
        m_lastError.clear();
    } catch (const PlumettaFormatError& error) {
        // The document that was loaded before stays.
        m_lastError = QString::fromUtf8(error.what());
        qCWarning(lcPlumettaCanvas).noquote() << "The document cannot be read:" << m_lastError;
    }
    ++m_layoutVersion;
    rebuild();
}

PlumettaObject* PlumettaCanvas::itemById(const QString& id) const
{
    for (PlumettaObject* item : m_items) {
        if (item->id() == id)
            return item;
    }
    return nullptr;
}

// Throws the scene's items away and builds them again from the model. Pointers to items taken
// before this call are dangling afterwards, so the lists and members that hold such pointers are
// emptied before the scene is cleared. Without pages the logo is shown and nothing else is built.
void PlumettaCanvas::rebuild()
{
    m_items.clear();
    m_onTop.clear();
    m_itemsSelection.clear();
    m_pageLayout = nullptr;
    m_handleLayer = nullptr;
    m_scene->clear();
    delete m_pageSubtree;
    m_pageSubtree = nullptr;
    if (!m_model || m_model->pageWidgets().isEmpty() || !m_model->root()) {
        m_area->setCurrentWidget(m_logo);
        return;
    }
    // The QObject parent of the page tree. The reparent and swap listeners hang on it, so deleting
    // it at the next rebuild removes them together with the pages they served.
    m_pageSubtree = new QObject(this);
    m_pageSubtree->setObjectName(QStringLiteral("pages-%1").arg(m_layoutVersion));
    PlumettaNotificationListener::listen<ContainerReparentNotification>(
        m_pageSubtree, [this](const ContainerReparentNotification& n) { return _ON_ContainerReparentNotification(n); });
    PlumettaNotificationListener::listen<ElementReparentNotification>(
        m_pageSubtree, [this](const ElementReparentNotification& n) { return _ON_ElementReparentNotification(n); });
    PlumettaNotificationListener::listen<PageSwapNotification>(
        m_pageSubtree, [this](const PageSwapNotification& n) { return _ON_SwapPagesNotification(n); });
    m_pageLayout = new PageLayout(m_model, m_pageSubtree);
    m_scene->addItem(m_pageLayout);
    QList<PlumettaObject*> pages;
    for (ElementModel* page : m_model->root()->children()) {
        if (PlumettaObject* item = PlumettaElementFactory::build(page, m_model, m_pageLayout, m_pageLayout)) {
            // The effect sits on the page item, so a page and what it holds are cached as one. The
            // item owns its effect, so clearing the scene deletes it too.
            item->setGraphicsEffect(new PageCacheEffect(m_view->pageCache()));
            pages.append(item);
        }
    }
    const QList<QGraphicsItem*> all = m_pageLayout->childItems();
    // Walks the whole item tree level by level. Items that are no PlumettaObject are not listed,
    // but their children are still visited.
    QList<QGraphicsItem*> pending = all;
    while (!pending.isEmpty()) {
        QGraphicsItem* item = pending.takeFirst();
        if (auto* object = dynamic_cast<PlumettaObject*>(item))
            m_items.append(object);
        pending.append(item->childItems());
    }
    m_pageLayout->setPages(pages);
    m_handleLayer = new PlumettaHandleLayer(this);
    m_scene->addItem(m_handleLayer);
    m_area->setCurrentWidget(m_view);
    // Together with the emptied selection this makes the call below see a difference for any model
    // scale other than 0, so the new items get their first canvasChanged() and their stacking.
    m_itemsScale = 0;
    _ON_ModelChanged();
    m_pageLayout->_layoutBuilder(QSizeF(m_view->viewport()->size()));
}

// The document's pages, with the page of the first selected element moved to the end, which means
// on top. For pages A, B, C and a selection inside A the result is B, C, A. This is a drawing
// order; the model keeps its own.
QList<ElementModel*> PlumettaCanvas::pageOrder() const
{
    if (!m_model || !m_model->root())
        return {};
    QList<ElementModel*> pages = m_model->root()->children();
    if (m_model->selected().isEmpty() || m_model->elementModels().isEmpty())
        return pages;
    ElementModel* first = m_model->selected().first();
    qsizetype index = pages.indexOf(first);
    // The first selected element is not a page itself, so the page around it is looked for. If
    // there is none, the order stays as it is.
    if (index < 0) {
        ElementModel* page = first->getPage();
        if (!page)
            return pages;
        index = pages.indexOf(page);
    }
    if (index >= 0 && index < pages.size() - 1)
        pages.append(pages.takeAt(index));
    return pages;
}

// Puts the drawing order right after a change of selection. Items raised by an earlier call are
// lowered first, or they would stay on top after being unselected.
void PlumettaCanvas::applyStacking()
{
    for (PlumettaObject* item : std::as_const(m_onTop))
        item->setZValue(0);
    m_onTop.clear();
    if (!m_pageLayout)
        return;
    QList<PlumettaObject*> pages;
    for (ElementModel* page : pageOrder()) {
        for (PlumettaObject* item : m_pageLayout->pages()) {
            if (item->model() == page)
                pages.append(item);
        }
    }
    // Just the z values of the pages follow from this list. PageLayout places the pages by the
    // model's order, so selecting a page does not move it.
    m_pageLayout->setPages(pages);
    // The first selected child of each parent is drawn above its siblings; the document order stays.
    for (PlumettaObject* item : std::as_const(m_items)) {
        ElementModel* model = item->model();
        if (!model || model->type() == ElementType::page || !m_model->isSelected(model) || !model->parentModel())
            continue;
        // Looks through the siblings up to this element for another selected one. With siblings A,
        // B, C and B and C selected, B is raised and C keeps its place.
        bool first = true;
        for (const ElementModel* sibling : model->parentModel()->children()) {
            if (sibling == model)
                break;
            if (m_model->isSelected(sibling))
                first = false;
        }
        if (first) {
            item->setZValue(1);
            m_onTop.append(item);
        }
    }
}

// Follows a change of the model in two steps. View, cursor and handles are brought up to date on
// each change. The items are restacked and told just when scale or selection differ from the last
// time, which keeps dragging cheap.
void PlumettaCanvas::_ON_ModelChanged()
{
    if (!m_model)
        return;
    m_view->setView(m_model->scale(), m_model->offset());
    const bool enabled = m_model->enabled();
    m_view->viewport()->setCursor(m_router ? m_router->cursor() : Qt::ArrowCursor);
    // Nothing inside takes the pointer while the canvas is disabled or a gesture runs.
    m_view->setInteractive(enabled && m_model->cursor() == Qt::ArrowCursor);
    if (m_items.isEmpty())
        return;
    if (m_handleLayer)
        m_handleLayer->sync();
    if (m_itemsScale == m_model->scale() && m_itemsSelection == m_model->selected())
        return;
    m_itemsScale = m_model->scale();
    m_itemsSelection = m_model->selected();
    applyStacking();
    for (PlumettaObject* item : std::as_const(m_items))
        item->canvasChanged();
    m_scene->update();
}

void PlumettaCanvas::_ON_SizeChanged(QSize size)
{
    trace();
    m_measuredSize = size;
}

// Reached through the post-frame callback that the loading handlers register. The scripting hook
// runs before the waiting starts, so what it does to the document comes before the announcement.
void PlumettaCanvas::_ON_PostFrameAfterLoadAction()
{
    trace();
    if (!m_bus)
        return;
    auto* scripting = ZVProvider<PlumettaScriptingProvider>::maybeOf(this);
    // The provider is held by a QPointer because it can be removed between this turn and the
    // microtask; the announcement is made either way.
    Microtasks::schedule(this, [this, scripting = QPointer(scripting)] {
        if (scripting)
            scripting->onAfterRender();
        waitThenAnnounce();
    });
}

// Gives a future at once and builds the PDF job later: in a microtask if the current load is
// announced, otherwise as part of the announcement. The job thus sees images and text layouts that
// have answered or timed out.
QFuture<QString> PlumettaCanvas::pdfJob(const QStringList& availableFonts)
{
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> future = promise->future();
    // Whatever goes wrong, a missing model included, is passed on through the future. It is
    // finished on both paths, or the one waiting for it would hang.
    const auto build = [this, promise, availableFonts] {
        try {
            if (!m_model)
                throw std::runtime_error("The canvas is not set up");
            QList<FontSubstitute> substitutes;
            const ITokenPtr job = m_model->toPdflib(this, availableFonts, &substitutes);
            m_fontSubstitutes = substitutes;
            promise->addResult(PdflibJson::toJsonText(*job));
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    };
    // After the messages fired before this call, so that a load just asked for is the one the job waits for.
    Microtasks::schedule(this, [this, build] {
        if (m_loadAnnounced)
            build();
        else
            m_afterAnnounce.push_back(build);
    });
    return future;
}

// Waits for the images, then for the text layouts, then announces. The two waits follow one
// another and each has the full limit: with a limit of 1000 ms the announcement can take up to
// about 2000 ms.
void PlumettaCanvas::waitThenAnnounce()
{
    const auto announce = [this] {
        if (!m_bus)
            return;
        m_bus->fire(CanvasLoadReadyEvent());
        m_loadAnnounced = true;
        // The list is taken out before it is walked, so a job queued by one of these calls lands
        // in a fresh list and does not disturb the loop.
        for (const auto& waiting : std::exchange(m_afterAnnounce, {}))
            waiting();
        // An empty document counts as 0 pages without asking for its root, which need not exist
        // then.
        const int pages = m_model->elementModels().isEmpty() ? 0 : int(m_model->root()->children().size());
        m_bus->fire(CanvasPageCountEvent(pages));
        // Kept so that announceChangedColors() can tell later whether the colours differ from
        // those last sent.
        m_announcedColors = m_model->getDocumentColors();
        m_bus->fire(DocumentColorsEvent(m_announcedColors));
    };
    // The text layout futures are copied now; those added to the model during the wait for the
    // images are not waited for.
    const auto texts = m_model->textLayouts;
    waitForAll(this, m_model->imageFutures, m_loadTimeout, "Images", [this, texts, announce] {
        waitForAll(this, texts, m_loadTimeout, "Text layouts", announce);
    });
}

namespace {

// Every element of the map and below it gets an id of its own, so no two elements of the document share one.
void renewIds(const JsonMapPtr& map)
{
    map->insert(QStringLiteral("id"), CanvasModel::uuidFactory().newUuid());
    if (const JsonListPtr children = DocumentMap::children(map)) {
        for (const JsonValue& child : std::as_const(*children)) {
            if (const JsonMapPtr m = child.toMap())
                renewIds(m);
        }
    }
}

JsonValue dxDy(double dx, double dy)
{
    return JsonValue::map({ { QStringLiteral("dx"), dx }, { QStringLiteral("dy"), dy } });
}

JsonValue widthHeight(double width, double height)
{
    return JsonValue::map({ { QStringLiteral("width"), width }, { QStringLiteral("height"), height } });
}

// What a new element of one kind starts with; W and H are its page's size.
struct NewElementKind
{
    ElementType type;
    const char* fill;
    bool stroked;
    double width;
    // Height; for the grid, what it leaves free above and below it on the page, given as a negative value.
    double height;
    double spacing;
    const char* ownKey;
    JsonValue ownValue;
    bool withAspectRatio;
    bool withRotate;
};

// The type must be one of the table's. Pages and containers have no entry, and asking for one runs
// into Q_UNREACHABLE, which is undefined behaviour in a release build.
const NewElementKind& newElementKind(ElementType type)
{
    static const NewElementKind kinds[] = {
        { ElementType::circle, "#FF1E90FF", true, 25, 25, 0.0, nullptr, {}, true, true },
        { ElementType::ellipse, "#FF1E90FF", true, 50, 25, 0.0, nullptr, {}, false, true },
        { ElementType::grid, "transparent", false, 50, -10, 5.0, nullptr, {}, false, false },
        { ElementType::image, "transparent", true, 50, 25, 0.0, "imageFit", JsonValue("contain"), true, true },
        { ElementType::line, "transparent", true, 25, 25, 0.0, "lineMode", JsonValue("east"), false, true },
        { ElementType::placeholder, "#FF1E90FF", false, 50, 25, 0.0, nullptr, {}, false, true },
        { ElementType::rectangle, "#FF1E90FF", true, 50, 25, 0.0, nullptr, {}, false, true },
        { ElementType::text, "transparent", false, 50, 25, 0.0, "text",
            JsonValue(R"(<span><fs value="5.0"><ff value="Roboto">ABC</ff></fs></span>)"), false, true },
        { ElementType::triangle, "#FF1E90FF", true, 25, 25, 0.0, nullptr, {}, true, true },
    };
    for (const NewElementKind& kind : kinds) {
        if (kind.type == type)
            return kind;
    }
    Q_UNREACHABLE();
}

} // namespace

// Describes a new element of the given kind, centred on its page. On a page of 210 by 297 a circle
// of 25 by 25 gets the offset (92.5, 136).
JsonMapPtr PlumettaCanvas::newElementMap(ElementType type, const QSizeF& page)
{
    const NewElementKind& kind = newElementKind(type);
    const double width = kind.width;
    // A negative height marks the grid, which follows the page's height. With -10 on a page 297
    // high it becomes 277 high and starts at y 10, leaving 10 free above and below.
    const bool grid = kind.height < 0;
    const double height = grid ? page.height() + 2 * kind.height : kind.height;
    const double dy = grid ? -kind.height : (page.height() - height) / 2;
    auto map = std::make_shared<JsonMap>();
    map->insert(QStringLiteral("type"), ElementTypeExtension::name(type));
    map->insert(QStringLiteral("id"), CanvasModel::uuidFactory().newUuid());
    map->insert(QStringLiteral("name"), QString());
    map->insert(QStringLiteral("angle"), 0.0);
    map->insert(QStringLiteral("fillColors"), JsonValue::list({ JsonValue(kind.fill) }));
    map->insert(QStringLiteral("fillTints"), JsonValue::list({ JsonValue(255) }));
    if (kind.stroked) {
        map->insert(QStringLiteral("strokeColor"), "#FF000000");
        map->insert(QStringLiteral("strokeWidth"), 5.0);
    }
    map->insert(QStringLiteral("offset"), dxDy((page.width() - width) / 2, dy));
    map->insert(QStringLiteral("rotationDuration"), 200);
    map->insert(QStringLiteral("scale"), 1.0);
    map->insert(QStringLiteral("scaleDuration"), 200);
    map->insert(QStringLiteral("size"), widthHeight(width, height));
    map->insert(QStringLiteral("spacing"), kind.spacing);
    // Some kinds carry one key that the others lack, such as the image's fit or the text's markup.
    if (kind.ownKey)
        map->insert(QString::fromLatin1(kind.ownKey), kind.ownValue);
    map->insert(QStringLiteral("withAspectRatio"), kind.withAspectRatio);
    map->insert(QStringLiteral("withMove"), true);
    map->insert(QStringLiteral("withRotate"), kind.withRotate);
    map->insert(QStringLiteral("withSelect"), true);
    map->insert(QStringLiteral("withSize"), true);
    map->insert(QStringLiteral("children"), JsonValue::list());
    return map;
}

// The page used when no selected element leads to an existing one. In contrast to elements it
// cannot be moved, rotated or sized by these flags, just selected.
JsonMapPtr PlumettaCanvas::newPageMap()
{
    auto map = std::make_shared<JsonMap>();
    map->insert(QStringLiteral("type"), QStringLiteral("page"));
    map->insert(QStringLiteral("id"), CanvasModel::uuidFactory().newUuid());
    map->insert(QStringLiteral("name"), QString());
    map->insert(QStringLiteral("angle"), 0.0);
    map->insert(QStringLiteral("fillColors"), JsonValue::list({ JsonValue("#FFFFFFFF") }));
    map->insert(QStringLiteral("fillTints"), JsonValue::list({ JsonValue(255) }));
    map->insert(QStringLiteral("offset"), dxDy(10.0, 10.0));
    map->insert(QStringLiteral("rotationDuration"), 0);
    map->insert(QStringLiteral("size"), widthHeight(210.0, 297.0));
    map->insert(QStringLiteral("spacing"), 0.0);
    map->insert(QStringLiteral("positioningDuration"), 200);
    map->insert(QStringLiteral("scale"), 1.0);
    map->insert(QStringLiteral("scaleDuration"), 200);
    map->insert(QStringLiteral("withAspectRatio"), false);
    map->insert(QStringLiteral("withMove"), false);
    map->insert(QStringLiteral("withRotate"), false);
    map->insert(QStringLiteral("withSelect"), true);
    map->insert(QStringLiteral("withSize"), false);
    map->insert(QStringLiteral("children"), JsonValue::list());
    return map;
}

// Callback and selection are arranged before the load, so both are in place when it is announced.
// The load gets a deep copy, so the map the caller still holds shares nothing with the loaded
// document.
void PlumettaCanvas::_reloadAndSelect(const JsonMapPtr& map, const QString& id)
{
    postFrameCallback([this] { _ON_PostFrameAfterLoadAction(); });
    m_selectionController->_selectIdAfterCanvasLoad(id);
    load(deepCopy(map), false);
}

// Adds to the page of the first selected element, as its last child. Without a selection, or when
// the selection leads to no page, nothing happens.
void PlumettaCanvas::_addElement(ElementType type)
{
    if (!m_model || m_model->selected().isEmpty())
        return;
    const ElementModel* page = m_model->selected().first()->getPage();
    if (!page)
        return;
    // The page's size is read from the model, before the reload below replaces the page that was
    // found there.
    const JsonMapPtr element = newElementMap(type, page->properties()->size);
    const JsonMapPtr document = toMap(true);
    const JsonMapPtr pageMap = DocumentMap::findById(page->id(), document);
    if (!pageMap)
        return;
    JsonListPtr children = DocumentMap::children(pageMap);
    if (!children) {
        children = std::make_shared<JsonList>();
        pageMap->insert(QStringLiteral("children"), JsonValue(children));
    }
    children->append(JsonValue(element));
    _reloadAndSelect(document, element->value(QStringLiteral("id")).toText());
}

void PlumettaCanvas::_ON_AddCircleAction(const AddCircleAction&)
{
    trace();
    _addElement(ElementType::circle);
}

void PlumettaCanvas::_ON_AddEllipseAction(const AddEllipseAction&)
{
    trace();
    _addElement(ElementType::ellipse);
}

void PlumettaCanvas::_ON_AddGridAction(const AddGridAction&)
{
    trace();
    _addElement(ElementType::grid);
}

void PlumettaCanvas::_ON_AddImageAction(const AddImageAction&)
{
    trace();
    _addElement(ElementType::image);
}

void PlumettaCanvas::_ON_AddLineAction(const AddLineAction&)
{
    trace();
    _addElement(ElementType::line);
}

void PlumettaCanvas::_ON_AddPlaceholderAction(const AddPlaceholderAction&)
{
    trace();
    _addElement(ElementType::placeholder);
}

void PlumettaCanvas::_ON_AddRectangleAction(const AddRectangleAction&)
{
    trace();
    _addElement(ElementType::rectangle);
}

void PlumettaCanvas::_ON_AddTextAction(const AddTextAction&)
{
    trace();
    _addElement(ElementType::text);
}

void PlumettaCanvas::_ON_AddTriangleAction(const AddTriangleAction&)
{
    trace();
    _addElement(ElementType::triangle);
}

// Appends a page. If the selection leads to a page, the new one takes over its properties and its
// grids, but none of its other elements and not its name; otherwise it is the default page.
void PlumettaCanvas::_ON_AddPageAction(const AddPageAction&)
{
    trace();
    if (!m_model)
        return;
    const ElementModel* source = m_model->selected().isEmpty() ? nullptr : m_model->selected().first()->getPage();
    JsonMapPtr page;
    if (!source) {
        page = newPageMap();
    } else {
        page = source->toMap();
        // The copy came with the source's id. It needs its own before it joins the document, or
        // the lookups by id could find the wrong page.
        page->insert(QStringLiteral("id"), CanvasModel::uuidFactory().newUuid());
        page->insert(QStringLiteral("name"), QString());
        auto grids = std::make_shared<JsonList>();
        if (const JsonListPtr children = DocumentMap::children(page)) {
            const QString grid = ElementTypeExtension::name(ElementType::grid);
            for (const JsonValue& child : std::as_const(*children)) {
                const JsonMapPtr map = child.toMap();
                if (!map || map->value(QStringLiteral("type")).toText() != grid)
                    continue;
                // The copied grids and what they hold get ids of their own, or two elements would share one.
                renewIds(map);
                grids->append(JsonValue(map));
            }
        }
        page->insert(QStringLiteral("children"), JsonValue(grids));
    }
    const JsonMapPtr document = toMap(true);
    const JsonMapPtr root = DocumentMap::findById(QStringLiteral("plumetta"), document);
    if (!root)
        return;
    JsonListPtr pages = DocumentMap::children(root);
    if (!pages) {
        pages = std::make_shared<JsonList>();
        root->insert(QStringLiteral("children"), JsonValue(pages));
    }
    pages->append(JsonValue(page));
    _reloadAndSelect(document, page->value(QStringLiteral("id")).toText());
}

void PlumettaCanvas::_ON_LowerElementsAction(const LowerElementsAction&)
{
    trace();
    m_selectionController->lowerElements(this);
}

void PlumettaCanvas::_ON_LowerElementsToBottomAction(const LowerElementsToBottomAction&)
{
    trace();
    m_selectionController->lowerElementsToBottom(this);
}

void PlumettaCanvas::_ON_RaiseElementsAction(const RaiseElementsAction&)
{
    trace();
    m_selectionController->raiseElements(this);
}

void PlumettaCanvas::_ON_RaiseElementsToTopAction(const RaiseElementsToTopAction&)
{
    trace();
    m_selectionController->raiseElementsToTop(this);
}

// The callback is registered before the load, as in the other handlers that want the load
// announced.
void PlumettaCanvas::_ON_LoadAction(const LoadAction& action)
{
    trace();
    postFrameCallback([this] { _ON_PostFrameAfterLoadAction(); });
    load(action.json, false);
}

void PlumettaCanvas::_ON_ConvertAction(const ConvertAction& action)
{
    trace();
    postFrameCallback([this] { _ON_PostFrameAfterLoadAction(); });
    load(action.json, true);
}

void PlumettaCanvas::_ON_ReloadAction(const ReloadAction&)
{
    trace();
    if (!m_model)
        return;
    m_selectionController->unselectAll(this);
    const JsonMapPtr map = toMap(true);
    logMap(map);
    load(deepCopy(map), false);
}

void PlumettaCanvas::_ON_ReloadAndSelectByIdAction(const ReloadAndSelectByIdAction&)
{
    trace();
    // Nothing sends it and it names no element: the document with its view state is taken, and nothing else.
    (void)toMap(true);
}

void PlumettaCanvas::_ON_UnselectByIdAction(const UnselectByIdAction&)
{
    trace();
}

void PlumettaCanvas::_ON_GroupElementsAction(const GroupElementsAction&)
{
    trace();
    (void)m_selectionController->group(this);
}

void PlumettaCanvas::_ON_UnselectAllAction(const UnselectAllAction&)
{
    trace();
    m_selectionController->unselectAll(this);
}

// An unknown id is passed over silently: the element can have gone between the sending of the
// message and its arrival.
void PlumettaCanvas::_ON_UngroupElementsAction(const UngroupElementsByIdAction& action)
{
    trace(action.id);
    if (ElementModel* element = m_model->modelById(action.id))
        m_selectionController->_unwrapContainer(this, element);
}

void PlumettaCanvas::_ON_SelectByIdAction(const SelectByIdAction& action)
{
    trace(action.id);
    if (ElementModel* element = m_model->modelById(action.id))
        m_selectionController->select(this, element);
    else
        qCInfo(lcPlumettaCanvas).noquote() << QStringLiteral("event: cannot find ") + action.id + QStringLiteral(" to select");
}

// Waits for the next announced load and then sends SelectByIdAction in a microtask, so the
// selection comes after the handling of the ready event. The subscription serves one load.
void PlumettaCanvas::_ON_SelectByIdAfterCanvasLoadAction(const SelectByIdAfterCanvasLoadAction& action)
{
    trace(action.id);
    m_bus->subscribeOnce<CanvasLoadReadyEvent>(this, [this, id = action.id](const CanvasLoadReadyEvent&) {
        qCInfo(lcPlumettaCanvas) << "event: canvas loaded";
        Microtasks::schedule(this, [this, id] {
            if (m_bus)
                m_bus->fire(SelectByIdAction(id));
        });
    });
}

void PlumettaCanvas::_ON_DuplicateElementsAction(const DuplicateElementsAction& action)
{
    trace();
    // The ready event is fired from a microtask at the earliest, so subscribing after the reload
    // has started is still in time. The ids handed on are those of the copies.
    const QStringList ids = _duplicateSelectedElements();
    m_bus->subscribeOnce<CanvasLoadReadyEvent>(this, [ids, callback = action.callback](const CanvasLoadReadyEvent&) {
        if (callback)
            callback(ids);
    });
}

// Copies the selected elements in the document map, reloads and gives the ids of the copies. The
// selection itself is not carried over to them; the callback's owner does that.
QStringList PlumettaCanvas::_duplicateSelectedElements()
{
    QStringList newIds;
    JsonMapPtr document = toMap(true);
    QStringList ids;
    for (const ElementModel* element : m_model->selected())
        ids << element->id();
    const QStringList containers = DocumentMap::findAllIdsByType(ElementType::container, document);
    // Several elements can be held together by a container. Its children are to be copied, not the
    // container, so their ids replace the selected one.
    if (!containers.isEmpty()) {
        ids.clear();
        if (const JsonListPtr children = DocumentMap::children(DocumentMap::findById(containers.first(), document))) {
            for (const JsonValue& child : std::as_const(*children))
                ids << child.toMap()->value(QStringLiteral("id")).toText();
        }
        if (!m_model->selected().isEmpty())
            m_selectionController->unwrapContainer(this, m_model->selected().first());
        // Unwrapping changes the tree in the model, so the map taken before it is out of date and
        // has to be fetched again.
        document = toMap(true);
    }
    postFrameCallback([this] { _ON_PostFrameAfterLoadAction(); });
    for (const QString& id : std::as_const(ids)) {
        if (const JsonMapPtr copy = _duplicateById(id, document))
            newIds << copy->value(QStringLiteral("id")).toText();
    }
    load(deepCopy(document), false);
    return newIds;
}


// Searches the children of this map first and then goes down into each. The copy becomes the last
// child of the original's parent and keeps its offset, so it lies exactly on the original. Gives
// null if the id is not found.
JsonMapPtr PlumettaCanvas::_duplicateById(const QString& id, const JsonMapPtr& map)
{
    const JsonListPtr children = DocumentMap::children(map);
    if (!children)
        return {};
    for (const JsonValue& child : std::as_const(*children)) {
        const JsonMapPtr m = child.toMap();
        if (m && m->value(QStringLiteral("id")).toText() == id) {
            const JsonMapPtr copy = deepCopy(m);
            renewIds(copy);
            // Appending changes the list that the loop is walking, which is why the function
            // returns straight after it.
            children->append(JsonValue(copy));
            return copy;
        }
    }
    for (const JsonValue& child : std::as_const(*children)) {
        if (JsonMapPtr copy = _duplicateById(id, child.toMap()))
            return copy;
    }
    return {};
}

// Removes from the map, not from the model, so the selection can be walked undisturbed; the models
// go with the reload. An element that already went together with its parent is simply not found
// any more.
void PlumettaCanvas::_removeSelectedElements()
{
    postFrameCallback([this] { _ON_PostFrameAfterLoadAction(); });
    const JsonMapPtr document = toMap(true);
    for (const ElementModel* element : m_model->selected())
        (void)DocumentMap::removeById(element->id(), document);
    load(deepCopy(document), false);
}

// Tells the bus afterwards that elements went. Removing a page takes the same path but does not
// fire this event.
void PlumettaCanvas::_ON_RemoveElementsAction(const RemoveElementsAction&)
{
    trace();
    _removeSelectedElements();
    m_bus->fire(ElementsRemovedEvent());
}

void PlumettaCanvas::_ON_RemovePageAction(const RemovePageAction&)
{
    trace();
    _removeSelectedElements();
}

void PlumettaCanvas::_ON_ClearCanvasAction(const ClearCanvasAction&)
{
    trace();
    postFrameCallback([this] { _ON_PostFrameAfterLoadAction(); });
    // An empty map stands for an empty document, and without pages rebuild() shows the logo.
    load(std::make_shared<JsonMap>(), false);
    m_bus->fire(ElementsRemovedEvent());
}

// Three cases. Elements selected without a container are straightened one by one. A container that
// is turned is straightened as a whole. A container already at angle 0 has its children
// straightened, each by its own angle.
void PlumettaCanvas::_ON_StraightenElementsAction(const StraightenElementsAction&)
{
    trace();
    const QList<ElementModel*> selected = m_model->selected();
    if (selected.isEmpty())
        return;
    ElementModel* first = selected.first();
    if (first->type() != ElementType::container) {
        for (ElementModel* element : selected)
            element->setAngle(this, DoubleExtension::straighten(element->properties()->angle));
        return;
    }
    if (first->properties()->angle != 0) {
        first->setAngle(this, DoubleExtension::straighten(first->properties()->angle));
        return;
    }
    // The ids are noted now, because the child models found here can be replaced by the reload
    // that the handler below waits for.
    QStringList ids;
    for (const ElementModel* child : first->children())
        ids << child->id();
    // Subscribed before the selection is dropped, so the load that follows cannot be announced too
    // early for it.
    m_bus->subscribeOnce<CanvasLoadReadyEvent>(this, [this, ids](const CanvasLoadReadyEvent&) {
        for (const QString& id : ids) {
            if (ElementModel* element = m_model->modelById(id))
                element->setAngle(this, DoubleExtension::straighten(element->properties()->angle));
        }
    });
    m_selectionController->unselectAll(this);
}

// Keeps the width and fits the height to the image. An element of 50 by 50 with an image of 200 by
// 100 has the factor 0.25 and becomes 50 by 25.
void PlumettaCanvas::_ON_RestoreImageAspectRatioAction(const RestoreImageAspectRatioAction&)
{
    trace();
    if (m_model->selected().isEmpty())
        return;
    ElementModel* element = m_model->selected().first();
    const ElementProperties& p = *element->properties();
    // The image's size is 0 until it is known; chooseImage() sets the height back to 0 for a new
    // image. A division by it would follow here.
    if (p.imageSize.width() == 0 || p.imageSize.height() == 0)
        return;
    const double factor = p.size.width() / p.imageSize.width();
    element->setSize(this, p.imageSize * factor);
}

// Puts the element into editing. For an image this also starts the choice of another picture.
void PlumettaCanvas::_ON_EditByIdAction(const EditByIdAction& action)
{
    trace(action.id);
    ElementModel* element = m_model->modelById(action.id);
    if (!element) {
        qCInfo(lcPlumettaCanvas).noquote() << QStringLiteral("event: cannot find ") + action.id + QStringLiteral(" for editing");
        return;
    }
    element->setEditing(this, true);
    if (element->type() == ElementType::image)
        chooseImage(element);
}

namespace {

// Turns the ways an answer can be missing into nullopt: an invalid future, one without a result
// and one that throws. The callers then put their default in its place.
template <typename T> std::optional<T> answerOf(const QFuture<std::optional<T>>& future)
{
    try {
        return future.isValid() && future.resultCount() > 0 ? future.result() : std::nullopt;
    } catch (...) {
        return std::nullopt;
    }
}

} // namespace

// Lets the user choose an image and asks the provider for page count, boxes and kind, one after
// the other. The element is changed in the last step, so it does not show a mixture of old and new
// values meanwhile.
void PlumettaCanvas::chooseImage(ElementModel* element)
{
    if (!ZVProvider<PlumettaImageProvider>::maybeOf(this)) {
        qCCritical(lcPlumettaCanvas).noquote() << ZVProviderNotFound(zvTypeNameOf<PlumettaImageProvider>()).what();
        return;
    }
    // Carries the answers from step to step. The element is held by a QPointer because a reload
    // during the choice deletes it; the id then still serves for the selection at the end.
    struct Choice
    {
        QPointer<ElementModel> element;
        QString id;
        int pageCount = 1;
        PdfRect trimbox { 0, 0, 0, 0 };
        PdfRect mediabox { 0, 0, 0, 0 };
        bool isPdf = false;
    };
    auto choice = std::make_shared<Choice>();
    choice->element = element;
    // Starts with the current image, so a choice that was called off goes through the same steps
    // with the old id.
    choice->id = element->properties()->imageId;
    const QString elementId = element->id();
    // The provider is looked up for every question: the host may have replaced it while the user chose.
    const auto ask = [this]<typename T>(std::function<QFuture<T>(PlumettaImageProvider&)> question) {
        // If the provider has gone, a ready future with an empty answer keeps the chain running to
        // its end.
        auto* provider = ZVProvider<PlumettaImageProvider>::maybeOf(this);
        return provider ? question(*provider) : QtFuture::makeReadyFuture<T>(T());
    };
    QObject* root = navigatorKey.currentContext() ? static_cast<QObject*>(navigatorKey.currentContext()) : this;
    // Each answer is asked for once the one before has come; a missing or failed one keeps the default.
    guarded(this, ZVProvider<PlumettaImageProvider>::maybeOf(this)->browseImage(root, choice->id))
        .then([ask, choice](QFuture<std::optional<QString>> chosen) {
            // The step takes the future and not its value, so a failure arrives here as well and
            // does not skip the remaining steps.
            if (const std::optional<QString> id = answerOf(chosen))
                choice->id = *id;
            return ask.operator()<std::optional<int>>([choice](PlumettaImageProvider& p) { return p.getPageCount(choice->id); });
        })
        .unwrap()
        .then([ask, choice](QFuture<std::optional<int>> count) {
            choice->pageCount = answerOf(count).value_or(1);
            return ask.operator()<std::optional<PdfRect>>([choice](PlumettaImageProvider& p) { return p.getTrimbox(choice->id, 0); });
        })
        .unwrap()
        .then([ask, choice](QFuture<std::optional<PdfRect>> box) {
            choice->trimbox = answerOf(box).value_or(PdfRect(0, 0, 0, 0));
            return ask.operator()<std::optional<PdfRect>>([choice](PlumettaImageProvider& p) { return p.getMediabox(choice->id, 0); });
        })
        .unwrap()
        .then([ask, choice](QFuture<std::optional<PdfRect>> box) {
            choice->mediabox = answerOf(box).value_or(PdfRect(0, 0, 0, 0));
            return ask.operator()<std::optional<bool>>([choice](PlumettaImageProvider& p) { return p.getImageIsPdf(choice->id); });
        })
        .unwrap()
        .then([this, choice, elementId](QFuture<std::optional<bool>> pdf) {
            choice->isPdf = answerOf(pdf).value_or(false);
            const QString key = CanvasModel::imageKey(choice->id, 0);
            auto* provider = ZVProvider<PlumettaImageProvider>::maybeOf(this);
            const auto pending = m_model->imageFutures.constFind(key);
            // A finished or missing load is started afresh, so the chosen image is fetched again
            // even if it was shown before. A load still running is left alone, because others can
            // be waiting for its future.
            if (provider && (pending == m_model->imageFutures.cend() || pending->isFinished())) {
                m_model->images.remove(key);
                m_model->imageFutures.remove(key);
                (void)m_model->loadImage(*provider, choice->id, 0, choice->pageCount);
            }
            if (ElementModel* e = choice->element) {
                e->setImageId(this, choice->id);
                e->setImageIsPdf(this, choice->isPdf);
                // The width stays and the height becomes 0, which marks the size as not yet known
                // for the new image.
                e->setImageSize(this, QSizeF(e->properties()->imageSize.width(), 0));
                e->setPageIndex(this, 0);
                e->setPageCount(this, choice->pageCount);
                e->setTrimbox(this, choice->trimbox);
                e->setMediabox(this, choice->mediabox);
            }
            // The element is unselected and selected again by its id, so that whatever follows the
            // selection sees the new image's values.
            m_bus->fire(UnselectAllAction());
            m_bus->fire(SelectByIdAction(elementId));
        });
}

// Changes the zoom around the middle of the canvas. With scale 1, no offset, a size of 800 by 600
// and a step of 0.25 within the limits, the offset becomes (-100, -75), and scene point (400, 300)
// stays in the middle.
void PlumettaCanvas::_ON_CanvasZoomAction(const CanvasZoomAction& action)
{
    trace();
    const double s0 = m_model->scale();
    const double s1 = std::clamp(s0 + action.value, MinScale, MaxScale);
    // Before the first measurement the top left corner serves as the fixed point.
    const QPointF centre = m_measuredSize ? QPointF(m_measuredSize->width() / 2.0, m_measuredSize->height() / 2.0)
                                          : QPointF(0, 0);
    const QPointF offset = m_model->offset();
    // The scene point under the centre at the old scale. The new offset puts the same point back
    // there at the new scale; if the clamp leaves the scale as it was, the offset does not change
    // either.
    const QPointF p = (centre - offset) / s0;
    m_model->setScale(this, s1);
    m_model->setOffset(this, offset + p * s0 - p * s1);
}

// Switches between scale 1 and a scale that fits the first page's height, and moves the view back
// to the origin in both cases. A layout box 600 high and a page that needs 400 with its margin
// give 1.5.
void PlumettaCanvas::_ON_CanvasToggleZoomAction(const CanvasToggleZoomAction&)
{
    m_model->setOffset(this, QPointF(0, 0));
    const QList<ElementModel*> models = m_model->idMapModels();
    const auto page = std::find_if(
        models.cbegin(), models.cend(), [](const ElementModel* m) { return m->type() == ElementType::page; });
    if (page == models.cend()) {
        m_model->setScale(this, 1);
        return;
    }
    if (m_model->scale() != 1) {
        m_model->setScale(this, 1);
        return;
    }
    // A layout box not measured yet would give 0; the zoom limits hold here as for every other zoom.
    const double fit = m_model->pageLayoutBox().height() / ((*page)->properties()->size.height() + FitMargin);
    m_model->setScale(this, std::clamp(fit, MinScale, MaxScale));
}

void PlumettaCanvas::_ON_WithSnapAction(const WithSnapAction& action)
{
    trace(QStringLiteral("withSnap=") + (action.withSnap ? QStringLiteral("true") : QStringLiteral("false")));
    m_model->setWithSnap(this, action.withSnap);
}

// Answers with the state from the model. The snapping toggle asks this way whenever it is shown or
// placed anew.
void PlumettaCanvas::_ON_QueryCanvasWithSnapAction(const QueryCanvasWithSnapAction&)
{
    trace();
    m_bus->fire(CanvasWithSnapChangedEvent(m_model->withSnap()));
}

void PlumettaCanvas::_ON_ColorSelectedEvent(const ColorSelectedEvent& event)
{
    trace();
    ElementModel* root = m_model->root();
    if (!root)
        return;
    // The colour is kept with the root's used colours, once, and so belongs to the document.
    QStringList colors = root->properties()->usedColors;
    if (!colors.contains(event.color))
        colors.append(event.color);
    root->properties()->usedColors = colors;
    // Also noted as announced, so that picking a colour does not by itself make
    // announceChangedColors() send the list again.
    if (!m_announcedColors.contains(event.color))
        m_announcedColors.append(event.color);
}

void PlumettaCanvas::_ON_ElementChangedEvent(const ElementChangedEvent&)
{
    trace();
    // The announcement of a load sends the colours; after it, one look a turn covers a burst of changes.
    if (!m_loadAnnounced || m_colorsLookQueued)
        return;
    m_colorsLookQueued = true;
    QTimer::singleShot(0, this, [this] {
        // Cleared before the look, so a change caused by the announcement can queue another one.
        m_colorsLookQueued = false;
        announceChangedColors();
    });
}

// Compares as sets: another order or a repeated colour is no change and sends nothing.
void PlumettaCanvas::announceChangedColors()
{
    if (!m_bus)
        return;
    const QStringList colors = m_model->getDocumentColors();
    if (QSet<QString>(colors.cbegin(), colors.cend())
        == QSet<QString>(m_announcedColors.cbegin(), m_announcedColors.cend()))
        return;
    m_announcedColors = colors;
    m_bus->fire(DocumentColorsEvent(colors));
}

// Asks each text for a new layout and calls back when they have answered. Without texts the wait
// ends at once and the callback still comes, from the microtask.
void PlumettaCanvas::_ON_ReformatAction(const ReformatAction& action)
{
    trace();
    m_selectionController->unselectAll(this);
    const QStringList ids = DocumentMap::findAllIdsByType(ElementType::text, toMap(true));
    QHash<QString, QFuture<void>> completions;
    for (const QString& id : ids) {
        auto done = std::make_shared<QPromise<void>>();
        done->start();
        // The future is stored before the message is fired, so a text that answers during the
        // firing is already counted as finished.
        completions.insert(id, done->future());
        m_bus->fire(ReformatByIdAction(id, [id, done] {
            qCInfo(lcPlumettaCanvas).noquote() << QStringLiteral("readyCallback ") + id;
            // A text may call back more than once, and a finished promise is not finished again.
            if (!done->future().isFinished())
                done->finish();
        }));
    }
    // A text that never answers counts as done after the load time limit, so no host waits for good.
    Microtasks::schedule(this, [this, ids, completions, callback = action.callback] {
        waitForAll(this, completions, m_loadTimeout, "Reformatted texts", [ids, callback] {
            qCInfo(lcPlumettaCanvas).noquote() << QStringLiteral("text ids: ") + ids.join(QStringLiteral(", "));
            if (callback)
                callback();
        });
    });
}

// Groups the selected elements and, once the reload this brings is announced, moves the group to
// the page it lies on.
bool PlumettaCanvas::_ON_ContainerReparentNotification(const ContainerReparentNotification&)
{
    trace();
    // Deferred: a reload now would take the page subtree away under the dispatch that is still walking it.
    Microtasks::schedule(this, [this] {
        // No id means that no group came about, and then there is nothing to wait for.
        const std::optional<QString> id = m_selectionController->group(this);
        if (!id)
            return;
        m_bus->subscribeOnce<CanvasLoadReadyEvent>(this, [this, id = *id](const CanvasLoadReadyEvent&) {
            // Looked up by id after the load, because the model the group was made with has been
            // replaced by then.
            ElementModel* group = m_model->modelById(id);
            qCInfo(lcPlumettaCanvas).noquote() << id << (group ? group->toString() : QString());
            if (!group)
                return;
            // The group's own item is the place to start from; if it has none, the root of the
            // page tree takes its part.
            QObject* inside = itemById(id);
            group->moveToPage(inside ? inside : m_pageSubtree);
        });
    });
    return false;
}

// Moves an element to another parent in the document map and reloads. The fields are copied into
// the microtask, since the notification itself may be gone when it runs.
bool PlumettaCanvas::_ON_ElementReparentNotification(const ElementReparentNotification& notification)
{
    trace(notification.id);
    Microtasks::schedule(this, [this, id = notification.id, parentId = notification.parentId, offset = notification.offset] {
        m_selectionController->unselectAll(this);
        const JsonMapPtr document = toMap(true);
        // Both are looked up before anything is removed: afterwards the element could not be found
        // by its id. If one is missing, the document is reloaded without the move.
        const JsonMapPtr element = DocumentMap::findById(id, document);
        const JsonMapPtr parent = DocumentMap::findById(parentId, document);
        if (element && parent) {
            (void)DocumentMap::removeById(id, document);
            // The offset counts from the parent, so the new one has to come along with the new
            // parent.
            element->insert(QStringLiteral("offset"),
                JsonValue::map({ { QStringLiteral("dx"), offset.x() }, { QStringLiteral("dy"), offset.y() } }));
            JsonListPtr children = DocumentMap::children(parent);
            if (!children) {
                children = std::make_shared<JsonList>();
                parent->insert(QStringLiteral("children"), JsonValue(children));
            }
            children->append(JsonValue(element));
        }
        logMap(document);
        load(deepCopy(document), false);
    });
    return false;
}

// Moves one page to another position; the pages between shift by one. PageLayout sends this when a
// page was dropped on a new place. The work is deferred, because the reload deletes the page tree
// that sent the notification.
bool PlumettaCanvas::_ON_SwapPagesNotification(const PageSwapNotification& notification)
{
    trace();
    Microtasks::schedule(this, [this, from = notification.from, to = notification.to] {
        const JsonMapPtr document = toMap(true);
        const JsonListPtr pages = DocumentMap::children(document);
        if (pages && from >= 0 && from < pages->size()) {
            // The size before the removal. Of A, B, C, D, moving 0 to 2 gives B, C, A, D; moving 0
            // to 3 is not below 3, so A is appended and the result is B, C, D, A. A target outside
            // the list also ends up last.
            const qsizetype n = pages->size();
            const JsonValue page = pages->takeAt(from);
            if (to >= 0 && to < n - 1)
                pages->insert(to, page);
            else
                pages->append(page);
        }
        m_selectionController->unselectAll(this);
        load(deepCopy(document), false);
    });
    return false;
}
