/*
 * Rethrows a stored stream error to log its text as critical; a null pointer logs nothing.
 */
#include "pkg_vantle_flux/zv_stream.h"

Q_LOGGING_CATEGORY(lcZVStream, "ZVStream")

void zvReportUnhandledStreamError(const std::exception_ptr& error)
{
    try {
        if (error)
            std::rethrow_exception(error);
    } catch (const std::exception& e) {
        qCCritical(lcZVStream) << "Unhandled error in stream:" << e.what();
    } catch (...) {
        qCCritical(lcZVStream) << "Unhandled error in stream";
    }
}
