/*
 * Checks the Torvin formulas, the choice of fields excluded from a branch profile, and the
 * swapping of complete provider sets. The formula test works on one provider directly and reads
 * the results from the record it passed in. The installation test keeps a single registered set
 * and imports one edition after another into it, then the defaults. After every import it looks at
 * the provider types and at their behaviour, so a provider left behind by an earlier edition would
 * be noticed.
 */
#include "customer/customer_rules.h"
#include "customer/drumm/drumm_formula_provider.h"
#include "customer/drumm/drumm_metadata_provider.h"
#include "customer/drumm/drumm_providers.h"
#include "customer/drumm/drumm_validation_provider.h"
#include "customer/drumm/drumm_visibility_provider.h"
#include "customer/torvin/torvin_formula_provider.h"
#include "customer/torvin/torvin_metadata_provider.h"
#include "customer/torvin/torvin_providers.h"

#include "rule_test_support.h"

#include <QTest>

// The Torvin formulas and what each edition installs into the registered provider set.
class TestEditionRules : public QObject
{
    Q_OBJECT

private:
    // A Torvin article: n "c_" keys, the article number among them when given.
    // number: the JSON of the article number, or empty for none.
    static DatabaseObject article(int keys, const QString& number)
    {
        // Both target fields start as 'old', so a test can tell a field the formula left alone
        // from one it filled with an empty or zero value.
        DatabaseObject record = DatabaseObject::fromJsonString(json("{'sortKey':'old','name':'old'}"));
        if (!number.isEmpty())
            record.put(QStringLiteral("c_artikelnummer"),
                DatabaseObject::fromJsonString(
                    QStringLiteral("{\"v\":") + number + QLatin1Char('}'))[QStringLiteral("v")]);
        // The article number counts as one of the keys. For 12 keys the loop adds c_veld1 to
        // c_veld11 when it is present and c_veld0 to c_veld11 when it is not.
        for (int i = int(record.containsKey(QStringLiteral("c_artikelnummer"))); i < keys; ++i)
            record.put(QStringLiteral("c_veld%1").arg(i), i);
        return record;
    }

    static bool isDrumm(const MelvaneProviders& providers)
    {
        // A single Drumm provider is enough for true, so a false result proves that all four slots
        // are free of Drumm types.
        return dynamic_cast<DrummFormulaProvider*>(providers.formulaProvider.get())
            || dynamic_cast<DrummMetadataProvider*>(providers.metadataProvider.get())
            || dynamic_cast<DrummValidationProvider*>(providers.validationProvider.get())
            || dynamic_cast<DrummVisibilityProvider*>(providers.visibilityProvider.get());
    }

private Q_SLOTS:
    void torvinFormulas_data()
    {
        QTest::addColumn<int>("keys");
        // JSON source, not the plain value: it is parsed inside a small wrapper object, so '1234'
        // arrives as text and 77 as a number.
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("rootFolder");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("sortKey");
        QTest::addColumn<QString>("name");
        // The sort key is padded with zeros to six characters, 1234 becoming 001234, while the
        // file name uses the number without padding.
        QTest::newRow("digits") << 12 << json("'1234'") << "DNA" << true << "001234"
                                << "1234.PDF";
        // Letters are put in upper case in both results, and the padding counts them like digits:
        // ab12 gives 00AB12.
        QTest::newRow("letters") << 12 << json("'ab12'") << "DNA" << true << "00AB12"
                                 << "AB12.PDF";
        // Six is a minimum width: seven digits are kept whole and not cut.
        QTest::newRow("long number") << 12 << json("'1234567'") << "DNA" << true << "1234567"
                                     << "1234567.PDF";
        // Ten article keys are enough for the formulas to run; the row with nine shows that one
        // fewer is not.
        QTest::newRow("a whole number") << 10 << "77"
                                        << "DNA" << true << "000077"
                                        << "77.PDF";
        // A missing number leaves the name with nothing but its extension, whereas the text 'null'
        // is turned into 0 and gives 0.PDF.
        QTest::newRow("missing number") << 12 << ""
                                        << "DNA" << true << "000000"
                                        << ".PDF";
        QTest::newRow("null text") << 12 << json("'null'") << "DNA" << true << "000000"
                                   << "0.PDF";
        // A result is still returned here, but the fields keep their old values. Being present
        // therefore does not mean that something was calculated.
        QTest::newRow("nine article keys") << 9 << json("'1234'") << "DNA" << true << "old"
                                           << "old";
        QTest::newRow("media in lower case") << 12 << json("'1'") << "media" << true << "000001"
                                             << "1.PDF";
        // In a folder without Torvin formulas there is no result at all, and the record stays as
        // it was.
        QTest::newRow("shop") << 12 << json("'1'") << "Shop" << false << "old"
                              << "old";
    }

    void torvinFormulas()
    {
        QFETCH(int, keys);
        QFETCH(QString, number);
        QFETCH(QString, rootFolder);
        QFETCH(bool, present);
        QFETCH(QString, sortKey);
        QFETCH(QString, name);
        TorvinFormulaProvider provider;
        const DatabaseObject input = article(keys, number);
        const auto result
            = provider.doCalculateFormulasAfterFieldChange(QStringLiteral("c_artikelnummer"), input, rootFolder);
        QCOMPARE(bool(result), present);
        // The values are read from the input and not from the result: the formula writes into the
        // record it was given, const or not.
        QCOMPARE(input.getString(QStringLiteral("sortKey")), sortKey);
        QCOMPARE(input.getString(QStringLiteral("name")), name);
        // Changing any other article field, such as c_veld3, starts no calculation; the article
        // number is the one source.
        QVERIFY(!provider.doCalculateFormulasAfterFieldChange(QStringLiteral("c_veld3"), input, rootFolder));
        // "name" is loaded but has no formula.
        const DatabaseObject loaded = provider.doCalculateFormulasAfterLoad(article(keys, number), rootFolder);
        // A fresh article is loaded, as the input above has already been changed. Loading must
        // leave a stored sort key alone.
        QCOMPARE(loaded.getString(QStringLiteral("sortKey")), QStringLiteral("old"));
        QVERIFY(provider.generatedTargetFields(rootFolder).isEmpty());
        QCOMPARE(provider.formulaSourceFields(rootFolder).size(), present ? 1 : 0);
    }

    void dnaExclusion_data()
    {
        QTest::addColumn<QStringList>("prefixes");
        QTest::addColumn<QStringList>("excluded");
        // The prefixes differ per edition, so c_nummer is excluded for Torvin but remains
        // selectable for Drumm.
        const QStringList drumm { QStringLiteral("au_"), QStringLiteral("da_"), QStringLiteral("dp_"),
            QStringLiteral("in_") };
        const QStringList torvin { QStringLiteral("c_"), QStringLiteral("media_"), QStringLiteral("trunk") };
        QTest::newRow("Drumm") << drumm
                               << QStringList { QStringLiteral("au_merk"), QStringLiteral("in_aantal"),
                                      QStringLiteral("zw_rs_x"), QStringLiteral("ett_rs_y") };
        QTest::newRow("Torvin") << torvin
                                << QStringList { QStringLiteral("c_nummer"), QStringLiteral("trunkmaat"),
                                       QStringLiteral("zw_rs_x"), QStringLiteral("ett_rs_y") };
    }

    void dnaExclusion()
    {
        QFETCH(QStringList, prefixes);
        QFETCH(QStringList, excluded);
        // The bare prefixes au_ and c_ are in the list to show that a name must go on after its
        // prefix to be excluded. trunkmaat shows that a prefix need not end in an underscore.
        const QStringList names { QStringLiteral("au_"), QStringLiteral("au_merk"), QStringLiteral("c_nummer"),
            QStringLiteral("c_"), QStringLiteral("trunkmaat"), QStringLiteral("in_aantal"), QStringLiteral("zw_rs_x"),
            QStringLiteral("n_rs_z"), QStringLiteral("ett_rs_y"), QStringLiteral("dna_x") };
        // With region n, n_rs_z stays while zw_rs_x and ett_rs_y go, as they carry other regions.
        // The result keeps the order of the names.
        QCOMPARE(CustomerRules::excludedDnaFields(names, prefixes, QStringLiteral("n")), excluded);
    }

    // Each edition's scaffold lets the registered set take over a fresh one; nothing of a previous edition stays.
    void installOnCustomerChange()
    {
        MelvaneProviders registered;
        // The module count is set without its bake-off switch, so the Drumm rules hide the field
        // and a set without them shows it. That makes the visibility provider's behaviour testable
        // without knowing its type.
        const DatabaseObject branch = record(json("{'dna_sm_bakeoff_bakeoff_aantalmodules':1}"));
        const QString field = QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules");

        registered.importFrom(*makeDrummProviders());
        QVERIFY(dynamic_cast<DrummFormulaProvider*>(registered.formulaProvider.get()));
        QVERIFY(dynamic_cast<DrummMetadataProvider*>(registered.metadataProvider.get()));
        QVERIFY(dynamic_cast<DrummValidationProvider*>(registered.validationProvider.get()));
        QVERIFY(registered.visibilityProvider->doCalculateVisibility(field, branch, QStringLiteral("DNA")));
        QCOMPARE(registered.formulaProvider->generatedTargetFields(QStringLiteral("DNA")).size(), 30);
        QCOMPARE(registered.foldersForFilesWithTabsProvider(),
            (QStringList { QStringLiteral("DNA"), QStringLiteral("Media") }));

        registered.importFrom(*makeTorvinProviders());
        QVERIFY(!isDrumm(registered));
        QVERIFY(dynamic_cast<TorvinFormulaProvider*>(registered.formulaProvider.get()));
        QVERIFY(dynamic_cast<TorvinMetadataProvider*>(registered.metadataProvider.get()));
        // The same field and record that were hidden a moment ago are now visible, so no Drumm
        // rule is still at work.
        QVERIFY(!registered.visibilityProvider->doCalculateVisibility(field, branch, QStringLiteral("DNA")));
        QCOMPARE(registered.foldersForFilesWithTabsProvider(),
            (QStringList { QStringLiteral("DNA"), QStringLiteral("Media") }));

        // Drumm is put back first, so that importing the defaults has something to displace.
        registered.importFrom(*makeDrummProviders());
        QVERIFY(isDrumm(registered));
        const MelvaneProviders defaults;
        // An import from an untouched set must overwrite the slots as well; skipping defaults
        // would leave the Drumm providers in force.
        registered.importFrom(defaults);
        QVERIFY(!isDrumm(registered));
        QVERIFY(!dynamic_cast<TorvinFormulaProvider*>(registered.formulaProvider.get()));
        QVERIFY(registered.formulaProvider->generatedTargetFields(QStringLiteral("DNA")).isEmpty());
        // The tab folders are replaced along with the providers: both editions list DNA and Media,
        // the default set DNA alone.
        QCOMPARE(registered.foldersForFilesWithTabsProvider(), QStringList { QStringLiteral("DNA") });
        QVERIFY(registered.dnaExcludeSelectableFieldsProvider(JsonValue(), JsonValue()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestEditionRules)
#include "tst_edition_rules.moc"
