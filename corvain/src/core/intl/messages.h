#pragma once

#include "core/enums/enum_names.h"

#include <QString>

// The keys of the message catalogue.
enum class Messages
{
    applicationNotFound,
    beforeUnloadMessage,
    firewallBlockedText,
};

template <> struct EnumNames<Messages>
{
    static constexpr const char* enumName = "Messages";
    static constexpr std::array<const char*, 3> names { "applicationNotFound", "beforeUnloadMessage",
        "firewallBlockedText" };
};

[[nodiscard]] QString messagesName(Messages key);

// Registers the catalogue of the locale for message lookups: "nl", "NL" and "nl_NL" take the Dutch one, every other
// name the English one. Registering again does nothing.
void initializeMessages(const QString& localeName);
[[nodiscard]] bool isMessagesLocaleRegistered(const QString& localeName);

// The catalogue text of the key for the locale, with its one argument.
[[nodiscard]] QString message(Messages key, const QString& argument, const QString& localeName);
[[nodiscard]] QString applicationNotFound(const QString& name, const QString& localeName);
[[nodiscard]] QString beforeUnloadMessage(const QString& name, const QString& localeName);
// The address shown is the socket URL up to its last "?".
[[nodiscard]] QString firewallBlockedText(const QString& error, const QString& socketUrl, const QString& localeName);
// A key of the catalogue by name: its text without argument; "?" + key + "?" for a key that is not there. An empty
// key gives "".
[[nodiscard]] QString catalogueTranslation(const QString& key, const QString& localeName);
