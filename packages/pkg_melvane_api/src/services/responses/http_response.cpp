/*
 * Fills the two HTTP exceptions: a transport error keeps its text a second time as UTF-8 bytes, a
 * status error uses its number as the message.
 */
#include "pkg_melvane_api/services/responses/http_response.h"

// The parameter is moved into m_errorString, so m_what converts the member; this relies on
// m_errorString being declared before m_what.
HttpTransportException::HttpTransportException(QNetworkReply::NetworkError error, QString errorString)
    : m_error(error)
    , m_errorString(std::move(errorString))
    , m_what(m_errorString.toUtf8())
{ }

HttpStatusException::HttpStatusException(int statusCode)
    : MessageException(QString::number(statusCode))
    , m_statusCode(statusCode)
{ }
