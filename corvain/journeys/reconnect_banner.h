// The banner over the window while the connection is away and once it is back, in the user's language.
#pragma once

#include <QString>

inline QString connectionLostBanner(bool dutch)
{
    return dutch ? QStringLiteral("De verbinding met de server is verbroken. Opnieuw verbinden…")
                 : QStringLiteral("The connection to the server is lost. Reconnecting…");
}

inline QString connectionBackBanner(bool dutch)
{
    return dutch ? QStringLiteral("De verbinding met de server is hersteld.")
                 : QStringLiteral("The connection to the server is back.");
}
