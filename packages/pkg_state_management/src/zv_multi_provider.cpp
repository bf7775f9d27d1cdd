/*
 * Calls the installers in list order on one host, because lookup searches its children newest
 * first.
 */
#include "pkg_state_management/zv_multi_provider.h"

QList<ZVProviderBase*> ZVMultiProvider::install(QObject* host, const QList<Install>& providers)
{
    QList<ZVProviderBase*> made;
    for (const Install& provider : providers)
        made << provider(host);
    return made;
}
