/*
 * Builds each content viewer and picker in a bare window of its own and hands that window to
 * saveScreen. A single login as drumm comes first and serves the whole run; when it fails, nothing
 * is written. Viewers come from the widget factory by type name and record id, while the pickers
 * are constructed directly. Waits have a time limit and their result is dropped, so content that
 * loads too slowly is pictured as it stands and the run goes on.
 */
#include "content_viewer_screens.h"

#include "metadata_session.h"
#include "screen_file.h"

#include "base/slideouts/zv_file_content_viewer_pdf_slideout.h"
#include "base/slideouts/zv_file_content_viewer_slideout.h"
#include "base/slideouts/zv_file_content_viewer_text_slideouts.h"
#include "core/factories/zv_widget_factory.h"
#include "widgets/pickers/zv_file_select_dialog.h"
#include "widgets/pickers/zv_fixed_folder_file_select_dialog.h"
#include "widgets/pickers/zv_folder_select_dialog.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/zv_spreadsheet_viewer.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

// A window of the screen's size holding widget.
std::unique_ptr<QWidget> windowWith(QWidget* widget)
{
    // The layout hands widget over to the window as its child, so the caller must keep the
    // returned pointer until the picture is taken: dropping it deletes widget too.
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(widget);
    window->resize(1366, 768);
    window->show();
    return window;
}

// A record the session does not have, or a type the factory has no creator for, is skipped without
// a picture or a message.
void shootViewer(MetadataSession& session, const QString& type, const QString& rid, const QString& name,
    const QString& folder, const QString& language)
{
    if (!session.record(rid))
        return;
    const auto creator = ZVWidgetFactory().factory(ZVFileContentViewerSlideout::tagOf(type));
    if (!creator)
        return;
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("screens"));
    parameters.put(QStringLiteral("modal"), false);
    parameters.put(QStringLiteral("fullWidth"), false);
    parameters.put(QStringLiteral("payload"), rid);
    QWidget* panel = (*creator)(QString(), parameters);
    auto window = windowWith(panel);
    // Null when the panel is of another class. The casts in the wait below then give null as well,
    // and the wait ends at once.
    auto* viewer = qobject_cast<ZVFileContentViewerSlideout*>(panel);
    (void)QTest::qWaitFor(
        [viewer] {
            // A message counts as finished too; otherwise a text viewer that shows one instead of
            // content would use up the full 8 seconds.
            if (auto* text = qobject_cast<ZVFileContentViewerTextSlideout*>(viewer))
                return text->hasContent() || !text->message().isEmpty();
            if (auto* pdf = qobject_cast<ZVFileContentViewerPdfSlideout*>(viewer))
                return !pdf->isLoading();
            if (auto* image = qobject_cast<ZVFileContentViewerImageSlideout*>(viewer))
                return !image->zoomableView()->shown().isEmpty();
            if (auto* sheet = qobject_cast<ZVFileContentViewerSpreadsheetSlideout*>(viewer))
                return sheet->viewer() && sheet->viewer()->hasTable();
            // Types without a check of their own, such as video, are not waited for here.
            return true;
        },
        8000);
    saveScreen(*window, folder, QStringLiteral("content-viewer-") + name, language, 1200);
}

// ready is asked only once the dialog has its cookie settings and is not fetching, so it may look
// at loaded data. The dialog becomes a child of the local window and is deleted with it on return.
template <typename Dialog>
void shootPicker(Dialog* dialog, const QString& folder, const QString& name, const QString& language,
    const std::function<bool()>& ready)
{
    auto window = windowWith(new QWidget);
    // A new parent hides the dialog and makes it a plain child, hence the show() below. Size comes
    // before position because centring uses it: a dialog of 800 by 600 would land at (1366 - 800)
    // / 2 = 283 and (768 - 600) / 2 = 84.
    dialog->setParent(window.get());
    dialog->adjustSize();
    dialog->move((window->width() - dialog->width()) / 2, (window->height() - dialog->height()) / 2);
    dialog->show();
    (void)QTest::qWaitFor([dialog, ready] { return dialog->isCookieSettingsDone() && !dialog->isFetching() && ready(); }, 8000);
    saveScreen(*window, folder, name, language, 1500);
}

} // namespace

void writeContentViewerScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    MetadataSession session;
    if (!session.logIn(QStringLiteral("drumm"), QStringLiteral("drumm"))) {
        std::fprintf(stderr, "the content viewers could not log in as drumm\n");
        return;
    }
    const QList<std::pair<const char*, const char*>> viewers { { "image", "#31:2615" }, { "image-svg", "#31:2614" },
        { "pdf", "#31:2610" }, { "video", "#31:2612" }, { "html", "#31:2601" }, { "markdown", "#31:2600" },
        { "json", "#31:2602" }, { "xml", "#31:2609" }, { "txt", "#31:2606" }, { "spreadsheet", "#31:2613" } };
    for (const auto& [name, rid] : viewers) {
        // The part before the first dash picks the viewer and the whole name goes into the file
        // name: "image-svg" opens the "image" viewer and is saved as content-viewer-image-svg.
        const QString shown = QString::fromLatin1(name);
        shootViewer(session, shown.section(u'-', 0, 0), QString::fromLatin1(rid), shown, folder, language);
    }
    auto* files = new ZVFileSelectDialog(QStringLiteral("#31:2621"), QSize(1366, 768));
    shootPicker(files, folder, QStringLiteral("picker-file"), language, [files] {
        // Tied to the demo data: the folder must list exactly two records. With another number the
        // wait runs out before the picture is taken.
        return files->isReady() && files->folderList() && files->folderList()->pageRecords().size() == 2;
    });
    shootPicker(new ZVFixedFolderFileSelectDialog(QStringLiteral("#31:2620"), session.recordOrEmpty(QStringLiteral("#30:2601")),
                    { QStringLiteral("regio") }, {}, QSize(1366, 768)),
        folder, QStringLiteral("picker-fixed-folder-file"), language, [] { return true; });
    // Placed by the same steps as in shootPicker, but the wait differs: it ends when the dialog is
    // ready and has a selected folder, without asking about cookie settings or fetching.
    auto* folders = new ZVFolderSelectDialog(QStringLiteral("#30:2601"), false, QSize(1366, 768));
    auto window = windowWith(new QWidget);
    folders->setParent(window.get());
    folders->adjustSize();
    folders->move((window->width() - folders->width()) / 2, (window->height() - folders->height()) / 2);
    folders->show();
    (void)QTest::qWaitFor([folders] { return folders->isReady() && !folders->selectedFolderRecordIds().isEmpty(); }, 8000);
    saveScreen(*window, folder, QStringLiteral("picker-folder"), language, 1500);
}
