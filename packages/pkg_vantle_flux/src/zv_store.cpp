/*
 * Sends the store itself as a stream event: trigger() adds it to a controller, and listen() hears
 * it through m_stream, which gets its events by way of listenToSource(). With a transformer,
 * events pass through its sinks on the way; without one, the handlers sit on the controller
 * directly.
 */
#include "pkg_vantle_flux/zv_store.h"

#include <QHashFunctions>

ZVStore::ZVStore(QObject* parent)
    : ZVStore(nullptr, parent)
{ }

ZVStore::ZVStore(std::unique_ptr<ZVStreamTransformer<ZVStore*>> transformer, QObject* parent)
    : QObject(parent)
    , m_transformer(std::move(transformer))
    , m_stream([this](ZVStreamHandlers<ZVStore*> handlers) { return listenToSource(std::move(handlers)); })
{ }

ZVStore::~ZVStore() = default;

ZVStreamSubscription ZVStore::listenToSource(ZVStreamHandlers<ZVStore*> handlers)
{
    if (!m_transformer)
        return m_controller.listen(std::move(handlers));
    m_transformerOutput = std::make_unique<ZVHandlerSink<ZVStore*>>(std::move(handlers));
    m_transformerInput = m_transformer->bind(*m_transformerOutput);
    // The lambdas below keep this raw pointer, so the sink in m_transformerInput has to live as
    // long as they can be called.
    ZVSink<ZVStore*>* input = m_transformerInput.get();
    return m_controller.listen({ [input](ZVStore* const& store) { input->add(store); },
        [input](const std::exception_ptr& error) { input->addError(error); }, [input] { input->close(); } });
}

ZVStreamSubscription ZVStore::listen(std::function<void(ZVStore*)> callback, std::function<void()> onDone)
{
    return m_stream.listen(
        { [callback = std::move(callback)](ZVStore* const& store) { callback(store); }, {}, std::move(onDone) });
}

void ZVStore::trigger()
{
    ++m_triggerCount;
    m_controller.add(this);
}

void ZVStore::dispose()
{
    // Triggers already added are still delivered before the end; a later trigger() throws
    // std::logic_error.
    m_controller.close();
}

QString ZVStoreToken::toString() const
{
    const char* className = m_store ? m_store->metaObject()->className() : "null";
    return u'[' + QString::fromLatin1(className) + u'(' + QString::number(qHash(static_cast<const void*>(m_store)))
        + u")]";
}
