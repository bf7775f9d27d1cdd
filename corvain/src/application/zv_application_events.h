#pragma once

#include "application/zv_application_info.h"

#include <QMetaType>
#include <QString>

#include <functional>

class QWidget;

// The lifecycle events of on-demand components. Every listener compares the identifier with its own.
struct ZVApplicationStartingEvent
{ };

struct ZVApplicationStartEvent
{
    // The launcher's own identifier: the asking screen's, or the new component's for drawer launches.
    QString id {};
    ZVApplicationInfo info {};
};

struct ZVApplicationInfoRequestEvent
{
    QString componentId {};
    // The launcher passes its info; an empty map when none is given.
    JsonValue info = JsonValue::map();
};

struct ZVApplicationInfoResponseEvent
{
    QString componentId {};
    // A ZVApplicationInfo (as a custom value) or any other value.
    JsonValue info {};
    JsonValue extra {};
};

struct ZVApplicationStartedEvent
{
    QString componentId {};
    JsonValue extra {};
};

struct ZVApplicationStopEvent
{
    QString componentId {};
};

struct ZVApplicationStoppedEvent
{
    QString componentId {};
};

struct ZVApplicationActivateEvent
{
    QString componentId {};
};

struct ZVApplicationDeactivateEvent
{
    QString componentId {};
};

struct ZVApplicationPushEvent
{
    QString componentId {};
    JsonValue data {};
};

struct ZVApplicationTabChangedEvent
{ };

struct ZVApplicationCaptionRequestEvent
{
    QString componentId {};
};

struct ZVApplicationCaptionResponseEvent
{
    QString componentId {};
    // Gives the caption in the current language each time it is called.
    std::function<QString()> caption {};
};

// The contract of every application component: its identifier from the "componentId" parameter it was created
// with, and its caption.
class ZVApplicationComponentMixin
{
public:
    virtual ~ZVApplicationComponentMixin() = default;
    [[nodiscard]] virtual QString id() const = 0;
    [[nodiscard]] virtual std::function<QString()> caption(QWidget* context) const = 0;

protected:
    [[nodiscard]] static QString idFromParameters(const JsonMapPtr& parameters)
    {
        return parameters ? parameters->value(QStringLiteral("componentId")).toText() : QString();
    }
};

Q_DECLARE_METATYPE(ZVApplicationInfo)
