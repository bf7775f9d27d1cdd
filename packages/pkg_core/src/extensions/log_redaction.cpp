#include "pkg_core/extensions/log_redaction.h"

#include <QRegularExpression>

namespace {

const QRegularExpression& secretPattern()
{
    // The key, bare or in quotes (also escaped ones, for JSON inside JSON text); then a quoted value, which may
    // run to the end of the text, or a bare one.
    static const QRegularExpression pattern(QStringLiteral(R"((\\?"?)(password|sessionId)\1(\s*[:=]\s*))"
                                                           R"((\\"(?:[^\\]|\\[^"])*(?:\\"|\\?$))"
                                                           R"(|"(?:[^"\\]|\\.)*(?:"|\\?$)|[^\s,;&}\]"]+))"),
        QRegularExpression::CaseInsensitiveOption);
    return pattern;
}

} // namespace

QString redactForLog(QStringView text, qsizetype maxLength)
{
    bool cut = false;
    if (maxLength >= 0 && text.size() > maxLength) {
        qsizetype length = maxLength;
        // Keep a surrogate pair whole or not at all.
        if (length > 0 && text.at(length - 1).isHighSurrogate())
            --length;
        text = text.first(length);
        cut = true;
    }
    QString result;
    result.reserve(text.size() + 2);
    qsizetype done = 0;
    QRegularExpressionMatchIterator matches = secretPattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QStringView secret = match.capturedView(4);
        result += text.sliced(done, match.capturedStart(4) - done);
        if (secret.startsWith(QLatin1StringView("\\\"")))
            result += QLatin1StringView("\\\"***\\\"");
        else if (secret.startsWith(QLatin1Char('"')))
            result += QLatin1StringView("\"***\"");
        else
            result += QLatin1StringView("***");
        done = match.capturedEnd(4);
    }
    result += text.sliced(done);
    if (cut)
        result += QChar(0x2026);
    return result;
}

QString redactSecret(const QString& text, const QString& secret)
{
    QString safe = text;
    if (!secret.isEmpty())
        safe.replace(secret, QStringLiteral("***"));
    return safe;
}
