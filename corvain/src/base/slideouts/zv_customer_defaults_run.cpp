/*
 * Sets up a customer on the server in three stages: its definitions, its user groups, then the
 * customer record itself with the definition ids and the form values. A stage starts only after
 * the one before has fully succeeded, and a failed stage ends the run. Two lists gather the names
 * created, and names in them at the start are skipped, so a run given the names of an earlier one
 * creates just the rest. The object deletes itself at the end, so it must live on the heap and run
 * once.
 */
#include "base/slideouts/zv_customer_defaults_run.h"

#include "base/slideouts/zv_customer_defaults.h"
#include "core/flux/record_store.h"
#include "core/mixins/zv_error_handling_mixin.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/user_group_persister.h"

#include <QCoreApplication>
#include <QMetaMethod>
#include <QPromise>

#include <memory>

namespace {

// Drops the result but keeps the outcome: a failed call skips the empty lambda, and its exception
// passes into the returned future.
template <typename R> QFuture<void> customerDefaultsRunAsVoid(QFuture<R> call)
{
    return call.then(QtFuture::Launch::Sync, [](const R&) {});
}

// Sends every record at once; the future ends once all have answered, failing with the first failure. The names of
// those that were created are added to created as their answers come.
QFuture<void> createAll(QObject* context, const QList<JsonObjectV2>& records,
    const std::function<QFuture<void>(const JsonObjectV2&)>& create, QStringList* created)
{
    // Outlives createAll, which returns before the answers are in; each continuation holds a share
    // of it. Nothing here is locked, so the answers must be handled on one thread.
    struct Round
    {
        QPromise<void> promise;
        qsizetype pending = 0;
        std::exception_ptr firstError;
    };
    auto round = std::make_shared<Round>();
    round->promise.start();
    // Set to the full number before the first send, so an early answer cannot bring the count to
    // zero too soon. With three records of which one fails it goes 3, 2, 1, 0; two names are added
    // and the future then fails with that error.
    round->pending = records.size();
    const auto settle = [round] {
        if (--round->pending > 0)
            return;
        if (round->firstError)
            round->promise.setException(round->firstError);
        round->promise.finish();
    };
    // Without records no answer would ever call settle, and the next stage would wait forever.
    // This happens when all defaults were created before.
    if (records.isEmpty())
        round->promise.finish();
    for (const JsonObjectV2& record : records) {
        const QString name = record.getString(QStringLiteral("name"));
        guarded(context, create(record)).then([round, settle, name, created](QFuture<void> done) {
            try {
                // The call has already ended here, so this does not block; it rethrows a failure,
                // which keeps the name out of created.
                done.waitForFinished();
                created->append(name);
            } catch (...) {
                if (!round->firstError)
                    round->firstError = std::current_exception();
            }
            settle();
        });
    }
    return round->promise.future();
}

// The defaults not yet created, each for the customer.
QList<JsonObjectV2> missingDefaults(
    const QList<JsonObjectV2>& defaults, const QStringList& created, const QString& customer)
{
    QList<JsonObjectV2> records;
    for (JsonObjectV2 record : defaults) {
        // With "name" and "active" created before, 13 of the 15 definitions are left.
        if (created.contains(record.getString(QStringLiteral("name"))))
            continue;
        record.put(QStringLiteral("customer"), customer);
        records << record;
    }
    return records;
}

} // namespace

// The lists are read from m_start because start has been moved from, so m_start must be declared
// before them. The application as parent keeps the run independent of the life of its starter.
ZVCustomerDefaultsRun::ZVCustomerDefaultsRun(Start start)
    : QObject(QCoreApplication::instance())
    , m_start(std::move(start))
    , m_createdDefinitions(m_start.createdDefinitions)
    , m_createdGroups(m_start.createdGroups)
{ }

void ZVCustomerDefaultsRun::run()
{
    createDefinitions();
}

void ZVCustomerDefaultsRun::createDefinitions()
{
    const auto create = [](const JsonObjectV2& record) {
        return customerDefaultsRunAsVoid(Melvane::_singleton().MetadataDefinitionPersister().Create(
            MetadataDefinitionPersisterCreateParameters::fromJson(record)));
    };
    // The list goes in by address, so names created before a failure stay in it. Standing after
    // then, onFailed also receives an exception thrown by createGroups itself.
    guarded(this,
        createAll(this,
            missingDefaults(ZVCustomerDefaults::metadataDefinitions(), m_createdDefinitions, m_start.customerId),
            create, &m_createdDefinitions))
        .then([this] { createGroups(); })
        .onFailed([this] { end(std::current_exception()); });
}

void ZVCustomerDefaultsRun::createGroups()
{
    const auto create = [](const JsonObjectV2& record) {
        return customerDefaultsRunAsVoid(
            Melvane::_singleton().UserGroupPersister().Create(UserGroupPersisterCreateParameters::fromJson(record)));
    };
    guarded(this,
        createAll(this, missingDefaults(ZVCustomerDefaults::userGroups(), m_createdGroups, m_start.customerId), create,
            &m_createdGroups))
        .then([this] { completeCustomer(); })
        .onFailed([this] { end(std::current_exception()); });
}

void ZVCustomerDefaultsRun::completeCustomer()
{
    const QString customer = m_start.customerId;
    guarded(this, m_start.persister.getById(customer))
        .then([this, customer](const JsonObjectV2& answer) {
            auto stored = std::make_shared<DatabaseObject>(DatabaseObject::fromMap(answer));
            MetadataDefinitionPersisterGetMetadataDefinitionsParameters query;
            query.customer(customer);
            // This chain is not returned to the outer one, whose onFailed would not see its
            // failure. Each nested request therefore has its own; without it the run would never
            // end.
            guarded(this, Melvane::_singleton().MetadataDefinitionPersister().GetMetadataDefinitions(query))
                .then([this, stored, customer](const MetadataDefinitionPersisterGetMetadataDefinitionsResult& all) {
                    // Asking for the customer's definitions, instead of keeping ids from the
                    // create answers, also finds those created before this run.
                    QStringList ids;
                    for (const JsonObjectV2& definition : all.objects()) {
                        if (ZVCustomerDefaults::isCustomerField(definition.getString(QStringLiteral("name"))))
                            ids << definition.getString(QStringLiteral("@rid"));
                    }
                    stored->setMetadataDefinitions(ids);
                    // Form values go in last and so replace stored values of the same name. The
                    // password is left out of this save.
                    for (const QString& field : m_start.formValues.keys()) {
                        if (field != QLatin1String("password"))
                            stored->put(field, m_start.formValues[field]);
                    }
                    guarded(this, m_start.persister.save(stored->toJson()))
                        .then([this, customer] {
                            // The customer's own announcements go to its own address, which this client does not
                            // follow: the cached copy is brought up to date here.
                            if (auto* records = ServiceRegistry::find<RecordStore>())
                                (void)records->actions.update.call(customer);
                            end({});
                        })
                        .onFailed([this] { end(std::current_exception()); });
                })
                .onFailed([this] { end(std::current_exception()); });
        })
        .onFailed([this] { end(std::current_exception()); });
}

// A null error means success. A failure that nobody is connected to is reported here, so it does
// not get lost. deleteLater is needed because the run's own continuations call this and are still
// executing.
void ZVCustomerDefaultsRun::end(const std::exception_ptr& error)
{
    if (!error)
        emit finished();
    else if (isSignalConnected(QMetaMethod::fromSignal(&ZVCustomerDefaultsRun::failed)))
        emit failed(error);
    else
        (void)ZVErrorHandlingMixin::doReportErrorResult(error);
    deleteLater();
}
