/*
 * Keeps three process-wide lists: editors with unsaved edits, editors whose save is running, and
 * callbacks waiting for the saves to end. An edit and its save are tracked apart, so savingEnded
 * leaves the edit announced until withdraw takes it out. When a save ends or its editor is
 * destroyed, forgetSaving drops the entry and, once no save is left, runs the waiters. The lists
 * have no lock, so calls belong on one thread.
 */
#include "core/application/unsaved_work.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <algorithm>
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

struct SavingEntry
{
    QPointer<QObject> editor;
    // Kept beside the QPointer because that may already be null when destroyed arrives, while the
    // address can still be compared.
    const QObject* address;
    QMetaObject::Connection gone;
};

QList<SavingEntry>& savingEditors()
{
    static QList<SavingEntry> list;
    return list;
}

struct SavesWaiter
{
    QPointer<QObject> owner;
    std::function<void()> done;
};

QList<SavesWaiter>& savesWaiters()
{
    static QList<SavesWaiter> list;
    return list;
}

bool savesRunning()
{
    savingEditors().removeIf([](const SavingEntry& entry) { return !entry.editor; });
    return !savingEditors().isEmpty();
}

// Each waiter runs once; one that starts a new wait is kept for the next end.
void wakeSavesWaiters()
{
    if (savesRunning())
        return;
    // The list is emptied before the first callback runs, so a callback can call afterSaves
    // without changing the list being walked.
    const QList<SavesWaiter> waiting = std::exchange(savesWaiters(), {});
    for (const SavesWaiter& waiter : waiting) {
        if (waiter.owner)
            waiter.done();
    }
}

void forgetSaving(const QObject* editor)
{
    const auto count = savingEditors().removeIf([editor](const SavingEntry& entry) {
        if (entry.address != editor && entry.editor)
            return false;
        // After savingEnded the editor lives on; without this, each further save would leave one
        // more destroyed handler on it.
        QObject::disconnect(entry.gone);
        return true;
    });
    if (count > 0)
        wakeSavesWaiters();
}

} // namespace

namespace UnsavedWork {

void announce(QObject* editor, std::function<QString()> description)
{
    forgetGone();
    for (UnsavedEntry& entry : unsavedWorkEntries()) {
        // A repeated announcement keeps its place: A, B, then A again still lists A before B.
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

void savingStarted(QObject* editor)
{
    // Starts are not counted: two starts and one savingEnded leave the editor no longer saving.
    if (!editor || isSaving(editor))
        return;
    // A widget tells of its end before its pointers are cleared: it is matched by its address.
    const auto gone = QObject::connect(editor, &QObject::destroyed, [editor] { forgetSaving(editor); });
    savingEditors().append({ editor, editor, gone });
}

void savingEnded(QObject* editor)
{
    forgetSaving(editor);
}

bool isSaving(const QObject* editor)
{
    // A new object can get the address of a destroyed one; the check of the QPointer keeps a stale
    // entry from matching it.
    return std::any_of(savingEditors().cbegin(), savingEditors().cend(),
        [editor](const SavingEntry& entry) { return entry.editor && entry.address == editor; });
}

bool anySaveUnderWay()
{
    return savesRunning();
}

QStringList savesUnderWay()
{
    forgetGone();
    QStringList list;
    if (!savesRunning())
        return list;
    // An editor that saves without an announced edit has no description and is left out, so an
    // empty list does not prove that no save runs; anySaveUnderWay tells that.
    for (const UnsavedEntry& entry : std::as_const(unsavedWorkEntries())) {
        if (isSaving(entry.editor))
            list << entry.description();
    }
    return list;
}

void afterSaves(QObject* owner, std::function<void()> done)
{
    if (!savesRunning()) {
        done();
        return;
    }
    savesWaiters().append({ owner, std::move(done) });
}

QString lostWithSession(const QStringList& edits, bool dutch)
{
    if (edits.isEmpty())
        return {};
    const QString named = edits.join(QStringLiteral(", "));
    return dutch
        ? QStringLiteral("Niet opgeslagen: ") + named
            + QStringLiteral(". Breng deze wijzigingen na het inloggen opnieuw aan.")
        : QStringLiteral("Not saved: ") + named + QStringLiteral(". Make these changes again after logging in.");
}

} // namespace UnsavedWork
