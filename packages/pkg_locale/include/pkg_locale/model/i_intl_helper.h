#pragma once

#include <QFuture>
#include <QString>

// The application's message catalogues, as the locale model needs them.
class IIntlHelper
{
public:
    virtual ~IIntlHelper() = default;
    // Registers the messages of the locale; completes when they can be looked up.
    virtual QFuture<void> initializeMessages(const QString& localeName) = 0;
};
