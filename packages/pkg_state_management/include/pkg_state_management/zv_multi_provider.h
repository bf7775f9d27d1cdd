#pragma once

#include "pkg_state_management/zv_provider.h"

#include <QList>

#include <functional>

// Puts several providers on one host, the first of the list outermost: for lookups below the host the last one
// is the nearest, as if each were the parent of the next.
class ZVMultiProvider
{
public:
    // Makes one provider on the host it is given.
    using Install = std::function<ZVProviderBase*(QObject* host)>;

    static QList<ZVProviderBase*> install(QObject* host, const QList<Install>& providers);

    // An Install for ZVProvider<T>.
    template <typename T> [[nodiscard]] static Install of(typename ZVProvider<T>::Create create, bool dispose = true)
    {
        return
            [create = std::move(create), dispose](QObject* host) { return new ZVProvider<T>(host, create, dispose); };
    }
};
