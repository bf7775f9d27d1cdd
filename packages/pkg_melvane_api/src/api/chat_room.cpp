/*
 * Ties the chat room calls to their addresses; enter and leave repeat chat.room after the prefix,
 * while the other two have chat alone.
 */
#include "pkg_melvane_api/api/chat_room.h"

#include "pkg_melvane_api/api/melvane.h"

MELVANE_SUB_API_SINGLETON(_ChatRoom)

MELVANE_CALL_AT(_ChatRoom, ChatRoom, Enter, "zv.chat.room.chat.room.enter")
MELVANE_CALL_AT(_ChatRoom, ChatRoom, Leave, "zv.chat.room.chat.room.leave")
MELVANE_CALL_AT(_ChatRoom, ChatRoom, Say, "zv.chat.room.chat.say")
MELVANE_CALL_AT(_ChatRoom, ChatRoom, WhoIsHere, "zv.chat.room.chat.who.is.here")
