#pragma once

#include <QString>

class TestServer;

// Login passwords as the server keeps them: only a salted digest, "sha256$" + salt + "$" + digest, both in hex.
namespace PasswordDigest {

[[nodiscard]] QString of(const QString& password);
[[nodiscard]] bool matches(const QString& digest, const QString& password);
// Whether a login of the user with the password would succeed.
[[nodiscard]] bool acceptsLogin(const TestServer& server, const QString& userName, const QString& password);

} // namespace PasswordDigest
