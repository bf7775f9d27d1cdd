/*
 * Builds the records a new customer starts with from fixed tables: fifteen field definitions and
 * seven user groups. Each call makes fresh records in table order and sends nothing. Labels,
 * validation rules and settings go into the records as JSON text, while lists of names go in as
 * real lists. Names tie the parts together: groups refer to definitions by name, and
 * isCustomerField picks by name the ones a customer record lists.
 */
#include "base/slideouts/zv_customer_defaults.h"

#include <QStringList>

namespace {

// Keeps the order of the names. An empty list becomes an empty JSON list and not null, so a
// definition's userGroups is present with nothing in it.
JsonValue nameList(const QStringList& list)
{
    auto values = std::make_shared<JsonList>();
    for (const QString& name : list)
        values->append(JsonValue(name));
    return JsonValue(values);
}

// One row of the table below, filled by position. The eight members share one pointer type, so two
// swapped texts still compile. They point to string literals, which live as long as the program.
struct Definition
{
    // The key that isCustomerField and the lists in metadataDefinitions go by, letter for letter,
    // so a new name here has to be carried over there.
    const char* name;
    const char* inputType;
    // Has to agree with inputType and with the default in both JSON texts: active is an
    // IntegerCheckBox of Integer with default 1, customer_display_title a CheckBox of Boolean with
    // default true.
    const char* valueType;
    // Text, not a number. By character code the two-digit form keeps its order, "-02" before
    // "-10", and "-" comes before "V", which puts value last.
    const char* sortKey;
    const char* english;
    const char* dutch;
    // A JSON schema. Its limits are repeated in settings: orderPrefix has the pattern for three
    // capitals in both, and settings adds a minimum and maximum length of 3. A limit that changes
    // has to change in both.
    const char* inputValidation;
    const char* settings;
};

// Gives a string that holds JSON, not a nested object: for the first row an object with en_US
// "Name" and nl_NL "Naam", written out as text. Going through JsonObjectV2 leaves the quoting to
// its writer.
QString defaultLabelText(const char* english, const char* dutch)
{
    JsonObjectV2 label;
    label.put(QStringLiteral("en_US"), QString::fromUtf8(english));
    label.put(QStringLiteral("nl_NL"), QString::fromUtf8(dutch));
    return label.toString();
}

// The schema fragments travel as JSON text, as the server keeps them for definitions.
const Definition definitions[] = {
    { "name", "TextInput", "String", "-01", "Name", "Naam",
        R"({"type":"string","minLength":1,"maxLength":128,"pattern":"^[^/:*\\?<>\\|]*$","default":"","additionalProperties":false})",
        R"({"defaultValue":"","minimumLength":"1","maximumLength":"128","pattern":"^[^/:*\\?<>\\|]*$","emptyAllowed":false})" },
    { "active", "IntegerCheckBox", "Integer", "-02", "Active", "Actief",
        R"({"type":"integer","default":1,"additionalProperties":false})", R"({"defaultValue":1})" },
    { "sortKey", "TextInput", "String", "-03", "Sort key", "Sorteersleutel",
        R"({"type":["string","null"],"default":"","additionalProperties":false})",
        R"({"defaultValue":"","minimumLength":"","maximumLength":"","emptyAllowed":true})" },
    { "email", "EMailInput", "String", "-04", "E-Mail", "E-Mail",
        R"({"type":["string","null"],"format":"email","additionalProperties":false})",
        R"({"defaultValue":"","emptyAllowed":true})" },
    { "orderPrefix", "TextInput", "String", "-05", "Order prefix", "Order prefix",
        R"({"anyOf":[{"type":"string","pattern":"^[A-Z]{3}$"}]})",
        R"({"defaultValue":"XXX","minimumLength":"3","maximumLength":"3","pattern":"^[A-Z]{3}$","emptyAllowed":false,"readOnly":false,"batchEditable":false})" },
    { "orderNumber", "IntegerInput", "Integer", "-06", "Order number", "Order nummer",
        R"({"type":"integer","minimum":0,"exclusiveMinimum":false,"default":0,"additionalProperties":false})",
        R"({"defaultValue":0,"minimumValue":"0","maximumValue":"","exclusiveMinimumValue":false,"exclusiveMaximumValue":false,"emptyAllowed":false,"readOnly":true,"batchEditable":false,"withSteppers":false})" },
    { "encoding", "ComboBox", "String", "-07", "Encoding", "Encoding", R"({"type":"string","additionalProperties":false})",
        R"({"objects":[{"active":true,"key":"","value":"unicode","label":"{\"nl_NL\":\"unicode\",\"en_US\":\"\"}","sortKey":"000","selected":false},{"active":true,"key":"","value":"winansi","label":"{\"nl_NL\":\"winansi\",\"en_US\":\"\"}","sortKey":"001","selected":false}],"emptyAllowed":false,"batchEditable":true,"defaultValue":""})" },
    { "value", "TextInput", "String", "V", "Value", "Waarde",
        R"({"type":["string","null"],"default":"","additionalProperties":false})",
        R"({"defaultValue":"","minimumLength":"","maximumLength":"","emptyAllowed":true})" },
    { "customer_background", "FileLink", "String", "-08", "Background picture", "Achtergrond foto",
        R"({"type":["string","null"],"additionalProperties":false})",
        R"({"emptyAllowed":true,"downloadAllowed":false,"useAsItemThumbnail":false})" },
    { "customer_logo", "FileLink", "String", "-09", "Logo", "Logo", R"({"type":["string","null"],"additionalProperties":false})",
        R"({"emptyAllowed":true,"downloadAllowed":false,"useAsItemThumbnail":false})" },
    { "customer_display_title", "CheckBox", "Boolean", "-10", "Display title", "Titel zichtbaar",
        R"({"type":"boolean","default":true,"additionalProperties":false})", R"({"defaultValue":true,"batchEditable":false})" },
    { "customer_header_background_color", "TextInput", "String", "-11", "Header background color",
        "Titel achtergrond kleur", R"({"anyOf":[{"type":"string","pattern":"^#[0-9a-fA-F]{6}$"}]})",
        R"({"defaultValue":"#000000","minimumLength":"7","maximumLength":"7","pattern":"^#[0-9a-fA-F]{6}$","emptyAllowed":false,"readOnly":false,"batchEditable":false})" },
    { "customer_header_font_color", "TextInput", "String", "-12", "Header text color", "Titel tekst kleur",
        R"({"anyOf":[{"type":"string","pattern":"^#[0-9a-fA-F]{6}$"}]})",
        R"({"defaultValue":"#ffffff","minimumLength":"7","maximumLength":"7","pattern":"^#[0-9a-fA-F]{6}$","emptyAllowed":false,"readOnly":false,"batchEditable":false})" },
    { "customer_dialog_header_background_color", "TextInput", "String", "-13", "Dialog header background color",
        "Dialoog kop achtergrond kleur", R"({"anyOf":[{"type":"string","pattern":"^#[0-9a-fA-F]{6}$"}]})",
        R"({"defaultValue":"#000000","minimumLength":"7","maximumLength":"7","pattern":"^#[0-9a-fA-F]{6}$","emptyAllowed":false,"readOnly":false,"batchEditable":false})" },
    { "customer_dialog_header_font_color", "TextInput", "String", "-14", "Dialog header text color",
        "Dialoog kop tekst kleur", R"({"anyOf":[{"type":"string","pattern":"^#[0-9a-fA-F]{6}$"}]})",
        R"({"defaultValue":"#ffffff","minimumLength":"7","maximumLength":"7","pattern":"^#[0-9a-fA-F]{6}$","emptyAllowed":false,"readOnly":false,"batchEditable":false})" },
};

} // namespace

QList<JsonObjectV2> ZVCustomerDefaults::metadataDefinitions()
{
    QList<JsonObjectV2> list;
    // Counts rows from 1, and the extra keys below depend on it. Row 7, encoding, gets none; row
    // 8, value, gets locked and metadataDefinitions; row 9 gets help as well, and rows 14 and 15
    // also get @class. A row inserted higher up shifts which definitions receive them, and a row
    // added at the end receives them all.
    int number = 0;
    for (const Definition& d : definitions) {
        ++number;
        JsonObjectV2 definition;
        if (number >= 14)
            definition.put(QStringLiteral("@class"), QStringLiteral("MetadataDefinition"));
        // The integer 1 and not true, in line with the Integer value type of the definition named
        // active.
        definition.put(QStringLiteral("active"), 1);
        definition.put(QStringLiteral("name"), QString::fromUtf8(d.name));
        definition.put(QStringLiteral("inputType"), QString::fromUtf8(d.inputType));
        definition.put(QStringLiteral("valueType"), QString::fromUtf8(d.valueType));
        definition.put(QStringLiteral("sortKey"), QString::fromUtf8(d.sortKey));
        definition.put(QStringLiteral("label"), defaultLabelText(d.english, d.dutch));
        definition.put(QStringLiteral("inputValidation"), QString::fromUtf8(d.inputValidation));
        definition.put(QStringLiteral("settings"), QString::fromUtf8(d.settings));
        definition.put(QStringLiteral("excludeFromCumulatives"), false);
        definition.put(QStringLiteral("userGroups"), nameList({}));
        definition.put(QStringLiteral("private"), false);
        if (number >= 8) {
            definition.put(QStringLiteral("locked"), false);
            definition.put(
                QStringLiteral("metadataDefinitions"), nameList({ QStringLiteral("active"), QStringLiteral("name") }));
        }
        if (number >= 9)
            definition.put(QStringLiteral("help"), QStringLiteral(R"({"nl_NL":"","en_US":""})"));
        list.append(definition);
    }
    return list;
}

// Every group gets the same three definitions, by name and not by id; only their order differs.
QList<JsonObjectV2> ZVCustomerDefaults::userGroups()
{
    // These three strings serve twice: as keys of the group record and as names of the definitions
    // in its list.
    const QString active = QStringLiteral("active");
    const QString name = QStringLiteral("name");
    const QString value = QStringLiteral("value");
    const struct
    {
        const char* name;
        const char* value;
        // The order is kept in the record, so Managers starts with active and Administrators with
        // value.
        QStringList definitions;
    } groups[] = {
        { "Administrators", "admin", { value, active, name } },
        { "Developers", "dev", { value, active, name } },
        { "Managers", "manager", { active, value, name } },
        { "DNA Invoer", "dna", { value, active, name } },
        { "DNA Viewer", "dnaviewer", { value, active, name } },
        { "Beeldbank-gebruiker", "beeldbank", { active, name, value } },
        { "Shop-gebruiker", "shop", { active, name, value } },
    };
    QList<JsonObjectV2> list;
    for (const auto& g : groups) {
        JsonObjectV2 group;
        group.put(active, 1);
        group.put(name, QString::fromUtf8(g.name));
        group.put(value, QString::fromUtf8(g.value));
        group.put(QStringLiteral("metadataDefinitions"), nameList(g.definitions));
        list.append(group);
    }
    return list;
}

// Matches five exact names, or any name that starts with customer_, both case-sensitive. Of the
// table above that takes twelve rows and leaves out email, encoding and value. A new definition
// with the prefix counts without a change here, while plain "customer" does not.
bool ZVCustomerDefaults::isCustomerField(const QString& definitionName)
{
    // Built on the first call and then kept, as callers ask once per definition in a loop.
    static const QStringList own { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey"),
        QStringLiteral("orderNumber"), QStringLiteral("orderPrefix") };
    return own.contains(definitionName) || definitionName.startsWith(QLatin1String("customer_"));
}
