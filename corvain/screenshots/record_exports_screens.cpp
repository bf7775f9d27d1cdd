/*
 * Logs in the exports gallery, saves its page and then opens each export dialog over it, saves it
 * and cancels it. A dialog that does not open is passed over, so the other pictures are still
 * written.
 */
#include "record_exports_screens.h"

#include "exports_page.h"
#include "screen_file.h"

#include "base/dialogs/zv_dna_history_export_dialog.h"
#include "base/dialogs/zv_spreadsheet_export_dialog.h"
#include "core/metadata/metadata_contract.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QDate>
#include <QTest>

#include <cstdio>

namespace {

// Leaves the settle time at saveScreen's default of 400 ms.
void save(QWidget& window, const QString& folder, const QString& name, const QString& language)
{
    saveScreen(window, folder, name, language);
}

} // namespace

void writeRecordExportScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    ExportsGallery gallery;
    if (!gallery.start()) {
        std::fprintf(stderr, "the exports page could not log in\n");
        return;
    }
    QWidget* page = gallery.window();
    page->resize(1366, 760);
    page->show();
    gallery.settle();
    gallery.showOldestVersion();
    save(*page, folder, QStringLiteral("exports-page"), language);

    if (ZVSpreadsheetExportDialog* sheet = gallery.openSpreadsheetExport()) {
        save(*page, folder, QStringLiteral("exports-spreadsheet-dialog"), language);
        sheet->cancel();
        // Gives the cancelled dialog time to go, or it could still be in the next picture.
        QTest::qWait(200);
    }
    if (ZVDnaHistoryExportDialog* history = gallery.openHistoryExport()) {
        // A period of a week, as a user picks it.
        if (IMetadataEditorState* start = history->container()->state()->getEditor(QStringLiteral("start"))) {
            // Six days back makes seven days with today included: on the 10th the period starts on
            // the 4th, at the start of the day in local time, given in milliseconds.
            start->setValue(QDate::currentDate().addDays(-6).startOfDay().toMSecsSinceEpoch());
            // Lets the dialog take in the new start before it is photographed.
            history->_ON_ValueChanged();
        }
        save(*page, folder, QStringLiteral("exports-history-dialog"), language);
        history->cancel();
        QTest::qWait(200);
    }
}
