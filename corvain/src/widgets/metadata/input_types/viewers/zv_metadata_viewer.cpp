/*
 * Builds and rebuilds the widget that shows one metadata field. redraw() gets new content from
 * _renderForViewtype and swaps it into the layout, while makeLabel creates the value label and
 * records how it was made. takeParameters compares that record with the new parameters to choose
 * between changing the label's text and a full redraw. The constructor does not draw, because a
 * virtual call there would not reach the subclass.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_widgets/display/zv_label.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVMetadataViewer, "ZVMetadataViewer")

ZVMetadataViewer::ZVMetadataViewer(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(MetadataViewerParameters::fromMap(parameters ? parameters->heldMap() : nullptr))
{
    if (!key.isEmpty())
        setObjectName(key);
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

void ZVMetadataViewer::replaceParameters(const std::optional<JsonObjectV2>& parameters)
{
    m_parameters = MetadataViewerParameters::fromMap(parameters ? parameters->heldMap() : nullptr);
}

bool ZVMetadataViewer::takeParameters(const std::optional<JsonObjectV2>& parameters)
{
    if (!drawsFromParameters())
        return false;
    // The old state must be read before m_parameters is replaced, or the comparison below could
    // not see a change.
    const bool wasHidden = hidden();
    const ViewType before = viewtype();
    m_parameters = MetadataViewerParameters::over(parameters ? parameters->heldMap() : nullptr);
    // Changing the text alone is enough only while the label still exists, was made over
    // shownText() and would be made with the same looks again. A label over a subclass's own text
    // has m_labelShowsValue false and is redrawn.
    if (labelIsTheLook() && m_label && m_labelShowsValue && m_labelDimmed == isDimmed() && wasHidden == hidden()
        && before == viewtype()) {
        const QString text = shownText();
        // The label's callback reads this same shared string, so assigning it and refreshing shows
        // the new text.
        if (text != *m_labelText) {
            *m_labelText = text;
            m_label->refresh();
        }
        return true;
    }
    redraw();
    return true;
}

QString ZVMetadataViewer::fieldName() const
{
    return MetadataFieldRules::fieldName(metadataDefinition());
}

QString ZVMetadataViewer::displayText() const
{
    return MetadataFieldRules::valueText(MetadataFieldRules::displayValue(entity(), metadataDefinition()));
}

bool ZVMetadataViewer::isDimmed() const
{
    return disabled() || !MetadataFieldRules::isActive(entity()) || !MetadataFieldRules::isActive(metadataDefinition());
}

QString ZVMetadataViewer::shownText() const
{
    // The empty check comes after _transformValue, so a subclass can return an empty text for a
    // value it cannot show and get "--".
    return MetadataFieldRules::formatEmpty(_transformValue(displayText()));
}

void ZVMetadataViewer::redraw()
{
    QWidget* next = nullptr;
    try {
        next = _renderForViewtype();
    } catch (const std::exception& error) {
        qCWarning(lcZVMetadataViewer).noquote() << fieldName() << error.what();
        // A look that throws is replaced by a plain "--", so the error goes no further than this
        // field and the old content does not stay on screen.
        next = new ZVLabel([] { return QStringLiteral("--"); }, ViewType::form);
    }
    MetadataComponents::replaceContent(m_layout, m_content, next);
}

QWidget* ZVMetadataViewer::_renderGeneric()
{
    return makeLabel(viewtype(), {});
}

ViewType ZVMetadataViewer::labelViewType(ViewType viewType)
{
    // Viewers have no look of their own in list and order-line view; there they look as in a form.
    return viewType == ViewType::list || viewType == ViewType::orderLine ? ViewType::form : viewType;
}

ZVLabel* ZVMetadataViewer::makeLabel(ViewType viewType, ZVLabelOptions options)
{
    ZVLabel* label = makeLabel(viewType, std::move(options), shownText());
    // The overload called above clears this flag, so it has to be set after the call.
    m_labelShowsValue = true;
    return label;
}

ZVLabel* ZVMetadataViewer::makeLabel(ViewType viewType, ZVLabelOptions options, const QString& text)
{
    // Recorded before the caller's own options.disabled is mixed in, because takeParameters
    // compares it with isDimmed() alone.
    m_labelDimmed = isDimmed();
    options.disabled = options.disabled || m_labelDimmed;
    options.hidden = hidden();
    // Each label gets a string of its own, shared with its callback, so a later text change does
    // not reach an older label.
    m_labelText = std::make_shared<QString>(text);
    m_labelShowsValue = false;
    // Made inside the viewer rather than as a window of its own, whose screen and window data Qt would set up for
    // every cell of a list.
    m_label = new ZVLabel([shown = m_labelText] { return *shown; }, labelViewType(viewType), options, this);
    m_label->setObjectName(QStringLiteral("value"));
    return m_label;
}
