/*
 * Settles a name clash in a target folder through a modal dialog and delivers the choice as a
 * future, plus a signal when it closes itself. Typing, or a timer after a suggestion, sends two
 * server requests about the name, one for validity and one for presence; each outcome is stored
 * with the text it is about. Rename and Overwrite set their flag, mark the dialog busy and go on
 * only when both outcomes match the shown text, asking again if needed. Skip and Cancel wait for
 * no server answer. A short delay precedes closing, except on logout.
 */
#include "base/dialogs/zv_file_overwrite_dialog.h"

#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_validation_error_message_mixin.h"
#include "core/models/zv_user_model.h"
#include "core/util/file_name_rule.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_input_error.h"
#include "widgets/zv_modal_route.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/dialog/zv_dialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVFileOverwriteDialog, "ZVFileOverwriteDialog")

const QRegularExpression ZVFileOverwriteDialog::reSuggestion(QStringLiteral("\\([0-9]+\\)"));

namespace {

// Null while no bus is registered; both callers test for it, so the dialog can also be built and
// destroyed without one.
LocalApiEventBus* fileOverwriteDialogBus()
{
    return ServiceRegistry::find<LocalApiEventBus>();
}

void fileOverwriteDialogTrace(const char* name)
{
    qCInfo(lcZVFileOverwriteDialog).noquote() << QStringLiteral("ZVFileOverwriteDialog.") + QLatin1String(name);
}

QLabel* fileOverwriteRowLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    QFont bold = label->font();
    bold.setBold(true);
    label->setFont(bold);
    return label;
}

// The folder's path without the root entry, then the file's name.
QWidget* pathRow(const DatabaseObject& folder, const QString& fileName)
{
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(6);
    layout->addWidget(new ZVFolderPath(folder, { .skipRoot = true }));
    auto* name = new QLabel(fileName);
    // A QLabel guesses its format by default, so a file name that looks like HTML would be drawn
    // as markup without this.
    name->setTextFormat(Qt::PlainText);
    layout->addWidget(name);
    layout->addStretch(1);
    return row;
}

} // namespace

// Keeps the flags and newName and swaps only the file and the folders, so a choice made for one
// file can be carried to another.
ZVFileOverwriteDialogPayload ZVFileOverwriteDialogPayload::copyWith(
    const DatabaseObject& file, const DatabaseObject& sourceFolder, const DatabaseObject& targetFolder) const
{
    ZVFileOverwriteDialogPayload copy = *this;
    copy.file = file;
    copy.sourceFolder = sourceFolder;
    copy.targetFolder = targetFolder;
    return copy;
}

QString ZVFileOverwriteDialogPayload::toString() const
{
    const auto flag = [](bool value) { return value ? QStringLiteral("true") : QStringLiteral("false"); };
    return QStringLiteral("ZVFileOverwriteDialog(all=") + flag(all) + QStringLiteral(", rename=") + flag(rename)
        + QStringLiteral(", overwrite=") + flag(overwrite) + QStringLiteral(", skip=") + flag(skip)
        + QStringLiteral(", cancel=") + flag(cancel) + u')';
}

// Only the piece before the last dot is numbered, and any "(digits)" in that piece is dropped
// first, wherever it stands. With n = 3, "report (2).pdf" gives "report (3).pdf", "archive.tar.gz"
// gives "archive.tar (3).gz", and "notes", having no dot, gives "notes (3)".
QString ZVFileOverwriteDialog::suggestion(const QString& text, int n)
{
    const auto clean = [](QString piece) { return piece.remove(reSuggestion).trimmed(); };
    const QString number = QStringLiteral(" (") + QString::number(n) + u')';
    QStringList pieces = text.split(u'.');
    if (pieces.size() == 1)
        return clean(text) + number;
    pieces[pieces.size() - 2] = clean(pieces.at(pieces.size() - 2)) + number;
    return pieces.join(u'.');
}

// Callers take the emptiness of the result as the verdict; the language only changes the wording.
QString ZVFileOverwriteDialog::nameProblem(const QString& text, bool dutch)
{
    if (FileNameRule::allows(text))
        return {};
    const QString listed = FileNameRule::refusedCharacters();
    return dutch ? QStringLiteral("Een bestandsnaam mag geen van deze tekens bevatten: ") + listed
                 : QStringLiteral("A file name cannot hold any of these characters: ") + listed;
}

// Candidates are built from text itself, not from the previous candidate, and text as typed is not
// asked about. For "a.txt" with "a (1).txt" and "a (2).txt" taken, three requests go out, one at a
// time, and the result is "a (3).txt".
QFuture<std::optional<QString>> ZVFileOverwriteDialog::findFreeName(
    QObject* context, const QString& text, const QString& customer, const QString& folder)
{
    // Shared because std::function accepts only copyable captures, while a QPromise can only be
    // moved.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    using Step = std::function<void(int)>;
    // The step calls itself from its own continuation. It captures itself weakly, since a strong
    // capture would be a cycle that is never freed.
    auto step = std::make_shared<Step>();
    *step = [context, text, customer, folder, promise, weak = std::weak_ptr<Step>(step)](int n) {
        if (n > maxSuggestions) {
            promise->addResult(std::nullopt);
            promise->finish();
            return;
        }
        const QString candidate = suggestion(text, n);
        FilePersisterExistsParameters parameters;
        parameters.customer(customer);
        parameters.folder(folder);
        parameters.name(candidate);
        parameters.withPhysicalFile(false);
        // Locked before the request goes out: when the answer comes, the local step above is
        // usually gone, and this strong reference in the continuation is what keeps the chain
        // alive.
        const std::shared_ptr<Step> next = weak.lock();
        onSettled(Melvane::_singleton().FilePersister().Exists(parameters), context,
            [promise, candidate, n, next](QFuture<FilePersisterExistsResult> answer) {
                // Stays false when the request ends in "unavailable", so that error and a plain
                // negative answer both make the candidate free.
                bool taken = false;
                try {
                    taken = answer.result().exists();
                } catch (const ErrorResult& error) {
                    // "unavailable" is how the server says that no file has the name; anything else is a failure.
                    if (!error.isUnavailable()) {
                        promise->setException(std::current_exception());
                        promise->finish();
                        return;
                    }
                } catch (...) {
                    promise->setException(std::current_exception());
                    promise->finish();
                    return;
                }
                if (!taken) {
                    promise->addResult(candidate);
                    promise->finish();
                    return;
                }
                if (next)
                    (*next)(n + 1);
            });
    };
    (*step)(1);
    return promise->future();
}

// The opening state counts as already answered: the file's name is noted as the text of both
// checks, with the name taken and no validation errors. Overwrite is therefore enabled at once and
// needs no request while the name is unchanged. The flags are read from m_payload because the
// parameter has been moved from, which relies on m_payload being declared before them.
ZVFileOverwriteDialog::ZVFileOverwriteDialog(
    ZVFileOverwriteDialogPayload payload, int fileCount, ZVTimerSource* timers, QWidget* parent)
    : QWidget(parent)
    , m_payload(std::move(payload))
    , m_fileCount(fileCount)
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
    , _all(m_payload.all)
    , _cancel(m_payload.cancel)
    , _rename(m_payload.rename)
    , _skip(m_payload.skip)
    , _overwrite(m_payload.overwrite)
    , m_takenFor(m_payload.file.name())
    , m_reportFor(m_payload.file.name())
    , m_result(std::make_shared<QPromise<ZVFileOverwriteDialogPayload>>())
{
    fileOverwriteDialogTrace("initState");
    setObjectName(QStringLiteral("fileOverwriteDialog"));
    // Started here so that result() hands out a running future from the beginning; close() or the
    // destructor then adds the answer and finishes it.
    m_result->start();
    const bool dutch = isDutch();
    const QString fileName = m_payload.file.name();

    auto* rows = new QWidget;
    auto* grid = new QGridLayout(rows);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(20);
    grid->setVerticalSpacing(12);
    grid->setColumnMinimumWidth(0, 110);
    grid->addWidget(fileOverwriteRowLabel(dutch ? QStringLiteral("Bron") : QStringLiteral("Source")), 0, 0);
    grid->addWidget(pathRow(m_payload.sourceFolder, fileName), 0, 1);
    grid->addWidget(fileOverwriteRowLabel(dutch ? QStringLiteral("Bestemming") : QStringLiteral("Target")), 1, 0);
    grid->addWidget(pathRow(m_payload.targetFolder, fileName), 1, 1);
    auto* renameRow = new QWidget;
    auto* renameLayout = new QHBoxLayout(renameRow);
    renameLayout->setContentsMargins(0, 0, 0, 0);
    m_input = new QLineEdit(m_payload.file.name());
    m_input->setObjectName(QStringLiteral("newName"));
    m_input->setPlaceholderText(QStringLiteral("--"));
    m_input->setFixedWidth(492);
    // textEdited fires for typing but not for setText, so a name put in by setInputText() needs
    // scheduleCheck() to be checked.
    connect(m_input, &QLineEdit::textEdited, this, [this](const QString& text) { _ON_Input(text); });
    renameLayout->addWidget(m_input);
    m_suggest = new QPushButton(dutch ? QStringLiteral("Voorstel") : QStringLiteral("Suggest"));
    m_suggest->setObjectName(QStringLiteral("suggest"));
    m_suggest->setFlat(true);
    m_suggest->setToolTip(dutch ? QStringLiteral("Stel een nieuwe naam voor") : QStringLiteral("Suggest new name"));
    connect(m_suggest, &QPushButton::clicked, this, [this] { _ON_SuggestClick(); });
    renameLayout->addWidget(m_suggest);
    renameLayout->addStretch(1);
    grid->addWidget(fileOverwriteRowLabel(dutch ? QStringLiteral("Nieuwe naam") : QStringLiteral("Rename")), 2, 0);
    grid->addWidget(renameRow, 2, 1);
    m_errorBox = new QWidget;
    m_errorBox->setObjectName(QStringLiteral("nameError"));
    new QVBoxLayout(m_errorBox);
    m_errorBox->layout()->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(m_errorBox, 3, 1);
    // Rows 0 to 3 hold the content; the empty row 4 takes the spare height and keeps them together
    // at the top.
    grid->setRowStretch(4, 1);

    auto* buttons = new QWidget;
    buttons->setMinimumWidth(width - 40);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(20);
    // With a single file the choice has nothing further to apply to, so m_applyAll stays null and
    // render() tests it before use.
    if (m_fileCount > 1) {
        auto* label = new QLabel(dutch ? QStringLiteral("Toepassen op alles") : QStringLiteral("Apply to all"));
        label->setObjectName(QStringLiteral("applyToAllLabel"));
        buttonRow->addWidget(label);
        m_applyAll = new QCheckBox;
        m_applyAll->setObjectName(QStringLiteral("applyToAll"));
        m_applyAll->setChecked(_all);
        // clicked, unlike toggled, is not emitted by setChecked, so render() can set the box
        // without ending up in the handler.
        connect(m_applyAll, &QCheckBox::clicked, this, [this](bool checked) { _ON_ApplyToAllClick(checked); });
        buttonRow->addWidget(m_applyAll);
    }
    buttonRow->addStretch(1);
    m_cancelButton = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancelButton->setObjectName(QStringLiteral("cancel"));
    m_renameButton = new ZVRenameButton({ .onPressed = [this] { _ON_RenameClick(); }, .showLabel = true });
    m_renameButton->setObjectName(QStringLiteral("rename"));
    m_overwriteButton = new ZVOverwriteButton({ .onPressed = [this] { _ON_OverwriteClick(); }, .showLabel = true });
    m_overwriteButton->setObjectName(QStringLiteral("overwrite"));
    m_skipButton = new ZVSkipButton({ .onPressed = [this] { _ON_SkipClick(); }, .showLabel = true });
    m_skipButton->setObjectName(QStringLiteral("skip"));
    buttonRow->addWidget(m_cancelButton);
    buttonRow->addWidget(m_renameButton);
    buttonRow->addWidget(m_overwriteButton);
    buttonRow->addWidget(m_skipButton);

    m_frame = new ZVDialog(width, height,
        { new ZVDialogHeader(
              [dutch] { return dutch ? QStringLiteral("Bestand is al aanwezig") : QStringLiteral("File already exists"); }),
            new ZVDialogBody({ rows }, std::nullopt, ZVDialogBody::Alignment::start), new ZVDialogFooter({ buttons }) });
    m_frame->setEscapeButton(m_cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    if (LocalApiEventBus* events = fileOverwriteDialogBus())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVFileOverwriteDialog::_EB_UserLoggedOut);
    render();
}

ZVFileOverwriteDialog::~ZVFileOverwriteDialog()
{
    if (LocalApiEventBus* events = fileOverwriteDialogBus())
        events->_disconnect(this, &ZVFileOverwriteDialog::_EB_UserLoggedOut);
    m_check.reset();
    m_close.reset();
    if (!m_closed) {
        // Taken away without an answer: the batch stops.
        m_closed = true;
        // Starts from the payload as it was at the opening, so flags clicked since then are not in
        // this answer. The closed signal is not emitted here; a waiter learns of the end through
        // the future alone.
        ZVFileOverwriteDialogPayload answer = m_payload;
        answer.cancel = true;
        // The child widgets are deleted after this body has run, so the input can still be read.
        answer.newName = m_input->text();
        m_result->addResult(answer);
        m_result->finish();
    }
}

ZVFileOverwriteDialog* ZVFileOverwriteDialog::open(
    QWidget* context, ZVFileOverwriteDialogPayload payload, int fileCount, ZVTimerSource* timers)
{
    auto* dialog = new ZVFileOverwriteDialog(std::move(payload), fileCount, timers);
    // 0x8A is an alpha of 138 out of 255, which makes the barrier about 54 % black. fromRgba is
    // needed because the QColor constructor that takes a QRgb ignores the alpha.
    ZVModalRoute* route = ZVModalRoute::open(
        context, dialog, { .barrierColor = QColor::fromRgba(0x8A000000), .barrierDismissible = false, .animate = false });
    connect(dialog, &ZVFileOverwriteDialog::closed, route, &ZVModalRoute::dismiss);
    return dialog;
}

bool ZVFileOverwriteDialog::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

QString ZVFileOverwriteDialog::inputText() const
{
    return m_input->text();
}

void ZVFileOverwriteDialog::setInputText(const QString& text)
{
    m_input->setText(text);
    m_input->setCursorPosition(int(text.size()));
}

bool ZVFileOverwriteDialog::isRenameEnabled() const
{
    // The typed name is used for this file even when the choice applies to all: it has to be one a file can have.
    if (!nameProblem(m_input->text(), false).isEmpty())
        return false;
    // With _all on, a taken name or one the server refused does not disable Rename, because
    // _ON_RenameClick() then searches for a free candidate.
    return _all || (!m_nameTaken && m_report.isEmpty());
}

// Reads the last outcomes without regard to the text they are about. A press goes through
// onAnswersAboutShownName() first, so its decision rests on matching ones.
bool ZVFileOverwriteDialog::isOverwriteEnabled() const
{
    return m_nameTaken && m_report.isEmpty();
}

// Empty when the store or its "name" definition is absent; the report itself still counts for the
// buttons.
QString ZVFileOverwriteDialog::_getErrorMessage() const
{
    auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    const std::optional<DatabaseObject> name
        = definitions ? definitions->fetchByName(QStringLiteral("name")) : std::nullopt;
    if (!name)
        return QString();
    return ZVValidationErrorMessageMixin::fetchErrorMessage(m_report, *name);
}

void ZVFileOverwriteDialog::render()
{
    QLayout* box = m_errorBox->layout();
    // takeAt gives up the layout item but does not delete the widget in it, so both are deleted;
    // otherwise old messages would pile up in the box.
    while (QLayoutItem* item = box->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    // The character rule goes first because its verdict is about the text now shown, while the
    // report may still be about an earlier one.
    QString message = nameProblem(m_input->text(), isDutch());
    if (message.isEmpty())
        message = _getErrorMessage();
    if (!message.isEmpty())
        box->addWidget(new ZVInputError(492, message));
    m_renameButton->setDisabledState(!isRenameEnabled());
    m_overwriteButton->setDisabledState(!isOverwriteEnabled());
    m_suggest->setEnabled(isSuggestEnabled());
    if (m_applyAll)
        m_applyAll->setChecked(_all);
    m_frame->setBusy(m_busy);
}

// Sends both checks without one waiting for the other. There is no guard on m_busy, because a
// pressed Rename or Overwrite comes here while busy. A late answer about an older text is stored
// together with that text: after typing "a" and then "ab", it leaves m_takenFor at "a", and a
// press asks again about "ab".
void ZVFileOverwriteDialog::_ON_Input(const QString& text)
{
    fileOverwriteDialogTrace("_ON_Input");
    if (m_closed)
        return;
    // A character no file name may hold is told at once, before the server's answers.
    render();
    JsonObjectV2 probe;
    probe.put(QStringLiteral("active"), 1);
    probe.put(QStringLiteral("name"), text);
    probe.put(QStringLiteral("customer"), loggedInCustomerId());
    FilePersisterValidateParameters validation;
    validation.object(probe);
    const auto* locale = ServiceRegistry::find<ZVLocaleModel>();
    validation.locale(locale ? locale->locale() : QStringLiteral("nl_NL"));
    validation.withSource(false);
    onSettled(Melvane::_singleton().FilePersister().Validate(validation), this,
        [this, text](QFuture<FilePersisterValidateResult> answer) {
            try {
                // The value is not needed, but waitForFinished rethrows a stored failure, which is
                // how a refused name reaches the catch below.
                answer.waitForFinished();
                fileOverwriteDialogTrace("_KT_ValidationOk");
                m_reportFor = text;
                if (!m_report.isEmpty()) {
                    m_report = JsonObjectV2();
                    render();
                }
            } catch (const ErrorResult& error) {
                fileOverwriteDialogTrace("_KT_ValidationError");
                m_report = JsonObjectV2::fromJsonString(
                    JsonObjectV2(error.json()[QStringLiteral("result")]).toString());
                m_reportFor = text;
                render();
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
                checkFailed(text);
                return;
            }
            // Reached for a valid and for a refused name, since either is an answer; a request
            // that failed otherwise has returned above.
            checked();
        });
    FilePersisterGetFileByNameParameters lookup;
    lookup.customer(loggedInCustomerId());
    lookup.folder(m_payload.targetFolder.recordId());
    lookup.name(text);
    onSettled(Melvane::_singleton().FilePersister().GetFileByName(lookup), this,
        [this, text](QFuture<FilePersisterGetFileByNameResult> answer) {
            try {
                // Finding a file is the success case, so getting past this call means that the
                // name is taken.
                answer.waitForFinished();
                m_nameTaken = true;
            } catch (const ErrorResult& error) {
                if (!error.isUnavailable()) {
                    // Not an answer about the name: the flag stays as it was.
                    (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
                    checkFailed(text);
                    return;
                }
                m_nameTaken = false;
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
                checkFailed(text);
                return;
            }
            // Set only after a real answer, so a failed lookup leaves the old flag paired with its
            // old text and a later press asks again.
            m_takenFor = text;
            render();
            checked();
        });
}

// Both requests end here. Usually the first finds the other's text out of date and does nothing,
// and the second runs the waiting choice.
void ZVFileOverwriteDialog::checked()
{
    const QString shown = m_input->text();
    // The callback is moved out before it runs, so it runs once, and giveUpPress() or close() can
    // clear m_afterCheck without destroying the function being executed.
    if (m_afterCheck && m_takenFor == shown && m_reportFor == shown)
        std::exchange(m_afterCheck, {})();
}

// A failure about an older text is ignored, because the requests about the text now shown can
// still bring what the press waits for.
void ZVFileOverwriteDialog::checkFailed(const QString& text)
{
    if (!m_afterCheck || m_closed || text != m_input->text())
        return;
    giveUpPress();
}

// Only Rename and Overwrite end here, and press() has already cleared _skip and _cancel for them.
// The delay goes together with the waiting choice, so a later press starts with a fresh count.
void ZVFileOverwriteDialog::giveUpPress()
{
    m_afterCheck = {};
    m_close.reset();
    _rename = false;
    _overwrite = false;
    m_busy = false;
    render();
}

// Counts two events, the end of the delay and the caller's call, and closes on the later one. A
// choice ready after 20 ms closes at 500 ms; a name search of 1200 ms closes at 1200 ms. The
// returned call may be made only once per press, since a second one would stand in for the delay.
std::function<void()> ZVFileOverwriteDialog::closeAfterDelayAnd()
{
    auto pending = std::make_shared<int>(2);
    auto settle = [this, pending] {
        if (--*pending == 0)
            close();
    };
    m_close = m_timers->startOneShot(closeDelayMs, settle);
    return settle;
}

// choose() can run before this returns, so callers set their flags and start the delay first.
void ZVFileOverwriteDialog::onAnswersAboutShownName(std::function<void()> choose)
{
    const QString shown = m_input->text();
    if (m_takenFor == shown && m_reportFor == shown) {
        choose();
        return;
    }
    // What is known is about an earlier text: the name shown is asked about again and chosen on its answers.
    m_afterCheck = std::move(choose);
    // A check still planned by scheduleCheck() would only ask the same question a second time.
    m_check.reset();
    _ON_Input(shown);
}

void ZVFileOverwriteDialog::suggest(std::function<void()> done)
{
    QPointer<ZVFileOverwriteDialog> self(this);
    onSettled(findFreeName(this, m_input->text(), m_payload.file.customer(), m_payload.targetFolder.recordId()), this,
        [this, done](QFuture<std::optional<QString>> answer) {
            try {
                if (const std::optional<QString> free = answer.result())
                    setInputText(*free);
            } catch (...) {
                (void)ZVErrorHandlingMixin::doReportErrorResult(std::current_exception());
            }
            // The suggested name has not gone through validation yet. The check is planned before
            // done(), which may close the dialog and drop the timer again.
            scheduleCheck();
            if (done)
                done();
        });
}

// Takes the place of a check still waiting. The input is read when the timer fires, so the check
// is about the text shown at that moment.
void ZVFileOverwriteDialog::scheduleCheck()
{
    if (m_closed)
        return;
    m_check = m_timers->startOneShot(checkDelayMs, [this] { _ON_Input(m_input->text()); });
}

void ZVFileOverwriteDialog::_ON_SuggestClick()
{
    fileOverwriteDialogTrace("_ON_SuggestClick");
    // A search started during a press would change the name that the pressed choice is about.
    if (m_busy || m_closed)
        return;
    suggest({});
}

// Writes the four flags together so that nothing of an earlier choice stays behind; _all is kept.
// m_busy then blocks further clicks until the dialog closes or giveUpPress() runs.
void ZVFileOverwriteDialog::press(bool overwrite, bool rename, bool skip)
{
    _overwrite = overwrite;
    _rename = rename;
    _skip = skip;
    _cancel = false;
    m_busy = true;
    render();
}

void ZVFileOverwriteDialog::_ON_RenameClick()
{
    fileOverwriteDialogTrace("_ON_RenameClick");
    if (m_busy || m_closed)
        return;
    press(false, true, false);
    // Closes once the delay has passed and the name is chosen.
    const std::function<void()> settle = closeAfterDelayAnd();
    // A free, valid name is taken as typed; only a taken one is replaced by the first free candidate.
    onAnswersAboutShownName([this, settle] {
        // Possible although Rename was enabled: _all lets a taken name through, and answers asked
        // for after the press can differ from those the button was enabled on.
        if (m_nameTaken || !m_report.isEmpty())
            suggest(settle);
        else
            settle();
    });
}

void ZVFileOverwriteDialog::_ON_OverwriteClick()
{
    fileOverwriteDialogTrace("_ON_OverwriteClick");
    if (m_busy || m_closed)
        return;
    press(true, false, false);
    // Started before the name is asked about, so that giveUpPress() has a delay to drop when the
    // name turns out to be free or refused.
    const std::function<void()> settle = closeAfterDelayAnd();
    // Only a file that is there under the name shown is overwritten; a free or refused name leaves the dialog open
    // on what the server said about it.
    onAnswersAboutShownName([this, settle] {
        if (isOverwriteEnabled())
            settle();
        else
            giveUpPress();
    });
}

void ZVFileOverwriteDialog::_ON_SkipClick()
{
    fileOverwriteDialogTrace("_ON_SkipClick");
    if (m_busy || m_closed)
        return;
    press(false, false, true);
    m_close = m_timers->startOneShot(closeDelayMs, [this] { close(); });
}

void ZVFileOverwriteDialog::_ON_CancelClick()
{
    fileOverwriteDialogTrace("_ON_CancelClick");
    if (m_busy || m_closed)
        return;
    // press() overwrites _skip, so its present value is handed back in. It also clears _cancel,
    // which is why that flag is set only afterwards.
    const bool skip = _skip;
    press(false, false, skip);
    _cancel = true;
    _all = false;
    render();
    m_close = m_timers->startOneShot(closeDelayMs, [this] { close(); });
}

void ZVFileOverwriteDialog::_ON_ApplyToAllClick(bool value)
{
    fileOverwriteDialogTrace("_ON_ApplyToAllClick");
    if (m_busy || m_closed)
        return;
    // Turning this on disables Suggest and can enable Rename for a taken name, hence the render()
    // that follows.
    _all = value;
    render();
}

// Closes without the delay, even in the middle of a press, whose flag stays set. The answer can
// then hold cancel together with rename or overwrite, so cancel has to be looked at first.
void ZVFileOverwriteDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    fileOverwriteDialogTrace("_EB_UserLoggedOut");
    _cancel = true;
    render();
    close();
}

void ZVFileOverwriteDialog::close()
{
    if (m_closed)
        return;
    // Set before the answer is given: a second call returns above, and the destructor reads the
    // same flag to avoid adding another result.
    m_closed = true;
    m_check.reset();
    m_close.reset();
    // Server answers still on their way find no choice left to run.
    m_afterCheck = {};
    ZVFileOverwriteDialogPayload answer;
    answer.all = _all;
    answer.rename = _rename;
    answer.overwrite = _overwrite;
    answer.skip = _skip;
    answer.cancel = _cancel;
    answer.file = m_payload.file;
    answer.sourceFolder = m_payload.sourceFolder;
    answer.targetFolder = m_payload.targetFolder;
    answer.newName = m_input->text();
    // The future is complete before closed goes out, because open() ties that signal to the
    // dismissal of the route. The answer is a local copy, so slots can read it without going
    // through the dialog.
    m_result->addResult(answer);
    m_result->finish();
    emit closed(answer);
}
