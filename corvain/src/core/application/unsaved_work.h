#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QObject;

// The edits on screen that are not saved yet, as their editors announce them: what the end of a session would take
// away. An editor that goes is forgotten with it.
namespace UnsavedWork {

// The editor holds changes; description names what is edited, as its caption does, and is asked each time the
// edits are listed, so that it follows the user's language. A second call replaces it.
void announce(QObject* editor, std::function<QString()> description);
// The changes were saved or given up.
void withdraw(QObject* editor);
// Of the editors still there, in the order they were announced.
[[nodiscard]] QStringList descriptions();
// The same, of the editors that are root or lie inside it.
[[nodiscard]] QStringList descriptionsWithin(const QObject* root);

} // namespace UnsavedWork
