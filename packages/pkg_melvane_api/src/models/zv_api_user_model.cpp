#include "pkg_melvane_api/models/zv_api_user_model.h"

#include "pkg_core/extensions/string_extension.h"

#include <QStringList>

namespace {

QString printSet(const QSet<QString>& set)
{
    return QLatin1Char('{') + QStringList(set.cbegin(), set.cend()).join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

ZVApiUserModel::ZVApiUserModel(QObject* parent)
    : QObject(parent)
{ }

void ZVApiUserModel::setText(QString& field, const QString& value)
{
    field = value;
    Q_EMIT changed();
}

void ZVApiUserModel::setGroups(QSet<QString>& field, const QSet<QString>& value)
{
    field = value;
    updatePrettyUserGroups();
    Q_EMIT changed();
}

void ZVApiUserModel::setUserId(const QString& value)
{
    setText(m_userId, value);
}

void ZVApiUserModel::setUserName(const QString& value)
{
    setText(m_userName, value);
}

void ZVApiUserModel::setCustomerId(const QString& value)
{
    setText(m_customerId, value);
}

void ZVApiUserModel::setCustomerName(const QString& value)
{
    setText(m_customerName, value);
}

void ZVApiUserModel::setRealCustomerId(const QString& value)
{
    setText(m_realCustomerId, value);
}

void ZVApiUserModel::setRealCustomerName(const QString& value)
{
    setText(m_realCustomerName, value);
}

void ZVApiUserModel::setSessionId(const QString& value)
{
    setText(m_sessionId, value);
}

void ZVApiUserModel::setVersion(int value)
{
    m_version = value;
    Q_EMIT changed();
}

void ZVApiUserModel::setUserGroups(const QSet<QString>& value)
{
    setGroups(m_userGroups, value);
}

void ZVApiUserModel::setCustomerUserGroups(const QSet<QString>& value)
{
    setGroups(m_customerUserGroups, value);
}

void ZVApiUserModel::setEffectiveUserGroups(const QSet<QString>& value)
{
    setGroups(m_effectiveUserGroups, value);
}

void ZVApiUserModel::setDebugUserGroups(const QSet<QString>& value)
{
    setGroups(m_debugUserGroups, value);
}

bool ZVApiUserModel::isEmpty() const
{
    return StringExtension::isBlank(m_userId);
}

bool ZVApiUserModel::isRootUser() const
{
    return m_customerName == QLatin1String(rootCustomerName) || m_realCustomerName == QLatin1String(rootCustomerName);
}

bool ZVApiUserModel::isOnRootScaffold() const
{
    return m_customerName == QLatin1String(rootCustomerName);
}

void ZVApiUserModel::clear()
{
    m_version = 0;
    m_userName.clear();
    m_userId.clear();
    m_customerId.clear();
    m_customerName.clear();
    m_realCustomerId.clear();
    m_realCustomerName.clear();
    m_userGroups.clear();
    m_customerUserGroups.clear();
    m_effectiveUserGroups.clear();
    m_prettyUserGroups.clear();
    m_debugUserGroups.clear();
    Q_EMIT changed();
}

QString ZVApiUserModel::toString() const
{
    const QStringList items { QStringLiteral("version=") + QString::number(m_version),
        QStringLiteral("userName=") + m_userName, QStringLiteral("userId=") + m_userId,
        QStringLiteral("customerId=") + m_customerId, QStringLiteral("customerName=") + m_customerName,
        QStringLiteral("realCustomerId=") + m_realCustomerId, QStringLiteral("realCustomerName=") + m_realCustomerName,
        QStringLiteral("userGroups=") + printSet(m_userGroups),
        QStringLiteral("effectiveUserGroups=") + printSet(m_effectiveUserGroups),
        QStringLiteral("prettyUserGroups=") + printSet(m_prettyUserGroups) };
    return QStringLiteral("<ZVApiUserModel(") + items.join(QStringLiteral(",\n")) + QLatin1Char(')');
}
