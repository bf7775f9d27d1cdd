/*
 * Builds a frameless modal dialog around a picklist and controls how it ends. A subclass splits
 * its records with the static helpers and then calls setLists, which creates the widgets; until
 * then picklist(), frame() and closeButton() return null. Changes in the picklist go straight to
 * applyChoice, so closing has nothing left to write. Close starts a timer that ends the dialog,
 * and a logout stops that timer and ends the dialog itself.
 */
#include "base/dialogs/zv_picklist_dialog.h"

#include "core/io/local_event_bus.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_picklist.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/extensions/focus_return.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/misc/zv_rounded_window_shape.h>

#include <QVBoxLayout>

namespace {
constexpr double picklistWidth = 640;
constexpr double picklistHeight = 480;
} // namespace

ZVPicklistDialog::ZVPicklistDialog(const QLoggingCategory& logger, std::function<QString()> title, QWidget* parent)
    : QDialog(parent, Qt::FramelessWindowHint | Qt::Dialog)
    , m_logger(logger)
    , m_title(std::move(title))
{
    setModal(true);
    FocusReturn::install(this);
    setAttribute(Qt::WA_TranslucentBackground);
    ZVRoundedWindowShape::install(this, ZVDialog::cornerRadius);
    m_closeTimer.setSingleShot(true);
    m_closeTimer.setInterval(closeDelayMs);
    // The dialog may have been hidden during the pause; done(1) would then report a result for a
    // dialog that has already ended.
    connect(&m_closeTimer, &QTimer::timeout, this, [this] {
        if (isVisible())
            done(1);
    });
    if (LocalApiEventBus* bus = ServiceRegistry::find<LocalApiEventBus>()) {
        bus->UserEventHandling.OnUserLoggedOut(
            this, "picklistDialogLoggedOut", [this](const UserLoggedOutEvent&) { _EB_UserLoggedOut(); });
    }
}

ZVPicklistDialog::~ZVPicklistDialog()
{
    // Uses the same receiver and name as the subscription made in the constructor.
    if (LocalApiEventBus* bus = ServiceRegistry::find<LocalApiEventBus>())
        bus->_disconnectNamed(this, "picklistDialogLoggedOut");
}

void ZVPicklistDialog::setLists(
    const QList<DatabaseObject>& available, const QList<DatabaseObject>& chosen, const QList<QWidget*>& headerTrailing)
{
    m_close = new ZVCloseButton({ .onPressed = [this] { _ON_CloseClick(); }, .showLabel = true });
    auto* header = new ZVDialogHeader(m_title, headerTrailing);
    auto* footer = new ZVDialogFooter({ m_close });
    // With bars of 50 and 60, for example, 480 - 50 - 60 - 20 - 20 leaves 330 for the lists.
    const QMargins padding(20, 20, 20, 20);
    // The lists take the room the bars leave, which grows with the footer's button.
    const double room
        = picklistHeight - header->minimumHeight() - footer->minimumHeight() - padding.top() - padding.bottom();
    m_picklist = new ZVPicklist(
        { .height = room, .sortable = true, .availableItems = available, .chosenItems = chosen, .onChanged = [this] {
             // m_picklist is still null while the ZVPicklist constructor runs, so a change
             // reported from in there is not applied.
             if (m_picklist)
                 applyChoice(m_picklist->itemsRight());
         } });
    m_frame = new ZVDialog(picklistWidth, picklistHeight,
        { .header = header, .body = new ZVDialogBody({ m_picklist }, padding), .footer = footer });
    // Escape is Close, with its pause and its result, rather than the window's own close at once.
    m_frame->setEscapeButton(m_close);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);
}

void ZVPicklistDialog::_ON_CloseClick()
{
    ZVTracerMixin::trace(m_logger);
    if (m_processing)
        return;
    // Stays set for the rest of the dialog's life, so a second press cannot start the pause again.
    m_processing = true;
    m_close->setDisabledState(true);
    m_frame->setBusy(true);
    m_closeTimer.start();
}

void ZVPicklistDialog::_EB_UserLoggedOut()
{
    ZVTracerMixin::trace(m_logger);
    // Stopped first, so that a Close in progress cannot finish with 1 after the logout's 0.
    m_closeTimer.stop();
    if (isVisible())
        done(0);
}

std::pair<QList<DatabaseObject>, QList<DatabaseObject>> ZVPicklistDialog::splitByIds(
    const QList<DatabaseObject>& all, const QStringList& keys, const std::function<QString(const DatabaseObject&)>& keyOf)
{
    QList<DatabaseObject> available;
    QList<DatabaseObject> chosen;
    // Walks the records and not the keys: records a, b, c with keys c, a give chosen a, c. An
    // inactive record lands in neither list unless its key is held, so an existing choice stays
    // visible after its record is deactivated.
    for (const DatabaseObject& record : all) {
        if (keys.contains(keyOf(record)))
            chosen.append(record);
        else if (record.isActive())
            available.append(record);
    }
    return { available, chosen };
}

QStringList ZVPicklistDialog::distinctIds(const QList<DatabaseObject>& records)
{
    QStringList ids;
    for (const DatabaseObject& record : records) {
        if (!ids.contains(record.recordId()))
            ids.append(record.recordId());
    }
    return ids;
}

QStringList ZVPicklistDialog::unknownKeys(
    const QList<DatabaseObject>& all, const QStringList& keys, const std::function<QString(const DatabaseObject&)>& keyOf)
{
    QSet<QString> known;
    // Inactive records count as known too, since splitByIds shows them when chosen. Records a, b
    // with keys x, a, x give x, once.
    for (const DatabaseObject& record : all)
        known.insert(keyOf(record));
    QStringList unknown;
    for (const QString& key : keys) {
        if (!known.contains(key) && !unknown.contains(key))
            unknown.append(key);
    }
    return unknown;
}
