#pragma once

#include "pkg_melvane_api/api/generic_send_publish.h"
#include "pkg_melvane_api/api/parameters.h"
#include "pkg_melvane_api/api/result.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPromise>

#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

Q_DECLARE_LOGGING_CATEGORY(lcMelvane)

class VertxEventBus;
class _BatchInfo;
class _BatchProcessor;
class _ChatRoom;
class _CustomerPersister;
class _DrummFinders;
class _DrummValidators;
class _ImportDefinitionPersister;
class _LoggingPersister;
class _MetadataDefinitionPersister;
class _ShopCartItemPersister;
class _ShopCartPersister;
class _StockItemViewerDataFetcher;
class _UserGroupPersister;
class _UserPersister;
class _UserSettingPersister;
class _Vissel;
class _WorkflowJobPersister;
class _ApplicationInformation;
class _Authentication;
class _CardPersister;
class _DnaUtilities;
class _Entity;
class _EntityLocks;
class _FilePersister;
class _FolderPersister;
class _GenericPersister;
class _HistoryPersister;
class _ImpositionGenerator;
class _JsonImporter;
class _MachineMetrics;
class _Mailer;
class _PdfInfo;
class _Plumetta;
class _ServerDiskspace;
class _ServerTime;
class _SpreadSheetProcessor;
class _SystemRoutines;
class _TempFile;
class _Test;
class _VertxMetrics;

// The typed API facade of the server: connects the event bus for a session and gives the sub-APIs.
class Melvane
{
public:
    [[nodiscard]] static Melvane& _singleton();

    void connect(const QString& sessionId, std::function<void(const QStringList&)> filter = {});
    void disconnect();

    [[nodiscard]] _GenericSendPublish& GenericSendPublish() { return _GenericSendPublish::_singleton(); }
    // The sub-APIs; each one's header declares its calls and pushes.
    [[nodiscard]] _ApplicationInformation& ApplicationInformation();
    [[nodiscard]] _Authentication& Authentication();
    [[nodiscard]] _CardPersister& CardPersister();
    [[nodiscard]] _DnaUtilities& DnaUtilities();
    [[nodiscard]] _Entity& Entity();
    [[nodiscard]] _EntityLocks& EntityLocks();
    [[nodiscard]] _FilePersister& FilePersister();
    [[nodiscard]] _FolderPersister& FolderPersister();
    [[nodiscard]] _GenericPersister& GenericPersister();
    [[nodiscard]] _HistoryPersister& HistoryPersister();
    [[nodiscard]] _ImpositionGenerator& ImpositionGenerator();
    [[nodiscard]] _JsonImporter& JsonImporter();
    [[nodiscard]] _MachineMetrics& MachineMetrics();
    [[nodiscard]] _Mailer& Mailer();
    [[nodiscard]] _PdfInfo& PdfInfo();
    [[nodiscard]] _Plumetta& Plumetta();
    [[nodiscard]] _ServerDiskspace& ServerDiskspace();
    [[nodiscard]] _ServerTime& ServerTime();
    [[nodiscard]] _SpreadSheetProcessor& SpreadSheetProcessor();
    [[nodiscard]] _SystemRoutines& SystemRoutines();
    [[nodiscard]] _TempFile& TempFile();
    [[nodiscard]] _Test& Test();
    [[nodiscard]] _VertxMetrics& VertxMetrics();

    // Users, settings, customers, definitions, shop carts, logs, batch jobs, chat and the edition services.
    [[nodiscard]] _BatchInfo& BatchInfo();
    [[nodiscard]] _BatchProcessor& BatchProcessor();
    [[nodiscard]] _ChatRoom& ChatRoom();
    [[nodiscard]] _CustomerPersister& CustomerPersister();
    [[nodiscard]] _DrummFinders& DrummFinders();
    [[nodiscard]] _DrummValidators& DrummValidators();
    [[nodiscard]] _ImportDefinitionPersister& ImportDefinitionPersister();
    [[nodiscard]] _LoggingPersister& LoggingPersister();
    [[nodiscard]] _MetadataDefinitionPersister& MetadataDefinitionPersister();
    [[nodiscard]] _ShopCartItemPersister& ShopCartItemPersister();
    [[nodiscard]] _ShopCartPersister& ShopCartPersister();
    [[nodiscard]] _StockItemViewerDataFetcher& StockItemViewerDataFetcher();
    [[nodiscard]] _UserGroupPersister& UserGroupPersister();
    [[nodiscard]] _UserPersister& UserPersister();
    [[nodiscard]] _UserSettingPersister& UserSettingPersister();
    [[nodiscard]] _Vissel& Vissel();
    [[nodiscard]] _WorkflowJobPersister& WorkflowJobPersister();

    // The one request routine of every call: over the bus, or by REST in REST mode or when forceRest is set. The
    // future completes with result filled from the reply's "result", or fails with an ErrorResult; it always
    // completes, also when the request could not be sent. Throws WebsocketFrameTooLargeException before returning.
    template <typename P, typename R>
    [[nodiscard]] static QFuture<R> _vertxRequest(
        const QString& address, const P& parameters, R result, bool forceRest = false)
    {
        static_assert(std::is_base_of_v<Parameters, P> && std::is_base_of_v<Result, R>);
        auto promise = std::make_shared<QPromise<R>>();
        promise->start();
        QFuture<R> future = promise->future();
        try {
            request(address, parameters.json(), parameters.toString(), forceRest,
                [promise, result = std::move(result)](const std::optional<JsonObjectV2>& reply, bool cancelled) mutable {
                    if (const auto error = judge(reply, result.json(), cancelled)) {
                        promise->setException(std::make_exception_ptr(*error));
                    } else {
                        promise->addResult(std::move(result));
                    }
                    promise->finish();
                });
        } catch (const JsonWriteError& error) {
            // Parameters without a JSON form (a real that is not finite) fail the call, not its caller.
            promise->setException(std::make_exception_ptr(unwritable(address, error)));
            promise->finish();
        }
        return future;
    }

    // The bus client from the service registry, fetched at first use.
    [[nodiscard]] static VertxEventBus* eventBus();
    // The session's bus was closed on purpose (logout); listeners of the connected event then reconnect nothing.
    [[nodiscard]] static bool isKeptDisconnected();
    // Whether the bus's session of this moment came after a lost one since the last connect().
    [[nodiscard]] static bool isResumedSession();

private:
    Melvane() = default;
    // cancelled: the bus gave the request up on purpose, reply is its stand-in.
    using Completion = std::function<void(const std::optional<JsonObjectV2>& reply, bool cancelled)>;
    static void request(const QString& address, const JsonObjectV2& parameters, const QString& parametersName,
        bool forceRest, Completion completion);
    // Copies an "ok" reply's "result" into resultJson and gives nothing, or gives the error to fail with.
    [[nodiscard]] static std::optional<ErrorResult> judge(
        const std::optional<JsonObjectV2>& reply, JsonObjectV2& resultJson, bool cancelled = false);
    // The error of a request whose parameters cannot be written as JSON text; nothing was sent.
    [[nodiscard]] static ErrorResult unwritable(const QString& address, const JsonWriteError& error);
};
