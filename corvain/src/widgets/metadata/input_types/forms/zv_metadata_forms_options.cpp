/*
 * Edits the options of combo boxes and stock items as rows, each with its own small metadata
 * container, beside a default value chosen among them. A JsonObjectV2 is a handle, so a row writes
 * straight into the option the form holds and then calls the form back; deepCopy cuts that link
 * where a separate state is needed. The combo-box form keeps its options in m_options, the
 * stock-item form inside the model's settings. Adding and removing queue a rendering, in which
 * renderNow sorts the options and rebuilds the rows.
 */
#include "widgets/metadata/input_types/forms/zv_metadata_forms_options.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/intl/intl.h"
#include "core/models/zv_shared_models.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/circular_buttons/zv_circular_button.h"
#include "widgets/fabs/zv_add_fab.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_card.h"

#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_state_management/zv_provider.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVMetadataFormComboBoxOption, "ZVMetadataFormComboBoxOption")
Q_LOGGING_CATEGORY(lcZVMetadataFormComboBox, "ZVMetadataFormComboBox")
Q_LOGGING_CATEGORY(lcZVMetadataFormStockItem, "ZVMetadataFormStockItem")

using ZVMetadataForms::field;

namespace {

const QString kObjects = QStringLiteral("objects");
const QString kMetadataFormsOptionsDefaultValue = QStringLiteral("defaultValue");
const QString kId = QStringLiteral("id");
// The row's record is active whatever the option says, so that an inactive option can be switched on again; the
// option's own flag is edited under this name.
const QString kOptionActive = QStringLiteral("optionActive");

// The list is new, but the options in it stay the same objects, so rows go on editing what the
// settings hold.
JsonValue optionList(const QList<JsonObjectV2>& options)
{
    auto list = std::make_shared<JsonList>();
    for (const JsonObjectV2& option : options)
        list->append(JsonValue(option));
    return JsonValue(list);
}

} // namespace

namespace ZVMetadataForms {

// Orders by one lower-case text per option: sort key 002 with label Red gives "002.red". Keys
// compare character by character, so "10" comes before "9". An option without a key begins with
// the dot and comes before keys that begin with a digit. The sort is stable, so equal texts keep
// their order.
QList<JsonObjectV2> sortedOptions(QList<JsonObjectV2> options)
{
    const auto sortText = [](const JsonObjectV2& option) {
        const JsonValue sortKey = option[QStringLiteral("sortKey")];
        const QString key = sortKey.isNull() ? QString() : sortKey.textForm();
        return (key + u'.' + Intl::translationFromJsonString(option[QStringLiteral("label")])).toLower();
    };
    std::stable_sort(options.begin(), options.end(),
        [&sortText](const JsonObjectV2& a, const JsonObjectV2& b) { return sortText(a) < sortText(b); });
    return options;
}

// count is the number of options already there. Padded to three digits, 3 giving "003", it sorts
// as text in numeric order up to 999. After a removal the same number can come up again; the label
// then decides the order.
JsonObjectV2 newOption(qsizetype count)
{
    JsonObjectV2 option;
    option.put(QStringLiteral("active"), true);
    option.put(QStringLiteral("sortKey"), QStringLiteral("%1").arg(count, 3, 10, QLatin1Char('0')));
    option.put(kId, ZVUuidFactory::instance().newUuid());
    option.put(QStringLiteral("key"), ZVUuidFactory::instance().newUuid());
    option.put(QStringLiteral("value"), QString());
    return option;
}

// The loop variable is a copied handle, so put reaches the option inside settings. Removal
// compares ids as text, and options without one would match each other and go together. Ids
// already present are kept.
void giveIds(const JsonObjectV2& settings)
{
    for (JsonObjectV2 option : settings.getObjects(kObjects)) {
        if (option[kId].isNull() || option[kId].textForm().isEmpty())
            option.put(kId, ZVUuidFactory::instance().newUuid());
    }
}

} // namespace ZVMetadataForms

// Option row

ZVMetadataFormComboBoxOption::ZVMetadataFormComboBoxOption(JsonObjectV2 option, std::function<void()> onChanged,
    std::function<void()> onRemove, ZVMetadataContainerMode mode, QWidget* parent)
    : QWidget(parent)
    , m_option(std::move(option))
    , m_onChanged(std::move(onChanged))
    , m_records(std::make_unique<RecordStore>())
    , m_definitions(std::make_unique<MetadataDefinitionsStore>(m_records.get()))
{
    // Without a provider around the parent the widths are 150 and 450, and the row passes on 450 -
    // 40 = 410 for the data. The row's own provider is made before the container, so that the
    // container can find it.
    const auto* around = parent ? ZVProvider<ZVFormFieldInfoModel>::maybeOf(parent) : nullptr;
    const double labelWidth = around ? around->labelWidth : 150;
    const double dataWidth = around ? around->dataWidth : 450;
    // The card's border and padding take from the value column.
    new ZVProvider<ZVFormFieldInfoModel>(
        this, [labelWidth, dataWidth](QObject*) { return new ZVFormFieldInfoModel(dataWidth - 40, labelWidth); });

    // The container works on a copy made from JSON text; edits come back to m_option through
    // _ON_ValueChanged. An option with active false becomes a record with active 1 and
    // optionActive false.
    DatabaseObject record = DatabaseObject::fromJsonString(m_option.toString());
    record.put(kOptionActive, ZVMetadataForms::flagOf(m_option[QStringLiteral("active")]));
    record.put(QStringLiteral("active"), 1);
    ZVMetadataContainer::Parameters parameters;
    parameters.entity = record;
    parameters.metadataDefinitionsStore = m_definitions.get();
    parameters.mode = mode;
    parameters.viewtype = ViewType::form;
    parameters.showInactive = true;
    QList<ZVMetadataFormField> fields { field(QStringLiteral("sortKey"), QStringLiteral("TextInput")),
        field(kOptionActive), field(QStringLiteral("label"), QStringLiteral("LocaleTextInput")),
        field(QStringLiteral("value"), QStringLiteral("TextInput")) };
    // Index 1 is the kOptionActive field in the list above; the two must be kept in step when
    // fields are added.
    fields[1].english = QStringLiteral("Active");
    fields[1].dutch = QStringLiteral("Actief");
    parameters.fakeMetadataDefinitions = ZVMetadataForms::definitionsOf(fields);
    QPointer<ZVMetadataFormComboBoxOption> self(this);
    parameters.onValueChanged = [self](IMetadataEditorComponent*, IMetadataEditorState*) {
        if (self)
            self->_ON_ValueChanged();
    };

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 6, 0, 6);
    auto* inner = new QWidget;
    auto* innerLayout = new QVBoxLayout(inner);
    innerLayout->setContentsMargins(8, 8, 8, 8);
    m_container = new ZVMetadataContainer(std::move(parameters), inner);
    innerLayout->addWidget(m_container);
    auto* card = new ZVCard(inner);
    grid->addWidget(card, 0, 0);
    if (mode == ZVMetadataContainerMode::edit) {
        m_remove = new ZVCircularRemoveButton(
            [onRemove = std::move(onRemove)] {
                if (onRemove)
                    onRemove();
            },
            [self] { return self && MelvaneText::of(self).isDutch() ? QStringLiteral("Verwijderen") : QStringLiteral("Remove"); },
            22);
        m_remove->setObjectName(QStringLiteral("removeOption"));
        // The corner shares cell 0, 0 with the card, so the remove button lies over the card's top
        // right. It is added after the card in order to be stacked above it.
        auto* corner = new QWidget;
        auto* cornerLayout = new QHBoxLayout(corner);
        cornerLayout->setContentsMargins(0, 0, 30, 0);
        cornerLayout->addWidget(m_remove);
        grid->addWidget(corner, 0, 0, Qt::AlignTop | Qt::AlignRight);
    }
    // A scrolling form must not squeeze the row's two-line label.
    setMinimumHeight(sizeHint().height());
}

// Left to itself the order would be the reverse: the members, and with them both stores, are
// destroyed before the QWidget base deletes its child widgets.
ZVMetadataFormComboBoxOption::~ZVMetadataFormComboBoxOption()
{
    // The container listens to the private store: it goes first.
    delete m_container;
}

// Writes the container's values into m_option, the very object the form holds. The record's active
// is skipped because the constructor set it to 1; the user's choice is in optionActive, so
// switching that off stores active false.
void ZVMetadataFormComboBoxOption::_ON_ValueChanged()
{
    qCInfo(lcZVMetadataFormComboBoxOption) << "_ON_ValueChanged";
    // A change reported while the container's constructor is still running finds m_container
    // unset.
    if (!m_container)
        return;
    const DatabaseObject data = m_container->state()->fetchData();
    for (const QString& key : data.keys()) {
        if (key == QLatin1String("active"))
            continue;
        if (key == kOptionActive)
            m_option.put(QStringLiteral("active"), ZVMetadataForms::flagOf(data[key]));
        else
            m_option.put(key, data[key]);
    }
    // Called last, so that the form finds the option complete.
    if (m_onChanged)
        m_onChanged();
}

// Shared by the combo-box and stock-item forms

ZVMetadataFormWithOptions::ZVMetadataFormWithOptions(
    QString valueType, const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataForm(key, parameters, parent)
    , m_valueType(std::move(valueType))
{ }

QList<ZVMetadataFormComboBoxOption*> ZVMetadataFormWithOptions::optionRows() const
{
    QList<ZVMetadataFormComboBoxOption*> rows;
    for (const auto& row : m_rows) {
        if (row)
            rows << row;
    }
    return rows;
}

// The rule describes the chosen value, not the options. The default is written only when it has a
// text, so an empty choice leaves the key out.
JsonObjectV2 ZVMetadataFormWithOptions::getInputValidation() const
{
    const JsonObjectV2 s = getSettings();
    JsonObjectV2 rule;
    rule.put(QStringLiteral("type"),
        ZVMetadataForms::flagOf(s[QStringLiteral("emptyAllowed")])
            ? JsonValue::list({ m_valueType, QStringLiteral("null") })
            : JsonValue(m_valueType));
    rule.put(QStringLiteral("additionalProperties"), false);
    const JsonValue value = s[kMetadataFormsOptionsDefaultValue];
    if (!value.isNull() && !value.textForm().isEmpty())
        rule.put(QStringLiteral("default"), value);
    return rule;
}

// The default-value field is itself a ComboBox, and it gets this form's settings with the options
// under "objects", so it offers what is being edited here. The copy keeps it apart from the
// objects the rows write to. Before the model exists it gets empty settings.
JsonObjectV2 ZVMetadataFormWithOptions::defaultValueSettings() const
{
    return m_model ? ZVMetadataForms::deepCopy(getSettings()) : JsonObjectV2();
}

// The refresh and add buttons exist only while editing. m_rowsHost has to be set before renderNow,
// which does nothing without it.
void ZVMetadataFormWithOptions::addRowsBelow(QVBoxLayout* column)
{
    if (isEditing()) {
        auto* line = new QHBoxLayout;
        line->addStretch(1);
        auto* refresh = new ZVRefreshButton({ .onPressed = [this] { _ON_Refresh(); }, .showLabel = true });
        refresh->setObjectName(QStringLiteral("refresh"));
        m_refresh = refresh;
        line->addWidget(refresh);
        line->addStretch(1);
        column->addLayout(line);
    }
    m_rowsHost = new QWidget(this);
    auto* rows = new QVBoxLayout(m_rowsHost);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    column->addWidget(m_rowsHost);
    if (isEditing()) {
        auto* line = new QHBoxLayout;
        auto* add = new ZVAddFab([this] { _ON_AddItem(); });
        add->setObjectName(QStringLiteral("addOption"));
        m_add = add;
        line->addWidget(add);
        line->addStretch(1);
        column->addLayout(line);
    }
    // Rendered directly and not queued, so that the rows exist when this returns.
    renderNow();
}

// Merges all requests made before the event loop runs again into one rendering. The delay matters
// because a remove button inside a row can lead here, and its callback should end before the row
// is taken away. With the form as context object, the call is dropped if the form is destroyed
// first.
void ZVMetadataFormWithOptions::_renderOptions()
{
    if (std::exchange(m_renderQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that a request made during the rendering queues another one.
            m_renderQueued = false;
            renderNow();
        },
        Qt::QueuedConnection);
}

void ZVMetadataFormWithOptions::renderNow()
{
    if (!m_rowsHost)
        return;
    for (const auto& row : std::as_const(m_rows)) {
        if (row) {
            // deleteLater leaves the row alive for a while, so it is hidden and taken out of the
            // layout at once.
            row->hide();
            m_rowsHost->layout()->removeWidget(row);
            row->deleteLater();
        }
    }
    m_rows.clear();
    const QList<JsonObjectV2> sorted = ZVMetadataForms::sortedOptions(options());
    // Stored before the rows are made, so that the order held by the form and the order on screen
    // agree.
    storeSorted(sorted);
    QPointer<ZVMetadataFormWithOptions> self(this);
    for (const JsonObjectV2& option : sorted) {
        // The callbacks hold the form through a guarded pointer. The remove callback also carries
        // the option, whose id picks the entry to take out.
        auto* row = new ZVMetadataFormComboBoxOption(
            option,
            [self] {
                if (self)
                    self->_ON_OptionChanged();
            },
            [self, option] {
                if (self)
                    self->_ON_OptionRemove(option);
            },
            mode(), m_rowsHost);
        m_rowsHost->layout()->addWidget(row);
        // A child added to a parent that is already visible has to be shown explicitly.
        row->show();
        m_rows << row;
    }
}

// Combo box

ZVMetadataFormComboBox::ZVMetadataFormComboBox(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormWithOptions(QStringLiteral("string"), key, parameters, parent)
{
    // Called here and not in the base constructor, where the overrides of this class are not yet
    // in place.
    start();
}

// From here on m_options is the current list and "objects" in the model may lag behind it;
// getSettings puts the current list in.
void ZVMetadataFormComboBox::normalise(JsonObjectV2& copy) const
{
    ZVMetadataForms::giveIds(copy);
    // The rows edit these very objects.
    m_options = copy.getObjects(kObjects);
}

QList<DatabaseObject> ZVMetadataFormComboBox::pseudoDefinitions() const
{
    return ZVMetadataForms::definitionsOf(
        { field(kMetadataFormsOptionsDefaultValue, QStringLiteral("ComboBox"), defaultValueSettings()),
            field(QStringLiteral("emptyAllowed")), field(QStringLiteral("batchEditable")) });
}

// The two copies serve different ends: the first keeps put from changing the model, the second
// separates the result from the objects in m_options, which the rows go on editing.
JsonObjectV2 ZVMetadataFormComboBox::getSettings() const
{
    if (!m_model)
        return {};
    JsonObjectV2 settings = ZVMetadataForms::deepCopy(m_model->settings());
    settings.put(kObjects, optionList(m_options));
    return ZVMetadataForms::deepCopy(settings);
}

// Takes over one changed field. If getValue throws, the settings keep the earlier value and the
// rest still runs. setSettings comes before getInputValidation, which reads the model again.
// m_options is not touched, so the rows need no rendering.
void ZVMetadataFormComboBox::_ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    JsonObjectV2 settings = getSettings();
    const QString name = component ? DatabaseObject(component->metadataDefinition()).name() : QStringLiteral("--");
    try {
        settings.put(name, state ? state->getValue() : JsonValue());
    } catch (const std::exception& error) {
        qCWarning(lcZVMetadataFormComboBox).noquote() << name << error.what();
    }
    m_model->setSettings(settings);
    m_model->setValidation(getInputValidation());
    tellOwner();
}

// Only m_options grows; the model is not written here, since getSettings adds the list when asked.
void ZVMetadataFormComboBox::_ON_AddItem()
{
    qCInfo(lcZVMetadataFormComboBox) << "_ON_AddItem";
    m_options << ZVMetadataForms::newOption(m_options.size());
    _renderOptions();
    tellOwner();
}

// The option is found by its id text, so it need not be the same object as the one in m_options.
// The shorter list goes into the model as well.
void ZVMetadataFormComboBox::_ON_OptionRemove(const JsonObjectV2& option)
{
    const QString id = option[kId].textForm();
    m_options.removeIf([&id](const JsonObjectV2& candidate) { return candidate[kId].textForm() == id; });
    JsonObjectV2 settings = ZVMetadataForms::deepCopy(m_model->settings());
    settings.put(kObjects, optionList(m_options));
    m_model->setSettings(settings);
    _renderOptions();
    tellOwner();
}

// Brings the rows' edits into the model before the container is made anew, because
// defaultValueSettings, which feeds the default-value field its options, reads from there.
void ZVMetadataFormComboBox::_ON_Refresh()
{
    m_model->setSettings(getSettings());
    m_model->setValidation(getInputValidation());
    recreateContainer();
    tellOwner();
}

// The row has already written into its option, so nothing is left to store. No rendering is
// queued, as it would replace the row being typed in; a changed sort key shows its effect at the
// next rendering.
void ZVMetadataFormComboBox::_ON_OptionChanged()
{
    qCInfo(lcZVMetadataFormComboBox) << "_ON_OptionChanged";
    tellOwner();
}

const QLoggingCategory& ZVMetadataFormComboBox::logger() const
{
    return lcZVMetadataFormComboBox();
}

// Stock item

ZVMetadataFormStockItem::ZVMetadataFormStockItem(
    const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent)
    : ZVMetadataFormWithOptions(QStringLiteral("object"), key, parameters, parent)
{
    start();
}

// Unlike the combo box, nothing is kept aside: options() reads the list from the model each time.
void ZVMetadataFormStockItem::normalise(JsonObjectV2& copy) const
{
    ZVMetadataForms::giveIds(copy);
}

QList<DatabaseObject> ZVMetadataFormStockItem::pseudoDefinitions() const
{
    return ZVMetadataForms::definitionsOf(
        { field(kMetadataFormsOptionsDefaultValue, QStringLiteral("ComboBox"), defaultValueSettings()),
            field(QStringLiteral("emptyAllowed")), field(QStringLiteral("batchEditable")),
            field(QStringLiteral("withSteppers")) });
}

QList<JsonObjectV2> ZVMetadataFormStockItem::options() const
{
    return m_model ? m_model->settings().getObjects(kObjects) : QList<JsonObjectV2>();
}

// The temporary is a second handle on the model's settings, so put changes the model without
// setSettings. Callers also pass lists that are not sorted yet; the rendering they queue sorts
// them.
void ZVMetadataFormStockItem::storeSorted(const QList<JsonObjectV2>& sorted)
{
    if (m_model)
        JsonObjectV2(m_model->settings()).put(kObjects, optionList(sorted));
}

// Lays the editors' present values over the model's settings; where both have a key, the editors
// win. Outside edit mode, or before the container exists, the model alone counts.
JsonObjectV2 ZVMetadataFormStockItem::getSettings() const
{
    if (!m_model)
        return {};
    JsonObjectV2 settings = ZVMetadataForms::deepCopy(m_model->settings());
    if (container() && isEditing())
        settings.addAll(JsonObjectV2(JsonValue(container()->state()->fetchData().toMap())));
    return ZVMetadataForms::deepCopy(settings);
}

// The model is set first because getInputValidation reads it. Callers pass the deep copy from
// getSettings, so the options are new objects and the rows, still bound to the old ones, must be
// rendered again.
void ZVMetadataFormStockItem::takeSettings(const JsonObjectV2& settings)
{
    m_model->setSettings(settings);
    m_model->setValidation(getInputValidation());
    showModelSettings();
    if (container())
        container()->state()->doUpdateEditor();
    // The rows edit the options of the new settings.
    _renderOptions();
}

// Each change takes over the whole settings, so it does not matter which component reported it.
void ZVMetadataFormStockItem::_ON_ValueChanged(IMetadataEditorComponent*, IMetadataEditorState*)
{
    takeSettings(getSettings());
    tellOwner();
}

void ZVMetadataFormStockItem::_ON_Refresh()
{
    takeSettings(getSettings());
    tellOwner();
}

// The settings are a handle here and not a deep copy as in getSettings, so the rows keep their
// objects and need no rendering. The default value is read from its editor before the editors are
// updated, so that the latest choice is kept; if reading it throws, the stored one stays.
void ZVMetadataFormStockItem::_ON_OptionChanged()
{
    qCInfo(lcZVMetadataFormStockItem) << "_ON_OptionChanged";
    if (!container())
        return;
    JsonObjectV2 settings(m_model->settings());
    if (IMetadataEditorState* editor = container()->state()->getEditor(kMetadataFormsOptionsDefaultValue)) {
        try {
            settings.put(kMetadataFormsOptionsDefaultValue, editor->getValue());
        } catch (const std::exception& error) {
            qCWarning(lcZVMetadataFormStockItem).noquote() << error.what();
        }
    }
    // The options stay the objects the rows edit; only the default-value choice is made anew.
    m_model->setSettings(settings);
    showModelSettings();
    container()->state()->doUpdateEditor();
    tellOwner();
}

// options() returns a list of its own, so the new entry reaches the model only through
// storeSorted. With two options present, the new one gets sort key "002".
void ZVMetadataFormStockItem::_ON_AddItem()
{
    qCInfo(lcZVMetadataFormStockItem) << "_ON_AddItem";
    QList<JsonObjectV2> list = options();
    list << ZVMetadataForms::newOption(list.size());
    storeSorted(list);
    _renderOptions();
    tellOwner();
}

// Filters a separate list and stores it back; the row itself disappears with the queued rendering.
void ZVMetadataFormStockItem::_ON_OptionRemove(const JsonObjectV2& option)
{
    const QString id = option[kId].textForm();
    QList<JsonObjectV2> list = options();
    list.removeIf([&id](const JsonObjectV2& candidate) { return candidate[kId].textForm() == id; });
    storeSorted(list);
    _renderOptions();
    tellOwner();
}

const QLoggingCategory& ZVMetadataFormStockItem::logger() const
{
    return lcZVMetadataFormStockItem();
}

namespace {

// Evaluated during static initialization for the sake of the registrations; StockItem is
// registered only if the first call returned true.
const bool registeredOptions = ZVMetadataForms::registerFormOf<ZVMetadataFormComboBox>(QStringLiteral("ComboBox"))
    && ZVMetadataForms::registerFormOf<ZVMetadataFormStockItem>(QStringLiteral("StockItem"));

} // namespace
