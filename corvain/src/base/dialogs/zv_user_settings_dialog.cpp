/*
 * Lets the logged-in user edit their own user record while holding a lock on it. The constructor
 * shows a frame without a form and queues load, which takes the lock, fetches the record and has
 * rebuild put in a new frame with the form. Validate and Save both pass through merge, which
 * writes the edits into _record and makes the dialog busy, and then through a check by the server.
 * Closing, whether after a save, a cancel, a logout or a failed load, goes through closeWith, and
 * the destructor gives the lock back.
 */
#include "base/dialogs/zv_user_settings_dialog.h"
#include "base/slideouts/zv_record_panel_support.h"
#include "pkg_core/extensions/guarded_future.h"
#include <QCoreApplication>

#include "base/slideouts/zv_administration_record_editor_slideout.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/io/local_event_bus.h"
#include "core/metadata/metadata_contract.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "core/util/zv_password_encoding.h"
#include "core/validation/zv_server_validation.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <pkg_core/extensions/guarded_future.h>
#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/api/entity_locks.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/api/user_persister.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/misc/zv_rounded_window_shape.h>
#include <pkg_widgets/scroll/zv_scroll_container.h>

#include <QLoggingCategory>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVUserSettingsDialog, "ZVUserSettingsDialog")

namespace {

// Used for the frame's width and for the body's minimum width in rebuild, so that the two stay in
// step.
constexpr double settingsDialogWidth = 640;
constexpr int bodyPadding = 20;
// The form's scroll area leaves its ring's room around the form: the form stands at the body's padding from the
// dialog's edge all the same.
constexpr int formPadding = bodyPadding - ZVScrollContainer::ringRoom;

} // namespace

ZVUserSettingsDialog::ZVUserSettingsDialog(QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
{
    setObjectName(QStringLiteral("userSettingsDialog"));
    setModal(true);
    FocusReturn::install(this);
    // Lets the corners outside the rounded shape show what lies behind the window.
    setAttribute(Qt::WA_TranslucentBackground);
    ZVRoundedWindowShape::install(this, ZVDialog::cornerRadius);
    m_cancelTimer.setSingleShot(true);
    m_cancelTimer.setInterval(cancelDelayMs);
    connect(&m_cancelTimer, &QTimer::timeout, this, [this] { closeWith(false); });
    if (LocalApiEventBus* bus = ServiceRegistry::find<LocalApiEventBus>()) {
        // The destructor disconnects by this same name, so the two strings must match.
        bus->UserEventHandling.OnUserLoggedOut(
            this, "userSettingsDialogLoggedOut", [this](const UserLoggedOutEvent&) { _EB_UserLoggedOut(); });
    }
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // The record is still empty here, so this first frame has its buttons but no form.
    rebuild();
    // Queued, so that load runs from the event loop after the constructor has returned. Without a
    // user it closes the dialog at once, which would have no effect on a dialog that is yet to be
    // opened.
    QMetaObject::invokeMethod(
        this, [this] { load(); }, Qt::QueuedConnection);
}

ZVUserSettingsDialog::~ZVUserSettingsDialog()
{
    if (LocalApiEventBus* bus = ServiceRegistry::find<LocalApiEventBus>())
        bus->_disconnectNamed(this, "userSettingsDialogLoggedOut");
    // The id is set only once the lock has been granted. A dialog whose lock was refused therefore
    // does not release a lock that somebody else holds.
    if (!m_lockedId.isEmpty())
        RecordPanels::unlock(QStringLiteral("User"), m_lockedId);
}

// Grows by 42 for each definition up to 520: none gives 248, 5 give 458, 6 give 500, and 7 would
// give 542 and are cut to 520. The form scrolls beyond that.
int ZVUserSettingsDialog::dialogHeight(qsizetype definitions)
{
    return int(std::min<qsizetype>((definitions + 2) * 42 + 164, 520));
}

bool ZVUserSettingsDialog::isDutch() const
{
    return MelvaneText::of(this).isDutch();
}

void ZVUserSettingsDialog::load()
{
    ZVTracerMixin::trace(lcZVUserSettingsDialog());
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    if (!user) {
        closeWith(false);
        return;
    }
    // The lock comes first, so that nobody changes the record between reading and saving it.
    EntityLocksLockParameters lock;
    lock.customer(user->customerId());
    lock.sessionId(user->sessionId());
    lock.user(user->userId());
    lock.klass(QStringLiteral("User"));
    lock.id(user->userId());
    // Copied, because the continuations run later and should not depend on the user model still
    // being there.
    const QString userId = user->userId();
    // Shared by both requests. It has to run as a failure handler, where std::current_exception
    // still holds the error.
    const auto failed = [this] {
        ZVFailureReport::report(std::current_exception(),
            isDutch() ? QStringLiteral("Instellingen niet opgeslagen") : QStringLiteral("Settings not saved"),
            isDutch());
        closeWith(false);
    };
    // The fetch starts only after the lock is granted. Its future is not handed back to the outer
    // chain, so it needs a failure handler of its own.
    guarded(this, RecordStore::takeLock(lock))
        .then([this, userId, failed](const EntityLocksLockResult&) {
            // Noted before the fetch, so that the destructor releases the lock even when the fetch
            // fails.
            m_lockedId = userId;
            UserPersisterGetUserByIdParameters query;
            query.user(userId);
            guarded(this, Melvane::_singleton().UserPersister().GetUserById(query))
                .then([this](const UserPersisterGetUserByIdResult& answer) {
                    // The record and the flag are both set before rebuild, which makes the form
                    // from the one and applies the other to the new buttons.
                    _record = DatabaseObject::fromMap(answer.json());
                    _busy = false;
                    rebuild();
                })
                .onFailed(failed);
        })
        .onFailed(failed);
}

// Makes a complete new frame from _record and swaps it for the old one. The form exists only once
// there is a record.
void ZVUserSettingsDialog::rebuild()
{
    const int height = dialogHeight(_record.metadataDefinitions().size());
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    // The old form goes away with the old frame. Cleared here, the pointer tells merge and
    // showReport that there is no form when the record is empty.
    m_container = nullptr;
    m_passwordEditor = nullptr;
    int scrollBarWidth = 0;
    if (_record.isNotEmpty()) {
        m_passwordEditor = ZVAdministrationRecordEditorSlideout::makePasswordEditor(
            _record, false, [this](IMetadataEditorComponent* component, IMetadataEditorState* state) {
                _ON_PasswordChanged(component, state);
            });
        m_passwordEditor->setObjectName(QStringLiteral("passwordEditor"));
        auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
        ZVMetadataContainer::Parameters parameters;
        parameters.entity = _record;
        parameters.metadataDefinitionsStore = definitions;
        parameters.mode = ZVMetadataContainerMode::edit;
        parameters.viewtype = ViewType::form;
        // Hands over the last report, so that a rebuilt form still shows its messages.
        parameters.validationReport = _validationReport;
        // Two fields are left out in any case, and the store, if there is one, adds its own
        // exclusions for forms.
        parameters.excludedFields = QStringList { QStringLiteral("active"), QStringLiteral("regio") }
            + (definitions ? definitions->fetchExcludedEditorFieldsForViewType(ViewType::form) : QStringList());
        parameters.suffixItems = { m_passwordEditor.data() };
        m_container = new ZVMetadataContainer(std::move(parameters));
        m_container->setObjectName(QStringLiteral("metadataContainer"));
        auto* scroll = new ZVScrollContainer(m_container);
        column->addWidget(scroll);
        scrollBarWidth = scroll->verticalScrollBar()->sizeHint().width();
    }
    // The dialog's body sets its children at their own width, and a scroll area's own is narrower than the form's
    // fixed columns: the form takes the body's whole width, with the scroll bar in the padding at its right.
    const int rightPadding = std::max(0, bodyPadding - scrollBarWidth);
    // This minimum and the two side paddings add up to the dialog's 640. A scroll bar of 14 leaves
    // a right padding of 6, one of 20 or more leaves 0, and without a form it is the full 20.
    body->setMinimumWidth(int(settingsDialogWidth) - formPadding - rightPadding);
    m_validate = new ZVValidateButton({ .onPressed = [this] { _ON_ValidateClick(); }, .showLabel = true });
    m_validate->setObjectName(QStringLiteral("validateButton"));
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancelButton"));
    m_save = new ZVSaveButton({ .onPressed = [this] { _ON_SaveClick(); }, .showLabel = true });
    m_save->setObjectName(QStringLiteral("saveButton"));
    // Validate at the start, Cancel and Save at the end, the footer's spacing between them.
    auto* gap = new QWidget;
    gap->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // Kept aside, since m_frame is about to point to the new frame while the old one is still
    // needed for the handover.
    ZVDialog* old = m_frame;
    m_frame = new ZVDialog(settingsDialogWidth, height,
        { .header = new ZVDialogHeader([this] {
             return isDutch() ? QStringLiteral("Gebruikers instellingen") : QStringLiteral("User settings");
         }),
            .body = new ZVDialogBody({ body }, QMargins(formPadding, formPadding, rightPadding, formPadding),
                ZVDialogBody::Alignment::start),
            .footer = new ZVDialogFooter({ m_validate, gap, m_cancel, m_save }) });
    // Escape is Cancel, with its pause, rather than the window's own close at once.
    m_frame->setEscapeButton(m_cancel);
    // The new frame shows before the old one hides, so that the focus the old one held (its busy cover takes it
    // while the record loads) passes on to the first control of the new one.
    layout()->addWidget(m_frame);
    // In a dialog that is not yet visible the frame appears along with it. In a visible one it
    // must be shown here, before the old frame is hidden.
    if (isVisible())
        m_frame->show();
    // The buttons are new and know nothing of the current state, so it is applied to them again.
    setBusy(_busy);
    // The old frame leaves the layout now: the window takes the size of the new one alone.
    if (old) {
        layout()->removeWidget(old);
        old->hide();
        // Deleted from the event loop, so that code of the old frame that may still be running can
        // finish first.
        old->deleteLater();
    }
    adjustSize();
}

void ZVUserSettingsDialog::placeOverParent()
{
    const QWidget* host = parentWidget() ? parentWidget()->window() : nullptr;
    // Starts at the origin with the dialog's size, and stays there only if there is neither a
    // parent nor a screen to centre on.
    QRect placed(QPoint(0, 0), size());
    if (host)
        placed.moveCenter(host->geometry().center());
    else if (screen())
        placed.moveCenter(screen()->availableGeometry().center());
    if (screen()) {
        const QRect area = screen()->availableGeometry();
        // QRect::right() is the last column inside the area, hence the + 1: for columns 0 to 1919
        // and a width of 640 the left edge is at most 1280. The outer max wins if the dialog is
        // larger than the area, so its top left corner stays on the screen.
        placed.moveLeft(std::max(area.left(), std::min(placed.left(), area.right() - placed.width() + 1)));
        placed.moveTop(std::max(area.top(), std::min(placed.top(), area.bottom() - placed.height() + 1)));
    }
    move(placed.topLeft());
}

void ZVUserSettingsDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    placeOverParent();
}

void ZVUserSettingsDialog::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    // A new height after a load or a new record keeps the dialog in the middle, once the window system has
    // taken the new size.
    if (isVisible())
        QTimer::singleShot(0, this, [this] { placeOverParent(); });
}

void ZVUserSettingsDialog::setBusy(bool busy)
{
    _busy = busy;
    // The frame keeps the keys while busy and gives them back to the control that had them when done, which takes
    // them only once enabled again.
    if (busy)
        m_frame->setBusy(true);
    m_validate->setDisabledState(busy);
    m_cancel->setDisabledState(busy);
    m_save->setDisabledState(busy);
    if (!busy)
        m_frame->setBusy(false);
}

// Stores the password in encoded form outside the record; merge adds it on request. A null value
// leaves the last one in place, and a value that is not text counts as empty text.
void ZVUserSettingsDialog::_ON_PasswordChanged(IMetadataEditorComponent*, IMetadataEditorState* state)
{
    ZVTracerMixin::trace(lcZVUserSettingsDialog());
    if (!state)
        return;
    const JsonValue value = state->getValue();
    if (value.isNull())
        return;
    m_encodedPassword = ZVPasswordEncoding::encode(value.isString() ? value.toText() : QString());
}

// Lays the form's values over a copy of the record, and gives nullopt if there is no form. In that
// case the dialog is not made busy, so callers can simply return. After a real result they must
// end the busy state themselves or close.
std::optional<DatabaseObject> ZVUserSettingsDialog::merge(bool withPassword)
{
    if (!m_container || !m_container->state())
        return std::nullopt;
    DatabaseObject values = m_container->state()->fetchData();
    // The form's own value for the password is not used. Only the encoded one from
    // _ON_PasswordChanged counts.
    values.remove(QStringLiteral("password"));
    if (withPassword && m_encodedPassword)
        values.put(QStringLiteral("password"), *m_encodedPassword);
    // A copy, so that taking out the password below leaves _record as it is.
    DatabaseObject merged = _record.clone();
    // What the server keeps of the password never goes back; a new one goes only with a Save.
    merged.remove(QStringLiteral("password"));
    merged.addAll(values.toMap());
    setBusy(true);
    // Keeps the edits in _record, but not a new password. With name A in the record, B in the form
    // and a new password, a Save sends B and the password, while _record holds just B.
    for (const QString& key : merged.keys()) {
        if (key != QLatin1String("password"))
            _record.put(key, merged[key]);
    }
    return merged;
}

void ZVUserSettingsDialog::showReport(const JsonObjectV2& report)
{
    // Kept for a later rebuild as well as passed to the form that is showing now.
    _validationReport = report.clone();
    if (m_container && m_container->state())
        m_container->state()->doUpdateValidationReport(_validationReport);
}

void ZVUserSettingsDialog::_ON_ValidateClick()
{
    ZVTracerMixin::trace(lcZVUserSettingsDialog());
    if (_busy)
        return;
    // A new password is left out of this check; only Save sends it.
    std::optional<DatabaseObject> merged = merge(false);
    if (!merged)
        return;
    const UserPersisterValidateParameters parameters(ZVServerValidation::parametersFor(merged->toJson()));
    guarded(this,
        ZVServerValidation::check(
            this, Melvane::_singleton().UserPersister().Validate(parameters), [this] { return isDutch(); },
            [this](const JsonObjectV2& report) { showReport(report); }))
        .then([this](QFuture<bool>) {
            // The continuation takes the future without reading its result, so the dialog becomes
            // usable again whether the check passed, found errors or failed.
            setBusy(false);
            emit idle();
        });
}

// Checks first and saves only after a positive answer. The dialog stays busy across both requests.
void ZVUserSettingsDialog::_ON_SaveClick()
{
    ZVTracerMixin::trace(lcZVUserSettingsDialog());
    if (_busy)
        return;
    std::optional<DatabaseObject> merged = merge(true);
    if (!merged)
        return;
    const UserPersisterValidateParameters parameters(ZVServerValidation::parametersFor(merged->toJson()));
    // Taken before the check starts, so that what is saved is exactly what was checked.
    const JsonObjectV2 record = merged->toJson();
    guarded(this,
        ZVServerValidation::check(
            this, Melvane::_singleton().UserPersister().Validate(parameters), [this] { return isDutch(); },
            [this](const JsonObjectV2& report) { showReport(report); }, false))
        .then([this, record](QFuture<bool> valid) {
            bool ok = false;
            // result() rethrows a failed check. Swallowing that leaves ok false, and the record is
            // not saved.
            try {
                ok = valid.result();
            } catch (...) { }
            if (!ok) {
                setBusy(false);
                emit idle();
                return;
            }
            // Success closes the dialog, so the busy state needs no undoing. After a failure the
            // dialog stays open with its form for another try, and idle is emitted as on the other
            // path that leaves it open.
            guarded(this, Melvane::_singleton().UserPersister().Save(UserPersisterSaveParameters::fromJson(record)))
                .then([this](const UserPersisterSaveResult&) { closeWith(true); })
                .onFailed([this] {
                    ZVServerValidation::reportFailedSave(std::current_exception());
                    setBusy(false);
                    emit idle();
                });
        });
}

void ZVUserSettingsDialog::_ON_CancelClick()
{
    ZVTracerMixin::trace(lcZVUserSettingsDialog());
    // A second Cancel during the pause neither restarts the timer nor closes the dialog early.
    if (m_cancelTimer.isActive())
        return;
    // Blocks Validate and Save during the pause, so that no request starts in a dialog about to
    // close.
    setBusy(true);
    m_cancelTimer.start();
}

// Closes at once without the pause of Cancel, and unsaved edits are dropped.
void ZVUserSettingsDialog::_EB_UserLoggedOut()
{
    ZVTracerMixin::trace(lcZVUserSettingsDialog());
    closeWith(false);
}

void ZVUserSettingsDialog::closeWith(bool result)
{
    // Another reason to close, such as a logout, can arrive during the pause of Cancel. Stopping
    // the timer keeps it from closing the dialog a second time.
    m_cancelTimer.stop();
    done(result ? 1 : 0);
}
