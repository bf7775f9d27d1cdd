#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// The edits on screen that are not saved yet, as their editors announce them: what the end of a session would take
// away. An editor that goes is forgotten with it.
namespace UnsavedWork {

// Set true on a Cancel button that asks about the edits itself before it throws them away.
inline constexpr char cancelAsksProperty[] = "cancelAsksAboutUnsavedWork";

// The editor holds changes; description names what is edited, as its caption does, and is asked each time the
// edits are listed, so that it follows the user's language. A second call replaces it.
void announce(QObject* editor, std::function<QString()> description);
// The changes were saved or given up.
void withdraw(QObject* editor);
// Of the editors still there, in the order they were announced.
[[nodiscard]] QStringList descriptions();
// The same, of the editors that are root or lie inside it.
[[nodiscard]] QStringList descriptionsWithin(const QObject* root);

// The editor sends its changes to the server; they are not lost, nor saved, until savingEnded.
void savingStarted(QObject* editor);
// Its save was stored or failed; an editor that goes ends its save too.
void savingEnded(QObject* editor);
// Whether the editor's save is under way.
[[nodiscard]] bool isSaving(const QObject* editor);
[[nodiscard]] bool anySaveUnderWay();
// What the saves under way store, named as their announced edits are.
[[nodiscard]] QStringList savesUnderWay();
// Runs done once no save is under way any more (at once when none is), while owner lives.
void afterSaves(QObject* owner, std::function<void()> done);

// The sentence that tells the user which edits the end of a session took away, in English or Dutch; empty for none.
[[nodiscard]] QString lostWithSession(const QStringList& edits, bool dutch);

} // namespace UnsavedWork
