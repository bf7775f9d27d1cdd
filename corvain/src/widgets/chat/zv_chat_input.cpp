/*
 * Takes a chat message from the input field, sends it to the server and shows it in the room's
 * store as being sent until the outcome is known. A success or a plain failure settles that entry
 * at once, and a failure puts the text back into the field. When the connection was lost the
 * outcome is open, so the decision waits for the store's next history read. The widget and the
 * store are held weakly across the wait, since either may be gone when the answer comes.
 */
#include "widgets/chat/zv_chat_input.h"

#include "core/flux/chat_messages_store.h"
#include "core/flux/session_ids.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/mixins/zv_failure_report.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_flat_button.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_widgets/input/zv_text_input.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPointer>
#include <QTime>

Q_LOGGING_CATEGORY(lcZVChatInput, "ZVChatInput", QtWarningMsg)

ZVChatInput::ZVChatInput(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("chatInput"));
    const auto word = [this] { return MelvaneText::of(this).isDutch() ? QStringLiteral("Bericht") : QStringLiteral("Message"); };
    ZVTextInput::Options options;
    options.autofocus = true;
    options.onSubmitted = [this] { static_cast<void>(doSend()); };
    m_input = new ZVTextInput(word, [word] { return word().toLower(); }, options, this);
    m_input->setObjectName(QStringLiteral("chatMessageInput"));
    ZVFlatButton::Options buttonOptions;
    buttonOptions.uppercase = true;
    m_send = new ZVFlatButton(
        [this] { return MelvaneText::of(this).isDutch() ? QStringLiteral("Verzenden") : QStringLiteral("Send"); },
        [this] { static_cast<void>(doSend()); }, buttonOptions, this);
    m_send->setObjectName(QStringLiteral("chatSendButton"));
    auto* box = new QFrame(this);
    box->setFrameShape(QFrame::Box);
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(20, 20, 20, 20);
    row->addWidget(m_input, 1);
    row->addWidget(m_send);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(box);
}

void ZVChatInput::setRoom(ChatMessagesStore* room)
{
    m_room = room;
}

QString ZVChatInput::text() const
{
    return m_input->text();
}

void ZVChatInput::setText(const QString& text)
{
    m_input->setText(text);
}

QString ZVChatInput::mentioned(const QString& text, const QString& userName)
{
    // For the name ann, "hi @ann there" becomes "hi  there", then "hi there", then "hi there @ann
    // ". An empty text would begin with the blank before the mention, which the loop below strips,
    // leaving "@ann ".
    QString result = QString(text).remove(QLatin1Char('@') + userName);
    result.replace(QStringLiteral("  "), QStringLiteral(" "));
    result = result.trimmed() + QStringLiteral(" @") + userName + QLatin1Char(' ');
    // Only the start is trimmed: the trailing blank stays for the next word.
    qsizetype start = 0;
    while (start < result.size() && result.at(start).isSpace())
        ++start;
    return result.mid(start);
}

QString ZVChatInput::clockTime(const QTime& time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

void ZVChatInput::doNotifyUser(const QString& userName)
{
    setText(mentioned(text(), userName));
    m_input->editor()->setFocus();
}

QFuture<void> ZVChatInput::doSend()
{
    const QString message = text().trimmed();
    // A blank text returns a finished future and leaves the field as it is.
    if (message.isEmpty())
        return QtFuture::makeReadyFuture();
    // Cleared before the request goes out, so a second Enter finds nothing to send and the user
    // can type on. From here message holds the only copy to restore.
    m_input->clear();
    ChatRoomSayParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    // One reading of the clock serves both the request and the local entry. Two readings could
    // fall in different seconds, and the entry would then differ from what the server was told.
    const QString time = clockTime(QTime::currentTime());
    parameters.time(time);
    parameters.message(message);
    // As the room lists it once the server has it.
    JsonObjectV2 said;
    said.put(QStringLiteral("time"), time);
    said.put(QStringLiteral("username"), SessionIds::userName());
    said.put(QStringLiteral("message"), message);
    if (m_room)
        m_room->doSending(said);
    QPointer<ZVChatInput> self(this);
    // The continuation takes the future rather than its value, so it also runs after a failure;
    // with a plain value it would be skipped and the entry would stay pending.
    return guarded(this, Melvane::_singleton().ChatRoom().Say(parameters))
        .then([self, said, message](QFuture<ChatRoomSayResult> done) {
            try {
                done.waitForFinished();
                // Reading the result rethrows a stored exception into the catch below.
                static_cast<void>(done.result());
                qCInfo(lcZVChatInput) << "ZVChatInput: said";
                if (self && self->m_room)
                    self->m_room->doSendingDone(said);
            } catch (...) {
                const std::exception_ptr error = std::current_exception();
                // Putting the text back now could lead to a message being sent twice, so the entry
                // stays pending. Without a room there is no history to ask, and the loss is told
                // as a failure.
                if (self && self->m_room && ZVErrorHandlingMixin::isLost(error)) {
                    // The server may have it: the room's history tells once the connection is back.
                    self->awaitHistory(said, message);
                } else {
                    // The failure is told even when the widget is gone, in English then, as there
                    // is no widget to take the language from.
                    const bool dutch = self && MelvaneText::of(self).isDutch();
                    ZVFailureReport::tellWithin(dutch ? QStringLiteral("Uw bericht is niet verzonden")
                                                      : QStringLiteral("Your message was not sent"),
                        error, dutch);
                    if (self) {
                        if (self->m_room)
                            self->m_room->doSendingDone(said);
                        self->putBack(message);
                    }
                }
            }
            if (self)
                self->m_input->editor()->setFocus();
        });
}

void ZVChatInput::putBack(const QString& message)
{
    // If "hello" failed and "and more" was typed meanwhile, the field ends up with "hello and
    // more".
    const QString typed = text().trimmed();
    setText(typed.isEmpty() ? message : message + QLatin1Char(' ') + typed);
}

void ZVChatInput::awaitHistory(const JsonObjectV2& said, const QString& message)
{
    // Runs once per lost message. It uses this without a check because it is called either
    // directly or through a connection that has this as its context and ends with it.
    const auto decide = [this, said, message] {
        m_room->doSendingDone(said);
        if (m_room->holds(said))
            return;
        // Not in the room: the server did not take it.
        putBack(message);
        // The bus is optional: without one the text is still back in the field, only unannounced.
        if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
            bus->ErrorEventHandling.FireError(MelvaneText::of(this).isDutch()
                    ? QStringLiteral("Uw bericht is niet in de chatroom aangekomen: het staat weer in het invoerveld, "
                                     "om opnieuw te verzenden.")
                    : QStringLiteral("Your message did not reach the chat room: it is back in the input field, to "
                                     "send again."));
    };
    // A push of it may have come before the connection went.
    if (m_room->holds(said)) {
        decide();
        return;
    }
    // Shared so that the handler can reach the connection, which is assigned only after the
    // handler has been made. It disconnects on the first read, as a later one would settle the
    // same message again and could put it back twice.
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(m_room, &ChatMessagesStore::historyRead, this, [connection, decide] {
        QObject::disconnect(*connection);
        decide();
    });
}
