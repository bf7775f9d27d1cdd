#pragma once

// The other session that renames a folder in the folder push journeys, and what they read of the screens that show it.
#include "bus_peer.h"
#include "file_rows.h"
#include "journey.h"

#include "testserver/record_database.h"
#include "widgets/zv_resource_lock_icon.h"

#include <QLineEdit>

namespace folderPushes {

using namespace fileRows;

inline const QString drummCustomer = QStringLiteral("#21:3");
inline const QString drummAdmin = QStringLiteral("#25:5");
inline const QString folderPane = QStringLiteral("folderPane");
// What a panel of koppelingen.txt shows in its folder link, its file link, its shop link and its context before a
// rename.
// The fields of koppelingen.txt that link the folder, the file and the shop.
inline const QStringList linkFields { QStringLiteral("map"), QStringLiteral("bijlage"), QStringLiteral("winkel") };
inline const QStringList panelBefore { QStringLiteral("Koppelingen/Koffers/Zomer/"),
    QStringLiteral("Koppelingen/handleiding.txt"), QStringLiteral("DNA/winkel-centrum, Morvelt Centrum"),
    QStringLiteral(".../Zomer") };

// What the lock of the folder pane's row of that name tells on hovering; empty while there is no such row.
inline QString lockOfRow(Journey& journey, const QString& name)
{
    QWidget* row = journey.rowShowing(name, folderPane);
    const auto* lock = row ? row->findChild<ZVResourceLockIcon*>() : nullptr;
    return lock ? lock->toolTip() : QString();
}

inline JsonObjectV2 lockRequest(const QString& rid, const QString& session)
{
    JsonObjectV2 body;
    body.put(QStringLiteral("customer"), drummCustomer);
    body.put(QStringLiteral("id"), rid);
    body.put(QStringLiteral("klass"), QStringLiteral("Folder"));
    body.put(QStringLiteral("sessionId"), session);
    body.put(QStringLiteral("user"), drummAdmin);
    return body;
}

// The folder saved under the new name by the other session; empty when it went so, else what went wrong.
inline QString renamedBy(BusPeer& peer, Journey& journey, const QString& rid, const QString& newName)
{
    std::optional<JsonObjectV2> folder = journey.server().records().record(rid);
    if (!folder)
        return QStringLiteral("no folder ") + rid;
    folder->put(QStringLiteral("name"), newName);
    const bool file = folder->getString(QStringLiteral("@class")) == u"File";
    const std::optional<JsonObjectV2> saved = peer.call(
        file ? QStringLiteral("zv.file.persister.save") : QStringLiteral("zv.folder.persister.save"), *folder);
    if (!saved)
        return QStringLiteral("no answer to the save");
    const QString stored = journey.server().records().record(rid)->getString(QStringLiteral("name"));
    return stored == newName ? QString()
                             : QStringLiteral("the server keeps ") + stored + QStringLiteral(": ") + saved->toString();
}

// A folder path on the screen as it reads: "/ root / Media"; the app bar's unless one inside root is named.
inline QString shownPath(
    Journey& journey, QWidget* root = nullptr, const QString& name = QStringLiteral("fileSystemFolderPath"))
{
    auto* path = (root ? root : &journey.window())->findChild<QWidget*>(name);
    return path && path->isVisible() ? journey.visibleText(path).split(u'\n').join(u' ') : QString();
}

// The client at the size of the screens, the user logged in and in the files application.
inline bool startAs(Journey& journey, const QString& user)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    return journey.logIn(user, user) && journey.openApplication(QStringLiteral("Files and folders"));
}

} // namespace folderPushes
