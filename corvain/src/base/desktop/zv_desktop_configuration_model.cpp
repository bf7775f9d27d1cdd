/*
 * Loads the desktop configuration from a JSON asset named after the customer and, for a logged-in
 * user, first has missing default definitions created on the server. loadConfig() waits for
 * _doLoadDefaults(), which asks the server whether definitions are due for this customer and
 * build, runs loadDefinitions() if so and then confirms it. Definition files pass through steps
 * that run one after another; a step looks up each object by name and creates the missing ones.
 * Label files load alongside and are not waited for. Errors are turned into a normal end along the
 * way, so that one file or record does not hold up those behind it.
 */
#include "base/desktop/zv_desktop_configuration_model.h"

#include "base/desktop/zv_build_version.h"
#include "core/application/application.h"
#include "core/flux/future_helpers.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/models/zv_user_model.h"

#include "pkg_core/extensions/core_functions.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/customer_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/import_definition_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/user_group_persister.h"
#include "pkg_melvane_api/io/vertx_event_bus.h"
#include "pkg_melvane_api/services/customer_specific_service.h"
#include "pkg_melvane_api/services/desktop_configuration_service.h"

#include <QFile>
#include <QList>
#include <QLoggingCategory>
#include <QPromise>

#include <memory>

// The answers logged at info level show only when the logging rules turn them on for this
// category.
Q_LOGGING_CATEGORY(lcZVDesktopConfigurationModel, "ZVDesktopConfigurationModel", QtWarningMsg)

namespace {

using Step = FutureStep;

// One root for the whole process: setAssetRoot() writes through this reference, and models that
// exist already use the new root from their next load on.
QString& assetRoot()
{
    static QString root = QStringLiteral(":/assets/configuration/desktop/");
    return root;
}

// Drops the result and keeps the end. An error is not handled here and passes on to the caller's
// chain.
template <typename R> QFuture<void> ended(QObject* context, QFuture<R> future)
{
    return guarded(context, future).then([](const R&) {});
}

JsonObjectV2 emptyLists()
{
    JsonObjectV2 lists;
    // Each key gets a list of its own, so that filling one does not change another.
    for (const char* key : { "header", "desktop", "footer" })
        lists.put(QString::fromLatin1(key), JsonValue(std::make_shared<JsonList>()));
    return lists;
}

QString errorText(const ErrorResult& error)
{
    return error.json().getString(QStringLiteral("result"));
}

QString customerRecordId()
{
    // Without a user model the id is empty, as is the name in the next function.
    const ZVUserModel* user = ServiceRegistry::find<ZVUserModel>();
    return user ? user->customerId() : QString();
}

QString desktopConfigurationCustomerName()
{
    const ZVUserModel* user = ServiceRegistry::find<ZVUserModel>();
    return user ? user->customerName() : QString();
}

// The objects of a definition file: empty for an empty text or one that is not a JSON list of objects.
QList<JsonObjectV2> definitionObjects(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    // The text is checked before it is parsed, so a broken file is logged and counts as an empty
    // one.
    if (!looksLikeJsonArray(trimmed) || !isJsonParsable(trimmed)) {
        qCWarning(lcZVDesktopConfigurationModel) << "A definition file is not a JSON list";
        return {};
    }
    const JsonObjectV2 parsed = JsonObjectV2::fromJsonString(trimmed);
    const JsonListPtr list = parsed.toList();
    QList<JsonObjectV2> objects;
    if (!list)
        return objects;
    for (const JsonValue& entry : *list) {
        if (!entry.isMapLike()) {
            qCWarning(lcZVDesktopConfigurationModel) << "A definition file holds an entry that is not an object";
            // One wrong entry drops the whole file: a list of two objects and a number gives no
            // objects at all, not two.
            return {};
        }
        objects << JsonObjectV2(entry);
    }
    return objects;
}

QFuture<void> finished()
{
    return QtFuture::makeReadyFuture();
}

// A future that completes when future has ended, successfully or not.
QFuture<void> settled(QObject* context, QFuture<void> future)
{
    // The promise is shared by the handlers below and lives until the last of them is gone.
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // Serves the good end and the failed one alike; the check keeps a second call from finishing
    // the promise again. The error itself is dropped, so whoever wants it logged must do so before
    // calling settled().
    const auto finish = [promise] {
        if (!promise->future().isFinished())
            promise->finish();
    };
    guarded(context, future).then(finish).onFailed(finish);
    return promise->future();
}

// The creation's answer logged at INFO, an error answer's "result" at SEVERE.
template <typename R> QFuture<void> logged(QObject* context, QFuture<R> creation)
{
    // The returned future ends well even when the creation failed, so the next object of the file
    // still gets its turn. Errors other than ErrorResult are not logged and are taken up by
    // settled().
    return settled(context,
        guarded(context, creation)
            .then([](const R& answer) { qCInfo(lcZVDesktopConfigurationModel).noquote() << answer.json().toString(); })
            .onFailed([](const ErrorResult& error) {
                qCCritical(lcZVDesktopConfigurationModel).noquote() << errorText(error);
            }));
}

// How the records of one definition file are found and made: the look-up by name for the customer, what happens
// to a record that exists, and the creation of one that is missing ("customer" already set in it).
struct DefinitionKind
{
    // Fails with an "unavailable" ErrorResult when there is no such record; createMissing() relies
    // on this to tell a missing record from a failed look-up.
    std::function<QFuture<JsonObjectV2>(const QString& customer, const QString& name)> lookup;
    // May be empty: a record that exists then stays as it is.
    std::function<QFuture<void>(QObject*, const JsonObjectV2& found, const JsonObjectV2& object)> whenFound;
    std::function<QFuture<void>(QObject*, const JsonObjectV2& object)> create;
};

template <typename R> QFuture<JsonObjectV2> recordOf(QFuture<R> lookup)
{
    // Turns the persister's own result type into plain JSON, so that all kinds fit the one
    // signature of lookup.
    return lookup.then([](const R& found) { return found.json(); });
}

// The object's record created when the look-up answers "unavailable"; any other error ends it.
QFuture<void> createMissing(QObject* context, JsonObjectV2 object, const DefinitionKind& kind)
{
    // Each way through the handlers has to finish done, directly or through follow; a way that did
    // not would stop the sequence that waits for this object.
    const Completer done = makeCompleter();
    const auto follow = [done](QFuture<void> next) { finishWhen(next, done); };
    const QString customer = customerRecordId();
    guarded(context, kind.lookup(customer, object.getString(QStringLiteral("name"))))
        .then([context, kind, object, follow](const JsonObjectV2& found) {
            follow(kind.whenFound ? kind.whenFound(context, found, object) : finished());
        })
        .onFailed([context, kind, object, customer, follow, done](const ErrorResult& error) mutable {
            // Only "unavailable" proves that the record is missing. After another error it may
            // well exist, and creating it could make a second one of the same name.
            if (!error.isUnavailable()) {
                done->finish();
                return;
            }
            // The definition files need not name a customer: the id is put in just before the
            // creation, and it is the one the look-up used.
            object.put(QStringLiteral("customer"), JsonValue(customer));
            follow(kind.create(context, object));
        })
        .onFailed([done] { done->finish(); });
    return done->future();
}

// The look-up by name of one persister, for the customer.
template <typename Api, typename P, typename R> auto byName(Api& (Melvane::*api)(), QFuture<R> (Api::*call)(const P&))
{
    // Holds pointers to the accessor and the method and resolves them at each call, so making the
    // look-up neither touches the Melvane singleton nor sends anything.
    return [api, call](const QString& customer, const QString& name) {
        P query;
        query.customer(customer);
        query.name(name);
        return recordOf(((Melvane::_singleton().*api)().*call)(query));
    };
}

// The creation call of one persister, its answer logged.
template <typename Api, typename P, typename R>
auto createWith(Api& (Melvane::*api)(), QFuture<R> (Api::*call)(const P&))
{
    // The object becomes the call's parameters through fromJson(), so the fields of the definition
    // file have to be those that the call knows.
    return [api, call](QObject* context, const JsonObjectV2& object) {
        return logged(context, ((Melvane::_singleton().*api)().*call)(P::fromJson(object)));
    };
}

// An existing group takes the file's "metadataDefinitions" appended to its own, as the server was sent them.
QFuture<void> extendUserGroup(QObject* context, const JsonObjectV2& found, const JsonObjectV2& object)
{
    const QString key = QStringLiteral("metadataDefinitions");
    // The entries that the definition file wants the group to have.
    const JsonValue wanted = object.heldValue().toMap()->value(key);
    const JsonObjectV2 group = found;
    JsonMapPtr groupMap = group.toMap();
    JsonValue* existing = groupMap ? groupMap->find(key) : nullptr;
    // Nothing is sent when the file brings no entries, or when the group has no list to append to;
    // a list is not created for it.
    if (!wanted.isList() || wanted.toList()->isEmpty() || !existing || !existing->isList())
        return finished();
    // Appends through the pointer into the group's own list, so group, which is sent below, holds
    // the result: "a" in the group and "b", "c" in the file become "a", "b", "c".
    existing->toList()->append(*wanted.toList());
    return settled(context,
        guarded(context,
            Melvane::_singleton().UserGroupPersister().SaveWithUpdatedMetadataDefinitions(
                UserGroupPersisterSaveWithUpdatedMetadataDefinitionsParameters::fromJson(group)))
            .then([](const auto&) {})
            .onFailed([](const ErrorResult& error) {
                qCCritical(lcZVDesktopConfigurationModel).noquote() << errorText(error);
            }));
}

// An import definition is created only once the server has validated it.
QFuture<void> validateAndCreateImportDefinition(QObject* context, const JsonObjectV2& object)
{
    ImportDefinitionPersisterValidateParameters validation;
    validation.object(object);
    const ZVLocaleModel* locale = ServiceRegistry::find<ZVLocaleModel>();
    // Without a locale model the locale is sent empty.
    validation.locale(locale ? locale->locale() : QString());
    validation.withSource(false);
    const Completer done = makeCompleter();
    guarded(context, Melvane::_singleton().ImportDefinitionPersister().Validate(validation))
        .then([context, object, done](const auto&) {
            // The creation starts inside the success handler, and done waits for it. A definition
            // that the server rejects is logged and left out, and the sequence goes on.
            finishWhen(
                createWith(&Melvane::ImportDefinitionPersister, &_ImportDefinitionPersister::Create)(context, object),
                done);
        })
        .onFailed([done](const ErrorResult& error) {
            qCCritical(lcZVDesktopConfigurationModel).noquote() << errorText(error);
            done->finish();
        })
        .onFailed([done] { done->finish(); });
    return done->future();
}

const DefinitionKind& metadataDefinitions()
{
    // Static, because the loading steps keep a pointer to the kind and run long after this call.
    // The values stand in the order of the struct's fields: look-up, what to do with a record
    // found, creation. The empty middle one leaves existing definitions untouched.
    static const DefinitionKind kind {
        byName(&Melvane::MetadataDefinitionPersister, &_MetadataDefinitionPersister::GetMetadataDefinitionByName),
        {},
        createWith(&Melvane::MetadataDefinitionPersister, &_MetadataDefinitionPersister::Create),
    };
    return kind;
}

const DefinitionKind& userGroups()
{
    // Unlike the other two kinds, this one changes records that exist: they go through
    // extendUserGroup().
    static const DefinitionKind kind {
        byName(&Melvane::UserGroupPersister, &_UserGroupPersister::GetUserGroupByName),
        extendUserGroup,
        createWith(&Melvane::UserGroupPersister, &_UserGroupPersister::Create),
    };
    return kind;
}

const DefinitionKind& importDefinitions()
{
    // The creation goes through the server's validation instead of calling Create directly.
    static const DefinitionKind kind {
        byName(&Melvane::ImportDefinitionPersister, &_ImportDefinitionPersister::GetImportDefinitionByName),
        {},
        validateAndCreateImportDefinition,
    };
    return kind;
}

using Fetch = std::function<QFuture<std::optional<QString>>()>;

// One loading step: the definition file's objects created where missing, the last object first.
Step loadingStep(QObject* context, const char* name, Fetch fetch, const DefinitionKind& kind)
{
    // Returns a function and does no work yet: the file is fetched only when the sequence reaches
    // this step. It keeps the address of kind, which therefore has to outlive the step, as the
    // static kinds above do.
    return [context, name, fetch, kind = &kind] {
        qCDebug(lcZVDesktopConfigurationModel) << name;
        const Completer done = makeCompleter();
        guarded(context, fetch())
            .then([context, kind, done](const std::optional<QString>& text) {
                // the server has no such file: nothing to create from it
                if (!text) {
                    done->finish();
                    return;
                }
                QList<Step> objects;
                const QList<JsonObjectV2> found = definitionObjects(*text);
                // Runs backwards: a file with A, B, C handles C first and A last.
                for (qsizetype i = found.size() - 1; i >= 0; --i) {
                    const JsonObjectV2 object = found.at(i);
                    // Wrapped in a step of its own, so that an object is looked up only after the
                    // one before it has ended.
                    objects << [context, kind, object] {
                        qCDebug(lcZVDesktopConfigurationModel).noquote() << object.getString(QStringLiteral("name"));
                        return createMissing(context, object, *kind);
                    };
                }
                // The step ends with its last object, so the next file does not start while
                // records of this one are still being created. A file without objects gives an
                // empty sequence.
                finishWhen(runInSequence(context, objects), done);
            })
            .onFailed([done] { done->finish(); });
        return done->future();
    };
}

Application* application()
{
    // Null when no application is registered or when it is of another class, so callers have to
    // check.
    return dynamic_cast<Application*>(ServiceRegistry::find<IApplication>());
}

// The JSON object of a 200 answer; nothing for any other answer.
std::optional<JsonObjectV2> labelFile(const HttpResponse& response)
{
    if (response.statusCode != 200)
        return std::nullopt;
    const QString text = response.text().trimmed();
    // An answer with status 200 can still have an empty body or one that is not a JSON object; it
    // counts as no file.
    if (!looksLikeJsonObject(text) || !isJsonParsable(text))
        return std::nullopt;
    return JsonObjectV2::fromJsonString(text);
}

QFuture<std::optional<JsonObjectV2>> fetchLabelFile(QObject* context, const QString& name)
{
    const ZVUserModel* user = ServiceRegistry::find<ZVUserModel>();
    // Without a user there is no one to fetch for; the result is the same as for a file that does
    // not exist.
    if (!user)
        return QtFuture::makeReadyFuture(std::optional<JsonObjectV2>());
    return guarded(context, CustomerSpecificService::JsonFile(*user, name)).then([](const HttpResponse& response) {
        return labelFile(response);
    });
}

// The "value" of every object of the definition's settings, which may come as JSON text.
QStringList regionsOf(DatabaseObject definition)
{
    QStringList regions;
    for (const JsonObjectV2& object : definition.settings().getObjects(QStringLiteral("objects")))
        regions << object.getString(QStringLiteral("value"));
    return regions;
}

// The level's text as a localised label: the tree's own levels are named in the user's language.
JsonObjectV2 labelLevel(const char* dutch, const char* english, const char* sortKey)
{
    JsonObjectV2 text;
    text.put(QStringLiteral("nl_NL"), QString::fromLatin1(dutch));
    text.put(QStringLiteral("en_US"), QString::fromLatin1(english));
    JsonObjectV2 level;
    // The label goes in as JSON text, a string that holds both languages, and not as a nested
    // object.
    level.put(QStringLiteral("_text"), text.toString());
    level.put(QStringLiteral("_sortKey"), JsonValue(QString::fromLatin1(sortKey)));
    return level;
}

// The session and user a load was started for: answers that come after the session ended are dropped.
QString sessionKey()
{
    const ZVUserModel* user = ServiceRegistry::find<ZVUserModel>();
    // Session "s1" of user "u7" gives "s1/u7", so a new session and another user both change the
    // key. It is empty when nobody is logged in.
    return user && !user->userId().isEmpty() ? user->sessionId() + u'/' + user->userId() : QString();
}

// One folder's label file and its regions' files into the application's tree.
QFuture<void> loadFolderLabels(QObject* context, const QString& folder, const QStringList& regions)
{
    // Taken before the request goes out, to compare with the key in force when the answer comes.
    const QString session = sessionKey();
    return guarded(context, fetchLabelFile(context, folder + QStringLiteral("_labels")))
        .then([context, folder, regions, session](const std::optional<JsonObjectV2>& labels) {
            Application* app = application();
            // The test for an empty key is needed beside the comparison: two empty keys are equal,
            // and labels would be stored with nobody logged in.
            if (!labels || !app || session.isEmpty() || sessionKey() != session)
                return finished();
            // A reference to the application's own tree, so the entries put below are there at
            // once for its readers.
            JsonObjectV2& tree = app->dnaLabels();
            for (const QString& key : labels->keys())
                tree.put(key, labels->getObject(key).heldValue());
            app->addDnaPrefix(folder);
            // The two general levels are added only where the tree does not have them yet, so
            // texts that a label file brings for them win.
            if (!tree.containsKey(QStringLiteral("xx")))
                tree.put(QStringLiteral("xx"), labelLevel("Algemeen", "General", "#1").heldValue());
            if (!tree.containsKey(QStringLiteral("ff")))
                tree.put(QStringLiteral("ff"), labelLevel("Media", "Media", "#2").heldValue());
            QList<Step> regionSteps;
            for (const QString& region : regions) {
                // With folder "dna" and region "1" the file is "dna_1_labels", and its "rs" entry
                // is stored under "rs1".
                regionSteps << [context, folder, region, session] {
                    return guarded(context,
                        fetchLabelFile(context, folder + QLatin1Char('_') + region + QStringLiteral("_labels")))
                        .then([region, session](const std::optional<JsonObjectV2>& file) {
                            Application* current = application();
                            // Checked again for each region, as a logout can come between two
                            // answers. A missing file leaves out its region alone.
                            if (!file || !current || sessionKey() != session)
                                return;
                            current->dnaLabels().put(
                                QStringLiteral("rs") + region, file->getObject(QStringLiteral("rs")).heldValue());
                            current->addDnaPrefix(region);
                        });
                };
            }
            // The handler itself returns a future. The unwrap() below makes the outer one wait for
            // it, so the folder counts as loaded only after its regions.
            return runInSequence(context, regionSteps);
        })
        .unwrap();
}
} // namespace

ZVDesktopConfigurationModel::ZVDesktopConfigurationModel(QObject* parent)
    : ZVChangeNotifier(parent)
    , m_configuration(builtInConfiguration())
{ }

void ZVDesktopConfigurationModel::setConfiguration(const JsonObjectV2& value)
{
    // Stored before the listeners are told, since ZVDesktop::build() reads the configuration while
    // it handles the signal.
    m_configuration = value;
    notifyListeners();
}

JsonObjectV2 ZVDesktopConfigurationModel::builtInConfiguration()
{
    // The state before the first load: both sections exist with empty lists, so a desktop made
    // early shows no components but finds the shape it expects.
    JsonObjectV2 configuration;
    configuration.put(QStringLiteral("public"), emptyLists().heldValue());
    configuration.put(QStringLiteral("private"), emptyLists().heldValue());
    configuration.put(QStringLiteral("filetypes"), JsonValue(std::make_shared<JsonList>()));
    return configuration;
}

void ZVDesktopConfigurationModel::setAssetRoot(const QString& root)
{
    // Keeps a slash at the end, which assetPath() counts on: "/cfg" becomes "/cfg/", and the name
    // "acme" then gives "/cfg/acme.json".
    assetRoot() = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
}

QString ZVDesktopConfigurationModel::assetPath(const QString& configurationName)
{
    return assetRoot() + configurationName + QStringLiteral(".json");
}

QFuture<void> ZVDesktopConfigurationModel::loadConfig(const QString& customerName)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    // The asset is read only after the defaults have ended, well or not. With nobody logged in
    // they end at once, so the public desktop does not wait for the server.
    guarded(this, _doLoadDefaults()).then([this, customerName, promise] {
        const QString name = customerName.isEmpty() ? QString::fromLatin1(defaultConfigName) : customerName;
        // The given name is compared before it is normalised.
        if (m_configurationName == name) {
            promise->finish();
            return;
        }
        // "Acme North" becomes "acme_north". As the test above uses the name as given, a second
        // load of "Acme North" reads the file again, while a second load of "acme" ends early.
        m_configurationName = name.toLower().replace(QLatin1Char(' '), QLatin1Char('_'));
        QFile asset(assetPath(m_configurationName));
        QString text;
        if (asset.open(QIODevice::ReadOnly))
            text = QString::fromUtf8(asset.readAll()).trimmed();
        // A file that could not be opened leaves the text empty, which fails this test just like
        // broken JSON and leads to the default configuration below.
        if (looksLikeJsonObject(text) && isJsonParsable(text)) {
            // Listeners hear of the new configuration before the returned future finishes.
            setConfiguration(JsonObjectV2::fromJsonString(text));
            promise->finish();
            return;
        }
        qCWarning(lcZVDesktopConfigurationModel).noquote()
            << QStringLiteral("No desktop configuration in ") + assetPath(m_configurationName);
        // Falls back to the default configuration. When that has no usable file either, the next
        // round finds m_configurationName equal to the default name and stops; for this the
        // default name has to be in lower case and without blanks.
        guarded(this, loadConfig()).then([promise] { promise->finish(); });
    });
    return promise->future();
}

QFuture<void> ZVDesktopConfigurationModel::_doLoadDefaults()
{
    // A load that is still running is joined and not started a second time; each caller gets a
    // future of its own that ends with it.
    if (m_defaults.isValid() && !m_defaults.isFinished())
        return settled(this, m_defaults);
    const ZVUserModel* user = ServiceRegistry::find<ZVUserModel>();
    const VertxEventBus* bus = ServiceRegistry::find<VertxEventBus>();
    // The calls below need a logged-in user and an open event bus. Without them this ends at once
    // and leaves m_defaults alone, so the next loadConfig() tries again.
    if (!user || user->userId().trimmed().isEmpty() || !bus || !bus->isOpen()) {
        qCDebug(lcZVDesktopConfigurationModel) << "Not loading defaults for a PUBLIC context";
        return finished();
    }
    // Neither is waited for.
    (void)_doLoadLabels();
    (void)doLoadFonts();
    CustomerPersisterShouldLoadDefaultDefinitionsParameters query;
    query.customer(customerRecordId());
    // The server is asked by customer and build, so a new build stamp can make the definitions due
    // again.
    query.buildVersion(ZVBuildVersion::buildStamp());
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const auto finish = [promise] {
        if (!promise->future().isFinished())
            promise->finish();
    };
    guarded(this, Melvane::_singleton().CustomerPersister().ShouldLoadDefaultDefinitions(query))
        .then([this, finish](const CustomerPersisterShouldLoadDefaultDefinitionsResult& answer) {
            // No further request is sent for the definitions when the server says they are there.
            if (!answer.shouldLoadDefaultDefinitions()) {
                qCDebug(lcZVDesktopConfigurationModel).noquote()
                    << QStringLiteral("Defaults already loaded for ") + desktopConfigurationCustomerName();
                finish();
                return;
            }
            qCInfo(lcZVDesktopConfigurationModel) << "ZVDesktop::loading default metadata definitions";
            guarded(this, loadDefinitions()).then([this, finish] {
                // The same call with the flag set to false tells the server that the definitions
                // are loaded. It is sent after loadDefinitions() has ended, so a load cut off
                // before that is not confirmed.
                CustomerPersisterShouldLoadDefaultDefinitionsParameters confirmation;
                confirmation.customer(customerRecordId());
                confirmation.buildVersion(ZVBuildVersion::buildStamp());
                confirmation.shouldLoadDefaultDefinitions(false);
                // The confirmation's own failure is swallowed: loadConfig() is waiting for finish
                // and must go on either way.
                guarded(this,
                    settled(this,
                        ended(this,
                            Melvane::_singleton().CustomerPersister().ShouldLoadDefaultDefinitions(confirmation))))
                    .then(finish);
            });
        })
        .onFailed(finish);
    m_defaults = promise->future();
    return settled(this, m_defaults);
}

QFuture<void> ZVDesktopConfigurationModel::loadDefinitions()
{
    // Read once, before the sequence starts; the steps keep this name even if the user model
    // changes while they run.
    const QString customer = desktopConfigurationCustomerName();
    const Fetch customerMetadata
        = [customer] { return DesktopConfigurationService::CustomerMetadataDefinitions(customer); };
    const Fetch customerGroups = [customer] { return DesktopConfigurationService::CustomerUserGroups(customer); };
    // The order matters, as later steps find what earlier ones made. The customer's groups and
    // metadata definitions run twice in turn: in the second round a record made in the first is
    // found, so a group goes through extendUserGroup() and a metadata definition stays as it is,
    // while one whose creation failed gets another try.
    return runInSequence(this,
        {
            loadingStep(this, "default metadata definitions", &DesktopConfigurationService::DefaultMetadataDefinitions,
                metadataDefinitions()),
            loadingStep(this, "default user groups", &DesktopConfigurationService::DefaultUserGroups, userGroups()),
            loadingStep(this, "customer user groups", customerGroups, userGroups()),
            loadingStep(this, "customer metadata definitions", customerMetadata, metadataDefinitions()),
            loadingStep(this, "customer user groups", customerGroups, userGroups()),
            loadingStep(this, "customer metadata definitions", customerMetadata, metadataDefinitions()),
            loadingStep(this, "default import definitions", &DesktopConfigurationService::DefaultImportDefinitions,
                importDefinitions()),
            loadingStep(
                this, "customer import definitions",
                [customer] { return DesktopConfigurationService::CustomerImportDefinitions(customer); },
                importDefinitions()),
        });
}

QFuture<void> ZVDesktopConfigurationModel::_doLoadLabels()
{
    qCDebug(lcZVDesktopConfigurationModel) << "_doLoadLabels";
    Application* app = application();
    if (!app)
        return finished();
    // The old labels go before the request is sent, so those of an earlier customer do not show
    // while the new ones load or when the request fails.
    app->clearDnaLabels();
    FolderPersisterGetFoldersParameters query;
    query.customer(customerRecordId());
    const Completer done = makeCompleter();
    guarded(this, Melvane::_singleton().FolderPersister().GetFolders(query))
        .then([this, done](const FolderPersisterGetFoldersResult& answer) {
            // The lower-case names become parts of the file names and prefixes: "Noord" leads to
            // "noord_labels".
            QStringList folders;
            for (const JsonObjectV2& folder : answer.json().getObjects(QStringLiteral("objects")))
                folders << folder.getString(QStringLiteral("name")).toLower();
            MetadataDefinitionsStore* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
            const QFuture<void> fetched = definitions ? definitions->actions.fetch.call() : QtFuture::makeReadyFuture();
            // Goes on whether the fetch succeeded or not, as the store may hold the definition
            // already.
            onSettled(fetched, this, [this, done, folders](QFuture<void>) {
                // Looked up again instead of captured, since the registry may have changed while
                // the fetch ran.
                const MetadataDefinitionsStore* store = ServiceRegistry::find<MetadataDefinitionsStore>();
                const auto regio = store ? store->fetchByName(QStringLiteral("regio")) : std::nullopt;
                if (!regio) {
                    qCDebug(lcZVDesktopConfigurationModel)
                        << "ZVDesktopConfigurationModel No 'regio' metadata definition present";
                    // Without this definition the label files of the folders are not loaded
                    // either, and the tree stays empty.
                    done->finish();
                    return;
                }
                const QStringList regions = regionsOf(*regio);
                QList<Step> steps;
                // One folder after another, each with the same regions. With two folders and three
                // regions this asks for up to eight files: one per folder and one per pair of
                // folder and region.
                for (const QString& folder : folders)
                    steps << [this, folder, regions] { return loadFolderLabels(this, folder, regions); };
                finishWhen(runInSequence(this, steps), done);
            });
        })
        .onFailed([done] { done->finish(); });
    return done->future();
}
