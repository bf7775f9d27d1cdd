#pragma once

#include "core/vo/database_object.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class IMetadataEditorComponent;

// The edits of one editor panel that are not saved, kept announced to the session's unsaved work while there are
// any: the fields the user changed to other values than the record held when the panel opened, and the other parts
// of the panel that it marks changed. The announcement names the panel as it was told to, else by the caption its
// frame shows, else by the kind and name of the record: "User 'name'".
class UnsavedEdits
{
public:
    struct Kind
    {
        QString english;
        QString dutch;
    };
    // The form's values, one entry per shown editor; nothing while the form is not there.
    using Values = std::function<std::optional<DatabaseObject>()>;

    UnsavedEdits(QWidget* panel, DatabaseObject original, Kind kind, Values values);

    // The user changed the field; it counts while its value differs from the original's.
    void fieldChanged(const QString& field);
    // The same for the field of the form's editor.
    void fieldChanged(const IMetadataEditorComponent* component);
    // A part of the panel besides its fields (its user groups, a password, a list of entries) differs from what it
    // opened with, or no longer does.
    void setChanged(const QString& part, bool changed);
    [[nodiscard]] bool hasChanges() const;
    // Announces or withdraws as hasChanges() says.
    void update();
    // Saved or given up: nothing is announced from now on.
    void settle();

    // For a panel that neither its frame's caption nor one record names; asked at each announcement.
    void setDescription(std::function<QString()> description);
    [[nodiscard]] QString description() const;
    // The record as the panel opened with it.
    [[nodiscard]] const DatabaseObject& original() const { return m_original; }

private:
    QPointer<QWidget> m_panel;
    DatabaseObject m_original;
    Kind m_kind;
    Values m_values;
    std::function<QString()> m_description;
    QSet<QString> m_fields;
    QSet<QString> m_parts;
    bool m_settled = false;
};
