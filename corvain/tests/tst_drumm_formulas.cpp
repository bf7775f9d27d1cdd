/*
 * Feeds small JSON records to the formula provider and compares the fields it derives: copies,
 * sort keys, totals, prices and file names. Most tests name a changed field and pass the record to
 * doCalculateFormulasAfterFieldChange; rootFolder and afterLoad also run
 * doCalculateFormulasAfterLoad, which picks its formulas by the keys the record has. A field
 * change writes into the record it is given, so each row builds its own record from text. One
 * provider serves all rows, and a root folder it does not accept yields no result after a field
 * change.
 */
#include "customer/drumm/drumm_formula_provider.h"

#include "rule_test_support.h"

#include <QTest>

#include <memory>

// The Drumm formulas, one row per formula and case, run the way an editor runs them after a field change.
class TestDrummFormulas : public QObject
{
    Q_OBJECT

private:
    std::shared_ptr<DrummFormulaProvider> m_provider = std::make_shared<DrummFormulaProvider>();

    // A print item: seven "da_"/"dp_" keys and the week, but no customer, so that no name check is sent.
    static QString printItem(const QString& layout, const QString& bedrukking, const QString& afmeting,
        const QString& ezdz, const QString& wawi, const QString& week)
    {
        // The arg() call with several strings fills all places in one pass, so a '%' inside a
        // value is not taken for a place marker. The region is fixed to "n", which fileName
        // expects at the end of the sort key.
        return QStringLiteral("{\"da_artikelInformatie\":\"Appels\",\"da_layout\":\"%1\",\"dp_bedrukking\":\"%2\","
                              "\"dp_afmeting\":\"%3\",\"dp_ezdz\":\"%4\",\"da_wawi\":\"%5\",\"dp_totaleOplage\":100,"
                              "\"week\":\"%6\",\"regio\":\"n\"}")
            .arg(layout, bedrukking, afmeting, ezdz, wawi, week);
    }

private Q_SLOTS:
    void fieldChange_data()
    {
        // The field names the change, while the formulas read their values from the given record.
        // A row lists only the derived fields it is about; others may be present as well.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("given");
        // "none": the change gives no result.
        QTest::addColumn<QString>("expected");

        // The sort key is the name followed directly by the region, in upper case: "Foo" and
        // "Noord" give "FOONOORD". A missing region adds nothing.
        QTest::newRow("sort key of name and region")
            << "regio" << json("{'name':'Foo','regio':'Noord'}") << json("{'sortKey':'FOONOORD'}");
        QTest::newRow("sort key without region") << "name" << json("{'name':'Foo'}") << json("{'sortKey':'FOO'}");
        QTest::newRow("sort key reads the text null as 0")
            << "name" << json("{'name':'null','regio':'x'}") << json("{'sortKey':'0X'}");
        QTest::newRow("copy keeps the value's kind") << "in_dMin" << json("{'in_dMin':12}") << json("{'au_dMin':12}");
        // A null source overwrites the old copy, so emptying the source field also empties its
        // target.
        QTest::newRow("copy of null") << "da_logo" << json("{'da_logo':null,'au_logo':'old'}")
                                      << json("{'au_logo':null}");

        // Six counts are fixed at 10 and %1 is the seventh, so a value of 10 gives 7 × 10 = 70.
        const char* seven = "{'dp_hee':'%1','dp_ett':'10','dp_oos':'10','dp_zwa':'10','dp_wee':'10','dp_wad':'10',"
                            "'dp_hui':'10'}";
        QTest::newRow("print run all ten") << "dp_wad" << json(seven).arg(10) << json("{'dp_totaleOplage':70}");
        // One empty count turns the whole total into 0; the other six do not add up to 60 on their
        // own.
        QTest::newRow("print run one empty") << "dp_hee" << json(seven).arg(QString()) << json("{'dp_totaleOplage':0}");
        // A decimal is treated differently from an empty or non-finite value: 12.5 itself is left
        // out, but the other six still make 60.
        QTest::newRow("print run decimal counts nothing")
            << "dp_hee" << json(seven).arg(QStringLiteral("12.5")) << json("{'dp_totaleOplage':60}");
        QTest::newRow("print run NaN is no number")
            << "dp_hee" << json(seven).arg(QStringLiteral("NaN")) << json("{'dp_totaleOplage':0}");
        QTest::newRow("print run -Infinity is no number")
            << "dp_hee" << json(seven).arg(QStringLiteral("-Infinity")) << json("{'dp_totaleOplage':0}");

        // The totals are 2 × 1.50 = 3.0 and 2 × 2.50 = 5.0. The new price is the higher one, so
        // the discount is an empty text.
        QTest::newRow("prices two at a higher price")
            << "in_prijsNieuw" << json("{'in_aantal':2,'in_prijsOud':1.50,'in_prijsNieuw':2.50}")
            << json("{'au_aantal':'2','au_totalePrijsOud':3.0,'au_totalePrijsNieuw':5.0,'in_totalePrijsNieuw':5.0,"
                    "'au_korting':''}");
        // A quantity of 0 is written as "Per". The old total then counts one piece, 2.00, while
        // in_totalePrijsNieuw still multiplies by 0. The discount is a fraction of the old price:
        // 1.50 / 2.00 - 1 = -0.25.
        QTest::newRow("prices per piece cheaper")
            << "in_aantal" << json("{'in_aantal':0,'in_prijsOud':2.00,'in_prijsNieuw':1.50}")
            << json("{'au_aantal':'Per','au_korting':'-0.25','au_totalePrijsOud':2.0,'in_totalePrijsNieuw':0.0}");
        // With a real quantity both totals are multiplied, 3 × 2.00 = 6.0 and 3 × 1.50 = 4.5, and
        // the discount stays the fraction per piece.
        QTest::newRow("discount of a quantity")
            << "in_prijsOud" << json("{'in_aantal':3,'in_prijsOud':2.00,'in_prijsNieuw':1.50}")
            << json("{'au_aantal':'3','au_korting':'-0.25','au_totalePrijsOud':6.0,'au_totalePrijsNieuw':4.5}");
        // 1.80 / 2.00 - 1 = -0.10 leaves the discount empty, where the -0.25 of the row before is
        // written. The limit lies between these two.
        QTest::newRow("too small a discount of a quantity")
            << "in_prijsOud" << json("{'in_aantal':3,'in_prijsOud':2.00,'in_prijsNieuw':1.80}")
            << json("{'au_korting':''}");
        // Without a quantity even a discount of zero is written, as '0.0', and not replaced by an
        // empty text.
        QTest::newRow("same price per piece")
            << "in_prijsOud" << json("{'in_prijsOud':2.00,'in_prijsNieuw':2.00}") << json("{'au_korting':'0.0'}");
        // For a quantity of 1 the old price decides the text: with a price of 3 it is "Per", with
        // a price of 0 in the next row it is "1".
        QTest::newRow("one at an old price")
            << "in_aantal" << json("{'in_aantal':1,'in_prijsOud':3}") << json("{'au_aantal':'Per','au_korting':''}");
        QTest::newRow("one without old price")
            << "in_aantal" << json("{'in_aantal':1,'in_prijsOud':0}") << json("{'au_aantal':'1'}");
        QTest::newRow("quantity 3.0 written whole")
            << "in_aantal" << json("{'in_aantal':3.0,'in_prijsOud':1}") << json("{'au_aantal':'3'}");
        QTest::newRow("no quantity and no price") << "in_aantal" << json("{}") << json("{'au_aantal':''}");
        // The quantity has to be a JSON number here: the text '2' counts as 0, so the result is
        // "Per" with the old price of one piece. The print run and the bulk line, by contrast, do
        // read numbers from text.
        QTest::newRow("a text quantity counts 0") << "in_aantal" << json("{'in_aantal':'2','in_prijsOud':1.0}")
                                                  << json("{'au_aantal':'Per','au_totalePrijsOud':1.0}");
        QTest::newRow("a boolean price counts 0") << "in_prijsNieuw" << json("{'in_aantal':2,'in_prijsNieuw':true}")
                                                  << json("{'in_totalePrijsNieuw':0.0,'au_totalePrijsNieuw':0.0}");

        // Four values are fixed at 1 and %1 is the fifth. With 1.3 the sum is 5.3, which the
        // nearest half makes 5.5.
        const char* bulk = "{'dna_sm_kw_bulklijn_aantalddenergydrinks':'%1','dna_sm_kw_bulklijn_aantalddfrisdrank':'1',"
                           "'dna_sm_kw_bulklijn_aantalddicetea':'1','dna_sm_kw_bulklijn_aantalddsappen':'1',"
                           "'dna_sm_kw_bulklijn_aantalddwater':'1'}";
        QTest::newRow("bulk line to the nearest half")
            << "dna_sm_kw_bulklijn_aantalddwater" << json(bulk).arg(QStringLiteral("1.3"))
            << json("{'dna_sm_kw_bulklijn_totaalaantaldd':5.5}");
        // NaN makes the whole total 0.0; leaving out only its own share would give 4.0.
        QTest::newRow("bulk line with NaN")
            << "dna_sm_kw_bulklijn_aantalddwater" << json(bulk).arg(QStringLiteral("NaN"))
            << json("{'dna_sm_kw_bulklijn_totaalaantaldd':0.0}");
        // chopped(1) takes off the closing brace so that one more field can be appended. The bulk
        // total becomes 5.0, but the dry-goods length, although it includes half of that total, is
        // not recomputed by this change and keeps its 9.0.
        QTest::newRow("bulk line leaves the dry-goods length")
            << "dna_sm_kw_bulklijn_aantalddwater"
            << json(bulk).arg(1).chopped(1) + json(",'dna_sm_kw_totaalmetragekw_aantalmeter':9.0}")
            << json("{'dna_sm_kw_bulklijn_totaalaantaldd':5.0,'dna_sm_kw_totaalmetragekw_aantalmeter':9.0}");
        // Texts and numbers may be mixed: 2 + 4 + 1.2 = 7.2, and the nearest half is 7.0.
        QTest::newRow("baskets") << "dna_sm_nfenfoodregals_manden_aantalmandenpakmee"
                                 << json("{'dna_sm_nfenfoodregals_manden_aantalmandennieuw':'2',"
                                         "'dna_sm_nfenfoodregals_manden_aantalmandenopisop':4,"
                                         "'dna_sm_nfenfoodregals_manden_aantalmandenpakmee':'1.2'}")
                                 << json("{'dna_sm_nfenfoodregals_manden_totaalaantalmanden':7.0}");

        // The changed field is not in the record at all, yet the total is computed from the counts
        // that are. Unlike the bulk line this total is not rounded to halves.
        QTest::newRow("fresh meat") << "dna_sm_versvlees_versvlees_typemeubel"
                                    << json("{'dna_sm_versvlees_versvlees_aantal145bakken':2,"
                                            "'dna_sm_versvlees_versvlees_aantal250sectiesverticaal':1}")
                                    << json("{'dna_sm_versvlees_versvlees_totaalaantalstrekkendemeters':11.15}");
        QTest::newRow("fresh meat 188 sections")
            << "dna_sm_versvlees_versvlees_aantal188sectiesverticaal"
            << json("{'dna_sm_versvlees_versvlees_aantal188sectiesverticaal':1}")
            << json("{'dna_sm_versvlees_versvlees_totaalaantalstrekkendemeters':5.87}");

        // 2.3 + 1 + 3 / 2 = 4.8, rounded to 5.0. The bulk line enters with half its value.
        QTest::newRow("dry goods with half the bulk line")
            << "dna_sm_kw_bier_metrage"
            << json("{'dna_sm_kw_bier_metrage':2.3,'dna_sm_kw_chips_metrage':1,'dna_sm_kw_bulklijn_totaalaantaldd':3}")
            << json("{'dna_sm_kw_totaalmetragekw_aantalmeter':5.0}");
        // Chips do count in the sum above, where 3.8 without them would round to 4.0, but a change
        // of the chips field does not start the formula.
        QTest::newRow("chips alone recompute nothing")
            << "dna_sm_kw_chips_metrage" << json("{'dna_sm_kw_chips_metrage':1}") << "none";
        // The tandem count is cut to a whole number before it is doubled: 3 + 2 × 2 = 7. Rounding
        // 2.7 up to 3 would give 9.
        QTest::newRow("checkouts count a tandem twice")
            << "dna_ce_kassaenentree_kassas_aantaltandem"
            << json("{'dna_ce_kassaenentree_kassas_aantalenkel':3,'dna_ce_kassaenentree_kassas_aantaltandem':2.7}")
            << json("{'dna_ce_kassaenentree_kassas_totaalaantalkassas':7}");
        QTest::newRow("bake-off layers") << "dna_sm_bakeoff_bakeoff_aantalmodules"
                                         << json("{'dna_sm_bakeoff_bakeoff_aantalmodules':'3',"
                                                 "'dna_sm_bakeoff_bakeoff_aantalmodules5laags':2.5}")
                                         << json("{'dna_sm_bakeoff_bakeoff_aantalmodulelagentotaal':5.5}");
        // Both counts are needed: with one missing the total is 0.0, not the 3 that is there.
        QTest::newRow("bake-off layers one missing")
            << "dna_sm_bakeoff_bakeoff_aantalmodules" << json("{'dna_sm_bakeoff_bakeoff_aantalmodules':'3'}")
            << json("{'dna_sm_bakeoff_bakeoff_aantalmodulelagentotaal':0.0}");
        QTest::newRow("bake-off switch has no formula")
            << "dna_sm_bakeoff_bakeoff_aanwezig" << json("{'dna_sm_bakeoff_bakeoff_aanwezig':true}") << "none";

        // Ten sections of 1 and a promotion of 0.3 make 10.3, rounded to 10.5. The wall of 4 is
        // added only in some cases, and %1 takes the fields that decide it.
        const char* cooling
            = "{'dna_sm_koeling_koeling_aantalsectiesuv':'1','dna_sm_koeling_koeling_aantalsectiesconvenience':'1',"
              "'dna_sm_koeling_koeling_aantalsectiesgebak':'1','dna_sm_koeling_koeling_aantalsectiesversesappen':'1',"
              "'dna_sm_koeling_koeling_aantalsectiesvis':'1','dna_sm_koeling_koeling_aantalsectiesvleeswaren':'1',"
              "'dna_sm_koeling_koeling_aantalsectiessalades':'1','dna_sm_koeling_koeling_aantalsectieskaas':'1',"
              "'dna_sm_koeling_koeling_aantalsectieszuivel':'1','dna_sm_koeling_koeling_aantalsectiestapas':'1',"
              "'dna_sm_koeling_koeling_aantalsectiesactie':'0.3',"
              "'dna_sm_koeling_versenambachtelijk_wandkoeling':'4',%1}";
        // The assortment flag together with 'eiland' switches the island on and leaves the wall
        // out of the total.
        QTest::newRow("cooling island")
            << "dna_sm_koeling_versenambachtelijk_presentatiewijze"
            << json(cooling).arg(json("'dna_sm_koeling_versenambachtelijk_assortiment2':true,"
                                      "'dna_sm_koeling_versenambachtelijk_presentatiewijze':'eiland'"))
            << json("{'dna_ce_koeling_tapaseiland_aanwezig':true,'dna_sm_koeling_koeling_aantalsectiestotaal':10.5}");
        // With 'wandkoeling' the wall is added, 10.3 + 4 = 14.3, rounded to 14.5, and the island
        // is switched off.
        QTest::newRow("cooling wall counts the wall")
            << "dna_sm_koeling_koeling_aantalsectiesuv"
            << json(cooling).arg(json("'dna_sm_koeling_versenambachtelijk_assortiment2':true,"
                                      "'dna_sm_koeling_versenambachtelijk_presentatiewijze':'wandkoeling'"))
            << json("{'dna_ce_koeling_tapaseiland_aanwezig':false,'dna_sm_koeling_koeling_aantalsectiestotaal':14.5}");
        // The field 'x' only fills the place so that the text stays valid JSON. The missing
        // assortment flag is written into the record as false, and the wall is not counted.
        QTest::newRow("cooling without assortment")
            << "dna_sm_koeling_koeling_aantalsectiesuv" << json(cooling).arg(json("'x':1"))
            << json("{'dna_sm_koeling_versenambachtelijk_assortiment2':false,"
                    "'dna_ce_koeling_tapaseiland_aanwezig':false,'dna_sm_koeling_koeling_aantalsectiestotaal':10.5}");
        // As with the bake-off layers, missing counts give 0.0 and not the sum of those present.
        QTest::newRow("cooling with a section missing")
            << "dna_sm_koeling_koeling_aantalsectiesuv" << json("{'dna_sm_koeling_koeling_aantalsectiesuv':'1'}")
            << json("{'dna_sm_koeling_koeling_aantalsectiestotaal':0.0}");

        // The promotion total is taken from the record as it stands, although the record has no
        // promotion counts: 1.5 + 2.0 = 3.5.
        QTest::newRow("freezer upper tray") << "dna_sm_diepvries_vastassortiment_aantal250bovenbak"
                                            << json("{'dna_sm_diepvries_vastassortiment_aantal250bovenbak':1,"
                                                    "'dna_sm_diepvries_diepvriesactie_totaalstrekkendemeters':2.0}")
                                            << json("{'dna_sm_diepvries_vastassortiment_totaalstrekkendemeters':1.5,"
                                                    "'dna_sm_diepvries_totaalaantalstrekkendemeters_inclactie':3.5}");
        QTest::newRow("freezer door to the nearest half")
            << "dna_sm_diepvries_vastassortiment_aantaldeurenstaandvantis"
            << json("{'dna_sm_diepvries_vastassortiment_aantaldeurenstaandvantis':1}")
            << json("{'dna_sm_diepvries_vastassortiment_totaalstrekkendemeters':1.0}");
        // A change on the promotion side recomputes the fixed assortment too, so that the grand
        // total is built from fresh parts: 3.5 + 1.5 = 5.0.
        QTest::newRow("promotion freezer brings every total up to date")
            << "dna_sm_diepvries_diepvriesactie_aantal185bakkenactie"
            << json("{'dna_sm_diepvries_diepvriesactie_aantal185bakkenactie':2,"
                    "'dna_sm_diepvries_vastassortiment_aantal145bakken':1}")
            << json("{'dna_sm_diepvries_diepvriesactie_totaalstrekkendemeters':3.5,"
                    "'dna_sm_diepvries_vastassortiment_totaalstrekkendemeters':1.5,"
                    "'dna_sm_diepvries_totaalaantalstrekkendemeters_inclactie':5.0}");
        // A missing source is itself filled in with the number 0, along with its target. In the
        // next row the text '3' is copied as text.
        QTest::newRow("tapas furniture missing") << "dna_sm_koeling_versenambachtelijk_kopmeubels" << json("{}")
                                                 << json("{'dna_sm_koeling_versenambachtelijk_kopmeubels':0,"
                                                         "'dna_ce_koeling_tapasmeubels_aantal':0}");
        QTest::newRow("tapas furniture") << "dna_sm_koeling_versenambachtelijk_kopmeubels"
                                         << json("{'dna_sm_koeling_versenambachtelijk_kopmeubels':'3'}")
                                         << json("{'dna_ce_koeling_tapasmeubels_aantal':'3'}");
        QTest::newRow("produce platforms")
            << "dna_sm_agf_agf_aantalactiepodesten"
            << json("{'dna_sm_agf_agf_aantalpodesten':2,'dna_sm_agf_agf_aantalactiepodesten':1.5}")
            << json("{'dna_sm_agf_agf_totaalaantalagfpodesteninclactie':3.5}");
        // The number is copied as text, so its leading zero survives. The same change also
        // rebuilds the sort key, which is empty here because the record has no name.
        QTest::newRow("article number numeric")
            << "da_wawi" << json("{'da_wawi':'0123'}") << json("{'au_wawi':'0123','sortKey':''}");
        // An article number with letters is not copied; the target becomes an empty text.
        QTest::newRow("article number not numeric")
            << "da_wawi" << json("{'da_wawi':'AB12','name':'x'}") << json("{'au_wawi':'','sortKey':'X'}");
        QTest::newRow("unknown field") << "in_onbekend" << json("{'in_onbekend':1}") << "none";
    }

    void fieldChange()
    {
        QFETCH(QString, field);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        // Although input is const, the call changes the content behind it, which the last check of
        // this test relies on.
        const DatabaseObject input = record(given);
        const std::optional<DatabaseObject> result
            = m_provider->doCalculateFormulasAfterFieldChange(field, input, QStringLiteral("DNA"));
        if (expected == QLatin1String("none")) {
            QVERIFY(!result);
            // A second record built from the same text serves as the untouched state; equal sizes
            // show that no field was added.
            QCOMPARE(input.toMap()->size(), record(given).toMap()->size());
            return;
        }
        QVERIFY(result);
        QCOMPARE(mismatches(*result, expected), QString());
        // Changed in place: the caller's record holds the values too.
        QCOMPARE(mismatches(input, expected), QString());
    }

    void fileName_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("check");

        // The name joins week, printing, layout, size, side code and article number with
        // underscores. The week loses its leading zero, the layout its blanks, and the article
        // number is padded to seven digits: 12345 becomes 0012345.
        QTest::newRow("poster") << printItem("Poster A1", "4/0", "A1", "EZ", "12345", "07")
                                << "wk7_4/0_PosterA1_A1_EZ_0012345.pdf"
                                << "";
        // For this layout the article number is padded to three digits instead of seven, so 5
        // becomes 005.
        QTest::newRow("recipe card article of three")
            << printItem("AGF AC10Receptkaart Groot", "4/4", "A5", "DZ", "5", "12")
            << "wk12_4/4_AGFAC10ReceptkaartGroot_A5_DZ_005.pdf"
            << "";
        // An article number that is not numeric is used as it stands if it contains an underscore,
        // as AB_12 in the next row. Otherwise it is dropped together with its separator.
        QTest::newRow("article without underscore adds nothing")
            << printItem("Poster", "4/0", "A1", "EZ", "AB12", "7") << "wk7_4/0_Poster_A1_EZ.pdf"
            << "";
        QTest::newRow("article with underscore")
            << printItem("Poster", "4/0", "A1", "EZ", "AB_12", "7") << "wk7_4/0_Poster_A1_EZ_AB_12.pdf"
            << "";
        // "N.v.T." counts as filled in but leaves its part empty, hence the two underscores in a
        // row. A printing that is really empty, as in the next row, stops the naming and puts a
        // message in the name field.
        QTest::newRow("not applicable in any case")
            << printItem("Poster", "N.v.T.", "A1", "EZ", "1", "7") << "wk7__Poster_A1_EZ_0000001.pdf"
            << "";
        QTest::newRow("missing printing") << printItem("Poster", "", "A1", "EZ", "1", "7") << "Ontbrekende informatie"
                                          << "Geen naam";
        // The replace call empties the article information as well. With layout, article number
        // and information all empty, the name becomes empty instead of the message about missing
        // information.
        QTest::newRow("nothing to name")
            << printItem("", "4/0", "A1", "EZ", "", "7").replace(QStringLiteral("Appels"), QString()) << ""
            << "Geen naam";
        // Here neither field is written, so both still hold the "kept" that fileName puts in
        // before the call.
        QTest::newRow("a week that is no number keeps the name")
            << printItem("Poster", "4/0", "A1", "EZ", "1", "week") << "kept"
            << "kept";
    }

    void fileName()
    {
        QFETCH(QString, given);
        QFETCH(QString, name);
        QFETCH(QString, check);
        DatabaseObject input = record(given);
        // Both targets start with a known text, so that a field left alone can be told from one
        // that was rewritten.
        input.put(QStringLiteral("name"), QStringLiteral("kept"));
        input.put(QStringLiteral("dp_checkBestandsnaam"), QStringLiteral("kept"));
        const auto result = m_provider->doCalculateFormulasAfterFieldChange(
            QStringLiteral("da_layout"), input, QStringLiteral("Media"));
        QVERIFY(result);
        QCOMPARE(result->getString(QStringLiteral("name")), name);
        QCOMPARE(result->getString(QStringLiteral("dp_checkBestandsnaam")), check);
        // The sort key is made from the new name, so the provider has to set the name first. With
        // the old name it would read "KEPTN".
        QCOMPARE(result->getString(QStringLiteral("sortKey")), (name + QStringLiteral("n")).toUpper());
    }

    // Six "da_"/"dp_" keys make no print item: name and check stay.
    void fileNameNeedsAPrintItem()
    {
        DatabaseObject input = record(printItem("", "", "", "", "", "7"));
        input.remove(QStringLiteral("dp_totaleOplage"));
        input.put(QStringLiteral("name"), QStringLiteral("kept"));
        const auto result = m_provider->doCalculateFormulasAfterFieldChange(
            QStringLiteral("da_layout"), input, QStringLiteral("DNA"));
        QVERIFY(result);
        QCOMPARE(result->getString(QStringLiteral("name")), QStringLiteral("kept"));
        // The input never had this field, so its absence shows that no check text was written, not
        // even an empty one.
        QVERIFY(!result->containsKey(QStringLiteral("dp_checkBestandsnaam")));
    }

    void rootFolder_data()
    {
        // Case does not matter, but the rest of the folder name must match exactly: a trailing
        // blank is enough to be refused.
        QTest::addColumn<QString>("rootFolder");
        QTest::addColumn<bool>("valid");
        QTest::newRow("DNA") << "DNA" << true;
        QTest::newRow("dna in lower case") << "dna" << true;
        QTest::newRow("media in lower case") << "media" << true;
        QTest::newRow("Beeldbank") << "Beeldbank" << false;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("DNA with a blank") << "DNA " << false;
    }

    void rootFolder()
    {
        QFETCH(QString, rootFolder);
        QFETCH(bool, valid);
        const DatabaseObject input = record(json("{'name':'Foo','dp_hee':'1','in_merk':'M'}"));
        QCOMPARE(
            bool(m_provider->doCalculateFormulasAfterFieldChange(QStringLiteral("name"), input, rootFolder)), valid);
        // The 30 is the number of generated fields for an accepted folder and has to follow when a
        // target field is added or dropped.
        QCOMPARE(m_provider->generatedTargetFields(rootFolder).size(), valid ? 30 : 0);
        QCOMPARE(m_provider->triggerFormulasAfterLoadFields(rootFolder).isEmpty(), !valid);
        QCOMPARE(m_provider->formulaSourceFields(rootFolder).isEmpty(), !valid);
        // After a load a record comes back for a refused folder too, only without derived fields,
        // whereas a field change then gives no result at all.
        const DatabaseObject loaded = m_provider->doCalculateFormulasAfterLoad(
            record(json("{'name':'Foo','dp_hee':'1','in_merk':'M'}")), rootFolder);
        QCOMPARE(loaded.containsKey(QStringLiteral("au_merk")), valid);
        // One of the seven print-run counts is enough to start the formula; the test asks only for
        // the key, not for its value.
        QCOMPARE(loaded.containsKey(QStringLiteral("dp_totaleOplage")), valid);
        // "name" is no after-load trigger.
        QVERIFY(!loaded.containsKey(QStringLiteral("sortKey")));
    }

    // After a load the listed groups run for the keys the record has, a null value included.
    void afterLoad()
    {
        // Two sources are null on purpose: the date has to be copied as null, while the furniture
        // count has to arrive as 0. The price total is 2 × 1.5 = 3.0.
        const DatabaseObject input = record(json("{'in_datumIn':null,'in_aantal':2,'in_prijsOud':1.5,"
                                                 "'dna_sm_koeling_versenambachtelijk_kopmeubels':null,"
                                                 "'dna_sm_kw_bier_metrage':4}"));
        const DatabaseObject loaded = m_provider->doCalculateFormulasAfterLoad(input, QStringLiteral("DNA"));
        QCOMPARE(mismatches(
                     loaded, json("{'au_aantal':'2','au_totalePrijsOud':3.0,'dna_ce_koeling_tapasmeubels_aantal':0}")),
            QString());
        QVERIFY(loaded.containsKey(QStringLiteral("au_korting")));
        // The key has to exist and hold null, which tells a copied null from a formula that did
        // not run.
        QVERIFY(loaded.containsKey(QStringLiteral("au_datumIn")) && loaded[QStringLiteral("au_datumIn")].isNull());
        // The beer length starts the dry-goods formula on a field change, but not after a load.
        QVERIFY(!loaded.containsKey(QStringLiteral("dna_sm_kw_totaalmetragekw_aantalmeter")));
    }
};

QTEST_GUILESS_MAIN(TestDrummFormulas)
#include "tst_drumm_formulas.moc"
