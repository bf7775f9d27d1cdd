#include "core/factories/zv_edition_components.h"

#include "base/dialogs/zv_login_dialog.h"
#include "core/factories/zv_widget_factory.h"

#include <QList>

#include <utility>

namespace {

struct Entry
{
    const char* tag;
    QWidget* (*create)(const QString& key);
};

const QList<Entry>& entries()
{
    static const QList<Entry> table {
        { "zv-login-dialog", &ZVLoginDialog::create },
    };
    return table;
}

} // namespace

namespace ZVEditionComponents {

void registerAll()
{
    const ZVWidgetFactory factory;
    for (const Entry& entry : entries()) {
        const QString tag = QString::fromLatin1(entry.tag);
        if (factory._contains(tag))
            continue;
        ZVWidgetFactory::registerCreator(tag,
            [create = entry.create](const QString& key, const std::optional<JsonObjectV2>&) { return create(key); });
    }
}

QStringList tags()
{
    QStringList result;
    for (const Entry& entry : entries())
        result << QString::fromLatin1(entry.tag);
    return result;
}

} // namespace ZVEditionComponents
