#include "pkg_plumetta/widgets/plumetta_canvas.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_pdflib_tokens/pdflib_json.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/elements/plumetta_element_factory.h"
#include "pkg_plumetta/elements/plumetta_object.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/notifications/canvas_notifications.h"
#include "pkg_plumetta/painters/page_painters.h"
#include "pkg_plumetta/providers/plumetta_scripting_provider.h"
#include "pkg_plumetta/vo/plumetta_format_error.h"
#include "pkg_plumetta/widgets/helpers/page_layout.h"
#include "pkg_plumetta/widgets/plumetta_logo.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/misc/zv_measure_size.h"

#include <QEvent>
#include <QFutureWatcher>
#include <QGraphicsScene>
#include <QPromise>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcPlumettaCanvas, "PlumettaCanvas")

namespace {

void trace(const std::optional<QString>& message = std::nullopt,
    const std::source_location& caller = std::source_location::current())
{
    ZVTracerMixin::trace(lcPlumettaCanvas(), message, caller);
}

JsonMapPtr deepCopy(const JsonMapPtr& map)
{
    return JsonObjectV2::fromJsonString(JsonObjectV2(JsonValue(map)).toString()).heldMap();
}

void logMap(const JsonMapPtr& map)
{
    if (!lcPlumettaCanvas().isInfoEnabled() || !map)
        return;
    try {
        qCInfo(lcPlumettaCanvas).noquote() << JsonObjectV2(JsonValue(map)).toString(2);
    } catch (const std::exception& error) {
        qCWarning(lcPlumettaCanvas) << "the document cannot be written:" << error.what();
    }
}

// Waits for every future (finished, failed or cancelled all count), at most timeout ms, then calls done once;
// what has not answered by then is named in the log.
template <typename T>
void waitForAll(QObject* context, const QHash<QString, QFuture<T>>& futures, int timeout, const char* what,
    std::function<void()> done)
{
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

void PlumettaCanvasView::setView(double scale, QPointF offset)
{
    m_scale = scale > 0 ? scale : 1;
    m_offset = offset;
    setTransform(QTransform::fromScale(m_scale, m_scale));
    // The scene rectangle is exactly what the viewport shows, so nothing scrolls and v = offset + p × scale.
    const QSizeF visible = QSizeF(viewport()->size()) / m_scale;
    setSceneRect(QRectF(-m_offset / m_scale, visible));
}

void PlumettaCanvasView::drawForeground(QPainter* painter, const QRectF&)
{
    painter->save();
    painter->resetTransform();
    PlumettaCanvasPainter().paint(painter, QSizeF(viewport()->size()));
    painter->restore();
}

void PlumettaCanvasView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    setView(m_scale, m_offset);
    Q_EMIT resized(viewport()->size());
}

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
    new ZVProvider<IPlumettaCanvas>(this, [this](QObject*) { return static_cast<IPlumettaCanvas*>(this); }, false);
    if (parent)
        setUp();
}

PlumettaCanvas::~PlumettaCanvas()
{
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    // Items go before the model they are bound to.
    m_items.clear();
    m_onTop.clear();
    m_scene->clear();
}

PlumettaCanvas* PlumettaCanvas::of(const QObject* context)
{
    return dynamic_cast<PlumettaCanvas*>(IPlumettaCanvas::of(context));
}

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

template <typename T> void PlumettaCanvas::subscribeSlot(int index, void (PlumettaCanvas::*handler)(const T&))
{
    m_subscriptions[size_t(index)]
        = m_bus->subscribe<T>(this, [this, handler](const T& message) { (this->*handler)(message); });
}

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
        m_model->setScale(this, m_config.scale);
        m_model->setEnabled(this, m_config.enabled);
        m_model->setAvailableFonts(this, m_config.availableFonts);
        m_model->setWithSnap(this, m_config.withSnap);
        connect(m_model, &CanvasModel::changed, this, &PlumettaCanvas::_ON_ModelChanged);
        m_lastError.clear();
    }
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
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

void PlumettaCanvas::load(const JsonMapPtr& map, bool legacy)
{
    if (!m_model)
        return;
    logMap(map);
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

void PlumettaCanvas::rebuild()
{
    m_items.clear();
    m_onTop.clear();
    m_itemsSelection.clear();
    m_pageLayout = nullptr;
    m_scene->clear();
    delete m_pageSubtree;
    m_pageSubtree = nullptr;
    if (!m_model || m_model->pageWidgets().isEmpty() || !m_model->root()) {
        m_area->setCurrentWidget(m_logo);
        return;
    }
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
        if (PlumettaObject* item = PlumettaElementFactory::build(page, m_model, m_pageLayout, m_pageLayout))
            pages.append(item);
    }
    const QList<QGraphicsItem*> all = m_pageLayout->childItems();
    QList<QGraphicsItem*> pending = all;
    while (!pending.isEmpty()) {
        QGraphicsItem* item = pending.takeFirst();
        if (auto* object = dynamic_cast<PlumettaObject*>(item))
            m_items.append(object);
        pending.append(item->childItems());
    }
    m_pageLayout->setPages(pages);
    m_area->setCurrentWidget(m_view);
    m_itemsScale = 0;
    _ON_ModelChanged();
    m_pageLayout->_layoutBuilder(QSizeF(m_view->viewport()->size()));
}

QList<ElementModel*> PlumettaCanvas::pageOrder() const
{
    if (!m_model || !m_model->root())
        return {};
    QList<ElementModel*> pages = m_model->root()->children();
    if (m_model->selected().isEmpty() || m_model->elementModels().isEmpty())
        return pages;
    ElementModel* first = m_model->selected().first();
    qsizetype index = pages.indexOf(first);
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
    m_pageLayout->setPages(pages);
    // The first selected child of each parent is drawn above its siblings; the document order stays.
    for (PlumettaObject* item : std::as_const(m_items)) {
        ElementModel* model = item->model();
        if (!model || model->type() == ElementType::page || !m_model->isSelected(model) || !model->parentModel())
            continue;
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

void PlumettaCanvas::_ON_ModelChanged()
{
    if (!m_model)
        return;
    m_view->setView(m_model->scale(), m_model->offset());
    const bool enabled = m_model->enabled();
    m_view->viewport()->setCursor(enabled ? m_model->cursor() : Qt::ArrowCursor);
    // Nothing inside takes the pointer while the canvas is disabled or a gesture runs.
    m_view->setInteractive(enabled && m_model->cursor() == Qt::ArrowCursor);
    if (m_items.isEmpty())
        return;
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

void PlumettaCanvas::_ON_PostFrameAfterLoadAction()
{
    trace();
    if (!m_bus)
        return;
    auto* scripting = ZVProvider<PlumettaScriptingProvider>::maybeOf(this);
    Microtasks::schedule(this, [this, scripting = QPointer(scripting)] {
        if (scripting)
            scripting->onAfterRender();
        waitThenAnnounce();
    });
}

QFuture<QString> PlumettaCanvas::pdfJob(const QStringList& availableFonts)
{
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    QFuture<QString> future = promise->future();
    const auto build = [this, promise, availableFonts] {
        try {
            if (!m_model)
                throw std::runtime_error("The canvas is not set up");
            promise->addResult(PdflibJson::toJsonText(*m_model->toPdflib(this, availableFonts)));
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

void PlumettaCanvas::waitThenAnnounce()
{
    const auto announce = [this] {
        if (!m_bus)
            return;
        m_bus->fire(CanvasLoadReadyEvent());
        m_loadAnnounced = true;
        for (const auto& waiting : std::exchange(m_afterAnnounce, {}))
            waiting();
        const int pages = m_model->elementModels().isEmpty() ? 0 : int(m_model->root()->children().size());
        m_bus->fire(CanvasPageCountEvent(pages));
        m_announcedColors = m_model->getDocumentColors();
        m_bus->fire(DocumentColorsEvent(m_announcedColors));
    };
    const auto texts = m_model->textLayouts;
    waitForAll(this, m_model->imageFutures, m_loadTimeout, "Images", [this, texts, announce] {
        waitForAll(this, texts, m_loadTimeout, "Text layouts", announce);
    });
}

// Commands built elsewhere; here each only traces.
void PlumettaCanvas::_ON_AddCircleAction(const AddCircleAction&) { trace(); }
void PlumettaCanvas::_ON_AddEllipseAction(const AddEllipseAction&) { trace(); }
void PlumettaCanvas::_ON_AddGridAction(const AddGridAction&) { trace(); }
void PlumettaCanvas::_ON_AddImageAction(const AddImageAction&) { trace(); }
void PlumettaCanvas::_ON_AddLineAction(const AddLineAction&) { trace(); }
void PlumettaCanvas::_ON_AddPageAction(const AddPageAction&) { trace(); }
void PlumettaCanvas::_ON_AddPlaceholderAction(const AddPlaceholderAction&) { trace(); }
void PlumettaCanvas::_ON_AddRectangleAction(const AddRectangleAction&) { trace(); }
void PlumettaCanvas::_ON_AddTextAction(const AddTextAction&) { trace(); }
void PlumettaCanvas::_ON_AddTriangleAction(const AddTriangleAction&) { trace(); }
void PlumettaCanvas::_ON_CanvasToggleZoomAction(const CanvasToggleZoomAction&) { }
void PlumettaCanvas::_ON_CanvasZoomAction(const CanvasZoomAction&) { trace(); }
void PlumettaCanvas::_ON_ClearCanvasAction(const ClearCanvasAction&) { trace(); }
void PlumettaCanvas::_ON_ColorSelectedEvent(const ColorSelectedEvent&) { trace(); }
void PlumettaCanvas::_ON_DuplicateElementsAction(const DuplicateElementsAction&) { trace(); }
void PlumettaCanvas::_ON_EditByIdAction(const EditByIdAction& action) { trace(action.id); }
void PlumettaCanvas::_ON_ElementChangedEvent(const ElementChangedEvent&) { }
void PlumettaCanvas::_ON_GroupElementsAction(const GroupElementsAction&) { trace(); }
void PlumettaCanvas::_ON_LowerElementsAction(const LowerElementsAction&) { trace(); }
void PlumettaCanvas::_ON_LowerElementsToBottomAction(const LowerElementsToBottomAction&) { trace(); }
void PlumettaCanvas::_ON_QueryCanvasWithSnapAction(const QueryCanvasWithSnapAction&) { trace(); }
void PlumettaCanvas::_ON_RaiseElementsAction(const RaiseElementsAction&) { trace(); }
void PlumettaCanvas::_ON_RaiseElementsToTopAction(const RaiseElementsToTopAction&) { trace(); }
void PlumettaCanvas::_ON_ReformatAction(const ReformatAction&) { trace(); }
void PlumettaCanvas::_ON_RemoveElementsAction(const RemoveElementsAction&) { trace(); }
void PlumettaCanvas::_ON_RemovePageAction(const RemovePageAction&) { trace(); }
void PlumettaCanvas::_ON_RestoreImageAspectRatioAction(const RestoreImageAspectRatioAction&) { trace(); }
void PlumettaCanvas::_ON_SelectByIdAction(const SelectByIdAction& action) { trace(action.id); }
void PlumettaCanvas::_ON_SelectByIdAfterCanvasLoadAction(const SelectByIdAfterCanvasLoadAction& action)
{
    trace(action.id);
}
void PlumettaCanvas::_ON_StraightenElementsAction(const StraightenElementsAction&) { trace(); }
void PlumettaCanvas::_ON_UngroupElementsAction(const UngroupElementsByIdAction& action) { trace(action.id); }
void PlumettaCanvas::_ON_UnselectAllAction(const UnselectAllAction&) { trace(); }
void PlumettaCanvas::_ON_WithSnapAction(const WithSnapAction&) { trace(); }
bool PlumettaCanvas::_ON_ContainerReparentNotification(const ContainerReparentNotification&)
{
    trace();
    return false;
}
bool PlumettaCanvas::_ON_ElementReparentNotification(const ElementReparentNotification& notification)
{
    trace(notification.id);
    return false;
}
bool PlumettaCanvas::_ON_SwapPagesNotification(const PageSwapNotification&)
{
    trace();
    return false;
}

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
    m_model->setSelected(this, {});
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
