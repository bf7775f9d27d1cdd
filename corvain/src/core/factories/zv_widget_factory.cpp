/*
 * Looks up component creators by tag in one list that the static and the const methods share, so
 * what registerCreator adds is at once visible to every instance. The list starts with the two
 * built-in components for unknown apps and slideouts, and later registrations follow in order.
 * Tags are compared exactly, case included.
 */
#include "core/factories/zv_widget_factory.h"

#include "application/zv_unknown_app.h"
#include "application/zv_unknown_slideout.h"
#include "core/util/text_utilities.h"

#include <QList>
#include <QLoggingCategory>
#include <QWidget>

#include <utility>

Q_LOGGING_CATEGORY(lcZVWidgetFactory, "ZVWidgetFactory", QtWarningMsg)

namespace {

struct CreatorEntry
{
    QString tag;
    ZVWidgetFactory::Creator creator;
};

QList<CreatorEntry> builtIn()
{
    return {
        { ZVWidgetFactory::tagOf(QStringLiteral("ZVUnknownApp")),
            [](const QString& key, const std::optional<JsonObjectV2>& parameters) {
                return ZVUnknownApp::fromMap(key, parameters);
            } },
        { ZVWidgetFactory::tagOf(QStringLiteral("ZVUnknownSlideout")),
            [](const QString& key, const std::optional<JsonObjectV2>& parameters) {
                return ZVUnknownSlideout::fromMap(key, parameters);
            } },
    };
}

// Built on first use.
QList<CreatorEntry>& table()
{
    static QList<CreatorEntry> entries = builtIn();
    return entries;
}

// The result points into the table, so it must not be kept across a registration or removal.
const CreatorEntry* find(const QString& tag)
{
    for (const CreatorEntry& entry : table()) {
        if (entry.tag == tag)
            return &entry;
    }
    return nullptr;
}

void logMissing(const QString& tag)
{
    if (!tag.isEmpty())
        qCCritical(lcZVWidgetFactory).noquote() << QStringLiteral("No component for ") + tag;
}

} // namespace

std::optional<ZVWidgetFactory::Creator> ZVWidgetFactory::factory(const QString& tag) const
{
    if (const CreatorEntry* entry = find(tag))
        return entry->creator;
    logMissing(tag);
    return std::nullopt;
}

QWidget* ZVWidgetFactory::create(const QString& tag, const QString& key, const QString& fallbackKlass) const
{
    if (const CreatorEntry* entry = find(tag))
        return entry->creator(key, std::nullopt);
    // The fallback is itself a tag, looked up without a further fallback, so the recursion ends
    // after one step. If it is missing too, the log names the fallback and not the first tag.
    if (!fallbackKlass.isEmpty())
        return create(fallbackKlass, key);
    logMissing(tag);
    return nullptr;
}

bool ZVWidgetFactory::_contains(const QString& tag) const
{
    return find(tag) != nullptr;
}

bool ZVWidgetFactory::registerCreator(const QString& tag, Creator creator)
{
    if (tag.isEmpty() || !creator || find(tag)) {
        qCWarning(lcZVWidgetFactory).noquote() << QStringLiteral("Refused to register ") + tag;
        return false;
    }
    table().append({ tag, std::move(creator) });
    return true;
}

void ZVWidgetFactory::registerCreators(const QList<std::pair<QString, Creator>>& entries)
{
    for (const auto& [tag, creator] : entries) {
        // Checked here as well, because registerCreator would log a warning for each tag already
        // present when a package registers again.
        if (!find(tag))
            registerCreator(tag, creator);
    }
}

void ZVWidgetFactory::unregisterCreator(const QString& tag)
{
    table().removeIf([&tag](const CreatorEntry& entry) { return entry.tag == tag; });
}

QString ZVWidgetFactory::tagOf(const QString& className)
{
    // Only a leading uppercase "ZV" is cut: "ZVUnknownApp" goes on as "UnknownApp", while a name
    // without the prefix is converted whole.
    const QString bare = className.startsWith(QStringLiteral("ZV")) ? className.mid(2) : className;
    return (QStringLiteral("zv-") + camelCaseToDashCase(bare)).toLower();
}

QStringList ZVWidgetFactory::tags()
{
    QStringList result;
    for (const CreatorEntry& entry : table())
        result << entry.tag;
    return result;
}
