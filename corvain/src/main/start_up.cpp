/*
 * Builds the program between the parsed command line and the first screen. start() gives the
 * colour tables to a pool thread, fills the service registry, asks the server for its API level
 * and then goes on as a chain of futures: locale, licence entry, directories, banner, messages and
 * last theApp(), which puts the widget tree into the window. The steps share ServiceRegistry, so
 * initDependencies() must run before a step that reads a model from it, and initMessages() needs
 * the locale that initLocale() settled. initWindow() stands beside this chain and waits only for
 * the future it is handed.
 */
#include "main/start_up.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_widgets/misc/focus_cycle.h"
#include "pkg_widgets/misc/zv_activation_on_keys.h"
#include "pkg_widgets/misc/zv_minimum_size_keeper.h"
#include "widgets/toast/toast_overlay.h"

#include "base/desktop/desktop_component_tags.h"
#include "base/desktop/zv_build_version.h"
#include "base/desktop/zv_desktop_configuration_model.h"
#include "base/root/zv_root_view.h"
#include "core/application/application.h"
#include "core/factories/zv_edition_components.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/applications_store.h"
#include "core/flux/cards_store.h"
#include "core/flux/color_store.h"
#include "core/flux/customers_store.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "core/flux/import_definitions_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/metrics_diskspace_store.h"
#include "core/flux/metrics_machine_store.h"
#include "core/flux/metrics_vertx_store.h"
#include "core/flux/record_store.h"
#include "core/flux/shop_cart_items_store.h"
#include "core/flux/shop_cart_store.h"
#include "core/flux/shop_carts_store.h"
#include "core/flux/user_groups_store.h"
#include "core/flux/user_settings_store.h"
#include "core/flux/users_store.h"
#include "core/intl/intl_helper.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_shared_models.h"
#include "core/models/zv_user_model.h"
#include "core/providers/melvane_providers.h"
#include "core/util/license_registry.h"
#include "widgets/leave_after_saves.h"

#include "pkg_colors/color/colors.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/platform/process_heap.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_core_vantle/models/zv_history_diff_model.h"
#include "pkg_core_vantle/models/zv_validation_report_model.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_melvane_api/io/vertx_event_bus_stomp.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"
#include "pkg_melvane_api/services/api_version_service.h"
#include "pkg_melvane_api/stubs/configuration.h"
#include "pkg_state_management/zv_multi_provider.h"
#include "pkg_themes/model/zv_theme_model.h"
#include "pkg_themes/qt/zv_theme_applier.h"
#include "pkg_widgets/scaffold/zv_scaffold_model.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QLoggingCategory>
#include <QMainWindow>
#include <QPointer>
#include <QPromise>
#include <QStandardPaths>
#include <QThreadPool>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>
#include <utility>

// The info lines of this category, the arguments and the banner among them, are written only where
// a filter rule turns them on.
Q_LOGGING_CATEGORY(lcMain, "Main", QtWarningMsg)

namespace {

// The keys in registration order, appended by the two helpers below. A function-local static is
// built at its first use, so the list exists whatever the order of static construction.
QStringList& registered()
{
    static QStringList keys;
    return keys;
}

// Hands the instance to the registry, which owns it from here on. The template arguments a caller
// writes all go to Interfaces, the types the instance is found by; T is deduced from the pointer.
// The key goes only into the order list, the registry never sees it. The returned pointer lets a
// later singleton be built on this one.
template <typename... Interfaces, typename T> T* registerOwned(const char* key, std::unique_ptr<T> instance)
{
    registered() << QString::fromLatin1(key);
    return ServiceRegistry::registerSingleton<Interfaces...>(std::move(instance));
}

// For an instance that has its owner elsewhere: a singleton with its own static, or an object
// already registered as owned under another type. Registering such an object as owned a second
// time would delete it twice.
template <typename... Interfaces, typename T> T* registerShared(const char* key, T* instance)
{
    registered() << QString::fromLatin1(key);
    return ServiceRegistry::registerExternal<Interfaces...>(instance);
}

// Closing the window with edits that are not saved asks first, and one with a save under way waits for it; then it
// closes as it would have closed.
class UnsavedWorkCloseGuard : public QObject
{
public:
    // As a child of the window the guard lives exactly as long as the window it filters, so
    // m_window needs no null check.
    explicit UnsavedWorkCloseGuard(QMainWindow* window)
        : QObject(window)
        , m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Only a close of this window is held back, and only while a leave is pending or something
        // holds it back. With m_closing set the close comes from the callback below and has to
        // pass, or the window could never close.
        if (watched != m_window || event->type() != QEvent::Close || m_closing
            || (!m_leave.pending() && !LeaveAfterSaves::holdsBack()))
            return QObject::eventFilter(watched, event);
        // Returning true alone would not be enough: a close event starts out accepted, and
        // QWidget::close() goes by that flag after delivery.
        event->ignore();
        m_leave.leave(m_window->centralWidget(), this,
            { .title = QStringLiteral("Close"),
                .titleDutch = QStringLiteral("Sluiten"),
                .message = QStringLiteral("Closing the window once the save has ended"),
                .messageDutch = QStringLiteral("Venster sluiten zodra het opslaan klaar is") },
            [this] {
                // close() delivers its event before it returns, so the flag covers just this one
                // attempt. It is taken back afterwards because the window may stay, and a later
                // close must be checked again.
                m_closing = true;
                m_window->close();
                m_closing = false;
            });
        return true;
    }

private:
    QMainWindow* m_window;
    LeaveAfterSaves m_leave;
    bool m_closing = false;
};

// Maps Qt's five levels to four names, critical and fatal both becoming SEVERE. The last return
// serves a value outside the enumeration.
const char* levelName(QtMsgType type)
{
    switch (type) {
    case QtDebugMsg:
        return "FINE";
    case QtInfoMsg:
        return "INFO";
    case QtWarningMsg:
        return "WARNING";
    case QtCriticalMsg:
    case QtFatalMsg:
        return "SEVERE";
    }
    return "INFO";
}

// The handler initLogging() installs. The whole line goes out in one call and is flushed at once,
// so that it is not lost when the program ends right after it, as Qt makes it do after a fatal
// message.
void writeLogLine(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    const QString logger = context.category ? QString::fromLatin1(context.category) : QStringLiteral("default");
    const QByteArray line = StartUp::formatLogLine(type, QDateTime::currentDateTime(), logger, message).toUtf8();
    std::fprintf(stderr, "%s\n", line.constData());
    std::fflush(stderr);
}

// Carries no state; the locale model keeps a pointer to it for the whole run.
IntlHelper& intlHelper()
{
    static IntlHelper helper;
    return helper;
}

// Fills up to 20 characters and never cuts: "mutable data store:" has 19 and gets one space,
// "folder:" has 7 and gets 13. A label of 20 or more would touch its value.
QString padded(const char* label)
{
    return QString::fromLatin1(label).leftJustified(20, QLatin1Char(' '));
}

// The window's content. Tab runs round its controls in the order they stand on screen, as the panels over it do: Qt's
// own chain puts a control at its end when it is made, and much of the screen is made anew long after the window
// (the app bar at the login, a list at every folder), so the chain would lead from the footer into the middle.
class AppRoot : public QWidget
{
public:
    explicit AppRoot(QWidget* parent)
        : QWidget(parent)
    { }

protected:
    // When the cycle finds no step to take, Qt's own chain decides, and with it whether the focus
    // leaves this widget.
    bool focusNextPrevChild(bool next) override
    {
        return FocusCycle::stepIn(this, next) || QWidget::focusNextPrevChild(next);
    }
};

} // namespace

namespace StartUp {

QString displayName()
{
    return QStringLiteral("Carvelle 4.0");
}

// Uses parse(), which only reports a failure, where process() would print and exit by itself; the
// caller decides what to do with the outcome. On Error and Help the two urls stay unset, even if
// they were given.
CommandLine parseCommandLine(const QStringList& arguments)
{
    QCommandLineParser parser;
    const QCommandLineOption help(QStringLiteral("help"), QStringLiteral("Display help"));
    const QCommandLineOption rest({ QStringLiteral("r"), QStringLiteral("rest") },
        QStringLiteral("url for rest web-service calls"), QStringLiteral("url"));
    const QCommandLineOption socket({ QStringLiteral("s"), QStringLiteral("socket") },
        QStringLiteral("url for socket connection"), QStringLiteral("url"));
    parser.addOption(help);
    parser.addOption(rest);
    parser.addOption(socket);

    CommandLine result;
    // The parser wants the program name first; tests and callers hand the arguments alone.
    if (!parser.parse(QStringList { QStringLiteral("Corvain") } + arguments)) {
        result.outcome = CommandLine::Outcome::Error;
        result.text = parser.errorText();
        return result;
    }
    qCInfo(lcMain).noquote() << QStringLiteral("ARGS: ") + arguments.join(QLatin1Char(' '));
    // Looked at before the urls, so help together with a rest url gives the usage text and no run.
    if (parser.isSet(help)) {
        result.outcome = CommandLine::Outcome::Help;
        result.text = parser.helpText();
        return result;
    }
    // An option that is not given leaves the optional empty, which keeps "not given" apart from an
    // empty url. initDependencies() passes both on to Configuration in that form.
    if (parser.isSet(rest))
        result.rest = parser.value(rest);
    if (parser.isSet(socket))
        result.socket = parser.value(socket);
    return result;
}

// Sends three calls through the window channel, each after the answer to the one before, so that
// the window has its title and minimum size before it appears. The lambdas are copied into
// callbacks that run after this function has returned; they therefore capture by value.
void initWindow(const QFuture<void>& readyToShow, int showWithinMs)
{
    // Runs next once the channel has answered. A failed call is logged and next is not run; an
    // empty next marks the last call of the chain.
    const auto step = [](const QString& method, const QVariantMap& arguments, std::function<void()> next) {
        guarded(qApp, MessageChannels::invoke(MessageChannelNames::window, method, arguments))
            .then([next](const QVariant&) {
                if (next)
                    next();
            })
            .onFailed([](const std::exception& error) {
                qCCritical(lcMain).noquote()
                    << QStringLiteral("window set-up failed: ") + QString::fromUtf8(error.what());
            });
    };
    // The flag is shared by all copies of this lambda, since the timer and the future each hold
    // one. Whichever comes first finds false and shows the window, the other finds true and does
    // nothing. With a limit of 3000 ms and a future that ends after 1200, the window shows at 1200
    // and the timer at 3000 has no effect.
    const auto show = [step, shown = std::make_shared<bool>(false)] {
        if (std::exchange(*shown, true))
            return;
        step(QStringLiteral("show"), {}, {});
    };
    const auto showWhenReady = [show, readyToShow, showWithinMs] {
        // A default-constructed future counts as finished, so a call without arguments takes this
        // way and needs no timer.
        if (readyToShow.isFinished()) {
            show();
            return;
        }
        // The limit counts from here, after title and minimum size have been answered, not from
        // the call of initWindow().
        QTimer::singleShot(showWithinMs, qApp, show);
        guarded(qApp, readyToShow).then([show](const QFuture<void>&) { show(); });
    };
    step(QStringLiteral("setTitle"), { { QStringLiteral("title"), displayName() } }, [step, showWhenReady] {
        step(QStringLiteral("setMinimumSize"), { { QStringLiteral("width"), 1260 }, { QStringLiteral("height"), 768 } },
            showWhenReady);
    });
}

const QStringList& mutedLoggers()
{
    static const QStringList names { QStringLiteral("DataPagingStore"), QStringLiteral("FilesStore"),
        QStringLiteral("ZVDataPagerLimitSelect"), QStringLiteral("ZVFileSystemApp"), QStringLiteral("ZVFolderPath"),
        QStringLiteral("ZVHistoryNavigator"), QStringLiteral("ZVMetadataTabs"), QStringLiteral("ZVRecordList"),
        QStringLiteral("ZVRecordListState"), QStringLiteral("ZVVertxEventbusIndicator"), QStringLiteral("RecordStore"),
        QStringLiteral("StatusMessageEvent") };
    return names;
}

void initLogging()
{
    // Qt goes through the rules in order and the last match wins. The two general rules silence
    // debug and info everywhere; a muted name without a level, as in "FilesStore=false", then
    // switches off its warnings and criticals too. Put first, the muted names would still win for
    // those levels, as the general rules do not touch them.
    QStringList rules { QStringLiteral("*.debug=false"), QStringLiteral("*.info=false") };
    for (const QString& name : mutedLoggers())
        rules << name + QStringLiteral("=false");
    QLoggingCategory::setFilterRules(rules.join(QLatin1Char('\n')));
    qInstallMessageHandler(writeLogLine);
}

// Works from its arguments alone, the time included, so the same input gives the same line. No
// space follows the last colon: logger "Main" and message "ready" end the line in "Main:ready".
QString formatLogLine(QtMsgType type, const QDateTime& time, const QString& logger, const QString& message)
{
    return QString::fromLatin1(levelName(type)) + QStringLiteral(": ")
        + time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz")) + QStringLiteral(": ") + logger + QLatin1Char(':')
        + message;
}

// The order matters where one singleton is built on another: the stores that take records need the
// RecordStore first. The rest is registered by type, so a new singleton needs its own line here
// before anything asks for it.
void initDependencies(const CommandLine& commandLine)
{
    // A second call starts the list anew instead of appending the same keys again.
    registered().clear();
    auto localBus = std::make_unique<LocalEventBus>();
    auto userModel = std::make_unique<ZVUserModel>();
    // The plain pointers are taken before the unique_ptrs are moved away. Bus and user model are
    // each registered twice, owned under the API type and shared under the program's own type, so
    // both look-ups reach the same object and it is deleted once.
    LocalEventBus* bus = localBus.get();
    ZVUserModel* user = userModel.get();

    registerOwned<IConfiguration>(
        "IConfiguration", std::make_unique<Configuration>(commandLine.rest, commandLine.socket));
    registerOwned<ZVWidgetFactory>("ZVWidgetFactory", std::make_unique<ZVWidgetFactory>());
    registerShared<ZVUuidFactory>("ZVUuidFactory", &ZVUuidFactory::instance());
    registerOwned<PkgMelvaneApiText>("PkgMelvaneApiText", std::make_unique<PkgMelvaneApiTextEn>());
    registerOwned<ZVApiUserModel>("ZVApiUserModel", std::move(userModel));
    registerShared<ZVUserModel>("ZVUserModel", user);
    registerOwned<ZVLocaleModel>("ZVLocaleModel", std::make_unique<ZVLocaleModel>(&intlHelper()));
    registerOwned<VertxEventBus>("VertxEventBus", std::make_unique<VertxEventBusSTOMP>());
    registerOwned<LocalApiEventBus>("LocalApiEventBus", std::move(localBus));
    registerShared<LocalEventBus>("LocalEventBus", bus);
    registerShared<Melvane>("Melvane", &Melvane::_singleton());
    registerOwned<IApplication, Application>("IApplication", std::make_unique<Application>());
    registerOwned<ApplicationsStore>("ApplicationsStore", std::make_unique<ApplicationsStore>());
    registerOwned<ColorStore>("ColorStore", std::make_unique<ColorStore>());
    registerOwned<MelvaneProviders>("MelvaneProviders", std::make_unique<MelvaneProviders>());
    registerOwned<MetricsMachineStore>("MetricsMachineStore", std::make_unique<MetricsMachineStore>());
    registerOwned<MetricsVertxStore>("MetricsVertxStore", std::make_unique<MetricsVertxStore>());
    registerOwned<MetricsDiskspaceStore>("MetricsDiskspaceStore", std::make_unique<MetricsDiskspaceStore>());
    registerOwned<ShopCartStore>("ShopCartStore", std::make_unique<ShopCartStore>());
    // The one RecordStore that the stores below are given. It belongs to the registry, so they
    // must not delete it.
    RecordStore* records = registerOwned<RecordStore>("RecordStore", std::make_unique<RecordStore>());
    registerOwned<CardsStore>("CardsStore", std::make_unique<CardsStore>(records));
    registerOwned<CustomersStore>("CustomersStore", std::make_unique<CustomersStore>(records));
    registerOwned<FilesStore>("FilesStore", std::make_unique<FilesStore>(records));
    registerOwned<FoldersStore>("FoldersStore", std::make_unique<FoldersStore>(records));
    registerOwned<ImportDefinitionsStore>("ImportDefinitionsStore", std::make_unique<ImportDefinitionsStore>(records));
    registerOwned<MetadataDefinitionsStore>(
        "MetadataDefinitionsStore", std::make_unique<MetadataDefinitionsStore>(records));
    registerOwned<ShopCartItemsStore>("ShopCartItemsStore", std::make_unique<ShopCartItemsStore>(records));
    registerOwned<ShopCartsStore>("ShopCartsStore", std::make_unique<ShopCartsStore>(records));
    UserGroupsStore* groups
        = registerOwned<UserGroupsStore>("UserGroupsStore", std::make_unique<UserGroupsStore>(records));
    registerOwned<UserSettingsStore>("UserSettingsStore", std::make_unique<UserSettingsStore>(records));
    registerOwned<UsersStore>("UsersStore", std::make_unique<UsersStore>(records));
    registerOwned<ZVThemeModel>("ZVThemeModel", std::make_unique<ZVThemeModel>());
    // The user model names the groups through the store's cached look-ups.
    user->setUserGroupRecords(
        { [groups](const QString& id) { return groups->fetch(id); }, [groups] { return groups->fetchAll(); } });
    // Comes last, when every singleton is registered and the user model has its group look-ups, so
    // that whatever the connection sets off finds them in place.
    records->doConnect();
}

QStringList registrationOrder()
{
    return registered();
}

// Reads the model from the registry, so initDependencies() has to come first.
QFuture<void> initLocale()
{
    return ServiceRegistry::get<ZVLocaleModel>().initLocale();
}

void initLicense()
{
    LicenseRegistry::addLicense({ { displayName() }, { ZVBuildVersion::legalNotice() } });
}

// Takes the locale as it is at the call. Called before the future of initLocale() has finished, it
// could load the catalogue of another language.
QFuture<void> initMessages()
{
    return intlHelper().initializeMessages(ServiceRegistry::get<ZVLocaleModel>().locale());
}

// Builds the tree from the outside in: AppRoot carries the providers, its layout holds the toast
// overlay, and the overlay holds the root view with the screens. The providers are installed
// before the children are made, so a child can look them up while it is being constructed.
QWidget* theApp(QMainWindow& window)
{
    ZVEditionComponents::registerAll();
    auto* root = new AppRoot(&window);
    root->setObjectName(QStringLiteral("theApp"));
    // Outermost first. The registry owns the locale, user and theme models; their providers only lend them.
    ZVMultiProvider::install(root,
        { ZVMultiProvider::of<ZVFormFieldInfoModel>([](QObject*) { return new ZVFormFieldInfoModel(450, 150); }),
            ZVMultiProvider::of<ZVHistoryDiffModel>([](QObject*) { return new ZVHistoryDiffModel; }),
            ZVMultiProvider::of<ZVValidationReportModel>([](QObject*) { return new ZVValidationReportModel; }),
            ZVMultiProvider::of<ZVScaffoldModel>([](QObject*) { return new ZVScaffoldModel; }),
            ZVMultiProvider::of<ZVLocaleModel>([](QObject*) { return &ServiceRegistry::get<ZVLocaleModel>(); }, false),
            ZVMultiProvider::of<ZVUserModel>([](QObject*) { return &ServiceRegistry::get<ZVUserModel>(); }, false),
            ZVMultiProvider::of<ZVDesktopConfigurationModel>([](QObject*) { return new ZVDesktopConfigurationModel; }),
            ZVMultiProvider::of<ZVThemeModel>([](QObject*) { return &ServiceRegistry::get<ZVThemeModel>(); }, false) });

    auto* layout = new QVBoxLayout(root);
    layout->setContentsMargins(0, 0, 0, 0);
    // The toolkit follows the theme model's light and dark themes.
    new ZVThemeApplier(&ServiceRegistry::get<ZVThemeModel>(), root);
    registerDesktopComponentTags();
    auto* toasts = new ToastOverlay(root);
    layout->addWidget(toasts);
    toasts->setChild(new ZVRootView(toasts));
    // The window takes ownership of the root here. UnsavedWorkCloseGuard asks the window for its
    // central widget at the time of the close, so it works on this root.
    window.setCentralWidget(root);
    // These three are children of the window, which deletes them; no pointer has to be kept.
    new UnsavedWorkCloseGuard(&window);
    new ZVActivationOnKeys(&window);
    new ZVMinimumSizeKeeper(&window);
    return root;
}

// Returns while most of the work is still ahead: the continuations need a running event loop. They
// hold the promise through a shared pointer, as this function's locals are gone by the time they
// run.
QFuture<void> start(QMainWindow& window, const CommandLine& commandLine, int apiLevelTimeoutMs)
{
    auto done = std::make_shared<QPromise<void>>();
    done->start();
    // A later step that throws ends the program with the failure on standard error; the future completes.
    const auto step = [done](const std::function<void()>& work) {
        // An exception that left a continuation would end up in a future nobody looks at, and the
        // start would stop without a word. For that reason the work in each continuation goes
        // through step.
        try {
            work();
        } catch (const std::exception& error) {
            qCCritical(lcMain).noquote() << QStringLiteral("start-up failed: ") + QString::fromUtf8(error.what());
            // finish may have completed the promise already, and it must not be finished twice. If
            // theApp() throws, it is still open and is completed here.
            if (!done->future().isFinished())
                done->finish();
            QCoreApplication::exit(1);
        }
    };
    // The window may be destroyed while locale, server or messages are awaited. The pointer is
    // then null, theApp() is skipped and the future completes all the same.
    QPointer<QMainWindow> liveWindow(&window);
    const auto finish = [done, liveWindow] {
        if (liveWindow)
            theApp(*liveWindow);
        done->finish();
    };
    const auto banner = [step, finish](const QFuture<QString>& apiLevel) {
        guarded(qApp, apiLevel).then([step, finish](const QString& serverApiLevel) {
            step([step, finish, serverApiLevel] {
                for (const QString& line : bannerLines(serverApiLevel))
                    qCInfo(lcMain).noquote() << line;
                // finish goes through step as well, because building the widgets in theApp() can
                // throw like the earlier steps.
                guarded(qApp, initMessages()).then([step, finish] { step(finish); });
            });
        });
    };

    // The tables are made beside the start-up; a table asked for meanwhile waits for its own making only. What
    // their making freed is handed back at once: the pool thread's heap would otherwise keep it resident.
    QThreadPool::globalInstance()->start([] {
        colorsInit();
        releaseFreedHeap();
    });
    // Before the two calls that follow: initLocale() takes its model from the registry filled
    // here.
    initDependencies(commandLine);
    // Asked for now and waited for in the banner: the round trip overlaps the locale, the directories and the window.
    const QFuture<QString> apiLevel = requestServerApiLevel(apiLevelTimeoutMs);
    // If the locale takes 300 ms and the server's answer 400, the banner waits another 100 ms;
    // asked one after the other they would take 700.
    guarded(qApp, initLocale()).then([step, banner, apiLevel] {
        step([banner, apiLevel] {
            initLicense();
            initDirectories();
            banner(apiLevel);
        });
    });
    return done->future();
}

// Creates nothing; it only logs where the two folders are. A system without a download location
// gives an empty path, which shows as "--".
void initDirectories()
{
    qCInfo(lcMain).noquote() << QStringLiteral("Documents ")
            + QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    const QString downloads = QStandardPaths::writableLocation(QStandardPaths::DownloadLocation);
    qCInfo(lcMain).noquote() << QStringLiteral("Downloads ") + (downloads.isEmpty() ? QStringLiteral("--") : downloads);
}

// Failures are delivered as the result text, not as a failed future, so the banner is written and
// the start goes on without a server.
QFuture<QString> requestServerApiLevel(int timeoutMs)
{
    auto promise = std::make_shared<QPromise<QString>>();
    promise->start();
    // Answer, failure and timeout all end here and the first one wins. The timer is not stopped
    // after an answer; it fires later and finds the promise finished.
    auto finish = [promise](const QString& text) {
        if (promise->future().isFinished())
            return;
        promise->addResult(text);
        promise->finish();
    };
    QTimer::singleShot(
        timeoutMs, qApp, [finish, timeoutMs] { finish(QStringLiteral("no answer within %1 ms").arg(timeoutMs)); });
    guarded(qApp, ApiVersionService::getApiVersion())
        .then([finish](const HttpResponse& response) {
            // A 200 with the body "42" and a line break gives "42"; a 404 gives "HTTP 404 Not
            // Found" if that is its reason phrase.
            if (response.statusCode >= 200 && response.statusCode < 300)
                finish(response.text().trimmed());
            else
                finish(QStringLiteral("HTTP %1 %2").arg(response.statusCode).arg(response.reasonPhrase));
        })
        .onFailed([finish](const std::exception& error) { finish(QString::fromUtf8(error.what())); });
    return promise->future();
}

// The server name is cut from the rest url. Split at the slashes, a full url has the scheme at
// index 0, an empty part at 1 and the host with its port at 2; "host:8080" is then cut at the
// colon to "host". A url without a scheme has no host at index 2, and the name comes out wrong or
// empty.
QStringList bannerLines(const QString& serverApiLevel)
{
    const auto& configuration = ServiceRegistry::get<IConfiguration>();
    const QString restUrl = configuration.restUrl();
    return {
        padded("mutable data store:") + QStringLiteral("true"),
        padded("restUrl:") + restUrl,
        padded("socketUrl:") + configuration.socketUrl(),
        padded("useRestForSocket:")
            + (configuration.useRestForSocket() ? QStringLiteral("true") : QStringLiteral("false")),
        padded("folder:") + QStringLiteral("configuration"),
        padded("rootCustomer:") + configuration.rootCustomer(),
        padded("servername:") + restUrl.section(QLatin1Char('/'), 2, 2).section(QLatin1Char(':'), 0, 0),
        padded("Client API Level:") + QString::number(ApiVersionService::clientApiLevel),
        padded("Server API Level:") + serverApiLevel,
    };
}

} // namespace StartUp
