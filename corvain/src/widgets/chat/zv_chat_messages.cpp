/*
 * Two views of a chat room, its messages and its users, each turning the entries of a store it
 * owns into rows of a list. Each constructor hands over the double tap callback, subscribes to its
 * store and fills the list once; after that every store change runs rebuild, which replaces the
 * whole set of rows. The message view also passes added messages on to an optional callback. The
 * destructors end the subscriptions while the stores still exist.
 */
#include "widgets/chat/zv_chat_messages.h"

#include "core/flux/chat_messages_store.h"
#include "core/flux/chat_users_store.h"
#include "core/flux/session_ids.h"
#include "l10n/melvane_text.h"
#include "widgets/chat/zv_chat_list.h"

#include <QEvent>
#include <QVBoxLayout>

ZVChatMessages::ZVChatMessages(std::function<void(const QString&)> onDoubleClick,
    std::function<void(const ChatRoomChatMessagePayload&)> onMessage, QWidget* parent)
    : QWidget(parent)
    , m_store(std::make_unique<ChatMessagesStore>())
    , m_list(new ZVChatList(this))
{
    setObjectName(QStringLiteral("chatMessages"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->onDoubleTap = std::move(onDoubleClick);
    // The listener captures this, which is why the destructor has to cancel it. The call of
    // rebuild at the end shows what the store already holds, without waiting for a change.
    m_changes = m_store->listen([this](ZVStore*) { rebuild(); });
    if (onMessage)
        m_added = m_store->actions.add.listen(this, [onMessage](const JsonObjectV2& message) {
            onMessage(ChatRoomChatMessagePayload(message));
        });
    rebuild();
}

ZVChatMessages::~ZVChatMessages()
{
    // Members are destroyed after this body, so the store is still alive here and no listener can
    // run on a half-destroyed widget.
    m_changes.cancel();
    m_added.cancel();
}

bool ZVChatMessages::mentions(const QString& message, const QString& userName)
{
    // An empty name is ruled out first, as the search for a bare "@" would otherwise turn any text
    // with that sign red. The comparison is case-sensitive.
    return !userName.isEmpty() && message.contains(QLatin1Char('@') + userName);
}

void ZVChatMessages::rebuild()
{
    const QString me = SessionIds::userName();
    const QString note
        = MelvaneText::of(this).isDutch() ? QStringLiteral("wordt verzonden…") : QStringLiteral("being sent…");
    const auto rowOf = [&me](const JsonObjectV2& message, const QString& sendingNote) {
        const QString time = message.getString(QStringLiteral("time"));
        const QString name = message.getString(QStringLiteral("username"));
        // At "12:00", "hi" from "ann" has the identity "12:00annhi" once listed and
        // "sending|12:00annhi" before. The empty note is what tells the two apart, and it also
        // keeps rows being sent from turning red.
        const QString text = message.getString(QStringLiteral("message"));
        // One being sent has an identity of its own, so that selecting it does not select it once it is listed.
        return ZVChatList::Row { (sendingNote.isEmpty() ? QString() : QStringLiteral("sending|")) + time + name + text,
            { time, name, text }, sendingNote.isEmpty() && mentions(text, me), name, sendingNote };
    };
    QList<ZVChatList::Row> rows;
    for (const JsonObjectV2& message : m_store->messages())
        rows << rowOf(message, QString());
    // Messages being sent come after the listed ones, so they stand at the bottom.
    for (const JsonObjectV2& message : m_store->sending())
        rows << rowOf(message, note);
    m_list->setRows(rows);
}

void ZVChatMessages::changeEvent(QEvent* event)
{
    // The note on what is being sent is this list's own text: it follows a switch of language at once.
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange)
        rebuild();
    QWidget::changeEvent(event);
}

ZVChatUsers::ZVChatUsers(std::function<void(const QString&)> onDoubleClick, QWidget* parent)
    : QWidget(parent)
    , m_store(std::make_unique<ChatUsersStore>())
    , m_list(new ZVChatList(this))
{
    setObjectName(QStringLiteral("chatUsers"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
    m_list->onDoubleTap = std::move(onDoubleClick);
    m_changes = m_store->listen([this](ZVStore*) { rebuild(); });
    rebuild();
}

ZVChatUsers::~ZVChatUsers()
{
    m_changes.cancel();
}

void ZVChatUsers::rebuild()
{
    QList<ZVChatList::Row> rows;
    for (const JsonObjectV2& user : m_store->users()) {
        const QString name = user.getString(QStringLiteral("username"));
        // The name is the row's identity, its only cell and the text a double tap reports; a user
        // row is never red and has no note.
        rows << ZVChatList::Row { name, { name }, false, name, {} };
    }
    m_list->setRows(rows);
}
