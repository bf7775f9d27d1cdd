/*
 * Asks a yes/no question and delivers the answer twice, as the result of a future and through the
 * closed signal. A button press goes through process(), which locks the buttons and starts a short
 * pause, and then to finish(), which completes the promise. Logout and destruction call finish()
 * directly, without the pause. m_processing marks that a choice was made and m_closed that the
 * promise is settled, so the promise receives exactly one answer.
 */
#include "base/dialogs/zv_yes_no_dialog.h"

#include "core/io/file_io.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_modal_route.h"

#include <pkg_core/extensions/date_time_extension.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_melvane_api/io/local_api_event_bus.h>
#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_rate_limit/zv_timer_source.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPromise>
#include <QVBoxLayout>

// No threshold is given, so the info lines are written unless a logging rule turns them off.
Q_LOGGING_CATEGORY(lcZVYesNoDialog, "ZVYesNoDialog")

namespace {

constexpr int kQuestionWidth = 450;

} // namespace

ZVYesNoDialog::ZVYesNoDialog(Parameters parameters, QWidget* parent)
    : QWidget(parent)
    , m_parameters(std::move(parameters))
    , m_result(std::make_shared<QPromise<QString>>())
{
    setObjectName(QStringLiteral("yesNoDialog"));
    // A promise has to be started before it takes results; doing it here means the future returned
    // by open() is already running.
    m_result->start();

    auto* question = new QWidget;
    auto* row = new QHBoxLayout(question);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(new ZVIcon(m_parameters.icon, QColor::fromRgba(0xFF2196F3), 48), 0, Qt::AlignVCenter);
    row->addSpacing(20);
    m_question = new ZVLabel([this] { return questionText(); }, ViewType::form,
        { .softWrap = true, .width = double(kQuestionWidth) });
    m_question->setObjectName(QStringLiteral("question"));
    row->addWidget(m_question, 0, Qt::AlignVCenter);
    auto* body = new ZVDialogBody({ question });

    m_no = new ZVNoButton({ .onPressed = [this] { _ON_No(); }, .showLabel = true });
    m_no->setObjectName(QStringLiteral("no"));
    m_yes = new ZVYesButton({ .onPressed = [this] { _ON_Yes(); }, .showLabel = true });
    m_yes->setObjectName(QStringLiteral("yes"));
    auto* buttons = new QWidget;
    // Gives the row enough width for the stretch below to push Export to the left and No and Yes
    // to the right.
    buttons->setMinimumWidth(width - 40);
    auto* buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->setSpacing(0);
    // The button exists only when there is text to export, hence the null test on m_export in
    // process().
    if (m_parameters.exportText) {
        m_export = new ZVExportButton({ .onPressed = [this] { _ON_Export(); }, .showLabel = true });
        m_export->setObjectName(QStringLiteral("export"));
        buttonRow->addWidget(m_export);
    }
    buttonRow->addStretch(1);
    buttonRow->addWidget(m_no);
    buttonRow->addSpacing(20);
    buttonRow->addWidget(m_yes);
    auto* footer = new ZVDialogFooter({ buttons });

    m_frame = new ZVDialog(width, height, { new ZVDialogHeader(m_parameters.header), body, footer });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_frame);

    if (LocalApiEventBus* events = ServiceRegistry::find<LocalApiEventBus>())
        events->UserEventHandling.OnUserLoggedOut(this, &ZVYesNoDialog::_EB_UserLoggedOut);
}

ZVYesNoDialog::~ZVYesNoDialog()
{
    if (LocalApiEventBus* events = ServiceRegistry::find<LocalApiEventBus>())
        events->_disconnect(this, &ZVYesNoDialog::_EB_UserLoggedOut);
    // A dialog taken away without an answer counts as "no"; nothing is told any more.
    finish(QStringLiteral("no"), false);
}

// The barrier cannot be clicked away, so the user has to answer with a button or Escape. Its
// colour is black with alpha 0x8A, 138 of 255, a little over half opaque. The closed signal is
// what takes the route down.
ZVYesNoDialog* ZVYesNoDialog::show(QWidget* context, Parameters parameters)
{
    auto* dialog = new ZVYesNoDialog(std::move(parameters));
    ZVModalRoute* route = ZVModalRoute::open(context, dialog,
        { .barrierColor = QColor::fromRgba(0x8A000000), .barrierDismissible = false, .animate = false });
    connect(dialog, &ZVYesNoDialog::closed, route, &ZVModalRoute::dismiss);
    return dialog;
}

QFuture<QString> ZVYesNoDialog::open(QWidget* context, Parameters parameters)
{
    return show(context, std::move(parameters))->result();
}

// Adds the question mark itself, so callers pass the text without one: "Delete 3 rows" becomes
// "Delete 3 rows?". Without a question function only "?" is shown.
QString ZVYesNoDialog::questionText() const
{
    return (m_parameters.question ? m_parameters.question() : QString()) + QLatin1Char('?');
}

// For customer "north" the name is "north_data_", the time and ".txt"; with an empty customer name
// it starts at "_data_".
QString ZVYesNoDialog::exportFileName(const QString& customerName, const QDateTime& time)
{
    return customerName + QStringLiteral("_data_") + DateTimeExtension::toPathSuitableString(time) + QStringLiteral(".txt");
}

void ZVYesNoDialog::process(const QString& answer)
{
    // The first choice counts; the buttons are off until the dialog closes.
    if (m_processing || m_closed)
        return;
    m_processing = true;
    m_yes->setDisabledState(true);
    m_no->setDisabledState(true);
    if (m_export)
        m_export->setDisabledState(true);
    m_frame->setBusy(true);
    // The answer is captured by value, because the caller's string is gone when the timer fires.
    m_delay = ZVTimerSource::defaultSource()->startOneShot(closeDelayMs, [this, answer] { finish(answer); });
}

// Settles the promise before the signal goes out, so the future already holds the answer when
// listeners of closed run. With notify false, as in the destructor, neither the frame is touched
// nor the signal sent.
void ZVYesNoDialog::finish(const QString& answer, bool notify)
{
    if (m_closed)
        return;
    m_closed = true;
    m_delay.reset();
    m_result->addResult(answer);
    m_result->finish();
    if (!notify)
        return;
    m_frame->setBusy(false);
    emit closed(answer);
}

void ZVYesNoDialog::_ON_Yes()
{
    qCInfo(lcZVYesNoDialog) << "_ON_Yes";
    process(QStringLiteral("yes"));
}

void ZVYesNoDialog::_ON_No()
{
    qCInfo(lcZVYesNoDialog) << "_ON_No";
    process(QStringLiteral("no"));
}

// Leaves the question open: it sets no flag and gives no answer, so the user can export and still
// choose. Once a choice was made it does nothing. Without a user model the customer part of the
// file name is empty.
void ZVYesNoDialog::_ON_Export()
{
    qCInfo(lcZVYesNoDialog) << "_ON_Export";
    if (!m_parameters.exportText || m_processing || m_closed)
        return;
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    const QString name = exportFileName(user ? user->customerName() : QString(), QDateTime::currentDateTime());
    FileIo::instance().writeStringToDownloadFolderWithNotification(*m_parameters.exportText, name, &MelvaneText::of(this));
}

// Skips process(), so it also works during the pause: a "yes" still waiting there is overruled by
// "no".
void ZVYesNoDialog::_EB_UserLoggedOut(const UserLoggedOutEvent&)
{
    qCInfo(lcZVYesNoDialog) << "_EB_UserLoggedOut";
    finish(QStringLiteral("no"));
}

void ZVYesNoDialog::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Escape) {
        // Accepting the event keeps Escape from travelling on to the parent widget. It then counts
        // as a press on No, with the same pause, and has no effect once a choice was made.
        event->accept();
        _ON_No();
        return;
    }
    QWidget::keyPressEvent(event);
}
