#pragma once

#include <QObject>

#include <functional>

// Starts a one-shot timer of ms milliseconds that calls expiry on the event loop; the returned function cancels it.
// Tests hand in their own to run timers without waiting.
using OneShotTimerFactory = std::function<std::function<void()>(int ms, std::function<void()> expiry)>;

// QTimer based; timers die with context.
[[nodiscard]] OneShotTimerFactory qtOneShotTimerFactory(QObject* context);
