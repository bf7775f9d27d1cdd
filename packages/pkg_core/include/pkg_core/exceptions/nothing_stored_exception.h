#pragma once

#include "pkg_core/exceptions/message_exception.h"

// The answer of a settings read when there is no such setting, as opposed to a read that failed.
class NothingStoredException : public MessageException
{
public:
    // message: the store's own words for the miss, which may be empty.
    explicit NothingStoredException(const QString& message)
        : MessageException(message)
    { }

    void raise() const override { throw *this; }
    [[nodiscard]] NothingStoredException* clone() const override { return new NothingStoredException(*this); }
};
