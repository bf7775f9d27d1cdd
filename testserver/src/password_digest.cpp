/*
 * Makes and checks salted SHA-256 digests written as "sha256$salt$digest", both parts in hex; a
 * login is accepted when the named user exists and the password reproduces the stored text.
 */
#include "testserver/password_digest.h"

#include "testserver/test_server.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <QStringList>

namespace {

QString digestWith(const QString& password, const QByteArray& salt)
{
    // The salt goes before the password; stored digests match only while this order stays.
    const QByteArray digest = QCryptographicHash::hash(QByteArray(salt + password.toUtf8()), QCryptographicHash::Sha256);
    return QStringLiteral("sha256$") + QString::fromLatin1(salt.toHex()) + QLatin1Char('$') + QString::fromLatin1(digest.toHex());
}

} // namespace

QString PasswordDigest::of(const QString& password)
{
    QByteArray salt(16, Qt::Uninitialized);
    for (char& byte : salt)
        byte = char(QRandomGenerator::global()->bounded(256));
    return digestWith(password, salt);
}

bool PasswordDigest::matches(const QString& digest, const QString& password)
{
    const QStringList parts = digest.split(QLatin1Char('$'));
    // The salt is taken from the stored text and the whole text rebuilt, so the prefix must agree
    // too.
    return parts.size() == 3 && digestWith(password, QByteArray::fromHex(parts.at(1).toLatin1())) == digest;
}

bool PasswordDigest::acceptsLogin(const TestServer& server, const QString& userName, const QString& password)
{
    const TestUser* user = server.findUserByName(userName);
    return user && matches(user->password, password);
}
