/*
 * Builds the parameters of the small nested form that shows a stock item. nestedParameters ties
 * the parts together: storedItem turns the stored value into the form's entity, and
 * pseudoDefinitions makes its four fields in code instead of taking them from a store. The
 * remaining functions work out the width of the nested form and name a record for log lines. No
 * state is kept, so each call builds new objects.
 */
#include "widgets/metadata/stock_item_form.h"

#include "core/intl/intl.h"
#include "widgets/metadata/metadata_field_rules.h"

#include <stdexcept>

namespace StockItemForm {

DatabaseObject storedItem(const JsonValue& stored, const QLoggingCategory& logger)
{
    DatabaseObject item;
    if (stored.isMapLike()) {
        item.addAll(JsonObjectV2(stored).heldMap());
    } else {
        // Null becomes the text of an empty object, so a record without a stock item takes the
        // normal parsing path and logs nothing here.
        const QString text = stored.isNull() ? QStringLiteral("{}") : MetadataFieldRules::valueText(stored);
        try {
            // Text that is no JSON at all reads as nothing; the JSON reader reports it.
            item = DatabaseObject::fromJsonString(text);
        } catch (const std::exception&) {
            qCCritical(logger).noquote() << QStringLiteral("Not a stock item: ") + text;
            item = DatabaseObject();
        }
    }
    // Set last on purpose: an "active" of 0 in the stored item would otherwise win.
    item.put(QStringLiteral("active"), 1);
    return item;
}

QList<DatabaseObject> pseudoDefinitions(const JsonObjectV2& packingSettings)
{
    // One row per field. The sort keys rise in the order of the rows, so a new row needs a key
    // that fits its place.
    struct Field
    {
        const char* sortKey;
        const char* id;
        const char* name;
        const char* inputType;
        QString dutch;
        QString english;
    };
    const Field fields[] = {
        { "Z01", "#0:1", "actual", "IntegerInput", QStringLiteral("Aantal"), QStringLiteral("Quantity") },
        { "Z02", "#0:2", "minimum", "IntegerInput", QStringLiteral("Minimum waarde"), QStringLiteral("Minimum value") },
        { "Z03", "#0:3", "contents", "IntegerInput", QStringLiteral("Verpakking/inhoud"),
            QStringLiteral("Packing contents") },
        { "Z04", "#0:4", "packing", "ComboBox", QStringLiteral("Verpakkings--eenheid"), QStringLiteral("Packing unit") },
    };
    QList<DatabaseObject> definitions;
    for (const Field& field : fields) {
        DatabaseObject definition;
        definition.setSortKey(QString::fromLatin1(field.sortKey));
        definition.setRecordId(QString::fromLatin1(field.id));
        definition.setName(QString::fromLatin1(field.name));
        definition.setInputType(QString::fromLatin1(field.inputType));
        // The label function receives the English text first, the reverse of the order in which
        // Field holds the two.
        definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(field.english, field.dutch)));
        // The packing settings go to the combo box alone; the three integer fields get no
        // "settings" entry.
        if (definition.inputType() == QLatin1String("ComboBox"))
            definition.put(QStringLiteral("settings"), JsonValue(packingSettings));
        definitions << definition;
    }
    return definitions;
}

ZVMetadataContainerParameters nestedParameters(const JsonValue& stored, DatabaseObject definition,
    ZVMetadataContainerMode mode, MetadataDefinitionsStore* store, const QLoggingCategory& logger)
{
    ZVMetadataContainerParameters parameters;
    parameters.entity = storedItem(stored, logger);
    parameters.metadataDefinitionsStore = store;
    parameters.mode = mode;
    parameters.viewtype = ViewType::form;
    parameters.fakeMetadataDefinitions = pseudoDefinitions(definition.settings());
    parameters.showInactive = true;
    return parameters;
}

double nestedDataWidth(double dataWidth, double labelWidth)
{
    // With a data width of 400 and a label width of 120 this gives 260.
    return dataWidth - labelWidth - 20;
}

QString logName(const DatabaseObject& record)
{
    const QString id = record.recordId();
    const QString name = record.getString(QStringLiteral("name"));
    // The brackets matter, since + binds tighter than the conditional operator. A record "#1:5"
    // named "stock" gives "#1:5 stock", and without a name there is no trailing blank.
    return (id.isEmpty() ? QStringLiteral("(no id)") : id) + (name.isEmpty() ? QString() : u' ' + name);
}

} // namespace StockItemForm
