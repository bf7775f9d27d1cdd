#pragma once

#include "pkg_melvane_api/api/call_classes.h"

class ChatRoomEnterParameters : public Parameters
{
    MELVANE_PARAMETERS(ChatRoomEnterParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
};

// The room's messages so far, each {"username", "message", "time"}.
class ChatRoomEnterResult : public Result
{
    MELVANE_RESULT(ChatRoomEnterResult)
    MELVANE_RESULT_OBJECTS(objects)
};

class ChatRoomLeaveParameters : public Parameters
{
    MELVANE_PARAMETERS(ChatRoomLeaveParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
};

class ChatRoomLeaveResult : public Result
{
    MELVANE_RESULT(ChatRoomLeaveResult)
};

// `time` is the local time of sending as "hh:mm:ss".
class ChatRoomSayParameters : public Parameters
{
    MELVANE_PARAMETERS(ChatRoomSayParameters)
    MELVANE_PARAMETER(customer)
    MELVANE_PARAMETER(user)
    MELVANE_PARAMETER(time)
    MELVANE_PARAMETER(message)
};

class ChatRoomSayResult : public Result
{
    MELVANE_RESULT(ChatRoomSayResult)
};

class ChatRoomWhoIsHereParameters : public Parameters
{
    MELVANE_PARAMETERS(ChatRoomWhoIsHereParameters)
    MELVANE_PARAMETER(customer)
};

class ChatRoomWhoIsHereResult : public Result
{
    MELVANE_RESULT(ChatRoomWhoIsHereResult)
};

class ChatRoomChatMessagePayload : public Result
{
    MELVANE_RESULT(ChatRoomChatMessagePayload)
    MELVANE_RESULT_TEXT(username)
    MELVANE_RESULT_TEXT(message)
    MELVANE_RESULT_TEXT(time)
};

class ChatRoomAreYouThereMessagePayload : public Result
{
    MELVANE_RESULT(ChatRoomAreYouThereMessagePayload)
};

class ChatRoomUserEnteredMessagePayload : public Result
{
    MELVANE_RESULT(ChatRoomUserEnteredMessagePayload)
    MELVANE_RESULT_TEXT(user)
    MELVANE_RESULT_TEXT(username)
};

class ChatRoomUserLeftMessagePayload : public Result
{
    MELVANE_RESULT(ChatRoomUserLeftMessagePayload)
    MELVANE_RESULT_TEXT(user)
    MELVANE_RESULT_TEXT(username)
};

// The customer's chat room. Every push is per customer: a handler must be removed while the same customer is
// logged in, as its address ends in the current customer id.
class _ChatRoom
{
    MELVANE_SUB_API(_ChatRoom)
    MELVANE_CALL(ChatRoom, Enter)
    MELVANE_CALL(ChatRoom, Leave)
    MELVANE_CALL(ChatRoom, Say)
    MELVANE_CALL(ChatRoom, WhoIsHere)

    MELVANE_CUSTOMER_PUSH(Chat, ChatRoomChatMessagePayload, "zv.chat.room.chat.message.")
    MELVANE_CUSTOMER_PUSH(AreYouThere, ChatRoomAreYouThereMessagePayload, "zv.chat.room.chat.are.you.there.message.")
    MELVANE_CUSTOMER_PUSH(UserEntered, ChatRoomUserEnteredMessagePayload, "zv.chat.room.chat.user.entered.message.")
    MELVANE_CUSTOMER_PUSH(UserLeft, ChatRoomUserLeftMessagePayload, "zv.chat.room.chat.user.left.message.")
};
