/*
 * Pairs the tags of the footer's components with the static functions that create them and hands
 * the pairs to the widget factory. No widget is built at this point, and
 * registerDesktopComponentTags makes the call as part of its own registration.
 */
#include "base/desktop/footer/footer_component_tags.h"

#include "base/desktop/footer/zv_about.h"
#include "base/desktop/footer/zv_batch_job_notifier.h"
#include "base/desktop/footer/zv_chat_listener.h"
#include "base/desktop/footer/zv_development_indicator.h"
#include "base/desktop/footer/zv_mail_queue.h"
#include "base/desktop/footer/zv_network_configuration_icon.h"
#include "base/desktop/footer/zv_server_diskspace.h"
#include "base/desktop/footer/zv_server_time.h"
#include "base/desktop/footer/zv_session_keep_alive_handler.h"
#include "base/desktop/footer/zv_spacer.h"
#include "base/desktop/footer/zv_status_panel.h"
#include "base/desktop/footer/zv_used_storage.h"
#include "base/desktop/footer/zv_vertx_eventbus_indicator.h"
#include "base/desktop/zv_build_version.h"
#include "core/factories/zv_widget_factory.h"

void registerFooterComponentTags()
{
    // The tag is plain text to the compiler: a misspelt one still builds and only shows when the
    // factory is asked for the right name. A new component needs its header included above and a
    // row here, with a create that takes the key and the optional JSON parameters. The key is not
    // the tag; the creators shown pass it on with the parameters to zvCreateKeyed.
    ZVWidgetFactory::registerCreators({
        { QStringLiteral("zv-about"), &ZVAbout::create },
        { QStringLiteral("zv-batch-job-notifier"), &ZVBatchJobNotifier::create },
        { QStringLiteral("zv-build-version"), &ZVBuildVersion::create },
        { QStringLiteral("zv-chat-listener"), &ZVChatListener::create },
        { QStringLiteral("zv-development-indicator"), &ZVDevelopmentIndicator::create },
        { QStringLiteral("zv-mail-queue"), &ZVMailQueue::create },
        { QStringLiteral("zv-network-configuration-icon"), &ZVNetworkConfigurationIcon::create },
        { QStringLiteral("zv-server-diskspace"), &ZVServerDiskspace::create },
        { QStringLiteral("zv-server-time"), &ZVServerTime::create },
        { QStringLiteral("zv-session-keep-alive-handler"), &ZVSessionKeepAliveHandler::create },
        { QStringLiteral("zv-spacer"), &ZVSpacer::create },
        { QStringLiteral("zv-status-panel"), &ZVStatusPanel::create },
        { QStringLiteral("zv-used-storage"), &ZVUsedStorage::create },
        { QStringLiteral("zv-vertx-eventbus-indicator"), &ZVVertxEventbusIndicator::create },
    });
}
