/*
 * Describes the Drumm edition to the shared customer frame as data: field prefixes, divider
 * colour, a logo maker and a provider maker.
 */
#include "customer/drumm/zv_drumm_scaffold.h"

#include "customer/drumm/drumm_providers.h"
#include "customer/drumm/zv_drumm_logo.h"

#include <pkg_core/vo/json_object_v2.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVDrummScaffold, "ZVDrummScaffold", QtWarningMsg)

ZVDrummScaffold::ZVDrummScaffold(const QString& key, QWidget* parent)
    : ZVCustomerEditionScaffold(key, lcZVDrummScaffold(),
        { .dnaPrefixes = { QStringLiteral("au_"), QStringLiteral("da_"), QStringLiteral("dp_"), QStringLiteral("in_") },
            .dividerColor = Qt::white,
            .makeLogo = [] { return new ZVDrummLogo; },
            .makeProviders = &makeDrummProviders },
        parent)
{
    // Stays in this constructor: initState calls virtual methods, which would not reach this class
    // from a base constructor.
    initialiseIfParented();
}

QWidget* ZVDrummScaffold::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    return new ZVDrummScaffold(key);
}
