#pragma once

#include "handlers.h"

// User records and the login accounts they stand for.
namespace TestServerHandlers {

// The clear text of a password as the clients send it: Base64 of its percent-encoded UTF-8 form; nothing when the
// text is not in that form.
[[nodiscard]] std::optional<QString> decodedPassword(const QString& encoded);

// A user create or save that may carry "password": the record is stored without it, and the decoded password
// becomes the account's login password (a new user's account is named by the record's "name"). A password that is
// not encoded refuses the call.
[[nodiscard]] TestServer::Handler withLoginPassword(TestServer& server, TestServer::Handler handler);

// A user save: an administrator's, or a session's own record with its "userGroups", "active" and "customer" as
// stored.
[[nodiscard]] TestServer::Handler userSave(TestServer& server, TestServer::Handler save);

} // namespace TestServerHandlers
