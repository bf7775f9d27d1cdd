#pragma once

#include "core/vo/database_object.h"

#include <QStringList>
#include <QWidget>

#include <functional>

class QDialog;
class QLabel;
class ZVFormField;
class ZVIconButton;

// The form row of a record's list of references to other records: one line "•", an en space and the name per
// referenced record that the store holds ("--" when none), and a "more" button that opens the picker dialog. When
// the dialog has closed, whatever its answer, the record is reported as changed.
class ZVRecordReferenceField : public QWidget
{
    Q_OBJECT

public:
    [[nodiscard]] DatabaseObject record() const { return m_record; }
    // The names of the referenced records that the store holds, in the store's order, each once.
    [[nodiscard]] static QStringList prettyNames(const QList<DatabaseObject>& cached, const QStringList& ids);
    [[nodiscard]] QStringList shownLines() const;
    [[nodiscard]] ZVFormField* formField() const { return m_field; }
    // Null when the field offers no picker.
    [[nodiscard]] ZVIconButton* pickerButton() const { return m_button; }
    // The picker dialog while it is open.
    [[nodiscard]] QDialog* openDialog() const { return m_dialog; }
    // Reads the names again, after the record or the store changed.
    void refresh();
    // The whole row, label, names and button, disabled or enabled again.
    void setDisabledState(bool disabled);

protected:
    struct Setup
    {
        std::function<QString()> label;
        std::function<QStringList()> names;
        bool disabled = false;
        bool showButton = false;
        std::function<QDialog*(DatabaseObject record, QWidget* parent)> dialog;
        // The debug line written when the dialog has closed: this text and the answer.
        QString returnedText;
        std::function<void(const DatabaseObject&)> onChanged;
    };

    // The subclass calls refresh() once it is constructed.
    ZVRecordReferenceField(DatabaseObject record, Setup setup, QWidget* parent);
    void openPicker();

private:
    DatabaseObject m_record;
    Setup m_setup;
    ZVFormField* m_field = nullptr;
    QLabel* m_names = nullptr;
    ZVIconButton* m_button = nullptr;
    QDialog* m_dialog = nullptr;
};
