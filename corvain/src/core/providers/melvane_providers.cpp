/*
 * Provides the built-in answers for labels, captions and folder names, and the means to swap in an
 * edition's own. The constructor and resetFixed together fill every provider, so these can be
 * called right after construction; dnaLabels and metadataDefinitionByName start empty and are
 * tested before use. Labels run from labelProvider to defaultLabel, with the short label and
 * tooltip falling back on it, while file captions run through defaultCaptionForFiles. importFrom
 * copies the replaceable answers and then rebuilds the rest on this set.
 */
#include "core/providers/melvane_providers.h"

#include "core/mixins/zv_dna_mixin.h"

#include "core/intl/intl.h"
#include "core/vo/record_reads.h"

#include <QLocale>
#include <QWidget>

namespace {

QString definitionLabel(const DatabaseObject& record)
{
    const JsonMapPtr map = record.toMap();
    return Intl::translationFromJsonString(map ? map->value(QStringLiteral("label")) : JsonValue());
}

QString translatedField(const DatabaseObject& record, const QString& key)
{
    const JsonMapPtr map = record.toMap();
    return Intl::translationFromJsonString(map ? map->value(key) : JsonValue());
}

// A child that is missing or is not map-like ends the walk, so a caller can go down level by level
// and stop at the first absent result.
std::optional<JsonObjectV2> node(const JsonObjectV2& tree, const QString& key)
{
    const JsonMapPtr map = tree.toMap();
    if (!map)
        return std::nullopt;
    const JsonValue* found = map->find(key);
    if (!found || !found->isMapLike())
        return std::nullopt;
    return JsonObjectV2(*found);
}

// The record is attached to the definition of that name, and its value under the name, when not blank.
std::optional<QString> attachedValue(
    const MelvaneProviders::DefinitionByName& byName, const DatabaseObject& record, const QString& definitionName)
{
    // Absent means not attached, while an empty string means attached without a value. The caption
    // of files relies on the difference.
    if (!byName)
        return std::nullopt;
    const std::optional<DatabaseObject> definition = byName(definitionName);
    if (!definition || !RecordReads::metadataDefinitions(record).contains(definition->recordId()))
        return std::nullopt;
    return record.getString(definition->name()).trimmed();
}

} // namespace

// The answers set in this list are the ones resetFixed leaves alone; it fills the others.
MelvaneProviders::MelvaneProviders()
    : dnaExcludeSelectableFieldsProvider([](const JsonValue&, const JsonValue&) { return QStringList(); })
    , fabricScriptingProvider(std::make_shared<FabricScriptingProvider>())
    , formulaProvider(std::make_shared<FormulaProvider>())
    , metadataProvider(std::make_shared<MetadataProvider>())
    , foldersForFilesWithTabsProvider([] { return QStringList { QStringLiteral("DNA") }; })
    , dnaNawAdresMetadataDefinitionProvider([] { return QStringLiteral("dna_n_a_w_adres"); })
    , dnaNawHuisnummerMetadataDefinitionProvider([] { return QStringLiteral("dna_n_a_w_huisnummer"); })
    , dnaNawPlaatsMetadataDefinitionProvider([] { return QStringLiteral("dna_n_a_w_plaats"); })
    , dnaNawPostcodeMetadataDefinitionProvider([] { return QStringLiteral("dna_n_a_w_postcode"); })
    , dnaNawTelefoonnummerMetadataDefinitionProvider([] { return QStringLiteral("dna_n_a_w_telefoonnummer"); })
    , validationProvider(std::make_shared<ValidationProvider>())
    , visibilityProvider(std::make_shared<VisibilityProvider>())
{
    resetFixed();
}

// Several of these functions capture this, so they must be made anew for each set: copied from
// another set, they would go on calling that one and dangle once it is gone.
void MelvaneProviders::resetFixed()
{
    dnaFiliaalnaamMetadataDefinitionProvider = [] { return QStringLiteral("filiaalnaam"); };
    dnaRegioMetadataDefinitionProvider = [] { return QStringLiteral("regio"); };
    captionProviderForFiles = [this](const QWidget* context, const DatabaseObject& record) {
        return defaultCaptionForFiles(context, record);
    };
    folderProviderBeeldbank = [] { return QStringLiteral("Beeldbank"); };
    folderProviderDna = [] { return QStringLiteral("DNA"); };
    folderProviderMedia = [] { return QStringLiteral("Media"); };
    folderProviderShop = [] { return QStringLiteral("Shop"); };
    labelProvider = [this](const DatabaseObject& record) { return defaultLabel(record); };
    // labelProvider is read when the function is called, so a label function put in later is
    // followed here and in the tooltip.
    shortLabelProvider = [this](const DatabaseObject& record) {
        const QString label = definitionLabel(record);
        return label.isEmpty() ? labelProvider(record) : label;
    };
    shopFilteredFieldsProvider = [](const JsonValue& value) { return value; };
    tooltipProvider = [this](const DatabaseObject& record) {
        const QString help = translatedField(record, QStringLiteral("help"));
        return help.isEmpty() ? labelProvider(record) : help;
    };
}

void MelvaneProviders::importFrom(const MelvaneProviders& other)
{
    // The rule objects are shared with the other set, not duplicated. Listeners added to the
    // former formulaProvider stay with that object. The label and definition look-ups, the font
    // sets and the dnaNaw names keep what this set already holds.
    dnaExcludeSelectableFieldsProvider = other.dnaExcludeSelectableFieldsProvider;
    fabricScriptingProvider = other.fabricScriptingProvider;
    foldersForFilesWithTabsProvider = other.foldersForFilesWithTabsProvider;
    formulaProvider = other.formulaProvider;
    metadataProvider = other.metadataProvider;
    validationProvider = other.validationProvider;
    visibilityProvider = other.visibilityProvider;
    resetFixed();
}

QString MelvaneProviders::defaultLabel(const DatabaseObject& record) const
{
    const QString own = definitionLabel(record);
    const QString name = record.name();
    const QString label = own.isEmpty() ? name : own;
    if (record.klass() != QLatin1String("MetadataDefinition"))
        return label;
    const DnaLabels labels = dnaLabels ? dnaLabels() : DnaLabels();
    // Only names of exactly five parts with a known prefix get the long label. "dna_n_a_w_adres"
    // gives dna, n, a, w and adres: the first is checked against the prefixes, the next three are
    // walked down the tree, and the last is represented by the record's own label.
    const QStringList parts = name.split(QLatin1Char('_'));
    if (labels.tree.isEmpty() || !name.contains(QLatin1Char('_')) || parts.size() != 5
        || !labels.prefixes.contains(parts.at(0)))
        return label;

    QStringList texts;
    std::optional<JsonObjectV2> current = node(labels.tree, parts.at(1));
    if (!current) {
        // The second try appends the prefix to the key: for the name above "n" is sought first,
        // then "ndna". A hit on the latter puts "DNA" in front of the texts, so that the prefix
        // shows in the label.
        current = node(labels.tree, parts.at(1) + parts.at(0));
        if (current)
            texts << parts.at(0).toUpper();
    }
    if (!current)
        return label;
    texts << ZVDnaMixin::levelText(*current);
    for (int level = 2; level <= 3; ++level) {
        current = node(*current, parts.at(level));
        // A gap at any level drops the texts gathered so far and gives the plain label, never half
        // a path.
        if (!current)
            return label;
        texts << ZVDnaMixin::levelText(*current);
    }
    texts << own;
    return texts.join(QStringLiteral(", "));
}

QString MelvaneProviders::defaultCaptionForFiles(const QWidget* context, const DatabaseObject& record) const
{
    QString caption = record.name();
    bool shop = false;
    const std::optional<QString> branch
        = attachedValue(metadataDefinitionByName, record, dnaFiliaalnaamMetadataDefinitionProvider());
    // Being attached to the branch definition is enough to make the file a shop, even when the
    // branch name is blank; the name only adds to the caption. A file "a.pdf" with branch
    // "Utrecht" and region "nh" becomes "Shop 'a.pdf / Utrecht / NH'".
    if (branch) {
        shop = true;
        if (!branch->isEmpty())
            caption += QStringLiteral(" / ") + *branch;
    }
    const std::optional<QString> region
        = attachedValue(metadataDefinitionByName, record, dnaRegioMetadataDefinitionProvider());
    if (region && !region->isEmpty())
        caption += QStringLiteral(" / ") + region->toUpper();

    // Without a widget the default locale decides; languages other than Dutch get the English
    // words.
    const bool dutch = (context ? context->locale() : QLocale()).language() == QLocale::Dutch;
    // A record without an id shows just the kind, and the caption built above is left out.
    const bool hasId = !record.recordId().isEmpty();
    if (shop)
        return hasId ? (dutch ? QStringLiteral("Filiaal '") : QStringLiteral("Shop '")) + caption + QLatin1Char('\'')
                     : (dutch ? QStringLiteral("Filiaal") : QStringLiteral("Shop"));
    return hasId ? (dutch ? QStringLiteral("Bestand '") : QStringLiteral("File '")) + caption + QLatin1Char('\'')
                 : (dutch ? QStringLiteral("Bestand") : QStringLiteral("File"));
}
