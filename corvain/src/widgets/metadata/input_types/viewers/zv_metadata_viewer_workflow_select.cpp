/*
 * Splits one comma-separated text into a workflow name, shown as the label, and a title, shown as
 * its tooltip. Both parts go through valueLabel(), which every view uses. Only the form view adds
 * a button that runs the workflow, and m_button follows the latest drawing.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_workflow_select.h"

#include "widgets/buttons/zv_workflow_executor_button.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include <QHBoxLayout>

namespace {

const bool zvMetadataViewerWorkflowSelectRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerWorkflowSelect>(QStringLiteral("WorkflowSelect"));

const QString kMetadataViewerWorkflowSelectNoWorkflow = QStringLiteral("--");

} // namespace

ZVMetadataViewerWorkflowSelect::ZVMetadataViewerWorkflowSelect(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
{
    redraw();
}

ZVMetadataViewerWorkflowSelect* ZVMetadataViewerWorkflowSelect::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerWorkflowSelect(key, parameters);
}

bool ZVMetadataViewerWorkflowSelect::readOnly() const
{
    return MetadataFieldRules::settingsFlag(metadataDefinition(), QStringLiteral("readOnly"));
}

// The stored text "print,x,Print invoice" gives "print" here and "Print invoice" in title(); the
// middle part is used by neither.
QString ZVMetadataViewerWorkflowSelect::_transformValue(const QString& value) const
{
    return value.section(u',', 0, 0);
}

QString ZVMetadataViewerWorkflowSelect::title() const
{
    // A text ending in a comma has an empty last part, so the tooltip reads "--".
    return MetadataFieldRules::formatEmpty(displayText().section(u',', -1));
}

ZVLabel* ZVMetadataViewerWorkflowSelect::valueLabel(ViewType viewType)
{
    ZVLabelOptions options;
    // The title is captured as a copy when the label is built, so the tooltip changes only with a
    // new label.
    options.tooltip = [title = title()] { return title; };
    // A read-only definition fades the name; the button keeps its own rule.
    options.disabled = readOnly();
    return makeLabel(viewType, options);
}

QWidget* ZVMetadataViewerWorkflowSelect::_renderForViewtype()
{
    switch (viewtype()) {
    case ViewType::form:
        return _renderAsForm();
    default:
        // The shop and the other listings get the name alone, so that a row keeps its height.
        m_button = nullptr;
        return valueLabel(viewtype());
    }
}

QWidget* ZVMetadataViewerWorkflowSelect::_renderAsForm()
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    // This is the text as shown, so an empty name arrives as "--" and is caught by the comparison
    // below.
    const QString name = value();
    layout->addWidget(valueLabel(ViewType::form), 0, Qt::AlignVCenter);
    // The stretch takes the spare width and pushes the button to the row's far end.
    layout->addStretch(1);
    // "--" names no workflow, so there is nothing to run.
    m_button = new ZVWorkflowExecutorButton(
        name, entity(), metadataDefinition(), disabled() || name == kMetadataViewerWorkflowSelectNoWorkflow, true);
    // The layout makes the row the button's parent; deleting the row deletes the button, and the
    // QPointer m_button then reads null.
    layout->addWidget(m_button, 0, Qt::AlignVCenter);
    return row;
}
