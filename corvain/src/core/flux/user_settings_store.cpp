/*
 * Lists "UserSetting" records per user, with the user's id as the parent they are stored under. A
 * fetch asks the server for one user's setting ids and passes that user's id on to fetchKept;
 * fetchAllImmutable later reads the cached records back under the same id.
 */
#include "core/flux/user_settings_store.h"

#include "core/flux/session_ids.h"
#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/user_setting_persister.h"

Q_LOGGING_CATEGORY(lcUserSettingsStore, "UserSettingsStore")

UserSettingsStore::UserSettingsStore(RecordStore* recordStore, QObject* parent)
    : EntityStore(recordStore, QStringLiteral("UserSetting"), QStringLiteral("UserSettingPersister"),
        &lcUserSettingsStore, parent)
{
    actions.fetch.listenAsync([this](const std::optional<DatabaseObject>& user) { return _doFetch(user); });
    ZVFluxStoreTriggerExtension::triggerOnActionV2(this, actions.clear, [this] { doClear(); });
    followRecordStore();
}

std::optional<QString> UserSettingsStore::listedParentId(const std::optional<DatabaseObject>& user) const
{
    // Never nullopt: a missing id becomes the empty string, which stands for a known parent of "no
    // user" and not for an unknown one.
    return ridOf(user).value_or(QString());
}

QList<DatabaseObject> UserSettingsStore::fetchAllImmutable(const std::optional<DatabaseObject>& user) const
{
    QList<DatabaseObject> records;
    const QString userId = user ? user->recordId() : SessionIds::userId();
    for (const QString& id : recordStore()->fetchAll(klass(), userId)) {
        // An id whose record cannot be fetched is left out, so the list can be shorter than the
        // ids.
        if (std::optional<DatabaseObject> record = fetchImmutable(id))
            records.append(*record);
    }
    sortRecords(records);
    return records;
}

QFuture<void> UserSettingsStore::_doFetch(const std::optional<DatabaseObject>& user)
{
    // The settings of each user fetched are read again under that user.
    const QString userId = user ? user->recordId() : SessionIds::userId();
    // The id is captured by value, so a repeated read stays with the user of the original request
    // even if the session user has changed. The empty second argument means no completion
    // function.
    return fetchKept(
        [userId] {
            UserSettingPersisterGetUserSettingIdsParameters parameters;
            parameters.user(userId);
            return Melvane::_singleton()
                .UserSettingPersister()
                .GetUserSettingIds(parameters)
                .then(QtFuture::Launch::Sync,
                    [](const UserSettingPersisterGetUserSettingIdsResult& result) { return result.ids(); });
        },
        {}, userId);
}
