/*
 * Opens the user's settings dialog after asking the server whether the user's record is locked. A
 * press sends the question, and its answer leads to the dialog, to a locked message on the bus or
 * to a failure report. Besides the logout rule of its base class, the button is disabled while the
 * user model's two customer ids differ.
 */
#include "widgets/buttons/zv_user_record_edit_button.h"

#include "base/dialogs/zv_user_settings_dialog.h"
#include "core/flux/future_helpers.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_failure_report.h"
#include "l10n/melvane_text.h"

#include <pkg_core_vantle/extensions/navigator_key.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/api/entity_locks.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>

#include <QCoreApplication>
#include <QDebug>
#include <QPointer>

Q_LOGGING_CATEGORY(lcZVUserRecordEditButton, "ZVUserRecordEditButton")

namespace {

const ZVLabelledButtonLook& userLook()
{
    // The singular form of "User settings" / "Gebruikers instellingen".
    static const ZVLabelledButtonLook look { ZVIcons::user, std::nullopt, QStringLiteral("User setting"),
        QStringLiteral("Gebruiker instelling"), ZVLabelledButtonLook::Tooltip::label };
    return look;
}

// Prefers the navigator's widget, which does not depend on this button's place in the window;
// without one the button's own window serves.
QWidget* rootContext(QWidget* fallback)
{
    QWidget* root = navigatorKey.currentContext();
    return root ? root : fallback->window();
}

} // namespace

ZVUserRecordEditButton::ZVUserRecordEditButton(bool showLabel, QWidget* parent)
    : ZVSessionStateButton(userLook(), [this] { _ON_Pressed(); }, showLabel, parent)
{
    setObjectName(QStringLiteral("userRecordEditButton"));
    // The customer ids can change without a login or logout event, so the user model's own signal
    // has to trigger the recalculation too.
    if (ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>())
        connect(user, &ZVApiUserModel::changed, this, &ZVUserRecordEditButton::updateEnabled);
    // Sets the first state. The base constructor could not do this, as the override of
    // isDisabledBySubclass() is not in effect there yet.
    updateEnabled();
}

bool ZVUserRecordEditButton::isDisabledBySubclass() const
{
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    // With customer id "A" and real customer id "B" the button is disabled; with "A" for both it
    // is not. Without a user model this adds no reason to disable.
    return user && user->customerId() != user->realCustomerId();
}

const QLoggingCategory& ZVUserRecordEditButton::logger() const
{
    return lcZVUserRecordEditButton();
}

void ZVUserRecordEditButton::_ON_Pressed()
{
    qCInfo(lcZVUserRecordEditButton) << "ZVUserRecordEditButton._ON_Pressed";
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    if (!user)
        return;
    EntityLocksIsLockedParameters parameters;
    parameters.customer(user->customerId());
    parameters.user(user->userId());
    parameters.sessionId(user->sessionId());
    // The class and the id together name the record the question is about: here the user's own.
    parameters.klass(QStringLiteral("User"));
    parameters.id(user->userId());
    // A failed question opens nothing, and the user is told why, also when the bar was made anew meanwhile, as it
    // is when the connection goes; the language is read as the press is handled.
    const bool dutch = MelvaneText::of(rootContext(this)).isDutch();
    // The application object is the receiver, not the button, so the answer is handled even when
    // the button is gone by then. The callback therefore holds the button only through a QPointer.
    onSettled(Melvane::_singleton().EntityLocks().IsLocked(parameters), QCoreApplication::instance(),
        [self = QPointer<ZVUserRecordEditButton>(this), dutch](QFuture<EntityLocksIsLockedResult> answer) {
            bool locked = false;
            try {
                locked = answer.result().isLocked();
            } catch (const ErrorResult& error) {
                qCInfo(lcZVUserRecordEditButton).noquote() << "lock query failed:" << error.status();
                ZVFailureReport::report(std::current_exception(),
                    dutch ? QStringLiteral("Je account kon niet worden geopend")
                          : QStringLiteral("Your account could not be opened"),
                    dutch);
                return;
            }
            // Checked after the failure branch, which needs no button. From here on a vanished
            // button ends the matter without a dialog or message.
            if (!self)
                return;
            if (!locked) {
                self->openDialog();
                return;
            }
            if (LocalApiEventBus* bus = ServiceRegistry::find<LocalApiEventBus>())
                bus->ErrorEventHandling.FireError(
                    dutch ? QStringLiteral("Element is vergrendeld") : QStringLiteral("Item is locked"));
        });
}

void ZVUserRecordEditButton::openDialog()
{
    // open() returns at once while the dialog stays up, so the dialog lives on the heap and
    // deletes itself when closed.
    auto* dialog = new ZVUserSettingsDialog(rootContext(this));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::finished, dialog, [](int result) {
        qDebug().noquote() << QStringLiteral("USERSETTINGS DIALOG RETURNED ") + QString::fromLatin1(result ? "true" : "false");
    });
    dialog->open();
}
