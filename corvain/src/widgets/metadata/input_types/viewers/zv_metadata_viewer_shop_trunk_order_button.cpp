/*
 * Shows a trunk folder's path outside the shop and offers an order button inside it. The
 * constructor subscribes to application info responses and starts the path lookup, which redraws
 * the label when it completes. A click starts a timer and then fires a request carrying
 * m_requestId. The response with the same id stops the timer and launches the order form in the
 * host application; if the timer runs out first, a warning is fired. m_wait holds the pending
 * timer and so tells whether an order is waiting.
 */
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_shop_trunk_order_button.h"

#include "application/application_launcher_service.h"
#include "application/zv_application_events.h"
#include "core/flux/session_ids.h"
#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/metadata/input_types/viewers/zv_metadata_viewer_link.h"
#include "widgets/metadata/input_types/viewers/zv_order_button.h"
#include "widgets/metadata/metadata_components.h"
#include "widgets/metadata/metadata_field_rules.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/factories/zv_uuid_factory.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/display/zv_label.h"

#include <QHBoxLayout>

Q_LOGGING_CATEGORY(lcZVMetadataViewerShopTrunkOrderButton, "ZVMetadataViewerShopTrunkOrderButton")

namespace {

const bool zvMetadataViewerShopTrunkOrderButtonRegistered
    = MetadataComponents::registerViewerOf<ZVMetadataViewerShopTrunkOrderButton>(
        QStringLiteral("ShopTrunkOrderButton"));

} // namespace

// A null timer source means the default one, so another source can be passed to control the
// waiting time. The request id is made once per viewer and reused for each click; it tells this
// viewer's answers from those meant for others on the same bus.
ZVMetadataViewerShopTrunkOrderButton::ZVMetadataViewerShopTrunkOrderButton(
    const QString& key, const std::optional<JsonObjectV2>& parameters, ZVTimerSource* timers, QWidget* parent)
    : ZVMetadataViewer(key, parameters, parent)
    , m_timers(timers ? timers : ZVTimerSource::defaultSource())
    , m_requestId(ZVUuidFactory::instance().newUuid())
{
    // Without a bus the viewer still draws, but it hears no answers and a click does nothing.
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        m_responses = bus->ApplicationEventHandling.OnApplicationInfoResponse(
            this, &ZVMetadataViewerShopTrunkOrderButton::_EB_ApplicationInfoResponse);
    resolvePath();
    redraw();
}

ZVMetadataViewerShopTrunkOrderButton::~ZVMetadataViewerShopTrunkOrderButton()
{
    // The timer's callback and the bus handler both use this viewer. Both are detached here,
    // before the members they touch are destroyed.
    m_wait.reset();
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->_disconnect(this, &ZVMetadataViewerShopTrunkOrderButton::_EB_ApplicationInfoResponse);
}

ZVMetadataViewerShopTrunkOrderButton* ZVMetadataViewerShopTrunkOrderButton::fromMap(
    const QString& key, const std::optional<JsonObjectV2>& parameters)
{
    return new ZVMetadataViewerShopTrunkOrderButton(key, parameters);
}

QString ZVMetadataViewerShopTrunkOrderButton::value() const
{
    return MetadataFieldRules::formatEmpty(displayText());
}

void ZVMetadataViewerShopTrunkOrderButton::resolvePath()
{
    const JsonValue stored = entity()[fieldName()];
    const QString trunk = stored.isNull() ? QString() : MetadataFieldRules::valueText(stored);
    // An empty value or the literal text "null" names no folder. No request is sent and m_path
    // keeps its initial "--".
    if (trunk.isEmpty() || trunk == QLatin1String("null"))
        return;
    // Two routes report errors: this try block catches what is thrown while the request is built
    // and sent, and onFailed() takes what fails later, when this function has already returned.
    try {
        FolderPersisterGetFolderStackParameters parameters;
        parameters.customer(SessionIds::customerId());
        parameters.folder(trunk);
        guarded(this, Melvane::_singleton().FolderPersister().GetFolderStack(parameters))
            .then([this](const FolderPersisterGetFolderStackResult& stack) {
                // The constructor does not wait for the lookup. The label shows "--" until the
                // names arrive, and keeps it if the lookup fails.
                m_path = ZVMetadataViewerLink::joinedNames(stack.objects());
                // The shop's order button shows no path: made anew, it would take a click that is under way.
                if (viewtype() != ViewType::shop)
                    redraw();
            })
            .onFailed([] { static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception())); });
    } catch (...) {
        static_cast<void>(ZVErrorHandlingMixin::doReportErrorResult(std::current_exception()));
    }
}

QWidget* ZVMetadataViewerShopTrunkOrderButton::_renderForViewtype()
{
    // Cleared first, so that orderButton() returns null in views that draw just the path.
    m_orderButton = nullptr;
    if (viewtype() != ViewType::shop)
        return makeLabel(ViewType::form, {}, m_path);
    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch(1);
    m_orderButton = ZVOrderButton::make([this] { _ON_OrderClick(); }, isDimmed());
    layout->addWidget(m_orderButton);
    return row;
}

void ZVMetadataViewerShopTrunkOrderButton::_ON_OrderClick()
{
    ZVTracerMixin::trace(lcZVMetadataViewerShopTrunkOrderButton(), QStringLiteral("_ON_OrderClick"));
    auto* bus = ServiceRegistry::find<LocalEventBus>();
    if (!bus)
        return;
    // The language is read at the click and captured by value, so the warning uses the language
    // the user had when ordering.
    const bool dutch = MelvaneText::of(this).isDutch();
    // Nothing in the application takes trunk orders yet: silence must not look like a placed order.
    m_wait = m_timers->startOneShot(answerWaitMs, [this, dutch] {
        m_wait.reset();
        if (auto* events = ServiceRegistry::find<LocalEventBus>())
            events->ErrorEventHandling.FireWarning(dutch ? QStringLiteral("Bestellen van sets is niet beschikbaar")
                                                         : QStringLiteral("Trunk orders are not available"));
    });
    // The request goes out after the timer has been started. A handler may answer during this very
    // call, and its m_wait.reset() must find the timer; started afterwards, the timer would warn
    // about an order that was already answered. A second click replaces m_wait and so starts the
    // waiting time afresh.
    bus->ApplicationEventHandling.FireApplicationInfoRequest(m_requestId);
}

void ZVMetadataViewerShopTrunkOrderButton::_EB_ApplicationInfoResponse(const ZVApplicationInfoResponseEvent& event)
{
    // The handler hears responses to requests from other components as well. Those must leave this
    // viewer's timer running, so the id is compared before anything else.
    if (event.componentId != m_requestId)
        return;
    m_wait.reset();
    DatabaseObject article = entity();
    qCInfo(lcZVMetadataViewerShopTrunkOrderButton).noquote()
        << QStringLiteral("answer to ") + m_requestId + QStringLiteral(" from ") + event.componentId
            + QStringLiteral(" for ") + article.recordId();
    // The application the tile sits in opens the trunk's order form beside it.
    QString hostId;
    // The walk begins at the parent and stops at the nearest ancestor that is an application
    // component with a non-empty id. With one host nested in another, the inner one is chosen; a
    // host with an empty id is passed over.
    for (QWidget* at = parentWidget(); at && hostId.isEmpty(); at = at->parentWidget()) {
        if (const auto* host = dynamic_cast<const ZVApplicationComponentMixin*>(at))
            hostId = host->id();
    }
    auto* bus = ServiceRegistry::find<LocalEventBus>();
    // The launch needs a host to sit beside, a bus to send through and a record id as payload. If
    // one is missing, nothing is opened.
    if (hostId.isEmpty() || !bus || article.recordId().isEmpty())
        return;
    auto* launcher = new ApplicationLauncherService(bus, bus);
    launcher->componentId = hostId;
    // The host's id makes the form its child, while the new component id keeps forms from separate
    // launches apart. The article travels as its record id, not as data.
    launcher->info = ZVApplicationInfo { .parentId = hostId,
        .componentId = ZVUuidFactory::instance().newUuid(),
        .componentTag = QStringLiteral("zv-shop-order-trunk-form-slideout"),
        .payload = article.recordId(),
        .modal = false,
        .fullWidth = false };
    launcher->doLaunch();
}
