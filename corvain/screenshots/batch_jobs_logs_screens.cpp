/*
 * Logs demo in to one shell window and takes it through the batch jobs, the log, a workflow dialog
 * and the knowledge base, saving pictures on the way. The helper open() starts an application by
 * its tag and looks it up by its type, while showViewer() and closeViewer() enclose the viewer
 * picture of both overviews. The steps share the window and depend on their order. When an
 * overview or what it needs does not turn up in time, the function returns and the pictures after
 * that point are not written.
 */
#include "batch_jobs_logs_screens.h"

#include "../tests/shell_fixture.h"
#include "screen_file.h"

#include "base/applications/zv_batch_job_overview_app.h"
#include "base/applications/zv_log_overview_app.h"
#include "base/dialogs/zv_workflow_executor_dialog.h"
#include "base/slideouts/zv_json_record_viewer_slideout.h"
#include "core/flux/batch_jobs_store.h"
#include "core/flux/log_entries_store.h"
#include "core/flux/users_store.h"
#include "customer/zv_edition_scaffold.h"
#include "widgets/buttons/zv_workflow_executor_button.h"
#include "widgets/json/zv_json_tree_view.h"

#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>

#include <QPainter>
#include <QTest>

#include <cstdio>

namespace {

// The wait's condition assigns the pointer on each try, so after five seconds it holds the last
// lookup: null when no such child was found, or an application that exists but is not visible yet.
template <typename App> App* open(ShellFixture& shell, ZVEditionScaffold* scaffold, const QString& tag)
{
    scaffold->_ON_StartApplication(ZVApplicationInfo { .componentTag = tag });
    App* app = nullptr;
    (void)QTest::qWaitFor([&] { return (app = shell.window->findChild<App*>()) && app->isVisible(); }, 5000);
    return app;
}

// Opens the row's viewer and waits until it is in.
void showViewer(ShellFixture& shell, ZVListOverviewApp* app, const QString& id)
{
    app->_ON_ItemInfo(id);
    (void)QTest::qWaitFor([&shell] {
        auto* viewer = shell.window->findChild<ZVJsonRecordViewerSlideout*>();
        return viewer && viewer->isVisible();
    }, 3000);
    // The viewer is looked up again because the wait may have timed out; without one there is no
    // tree to expand. Depth counts from 0 as in QTreeView, so 1 opens two levels.
    if (auto* viewer = shell.window->findChild<ZVJsonRecordViewerSlideout*>())
        viewer->tree()->expandToDepth(1);
}

// Waits until the viewer has left the window's children, not just until it is hidden. The next
// showViewer() looks by type alone, and a viewer left over from before would end its wait at once.
void closeViewer(ShellFixture& shell)
{
    if (auto* viewer = shell.window->findChild<ZVJsonRecordViewerSlideout*>())
        viewer->_ON_CloseClick();
    (void)QTest::qWaitFor([&shell] { return !shell.window->findChild<ZVJsonRecordViewerSlideout*>(); }, 3000);
}

} // namespace

void writeBatchJobsLogsScreens(const QString& folder, const QString& language)
{
    ZVThemeModel themes;
    ZVThemeApplier applier(&themes);
    ShellFixture shell;
    UsersStore users(shell.records.get());
    ServiceRegistry::registerExternal<UsersStore>(&users);
    // Only "nl" selects Dutch; any other value, "de" for instance, gives en_US, while the file
    // names still carry the language as it was passed.
    ServiceRegistry::get<ZVLocaleModel>().setLocale(
        language == QLatin1String("nl") ? QStringLiteral("nl_NL") : QStringLiteral("en_US"));
    shell.window->resize(1366, 768);
    if (!shell.login(QStringLiteral("demo"), QStringLiteral("#25:0"), QStringLiteral("#21:0"), QStringLiteral("Morvelt"), {})) {
        std::fprintf(stderr, "login of demo failed\n");
        return;
    }
    shell.fixture.user->setUserName(QStringLiteral("demo"));
    (void)users.actions.fetch.call();
    // The cast gives null when the shell's scaffold is of another type, and then no picture is
    // written.
    auto* scaffold = qobject_cast<ZVEditionScaffold*>(shell.root->scaffold());
    if (!scaffold)
        return;
    // The drawer may open by itself a little after the login, so it gets three seconds to do so
    // and is then closed, or it would be in the pictures.
    if (QTest::qWaitFor([scaffold] { return scaffold->isDrawerOpen(); }, 3000))
        scaffold->closeDrawer();

    auto* jobs = open<ZVBatchJobOverviewApp>(shell, scaffold, QStringLiteral("zv-batch-job-overview-app"));
    if (!jobs || !QTest::qWaitFor([jobs] { return jobs->workflowSelect(); }, 5000))
        return;
    jobs->workflowSelect()->setValue(QStringLiteral("Drukproef"));
    // The handler is called by hand with the select that now holds the workflow. The wait after it
    // looks for exactly four rows; any other count lets it run out its five seconds, and the
    // picture is taken all the same.
    jobs->_ON_WorkflowChanged(jobs->workflowSelect(), jobs->workflowSelect());
    (void)QTest::qWaitFor([jobs] { return jobs->recordList()->filteredCount() == 4; }, 5000);
    saveScreen(*shell.window, folder, QStringLiteral("batch-jobs"), language, 1500);
    showViewer(shell, jobs, QStringLiteral("2902"));
    saveScreen(*shell.window, folder, QStringLiteral("batch-job-viewer"), language, 800);
    closeViewer(shell);

    auto* log = open<ZVLogOverviewApp>(shell, scaffold, QStringLiteral("zv-log-overview-app"));
    if (!log || !QTest::qWaitFor([log] { return log->recordList()->filteredCount() > 0; }, 5000))
        return;
    log->_ON_LimitSelectChanged(QStringLiteral("15"));
    saveScreen(*shell.window, folder, QStringLiteral("log-list"), language, 1500);
    // A log entry is asked for by its record id, the job above by a bare number.
    showViewer(shell, log, QStringLiteral("#41:2902"));
    saveScreen(*shell.window, folder, QStringLiteral("log-entry-viewer"), language, 800);
    closeViewer(shell);

    DatabaseObject file;
    file.put(QStringLiteral("@class"), QStringLiteral("File"));
    file.put(QStringLiteral("@rid"), QStringLiteral("#31:900"));
    DatabaseObject field;
    field.put(QStringLiteral("name"), QStringLiteral("drukworkflow"));
    auto* dialog = new ZVWorkflowExecutorDialog(
        QStringLiteral("Drukproef"), ZVWorkflowExecutorButton::workflowPayload(file, field), shell.window.get());
    // The dialog deletes itself when it closes, so its pointer must not be used after the cancel()
    // below.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
    (void)QTest::qWaitFor([dialog] { return dialog->formMode() == ZVMetadataContainerMode::edit; }, 5000);
    // A dialog is a window of its own and is placed in screen coordinates. It is centred across
    // the shell, 120 pixels down: a dialog 600 wide over a shell 1366 wide starts at x = 383.
    dialog->move(shell.window->mapToGlobal(QPoint((shell.window->width() - dialog->width()) / 2, 120)));
    QTest::qWait(600);
    const QString path = folder + QStringLiteral("/workflow-executor-") + language + QStringLiteral(".png");
    // Grabbing the shell leaves out the dialog, which is a separate window. The picture is
    // therefore put together by hand: the shell, a black layer of alpha 90 out of 255 over it, and
    // the dialog at its place, mapped back from the screen to the shell.
    QPixmap screen = shell.window->grab();
    {
        // The block ends the painter before the pixmap is saved.
        QPainter painter(&screen);
        painter.fillRect(screen.rect(), QColor(0, 0, 0, 90));
        painter.drawPixmap(shell.window->mapFromGlobal(dialog->pos()), dialog->grab());
    }
    if (screen.save(path))
        std::printf("%s\n", qPrintable(path));
    dialog->cancel();

    // The returned pointer is not needed, so a plain QWidget stands in for the application's type.
    open<QWidget>(shell, scaffold, QStringLiteral("zv-knowledge-base-app"));
    saveScreen(*shell.window, folder, QStringLiteral("knowledge-base"), language, 800);
}
