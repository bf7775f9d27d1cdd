/*
 * Lays out and paints rich text through a controller and writes the results, from markup and
 * textflow to line metrics, colours and fonts, back into the element's properties. setUp() creates
 * the controller, leaves a future for the first layout with the canvas and requests a reformat
 * over the event bus; the handler updates the properties and then runs the request's callback.
 * During editing an embedded editor takes the place of the painted text. m_layoutDirty marks the
 * painted layout as stale, and m_updating keeps an update from starting inside another.
 */
#include "pkg_plumetta/elements/plumetta_text.h"

#include "pkg_colors/models/rgb.h"
#include "pkg_core/extensions/double_extension.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/extensions/color_extension.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_plumetta/actions/canvas_actions.h"
#include "pkg_plumetta/events/canvas_events.h"
#include "pkg_plumetta/models/canvas_model.h"
#include "pkg_plumetta/models/element_model.h"
#include "pkg_plumetta/painters/shape_painters.h"
#include "pkg_plumetta/providers/plumetta_interpolation_provider.h"
#include "pkg_rich_text_editor/controllers/zv_rich_text_controller.h"
#include "pkg_rich_text_editor/painters/rich_text_layout.h"
#include "pkg_rich_text_editor/parsers/textflow_reader.h"
#include "pkg_rich_text_editor/widgets/zv_rich_text_editor.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_vantle_flux/microtasks.h"

#include <QGraphicsProxyWidget>
#include <QPainter>
#include <QTimer>

Q_LOGGING_CATEGORY(lcPlumettaText, "PlumettaText")
Q_LOGGING_CATEGORY(lcPlumettaStaticTextUpdater, "PlumettaStaticTextUpdater")

int PlumettaText::reformatDelay = 500;
// Both delays are in milliseconds. This one separates a finished reformat from its callback; the
// other separates the end of editing from the reformat that follows.
int PlumettaText::callbackDelay = 5;

namespace {

const QString kAts = QString(80, QLatin1Char('@'));

// Start and end are taken as left and right whatever the direction of the text. The way back knows
// only left and right, so a stored start becomes left after the first update of the properties.
RichTextAlign toRichTextAlign(TextAlign align)
{
    switch (align) {
    case TextAlign::right:
    case TextAlign::end:
        return RichTextAlign::right;
    case TextAlign::center:
        return RichTextAlign::center;
    case TextAlign::justify:
        return RichTextAlign::justify;
    case TextAlign::left:
    case TextAlign::start:
        break;
    }
    return RichTextAlign::left;
}

TextAlign fromRichTextAlign(RichTextAlign align)
{
    switch (align) {
    case RichTextAlign::right:
        return TextAlign::right;
    case RichTextAlign::center:
        return TextAlign::center;
    case RichTextAlign::justify:
        return TextAlign::justify;
    case RichTextAlign::left:
        break;
    }
    return TextAlign::left;
}

QList<double> rounded(const QList<double>& values)
{
    QList<double> result;
    result.reserve(values.size());
    for (const double value : values)
        result.append(DoubleExtension::toPrecision(value));
    return result;
}

// An empty list becomes a single zero, so the stored metrics have at least one entry even for a
// text without lines.
void orZero(QList<double>& values)
{
    if (values.isEmpty())
        values = { 0.0 };
}

EventBus* busAbove(const QObject* context)
{
    return ZVProvider<PlumettaEventBus>::maybeOf(context);
}

} // namespace

PlumettaStaticTextUpdater::PlumettaStaticTextUpdater(PlumettaText* text, ZVRichTextController* controller)
    : QObject(text)
    , m_text(text)
    , m_controller(controller)
{
    if (EventBus* bus = busAbove(text)) {
        m_subscription.cancel();
        m_subscription = bus->subscribe<UpdateStaticTextByIdAction>(
            this, [this](const UpdateStaticTextByIdAction& action) { _ON_UpdateStaticTextByIdAction(action); });
    }
}

void PlumettaStaticTextUpdater::_ON_UpdateStaticTextByIdAction(const UpdateStaticTextByIdAction& action)
{
    ZVTracerMixin::trace(lcPlumettaStaticTextUpdater(), action.id);
    // The bus delivers the action to every subscribed text, so each one picks out its own by id.
    if (action.id != m_text->id())
        return;
    ElementProperties& p = *m_text->properties();
    // Only clearing an already empty static text is skipped; a repeated text that is not empty is
    // applied again.
    if (action.text == p.textStatic && action.text.isEmpty())
        return;
    const QString old = p.textStatic;
    p.textStatic = action.text;
    // Static text locks the controller. Clearing it unlocks the controller and leaves the old
    // words as ordinary content: after static "A", an empty action shows "A" again, now editable.
    m_controller->setEnabled(action.text.isEmpty());
    m_controller->updateText(action.text.isEmpty() ? old : action.text);
    m_text->update();
    // The panel that shows the text follows it.
    if (ElementModel* model = m_text->model())
        model->notifyListeners();
}

PlumettaText::PlumettaText(ElementModel* model, CanvasModel* canvasModel, QObject* parentObject, QGraphicsItem* parentItem)
    : PlumettaObject(model, canvasModel, parentObject, parentItem)
{
    setUp();
}

PlumettaText::~PlumettaText()
{
    m_reformat.cancel();
    // A layout that never came still ends, so nobody waits for a text that is gone.
    if (m_firstLayout && !m_firstLayout->future().isFinished())
        m_firstLayout->finish();
}

void PlumettaText::setUp()
{
    EventBus* bus = busAbove(this);
    // Shared ownership, because the microtask and the callback below hold the promise as well and
    // may outlive this member.
    m_firstLayout = std::make_shared<QPromise<void>>();
    m_firstLayout->start();
    if (m_canvas)
        m_canvas->textLayouts.insert(id(), m_firstLayout->future());
    m_reformat.cancel();
    if (bus) {
        m_reformat = bus->subscribe<ReformatByIdAction>(
            this, [this](const ReformatByIdAction& action) { _ON_ReformatByIdAction(action); });
    }
    const ElementProperties& p = *m_properties;
    ZVRichTextControllerOptions options;
    // Follows the same rule as the static text updater: the controller is enabled only while there
    // is no static text.
    options.enabled = p.textStatic.isEmpty();
    options.editing = false;
    options.useSpotcolors = true;
    options.usePlumettaFixes = true;
    // A text stored with its textflow alone is read back from it, so that it shows and prints again.
    options.text = p.text.isEmpty() && !p.textPdflib.isEmpty() ? TextflowReader::toMarkup(p.textPdflib) : p.text;
    options.textAlign = toRichTextAlign(p.textAlign);
    if (m_canvas) {
        for (const QString& font : m_canvas->availableFonts())
            options.availableFonts.insert(font);
    }
    options.onFocusChanged = [](ZVRichTextController&) { ZVTracerMixin::trace(lcPlumettaText(), QStringLiteral("_ON_FocusChanged")); };
    options.onInterpolate = [this](const QString& text) { return _ON_Interpolate(text); };
    options.onComputationsFinished = [this] { _ON_UpdateProperties(); };
    options.defaultStyle = RichTextStyle::sized(5.0, 1.2);
    m_controller = new ZVRichTextController(options, this);
    connect(m_controller, &ZVRichTextController::changed, this, [this] {
        // The layout itself waits for the next paint, so several changes in a row cost only one.
        m_layoutDirty = true;
        update();
    });
    m_staticText = new PlumettaStaticTextUpdater(this, m_controller);
    // Without a bus no first reformat is requested, and the future given to the canvas ends only
    // with the destructor.
    if (!bus)
        return;
    // Deferred so that the constructors have finished before the request goes out. It comes back
    // through the subscription made above. The bus is held by a QPointer since it may be gone by
    // then.
    Microtasks::schedule(this, [this, bus = QPointer<EventBus>(bus), done = m_firstLayout] {
        if (!bus)
            return;
        bus->fire(ReformatByIdAction(id(), [done] {
            qCInfo(lcPlumettaText).noquote() << kAts;
            qCInfo(lcPlumettaText) << "Text rendering complete";
            qCInfo(lcPlumettaText).noquote() << kAts;
            // The destructor may finish the same promise, hence the check on both sides.
            if (!done->future().isFinished())
                done->finish();
        }));
    });
}

QRectF PlumettaText::textArea() const
{
    const double inset = m_properties->strokeWidth + m_properties->spacing;
    return contentRect().adjusted(inset, inset, -inset, -inset);
}

// The last baseline decides, not the descenders: with a height of 50, a baseline at 52 overflows
// and one at 48 does not. The zero put in for a missing baseline never counts as overflow at a
// height of zero or more.
bool PlumettaText::isOverflowing() const
{
    const QList<double>& baselines = m_properties->textOffsetsY;
    return !baselines.isEmpty() && baselines.last() > m_properties->size.height();
}

// The glyph stands above the text area, starting at its right edge. It keeps 24 pixels on screen,
// which is 12 units at zoom 2.
QRectF PlumettaText::warningRect() const
{
    const double side = 24 / canvasScale();
    const QRectF area = textArea();
    return QRectF(area.right(), area.top() - side, side, side);
}

QRectF PlumettaText::boundingRect() const
{
    // Only an overflowing text reaches out to its warning glyph, whose size follows the zoom.
    const QRectF box = PlumettaObject::boundingRect();
    return isOverflowing() ? box.united(warningRect()) : box;
}

// Null whenever the text is not being edited, as the proxy exists only from showEditor(true) to
// showEditor(false).
ZVRichTextEditor* PlumettaText::editor() const
{
    return m_proxy ? qobject_cast<ZVRichTextEditor*>(m_proxy->widget()) : nullptr;
}

QString PlumettaText::_ON_Interpolate(const QString& text)
{
    ZVTracerMixin::trace(lcPlumettaText());
    if (const auto* provider = ZVProvider<PlumettaInterpolationProvider>::maybeOf(this))
        return provider->doInterpolate(this, text);
    return text;
}

void PlumettaText::layoutText()
{
    m_layoutDirty = false;
    const QRectF area = textArea();
    m_controller->layoutWidth = area.width();
    const RichTextSpan span = m_controller->buildTextSpan(m_controller->firstStyle());
    // With nothing to lay out the old layout is dropped, and paint() draws the frame alone.
    if (span.isEmpty()) {
        m_layout.reset();
        return;
    }
    m_layout = std::make_unique<RichTextLayout>(
        span, RichTextLayout::Options { m_controller->textAlign(), m_controller->strutStyle, area.width() - 3 });
    // Laying out may change nothing that the controller reports as a change.
    m_layoutDirty = false;
}

void PlumettaText::_ON_UpdateProperties()
{
    // A layout inside this update reports its results here again; they are written once, below.
    if (m_updating)
        return;
    // No return may come between here and the reset further down, or every later update would be
    // turned away.
    m_updating = true;
    // The controller is brought up to date and the text laid out before anything is copied, since
    // the line metrics read below stem from that layout.
    m_controller->forceUpdate();
    layoutText();
    const ZVRichTextController& c = *m_controller;
    qCInfo(lcPlumettaText).noquote() << QString(80, QLatin1Char('-'));
    qCInfo(lcPlumettaText).noquote() << c.textPdflibBuffer;
    ElementProperties& p = *m_properties;
    p.text = c.textBuffer;
    p.textInterpolated = c.textInterpolatedBuffer;
    // The textflow is stored as a list of pieces, cut at each carriage return; setUp() reads the
    // text back from this list when no markup is stored.
    p.textPdflib = c.textPdflibBuffer.split(QLatin1Char('\r'));
    p.textPositions = c.lineStarts;
    p.textAlign = fromRichTextAlign(c.textAlign());
    p.textWidths = rounded(c.lineWidths);
    p.textAscents = rounded(c.lineAscents);
    p.textDescents = rounded(c.lineDescents);
    QList<double> xs;
    QList<double> ys;
    for (const QPointF& origin : c.lineOrigins) {
        xs.append(origin.x());
        ys.append(origin.y());
    }
    p.textOffsetsX = rounded(xs);
    p.textOffsetsY = rounded(ys);
    p.textComputedOffsetTop = c.computedOffsetTop;
    p.textComputedOffsetBottom = c.computedOffsetBottom;
    QStringList colors;
    for (const QColor& color : c.usedColors) {
        const QString hex = ColorExtension::toHtmlHex(color);
        // Colours are compared by their hex form, so two that share it are listed once, in the
        // order of first use.
        if (!colors.contains(hex))
            colors.append(hex);
    }
    p.usedColors = colors;
    p.usedFonts = c.fonts();
    orZero(p.textWidths);
    orZero(p.textAscents);
    orZero(p.textDescents);
    orZero(p.textOffsetsX);
    orZero(p.textOffsetsY);
    m_updating = false;
    // New baselines can turn the overflow on or off, and with it the part of the bounds that holds
    // the warning glyph.
    refreshBounds();
    update();
}

void PlumettaText::_ON_ReformatByIdAction(const ReformatByIdAction& action)
{
    ZVTracerMixin::trace(lcPlumettaText(), action.id);
    if (action.id != id())
        return;
    // The properties are complete before the callback is scheduled, so it can rely on them. The
    // timer belongs to this object; if the text goes first, the callback is not run.
    _ON_UpdateProperties();
    if (action.callback)
        QTimer::singleShot(callbackDelay, this, [callback = action.callback] { callback(); });
}

void PlumettaText::modelChanged()
{
    m_layoutDirty = true;
    // Comes before the placing of the proxy below, because it may create or delete that proxy.
    _handleEditingChanges();
    PlumettaObject::modelChanged();
    if (m_proxy) {
        const QRectF area = textArea();
        m_proxy->setPos(area.topLeft());
        m_proxy->resize(area.size());
    }
}

void PlumettaText::_handleEditingChanges()
{
    if (!m_model)
        return;
    // The controller holds the former state and the model the wanted one, so the work below runs
    // only when editing begins or ends. The old value is kept for the check after the switch.
    const bool wasEditing = m_controller->editing();
    if (wasEditing != m_model->isEditing()) {
        const bool editing = m_model->isEditing();
        m_controller->setEditing(editing);
        const std::optional<QColor> fill = ShapePaint::fillColor(*m_properties);
        // The cursor takes the colour that contrasts most with the fill. With no fill, or a fully
        // transparent one, there is nothing to contrast with and no colour is set.
        if (!fill || *fill == QColor(0, 0, 0, 0))
            m_controller->setCursorColor(std::nullopt);
        else
            m_controller->setCursorColor(RgbExtension::toColor(ColorExtension::toRGB(*fill).mostContrastingColor()));
        // At the end of editing a null controller is sent, so listeners learn that none is being
        // edited any more.
        if (EventBus* bus = busAbove(this))
            bus->fire(TextEditingControllerEvent(editing ? m_controller : nullptr));
        showEditor(editing);
    }
    if (wasEditing && !m_controller->editing()) {
        // What was typed is the element's at once: a save that follows the end of the editing sooner than the
        // reformat below stored the text from before it.
        _ON_UpdateProperties();
        // The later reformat goes over the bus like any other and so passes through
        // _ON_ReformatByIdAction(). The timer is bound to this object and does nothing once the
        // text is gone.
        QTimer::singleShot(reformatDelay, this, [this] {
            if (EventBus* bus = busAbove(this))
                bus->fire(ReformatByIdAction(id(), [] { qCInfo(lcPlumettaText) << "REFORMAT READY"; }));
        });
    }
}

void PlumettaText::showEditor(bool show)
{
    if (!show) {
        // The proxy owns the editor and deletes it too, while the controller is a child of this
        // text and stays. The layout is then marked stale so that the next paint shows what was
        // typed.
        delete m_proxy;
        m_proxy = nullptr;
        m_layoutDirty = true;
        update();
        return;
    }
    if (m_proxy)
        return;
    const QRectF area = textArea();
    auto* editor = new ZVRichTextEditor(m_controller, m_properties->textStatic.isEmpty());
    editor->setAttribute(Qt::WA_TranslucentBackground);
    m_proxy = new QGraphicsProxyWidget(this);
    m_proxy->setWidget(editor);
    m_proxy->setPos(area.topLeft());
    m_proxy->resize(area.size());
    // Both need the focus: the proxy within the scene, the editor within the proxy.
    m_proxy->setFocus();
    editor->setFocus(Qt::OtherFocusReason);
    update();
}

// The lower edge of the text is the last baseline plus its descent: 40 and 3 give 43. If no
// descents are known, value() is asked for index -1 and returns 0.
double PlumettaText::textHeight() const
{
    if (!m_controller || m_controller->lineOrigins.isEmpty())
        return 0;
    return m_controller->lineOrigins.last().y() + m_controller->lineDescents.value(m_controller->lineDescents.size() - 1);
}

void PlumettaText::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setRenderHint(QPainter::TextAntialiasing);
    RectanglePainter(*m_properties).paint(painter, m_properties->size);
    const QRectF area = textArea();
    // While the proxy exists the editor shows the text, and drawing the layout as well would
    // double it.
    if (!m_proxy) {
        if (m_layoutDirty)
            layoutText();
        if (m_layout) {
            const double inset = area.top();
            // With a height of 100, a text of 60 and an inset of 5, 30 units are free: the text
            // starts at 20 for middle and 35 for bottom. A text that is too tall makes this
            // negative, so at a height of 50 middle starts at -5 and the excess is split between
            // both ends.
            const double free = m_properties->size.height() - textHeight() - 2 * inset;
            double top = inset;
            if (m_properties->verticalAlignment == VerticalAlignment::middle)
                top = inset + free / 2;
            else if (m_properties->verticalAlignment == VerticalAlignment::bottom)
                top = inset + free;
            const QPointF origin(area.left(), top);
            m_layout->draw(painter, origin);
            m_layout->drawRaised(painter, origin, true);
        }
    }
    if (isOverflowing()) {
        // The glyph is static, so it is rendered once, shared by all texts and scaled to the
        // rectangle at each drawing.
        static const QImage glyph = ZVIcon::render(ZVIcons::warningDiap, QColor(0xFFDC3545u), 48);
        painter->drawImage(warningRect(), glyph);
    }
}
