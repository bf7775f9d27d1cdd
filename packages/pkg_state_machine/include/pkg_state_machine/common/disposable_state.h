#pragma once

#include <QString>

// The lifecycle of a Disposable, in order.
enum class DisposableState
{
    initialized,
    awaitingDisposal,
    disposing,
    disposed,
};

// "DisposableState." followed by the value's name.
[[nodiscard]] QString toString(DisposableState state);
