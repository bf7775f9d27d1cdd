/*
 * An exception that carries its text both as a QString and as UTF-8 bytes.
 */
#include "pkg_melvane_api/exceptions/websocket_frame_too_large_exception.h"

// toString() reads m_message, so that member has to be initialized before m_what.
WebsocketFrameTooLargeException::WebsocketFrameTooLargeException(QString message)
    : m_message(std::move(message))
    , m_what(toString().toUtf8())
{ }

QString WebsocketFrameTooLargeException::toString() const
{
    return QStringLiteral("WebsocketFrameTooLargeException: message=") + m_message;
}
