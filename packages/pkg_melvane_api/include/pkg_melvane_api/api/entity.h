#pragma once

#include "pkg_melvane_api/api/sub_api.h"

#include <optional>

class EntityCreatedMessagePayload : public Result
{
    MELVANE_RESULT(EntityCreatedMessagePayload)
    MELVANE_RESULT_TEXT(id)
    MELVANE_RESULT_TEXT(klass)
    MELVANE_RESULT_TEXT(parentId)
};

class EntityChangedMessagePayload : public Result
{
    MELVANE_RESULT(EntityChangedMessagePayload)
    MELVANE_RESULT_TEXT(id)
    MELVANE_RESULT_TEXT(klass)
    MELVANE_RESULT_TEXT(parentId)
};

class EntityDeletedMessagePayload : public Result
{
    MELVANE_RESULT(EntityDeletedMessagePayload)
    MELVANE_RESULT_TEXT(id)
};

class EntityTalkBackMessagePayload : public Result
{
    MELVANE_RESULT(EntityTalkBackMessagePayload)
    MELVANE_RESULT_TEXT(message)
};

// The server's notices that records were created, changed or deleted, per customer or service-wide, and the
// progress texts of long jobs.
class _Entity
{
    MELVANE_SUB_API(_Entity)

    // The per-customer notices of a managed class; File, Folder and ShopCartItem narrow them to one record.
    VertxHandler OnCreated(VertxHandler handler, const std::optional<JsonObjectV2>& entity = std::nullopt,
        const QString& managedClass = {});
    VertxHandler OnChanged(VertxHandler handler, const std::optional<JsonObjectV2>& entity = std::nullopt,
        const QString& managedClass = {});
    VertxHandler OnDeleted(VertxHandler handler, const std::optional<JsonObjectV2>& entity = std::nullopt,
        const QString& managedClass = {});
    void UnregisterOnCreated(const VertxHandler& handler, const std::optional<JsonObjectV2>& entity = std::nullopt,
        const QString& managedClass = {});
    void UnregisterOnChanged(const VertxHandler& handler, const std::optional<JsonObjectV2>& entity = std::nullopt,
        const QString& managedClass = {});
    void UnregisterOnDeleted(const VertxHandler& handler, const std::optional<JsonObjectV2>& entity = std::nullopt,
        const QString& managedClass = {});

    MELVANE_PUSH(PublicCreated, EntityCreatedMessagePayload, "zv.entity.created")
    MELVANE_PUSH(PublicChanged, EntityChangedMessagePayload, "zv.entity.changed")
    MELVANE_PUSH(PublicDeleted, EntityDeletedMessagePayload, "zv.entity.deleted")

    // A talk-back address the caller also passed to a server call; without one, the plain per-customer address.
    VertxHandler OnTalkBack(VertxHandler handler, const QString& channel = {});
    void UnregisterOnTalkBack(const VertxHandler& handler, const QString& channel = {});

    // "." + the record's "@rid" for File, Folder and ShopCartItem with a record; "." + channel for the other
    // classes with a channel; otherwise nothing.
    [[nodiscard]] static QString subChannel(const QString& managedClass,
        const std::optional<JsonObjectV2>& entity = std::nullopt, const QString& channel = {});
};
