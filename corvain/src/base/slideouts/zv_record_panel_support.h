#pragma once

#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <exception>
#include <functional>
#include <optional>

class FoldersStore;
class QObject;
class RecordPathWatch;
class ZVMetadataContainer;

// What the side panels of one File or Folder record share: their launch parameters, the record they are given,
// the system definitions, the context line of the parent folder and the release of the opener's lock.
namespace RecordPanels {

// "componentId", "modal", "fullWidth", "payload", "pushValue", "withAnimation".
[[nodiscard]] QString text(const std::optional<JsonObjectV2>& parameters, const QString& key);
[[nodiscard]] bool flag(const std::optional<JsonObjectV2>& parameters, const QString& key, bool fallback = false);

// The record the payload names: a copy of the cached record for a record id (an empty record when it is not
// cached), else the parsed JSON text. Never the cached object itself, so nothing the panel does reaches the cache.
[[nodiscard]] DatabaseObject payloadRecord(const std::optional<JsonObjectV2>& parameters);

// The names of the system definitions, in the order they are added.
[[nodiscard]] const QStringList& systemDefinitionNames();
// The record with the ids of the cached definitions "active", "name" and "sortKey" appended where missing.
DatabaseObject addSystemDefinitions(DatabaseObject record);
// A deep copy without the system definitions that belong to another customer than the record's.
[[nodiscard]] DatabaseObject withoutForeignSystemDefinitions(const DatabaseObject& record);
// Both, in this order: a foreign system definition moves to the end of the list.
[[nodiscard]] DatabaseObject normalisedSystemDefinitions(const DatabaseObject& record);
// A copy of the record, the keys the values hold replaced by theirs.
[[nodiscard]] DatabaseObject mergedWith(const DatabaseObject& record, const DatabaseObject& values);
// Every key of the object replaces the record's own, in place.
void mergeInto(DatabaseObject& record, const DatabaseObject& object);

// The cached parent folder of the record (or an empty one) with its context text under "context":
// "/" and the name for a top-level or unknown parent, ".../" and the name deeper down.
[[nodiscard]] DatabaseObject parentWithContext(const DatabaseObject& record, FoldersStore* folders);
// The read-only context row shown after a panel's fields.
[[nodiscard]] QWidget* contextRow(const DatabaseObject& parent, bool active, bool disabled);
// From now on, whenever a rename on the way down to the record's parent reaches the record cache (made here or in
// another session), the parent is worked out anew and the row shows its context, in place: the rest of the panel,
// and what the user typed in it, stays as it is.
void followParent(
    RecordPathWatch& watch, const DatabaseObject& record, DatabaseObject& parent, const QPointer<QWidget>& row);

// Asks the folders store for the root folder above the parent; done gets it, or nothing when there is none or the
// question failed. Nothing is asked without a folders store.
void lookUpRoot(QObject* context, const QString& parentId, std::function<void(const std::optional<DatabaseObject>&)> done);

// The locale name sent with validations.
[[nodiscard]] QString localeName();
// True while the application holds a label tree (the edition's rules apply).
[[nodiscard]] bool hasLabelTree();
// The application's label tree, which lays out the tabs of a root folder with tabs; nothing without an application.
[[nodiscard]] std::optional<JsonObjectV2> labelTree();
// The root folders whose files are shown in tabs.
[[nodiscard]] QStringList foldersWithTabs();

// Gives the panel's form its columns: a narrow label beside the data, or, in tabs, both alike.
void provideFormWidths(QObject* panel);
void setFormWidths(QObject* panel, bool tabs);

// Answers the frame's caption request for the panel: the file caption of the record the panel shows when asked.
void answerFileCaption(const QString& componentId, QWidget* panel, std::function<DatabaseObject()> shown);

// Answers the frame's caption requests for the panel's id with the panel's own caption, for as long as the panel lives.
void answerCaption(QWidget* panel, std::function<QString()> id, std::function<QString()> caption);

// Answers them for a record's editor: its kind and the name it was opened with, or, for one that Add or Duplicate made
// and the server has not created yet, that it is a new one; the copy's name is still empty.
void answerRecordCaption(QWidget* panel, std::function<QString()> id, const QString& english, const QString& dutch,
    const QString& name, bool isNew);

// Releases the lock the opener took, unawaited; a failure is ignored.
void unlock(const QString& klass, const QString& id);

// The number of distinct field pointers in a failed validation's report.
[[nodiscard]] qsizetype invalidFieldCount(const JsonObjectV2& answer);
// The report a failed validation carries (its "result" as an object).
[[nodiscard]] JsonObjectV2 reportOf(const JsonObjectV2& answer);
// The JSON of a failed call, or nothing for a failure that is not a server answer.
[[nodiscard]] std::optional<JsonObjectV2> answerOf(const std::exception_ptr& error);

// Scrolls the form to the first of its fields that the validation report names and gives it the focus, once the
// messages under the fields are laid out.
void revealFirstInError(ZVMetadataContainer* container, const JsonObjectV2& report);

} // namespace RecordPanels
