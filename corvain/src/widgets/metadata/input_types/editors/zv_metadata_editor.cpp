/*
 * Holds the parameters of one field and swaps the widget that shows it. Names, values and flags
 * are read from the entity and the definition at each call, so a redraw picks up whatever the
 * record holds by then. redraw lets the subclass build its content and puts it in place of the old
 * one, while user changes leave through reportChange.
 */
#include "widgets/metadata/input_types/editors/zv_metadata_editor.h"

#include "core/models/zv_shared_models.h"
#include "l10n/melvane_text.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_label.h"

#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVMetadataEditor, "ZVMetadataEditor")

ZVMetadataEditor::ZVMetadataEditor(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(MetadataEditorParameters::fromMap(parameters ? parameters->heldMap() : nullptr))
{
    if (!key.isEmpty())
        setObjectName(key);
    // Absent records are made once, so that a value written into them stays.
    if (!m_parameters.containsKey(QStringLiteral("entity")) || m_parameters[QStringLiteral("entity")].isNull())
        m_parameters.setEntity(DatabaseObject());
    if (!m_parameters.containsKey(QStringLiteral("metadataDefinition"))
        || m_parameters[QStringLiteral("metadataDefinition")].isNull())
        m_parameters.setMetadataDefinition(DatabaseObject());
    // Only the empty layout is made here. _renderGeneric is pure virtual and a subclass's override
    // cannot be reached before this constructor has finished, so the first redraw is left to the
    // subclass.
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
}

QString ZVMetadataEditor::fieldName() const
{
    return MetadataFieldRules::fieldName(metadataDefinition());
}

JsonValue ZVMetadataEditor::storedValue() const
{
    return entity()[fieldName()];
}

QString ZVMetadataEditor::displayText() const
{
    return MetadataFieldRules::valueText(MetadataFieldRules::displayValue(entity(), metadataDefinition()));
}

bool ZVMetadataEditor::_shouldRenderDisabled() const
{
    if (disabled())
        return true;
    // The setting counts only for types that offer it; for others a "readOnly" in the definition
    // has no effect here.
    if (offersReadOnly() && MetadataFieldRules::settingsFlag(metadataDefinition(), QStringLiteral("readOnly")))
        return true;
    // Both the record and the definition must be active; one inactive side is enough to disable
    // the field.
    return !(MetadataFieldRules::isActive(entity()) && MetadataFieldRules::isActive(metadataDefinition()));
}

bool ZVMetadataEditor::emptyAllowed() const
{
    return MetadataFieldRules::settingsFlag(metadataDefinition(), QStringLiteral("emptyAllowed"));
}

QSize ZVMetadataEditor::sizeHint() const
{
    // The form row puts its value 20 pixels into the value column.
    constexpr int valuePadding = 20;
    // The column width comes from the form above this widget, or is 450 without one. That gives
    // 450 - 20 = 430, so content 200 wide asks for 430 and content 500 wide keeps its 500.
    const auto* info = ZVProvider<ZVFormFieldInfoModel>::maybeOf(this);
    const int column = int(info ? info->dataWidth : 450.0) - valuePadding;
    const QSize own = QWidget::sizeHint();
    return { std::max(own.width(), column), own.height() };
}

void ZVMetadataEditor::redraw()
{
    QWidget* next = nullptr;
    try {
        // The new content is built before the old is replaced, so an exception here leaves a "--"
        // label instead of a half-built field.
        next = _renderGeneric();
    } catch (const std::exception& error) {
        qCWarning(logger()).noquote() << fieldName() << error.what();
        next = new ZVLabel([] { return QStringLiteral("--"); }, ViewType::form);
    }
    MetadataComponents::replaceContent(m_layout, m_content, next);
}

QWidget* ZVMetadataEditor::_renderDisabled()
{
    return _renderDisabled(ZVLabelOptions {});
}

QWidget* ZVMetadataEditor::_renderDisabled(ZVLabelOptions options)
{
    options.disabled = true;
    options.hidden = hidden();
    // The text is worked out once and captured by value, so the label does not follow later
    // changes of the record until the next redraw. The subclass's transformation runs first, the
    // empty mark last.
    const QString text = MetadataFieldRules::formatEmpty(_transformValue(displayText()));
    auto* label = new ZVLabel([text] { return text; }, ViewType::form, options);
    label->setObjectName(QStringLiteral("disabledValue"));
    return label;
}

void ZVMetadataEditor::reportChange()
{
    try {
        onValueChanged()(this, this);
    } catch (const std::exception& error) {
        qCWarning(logger()).noquote() << QStringLiteral("onValueChanged of ") + fieldName() << error.what();
    }
}

void ZVMetadataEditor::storeAndRedraw(const JsonValue& value)
{
    // The write goes through a local copy of the record and must come before the redraw, which
    // reads the value back from entity().
    DatabaseObject record = entity();
    record.put(fieldName(), value);
    redraw();
}

const MelvaneText& ZVMetadataEditor::texts() const
{
    return MelvaneText::of(this);
}

const QLoggingCategory& ZVMetadataEditor::logger() const
{
    return lcZVMetadataEditor();
}
