/*
 * Registers and removes push handlers for entities created, changed or deleted, and for talk-back
 * messages. An address starts with a fixed prefix and may end in a suffix, which subChannel
 * derives from the class and entity, or talkBackSuffix from a channel name. Removing a handler
 * works out the address anew, so it needs the same arguments as registering did.
 */
#include "pkg_melvane_api/api/entity.h"

namespace {

// Each prefix ends with a dot, while a suffix brings its own leading dot.
const QString createdAddress = QStringLiteral("zv.entity.created.");
const QString changedAddress = QStringLiteral("zv.entity.changed.");
const QString deletedAddress = QStringLiteral("zv.entity.deleted.");
const QString talkBackAddress = QStringLiteral("zv.entity.talk.back.");

// An empty channel gives no suffix at all, not a lone dot; "news" gives ".news".
QString talkBackSuffix(const QString& channel)
{
    return channel.isEmpty() ? QString() : QLatin1Char('.') + channel;
}

} // namespace

MELVANE_SUB_API_SINGLETON(_Entity)

QString _Entity::subChannel(
    const QString& managedClass, const std::optional<JsonObjectV2>& entity, const QString& channel)
{
    // These classes are told apart by record, not by channel, which is ignored for them.
    if (managedClass == QLatin1String("File") || managedClass == QLatin1String("Folder")
        || managedClass == QLatin1String("ShopCartItem")) {
        const QString rid = entity ? entity->getString(QStringLiteral("@rid")) : QString();
        // An @rid of "#12:5" gives ".#12:5". Without an entity, or with a blank @rid, the suffix
        // is empty and the address is not narrowed to one record.
        return rid.trimmed().isEmpty() ? QString() : QLatin1Char('.') + rid;
    }
    return channel.isEmpty() ? QString() : QLatin1Char('.') + channel;
}

VertxHandler _Entity::OnCreated(
    VertxHandler handler, const std::optional<JsonObjectV2>& entity, const QString& managedClass)
{
    return MelvanePush::onCustomer<EntityCreatedMessagePayload>(
        createdAddress, subChannel(managedClass, entity), std::move(handler));
}

VertxHandler _Entity::OnChanged(
    VertxHandler handler, const std::optional<JsonObjectV2>& entity, const QString& managedClass)
{
    return MelvanePush::onCustomer<EntityChangedMessagePayload>(
        changedAddress, subChannel(managedClass, entity), std::move(handler));
}

VertxHandler _Entity::OnDeleted(
    VertxHandler handler, const std::optional<JsonObjectV2>& entity, const QString& managedClass)
{
    return MelvanePush::onCustomer<EntityDeletedMessagePayload>(
        deletedAddress, subChannel(managedClass, entity), std::move(handler));
}

// For a File, Folder or ShopCartItem the entity must have the @rid it had when registering, or a
// different address comes out.
void _Entity::UnregisterOnCreated(
    const VertxHandler& handler, const std::optional<JsonObjectV2>& entity, const QString& managedClass)
{
    MelvanePush::offCustomer(createdAddress, subChannel(managedClass, entity), handler);
}

void _Entity::UnregisterOnChanged(
    const VertxHandler& handler, const std::optional<JsonObjectV2>& entity, const QString& managedClass)
{
    MelvanePush::offCustomer(changedAddress, subChannel(managedClass, entity), handler);
}

void _Entity::UnregisterOnDeleted(
    const VertxHandler& handler, const std::optional<JsonObjectV2>& entity, const QString& managedClass)
{
    MelvanePush::offCustomer(deletedAddress, subChannel(managedClass, entity), handler);
}

VertxHandler _Entity::OnTalkBack(VertxHandler handler, const QString& channel)
{
    return MelvanePush::onCustomer<EntityTalkBackMessagePayload>(
        talkBackAddress, talkBackSuffix(channel), std::move(handler));
}

// The channel must be the one given to OnTalkBack, as it is part of the address.
void _Entity::UnregisterOnTalkBack(const VertxHandler& handler, const QString& channel)
{
    MelvanePush::offCustomer(talkBackAddress, talkBackSuffix(channel), handler);
}
