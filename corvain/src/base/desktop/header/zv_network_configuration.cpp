#include "base/desktop/header/zv_network_configuration.h"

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
    if (!key.isEmpty())
        widget->setObjectName(key);
    return widget;
}

QString ZVNetworkConfiguration::text(const QString& restUrl, const QString& socketUrl)
{
    const QChar emSpace(0x2003);
    const QString bullet = QStringLiteral("\u2022");
    const qsizetype query = socketUrl.indexOf(QLatin1Char('?'));
    return bullet + bullet + bullet + emSpace + QStringLiteral("REST web-services: ") + restUrl + emSpace + bullet
        + emSpace + QStringLiteral("Vert.x eventbus: ") + (query < 0 ? socketUrl : socketUrl.left(query)) + emSpace
        + bullet + bullet + bullet;
}
