#pragma once

#include "pkg_melvane_api/services/responses/http_response.h"

#include <QFuture>
#include <QString>

class ZVApiUserModel;

// Customer-specific configuration files (label files) under the customer's folder on the server.
class CustomerSpecificService
{
public:
    // The raw answer, whatever its status; callers use only a 200 answer.
    [[nodiscard]] static QFuture<HttpResponse> JsonFile(const ZVApiUserModel& user, const QString& name);
    [[nodiscard]] static QString jsonFileUrl(const ZVApiUserModel& user, const QString& name);
    // The customer name trimmed, blanks as "_", lower-cased, without a leading "test".
    [[nodiscard]] static QString customerFolderName(const QString& customerName);
};
