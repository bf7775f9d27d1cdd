/*
 * Walks through the import definitions in one administration window: the list, the editor of a new
 * definition with a transformation menu open, then the viewer of the first listed definition. The
 * editor must be closed and gone before the viewer is opened in the same window. Without a list
 * nothing is saved, and an empty list ends the run after the editor.
 */
#include "import_definition_screens.h"

#include "administration_page.h"
#include "screen_file.h"

#include "application/zv_application_scaffold.h"
#include "base/applications/zv_administration_app.h"
#include "base/slideouts/widgets/zv_import_definition_field.h"
#include "base/slideouts/zv_import_definition_record_editor_slideout.h"
#include "base/slideouts/zv_import_definition_record_viewer_slideout.h"
#include "widgets/circular_buttons/zv_circular_button.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QMenu>
#include <QTest>
#include <QWidget>

#include <cstdio>

void writeImportDefinitionScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    AdministrationGallery gallery;
    if (!gallery.start()) {
        std::fprintf(stderr, "the administration page could not log in\n");
        return;
    }
    QWidget* window = gallery.window();
    window->resize(1366, 768);
    window->show();
    ZVAdministrationApp* app = gallery.show(QStringLiteral("zv-import-definitions-app"));
    gallery.settle();
    if (!app || !app->recordList())
        return;
    saveScreen(*window, folder, QStringLiteral("import-definitions-list"), language, 800);

    app->_ON_AddClick();
    // Set by the wait below through its reference capture, and still null afterwards if no editor
    // appeared.
    ZVImportDefinitionRecordEditorSlideout* editor = nullptr;
    (void)QTest::qWaitFor(
        [&] {
            editor = window->findChild<ZVImportDefinitionRecordEditorSlideout*>();
            // Equal counts alone would also hold at 0 and 0, before any card is built, so the list
            // must not be empty either.
            return editor && editor->cards().size() == editor->fields().size() && !editor->cards().isEmpty();
        },
        5000);
    if (editor) {
        QTest::qWait(300);
        // Null is allowed for: without a button no menu opens, and the wait below runs its 2
        // seconds.
        if (ZVCircularTransformButton* transform = editor->cards().constFirst()->transformButton())
            transform->click();
        (void)QTest::qWaitFor([editor] { return editor->transformMenu() && editor->transformMenu()->isVisible(); }, 2000);
        saveScreen(*window, folder, QStringLiteral("import-definitions-editor"), language, 1000);
        // The menu is a window of its own.
        if (QMenu* menu = editor->transformMenu()) {
            // A picture of the slideout's window would not include the menu, so it gets one of its
            // own and is closed before the slideout.
            saveScreen(*menu, folder, QStringLiteral("import-definitions-editor-menu"), language, 300);
            menu->close();
        }
        app->scaffold()->doCloseDrawerOrSlideout();
        (void)QTest::qWaitFor([window] { return !window->findChild<ZVImportDefinitionRecordEditorSlideout*>(); }, 5000);
    }
    const QStringList ids = app->recordList()->getFilteredIds();
    if (ids.isEmpty())
        return;
    app->_ON_ItemInfo(ids.constFirst());
    (void)QTest::qWaitFor(
        [window] {
            auto* viewer = window->findChild<ZVImportDefinitionRecordViewerSlideout*>();
            // Unlike the editor's check this accepts 0 cards for 0 fields, so a definition without
            // fields does not use up the wait.
            return viewer && viewer->cards().size() == viewer->fields().size();
        },
        5000);
    saveScreen(*window, folder, QStringLiteral("import-definitions-viewer"), language, 1000);
    app->scaffold()->doCloseDrawerOrSlideout();
}
