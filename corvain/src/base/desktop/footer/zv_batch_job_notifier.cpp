/*
 * Turns the batch processor's job pushes into alerts for the user whose job it is; step pushes are
 * only traced. The constructor builds the handlers once and keeps them as members, because the
 * same objects are needed to register and to unregister. The connection events then drive
 * _doConnect and _doDisconnect, while the job handlers all lead to _onJob, which compares the user
 * and fires the alert.
 */
#include "base/desktop/footer/zv_batch_job_notifier.h"

#include "base/desktop/footer/zv_footer_texts.h"
#include "base/desktop/zv_keyed_creator.h"
#include "core/flux/session_ids.h"
#include "core/io/local_event_bus.h"

#include <pkg_core/mixins/zv_tracer_mixin.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_melvane_api/api/batch_processor.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_widgets/display/zv_tooltip.h>

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPointer>

Q_LOGGING_CATEGORY(lcZVBatchJobNotifier, "ZVBatchJobNotifier", QtWarningMsg)

namespace {

// A push handler that outlives nothing: it does nothing once its component is gone.
VertxHandler notifierHandlerOf(QWidget* owner, std::function<void(const VertxPayload&)> handle)
{
    // The job handlers capture a bare this inside the function passed in, so the guard has to be
    // tested before that function runs. The reply is ignored: these pushes get no answer.
    return makeVertxHandler(
        [guard = QPointer<QWidget>(owner), handle = std::move(handle)](const VertxPayload& payload, const VertxReply&) {
            if (guard)
                handle(payload);
        });
}

// The name is kept as a bare pointer until a push arrives, so it has to be a string literal or
// something else that outlives the handler.
VertxHandler stepHandler(QWidget* owner, const char* name)
{
    return notifierHandlerOf(owner,
        [name](const VertxPayload&) { ZVTracerMixin::trace(lcZVBatchJobNotifier(), QString::fromLatin1(name)); });
}

} // namespace

ZVBatchJobNotifier::ZVBatchJobNotifier(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("batchJobNotifier"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new ZVIcon(ZVIcons::messages, std::nullopt, 16));
    ZVTooltip::install(this,
        [this] { return ZVFooterTexts::pick(this, QStringLiteral("Batch jobs"), QStringLiteral("Batch opdrachten")); });

    // The handlers must be filled before _doConnect registers them at the end of the constructor.
    // Their texts begin with a quote mark because _onJob opens the quotation before the job name.
    m_jobCreated = notifierHandlerOf(this, [this](const VertxPayload& payload) {
        _onJob(payload, "_KW_JobCreate", QStringLiteral("' received"), QStringLiteral("' ontvangen"));
    });
    m_jobStarted = notifierHandlerOf(this, [this](const VertxPayload& payload) {
        _onJob(payload, "_KW_JobStarted", QStringLiteral("' started"), QStringLiteral("' gestart"));
    });
    m_jobEnded = notifierHandlerOf(this, [this](const VertxPayload& payload) {
        _onJob(payload, "_KW_JobEnded", QStringLiteral("' processed"), QStringLiteral("' uitgevoerd"));
    });
    m_stepStarted = stepHandler(this, "_KW_StepStarted");
    m_stepEnded = stepHandler(this, "_KW_StepEnded");
    m_stepFailed = stepHandler(this, "_KW_StepFailed");

    if (auto* bus = ServiceRegistry::find<LocalEventBus>()) {
        bus->WebSocketEventHandling.OnWebSocketDisconnected(this, &ZVBatchJobNotifier::_EB_WebSocketDisconnected);
        bus->WebSocketEventHandling.OnWebSocketConnected(this, &ZVBatchJobNotifier::_EB_WebSocketConnected);
    }
    // Registers at once instead of waiting for a connected event, which may not come when the
    // connection is already open.
    _doConnect();
}

ZVBatchJobNotifier::~ZVBatchJobNotifier()
{
    // The body runs before the members are destroyed, so the handlers still exist to be
    // unregistered.
    _doDisconnect();
}

QWidget* ZVBatchJobNotifier::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVBatchJobNotifier>(key, parameters);
}

void ZVBatchJobNotifier::_doConnect()
{
    // A connected event can follow the constructor's own registration without a disconnect in
    // between; dropping the handlers first keeps them from being registered twice.
    _doDisconnect();
    auto& processor = Melvane::_singleton().BatchProcessor();
    // The results are discarded, so a registration that fails goes unnoticed here.
    static_cast<void>(processor.OnJobCreated(m_jobCreated));
    static_cast<void>(processor.OnJobStarted(m_jobStarted));
    static_cast<void>(processor.OnJobEnded(m_jobEnded));
    static_cast<void>(processor.OnStepStarted(m_stepStarted));
    static_cast<void>(processor.OnStepEnded(m_stepEnded));
    static_cast<void>(processor.OnStepFailed(m_stepFailed));
}

void ZVBatchJobNotifier::_doDisconnect()
{
    auto& processor = Melvane::_singleton().BatchProcessor();
    // Also reached before anything was registered, from the first _doConnect, and again after a
    // disconnect, so unregistering an unknown handler has to be harmless.
    processor.UnregisterOnJobCreated(m_jobCreated);
    processor.UnregisterOnJobStarted(m_jobStarted);
    processor.UnregisterOnJobEnded(m_jobEnded);
    processor.UnregisterOnStepStarted(m_stepStarted);
    processor.UnregisterOnStepEnded(m_stepEnded);
    processor.UnregisterOnStepFailed(m_stepFailed);
}

void ZVBatchJobNotifier::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    ZVTracerMixin::trace(lcZVBatchJobNotifier());
    // A logout announces a connection too, on a bus that stays closed.
    if (Melvane::isKeptDisconnected()) {
        _doDisconnect();
        return;
    }
    _doConnect();
}

void ZVBatchJobNotifier::_EB_WebSocketDisconnected(const WebSocketDisconnectedEvent&)
{
    ZVTracerMixin::trace(lcZVBatchJobNotifier());
    _doDisconnect();
}

void ZVBatchJobNotifier::_onJob(
    const VertxPayload& payload, const char* handler, const QString& english, const QString& dutch)
{
    ZVTracerMixin::trace(lcZVBatchJobNotifier(), QString::fromLatin1(handler));
    // A typed payload is used when there is one; otherwise the same two fields are read by name
    // from the JSON body.
    const auto* job = payloadOf<BatchProcessorJobMessagePayload>(payload);
    const QString user = job ? job->user() : payload.body.getString(QStringLiteral("user"));
    const QString jobName = job ? job->jobName() : payload.body.getString(QStringLiteral("jobName"));
    // Without the empty test, a push that names no user would match a session that has no user id.
    if (user.isEmpty() || user != SessionIds::userId())
        return;
    // For a job named Nightly the alert reads "Batch job 'Nightly' started", or with "gestart" at
    // the end in Dutch; only the tail follows the language. Without a bus the alert is dropped.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->AlertEventHandling.FireAlert(
            QStringLiteral("Batch job '") + jobName + ZVFooterTexts::pick(this, english, dutch));
}
