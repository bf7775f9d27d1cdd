/*
 * Holds the application's side of the login state: keeps the theme in step with the customer,
 * answers whether something restricted to groups or named after a user is open, and works out
 * group display names. setCustomerName and clear both go through doUpdateCustomerTheme and reset
 * the memory of warnings already written. The group check and the display names both rest on
 * groupsInForce, so debug groups replace the effective ones in either. Group records come through
 * the functions given to setUserGroupRecords, each tested before it is called.
 */
#include "core/models/zv_user_model.h"

#include "pkg_core/extensions/string_extension.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_themes/model/zv_theme_model.h"

#include <QLoggingCategory>

#include <algorithm>

Q_LOGGING_CATEGORY(lcZVUserModel, "ZVUserModel")

namespace {

// Sorted, so that log lines read the same on every run.
QString printSet(const QSet<QString>& set)
{
    QStringList entries(set.cbegin(), set.cend());
    std::sort(entries.begin(), entries.end());
    return QLatin1Char('{') + entries.join(QStringLiteral(", ")) + QLatin1Char('}');
}

} // namespace

ZVUserModel::ZVUserModel(QObject* parent)
    : ZVApiUserModel(parent)
{ }

void ZVUserModel::setUserGroupRecords(UserGroupRecords records)
{
    m_userGroupRecords = std::move(records);
}

void ZVUserModel::setCustomerName(const QString& value)
{
    // The base runs first, as the theme below is chosen from customerName(), not from the
    // argument.
    ZVApiUserModel::setCustomerName(value);
    m_warned.forget();
    doUpdateCustomerTheme(customerName());
}

void ZVUserModel::clear()
{
    // The theme first, so that the public desktop the listeners build draws in it from the start.
    doUpdateCustomerTheme(QString());
    m_warned.forget();
    ZVApiUserModel::clear();
}

void ZVUserModel::doUpdateCustomerTheme(const QString& name)
{
    auto* themeModel = ServiceRegistry::find<ZVThemeModel>();
    if (!themeModel) {
        qCDebug(lcZVUserModel) << "No theme model to apply the customer's theme to";
        return;
    }
    themeModel->setTheme(name.isEmpty() ? ZVTheme::Morvelt : ZVThemeHelper::forCustomer(name));
}

QSet<QString> ZVUserModel::groupsInForce() const
{
    return debugUserGroups().isEmpty() ? effectiveUserGroups() : debugUserGroups();
}

bool ZVUserModel::isValidForUserGroups(const QStringList& groups) const
{
    // Debug groups switch off the shortcut for root users, so that root too is checked against
    // them.
    const bool debugging = !debugUserGroups().isEmpty();
    if ((isRootUser() || groups.isEmpty()) && !debugging)
        return true;

    QSet<QString> asked;
    for (const QString& entry : groups) {
        QString group = entry.trimmed();
        // An identifier gives way to its record's value; an inactive record yields blank text and
        // drops out, and an identifier without a record stays as it is.
        if (DatabaseObject::isRecordId(group) && m_userGroupRecords.fetch) {
            if (const std::optional<DatabaseObject> record = m_userGroupRecords.fetch(group))
                group = record->isActive() ? record->getString(QStringLiteral("value")) : QString();
        }
        if (!StringExtension::isBlank(group))
            asked.insert(group);
    }
    if (asked.isEmpty())
        return true;

    // intersect changes the set it is called on, hence the copy. Asked {a, b} with customer groups
    // {b, c} gives {b}: a no longer counts, and the answer hangs on b being in force.
    const QSet<QString> defined = QSet<QString>(asked).intersect(customerUserGroups());
    if (!debugging) {
        if (defined.isEmpty()) {
            warnOnce(QStringLiteral("Undefined user-groups: ") + printSet(QSet<QString>(asked).subtract(defined)));
            return false;
        }
        const bool meet = defined.intersects(effectiveUserGroups());
        warnOnce(QStringLiteral("NORMAL: ") + printSet(defined) + QStringLiteral(" contains ")
            + printSet(effectiveUserGroups()) + QStringLiteral(": ")
            + (meet ? QStringLiteral("true") : QStringLiteral("false")));
    }
    return defined.intersects(groupsInForce());
}

void ZVUserModel::warnOnce(const QString& message) const
{
    // The text itself is the key, so a changed set of groups makes a new message.
    if (m_warned.isFirst(message))
        qCWarning(lcZVUserModel).noquote() << message;
}

bool ZVUserModel::isValidForUser(const DatabaseObject& record) const
{
    if (isRootUser())
        return true;
    if (StringExtension::isBlank(userId()))
        return false;
    // A name that starts with '#' and holds a ':' is tied to a user and must begin with the user's
    // id; other names are open.
    const QString name = record.name();
    if (name.startsWith(QLatin1Char('#')) && name.contains(QLatin1Char(':')))
        return name.startsWith(userId());
    return true;
}

void ZVUserModel::updatePrettyUserGroups()
{
    QSet<QString> pretty;
    // Without fetchAll the empty set is still passed on, in place of the names found before.
    if (m_userGroupRecords.fetchAll) {
        const QSet<QString> inForce = groupsInForce();
        for (const DatabaseObject& group : m_userGroupRecords.fetchAll()) {
            if (inForce.contains(group.getString(QStringLiteral("value"))))
                pretty.insert(group.getString(QStringLiteral("name"), QStringLiteral("--")));
        }
    }
    setPrettyUserGroups(pretty);
}

QString loggedInCustomerId()
{
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerId() : QString();
}

QString loggedInCustomerName()
{
    const auto* user = ServiceRegistry::find<ZVApiUserModel>();
    return user ? user->customerName() : QString();
}
