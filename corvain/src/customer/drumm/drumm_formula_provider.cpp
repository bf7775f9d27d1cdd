/*
 * Computes the derived fields of a record when one of their source fields changes. _triggerFormula
 * looks the field up in dispatch(), which maps it to one Group, and that group's case runs one or
 * more _f_ methods. These share no state but the record: they read its fields and put their
 * results back, so a method that reads another's result must run after it. The field lists at the
 * top feed both the dispatch and the sums. The search for duplicate file names alone finishes
 * later, and reports through notifyLateResult.
 */
#include "customer/drumm/drumm_formula_provider.h"
#include "pkg_core/extensions/guarded_future.h"

#include "customer/customer_rules.h"

#include "core/mixins/zv_error_handling_mixin.h"

#include "pkg_melvane_api/api/drumm_finders.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QCoreApplication>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>

#include <cmath>

Q_LOGGING_CATEGORY(lcDrummFormulaProvider, "DrummFormulaProvider")

using namespace CustomerRules;

namespace {

// Written as the name when a required part is blank; _f_dp_checkBestandsnaam looks for this same
// text and treats such a name as no name.
const QString kMissing = QStringLiteral("Ontbrekende informatie");
const QString kCheck = QStringLiteral("dp_checkBestandsnaam");

// prefixed("dna_sm_kw_", { "soep" }, "_metrage") gives "dna_sm_kw_soep_metrage"; the order of the
// names is kept.
QStringList prefixed(const QString& prefix, const QStringList& names, const QString& suffix = {})
{
    QStringList fields;
    fields.reserve(names.size());
    for (const QString& name : names)
        fields << prefix + name + suffix;
    return fields;
}

// The parts of the print run that _f_dp_totaleOplage adds up. All of them begin with "dp_", so
// they also count toward isPrintItem.
const QStringList& printRunFields()
{
    static const QStringList fields = prefixed(QStringLiteral("dp_"),
        { QStringLiteral("hee"), QStringLiteral("ett"), QStringLiteral("oos"), QStringLiteral("zwa"),
            QStringLiteral("wee"), QStringLiteral("wad"), QStringLiteral("hui") });
    return fields;
}

// Each must hold a numeric text, or the bulk-line total becomes 0.
const QStringList& bulkLineFields()
{
    static const QStringList fields = prefixed(QStringLiteral("dna_sm_kw_bulklijn_aantaldd"),
        { QStringLiteral("energydrinks"), QStringLiteral("frisdrank"), QStringLiteral("icetea"),
            QStringLiteral("sappen"), QStringLiteral("water") });
    return fields;
}

const QStringList& basketFields()
{
    static const QStringList fields = prefixed(QStringLiteral("dna_sm_nfenfoodregals_manden_aantalmanden"),
        { QStringLiteral("nieuw"), QStringLiteral("opisop"), QStringLiteral("pakmee") });
    return fields;
}

// Suffix after "dna_sm_versvlees_versvlees_aantal" and metres per item.
const QList<QPair<QString, double>>& freshMeatFactors()
{
    // The section entries multiply two measures: two of "250sectiesverticaal" add 2 * 2.5 * 3.3 =
    // 16.5.
    static const QList<QPair<QString, double>> factors { { QStringLiteral("145bakken"), 1.45 },
        { QStringLiteral("185bakken"), 1.85 }, { QStringLiteral("210bakken"), 2.1 },
        { QStringLiteral("250bakken"), 2.5 }, { QStringLiteral("188sectiesverticaal"), 1.78 * 3.3 },
        { QStringLiteral("250sectiesverticaal"), 2.5 * 3.3 }, { QStringLiteral("375sectiesverticaal"), 3.75 * 3.3 },
        { QStringLiteral("190sectiesdiagonaal"), 1.9 * 2.3 }, { QStringLiteral("250sectiesdiagonaal"), 2.5 * 2.3 },
        { QStringLiteral("375sectiesdiagonaal"), 3.75 * 2.3 }, { QStringLiteral("kopbakkeninclactie212"), 1.12 },
        { QStringLiteral("zijbakkeninclactie250"), 2.5 } };
    return factors;
}

const QStringList& freshMeatFields()
{
    static const QStringList fields = [] {
        // The furniture type must stay first: it triggers the formula but has no factor, and
        // formulaSourceFields drops it with mid(1). The other suffixes match those in
        // freshMeatFactors, in another order.
        QStringList names { QStringLiteral("dna_sm_versvlees_versvlees_typemeubel") };
        for (const QString& suffix :
            { QStringLiteral("145bakken"), QStringLiteral("188sectiesverticaal"), QStringLiteral("185bakken"),
                QStringLiteral("190sectiesdiagonaal"), QStringLiteral("210bakken"), QStringLiteral("250bakken"),
                QStringLiteral("250sectiesdiagonaal"), QStringLiteral("250sectiesverticaal"),
                QStringLiteral("375sectiesdiagonaal"), QStringLiteral("375sectiesverticaal"),
                QStringLiteral("kopbakkeninclactie212"), QStringLiteral("zijbakkeninclactie250") })
            names << QStringLiteral("dna_sm_versvlees_versvlees_aantal") + suffix;
        return names;
    }();
    return fields;
}

// The dry-goods lengths in the order they are added; half the bulk-line total comes after the first eleven.
const QStringList& dryGoodsLengthsFirst()
{
    // Adding doubles in another order can change the last bits of a total, and so which half it is
    // rounded to when it lies close to the border.
    static const QStringList fields = prefixed(QStringLiteral("dna_sm_kw_"),
        { QStringLiteral("broodboter"), QStringLiteral("koffiemelk"), QStringLiteral("azieenitalie"),
            QStringLiteral("bakwaren"), QStringLiteral("afbakbrood"), QStringLiteral("eieren"),
            QStringLiteral("blikjesmeter"), QStringLiteral("beleg"), QStringLiteral("bier"),
            QStringLiteral("olieenvetten"), QStringLiteral("broodvervangers") },
        QStringLiteral("_metrage"));
    return fields;
}

// Added after the bulk-line share. The first four are part of the sum without being triggers, so a
// new value of theirs enters the total when a dry-goods trigger is next handled.
const QStringList& dryGoodsLengthsSecond()
{
    static const QStringList fields = prefixed(QStringLiteral("dna_sm_kw_"),
        { QStringLiteral("chips"), QStringLiteral("noten"), QStringLiteral("chocolade"), QStringLiteral("snoep"),
            QStringLiteral("conserven"), QStringLiteral("cosmetica"), QStringLiteral("dier"),
            QStringLiteral("houdbarezuiveleneieren"), QStringLiteral("huishoudelijk"), QStringLiteral("koek"),
            QStringLiteral("koffieenthee"), QStringLiteral("kruiden"), QStringLiteral("papier"),
            QStringLiteral("reinigers"), QStringLiteral("sappen"), QStringLiteral("sauzen"), QStringLiteral("siropen"),
            QStringLiteral("soep"), QStringLiteral("suiker"), QStringLiteral("vleesenvisconserven"),
            QStringLiteral("wasmiddelen"), QStringLiteral("wijn") },
        QStringLiteral("_metrage"));
    return fields;
}

// The fields whose change recomputes the dry-goods length; chips, nuts, chocolate and sweets are not among them.
const QStringList& dryGoodsTriggers()
{
    static const QStringList fields = [] {
        QStringList names = prefixed(QStringLiteral("dna_sm_kw_"),
            { QStringLiteral("bakwaren"), QStringLiteral("beleg"), QStringLiteral("bier"),
                QStringLiteral("olieenvetten"), QStringLiteral("broodvervangers") },
            QStringLiteral("_metrage"));
        // This total is itself a formula result. The BulkLine case does not recompute the
        // dry-goods length; that happens when _triggerFormula is called for the total.
        names << QStringLiteral("dna_sm_kw_bulklijn_totaalaantaldd");
        names << prefixed(QStringLiteral("dna_sm_kw_"),
            { QStringLiteral("afbakbrood"), QStringLiteral("eieren"), QStringLiteral("blikjesmeter"),
                QStringLiteral("conserven"), QStringLiteral("cosmetica"), QStringLiteral("dier"),
                QStringLiteral("houdbarezuiveleneieren"), QStringLiteral("huishoudelijk"),
                QStringLiteral("azieenitalie"), QStringLiteral("broodboter"), QStringLiteral("koffiemelk"),
                QStringLiteral("koek"), QStringLiteral("koffieenthee"), QStringLiteral("kruiden"),
                QStringLiteral("papier"), QStringLiteral("reinigers"), QStringLiteral("sappen"),
                QStringLiteral("sauzen"), QStringLiteral("siropen"), QStringLiteral("soep"), QStringLiteral("suiker"),
                QStringLiteral("vleesenvisconserven"), QStringLiteral("wasmiddelen"), QStringLiteral("wijn") },
            QStringLiteral("_metrage"));
        return names;
    }();
    return fields;
}

// These are summed for the section total, with the wall cooling added under a condition of its
// own.
const QStringList& coolingSectionFields()
{
    static const QStringList fields = prefixed(QStringLiteral("dna_sm_koeling_koeling_aantalsecties"),
        { QStringLiteral("uv"), QStringLiteral("convenience"), QStringLiteral("gebak"), QStringLiteral("versesappen"),
            QStringLiteral("vis"), QStringLiteral("vleeswaren"), QStringLiteral("salades"), QStringLiteral("kaas"),
            QStringLiteral("zuivel"), QStringLiteral("tapas"), QStringLiteral("actie") });
    return fields;
}

// The cooling formulas read these together: a true kAssortiment2 with the presentation "eiland"
// means a tapas island, and with "wandkoeling" it makes kWandkoeling count as sections.
// kKopmeubels feeds a formula of its own.
const QString kAssortiment2 = QStringLiteral("dna_sm_koeling_versenambachtelijk_assortiment2");
const QString kPresentatiewijze = QStringLiteral("dna_sm_koeling_versenambachtelijk_presentatiewijze");
const QString kWandkoeling = QStringLiteral("dna_sm_koeling_versenambachtelijk_wandkoeling");
const QString kKopmeubels = QStringLiteral("dna_sm_koeling_versenambachtelijk_kopmeubels");

// Suffix after "aantal" and metres per item, the same for the fixed assortment and the promotion.
struct FreezerFactor
{
    // Both suffixes are spelled out because one cannot be derived from the other by adding
    // "actie": "210bovenbak" goes with "210bovenbakkenactie".
    QString fixed;
    QString promotion;
    double metres;
};

const QList<FreezerFactor>& freezerFactors()
{
    // Some entries multiply two measures: "210bovenbak" counts 2.1 * 0.6 = 1.26 for each item.
    static const QList<FreezerFactor> factors {
        { QStringLiteral("145bakken"), QStringLiteral("145bakkenactie"), 1.45 },
        { QStringLiteral("185bakken"), QStringLiteral("185bakkenactie"), 1.85 },
        { QStringLiteral("210bakken"), QStringLiteral("210bakkenactie"), 2.1 },
        { QStringLiteral("250bakken"), QStringLiteral("250bakkenactie"), 2.5 },
        { QStringLiteral("210bovenbak"), QStringLiteral("210bovenbakkenactie"), 2.1 * 0.6 },
        { QStringLiteral("250bovenbak"), QStringLiteral("250bovenbakkenactie"), 2.5 * 0.6 },
        { QStringLiteral("deurenstaandvelando"), QStringLiteral("deurenstaandvelandoactie"), 0.8 * 2.3 },
        { QStringLiteral("deurenstaandvantis"), QStringLiteral("deurenstaandvantisactie"), 0.625 * 1.5 },
    };
    return factors;
}

// A count field is this prefix, "aantal" and a suffix, as in
// "dna_sm_diepvries_vastassortiment_aantal145bakken".
const QString kFixedFreezer = QStringLiteral("dna_sm_diepvries_vastassortiment_");
const QString kPromotionFreezer = QStringLiteral("dna_sm_diepvries_diepvriesactie_");
const QString kFixedFreezerTotal = QStringLiteral("dna_sm_diepvries_vastassortiment_totaalstrekkendemeters");
const QString kPromotionFreezerTotal = QStringLiteral("dna_sm_diepvries_diepvriesactie_totaalstrekkendemeters");
// Holds the sum of the two totals above; both freezer formulas write it.
const QString kFreezerTotal = QStringLiteral("dna_sm_diepvries_totaalaantalstrekkendemeters_inclactie");

// The fields come out in the order of freezerFactors(), which freezerLength relies on to pair them
// by index.
QStringList freezerFields(bool promotion)
{
    QStringList fields;
    for (const FreezerFactor& factor : freezerFactors())
        fields << (promotion ? kPromotionFreezer : kFixedFreezer) + QStringLiteral("aantal")
                + (promotion ? factor.promotion : factor.fixed);
    return fields;
}

double freezerLength(const DatabaseObject& record, bool promotion)
{
    double total = 0.0;
    const QStringList fields = freezerFields(promotion);
    // Missing counts and texts add 0. Three of "145bakken" and one of "185bakken" give 4.35 + 1.85
    // = 6.2, rounded to 6.0.
    for (qsizetype i = 0; i < fields.size(); ++i)
        total += getDouble(record, fields.at(i)) * freezerFactors().at(i).metres;
    return nearestHalf(total);
}

// One blank or missing field is enough to fail, because its text "" is not numeric. The formulas
// that use this then write 0 instead of a partial sum.
bool allNumeric(const QStringList& texts)
{
    return std::all_of(texts.cbegin(), texts.cend(), [](const QString& text) { return isNumeric(text); });
}

QStringList textsOf(const DatabaseObject& record, const QStringList& fields)
{
    QStringList texts;
    texts.reserve(fields.size());
    for (const QString& field : fields)
        texts << getString(record, field);
    return texts;
}

// Each value stands for a set of formulas that run together, whichever of the group's fields has
// changed.
enum class Group
{
    SortKey = 1,
    Copy,
    PrintRun,
    FileName,
    Prices,
    BulkLine,
    Baskets,
    FreshMeat,
    DryGoods,
    Checkouts,
    BakeOff,
    Cooling,
    FixedFreezer,
    PromotionFreezer,
    TapasFurniture,
    Produce
};

// Maps each source field to the field that receives its value, such as "in_merk" to "au_merk". The
// keys also serve as the Copy group's trigger fields.
const QHash<QString, QString>& copies()
{
    static const QHash<QString, QString> map = [] {
        QHash<QString, QString> pairs;
        for (const QString& name : { QStringLiteral("merk"), QStringLiteral("product"), QStringLiteral("inhoud"),
                 QStringLiteral("dMin"), QStringLiteral("datumIn"), QStringLiteral("datumEind") })
            pairs.insert(QStringLiteral("in_") + name, QStringLiteral("au_") + name);
        pairs.insert(QStringLiteral("da_kostenDrukkerij"), QStringLiteral("au_kostenDrukkerij"));
        pairs.insert(QStringLiteral("da_logo"), QStringLiteral("au_logo"));
        return pairs;
    }();
    return map;
}

// The first group that lists a field decides; no field is listed twice.
const QHash<QString, Group>& dispatch()
{
    // Built once, on the first lookup, and shared by all providers.
    static const QHash<QString, Group> table = [] {
        QHash<QString, Group> groups;
        const auto add = [&groups](const QStringList& fields, Group group) {
            for (const QString& field : fields) {
                if (!groups.contains(field))
                    groups.insert(field, group);
            }
        };
        add({ QStringLiteral("name"), QStringLiteral("regio") }, Group::SortKey);
        add(copies().keys(), Group::Copy);
        add(printRunFields(), Group::PrintRun);
        // dp_totaleOplage is the result of the PrintRun group and a trigger here. Writing it runs
        // no second group, so the name follows when _triggerFormula is called for that total.
        add({ QStringLiteral("da_wawi"), QStringLiteral("da_artikelInformatie"), QStringLiteral("da_layout"),
                QStringLiteral("dp_afmeting"), QStringLiteral("dp_bedrukking"), QStringLiteral("dp_ezdz"),
                QStringLiteral("dp_totaleOplage") },
            Group::FileName);
        add({ QStringLiteral("in_aantal"), QStringLiteral("in_prijsOud"), QStringLiteral("in_prijsNieuw") },
            Group::Prices);
        add(bulkLineFields(), Group::BulkLine);
        add(basketFields(), Group::Baskets);
        add(freshMeatFields(), Group::FreshMeat);
        add(dryGoodsTriggers(), Group::DryGoods);
        add({ QStringLiteral("dna_ce_kassaenentree_kassas_aantalenkel"),
                QStringLiteral("dna_ce_kassaenentree_kassas_aantaltandem") },
            Group::Checkouts);
        add({ QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules"),
                QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules5laags") },
            Group::BakeOff);
        // The fields that decide about the tapas island sit here too, as they also decide whether
        // wall cooling counts as sections.
        add(coolingSectionFields() + QStringList { kWandkoeling, kAssortiment2, kPresentatiewijze }, Group::Cooling);
        add(freezerFields(false), Group::FixedFreezer);
        add(freezerFields(true), Group::PromotionFreezer);
        add({ kKopmeubels }, Group::TapasFurniture);
        add({ QStringLiteral("dna_sm_agf_agf_aantalpodesten"), QStringLiteral("dna_sm_agf_agf_aantalactiepodesten") },
            Group::Produce);
        return groups;
    }();
    return table;
}

bool isPrintItem(const DatabaseObject& record)
{
    // Keys count whatever their values, so a record with three "da_" and four "dp_" keys passes
    // even if all are blank. Fields written by formulas, such as dp_totaleOplage, count as well.
    return countKeysWithPrefix(record, { QLatin1StringView("da_"), QLatin1StringView("dp_") }) >= 7;
}

// A value the name check may send: present, not null, with a text.
std::optional<QString> requestText(const DatabaseObject& record, const QString& field)
{
    const JsonValue value = record[field];
    // Numbers and booleans pass through their text form; maps and lists are refused.
    if (value.isNull() || value.isMapLike() || value.isList())
        return std::nullopt;
    const QString text = value.textForm();
    return text.isEmpty() ? std::nullopt : std::optional<QString>(text);
}

// Reading the week as a number drops leading zeros: "07" gives 7. A text such as "12a" gives
// nothing, and then no name is built.
std::optional<qint64> weekNumber(const DatabaseObject& record)
{
    const std::optional<QString> week = requestText(record, QStringLiteral("week"));
    if (!week)
        return std::nullopt;
    bool ok = false;
    const qint64 number = week->trimmed().toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

} // namespace

QStringList DrummFormulaProvider::triggerFormulasAfterLoadFields(const QString& rootFolder)
{
    if (!isValidForRootFolder(rootFolder))
        return {};
    // One field can refresh a whole group, so most groups need no full list; the Copy group does,
    // because each call copies a single field. The base class goes through them in this order, so
    // dp_hee brings the print run up to date before da_wawi has the file name built from it.
    return { QStringLiteral("in_merk"), QStringLiteral("in_product"), QStringLiteral("in_inhoud"),
        QStringLiteral("in_dMin"), QStringLiteral("in_datumIn"), QStringLiteral("in_datumEind"),
        QStringLiteral("da_kostenDrukkerij"), QStringLiteral("da_logo"), QStringLiteral("dp_hee"),
        QStringLiteral("da_wawi"), QStringLiteral("in_aantal"),
        QStringLiteral("dna_ce_kassaenentree_kassas_aantalenkel"), QStringLiteral("dna_sm_agf_agf_aantalpodesten"),
        QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules"),
        QStringLiteral("dna_sm_diepvries_diepvriesactie_aantal185bakkenactie"),
        QStringLiteral("dna_sm_koeling_koeling_aantalsectiesuv"), kAssortiment2, kKopmeubels,
        QStringLiteral("dna_sm_kw_bulklijn_aantalddenergydrinks"),
        QStringLiteral("dna_sm_nfenfoodregals_manden_aantalmandennieuw"),
        QStringLiteral("dna_sm_versvlees_versvlees_aantal145bakken"),
        QStringLiteral("dna_sm_versvlees_versvlees_aantalkopbakkeninclactie212") };
}

QStringList DrummFormulaProvider::formulaSourceFields(const QString& rootFolder)
{
    if (!isValidForRootFolder(rootFolder))
        return {};
    // The list is the same for both root folders, so one copy serves all calls.
    static const QStringList fields = [] {
        QStringList names { QStringLiteral("name"), QStringLiteral("regio"), QStringLiteral("in_aantal"),
            QStringLiteral("in_prijsOud"), QStringLiteral("in_prijsNieuw"), QStringLiteral("in_merk"),
            QStringLiteral("in_product"), QStringLiteral("in_inhoud"), QStringLiteral("in_dMin"),
            QStringLiteral("in_datumIn"), QStringLiteral("in_datumEind"), QStringLiteral("da_kostenDrukkerij"),
            QStringLiteral("da_logo") };
        names << printRunFields();
        names << QStringLiteral("da_artikelInformatie") << QStringLiteral("da_layout") << QStringLiteral("da_wawi")
              << QStringLiteral("dp_afmeting") << QStringLiteral("dp_bedrukking") << QStringLiteral("dp_ezdz")
              << QStringLiteral("dp_totaleOplage") << QStringLiteral("dna_sm_bakeoff_bakeoff_aanwezig");
        names << bulkLineFields();
        // Listed early; the loop over the dry-goods lengths further down then skips them as known
        // names.
        names << prefixed(QStringLiteral("dna_sm_kw_"),
            { QStringLiteral("chips"), QStringLiteral("noten"), QStringLiteral("chocolade"), QStringLiteral("snoep") },
            QStringLiteral("_metrage"));
        names << freezerFields(false);
        names << basketFields();
        // Leaves out the furniture type, which starts the formula but is not read by it.
        names << freshMeatFields().mid(1);
        for (const QString& field : dryGoodsLengthsFirst() + dryGoodsLengthsSecond()) {
            if (!names.contains(field))
                names << field;
        }
        names << QStringLiteral("dna_ce_kassaenentree_kassas_aantalenkel")
              << QStringLiteral("dna_ce_kassaenentree_kassas_aantaltandem")
              << QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules")
              << QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules5laags");
        names << coolingSectionFields() << kWandkoeling << kAssortiment2 << kPresentatiewijze << kKopmeubels;
        names << freezerFields(true);
        // The last three belong to the file name: the week becomes part of it, and all three
        // narrow the search for duplicates.
        names << QStringLiteral("dna_sm_agf_agf_aantalpodesten") << QStringLiteral("dna_sm_agf_agf_aantalactiepodesten")
              << QStringLiteral("week") << QStringLiteral("year") << QStringLiteral("customer");
        return names;
    }();
    return fields;
}

QStringList DrummFormulaProvider::editableComputedFields(const QString& rootFolder)
{
    // A print item's file name is built from its fields, and the user may still type another.
    return isValidForRootFolder(rootFolder) ? QStringList { QStringLiteral("name") } : QStringList();
}

QStringList DrummFormulaProvider::generatedTargetFields(const QString& rootFolder)
{
    if (!isValidForRootFolder(rootFolder))
        return {};
    // The name is also written by a formula, but it is left to editableComputedFields because the
    // user may change it. The source fields that formulas fill with a default are not listed
    // either.
    return { QStringLiteral("sortKey"), QStringLiteral("dp_totaleOplage"), kCheck,
        QStringLiteral("in_totalePrijsNieuw"), QStringLiteral("au_merk"), QStringLiteral("au_product"),
        QStringLiteral("au_inhoud"), QStringLiteral("au_dMin"), QStringLiteral("au_datumIn"),
        QStringLiteral("au_datumEind"), QStringLiteral("au_kostenDrukkerij"), QStringLiteral("au_logo"),
        QStringLiteral("au_wawi"), QStringLiteral("au_aantal"), QStringLiteral("au_totalePrijsOud"),
        QStringLiteral("au_totalePrijsNieuw"), QStringLiteral("au_korting"),
        QStringLiteral("dna_sm_kw_bulklijn_totaalaantaldd"), kFixedFreezerTotal, kFreezerTotal,
        QStringLiteral("dna_sm_nfenfoodregals_manden_totaalaantalmanden"),
        QStringLiteral("dna_sm_versvlees_versvlees_totaalaantalstrekkendemeters"),
        QStringLiteral("dna_sm_kw_totaalmetragekw_aantalmeter"),
        QStringLiteral("dna_ce_kassaenentree_kassas_totaalaantalkassas"),
        QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodulelagentotaal"),
        QStringLiteral("dna_sm_koeling_koeling_aantalsectiestotaal"), kPromotionFreezerTotal,
        QStringLiteral("dna_ce_koeling_tapasmeubels_aantal"), QStringLiteral("dna_ce_koeling_tapaseiland_aanwezig"),
        QStringLiteral("dna_sm_agf_agf_totaalaantalagfpodesteninclactie") };
}

std::optional<DatabaseObject> DrummFormulaProvider::_triggerFormula(const QString& field, DatabaseObject record)
{
    // A field outside the table feeds no formula, and the caller gets nothing back.
    const auto found = dispatch().constFind(field);
    if (found == dispatch().constEnd())
        return std::nullopt;
    // Formulas are called from editors' change handlers: nothing may leave them.
    try {
        switch (*found) {
        case Group::SortKey:
            _f_sortKey(record);
            break;
        case Group::Copy:
            _f_copyValue(record, field, copies().value(field));
            break;
        case Group::PrintRun:
            _f_dp_totaleOplage(record);
            break;
        case Group::FileName:
            // The name comes first because the check and the sort key both read it. When _f_name
            // leaves the name alone, the check is skipped too and its earlier result stays.
            if (_f_name(record))
                _f_dp_checkBestandsnaam(record);
            _f_sortKey(record);
            _f_au_wawi(record);
            break;
        case Group::Prices:
            // These five read the "in_" source fields and not each other's results, so their order
            // does not matter.
            _f_in_totalePrijsNieuw(record);
            _f_au_aantal(record);
            _f_au_totalePrijsOud(record);
            _f_au_totalePrijsNieuw(record);
            _f_au_korting(record);
            break;
        case Group::BulkLine:
            _f_dna_sm_kw_bulklijn_totaalaantaldd(record);
            break;
        case Group::Baskets:
            _f_dna_sm_nfenfoodregals_manden_totaalaantalmanden(record);
            break;
        case Group::FreshMeat:
            _f_dna_sm_versvlees_versvlees_totaalaantalstrekkendemeters(record);
            break;
        case Group::DryGoods:
            _f_dna_sm_kw_totaalmetragekw_aantalmeter(record);
            break;
        case Group::Checkouts:
            _f_dna_ce_kassaenentree_kassas_totaalaantalkassas(record);
            break;
        case Group::BakeOff:
            _f_dna_sm_bakeoff_bakeoff_aantalmodulelagentotaal(record);
            break;
        case Group::Cooling:
            _f_dna_ce_koeling_tapaseiland_aanwezig(record);
            _f_dna_sm_koeling_koeling_aantalsectiestotaal(record);
            break;
        case Group::FixedFreezer:
            // The promotion counts are not added up again here; the grand total takes the
            // promotion total as the record holds it.
            _f_dna_sm_diepvries_vastassortiment_totaalstrekkendemeters(record);
            break;
        case Group::PromotionFreezer:
            // The promotion total must be written first. The second call then recomputes the fixed
            // total and writes the grand total from two fresh parts, replacing the one the first
            // call based on the stored fixed total.
            _f_dna_sm_diepvries_diepvriesactie_totaalstrekkendemeters(record);
            _f_dna_sm_diepvries_vastassortiment_totaalstrekkendemeters(record);
            break;
        case Group::TapasFurniture:
            _f_dna_ce_koeling_tapasmeubels_aantal(record);
            break;
        case Group::Produce:
            _f_dna_sm_agf_agf_totaalaantalagfpodesteninclactie(record);
            break;
        }
    } catch (const std::exception& error) {
        // Values put before the failure stay in the record, although the caller is told that
        // nothing was computed.
        qCWarning(lcDrummFormulaProvider).noquote()
            << QStringLiteral("formula of ") + field + QStringLiteral(" failed: ") + QString::fromUtf8(error.what());
        return std::nullopt;
    }
    return record;
}

// The two texts are joined without a separator: "Folder" and "nh" give "FOLDERNH". A missing part
// adds nothing.
void DrummFormulaProvider::_f_sortKey(DatabaseObject& record)
{
    record.put(QStringLiteral("sortKey"),
        (getString(record, QStringLiteral("name")) + getString(record, QStringLiteral("regio"))).toUpper());
}

// Copies the value itself and not its text, so a number stays a number and clearing the source
// clears the target.
void DrummFormulaProvider::_f_copyValue(DatabaseObject& record, const QString& from, const QString& to)
{
    record.put(to, record[from]);
}

void DrummFormulaProvider::_f_dp_totaleOplage(DatabaseObject& record)
{
    const QStringList texts = textsOf(record, printRunFields());
    qint64 total = 0;
    // One blank or non-numeric part makes the whole total 0. Parts are read as whole numbers:
    // "100", "200" and five times "0" give 300, while a part such as "12.5" is numeric but adds 0.
    if (allNumeric(texts)) {
        for (const QString& text : texts)
            total += wholeNumberOf(text);
    }
    record.put(QStringLiteral("dp_totaleOplage"), total);
}

// Returns whether the name was written, which includes an empty name and the missing-information
// text. False means the record is no print item or has no readable week, and its name stays as it
// was.
bool DrummFormulaProvider::_f_name(DatabaseObject& record)
{
    if (!isPrintItem(record))
        return false;
    const QString artikelInformatie = getString(record, QStringLiteral("da_artikelInformatie"));
    const QString layout = getString(record, QStringLiteral("da_layout"));
    const QString wawi = getString(record, QStringLiteral("da_wawi"));
    const QString afmeting = getString(record, QStringLiteral("dp_afmeting"));
    const QString bedrukking = getString(record, QStringLiteral("dp_bedrukking"));
    const QString ezdz = getString(record, QStringLiteral("dp_ezdz"));
    const QString oplage = getString(record, QStringLiteral("dp_totaleOplage"));

    // Clears the name when there is too little to name: a layout with neither print run nor size,
    // or none of layout, wawi and article information. A print run of 0 has the text "0" and so
    // counts as filled in.
    if ((!layout.isEmpty() && oplage.isEmpty() && afmeting.isEmpty())
        || (layout.isEmpty() && wawi.isEmpty() && artikelInformatie.isEmpty())) {
        record.setName(QString());
        return true;
    }
    // Something has been entered, but a part that the name is made of is still blank.
    if (layout.isEmpty() || wawi.isEmpty() || bedrukking.isEmpty() || afmeting.isEmpty() || ezdz.isEmpty()) {
        record.setName(kMissing);
        return true;
    }
    const std::optional<qint64> week = weekNumber(record);
    if (!week)
        return false;
    // Week 7, "FC", layout "A4 poster", size "A4", "EZ" and wawi "12345" give "wk7_FC_A4
    // poster_A4_EZ" here, and "wk7_FC_A4poster_A4_EZ_0012345.pdf" at the end.
    QString name = QStringLiteral("wk") + QString::number(*week) + QLatin1Char('_') + bedrukking + QLatin1Char('_')
        + layout + QLatin1Char('_') + afmeting + QLatin1Char('_') + ezdz;
    // For this layout "45" is padded to "045", for others to "0000045"; longer numbers are not
    // cut. For other layouts, a wawi that is not numeric is added if it contains an underscore and
    // otherwise left out.
    if (layout.startsWith(QLatin1String("AGF AC10Receptkaart")))
        name += QLatin1Char('_') + (isNumeric(wawi) ? wawi.rightJustified(3, QLatin1Char('0')) : wawi);
    else if (isNumeric(wawi))
        name += QLatin1Char('_') + wawi.rightJustified(7, QLatin1Char('0'));
    else if (wawi.contains(QLatin1Char('_')))
        name += QLatin1Char('_') + wawi;
    static const QRegularExpression notApplicable(QStringLiteral("[nN]\\.[vV]\\.[tT]\\."));
    // The spaces go first, so that "n. v. t." has become "n.v.t." by the time the pattern is
    // applied.
    name.remove(QLatin1Char(' '));
    name.remove(notApplicable);
    record.setName(name.trimmed() + QStringLiteral(".pdf"));
    return true;
}

void DrummFormulaProvider::_f_dp_checkBestandsnaam(DatabaseObject& record)
{
    if (!isPrintItem(record))
        return;
    const QString name = getString(record, QStringLiteral("name"));
    // With no usable name there is nothing to search for, and the verdict is final at once.
    if (name.isEmpty() || name.contains(kMissing)) {
        record.put(kCheck, QStringLiteral("Geen naam"));
        return;
    }
    // Clears the earlier verdict before the search starts, so no old message remains while it
    // runs, or after it if the search fails or finds no other file.
    record.put(kCheck, QString());
    // Without them no other file can carry the name.
    const std::optional<QString> customer = requestText(record, QStringLiteral("customer"));
    const std::optional<QString> year = requestText(record, QStringLiteral("year"));
    const std::optional<QString> week = requestText(record, QStringLiteral("week"));
    if (!customer || !year || !week)
        return;

    DrummFindersFindFileParameters parameters;
    parameters.customer(*customer);
    parameters.name(name);
    parameters.year(*year);
    parameters.week(*week);
    const QString own = record.recordId();
    // The answer may arrive after the provider is gone, so the handler holds a weak pointer and
    // does not keep it alive. This needs a provider owned by a shared_ptr; for one that is not,
    // the pointer is empty and the notice is skipped.
    const std::weak_ptr<DrummFormulaProvider> provider = weak_from_this();
    guarded(QCoreApplication::instance(), Melvane::_singleton().DrummFinders().FindFile(parameters))
        .then(
            [record, name, own, provider](const DrummFindersFindFileResult& result) mutable {
                QStringList ids = result.ids();
                // The record's own file may carry the name already and is no duplicate of itself.
                ids.removeAll(own);
                // A name changed meanwhile has a check of its own on the way.
                if (ids.isEmpty() || getString(record, QStringLiteral("name")) != name)
                    return;
                record.put(kCheck, QStringLiteral("Dubbele naam"));
                // The verdict is in the record either way; without a provider just the notice is
                // left out.
                if (const std::shared_ptr<DrummFormulaProvider> self = provider.lock())
                    self->notifyLateResult(record, kCheck);
            })
        .onFailed(
            [](const ErrorResult& error) {
                // A failed search leaves the check field empty, as set before the request.
                qCWarning(lcDrummFormulaProvider).noquote()
                    << QStringLiteral("file name check failed: ") + error.toString();
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::make_exception_ptr(error));
            })
        .onFailed([](const std::exception& error) {
            // Takes failures that are not of the type handled above; these are logged and not
            // reported further.
            qCWarning(lcDrummFormulaProvider).noquote()
                << QStringLiteral("file name check failed: ") + QString::fromUtf8(error.what());
        });
}

void DrummFormulaProvider::_f_au_wawi(DatabaseObject& record)
{
    const QString wawi = getString(record, QStringLiteral("da_wawi"));
    // Keeps the text as entered, so "0123" does not lose its zero. Anything that is not numeric
    // becomes an empty text.
    record.put(QStringLiteral("au_wawi"), isNumeric(wawi) ? wawi : QString());
}

void DrummFormulaProvider::_f_in_totalePrijsNieuw(DatabaseObject& record)
{
    // getDouble reads a number held as text as 0, here and in the other price formulas. A quantity
    // of 3 at 1.25 gives 3.75, without rounding; a quantity of 0 gives 0, unlike
    // au_totalePrijsNieuw, which then shows the single price.
    const double a = getDouble(record, QStringLiteral("in_aantal"));
    const double p = getDouble(record, QStringLiteral("in_prijsNieuw"));
    record.put(QStringLiteral("in_totalePrijsNieuw"), a + p == 0.0 ? 0.0 : a * p);
}

void DrummFormulaProvider::_f_au_aantal(DatabaseObject& record)
{
    const double a = getDouble(record, QStringLiteral("in_aantal"));
    const double o = getDouble(record, QStringLiteral("in_prijsOud"));
    QString text;
    // Nothing entered gives no text. With an old price, a quantity of 0 or 1 reads "Per"; a
    // quantity of 3 gives "3" and 2.7 gives "2". A quantity of 1 without an old price gives "1".
    if (a == 0.0 && o == 0.0)
        text = QString();
    else if (o != 0.0 && (a == 0.0 || a == 1.0))
        text = QStringLiteral("Per");
    else
        text = QString::number(qint64(std::trunc(a)));
    record.put(QStringLiteral("au_aantal"), text);
}

void DrummFormulaProvider::_f_au_totalePrijsOud(DatabaseObject& record)
{
    const double a = getDouble(record, QStringLiteral("in_aantal"));
    const double o = getDouble(record, QStringLiteral("in_prijsOud"));
    // Without a quantity the single price stands: 1.99 with quantity 3 gives 5.97, with quantity 0
    // it gives 1.99.
    record.put(QStringLiteral("au_totalePrijsOud"), nearestHundredth(a != 0.0 ? o * a : o));
}

void DrummFormulaProvider::_f_au_totalePrijsNieuw(DatabaseObject& record)
{
    const double a = getDouble(record, QStringLiteral("in_aantal"));
    const double p = getDouble(record, QStringLiteral("in_prijsNieuw"));
    // Same rule as for the old total, so the two can be compared.
    record.put(QStringLiteral("au_totalePrijsNieuw"), nearestHundredth(a != 0.0 ? p * a : p));
}

void DrummFormulaProvider::_f_au_korting(DatabaseObject& record)
{
    const double a = getDouble(record, QStringLiteral("in_aantal"));
    const double o = getDouble(record, QStringLiteral("in_prijsOud"));
    const double p = getDouble(record, QStringLiteral("in_prijsNieuw"));
    QString text;
    // A missing price reads as 0 and leaves the text empty; the test also keeps the old price from
    // being a zero divisor.
    if (o != 0.0 && p != 0.0) {
        // The change of the price as a fraction, rounded up to whole hundredths: 2.00 to 1.50 is -0.25.
        const double ratio = a == 0.0 ? p / o : (p * a) / (o * a);
        // The inner rounding to six decimals removes floating-point noise before ceil. From 2.00
        // to 1.10 the ratio 0.55 times 100 comes out slightly above 55, which ceil alone would
        // raise to 56; with the rounding it stays 55 and r is -0.45. From 3.00 to 2.00, 66.666667
        // becomes 67 and r is -0.33.
        const double hundredths = std::ceil(std::round(ratio * 100.0 * 1e6) / 1e6);
        const double r = (hundredths - 100.0) / 100.0;
        if (std::isfinite(r) && (a == 0.0 ? r <= 0.2 : r <= -0.2))
            text = JsonObjectV2::realToText(r == 0.0 ? 0.0 : r);
    }
    record.put(QStringLiteral("au_korting"), text);
}

void DrummFormulaProvider::_f_dna_sm_kw_bulklijn_totaalaantaldd(DatabaseObject& record)
{
    const QStringList texts = textsOf(record, bulkLineFields());
    // All five texts must be numeric, or the total is 0. Counts of 1.2 and 2 beside three zeros
    // give 3.2, rounded to 3.0.
    record.put(QStringLiteral("dna_sm_kw_bulklijn_totaalaantaldd"), allNumeric(texts) ? nearestHalf(sum(texts)) : 0.0);
}

void DrummFormulaProvider::_f_dna_sm_nfenfoodregals_manden_totaalaantalmanden(DatabaseObject& record)
{
    const QStringList texts = textsOf(record, basketFields());
    // Follows the same rule as the bulk line: one blank count makes the total 0, so a kind without
    // baskets needs an explicit 0.
    record.put(QStringLiteral("dna_sm_nfenfoodregals_manden_totaalaantalmanden"),
        allNumeric(texts) ? nearestHalf(sum(texts)) : 0.0);
}

void DrummFormulaProvider::_f_dna_sm_versvlees_versvlees_totaalaantalstrekkendemeters(DatabaseObject& record)
{
    double total = 0.0;
    // Unlike the bulk line, a missing count adds 0 and the others still count. Three of
    // "145bakken" and one of "190sectiesdiagonaal" give 4.35 + 4.37 = 8.72.
    for (const auto& [suffix, metres] : freshMeatFactors())
        total += getDouble(record, QStringLiteral("dna_sm_versvlees_versvlees_aantal") + suffix) * metres;
    record.put(QStringLiteral("dna_sm_versvlees_versvlees_totaalaantalstrekkendemeters"), nearestHundredth(total));
}

void DrummFormulaProvider::_f_dna_sm_kw_totaalmetragekw_aantalmeter(DatabaseObject& record)
{
    double total = 0.0;
    for (const QString& field : dryGoodsLengthsFirst())
        total += getDouble(record, field);
    // Takes the bulk-line total as the record holds it and counts half of it as length. With
    // lengths of 6.7 and a bulk-line total of 3, the sum is 6.7 + 1.5 = 8.2, stored as 8.0.
    total += 0.5 * getDouble(record, QStringLiteral("dna_sm_kw_bulklijn_totaalaantaldd"));
    for (const QString& field : dryGoodsLengthsSecond())
        total += getDouble(record, field);
    record.put(QStringLiteral("dna_sm_kw_totaalmetragekw_aantalmeter"), nearestHalf(total));
}

void DrummFormulaProvider::_f_dna_ce_kassaenentree_kassas_totaalaantalkassas(DatabaseObject& record)
{
    // A tandem checkout counts as two: 3 single and 2 tandem ones give 7. Fractions are cut off,
    // and a missing number counts as 0.
    record.put(QStringLiteral("dna_ce_kassaenentree_kassas_totaalaantalkassas"),
        getInteger(record, QStringLiteral("dna_ce_kassaenentree_kassas_aantalenkel"))
            + 2 * getInteger(record, QStringLiteral("dna_ce_kassaenentree_kassas_aantaltandem")));
}

void DrummFormulaProvider::_f_dna_sm_bakeoff_bakeoff_aantalmodulelagentotaal(DatabaseObject& record)
{
    const QStringList texts = textsOf(record,
        { QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules"),
            QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodules5laags") });
    // Both fields must be numeric: "4" beside a missing field gives 0, not 4. The sum is not
    // rounded.
    record.put(QStringLiteral("dna_sm_bakeoff_bakeoff_aantalmodulelagentotaal"), allNumeric(texts) ? sum(texts) : 0.0);
}

void DrummFormulaProvider::_f_dna_ce_koeling_tapaseiland_aanwezig(DatabaseObject& record)
{
    // Writes the default into the source field itself, so the record holds a definite false
    // afterwards.
    if (record[kAssortiment2].isNull())
        record.put(kAssortiment2, false);
    const JsonValue assortiment2 = record[kAssortiment2];
    const JsonValue presentatiewijze = record[kPresentatiewijze];
    // A real true is required; the text "true" or a number does not count.
    record.put(QStringLiteral("dna_ce_koeling_tapaseiland_aanwezig"),
        assortiment2.isBool() && assortiment2.toBool() && presentatiewijze.isString()
            && presentatiewijze.toText() == QLatin1String("eiland"));
}

void DrummFormulaProvider::_f_dna_sm_koeling_koeling_aantalsectiestotaal(DatabaseObject& record)
{
    QStringList texts = textsOf(record, coolingSectionFields());
    const JsonValue assortiment2 = record[kAssortiment2];
    const JsonValue presentatiewijze = record[kPresentatiewijze];
    const bool wallCooling = assortiment2.isBool() && assortiment2.toBool() && presentatiewijze.isString()
        && presentatiewijze.toText() == QLatin1String("wandkoeling");
    // Where wall cooling does not apply, "0" stands in for its field, so a blank there cannot turn
    // the whole total into 0. Where it does apply, a blank field does exactly that.
    texts << (wallCooling ? getString(record, kWandkoeling) : QStringLiteral("0"));
    record.put(QStringLiteral("dna_sm_koeling_koeling_aantalsectiestotaal"),
        allNumeric(texts) ? nearestHalf(sum(texts)) : 0.0);
}

void DrummFormulaProvider::_f_dna_sm_diepvries_vastassortiment_totaalstrekkendemeters(DatabaseObject& record)
{
    const double v = freezerLength(record, false);
    record.put(kFixedFreezerTotal, v);
    // Adds the stored promotion total: 6.0 and 2.5 give 8.5. No further rounding is needed for the
    // fixed part, which freezerLength has already brought to a half.
    record.put(kFreezerTotal, v + getDouble(record, kPromotionFreezerTotal));
}

void DrummFormulaProvider::_f_dna_sm_diepvries_diepvriesactie_totaalstrekkendemeters(DatabaseObject& record)
{
    const double w = freezerLength(record, true);
    record.put(kPromotionFreezerTotal, w);
    // Mirrors the fixed formula, with the fixed total taken from the record. The PromotionFreezer
    // case runs that formula next and writes this field again.
    record.put(kFreezerTotal, w + getDouble(record, kFixedFreezerTotal));
}

void DrummFormulaProvider::_f_dna_ce_koeling_tapasmeubels_aantal(DatabaseObject& record)
{
    // Puts the default into the source field first, so that the copy below yields 0 and not null.
    if (record[kKopmeubels].isNull())
        record.put(kKopmeubels, 0);
    record.put(QStringLiteral("dna_ce_koeling_tapasmeubels_aantal"), record[kKopmeubels]);
}

void DrummFormulaProvider::_f_dna_sm_agf_agf_totaalaantalagfpodesteninclactie(DatabaseObject& record)
{
    // A missing count adds 0 and the other still counts: 4 and nothing give 4. The sum is stored
    // without rounding.
    record.put(QStringLiteral("dna_sm_agf_agf_totaalaantalagfpodesteninclactie"),
        getDouble(record, QStringLiteral("dna_sm_agf_agf_aantalpodesten"))
            + getDouble(record, QStringLiteral("dna_sm_agf_agf_aantalactiepodesten")));
}
