/*
 * Writes a user setting, as an update or a new record, and gives back what the server then holds.
 * write() looks up a setting without a record id by user and name and goes on to save() or
 * create(); both lead to readBack(), which fetches the record by id and completes the future. One
 * shared promise travels through the callbacks, which keep it alive until the last step.
 */
#include "pkg_melvane_api/api/user_setting_storage.h"
#include "pkg_core/extensions/guarded_future.h"

#include "pkg_melvane_api/api/sub_api.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QCoreApplication>
#include <QPromise>

#include <memory>

namespace UserSettingStorage {

namespace {

using Promise = std::shared_ptr<QPromise<Stored>>;

// finish() is needed after the exception, since continuations run only once the future has
// finished.
void fail(const Promise& promise, const ErrorResult& error)
{
    promise->setException(std::make_exception_ptr(error));
    promise->finish();
}

// Gives a plain exception the shape of a failed reply, so that callers of write() get an
// ErrorResult either way.
ErrorResult errorOf(const std::exception& error)
{
    return ErrorResult::fromJson(VertxEventBus::failedReply(QString::fromUtf8(error.what())));
}

// Runs ok with the result, or fails the write with the call's error; nothing escapes into the future machinery.
template <typename R, typename Ok> void whenDone(QFuture<R> future, const Promise& promise, Ok ok)
{
    guarded(QCoreApplication::instance(), std::move(future)).then([promise, ok](QFuture<R> done) {
        try {
            // result() rethrows the call's error. An error thrown by ok while it starts the next
            // step is caught here too.
            ok(done.result());
        } catch (const ErrorResult& error) {
            fail(promise, error);
        } catch (const std::exception& error) {
            fail(promise, errorOf(error));
        }
    });
}

// R is the reply of Save or Create; both give the name and, in userSetting(), the id to read by.
template <typename R> void readBack(const R& reply, const Promise& promise)
{
    // Copied now, as the reply no longer exists when the record arrives.
    const QString name = reply.name();
    UserSettingPersisterGetUserSettingByIdParameters parameters;
    parameters.userSetting(reply.userSetting());
    whenDone(_UserSettingPersister::_singleton().GetUserSettingById(parameters), promise,
        [promise, name](const UserSettingPersisterGetUserSettingByIdResult& record) {
            promise->addResult(Stored { name, record });
            promise->finish();
        });
}

void save(const JsonObjectV2& record, const Promise& promise)
{
    whenDone(_UserSettingPersister::_singleton().Save(UserSettingPersisterSaveParameters::fromJson(record)), promise,
        [promise](const UserSettingPersisterSaveResult& reply) { readBack(reply, promise); });
}

void create(const JsonObjectV2& setting, const Promise& promise)
{
    whenDone(_UserSettingPersister::_singleton().Create(UserSettingPersisterCreateParameters::fromJson(setting)),
        promise, [promise](const UserSettingPersisterCreateResult& reply) { readBack(reply, promise); });
}

} // namespace

QFuture<Stored> write(const JsonObjectV2& setting)
{
    auto promise = std::make_shared<QPromise<Stored>>();
    promise->start();
    QFuture<Stored> future = promise->future();
    try {
        // A setting with a record id is saved without a lookup; a blank id counts as none.
        if (!setting.getString(QStringLiteral("@rid")).trimmed().isEmpty()) {
            save(setting, promise);
            return future;
        }
        UserSettingPersisterGetUserSettingByNameParameters lookup;
        lookup.user(setting.getString(QStringLiteral("user")));
        lookup.name(setting.getString(QStringLiteral("name")));
        // Only "unavailable" means that there is no such setting yet; any other failure fails the write.
        whenDone(absentWhenUnavailable(_UserSettingPersister::_singleton().GetUserSettingByName(lookup)), promise,
            [promise, setting](const std::optional<UserSettingPersisterGetUserSettingByNameResult>& found) {
                if (!found) {
                    create(setting, promise);
                    return;
                }
                // The new values go over the stored record, so fields missing from setting
                // survive: {"a":1,"b":2} with {"b":3} saves {"a":1,"b":3}.
                JsonObjectV2 record = found->json();
                record.addAll(setting);
                save(record, promise);
            });
    } catch (const std::exception& error) {
        // An error before the first call is under way also reaches the caller through the future.
        fail(promise, errorOf(error));
    }
    return future;
}

} // namespace UserSettingStorage
