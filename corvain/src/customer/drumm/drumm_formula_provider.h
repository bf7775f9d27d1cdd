#pragma once

#include "customer/customer_formula_provider.h"

#include <QLoggingCategory>

#include <memory>

Q_DECLARE_LOGGING_CATEGORY(lcDrummFormulaProvider)

// The Drumm edition's formulas: derived fields of print items, prices and branch-profile totals of the records under
// the root folders "DNA" and "Media". Every formula changes the record it is handed. The file-name check asks the
// server and writes its answer later; make the provider with std::make_shared so that the late answer can be told.
class DrummFormulaProvider : public CustomerFormulaProvider, public std::enable_shared_from_this<DrummFormulaProvider>
{
public:
    [[nodiscard]] QStringList triggerFormulasAfterLoadFields(const QString& rootFolder) override;
    [[nodiscard]] QStringList formulaSourceFields(const QString& rootFolder) override;
    [[nodiscard]] QStringList generatedTargetFields(const QString& rootFolder) override;
    [[nodiscard]] QStringList editableComputedFields(const QString& rootFolder) override;

private:
    std::optional<DatabaseObject> _triggerFormula(const QString& field, DatabaseObject record) override;

    void _f_sortKey(DatabaseObject& record);
    static void _f_copyValue(DatabaseObject& record, const QString& from, const QString& to);
    void _f_dp_totaleOplage(DatabaseObject& record);
    // False when the name cannot be built because the record's "week" is no whole number.
    bool _f_name(DatabaseObject& record);
    void _f_dp_checkBestandsnaam(DatabaseObject& record);
    void _f_au_wawi(DatabaseObject& record);
    void _f_in_totalePrijsNieuw(DatabaseObject& record);
    void _f_au_aantal(DatabaseObject& record);
    void _f_au_totalePrijsOud(DatabaseObject& record);
    void _f_au_totalePrijsNieuw(DatabaseObject& record);
    void _f_au_korting(DatabaseObject& record);
    void _f_dna_sm_kw_bulklijn_totaalaantaldd(DatabaseObject& record);
    void _f_dna_sm_nfenfoodregals_manden_totaalaantalmanden(DatabaseObject& record);
    void _f_dna_sm_versvlees_versvlees_totaalaantalstrekkendemeters(DatabaseObject& record);
    void _f_dna_sm_kw_totaalmetragekw_aantalmeter(DatabaseObject& record);
    void _f_dna_ce_kassaenentree_kassas_totaalaantalkassas(DatabaseObject& record);
    void _f_dna_sm_bakeoff_bakeoff_aantalmodulelagentotaal(DatabaseObject& record);
    void _f_dna_ce_koeling_tapaseiland_aanwezig(DatabaseObject& record);
    void _f_dna_sm_koeling_koeling_aantalsectiestotaal(DatabaseObject& record);
    void _f_dna_sm_diepvries_vastassortiment_totaalstrekkendemeters(DatabaseObject& record);
    void _f_dna_sm_diepvries_diepvriesactie_totaalstrekkendemeters(DatabaseObject& record);
    void _f_dna_ce_koeling_tapasmeubels_aantal(DatabaseObject& record);
    void _f_dna_sm_agf_agf_totaalaantalagfpodesteninclactie(DatabaseObject& record);
};
