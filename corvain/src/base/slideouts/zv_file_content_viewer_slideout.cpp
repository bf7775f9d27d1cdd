/*
 * Holds the frame that the file viewers share, a zoomable view for pictures, and the panels for
 * images, videos and spreadsheets. A panel's constructor passes its body to build; at the first
 * show the base resolves the record from the parameters and hands it to the panel's _init, or
 * shows a message when there is no usable record. The image panel loads into memory and drives a
 * ZVZoomableView, the video panel downloads to a temporary file for an external program, and the
 * spreadsheet panel hands its record to a table widget. Answers to downloads arrive later, in
 * guarded continuations. Closing is a request on the local event bus under the panel's component
 * id.
 */
#include "base/slideouts/zv_file_content_viewer_slideout.h"

#include "core/factories/zv_widget_factory.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/util/image_decoding.h"
#include "core/vo/record_reads.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/slideout/zv_slideout_scaffold.h"
#include "widgets/zv_linear_progress_indicator.h"
#include "widgets/zv_spreadsheet_viewer.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_core_vantle/utils/zv_file_open.h"
#include "pkg_melvane_api/services/file_content_download_service.h"
#include "pkg_melvane_api/services/platform/http_client.h"
#include "pkg_widgets/animations/zv_circular_progress_indicator.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "l10n/melvane_text.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedLayout>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QSvgRenderer>
#include <QSysInfo>
#include <QUuid>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <memory>

Q_LOGGING_CATEGORY(lcZVFileContentViewerImageSlideout, "ZVFileContentViewerImageSlideout")
Q_LOGGING_CATEGORY(lcZVFileContentViewerVideoSlideout, "ZVFileContentViewerVideoSlideout")
Q_LOGGING_CATEGORY(lcZVFileContentViewerSpreadsheetSlideout, "ZVFileContentViewerSpreadsheetSlideout")

namespace {

// The lambda exists to run the registration during static initialisation; its return value merely
// gives the constant something to hold.
const bool zvFileContentViewerSlideoutRegistered = [] {
    ZVWidgetFactory::registerCreators({
        { ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerImageSlideout::type),
            &ZVFileContentViewerImageSlideout::create },
        { ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerVideoSlideout::type),
            &ZVFileContentViewerVideoSlideout::create },
        { ZVFileContentViewerSlideout::tagOf(ZVFileContentViewerSpreadsheetSlideout::type),
            &ZVFileContentViewerSpreadsheetSlideout::create },
    });
    return true;
}();

const QColor viewerBackground(0xFFFAFAFA);
// Images may be large; pages and pictures larger than this are not taken.
constexpr qint64 maxViewedImageBytes = 128 * 1024 * 1024;

bool dutch(const QWidget* context)
{
    return MelvaneText::of(context).isDutch();
}

// A drawing in a scene, painted by its renderer at the view's scale, so that it stays sharp when zoomed.
class SvgItem : public QGraphicsItem
{
public:
    explicit SvgItem(std::unique_ptr<QSvgRenderer> renderer)
        : m_renderer(std::move(renderer))
    {
        // Each paint goes through the renderer. A cached pixmap would be enlarged along with the
        // view and look blurred.
        setCacheMode(QGraphicsItem::NoCache);
    }

    // The drawing's own default size is its natural size, so a view scale of 1 shows it at that
    // size, and fitting and the zoom limits count from there.
    [[nodiscard]] QRectF boundingRect() const override { return QRectF(QPointF(0, 0), m_renderer->defaultSize()); }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*) override
    {
        // Rendering into exactly the bounding rectangle keeps the painting within the area the
        // scene repaints for this item.
        m_renderer->render(painter, boundingRect());
    }

private:
    std::unique_ptr<QSvgRenderer> m_renderer;
};

// The drawing without the pictures that it names by address. Qt's SVG reader loads the picture of an <image> from
// the file of that name, a local one as well; only pictures that the drawing carries itself ("data:") are kept. The
// drawing is read as Qt's SVG reader reads it, without namespace processing, and written again.
QByteArray withoutOutsidePictures(const QByteArray& svg)
{
    QXmlStreamReader reader(svg);
    reader.setNamespaceProcessing(false);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    while (!reader.atEnd()) {
        reader.readNext();
        // On malformed input the loop ends and what was written so far is returned. showSvg then
        // lets the renderer decide whether that is a drawing.
        if (reader.hasError())
            break;
        const QStringView name = reader.name();
        // Everything but the start of an image element is copied as it is. The name is compared
        // both bare and with a prefix, so "image" and "svg:image" are both meant.
        if (!reader.isStartElement() || !(name == u"image" || name.endsWith(u":image"))) {
            writer.writeCurrentToken(reader);
            continue;
        }
        // Just the start tag is rebuilt. Its end tag comes along later as a token of its own and
        // is copied by the branch above, which closes the element.
        writer.writeStartElement(name.toString());
        for (const QXmlStreamAttribute& attribute : reader.attributes()) {
            const QStringView key = attribute.qualifiedName();
            const bool reference = key == u"href" || key.endsWith(u":href");
            // Leading blanks and case do not matter: " DATA:image/png;base64,..." is kept, while
            // "photo.png" is dropped. Both href and a prefixed form such as xlink:href are tested.
            if (reference && !attribute.value().trimmed().startsWith(u"data:", Qt::CaseInsensitive)) {
                qCWarning(lcZVFileContentViewerImageSlideout).noquote()
                    << "A picture the drawing names by address is left out: " + attribute.value().left(80).toString();
                // The attribute alone is skipped; the element keeps its other attributes, such as
                // position and size, and simply has no picture.
                continue;
            }
            writer.writeAttribute(attribute.qualifiedName().toString(), attribute.value().toString());
        }
    }
    return out;
}

} // namespace

// ---- shared frame

ZVFileContentViewerSlideout::ZVFileContentViewerSlideout(
    const QLoggingCategory& logger, QString type, std::optional<JsonObjectV2> parameters, QWidget* parent)
    : QWidget(parent)
    , m_logger(logger)
    , m_type(std::move(type))
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("fileContentViewer-") + m_type);
}

ZVFileContentViewerSlideout::~ZVFileContentViewerSlideout() = default;

QString ZVFileContentViewerSlideout::tagOf(const QString& type)
{
    // For example, "image" gives "zv-file-content-viewer-image-slideout". Registration uses this
    // same function, so changing the pattern changes the keys under which the factory knows the
    // viewers.
    return QStringLiteral("zv-file-content-viewer-") + type + QStringLiteral("-slideout");
}

// The payload is either a record id or a whole record as text. An id is looked up in the record
// store and nothing is requested from a server here; an id the store does not have, or a missing
// store, gives the empty record. Callers recognise that by its record id.
DatabaseObject ZVFileContentViewerSlideout::resolve(const std::optional<JsonObjectV2>& parameters)
{
    DatabaseObject empty;
    if (!parameters)
        return empty;
    const QString text = parameters->getString(QStringLiteral("payload"));
    if (DatabaseObject::isRecordId(text)) {
        if (auto* records = ServiceRegistry::find<RecordStore>()) {
            if (std::optional<DatabaseObject> cached = records->fetch(text))
                return *cached;
        }
        return empty;
    }
    // Neither a record id nor a record ("12", a list) gives the empty one.
    return RecordReads::fromText(text);
}

QString ZVFileContentViewerSlideout::versionOf(const std::optional<JsonObjectV2>& parameters)
{
    // An id says nothing about a version, so the newest content is meant. A payload that carries
    // the record itself names the version it was taken from.
    if (parameters && DatabaseObject::isRecordId(parameters->getString(QStringLiteral("payload"))))
        return QStringLiteral("latest");
    return QString::number(resolve(parameters).version());
}

// The result includes the dot: "archive.tar.gz" gives ".gz". A name without a dot comes back
// whole, so "README" gives "README"; callers that need a real extension must test for the leading
// dot.
QString ZVFileContentViewerSlideout::extensionOf(const QString& name)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? name : name.mid(dot);
}

QString ZVFileContentViewerSlideout::componentId() const
{
    return m_parameters ? m_parameters->getString(QStringLiteral("componentId")) : QString();
}

bool ZVFileContentViewerSlideout::isFullWidth() const
{
    // Once the user has pressed the expand button, that choice outranks the parameter.
    if (m_widthOverride)
        return *m_widthOverride;
    return m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
}

bool ZVFileContentViewerSlideout::isAnimated() const
{
    // Animation is on by default: missing parameters and a missing entry both give true.
    return !m_parameters || m_parameters->getBoolean(QStringLiteral("withAnimation"), true);
}

void ZVFileContentViewerSlideout::trace(const char* handler) const
{
    ZVTracerMixin::trace(m_logger, QString::fromLatin1(handler));
}

// Assembles the footer, the content stack and the scaffold. Subclasses call it from their
// constructors, and it must have run before the first show, because showEvent uses m_unavailable
// and m_content.
void ZVFileContentViewerSlideout::build(QWidget* body, bool scrolls, bool withExpandButton, const QList<QWidget*>& middle)
{
    const bool fullWidthParameter = m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth"));
    QList<QWidget*> footer;
    // A panel that is opened at full width by its parameter gets no expand button, even if the
    // subclass asks for one; m_expand then stays null.
    if (withExpandButton && !fullWidthParameter) {
        m_expand = new ZVExpandContractSlideoutButton(
            false, { .onPressed = [this] { _ON_ExpandContractSlideoutClick(); }, .showLabel = true });
        m_expand->setObjectName(QStringLiteral("expandContractButton"));
        footer << m_expand;
    }
    const auto gap = [] {
        auto* space = new QWidget;
        space->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        return space;
    };
    // The gaps take up the spare width. With middle widgets the row is expand, gap, middle, gap,
    // close, which puts them between the two buttons; without them a single gap still pushes the
    // close button to the far end.
    footer << gap();
    if (!middle.isEmpty()) {
        footer << middle;
        footer << gap();
    }
    m_close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    m_close->setObjectName(QStringLiteral("closeButton"));
    footer << m_close;

    ZVSlideoutScaffold::Config config;
    config.componentId = componentId();
    config.modal = m_parameters && m_parameters->getBoolean(QStringLiteral("modal"));
    config.fullWidth = isFullWidth();
    config.scrollable = scrolls;
    config.padded = true;
    config.animated = isAnimated();
    // The body, or in its place the message that the file cannot be shown.
    m_content = new QStackedWidget;
    // The body is added first and is therefore the page shown, until showEvent switches to the
    // message.
    m_content->addWidget(body);
    m_unavailable = new QLabel;
    m_unavailable->setObjectName(QStringLiteral("unavailableMessage"));
    m_unavailable->setTextFormat(Qt::PlainText);
    m_unavailable->setWordWrap(true);
    m_unavailable->setAlignment(Qt::AlignTop | Qt::AlignLeft);
    m_content->addWidget(m_unavailable);
    config.content = m_content;
    config.footer = footer;
    m_scaffold = new ZVSlideoutScaffold(config, this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_scaffold);
}

void ZVFileContentViewerSlideout::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    // A widget can be shown many times, but the start-up must happen once, so the flag is set
    // before anything else. By the first show the subclass is fully constructed, and the virtual
    // _init reaches its own version.
    m_started = true;
    // Resolved once for the start-up; later reads resolve again.
    const DatabaseObject record = payload();
    // The empty record from resolve has no valid id and ends here. _init is then not called, so
    // subclasses may rely on a usable record id.
    if (!DatabaseObject::isRecordId(record.recordId())) {
        qCWarning(m_logger).noquote() << "No record to show for the payload "
                + (m_parameters ? m_parameters->getString(QStringLiteral("payload")).left(80) : QString());
        m_unavailable->setText(dutch(this)
                ? QStringLiteral("Dit bestand kan niet worden getoond: het record ervan is niet te lezen.")
                : QStringLiteral("This file cannot be shown: its record cannot be read."));
        m_content->setCurrentWidget(m_unavailable);
        return;
    }
    _init(record, version());
}

QString ZVFileContentViewerSlideout::unavailableMessage() const
{
    // The current page of the stack is the state itself; no separate flag is kept. Before build
    // there is no stack and the answer is empty.
    return m_content && m_content->currentWidget() == m_unavailable ? m_unavailable->text() : QString();
}

void ZVFileContentViewerSlideout::_ON_ExpandContractSlideoutClick()
{
    trace("_ON_ExpandContractSlideoutClick");
    // The first press starts from the parameter and later ones from the previous choice: with
    // fullWidth false, the presses give true, false, true.
    const bool current
        = m_widthOverride.value_or(m_parameters && m_parameters->getBoolean(QStringLiteral("fullWidth")));
    m_widthOverride = !current;
    if (m_expand)
        m_expand->setExpanded(*m_widthOverride);
    if (m_scaffold)
        m_scaffold->setFullWidth(*m_widthOverride);
}

void ZVFileContentViewerSlideout::_ON_CloseClick()
{
    trace("_ON_CloseClick");
    _close();
}

void ZVFileContentViewerSlideout::_close()
{
    // The panel does not delete itself; it asks for the component with its id to be stopped.
    // Without a registered bus nothing happens.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ApplicationEventHandling.FireApplicationStop(componentId());
}

// ---- zoomable view

ZVZoomableView::ZVZoomableView(QWidget* parent)
    : QWidget(parent)
    , m_view(new QGraphicsView)
    , m_scene(new QGraphicsScene(this))
    , m_stack(new QStackedLayout(this))
    , m_spinner(new QWidget)
{
    setObjectName(QStringLiteral("zoomableView"));
    m_view->setScene(m_scene);
    m_view->setBackgroundBrush(viewerBackground);
    m_view->setDragMode(QGraphicsView::ScrollHandDrag);
    // Zooming keeps the point under the mouse in its place, so the user can zoom in on a detail.
    m_view->setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    m_view->setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setFocusPolicy(Qt::StrongFocus);
    // Two filters are needed because wheel events arrive at the viewport while key events go to
    // the view itself.
    m_view->viewport()->installEventFilter(this);
    m_view->installEventFilter(this);
    auto* spinnerLayout = new QVBoxLayout(m_spinner);
    m_circle = new ZVCircularProgressIndicator;
    m_circle->setFixedSize(24, 24);
    spinnerLayout->addWidget(m_circle, 0, Qt::AlignCenter);
    // With StackAll the layers stay visible together, so the spinner and the retry panel can lie
    // over the view. Which one is on top is settled by raise().
    m_stack->setStackingMode(QStackedLayout::StackAll);
    m_stack->addWidget(m_spinner);
    m_stack->addWidget(m_view);
    m_spinner->hide();
}

void ZVZoomableView::shownContent(const QString& kind)
{
    // The kind is stored before fit is called, because fit leaves messages at their natural size.
    // Every way of showing something ends here, which removes the spinner and an old retry panel.
    m_shown = kind;
    m_spinner->hide();
    if (m_retry) {
        m_retry->deleteLater();
        m_retry = nullptr;
    }
    m_userZoomed = false;
    // A scene's automatic rectangle grows but does not shrink. Without this line, a small picture
    // after a large one would keep the large scroll area.
    m_scene->setSceneRect(m_scene->itemsBoundingRect());
    fit(m_fitFactor);
}

void ZVZoomableView::showImage(const QImage& image)
{
    m_scene->clear();
    auto* item = m_scene->addPixmap(QPixmap::fromImage(image));
    item->setTransformationMode(Qt::SmoothTransformation);
    shownContent(QStringLiteral("image"));
}

bool ZVZoomableView::showSvg(const QByteArray& bytes)
{
    // The drawing is checked before the scene is cleared. If it is invalid, the view stays as it
    // was, spinner included, and the caller decides what to show.
    auto renderer = std::make_unique<QSvgRenderer>(withoutOutsidePictures(bytes));
    if (!renderer->isValid())
        return false;
    m_scene->clear();
    // The scene takes ownership of the item and the item owns its renderer, so the next clear()
    // frees both.
    m_scene->addItem(new SvgItem(std::move(renderer)));
    shownContent(QStringLiteral("svg"));
    return true;
}

void ZVZoomableView::showMessage(const QString& text)
{
    m_scene->clear();
    auto* item = m_scene->addSimpleText(text);
    item->setBrush(QColor(0xFF757575));
    shownContent(QStringLiteral("message"));
    // The zoom left by an earlier picture would scale the text too. Centring comes last, as it
    // depends on the scene rectangle set in shownContent.
    m_view->resetTransform();
    m_view->centerOn(item);
}

void ZVZoomableView::showMessage(const QString& text, std::function<void()> retry)
{
    // The plain form does the state changes: kind, spinner and any earlier retry panel. Its text
    // is then cleared from the scene, as otherwise it would show a second time behind the label.
    showMessage(text);
    m_scene->clear();
    m_retry = new QWidget;
    m_retry->setObjectName(QStringLiteral("retry"));
    auto* column = new QVBoxLayout(m_retry);
    column->addStretch(1);
    auto* label = new QLabel(text);
    label->setObjectName(QStringLiteral("retryMessage"));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    // The whole width, so that the wrapped lines get the height they need.
    column->addWidget(label);
    column->addSpacing(12);
    auto* button = new ZVRefreshButton({ .onPressed = std::move(retry), .showLabel = true });
    button->setObjectName(QStringLiteral("retryButton"));
    column->addWidget(button, 0, Qt::AlignHCenter);
    column->addStretch(1);
    m_stack->addWidget(m_retry);
    m_retry->show();
    // All layers are visible at once, so the new panel must be raised above the graphics view to
    // receive the click.
    m_retry->raise();
}

QWidget* ZVZoomableView::retryButton() const
{
    return m_retry ? m_retry->findChild<QWidget*>(QStringLiteral("retryButton")) : nullptr;
}

void ZVZoomableView::showProgress(double share)
{
    // The share is rounded to whole percents and bounded, so 0.426 gives 43 and a share above 1
    // gives 100.
    const int percent = qBound(0, qRound(share * 100), 100);
    // Many chunks can fall within the same percent; the ring is rebuilt just when the number
    // changes. Nothing is drawn while the spinner is not on screen.
    if (percent == m_ringPercent || !m_spinner->isVisible())
        return;
    m_ringPercent = percent;
    delete m_ring;
    m_ring = new ZVCircularProgressIndicator(QColor(0xFF4CAF50), percent / 100.0, 20, 3);
    m_ring->setObjectName(QStringLiteral("loadedShare"));
    m_ring->setFixedSize(20, 20);
    // The ring takes the place of the endless circle once a share is known. Deleting the previous
    // ring above also removed it from the layout.
    m_circle->hide();
    static_cast<QVBoxLayout*>(m_spinner->layout())->addWidget(m_ring, 0, Qt::AlignCenter);
}

void ZVZoomableView::showLoading()
{
    m_scene->clear();
    // An empty kind means that nothing has been shown since loading began; isLoading relies on it.
    m_shown.clear();
    if (m_retry) {
        // A retry callback can lead here from the click of the button inside this very panel, so
        // deletion has to wait until that click has been handled.
        m_retry->deleteLater();
        m_retry = nullptr;
    }
    m_spinner->show();
    m_spinner->raise();
}

bool ZVZoomableView::isLoading() const
{
    // The second half covers a view whose parent is not on screen: the spinner is then not
    // visible, but it is not hidden either, and nothing has been shown yet.
    return m_spinner->isVisible() || (!m_spinner->isHidden() && m_shown.isEmpty());
}

void ZVZoomableView::fit(double factor)
{
    // The factor is kept even when there is nothing to fit, so it can be set before the content
    // comes. shownContent, resizing and the 0 key use it again.
    m_fitFactor = factor;
    const QRectF bounds = m_scene->itemsBoundingRect();
    if (bounds.isEmpty() || m_shown == QLatin1String("message"))
        return;
    m_view->resetTransform();
    // A picture of 1600 × 1200 in a view of 800 × 600 gets a scale of about 0.5; a factor of 0.8
    // then brings it to about 0.4, which leaves a margin around it.
    m_view->fitInView(bounds, Qt::KeepAspectRatio);
    if (factor != 1.0)
        m_view->scale(factor, factor);
}

void ZVZoomableView::zoomBy(double factor)
{
    // A step that would cross a limit is dropped, not shortened: at scale 35 a step of 1.25 would
    // give 43.75, so the scale stays at 35.
    const double next = scale() * factor;
    // Between a twentieth and forty times the natural size.
    if (next < 0.05 || next > 40)
        return;
    // From here on a resize leaves the user's zoom alone, until new content or the 0 key brings
    // the fit back.
    m_userZoomed = true;
    m_view->scale(factor, factor);
}

double ZVZoomableView::scale() const
{
    // This class scales the view equally in both directions and does not rotate it, so the
    // horizontal entry of the matrix is the zoom factor.
    return m_view->transform().m11();
}

bool ZVZoomableView::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel && watched == m_view->viewport()) {
        const auto* wheel = static_cast<QWheelEvent*>(event);
        const int delta = wheel->angleDelta().y();
        // The steps 1.25 and 0.8 are each other's inverse, so one turn in and one turn out return
        // to the same scale.
        if (delta != 0)
            zoomBy(delta > 0 ? 1.25 : 0.8);
        // The event ends here; otherwise the graphics view would scroll as well as zoom.
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == m_view) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // On many keyboards plus is Shift with the equals key, so the unshifted key works too.
        if (key->key() == Qt::Key_Plus || key->key() == Qt::Key_Equal) {
            zoomBy(1.25);
            return true;
        }
        if (key->key() == Qt::Key_Minus) {
            zoomBy(0.8);
            return true;
        }
        if (key->key() == Qt::Key_0) {
            // Clearing the flag makes later resizes fit the content again, as they did before the
            // user zoomed.
            m_userZoomed = false;
            fit(m_fitFactor);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ZVZoomableView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (!m_userZoomed)
        fit(m_fitFactor);
}

// ---- image

ZVFileContentViewerImageSlideout::ZVFileContentViewerImageSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerSlideout(lcZVFileContentViewerImageSlideout(), type, std::move(parameters), parent)
    , m_view(new ZVZoomableView)
{
    build(m_view, false, true);
}

QWidget* ZVFileContentViewerImageSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerImageSlideout(parameters);
}

bool ZVFileContentViewerImageSlideout::isSvg(const DatabaseObject& record)
{
    // The decision rests on the file name alone, without regard to case: "Logo.SVG" is a drawing,
    // whatever its content holds.
    return extensionOf(record.name()).compare(QLatin1String(".svg"), Qt::CaseInsensitive) == 0;
}

void ZVFileContentViewerImageSlideout::_init(const DatabaseObject& record, const QString& version)
{
    trace("_init");
    m_contentUrl = FileContentDownloadService::request(record.recordId(), version);
    const bool svg = isSvg(record);
    m_view->showLoading();
    // The answer is used through this panel, which owns the view as part of its body. The byte
    // limit is handed to the request.
    guarded(this, HttpClient::get(HttpClient::rawUrl(m_contentUrl), maxViewedImageBytes))
        .then([this, svg](QFuture<HttpResponse> done) {
            const bool nl = dutch(this);
            // This text stands unless a more exact reason is found below; an exception leaves it
            // unchanged.
            QString failure = nl ? QStringLiteral("De afbeelding kon niet worden geladen")
                                 : QStringLiteral("The image could not be loaded");
            try {
                const HttpResponse response = done.result();
                if (response.statusCode >= 200 && response.statusCode < 300) {
                    if (svg && m_view->showSvg(response.body))
                        return;
                    // A drawing that the renderer refused is not tried as a pixel image. It gets
                    // an empty result and falls through to the general message.
                    const ImageDecoding::Decoded decoded
                        = svg ? ImageDecoding::Decoded() : ImageDecoding::decode(response.body);
                    if (!decoded.image.isNull()) {
                        m_view->showImage(decoded.image);
                        return;
                    }
                    // The decoder reports the dimensions even though it gave no image, so the
                    // message can name them, for example "30000 × 20000".
                    if (decoded.tooLarge) {
                        const QString size = QString::number(decoded.size.width()) + QStringLiteral(" × ")
                            + QString::number(decoded.size.height());
                        failure = nl ? QStringLiteral("De afbeelding van %1 pixels is te groot voor het geheugen van "
                                                      "deze computer")
                                           .arg(size)
                                     : QStringLiteral("The image of %1 pixels is too large for the memory of this "
                                                      "computer")
                                           .arg(size);
                    }
                } else {
                    // A refusal by the server adds its status, giving an ending such as " (404 Not
                    // Found)".
                    failure += QStringLiteral(" (") + QString::number(response.statusCode) + u' '
                        + response.reasonPhrase + u')';
                }
            } catch (...) {
            }
            // Both successful ways have returned by now, so whatever arrives here is a failure.
            // showMessage also takes the spinner away.
            m_view->showMessage(failure);
        });
}

// ---- video

ZVFileContentViewerVideoSlideout::ZVFileContentViewerVideoSlideout(std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerSlideout(lcZVFileContentViewerVideoSlideout(), type, std::move(parameters), parent)
    , m_body(new QWidget)
{
    // The layout installs itself on the body through its parent argument; _init reaches it again
    // through layout().
    new QVBoxLayout(m_body);
    build(m_body, true, false);
}

QWidget* ZVFileContentViewerVideoSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerVideoSlideout(parameters);
}

void ZVFileContentViewerVideoSlideout::_init(const DatabaseObject& record, const QString& version)
{
    trace("_init");
    m_contentUrl = FileContentDownloadService::request(record.recordId(), version);
    m_name = record.name();
    // The button, progress bar and status label are created by this call, so the download handlers
    // cannot be reached from the button before the address and name are set.
    m_body->layout()->addWidget(_renderWithExternalViewer());
}

QWidget* ZVFileContentViewerVideoSlideout::_renderWithExternalViewer()
{
    auto* column = new QWidget;
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    const bool nl = dutch(this);
    // Qt names the macOS kernel "darwin"; the message shows "macos" instead, and other systems
    // appear under their kernel name.
    const QString system = QSysInfo::kernelType() == QLatin1String("darwin") ? QStringLiteral("macos")
                                                                              : QSysInfo::kernelType();
    auto* message = new QLabel(nl ? QStringLiteral("Een interne viewer voor 'Video' is nog niet beschikbaar voor ") + system
                                      + u'.'
                                  : QStringLiteral("An internal viewer for 'Video' is not available yet for ") + system
                                      + u'.');
    message->setObjectName(QStringLiteral("videoMessage"));
    message->setTextFormat(Qt::PlainText);
    message->setWordWrap(true);
    layout->addWidget(message);
    layout->addSpacing(20);
    auto* open = new ZVIconButton(ZVIcons::openExternal, [this] { _ON_OpenExternal(); },
        { .label = [nl] { return nl ? QStringLiteral("Open in extern programma") : QStringLiteral("Open in external program"); } });
    open->setObjectName(QStringLiteral("openExternalButton"));
    m_open = open;
    layout->addWidget(open, 0, Qt::AlignLeft);
    layout->addSpacing(20);
    m_progress = new ZVLinearProgressIndicator(0, 1, 400);
    m_progress->setObjectName(QStringLiteral("videoProgress"));
    m_progress->hide();
    layout->addWidget(m_progress, 0, Qt::AlignLeft);
    m_status = new QLabel;
    m_status->setObjectName(QStringLiteral("videoStatus"));
    m_status->setTextFormat(Qt::PlainText);
    m_status->setWordWrap(true);
    layout->addWidget(m_status);
    layout->addStretch(1);
    return column;
}

void ZVFileContentViewerVideoSlideout::_ON_OpenExternal()
{
    trace("_ON_OpenExternal");
    // One download runs at a time. The flag is cleared in downloaded, which the ways out of this
    // method after this point lead to.
    if (m_downloading || m_contentUrl.isEmpty())
        return;
    m_downloading = true;
    if (m_open)
        m_open->setEnabled(false);
    m_progress->setProgress(0, 1);
    m_progress->show();
    m_status->setText(dutch(this) ? QStringLiteral("Video wordt gedownload...") : QStringLiteral("Downloading the video..."));

    // The player gets a local copy: the content address holds the session id.
    QString extension = extensionOf(m_name);
    // A name without a dot comes back whole from extensionOf and is replaced here. The limit of 8
    // counts the dot: ".webm" stays, while ".matroska" has 9 characters and becomes ".mp4".
    if (!extension.startsWith(u'.') || extension.size() > 8)
        extension = QStringLiteral(".mp4");
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    // The random part keeps two downloads, also of the same video, from writing to one file.
    const QString path = QDir(folder).filePath(
        QStringLiteral("carvelle-video-") + QUuid::createUuid().toString(QUuid::WithoutBraces) + extension);
    auto file = std::make_shared<QFile>(path);
    if (!file->open(QIODevice::WriteOnly)) {
        // The empty path marks a failure, so this early exit resets the button and the status like
        // a failed download does.
        downloaded(QString(), file->errorString());
        return;
    }
    auto status = std::make_shared<int>(0);
    QPointer<ZVFileContentViewerVideoSlideout> self(this);
    guarded(this,
        HttpClient::getStreamed(
            HttpClient::rawUrl(m_contentUrl),
            [status](const HttpResponse& head) {
                *status = head.statusCode;
                // The answer is judged by its head, before any content is written, so the text of
                // an error page is not meant to land in the video file.
                return head.statusCode >= 200 && head.statusCode < 300;
            },
            [file](const QByteArray& chunk) { return file->write(chunk) == chunk.size(); },
            [self](qint64 done, qint64 total) {
                // The panel may be gone when progress is reported, hence the guarded pointer. With
                // an unknown total there is no share to show and the bar stays at 0.
                if (self && self->m_progress && total > 0)
                    self->m_progress->setProgress(double(done), double(total));
            }))
        .then([this, file, status, path](QFuture<HttpResponse> done) {
            QString failure;
            try {
                const HttpResponse response = done.result();
                if (response.statusCode < 200 || response.statusCode >= 300)
                    failure = QString::number(response.statusCode) + u' ' + response.reasonPhrase;
            } catch (const HttpTransportException& error) {
                failure = error.errorString();
            } catch (...) {
                failure = QStringLiteral("download failed");
            }
            // Closing writes out what is still buffered. It also has to come before the removal
            // and the hand-over, since some systems refuse to delete or share an open file.
            file->close();
            if (!failure.isEmpty())
                QFile::remove(path);
            // A failure is passed on with an empty path, as its partial file has just been
            // removed.
            downloaded(failure.isEmpty() ? path : QString(), failure);
        });
}

void ZVFileContentViewerVideoSlideout::downloaded(const QString& path, const QString& failure)
{
    m_downloading = false;
    m_progress->hide();
    // The path, not the failure text, decides the outcome. After a success the button stays
    // disabled while the external program is being asked.
    if (path.isEmpty()) {
        if (m_open)
            m_open->setEnabled(true);
        m_status->setText((dutch(this) ? QStringLiteral("De video kon niet worden gedownload: ")
                                       : QStringLiteral("The video could not be downloaded: "))
            + failure);
        return;
    }
    m_path = path;
    guarded(this, ZVFileOpen::open(path))
        .then([this](QFuture<ZVFileOpenResult> opened) {
            QString type;
            QString message;
            try {
                const ZVFileOpenResult result = opened.result();
                type = result.type;
                message = result.message;
            } catch (const MessageChannelError& error) {
                type = QStringLiteral("error");
                message = error.toString();
            } catch (...) {
                type = QStringLiteral("error");
            }
            qDebug().noquote() << message;
            qDebug().noquote() << "ZVFileContentViewerVideoSlideout type=" + type + "  message=" + message;
            if (type == QLatin1String("done")) {
                // The downloaded file is left in place, because the external program is now
                // reading it.
                _close();
                return;
            }
            // Nothing took the video: the panel stays, says so, and may be asked again.
            QFile::remove(m_path);
            // The stored path is emptied together with the file, so it does not name something
            // that no longer exists. A new attempt downloads again under a new name.
            m_path.clear();
            if (m_open)
                m_open->setEnabled(true);
            const bool nl = dutch(this);
            // A missing program gets its own sentence. Other failures show the message, or the
            // bare type when the message is empty, so the text does not end after the colon.
            m_status->setText(type == QLatin1String("noAppToOpen")
                    ? (nl ? QStringLiteral("Geen programma op deze computer kan deze video openen.")
                          : QStringLiteral("No program on this computer can open this video."))
                    : (nl ? QStringLiteral("De video kon niet worden geopend: ")
                          : QStringLiteral("The video could not be opened: "))
                        + (message.isEmpty() ? type : message));
        });
}

// ---- spreadsheet

ZVFileContentViewerSpreadsheetSlideout::ZVFileContentViewerSpreadsheetSlideout(
    std::optional<JsonObjectV2> parameters, QWidget* parent)
    : ZVFileContentViewerSlideout(lcZVFileContentViewerSpreadsheetSlideout(), type, std::move(parameters), parent)
    , m_body(new QWidget)
{
    // The body stays empty until _init adds the table; the layout must be there by then. The
    // margins are zero, so the table reaches the edges of the body.
    auto* layout = new QVBoxLayout(m_body);
    layout->setContentsMargins(0, 0, 0, 0);
    build(m_body, false, true);
}

QWidget* ZVFileContentViewerSpreadsheetSlideout::create(const QString&, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVFileContentViewerSpreadsheetSlideout(parameters);
}

void ZVFileContentViewerSpreadsheetSlideout::_init(const DatabaseObject& record, const QString&)
{
    trace("_init");
    // The version passed in is not used: the viewer is given the record alone. rowLimit is its row
    // count, and selection is switched off, as the table is for reading.
    m_record = record;
    // The table view scrolls both ways by itself.
    m_viewer = new ZVSpreadsheetViewer({ .record = m_record,
        .rowCount = rowLimit,
        .selectedRow = -1,
        .showDividers = false,
        .selectable = false,
        .showPlaceholder = false });
    m_viewer->setObjectName(QStringLiteral("spreadsheetViewer"));
    m_body->layout()->addWidget(m_viewer);
}
