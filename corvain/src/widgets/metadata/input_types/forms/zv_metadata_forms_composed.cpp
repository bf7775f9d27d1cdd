/*
 * Provides two settings forms and registers them under their tags at load. The workflow form
 * builds on the shared base: it joins the chosen workflow and the script into one stored default
 * and reports either one when missing. The stock-item form goes its own way, without a form model
 * or change callback: its constructor picks one definition name from the shared store, shows it
 * read-only and hands that name back as the settings.
 */
#include "widgets/metadata/input_types/forms/zv_metadata_forms_composed.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/models/zv_shared_models.h"
#include "core/vo/validation_error.h"
#include "l10n/melvane_text.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_text.h"

#include <QEvent>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVMetadataFormWorkflowSelect, "ZVMetadataFormWorkflowSelect")

using ZVMetadataForms::field;

namespace {

const QString kMetadataFormsComposedDefaultValue = QStringLiteral("defaultValue");
const QString kScript = QStringLiteral("script");

// Null comes out as "--", so isMissingText() covers an unset value and a stored "--" with one
// test.
QString textOrMark(const JsonValue& value)
{
    return value.isNull() ? QStringLiteral("--") : value.textForm();
}

// Blank text counts as missing too: three spaces trim to nothing.
bool isMissingText(const QString& text)
{
    return text.trimmed().isEmpty() || text == QLatin1String("--");
}

} // namespace

ZVMetadataFormWorkflowSelect::ZVMetadataFormWorkflowSelect(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataForm(key, parameters, parent)
{
    // Called here, where the overrides of this class are in place, because start() calls them.
    start();
}

QList<DatabaseObject> ZVMetadataFormWorkflowSelect::pseudoDefinitions() const
{
    // The usual label of this key is "Default value"; here the key holds a workflow, so the label
    // is replaced. The key itself stays, as handBack() and _validate() read it.
    ZVMetadataFormField workflow = field(kMetadataFormsComposedDefaultValue, QStringLiteral("WorkflowSelect"));
    workflow.english = QStringLiteral("Workflow");
    workflow.dutch = QStringLiteral("Workflow");
    return ZVMetadataForms::definitionsOf({ workflow, field(QStringLiteral("readOnly")),
        field(QStringLiteral("batchEditable")), field(QStringLiteral("startOnChildChange")),
        field(kScript, QStringLiteral("TextInput")) });
}

// The default "Intake,old" with script "new" becomes "Intake,new"; with an empty script it becomes
// "Intake". Cutting at the first comma makes a repeated call give the same text, which matters
// because the result goes into the model and can come back through here. Without a workflow
// nothing changes, and a script stays just under its own key.
void ZVMetadataFormWorkflowSelect::handBack(JsonObjectV2& settings) const
{
    const JsonValue stored = settings[kMetadataFormsComposedDefaultValue];
    const QString workflow = stored.isNull() ? QString() : stored.textForm();
    if (workflow.isEmpty())
        return;
    // The stored default may already carry a script: the workflow is the part before the first ",".
    const QString name = workflow.section(u',', 0, 0).trimmed();
    const JsonValue script = settings[kScript];
    const QString scriptText = script.isNull() ? QString() : script.textForm();
    settings.put(kMetadataFormsComposedDefaultValue, scriptText.isEmpty() ? name : name + u',' + scriptText);
}

std::optional<JsonObjectV2> ZVMetadataFormWorkflowSelect::check(const JsonObjectV2& settings, bool dutch) const
{
    return _validate(settings, dutch);
}

// The two keys are tested separately, so settings with neither give two findings. With nothing
// missing the report is empty rather than absent, which lets the base replace the old findings.
JsonObjectV2 ZVMetadataFormWorkflowSelect::_validate(const JsonObjectV2& settings, bool dutch)
{
    ValidationErrors errors;
    if (isMissingText(textOrMark(settings[kMetadataFormsComposedDefaultValue])))
        errors.add(ValidationError(kMetadataFormsComposedDefaultValue,
            dutch ? QStringLiteral("Selecteer eerst iets") : QStringLiteral("Select something first")));
    if (isMissingText(textOrMark(settings[kScript])))
        errors.add(ValidationError(
            kScript, dutch ? QStringLiteral("Eerst iets invullen") : QStringLiteral("Enter something first")));
    return errors.get();
}

JsonObjectV2 ZVMetadataFormWorkflowSelect::getInputValidation() const
{
    // A fixed rule: it does not depend on the settings.
    JsonObjectV2 rule;
    rule.put(QStringLiteral("type"), QStringLiteral("string"));
    rule.put(QStringLiteral("additionalProperties"), false);
    return rule;
}

const QLoggingCategory& ZVMetadataFormWorkflowSelect::logger() const
{
    return lcZVMetadataFormWorkflowSelect();
}

// Stock-item viewer

ZVMetadataFormStockItemViewer::ZVMetadataFormStockItemViewer(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_value(QStringLiteral("--"))
    , m_records(std::make_unique<RecordStore>())
    , m_definitions(std::make_unique<MetadataDefinitionsStore>(m_records.get()))
{
    if (!key.isEmpty())
        setObjectName(key);
    // The parameters supply the two widths; the settings in them are not read.
    const MetadataFormParameters options
        = MetadataFormParameters::fromMap(parameters ? parameters->heldMap() : nullptr);
    // Looked up once, at construction. Without a store, or without a stock-item definition in it,
    // the value stays "--"; later changes to the store do not reach this form.
    if (const auto* store = ServiceRegistry::find<MetadataDefinitionsStore>()) {
        QList<DatabaseObject> stock = store->fetchAllByInputType(QStringLiteral("StockItem"));
        // Stable, so among definitions with equal sort strings the first in the store's order is
        // picked.
        std::stable_sort(stock.begin(), stock.end(),
            [](const DatabaseObject& a, const DatabaseObject& b) { return a.sortString() < b.sortString(); });
        if (!stock.isEmpty())
            m_value = stock.constFirst().name();
    }
    const double labelWidth = options.formLabelWidth();
    const double dataWidth = options.formDataWidth();
    new ZVProvider<ZVFormFieldInfoModel>(
        this, [labelWidth, dataWidth](QObject*) { return new ZVFormFieldInfoModel(dataWidth, labelWidth); });
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_text = new ZVText(ZVMetadataFormWithoutFields::noFieldsText(MelvaneText::of(this).isDutch()));
    m_text->setObjectName(QStringLiteral("noFields"));
    column->addWidget(m_text);
    DatabaseObject record;
    // The record is inactive; showInactive below has the container show it nonetheless.
    record.setActive(0);
    record.put(QStringLiteral("value"), m_value);
    ZVMetadataContainer::Parameters shown;
    shown.entity = record;
    // A store of the form's own, separate from the shared one that was read above.
    shown.metadataDefinitionsStore = m_definitions.get();
    shown.mode = ZVMetadataContainerMode::view;
    shown.viewtype = ViewType::form;
    shown.showInactive = true;
    shown.fakeMetadataDefinitions
        = ZVMetadataForms::definitionsOf({ field(QStringLiteral("value"), QStringLiteral("TextInput")) });
    m_container = new ZVMetadataContainer(std::move(shown), this);
    m_container->setObjectName(QStringLiteral("container"));
    column->addWidget(m_container);
    column->addStretch(1);
}

// The container was given m_definitions, so it goes before the members do; the QWidget base would
// delete it after them.
ZVMetadataFormStockItemViewer::~ZVMetadataFormStockItemViewer()
{
    delete m_container;
}

// Hands back the name picked in the constructor, or "--" when none was found, whatever the
// definition's settings held before.
JsonObjectV2 ZVMetadataFormStockItemViewer::getSettings() const
{
    JsonObjectV2 settings;
    settings.put(QStringLiteral("value"), m_value);
    return settings;
}

JsonObjectV2 ZVMetadataFormStockItemViewer::getInputValidation() const
{
    JsonObjectV2 rule;
    // Null is listed beside text, so a definition without a value fits the rule as well.
    rule.put(QStringLiteral("type"), JsonValue::list({ QStringLiteral("string"), QStringLiteral("null") }));
    return rule;
}

void ZVMetadataFormStockItemViewer::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        m_text->setText(ZVMetadataFormWithoutFields::noFieldsText(MelvaneText::of(this).isDutch()));
    QWidget::changeEvent(event);
}

namespace {

// The initialiser runs when the program loads, which puts the tags in place before forms are asked
// for. The && goes left to right: the second registration runs only if the first returned true.
const bool registeredComposed
    = ZVMetadataForms::registerFormOf<ZVMetadataFormWorkflowSelect>(QStringLiteral("WorkflowSelect"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormStockItemViewer>(QStringLiteral("StockItemViewer"));

} // namespace
