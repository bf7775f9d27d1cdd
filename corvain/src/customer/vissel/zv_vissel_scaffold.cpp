#include "customer/vissel/zv_vissel_scaffold.h"

#include "core/providers/melvane_providers.h"
#include "customer/vissel/zv_vissel_logo.h"

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/stubs/configuration.h>
#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVVisselScaffold, "ZVVisselScaffold", QtWarningMsg)

ZVVisselScaffold::ZVVisselScaffold(const QString& key, QWidget* parent)
    : ZVEditionScaffold(key, lcZVVisselScaffold(), parent)
{
    initialiseIfParented();
}

QWidget* ZVVisselScaffold::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVVisselScaffold(key);
}

QStringList ZVVisselScaffold::dnaPrefixes()
{
    return { QStringLiteral("c_"), QStringLiteral("media_"), QStringLiteral("trunk") };
}

QStringList ZVVisselScaffold::_foldersForFilesWithTabsProvider()
{
    return { QStringLiteral("DNA"), QStringLiteral("Media") };
}

void ZVVisselScaffold::initProviders()
{
    auto providers = std::make_unique<MelvaneProviders>();
    installEditionProviders(std::move(providers), dnaPrefixes());
}

QWidget* ZVVisselScaffold::renderTitle()
{
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new ZVVisselLogo);
    auto* heading = new ZVHeading([] { return QStringLiteral("Halvaro 3.0"); });
    heading->setObjectName(QStringLiteral("heading"));
    row->addWidget(heading);
    return title;
}

bool ZVVisselScaffold::_shouldRenderVisselSimpleOrderProcessor() const
{
    const auto* configuration = ServiceRegistry::find<IConfiguration>();
    return configuration && !configuration->useRestForSocket();
}

QList<std::optional<ZVDrawerMenuItem>> ZVVisselScaffold::editionMenuItems(bool dutch)
{
    return {
        _renderMenuItem(
            ZVIcons::tool,
            [dutch] { return dutch ? QStringLiteral("Briefing Mapper") : QStringLiteral("Briefing mapper"); },
            QStringLiteral("zv-vissel-briefing-mapper-app")),
        _renderMenuItem(
            ZVIcons::tool,
            [dutch] {
                return dutch ? QStringLiteral("Simpele order verwerker") : QStringLiteral("Simple order processor");
            },
            QStringLiteral("zv-vissel-simple-order-processor-app"), {}, {}, _shouldRenderVisselSimpleOrderProcessor()),
    };
}
