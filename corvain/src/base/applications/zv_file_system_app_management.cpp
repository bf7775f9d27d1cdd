/*
 * Carries out the management entries of the drawer: recalculating formulas, connecting metadata or
 * user groups, and opening the PDF template and duplicates dialogs. The formula run goes over the
 * records twice: a dry run finds those whose calculated fields would change and writes a
 * tab-separated report, and after a yes the changed ones are computed again and saved. One shared
 * run object carries the report and the changed ids from the first pass to the second. The
 * connectors lock the selected records before they open a panel.
 */
#include "base/applications/zv_file_system_app.h"
#include "base/applications/zv_file_system_json_export.h"
#include "base/applications/zv_file_system_touch_up.h"

#include "base/dialogs/zv_plumetta_formatter_dialog.h"
#include "base/dialogs/zv_shop_duplicates_report_dialog.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/future_helpers.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/providers/melvane_providers.h"
#include "core/vo/batch_record_parameters.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"

#include <QDebug>

#include <memory>

namespace {

void fileSystemAppManagementTrace(const char* name)
{
    qCInfo(lcZVFileSystemApp).noquote() << QStringLiteral("ZVFileSystemApp.") + QString::fromLatin1(name);
}

// Containers compare by identity: two copies of one list are the same value when they read the same.
bool sameJsonValue(const JsonValue& a, const JsonValue& b)
{
    // One container on either side is enough to compare by text; == decides only between two plain
    // values.
    const bool containers = a.isList() || a.isMapLike() || b.isList() || b.isMapLike();
    return containers ? JsonObjectV2(a).toString() == JsonObjectV2(b).toString() : a == b;
}

QString fileSystemManagementValueText(const JsonValue& value)
{
    // A null value reads as a word in the report, so it can be told from an empty text.
    return value.isNull() ? QStringLiteral("null") : value.textForm();
}

} // namespace

// ---- formulas touch-up

ZVFileSystemTouchUp::ZVFileSystemTouchUp(std::shared_ptr<FormulaProvider> provider, QString rootFolder)
    : m_provider(std::move(provider))
    , m_rootFolder(std::move(rootFolder))
{
    // Column heads of the report. The rows that checkFieldChanges and shouldTouchupFormulas add
    // keep this order, so a new column has to be added in both as well.
    m_report << QStringLiteral("Name\tVersion\tField\tValue");
}

// Adds a report row only when the values differ: a field that goes from 10 to 12 gives a row
// ending in "10 => 12". Name and version are taken from the record as it was before the
// calculation.
bool ZVFileSystemTouchUp::checkFieldChanges(const DatabaseObject& before, const DatabaseObject& after, const QString& field)
{
    const JsonValue old = before[field];
    const JsonValue now = after[field];
    if (sameJsonValue(old, now))
        return false;
    m_report << before.name() + u'\t' + QString::number(before.version()) + u'\t' + field + u'\t'
            + fileSystemManagementValueText(old) + QStringLiteral(" => ") + fileSystemManagementValueText(now);
    return true;
}

// Works on two clones of one cached record, so the store's copy is left alone and a difference
// between the clones can only come from the formulas. Only the provider's generated target fields
// are compared; what the formulas change in another field is returned in the copy but not counted.
std::optional<DatabaseObject> ZVFileSystemTouchUp::recompute(const DatabaseObject& cached, int& changes)
{
    DatabaseObject before = DatabaseObject(cached).clone();
    DatabaseObject after = DatabaseObject(cached).clone();
    // Set before the provider is tested, so that the callers, which decide by the count, read 0
    // when there is no provider.
    changes = 0;
    if (!m_provider)
        return std::nullopt;
    // The base provider computes nothing; an edition's runs the load-time formulas of the fields the copy has.
    after = m_provider->doCalculateFormulasAfterLoad(after, m_rootFolder);
    for (const QString& field : m_provider->generatedTargetFields(m_rootFolder)) {
        if (checkFieldChanges(before, after, field))
            ++changes;
    }
    return after;
}

// The dry run for one record: the recalculated copy is thrown away and the count alone matters.
// The field rows written by recompute come first, then one summary row with an empty last column.
// The id is remembered only when a field changed, and a record that is not in the store adds no
// row at all.
void ZVFileSystemTouchUp::shouldTouchupFormulas(const QString& id, const std::optional<DatabaseObject>& cached)
{
    if (!cached)
        return;
    int changes = 0;
    (void)recompute(*cached, changes);
    m_report << cached->name() + u'\t' + QString::number(cached->version()) + u'\t'
            + (changes > 0 ? QStringLiteral("has changes") : QStringLiteral("no changes")) + u'\t';
    if (changes > 0)
        m_changed << id;
}

// Calculates from the record as it is handed in now and does not reuse the result of the dry run.
// Returning nullopt means there is nothing to save: the record is gone, or its formulas no longer
// change it.
std::optional<DatabaseObject> ZVFileSystemTouchUp::touchUpFormula(const QString& id, const std::optional<DatabaseObject>& cached)
{
    qDebug().noquote() << QStringLiteral("ZVFileSystemApp Recalculate formulas for ") + id;
    if (!cached)
        return std::nullopt;
    int changes = 0;
    const std::optional<DatabaseObject> after = recompute(*cached, changes);
    if (changes == 0)
        return std::nullopt;
    return after;
}

// Closes the report after the last record. With 5 records selected and 2 changed, the three
// figures are 5, 2 and 3; the total has to be that of the same selection the dry run went through,
// or the last figure is wrong.
void ZVFileSystemTouchUp::writeFooter(qsizetype total)
{
    m_report << QStringLiteral(".") << QStringLiteral("total:\t") + QString::number(total)
             << QStringLiteral("changed:\t") + QString::number(m_changed.size())
             << QStringLiteral("unchanged:\t") + QString::number(total - m_changed.size());
}

// Chooses between none, singular and plural: 0 gives "No formulas touched-up", 1 gives "Formulas
// touched-up on 1 record" and 3 gives "Formulas touched-up on 3 records".
QString ZVFileSystemTouchUp::touchedUpMessage(qsizetype n, bool dutch)
{
    if (n == 0)
        return dutch ? QStringLiteral("Geen berekende velden aangepast") : QStringLiteral("No formulas touched-up");
    if (dutch)
        return QStringLiteral("Berekende velden in ") + QString::number(n)
            + (n == 1 ? QStringLiteral(" record bijgewerkt") : QStringLiteral(" records bijgewerkt"));
    return QStringLiteral("Formulas touched-up on ") + QString::number(n)
        + (n == 1 ? QStringLiteral(" record") : QStringLiteral(" records"));
}

// The returned future finishes on each way out: nothing selected, nothing to change, an answer
// other than yes, or the last save having settled. It carries no value, so a caller can't tell
// these apart.
QFuture<void> ZVFileSystemAppState::_ON_FormulasTouchUpClick()
{
    fileSystemAppManagementTrace("_ON_FormulasTouchUpClick");
    _doCloseDrawer();
    if (!_checkSelectionNotEmpty())
        return QtFuture::makeReadyFuture();
    auto* providers = ServiceRegistry::find<MelvaneProviders>();
    // Shared, because the callbacks below still need the run after this method has returned.
    // Without providers it gets a null provider and finds no changes.
    auto run = std::make_shared<ZVFileSystemTouchUp>(providers ? providers->formulaProvider : nullptr, _rootFolder);
    // A copy, so that the total in the footer and in the question fits the records that were
    // checked, even if the selection changes while the dialog is open.
    const QStringList selected = _selectedFileRecordIds;
    for (const QString& id : selected)
        run->shouldTouchupFormulas(id, _filesStore ? _filesStore->fetch(id) : std::nullopt);
    run->writeFooter(selected.size());
    const qsizetype changed = run->changed().size();
    // Nothing to change means no question: the user only gets the message that all is up to date.
    if (changed == 0) {
        if (auto* bus = ServiceRegistry::find<LocalEventBus>())
            bus->ErrorEventHandling.FireOk(isDutch() ? QStringLiteral("Alle berekende velden zijn up-to-date")
                                                     : QStringLiteral("All calculated fields are up-to-date"));
        return QtFuture::makeReadyFuture();
    }
    qDebug().noquote() << run->report();
    const bool dutch = isDutch();
    const qsizetype total = selected.size();
    const QFuture<QString> answer = ZVYesNoDialog::open(m_app,
        { .header = [dutch] { return dutch ? QStringLiteral("Update formules") : QStringLiteral("Touch-up formulas"); },
            .question =
                [dutch, changed, total] {
                    return dutch ? QStringLiteral("Dit zal %1 records aanpassen (van totaal %2).\nUpdaten").arg(changed).arg(total)
                                 : QStringLiteral("This will change %1 records (out of %2).\nUpdate").arg(changed).arg(total);
                },
            .icon = ZVIcons::touchUp,
            .exportText = run->report() });
    auto finished = std::make_shared<QPromise<void>>();
    finished->start();
    onSettled(answer, this, [this, run, finished](QFuture<QString> done) {
        QString result;
        // A dialog that fails leaves the result empty, which the test below treats like a no.
        try {
            result = done.result();
        } catch (...) {
        }
        qDebug().noquote() << QStringLiteral("YESNO DIALOG RETURNED ") + result;
        if (result != QLatin1String("yes")) {
            finished->finish();
            return;
        }
        // The message tells how many saves the server took, once all have answered.
        auto saved = std::make_shared<qsizetype>(0);
        // Holds one future for each save that was started; records skipped below add none.
        QList<QFuture<void>> saves;
        for (const QString& id : run->changed()) {
            // The record is fetched again, since the store may have received a newer version while
            // the question was open. Saving the dry run's copy would overwrite that version with
            // old values.
            const std::optional<DatabaseObject> after
                = run->touchUpFormula(id, _filesStore ? _filesStore->fetch(id) : std::nullopt);
            if (!after)
                continue;
            // Stands for this one save and is finished on success and on failure alike, so a
            // refused save can't keep the closing message from coming. With 3 saves of which one
            // fails, the failure is reported and the message speaks of 2 records.
            const Completer save = makeCompleter();
            onSettled(Melvane::_singleton().FilePersister().Save(FilePersisterSaveParameters::fromJson(DatabaseObject(*after).toJson())),
                this, [save, saved](QFuture<FilePersisterSaveResult> answer) {
                    try {
                        (void)answer.result();
                        ++*saved;
                    } catch (...) {
                        (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
                    }
                    save->finish();
                });
            saves << save->future();
        }
        onSettled(ZVFileSystemJsonExport::whenAllSettled(saves, this), this, [this, saved, finished](QFuture<void>) {
            if (auto* bus = ServiceRegistry::find<LocalEventBus>())
                bus->ErrorEventHandling.FireOk(ZVFileSystemTouchUp::touchedUpMessage(*saved, isDutch()));
            finished->finish();
        });
    });
    return finished->future();
}

// ---- connectors

void ZVFileSystemAppState::openConnector(const QString& singleTag, const QString& batchTag, bool userGroups)
{
    _doCloseDrawer();
    if (!_checkSelectionNotEmpty() || !_checkSelectionNotLocked())
        return;
    // A single record goes to its own panel with the whole record as payload. From two records on,
    // the batch panel gets only the ids.
    if (_selectedRecordIds().size() < 2) {
        lockFirstThen([this, singleTag](const DatabaseObject& record) {
            (void)launch(singleTag, _doTransformRecord(record).toString(), true, true, false, {}, { record.recordId() });
        });
        return;
    }
    // The payload is built from the ids that were really locked, and the same ids go to launch as
    // its last argument. The flag chooses the parameter type that fits the batch panel, so tag and
    // flag have to be passed as a matching pair.
    _doLockAllEntities([this, batchTag, userGroups](const QStringList& locked) {
        QString payload;
        if (userGroups) {
            ZVBatchUserGroupConnectorParameters parameters;
            parameters.setIds(locked);
            payload = parameters.toString();
        } else {
            ZVBatchMetadataConnectorParameters parameters;
            parameters.setIds(locked);
            payload = parameters.toString();
        }
        (void)launch(batchTag, payload, true, true, false, {}, locked);
    });
}

void ZVFileSystemAppState::_ON_MetadataClick()
{
    fileSystemAppManagementTrace("_ON_MetadataClick");
    openConnector(QStringLiteral("zv-metadata-connector-slideout"), QStringLiteral("zv-batch-metadata-connector-slideout"),
        false);
}

void ZVFileSystemAppState::_ON_UserGroupsClick()
{
    fileSystemAppManagementTrace("_ON_UserGroupsClick");
    openConnector(QStringLiteral("zv-user-group-connector-slideout"),
        QStringLiteral("zv-batch-user-group-connector-slideout"), true);
}

// ---- PDF templates

QFuture<void> ZVFileSystemAppState::_ON_FormatPdfTemplatesClick()
{
    fileSystemAppManagementTrace("_ON_FormatPdfTemplatesClick");
    _doCloseDrawer();
    auto* records = ServiceRegistry::find<RecordStore>();
    QList<DatabaseObject> templates;
    // Passes on only unlocked records of the type "pdf-template". Other selected files are left
    // out without a message, so the dialog may get an empty list.
    for (const QString& id : _selectedFileRecordIds) {
        const std::optional<DatabaseObject> record = records ? records->fetch(id) : std::nullopt;
        if (record && record->fileType() == QLatin1String("pdf-template") && !record->isLocked())
            templates << *record;
    }
    // The dialog's yes or no is dropped; the caller learns only that it has ended.
    return ZVPlumettaFormatterDialog::show(m_app, PlumettaFormatterDialogPayload(id(), templates)).then([](bool) { });
}

ZVShopDuplicatesReportDialog* ZVFileSystemAppState::_ON_ShopDuplicatesReportClick()
{
    fileSystemAppManagementTrace("_ON_ShopDuplicatesReportClick");
    _doCloseDrawer();
    ZVShopDuplicatesReportDialog* dialog = ZVShopDuplicatesReportDialog::open(m_app);
    onSettled(dialog->result(), this, [](QFuture<QString> answer) {
        qDebug().noquote() << QStringLiteral("SHOPDUPLICATESREPORT DIALOG RETURNED ") + answer.result();
    });
    return dialog;
}

void ZVFileSystemAppState::_ON_ReplaceTemplateClick()
{
    fileSystemAppManagementTrace("_ON_ReplaceTemplateClick");
    _doCloseDrawer();
}
