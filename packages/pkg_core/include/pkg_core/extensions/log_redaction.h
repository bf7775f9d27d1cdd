#pragma once

#include <QString>
#include <QStringView>

// Text fit for a log line: the values of "password" and "sessionId" keys (quoted or bare, "key": value or
// key=value, also where the text is cut off or malformed) become "***", and text longer than maxLength characters
// is cut to maxLength followed by "…". A negative maxLength keeps the whole text.
[[nodiscard]] QString redactForLog(QStringView text, qsizetype maxLength = 200);

// text with every occurrence of secret (a session id, say) replaced by "***"; an empty secret changes nothing.
[[nodiscard]] QString redactSecret(const QString& text, const QString& secret);
