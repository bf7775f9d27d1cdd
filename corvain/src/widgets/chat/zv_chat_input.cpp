#include "widgets/chat/zv_chat_input.h"

#include "core/flux/session_ids.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/buttons/zv_flat_button.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_melvane_api/api/melvane.h"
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
    if (message.isEmpty())
        return QtFuture::makeReadyFuture();
    m_input->clear();
    ChatRoomSayParameters parameters;
    parameters.customer(SessionIds::customerId());
    parameters.user(SessionIds::userId());
    parameters.time(clockTime(QTime::currentTime()));
    parameters.message(message);
    QPointer<ZVChatInput> self(this);
    return guarded(this, Melvane::_singleton().ChatRoom().Say(parameters))
        .then([self, message](QFuture<ChatRoomSayResult> done) {
            try {
                done.waitForFinished();
                static_cast<void>(done.result());
                qCInfo(lcZVChatInput) << "ZVChatInput: said";
            } catch (...) {
                ZVErrorHandlingMixin::doReportErrorResultOrLoss(std::current_exception());
                // The message is not lost: it goes back into the input, before anything typed since.
                if (self) {
                    const QString typed = self->text().trimmed();
                    self->setText(typed.isEmpty() ? message : message + QLatin1Char(' ') + typed);
                }
            }
            if (self)
                self->m_input->editor()->setFocus();
        });
}
