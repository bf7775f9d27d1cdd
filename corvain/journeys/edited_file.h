#pragma once

#include "journey.h"

#include <QLineEdit>
#include <QString>

// A file of a demo user's folder, whose name is typed over in its editor.
struct EditedFile
{
    QString user;
    QString folder;
    QString file;
    QString newName;
    // The editor's tab that holds the name, where the editor has tabs.
    QString tab {};
};

// In files and folders, the file opened in its editor from the folder and its name typed over, not saved.
inline bool editName(Journey& journey, bool dutch, const EditedFile& edited)
{
    if (!journey.openApplication(dutch ? QStringLiteral("Bestanden en mappen") : QStringLiteral("Files and folders"))
        || !journey.click(edited.folder) || !journey.click(edited.file)
        || !journey.click(dutch ? QStringLiteral("1 Geselecteerd") : QStringLiteral("1 Selected"))
        || (!edited.tab.isEmpty() && !journey.click(edited.tab)))
        return false;
    QWidget* field = nullptr;
    if (!journey.waitFor(
            [&] {
                field = journey.find(edited.file);
                return field && field->inherits("QLineEdit");
            },
            QStringLiteral("the name in the editor"))
        || !journey.click(field))
        return false;
    journey.press(Qt::Key_A, Qt::ControlModifier);
    journey.type(edited.newName);
    return journey.waitLoaded();
}
