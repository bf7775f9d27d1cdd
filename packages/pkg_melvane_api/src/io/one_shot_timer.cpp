/*
 * Makes a function that starts a one-shot Qt timer and returns another that cancels it.
 */
#include "pkg_melvane_api/io/one_shot_timer.h"

#include <QPointer>
#include <QTimer>

OneShotTimerFactory qtOneShotTimerFactory(QObject* context)
{
    return [context = QPointer<QObject>(context)](int ms, std::function<void()> expiry) -> std::function<void()> {
        // Once the context is gone, no timer starts and expiry is not called.
        if (!context)
            return [] {};
        auto* timer = new QTimer(context.data());
        timer->setSingleShot(true);
        QObject::connect(timer, &QTimer::timeout, timer, [timer, expiry = std::move(expiry)] {
            // Comes before expiry(), which might destroy the context and this timer with it.
            timer->deleteLater();
            expiry();
        });
        timer->start(ms);
        // Cancelling after the timer's deletion does nothing.
        return [timer = QPointer<QTimer>(timer)] {
            if (timer) {
                timer->stop();
                timer->deleteLater();
            }
        };
    };
}
