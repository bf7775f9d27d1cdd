/*
 * Drives the administration page through its own handlers, as clicks would, and pictures the
 * slideouts that open. One gallery window serves both halves: first the metadata definitions with
 * their editor and viewer, then the users with their connectors. Each slideout is opened, awaited,
 * saved, closed and awaited again until it is gone, since the next step looks its panel up by type
 * in the same window. A missing list or too few users ends the run early, with the pictures so far
 * kept.
 */
#include "definition_connector_screens.h"

#include "administration_page.h"
#include "screen_file.h"

#include "application/zv_application_scaffold.h"
#include "base/applications/zv_administration_app.h"
#include "base/slideouts/zv_batch_record_connector_slideout.h"
#include "base/slideouts/zv_metadata_definition_record_editor_slideout.h"
#include "base/slideouts/zv_metadata_definition_record_viewer_slideout.h"
#include "base/slideouts/zv_record_connector_slideout.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

// Looks through all descendants of the window on each poll and returns the first Panel, or null
// after 5 seconds. Callers must test for null before using it.
template <typename Panel> Panel* waitFor(QWidget* window)
{
    Panel* panel = nullptr;
    (void)QTest::qWaitFor([&] { return (panel = window->findChild<Panel*>()) != nullptr; }, 5000);
    return panel;
}

// Needed between two panels of the same type: waitFor would otherwise find the one still closing
// and the picture would show the old panel.
template <typename Panel> void waitGone(QWidget* window)
{
    (void)QTest::qWaitFor([window] { return window->findChild<Panel*>() == nullptr; }, 5000);
}

void select(ZVAdministrationApp* app, const QStringList& ids)
{
    // Clears first because doSelect is called once per id and an earlier selection would otherwise
    // remain. The application is then told what the list reports as selected, not the ids asked
    // for.
    app->recordList()->doSelectNone();
    for (const QString& id : ids)
        app->recordList()->doSelect(id);
    app->_ON_SelectionChanged(app->recordList()->selectedIds());
}

} // namespace

void writeDefinitionConnectorScreens(const QString& folder, const QString& language)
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

    ZVAdministrationApp* definitions = gallery.show(QStringLiteral("zv-metadata-definitions-app"));
    gallery.settle();
    if (definitions && definitions->recordList()) {
        definitions->_ON_AddClick();
        if (auto* editor = waitFor<ZVMetadataDefinitionRecordEditorSlideout>(window)) {
            QTest::qWait(300);
            saveScreen(*window, folder, QStringLiteral("definitions-editor"), language, 1000);
            // Without a container or its state only the picture of the second, changed definition
            // is left out; the slideout is still closed below.
            if (auto* state = editor->container() ? editor->container()->state() : nullptr) {
                if (IMetadataEditorState* type = state->getEditor(QStringLiteral("inputType"))) {
                    type->setValue(QStringLiteral("CronSchedule"));
                    // The handler is called by hand after the value is set. It takes the same
                    // object twice, as component and as state; the cast gives null if the object
                    // is not also a component.
                    editor->_ON_ValueChanged(dynamic_cast<IMetadataEditorComponent*>(type), type);
                    QTest::qWait(100);
                    saveScreen(*window, folder, QStringLiteral("definitions-editor-not-implemented"), language, 1000);
                }
            }
            definitions->scaffold()->doCloseDrawerOrSlideout();
            waitGone<ZVMetadataDefinitionRecordEditorSlideout>(window);
        }
        const QStringList ids = definitions->recordList()->getFilteredIds();
        // An empty list has no definition to open, so the viewer picture is skipped.
        if (!ids.isEmpty()) {
            definitions->_ON_ItemInfo(ids.first());
            if (waitFor<ZVMetadataDefinitionRecordViewerSlideout>(window)) {
                QTest::qWait(300);
                saveScreen(*window, folder, QStringLiteral("definitions-viewer"), language, 1000);
                definitions->scaffold()->doCloseDrawerOrSlideout();
                waitGone<ZVMetadataDefinitionRecordViewerSlideout>(window);
            }
        }
    }

    ZVAdministrationApp* users = gallery.show(QStringLiteral("zv-users-app"));
    gallery.settle();
    if (!users || !users->recordList())
        return;
    const QStringList ids = users->recordList()->getFilteredIds();
    // The calls at the end use positions 1 and 2, so three users are the minimum; position 0 is
    // never selected.
    if (ids.size() < 3)
        return;
    // The size of the selection decides which panel to expect: one id means the single connector,
    // several mean the batch one. groups picks the button, user groups or metadata.
    const auto connector = [&](const QStringList& selection, bool groups, const QString& name) {
        select(users, selection);
        if (groups)
            users->_ON_UserGroupsClick();
        else
            users->_ON_MetadataClick();
        if (selection.size() == 1) {
            auto* panel = waitFor<ZVRecordConnectorSlideout>(window);
            // Only the single connector is asked whether it is still loading; the batch one gets
            // just the fixed pause. A panel that never came does not prevent the picture.
            if (panel)
                (void)QTest::qWaitFor([panel] { return !panel->isLoading(); }, 5000);
            QTest::qWait(300);
            saveScreen(*window, folder, name, language, 1000);
            users->scaffold()->doCloseDrawerOrSlideout();
            waitGone<ZVRecordConnectorSlideout>(window);
        } else {
            (void)waitFor<ZVBatchRecordConnectorSlideout>(window);
            QTest::qWait(300);
            saveScreen(*window, folder, name, language, 1000);
            users->scaffold()->doCloseDrawerOrSlideout();
            waitGone<ZVBatchRecordConnectorSlideout>(window);
        }
        // The locks the list took are released by the closed panel.
        QTest::qWait(200);
    };
    connector({ ids.at(1) }, true, QStringLiteral("definitions-user-group-connector"));
    connector({ ids.at(1) }, false, QStringLiteral("definitions-metadata-connector"));
    // Two ids take the batch branch in the lambda, whereas the two calls above, with one id each,
    // take the single branch.
    connector({ ids.at(1), ids.at(2) }, true, QStringLiteral("definitions-batch-user-group-connector"));
    connector({ ids.at(1), ids.at(2) }, false, QStringLiteral("definitions-batch-metadata-connector"));
}
