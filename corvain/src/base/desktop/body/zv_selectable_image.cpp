#include "base/desktop/body/zv_selectable_image.h"

#include "core/flux/customers_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/models/zv_user_model.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/services/desktop_background_download_service.h>

#include <QLoggingCategory>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTimer>

Q_LOGGING_CATEGORY(lcZVSelectableImage, "ZVSelectableImage", QtWarningMsg)

ZVSelectableImage::ZVSelectableImage(const QString& definitionName, QWidget* parent)
    : QWidget(parent)
{
    m_url = imageUrl(definitionName);
    // The result is taken in the next task, as a future's would be.
    QTimer::singleShot(0, this, &ZVSelectableImage::load);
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
    m_network = new QNetworkAccessManager(this);
    QNetworkReply* reply = m_network->get(QNetworkRequest(QUrl(m_url)));
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        m_pending = false;
        if (reply->error() == QNetworkReply::NoError)
            m_image.loadFromData(reply->readAll());
        if (m_image.isNull()) {
            qCWarning(lcZVSelectableImage).noquote() << QStringLiteral("No image at the customer's address");
            m_visible = false;
        }
        imageChanged();
        emit settled();
    });
}
