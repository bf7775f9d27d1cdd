/*
 * Opens each of the three pickers with a start record, drives it through its handlers or the
 * keyboard, and compares the lists, the selection and the id that its closed signal carries. Time
 * in the dialogs stands still until a case advances the shared timer source, so delayed starts and
 * delayed saves happen at a chosen moment. Server answers come in by themselves and are waited for
 * with the QTRY macros. The cases share one logged-in session and its cached records; a case that
 * needs an empty cache replaces the session, and the cases declared after it go on with the new
 * one.
 */
#include "kept_setting.h"
#include "metadata_session.h"
#include "screen_checks.h"

#include "core/flux/data_paging_store.h"
#include "core/flux/folders_store.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"
#include "widgets/pickers/zv_file_select_dialog.h"
#include "widgets/pickers/zv_fixed_folder_file_select_dialog.h"
#include "widgets/pickers/zv_folder_select_dialog.h"
#include "widgets/zv_folder_path.h"

#include "pkg_melvane_api/io/local_api_event_bus.h"
#include "pkg_rate_limit/zv_timer_source.h"

#include <QApplication>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

// Keeps the order of the records, so a comparison with an expected list checks the sorting as well
// as the contents.
QStringList idsOf(const QList<DatabaseObject>& records)
{
    QStringList ids;
    for (const DatabaseObject& record : records)
        ids << record.recordId();
    return ids;
}

} // namespace

// The file, fixed-folder file and folder pickers against the loopback server, logged in as a Drumm user.
class TstFileSelectDialogs : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    // Handed by pointer to the dialogs, which the cases hold as locals, so it outlives them. It is
    // not reset between cases: a case moves the time on by an amount and does not count on a start
    // at zero.
    ZVManualTimerSource m_timers;

    QList<TestRequest> requests(const QString& address) const { return m_session->session->requestsTo(address); }

    // Writes of the pickers' shared setting that store the splitter weight (written as "0.4", say). The weights the
    // cases move to are stored by nothing else, so a start-up write that comes in late counts for none of them.
    qsizetype writesOfWeight(const char* weight) const
    {
        // The setting is JSON text inside a JSON request, so its quotes arrive escaped and the
        // search text needs the backslash: for "0.4" it reads splitterWeight\":0.4, with the
        // comma. That comma ends the number; without it a search for 0.4 would also count a stored
        // 0.45.
        const QByteArray stored = QByteArrayLiteral("splitterWeight\\\":") + weight + ',';
        qsizetype writes = 0;
        // A write counts whichever of the two addresses it goes to, so a case need not know
        // whether the setting already existed on the server.
        for (const QString& address :
            { QStringLiteral("zv.user.setting.persister.save"), QStringLiteral("zv.user.setting.persister.create") }) {
            for (const TestRequest& request : requests(address))
                writes += request.body.contains("zv-file-select-dialog-") && request.body.contains(stored);
        }
        return writes;
    }

    template <typename Dialog> static void showDialog(Dialog* dialog)
    {
        // expandedTo takes the larger value for width and height apart: a hint of 800 by 900 gives
        // 1000 by 900. The lists so have room for their rows whatever the hint says.
        dialog->resize(dialog->sizeHint().expandedTo(QSize(1000, 700)));
        dialog->show();
    }

    // Moves the timer source past the start delay after showing the dialog, as the delayed start
    // would not come by itself. The server's answers are still under way on return, so the callers
    // wait for settled() before they look at the result. The caller owns the dialog, and resetting
    // the pointer destroys it in the middle of a case.
    std::unique_ptr<ZVFileSelectDialog> openFileSelect(const QString& recordId)
    {
        auto dialog = std::make_unique<ZVFileSelectDialog>(recordId, QSize(1366, 900), &m_timers);
        showDialog(dialog.get());
        m_timers.advance(ZVFileSelectDialog::startDelayMs);
        return dialog;
    }

    // Ready, settings read and no fetch running. The rows and the selection of the lists can still
    // follow after this, which is why the cases go on to wait for those with QTRY_COMPARE.
    static bool settled(ZVFileSelectDialog* dialog)
    {
        return dialog->isReady() && dialog->isCookieSettingsDone() && !dialog->isFetching();
    }

private slots:
    void initTestCase()
    {
        // Made once for the whole class and not for each case, so folders and files fetched by one
        // case are still cached in the next.
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
    }

    void cleanupTestCase() { m_session.reset(); }

    void fileSelectStartPosition_data()
    {
        QTest::addColumn<QString>("recordId");
        // foldersFolder is the folder whose children the folder list shows, filesFolder the one
        // whose files are listed. For the file #31:2621 the files come from its folder #30:2601,
        // and the folder list shows that folder among its siblings, under the parent #30:2600. An
        // empty id stands for the top level, which is where the parent of #30:21 would be.
        QTest::addColumn<QString>("foldersFolder");
        QTest::addColumn<QString>("filesFolder");
        QTest::addColumn<QStringList>("selectedFolders");
        QTest::addColumn<QStringList>("selectedFiles");
        QTest::addColumn<QStringList>("listedFiles");
        QTest::newRow("no record id") << "--" << "" << "" << QStringList {} << QStringList {} << QStringList {};
        QTest::newRow("empty") << "" << "" << "" << QStringList {} << QStringList {} << QStringList {};
        QTest::newRow("folder") << "#30:2601" << "#30:2600" << "#30:2601" << QStringList { "#30:2601" } << QStringList {}
                                << QStringList { "#31:2620", "#31:2621", "#31:2622" };
        QTest::newRow("file") << "#31:2621" << "#30:2600" << "#30:2601" << QStringList { "#30:2601" }
                              << QStringList { "#31:2621" } << QStringList { "#31:2620", "#31:2621", "#31:2622" };
        QTest::newRow("top-level folder") << "#30:21" << "" << "#30:21" << QStringList { "#30:21" } << QStringList {}
                                          << QStringList {};
    }
    void fileSelectStartPosition()
    {
        QFETCH(QString, recordId);
        QFETCH(QString, foldersFolder);
        QFETCH(QString, filesFolder);
        QFETCH(QStringList, selectedFolders);
        QFETCH(QStringList, selectedFiles);
        QFETCH(QStringList, listedFiles);
        auto dialog = openFileSelect(recordId);
        QTRY_VERIFY_WITH_TIMEOUT(settled(dialog.get()), 10000);
        QTRY_COMPARE(dialog->folderForFiles().recordId(), filesFolder);
        QCOMPARE(dialog->folderForFolders().recordId(), foldersFolder);
        QCOMPARE(dialog->selectedFolderRecordIds(), selectedFolders);
        QCOMPARE(dialog->selectedFileRecordIds(), selectedFiles);
        // An empty expectation means that the file list is not compared in this row, not that it
        // has to be empty.
        if (!listedFiles.isEmpty())
            QTRY_COMPARE(idsOf(dialog->fileList()->pageRecords()), listedFiles);
        QTRY_COMPARE(dialog->folderList()->selectedIds(), selectedFolders);
        // The order is not that of the ids: "Beelden" (#30:2602) stands before "Teksten"
        // (#30:2601).
        if (foldersFolder == QLatin1String("#30:2600"))
            QTRY_COMPARE(idsOf(dialog->folderList()->pageRecords()), (QStringList { "#30:2602", "#30:2601" }));
        QCOMPARE(dialog->fileList()->selectedIds(), selectedFiles);
        // Nothing chosen, or the given file itself: Apply waits for another choice.
        QVERIFY(!dialog->isApplyEnabled());
        QVERIFY(dialog->isCancelEnabled());
        // The way back to the parent shows exactly when the folder list is inside a folder; at the
        // top level there is nothing above it.
        QCOMPARE(!dialog->parentNavigator()->isHidden(), !foldersFolder.isEmpty());
    }

    void fileSelectResults_data()
    {
        QTest::addColumn<QString>("choose");
        QTest::addColumn<QString>("close");
        QTest::addColumn<bool>("applyEnabled");
        // The id that closed has to carry, where an empty one means that the dialog stays open.
        // Cancel and logout give back the start file #31:2621 even when #31:2622 was chosen in
        // between, so the one who opened the picker sees no change.
        QTest::addColumn<QString>("result");
        QTest::newRow("apply another file") << "#31:2622" << "apply" << true << "#31:2622";
        QTest::newRow("the given file again") << "#31:2621" << "apply" << false << "";
        QTest::newRow("cancel after choosing") << "#31:2622" << "cancel" << true << "#31:2621";
        QTest::newRow("logout") << "#31:2622" << "logout" << true << "#31:2621";
        QTest::newRow("nothing chosen") << "" << "cancel" << false << "#31:2621";
    }
    void fileSelectResults()
    {
        QFETCH(QString, choose);
        QFETCH(QString, close);
        QFETCH(bool, applyEnabled);
        QFETCH(QString, result);
        auto dialog = openFileSelect(QStringLiteral("#31:2621"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(dialog.get()), 10000);
        QTRY_COMPARE(dialog->fileList()->pageRecords().size(), 3);
        QSignalSpy closed(dialog.get(), &ZVRecordSelectDialog::closed);
        if (choose.isEmpty()) {
            // Takes the selection off the start file, which leaves nothing chosen. In the other
            // rows the chosen file takes the place of the start file and is not added to it.
            dialog->fileList()->_ON_SelectChanged(QStringLiteral("#31:2621"), false);
        } else {
            dialog->fileList()->_ON_SelectChanged(choose, true);
        }
        QCOMPARE(dialog->selectedFileRecordIds(), choose.isEmpty() ? QStringList {} : QStringList { choose });
        QCOMPARE(dialog->isApplyEnabled(), applyEnabled);
        // The handlers are called directly and not through the buttons. Apply so reaches its
        // handler even while the button is disabled, and with the start file chosen again that
        // handler itself has to leave the dialog open. The logout goes to this one dialog and not
        // over the event bus, so the session stays logged in for the cases that follow.
        if (close == QLatin1String("apply"))
            dialog->_ON_ApplyClick();
        else if (close == QLatin1String("cancel"))
            dialog->_ON_CancelClick();
        else
            dialog->_EB_UserLoggedOut(UserLoggedOutEvent {});
        if (result.isEmpty()) {
            QCOMPARE(closed.size(), 0);
            return;
        }
        QTRY_COMPARE(closed.size(), 1);
        QCOMPARE(closed.constFirst().constFirst().toString(), result);
        // The dialog remains busy after it has reported its result.
        QVERIFY(dialog->isBusy());
    }

    void fileSelectKeepsTheChoiceAcrossFolders()
    {
        auto dialog = openFileSelect(QStringLiteral("#31:2621"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(dialog.get()), 10000);
        QTRY_COMPARE(dialog->fileList()->pageRecords().size(), 3);
        // #31:2620 lies in #30:2601, and the next step lists #30:2602, which holds #31:2623 alone.
        // The chosen file is then no longer among the rows, yet it has to stay selected, and Apply
        // stays enabled because it differs from the start file #31:2621.
        dialog->fileList()->_ON_SelectChanged(QStringLiteral("#31:2620"), true);
        dialog->_ON_FolderSelectionChanged({ QStringLiteral("#30:2602") });
        QTRY_COMPARE(dialog->folderForFiles().recordId(), QStringLiteral("#30:2602"));
        QTRY_VERIFY(settled(dialog.get()));
        QCOMPARE(dialog->selectedFileRecordIds(), QStringList { "#31:2620" });
        QVERIFY(dialog->isApplyEnabled());
        QTRY_COMPARE(idsOf(dialog->fileList()->pageRecords()), QStringList { "#31:2623" });
    }

    void fileSelectParentAndChild()
    {
        auto dialog = openFileSelect(QStringLiteral("#30:2601"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(dialog.get()), 10000);
        QTRY_COMPARE(idsOf(dialog->folderList()->pageRecords()), (QStringList { "#30:2602", "#30:2601" }));
        // Goes one level down: the list that showed #30:2601 among its siblings now shows its
        // child #30:2603, and the focus mode turns to the folders.
        dialog->_ON_ChildFolderClick(QStringLiteral("#30:2601"));
        QTRY_COMPARE(dialog->folderForFolders().recordId(), QStringLiteral("#30:2601"));
        QTRY_COMPARE(idsOf(dialog->folderList()->pageRecords()), QStringList { "#30:2603" });
        QCOMPARE(dialog->focus(), ZVFileSystemAppFocusMode::FOLDERS);
        // The navigator gets the folder that is shown now, not the one to go to; the dialog finds
        // the parent itself. From #30:2601 both the folder list and the file list end at #30:2600.
        dialog->_ON_ParentNavigatorClick(dialog->folderForFolders());
        QTRY_COMPARE(dialog->folderForFolders().recordId(), QStringLiteral("#30:2600"));
        QCOMPARE(dialog->folderForFiles().recordId(), QStringLiteral("#30:2600"));
    }

    void pageLength_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("length");
        QTest::newRow("number") << "25" << qint64(25);
        QTest::newRow("blanks") << " 50 " << qint64(50);
        // Text that gives no usable length falls back to 10 rows, and zero is treated the same way
        // as a word. Blanks around a number do no harm: " 50 " gives 50.
        QTest::newRow("not a number") << "veel" << qint64(10);
        QTest::newRow("zero") << "0" << qint64(10);
    }
    void pageLength()
    {
        QFETCH(QString, text);
        QFETCH(qint64, length);
        auto dialog = openFileSelect(QStringLiteral("--"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(dialog.get()), 10000);
        // After the page-size control has read its own setting, which it reports as a choice.
        QTRY_VERIFY(dialog->findChild<ZVDataPagerLimitSelect*>()
            && dialog->findChild<ZVDataPagerLimitSelect*>()->isCookieSettingsDone());
        dialog->_ON_LimitSelectChanged(text);
        QTRY_COMPARE(dialog->datapaging()->pageLength, length);
    }

    void splitterSaveDroppedOnClose()
    {
        auto dialog = openFileSelect(QStringLiteral("--"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(dialog.get()), 10000);
        // Two moves 100 ms apart leave one save waiting, with the first of the two weights, 0.45.
        // The check that a save is pending matters: without it the case would also pass if there
        // had been nothing to drop.
        dialog->_ON_SplitterChanged({ 0.4, 0.6 });
        m_timers.advance(100);
        dialog->_ON_SplitterChanged({ 0.45, 0.55 });
        QVERIFY(dialog->isSettingsSavePending());
        QCOMPARE(dialog->splitterWeight(), 0.45);
        dialog.reset();
        // Lets the full delay run out after the dialog is gone, the moment at which a save that
        // outlived it would be sent.
        m_timers.advance(ZVFileSelectDialog::splitterSaveDelayMs);
        // A later picker's save comes in after any that the closed one could still have sent.
        auto later = openFileSelect(QStringLiteral("--"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(later.get()), 10000);
        later->_ON_SplitterChanged({ 0.6, 0.4 });
        m_timers.advance(ZVFileSelectDialog::splitterSaveDelayMs);
        QTRY_COMPARE(writesOfWeight("0.6"), 1);
        QCOMPARE(writesOfWeight("0.4") + writesOfWeight("0.45"), 0);
    }

    void splitterSavedOnceAfterMoves()
    {
        auto dialog = openFileSelect(QStringLiteral("--"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(dialog.get()), 10000);
        // The move to 0.4 comes 200 ms after the one to 0.35 and takes over its waiting save, so
        // one write goes out, with the last weight. The case before this one also moved to 0.4 but
        // checks that it was not written, so the single write counted here belongs to this case.
        dialog->_ON_SplitterChanged({ 0.35, 0.65 });
        m_timers.advance(200);
        dialog->_ON_SplitterChanged({ 0.4, 0.6 });
        m_timers.advance(ZVFileSelectDialog::splitterSaveDelayMs);
        QTRY_COMPARE(writesOfWeight("0.4"), 1);
        QCOMPARE(writesOfWeight("0.35"), 0);
    }

    void fixedFolder_data()
    {
        QTest::addColumn<QString>("fileId");
        QTest::addColumn<bool>("filtered");
        QTest::addColumn<QStringList>("listed");
        QTest::addColumn<bool>("applyEnabled");
        QTest::newRow("no file") << "" << false << QStringList { "#31:2620", "#31:2621", "#31:2622" } << false;
        QTest::newRow("listed file") << "#31:2620" << false << QStringList { "#31:2620", "#31:2621", "#31:2622" }
                                     << false;
        // The filter takes #31:2621 out of the list, but the file stays selected and Cancel still
        // gives it back. The selection holds the id that was passed in and does not depend on a
        // row being there.
        QTest::newRow("file the filter removes") << "#31:2621" << true << QStringList { "#31:2620", "#31:2622" } << false;
    }
    void fixedFolder()
    {
        QFETCH(QString, fileId);
        QFETCH(bool, filtered);
        QFETCH(QStringList, listed);
        QFETCH(bool, applyEnabled);
        const DatabaseObject folder = m_session->recordOrEmpty(QStringLiteral("#30:2601"));
        // Left empty, the filter keeps every file. With the filter set, the files whose "regio" is
        // "noord" remain: #31:2620 and #31:2622.
        ZVFixedFolderFileSelectDialog::RecordFilter noord;
        if (filtered) {
            noord = [](const QList<DatabaseObject>& records, const auto&) {
                QList<DatabaseObject> kept;
                for (const DatabaseObject& record : records) {
                    if (record.getString(QStringLiteral("regio")) == QLatin1String("noord"))
                        kept << record;
                }
                return kept;
            };
        }
        ZVFixedFolderFileSelectDialog dialog(fileId, folder, { QStringLiteral("regio"), QStringLiteral("name") }, noord,
            QSize(1366, 900), &m_timers);
        showDialog(&dialog);
        // The timer source is not advanced here, as the list of this picker comes without a start
        // delay. The list itself is part of the condition because the next line reads its rows
        // through the pointer.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isCookieSettingsDone() && !dialog.isFetching() && dialog.fileList(), 10000);
        QTRY_COMPARE(idsOf(dialog.fileList()->pageRecords()), listed);
        // "name" leads, a field named twice shows once.
        QCOMPARE(dialog.fileList()->parameters().fields, (QStringList { "name", "regio" }));
        QCOMPARE(dialog.selectedFileRecordIds(), fileId.isEmpty() ? QStringList {} : QStringList { fileId });
        QCOMPARE(dialog.isApplyEnabled(), applyEnabled);
        QSignalSpy closed(&dialog, &ZVRecordSelectDialog::closed);
        dialog.fileList()->_ON_SelectChanged(QStringLiteral("#31:2622"), true);
        QVERIFY(dialog.isApplyEnabled());
        dialog._ON_CancelClick();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.constFirst().constFirst().toString(), fileId);
    }

    void sharedSettings()
    {
        const DatabaseObject folder = m_session->recordOrEmpty(QStringLiteral("#30:2601"));
        {
            // The fixed-folder picker stores the view type and a file picker opened afterwards
            // reads it, which shows that both use one setting. The block destroys the first dialog
            // before the second is made, so the value can reach the second through the kept
            // setting alone.
            ZVFixedFolderFileSelectDialog dialog(QString(), folder, {}, {}, QSize(1366, 900), &m_timers);
            showDialog(&dialog);
            QTRY_VERIFY_WITH_TIMEOUT(dialog.isCookieSettingsDone(), 10000);
            dialog._ON_ViewTypeChanged(ViewType::tile);
            // A new dialog reads what the client holds once the server has answered.
            QTRY_COMPARE(JsonObjectV2::fromJsonString(keptSetting(QStringLiteral("zv-file-select-dialog-Drumm-vantle")))
                             .getString(QStringLiteral("viewType")),
                QStringLiteral("tile"));
        }
        auto dialog = openFileSelect(QStringLiteral("--"));
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isCookieSettingsDone(), 10000);
        QCOMPARE(viewTypeName(dialog->viewType()), QStringLiteral("tile"));
        // The setting outlives the dialog, so the view type goes to table for the pickers that
        // later cases open.
        dialog->_ON_ViewTypeChanged(ViewType::table);
    }

    void folderSelectStart_data()
    {
        QTest::addColumn<QString>("folderId");
        // Chooses between two views of one start folder. For #30:2601, false lists the children of
        // its parent #30:2600 with the folder itself selected, and true lists its own child
        // #30:2603 with nothing selected.
        QTest::addColumn<bool>("openFolder");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QStringList>("selected");
        QTest::addColumn<QStringList>("listed");
        QTest::newRow("no folder") << "--" << false << "" << QStringList {} << QStringList {};
        QTest::newRow("among its siblings") << "#30:2601" << false << "#30:2600" << QStringList { "#30:2601" }
                                            << QStringList { "#30:2602", "#30:2601" };
        QTest::newRow("inside it") << "#30:2601" << true << "#30:2601" << QStringList {} << QStringList { "#30:2603" };
        QTest::newRow("top-level folder") << "#30:21" << false << "" << QStringList { "#30:21" } << QStringList {};
    }
    void folderSelectStart()
    {
        QFETCH(QString, folderId);
        QFETCH(bool, openFolder);
        QFETCH(QString, shown);
        QFETCH(QStringList, selected);
        QFETCH(QStringList, listed);
        ZVFolderSelectDialog dialog(folderId, openFolder, QSize(1366, 900), &m_timers);
        showDialog(&dialog);
        m_timers.advance(ZVFolderSelectDialog::startDelayMs);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.isReady(), 10000);
        QTRY_COMPARE(dialog.folderForFolders().recordId(), shown);
        QCOMPARE(dialog.selectedFolderRecordIds(), selected);
        // An empty expectation here stands for the top level, whose full contents are not spelled
        // out: the list has to show at least one folder.
        if (!listed.isEmpty())
            QTRY_COMPARE(idsOf(dialog.folderList()->pageRecords()), listed);
        else
            QTRY_VERIFY2(!dialog.folderList()->pageRecords().isEmpty(), qPrintable(QString::number(dialog.isReady()) + dialog.folderForFolders().recordId() + dialog.selectedFolderRecordIds().join(u',')));
        QVERIFY(!dialog.isApplyEnabled());
        if (openFolder)
            QTRY_VERIFY(dialog.folderPath()->text().endsWith(QStringLiteral("Teksten")));
        QSignalSpy closed(&dialog, &ZVRecordSelectDialog::closed);
        dialog._ON_CancelClick();
        QTRY_COMPARE(closed.size(), 1);
        // Cancel gives back the start id exactly as it was passed in, also the "--" that stands
        // for no folder.
        QCOMPARE(closed.constFirst().constFirst().toString(), folderId);
    }

    // The breadcrumb reads whole: on one line where its bar has room, and where it has not the bar grows with the
    // lines it takes.
    void folderSelectBreadcrumbReadsWhole_data()
    {
        QTest::addColumn<QSize>("window");
        QTest::addColumn<bool>("oneLine");
        QTest::newRow("wide") << QSize(1366, 900) << true;
        QTest::newRow("narrow") << QSize(400, 900) << false;
    }

    void folderSelectBreadcrumbReadsWhole()
    {
        QFETCH(QSize, window);
        QFETCH(bool, oneLine);
        ZVFolderSelectDialog dialog(QStringLiteral("#30:2601"), true, window, &m_timers);
        // Shown without showDialog, which would widen the dialog to at least 1000 pixels and so
        // leave the narrow row with no reason to wrap. The width follows from the window size
        // passed to the constructor.
        dialog.show();
        m_timers.advance(ZVFolderSelectDialog::startDelayMs);
        QTRY_VERIFY_WITH_TIMEOUT(dialog.folderPath()->text().endsWith(QStringLiteral("Teksten")), 10000);
        QTRY_COMPARE(ScreenChecks::clipped(&dialog), QString());
        // The bar wraps once the dialog has its width.
        const auto lines = [&dialog] {
            // Labels on one line share their y, so the number of different values is the number of
            // lines: tops at 4, 4 and 24 make two.
            QSet<int> tops;
            for (const QLabel* entry : dialog.folderPath()->findChildren<QLabel*>())
                tops << entry->y();
            return tops.size();
        };
        QTRY_COMPARE(lines() == 1, oneLine);
    }

    void folderSelectChoosing()
    {
        ZVFolderSelectDialog dialog(QStringLiteral("#30:2601"), false, QSize(1366, 900), &m_timers);
        showDialog(&dialog);
        m_timers.advance(ZVFolderSelectDialog::startDelayMs);
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(dialog.folderList()->pageRecords()), (QStringList { "#30:2602", "#30:2601" }), 10000);
        dialog.folderList()->_ON_SelectChanged(QStringLiteral("#30:2602"), true);
        QVERIFY(dialog.isApplyEnabled());
        // Opening the other folder's children keeps the choice; the breadcrumb names it.
        dialog._ON_ChildFolderClick(QStringLiteral("#30:2601"));
        QTRY_COMPARE(dialog.folderForFolders().recordId(), QStringLiteral("#30:2601"));
        QCOMPARE(dialog.selectedFolderRecordIds(), QStringList { "#30:2602" });
        // The list shows the children of #30:2601 by now, so the name of the chosen #30:2602
        // cannot come from a visible row.
        QCOMPARE(dialog._getSelectedFolderName(), std::optional<QString>(QStringLiteral("Beelden")));
        QVERIFY(dialog.isApplyEnabled());
        // A breadcrumb step keeps the selection and lists what it shows.
        dialog._ON_FolderPathClick(dialog.folderPath()->rootEntry());
        QTRY_VERIFY(!dialog.folderForFolders().isRecord());
        QCOMPARE(dialog.selectedFolderRecordIds(), QStringList { "#30:2602" });
        QTRY_VERIFY(idsOf(dialog.folderList()->pageRecords()).contains(QStringLiteral("#30:21")));
        QSignalSpy closed(&dialog, &ZVRecordSelectDialog::closed);
        // The result is the folder chosen two steps earlier, although the list has since been
        // inside another folder and at the top level.
        dialog._ON_ApplyClick();
        QCOMPARE(closed.size(), 1);
        QCOMPARE(closed.constFirst().constFirst().toString(), QStringLiteral("#30:2602"));
    }

    void folderSelectParentFetchesItsChildren()
    {
        // A session of its own, in which the folders beside "Teksten" are not cached yet.
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
        // Guards the premise of the case: with #30:2602 already in the store, the parent's list
        // could fill without asking the server.
        QVERIFY(!ServiceRegistry::get<FoldersStore>().fetch(QStringLiteral("#30:2602")));
        ZVFolderSelectDialog dialog(QStringLiteral("#30:2601"), true, QSize(1366, 900), &m_timers);
        showDialog(&dialog);
        m_timers.advance(ZVFolderSelectDialog::startDelayMs);
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(dialog.folderList()->pageRecords()), QStringList { "#30:2603" }, 10000);
        dialog.folderList()->_ON_SelectChanged(QStringLiteral("#30:2603"), true);
        QCOMPARE(dialog.selectedFolderRecordIds(), QStringList { "#30:2603" });
        dialog._ON_ParentNavigatorClick(dialog.folderForFolders());
        QTRY_COMPARE(dialog.folderForFolders().recordId(), QStringLiteral("#30:2600"));
        // The parent step empties the selection through the list's report, and the parent's children arrive.
        QVERIFY(dialog.selectedFolderRecordIds().isEmpty());
        QTRY_COMPARE(idsOf(dialog.folderList()->pageRecords()), (QStringList { "#30:2602", "#30:2601" }));
    }

    // Return on the way back keeps the keys on it while the parent's folders are asked for and come in, whenever
    // their answers arrive.
    void folderSelectBackKeepsTheKeys()
    {
        ZVFolderSelectDialog dialog(QStringLiteral("#30:2601"), true, QSize(1366, 900), &m_timers);
        showDialog(&dialog);
        // A widget gets the keyboard focus only in an active window, so the focus checks below
        // depend on this wait.
        QVERIFY(QTest::qWaitForWindowActive(&dialog));
        m_timers.advance(ZVFolderSelectDialog::startDelayMs);
        QTRY_COMPARE_WITH_TIMEOUT(idsOf(dialog.folderList()->pageRecords()), QStringList { "#30:2603" }, 10000);
        // Looks the button up anew at each use, because the navigator may make another one when
        // its folder changes; a pointer kept from before the step could then point to a deleted
        // widget.
        const auto back
            = [&dialog] { return dialog.parentNavigator()->findChild<QWidget*>(QStringLiteral("parentFolderButton")); };
        QVERIFY(back());
        back()->setFocus(Qt::TabFocusReason);
        m_session->server().setStallReplies(true);
        // A failing check returns from the function at once. The guard then still lets the held
        // replies go, so that the cases after this one do not wait for answers that stay away.
        const auto release = qScopeGuard([this] {
            m_session->server().setStallReplies(false);
            m_session->server().releaseStalledReplies();
        });
        QTest::keyClick(back(), Qt::Key_Return);
        // The step shows the parent while the replies are still held, so the focus is checked once
        // before the answers and once more after them.
        QTRY_COMPARE(dialog.folderForFolders().recordId(), QStringLiteral("#30:2600"));
        QVERIFY(back() && back()->hasFocus());
        QTRY_VERIFY(!m_session->server().stalledAddresses().isEmpty());
        // The answers in the reverse order of their asking.
        m_session->server().setStallReplies(false);
        // Releases the last reply held first: with three waiting, the indexes are 2, 1 and 0.
        // Holding has been switched off before the loop, so requests that an answer sets off are
        // answered directly and do not lengthen the queue.
        while (!m_session->server().stalledAddresses().isEmpty())
            m_session->server().releaseStalledReply(m_session->server().stalledAddresses().size() - 1);
        QTRY_VERIFY(dialog.isReady());
        QTRY_COMPARE(idsOf(dialog.folderList()->pageRecords()), (QStringList { "#30:2602", "#30:2601" }));
        QVERIFY2(back() && back()->hasFocus(),
            qPrintable(QApplication::focusWidget() ? QApplication::focusWidget()->metaObject()->className()
                                                   : QStringLiteral("nothing")));
    }

    // The start folder's row, chosen beforehand, shows as chosen and is where the keyboard starts from, also when
    // its folder was not cached yet as the list was made.
    void folderSelectPreselectedRowIsTheCurrentOne()
    {
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
        ZVFolderSelectDialog dialog(QStringLiteral("#30:2601"), false, QSize(1366, 900), &m_timers);
        showDialog(&dialog);
        m_timers.advance(ZVFolderSelectDialog::startDelayMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            idsOf(dialog.folderList()->pageRecords()), (QStringList { "#30:2602", "#30:2601" }), 10000);
        // Skips hidden rows, so that a row widget not on show cannot stand in for the visible one
        // with the same index.
        const auto rowOf = [&dialog](qsizetype index) -> ZVRecordGridRow* {
            for (ZVRecordGridRow* row : dialog.folderList()->findChildren<ZVRecordGridRow*>())
                if (row->isVisible() && row->index() == index)
                    return row;
            return nullptr;
        };
        QTRY_VERIFY(rowOf(0) && rowOf(1) && rowOf(1)->isSelected());
        QVERIFY(!rowOf(0)->isSelected());
        auto* grid = dialog.folderList()->findChild<ZVRecordGridView*>();
        QVERIFY(grid);
        // #30:2601 is second in the list, so the current row is 1. Up then goes to row 0 and Space
        // chooses #30:2602 there, which takes the place of the start folder in the selection.
        QCOMPARE(grid->currentRow(), 1);
        // Up and Space choose the row above it.
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Up);
        QTest::keyClick(grid, Qt::Key_Space);
        QTRY_COMPARE(dialog.selectedFolderRecordIds(), QStringList { "#30:2602" });
        QVERIFY(dialog.isApplyEnabled());
    }

    void fileSelectFreshStartListsTheSiblings()
    {
        // A session of its own, in which nothing of the start position is cached.
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
        auto dialog = openFileSelect(QStringLiteral("#31:2621"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(dialog.get()), 10000);
        // The file's folder and that folder's parent both have to come from the server here, and
        // the picker has to end in the same position as with a filled cache.
        QTRY_COMPARE(dialog->folderForFolders().recordId(), QStringLiteral("#30:2600"));
        QTRY_COMPARE(idsOf(dialog->folderList()->pageRecords()), (QStringList { "#30:2602", "#30:2601" }));
        QTRY_COMPARE(dialog->folderList()->selectedIds(), QStringList { "#30:2601" });
    }

    void fileSelectLatestFolderChangeWins()
    {
        // A session of its own: replies held back here must not hold up the other cases.
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
        auto dialog = openFileSelect(QStringLiteral("--"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(dialog.get()), 10000);
        // "Concepten" is not cached: its root is asked of the server; then the cached "Beelden" is chosen.
        auto& folders = ServiceRegistry::get<FoldersStore>();
        // The case needs one change that has to wait for the server and one that does not. If
        // "Concepten" were in the store already, its change would finish at once and there would
        // be no late answer to ignore.
        QVERIFY(!folders.fetch(QStringLiteral("#30:2603")));
        // Brings "Beelden" into the store; the fetch that is dereferenced below relies on it.
        QVERIFY(m_session->record(QStringLiteral("#30:2602")));
        // Read from the server's own records and not through the session, which keeps the folder
        // out of the store.
        const DatabaseObject concepten
            = DatabaseObject::fromMap(*m_session->server().records().record(QStringLiteral("#30:2603")));
        const DatabaseObject beelden = *folders.fetch(QStringLiteral("#30:2602"));
        m_session->server().setStallReplies(true);
        // Each call passes one folder for both lists, so the two lists have to end at the same id.
        // The change to "Concepten" starts first and the one to "Beelden" overtakes it, so
        // #30:2602 has to win in whatever order the answers come.
        dialog->_doUpdateFolders(concepten, concepten);
        dialog->_doUpdateFolders(beelden, beelden);
        QTRY_VERIFY(!m_session->server().stalledAddresses().isEmpty());
        m_session->server().setStallReplies(false);
        // The later change's answers first, then the earlier one's.
        while (!m_session->server().stalledAddresses().isEmpty())
            m_session->server().releaseStalledReply(m_session->server().stalledAddresses().size() - 1);
        QTRY_COMPARE(dialog->folderForFiles().recordId(), QStringLiteral("#30:2602"));
        // The earlier change's answer, which comes in after, changes nothing.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isChangingFolder(), 10000);
        // Checked again once no change is under way, as the first check could have passed before
        // the earlier change's answer came in.
        QCOMPARE(dialog->folderForFiles().recordId(), QStringLiteral("#30:2602"));
        QCOMPARE(dialog->folderForFolders().recordId(), QStringLiteral("#30:2602"));
    }

    // Last: a logout ends the session of the other cases.
    void logoutClosesEveryPicker()
    {
        // The three pickers are neither shown nor given their start delay, so the logout finds
        // them before their delayed start. Each still has to close and give back the id it was
        // made with.
        ZVFileSelectDialog files(QStringLiteral("#31:2621"), QSize(1366, 900), &m_timers);
        ZVFixedFolderFileSelectDialog fixed(
            QStringLiteral("#31:2620"), m_session->recordOrEmpty(QStringLiteral("#30:2601")), {}, {}, QSize(1366, 900), &m_timers);
        ZVFolderSelectDialog folders(QStringLiteral("#30:2601"), true, QSize(1366, 900), &m_timers);
        QSignalSpy filesClosed(&files, &ZVRecordSelectDialog::closed);
        QSignalSpy fixedClosed(&fixed, &ZVRecordSelectDialog::closed);
        QSignalSpy foldersClosed(&folders, &ZVRecordSelectDialog::closed);
        // Sent over the event bus, unlike the direct call in fileSelectResults, so this also
        // checks that each picker listens to it.
        ServiceRegistry::get<LocalApiEventBus>().UserEventHandling.FireUserLoggedOut();
        QTRY_COMPARE(filesClosed.size() + fixedClosed.size() + foldersClosed.size(), 3);
        QCOMPARE(filesClosed.constFirst().constFirst().toString(), QStringLiteral("#31:2621"));
        QCOMPARE(fixedClosed.constFirst().constFirst().toString(), QStringLiteral("#31:2620"));
        QCOMPARE(foldersClosed.constFirst().constFirst().toString(), QStringLiteral("#30:2601"));
    }
};

// Qt Test runs the private slots in the order of their declaration, which the shared session and
// the logout at the end rely on. The moc file is included below because the Q_OBJECT class is
// declared in a source file and not in a header.
QTEST_MAIN(TstFileSelectDialogs)
#include "tst_file_select_dialogs.moc"
