/*
 * Pictures the files-and-folders application three times, each with a gallery and login of its
 * own, because the user and the starting payload are given when the gallery is built. The payload
 * sets the path and view to start with; a callback can work the page further before the picture.
 * The results are not checked, so one failed login costs one picture and the others still follow.
 */
#include "file_system_screens.h"

#include "file_system_page.h"
#include "screen_file.h"

#include "base/applications/zv_file_system_app.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

bool shoot(const QString& user, const QString& payload, const QString& folder, const QString& name,
    const QString& language, const std::function<void(ZVFileSystemApp*)>& prepare = {})
{
    FileSystemGallery gallery(user, payload);
    if (!gallery.start()) {
        std::fprintf(stderr, "the files-and-folders page could not log in as %s\n", qPrintable(user));
        return false;
    }
    QWidget* window = gallery.window();
    window->resize(1366, 768);
    window->show();
    gallery.settle();
    // An empty function is skipped. Otherwise the page settles a second time, since the callback
    // may have started new loading.
    if (prepare) {
        prepare(gallery.app());
        gallery.settle();
    }
    saveScreen(*window, folder, name, language, 600);
    return true;
}

} // namespace

void writeFileSystemScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    // The browser with the folder "Media" chosen on the left, its files in the table on the right.
    shoot(QStringLiteral("drumm"), QString(), folder, QStringLiteral("file-system-table"), language,
        [](ZVFileSystemApp* app) {
            // Choosing the folder only starts the change; the wait below holds until the file side
            // has taken over the same id.
            if (app->folderList())
                app->folderList()->_ON_SelectChanged(QStringLiteral("#30:21"), true);
            (void)QTest::qWaitFor([app] { return app->state()->_folderForFiles.recordId() == "#30:21"; }, 5000);
        });
    shoot(QStringLiteral("torvin"), QStringLiteral(R"({"readOnly":false,"path":"Beeldbank","viewtype":"tile"})"),
        folder, QStringLiteral("file-system-tile"), language);
    shoot(QStringLiteral("drumm"), QStringLiteral(R"({"readOnly":false,"path":"DNA","fields":["regio","filiaalnaam"]})"),
        folder, QStringLiteral("file-system-dna"), language);
}
