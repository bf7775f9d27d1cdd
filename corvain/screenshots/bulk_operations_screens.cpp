/*
 * Saves two bulk operations of the files application, each in a gallery of its own under its own
 * login. Both start with openIn(), which brings the application to a folder and one of its
 * children. The touch-up is saved as a question and answered with no; the import goes through
 * definition, file and dry run before its picture. A failure in the first leaves the second to
 * run, since they share only the theme.
 */
#include "bulk_operations_screens.h"

#include "file_system_page.h"
#include "screen_file.h"

#include "base/applications/zv_file_system_app.h"
#include "base/dialogs/zv_yes_no_dialog.h"
#include "base/slideouts/zv_spreadsheet_import_slideout.h"
#include "core/flux/files_store.h"
#include "core/providers/melvane_providers.h"
#include "customer/drumm/drumm_providers.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"

#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// The browser inside folder with child chosen in the folder pane.
bool openIn(FileSystemGallery& gallery, const QString& folder, const QString& child)
{
    // True only when the files pane has come to the child and the application is no longer busy.
    // The id alone would not do, as it may already be set while the files are still loading.
    ZVFileSystemAppState* s = gallery.app()->state();
    if (!gallery.openFolder(folder))
        return false;
    s->_ON_FolderSelectionChanged({ child });
    if (!QTest::qWaitFor([s, child] { return s->_folderForFiles.recordId() == child && !s->_isBusy; }, 8000))
        return false;
    gallery.settle();
    return true;
}

void shootTouchUp(const QString& folder, const QString& language)
{
    FileSystemGallery gallery(QStringLiteral("drumm"));
    // Drumm's formulas, which its edition's scaffold would install.
    const bool started = gallery.start();
    if (started)
        ServiceRegistry::get<MelvaneProviders>().importFrom(*makeDrummProviders());
    // A failed start ends the condition before openIn() is tried, so both failures give the same
    // message.
    if (!started || !openIn(gallery, QStringLiteral("#30:3100"), QStringLiteral("#30:3102"))) {
        std::fprintf(stderr, "the folder \"Formules\" did not open for drumm\n");
        return;
    }
    QWidget* window = gallery.window();
    window->resize(1366, 768);
    window->show();
    ZVFileSystemAppState* s = gallery.app()->state();
    const QStringList ids { QStringLiteral("#31:3110"), QStringLiteral("#31:3111"), QStringLiteral("#31:3112") };
    // The last of the three ids stands for all: once the store has it, the files are taken to be
    // loaded.
    if (!QTest::qWaitFor([s, &ids] { return s->_filesStore && s->_filesStore->fetch(ids.constLast()); }, 8000))
        return;
    s->_ON_FileSelectionChanged(ids);
    // openIn() left a folder selected, so the focus goes to the files before the touch-up is
    // clicked.
    s->_doUpdateFocus(ZVFileSystemAppFocusMode::FILES);
    (void)s->_ON_FormulasTouchUpClick();
    saveScreen(*window, folder, QStringLiteral("bulk-operations-touch-up"), language, 800);
    // Answering no closes the question without starting the touch-up; the pause after it lets that
    // finish while the gallery still exists.
    if (auto* dialog = window->findChild<ZVYesNoDialog*>())
        dialog->_ON_No();
    QTest::qWait(700);
}

void shootImport(const QString& folder, const QString& language)
{
    FileSystemGallery gallery(QStringLiteral("demo"));
    if (!gallery.start() || !openIn(gallery, QStringLiteral("#30:13"), QStringLiteral("#30:3120"))) {
        std::fprintf(stderr, "the folder \"Importmap\" did not open for demo\n");
        return;
    }
    QWidget* window = gallery.window();
    window->resize(1366, 768);
    window->show();
    // The panel as the application would open it over its folder pane's selection.
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("spreadsheet-import-screen"));
    parameters.put(QStringLiteral("parentId"), gallery.app()->id());
    parameters.put(QStringLiteral("payload"), QStringLiteral("#30:3120"));
    parameters.put(QStringLiteral("modal"), true);
    auto* panel = new ZVSpreadsheetImportSlideout(parameters);
    // The panel is saved from a separate window, which does not inherit the gallery's locale and
    // has it copied. The layout makes the panel a child of the frame, and so the frame deletes it.
    QWidget frame;
    frame.setLocale(window->locale());
    auto* layout = new QVBoxLayout(&frame);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(panel);
    frame.resize(640, 640);
    frame.show();
    // The directory and its file are removed when this goes out of scope, so it has to last until
    // the import has been run.
    QTemporaryDir sheets;
    const QString path = QDir(sheets.path()).filePath(QStringLiteral("tarieven-voorjaar.csv"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write("naam,code,omschrijving\nKaart,1,groot\nFolder,2,klein\n");
    // Closing writes out what is buffered, so the panel finds a header and two rows when it reads
    // the path.
    file.close();
    panel->_ON_ImportDefinitionSelected(QStringLiteral("#34:20"));
    // Browsing becomes possible some time after a definition is selected, so the file cannot be
    // chosen before this.
    if (!QTest::qWaitFor([panel] { return panel->isBrowseEnabled(); }, 8000))
        return;
    panel->_ON_DryRunChanged(true);
    panel->_ON_BrowseStart();
    // Hands over the path as if it had been picked in a file dialog, which is never shown.
    // Processing is waited for twice, after the choice and after the import, because the import
    // needs the chosen file and the picture needs the result.
    panel->browseButton()->desktop()->_ON_Chosen(QStringList { path });
    (void)QTest::qWaitFor([panel] { return !panel->isProcessing(); }, 8000);
    panel->_ON_Import();
    (void)QTest::qWaitFor([panel] { return !panel->isProcessing(); }, 8000);
    saveScreen(frame, folder, QStringLiteral("bulk-operations-import"), language, 800);
}

} // namespace

void writeBulkOperationsScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    shootTouchUp(folder, language);
    shootImport(folder, language);
}
