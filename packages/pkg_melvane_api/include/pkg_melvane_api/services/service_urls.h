#pragma once

#include <QString>
#include <QStringList>

// The pieces every HTTP service builds its URL from, read at the moment of the call.
namespace ServiceUrls {

// Configuration.restUrl of the registered configuration.
[[nodiscard]] QString baseUrl();
// The session identifier of the registered user model; empty before login.
[[nodiscard]] QString sessionId();
// A fresh version-4 UUID, so that no two URLs for the same thing are equal.
[[nodiscard]] QString cacheBreaker();
// A record id without any "#".
[[nodiscard]] QString recordId(const QString& id);
// One path segment: every character that could end or split the segment ("/", "?", "#", "%", blanks, non-ASCII
// and the other reserved ones) percent-encoded from its UTF-8 bytes; ":" and "@" stay, as paths allow them.
[[nodiscard]] QString segment(const QString& text);
// Each text as one encoded segment, joined by "/".
[[nodiscard]] QString segments(const QStringList& texts);
// The base and a relative path with one "/" between them (a base ending in "/" gives "//").
[[nodiscard]] QString withSeparator(const QString& path);
// The base with a path that begins with "/" appended directly.
[[nodiscard]] QString appended(const QString& path);

} // namespace ServiceUrls
