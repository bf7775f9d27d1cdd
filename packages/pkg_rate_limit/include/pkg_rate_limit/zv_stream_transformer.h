#pragma once

#include <exception>
#include <memory>

// The receiving end of a stream: data, errors and the end.
template <typename T> class ZVSink
{
public:
    virtual ~ZVSink() = default;
    virtual void add(const T& value) = 0;
    virtual void addError(const std::exception_ptr& error) = 0;
    virtual void close() = 0;
};

// Turns a stream of T into a stream of T. bind() makes the state for one listener: the returned sink is fed
// with the source's events and passes its own events on to output. Destroying the returned sink detaches it:
// nothing more reaches output from it. output must outlive the returned sink.
template <typename T> class ZVStreamTransformer
{
public:
    virtual ~ZVStreamTransformer() = default;
    [[nodiscard]] virtual std::unique_ptr<ZVSink<T>> bind(ZVSink<T>& output) = 0;
};
