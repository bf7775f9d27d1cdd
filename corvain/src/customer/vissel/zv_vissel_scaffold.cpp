/*
 * Sets up the shared customer frame for Vissel and adds two entries to its drawer. The provider
 * maker is left empty, which makes initProviders start from a default set.
 */
#include "customer/vissel/zv_vissel_scaffold.h"

#include "customer/vissel/zv_vissel_logo.h"

#include <pkg_core/vo/json_object_v2.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_melvane_api/stubs/configuration.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVVisselScaffold, "ZVVisselScaffold", QtWarningMsg)

ZVVisselScaffold::ZVVisselScaffold(const QString& key, QWidget* parent)
    : ZVCustomerEditionScaffold(key, lcZVVisselScaffold(),
        { .dnaPrefixes = { QStringLiteral("c_"), QStringLiteral("media_"), QStringLiteral("trunk") },
            .dividerColor = Qt::gray,
            .makeLogo = [] { return new ZVVisselLogo; },
            .makeProviders = {} },
        parent)
{
    // Last in the constructor, when this class's overrides can already be reached by the virtual
    // calls of initState.
    initialiseIfParented();
}

QWidget* ZVVisselScaffold::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVVisselScaffold(key);
}

bool ZVVisselScaffold::_shouldRenderVisselSimpleOrderProcessor() const
{
    // A missing configuration hides the order processor, as does one that uses REST in place of
    // the socket.
    const auto* configuration = ServiceRegistry::find<IConfiguration>();
    return configuration && !configuration->useRestForSocket();
}

QList<std::optional<ZVDrawerMenuItem>> ZVVisselScaffold::editionMenuItems(bool dutch)
{
    // Called each time the drawer is rendered, so the condition is tested afresh; the language is
    // copied into the label functions and stays fixed until the next rendering.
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
