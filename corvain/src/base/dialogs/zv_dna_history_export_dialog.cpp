/*
 * Builds a form for a period and a spreadsheet format, asks the server for the history of the
 * given records, and waits for the outcome on two addresses. The constructor registers a handler
 * on each address, the export click sends both along with the request, and the destructor
 * unregisters them. Progress messages go to the status line and, delayed, to the application's
 * footer; the final message starts the download and closes the dialog. The form's values are
 * gathered in _entity, and _isProcessing marks a running export. refresh() derives sizes, texts
 * and enabled states from that state, so code that changes it calls refresh() afterwards.
 */
#include "base/dialogs/zv_dna_history_export_dialog.h"

#include "core/io/file_io.h"
#include "core/metadata/metadata_contract.h"
#include "core/mixins/zv_status_message_mixin.h"
#include "core/models/zv_shared_models.h"
#include "core/providers/melvane_providers.h"
#include "core/util/text_utilities.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <pkg_core/extensions/date_time_extension.h>
#include <pkg_core/extensions/guarded_future.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/api/dna_utilities.h>
#include <pkg_melvane_api/api/entity.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_rate_limit/zv_timer_source.h>
#include <pkg_widgets/animations/zv_spinner.h>
#include <pkg_widgets/dialog/zv_dialog.h>

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVDnaHistoryExportDialog, "ZVDnaHistoryExportDialog")

namespace {

// Start and end get the same reading of the clock, so they are equal and refresh() keeps the
// export button off. _ON_ValueChanged later widens them to whole days, after which they differ
// even when both dates are the same day.
DatabaseObject dnaHistoryExportStartEntity()
{
    DatabaseObject entity;
    entity.put(QStringLiteral("active"), 1);
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    entity.put(QStringLiteral("start"), now);
    entity.put(QStringLiteral("end"), now);
    entity.put(QStringLiteral("fileExtension"), QStringLiteral("tsv"));
    return entity;
}

// Plain text keeps Qt from reading markup in the text, which for the status line comes from the
// server. The label has no parent yet; the layout it is added to gives it one.
QLabel* dnaHistoryExportPlainLabel(const QString& objectName)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setTextFormat(Qt::PlainText);
    return label;
}

// Also false when no event bus is registered, so the export click then reports the failure and
// sends nothing.
bool webSocketOpen()
{
    const VertxEventBus* bus = ServiceRegistry::find<VertxEventBus>();
    return bus && bus->isOpen();
}

} // namespace

// Each dialog makes its own two addresses, so pushes meant for another open export dialog do not
// arrive here. The status model is a child of the dialog and goes with it.
ZVDnaHistoryExportDialog::ZVDnaHistoryExportDialog(QStringList recordIds, QWidget* parent)
    : ZVRecordExportDialog(dnaHistoryExportStartEntity(), parent)
    , m_recordIds(std::move(recordIds))
    , _talkBackAddress(newUuid())
    , _replyAddress(newUuid())
    , _statusMessageModel(new ZVStatusMessageModel(this))
{
    setObjectName(QStringLiteral("dnaHistoryExportDialog"));
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(formArea());
    m_progress = new QWidget;
    auto* progress = new QVBoxLayout(m_progress);
    progress->setContentsMargins(0, 20, 0, 0);
    progress->setSpacing(10);
    progress->addWidget(new ZVProcessingAnimation(0.5), 0, Qt::AlignHCenter);
    m_status = dnaHistoryExportPlainLabel(QStringLiteral("historyExportStatus"));
    progress->addWidget(m_status, 0, Qt::AlignHCenter);
    m_progress->hide();
    column->addWidget(m_progress);
    connect(_statusMessageModel, &ZVChangeNotifier::changed, this, [this] { m_status->setText(statusText()); });

    auto* counts = new QVBoxLayout;
    m_selected = dnaHistoryExportPlainLabel(QStringLiteral("historyExportSelected"));
    m_days = dnaHistoryExportPlainLabel(QStringLiteral("historyExportDays"));
    counts->addWidget(m_selected);
    counts->addWidget(m_days);
    buildFrame(
        width, height,
        [this] {
            return MelvaneText::of(this).isDutch() ? QStringLiteral("Selecteer historie export opties")
                                                   : QStringLiteral("Select history export options");
        },
        body, counts);
    // Called from this constructor because a virtual call made in the base class's constructor
    // would not yet reach the overrides of this class, such as pseudoDefinitions().
    static_cast<void>(makeContainer());

    // The handlers hold a guarded pointer that turns null once the dialog is destroyed, so a push
    // that is delivered late does nothing. They are kept in members because the destructor has to
    // hand the same handlers back to unregister them.
    const QPointer<ZVDnaHistoryExportDialog> self(this);
    m_onTalkBack = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_GetHistoryChangesTalkBack(payload);
    });
    m_onReply = makeVertxHandler([self](const VertxPayload& payload, const VertxReply&) {
        if (self)
            self->_KW_GetHistoryChangesReplyTalkBack(payload);
    });
    // Both addresses are listened to before the user can click export, so the first progress
    // message of a request already finds its handler.
    Melvane::_singleton().Entity().OnTalkBack(m_onTalkBack, _talkBackAddress);
    Melvane::_singleton().DnaUtilities().OnGetHistoryChanges(m_onReply, _replyAddress);
    refresh();
}

ZVDnaHistoryExportDialog::~ZVDnaHistoryExportDialog()
{
    // The waiting footer update goes first; fired after the clear below, it would put the old
    // status back into the footer with no dialog left to remove it.
    m_statusDebounce.reset();
    const QString application = statusChannel();
    if (!application.isEmpty())
        ZVStatusMessageMixin::statusMessageClear(application, statusChannelName);
    Melvane::_singleton().Entity().UnregisterOnTalkBack(m_onTalkBack, _talkBackAddress);
    Melvane::_singleton().DnaUtilities().UnregisterOnGetHistoryChanges(m_onReply, _replyAddress);
}

ZVDnaHistoryExportDialog* ZVDnaHistoryExportDialog::openOver(QWidget* context, QStringList recordIds)
{
    auto* dialog = new ZVDnaHistoryExportDialog(std::move(recordIds));
    open(context, dialog);
    return dialog;
}

// Turns pairs of value and text into the settings of a combo box. The sort key is the position as
// text, "0" for the first pair, so the order of the pairs counts. The default is "tsv" whatever
// the pairs hold, so a list given here needs that value. The text goes under nl_NL only; the en_US
// label is null.
JsonObjectV2 ZVDnaHistoryExportDialog::formatSettings(const QList<std::pair<QString, QString>>& options)
{
    JsonObjectV2 settings;
    settings.put(QStringLiteral("batchEditable"), false);
    settings.put(QStringLiteral("emptyAllowed"), false);
    settings.put(QStringLiteral("defaultValue"), QStringLiteral("tsv"));
    JsonValue objects = JsonValue::list();
    int position = 0;
    for (const auto& [value, text] : options) {
        JsonObjectV2 option;
        option.put(QStringLiteral("sortKey"), QString::number(position++));
        option.put(QStringLiteral("active"), true);
        JsonObjectV2 label;
        label.put(QStringLiteral("en_US"), JsonValue());
        label.put(QStringLiteral("nl_NL"), text);
        option.put(QStringLiteral("label"), JsonValue(label));
        option.put(QStringLiteral("value"), value);
        option.put(QStringLiteral("selected"), false);
        option.put(QStringLiteral("key"), QString());
        // toList() gives access to the list inside the value, so the option is appended in place
        // and objects holds the complete list when it is put into the settings.
        objects.toList()->append(JsonValue(option));
    }
    settings.put(QStringLiteral("objects"), objects);
    return settings;
}

JsonObjectV2 ZVDnaHistoryExportDialog::_optionsForSheets()
{
    return formatSettings({ { QStringLiteral("tsv"), QStringLiteral("Generic (tsv)") },
        { QStringLiteral("ods"), QStringLiteral("OpenDocument (ods)") },
        { QStringLiteral("xls"), QStringLiteral("MS Excel (xls)") },
        { QStringLiteral("xlsx"), QStringLiteral("MS Excel (xlsx)") } });
}

// The names start, end and fileExtension are the keys of the start entity and the ones under which
// _ON_ValueChanged and _ON_ExportClick read the values. Renaming one here means renaming it there
// too. The settings of the format are stored as JSON text, not as an object.
QList<DatabaseObject> ZVDnaHistoryExportDialog::pseudoDefinitions() const
{
    DatabaseObject format = pseudoDefinition(QStringLiteral("Z03"), QStringLiteral("#0:3"),
        QStringLiteral("fileExtension"), QStringLiteral("ComboBox"), QStringLiteral("Spreadsheet"),
        QStringLiteral("Spreadsheet"));
    format.put(QStringLiteral("settings"), _optionsForSheets().toString());
    return { pseudoDefinition(QStringLiteral("Z01"), QStringLiteral("#0:1"), QStringLiteral("start"),
                 QStringLiteral("DateInput"), QStringLiteral("Start"), QStringLiteral("Start")),
        pseudoDefinition(QStringLiteral("Z02"), QStringLiteral("#0:2"), QStringLiteral("end"),
            QStringLiteral("DateInput"), QStringLiteral("End"), QStringLiteral("Einde")),
        format };
}

// For a customer "Noord", no folder provider and extension "ods" the name is "Noord_DNA_", the
// time, and ".ods". Without a registered user the customer part is empty and the name begins with
// the underscore.
QString ZVDnaHistoryExportDialog::_getExportFilename(const QString& extension, const QDateTime& time)
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    const MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    const QString root = providers && providers->folderProviderDna ? providers->folderProviderDna() : QStringLiteral("DNA");
    return (user ? user->customerName() : QString()) + u'_' + root + u'_'
        + DateTimeExtension::toPathSuitableString(time) + u'.' + extension;
}

// The order of the dates does not matter. A start of 10 March 15:00 and an end of 8 March 09:00
// give 8 March 00:00 to 10 March 23:59:59.999 and 3 days: daysTo() yields 2, and the 1 added
// counts the first day as well. Two times on the same day give 1.
ZVDnaHistoryExportDialog::Period ZVDnaHistoryExportDialog::periodOf(qint64 start, qint64 end, const QDateTime& now)
{
    const QDate first = (start == 0 ? now : QDateTime::fromMSecsSinceEpoch(start)).date();
    const QDate last = (end == 0 ? now : QDateTime::fromMSecsSinceEpoch(end)).date();
    const QDate earlier = std::min(first, last);
    const QDate later = std::max(first, last);
    // Calendar days: a day with a clock change has 23 or 25 hours.
    return { earlier.startOfDay().toMSecsSinceEpoch(), later.endOfDay().toMSecsSinceEpoch(), earlier.daysTo(later) + 1 };
}

// Brings the form's values into _entity with the dates widened by periodOf(), then corrects the
// editors and refreshes. Until the form and its state exist there is nothing to read, and the call
// returns.
void ZVDnaHistoryExportDialog::_ON_ValueChanged()
{
    ZVMetadataContainer* form = container();
    if (!form || !form->state())
        return;
    DatabaseObject values = form->state()->fetchData();
    const Period period = periodOf(values.getInteger(QStringLiteral("start")), values.getInteger(QStringLiteral("end")));
    values.put(QStringLiteral("start"), period.start);
    values.put(QStringLiteral("end"), period.end);
    _entity.addAll(values.toMap());
    m_dayCount = period.days;
    // The editors show the period as stored (swapped, or a cleared date as today).
    for (const char* key : { "start", "end" }) {
        if (IMetadataEditorState* editor = form->state()->getEditor(QString::fromLatin1(key))) {
            // Only an editor that differs from the stored value is set. periodOf() returns an
            // already widened period unchanged, so if setting an editor reports a change again,
            // the next pass finds the same period and the corrections come to an end.
            if (editor->getValue().toInteger() != _entity.getInteger(QString::fromLatin1(key)))
                editor->setValue(_entity[QString::fromLatin1(key)]);
        }
    }
    qCDebug(lcZVDnaHistoryExportDialog).noquote() << QStringLiteral("ZVDnaHistoryExport ") + _entity.toString(2);
    refresh();
}

// The dashes stand in while no message has come, both before the first export and after a new
// click has cleared the previous message.
QString ZVDnaHistoryExportDialog::statusText() const
{
    return _statusMessageModel->message.isEmpty() ? QStringLiteral("--") : _statusMessageModel->message;
}

// Three records give "3 Selected" or "3 Geselecteerd". An empty list gives no text, and refresh()
// hides the label.
QString ZVDnaHistoryExportDialog::selectedText() const
{
    if (m_recordIds.isEmpty())
        return QString();
    return QString::number(m_recordIds.size())
        + (MelvaneText::of(this).isDutch() ? QStringLiteral(" Geselecteerd") : QStringLiteral(" Selected"));
}

// Can be called at any moment after the constructor has made the labels and the frame, since it
// computes everything anew from the current state and adds nothing up.
void ZVDnaHistoryExportDialog::refresh()
{
    // Idle, the frame is 310 + 22 = 332 high; during an export 422.5 is cut to 422 and gives 444.
    // A shown failure adds its own growth to either.
    frame()->setFixedSize(width, int(_isProcessing ? processingHeight : height) + 22 + failureGrowth());
    m_progress->setVisible(_isProcessing && !isCancelling());
    m_status->setText(statusText());
    m_selected->setText(selectedText());
    m_selected->setVisible(!m_recordIds.isEmpty());
    if (m_dayCount)
        _dayCountText = MelvaneText::of(this).dayCount(*m_dayCount);
    m_days->setText(_dayCountText);
    // Cancel stays usable while the server works; only its own click turns it off.
    cancelButton()->setDisabledState(isCancelling());
    exportButton()->setDisabledState(
        _isProcessing || _entity.getInteger(QStringLiteral("start")) == _entity.getInteger(QStringLiteral("end")));
    // New parameters are set only when the disabled state really changes, so the refresh after
    // each edited value leaves the form alone.
    if (ZVMetadataContainer* form = container(); form && form->parameters().disabled != _isProcessing) {
        ZVMetadataContainer::Parameters parameters = form->parameters();
        parameters.disabled = _isProcessing;
        form->setParameters(std::move(parameters));
    }
}

void ZVDnaHistoryExportDialog::_ON_ExportClick()
{
    qCInfo(lcZVDnaHistoryExportDialog) << "_ON_ExportClick";
    if (_isProcessing || isClosed())
        return;
    // Progress and result come as pushes, which only a WebSocket carries.
    if (!webSocketOpen()) {
        showFailure(MelvaneText::of(this).isDutch()
                ? QStringLiteral("De historie export werkt alleen over een WebSocket verbinding")
                : QStringLiteral("The history export works only over a WebSocket connection"));
        return;
    }
    showFailure(QString());
    // Set before the request goes out, so a second click returns at the top and cannot start
    // another export on the same two addresses.
    _isProcessing = true;
    // Cleared without notifying the listeners; the refresh() below puts the dashes on the status
    // line.
    _statusMessageModel->message.clear();
    refresh();
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    const MelvaneProviders* providers = ServiceRegistry::find<MelvaneProviders>();
    DnaUtilitiesGetHistoryChangesParameters parameters;
    parameters.customer(user ? user->customerId() : QString());
    parameters.user(user ? user->userId() : QString());
    parameters.sessionId(user ? user->sessionId() : QString());
    // These are the widened bounds that _ON_ValueChanged stored, not the raw times of the editors.
    parameters.startDate(_entity.getInteger(QStringLiteral("start")));
    parameters.endDate(_entity.getInteger(QStringLiteral("end")));
    parameters.fields(QStringList { QStringLiteral("name"),
        providers && providers->dnaFiliaalnaamMetadataDefinitionProvider
            ? providers->dnaFiliaalnaamMetadataDefinitionProvider()
            : QStringLiteral("filiaalnaam") });
    parameters.fileExtension(_entity.getString(QStringLiteral("fileExtension")));
    parameters.talkBackAddress(_talkBackAddress);
    parameters.replyAddress(_replyAddress);
    parameters.ids(m_recordIds);
    // A normal answer changes nothing here: the dialog stays in its processing state until the
    // push on the reply address. Only a failure is handled.
    guarded(this, Melvane::_singleton().DnaUtilities().GetHistoryChanges(parameters))
        .then([this](QFuture<DnaUtilitiesGetHistoryChangesResult> answered) {
            try {
                // result() is called for its side effect: it rethrows the exception the future
                // carries, which leads to the catch below.
                static_cast<void>(answered.result());
            } catch (...) {
                // No result will be pushed: the wait ends with the server's reason.
                qCWarning(lcZVDnaHistoryExportDialog) << "the history export was refused";
                // After a close or a Cancel the refusal is only logged, since the user no longer
                // waits for this export.
                if (isClosed() || isCancelling())
                    return;
                _isProcessing = false;
                showFailure(failureText(std::current_exception()));
                refresh();
            }
        });
}

// Shows the message at once in the dialog, but passes it to the footer after 30 ms of quiet. With
// messages at 0, 10 and 20 ms, each new timer replaces the one before, and the footer gets the
// third message at about 50 ms. Without a status channel the footer is left out.
void ZVDnaHistoryExportDialog::_KW_GetHistoryChangesTalkBack(const VertxPayload& payload)
{
    const QString message = payload.body.getString(QStringLiteral("message"));
    _statusMessageModel->message = message;
    _statusMessageModel->notifyListeners();
    m_status->setText(statusText());
    if (statusChannel().isEmpty())
        return;
    // The timer reads this member when it fires. The channel is asked for again at that moment
    // too, as it may have become empty in the meantime.
    m_lastStatus = message;
    // Of messages that follow each other within the interval only the last reaches the footer.
    m_statusDebounce = ZVTimerSource::defaultSource()->startOneShot(statusDebounceMs, [this] {
        const QString application = statusChannel();
        if (!application.isEmpty())
            ZVStatusMessageMixin::statusMessageUpdate(application, m_lastStatus, statusChannelName);
    });
}

// The end of a successful export. A closed dialog ignores the push, so a repeated reply does not
// start a second download.
void ZVDnaHistoryExportDialog::_KW_GetHistoryChangesReplyTalkBack(const VertxPayload& payload)
{
    if (isClosed())
        return;
    const JsonObjectV2& body = payload.body;
    // The extension comes from the reply, not from the form, and is used for both the download and
    // its name, so the two agree with the file the server made.
    const QString extension = body.getString(QStringLiteral("tempfileExtension"));
    // FileIo tells the user when the file is complete; the dialog closes once the download runs.
    static_cast<void>(FileIo::instance().writeTempfileToDownloadFolder(statusChannel(), MelvaneText::of(this),
        _getExportFilename(extension), extension, body.getString(QStringLiteral("tempfileId")),
        body.getInteger(QStringLiteral("tempfileSize"))));
    close();
}
