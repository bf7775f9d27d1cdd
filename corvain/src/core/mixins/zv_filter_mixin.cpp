/*
 * Narrows record lists by copying the passing records, in their order, into a new list.
 */
#include "core/mixins/zv_filter_mixin.h"

#include "core/models/zv_user_model.h"
#include "core/vo/record_reads.h"

#include "pkg_core_vantle/utils/service_registry.h"

QList<DatabaseObject> ZVFilterMixin::filterInactive(const QList<DatabaseObject>& records, bool showInactive)
{
    if (showInactive)
        return records;
    QList<DatabaseObject> active;
    for (const DatabaseObject& record : records) {
        if (record.isActive())
            active << record;
    }
    return active;
}

QList<DatabaseObject> ZVFilterMixin::filterIsValidForUserGroups(
    const QList<DatabaseObject>& records, const ZVUserModel* user)
{
    // The lookup may find nothing; user then stays null, and the loop still runs.
    if (!user)
        user = ServiceRegistry::find<ZVUserModel>();
    QList<DatabaseObject> valid;
    for (const DatabaseObject& record : records) {
        if (isValidForUserGroups(record, user))
            valid << record;
    }
    return valid;
}

bool ZVFilterMixin::isValidForUserGroups(const DatabaseObject& record, const ZVUserModel* user)
{
    // Groups that cannot be read let nobody in.
    const std::optional<QStringList> groups = RecordReads::userGroups(record);
    // The order matters: an unreadable group list fails first, an empty one passes before the user
    // is asked, and only a record that names groups needs a user.
    return groups && (groups->isEmpty() || (user && user->isValidForUserGroups(*groups)));
}
