/*
 * Feeds field names and small records to the visibility provider and compares its verdict per root
 * folder. The large table drives a single check that asks about every row under four root folders,
 * so the folder condition is tested along with the rule. A separate test registers a logged-in
 * user and shows a rule that holds outside the Drumm folders. The last table covers the two
 * questions about roles: whether a field can be hidden by a rule, and whether changing it can
 * affect others. No server or store is involved.
 */
#include "customer/drumm/drumm_visibility_provider.h"

#include "core/models/zv_user_model.h"

#include "pkg_core_vantle/utils/service_registry.h"

#include "rule_test_support.h"

#include <QTest>

// The Drumm rule table, a row or two per rule; true means hidden.
class TestDrummVisibility : public QObject
{
    Q_OBJECT

private:
    // One instance serves all rows, so an answer may depend on the field, the record and the root
    // folder passed in, not on rows that ran before.
    DrummVisibilityProvider m_provider;

private Q_SLOTS:
    // The user registered by baseRuleComesFirst stays in the registry for the tests after it; this
    // removes it once at the end.
    void cleanupTestCase() { ServiceRegistry::reset(); }

    void hidden_data()
    {
        QTest::addColumn<QString>("field");
        // The record as JSON text. "{}" stands for a record on which no switch has ever been set.
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("hidden");

        // Group rows.
        QTest::newRow("group member without its switch")
            << "oos_rs_algemenefiliaalinfo_logopaal_hoogte" << json("{}") << true;
        // The switch shares the group's prefix: oos_rs_algemenefiliaalinfo_logopaal_ followed by
        // aanwezig opens oos_rs_algemenefiliaalinfo_logopaal_hoogte.
        QTest::newRow("group member with its switch")
            << "oos_rs_algemenefiliaalinfo_logopaal_hoogte"
            << json("{'oos_rs_algemenefiliaalinfo_logopaal_aanwezig':true}") << false;
        // This group is opened by the field ending in directomwonenden, so the switch name cannot
        // be derived from the prefix for every group.
        QTest::newRow("neighbours' group switch is not aanwezig")
            << "ett_rs_algemenefiliaalinformatie_omwonenden_aantal"
            << json("{'ett_rs_algemenefiliaalinformatie_omwonenden_directomwonenden':true}") << false;
        QTest::newRow("bake-off modules count hidden until present")
            << "dna_sm_bakeoff_bakeoff_aantalmodules" << json("{'dna_sm_bakeoff_bakeoff_aanwezig':false}") << true;
        // The switch has the prefix of its own group but is exempt from it. If it were hidden
        // while unset, nobody could ever turn the group on.
        QTest::newRow("bake-off switch itself visible") << "dna_sm_bakeoff_bakeoff_aanwezig" << json("{}") << false;
        // Here the switch is the bare name dagafdekking and the members continue it with an
        // underscore, as in dagafdekking_lengte. A stored false hides them just like a missing
        // value.
        QTest::newRow("day cover member while the switch is false")
            << "dna_sm_koeling_koeling_dagafdekking_lengte" << json("{'dna_sm_koeling_koeling_dagafdekking':false}")
            << true;
        QTest::newRow("day cover switch itself visible")
            << "dna_sm_koeling_koeling_dagafdekking" << json("{}") << false;
        // Switches are read loosely: the text 'true' and the number 1 both count as on, while null
        // counts as off.
        QTest::newRow("switch holding the text true")
            << "dna_cd_kw_wijnton_aantal" << json("{'dna_cd_kw_wijnton_aanwezig':'true'}") << false;
        QTest::newRow("switch holding 1") << "dna_ce_kassaenentree_technopoort_type"
                                          << json("{'dna_ce_kassaenentree_technopoort_aanwezig':1}") << false;
        QTest::newRow("switch holding null") << "dna_ce_kassaenentree_kassacamera_aantal"
                                             << json("{'dna_ce_kassaenentree_kassacamera_aanwezig':null}") << true;

        // Single switches.
        QTest::newRow("price rail metres") << "dna_cd_diepvries_diepvries_prijsrailaantalmeters"
                                           << json("{'dna_cd_diepvries_diepvries_prijsrail':true}") << false;
        // Rows with "{}" test the closed state of a rule: without its switch the dependent field
        // is hidden.
        QTest::newRow("freezer XXL panel") << "dna_cd_diepvries_diepvries_hoogteactiepaneelxxl" << json("{}") << true;
        // The switch name differs from the field name by more than a suffix: navigatiering opens
        // locatienavigatiering. Such pairs have to be listed one by one.
        QTest::newRow("cooling navigation ring") << "dna_cd_koeling_koeling_locatienavigatiering"
                                                 << json("{'dna_cd_koeling_koeling_navigatiering':true}") << false;
        QTest::newRow("plinth type") << "dna_cd_koeling_koeling_aantalmetersintplint" << json("{}") << true;
        // An explicit false gives the same verdict as a switch that is absent.
        QTest::newRow("ambience pictures") << "dna_cd_koeling_koeling_aantalmetersfeerb75cm"
                                           << json("{'dna_cd_koeling_koeling_sfeerbeelden':false}") << true;
        QTest::newRow("e-gate type") << "dna_ce_kassaenentree_egate_type"
                                     << json("{'dna_ce_kassaenentree_egate_aanwezig':true}") << false;
        QTest::newRow("presentation needs assortment")
            << "dna_sm_koeling_versenambachtelijk_presentatiewijze" << json("{}") << true;
        QTest::newRow("herb rack count") << "dna_sm_versvlees_versvlees_kruidenrekjeaantal"
                                         << json("{'dna_sm_versvlees_versvlees_kruidenrekje':true}") << false;
        QTest::newRow("wine head direction") << "dna_ce_kw_wijnconcept_looprichtingwijnkop" << json("{}") << true;
        // The switch that is on belongs to commercielekopnf, the field to commercielekopfr. Being
        // on must not open the field of the other one.
        QTest::newRow("commercial heads") << "dna_cd_kw_commercielekopfr_aantalkoppen"
                                          << json("{'dna_cd_kw_commercielekopnf_aanwezig':true}") << true;
        // The condition is another property of the checkouts, snelkassas, and not an aanwezig
        // field.
        QTest::newRow("hand scanners") << "dna_ce_kassaenentree_kassas_handscanners"
                                       << json("{'dna_ce_kassaenentree_kassas_snelkassas':true}") << false;
        QTest::newRow("bread module trays") << "dna_ce_brood_stokbroodmeubel_aantalmodulebakken" << json("{}") << true;
        QTest::newRow("mobile furniture location")
            << "dna_ce_algemenefiliaalinfo_verrijdbaarmeubel_locatie"
            << json("{'dna_ce_algemenefiliaalinfo_verrijdbaarmeubel_aanwezig':true}") << false;

        // Furniture type of the fresh meat.
        const char* type = "{'dna_sm_versvlees_versvlees_typemeubel':'%1'}";
        // The placeholder is filled after json() has built the text, so each row supplies just the
        // furniture type.
        QTest::newRow("lisboa shows its head trays") << "dna_sm_versvlees_versvlees_aantalkopbakkeninclactie212"
                                                     << json(type).arg(QStringLiteral("lisboa")) << false;
        // Lisboa swaps the two sets: its head trays appear and the ordinary tray counts disappear.
        // The vertical rows below check the opposite for both sets.
        QTest::newRow("lisboa hides the tray counts") << "dna_sm_versvlees_versvlees_aantal190sectiesdiagonaal"
                                                      << json(type).arg(QStringLiteral("lisboa")) << true;
        QTest::newRow("vertical hides the head trays") << "dna_sm_versvlees_versvlees_aantalzijbakkenctie250"
                                                       << json(type).arg(QStringLiteral("verticaal")) << true;
        QTest::newRow("vertical shows the tray counts")
            << "dna_sm_versvlees_versvlees_aantal145bakken" << json(type).arg(QStringLiteral("verticaal")) << false;
        QTest::newRow("vertical shows its shelves") << "dna_sm_versvlees_versvlees_opstellingverticaalvlees"
                                                    << json(type).arg(QStringLiteral("verticaal")) << false;
        // With no type chosen the tray counts stay visible, so this rule hides on a particular
        // type and not on a missing one.
        QTest::newRow("no type shows the tray counts")
            << "dna_sm_versvlees_versvlees_aantal375sectiesverticaal" << json("{}") << false;
        // The shelves work the other way round: they need a matching type, and an empty record
        // therefore hides them.
        QTest::newRow("no type hides the shelves")
            << "dna_sm_versvlees_versvlees_aantalplanklagenvertmeubel" << json("{}") << true;
        QTest::newRow("montreal arrangement") << "dna_sm_versvlees_versvlees_opstellingmiamimontrealbakken"
                                              << json(type).arg(QStringLiteral("montreal_bakken")) << false;
        // The promotion trays open for miami_bakken but stay closed for diagonaal, which gets the
        // promotion doors instead.
        QTest::newRow("miami promotion trays") << "dna_sm_versvlees_versvlees_aantalactie210bakken"
                                               << json(type).arg(QStringLiteral("miami_bakken")) << false;
        QTest::newRow("promotion trays for diagonal")
            << "dna_sm_versvlees_versvlees_aantalactie145bakken" << json(type).arg(QStringLiteral("diagonaal")) << true;
        QTest::newRow("diagonal promotion doors")
            << "dna_sm_versvlees_versvlees_aantaldeurenacties" << json(type).arg(QStringLiteral("diagonaal")) << false;
        // The doors need a type that matches, so having no type is not enough to show them, unlike
        // the tray counts.
        QTest::newRow("no type hides the doors")
            << "dna_sm_versvlees_versvlees_aantaldeurenacties" << json("{}") << true;

        // Other choices.
        QTest::newRow("flowers one quarter")
            << "wee_rs_agf_bloemen_aantalfoodregals1kwart"
            << json("{'wee_rs_agf_bloemen_aantalbloemenenplantenmeubels':'1_kwart'}") << false;
        // The choice must match the field's own quantity: '1_kwart' opens aantalfoodregals1kwart
        // and leaves the field for two quarters hidden.
        QTest::newRow("flowers two quarters for one")
            << "wee_rs_agf_bloemen_aantalfoodregals2kwarten"
            << json("{'wee_rs_agf_bloemen_aantalbloemenenplantenmeubels':'1_kwart'}") << true;
        QTest::newRow("new baskets") << "dna_sm_nfenfoodregals_nonfood_materialennieuwaantal1eopzetmandennieuw"
                                     << json("{'dna_sm_nfenfoodregals_nonfood_materialennieuw':'manden'}") << false;
        // One choice field splits its dependants: 'manden' opens the basket counts and keeps the
        // shelf count hidden.
        QTest::newRow("new shelves for baskets")
            << "dna_sm_nfenfoodregals_nonfood_materialennieuwaantalfoodregals"
            << json("{'dna_sm_nfenfoodregals_nonfood_materialennieuw':'manden'}") << true;
        // The theme materials follow a choice field of their own, so the value chosen for the new
        // materials has no say here.
        QTest::newRow("theme baskets") << "dna_sm_nfenfoodregals_nonfood_materialennfthemasaantal2eopzetmanden"
                                       << json("{'dna_sm_nfenfoodregals_nonfood_materialennfthemas':'manden'}")
                                       << false;
        QTest::newRow("theme shelves") << "dna_sm_nfenfoodregals_nonfood_materialennfthemasaantalfoodregals"
                                       << json("{'dna_sm_nfenfoodregals_nonfood_materialennfthemas':'foodregals'}")
                                       << false;
        QTest::newRow("ultra fresh elsewhere") << "dna_sm_koeling_koeling_locatieultraversanders"
                                               << json("{'dna_sm_koeling_koeling_locatieultravers':'anders'}") << false;
        QTest::newRow("hemi platform type")
            << "dna_sm_agf_agf_typepodest" << json("{'dna_sm_agf_agf_leverancierpodesten':'hemi'}") << false;
        // The supplier decides which of the two type fields is shown; 'hemi' opens typepodest and
        // leaves the jkb variant hidden.
        QTest::newRow("jkb type for hemi")
            << "dna_sm_agf_agf_typepodestjkb" << json("{'dna_sm_agf_agf_leverancierpodesten':'hemi'}") << true;
        // A list is not searched for the wanted text. ['hemi'] differs from 'hemi', so the field
        // stays hidden.
        QTest::newRow("a choice that is no text never equals")
            << "dna_sm_agf_agf_typepodest" << json("{'dna_sm_agf_agf_leverancierpodesten':['hemi']}") << true;
        // The first placeholder has no quotes around it, so that rows can pass true, false or 1 as
        // real JSON values. The second one is always text.
        const char* fresh = "{'dna_sm_koeling_versenambachtelijk_assortiment2':%1,"
                            "'dna_sm_koeling_versenambachtelijk_presentatiewijze':'%2',"
                            "'dna_sm_koeling_versenambachtelijk_locatieversenambachtelijkeiland':'anders'}";
        QTest::newRow("wall cooling") << "dna_sm_koeling_versenambachtelijk_kopmeubels"
                                      << json(fresh).arg(QStringLiteral("true"), QStringLiteral("wandkoeling"))
                                      << false;
        // The presentation matches, yet the field is hidden: the assortment switch has to be on as
        // well.
        QTest::newRow("wall cooling without assortment")
            << "dna_sm_koeling_versenambachtelijk_wandkoeling"
            << json(fresh).arg(QStringLiteral("false"), QStringLiteral("wandkoeling")) << true;
        QTest::newRow("island set-up") << "dna_sm_koeling_versenambachtelijk_typeeiland"
                                       << json(fresh).arg(QStringLiteral("true"), QStringLiteral("eiland")) << false;
        // The assortment is on, but the island fields want 'eiland', so 'wandkoeling' keeps them
        // hidden.
        QTest::newRow("island set-up for wall")
            << "dna_sm_koeling_versenambachtelijk_opstelling2xl"
            << json(fresh).arg(QStringLiteral("true"), QStringLiteral("wandkoeling")) << true;
        // Both values are in place here: the presentation is 'eiland' and the location, fixed in
        // the shared text, is 'anders'.
        QTest::newRow("island elsewhere") << "dna_sm_koeling_versenambachtelijk_locatieversenambachtelijkeilandanders"
                                          << json(fresh).arg(QStringLiteral("true"), QStringLiteral("eiland")) << false;
        // The presentation text 'x' is neither of the two choices used above, and the planks are
        // visible nonetheless with the assortment given as 1.
        QTest::newRow("tapas planks") << "dna_ce_koeling_tapaseiland_aantalpresentatieplanken"
                                      << json(fresh).arg(QStringLiteral("1"), QStringLiteral("x")) << false;

        // Bake-off modules.
        const char* bakeOff
            = "{'dna_sm_bakeoff_klantennavigatie_aanwezig':%1,'dna_sm_bakeoff_bakeoff_aanwezig':true,"
              "'dna_sm_bakeoff_bakeoff_aantalmodules':%2,'dna_sm_bakeoff_bakeoff_aantalmodules5laags':2}";
        // The two module counts are added up: 3 + 2 = 5, so module 05 is the last one shown and
        // module 06 the first one hidden.
        QTest::newRow("module 05 of 3 + 2") << "dna_sm_bakeoff_module05_module"
                                            << json(bakeOff).arg(QStringLiteral("true"), QStringLiteral("3")) << false;
        QTest::newRow("module 06 of 3 + 2") << "dna_sm_bakeoff_module06_aantallagen"
                                            << json(bakeOff).arg(QStringLiteral("true"), QStringLiteral("3")) << true;
        // 30 + 2 = 32 modules are counted, which is well past 18, so module 18 is visible.
        QTest::newRow("module 18 of 30") << "dna_sm_bakeoff_module18_module"
                                         << json(bakeOff).arg(QStringLiteral("true"), QStringLiteral("30")) << false;
        // The same sum of 32 would cover module 19, but the fields from 19 on do not follow the
        // count: this one remains hidden.
        QTest::newRow("module 19 never") << "dna_sm_bakeoff_module19_module"
                                         << json(bakeOff).arg(QStringLiteral("true"), QStringLiteral("30")) << true;
        // Five modules are counted, but without the customer navigation switch even the first one
        // is hidden.
        QTest::newRow("module 01 without navigation")
            << "dna_sm_bakeoff_module01_module" << json(bakeOff).arg(QStringLiteral("false"), QStringLiteral("3"))
            << true;
        // A count written as 3.0 is not taken as a whole number and adds 0. The sum is 0 + 2 = 2,
        // so module 03 falls outside it.
        QTest::newRow("module count 3.0 counts 0")
            << "dna_sm_bakeoff_module03_module" << json(bakeOff).arg(QStringLiteral("true"), QStringLiteral("3.0"))
            << true;
        // The row brings its own quotes, which makes the count the text "2". Text is converted,
        // the sum is 2 + 2 = 4 and module 04 is just inside.
        QTest::newRow("module count as text")
            << "dna_sm_bakeoff_module04_module" << json(bakeOff).arg(QStringLiteral("true"), QStringLiteral("\"2\""))
            << false;
        // No rule covers number 26, and a field without a rule is visible, even on an empty
        // record.
        QTest::newRow("a 26th module is visible") << "dna_sm_bakeoff_module26_module" << json("{}") << false;

        QTest::newRow("any other field") << "dna_sm_agf_agf_aantalpodesten" << json("{}") << false;
    }

    void hidden()
    {
        QFETCH(QString, field);
        QFETCH(QString, given);
        QFETCH(bool, hidden);
        const DatabaseObject input = record(given);
        // The row's verdict must hold under both DNA and media, the latter in lower case to show
        // that the case of the root folder does not matter.
        QCOMPARE(m_provider.doCalculateVisibility(field, input, QStringLiteral("DNA")), hidden);
        QCOMPARE(m_provider.doCalculateVisibility(field, input, QStringLiteral("media")), hidden);
        // Outside those folders the table does not apply: even fields that the row expects to be
        // hidden are visible, also when the root folder is empty.
        QCOMPARE(m_provider.doCalculateVisibility(field, input, QStringLiteral("Shop")), false);
        QCOMPARE(m_provider.doCalculateVisibility(field, input, QString()), false);
    }

    // The logged-in user's own active flag and region stay hidden, whatever the root folder.
    void baseRuleComesFirst()
    {
        // The registry takes over ownership of the user; the returned pointer is used here just to
        // set the id.
        auto* user = ServiceRegistry::registerSingleton<ZVUserModel>(std::make_unique<ZVUserModel>());
        user->setUserId(QStringLiteral("#5:1"));
        const DatabaseObject own = record(json("{'@class':'User','@rid':'#5:1'}"));
        // Beeldbank lies outside the Drumm table, so this verdict has to come from the rule about
        // the user's own record.
        QVERIFY(m_provider.doCalculateVisibility(QStringLiteral("regio"), own, QStringLiteral("Beeldbank")));
        // The same class with another id is not hidden, so it is the id that is compared with the
        // logged-in user.
        QVERIFY(!m_provider.doCalculateVisibility(
            QStringLiteral("regio"), record(json("{'@class':'User','@rid':'#5:2'}")), QStringLiteral("DNA")));
    }

    void targets_data()
    {
        QTest::addColumn<QString>("field");
        // A target is a field that a rule may hide, a source one whose value a rule reads. A field
        // can be both, one of them or neither.
        QTest::addColumn<bool>("target");
        QTest::addColumn<bool>("source");
        // The switch fits the pattern of its own group and so counts as a target, although the
        // table above shows it stays visible.
        QTest::newRow("group pattern") << "dna_sm_bakeoff_bakeoff_aanwezig" << true << true;
        QTest::newRow("pattern anywhere in the name") << "x_dna_cd_kw_wijnton_a" << true << false;
        // The pattern needs at least one character after the prefix; "x_dna_cd_kw_wijnton_a" has
        // one and this name has none.
        QTest::newRow("prefix alone is no target") << "dna_cd_kw_wijnton_" << false << false;
        // Module fields are targets up to number 25, including those above 18 that no count can
        // open. From 26 on there is no rule.
        QTest::newRow("module 25") << "dna_sm_bakeoff_module25_aantallagen" << true << false;
        QTest::newRow("module 26") << "dna_sm_bakeoff_module26_aantallagen" << false << false;
        QTest::newRow("listed name") << "wee_rs_agf_bloemen_aantalfoodregals2kwarten" << true << false;
        QTest::newRow("choice source") << "dna_sm_versvlees_versvlees_typemeubel" << false << true;
        QTest::newRow("unlisted") << "dna_sm_agf_agf_aantalpodesten" << false << false;
    }

    void targets()
    {
        QFETCH(QString, field);
        QFETCH(bool, target);
        QFETCH(bool, source);
        // The folder condition applies to both questions: DNA and Media count in either case, and
        // elsewhere no field has a role.
        QCOMPARE(m_provider.isVisibilityTarget(field, QStringLiteral("DNA")), target);
        QCOMPARE(m_provider.isVisibilityTarget(field, QStringLiteral("Media")), target);
        QCOMPARE(m_provider.isVisibilitySource(field, QStringLiteral("dna")), source);
        QVERIFY(!m_provider.isVisibilityTarget(field, QStringLiteral("Beeldbank")));
        QVERIFY(!m_provider.isVisibilitySource(field, QStringLiteral("Shop")));
    }
};

// No window system is needed, so the tests run on a plain core application.
QTEST_GUILESS_MAIN(TestDrummVisibility)
#include "tst_drumm_visibility.moc"
