#pragma once

#include "pkg_locale/model/i_intl_helper.h"

// The application's message catalogues for the locale model.
class IntlHelper : public IIntlHelper
{
public:
    // Registers the catalogue of the locale; completes at once.
    QFuture<void> initializeMessages(const QString& localeName) override;
};
