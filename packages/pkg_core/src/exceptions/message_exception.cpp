/*
 * Keeps the message both as given and as UTF-8 bytes.
 */
#include "pkg_core/exceptions/message_exception.h"

MessageException::MessageException(const QString& message)
    : m_message(message)
    , m_what(message.toUtf8())
{ }
