/*
 * Deletes a list of files one after the other behind a modal dialog with a progress bar, and stops
 * at the first refusal or lost answer. A one-shot timer starts the first step, and each successful
 * answer queues the next until the ids run out or the user cancels. The ids not yet begun and the
 * names already deleted are kept apart, so a run that breaks off can report how far it came. The
 * result is settled once, by close() or else by the destructor, with m_closed as the guard.
 */
#include "base/dialogs/zv_delete_files_dialog.h"

#include "core/flux/files_store.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_linear_progress_indicator.h"
#include "widgets/zv_lost_answer_watch.h"
#include "widgets/zv_modal_route.h"

#include "core/flux/future_helpers.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/animations/zv_spinner.h"
#include "pkg_widgets/dialog/zv_dialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVDeleteFilesDialog, "ZVDeleteFilesDialog")

namespace {

LocalApiEventBus* deleteFilesDialogBus()
{
    return ServiceRegistry::find<LocalApiEventBus>();
}

void deleteFilesDialogTrace(const char* name)
{
    qCInfo(lcZVDeleteFilesDialog).noquote() << QStringLiteral("ZVDeleteFilesDialog.") + QLatin1String(name);
}

// The file's name as the list shows it; its id when it is no longer known.
QString deleteFilesDialogName(const QString& rid)
{
    const auto* files = ServiceRegistry::find<FilesStore>();
    const std::optional<DatabaseObject> file = files ? files->fetch(rid) : std::nullopt;
    return file ? file->name() : rid;
}

} // namespace

// Members initialise in the order the class declares them, so _count has to stay declared before
// _ids: it reads the size of ids before the list is moved away.
ZVDeleteFilesDialog::ZVDeleteFilesDialog(QStringList ids, bool shopMode, ZVTimerSource* timers, QWidget* parent)
    : QWidget(parent)
    , m_shopMode(shopMode)
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
    , _count(int(ids.size()))
    , _ids(std::move(ids))
    , m_watch(new ZVLostAnswerWatch(this))
    , m_result(std::make_shared<QPromise<QString>>())
{
    deleteFilesDialogTrace("initState");
    setObjectName(QStringLiteral("deleteFilesDialog"));
    m_result->start();

    auto* row = new QWidget;
    auto* rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(0);
    rowLayout->addWidget(new ZVProcessingAnimation(0.5), 0, Qt::AlignBottom);
    rowLayout->addSpacing(20);
    auto* column = new QWidget;
    auto* columnLayout = new QVBoxLayout(column);
    columnLayout->setContentsMargins(0, 0, 0, 0);
    columnLayout->setSpacing(0);
    columnLayout->addSpacing(20);
    // The maximum is at least 1, so an empty list gives a bar of 0 out of 1 and not an empty
    // range.
    m_bar = new ZVLinearProgressIndicator(0, std::max(1, _count), 510);
    m_bar->setObjectName(QStringLiteral("deleteProgress"));
    columnLayout->addWidget(m_bar);
    columnLayout->addSpacing(10);
    m_counter = new QLabel;
    m_counter->setObjectName(QStringLiteral("deleteCounter"));
    m_counter->setTextFormat(Qt::PlainText);
    columnLayout->addWidget(m_counter);
    rowLayout->addWidget(column, 0, Qt::AlignBottom);

    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancel"));
    auto* buttons = new QWidget;
    buttons->setMinimumWidth(width - 40);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_cancel);

    m_frame = new ZVDialog(width, height,
        { new ZVDialogHeader([this] { return headerText(); }), new ZVDialogBody({ row }),
            new ZVDialogFooter({ buttons }) });
    m_frame->setEscapeButton(m_cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    if (LocalApiEventBus* events = deleteFilesDialogBus())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVDeleteFilesDialog::_EB_UserLoggedOut);
    // The first step waits for the timer so that open() can connect closed first; an empty list
    // closes in that very step.
    m_start = m_timers->startOneShot(startDelayMs, [this] { _deleteNextFile(); });
    render();
}

ZVDeleteFilesDialog::~ZVDeleteFilesDialog()
{
    deleteFilesDialogTrace("dispose");
    if (LocalApiEventBus* events = deleteFilesDialogBus())
        events->_disconnect(this, &ZVDeleteFilesDialog::_EB_UserLoggedOut);
    m_start.reset();
    // Covers a dialog destroyed without close(): whoever waits on the result still gets a value
    // instead of a cancelled future. closed is not emitted on this path.
    if (!m_closed) {
        m_closed = true;
        m_result->addResult(QStringLiteral("no"));
        m_result->finish();
    }
}

ZVDeleteFilesDialog* ZVDeleteFilesDialog::open(QWidget* context, QStringList ids, bool shopMode, ZVTimerSource* timers)
{
    auto* dialog = new ZVDeleteFilesDialog(std::move(ids), shopMode, timers);
    // A press on the barrier does not dismiss the route, which goes when the dialog emits closed.
    ZVModalRoute* route = ZVModalRoute::open(
        context, dialog, { .barrierColor = QColor::fromRgba(0x8A000000), .barrierDismissible = false, .animate = false });
    connect(dialog, &ZVDeleteFilesDialog::closed, route, &ZVModalRoute::dismiss);
    return dialog;
}

QString ZVDeleteFilesDialog::headerText() const
{
    const bool dutch = MelvaneText::of(this).isDutch();
    // Shop mode changes only this title; the deleting and the counting are the same.
    if (m_shopMode)
        return dutch ? QStringLiteral("Verwijder filialen") : QStringLiteral("Delete shops");
    return dutch ? QStringLiteral("Verwijder bestanden") : QStringLiteral("Delete files");
}

QString ZVDeleteFilesDialog::counterText() const
{
    return QString::number(m_current) + QStringLiteral(" / ") + QString::number(_count);
}

// Brings the widgets in line with the fields, so code that changes m_current, m_cancelled or
// m_busy calls it afterwards.
void ZVDeleteFilesDialog::render()
{
    m_bar->setProgress(m_current, std::max(1, _count));
    m_counter->setText(counterText());
    m_cancel->setDisabledState(m_cancelled);
    m_frame->setBusy(m_busy);
}

void ZVDeleteFilesDialog::_deleteNextFile()
{
    deleteFilesDialogTrace("_deleteNextFile");
    m_start.reset();
    // A step already queued can still run after the dialog has closed.
    if (m_closed)
        return;
    // A cancel during a delete ends here, in the step queued after that file's answer.
    if (_ids.isEmpty() || m_cancelled) {
        close();
        return;
    }
    // The id leaves the list before the request goes out, so _ids holds only files not yet begun;
    // runTally relies on that.
    const QString rid = _ids.takeFirst();
    // Counts files begun, not files deleted: while the third of five is under way the label reads
    // "3 / 5".
    ++m_current;
    render();
    FilePersisterDeleteFileByIdParameters parameters;
    parameters.file(rid);
    m_deleting = true;
    m_watch->await([this, rid] { giveUp(rid); });
    // Taken now: a deleted file leaves the cache, its name with it.
    const QString name = deleteFilesDialogName(rid);
    onSettled(Melvane::_singleton().FilePersister().DeleteFileById(parameters), this,
        [this, rid, name](QFuture<FilePersisterDeleteFileByIdResult> answer) {
            m_deleting = false;
            // settle() stands first so that it is called even when the dialog has closed. An
            // answer that comes too late is neither counted nor reported.
            if (!m_watch->settle() || m_closed)
                return;
            try {
                // The future has already finished, so this does not block; it rethrows the error
                // the future carries, if there is one.
                answer.waitForFinished();
            } catch (...) {
                // An answer the lost connection took says nothing about the delete: no refusal to show.
                if (ZVErrorHandlingMixin::isUnreached(std::current_exception())) {
                    giveUp(rid);
                    return;
                }
                refused(rid, std::current_exception());
                return;
            }
            m_deleted << name;
            // The next step runs from the event loop, not from inside this answer.
            QTimer::singleShot(0, this, [this] { _deleteNextFile(); });
        });
}

// Does not abort a delete under way: the dialog stays, busy and with the button disabled, until
// that answer has come.
void ZVDeleteFilesDialog::_ON_CancelClick()
{
    deleteFilesDialogTrace("_ON_CancelClick");
    if (m_closed)
        return;
    m_cancelled = true;
    m_busy = true;
    render();
    // Nothing under way: there is nothing to finish first.
    if (!m_deleting)
        close();
}

// Unlike a cancel, a logout closes at once even during a delete; the answer then finds m_closed
// set and is dropped.
void ZVDeleteFilesDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    deleteFilesDialogTrace("_EB_UserLoggedOut");
    m_cancelled = true;
    m_busy = true;
    render();
    close();
}

// Ends the run when it is unknown whether the file in hand was deleted, so the tally gets it apart
// from both the deleted and the remaining files.
void ZVDeleteFilesDialog::giveUp(const QString& rid)
{
    deleteFilesDialogTrace("giveUp");
    m_deleting = false;
    if (m_closed)
        return;
    // Built before close(), whose signal dismisses the route; after that only local values are
    // used.
    const ActionText tally = runTally(QString(), rid);
    close();
    ZVErrorHandlingMixin::doReportErrorResultOrLoss(ZVLostAnswerWatch::givenUp(),
        { .lost = { QStringLiteral("The connection to the server was lost before it answered. ") + tally.english,
              QStringLiteral("De verbinding met de server is verbroken voordat die antwoordde. ") + tally.dutch } });
}

// Ends the run at a file the server did not delete, leaving the rest untouched. Language, tally
// and name are read while the dialog is still open.
void ZVDeleteFilesDialog::refused(const QString& rid, const std::exception_ptr& error)
{
    deleteFilesDialogTrace("refused");
    const bool dutch = MelvaneText::of(this).isDutch();
    const ActionText tally = runTally(rid, QString());
    const QString name = deleteFilesDialogName(rid);
    close();
    ZVFailureReport::tellWithin(dutch
            ? QStringLiteral("Het bestand '") + name + QStringLiteral("' kon niet worden verwijderd")
            : QStringLiteral("The file '") + name + QStringLiteral("' could not be deleted"),
        error, dutch, dutch ? tally.dutch : tally.english);
}

// Sorts the run into three groups. With files a, b and c, and a deleted, a refusal of b gives a as
// deleted and b, c as remaining; a lost answer on b gives a as deleted, b as in hand and c as
// remaining.
ActionText ZVDeleteFilesDialog::runTally(const QString& refused, const QString& inHand) const
{
    QStringList rest;
    if (!refused.isEmpty())
        rest << deleteFilesDialogName(refused);
    for (const QString& id : std::as_const(_ids))
        rest << deleteFilesDialogName(id);
    return ZVLostAnswerWatch::runTally(m_deleted, inHand.isEmpty() ? QString() : deleteFilesDialogName(inHand), rest,
        QStringLiteral("deleted"), QStringLiteral("verwijderd"));
}

// Later calls do nothing. The value is "no" however the run went, so it tells a waiting caller
// only that the dialog has ended.
void ZVDeleteFilesDialog::close()
{
    if (m_closed)
        return;
    // Set before the result and the signal go out, so that a slot or continuation that leads back
    // here cannot finish the promise twice.
    m_closed = true;
    m_start.reset();
    m_result->addResult(QStringLiteral("no"));
    m_result->finish();
    emit closed(QStringLiteral("no"));
}
