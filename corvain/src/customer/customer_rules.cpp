/*
 * Gives the customer editions their shared value readers, rounding, field selection and definition
 * lists. The readers turn missing or unsuitable values into "", 0 or false, so formulas can
 * calculate without checking types first. Field selection works on definition names taken from the
 * registered store, and does without the store when none is registered. To complete a record's
 * definitions, definitionIds reads the list, withDefinitions extends it, and completed stores it
 * and reports whether something changed.
 */
#include "customer/customer_rules.h"

#include "core/flux/metadata_definitions_store.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QRegularExpression>

#include <cmath>

namespace CustomerRules {

bool isValidForRootFolder(const QString& rootFolder)
{
    return !rootFolder.isEmpty()
        && (rootFolder.compare(QLatin1String("DNA"), Qt::CaseInsensitive) == 0
            || rootFolder.compare(QLatin1String("Media"), Qt::CaseInsensitive) == 0);
}

QString emptyForNull(const QString& text)
{
    return text == QLatin1String("null") ? QStringLiteral("0") : text;
}

// A missing value gives "", which isNumeric rejects, while the text "null" gives "0", which it
// accepts; totals that demand numeric texts therefore treat the two differently.
QString getString(const DatabaseObject& record, const QString& field)
{
    const JsonValue value = record[field];
    return value.isNull() ? QString() : emptyForNull(value.textForm());
}

double getDouble(const DatabaseObject& record, const QString& field)
{
    const JsonValue value = record[field];
    if (!value.isNumber())
        return 0.0;
    const double number = value.toDouble();
    return std::isfinite(number) ? number : 0.0;
}

qint64 getInteger(const DatabaseObject& record, const QString& field)
{
    const JsonValue value = record[field];
    if (value.isInteger())
        return value.toInteger();
    if (value.isReal()) {
        const double number = value.toDouble();
        // The bound lies just below the largest qint64, about 9.22e18, because converting a double
        // outside that range is undefined. -2.7 becomes -2.
        return std::isfinite(number) && std::fabs(number) < 9.2e18 ? qint64(std::trunc(number)) : 0;
    }
    return 0;
}

bool isNumeric(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?\\s*$"));
    if (!pattern.match(text).hasMatch())
        return false;
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value);
}

double numberOf(const QString& text)
{
    return isNumeric(text) ? text.trimmed().toDouble() : 0.0;
}

double sum(const QStringList& texts)
{
    double total = 0.0;
    for (const QString& text : texts)
        total += numberOf(text);
    return total;
}

// A decimal part makes the text unreadable here: "12.5" gives 0, whereas numberOf gives 12.5.
qint64 wholeNumberOf(const QString& text)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? value : 0;
}

// The number 0 and the empty text count as ticked, since the test looks at null and false alone.
bool isTicked(const JsonValue& value)
{
    return !value.isNull() && !(value.isBool() && !value.toBool());
}

double nearestHalf(double value)
{
    return std::round(value * 2.0) / 2.0;
}

double nearestHundredth(double value)
{
    // 12.346 becomes 1234.6, then 1235, then 12.35.
    return std::round(value * 100.0) / 100.0;
}

int countKeysWithPrefix(const DatabaseObject& record, std::initializer_list<QLatin1StringView> prefixes)
{
    int count = 0;
    for (const QString& key : record.keys()) {
        for (const QLatin1StringView prefix : prefixes) {
            if (key.startsWith(prefix)) {
                ++count;
                // A key that fits several prefixes counts once.
                break;
            }
        }
    }
    return count;
}

QStringList excludedDnaFields(const QStringList& names, const QStringList& prefixes, const QString& region)
{
    QStringList excluded;
    for (const QString& name : names) {
        // The length limit applies to the prefix rule alone; the region rule below looks at short
        // names too.
        if (name.size() <= 3)
            continue;
        for (const QString& prefix : prefixes) {
            if (name.startsWith(prefix)) {
                excluded << name;
                break;
            }
        }
    }
    for (const QString& name : names) {
        // Each text starts with the empty text, so without a region no "_rs_" name is excluded
        // here. A name already excluded by its prefix can be added again.
        if (name.contains(QLatin1String("_rs_")) && !name.startsWith(region))
            excluded << name;
    }
    return excluded;
}

std::function<QStringList(const JsonValue&, const JsonValue&)> dnaExcludeSelectableFieldsProvider(
    const QStringList& prefixes)
{
    // The prefixes are copied into the function, which may outlive this call. The store is looked
    // up on each call, so the names are those it holds at that moment; the first argument is
    // ignored.
    return [prefixes](const JsonValue&, const JsonValue& dnaRegion) {
        const MetadataDefinitionsStore* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
        const QString region = dnaRegion.isNull() ? QString() : dnaRegion.textForm();
        return excludedDnaFields(definitions ? definitions->fetchAllNames() : QStringList(), prefixes, region);
    };
}

QStringList foldersForFilesWithTabs()
{
    return { QStringLiteral("DNA"), QStringLiteral("Media") };
}

bool isEssentialField(const QString& name)
{
    return name == QLatin1String("active") || name == QLatin1String("name");
}

// The region must be followed by an underscore: for the region "nh", "nh_x" passes and "nhx" does
// not.
bool isDnaField(const QString& name, const QString& region)
{
    // Without a region the system fields ("_...") would pass as region fields.
    return name.startsWith(QLatin1String("dna_")) || (!region.isEmpty() && name.startsWith(region + QLatin1Char('_')))
        || name == QLatin1String("regio") || name == QLatin1String("filiaalnaam");
}

bool isMediaField(const QString& name)
{
    static const QStringList prefixes { QStringLiteral("media_"), QStringLiteral("au_"), QStringLiteral("da_"),
        QStringLiteral("dp_"), QStringLiteral("in_") };
    static const QStringList names { QStringLiteral("approved"), QStringLiteral("fileMatched"),
        QStringLiteral("fileValidated"), QStringLiteral("validated"), QStringLiteral("validationReport") };
    for (const QString& prefix : prefixes) {
        if (name.startsWith(prefix))
            return true;
    }
    return names.contains(name);
}

} // namespace CustomerRules

namespace CustomerRules {

QStringList definitionIds(const DatabaseObject& record)
{
    QStringList ids;
    const JsonValue value = record[QStringLiteral("metadataDefinitions")];
    // A value that is no list gives no ids.
    if (const JsonListPtr list = value.isList() ? value.toList() : JsonListPtr()) {
        for (const JsonValue& element : *list) {
            if (element.isString())
                ids << element.toText();
        }
    }
    return ids;
}

QStringList withDefinitions(QStringList ids, const std::function<bool(const QString& name)>& wanted)
{
    const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
    const QList<DatabaseObject> definitions = store ? store->fetchAll() : QList<DatabaseObject>();
    // One definition per name: the names the record lists already keep their own.
    QSet<QString> names;
    // An id the store does not know adds no name, so a definition of the same name can still be
    // appended below.
    for (const QString& id : std::as_const(ids)) {
        if (const std::optional<DatabaseObject> known = store ? store->fetch(id) : std::nullopt)
            names.insert(known->getString(QStringLiteral("name")));
    }
    // The tests form the outer loop so that the essential definitions come before the wanted ones.
    // Names are recorded along the way, so a second definition with the same name is skipped.
    for (const auto& test : { std::function<bool(const QString&)>(isEssentialField), wanted }) {
        for (const DatabaseObject& definition : definitions) {
            const QString name = definition.getString(QStringLiteral("name"));
            if (test(name) && !names.contains(name)) {
                names.insert(name);
                ids << definition.recordId();
            }
        }
    }
    // The list passed in may itself repeat ids.
    ids.removeDuplicates();
    return ids;
}

std::optional<DatabaseObject> completed(DatabaseObject record, const QStringList& ids, bool changed)
{
    // The comparison includes the order, so the same ids in another order count as a change. The
    // caller passes changed as true to report a change it made before.
    if (definitionIds(record) != ids) {
        record.setMetadataDefinitions(ids);
        changed = true;
    }
    return changed ? std::optional<DatabaseObject>(record) : std::nullopt;
}

} // namespace CustomerRules
