#include "pkg_core/exceptions/not_implemented_exception.h"

NotImplementedException::NotImplementedException(const QString& message)
    : m_message(message)
{
}

QString NotImplementedException::toString() const
{
    return QStringLiteral("NotImplementedException: message=") + m_message.value_or(QStringLiteral("null"));
}

const char* NotImplementedException::what() const noexcept
{
    if (m_what.isEmpty())
        const_cast<NotImplementedException*>(this)->m_what = toString().toUtf8();
    return m_what.constData();
}
