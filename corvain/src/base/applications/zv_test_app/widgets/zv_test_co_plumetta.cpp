/*
 * Hosts a design canvas with a floating menu and a properties panel, wired together by an event
 * bus that the page owns. The area widget carries the bus and the scripting, image and
 * interpolation providers; the canvas, menu and panel are its children. Loading the demo and
 * choosing a colour fire on the bus, and the page subscribes to it for messages, the end of a load
 * and the document's colours. The two overlays lie outside the area's layout, so placeOverlays()
 * must run whenever the area, their size or the panel's corner changes.
 */
#include "base/applications/zv_test_app/widgets/zv_test_co_plumetta.h"

#include "core/providers/melvane_providers.h"
#include "widgets/plumetta/providers/zv_plumetta_providers.h"
#include "widgets/plumetta/toolbars/zv_plumetta_color_toolbar.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/l10n/plumetta_text.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_plumetta/widgets/plumetta_fab.h"
#include "pkg_plumetta/widgets/plumetta_properties.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_text.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"
#include "pkg_widgets/scroll/zv_scrollbar.h"

#include <QApplication>
#include <QDebug>
#include <QEvent>
#include <QFile>
#include <QLoggingCategory>
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcTestCoPlumetta, "TestCoPlumetta")

namespace {

// The test page's providers, apart from their namesakes of the batch formatter.
namespace testCoPlumetta {

// The images of the test page: file records by their previews, any other id the application's image asset.
class _MyImageProvider : public PlumettaImageProvider
{
public:
    explicit _MyImageProvider(QObject* context)
        : m_context(context)
    { }

    QFuture<std::optional<QString>> browseImage(QObject* context, const QString& imageId) override
    {
        // The caller's context wins; the stored one is the fallback, and as a QPointer it reads as
        // null once that object is gone.
        return m_application.browseImage(context ? context : m_context.data(), imageId);
    }
    // Always answers: null when the preview cannot be had, for the canvas waits for every image before it reports
    // the load.
    QFuture<std::optional<QImage>> getImage(const QString& imageId, int pageIndex, int pageCount) override
    {
        return m_application.getImage(imageId, pageIndex, pageCount);
    }
    // This answer and the three below are the same for any id and come as finished futures, so
    // nobody waits: an image counts as a single page, not a PDF, with zero-sized boxes.
    QFuture<std::optional<bool>> getImageIsPdf(const QString&) override
    {
        return QtFuture::makeReadyFuture(std::optional<bool>(false));
    }
    QFuture<std::optional<int>> getPageCount(const QString&) override
    {
        return QtFuture::makeReadyFuture(std::optional<int>(1));
    }
    QFuture<std::optional<PdfRect>> getMediabox(const QString&, int) override
    {
        return QtFuture::makeReadyFuture(std::optional<PdfRect>(PdfRect(0, 0, 0, 0)));
    }
    QFuture<std::optional<PdfRect>> getTrimbox(const QString&, int) override
    {
        return QtFuture::makeReadyFuture(std::optional<PdfRect>(PdfRect(0, 0, 0, 0)));
    }
    // The canvas calls it while it builds a PDF job: it answers as the application's provider does.
    QString getImagePath(const QString& imageId) override { return m_application.getImagePath(imageId); }

private:
    QPointer<QObject> m_context;
    ZVPlumettaImageProvider m_application;
};

class _MyInterpolationProvider : public PlumettaInterpolationProvider
{
public:
    QString doInterpolate(QObject*, const QString& text, const JsonMap&) const override
    {
        // replace() changes its string in place, hence the copy of the const text. Every
        // occurrence goes: "{name} and {name}" becomes "INTERPOLATED and INTERPOLATED". Other
        // placeholders pass through, and the map is not read.
        return QString(text).replace(QStringLiteral("{name}"), QStringLiteral("INTERPOLATED"));
    }
};

class _MyScriptingProvider : public PlumettaScriptingProvider
{
public:
    using PlumettaScriptingProvider::PlumettaScriptingProvider;
    void onBeforeRender(QObject*, CanvasModel& canvasModel) override
    {
        qDebug().noquote() << "_MyScriptingProvider::onBeforeRender()";
        doDemoTransparentPlaceholder(canvasModel);
    }
    void onAfterRender() override { qDebug().noquote() << "_MyScriptingProvider::onAfterRender()"; }
};

} // namespace testCoPlumetta

} // namespace

ZVTestCoPlumetta::ZVTestCoPlumetta(QWidget* parent)
    : QWidget(parent)
    , m_bus(std::make_unique<PlumettaEventBus>())
{
    setObjectName(QStringLiteral("ZVTestCoPlumetta"));
    m_box = new QWidget;
    m_box->setObjectName(QStringLiteral("plumettaBox"));
    m_box->setFixedWidth(boxWidth);
    m_box->setMaximumHeight(boxHeight);
    // A window narrower or lower than the box scrolls it, so that the menu in its corner can still be reached.
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("plumettaScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBar(new ZVScrollbar(Qt::Horizontal));
    scroll->setVerticalScrollBar(new ZVScrollbar(Qt::Vertical));
    scroll->setWidgetResizable(true);
    scroll->setWidget(m_box);
    auto* page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);

    auto* column = new QVBoxLayout(m_box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* title = new ZVText(QStringLiteral("Plumetta"), { .style = { .fontSize = 20 } }, m_box);
    title->setObjectName(QStringLiteral("plumettaTitle"));
    title->setContentsMargins(16, 12, 16, 12);
    column->addWidget(title, 0, Qt::AlignLeft);

    m_area = new QWidget(m_box);
    m_area->setObjectName(QStringLiteral("plumettaWorkingArea"));
    PlumettaEventBus* bus = m_bus.get();
    // This provider hands out the bus that m_bus owns, so it must not delete it, unlike the ones
    // below, whose callbacks make new objects. All are attached before the canvas is made, so that
    // it can find them from the start.
    new ZVProvider<PlumettaEventBus>(m_area, [bus](QObject*) { return bus; }, false);
    new ZVProvider<PlumettaScriptingProvider>(
        m_area, [](QObject*) { return new testCoPlumetta::_MyScriptingProvider; });
    new ZVProvider<PlumettaImageProvider>(
        m_area, [](QObject* context) { return new testCoPlumetta::_MyImageProvider(context); });
    new ZVProvider<PlumettaInterpolationProvider>(
        m_area, [](QObject*) { return new testCoPlumetta::_MyInterpolationProvider; });
    auto* areaLayout = new QVBoxLayout(m_area);
    areaLayout->setContentsMargins(0, 0, 0, 0);
    m_canvas = new PlumettaCanvas(m_area, PlumettaCanvasConfig { 1, true, true, {} });
    areaLayout->addWidget(m_canvas);
    auto* margin = new QVBoxLayout;
    margin->setContentsMargins(20, 20, 20, 20);
    margin->addWidget(m_area);
    column->addLayout(margin, 1);

    PlumettaFab::Options fabOptions;
    fabOptions.leading = [this] {
        auto* demo = new ZVExpandableFabActionButton([this] { _ON_Load(*m_bus); }, ZVIcons::file, QColor(0xFF1E88E5),
            l10n::PlumettaText::of(this).loadDemoDesign());
        demo->setObjectName(QStringLiteral("loadDemoDesign"));
        return QList<QWidget*> { demo };
    };
    fabOptions.colorChooser = [this](std::optional<QColor> color) { return _ON_ColorSelection(color); };
    m_fab = new PlumettaFab(fabOptions, m_area);
    PlumettaProperties::Options panelOptions;
    panelOptions.colorChooser = fabOptions.colorChooser;
    panelOptions.width = 280;
    panelOptions.decimals = 1;
    panelOptions.onTitleTap = [this] { _ON_PropertiesHeaderTap(); };
    m_properties = new PlumettaProperties(panelOptions, m_area);
    m_panelMove.setTargetObject(m_properties);
    m_panelMove.setPropertyName("pos");
    m_panelMove.setDuration(100);
    connect(m_fab, &PlumettaFab::rebuilt, this, [this] { placeOverlays(false); });
    connect(m_properties, &PlumettaProperties::rebuilt, this, [this] {
        // A rebuild during the slide must not snap the panel: placeOverlays(false) would stop the
        // animation and jump to the corner.
        if (m_panelMove.state() != QAbstractAnimation::Running)
            placeOverlays(false);
    });
    m_area->installEventFilter(this);

    m_subscriptions << m_bus->subscribe<PlumettaMessage>(this, [this](const PlumettaMessage& message) { _ON_Debug(message); });
    m_subscriptions << m_bus->subscribe<CanvasLoadReadyEvent>(this, [this](const CanvasLoadReadyEvent&) { _ON_LoadReady(); });
    m_subscriptions << m_bus->subscribe<DocumentColorsEvent>(
        this, [this](const DocumentColorsEvent& event) { _ON_DocumentColors(event.colors); });
    if (const auto* providers = ServiceRegistry::find<MelvaneProviders>()) {
        for (const QString& font : providers->loadedFonts)
            qCInfo(lcTestCoPlumetta).noquote() << font;
    }
}

// The subscriptions end first, so that no event fired during the teardown calls into a page that
// is half gone. Members are destroyed after this body but before QWidget deletes its children, so
// without the explicit delete the area would outlive m_bus.
ZVTestCoPlumetta::~ZVTestCoPlumetta()
{
    for (EventBusSubscription& subscription : m_subscriptions)
        subscription.cancel();
    // The canvas and the overlays look up the bus while they go, so they go before it.
    delete m_area;
}

// Reads and parses the resource on every call instead of keeping the result. If the file cannot be
// opened the result is an empty map, not null, and _ON_Load fires it all the same.
JsonMapPtr ZVTestCoPlumetta::demoDesign()
{
    QFile file(QStringLiteral(":/zv_test_app/zv_test_co_plumetta_demo.json"));
    if (!file.open(QIODevice::ReadOnly)) {
        qCWarning(lcTestCoPlumetta) << "the demo design is missing from the build";
        return std::make_shared<JsonMap>();
    }
    return JsonObjectV2::fromJsonUtf8(file.readAll()).heldMap();
}

void ZVTestCoPlumetta::_ON_Load(PlumettaEventBus& bus)
{
    ZVTracerMixin::trace(lcTestCoPlumetta());
    bus.fire(CloseFabAction());
    bus.fire(LoadAction(demoDesign()));
}

// Opens the colour sheet with the document's colours and answers later. A chosen colour is added
// to m_documentColors, if new, and announced on the bus before the asker receives it; an empty
// result changes and fires nothing but is still passed on.
QFuture<std::optional<QColor>> ZVTestCoPlumetta::_ON_ColorSelection(std::optional<QColor> color)
{
    ZVTracerMixin::trace(lcTestCoPlumetta());
    // A raw this would dangle if the page were deleted while the sheet is open; the continuation
    // tests this pointer and then skips the page's part.
    QPointer<ZVTestCoPlumetta> self(this);
    // Guarded by the application: the menu or panel that asked still gets its answer when the page is gone.
    return guarded(qApp, ZVPlumettaColorToolbar::chooseInSheet(this, color, m_documentColors))
        .then([self](const std::optional<QColor>& result) {
            if (self && result) {
                const QString text = ColorExtension::toHtmlHex(*result);
                if (!self->m_documentColors.contains(text))
                    self->m_documentColors << text;
                self->m_bus->fire(ColorSelectedEvent(text));
            }
            return result;
        })
        .future();
}

void ZVTestCoPlumetta::_ON_PropertiesHeaderTap()
{
    ZVTracerMixin::trace(lcTestCoPlumetta());
    // The corner is switched first because placeOverlays() reads m_corner for its target. Any
    // corner but topRight becomes topRight, so a second tap brings the panel back.
    m_corner = m_corner == PanelCorner::topRight ? PanelCorner::topLeft : PanelCorner::topRight;
    placeOverlays(true);
}

void ZVTestCoPlumetta::_ON_DocumentColors(const QStringList& colors)
{
    ZVTracerMixin::trace(lcTestCoPlumetta());
    // The event's list replaces the old one, including colours added by _ON_ColorSelection.
    // Duplicates are dropped and the first place is kept: A, B, A becomes A, B.
    m_documentColors.clear();
    for (const QString& colour : colors) {
        if (!m_documentColors.contains(colour))
            m_documentColors << colour;
    }
}

void ZVTestCoPlumetta::_ON_LoadReady()
{
    ZVTracerMixin::trace(lcTestCoPlumetta());
}

void ZVTestCoPlumetta::_ON_Debug(const PlumettaMessage& message)
{
    ZVTracerMixin::trace(lcTestCoPlumetta(), message.toString());
}

bool ZVTestCoPlumetta::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_area && event->type() == QEvent::Resize)
        placeOverlays(false);
    // The resize is passed on, not consumed, so the area still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void ZVTestCoPlumetta::placeOverlays(bool animate)
{
    const QRect area = m_area->rect();
    // At least 80 by 80, then at most the area less 20 each way; the cap comes last and so wins. A
    // hint of 60 by 200 in an area of 800 by 150 gives 80 by 200, then 80 by 130.
    const QSize fabSize = m_fab->sizeHint().expandedTo(QSize(80, 80)).boundedTo(area.size() - QSize(20, 20));
    m_fab->setGeometry(area.right() - fabInset - fabSize.width(), area.bottom() - fabInset - fabSize.height(),
        fabSize.width(), fabSize.height());
    m_fab->raise();
    // The panel takes its new size before the target is worked out, as the position in the
    // right-hand corner depends on its width.
    m_properties->adjustSize();
    const QPoint target = m_corner == PanelCorner::topRight
        ? QPoint(area.right() - panelInset - m_properties->width(), panelInset)
        : QPoint(panelInset, panelInset);
    m_properties->raise();
    // A slide still running would go on overwriting the position set by move(). Stopping leaves
    // the panel where it is, so a tap in mid-slide starts the way back from there.
    m_panelMove.stop();
    if (!animate) {
        m_properties->move(target);
        return;
    }
    m_panelMove.setStartValue(m_properties->pos());
    m_panelMove.setEndValue(target);
    m_panelMove.start();
}
