#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <utility>

class QWidget;

// Makes components by tag: each tag names a creator that builds the component from a key and an optional
// parameter map. One instance lives in the service registry; the table behind it is shared by all instances.
class ZVWidgetFactory
{
public:
    // The key is the component's value key ("" for none); the created widget has no parent, the caller owns it.
    using Creator = std::function<QWidget*(const QString& key, const std::optional<JsonObjectV2>& parameters)>;

    // The creator of tag; absent (logged as SEVERE unless the tag is empty) when the tag is not registered.
    [[nodiscard]] std::optional<Creator> factory(const QString& tag) const;
    // The component of tag made with key and no parameters; else the component of fallbackKlass, when given.
    [[nodiscard]] QWidget* create(
        const QString& tag, const QString& key = QString(), const QString& fallbackKlass = QString()) const;
    [[nodiscard]] bool _contains(const QString& tag) const;

    // Components are registered by the packages that build them, when those load; a tag is registered once, a
    // second registration of it is refused.
    static bool registerCreator(const QString& tag, Creator creator);
    // Registers each entry whose tag is not registered yet, in order; calling it again changes nothing.
    static void registerCreators(const QList<std::pair<QString, Creator>>& entries);
    // Takes a registered tag out again (components that unload, tests).
    static void unregisterCreator(const QString& tag);
    // "zv-" and the dash case of the class name without its "ZV" prefix.
    [[nodiscard]] static QString tagOf(const QString& className);
    // The registered tags in registration order.
    [[nodiscard]] static QStringList tags();
};

// The registry's creator of a component made by its create(key, parameters).
template <typename Component> ZVWidgetFactory::Creator creatorOf()
{
    return [](const QString& key, const std::optional<JsonObjectV2>& parameters) -> QWidget* {
        return Component::create(key, parameters);
    };
}
