/*
 * Offers a button that starts a server-side SSH file test and a clickable link beside it. Both
 * actions are asynchronous: the call goes out, and a success or failure handler runs once the
 * answer comes. The handlers use no page member, only static methods, copied strings and the
 * logging category, which is what lets them run after the page has been destroyed.
 */
#include "base/applications/zv_test_app/widgets/zv_test_io_vertx.h"

#include "widgets/zv_link_text.h"

#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core/mixins/zv_tracer_mixin.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/melvane.h"
#include "pkg_melvane_api/api/test.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_widgets/display/zv_text.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcZVTestIoVertx, "ZVTestIoVertx")

ZVTestIoVertx::ZVTestIoVertx(QWidget* parent)
    : QWidget(parent)
    , m_button(new QPushButton(QStringLiteral("ssh.upload.download.test"), this))
{
    setObjectName(QStringLiteral("ZVTestIoVertx"));
    setFixedWidth(1200);
    m_button->setObjectName(QStringLiteral("sshTestButton"));
    connect(m_button, &QPushButton::clicked, this, &ZVTestIoVertx::_ON_SshUploadDownloadTest);

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    // Top alignment keeps the button at its own height instead of centring it against the taller
    // text column.
    row->addWidget(m_button, 0, Qt::AlignTop);
    row->addSpacing(20);
    auto* column = new QVBoxLayout;
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ZVText(
        QStringLiteral("Test modified SSHJ file upload and download functionality with string escapes."), {}, this));
    const UrlLinkifier urls;
    const EmailLinkifier mails;
    // The click callback captures the page, which is also the parent of the link, so the link
    // cannot outlive what it calls.
    m_link = new ZVLinkText(linkify(upstreamLink, { &urls, &mails }, { .humanize = false }),
        [this](const LinkableElement& link) { _ON_HyperlinkClicked(link); }, palette().color(QPalette::WindowText),
        QColor(0xFF1E88E5), this);
    m_link->setObjectName(QStringLiteral("upstreamLink"));
    column->addWidget(m_link, 0, Qt::AlignLeft);
    row->addLayout(column);
    row->addStretch(1);
}

void ZVTestIoVertx::_ON_SshUploadDownloadTest()
{
    ZVTracerMixin::trace(lcZVTestIoVertx());
    TestSshUploadDownloadTestParameters parameters(JsonObjectV2 {});
    parameters.name(testFileName);
    // Guarded by the application, not the page: an answer after the page has gone still shows.
    guarded(qApp, Melvane::_singleton().Test().SshUploadDownloadTest(parameters))
        .then([](const TestSshUploadDownloadTestResult& result) {
            // The bus is looked up when the answer arrives, not when the button is clicked. If
            // none is registered, the popup is skipped and the end of the call is still traced.
            if (auto* bus = ServiceRegistry::find<LocalApiEventBus>())
                bus->ErrorEventHandling.FireOk(result.json().toString(2));
            _KT_Ready();
        })
        .onFailed([](const std::exception& error) {
            // The failure path traces the error first and then the end, so _KT_Ready closes both
            // outcomes.
            _KT_Error(error);
            _KT_Ready();
        });
}

void ZVTestIoVertx::_KT_Error(const std::exception& error)
{
    ZVTracerMixin::trace(lcZVTestIoVertx(), QString::fromUtf8(error.what()));
}

void ZVTestIoVertx::_KT_Ready()
{
    ZVTracerMixin::trace(lcZVTestIoVertx());
}

void ZVTestIoVertx::_ON_HyperlinkClicked(const LinkableElement& link)
{
    // The text is taken out of the link here because the handlers below run later, when the
    // reference may no longer be valid.
    const QString url = link.url();
    ZVTracerMixin::trace(lcZVTestIoVertx(), QStringLiteral("Clicked ") + url);
    const QString failure = QStringLiteral("Could not launch ") + url;
    guarded(qApp,
        MessageChannels::invoke(MessageChannelNames::urlLauncher, QStringLiteral("launch"), { { QStringLiteral("url"), url } }))
        .then([failure](const QVariant& opened) {
            // An answer that is empty or cannot be read as true counts as a failed launch, and is
            // logged with the same message as an exception.
            if (!opened.toBool())
                qCCritical(lcZVTestIoVertx).noquote() << failure;
        })
        .onFailed([failure](const std::exception&) { qCCritical(lcZVTestIoVertx).noquote() << failure; });
}
