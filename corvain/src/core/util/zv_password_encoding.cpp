#include "core/util/zv_password_encoding.h"

#include <QByteArray>
#include <QUrl>

std::optional<QString> ZVPasswordEncoding::encode(const QString& typed)
{
    if (typed.trimmed().isEmpty())
        return std::nullopt;
    // toPercentEncoding keeps letters, digits and "-._~"; RFC 2396 also leaves "!*'()" unescaped.
    const QByteArray escaped = QUrl::toPercentEncoding(typed, QByteArrayLiteral("!*'()"));
    return QString::fromLatin1(escaped.toBase64());
}
