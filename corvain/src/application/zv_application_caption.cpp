/*
 * Shows a caption that another component supplies over the event bus. The constructor subscribes
 * and then sends a request; the answer brings a function, which is kept and called again whenever
 * the language may have changed. rebuild() turns its text into a new label, and the label fetches
 * its visible part from elided(), so a resize only refreshes it. Size hint and tooltip work from
 * the whole text, not the cut one.
 */
#include "application/zv_application_caption.h"

#include "core/io/local_event_bus.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_locale/model/zv_locale_model.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_vantle_flux/microtasks.h>
#include <pkg_widgets/display/zv_label.h>
#include <pkg_widgets/display/zv_text.h>

#include <QEvent>
#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVApplicationCaption, "ZVApplicationCaption")

namespace {

constexpr int kHeight = 56;

} // namespace

ZVApplicationCaption::ZVApplicationCaption(
    const QString& componentId, bool centered, bool upperCase, LocalEventBus* bus, QWidget* parent)
    : QWidget(parent)
    , m_componentId(componentId)
    , m_centered(centered)
    , m_upperCase(upperCase)
{
    setObjectName(QStringLiteral("caption_") + componentId);
    setFixedHeight(kHeight);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!bus)
        bus = ServiceRegistry::find<LocalEventBus>();
    // Without a bus there is never a label, which is why the other methods check m_label.
    if (!bus) {
        qCWarning(lcZVApplicationCaption) << "No local event bus: the caption stays empty";
        return;
    }
    // Subscribed before the request is sent, so the answer cannot be missed.
    m_subscription
        = bus->ApplicationEventHandling.OnApplicationCaptionResponse(this, &ZVApplicationCaption::_ON_CaptionResponse);
    // The request goes out in a microtask, by which time the bus may be gone; the QPointer then
    // reads null and nothing is sent.
    QPointer<LocalEventBus> target(bus);
    Microtasks::schedule(this, [target, id = m_componentId] {
        if (target)
            target->ApplicationEventHandling.FireApplicationCaptionRequest(id);
    });
}

ZVApplicationCaption::~ZVApplicationCaption()
{
    m_subscription.cancel();
}

QString ZVApplicationCaption::shownText() const
{
    return m_shownText;
}

void ZVApplicationCaption::_ON_CaptionResponse(const ZVApplicationCaptionResponseEvent& event)
{
    ZVTracerMixin::trace(lcZVApplicationCaption());
    // Answers for other components arrive here too. One without a function is ignored, so an
    // earlier caption stays.
    if (event.componentId != m_componentId || !event.caption)
        return;
    m_caption = event.caption;
    rebuild();
}

void ZVApplicationCaption::rebuild()
{
    if (!m_caption)
        return;
    QString text;
    try {
        // This calls another component's code. A standard exception is logged and leaves the text
        // empty.
        text = m_caption();
    } catch (const std::exception& error) {
        qCCritical(lcZVApplicationCaption) << error.what();
    }
    if (m_upperCase)
        text = text.toUpper();
    // The first label is made even for an empty text; after that an unchanged text keeps its
    // label.
    if (m_label && text == m_shownText)
        return;
    m_shownText = text;
    delete m_label;
    // A caption that does not fit, in a tab or a panel, is cut at its end with an ellipsis, as wide as the room it
    // is given.
    m_label = new ZVLabel([this] { return elided(); }, ViewType::form,
        { .textAlign = m_centered ? Qt::AlignCenter : Qt::AlignLeft | Qt::AlignVCenter, .softWrap = false });
    // The label's own width must not count in the layout, or a long text would keep the caption
    // from shrinking.
    m_label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    static_cast<QHBoxLayout*>(layout())->addWidget(m_label, 1, m_centered ? Qt::Alignment() : Qt::AlignVCenter);
    m_label->setObjectName(QStringLiteral("captionLabel"));
    updateGeometry();
    updateTooltip();
}

QString ZVApplicationCaption::elided() const
{
    // The caption's own font stands in while m_label is still null, as it is while rebuild()
    // constructs the label.
    const ZVText* shown = m_label ? m_label->textWidget() : nullptr;
    return (shown ? shown->fontMetrics() : fontMetrics()).elidedText(m_shownText, Qt::ElideRight, width());
}

QSize ZVApplicationCaption::sizeHint() const
{
    QSize hint = QWidget::sizeHint();
    // The whole text, whatever part of it is shown now.
    if (m_label) {
        const ZVText* shown = m_label->textWidget();
        // One pixel more than the text: 120 wide gives a hint of 121.
        hint.setWidth((shown ? shown->fontMetrics() : fontMetrics()).horizontalAdvance(m_shownText) + 1);
    }
    return hint;
}

QSize ZVApplicationCaption::minimumSizeHint() const
{
    QSize hint = QWidget::minimumSizeHint();
    // Lets a layout squeeze the caption to any width; the ellipsis takes care of the rest.
    hint.setWidth(0);
    return hint;
}

void ZVApplicationCaption::updateTooltip()
{
    // A cut caption reads whole in its tooltip.
    const ZVText* shown = m_label ? m_label->textWidget() : nullptr;
    // A text exactly as wide as the caption fits and gets no tooltip.
    const bool fits = !shown || shown->fontMetrics().horizontalAdvance(m_shownText) <= width();
    setToolTip(fits ? QString() : m_shownText);
}

void ZVApplicationCaption::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (m_label)
        m_label->refresh();
    updateTooltip();
}

bool ZVApplicationCaption::event(QEvent* event)
{
    // The model is looked up through the parents, so a new parent can bring another one.
    if (event->type() == QEvent::ParentChange || event->type() == QEvent::Show) {
        ZVLocaleModel* locale = ZVProvider<ZVLocaleModel>::maybeOf(this);
        // The same model is not connected twice, so one change rebuilds once.
        if (locale != m_localeModel) {
            if (m_localeModel)
                m_localeModel->disconnect(this);
            m_localeModel = locale;
            if (locale)
                connect(locale, &ZVChangeNotifier::changed, this, [this] {
                    // Without a label rebuild() cannot stop at its check for an unchanged text.
                    m_shownText.clear();
                    delete m_label;
                    rebuild();
                });
        }
    }
    return QWidget::event(event);
}

void ZVApplicationCaption::changeEvent(QEvent* event)
{
    // A change of language asks the caption function again.
    if (event->type() == QEvent::LanguageChange)
        rebuild();
    QWidget::changeEvent(event);
}
