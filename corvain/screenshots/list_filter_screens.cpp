/*
 * Drives one gallery of list-filter widgets through a fixed series of states and grabs the gallery
 * window after each one: the filter sheet, the four saved-set dialogs, then the field select
 * dialog. The states share that window, so whatever one step opens is closed before the next
 * begins. A failed login is reported on stderr and leaves no pictures.
 */
#include "list_filter_screens.h"

#include "list_filters_page.h"
#include "screen_file.h"

#include "base/dialogs/zv_field_select_dialog.h"
#include "base/dialogs/zv_saved_set_dialogs.h"
#include "base/sheets/zv_list_filter_edit_sheet.h"
#include "core/vo/list_filter_object.h"
#include "widgets/zv_modal_route.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QTest>
#include <QWidget>

#include <cstdio>

namespace {

void grab(QWidget& window, const QString& folder, const QString& name, const QString& language)
{
    saveScreen(window, folder, name, language);
}

void closeRoutes(QWidget* window)
{
    // The wait lets the event loop handle what the dismissals posted before the next picture is
    // taken.
    for (ZVModalRoute* route : ZVModalRoute::openRoutes(window))
        route->dismiss();
    QTest::qWait(100);
}

} // namespace

void writeListFilterScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    ListFiltersGallery gallery;
    if (!gallery.start()) {
        std::fprintf(stderr, "the list filters page could not log in\n");
        return;
    }
    gallery.storeDemoSets();
    QWidget* window = gallery.window();
    window->resize(1366, 768);
    window->show();

    // The wait's result is dropped on purpose: a sheet still busy after five seconds is
    // photographed as it stands.
    ZVListFilterEditSheet* sheet = gallery.openSheet();
    (void)QTest::qWaitFor([sheet] { return !sheet->isBusy(); }, 5000);
    sheet->_ON_FiltersChanged({ ListFilterObject(QStringLiteral("name"), QStringLiteral("endsWith"), JsonValue(".pdf"),
                                    QStringLiteral("s1")),
        ListFilterObject(QStringLiteral("titel"), QStringLiteral("contains"), JsonValue("huisstijl"), QStringLiteral("s2")),
        ListFilterObject(QStringLiteral("oplage"), QStringLiteral("greaterThan"), JsonValue("100"), QStringLiteral("s3")) });
    QTest::qWait(800);
    grab(*window, folder, QStringLiteral("list-filter-sheet"), language);
    // The deletion is deferred; it takes place while closeRoutes() runs the event loop.
    sheet->deleteLater();
    closeRoutes(window);

    // The order matters, because the index also goes to openSetDialog(): 2 opens the dialog saved
    // as list-field-set-save.
    const char* names[] = { "list-filter-set-save", "list-filter-set-load", "list-field-set-save", "list-field-set-load" };
    for (int which = 0; which < 4; ++which) {
        ZVSavedSetDialog* dialog = gallery.openSetDialog(which);
        if (dialog) {
            (void)QTest::qWaitFor([dialog] { return dialog->isCookieSettingsDone(); }, 5000);
            // With no saved sets the dialog is grabbed without a selection.
            if (!dialog->entries().isEmpty())
                dialog->_ON_ItemClick(dialog->entries().first());
        }
        grab(*window, folder, QString::fromLatin1(names[which]), language);
        if (dialog)
            dialog->cancel();
        closeRoutes(window);
    }

    ZVFieldSelectDialog* fields = gallery.openFieldSelect();
    grab(*window, folder, QStringLiteral("list-field-select"), language);
    fields->close();
    closeRoutes(window);
}
