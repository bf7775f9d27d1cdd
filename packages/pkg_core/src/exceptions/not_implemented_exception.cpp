/*
 * Composes the exception text once, at construction, from an optional message.
 */
#include "pkg_core/exceptions/not_implemented_exception.h"

NotImplementedException::NotImplementedException()
    : m_what(toString().toUtf8())
{ }

NotImplementedException::NotImplementedException(const QString& message)
    : m_message(message)
    , m_what(toString().toUtf8())
{ }

// Both constructors call this while m_what is initialised, so m_message must be declared ahead of
// m_what.
QString NotImplementedException::toString() const
{
    return QStringLiteral("NotImplementedException: message=") + m_message.value_or(QStringLiteral("null"));
}
