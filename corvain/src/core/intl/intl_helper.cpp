/*
 * Registers the locale through the global function, whose leading :: keeps the method from calling
 * itself, and returns a finished future.
 */
#include "core/intl/intl_helper.h"

#include "core/intl/messages.h"

#include <QFuture>

QFuture<void> IntlHelper::initializeMessages(const QString& localeName)
{
    ::initializeMessages(localeName);
    return QtFuture::makeReadyFuture();
}
