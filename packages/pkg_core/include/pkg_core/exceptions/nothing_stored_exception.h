#pragma once

#include "pkg_core/exceptions/message_exception.h"

// The answer of a settings read when there is no such setting, as opposed to a read that failed.
class NothingStoredException : public MessageException
{
public:
    explicit NothingStoredException(const QString& name)
        : MessageException(QStringLiteral("Nothing stored as ") + name)
    { }

    void raise() const override { throw *this; }
    [[nodiscard]] NothingStoredException* clone() const override { return new NothingStoredException(*this); }
};
