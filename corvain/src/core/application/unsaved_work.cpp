#include "core/application/unsaved_work.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <utility>

namespace {

struct UnsavedEntry
{
    QPointer<QObject> editor;
    std::function<QString()> description;
};

QList<UnsavedEntry>& unsavedWorkEntries()
{
    static QList<UnsavedEntry> list;
    return list;
}

void forgetGone()
{
    unsavedWorkEntries().removeIf([](const UnsavedEntry& entry) { return !entry.editor; });
}

} // namespace

namespace UnsavedWork {

void announce(QObject* editor, std::function<QString()> description)
{
    forgetGone();
    for (UnsavedEntry& entry : unsavedWorkEntries()) {
        if (entry.editor == editor) {
            entry.description = std::move(description);
            return;
        }
    }
    unsavedWorkEntries().append({ editor, std::move(description) });
}

void withdraw(QObject* editor)
{
    unsavedWorkEntries().removeIf(
        [editor](const UnsavedEntry& entry) { return !entry.editor || entry.editor == editor; });
}

QStringList descriptions()
{
    return descriptionsWithin(nullptr);
}

QStringList descriptionsWithin(const QObject* root)
{
    forgetGone();
    const auto inside = [root](const QObject* editor) {
        if (!root)
            return true;
        for (const QObject* object = editor; object; object = object->parent()) {
            if (object == root)
                return true;
        }
        return false;
    };
    QStringList list;
    for (const UnsavedEntry& entry : std::as_const(unsavedWorkEntries())) {
        if (inside(entry.editor))
            list << entry.description();
    }
    return list;
}

} // namespace UnsavedWork
