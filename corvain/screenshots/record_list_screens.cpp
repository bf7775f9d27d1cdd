/*
 * Logs in once and switches a single window through four views of the same list, saving a picture
 * of each.
 */
#include "record_list_screens.h"

#include "record_list_page.h"
#include "screen_file.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QWidget>

#include <cstdio>

void writeRecordListScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    // The applier keeps a pointer to the model, which therefore has to be declared before it.
    ZVThemeApplier applier(&themes);
    RecordListGallery gallery;
    if (!gallery.start()) {
        std::fprintf(stderr, "the record list page could not log in\n");
        return;
    }
    QWidget* window = gallery.window();
    window->resize(1366, 768);
    window->show();
    // The folder's 20,000 files take a while to come in on a busy machine.
    gallery.settle(60000);
    for (const QString& view :
        { QStringLiteral("grid"), QStringLiteral("table"), QStringLiteral("tile"), QStringLiteral("shop") }) {
        gallery.showView(view);
        // The switched view settles first; saveScreen then adds 600 ms of its own before the grab.
        gallery.settle();
        saveScreen(*window, folder, QStringLiteral("record-list-") + view, language, 600);
    }
}
