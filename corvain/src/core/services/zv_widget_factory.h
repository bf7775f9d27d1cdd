#pragma once

#include "core/metadata/parameter_map.h"

#include <QHash>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVWidgetFactory)

// The component registry: tag -> creator of the component. The table is one static map shared by every instance;
// components that exist register their creator in it.
class ZVWidgetFactory
{
public:
    // (key, parameters) -> a new component without parent; the caller owns it.
    using Creator = std::function<QWidget*(const std::optional<QString>& key, const std::optional<ParameterMap>&)>;

    // The creator of the tag; nothing for an unregistered tag (logged unless the tag is empty).
    [[nodiscard]] std::optional<Creator> factory(const QString& tag) const;
    // A component of the tag, else of fallbackKlass; nothing when neither is registered or the creator gives none.
    [[nodiscard]] QWidget* create(const QString& tag, const std::optional<QString>& key = std::nullopt,
        const std::optional<QString>& fallbackKlass = std::nullopt) const;
    [[nodiscard]] bool _contains(const QString& tag) const;

    // Enters (or replaces) the creator of a tag.
    static void registerCreator(const QString& tag, Creator creator);
    static void unregisterCreator(const QString& tag);
    [[nodiscard]] static QStringList tags();

private:
    struct Table
    {
        QStringList order;
        QHash<QString, Creator> creators;
    };
    [[nodiscard]] static Table& table();
};
