#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/mixins/zv_once_log.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

// Who is logged in, for which customer and with which user groups, with what the application adds: the theme
// follows the customer, the display names of the groups in force are kept, and two checks say whether something
// restricted to user groups or named after a user is open to the user. One instance, registered under
// ZVApiUserModel and ZVUserModel.
class ZVUserModel : public ZVApiUserModel
{
    Q_OBJECT

public:
    // Where user-group records are read: the user-groups store's cached look-ups, which never call the server.
    struct UserGroupRecords
    {
        std::function<std::optional<DatabaseObject>(const QString& id)> fetch;
        // Sorted.
        std::function<QList<DatabaseObject>()> fetchAll;
    };

    explicit ZVUserModel(QObject* parent = nullptr);

    // Until set, no user-group record is known: identifiers stay as they are and no display name is found.
    void setUserGroupRecords(UserGroupRecords records);

    // Also applies the customer's theme (the maker's theme for an empty name).
    void setCustomerName(const QString& value) override;
    // Also returns to the maker's theme, which the public desktop shows.
    void clear() override;

    [[nodiscard]] bool isValidForUserGroups(const QStringList& groups) const;
    [[nodiscard]] bool isValidForUser(const DatabaseObject& record) const;

    // The display names of the groups in force: the debug groups when some are set, else the effective groups.
    void updatePrettyUserGroups() override;

private:
    void doUpdateCustomerTheme(const QString& name);
    [[nodiscard]] QSet<QString> groupsInForce() const;

    // Permission rules are asked on every build of the app bar and drawer: their warnings are written once per
    // session and customer.
    void warnOnce(const QString& message) const;

    UserGroupRecords m_userGroupRecords;
    mutable ZVOnceLog m_warned;
};

// The logged-in customer's id and name, empty while no user model is registered.
[[nodiscard]] QString loggedInCustomerId();
[[nodiscard]] QString loggedInCustomerName();
