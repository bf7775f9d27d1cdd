/*
 * Decides which fields of a record are hidden, from check boxes and choices elsewhere in the same
 * record. The calculation answers true for hide, while the tests in the tables answer true for
 * show. A field is looked up in the groups by name prefix, a first table of rows, the numbered
 * bake-off modules and a second table, in that order; the first match decides, and without a match
 * these rules leave the field visible. Two further queries tell whether a field is affected by the
 * rules or affects them; they use lists written out separately, so a new rule may need entries
 * there too.
 */
#include "customer/drumm/drumm_visibility_provider.h"

#include "customer/customer_rules.h"

#include <QRegularExpression>
#include <QSet>

#include <functional>

Q_LOGGING_CATEGORY(lcDrummVisibilityProvider, "DrummVisibilityProvider")

using namespace CustomerRules;

namespace {

// One group rule: the fields whose names start with the prefix depend on the check box, except the
// check box itself.
struct GroupRow
{
    // The closing underscore keeps out names that merely begin alike: "dna_cd_kw_wijnton_" does
    // not take in a name that goes on with a letter after "wijnton".
    QString prefix;
    // Written out in full because it cannot be derived from the prefix: many rows add "aanwezig",
    // but the first adds "directomwonenden".
    QString checkBox;
};

// Built on the first call and shared afterwards. _triggerVisibility takes the first row that fits,
// and targetPatterns derives its expressions from the same rows, so both pick up a group added
// here. Its check box still needs an entry of its own in visibilitySources.
const QList<GroupRow>& groupRows()
{
    static const QList<GroupRow> rows {
        { QStringLiteral("ett_rs_algemenefiliaalinformatie_omwonenden_"),
            QStringLiteral("ett_rs_algemenefiliaalinformatie_omwonenden_directomwonenden") },
        { QStringLiteral("oos_rs_algemenefiliaalinfo_logopaal_"),
            QStringLiteral("oos_rs_algemenefiliaalinfo_logopaal_aanwezig") },
        { QStringLiteral("oos_rs_algemenefiliaalinfo_vlaggenmasten_"),
            QStringLiteral("oos_rs_algemenefiliaalinfo_vlaggenmasten_aanwezig") },
        { QStringLiteral("oos_rs_algemenefiliaalinfo_welkomstbord_"),
            QStringLiteral("oos_rs_algemenefiliaalinfo_welkomstbord_aanwezig") },
        { QStringLiteral("dna_sm_bakeoff_bakeoff_"), QStringLiteral("dna_sm_bakeoff_bakeoff_aanwezig") },
        { QStringLiteral("dna_sm_diepvries_diepvrieseiland_"),
            QStringLiteral("dna_sm_diepvries_diepvrieseiland_aanwezig") },
        // The check box lacks the prefix's closing underscore.
        { QStringLiteral("dna_sm_koeling_koeling_dagafdekking_"),
            QStringLiteral("dna_sm_koeling_koeling_dagafdekking") },
        { QStringLiteral("dna_ce_kassaenentree_tabakverkoop_"),
            QStringLiteral("dna_ce_kassaenentree_tabakverkoop_aanwezig") },
        { QStringLiteral("dna_ce_kassaenentree_kassacamera_"),
            QStringLiteral("dna_ce_kassaenentree_kassacamera_aanwezig") },
        { QStringLiteral("dna_cd_kw_wijnton_"), QStringLiteral("dna_cd_kw_wijnton_aanwezig") },
        { QStringLiteral("dna_ce_kassaenentree_technopoort_"),
            QStringLiteral("dna_ce_kassaenentree_technopoort_aanwezig") },
    };
    return rows;
}

// The rows compare this field's text with "verticaal", "diagonaal", "lisboa", "miami_bakken" and
// "montreal_bakken" to choose which of the versvlees fields show.
const QString kTypemeubel = QStringLiteral("dna_sm_versvlees_versvlees_typemeubel");
const QString kDrummVisibilityProviderAssortiment2 = QStringLiteral("dna_sm_koeling_versenambachtelijk_assortiment2");
const QString kDrummVisibilityProviderPresentatiewijze
    = QStringLiteral("dna_sm_koeling_versenambachtelijk_presentatiewijze");
// Only the beginning of a module field's name; a two-digit number and a suffix follow, as in
// "dna_sm_bakeoff_module07_aantallagen".
const QString kBakeOffModule = QStringLiteral("dna_sm_bakeoff_module");

// A record test: true when the field may show.
using ShownWhen = std::function<bool(const DatabaseObject&)>;

// The returned test keeps its own copy of the name and reads the record only when it is called, so
// it can stay in a static table after the argument is gone.
ShownWhen ticked(const QString& checkBox)
{
    return [checkBox](const DatabaseObject& record) { return isTicked(record[checkBox]); };
}

// A missing value, or one that is not a string, matches no choice, so the test is false and the
// field is hidden unless the row negates the test. The comparison is exact, case included:
// "Eiland" does not match "eiland".
ShownWhen equalsOneOf(const QString& field, const QStringList& choices)
{
    return [field, choices](const DatabaseObject& record) {
        const JsonValue value = record[field];
        return value.isString() && choices.contains(value.toText());
    };
}

// The result is itself a ShownWhen, so pairs can be nested to require three conditions. The second
// test is not called when the first one fails.
ShownWhen both(ShownWhen first, ShownWhen second)
{
    return [first, second](const DatabaseObject& record) { return first(record) && second(record); };
}

// One rule for fields that are named in full, unlike the prefixes of GroupRow. The fields of a row
// share one test, so they show and hide together.
struct FieldRow
{
    QStringList fields;
    // True means show; hiddenByRow turns it round into the answer the provider gives.
    ShownWhen shown;
};

// Puts the common beginning before each suffix: "aantal145bakken" becomes
// "dna_sm_versvlees_versvlees_aantal145bakken".
QStringList versvlees(const QStringList& suffixes)
{
    QStringList fields;
    for (const QString& suffix : suffixes)
        fields << QStringLiteral("dna_sm_versvlees_versvlees_") + suffix;
    return fields;
}

// The counts that lisboa does not use. fieldRows gives them the opposite of the lisboa test, so
// they disappear when the lisboa counts of the row above them appear.
const QStringList& lisboaHiddenCounts()
{
    static const QStringList fields = versvlees({ QStringLiteral("aantal145bakken"), QStringLiteral("aantal185bakken"),
        QStringLiteral("aantal210bakken"), QStringLiteral("aantal250bakken"),
        QStringLiteral("aantal188sectiesverticaal"), QStringLiteral("aantal250sectiesverticaal"),
        QStringLiteral("aantal375sectiesverticaal"), QStringLiteral("aantal190sectiesdiagonaal"),
        QStringLiteral("aantal250sectiesdiagonaal"), QStringLiteral("aantal375sectiesdiagonaal") });
    return fields;
}

// Rows 12 to 42 and 44 to 48 of the table; the bake-off modules sit between them.
QList<FieldRow> fieldRows(bool afterModules)
{
    // Needed by both halves of the table: the first hides presentatiewijze with it, and both use
    // it for fields that depend on presentatiewijze.
    const ShownWhen assortiment2 = ticked(kDrummVisibilityProviderAssortiment2);
    if (afterModules) {
        // Testing presentatiewijze alone would not be enough. The record can still hold "eiland"
        // there when assortiment2 is unticked and presentatiewijze itself is hidden; the island
        // fields would then show without the choice they belong to. The row for the "anders" field
        // adds a third condition on top of these two.
        const ShownWhen island
            = both(assortiment2, equalsOneOf(kDrummVisibilityProviderPresentatiewijze, { QStringLiteral("eiland") }));
        return {
            { { QStringLiteral("dna_ce_koeling_tapaseiland_aantalpresentatieplanken") }, assortiment2 },
            { { QStringLiteral("dna_sm_koeling_versenambachtelijk_eilandopstelling"),
                  QStringLiteral("dna_sm_koeling_versenambachtelijk_opstelling2xl"),
                  QStringLiteral("dna_sm_koeling_versenambachtelijk_locatieversenambachtelijkeiland"),
                  QStringLiteral("dna_sm_koeling_versenambachtelijk_typeeiland") },
                island },
            { { QStringLiteral("dna_sm_koeling_versenambachtelijk_locatieversenambachtelijkeilandanders") },
                both(island,
                    equalsOneOf(QStringLiteral("dna_sm_koeling_versenambachtelijk_locatieversenambachtelijkeiland"),
                        { QStringLiteral("anders") })) },
            { { QStringLiteral("dna_ce_brood_stokbroodmeubel_aantalmodulebakken") },
                ticked(QStringLiteral("dna_ce_brood_stokbroodmeubel_biobestickering")) },
            { { QStringLiteral("dna_ce_algemenefiliaalinfo_verrijdbaarmeubel_locatie") },
                ticked(QStringLiteral("dna_ce_algemenefiliaalinfo_verrijdbaarmeubel_aanwezig")) },
        };
    }
    // The first two names serve twice: as the field whose choice is tested and as the beginning of
    // the dependent names. They are joined without an underscore, so nieuw and "aantalmandennieuw"
    // give "dna_sm_nfenfoodregals_nonfood_materialennieuwaantalmandennieuw".
    const QString nieuw = QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennieuw");
    const QString themas = QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennfthemas");
    const QString bloemen = QStringLiteral("wee_rs_agf_bloemen_aantalbloemenenplantenmeubels");
    const QString leverancier = QStringLiteral("dna_sm_agf_agf_leverancierpodesten");
    // Shared by the row for the miami and montreal arrangement and the row for the aantalactie
    // counts. With "miami_bakken" both rows show, as do the counts in lisboaHiddenCounts, while
    // aantaldeurenacties and the lisboa row stay hidden.
    const ShownWhen miamiOrMontreal
        = equalsOneOf(kTypemeubel, { QStringLiteral("miami_bakken"), QStringLiteral("montreal_bakken") });
    return {
        { { QStringLiteral("dna_cd_diepvries_diepvries_prijsrailaantalmeters") },
            ticked(QStringLiteral("dna_cd_diepvries_diepvries_prijsrail")) },
        { { QStringLiteral("dna_cd_diepvries_diepvries_breedteactiepaneelxxl"),
              QStringLiteral("dna_cd_diepvries_diepvries_hoogteactiepaneelxxl") },
            ticked(QStringLiteral("dna_cd_diepvries_diepvries_actiepaneelxxl")) },
        { { QStringLiteral("dna_cd_diepvries_diepvries_hoogtenavigatiering"),
              QStringLiteral("dna_cd_diepvries_diepvries_locatienavigatiering") },
            ticked(QStringLiteral("dna_cd_diepvries_diepvries_navigatiering")) },
        { { QStringLiteral("dna_cd_koeling_koeling_breedteactiepaneelxxl"),
              QStringLiteral("dna_cd_koeling_koeling_hoogteactiepaneelxxl") },
            ticked(QStringLiteral("dna_cd_koeling_koeling_actiepaneelxxl")) },
        { { QStringLiteral("dna_cd_koeling_koeling_hoogtenavigatiering"),
              QStringLiteral("dna_cd_koeling_koeling_locatienavigatiering") },
            ticked(QStringLiteral("dna_cd_koeling_koeling_navigatiering")) },
        { { QStringLiteral("dna_cd_koeling_koeling_internationaleplinttype"),
              QStringLiteral("dna_cd_koeling_koeling_aantalmetersintplint") },
            ticked(QStringLiteral("dna_cd_koeling_koeling_internationaleplint")) },
        { { QStringLiteral("dna_cd_koeling_koeling_aantalmetersfeerb30cm"),
              QStringLiteral("dna_cd_koeling_koeling_aantalmetersfeerb45cm"),
              QStringLiteral("dna_cd_koeling_koeling_aantalmetersfeerb75cm") },
            ticked(QStringLiteral("dna_cd_koeling_koeling_sfeerbeelden")) },
        { versvlees({ QStringLiteral("aantalplanklagenvertmeubel"), QStringLiteral("opstellingverticaalvlees") }),
            equalsOneOf(kTypemeubel, { QStringLiteral("verticaal") }) },
        { versvlees({ QStringLiteral("opstellingmiamimontrealbakken") }), miamiOrMontreal },
        { versvlees({ QStringLiteral("aantaldeurenacties") }),
            equalsOneOf(kTypemeubel, { QStringLiteral("verticaal"), QStringLiteral("diagonaal") }) },
        { versvlees({ QStringLiteral("aantalactie145bakken"), QStringLiteral("aantalactie185bakken"),
              QStringLiteral("aantalactie210bakken"), QStringLiteral("aantalactie250bakken") }),
            miamiOrMontreal },
        { versvlees({ QStringLiteral("aantalkopbakkeninclactie212"), QStringLiteral("aantalzijbakkeninclactie250"),
              QStringLiteral("aantalkopbakkenactie212"), QStringLiteral("aantalzijbakkenctie250") }),
            equalsOneOf(kTypemeubel, { QStringLiteral("lisboa") }) },
        { lisboaHiddenCounts(),
            [](const DatabaseObject& record) {
                // Negated instead of listing the other types, so the counts show for any value but
                // "lisboa", including a type added later and a record where no type has been
                // chosen yet. A positive list would hide them in both cases.
                return !equalsOneOf(kTypemeubel, { QStringLiteral("lisboa") })(record);
            } },
        { { QStringLiteral("wee_rs_agf_bloemen_aantalfoodregals1kwart") },
            equalsOneOf(bloemen, { QStringLiteral("1_kwart") }) },
        { { QStringLiteral("wee_rs_agf_bloemen_aantalfoodregals2kwarten") },
            equalsOneOf(bloemen, { QStringLiteral("2_kwarten") }) },
        { { QStringLiteral("dna_cd_koeling_koeling_aantalmetersprijsrail") },
            ticked(QStringLiteral("dna_cd_koeling_koeling_prijsrail")) },
        { { QStringLiteral("dna_ce_kassaenentree_egate_type") },
            ticked(QStringLiteral("dna_ce_kassaenentree_egate_aanwezig")) },
        { { kDrummVisibilityProviderPresentatiewijze }, assortiment2 },
        { { QStringLiteral("dna_sm_koeling_versenambachtelijk_wandkoeling"),
              QStringLiteral("dna_sm_koeling_versenambachtelijk_kopmeubels") },
            both(assortiment2,
                equalsOneOf(kDrummVisibilityProviderPresentatiewijze, { QStringLiteral("wandkoeling") })) },
        { versvlees({ QStringLiteral("kruidenrekjeaantal") }),
            ticked(QStringLiteral("dna_sm_versvlees_versvlees_kruidenrekje")) },
        { { QStringLiteral("dna_ce_kw_wijnconcept_looprichtingwijnkop") },
            ticked(QStringLiteral("dna_ce_kw_wijnconcept_wijnkop")) },
        { { QStringLiteral("dna_cd_kw_commercielekopnf_aantalkoppen") },
            ticked(QStringLiteral("dna_cd_kw_commercielekopnf_aanwezig")) },
        { { QStringLiteral("dna_cd_kw_commercielekopfr_aantalkoppen") },
            ticked(QStringLiteral("dna_cd_kw_commercielekopfr_aanwezig")) },
        { { QStringLiteral("dna_ce_kassaenentree_kassas_handscanners"),
              QStringLiteral("dna_ce_kassaenentree_kassas_snelkassasaantal") },
            ticked(QStringLiteral("dna_ce_kassaenentree_kassas_snelkassas")) },
        { { nieuw + QStringLiteral("aantalmandennieuw"), nieuw + QStringLiteral("aantal1eopzetmandennieuw") },
            equalsOneOf(nieuw, { QStringLiteral("manden") }) },
        { { nieuw + QStringLiteral("aantalfoodregals"), nieuw + QStringLiteral("aantalplanklagenfoodregalsnieuw") },
            equalsOneOf(nieuw, { QStringLiteral("foodregals") }) },
        { { themas + QStringLiteral("aantalmandennfthemas"), themas + QStringLiteral("aantal1eopzetmanden"),
              themas + QStringLiteral("aantal2eopzetmanden") },
            equalsOneOf(themas, { QStringLiteral("manden") }) },
        { { themas + QStringLiteral("aantalfoodregals"), themas + QStringLiteral("aantalplanklagenfoodregalsnieuw") },
            equalsOneOf(themas, { QStringLiteral("foodregals") }) },
        { { QStringLiteral("dna_sm_koeling_koeling_locatieultraversanders") },
            equalsOneOf(QStringLiteral("dna_sm_koeling_koeling_locatieultravers"), { QStringLiteral("anders") }) },
        { { QStringLiteral("dna_sm_agf_agf_typepodest") }, equalsOneOf(leverancier, { QStringLiteral("hemi") }) },
        { { QStringLiteral("dna_sm_agf_agf_typepodestjkb") }, equalsOneOf(leverancier, { QStringLiteral("jkb") }) },
    };
}

// Built once. The tests hold field names and choices but no record, so the same rows can answer
// for one record after another.
const QList<FieldRow>& rowsBeforeModules()
{
    static const QList<FieldRow> rows = fieldRows(false);
    return rows;
}

// Consulted last, when the groups, the first table and the modules have given no answer.
const QList<FieldRow>& rowsAfterModules()
{
    static const QList<FieldRow> rows = fieldRows(true);
    return rows;
}

// There are three answers: true to hide, false to show, and nothing when no row lists the field.
// The third lets the caller go on to the next step, which a plain false could not express. The
// first row that lists the field decides, so a second row for the same field would have no effect.
std::optional<bool> hiddenByRow(const QList<FieldRow>& rows, const QString& field, const DatabaseObject& record)
{
    for (const FieldRow& row : rows) {
        if (row.fields.contains(field))
            return !row.shown(record);
    }
    return std::nullopt;
}

// The module number 1 to 25 that the field names, or 0.
int moduleNumber(const QString& field)
{
    // The possible names are built and compared rather than parsed, so only exact spellings count.
    // For 7 the stem is "dna_sm_bakeoff_module07"; with "_module" or "_aantallagen" after it the
    // result is 7, while a single-digit "module7_module" or another suffix gives 0.
    for (int n = 1; n <= 25; ++n) {
        const QString stem = kBakeOffModule + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (field == stem + QStringLiteral("_module") || field == stem + QStringLiteral("_aantallagen"))
            return n;
    }
    return 0;
}

// A whole number read from the value's text; missing, null and other texts read as 0.
qint64 wholeNumberOfValue(const DatabaseObject& record, const QString& field)
{
    return wholeNumberOf(getString(record, field));
}

// The names isVisibilitySource answers for. They are not collected from the tables, so a field
// that a new rule reads has to be entered here to be reported. A source can be a target as well:
// presentatiewijze is hidden through assortiment2 and in turn decides whether wandkoeling shows.
const QStringList& visibilitySources()
{
    static const QStringList fields { QStringLiteral("dna_cd_diepvries_diepvries_actiepaneelxxl"),
        QStringLiteral("dna_cd_diepvries_diepvries_navigatiering"),
        QStringLiteral("dna_cd_diepvries_diepvries_prijsrail"), QStringLiteral("dna_cd_koeling_koeling_actiepaneelxxl"),
        QStringLiteral("dna_cd_koeling_koeling_internationaleplint"),
        QStringLiteral("dna_cd_koeling_koeling_navigatiering"), QStringLiteral("dna_cd_koeling_koeling_prijsrail"),
        QStringLiteral("dna_cd_koeling_koeling_sfeerbeelden"), QStringLiteral("dna_cd_kw_commercielekopfr_aanwezig"),
        QStringLiteral("dna_cd_kw_commercielekopnf_aanwezig"), QStringLiteral("dna_cd_kw_wijnton_aanwezig"),
        QStringLiteral("dna_ce_algemenefiliaalinfo_verrijdbaarmeubel_aanwezig"),
        QStringLiteral("dna_ce_brood_stokbroodmeubel_biobestickering"),
        QStringLiteral("dna_ce_kassaenentree_egate_aanwezig"),
        QStringLiteral("dna_ce_kassaenentree_kassacamera_aanwezig"),
        QStringLiteral("dna_ce_kassaenentree_kassas_snelkassas"),
        QStringLiteral("dna_ce_kassaenentree_tabakverkoop_aanwezig"),
        QStringLiteral("dna_ce_kassaenentree_technopoort_aanwezig"),
        QStringLiteral("dna_ce_koeling_tapaseiland_locatieversenambachtelijkeiland"),
        QStringLiteral("dna_ce_kw_wijnconcept_wijnkop"), QStringLiteral("dna_sm_agf_agf_leverancierpodesten"),
        QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodulelagentotaal"),
        QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules"),
        QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules5laags"), QStringLiteral("dna_sm_bakeoff_bakeoff_aanwezig"),
        QStringLiteral("dna_sm_bakeoff_klantennavigatie_aanwezig"),
        QStringLiteral("dna_sm_diepvries_diepvrieseiland_aanwezig"),
        QStringLiteral("dna_sm_koeling_koeling_dagafdekking"),
        QStringLiteral("dna_sm_koeling_koeling_locatieultravers"), kDrummVisibilityProviderAssortiment2,
        QStringLiteral("dna_sm_koeling_versenambachtelijk_locatieversenambachtelijkeiland"),
        kDrummVisibilityProviderPresentatiewijze, QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennfthemas"),
        QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennieuw"),
        QStringLiteral("dna_sm_versvlees_versvlees_kruidenrekje"), kTypemeubel,
        QStringLiteral("ett_rs_algemenefiliaalinformatie_omwonenden_directomwonenden"),
        QStringLiteral("oos_rs_algemenefiliaalinfo_logopaal_aanwezig"),
        QStringLiteral("oos_rs_algemenefiliaalinfo_vlaggenmasten_aanwezig"),
        QStringLiteral("oos_rs_algemenefiliaalinfo_welkomstbord_aanwezig"),
        QStringLiteral("wee_rs_agf_bloemen_aantalbloemenenplantenmeubels") };
    return fields;
}

// Covers the groups, whose members are known only by prefix and therefore cannot be listed in
// targetNames.
const QList<QRegularExpression>& targetPatterns()
{
    static const QList<QRegularExpression> patterns = [] {
        QList<QRegularExpression> list;
        // The prefix is escaped so that it is matched literally. The ".+" asks for at least one
        // more character, so the bare prefix "dna_cd_kw_wijnton_" is not a target.
        for (const GroupRow& row : groupRows())
            list << QRegularExpression(QRegularExpression::escape(row.prefix) + QStringLiteral(".+"));
        return list;
    }();
    return patterns;
}

// Covers fields that the rules name in full. Nothing is taken over from fieldRows, so a field
// added to a row there needs its own entry in the plain list below.
const QSet<QString>& targetNames()
{
    static const QSet<QString> names = [] {
        QSet<QString> set;
        // Adds 50 names, two for each number from 01 to 25, in the spelling that moduleNumber
        // recognises. The range and the padding have to match that function, or a module could be
        // hidden without being reported as a target.
        for (int n = 1; n <= 25; ++n) {
            const QString stem = kBakeOffModule + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
            set << stem + QStringLiteral("_aantallagen") << stem + QStringLiteral("_module");
        }
        const QStringList plain { QStringLiteral("dna_cd_diepvries_diepvries_breedteactiepaneelxxl"),
            QStringLiteral("dna_cd_diepvries_diepvries_hoogteactiepaneelxxl"),
            QStringLiteral("dna_cd_diepvries_diepvries_hoogtenavigatiering"),
            QStringLiteral("dna_cd_diepvries_diepvries_locatienavigatiering"),
            QStringLiteral("dna_cd_diepvries_diepvries_prijsrailaantalmeters"),
            QStringLiteral("dna_cd_koeling_koeling_aantalmetersfeerb30cm"),
            QStringLiteral("dna_cd_koeling_koeling_aantalmetersfeerb45cm"),
            QStringLiteral("dna_cd_koeling_koeling_aantalmetersfeerb75cm"),
            QStringLiteral("dna_cd_koeling_koeling_aantalmetersintplint"),
            QStringLiteral("dna_cd_koeling_koeling_aantalmetersprijsrail"),
            QStringLiteral("dna_cd_koeling_koeling_breedteactiepaneelxxl"),
            QStringLiteral("dna_cd_koeling_koeling_hoogteactiepaneelxxl"),
            QStringLiteral("dna_cd_koeling_koeling_hoogtenavigatiering"),
            QStringLiteral("dna_cd_koeling_koeling_internationaleplinttype"),
            QStringLiteral("dna_cd_koeling_koeling_locatienavigatiering"),
            QStringLiteral("dna_cd_kw_commercielekopfr_aantalkoppen"),
            QStringLiteral("dna_cd_kw_commercielekopnf_aantalkoppen"),
            QStringLiteral("dna_ce_algemenefiliaalinfo_verrijdbaarmeubel_locatie"),
            QStringLiteral("dna_ce_brood_stokbroodmeubel_aantalmodulebakken"),
            QStringLiteral("dna_ce_kassaenentree_egate_type"),
            QStringLiteral("dna_ce_kassaenentree_kassas_handscanners"),
            QStringLiteral("dna_ce_kassaenentree_kassas_snelkassasaantal"),
            QStringLiteral("dna_ce_koeling_tapaseiland_aantalpresentatieplanken"),
            QStringLiteral("dna_ce_kw_wijnconcept_looprichtingwijnkop"), QStringLiteral("dna_sm_agf_agf_typepodest"),
            QStringLiteral("dna_sm_agf_agf_typepodestjkb"),
            QStringLiteral("dna_sm_koeling_koeling_locatieultraversanders"),
            QStringLiteral("dna_sm_koeling_versenambachtelijk_eilandopstelling"),
            QStringLiteral("dna_sm_koeling_versenambachtelijk_kopmeubels"),
            QStringLiteral("dna_sm_koeling_versenambachtelijk_locatieversenambachtelijkeiland"),
            QStringLiteral("dna_sm_koeling_versenambachtelijk_locatieversenambachtelijkeilandanders"),
            QStringLiteral("dna_sm_koeling_versenambachtelijk_opstelling2xl"), kDrummVisibilityProviderPresentatiewijze,
            QStringLiteral("dna_sm_koeling_versenambachtelijk_typeeiland"),
            QStringLiteral("dna_sm_koeling_versenambachtelijk_wandkoeling"),
            QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennfthemasaantal1eopzetmanden"),
            QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennfthemasaantal2eopzetmanden"),
            QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennfthemasaantalfoodregals"),
            QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennfthemasaantalmandennfthemas"),
            QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennfthemasaantalplanklagenfoodregalsnieuw"),
            QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennieuwaantal1eopzetmandennieuw"),
            QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennieuwaantalfoodregals"),
            QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennieuwaantalmandennieuw"),
            QStringLiteral("dna_sm_nfenfoodregals_nonfood_materialennieuwaantalplanklagenfoodregalsnieuw"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantalactie145bakken"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantalactie185bakken"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantalactie210bakken"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantalactie250bakken"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantaldeurenacties"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantalplanklagenvertmeubel"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantalkopbakkeninclactie212"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantalzijbakkeninclactie250"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantalkopbakkenactie212"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantalzijbakkenctie250"),
            QStringLiteral("dna_sm_versvlees_versvlees_kruidenrekjeaantal"),
            QStringLiteral("dna_sm_versvlees_versvlees_opstellingmiamimontrealbakken"),
            QStringLiteral("dna_sm_versvlees_versvlees_opstellingverticaalvlees"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantal145bakken"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantal185bakken"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantal210bakken"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantal250bakken"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantal188sectiesverticaal"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantal250sectiesverticaal"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantal375sectiesverticaal"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantal250sectiesdiagonaal"),
            QStringLiteral("dna_sm_versvlees_versvlees_aantal375sectiesdiagonaal"),
            QStringLiteral("wee_rs_agf_bloemen_aantalfoodregals1kwart"),
            QStringLiteral("wee_rs_agf_bloemen_aantalfoodregals2kwarten") };
        for (const QString& name : plain)
            set << name;
        return set;
    }();
    return names;
}

} // namespace

// The answer is about hiding: true when the value does not count as ticked, which makes the
// group's fields disappear.
bool DrummVisibilityProvider::_falseForNull(const JsonValue& value)
{
    return !isTicked(value);
}

// Reads the record without changing it and returns true to hide the field. The order of the steps
// is their precedence, since each one returns as soon as it applies.
bool DrummVisibilityProvider::_triggerVisibility(
    const QString& field, const DatabaseObject& record, const QString& rootFolder)
{
    // False means not hidden: outside the accepted root folders these rules leave the field alone.
    if (!isValidForRootFolder(rootFolder))
        return false;
    for (const GroupRow& row : groupRows()) {
        // A check box can begin with its own group's prefix. Without the second condition an
        // unticked "dna_cd_kw_wijnton_aanwezig" would hide itself and leave the user no way to
        // tick it again.
        if (field.startsWith(row.prefix) && field != row.checkBox)
            return _falseForNull(record[row.checkBox]);
    }
    // This tests whether there is an answer, not what it is. A row that says show gives a
    // contained false, which ends the search just as a true does.
    if (const std::optional<bool> hidden = hiddenByRow(rowsBeforeModules(), field, record))
        return *hidden;
    if (field.startsWith(kBakeOffModule)) {
        // Zero counts as false, so a name with the module stem but no recognised number or suffix
        // goes on to the second table.
        if (const int n = moduleNumber(field)) {
            // Modules 19 to 25 are recognised but hidden whatever the record holds; the counts and
            // check boxes below are not read for them.
            if (n > 18)
                return true;
            // The modules are numbered through both kinds, so the two counts are added. With 4 and
            // 2 the sum is 6: module 6 can show and module 7 is hidden. A missing count adds 0,
            // and if both are missing no module shows, because the numbers start at 1.
            const qint64 count = wholeNumberOfValue(record, QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules"))
                + wholeNumberOfValue(record, QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules5laags"));
            // The count alone is not enough: both check boxes must be ticked as well, so unticking
            // either one hides all the modules even while the counts stay filled in.
            const bool shown = isTicked(record[QStringLiteral("dna_sm_bakeoff_klantennavigatie_aanwezig")])
                && isTicked(record[QStringLiteral("dna_sm_bakeoff_bakeoff_aanwezig")]) && count >= n;
            return !shown;
        }
    }
    // No row for the field means that nothing here hides it, hence false as the default.
    return hiddenByRow(rowsAfterModules(), field, record).value_or(false);
}

bool DrummVisibilityProvider::doCalculateVisibility(
    const QString& fieldName, const DatabaseObject& record, const QString& rootFolder)
{
    // The base class is asked first and its true is final. The rules here can hide further fields
    // but cannot bring back one that it has hidden.
    if (VisibilityProvider::doCalculateVisibility(fieldName, record, rootFolder))
        return true;
    return _triggerVisibility(fieldName, record, rootFolder);
}

// Answers from the name and the root folder alone, without a record: true says that a rule may
// hide the field, not that it is hidden now.
bool DrummVisibilityProvider::isVisibilityTarget(const QString& fieldName, const QString& rootFolder)
{
    if (!isValidForRootFolder(rootFolder))
        return false;
    for (const QRegularExpression& pattern : targetPatterns()) {
        if (pattern.match(fieldName).hasMatch())
            return true;
    }
    // Reached when no group pattern fits; the whole name must then be in the set, case included.
    return targetNames().contains(fieldName);
}

// The counterpart of isVisibilityTarget: whether the field is listed as one whose value bears on
// the visibility of others. It is false outside the accepted root folders, in line with
// _triggerVisibility, which hides nothing there.
bool DrummVisibilityProvider::isVisibilitySource(const QString& fieldName, const QString& rootFolder)
{
    return isValidForRootFolder(rootFolder) && visibilitySources().contains(fieldName);
}
