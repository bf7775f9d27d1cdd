#pragma once

#include <QFuture>
#include <QObject>
#include <QPromise>

#include <functional>
#include <memory>

// Runs then with the finished future (succeeded or failed) on context's thread; nothing runs once context is gone.
template <typename T, typename F> void onSettled(QFuture<T> future, QObject* context, F then)
{
    future.then(context, [then = std::move(then)](QFuture<T> finished) mutable { then(std::move(finished)); });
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
