/*
 * Gives the record pickers a modal dialog with Cancel and Apply and hands the outcome back as a
 * future. A subclass makes the widgets with buildFrame() and calls updateButtons() when its data
 * or selection changes; until the frame is built both buttons count as disabled. Apply, Cancel and
 * a logout all end in finish(), which emits closed() once. open() stores that result, dismisses
 * the route and completes the future when the route reports that it has closed.
 */
#include "widgets/pickers/zv_record_select_dialog.h"

#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_modal_route.h"

#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/dialog/zv_dialog.h"

#include <QHBoxLayout>
#include <QPromise>
#include <QVBoxLayout>

#include <memory>

namespace {

// Header and footer bars of the frame.
constexpr int recordSelectBarsHeight = 2 * 72 - 22;

} // namespace

// The logger is kept by reference, so the category must outlive the dialog. chosenId() is pure
// virtual, so nothing here may ask for the choice yet.
ZVRecordSelectDialog::ZVRecordSelectDialog(
    const QLoggingCategory& logger, QString givenId, ZVTimerSource* timers, QWidget* parent)
    : QWidget(parent)
    , m_logger(logger)
    , m_givenId(std::move(givenId))
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
{
    if (LocalApiEventBus* events = ServiceRegistry::find<LocalApiEventBus>())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVRecordSelectDialog::_EB_UserLoggedOut);
}

ZVRecordSelectDialog::~ZVRecordSelectDialog()
{
    // The bus is looked up anew, since it may have left the registry by now; then there is nothing
    // to undo.
    if (LocalApiEventBus* events = ServiceRegistry::find<LocalApiEventBus>())
        events->_disconnect(this, &ZVRecordSelectDialog::_EB_UserLoggedOut);
}

QSize ZVRecordSelectDialog::windowSizeOf(QWidget* context)
{
    const QWidget* window = context ? context->window() : nullptr;
    return window ? window->size() : QSize(1366, 768);
}

void ZVRecordSelectDialog::trace(const char* handler) const
{
    ZVTracerMixin::trace(m_logger, QString::fromLatin1(handler));
}

void ZVRecordSelectDialog::buildFrame(
    QSize size, std::function<QString()> title, const QList<QWidget*>& headerItems, QWidget* body)
{
    m_cancel = new ZVCancelButton({ .onPressed = [this] { _ON_CancelClick(); }, .showLabel = true });
    m_cancel->setObjectName(QStringLiteral("cancel"));
    m_apply = new ZVApplyButton({ .onPressed = [this] { _ON_ApplyClick(); }, .showLabel = true });
    m_apply->setObjectName(QStringLiteral("apply"));
    auto* buttons = new QWidget;
    auto* row = new QHBoxLayout(buttons);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addStretch(1);
    row->addWidget(m_cancel);
    row->addSpacing(20);
    row->addWidget(m_apply);
    // With 122 for the bars and 40 for the margins above and below, the body gets the dialog
    // height less 140: 768 gives 628, and below 240 the floor of 100 holds.
    body->setMinimumSize(size.width() - 40, qMax(100, size.height() + 22 - recordSelectBarsHeight - 40));
    m_frame = new ZVDialog(size.width(), size.height(),
        { .header = new ZVDialogHeader(std::move(title), headerItems),
            .body = new ZVDialogBody({ body }, QMargins(20, 20, 20, 20), ZVDialogBody::Alignment::start),
            .footer = new ZVDialogFooter({ buttons }) });
    m_frame->setEscapeButton(m_cancel);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(m_frame);
}

bool ZVRecordSelectDialog::isApplyEnabled() const
{
    return m_apply && !m_apply->isDisabledState();
}

bool ZVRecordSelectDialog::isCancelEnabled() const
{
    return m_cancel && !m_cancel->isDisabledState();
}

void ZVRecordSelectDialog::updateButtons(bool fetching)
{
    // The null tests allow a call before buildFrame(); chosenId() is asked in either case.
    if (m_cancel)
        m_cancel->setDisabledState(fetching);
    const QString chosen = chosenId();
    if (m_apply)
        m_apply->setDisabledState(fetching || chosen.isEmpty() || chosen == m_givenId);
}

void ZVRecordSelectDialog::_ON_ApplyClick()
{
    trace("_ON_ApplyClick");
    if (!isApplyEnabled())
        return;
    _apply();
}

void ZVRecordSelectDialog::_ON_CancelClick()
{
    trace("_ON_CancelClick");
    if (!isCancelEnabled())
        return;
    _cancel();
}

void ZVRecordSelectDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    trace("_EB_UserLoggedOut");
    // Goes past the isCancelEnabled() test, so that a logout closes the dialog even while a fetch
    // has Cancel disabled.
    _cancel();
}

void ZVRecordSelectDialog::_apply()
{
    finish(chosenId());
}

void ZVRecordSelectDialog::_cancel()
{
    finish(m_givenId);
}

void ZVRecordSelectDialog::finish(const QString& result)
{
    if (m_closed)
        return;
    // Set before the signal goes out: a logout that arrives while the dialog is closing after
    // Apply emits nothing more, and the first result stands.
    m_closed = true;
    m_busy = true;
    if (m_frame)
        m_frame->setBusy(true);
    emit closed(result);
}

QFuture<std::optional<QString>> ZVRecordSelectDialog::open(QWidget* context, ZVRecordSelectDialog* dialog)
{
    // Shared, because a QPromise cannot be copied and the connected lambda outlives this call.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    ZVModalRoute* route = ZVModalRoute::open(context, dialog,
        { .barrierColor = QColor::fromRgba(0x8A000000), .barrierDismissible = false, .animate = false });
    // The result is told once the keys are back where they were, so that a field drawing itself anew with it can
    // keep them; told before, it deletes the button that is to take them back.
    auto chosen = std::make_shared<std::optional<QString>>();
    connect(dialog, &ZVRecordSelectDialog::closed, route, [route, chosen](const QString& result) {
        *chosen = result;
        route->dismiss();
    });
    // If the route closes without the dialog's closed() signal, chosen is still empty and that
    // becomes the result. The isFinished() test keeps a repeated signal from adding a second one.
    connect(route, &ZVModalRoute::closed, route, [promise, chosen] {
        if (!promise->future().isFinished()) {
            promise->addResult(*chosen);
            promise->finish();
        }
    });
    return promise->future();
}
