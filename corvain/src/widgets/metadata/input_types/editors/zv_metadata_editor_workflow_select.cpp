#include "widgets/metadata/input_types/editors/zv_metadata_editor_workflow_select.h"

#include "core/flux/record_store.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_melvane_api/api/batch_info.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_widgets/dropdown/zv_dropdown.h"

#include <QHBoxLayout>
#include <QTimer>

namespace {

const bool zvMetadataEditorWorkflowSelectRegistered
    = MetadataComponents::registerEditorOf<ZVMetadataEditorWorkflowSelect>(QStringLiteral("WorkflowSelect"));

const QString kNoWorkflow = QStringLiteral("--");

} // namespace

ZVMetadataEditorWorkflowSelect::ZVMetadataEditorWorkflowSelect(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataEditor(key, parameters, parent)
    , m_workflows { kNoWorkflow }
    , m_workflow(displayText().section(u',', 0, 0))
{
    redraw();
    fetchWorkflowNames();
    // Names asked for in vain while the connection was away are asked again once it is back.
    if (auto* records = ServiceRegistry::find<RecordStore>())
        connect(records, &RecordStore::sessionResumed, this, [this] {
            if (!m_namesRead)
                fetchWorkflowNames();
        });
}

ZVMetadataEditorWorkflowSelect* ZVMetadataEditorWorkflowSelect::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataEditorWorkflowSelect(key, parameters);
}

QString ZVMetadataEditorWorkflowSelect::script() const
{
    try {
        const JsonValue value = metadataDefinition().settings()[QStringLiteral("script")];
        return value.isNull() ? QString() : MetadataFieldRules::valueText(value);
    } catch (const std::exception&) {
        return {};
    }
}

void ZVMetadataEditorWorkflowSelect::fetchWorkflowNames()
{
    try {
        // The answer is dropped with the editor: the continuation is bound to it.
        guarded(this, Melvane::_singleton().BatchInfo().GetWorkflowNames(BatchInfoGetWorkflowNamesParameters()))
            .then([this](const BatchInfoGetWorkflowNamesResult& result) {
                QStringList names = result.workflowNames();
                if (emptyAllowed())
                    names.prepend(kNoWorkflow);
                m_workflows = names;
                m_namesRead = true;
                // A menu opened before the answer offered "--" alone: it opens again with the names. It opens once
                // the closing of the old one has been handled: an answer that comes right after the click would
                // otherwise have the new menu closed with the old one.
                const bool menuOpen = m_dropdown && m_dropdown->isMenuOpen();
                redraw();
                if (menuOpen && m_dropdown) {
                    QTimer::singleShot(0, this, [this] {
                        // Placed below the new face, once the layout has given it its place.
                        if (layout())
                            layout()->activate();
                        if (m_dropdown)
                            m_dropdown->open();
                    });
                }
            })
            .onFailed([] {
                // Without an answer only "--" stays on offer.
            });
    } catch (const std::exception&) {
        // Not connected: only "--" is on offer.
    }
}

QWidget* ZVMetadataEditorWorkflowSelect::_renderGeneric()
{
    m_dropdown = nullptr;
    if (_shouldRenderDisabled())
        return _renderDisabled();
    QList<ZVDropdownOption<QString>> options;
    for (const QString& name : std::as_const(m_workflows)) {
        options.append({ .label = [name] { return name; },
            .value = name,
            .onSelected = [this](const QString& chosen) { choose(chosen); },
            .selected = m_workflow && name == *m_workflow });
    }
    const QString shown = m_workflow ? MetadataFieldRules::formatEmpty(*m_workflow) : kNoWorkflow;
    auto* dropdown = new ZVDropdown<QString>(options, ZVIcons::dropDown, ZVDropdownMode::label,
        { .child = new ZVDropdownSelectedItem([shown] { return shown; }) });
    dropdown->setObjectName(QStringLiteral("workflows"));
    m_dropdown = dropdown;
    // At the start of the value column, as the text inputs are.
    auto* box = new QWidget;
    auto* layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(dropdown);
    layout->addStretch(1);
    return box;
}

void ZVMetadataEditorWorkflowSelect::choose(const QString& name)
{
    m_workflow = name;
    // The choice comes from inside the open menu, which the redraw replaces; it is rebuilt once the menu is done.
    scheduleRedraw();
    reportChange();
}

void ZVMetadataEditorWorkflowSelect::scheduleRedraw()
{
    if (m_redrawScheduled)
        return;
    m_redrawScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_redrawScheduled = false;
        redraw();
    });
}

JsonValue ZVMetadataEditorWorkflowSelect::getValue() const
{
    if (!m_workflow)
        return {};
    QString name = m_workflow->trimmed();
    if (name == QLatin1String("null"))
        name.clear();
    if (emptyAllowed() && name.isEmpty())
        return {};
    // "--" means no workflow: a script after it would make it read as one.
    if (name.isEmpty() || name == kNoWorkflow)
        return name;
    const QString script = this->script();
    return script.isEmpty() ? name : name + u',' + script;
}

void ZVMetadataEditorWorkflowSelect::setValue(const JsonValue& value)
{
    if (value.isNull())
        m_workflow.reset();
    else
        m_workflow = MetadataFieldRules::valueText(value);
    redraw();
}
