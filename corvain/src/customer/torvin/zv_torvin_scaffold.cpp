/*
 * Sets up the shared customer frame for Torvin by passing it prefixes, a divider colour and two
 * makers, which the frame calls when it needs a logo or a provider set.
 */
#include "customer/torvin/zv_torvin_scaffold.h"

#include "customer/torvin/torvin_providers.h"
#include "customer/torvin/zv_torvin_logo.h"

#include <pkg_core/vo/json_object_v2.h>

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcZVTorvinScaffold, "ZVTorvinScaffold", QtWarningMsg)

ZVTorvinScaffold::ZVTorvinScaffold(const QString& key, QWidget* parent)
    : ZVCustomerEditionScaffold(key, lcZVTorvinScaffold(),
        { .dnaPrefixes = { QStringLiteral("c_"), QStringLiteral("media_"), QStringLiteral("trunk") },
            .dividerColor = Qt::gray,
            .makeLogo = [] { return new ZVTorvinLogo; },
            .makeProviders = &makeTorvinProviders },
        parent)
{
    initialiseIfParented();
}

QWidget* ZVTorvinScaffold::create(const QString& key, const std::optional<JsonObjectV2>&)
{
    // Without a parent nothing is initialised yet; the frame starts when it is given one.
    return new ZVTorvinScaffold(key);
}
