/*
 * Runs three server jobs through their real widgets and saves a picture of each result. Each job
 * logs in with a session of its own, puts its widget in a bare window, calls the handlers a user
 * would trigger and waits for the widget's runEnded signal. The jobs share only the theme, so one
 * whose login fails prints a message and the next still runs. The waits are bounded and their
 * outcome is ignored, so a slow run is pictured as it stands.
 */
#include "upload_runs_screens.h"

#include "metadata_session.h"
#include "screen_file.h"

#include "base/applications/zv_json_import_app.h"
#include "base/applications/zv_vissel_briefing_mapper_app.h"
#include "base/dialogs/zv_shop_duplicates_report_dialog.h"
#include "widgets/platform/zv_browse_file_and_upload_button.h"
#include "widgets/zv_spreadsheet_viewer.h"

#include <pkg_state_management/zv_provider.h>
#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>
#include <pkg_widgets/scaffold/zv_scaffold_model.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <cstdio>
#include <memory>

namespace {

// A window of the screen's size in the language, with the frame model the applications need.
std::unique_ptr<QWidget> windowFor(const QString& language)
{
    auto window = std::make_unique<QWidget>();
    window->setAutoFillBackground(true);
    window->setLocale(language == QLatin1String("nl") ? QLocale(QLocale::Dutch, QLocale::Netherlands)
                                                      : QLocale(QLocale::English, QLocale::UnitedStates));
    new ZVProvider<ZVScaffoldModel>(window.get(), [](QObject*) { return new ZVScaffoldModel; });
    auto* layout = new QVBoxLayout(window.get());
    // Without margins an added application fills the window to its edges.
    layout->setContentsMargins(0, 0, 0, 0);
    window->resize(1366, 768);
    return window;
}

// Returns the path also when the file could not be opened. The local QFile closes on return, so
// the content is written out before a caller passes the path on.
QString write(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = QDir(dir.path()).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(content);
    return path;
}

void shootJsonImport(const QString& folder, const QString& language)
{
    MetadataSession session;
    // The record is loaded as well as the login made, because the payload below refers to it by
    // the same id.
    if (!session.logIn(QStringLiteral("demo"), QStringLiteral("demo")) || !session.record(QStringLiteral("#30:12"))) {
        std::fprintf(stderr, "the JSON import could not log in as demo\n");
        return;
    }
    // Declared after session, so the window and the application in it are destroyed while the
    // session still exists.
    auto window = windowFor(language);
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("json-import-screen"));
    parameters.put(QStringLiteral("payload"), ZVJsonImportAppPayload(QStringLiteral("#30:12")).toString());
    auto* app = new ZVJsonImportApp(QString(), parameters);
    window->layout()->addWidget(app);
    window->show();
    (void)QTest::qWaitFor([app] { return app->maximumContentLength() > 0 && app->browseButton(); }, 8000);
    // Removes its files when the function returns, so they stay on disk through both the upload
    // and the import.
    QTemporaryDir files;
    // The second name holds a space, a # and a ?, and the third array ends in a bare number among
    // its objects, so the run covers more than plain input.
    const QStringList paths { write(files, QStringLiteral("folders.json"), R"([{"name":"folder-a5.pdf"},{"name":"folder-a4.pdf"}])"),
        write(files, QStringLiteral("prijs #1?.json"), R"([{"name":"prijskaart.pdf"}])"),
        write(files, QStringLiteral("posters.json"), R"([{"name":"poster-a2.pdf"},{"name":"poster-a1.pdf"},3])") };
    app->browseButton()->desktop()->sequence().setDelay(1);
    // Browsing is started and the chosen paths are handed over by direct calls, in that order, so
    // no file dialog has to be answered.
    app->_ON_BrowseStart();
    app->browseButton()->desktop()->_ON_Chosen(paths);
    (void)QTest::qWaitFor([app] { return !app->isProcessing(); }, 8000);
    // The spy is connected before the import starts. Its wait() returns at the next runEnded or
    // after eight seconds.
    QSignalSpy ended(app, &ZVJsonImportApp::runEnded);
    app->_ON_Import();
    (void)ended.wait(8000);
    saveScreen(*window, folder, QStringLiteral("upload-runs-json-import"), language, 800);
}

void shootDuplicates(const QString& folder, const QString& language)
{
    MetadataSession session;
    if (!session.logIn(QStringLiteral("torvin"), QStringLiteral("torvin"))) {
        std::fprintf(stderr, "the duplicates report could not log in as torvin\n");
        return;
    }
    auto window = windowFor(language);
    auto* dialog = new ZVShopDuplicatesReportDialog(window->size());
    window->layout()->addWidget(dialog);
    // With an alignment the layout gives the dialog its preferred size instead of stretching it
    // over the window.
    window->layout()->setAlignment(dialog, Qt::AlignCenter);
    window->show();
    // The signal comes from the dialog's state object, which also does the run, not from the
    // dialog.
    QSignalSpy ended(dialog->state(), &_ZVShopDuplicatesReportDialogState::runEnded);
    dialog->state()->_ON_DuplicatesReport();
    (void)ended.wait(15000);
    saveScreen(*window, folder, QStringLiteral("upload-runs-shop-duplicates"), language, 1000);
}

void shootBriefing(const QString& folder, const QString& language)
{
    MetadataSession session;
    if (!session.logIn(QStringLiteral("vissel"), QStringLiteral("vissel"))) {
        std::fprintf(stderr, "the briefing mapper could not log in as vissel\n");
        return;
    }
    auto window = windowFor(language);
    auto* app = new ZVVisselBriefingMapperApp(QString());
    window->layout()->addWidget(app);
    window->show();
    (void)QTest::qWaitFor([app] { return app->maximumContentLength() > 0 && app->browseButton(); }, 8000);
    QTemporaryDir files;
    // Two title lines padded to three cells, a heading row and eight rows of data, from
    // "101;Poster A;10" for i = 1 to "108;Poster H;80" for i = 8.
    QByteArray sheet = "Briefing voorjaar;;\nWeek 12;;\nFiliaal;Artikel;Aantal\n";
    for (int i = 1; i <= 8; ++i)
        sheet += QStringLiteral("%1;Poster %2;%3\n").arg(100 + i).arg(QChar(u'A' + i - 1)).arg(i * 10).toUtf8();
    app->browseButton()->desktop()->sequence().setDelay(1);
    app->_ON_BrowseStart();
    app->browseButton()->desktop()->_ON_Chosen(QStringList { write(files, QStringLiteral("briefing-week-12.csv"), sheet) });
    (void)QTest::qWaitFor([app] { return !app->isProcessing() && app->spreadsheetViewer()
                                      && app->spreadsheetViewer()->hasTable(); },
        8000);
    // startDelayMs is static and so shared by every instance. The old value is kept here and put
    // back after the run.
    const int delay = ZVVisselBriefingMapperApp::startDelayMs;
    ZVVisselBriefingMapperApp::startDelayMs = 10;
    QSignalSpy ended(app, &ZVVisselBriefingMapperApp::runEnded);
    app->_ON_ProcessClick();
    (void)ended.wait(8000);
    // Put back only after the wait, so the run finds the short delay whenever it reads it, and
    // also when the wait times out.
    ZVVisselBriefingMapperApp::startDelayMs = delay;
    saveScreen(*window, folder, QStringLiteral("upload-runs-briefing-mapper"), language, 800);
}

} // namespace

void writeUploadRunsScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    // The applier points to themes, so themes is declared first and outlives it.
    ZVThemeApplier applier(&themes);
    shootJsonImport(folder, language);
    shootDuplicates(folder, language);
    shootBriefing(folder, language);
}
