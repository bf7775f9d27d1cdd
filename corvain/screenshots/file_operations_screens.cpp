/*
 * Brings the files-and-folders page into one known state and pictures the operations that start
 * from it. The drawer and the upload dialog are shown inside the page's own window; the copy
 * panel, the overwrite question and the delete dialog are built by hand and shown in small windows
 * of their own. These later pictures still lean on the page, because the folders and files they
 * use are fetched from stores. So the login and prepare must succeed first, and the run stops with
 * a message if either does not.
 */
#include "file_operations_screens.h"

#include "file_system_page.h"
#include "screen_file.h"

#include "application/zv_application_scaffold.h"
#include "base/applications/zv_file_system_app.h"
#include "base/dialogs/zv_delete_files_dialog.h"
#include "base/dialogs/zv_file_overwrite_dialog.h"
#include "base/slideouts/zv_file_copy_to_slideout.h"
#include "core/flux/files_store.h"
#include "core/flux/folders_store.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/zv_upload_dialog.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_rate_limit/zv_timer_source.h>
#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>
#include <pkg_widgets/drawer/zv_drawer_menu.h>

#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// Record ids in the demo data. The first is the folder the browser opens, the second holds the
// selected files, and the third is the folder chosen in the copy panel.
const QString kWerkplaats = QStringLiteral("#30:2400");
const QString kOntwerpen = QStringLiteral("#30:2401");
const QString kDrukwerk = QStringLiteral("#30:2402");

// The browser inside "Werkplaats" with "Ontwerpen" chosen and two of its files selected.
bool prepare(FileSystemGallery& gallery)
{
    // The order matters: the folder is opened, then a folder in it is chosen, and files are
    // selected only once the page has taken that folder over and is no longer busy. False means a
    // step did not finish in time.
    ZVFileSystemApp* app = gallery.app();
    ZVFileSystemAppState* s = app->state();
    if (!gallery.openFolder(kWerkplaats))
        return false;
    s->_ON_FolderSelectionChanged({ kOntwerpen });
    if (!QTest::qWaitFor([s] { return s->_folderForFiles.recordId() == kOntwerpen && !s->_isBusy; }, 8000))
        return false;
    gallery.settle();
    s->_ON_FileSelectionChanged({ QStringLiteral("#31:2400"), QStringLiteral("#31:2401") });
    s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
    // Selecting by id does not show that the record is there, so this waits until the store can
    // return the second file.
    return QTest::qWaitFor([s] { return s->_filesStore && s->_filesStore->fetch(QStringLiteral("#31:2401")); }, 8000);
}

// A window of its own for a component that the application container would hold.
void shootAlone(QWidget* content, const QSize& size, const QString& folder, const QString& name, const QString& language)
{
    // content becomes a child of this local window and is deleted with it on return. It must
    // therefore be made with new, and the caller must not touch it afterwards.
    QWidget window;
    // Set before content is added, which then inherits it. "nl" gives Dutch; any other language
    // gives US English.
    window.setLocale(language == QLatin1String("nl") ? QLocale(QLocale::Dutch, QLocale::Netherlands)
                                                     : QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    window.resize(size);
    window.show();
    saveScreen(window, folder, name, language, 800);
}

} // namespace

void writeFileOperationsScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    FileSystemGallery gallery(QStringLiteral("drumm.admin"));
    if (!gallery.start()) {
        std::fprintf(stderr, "the files-and-folders page could not log in as drumm.admin\n");
        return;
    }
    QWidget* window = gallery.window();
    window->resize(1366, 768);
    window->show();
    gallery.settle();
    if (!prepare(gallery)) {
        std::fprintf(stderr, "the demo folder \"Werkplaats\" did not open\n");
        return;
    }
    ZVFileSystemApp* app = gallery.app();

    app->scaffold()->openDrawer();
    QTest::qWait(400);
    // If the drawer holds some other widget, the picture is taken with no submenu open.
    if (auto* menu = qobject_cast<ZVDrawerMenu*>(app->scaffold()->drawerContent())) {
        // The Delete menu: the entry whose icon is the trash can.
        const QList<ZVDrawerMenuItem> items = app->state()->_renderDrawerItems();
        // The position in the rendered items doubles as the submenu number, so it relies on the
        // menu keeping the same order. A trash icon at index 3 opens submenu 3.
        for (qsizetype i = 0; i < items.size(); ++i) {
            if (items.at(i).icon == ZVIcons::trash)
                menu->openSubDrawer(int(i));
        }
    }
    saveScreen(*window, folder, QStringLiteral("file-operations-drawer"), language, 600);
    app->scaffold()->doCloseDrawerOrSlideout();

    // Written straight into the state so that the upload starts with one selected folder,
    // "Ontwerpen".
    app->state()->_selectedFolderRecordIds = { kOntwerpen };
    app->state()->_ON_UploadClick();
    saveScreen(*window, folder, QStringLiteral("file-operations-upload"), language, 800);
    // Closed before going on; the dialog is looked up in the page window because the click handler
    // does not return it here.
    if (auto* upload = window->findChild<ZVUploadDialog*>())
        upload->_ON_CloseClick();

    JsonObjectV2 payload;
    payload.put(QStringLiteral("recordIds"), textListValue({ QStringLiteral("#31:2400"), QStringLiteral("#31:2401") }));
    payload.put(QStringLiteral("mode"), QStringLiteral("copy"));
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("copy-to-screen"));
    // The payload travels as JSON text inside the parameters, not as a nested object.
    parameters.put(QStringLiteral("payload"), payload.toString());
    auto* panel = new ZVFileCopyToSlideout(parameters);
    // The panel is steered before it is shown: into "Werkplaats" first, then, after a pause, to
    // "Drukwerk" as the chosen folder.
    panel->_ON_FolderPathClick(*app->state()->_foldersStore->fetch(kWerkplaats));
    QTest::qWait(600);
    panel->_ON_FolderSelectionChanged({ kDrukwerk });
    shootAlone(panel, QSize(640, 600), folder, QStringLiteral("file-operations-copy"), language);

    auto* folders = ServiceRegistry::find<FoldersStore>();
    auto* files = ServiceRegistry::find<FilesStore>();
    // Without both stores and the "Drukwerk" record the overwrite picture is skipped, and the
    // delete dialog still follows.
    if (folders && files && folders->fetch(kDrukwerk)) {
        const ZVFileOverwriteDialogPayload question = ZVFileOverwriteDialogPayload().copyWith(
            *files->fetch(QStringLiteral("#31:2401")), *folders->fetch(kOntwerpen), *folders->fetch(kDrukwerk));
        shootAlone(new ZVFileOverwriteDialog(question, 2), QSize(880, 420), folder,
            QStringLiteral("file-operations-overwrite"), language);
    }

    // A clock that does not move: the dialog shows itself before its first deletion.
    ZVManualTimerSource clock;
    // The dialog keeps being driven by clock, whose address it gets. That works because shootAlone
    // deletes the dialog before it returns, while clock lives until the end of this function.
    shootAlone(new ZVDeleteFilesDialog({ QStringLiteral("#31:2400"), QStringLiteral("#31:2401") }, false, &clock),
        QSize(700, 300), folder, QStringLiteral("file-operations-delete"), language);
}
