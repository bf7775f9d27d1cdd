/*
 * Edits a definition's settings as a small record in an inner metadata container whose field
 * definitions are made up locally. start() copies and normalises the settings, puts them in the
 * model and builds the container over private stores. A change then runs back the other way: the
 * container's values are converted by handBack(), completed with loaded keys that are absent,
 * checked, stored in the model and reported to the owner. Subclasses supply fields, conversions
 * and checks through virtual methods, so they call start(), not the base constructor. Types with
 * nothing to configure get a line of text instead.
 */
#include "widgets/metadata/input_types/forms/zv_metadata_form.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/intl/intl.h"
#include "core/models/zv_shared_models.h"
#include "core/util/text_utilities.h"
#include "core/vo/validation_error.h"
#include "l10n/melvane_text.h"
#include "widgets/metadata/metadata_value_rules.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_debug_container.h"

#include "pkg_state_management/zv_provider.h"
#include "pkg_widgets/display/zv_text.h"

#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>

#include <cmath>

namespace ZVMetadataForms {

QString tagOf(const QString& inputType)
{
    return QStringLiteral("zv-metadata-form-") + camelCaseToDashCase(inputType);
}

ZVMetadataFormField field(const QString& name, const QString& inputType, std::optional<JsonObjectV2> settings)
{
    struct Label
    {
        const char* name;
        const char* english;
        const char* dutch;
    };
    static const Label labels[] = {
        { "defaultValue", "Default value", "Standaard waarde" },
        { "batchEditable", "Batch-editable", "Meervoudig bewerkbaar" },
        { "emptyAllowed", "Empty allowed", "Leeg is toegestaan" },
        { "downloadAllowed", "Download allowed", "Download toegestaan" },
        { "useAsItemThumbnail", "Use as item thumbnail", "Gebruik als item minituur-weergave" },
        { "readOnly", "Read-only", "Alleen lezen" },
        { "minimumLength", "Minimum length", "Minimum lengte" },
        { "maximumLength", "Maximum length", "Maximum lengte" },
        { "pattern", "Pattern", "Patroon" },
        { "query", "Query", "Zoekopdracht" },
        { "minimumValue", "Minimum value", "Minimum waarde" },
        { "maximumValue", "Maximum value", "Maximum waarde" },
        { "exclusiveMinimumValue", "Value larger than the minimum", "Waarde groter dan het minimum" },
        { "exclusiveMaximumValue", "Value smaller than the maximum", "Waarde kleiner dan het maximum" },
        { "withSteppers", "With steppers", "Met steppers" },
        { "roundToHalves", "Round to halves (0.0, 0.5)", "Afronden op halve waardes (0.0, 0.5)" },
        { "startOnChildChange", "Start when a child changes (when appropriate)",
            "Start wanneer een genest element veranderd (wanneer geschikt)" },
        { "script", "Script", "Script" },
        { "value", "Value", "Waarde" },
        { "sortKey", "Sort key", "Sorteersleutel" },
        { "active", "Active", "Actief" },
        { "label", "Label", "Label" },
    };
    // The key itself serves as both labels until the table has a match, so a key outside the table
    // still gets a labelled field.
    ZVMetadataFormField made { name, inputType, name, name, std::move(settings) };
    for (const Label& label : labels) {
        if (name == QLatin1String(label.name)) {
            made.english = QString::fromUtf8(label.english);
            made.dutch = QString::fromUtf8(label.dutch);
        }
    }
    return made;
}

QList<DatabaseObject> definitionsOf(const QList<ZVMetadataFormField>& fields, const QList<int>& positions)
{
    QList<DatabaseObject> definitions;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const ZVMetadataFormField& field = fields.at(i);
        // The positions may be fewer than the fields: with positions {3} and two fields, the first
        // gets "Z03" and "#0:3", and the second falls back to its own place, "Z02" and "#0:2".
        const int position = i < positions.size() ? positions.at(i) : int(i + 1);
        DatabaseObject definition;
        definition.setActive(1);
        // The zero padding makes text order equal number order up to 99: "Z02" comes before "Z10".
        definition.setSortKey(QStringLiteral("Z%1").arg(position, 2, 10, QLatin1Char('0')));
        definition.setRecordId(QStringLiteral("#0:%1").arg(position));
        definition.setName(field.name);
        definition.setInputType(field.inputType);
        definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(field.english, field.dutch)));
        if (field.settings)
            definition.put(QStringLiteral("settings"), JsonValue(*field.settings));
        definitions << definition;
    }
    return definitions;
}

JsonObjectV2 deepCopy(const JsonObjectV2& object)
{
    return JsonObjectV2::fromJsonString(object.toString());
}

JsonObjectV2 finding(const QString& key, const QString& message)
{
    return ValidationError(key, message);
}

QString realText(double value)
{
    return JsonObjectV2::realToText(value);
}

qint64 wholeOf(const JsonValue& value)
{
    if (value.isInteger())
        return value.toInteger();
    // The whole text has to be an integer: " 12 " gives 12, while "2.5" does not parse and gives
    // 0.
    bool ok = false;
    const qint64 whole = value.textForm().trimmed().toLongLong(&ok);
    return ok ? whole : 0;
}

double decimalOf(const JsonValue& value)
{
    if (value.isNumber())
        return value.toDouble();
    bool ok = false;
    const double real = value.textForm().trimmed().toDouble(&ok);
    return ok && std::isfinite(real) ? real : 0.0;
}

bool flagOf(const JsonValue& value)
{
    return value.isBool() && value.toBool();
}

} // namespace ZVMetadataForms

namespace {

// Without debug the column stays untouched and the list is empty. Otherwise two containers go in,
// 10 pixels apart, and the column's widget comes to own them.
QList<QWidget*> addDebugPanels(QVBoxLayout* column, bool debug)
{
    QList<QWidget*> panels;
    if (!debug)
        return panels;
    panels << new ZVDebugContainer;
    column->addWidget(panels.last());
    column->addSpacing(10);
    panels << new ZVDebugContainer;
    column->addWidget(panels.last());
    return panels;
}

} // namespace

// m_mode is read from m_parameters, so m_parameters has to stay declared before it in the class.
// The fields are not built here, because virtual calls from this constructor would not reach the
// subclass.
ZVMetadataForm::ZVMetadataForm(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(MetadataFormParameters::fromMap(parameters ? parameters->heldMap() : nullptr))
    , m_mode(m_parameters.mode())
{
    if (!key.isEmpty())
        setObjectName(key);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    const double labelWidth = m_parameters.formLabelWidth();
    const double dataWidth = m_parameters.formDataWidth();
    new ZVProvider<ZVFormFieldInfoModel>(
        this, [labelWidth, dataWidth](QObject*) { return new ZVFormFieldInfoModel(dataWidth, labelWidth); });
}

// Left to the QWidget base, the container would be destroyed after the members, with the stores
// already gone. The model exists only after start(), hence the test.
ZVMetadataForm::~ZVMetadataForm()
{
    // The container listens to the private stores: it goes before them.
    delete m_container;
    if (m_model)
        m_model->dispose();
}

MetadataFormValueChanged ZVMetadataForm::onValueChanged() const
{
    const MetadataFormValueChanged callback = m_parameters.onValueChanged();
    return callback ? callback : [](IMetadataFormComponent*, IMetadataFormState*) {};
}

QList<QWidget*> ZVMetadataForm::debugPanels() const
{
    return m_debugPanels;
}

// No value means that the form has no checks; an empty object means that the checks found nothing.
// _ON_ValueChanged() tells the two apart: the first leaves the report alone, the second replaces
// it with an empty one.
std::optional<JsonObjectV2> ZVMetadataForm::check(const JsonObjectV2&, bool) const
{
    return std::nullopt;
}

void ZVMetadataForm::start()
{
    // The settings are copied so that normalise() can change them without reaching the object in
    // the parameters.
    JsonObjectV2 copy = ZVMetadataForms::deepCopy(m_parameters.settings());
    normalise(copy);
    // Taken after normalise(), so keys carried over later have their normalised form. It is a
    // separate copy because the model keeps the object it is given.
    m_loaded = ZVMetadataForms::deepCopy(copy);
    m_model = new ZVMetadataFormModel(this);
    new ZVProvider<ZVMetadataFormModel>(this, [this](QObject*) { return m_model; }, false);
    m_model->setSettings(copy);
    // Comes after setSettings() because a subclass may derive its validation from the model. With
    // no container yet, collected() reads the model too.
    m_model->setValidation(getInputValidation());
    // Checked before the container is built, so containerParameters() can pass the findings along
    // and they are there from the start.
    if (const std::optional<JsonObjectV2> report = check(copy, isDutch()))
        m_validationReport = *report;
    m_records = std::make_unique<RecordStore>();
    m_definitions = std::make_unique<MetadataDefinitionsStore>(m_records.get());
    m_containerHost = new QWidget(this);
    auto* hostLayout = new QVBoxLayout(m_containerHost);
    hostLayout->setContentsMargins(0, 0, 0, 0);
    m_column->addWidget(m_containerHost);
    m_container = new ZVMetadataContainer(containerParameters(), m_containerHost);
    m_container->setObjectName(QStringLiteral("container"));
    hostLayout->addWidget(m_container);
    addRowsBelow(m_column);
    m_debugPanels = addDebugPanels(m_column, m_parameters.debug());
    // The stretch goes last to keep the rows at the top when the form is taller than they are.
    m_column->addStretch(1);
}

DatabaseObject ZVMetadataForm::settingsRecord() const
{
    DatabaseObject record = DatabaseObject::fromMap(JsonObjectV2(JsonValue(m_model->settings())));
    // Put after the settings are in, so 1 replaces an "active" value among them.
    record.put(QStringLiteral("active"), 1);
    return record;
}

ZVMetadataContainer::Parameters ZVMetadataForm::containerParameters() const
{
    ZVMetadataContainer::Parameters parameters;
    parameters.entity = settingsRecord();
    parameters.metadataDefinitionsStore = m_definitions.get();
    parameters.mode = m_mode;
    parameters.viewtype = ViewType::form;
    parameters.fakeMetadataDefinitions = pseudoDefinitions();
    parameters.showInactive = true;
    parameters.showSystemFields = true;
    if (m_validationReport.isNotEmpty())
        parameters.validationReport = m_validationReport;
    // The guarded pointer makes a late callback do nothing once the form is gone.
    QPointer<ZVMetadataForm> self(const_cast<ZVMetadataForm*>(this));
    parameters.onValueChanged = [self](IMetadataEditorComponent* component, IMetadataEditorState* state) {
        if (self)
            self->_ON_ValueChanged(component, state);
    };
    // Asked again for each container built, as in recreateContainer(). The earlier container has
    // taken over the rows it got, so a subclass cannot count on being asked once.
    parameters.suffixItems = const_cast<ZVMetadataForm*>(this)->suffixItems();
    return parameters;
}

void ZVMetadataForm::showModelSettings()
{
    if (!m_container)
        return;
    // Starts from the container's present parameters, so its callback, mode, store and suffix rows
    // stay; just the record and the field definitions are replaced.
    ZVMetadataContainer::Parameters parameters = m_container->parameters();
    parameters.entity = settingsRecord();
    parameters.fakeMetadataDefinitions = pseudoDefinitions();
    m_container->setParameters(std::move(parameters));
}

void ZVMetadataForm::recreateContainer()
{
    ZVMetadataContainer* old = m_container;
    m_container = new ZVMetadataContainer(containerParameters(), m_containerHost);
    m_container->setObjectName(QStringLiteral("container"));
    if (old) {
        old->hide();
        m_containerHost->layout()->removeWidget(old);
        // Deletion waits for the event loop, so this can be called from one of the old container's
        // own callbacks.
        old->deleteLater();
    }
    m_containerHost->layout()->addWidget(m_container);
    m_container->show();
}

JsonObjectV2 ZVMetadataForm::collected() const
{
    // In edit mode the container is the source, since its fields can be ahead of the model.
    // _ON_ValueChanged() relies on this to get the new values.
    if (m_container && isEditing())
        return JsonObjectV2(JsonValue(m_container->state()->fetchData().toMap()));
    // Not shown yet, or shown read-only: what the form holds.
    JsonObjectV2 held;
    held.put(QStringLiteral("active"), 1);
    if (m_model)
        held.addAll(ZVMetadataForms::deepCopy(m_model->settings()));
    return held;
}

// Loaded {"a": 1, "b": 2} with {"a": 5} collected gives {"a": 5, "b": 2}. The test is for the key
// alone, so a key that handBack() removes also returns with its loaded value.
void ZVMetadataForm::carryUnshownKeys(JsonObjectV2& settings) const
{
    for (const QString& key : m_loaded.keys()) {
        if (!settings.containsKey(key))
            settings.put(key, m_loaded[key]);
    }
}

// handBack() runs before the carry-over and so does not see the carried keys. The final copy keeps
// callers from changing objects that the model may share.
JsonObjectV2 ZVMetadataForm::getSettings() const
{
    JsonObjectV2 settings = collected();
    handBack(settings);
    carryUnshownKeys(settings);
    return ZVMetadataForms::deepCopy(settings);
}

void ZVMetadataForm::_ON_ValueChanged(IMetadataEditorComponent*, IMetadataEditorState*)
{
    const JsonObjectV2 settings = getSettings();
    const std::optional<JsonObjectV2> report = check(settings, isDutch());
    if (report) {
        m_validationReport = *report;
        qCInfo(logger()).noquote() << report->toString();
    }
    // The model gets the handed-back form of the settings, not the raw field values. It is updated
    // before the owner is told, so an owner that reads the model in its callback meets the new
    // state.
    m_model->setSettings(settings);
    m_model->setValidation(getInputValidation());
    if (report)
        showReport(*report);
    // Findings do not hold the change back: the owner is told either way.
    tellOwner();
}

// Refreshes the findings alone. Model and owner are left out, so it suits events that do not alter
// the settings, such as a language switch.
void ZVMetadataForm::runCheck(const JsonObjectV2& settings)
{
    if (const std::optional<JsonObjectV2> report = check(settings, isDutch()))
        showReport(*report);
}

void ZVMetadataForm::showReport(const JsonObjectV2& report)
{
    // Kept even without a container: containerParameters() hands it to the next one built.
    m_validationReport = report;
    if (!m_container)
        return;
    ZVMetadataContainer::Parameters parameters = m_container->parameters();
    // An empty report becomes no report in the parameters, so earlier findings are not passed on;
    // the container's state gets the empty object itself.
    parameters.validationReport
        = report.isNotEmpty() ? std::optional<JsonObjectV2>(report) : std::optional<JsonObjectV2>();
    m_container->setParameters(std::move(parameters));
    m_container->state()->doUpdateValidationReport(report);
}

void ZVMetadataForm::tellOwner()
{
    // An error thrown by the owner's callback is logged here and does not unwind into the
    // container that reported the change.
    try {
        onValueChanged()(this, this);
    } catch (const std::exception& error) {
        qCWarning(logger()).noquote() << QStringLiteral("onValueChanged: ") << error.what();
    }
}

bool ZVMetadataForm::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

// Without a model, before start(), there are no settings to check and the event just goes to the
// base class.
void ZVMetadataForm::changeEvent(QEvent* event)
{
    // The messages follow the language; what the user typed stays.
    if (event->type() == QEvent::LanguageChange && m_model)
        runCheck(getSettings());
    QWidget::changeEvent(event);
}

// Forms without fields

ZVMetadataFormWithoutFields::ZVMetadataFormWithoutFields(
    const QString& key, const std::optional<JsonObjectV2>& parameters, JsonObjectV2 validation, QWidget* parent)
    : QWidget(parent)
    , m_validation(std::move(validation))
{
    if (!key.isEmpty())
        setObjectName(key);
    const MetadataFormParameters options
        = MetadataFormParameters::fromMap(parameters ? parameters->heldMap() : nullptr);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    m_text = new ZVText(noFieldsText(MelvaneText::of(this).isDutch()));
    m_text->setObjectName(QStringLiteral("noFields"));
    column->addWidget(m_text);
    // The returned panels need no keeping: the layout gives them to this widget, which deletes
    // them as its children.
    addDebugPanels(column, options.debug());
    column->addStretch(1);
}

QString ZVMetadataFormWithoutFields::noFieldsText(bool dutch)
{
    return dutch ? QStringLiteral("Dit invoer type heeft geen configureerbare velden.")
                 : QStringLiteral("This input type has no configurable fields.");
}

void ZVMetadataFormWithoutFields::changeEvent(QEvent* event)
{
    // The text is set once in the constructor and does not follow the language by itself, so it is
    // set again here.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        m_text->setText(noFieldsText(MelvaneText::of(this).isDutch()));
    QWidget::changeEvent(event);
}
