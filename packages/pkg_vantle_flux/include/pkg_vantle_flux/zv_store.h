#pragma once

#include "pkg_rate_limit/zv_stream_transformer.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

// The base of all stores: the data of a store changes through actions, then trigger() announces the change on the
// store's change stream, which carries the store itself.
//
// Delivery: a trigger reaches subscribers in a later microtask, never inside trigger(). Until the change stream has
// had its first subscriber every trigger is kept, and the first subscriber receives them all; from then on the
// stream stays connected, so a trigger while nobody listens reaches nobody. With a transformer (the stores' 100 ms
// ZVThrottler) all subscribers share one transformer: one throttle window per store. dispose() ends the stream:
// every subscriber's done handler runs and a later trigger() is a programming error (std::logic_error).
class ZVStore : public QObject
{
    Q_OBJECT

public:
    explicit ZVStore(QObject* parent = nullptr);
    // The withTransformer form: the change stream passes through transformer before it is shared.
    explicit ZVStore(std::unique_ptr<ZVStreamTransformer<ZVStore*>> transformer, QObject* parent = nullptr);
    ~ZVStore() override;

    // Subscribes callback (and optionally a done handler) to the change stream.
    ZVStreamSubscription listen(std::function<void(ZVStore*)> callback, std::function<void()> onDone = {});

    virtual void trigger();
    virtual void dispose();
    // How many times trigger() has run: a watcher that read the store after the last one has seen every change,
    // also those whose announcement (kept for the first subscriber, or throttled) reaches it later.
    [[nodiscard]] quint64 triggerCount() const { return m_triggerCount; }

    [[nodiscard]] bool isDisposed() const { return m_controller.isClosed(); }

private:
    ZVStreamSubscription listenToSource(ZVStreamHandlers<ZVStore*> handlers);

    std::unique_ptr<ZVStreamTransformer<ZVStore*>> m_transformer;
    quint64 m_triggerCount = 0;
    ZVStreamController<ZVStore*> m_controller;
    std::unique_ptr<ZVSink<ZVStore*>> m_transformerOutput;
    std::unique_ptr<ZVSink<ZVStore*>> m_transformerInput;
    ZVBroadcastStream<ZVStore*> m_stream;
};

// The handle with which a screen asks to watch a store (ZVStoreWatcherMixin::listenToStore).
// Two tokens are equal when they hold the identical store.
class ZVStoreToken
{
public:
    explicit ZVStoreToken(ZVStore* store)
        : m_store(store)
    { }

    [[nodiscard]] ZVStore* store() const { return m_store; }
    // "[", the store's class name, "(", its identity hash, ")]"
    [[nodiscard]] QString toString() const;

    friend bool operator==(const ZVStoreToken& a, const ZVStoreToken& b) { return a.m_store == b.m_store; }

private:
    ZVStore* m_store;
};
