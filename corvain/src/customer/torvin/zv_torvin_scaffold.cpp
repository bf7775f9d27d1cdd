#include "customer/torvin/zv_torvin_scaffold.h"

#include "core/providers/melvane_providers.h"
#include "customer/torvin/zv_torvin_logo.h"

#if __has_include("customer/torvin/torvin_providers.h")
#include "customer/torvin/torvin_providers.h"
#define CARVELLE_HAS_TORVIN_PROVIDERS 1
#endif

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/stubs/configuration.h>
#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVTorvinScaffold, "ZVTorvinScaffold", QtWarningMsg)

ZVTorvinScaffold::ZVTorvinScaffold(const QString& key, QWidget* parent)
    : ZVEditionScaffold(key, lcZVTorvinScaffold(), parent)
{
    initialiseIfParented();
}

QWidget* ZVTorvinScaffold::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVTorvinScaffold(key);
}

QStringList ZVTorvinScaffold::dnaPrefixes()
{
    return { QStringLiteral("c_"), QStringLiteral("media_"), QStringLiteral("trunk") };
}

QStringList ZVTorvinScaffold::_foldersForFilesWithTabsProvider()
{
    return { QStringLiteral("DNA"), QStringLiteral("Media") };
}

void ZVTorvinScaffold::initProviders()
{
#ifdef CARVELLE_HAS_TORVIN_PROVIDERS
    std::unique_ptr<MelvaneProviders> providers = makeTorvinProviders();
#else
    auto providers = std::make_unique<MelvaneProviders>();
#endif
    installEditionProviders(std::move(providers), dnaPrefixes());
}

QWidget* ZVTorvinScaffold::renderTitle()
{
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new ZVTorvinLogo);
    auto* heading = new ZVHeading([] { return QStringLiteral("Halvaro 3.0"); });
    heading->setObjectName(QStringLiteral("heading"));
    row->addWidget(heading);
    return title;
}
