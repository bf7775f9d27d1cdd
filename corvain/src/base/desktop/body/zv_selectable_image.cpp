#include "base/desktop/body/zv_selectable_image.h"

#include "base/desktop/footer/zv_login_gate.h"
#include "core/application/application.h"
#include "core/flux/customers_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/services/desktop_background_download_service.h>

#include <QHash>
#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

Q_LOGGING_CATEGORY(lcZVSelectableImage, "ZVSelectableImage", QtWarningMsg)

namespace {

// The images loaded in this session, by address up to its last part, which each request makes anew: an image made anew,
// as when the window rebuilds around a lost connection, shows at once what it showed before instead of nothing until
// the server answers, if it does. Another session starts with none of them.
QImage* rememberedImage(const QString& url)
{
    static QString session;
    static QHash<QString, QImage> images;
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    const QString current = user ? user->sessionId() : QString();
    if (current != session) {
        images.clear();
        session = current;
    }
    return url.isEmpty() || current.isEmpty() ? nullptr : &images[url.section(u'/', 0, -2)];
}

} // namespace

ZVSelectableImage::ZVSelectableImage(const QString& definitionName, QWidget* parent)
    : QWidget(parent)
    , m_definitionName(definitionName)
{
    // Without the session road's own word, the customer record in the cache tells that the basic data is there.
    const auto* application = dynamic_cast<const Application*>(ServiceRegistry::find<IApplication>());
    const auto* customers = ServiceRegistry::find<CustomersStore>();
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    const bool ready = application ? application->isBasicDataReady()
                                   : !customers || !user || customers->fetch(user->customerId()).has_value();
    auto* bus = ServiceRegistry::find<LocalEventBus>();
    if (bus && ZVLoginGate::isLoggedIn() && !ready) {
        bus->BasicDataEventHandling.OnBasicDataReady(this, "resolve", [this](const BasicDataReadyEvent&) {
            if (auto* events = ServiceRegistry::find<LocalEventBus>())
                events->_disconnectNamed(this, "resolve");
            resolve();
        });
        return;
    }
    // The result is taken in the next task, as a future's would be.
    QTimer::singleShot(0, this, &ZVSelectableImage::resolve);
}

void ZVSelectableImage::resolve()
{
    m_url = imageUrl(m_definitionName);
    load();
}

QString ZVSelectableImage::imageUrl(const QString& definitionName)
{
    const auto* definitions = ServiceRegistry::find<MetadataDefinitionsStore>();
    if (!definitions || !definitions->isActive(definitionName))
        return {};
    const auto* customers = ServiceRegistry::find<CustomersStore>();
    const auto* user = ServiceRegistry::find<ZVUserModel>();
    if (!customers || !user)
        return {};
    const std::optional<DatabaseObject> customer = customers->fetch(user->customerId());
    if (!customer)
        return {};
    const JsonValue value = (*customer)[definitionName];
    if (!value.isString() || !DatabaseObject::isRecordId(value.toText()))
        return {};
    return DesktopBackgroundDownloadService::request(value.toText());
}

void ZVSelectableImage::load()
{
    if (m_url.isEmpty()) {
        m_pending = false;
        imageChanged();
        emit settled();
        return;
    }
    if (const QImage* remembered = rememberedImage(m_url); remembered && !remembered->isNull()) {
        m_image = *remembered;
        imageChanged();
    }
    m_network = new QNetworkAccessManager(this);
    QNetworkReply* reply = m_network->get(QNetworkRequest(QUrl(m_url)));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        m_pending = false;
        // A failed load keeps the image this session showed already.
        QImage loaded;
        if (reply->error() == QNetworkReply::NoError && loaded.loadFromData(reply->readAll())) {
            m_image = loaded;
            if (QImage* remembered = rememberedImage(m_url))
                *remembered = loaded;
        }
        if (m_image.isNull()) {
            qCWarning(lcZVSelectableImage).noquote() << QStringLiteral("No image at the customer's address");
            m_visible = false;
        }
        imageChanged();
        emit settled();
    });
}
