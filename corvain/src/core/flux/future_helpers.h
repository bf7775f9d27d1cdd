#pragma once

#include "pkg_core/extensions/guarded_future.h"

#include <QFuture>
#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QPromise>
#include <QThread>
#include <QtGlobal>

#include <exception>
#include <functional>
#include <memory>

namespace FutureHelpersDetail {

template <typename T, typename F> void runLogged(F& then, QFuture<T> finished)
{
    try {
        then(std::move(finished));
    } catch (const std::exception& error) {
        qCritical("%s", error.what());
    }
}

} // namespace FutureHelpersDetail

// Runs then with the finished future (succeeded or failed) on context's thread; nothing runs once context is gone,
// nor for a cancelled future. What then throws is logged: nobody holds the future it would fail.
// One continuation of the future's own: a fetch of thousands of records takes several of these per record.
template <typename T, typename F> void onSettled(QFuture<T> future, QObject* context, F then)
{
    (void)future.then(QtFuture::Launch::Sync,
        [guard = QPointer<QObject>(context), then = std::move(then)](QFuture<T> finished) mutable {
            // Qt keeps the continuation as long as the future: what it holds goes once it has run.
            F run = std::move(then);
            if (!guard)
                return;
            if (guard->thread() == QThread::currentThread()) {
                FutureHelpersDetail::runLogged(run, std::move(finished));
                return;
            }
            QMetaObject::invokeMethod(
                guard.data(),
                [run = std::move(run), finished = std::move(finished)]() mutable {
                    FutureHelpersDetail::runLogged(run, std::move(finished));
                },
                Qt::QueuedConnection);
        });
}

using Completer = std::shared_ptr<QPromise<void>>;

[[nodiscard]] inline Completer makeCompleter()
{
    auto completer = std::make_shared<QPromise<void>>();
    completer->start();
    return completer;
}

// Finishes completer once future has finished, whatever its outcome.
inline void finishWhen(QFuture<void> future, const Completer& completer)
{
    future.then(QtFuture::Launch::Sync, [completer](QFuture<void>) { completer->finish(); });
}

using FutureStep = std::function<QFuture<void>()>;

// Runs the steps one after another on context's thread, each once the one before has ended, successfully or not
// (a step that throws counts as ended); the future finishes after the last.
[[nodiscard]] inline QFuture<void> runInSequence(QObject* context, QList<FutureStep> steps)
{
    const Completer done = makeCompleter();
    auto next = std::make_shared<std::function<void(qsizetype)>>();
    *next = [context, steps = std::move(steps), done, weak = std::weak_ptr(next)](qsizetype index) {
        const auto self = weak.lock();
        if (!self || index >= steps.size()) {
            done->finish();
            return;
        }
        QFuture<void> step;
        try {
            step = steps.at(index)();
        } catch (const std::exception& error) {
            qWarning("%s", error.what());
            (*self)(index + 1);
            return;
        }
        onSettled(step, context, [self, index](QFuture<void>) { (*self)(index + 1); });
    };
    (*next)(0);
    QFuture<void> future = done->future();
    // The chain keeps itself alive until it has ended.
    future.then(QtFuture::Launch::Sync, [next](QFuture<void>) mutable { next.reset(); });
    return future;
}
