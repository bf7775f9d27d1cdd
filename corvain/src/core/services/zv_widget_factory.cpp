#include "core/services/zv_widget_factory.h"

Q_LOGGING_CATEGORY(lcZVWidgetFactory, "ZVWidgetFactory")

ZVWidgetFactory::Table& ZVWidgetFactory::table()
{
    static Table s_table;
    return s_table;
}

std::optional<ZVWidgetFactory::Creator> ZVWidgetFactory::factory(const QString& tag) const
{
    const auto found = table().creators.constFind(tag);
    if (found != table().creators.constEnd())
        return *found;
    if (!tag.isEmpty())
        qCCritical(lcZVWidgetFactory).noquote() << QStringLiteral("No component for ") + tag;
    return std::nullopt;
}

QWidget* ZVWidgetFactory::create(
    const QString& tag, const std::optional<QString>& key, const std::optional<QString>& fallbackKlass) const
{
    const auto found = table().creators.constFind(tag);
    if (found != table().creators.constEnd())
        return (*found)(key, std::nullopt);
    if (fallbackKlass)
        return create(*fallbackKlass, key);
    if (!tag.isEmpty())
        qCCritical(lcZVWidgetFactory).noquote() << QStringLiteral("No component for ") + tag;
    return nullptr;
}

bool ZVWidgetFactory::_contains(const QString& tag) const
{
    return table().creators.contains(tag);
}

void ZVWidgetFactory::registerCreator(const QString& tag, Creator creator)
{
    Table& entries = table();
    if (!entries.creators.contains(tag))
        entries.order.append(tag);
    entries.creators.insert(tag, std::move(creator));
}

void ZVWidgetFactory::unregisterCreator(const QString& tag)
{
    Table& entries = table();
    entries.creators.remove(tag);
    entries.order.removeAll(tag);
}

QStringList ZVWidgetFactory::tags()
{
    return table().order;
}
