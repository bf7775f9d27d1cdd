/*
 * Runs Qt Test checks on the default answers of MelvaneProviders: label texts, file captions, the
 * merge of two provider sets and the hiding of user fields. Most rows hold a record as JSON, which
 * record() turns into a DatabaseObject before a newly built provider set is asked about it.
 * Lookups that the providers make are replaced by lambdas with fixed answers, so labels and
 * definitions come from the test itself. The language reaches the providers in two ways: the label
 * tests rely on the locale set once at the start, the caption tests on the locale of a widget.
 */
#include "core/intl/intl.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include <QTest>
#include <QWidget>

namespace {

// Members left out of the JSON stay absent from the record. The caption rows use this: a record
// without "@rid" counts as new.
DatabaseObject record(const QString& json)
{
    return DatabaseObject::fromJsonString(json);
}

// Gives the same single field for each argument, so a result of "total" shows that this object
// answers and not the formula provider that was there before.
class TabbedFormula : public FormulaProvider
{
public:
    QStringList generatedTargetFields(const QString&) override { return { QStringLiteral("total") }; }
};

} // namespace

class TestMelvaneProviders : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the other slots. The label rows hold texts per language, and en_US is what
    // makes "Label" come out instead of "Etiket".
    void initTestCase() { Intl::setCurrentLocale(QStringLiteral("en_US")); }

    void labelProvider_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shortLabel");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("name only") << "{\"name\":\"n\"}"
                                   << "n"
                                   << "n"
                                   << "n";
        // With neither label nor name, the three texts are the "--" mark and not an empty string.
        QTest::newRow("neither label nor name") << "{}"
                                                << "--"
                                                << "--"
                                                << "--";
        // A help text replaces the tooltip alone. Without one, as in the row above, the tooltip
        // repeats the label.
        QTest::newRow("translated label, help as tooltip")
            << "{\"name\":\"n\",\"label\":{\"en_US\":\"Label\",\"nl_NL\":\"Etiket\"},\"help\":{\"en_US\":\"Help\"}}"
            << "Label"
            << "Label"
            << "Help";
        // The label is a JSON string that itself holds a map, hence the double escaping. It has to
        // be parsed a second time before en_US can be picked.
        QTest::newRow("label stored as text is repaired")
            << "{\"name\":\"n\",\"label\":\"{\\\"en_US\\\":\\\"Text\\\"}\"}"
            << "Text"
            << "Text"
            << "Text";
        // The name splits at the underscores into dna, a, b, c and z. The first is the known
        // prefix, the next three lead through the tree to Alpha, Beta and Gamma, and the own label
        // closes the path. The short label leaves the path out.
        QTest::newRow("DNA definition walks the label tree")
            << "{\"@class\":\"MetadataDefinition\",\"name\":\"dna_a_b_c_z\",\"label\":{\"en_US\":\"Own\"}}"
            << "Alpha, Beta, Gamma, Own"
            << "Own"
            << "Alpha, Beta, Gamma, Own";
        // Without an own label the path keeps its closing ", " and the name is not put in its
        // place. The short label then takes the whole path as well.
        QTest::newRow("DNA definition without own label")
            << "{\"@class\":\"MetadataDefinition\",\"name\":\"dna_a_b_c_z\"}"
            << "Alpha, Beta, Gamma, "
            << "Alpha, Beta, Gamma, "
            << "Alpha, Beta, Gamma, ";
        // The root of the tree has no "r" but does have "rdna", which is part two with the prefix
        // behind it. From there s and t are walked as usual. The leading "DNA" in the result is
        // not a text from the tree.
        QTest::newRow("region key: part 2 followed by the prefix")
            << "{\"@class\":\"MetadataDefinition\",\"name\":\"dna_r_s_t_z\",\"label\":{\"en_US\":\"Own\"}}"
            << "DNA, Region, S, T, Own"
            << "Own"
            << "DNA, Region, S, T, Own";
        // The parts a, b and c do exist in the tree, but "xyz" is not in the list of prefixes, so
        // no path is built.
        QTest::newRow("first part not a known prefix")
            << "{\"@class\":\"MetadataDefinition\",\"name\":\"xyz_a_b_c_z\",\"label\":{\"en_US\":\"Own\"}}"
            << "Own"
            << "Own"
            << "Own";
        // A path needs five parts: prefix, three levels and a last part. With four the name itself
        // is shown.
        QTest::newRow("four parts only") << "{\"@class\":\"MetadataDefinition\",\"name\":\"dna_a_b_c\"}"
                                         << "dna_a_b_c"
                                         << "dna_a_b_c"
                                         << "dna_a_b_c";
        // One missing level drops the whole path: "a" exists and "q" does not, yet the result is
        // "Own" and not "Alpha, Own".
        QTest::newRow("a level missing in the tree")
            << "{\"@class\":\"MetadataDefinition\",\"name\":\"dna_a_q_c_z\",\"label\":{\"en_US\":\"Own\"}}"
            << "Own"
            << "Own"
            << "Own";
        // The same name as in the first DNA row, so the class alone makes the difference.
        QTest::newRow("other classes are not walked") << "{\"@class\":\"File\",\"name\":\"dna_a_b_c_z\"}"
                                                      << "dna_a_b_c_z"
                                                      << "dna_a_b_c_z"
                                                      << "dna_a_b_c_z";
    }

    void labelProvider()
    {
        QFETCH(QString, json);
        QFETCH(QString, label);
        QFETCH(QString, shortLabel);
        QFETCH(QString, tooltip);
        MelvaneProviders providers;
        // The first member is the label tree, in which "_text" holds the text of a level and the
        // other keys its children. The second lists the accepted prefixes.
        providers.dnaLabels = [] {
            return MelvaneProviders::DnaLabels { JsonObjectV2::fromJsonString(QStringLiteral(
                                                     "{\"a\":{\"_text\":\"Alpha\",\"b\":{\"_text\":\"Beta\",\"c\":{\"_"
                                                     "text\":\"Gamma\"}}},\"rdna\":{\"_text\":\"Region\",\"s\":{\"_"
                                                     "text\":\"S\",\"t\":{\"_text\":\"T\"}}}}")),
                { QStringLiteral("dna") } };
        };
        const DatabaseObject subject = record(json);
        QCOMPARE(providers.labelProvider(subject), label);
        QCOMPARE(providers.shortLabelProvider(subject), shortLabel);
        QCOMPARE(providers.tooltipProvider(subject), tooltip);
    }

    void captionForFiles_data()
    {
        QTest::addColumn<QString>("json");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("caption");
        // These ids must equal the ones that the lookup in captionForFiles() returns, because a
        // value counts in the caption when its definition is attached to the file.
        const QString attached = QStringLiteral("\"metadataDefinitions\":[\"#9:1\",\"#9:2\"]");
        QTest::newRow("shop with branch and region, region upper case")
            << "{\"@rid\":\"#5:1\",\"name\":\"P\"," + attached + ",\"filiaalnaam\":\"C\",\"regio\":\"n\"}"
            << "en_US"
            << "Shop 'P / C / N'";
        QTest::newRow("Dutch") << "{\"@rid\":\"#5:1\",\"name\":\"P\"," + attached
                + ",\"filiaalnaam\":\"C\",\"regio\":\"n\"}"
                               << "nl_NL"
                               << "Filiaal 'P / C / N'";
        // A blank branch and an absent region are both skipped together with their " / ", which
        // leaves the name alone.
        QTest::newRow("shop with blank values")
            << "{\"@rid\":\"#5:1\",\"name\":\"P\"," + attached + ",\"filiaalnaam\":\" \"}"
            << "en_US"
            << "Shop 'P'";
        // Without "@rid" the caption is just the word for the kind of record, although a name is
        // present.
        QTest::newRow("new shop record") << "{\"name\":\"P\"," + attached + "}"
                                         << "en_US"
                                         << "Shop";
        // The same values as in the first row, but without attached definitions they are neither
        // shown nor able to turn the file into a shop.
        QTest::newRow("values without attached definitions")
            << "{\"@rid\":\"#5:1\",\"name\":\"P\",\"filiaalnaam\":\"C\",\"regio\":\"n\"}"
            << "en_US"
            << "File 'P'";
        // The region is attached and therefore shown, but it takes the attached branch definition
        // to get the word for a shop.
        QTest::newRow("region only is no shop")
            << "{\"@rid\":\"#5:1\",\"name\":\"P\",\"metadataDefinitions\":[\"#9:2\"],\"regio\":\"n\"}"
            << "nl_NL"
            << "Bestand 'P / N'";
        QTest::newRow("new file") << "{}"
                                  << "nl_NL"
                                  << "Bestand";
    }

    void captionForFiles()
    {
        QFETCH(QString, json);
        QFETCH(QString, locale);
        QFETCH(QString, caption);
        MelvaneProviders providers;
        providers.metadataDefinitionByName = [](const QString& name) -> std::optional<DatabaseObject> {
            if (name == QLatin1String("filiaalnaam"))
                return record(QStringLiteral("{\"@rid\":\"#9:1\",\"name\":\"filiaalnaam\"}"));
            if (name == QLatin1String("regio"))
                return record(QStringLiteral("{\"@rid\":\"#9:2\",\"name\":\"regio\"}"));
            return std::nullopt;
        };
        QWidget context;
        // The caption follows the locale of the context widget: the Dutch rows pass while the
        // locale set in initTestCase() is still en_US.
        context.setLocale(QLocale(locale));
        QCOMPARE(providers.captionProviderForFiles(&context, record(json)), caption);
    }

    // Shows the three outcomes of an import: some providers of the edition are ignored in favour
    // of the built-in ones, some are taken over, and what the receiving set had filled in itself
    // survives.
    void importFromTakesRulesAndKeepsBuiltIns()
    {
        MelvaneProviders registered;
        registered.dnaNawPlaatsMetadataDefinitionProvider = [] { return QStringLiteral("own_plaats"); };
        registered.loadedFonts << QStringLiteral("font");

        // Each answer differs from the built-in one, so the checks below can tell from the text
        // which side supplied it.
        MelvaneProviders edition;
        edition.labelProvider = [](const DatabaseObject&) { return QStringLiteral("edition label"); };
        edition.folderProviderDna = [] { return QStringLiteral("EditionDNA"); };
        edition.dnaRegioMetadataDefinitionProvider = [] { return QStringLiteral("edition_regio"); };
        edition.dnaNawPlaatsMetadataDefinitionProvider = [] { return QStringLiteral("edition_plaats"); };
        edition.foldersForFilesWithTabsProvider = [] { return QStringList { QStringLiteral("Media") }; };
        edition.formulaProvider = std::make_shared<TabbedFormula>();
        edition.dnaExcludeSelectableFieldsProvider
            = [](const JsonValue&, const JsonValue&) { return QStringList { QStringLiteral("x") }; };

        registered.importFrom(edition);
        const DatabaseObject file = record(QStringLiteral("{\"name\":\"n\"}"));
        QCOMPARE(registered.labelProvider(file), QStringLiteral("n"));
        QCOMPARE(registered.shortLabelProvider(file), QStringLiteral("n"));
        QCOMPARE(registered.folderProviderDna(), QStringLiteral("DNA"));
        QCOMPARE(registered.dnaRegioMetadataDefinitionProvider(), QStringLiteral("regio"));
        // Neither a context widget nor a filled record is needed for a caption.
        QCOMPARE(registered.captionProviderForFiles(nullptr, DatabaseObject()).isEmpty(), false);
        QCOMPARE(registered.foldersForFilesWithTabsProvider(), QStringList { QStringLiteral("Media") });
        QCOMPARE(registered.formulaProvider->generatedTargetFields(QString()), QStringList { QStringLiteral("total") });
        QCOMPARE(registered.dnaExcludeSelectableFieldsProvider(JsonValue(), JsonValue()),
            QStringList { QStringLiteral("x") });
        // Both sides had set this one. The value set before the import wins over "edition_plaats",
        // and the loaded fonts stay too.
        QCOMPARE(registered.dnaNawPlaatsMetadataDefinitionProvider(), QStringLiteral("own_plaats"));
        QCOMPARE(registered.loadedFonts, QSet<QString> { QStringLiteral("font") });
    }

    void visibility_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("hidden");
        // In these rows a field is hidden when three things meet: the record is a User, it is the
        // current user #7:1, and the field is active or regio. The last three rows each change one
        // of them.
        QTest::newRow("own active") << "active"
                                    << "{\"@class\":\"User\",\"@rid\":\"#7:1\"}" << true;
        QTest::newRow("own region") << "regio"
                                    << "{\"@class\":\"User\",\"@rid\":\"#7:1\"}" << true;
        QTest::newRow("own name") << "name"
                                  << "{\"@class\":\"User\",\"@rid\":\"#7:1\"}" << false;
        QTest::newRow("another user's active") << "active"
                                               << "{\"@class\":\"User\",\"@rid\":\"#7:2\"}" << false;
        QTest::newRow("not a user") << "active"
                                    << "{\"@class\":\"File\",\"@rid\":\"#7:1\"}" << false;
    }

    void visibility()
    {
        QFETCH(QString, field);
        QFETCH(QString, json);
        QFETCH(bool, hidden);
        ZVUserModel user;
        user.setUserId(QStringLiteral("#7:1"));
        // The question below carries a field and a record but no user, so the current user has to
        // be registered before it is asked.
        ServiceRegistry::registerExternal<ZVUserModel>(&user);
        const MelvaneProviders providers;
        // The result reads the other way round from the method name: true means that the field is
        // hidden.
        QCOMPARE(providers.visibilityProvider->doCalculateVisibility(field, record(json), QString()), hidden);
        ServiceRegistry::unregister<ZVUserModel>();
    }
};

// Makes a QApplication, which the QWidget in captionForFiles() needs. The moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestMelvaneProviders)
#include "tst_melvane_providers.moc"
