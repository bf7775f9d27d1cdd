/*
 * Names each enumerator in a switch without default, which lets compilers warn when a new value
 * has no case.
 */
#include "pkg_state_machine/common/disposable_state.h"

QString toString(DisposableState state)
{
    switch (state) {
    case DisposableState::initialized:
        return QStringLiteral("DisposableState.initialized");
    case DisposableState::awaitingDisposal:
        return QStringLiteral("DisposableState.awaitingDisposal");
    case DisposableState::disposing:
        return QStringLiteral("DisposableState.disposing");
    case DisposableState::disposed:
        return QStringLiteral("DisposableState.disposed");
    }
    // Reached only by a value outside the enumerators, such as one from a cast.
    return {};
}
