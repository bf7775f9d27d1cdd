#pragma once

#include "pkg_core_vantle/utils/event_bus.h"

#include <QString>

#include <functional>
#include <memory>

// Base of every canvas action and event; the host's debug tracing listens to this type and writes toString().
class PlumettaMessage : public BusEvent
{
public:
    // The prefix, the class name and the fields in parentheses: "action: SelectByIdAction(id: x)".
    [[nodiscard]] QString toString() const;
    [[nodiscard]] const char* className() const { return m_name; }

protected:
    PlumettaMessage(const char* prefix, const char* name)
        : m_prefix(prefix)
        , m_name(name)
    { }
    [[nodiscard]] virtual QString fields() const { return {}; }

private:
    const char* m_prefix;
    const char* m_name;
};

// The bus of one canvas editor, made by the host screen and provided above the canvas.
class PlumettaEventBus : public EventBus
{
    Q_OBJECT

public:
    using EventBus::EventBus;

    // A listener of the next T only: its subscription ends as that T arrives.
    template <typename T> void subscribeOnce(QObject* owner, std::function<void(const T&)> handler)
    {
        auto subscription = std::make_shared<EventBusSubscription>();
        *subscription = subscribe<T>(owner, [subscription, handler = std::move(handler)](const T& message) {
            if (!subscription->isActive())
                return;
            subscription->cancel();
            handler(message);
        });
    }
};
