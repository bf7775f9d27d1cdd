#include "pkg_melvane_api/api/user_setting_storage.h"

#include "pkg_melvane_api/io/vertx_event_bus.h"

#include <QCoreApplication>
#include <QPromise>

#include <memory>

namespace UserSettingStorage {

namespace {

using Promise = std::shared_ptr<QPromise<Stored>>;

void fail(const Promise& promise, const ErrorResult& error)
{
    promise->setException(std::make_exception_ptr(error));
    promise->finish();
}

ErrorResult errorOf(const std::exception& error)
{
    return ErrorResult::fromJson(VertxEventBus::failedReply(QString::fromUtf8(error.what())));
}

// Runs ok with the result, or onError with the call's error; nothing escapes into the future machinery.
template <typename R, typename Ok, typename OnError>
void whenDone(QFuture<R> future, const Promise& promise, Ok ok, OnError onError)
{
    future.then(QCoreApplication::instance(), [promise, ok, onError](QFuture<R> done) {
        try {
            try {
                ok(done.result());
            } catch (const ErrorResult& error) {
                onError(error);
            }
        } catch (const ErrorResult& error) {
            fail(promise, error);
        } catch (const std::exception& error) {
            fail(promise, errorOf(error));
        }
    });
}

template <typename R, typename Ok> void whenDone(QFuture<R> future, const Promise& promise, Ok ok)
{
    whenDone(std::move(future), promise, ok, [promise](const ErrorResult& error) { fail(promise, error); });
}

template <typename R> void readBack(const R& reply, const Promise& promise)
{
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
        if (!setting.getString(QStringLiteral("@rid")).trimmed().isEmpty()) {
            save(setting, promise);
            return future;
        }
        UserSettingPersisterGetUserSettingByNameParameters lookup;
        lookup.user(setting.getString(QStringLiteral("user")));
        lookup.name(setting.getString(QStringLiteral("name")));
        whenDone(
            _UserSettingPersister::_singleton().GetUserSettingByName(lookup), promise,
            [promise, setting](const UserSettingPersisterGetUserSettingByNameResult& found) {
                JsonObjectV2 record = found.json();
                record.addAll(setting);
                save(record, promise);
            },
            [promise, setting](const ErrorResult& error) {
                if (error.isUnavailable())
                    create(setting, promise);
                else
                    fail(promise, error);
            });
    } catch (const std::exception& error) {
        fail(promise, errorOf(error));
    }
    return future;
}

} // namespace UserSettingStorage
