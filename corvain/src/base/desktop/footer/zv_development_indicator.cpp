/*
 * Puts a label in the footer that tells which kind of server answers. The constructor tries ask()
 * at once and listens for the connection, whose handler queues another try. ask() goes through
 * getApplicationTitle(), which turns the server's title into label text, or into no value when the
 * call was cancelled. m_asked blocks a second call while one is under way, and m_answered ends the
 * asking.
 */
#include "base/desktop/footer/zv_development_indicator.h"

#include "base/desktop/zv_keyed_creator.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"

#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_melvane_api/api/application_information.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/api/melvane.h>
#include <pkg_melvane_api/io/vertx_event_bus_stomp.h>
#include <pkg_widgets/display/zv_label.h>

#include <pkg_core/extensions/guarded_future.h>

#include <QHBoxLayout>
#include <QMetaObject>
#include <QPromise>

#include <memory>

ZVDevelopmentIndicator::ZVDevelopmentIndicator(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("developmentIndicator"));
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    ZVLabel::Options options;
    // Tooltip and text are both callbacks that read m_text when called, so a new answer needs no
    // more than a refresh of the label.
    options.tooltip = [this] { return tooltipFor(m_text); };
    m_label = new ZVLabel([this] { return m_text; }, ViewType::form, options, this);
    layout->addWidget(m_label);
    // The footer can be made before the bus carries calls: the title is asked for once it does.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->WebSocketEventHandling.OnWebSocketConnected(this, &ZVDevelopmentIndicator::_EB_WebSocketConnected);
    ask();
}

void ZVDevelopmentIndicator::_EB_WebSocketConnected(const WebSocketConnectedEvent&)
{
    if (m_asked || m_answered)
        return;
    // The connected announcement comes from inside the connection's own handling: ask from the event loop.
    QMetaObject::invokeMethod(this, &ZVDevelopmentIndicator::ask, Qt::QueuedConnection);
}

void ZVDevelopmentIndicator::ask()
{
    if (m_asked || !VertxEventBusSTOMP::canSend(ServiceRegistry::find<VertxEventBus>()))
        return;
    // Set before the call goes out, so that a connection announced in the meantime does not send a
    // second one.
    m_asked = true;
    guarded(this, getApplicationTitle(this)).then([this](const std::optional<QString>& text) {
        if (!text) {
            // Dropped with the bus's pending calls: asked again on the connection that follows.
            m_asked = false;
            // Covers a connection announced while m_asked was still true, which
            // _EB_WebSocketConnected passed over. If the bus cannot send yet, this try ends at the
            // guard and the next connection asks.
            QMetaObject::invokeMethod(this, &ZVDevelopmentIndicator::ask, Qt::QueuedConnection);
            return;
        }
        // The empty label of a failed call arrives here too: it counts as an answer and is not
        // asked for again.
        m_text = *text;
        m_answered = true;
        m_label->refresh();
    });
}

QWidget* ZVDevelopmentIndicator::create(const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return zvCreateKeyed<ZVDevelopmentIndicator>(key, parameters);
}

QString ZVDevelopmentIndicator::labelFor(const QString& title)
{
    if (!title.startsWith(QLatin1Char('[')))
        return QStringLiteral("--");
    // "[TEST] Office" has its closing bracket at 5, so mid(1, 4) gives "! TEST !". Without a
    // closing bracket the whole rest is taken: "[DEV" gives "! DEV !".
    const qsizetype end = title.indexOf(QLatin1Char(']'), 1);
    return QStringLiteral("! ") + (end < 0 ? title.mid(1) : title.mid(1, end - 1)) + QStringLiteral(" !");
}

// The match is case-sensitive and the first hit wins: a label with both DEV and TEST in it reads
// as development.
QString ZVDevelopmentIndicator::tooltipFor(const QString& label)
{
    if (label.contains(QLatin1String("DEV")))
        return QStringLiteral("This is a DEVELOPMENT server");
    if (label.contains(QLatin1String("TEST")))
        return QStringLiteral("This is a TEST/STAGING server");
    if (label.contains(QLatin1String("VIRT")))
        return QStringLiteral("This is a TEST/VIRTUAL server");
    return QStringLiteral("This is a PRODUCTION server");
}

QFuture<std::optional<QString>> ZVDevelopmentIndicator::getApplicationTitle(QObject* context)
{
    // QPromise can only be moved, while the callbacks below are copied; the shared pointer lets
    // both hold the same promise until one of them completes it.
    auto promise = std::make_shared<QPromise<std::optional<QString>>>();
    promise->start();
    const auto complete = [promise](const std::optional<QString>& text) {
        promise->addResult(text);
        promise->finish();
    };
    guarded(context, Melvane::_singleton().ApplicationInformation().GetTitle(ApplicationInformationGetTitleParameters()))
        .then([complete](const ApplicationInformationGetTitleResult& result) { complete(labelFor(result.title())); })
        .onFailed([complete] {
            // The exception is read with current_exception(), so this has to run inside the
            // failure handler itself, not in something queued from it.
            if (ZVErrorHandlingMixin::isCancelled(std::current_exception())) {
                complete(std::nullopt);
                return;
            }
            static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
            complete(QString());
        });
    return promise->future();
}
