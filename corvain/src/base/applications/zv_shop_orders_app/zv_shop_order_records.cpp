/*
 * Prepares shop order records for display and supplies the field definitions for their form and
 * columns. prepared() adds keys that exist only in the client, such as the composed name, and
 * withoutClientKeys() takes them out again, so a key added to an order for display also belongs in
 * clientKeys(). The definitions are built in code rather than looked up, except for the two that
 * addNameDefinitions() finds in the store.
 */
#include "base/applications/zv_shop_orders_app/zv_shop_order_records.h"

#include "core/flux/customers_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/intl/intl.h"

#include "pkg_core_vantle/utils/service_registry.h"

namespace ShopOrderRecords {

namespace {

// Builds one active field definition. The C strings are read as Latin-1, so text outside that set
// belongs in the two label arguments, which are QStrings.
DatabaseObject definition(const char* sortKey, const char* rid, const char* name, const char* inputType,
    const QString& english, const QString& dutch)
{
    DatabaseObject field;
    field.put(QStringLiteral("active"), 1);
    field.put(QStringLiteral("sortKey"), QString::fromLatin1(sortKey));
    field.put(QStringLiteral("@rid"), QString::fromLatin1(rid));
    field.put(QStringLiteral("name"), QString::fromLatin1(name));
    field.put(QStringLiteral("inputType"), QString::fromLatin1(inputType));
    field.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(english, dutch)));
    return field;
}

} // namespace

QString orderName(const DatabaseObject& order, const CustomersStore* customers)
{
    const QString numberKey = QStringLiteral("orderNumber");
    const std::optional<DatabaseObject> customer = customers ? customers->fetch(order.customer()) : std::nullopt;
    if (!customer)
        return order.isNullOrEmpty(numberKey) ? QStringLiteral("--") : order.getString(numberKey);
    if (!order.containsKey(numberKey) || order[numberKey].isNull())
        return QStringLiteral("n.v.t.");
    const QString prefix = customer->isNullOrEmpty(QStringLiteral("orderPrefix"))
        ? QStringLiteral("???")
        : customer->getString(QStringLiteral("orderPrefix"));
    // Longer numbers are kept whole.
    return prefix + QString::number(order.getInteger(numberKey)).rightJustified(6, u'0');
}

// Works on a copy, in which the composed name replaces any name the order had; the flag marks the
// record as prepared.
DatabaseObject prepared(const DatabaseObject& order, const CustomersStore* customers)
{
    DatabaseObject copy = DatabaseObject::fromMap(order.toMap());
    copy.put(QStringLiteral("name"), orderName(order, customers));
    copy.put(preparedKey, true);
    return copy;
}

// Changes the order in place. Ids already listed are skipped, so a second call adds nothing, and a
// definition that the store does not have is left out.
void addNameDefinitions(DatabaseObject& order)
{
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    QStringList ids = order.metadataDefinitions();
    for (const QString& name : { QStringLiteral("active"), QStringLiteral("name") }) {
        const std::optional<DatabaseObject> found = definitions ? definitions->fetchByName(name) : std::nullopt;
        if (found && !ids.contains(found->recordId()))
            ids << found->recordId();
    }
    order.setMetadataDefinitions(ids);
}

// Includes the name, because prepared() composes it from the number and the customer.
const QStringList& clientKeys()
{
    static const QStringList keys { QStringLiteral("name"), preparedKey, QStringLiteral("__transformed"),
        QStringLiteral("locked") };
    return keys;
}

DatabaseObject withoutClientKeys(const DatabaseObject& order)
{
    // The keys are removed from a clone, so the record on display keeps its name and flag.
    DatabaseObject copy = DatabaseObject(order).clone();
    for (const QString& key : clientKeys())
        copy.remove(key);
    return copy;
}

// The ids are unique only within this list: "#0:2" is the reference here but "__username" in
// columnDefinitions(). The two lists must therefore not be merged or looked up by id together.
QList<DatabaseObject> formDefinitions()
{
    return {
        definition("Z01", "#0:1", "productionPath", "TextInput", QStringLiteral("Production folder"),
            QStringLiteral("Productie folder")),
        definition("Z02", "#0:2", "reference", "TextInput", QStringLiteral("Reference"), QStringLiteral("Referentie")),
        definition("Z03", "#0:3", "address", "TextArea", QStringLiteral("Delivery address"), QStringLiteral("Afleveradres")),
        definition("Z04", "#0:4", "finalized", "CheckBox", QStringLiteral("Finalized"), QStringLiteral("Afgerond")),
        definition("Z05", "#0:5", "processed", "CheckBox", QStringLiteral("Processed"), QStringLiteral("Verwerkt")),
        definition("Z06", "#0:6", "sendProcessedMail", "CheckBox", QStringLiteral("Send mail after processing"),
            QStringLiteral("Stuur mail na verwerking")),
        definition("Z07", "#0:7", "__username", "TextInput", QStringLiteral("Username"), QStringLiteral("Gebruikersnaam")),
    };
}

// The sort keys follow the order of the list, so a column put in between needs the later ones
// renumbered. Address and mail choice appear only in the form, the time of the last change only
// here.
QList<DatabaseObject> columnDefinitions()
{
    return {
        definition("Z01", "#0:1", "productionPath", "TextInput", QStringLiteral("Production folder"),
            QStringLiteral("Productie folder")),
        definition("Z02", "#0:2", "__username", "TextInput", QStringLiteral("User"), QStringLiteral("Gebruiker")),
        definition("Z03", "#0:3", "_persistTime", "PersistTime", QStringLiteral("Last modified"),
            QStringLiteral("Laatste bewerking")),
        definition("Z04", "#0:4", "reference", "TextInput", QStringLiteral("Reference"), QStringLiteral("Referentie")),
        definition("Z05", "#0:5", "finalized", "CheckBox", QStringLiteral("Finalized"), QStringLiteral("Afgerond")),
        definition("Z06", "#0:6", "processed", "CheckBox", QStringLiteral("Processed"), QStringLiteral("Verwerkt")),
    };
}

} // namespace ShopOrderRecords
