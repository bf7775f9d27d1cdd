/*
 * Edits one filter condition: a field with a search box above it, a condition, and a value editor
 * that depends on the field's definition. The working copy m_filter is the state behind the
 * controls; handlers change it first, then redraw the controls where needed, then report through
 * _updateFilter. Reports are debounced, so the host hears of a burst of edits once, with the
 * latest row. Removal skips the delay. Field definitions come from MetadataDefinitionsStore,
 * looked up at each use, and the code copes with its absence.
 */
#include "widgets/filters/zv_list_filter_list_item.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/metadata/metadata_contract.h"
#include "core/providers/melvane_providers.h"
#include "widgets/filters/list_filter_conditions.h"
#include "widgets/filters/list_filter_texts.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/metadata/zv_metadata_container.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_rate_limit/zv_call_debouncer.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/display/zv_label.h>

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Stands for "no field" both as the text of the menu entry and as the data behind it.
const QString placeholderName = QStringLiteral("--");

// Without registered providers or a label function, the definition's plain name is the label.
QString labelOf(const DatabaseObject& definition)
{
    const MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    return providers && providers->labelProvider ? providers->labelProvider(definition) : definition.name();
}

// The box is created without a parent and gets one when the caller adds it to a layout. context
// serves only to find the language.
QWidget* labelledMenu(QWidget* context, const char* english, const char* dutch, QWidget* menu)
{
    auto* box = new QWidget;
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    auto* label = new QLabel(listFilterText(context, english, dutch) + QLatin1Char(':'));
    // Keeps the label from being read as rich text.
    label->setTextFormat(Qt::PlainText);
    row->addWidget(label, 0, Qt::AlignVCenter);
    row->addWidget(menu, 0, Qt::AlignVCenter);
    return box;
}

} // namespace

// m_filter starts as a copy of the given row and takes the edits; m_parameters.filter keeps the
// row as it came in.
ZVListFilterListItem::ZVListFilterListItem(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
    , m_filter(m_parameters.filter)
{
    setObjectName(QStringLiteral("listFilterRow"));
    auto* frame = new QFrame;
    frame->setObjectName(QStringLiteral("listFilterRowFrame"));
    frame->setStyleSheet(QStringLiteral("QFrame#listFilterRowFrame { border: none; border-bottom: 1px solid #CFD8DC; }"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    auto* row = new QHBoxLayout(frame);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(40);

    auto* fieldColumn = new QWidget;
    auto* fieldLayout = new QVBoxLayout(fieldColumn);
    fieldLayout->setContentsMargins(0, 0, 0, 0);
    fieldLayout->setSpacing(6);
    m_search = new ZVListFilterSimple({ .width = 200,
        .showLabel = false,
        .onChange = [this](const ZVListFilteringMixin::RecordFilter& filter) { _ON_ListFilterSimple(filter); },
        .labelProvider = &labelOf });
    fieldLayout->addWidget(m_search);
    m_fieldMenu = new QComboBox;
    m_fieldMenu->setObjectName(QStringLiteral("fieldMenu"));
    m_fieldMenu->setMinimumWidth(180);
    m_fieldMenu->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    // activated fires for a user's choice and not for a change made by code, so filling the menu
    // does not count as an edit.
    connect(m_fieldMenu, &QComboBox::activated, this,
        [this](int index) { _ON_FieldSelectionChanged(m_fieldMenu->itemData(index).toString()); });
    fieldLayout->addWidget(labelledMenu(this, "Field", "Veld", m_fieldMenu));
    // Bottom alignment puts the field menu, condition, value and remove button on one line, with
    // the search box above it.
    row->addWidget(fieldColumn, 0, Qt::AlignBottom);

    m_conditionMenu = new QComboBox;
    m_conditionMenu->setObjectName(QStringLiteral("conditionMenu"));
    m_conditionMenu->addItems(ListFilterConditions::toList());
    connect(m_conditionMenu, &QComboBox::activated, this,
        [this](int index) { _ON_ConditionSelectionChanged(m_conditionMenu->itemText(index)); });
    row->addWidget(labelledMenu(this, "Condition", "Conditie", m_conditionMenu), 0, Qt::AlignBottom);

    auto* valueColumn = new QWidget;
    valueColumn->setObjectName(QStringLiteral("valueColumn"));
    valueColumn->setMinimumWidth(260);
    m_valueColumn = new QHBoxLayout(valueColumn);
    m_valueColumn->setContentsMargins(0, 0, 0, 0);
    row->addWidget(valueColumn, 0, Qt::AlignBottom);
    row->addStretch(1);

    m_remove = new ZVIconButton(ZVIcons::trash, [this] { _ON_Remove(); },
        { .tooltip = [this] { return MelvaneText::of(this).remove(); } });
    m_remove->setObjectName(QStringLiteral("removeRow"));
    row->addWidget(m_remove, 0, Qt::AlignBottom);
    redraw();
}

QList<DatabaseObject> ZVListFilterListItem::fieldEntries() const
{
    // The placeholder comes first and passes through the same search and active test as the
    // definitions, so a search may drop it. rebuildFieldMenu then puts the current entry back.
    DatabaseObject placeholder;
    placeholder.put(QStringLiteral("name"), placeholderName);
    QList<DatabaseObject> entries { placeholder };
    if (const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>())
        entries += store->fetchAll();
    if (m_fieldFilter.first)
        entries = m_fieldFilter.listFilter(entries);
    entries.removeIf([](const DatabaseObject& entry) { return !entry.isActive(); });
    return entries;
}

void ZVListFilterListItem::rebuildFieldMenu()
{
    const QSignalBlocker blocker(m_fieldMenu);
    m_fieldMenu->clear();
    // A missing and an empty field both select the placeholder.
    const QString current = m_filter.field().value_or(QString()).isEmpty() ? placeholderName : *m_filter.field();
    bool shown = false;
    for (const DatabaseObject& entry : fieldEntries()) {
        const QString name = entry.name();
        // Shows the label but stores the name as item data, which is what the selection handler
        // and findData work with.
        m_fieldMenu->addItem(name == placeholderName ? placeholderName : labelOf(entry), name);
        shown = shown || name == current;
    }
    if (!shown) {
        // The row's field stays visible even where the search hides it.
        const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
        // A field whose definition cannot be found appears under its raw name.
        const std::optional<DatabaseObject> definition = store ? store->fetchByName(current) : std::nullopt;
        m_fieldMenu->insertItem(0, definition ? labelOf(*definition) : current, current);
    }
    m_fieldMenu->setCurrentIndex(std::max(0, m_fieldMenu->findData(current)));
}

void ZVListFilterListItem::rebuildValue()
{
    const QString field = m_filter.field().value_or(QString());
    // The same field keeps its editor, so a change of condition does not interrupt typing in the
    // value. Without an editor the definition is looked up again on every call.
    if (m_value && field == m_valueField)
        return;
    // Deleted later, since the call may start in a control that is still handling its event.
    if (m_value)
        m_value->deleteLater();
    m_value = nullptr;
    m_valueField = field;
    MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    std::optional<DatabaseObject> definition = store ? store->fetchByName(field) : std::nullopt;
    // With no definition, as for the placeholder when the store has none of that name, the value
    // column stays empty.
    if (!definition)
        return;
    // The container edits a record, so a temporary one is made that refers to this single
    // definition and holds the value under its name. An empty filter value shows the definition's
    // defaultValue instead.
    DatabaseObject record;
    record.put(QStringLiteral("metadataDefinitions"), JsonValue::list({ JsonValue(definition->recordId()) }));
    const QString value = m_filter.value().textForm();
    record.put(definition->name(),
        value.isEmpty() ? definition->settings()[QStringLiteral("defaultValue")] : JsonValue(value));
    ZVMetadataContainerParameters parameters;
    parameters.entity = record;
    parameters.metadataDefinitionsStore = store;
    parameters.mode = ZVMetadataContainerMode::edit;
    parameters.viewtype = ViewType::list;
    parameters.onValueChanged = [this](IMetadataEditorComponent*, IMetadataEditorState* editor) {
        if (editor)
            _ON_FieldValueChanged(editor->getValue());
    };
    parameters.showLabels = false;
    parameters.withDividers = false;
    parameters.withTabs = false;
    parameters.useVisibilityProvider = true;
    parameters.withTopBorder = true;
    m_value = new ZVMetadataContainer(parameters);
    m_value->setObjectName(QStringLiteral("valueContainer"));
    m_valueColumn->addWidget(m_value);
}

void ZVListFilterListItem::redraw()
{
    rebuildFieldMenu();
    {
        const QSignalBlocker blocker(m_conditionMenu);
        // A condition that is not in the menu gives -1, which leaves the box without a selection.
        m_conditionMenu->setCurrentIndex(m_conditionMenu->findText(m_filter.condition()));
    }
    rebuildValue();
}

QString ZVListFilterListItem::reportKey() const
{
    // The list's key plus the row id gives each row its own delay: edits to one row replace its
    // earlier report and leave other rows' reports waiting.
    return m_parameters.debounceKey + QLatin1Char(':') + m_filter.id();
}

void ZVListFilterListItem::_updateFilter()
{
    if (!m_parameters.onChanged)
        return;
    // Callback and row are copied into the call, so the report carries the row as it was at this
    // edit and does not read this editor when it runs. The guard is passed in by the owner;
    // ZVListFilterList gives itself, which outlives a replaced editor.
    ZVCallDebouncer::instance().debounce(
        reportKey(), reportDelayMs, [onChanged = m_parameters.onChanged, row = m_filter] { onChanged(row); },
        m_parameters.guard);
}

void ZVListFilterListItem::cancelReport()
{
    ZVCallDebouncer::instance().cancel(reportKey());
}

void ZVListFilterListItem::_ON_FieldSelectionChanged(const QString& name)
{
    if (name == m_filter.field().value_or(QString()))
        return;
    m_filter.setField(name.isEmpty() ? placeholderName : name);
    redraw();
    _updateFilter();
}

void ZVListFilterListItem::_ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter)
{
    // A new search clears the row's field, so the menu falls back to the placeholder and the value
    // editor goes. Nothing is reported here: the list learns of it with the next field, condition
    // or value edit, or through takeEdits.
    m_fieldFilter.first = filter;
    m_filter.setField(std::nullopt);
    redraw();
}

void ZVListFilterListItem::_ON_ConditionSelectionChanged(const QString& condition)
{
    if (condition == m_filter.condition())
        return;
    // An empty condition becomes "contains", so the row keeps a usable one.
    m_filter.setCondition(condition.isEmpty() ? ListFilterConditions::contains : condition);
    redraw();
    _updateFilter();
}

void ZVListFilterListItem::_ON_FieldValueChanged(const JsonValue& value)
{
    // An editor that allows empty values answers null for an empty input: the row then holds no value.
    const QString text = value.isNull() ? QString() : value.textForm();
    // Compared as text, so the number 5 and the text "5" count as equal and an editor that repeats
    // its value causes no report.
    if (text == m_filter.value().textForm())
        return;
    // Stored as text and without a redraw, as the editor already shows what was entered.
    m_filter.setValue(JsonValue(text));
    _updateFilter();
}

void ZVListFilterListItem::_ON_Remove()
{
    // Passes the row with its latest edits. A report still waiting is not cancelled; the list
    // drops it if the row's id is gone by then.
    if (m_parameters.onRemove)
        m_parameters.onRemove(m_filter);
}
