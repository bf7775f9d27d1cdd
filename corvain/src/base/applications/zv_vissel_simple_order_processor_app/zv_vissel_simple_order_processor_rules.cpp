/*
 * Holds the rules behind the order form: it guesses which spreadsheet columns serve which purpose,
 * narrows the template choice, decides whether a run may start, and builds both the editor
 * definitions and the run parameters. Apart from constant lists it keeps no state; answers are
 * worked out from the record and options passed in, and only applyCheckBoxRules changes the record
 * it is given. A column travels as one text such as "C:Straat": guessColumns and columnOptions
 * hand out the full text, the record keeps it under one of the column keys, and runParameters cuts
 * it down to the reference "C". The field names are repeated as literals in the guesses, the form
 * definitions and the run parameters, so a renamed field has to change in all of them together.
 */
#include "base/applications/zv_vissel_simple_order_processor_app/zv_vissel_simple_order_processor_rules.h"

#include "core/intl/intl.h"
#include "core/models/zv_imposition_parameters_model.h"

#include "pkg_core/extensions/string_extension.h"
#include "pkg_melvane_api/api/vissel.h"

#include <memory>

namespace {

const QString kActiveField = QStringLiteral("active");
const QString kTemplate = QStringLiteral("template");
const QString kTemplateLink = QStringLiteral("template_link");
const QString kFilialen = QStringLiteral("filialenInSeparateOutputFiles");
const QString kNoodpakkettenSeparate = QStringLiteral("noodpakkettenInSeparateOutputFiles");
const QString kSortByStackHeight = QStringLiteral("sortByStackHeight");
const QString kDoNotSort = QStringLiteral("doNotSort");
// Read in two ways: templateDefinitionOf accepts a map or JSON text under this key, while
// templateText asks for it as text.
const QString kDefinitionKey = QStringLiteral("_templateDefinition");

// The first column text whose lower-cased form contains the word; "" for none.
QString firstContaining(const QStringList& columns, const QString& word)
{
    for (const QString& column : columns) {
        // Only the column is lower-cased, so the word has to be passed in lower case or it cannot
        // match. The search covers the whole text, including the reference before the colon, and
        // the first hit in list order wins.
        if (column.toLower().contains(word))
            return column;
    }
    return {};
}

JsonValue objectsOf(const QList<DataObject>& options)
{
    auto list = std::make_shared<JsonList>();
    for (const DataObject& option : options)
        list->append(JsonValue(option.toJson()));
    return JsonValue(list);
}

QString textOf(const DatabaseObject& record, const QString& key)
{
    return record.getString(key);
}

} // namespace

// The same nine keys are filled by guessColumns, edited in forms 2 and 3 (four and five of them)
// and read by runParameters.
const QStringList& ZVVisselSimpleOrderProcessorRules::columnKeys()
{
    // Built once on the first call; the static lifetime is what makes returning a reference valid.
    static const QStringList keys { QStringLiteral("filiaalNaamColumn"), QStringLiteral("filiaalNummerColumn"),
        QStringLiteral("ritColumn"), QStringLiteral("volgnummerColumn"), QStringLiteral("plaatsnaamColumn"),
        QStringLiteral("straatColumn"), QStringLiteral("postcodeColumn"), QStringLiteral("firstMediaColumn"),
        QStringLiteral("lastMediaColumn") };
    return keys;
}

// Entries are in lower case and start with the dot, because that is the form extensionOf returns.
const QStringList& ZVVisselSimpleOrderProcessorRules::spreadsheetExtensions()
{
    static const QStringList extensions { QStringLiteral(".ods"), QStringLiteral(".xls"), QStringLiteral(".xlsx"),
        QStringLiteral(".xlsm"), QStringLiteral(".csv"), QStringLiteral(".tsv") };
    return extensions;
}

QString ZVVisselSimpleOrderProcessorRules::extensionOf(const QString& name)
{
    // The last dot counts, so "order.v2.XLSX" gives ".xlsx". A name without a dot gives an empty
    // text, which isSpreadsheetName refuses.
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot < 0 ? QString() : name.mid(dot).toLower();
}

bool ZVVisselSimpleOrderProcessorRules::isSpreadsheetName(const QString& name)
{
    const QString extension = extensionOf(name);
    return !extension.isEmpty() && spreadsheetExtensions().contains(extension);
}

QList<DataObject> ZVVisselSimpleOrderProcessorRules::columnOptions(const QStringList& columns)
{
    // The list starts with a default-made option as the blank choice, so even a spreadsheet
    // without columns yields one entry.
    QList<DataObject> options { DataObject() };
    for (qsizetype index = 0; index < columns.size(); ++index) {
        const QString& column = columns.at(index);
        DataObject option;
        option.key = column;
        option.value = column;
        // Zero-padding to six digits keeps the spreadsheet's order when keys are compared as text:
        // index 2 becomes "000002" and index 10 "000010", whereas plain "10" would come before
        // "2".
        option.sortKey = QStringLiteral("%1").arg(index, 6, 10, QLatin1Char('0'));
        QString label = column;
        // A zero-width space after each underscore and hyphen lets a long header wrap there. Only
        // the label gets it; key and value keep the exact column text, which later comparisons and
        // columnReference rely on.
        label.replace(u'_', QStringLiteral("_\u200B")).replace(u'-', QStringLiteral("-\u200B"));
        option.label = Intl::getLabelObject(label, label);
        options << option;
    }
    return options;
}

// Looks at the header between the first and second colon. "H:12 poster" and "H:" count as media,
// since the header starts with a digit or is empty; "B:Straat" does not, and neither does a text
// without a colon.
bool ZVVisselSimpleOrderProcessorRules::isMediaColumn(const QString& column)
{
    const qsizetype colon = column.indexOf(u':');
    if (colon < 0)
        return false;
    const QString header = column.mid(colon + 1).section(u':', 0, 0).trimmed();
    // The empty test has to come first, as front() may not be called on an empty string.
    return header.isEmpty() || (header.front() >= u'0' && header.front() <= u'9');
}

// First and last media column are the outermost hits, whatever lies between them. With
// "A:Filiaal", "B:1 poster", "C:Rit" and "D:2 flyer" the result is "B:1 poster" and "D:2 flyer"; a
// single hit fills both.
QList<std::pair<QString, QString>> ZVVisselSimpleOrderProcessorRules::guessColumns(const QStringList& columns)
{
    QString firstMedia;
    QString lastMedia;
    for (const QString& column : columns) {
        if (!isMediaColumn(column))
            continue;
        // An empty text can stand for "none yet" because a media column contains at least its
        // colon.
        if (firstMedia.isEmpty())
            firstMedia = column;
        lastMedia = column;
    }
    // Fallback for spreadsheets in which no header is empty or starts with a digit: columns that
    // mention ".pdf" anywhere in their text, in any case, mark the range instead.
    if (firstMedia.isEmpty()) {
        for (const QString& column : columns) {
            if (!column.toLower().contains(QStringLiteral(".pdf")))
                continue;
            if (firstMedia.isEmpty())
                firstMedia = column;
            lastMedia = column;
        }
    }
    // Each key is searched on its own over the full list, so one column can serve several keys. A
    // key without a match is still returned, with an empty text.
    return {
        { QStringLiteral("filiaalNaamColumn"), firstContaining(columns, QStringLiteral("naam")) },
        { QStringLiteral("filiaalNummerColumn"), firstContaining(columns, QStringLiteral("filiaal")) },
        { QStringLiteral("ritColumn"), firstContaining(columns, QStringLiteral("rit")) },
        { QStringLiteral("volgnummerColumn"), firstContaining(columns, QStringLiteral("volg")) },
        { QStringLiteral("plaatsnaamColumn"), firstContaining(columns, QStringLiteral("plaats")) },
        { QStringLiteral("straatColumn"), firstContaining(columns, QStringLiteral("straat")) },
        { QStringLiteral("postcodeColumn"), firstContaining(columns, QStringLiteral("postcode")) },
        { QStringLiteral("firstMediaColumn"), firstMedia },
        { QStringLiteral("lastMediaColumn"), lastMedia },
    };
}

QString ZVVisselSimpleOrderProcessorRules::columnReference(const QString& column)
{
    // "C:Straat" gives "C"; a text without a colon comes back whole, and an empty one stays empty.
    return column.section(u':', 0, 0);
}

JsonObjectV2 ZVVisselSimpleOrderProcessorRules::filteredTemplateDefinitions(
    const QList<DataObject>& options, const QString& formaat)
{
    QList<DataObject> kept;
    for (const DataObject& option : options) {
        // A case-sensitive match on the option's value: format "A3" keeps "A3_4up" and drops
        // "A4_2up". An empty format keeps everything.
        if (formaat.isEmpty() || option.value.contains(formaat))
            kept << option;
    }
    // A format that matches no template brings back the full list, so the user can still choose
    // one.
    if (kept.isEmpty())
        kept = options;
    auto list = std::make_shared<JsonList>();
    // The "no template" entry. Its empty sort key places it ahead of the others in text order, and
    // its empty value fits isInvalid, which takes an empty template name as not chosen.
    JsonObjectV2 first;
    first.put(QStringLiteral("label"), QStringLiteral("--"));
    first.put(QStringLiteral("value"), QString());
    first.put(QStringLiteral("sortKey"), QString());
    first.put(QStringLiteral("key"), QStringLiteral("--"));
    first.put(kActiveField, true);
    list->append(JsonValue(first));
    for (const DataObject& option : std::as_const(kept))
        list->append(JsonValue(option.toJson()));
    JsonObjectV2 settings;
    settings.put(QStringLiteral("objects"), JsonValue(list));
    return settings;
}

// The number of slots is rows times columns, read from the parameters model's template definition
// instead of from the raw input.
JsonValue ZVVisselSimpleOrderProcessorRules::slotsOfDefinition(const JsonObjectV2& definition)
{
    JsonObjectV2 overlaid;
    try {
        std::unique_ptr<ZVImpositionParametersModel> model(ZVImpositionParametersModel::fromJsonObject(definition));
        overlaid = model->templateDefinition();
    } catch (const std::exception&) {
        // Not an object: the defaults alone.
        std::unique_ptr<ZVImpositionParametersModel> model(std::make_unique<ZVImpositionParametersModel>());
        overlaid = model->templateDefinition();
    }
    JsonValue rows = overlaid[QStringLiteral("rows")];
    JsonValue columns = overlaid[QStringLiteral("columns")];
    // A missing or non-numeric count is taken as 1, so 4 rows without a usable column count give 4
    // slots.
    if (!rows.isNumber())
        rows = qint64(1);
    if (!columns.isNumber())
        columns = qint64(1);
    // Two integers are multiplied as integers so that the product stays one; isOneUpTemplate
    // accepts only integer slot counts.
    if (rows.isInteger() && columns.isInteger())
        return JsonValue(rows.toInteger() * columns.toInteger());
    return JsonValue(rows.toDouble() * columns.toDouble());
}

JsonObjectV2 ZVVisselSimpleOrderProcessorRules::templateDefinitionOf(const DatabaseObject& file)
{
    const JsonValue stored = file[kDefinitionKey];
    // A stored map is cloned to give the caller an object of its own. JSON text is parsed, and any
    // other value, including none, yields an empty object.
    if (stored.isMapLike())
        return JsonObjectV2(stored).clone();
    if (stored.isString())
        return JsonObjectV2::fromJsonString(stored.toText());
    return JsonObjectV2();
}

// A linked template file goes before the template name: its record id, if valid, is the key into
// the slot counts, otherwise the name is. A template whose count is not known yet is not 1-up.
bool ZVVisselSimpleOrderProcessorRules::isOneUpTemplate(const DatabaseObject& record, const JsonObjectV2& templateSlots)
{
    const QString link = textOf(record, kTemplateLink);
    const QString key = DatabaseObject::isRecordId(link) ? link : textOf(record, kTemplate);
    return templateSlots[key].isInteger() && templateSlots.getInteger(key) == 1;
}

// Works in one direction only: clearing doNotSort later does not bring back sortByStackHeight. The
// two rules touch different fields, so their order does not matter.
void ZVVisselSimpleOrderProcessorRules::applyCheckBoxRules(DatabaseObject& record)
{
    if (record.getBoolean(kDoNotSort, false))
        record.put(kSortByStackHeight, false);
    if (record.getBoolean(kFilialen, false))
        record.put(kNoodpakkettenSeparate, true);
}

// A run needs at least one of the two spreadsheets, a media folder, and a template name, a
// template file or the separate shop files option. Noodpakketten, media and that option together
// are therefore enough without any template.
bool ZVVisselSimpleOrderProcessorRules::isInvalid(const DatabaseObject& record)
{
    const auto given = [&record](const QString& key) { return !record[key].isNull(); };
    if (!given(QStringLiteral("spreadsheet")) && !given(QStringLiteral("noodpakketten")))
        return true;
    if (!given(QStringLiteral("media")))
        return true;
    const bool templateName = !textOf(record, kTemplate).isEmpty();
    const bool templateFile = DatabaseObject::isRecordId(textOf(record, kTemplateLink));
    const bool separateFiles = record.getBoolean(kFilialen, false);
    return !templateName && !templateFile && !separateFiles;
}

QString ZVVisselSimpleOrderProcessorRules::templateText(
    const DatabaseObject& record, const std::optional<DatabaseObject>& templateFile)
{
    const QString name = textOf(record, kTemplate);
    if (!templateFile)
        return name;
    // The definition stored with the file wins; the template name is only the default for a file
    // that has none.
    return templateFile->getString(kDefinitionKey, name);
}

// Checks nothing itself, so isInvalid has to be asked beforehand. Column fields are sent as bare
// references and unset check boxes as false.
VisselSimpleOrderProcessorParameters ZVVisselSimpleOrderProcessorRules::runParameters(const DatabaseObject& record,
    const QString& userId, const QString& customerId, const QString& sessionId, const QString& templateText)
{
    const auto column = [&record](const char* key) { return columnReference(textOf(record, QString::fromLatin1(key))); };
    const auto flag = [&record](const char* key) { return record.getBoolean(QString::fromLatin1(key), false); };
    VisselSimpleOrderProcessorParameters parameters;
    parameters.user(userId);
    parameters.customer(customerId);
    parameters.sessionId(sessionId);
    parameters.folder(textOf(record, QStringLiteral("media")));
    parameters.file(textOf(record, QStringLiteral("spreadsheet")));
    parameters.noodpakkettenFile(textOf(record, QStringLiteral("noodpakketten")));
    parameters.filiaalNaam(column("filiaalNaamColumn"));
    parameters.filiaalNummer(column("filiaalNummerColumn"));
    parameters.firstMediaColumn(column("firstMediaColumn"));
    parameters.impositionTemplate(templateText);
    parameters.lastMediaColumn(column("lastMediaColumn"));
    parameters.ordernummer(textOf(record, QStringLiteral("ordernummer")));
    parameters.postcode(column("postcodeColumn"));
    parameters.rit(column("ritColumn"));
    parameters.straat(column("straatColumn"));
    parameters.volgnummer(column("volgnummerColumn"));
    parameters.plaatsnaam(column("plaatsnaamColumn"));
    parameters.noodpakkettenInSeparateOutputFiles(flag("noodpakkettenInSeparateOutputFiles"));
    parameters.sortByStackHeight(flag("sortByStackHeight"));
    parameters.doNotSort(flag("doNotSort"));
    parameters.tightMatch(flag("tightMatch"));
    parameters.dryRun(flag("dryRun"));
    parameters.filialenInSeparateOutputFiles(flag("filialenInSeparateOutputFiles"));
    return parameters;
}

QString ZVVisselSimpleOrderProcessorRules::zipName(const DatabaseObject& record)
{
    // Order "123" with template "A3" gives "123_A3.zip". The underscore stays when either part is
    // empty, as with a run that uses only a template file.
    return textOf(record, QStringLiteral("ordernummer")) + u'_' + textOf(record, kTemplate) + QStringLiteral(".zip");
}

// Makes a definition in memory, with the number serving as both position and identity: 4 gives
// sort key "Z04" and record id "#0:4". Numbers must be unique within a form, but they repeat
// between forms, since each starts at 1. Two digits keep "Z10" after "Z09".
DatabaseObject ZVVisselSimpleOrderProcessorRules::pseudoDefinition(
    int number, const QString& name, const QString& inputType, const QString& english, const QString& dutch)
{
    DatabaseObject definition;
    definition.setSortKey(QStringLiteral("Z%1").arg(number, 2, 10, QLatin1Char('0')));
    definition.put(kActiveField, qint64(1));
    definition.setRecordId(QStringLiteral("#0:%1").arg(number));
    definition.setName(name);
    definition.setInputType(inputType);
    definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(english, dutch)));
    return definition;
}

JsonObjectV2 ZVVisselSimpleOrderProcessorRules::columnSettings(
    const DatabaseObject& record, const QString& name, const QList<DataObject>& columnOptions)
{
    JsonObjectV2 settings;
    // The record's current value becomes the default, so a form that is made again shows the
    // choice made earlier.
    settings.put(QStringLiteral("defaultValue"), record[name]);
    settings.put(QStringLiteral("objects"), objectsOf(columnOptions));
    return settings;
}

// The definitions depend on the record, so they have to be built again after a change to the
// template link, doNotSort, a start folder or the 1-up state.
QList<DatabaseObject> ZVVisselSimpleOrderProcessorRules::form1Definitions(
    const DatabaseObject& record, const JsonObjectV2& templateChoice, bool oneUpTemplate)
{
    // The key names the record field that holds the folder for the editor, not the field being
    // edited.
    const auto folderSettings = [&record](const char* key) {
        JsonObjectV2 settings;
        settings.put(QStringLiteral("folder"), textOf(record, QString::fromLatin1(key)));
        return settings;
    };
    DatabaseObject spreadsheet = pseudoDefinition(
        1, QStringLiteral("spreadsheet"), QStringLiteral("FileLink"), QStringLiteral("Shop-specific"), QStringLiteral("Filiaal-specifiek"));
    spreadsheet.setSettings(folderSettings("spreadsheet_folder"));
    DatabaseObject noodpakketten = pseudoDefinition(2, QStringLiteral("noodpakketten"), QStringLiteral("FileLink"),
        QStringLiteral("Emergency packages"), QStringLiteral("Noodpakketten"));
    noodpakketten.setSettings(folderSettings("noodpakketten_folder"));
    DatabaseObject media
        = pseudoDefinition(3, QStringLiteral("media"), QStringLiteral("FolderLink"), QStringLiteral("Media"), QStringLiteral("Media"));
    media.setSettings(folderSettings("media_folder"));
    DatabaseObject templateLink = pseudoDefinition(4, kTemplateLink, QStringLiteral("FileLink"),
        QStringLiteral("Imposition template file"), QStringLiteral("Impositie template bestand"));
    templateLink.put(QStringLiteral("withFileContentViewer"), true);
    DatabaseObject templateName = pseudoDefinition(
        5, kTemplate, QStringLiteral("ComboBox"), QStringLiteral("Imposition template"), QStringLiteral("Impositie template"));
    // Replaces the active value set by pseudoDefinition, so it has to follow that call. The name
    // can be chosen only while no template file is linked.
    templateName.put(kActiveField, StringExtension::isBlank(textOf(record, kTemplateLink)));
    templateName.setSettings(templateChoice);
    DatabaseObject filialen = pseudoDefinition(6, kFilialen, QStringLiteral("CheckBox"),
        QStringLiteral("Shops in separate output files"), QStringLiteral("Filialen in separate output files"));
    filialen.put(kActiveField, oneUpTemplate);
    filialen.setHelp(Intl::getLabelObject(QStringLiteral("Only for 1-up templates"), QStringLiteral("Alleen voor 1-up templates")));
    DatabaseObject noodpakkettenSeparate = pseudoDefinition(7, kNoodpakkettenSeparate, QStringLiteral("CheckBox"),
        QStringLiteral("Emergency packages in separate output files"), QStringLiteral("Noodpakketten in separate output files"));
    DatabaseObject sortByStackHeight = pseudoDefinition(8, kSortByStackHeight, QStringLiteral("CheckBox"),
        QStringLiteral("Sort by stack height"), QStringLiteral("Sorteer op stack hoogte"));
    // Mirrors applyCheckBoxRules: while the spreadsheet's order is kept, the box that rule clears
    // cannot be ticked.
    sortByStackHeight.put(kActiveField, !record.getBoolean(kDoNotSort, false));
    DatabaseObject doNotSort = pseudoDefinition(9, kDoNotSort, QStringLiteral("CheckBox"),
        QStringLiteral("Do not sort spreadsheet"), QStringLiteral("Spreadsheet volgorde aanhouden"));
    DatabaseObject tightMatch = pseudoDefinition(10, QStringLiteral("tightMatch"), QStringLiteral("CheckBox"),
        QStringLiteral("Tight match"), QStringLiteral("Nauwkeurige overeenkomst"));
    DatabaseObject dryRun = pseudoDefinition(11, QStringLiteral("dryRun"), QStringLiteral("CheckBox"),
        QStringLiteral("Dry-run (no records are stored or modified)"),
        QStringLiteral("Dry-run (geen records worden bewaard of aangepast)"));
    return { spreadsheet, noodpakketten, media, templateLink, templateName, filialen, noodpakkettenSeparate,
        sortByStackHeight, doNotSort, tightMatch, dryRun };
}

QList<DatabaseObject> ZVVisselSimpleOrderProcessorRules::form2Definitions(
    const DatabaseObject& record, const QList<DataObject>& columnOptions)
{
    QList<DatabaseObject> definitions { pseudoDefinition(
        1, QStringLiteral("ordernummer"), QStringLiteral("TextInput"), QStringLiteral("Order number"), QStringLiteral("Ordernummer")) };
    const QList<std::tuple<QString, QString, QString>> columns {
        { QStringLiteral("firstMediaColumn"), QStringLiteral("First media column"), QStringLiteral("Eerste media kolom") },
        { QStringLiteral("lastMediaColumn"), QStringLiteral("Last media column"), QStringLiteral("Laatste media kolom") },
        { QStringLiteral("filiaalNummerColumn"), QStringLiteral("Shop number"), QStringLiteral("Filiaal nummer") },
        { QStringLiteral("filiaalNaamColumn"), QStringLiteral("Shop name"), QStringLiteral("Filiaal naam") },
    };
    // Number 1 belongs to the order number, so the four columns get 2 to 5 and sort after it, in
    // the order listed above.
    int number = 2;
    for (const auto& [name, english, dutch] : columns) {
        DatabaseObject definition = pseudoDefinition(number++, name, QStringLiteral("ComboBox"), english, dutch);
        definition.setSettings(columnSettings(record, name, columnOptions));
        definitions << definition;
    }
    return definitions;
}

QList<DatabaseObject> ZVVisselSimpleOrderProcessorRules::form3Definitions(
    const DatabaseObject& record, const QList<DataObject>& columnOptions)
{
    const QList<std::tuple<QString, QString, QString>> columns {
        { QStringLiteral("ritColumn"), QStringLiteral("Delivery day"), QStringLiteral("Rit") },
        { QStringLiteral("volgnummerColumn"), QStringLiteral("Ranking"), QStringLiteral("Volgnummer") },
        { QStringLiteral("plaatsnaamColumn"), QStringLiteral("City"), QStringLiteral("Plaatsnaam") },
        { QStringLiteral("straatColumn"), QStringLiteral("Street"), QStringLiteral("Straat") },
        { QStringLiteral("postcodeColumn"), QStringLiteral("Zipcode"), QStringLiteral("Postcode") },
    };
    QList<DatabaseObject> definitions;
    // No other field comes first here, so the five columns take numbers 1 to 5.
    int number = 1;
    for (const auto& [name, english, dutch] : columns) {
        DatabaseObject definition = pseudoDefinition(number++, name, QStringLiteral("ComboBox"), english, dutch);
        definition.setSettings(columnSettings(record, name, columnOptions));
        definitions << definition;
    }
    return definitions;
}
