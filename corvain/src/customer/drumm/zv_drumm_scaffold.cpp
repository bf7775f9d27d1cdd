#include "customer/drumm/zv_drumm_scaffold.h"

#include "core/providers/melvane_providers.h"
#include "customer/drumm/zv_drumm_logo.h"

#if __has_include("customer/drumm/drumm_providers.h")
#include "customer/drumm/drumm_providers.h"
#define CARVELLE_HAS_DRUMM_PROVIDERS 1
#endif

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/stubs/configuration.h>
#include <pkg_widgets/display/zv_label.h>

#include <QHBoxLayout>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVDrummScaffold, "ZVDrummScaffold", QtWarningMsg)

ZVDrummScaffold::ZVDrummScaffold(const QString& key, QWidget* parent)
    : ZVEditionScaffold(key, lcZVDrummScaffold(), parent)
{
    initialiseIfParented();
}

QWidget* ZVDrummScaffold::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVDrummScaffold(key);
}

QStringList ZVDrummScaffold::dnaPrefixes()
{
    return { QStringLiteral("au_"), QStringLiteral("da_"), QStringLiteral("dp_"), QStringLiteral("in_") };
}

QStringList ZVDrummScaffold::_foldersForFilesWithTabsProvider()
{
    return { QStringLiteral("DNA"), QStringLiteral("Media") };
}

void ZVDrummScaffold::initProviders()
{
#ifdef CARVELLE_HAS_DRUMM_PROVIDERS
    std::unique_ptr<MelvaneProviders> providers = makeDrummProviders();
#else
    auto providers = std::make_unique<MelvaneProviders>();
#endif
    installEditionProviders(std::move(providers), dnaPrefixes());
}

QWidget* ZVDrummScaffold::renderTitle()
{
    auto* title = new QWidget;
    auto* row = new QHBoxLayout(title);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    row->addWidget(new ZVDrummLogo);
    auto* heading = new ZVHeading([] { return QStringLiteral("Halvaro 3.0"); });
    heading->setObjectName(QStringLiteral("heading"));
    row->addWidget(heading);
    return title;
}
