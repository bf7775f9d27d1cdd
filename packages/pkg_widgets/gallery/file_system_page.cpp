/*
 * Opens the files-and-folders application in a window after a login on an in-process server, under
 * a row of buttons that change the server's records directly. Those changes bypass the
 * application, which has to learn of them from the server. start() fills the session, window and
 * application in Parts, and settle() and openFolder() rely on that having succeeded. Both of them
 * run the event loop while they poll the application's state, so user input and server messages
 * are handled in the meantime.
 */
#include "file_system_page.h"

#include "metadata_session.h"

#include "application/zv_application_scaffold.h"
#include "base/applications/zv_file_system_app.h"
#include "core/flux/folders_store.h"
#include "base/dialogs/zv_field_select_dialog.h"
#include "base/sheets/zv_list_filter_edit_sheet.h"
#include "widgets/filters/zv_list_filter_simple.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/zv_folder_path.h"

#include <pkg_melvane_api/models/zv_api_user_model.h>
#include <pkg_state_management/zv_provider.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QHBoxLayout>
#include <QLoggingCategory>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

struct FileSystemGallery::Parts
{
    QString user;
    QString payload;
    MetadataSession session;
    QWidget* window = nullptr;
    ZVFileSystemApp* app = nullptr;
    // Numbers the added files: the first click makes "aaa-nieuw-1", the second "aaa-nieuw-2".
    int added = 0;

    // The first file of the list now shown, or none.
    QString firstFile() const
    {
        // Without an application, a list or a record on the page the result is an empty string,
        // which the rename button takes as nothing to do.
        if (!app || !app->fileList() || app->fileList()->pageRecords().isEmpty())
            return QString();
        return app->fileList()->pageRecords().constFirst().recordId();
    }
    QString folder() const { return app ? app->state()->_folderForFiles.recordId() : QString(); }
};

FileSystemGallery::FileSystemGallery(QString user, QString payload)
    : m_parts(std::make_unique<Parts>())
{
    m_parts->user = std::move(user);
    m_parts->payload = std::move(payload);
}

FileSystemGallery::~FileSystemGallery()
{
    // The window owns the application below it and goes while the session still exists. After a
    // failed login the pointer is null, and deleting null does nothing.
    delete m_parts->window;
}

bool FileSystemGallery::start()
{
    Parts& p = *m_parts;
    // These rules hold for the whole process: debug and info messages disappear, warnings and
    // errors still show.
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false"));
    if (!p.session.logIn(p.user, p.user))
        return false;
    p.window = new QWidget;
    p.window->setWindowTitle(QStringLiteral("Carvelle widgets gallery: files and folders"));
    p.window->resize(1366, 768);
    // Put on the window before the application is created below it, so that it is already there
    // when the application is built.
    new ZVProvider<ZVScaffoldModel>(p.window, [](QObject*) { return new ZVScaffoldModel; });
    auto* column = new QVBoxLayout(p.window);
    column->setContentsMargins(0, 0, 0, 0);

    auto* others = new QHBoxLayout;
    others->setContentsMargins(8, 4, 8, 4);
    const auto button = [&](const QString& text, const QString& name, std::function<void()> action) {
        auto* b = new QPushButton(text);
        b->setObjectName(name);
        QObject::connect(b, &QPushButton::clicked, p.window, std::move(action));
        others->addWidget(b);
    };
    // Points to the object that m_parts owns on the heap, so the button actions can go on using it
    // after start() has returned.
    Parts* parts = &p;
    button(QStringLiteral("Other session: add a file"), QStringLiteral("otherAdd"), [parts] {
        // The folder is read from the server to copy its customer into the new file. If no folder
        // is open, nothing is added.
        const std::optional<JsonObjectV2> folder = parts->session.server().records().record(parts->folder());
        if (!folder)
            return;
        JsonObjectV2 record;
        record.put(QStringLiteral("name"), QStringLiteral("aaa-nieuw-%1").arg(++parts->added));
        record.put(QStringLiteral("customer"), folder->getString(QStringLiteral("customer")));
        record.put(QStringLiteral("folder"), parts->folder());
        record.put(QStringLiteral("active"), 1);
        parts->session.server().records().create(QStringLiteral("File"), record);
    });
    button(QStringLiteral("Other session: rename the first"), QStringLiteral("otherRename"), [parts] {
        const QString id = parts->firstFile();
        if (!id.isEmpty())
            (void)parts->session.server().records().update(
                id, JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"aaa-hernoemd\"}")));
    });
    button(QStringLiteral("Other session: lock the first"), QStringLiteral("otherLock"), [parts] {
        const QString id = parts->firstFile();
        const std::optional<JsonObjectV2> record = parts->session.server().records().record(id);
        if (!record)
            return;
        // Every click opens a further session for the same user. The lock then carries the user's
        // own id with a different session, which is how one held elsewhere looks.
        const QString other = parts->session.server().openSession(parts->user);
        const QString userId = ServiceRegistry::get<ZVApiUserModel>().userId();
        (void)parts->session.server().records().lock(
            { id, QStringLiteral("File"), record->getString(QStringLiteral("customer")), userId, other });
    });
    others->addStretch(1);
    column->addLayout(others);

    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("file-system-gallery"));
    parameters.put(QStringLiteral("payload"), p.payload);
    p.app = new ZVFileSystemApp(parameters, nullptr, p.window);
    column->addWidget(p.app, 1);
    return true;
}

QWidget* FileSystemGallery::window() const
{
    return m_parts->window;
}

ZVFileSystemApp* FileSystemGallery::app() const
{
    return m_parts->app;
}

// Waits for the settings, for the end of the busy state and for the file list if there is one. The
// tile view is looked up after that, because it belongs to the list that is then shown. Each wait
// has its own limit, so the defaults can add up to 16.4 seconds, and a timeout is not reported.
void FileSystemGallery::settle(int timeoutMs)
{
    ZVFileSystemApp* app = m_parts->app;
    (void)QTest::qWaitFor(
        [app] {
            const ZVFileSystemAppState* s = app->state();
            return s->isCookieSettingsDone() && !s->_isBusy && (!app->fileList() || app->fileList()->isSettled());
        },
        timeoutMs);
    if (app->fileList())
        if (ZVRecordTileView* tiles = app->fileList()->tileView())
            (void)QTest::qWaitFor([tiles] { return tiles->isSettled(); }, timeoutMs);
    QTest::qWait(400);
}

// Climbs the parent links on the server first and then clicks the way down. For folder C in B in A
// the path becomes A, B, C.
bool FileSystemGallery::openFolder(const QString& id, int timeoutMs)
{
    Parts& p = *m_parts;
    QStringList path;
    std::optional<JsonObjectV2> folder = p.session.server().records().record(id);
    while (folder) {
        path.prepend(folder->getString(QStringLiteral("@rid")));
        const QString parent = folder->getString(QStringLiteral("folder"));
        // Ends at a folder without a parent, and also when the parent is already in the path,
        // which would otherwise loop forever.
        if (parent.isEmpty() || path.contains(parent))
            break;
        folder = p.session.server().records().record(parent);
    }
    ZVFileSystemAppState* s = p.app->state();
    for (const QString& step : std::as_const(path)) {
        // A level above the user's own top folders is never shown: it is passed over.
        const bool shown = QTest::qWaitFor([s, &step] { return s->_foldersStore && s->_foldersStore->fetch(step); },
            step == id ? timeoutMs : 1000);
        // A missing level on the way is skipped after one second; a missing target is a failure
        // after the full timeout.
        if (!shown) {
            if (step == id)
                return false;
            continue;
        }
        s->_ON_ChildFolderClick(step);
        if (!QTest::qWaitFor([s, &step] { return s->_folderForFolders.recordId() == step && !s->_isBusy; }, timeoutMs))
            return false;
        // The next folder can be clicked once this level's contents are in.
        settle(timeoutMs);
    }
    return true;
}
