/*
 * Puts one centred label in a row and fills it from a callback that looks up the configuration
 * service and joins its REST and socket addresses into a bullet line. While no such service is
 * registered, the text is empty.
 */
#include "base/desktop/header/zv_network_configuration.h"

#include "base/desktop/zv_bullet_line.h"

#include <pkg_core_vantle/enums/view_type.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/stubs/configuration.h>
#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>

ZVNetworkConfiguration::ZVNetworkConfiguration(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("networkConfiguration"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* row = new QHBoxLayout(this);
    auto* label = new ZVLabel(
        [] {
            const auto* configuration = ServiceRegistry::find<IConfiguration>();
            return configuration ? text(configuration->restUrl(), configuration->socketUrl()) : QString();
        },
        ViewType::form);
    label->setObjectName(QStringLiteral("networkConfigurationText"));
    row->addWidget(label, 0, Qt::AlignCenter);
}

QWidget* ZVNetworkConfiguration::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    auto* widget = new ZVNetworkConfiguration;
    // An empty key leaves the object name that the constructor set.
    if (!key.isEmpty())
        widget->setObjectName(key);
    return widget;
}

QString ZVNetworkConfiguration::text(const QString& restUrl, const QString& socketUrl)
{
    return zvBulletLine({ QStringLiteral("REST web-services: ") + restUrl,
        QStringLiteral("Vert.x eventbus: ") + socketAddress(socketUrl) });
}

QString ZVNetworkConfiguration::socketAddress(const QString& socketUrl)
{
    const qsizetype query = socketUrl.indexOf(QLatin1Char('?'));
    return query < 0 ? socketUrl : socketUrl.left(query);
}
