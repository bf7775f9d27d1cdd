/*
 * Asks the server for an SVG of the edited template and paints it, fitted, zoomed and panned. A
 * change of the model leads to fetch(), which numbers the request; its answer or failure comes
 * back through display(), which drops it if a later request has been sent. The serial number and
 * the failure flag are the state that ties these steps together. Zoom and pan live apart from the
 * picture, so a new picture keeps the user's view.
 */
#include "widgets/imposition/zv_imposition_page_preview.h"

#include "core/mixins/zv_error_handling_mixin.h"
#include "core/models/zv_imposition_parameters_model.h"
#include "pkg_core/extensions/guarded_future.h"
#include "widgets/imposition/zv_imposition_component.h"
#include "widgets/zv_lost_answer_watch.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"

#include "pkg_melvane_api/api/imposition_generator.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QMouseEvent>
#include <QPainter>
#include <QSvgRenderer>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcZVImpositionPagePreview, "ZVImpositionPagePreview")

ZVImpositionPagePreview::ZVImpositionPagePreview(ZVImpositionParametersModel* model, QString recordId, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
    , m_recordId(std::move(recordId))
    , m_renderer(std::make_unique<QSvgRenderer>())
{
    setObjectName(QStringLiteral("impositionPagePreview"));
    setMinimumSize(200, 200);
    setCursor(Qt::OpenHandCursor);
    // Serial 0 equals the initial m_serial, so the empty picture passes the check in display() but
    // does not emit pictureShown().
    display(0, emptySvg());
    if (!model)
        return;
    // Changes of one turn (a dimension renames the template too) make one request.
    onChangesOfATurn(model, this, [this] { fetch(); });
    // The first request waits for the event loop, so the code that creates the preview can finish
    // setting up first. With this as context, the call is dropped if the preview is deleted before
    // then.
    QTimer::singleShot(0, this, [this] { fetch(); });
    // An edit made while the server could not be reached shows once it can be again.
    if (auto* stomp = qobject_cast<VertxEventBusSTOMP*>(ServiceRegistry::find<VertxEventBus>()))
        connect(stomp, &VertxEventBusSTOMP::transportChanged, this, [this] {
            // The signal may also tell of a loss, so the connection is checked. Without a failed
            // latest request there is nothing to ask again.
            if (m_failed && !ZVLostAnswerWatch::connectionLost())
                fetch();
        });
}

// Defined here because the header only forward-declares QSvgRenderer, and unique_ptr needs the
// complete type to delete it.
ZVImpositionPagePreview::~ZVImpositionPagePreview() = default;

QString ZVImpositionPagePreview::emptySvg()
{
    return QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"no\"?>\n"
                          "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" id=\"svg2\" "
                          "class=\"ZVSvgComponent\" height=\"240\" width=\"320\"></svg>\n");
}

void ZVImpositionPagePreview::fetch()
{
    if (!m_model)
        return;
    // Raised before sending, so every request still under way becomes outdated at once: after
    // request 3 is sent, an answer to 2 no longer matches.
    const quint64 serial = ++m_serial;
    ImpositionGeneratorCreateSvgParameters parameters;
    parameters.file(m_recordId);
    parameters.showPageBoxes(m_model->showPageBoxes());
    parameters.showDimensions(m_model->showDimensions());
    parameters.showDebugInfo(m_model->showDebugInfo());
    parameters.templateDefinition(m_model->templateDefinition().toString());
    parameters.inlineStyles(true);
    // The answer can arrive after the preview is gone, so the callbacks hold a weak pointer and
    // test it before each use.
    QPointer<ZVImpositionPagePreview> self(this);
    guarded(this, Melvane::_singleton().ImpositionGenerator().CreateSvg(parameters))
        .then([self, serial](const ImpositionGeneratorCreateSvgResult& result) {
            if (self && serial == self->m_serial)
                self->m_failed = false;
            // An answer without a picture leaves the last one in place.
            const QString svg = result.templateSvg();
            if (self && !svg.isEmpty())
                self->display(serial, svg);
        })
        .onFailed([self, serial] {
            (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            // A late failure of an older request must not mark the latest one as failed, or a
            // reconnection would ask for a picture that is already there.
            if (self && serial == self->m_serial)
                self->m_failed = true;
            if (self)
                self->display(serial, emptySvg());
        });
}

void ZVImpositionPagePreview::display(quint64 serial, const QString& svg)
{
    // An earlier request answered after a later one was sent is not shown.
    if (serial != m_serial)
        return;
    // Keeps the text as received, so shownSvg() returns it even when the renderer cannot read it
    // and the empty picture is drawn instead.
    m_shown = svg;
    if (!m_renderer->load(svg.toUtf8())) {
        qCWarning(lcZVImpositionPagePreview) << "the picture could not be read";
        m_renderer->load(emptySvg().toUtf8());
    }
    update();
    if (serial > 0)
        Q_EMIT pictureShown();
}

void ZVImpositionPagePreview::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0xFFEEEEEE));
    painter.setClipRect(rect());
    if (!m_renderer->isValid())
        return;
    // A picture without a usable view box falls back to its default size. If that is empty too,
    // nothing is drawn, which also keeps the division below from dividing by zero.
    QSizeF size = m_renderer->viewBoxF().size();
    if (size.isEmpty())
        size = m_renderer->defaultSize();
    if (size.isEmpty())
        return;
    // Fitted into the view with a margin, then zoomed and panned by the user.
    const QSizeF room = QSizeF(width(), height()) * 0.9;
    // The smaller ratio wins, so the whole picture fits at zoom 1. A 200 x 100 picture in a 400 x
    // 300 view has room for 360 x 270, the ratios are 1.8 and 2.7, and it is drawn at 360 x 180
    // from (20, 60).
    const double fit = std::min(room.width() / size.width(), room.height() / size.height()) * m_zoom;
    const QSizeF drawn = size * fit;
    // The pan is added after scaling, in widget pixels, so zooming leaves the picture's centre
    // where it is.
    const QPointF topLeft
        = QPointF((width() - drawn.width()) / 2.0, (height() - drawn.height()) / 2.0) + m_pan;
    m_renderer->render(&painter, QRectF(topLeft, drawn));
}

void ZVImpositionPagePreview::wheelEvent(QWheelEvent* event)
{
    // Qt reports 120 for one notch of a common wheel, so a notch zooms by 1.15 and two by about
    // 1.32. Finer devices give fractions of a step.
    const double steps = event->angleDelta().y() / 120.0;
    m_zoom = std::clamp(m_zoom * std::pow(1.15, steps), 0.1, 40.0);
    update();
    event->accept();
}

void ZVImpositionPagePreview::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_dragFrom = event->position();
        setCursor(Qt::ClosedHandCursor);
    }
}

void ZVImpositionPagePreview::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_dragFrom)
        return;
    // Adds only the distance since the last event, then moves the starting point along; otherwise
    // earlier distances would be counted again.
    m_pan += event->position() - *m_dragFrom;
    m_dragFrom = event->position();
    update();
}

void ZVImpositionPagePreview::mouseReleaseEvent(QMouseEvent*)
{
    m_dragFrom.reset();
    setCursor(Qt::OpenHandCursor);
}
