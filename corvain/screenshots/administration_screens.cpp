/*
 * Takes one logged-in administration page through its lists, a drawer, two slideouts and three
 * dialogs, and saves a picture at each stop. The same window serves from start to end, so each
 * step begins in the state the step before it left: the drawer, the viewer and the editor are
 * closed again before the next part opens. The dialogs come last and are saved from their own
 * windows. The results of the timed waits are discarded, so after a timeout the run goes on and
 * saves what is there by then.
 */
#include "administration_screens.h"

#include "administration_page.h"
#include "screen_file.h"

#include "application/zv_application_scaffold.h"
#include "base/applications/zv_administration_app.h"
#include "base/dialogs/zv_metadata_definitions_picker_dialog.h"
#include "base/dialogs/zv_user_groups_picker_dialog.h"
#include "base/dialogs/zv_user_settings_dialog.h"
#include "base/slideouts/zv_administration_record_editor_slideout.h"
#include "base/slideouts/zv_administration_record_viewer_slideout.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QTest>
#include <QWidget>

#include <cstdio>

void writeAdministrationScreens(const QString& folder, const QString& language)
{
    // The model is declared before the applier that gets its address, so it is destroyed after it;
    // the gallery, declared last, goes first.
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
    // Each pair holds the tag that starts an application and its part of the picture's name:
    // "zv-users-app" with "users" gives administration-users.
    const QList<std::pair<QString, QString>> screens { { QStringLiteral("zv-users-app"), QStringLiteral("users") },
        { QStringLiteral("zv-user-groups-app"), QStringLiteral("user-groups") },
        { QStringLiteral("zv-user-settings-app"), QStringLiteral("user-settings") },
        { QStringLiteral("zv-customers-app"), QStringLiteral("customers") },
        { QStringLiteral("zv-metadata-definitions-app"), QStringLiteral("metadata-definitions") } };
    for (const auto& [tag, name] : screens) {
        gallery.show(tag);
        gallery.settle();
        saveScreen(*window, folder, QStringLiteral("administration-") + name, language, 800);
    }
    // The loop ended on the metadata definitions, so the users application is shown once more.
    // Without it or its list the function ends here, and the dialogs further down are left out
    // too.
    ZVAdministrationApp* users = gallery.show(QStringLiteral("zv-users-app"));
    if (!users || !users->recordList())
        return;
    const QStringList ids = users->recordList()->getFilteredIds();
    // Index 1 needs at least two records; with fewer, nothing is selected here and the drawer is
    // saved as it opens.
    if (ids.size() > 1) {
        users->recordList()->doSelect(ids.at(1));
        users->_ON_SelectionChanged(users->recordList()->selectedIds());
    }
    users->openDrawer();
    saveScreen(*window, folder, QStringLiteral("administration-drawer"), language, 800);
    users->scaffold()->doCloseDrawerOrSlideout();
    if (ids.size() > 1)
        users->_ON_ItemInfo(ids.at(1));
    (void)QTest::qWaitFor([window] { return window->findChild<ZVUserRecordViewerSlideout*>() != nullptr; }, 5000);
    saveScreen(*window, folder, QStringLiteral("administration-viewer"), language, 1000);

    // The wait after this asks that the viewer is no longer among the window's children, not
    // merely hidden, before the editor is opened in its place.
    users->scaffold()->doCloseDrawerOrSlideout();
    (void)QTest::qWaitFor([window] { return window->findChild<ZVUserRecordViewerSlideout*>() == nullptr; }, 5000);
    users->_ON_AddClick();
    (void)QTest::qWaitFor([window] { return window->findChild<ZVUserRecordEditorSlideout*>() != nullptr; }, 5000);
    saveScreen(*window, folder, QStringLiteral("administration-editor"), language, 1000);
    users->scaffold()->doCloseDrawerOrSlideout();

    // The dialogs stand on their own windows.
    {
        // A child of the window that lives on the stack: the end of the block destroys it and
        // takes it off its parent, so the window does not delete it again.
        ZVUserSettingsDialog account(window);
        account.open();
        (void)QTest::qWaitFor([&account] { return !account.isBusy(); }, 5000);
        saveScreen(account, folder, QStringLiteral("administration-account"), language, 600);
    }
    DatabaseObject user = DatabaseObject::fromJsonString(QStringLiteral(R"({"@class":"User","userGroups":["#27:2","#27:4"]})"));
    {
        ZVUserGroupsPickerDialog groups(user, window);
        groups.open();
        saveScreen(groups, folder, QStringLiteral("administration-user-groups-picker"), language, 600);
    }
    // Added once the groups picker is gone, so the same user now serves the second picker with two
    // definitions.
    user.setMetadataDefinitions({ QStringLiteral("#33:20"), QStringLiteral("#33:21") });
    ZVMetadataDefinitionsPickerDialog definitions(user, &ZVMetadataDefinitionsPickerDialog::_labelProvider, window);
    definitions.open();
    saveScreen(definitions, folder, QStringLiteral("administration-definitions-picker"), language, 600);
}
