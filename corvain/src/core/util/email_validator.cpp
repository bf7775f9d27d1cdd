#include "core/util/email_validator.h"

#include <QHostAddress>
#include <QRegularExpression>

namespace {

bool isAtomText(const QString& text)
{
    static const QRegularExpression atoms(
        QStringLiteral(R"(^[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+(\.[A-Za-z0-9!#$%&'*+/=?^_`{|}~-]+)*$)"));
    return atoms.match(text).hasMatch();
}

bool isQuotedText(const QString& text)
{
    static const QRegularExpression quoted(QStringLiteral(R"(^"([^"\\\r\n]|\\.)*"$)"));
    return quoted.match(text).hasMatch();
}

bool isDomain(const QString& text)
{
    if (text.startsWith(u'[') && text.endsWith(u']')) {
        QString literal = text.mid(1, text.size() - 2);
        if (literal.startsWith(QLatin1String("IPv6:"), Qt::CaseInsensitive))
            literal = literal.mid(5);
        QHostAddress address;
        return address.setAddress(literal);
    }
    if (text.size() > 255)
        return false;
    static const QRegularExpression label(QStringLiteral(R"(^[A-Za-z0-9]([A-Za-z0-9-]{0,61}[A-Za-z0-9])?$)"));
    const QStringList labels = text.split(u'.');
    if (labels.size() < 2)
        return false;
    for (const QString& part : labels) {
        if (!label.match(part).hasMatch())
            return false;
    }
    // A top-level label is never only digits.
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    return !digits.match(labels.last()).hasMatch();
}

} // namespace

bool EmailValidator::validate(const QString& email)
{
    const qsizetype at = email.lastIndexOf(u'@');
    if (at <= 0 || at == email.size() - 1)
        return false;
    const QString local = email.left(at);
    const QString domain = email.mid(at + 1);
    if (local.size() > 64)
        return false;
    return (isAtomText(local) || isQuotedText(local)) && isDomain(domain);
}
