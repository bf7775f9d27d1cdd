/*
 * Shows the settings of an import definition in one metadata container, with field definitions
 * made in code. Each edit enters through _ON_ValueChanged, which notes the field name, tells the
 * owner through onEdited and then looks whether "active" has flipped. A flip copies the form's
 * values into the record and queues build(), because the disabled fields are decided there and the
 * new container is filled from the record.
 */
#include "base/slideouts/widgets/zv_import_definition_metadata.h"

#include "base/slideouts/widgets/zv_import_definition_document.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/intl/intl.h"
#include "core/metadata/metadata_contract.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QLoggingCategory>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVImportDefinitionMetadata, "ZVImportDefinitionMetadata")

namespace {

JsonValue labelValue(const QString& english, const QString& dutch)
{
    return JsonValue(Intl::getLabelObject(english, dutch));
}

// The English text is a JsonValue so that an option can go without one: both record types pass a
// null and give just the Dutch text.
JsonValue optionValue(const QString& sortKey, const JsonValue& english, const QString& dutch, const QString& value)
{
    JsonObjectV2 text;
    text.put(QStringLiteral("nl_NL"), dutch);
    text.put(QStringLiteral("en_US"), english);
    JsonObjectV2 o;
    o.put(QStringLiteral("sortKey"), sortKey);
    o.put(QStringLiteral("active"), true);
    o.put(QStringLiteral("label"), JsonValue(text));
    o.put(QStringLiteral("value"), value);
    o.put(QStringLiteral("selected"), false);
    o.put(QStringLiteral("key"), QString());
    return JsonValue(o);
}

// The index has to be unique among the definitions, since both the sort key and the "@rid" are
// made from it.
DatabaseObject definition(int index, const QString& name, const QString& inputType, const QString& english,
    const QString& dutch, const QString& helpEnglish, const QString& helpDutch)
{
    DatabaseObject d;
    d.put(QStringLiteral("active"), 1);
    d.put(QStringLiteral("name"), name);
    d.put(QStringLiteral("inputType"), inputType);
    // Two digits keep text order equal to number order: 3 gives Z03 and 12 gives Z12, where an
    // unpadded Z12 would sort before Z3. Indexes 1 and 2 give z01 and z02, which lead the list
    // only in a comparison that ignores case.
    d.put(QStringLiteral("sortKey"), (index <= 2 ? QStringLiteral("z%1") : QStringLiteral("Z%1")).arg(index, 2, 10, QLatin1Char('0')));
    d.put(QStringLiteral("@rid"), QStringLiteral("#0:%1").arg(index));
    d.put(QStringLiteral("label"), labelValue(english, dutch));
    d.put(QStringLiteral("help"), labelValue(helpEnglish, helpDutch));
    return d;
}

// Adds the settings of a choice list to a definition in place, so definition() has to run first.
// The default is an option's value, not its label: "nothing" is the option labelled "Just update".
void makeChoice(DatabaseObject& d, const QString& defaultValue, const QList<JsonValue>& options)
{
    auto list = std::make_shared<JsonList>();
    for (const JsonValue& o : options)
        list->append(o);
    JsonObjectV2 settings;
    settings.put(QStringLiteral("batchEditable"), true);
    settings.put(QStringLiteral("emptyAllowed"), false);
    settings.put(QStringLiteral("defaultValue"), defaultValue);
    settings.put(QStringLiteral("objects"), JsonValue(list));
    JsonObjectV2 validation;
    validation.put(QStringLiteral("type"), QStringLiteral("string"));
    validation.put(QStringLiteral("additionalProperties"), false);
    d.put(QStringLiteral("@class"), QStringLiteral("MetadataDefinition"));
    d.put(QStringLiteral("valueType"), QStringLiteral("String"));
    d.put(QStringLiteral("inputValidation"), JsonValue(validation));
    d.put(QStringLiteral("userGroups"), JsonValue(std::make_shared<JsonList>()));
    d.put(QStringLiteral("private"), false);
    d.put(QStringLiteral("excludeFromCumulatives"), false);
    d.put(QStringLiteral("@type"), QStringLiteral("d"));
    d.put(QStringLiteral("@version"), 5);
    d.put(QStringLiteral("_persistTime"), qint64(1650000000000));
    d.put(QStringLiteral("@fieldTypes"), QStringLiteral("_persistTime=l,userGroups=n,customer=x"));
    d.put(QStringLiteral("settings"), JsonValue(settings));
}

// Writes the same "settings" entry as makeChoice(), as a new object, so using both on one
// definition would leave just the settings of the later call.
void bounds(DatabaseObject& d, int minimum, int maximum)
{
    JsonObjectV2 settings;
    settings.put(QStringLiteral("minimumValue"), minimum);
    settings.put(QStringLiteral("maximumValue"), maximum);
    d.put(QStringLiteral("settings"), JsonValue(settings));
}

} // namespace

// The first five definitions are named locals because makeChoice() or bounds() still has to add
// settings to them; the check boxes need none and are made in the returned list itself. The names
// are the keys of the values on the record, so renaming one here cuts its field off from the
// stored value.
QList<DatabaseObject> ZVImportDefinitionMetadata::settingDefinitions()
{
    const QString combo = QStringLiteral("ComboBox");
    const QString integer = QStringLiteral("IntegerInput");
    const QString check = QStringLiteral("CheckBox");
    DatabaseObject targetclass = definition(1, QStringLiteral("targetclass"), combo, QStringLiteral("Record type"),
        QStringLiteral("Record type"), QStringLiteral("This defines the database record type"),
        QStringLiteral("Kies het type voor de database records"));
    makeChoice(targetclass, QStringLiteral("File"),
        { optionValue(QStringLiteral("0"), JsonValue(), QStringLiteral("File"), QStringLiteral("File")),
            optionValue(QStringLiteral("1"), JsonValue(), QStringLiteral("Folder"), QStringLiteral("Folder")) });
    DatabaseObject existing = definition(2, QStringLiteral("existing"), combo, QStringLiteral("Existing records"),
        QStringLiteral("Bestaande records"), QStringLiteral("What to do with existing records"),
        QStringLiteral("Wat te doen met bestaande database records"));
    makeChoice(existing, QStringLiteral("nothing"),
        { optionValue(QStringLiteral("0"), JsonValue(QStringLiteral("Make inactive")), QStringLiteral("Maak inactief"),
              QStringLiteral("inactive")),
            optionValue(QStringLiteral("1"), JsonValue(QStringLiteral("Delete")), QStringLiteral("Verwijderen"),
                QStringLiteral("delete")),
            optionValue(QStringLiteral("6"), JsonValue(QStringLiteral("Just update")), QStringLiteral("Updaten"),
                QStringLiteral("nothing")) });
    DatabaseObject sheetindex = definition(3, QStringLiteral("sheetindex"), integer, QStringLiteral("Sheet index"),
        QStringLiteral("Tab-blad index"), QStringLiteral("Which sheet to import. Use '-1' for all sheets"),
        QStringLiteral("Welke sheet te importeren. Gebruik `-1` voor alle sheets"));
    // The lower limit is -1 instead of 0 because -1 is a valid entry here, meaning all sheets.
    bounds(sheetindex, -1, 99);
    DatabaseObject headerrow = definition(4, QStringLiteral("headerrow"), integer, QStringLiteral("Header row"),
        QStringLiteral("Kopregel"), QStringLiteral("Table row with column names (zero-based)"),
        QStringLiteral("Tabel-rij waarin de kolom titels staan (zero-based)"));
    bounds(headerrow, 0, 99);
    DatabaseObject startrow = definition(5, QStringLiteral("startrow"), integer, QStringLiteral("Data start-row"),
        QStringLiteral("Data start-rij"), QStringLiteral("Table row where data starts (zero-based)"),
        QStringLiteral("Tabel-rij van de eerste data regel (zero-based)"));
    bounds(startrow, 0, 99);
    return { targetclass, existing, sheetindex, headerrow, startrow,
        definition(6, QStringLiteral("hasheader"), check, QStringLiteral("Has header"),
            QStringLiteral("Heeft kolom koppen"),
            QStringLiteral("Set to `true` when there are valid column headers, or `false` when you pick columns by "
                           "using the `fieldindex`"),
            QStringLiteral("Zet op `true` indien er een valide tabel-rij beschikbaar is, of op `false` wanneer elk "
                           "veld via `fieldindex` aangesproken gaat worden")),
        definition(7, QStringLiteral("needsparentid"), check, QStringLiteral("Record type needs a parent id"),
            QStringLiteral("Record type heeft parent-id nodig"),
            QStringLiteral("Does the chosen database record type need a parent-child relation id"),
            QStringLiteral("Geeft aan dat de te importeren data een `parent-child` relatie heeft. Dit `id` wordt "
                           "meegegeven in de parameters van de `SpreadSheetImporter` verticle")),
        definition(8, QStringLiteral("update"), check, QStringLiteral("Update"), QStringLiteral("Bijwerken"),
            QStringLiteral("Update existing records with new data"),
            QStringLiteral("Vul eventueel bestaande records aan met nieuwe data")),
        definition(9, QStringLiteral("newonly"), check, QStringLiteral("Only new records"),
            QStringLiteral("Alleen nieuwe records"),
            QStringLiteral("Skip existing records (with the same name) when `true`. When `false` existing records "
                           "will be overwritten and new records will be created (unless `existingonly` is set to "
                           "`true`)"),
            QStringLiteral("Sla bestaande records (met dezelfde naam) over indien `true`. Bij `false` worden "
                           "bestaande records overschreven en nieuwe aangemaakt (tenzij `existingonly` is `true`)")),
        definition(10, QStringLiteral("existingonly"), check, QStringLiteral("Only existing records"),
            QStringLiteral("Alleen bestaande records"),
            QStringLiteral("Only update existing records and do not create new records when set to `true`"),
            QStringLiteral("Bewerk alleen bestaande records, en maak geen nieuwe indien `true`")),
        definition(11, QStringLiteral("transactions"), check, QStringLiteral("Use database transactions"),
            QStringLiteral("Gebruik database transacties"),
            QStringLiteral("Wrap the entire import in a single database transacttion (`true`), or do not use "
                           "transactions at all (`false`)"),
            QStringLiteral("Wrap de gehele import in één database transactie (`true`), of gebruik geen database "
                           "transactie (`false`)")),
        definition(12, QStringLiteral("recursive"), check, QStringLiteral("Recursive"), QStringLiteral("Recursief"),
            QStringLiteral("Only active when `needsparent` and `existingonly` are set to `true`. Update records in "
                           "deeper nested folders when `true`"),
            QStringLiteral("Alleen actief als ook `needsparent` en `existingonly` op `true` staat. Update records "
                           "ook in onderliggende folders indien `true`")) };
}

ZVImportDefinitionMetadata::ZVImportDefinitionMetadata(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("ZVImportDefinitionMetadata"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    build();
}

// The pointer is guarded, so this gives null once the container is destroyed. A flip of "active"
// replaces the container, so ask for the state anew each time instead of keeping it.
ZVMetadataContainerState* ZVImportDefinitionMetadata::getMetadataContainer() const
{
    return m_container ? m_container->state() : nullptr;
}

// Runs once from the constructor and again after each flip of "active". The disabled fields are
// handed over when a container is made, hence a new one each time.
void ZVImportDefinitionMetadata::build()
{
    const bool inactive = m_parameters.record.isNotActive();
    ZVMetadataContainer::Parameters p;
    p.entity = m_parameters.record;
    p.metadataDefinitionsStore = ServiceRegistry::find<MetadataDefinitionsStore>();
    p.mode = m_parameters.mode;
    p.viewtype = ViewType::form;
    p.excludedFields = { QStringLiteral("value") };
    p.fakeMetadataDefinitions = settingDefinitions();
    p.validationReport = m_parameters.validationReport;
    p.showInactive = true;
    p.disabled = m_parameters.locked;
    if (inactive && !m_parameters.locked) {
        // An inactive definition stays open to being activated again.
        p.disabledFields = ZVImportDefinitionDocument::settingNames();
        p.disabledFields << QStringLiteral("name");
    }
    p.onValueChanged = [this](IMetadataEditorComponent* component, IMetadataEditorState* state) {
        _ON_ValueChanged(component, state);
    };
    auto* container = new ZVMetadataContainer(std::move(p));
    container->setObjectName(QStringLiteral("settingsContainer"));
    // replaceWidget() hands the old layout item to the caller, which is why it is deleted here,
    // but it leaves the old widget alive, so that one is disposed of separately.
    if (m_container) {
        delete layout()->replaceWidget(m_container, container);
        m_container->deleteLater();
    } else {
        layout()->addWidget(container);
    }
    m_container = container;
}

// The report is stored as well as shown, so that a container made by a later build() starts with
// it.
void ZVImportDefinitionMetadata::setValidationReport(const JsonObjectV2& report)
{
    m_parameters.validationReport = report;
    if (ZVMetadataContainerState* state = getMetadataContainer())
        state->doUpdateValidationReport(report);
}

// The name goes into the set first, so an owner that reads changedFields() within onEdited already
// finds it. Names are not taken out again: a field set back to its old value still counts as
// changed, also after a rebuild.
void ZVImportDefinitionMetadata::_ON_ValueChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    if (component)
        m_changed.insert(component->metadataDefinition().getString(QStringLiteral("name"), QStringLiteral("--")));
    // Comes before the check of "active", so during onEdited the record still holds the old state;
    // an owner that needs the new one uses onValueChanged.
    if (m_parameters.onEdited)
        m_parameters.onEdited(component, state);
    // A standard exception from the check, or from the owner's onValueChanged called within it,
    // ends in the debug log. One thrown by onEdited is not caught here.
    try {
        _CB_CheckActiveChanged(component, state);
    } catch (const std::exception& error) {
        qCDebug(lcZVImportDefinitionMetadata) << "active check:" << error.what();
    }
}

void ZVImportDefinitionMetadata::_CB_CheckActiveChanged(IMetadataEditorComponent* component, IMetadataEditorState* state)
{
    ZVMetadataContainerState* container = getMetadataContainer();
    if (!container || !component || !state)
        return;
    if (component->metadataDefinition().getString(QStringLiteral("name"), QStringLiteral("--")) != QLatin1String("active"))
        return;
    const JsonValue value = state->getValue();
    // The value can arrive as a boolean or a number: true and 1 mean active, false and 0 inactive.
    // Anything else, such as null or a text, counts as inactive.
    const bool active = value.isBool() ? value.toBool() : (value.isNumber() && value.toInteger() > 0);
    // Without this test a report of the unchanged state would cause a rebuild and another call to
    // the owner.
    if (active == m_parameters.record.isActive())
        return;
    // The whole form is copied, not just "active", since the next container is filled from the
    // record and unsaved entries would otherwise be lost. Keys the form does not return keep their
    // value on the record.
    const DatabaseObject values = container->fetchData();
    for (const QString& key : values.keys())
        m_parameters.record.put(key, values[key]);
    // Written after the copy so that it has the last word: a true from the form ends up on the
    // record as 1.
    m_parameters.record.put(QStringLiteral("active"), active ? 1 : 0);
    // The other fields follow the new state; what was typed is on the record by now.
    QMetaObject::invokeMethod(this, [this] { build(); }, Qt::QueuedConnection);
    // The rebuild is still waiting in the event queue, so this call comes before the container of
    // component and state is replaced, while the record already has the new state.
    if (m_parameters.onValueChanged)
        m_parameters.onValueChanged(component, state);
}
