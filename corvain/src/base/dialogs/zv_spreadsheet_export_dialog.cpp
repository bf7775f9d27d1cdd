/*
 * Collects the export choices in a form, has the server build the sheet and starts the download of
 * the result. The choices live in _entity: a change in the form is merged into it, the column
 * count is worked out anew, and that count with the "selected" choice decides which formats are
 * offered. The footer, the format list and the export request read this same state, so _entity
 * must be updated before the count, and the count before refresh. While _isProcessing is set, a
 * further export click is ignored and both buttons are disabled.
 */
#include "base/dialogs/zv_spreadsheet_export_dialog.h"

#include "base/dialogs/zv_dna_history_export_dialog.h"
#include "core/flux/files_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/file_io.h"
#include "core/mixins/zv_dna_mixin.h"
#include "core/providers/melvane_providers.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <pkg_core/extensions/date_time_extension.h>
#include <pkg_core/extensions/guarded_future.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/api/file_persister.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_widgets/dialog/zv_dialog.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QSet>

Q_LOGGING_CATEGORY(lcZVSpreadsheetExportDialog, "ZVSpreadsheetExportDialog")

namespace {

// The keys "filtered", "selected" and "fileExtension" are the field names used in
// pseudoDefinitions, so the form opens on these values: the whole list, all fields, as tsv. The
// code also falls back to tsv when a chosen format is not on offer.
DatabaseObject spreadsheetExportStartEntity()
{
    DatabaseObject entity;
    entity.put(QStringLiteral("active"), 1);
    entity.put(QStringLiteral("filtered"), false);
    entity.put(QStringLiteral("selected"), false);
    entity.put(QStringLiteral("fileExtension"), QStringLiteral("tsv"));
    return entity;
}

QString provided(const std::function<QString()>& provider, const char* fallback)
{
    // An unset std::function throws when called, hence the test. A provider that is set has the
    // last word, even if it returns an empty name.
    return provider ? provider() : QString::fromLatin1(fallback);
}

// Reads the values back out of the combo box settings, so the check on a chosen format and the
// list the user sees come from one source.
QStringList formatsOf(const JsonObjectV2& settings)
{
    QStringList values;
    for (const JsonObjectV2& option : settings.getObjects(QStringLiteral("objects")))
        values << option.getString(QStringLiteral("value"));
    return values;
}

} // namespace

ZVSpreadsheetExportDialog::ZVSpreadsheetExportDialog(Parameters parameters, QWidget* parent)
    : ZVRecordExportDialog(spreadsheetExportStartEntity(), parent)
    , m_parameters(std::move(parameters))
{
    setObjectName(QStringLiteral("spreadsheetExportDialog"));
    // The count must stand before the next line, which compares it with the limit. Both are set
    // before the form is made.
    _maximumColumnCount = _updateMaximumColumnCount();
    m_largeSheetsShown = offersLargeSheetsOnly();

    auto* leading = new QHBoxLayout;
    m_footer = new QLabel;
    m_footer->setObjectName(QStringLiteral("spreadsheetExportCounts"));
    // Plain text keeps QLabel from guessing whether its content is markup.
    m_footer->setTextFormat(Qt::PlainText);
    leading->addWidget(m_footer);
    buildFrame(
        width, height,
        [this] {
            return MelvaneText::of(this).isDutch() ? QStringLiteral("Selecteer export opties")
                                                   : QStringLiteral("Select export options");
        },
        formArea(), leading);
    // The result is not needed here, since later code reaches the form through container(). The
    // refresh after it writes to the footer and the frame's buttons, so it has to follow
    // buildFrame.
    static_cast<void>(makeContainer());
    refresh();
}

ZVSpreadsheetExportDialog* ZVSpreadsheetExportDialog::openOver(QWidget* context, Parameters parameters)
{
    auto* dialog = new ZVSpreadsheetExportDialog(std::move(parameters));
    open(context, dialog);
    return dialog;
}

JsonObjectV2 ZVSpreadsheetExportDialog::_optionsForLargeSheets()
{
    return ZVDnaHistoryExportDialog::formatSettings({ { QStringLiteral("tsv"), QStringLiteral("Generic (tsv)") },
        { QStringLiteral("ods"), QStringLiteral("OpenDocument (ods)") },
        { QStringLiteral("xlsx"), QStringLiteral("MS Excel (xlsx)") } });
}

// With "selected" off, 250 columns already give true and 249 give false. With "selected" on the
// answer is false, even for 300 columns.
bool ZVSpreadsheetExportDialog::offersLargeSheetsOnly() const
{
    return _maximumColumnCount >= largeSheetColumns && !_entity.getBoolean(QStringLiteral("selected"));
}

QStringList ZVSpreadsheetExportDialog::offeredFormats() const
{
    return formatsOf(offersLargeSheetsOnly() ? _optionsForLargeSheets() : ZVDnaHistoryExportDialog::_optionsForSheets());
}

// The format field is built first because its settings are put in afterwards. They depend on the
// column count at the time of the call, so the form has to be remade when offersLargeSheetsOnly
// changes its answer.
QList<DatabaseObject> ZVSpreadsheetExportDialog::pseudoDefinitions() const
{
    DatabaseObject format = pseudoDefinition(QStringLiteral("Z03"), QStringLiteral("#0:3"),
        QStringLiteral("fileExtension"), QStringLiteral("ComboBox"), QStringLiteral("Spreadsheet"),
        QStringLiteral("Spreadsheet"));
    format.put(QStringLiteral("settings"),
        (offersLargeSheetsOnly() ? _optionsForLargeSheets() : ZVDnaHistoryExportDialog::_optionsForSheets()).toString());
    return { pseudoDefinition(QStringLiteral("Z01"), QStringLiteral("#0:1"), QStringLiteral("filtered"),
                 QStringLiteral("CheckBox"), QStringLiteral("Filtered list contents"),
                 QStringLiteral("Gefilterde lijst inhoud")),
        pseudoDefinition(QStringLiteral("Z02"), QStringLiteral("#0:2"), QStringLiteral("selected"),
            QStringLiteral("CheckBox"), QStringLiteral("Selected fields only"), QStringLiteral("Geselecteerde velden")),
        format };
}

// With "selected" on, the count is the length of the caller's field list, without a lookup in the
// stores. Otherwise it is the number of distinct active definitions used by the folder's files.
int ZVSpreadsheetExportDialog::_updateMaximumColumnCount() const
{
    if (_entity.getBoolean(QStringLiteral("selected")))
        return int(m_parameters.fields.size());
    auto* records = ServiceRegistry::find<RecordStore>();
    auto* files = ServiceRegistry::find<FilesStore>();
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    const std::optional<DatabaseObject> folder
        = records ? records->fetch(m_parameters.folder.recordId()) : std::nullopt;
    // Without one of the stores, or with a folder that cannot be fetched, the count is 0, which
    // keeps the format list on the normal choice.
    if (!folder || !files || !definitions)
        return 0;
    // A set, because files share definitions: files with {a, b} and {b, c} give three ids, and the
    // count is 2 if c is inactive.
    QSet<QString> ids;
    for (const DatabaseObject& file : files->fetchAll(*folder)) {
        for (const QString& id : file.metadataDefinitions())
            ids.insert(id);
    }
    int count = 0;
    for (const QString& id : std::as_const(ids)) {
        const std::optional<DatabaseObject> definition = definitions->fetch(id);
        // An id without a definition in the store is left out, just like an inactive one.
        if (definition && definition->isActive())
            ++count;
    }
    return count;
}

// Puts three leading fields before the caller's, then drops each name that has no active
// definition. Without providers, the fields {"regio", "color"} give name, filiaalnaam, regio,
// color. Without a definitions store the result is empty.
QStringList ZVSpreadsheetExportDialog::_fieldsToRender() const
{
    const MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    QStringList names { QStringLiteral("name"),
        provided(providers ? providers->dnaFiliaalnaamMetadataDefinitionProvider : nullptr, "filiaalnaam"),
        provided(providers ? providers->dnaRegioMetadataDefinitionProvider : nullptr, "regio") };
    for (const QString& field : m_parameters.fields) {
        // Catches a field that is already among the leading three as well as one the caller lists
        // twice. The first place wins.
        if (!names.contains(field))
            names << field;
    }
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    QStringList kept;
    for (const QString& name : std::as_const(names)) {
        const std::optional<DatabaseObject> definition = definitions ? definitions->fetchByName(name) : std::nullopt;
        if (definition && definition->isActive())
            kept << name;
    }
    return kept;
}

// Builds three header rows, each an object from field name to the text above that column. The
// texts come from walking the label tree along the parts of a field's name. Every early return
// still gives three objects, so a caller can count on that number.
QList<JsonObjectV2> ZVSpreadsheetExportDialog::_doCreateExportHeaders() const
{
    QList<JsonObjectV2> levels { JsonObjectV2(), JsonObjectV2(), JsonObjectV2() };
    const MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!providers || !providers->dnaLabels || !definitions)
        return levels;
    const MelvaneProviders::DnaLabels labels = providers->dnaLabels();
    QStringList names;
    const QList<DatabaseObject> all = definitions->fetchAll();
    for (const QString& prefix : labels.prefixes) {
        for (const DatabaseObject& definition : all) {
            const QString name = definition.getString(QStringLiteral("name"));
            if (definition.isActive() && name.startsWith(prefix))
                names << name;
        }
    }
    if (labels.tree.isEmpty())
        return levels;
    for (const QString& name : std::as_const(names)) {
        const QStringList parts = name.split(u'_');
        // The prefix test above is looser than this one: with prefix "dna", the name
        // "dnax_a_b_c_d" starts with it, but its first part "dnax" is no prefix, so it is skipped
        // here. The check on five parts also makes parts.at(1) to parts.at(3) valid below.
        if (parts.size() != 5 || !labels.prefixes.contains(parts.first()))
            continue;
        // For "dna_cd_a_b_c" the walk looks up "cd" (or else "cddna") in the tree, then "a" below
        // that, then "b" below that. The fifth part is not looked up.
        JsonObjectV2 cursor = labels.tree;
        QStringList texts;
        for (int level = 1; level <= 3; ++level) {
            if (cursor.isEmpty())
                break;
            JsonObjectV2 next = cursor.getJsonObject(parts.at(level));
            // The first level may be keyed by the part followed directly by the prefix ("cddna").
            if (next.isEmpty() && level == 1)
                next = labels.tree.getJsonObject(parts.at(1) + parts.at(0));
            // A missing key leaves the cursor empty, which ends the loop on its next turn. The
            // texts therefore have no gaps, and index 0 belongs to the first level.
            cursor = next;
            if (!cursor.isEmpty())
                texts << ZVDnaMixin::levelText(cursor);
            else
                qCDebug(lcZVSpreadsheetExportDialog).noquote()
                    << QStringLiteral("ZVSpreadsheetExportDialog, cursor does not contain key ") + parts.at(level)
                        + QStringLiteral(" for ") + name;
        }
        // At most three texts were gathered, so k stays within the three rows. If the second level
        // was missing, the field gets a text in the first row only.
        for (int k = 0; k < texts.size(); ++k)
            levels[k].put(name, texts.at(k));
    }
    return levels;
}

// Joins customer, folder, time and extension. Without a user the name starts with the underscore:
// folder "Lijst" and extension "ods" give "_Lijst_", the time and ".ods". A folder without a name
// shows as "--".
QString ZVSpreadsheetExportDialog::_getExportFilename(const QString& extension, const QDateTime& time) const
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    return (user ? user->customerName() : QString()) + u'_'
        + m_parameters.folder.getString(QStringLiteral("name"), QStringLiteral("--")) + u'_'
        + DateTimeExtension::toPathSuitableString(time) + u'.' + extension;
}

QStringList ZVSpreadsheetExportDialog::exportedIds() const
{
    return _entity.getBoolean(QStringLiteral("filtered")) ? m_parameters.filteredIds : m_parameters.unfilteredIds;
}

QString ZVSpreadsheetExportDialog::footerText() const
{
    const MelvaneText& texts = MelvaneText::of(this);
    // The row count is read fresh from the chosen id list, but the column count is the stored one,
    // so it must be updated before this text is made.
    return texts.rowCount(exportedIds().size()) + QStringLiteral(", ") + texts.fieldCount(_maximumColumnCount);
}

void ZVSpreadsheetExportDialog::_ON_ValueChanged()
{
    ZVMetadataContainer* form = container();
    if (!form || !form->state())
        return;
    // Merges the form's values over the entity, so keys the form does not carry stay. It must come
    // before the recount, which reads "selected".
    _entity.addAll(form->state()->fetchData().toMap());
    _maximumColumnCount = _updateMaximumColumnCount();
    const bool largeOnly = offersLargeSheetsOnly();
    // The form is remade only when the format list changes. In a folder with 300 columns,
    // switching "selected" on changes it, whereas switching "filtered" does not.
    if (largeOnly != m_largeSheetsShown) {
        m_largeSheetsShown = largeOnly;
        // A format the new list no longer offers is not sent.
        if (!offeredFormats().contains(_entity.getString(QStringLiteral("fileExtension"))))
            _entity.put(QStringLiteral("fileExtension"), QStringLiteral("tsv"));
        // By now the entity holds a format from the new list or tsv, so the remade form does not
        // start from a dropped one.
        remakeContainerLater();
    }
    qCDebug(lcZVSpreadsheetExportDialog).noquote() << _maximumColumnCount << _entity.toString(2);
    refresh();
}

void ZVSpreadsheetExportDialog::refresh()
{
    m_footer->setText(footerText());
    cancelButton()->setDisabledState(_isProcessing);
    exportButton()->setDisabledState(_isProcessing);
    // The frame is told only of a real change, because refresh also runs after each edit in the
    // form.
    if (frame()->isBusy() != _isProcessing)
        frame()->setBusy(_isProcessing);
}

void ZVSpreadsheetExportDialog::_ON_ExportClick()
{
    qCInfo(lcZVSpreadsheetExportDialog) << "_ON_ExportClick";
    // Ignores a second click while an export runs, and a click that arrives after the dialog has
    // closed.
    if (_isProcessing || isClosed())
        return;
    // Set before refresh, which derives the disabled buttons and the busy frame from it.
    _isProcessing = true;
    showFailure(QString());
    refresh();
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    QString extension = _entity.getString(QStringLiteral("fileExtension"));
    // Checks the format once more at the moment of sending, whatever the entity holds.
    if (!offeredFormats().contains(extension))
        extension = QStringLiteral("tsv");
    FilePersisterExportParameters parameters;
    parameters.customer(user ? user->customerId() : QString());
    parameters.sessionId(user ? user->sessionId() : QString());
    parameters.ids(exportedIds());
    JsonValue headers = JsonValue::list();
    for (const JsonObjectV2& level : _doCreateExportHeaders())
        headers.toList()->append(JsonValue(level));
    parameters.headers(headers);
    parameters.fileExtension(extension);
    // An empty list goes along when "selected" is off. With it on, the names are those
    // _fieldsToRender keeps, not the caller's raw list.
    parameters.withSelectedFields(_entity.getBoolean(QStringLiteral("selected")) ? _fieldsToRender() : QStringList());
    // The continuation takes the future itself, so it runs after a failure too. There result()
    // rethrows, and the catch block handles that together with any exception from starting the
    // download.
    guarded(this, Melvane::_singleton().FilePersister().Export(parameters))
        .then([this](QFuture<FilePersisterExportResult> answered) {
            try {
                // File name and download use the extension the server reports for its file, not
                // the one that was asked for.
                const FilePersisterExportResult result = answered.result();
                // FileIo tells the user when the file is complete; the dialog closes once the download runs.
                static_cast<void>(FileIo::instance().writeTempfileToDownloadFolder(statusChannel(),
                    MelvaneText::of(this), _getExportFilename(result.tempfileExtension()), result.tempfileExtension(),
                    result.tempfileId(), result.tempfileSize()));
                close();
            } catch (...) {
                qCWarning(lcZVSpreadsheetExportDialog) << "the export failed";
                if (isClosed())
                    return;
                // The dialog stays for another try or a cancel.
                _isProcessing = false;
                // Must stay inside the catch block, as std::current_exception is empty outside it.
                // The flag is cleared before refresh, which then enables the buttons again.
                showFailure(failureText(std::current_exception()));
                refresh();
            }
        });
}
