/*
 * Drives a yes/no dialog and a message popup with simulated mouse clicks and checks what the user
 * and the event bus would see. A fixture built anew for each test supplies the user, the bus and a
 * hand-moved clock, so the dialog's 500 ms delay is stepped through exactly instead of waited for.
 * Results that may arrive through the event loop are polled with the QTRY macros, while state that
 * must change at once is compared directly after the click. Tests that subscribe to the bus or
 * register a channel undo it at their end, because the handlers and the channel refer to local
 * variables.
 */
#include "message_test_support.h"

#include "base/dialogs/zv_yes_no_dialog.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_modal_route.h"
#include "widgets/zv_popup.h"

#include "pkg_core/filesystem/zv_paths.h"
#include "pkg_core_vantle/channels/message_channel.h"
#include "pkg_core_vantle/channels/message_channel_names.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_platform_qt/qt_clipboard_channel.h"
#include "pkg_rate_limit/zv_timer_source.h"
#include "pkg_vantle_flux/microtasks.h"
#include "pkg_widgets/dialog/zv_dialog.h"

#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>

// The yes/no dialog (its answer, the delay, the logout and the export) and the message popup's details.
class TestZVYesNoDialog : public QObject
{
    Q_OBJECT

    std::unique_ptr<MessageFixture> m_messages;
    // The three raw pointers are borrowed from the fixture: init() sets them, and they dangle from
    // cleanup() until the next init().
    ZVUserModel* m_user = nullptr;
    LocalEventBus* m_bus = nullptr;
    // Moves only when a test calls advance(), so the tests of the delay don't depend on how fast
    // the machine runs.
    ZVManualTimerSource* m_timers = nullptr;

    // The question is given without its question mark; answers() expects the dialog to show
    // "Delete 3 files?". Leaving exportText at nullopt gives a dialog without an export button,
    // which answers() also checks.
    static ZVYesNoDialog::Parameters deleteQuestion(std::optional<QString> exportText = std::nullopt)
    {
        return { .header = [] { return QStringLiteral("Delete"); },
            .question = [] { return QStringLiteral("Delete 3 files"); },
            .icon = ZVIcons::trash,
            .exportText = std::move(exportText) };
    }

private slots:
    // Silences debug and info messages for the whole run, so that warnings stand out in the test
    // output.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    // Qt Test calls this before each test function and again for each data row, so no row sees the
    // user, bus or timers of the one before.
    void init()
    {
        m_messages = std::make_unique<MessageFixture>();
        m_user = m_messages->user;
        m_bus = m_messages->bus;
        m_timers = &m_messages->timers;
    }

    void cleanup() { m_messages.reset(); }

    void answers_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<bool>("doubleClick");
        QTest::newRow("yes") << QStringLiteral("yes") << false;
        QTest::newRow("yes, double click") << QStringLiteral("yes") << true;
        QTest::newRow("no") << QStringLiteral("no") << false;
        QTest::newRow("no, double click") << QStringLiteral("no") << true;
    }

    // A choice dims the dialog and turns both buttons off; 500 ms later it closes once with that choice.
    void answers()
    {
        QFETCH(QString, button);
        QFETCH(bool, doubleClick);
        QWidget window;
        window.resize(1000, 700);
        window.show();
        // The spy is connected and the future taken before any click, so neither can miss the
        // answer.
        ZVYesNoDialog* dialog = ZVYesNoDialog::show(&window, deleteQuestion());
        QSignalSpy closed(dialog, &ZVYesNoDialog::closed);
        const QFuture<QString> result = dialog->result();
        QCOMPARE(dialog->frame()->size(), QSize(ZVYesNoDialog::width, ZVYesNoDialog::height + 22));
        QCOMPARE(dialog->questionText(), QStringLiteral("Delete 3 files?"));
        QVERIFY(!dialog->exportButton());
        QVERIFY(dialog->yesButton()->showsLabel());

        // The cast gives both branches of the conditional one pointer type.
        ZVLabelledButton* pressed = button == QLatin1String("yes") ? static_cast<ZVLabelledButton*>(dialog->yesButton())
                                                                   : dialog->noButton();
        QTest::mouseClick(pressed, Qt::LeftButton);
        // The second half of a double click.
        if (doubleClick)
            QTest::mouseDClick(pressed, Qt::LeftButton);
        // Read straight after the click without running the event loop: the dialog must lock in
        // the click handler itself, or the second click of a double click could still get through.
        QVERIFY(dialog->isProcessing());
        QVERIFY(dialog->frame()->isBusy());
        QVERIFY(dialog->yesButton()->isDisabledState());
        QVERIFY(dialog->noButton()->isDisabledState());
        // The other answer cannot change it now.
        QTest::mouseClick(button == QLatin1String("yes") ? static_cast<QWidget*>(dialog->noButton()) : dialog->yesButton(),
            Qt::LeftButton);
        // 499 ms must not close the dialog and the one after must, which pins the delay at exactly
        // 500 ms.
        m_timers->advance(499);
        QCOMPARE(closed.count(), 0);
        m_timers->advance(1);
        QCOMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toString(), button);
        QVERIFY(result.isFinished());
        QCOMPARE(result.result(), button);
        // Polled, since the route may leave the window's list only after the event loop has run.
        QTRY_VERIFY(ZVModalRoute::openRoutes(&window).isEmpty());
        // Another second of the manual clock would set off a second close, had the extra clicks
        // started a timer of their own.
        m_timers->advance(1000);
        QCOMPARE(closed.count(), 1);
    }

    void logout_data()
    {
        QTest::addColumn<bool>("afterYes");
        QTest::newRow("while open") << false;
        QTest::newRow("during the 500 ms after yes") << true;
    }

    // Logging out closes the dialog with "no", also while a yes waits for its 500 ms; the late close does nothing.
    void logout()
    {
        QFETCH(bool, afterYes);
        QWidget window;
        window.resize(1000, 700);
        window.show();
        ZVYesNoDialog* dialog = ZVYesNoDialog::show(&window, deleteQuestion());
        QSignalSpy closed(dialog, &ZVYesNoDialog::closed);
        if (afterYes) {
            // With 200 of the 500 ms gone, 300 are left when the logout comes; the later advance
            // of 1000 ms runs past that point and must not add a second close.
            QTest::mouseClick(dialog->yesButton(), Qt::LeftButton);
            m_timers->advance(200);
        }
        m_bus->UserEventHandling.FireUserLoggedOut();
        // The clock stands still here, so this close can only come from the logout and not from
        // the pending yes.
        QTRY_COMPARE(closed.count(), 1);
        QCOMPARE(closed.first().first().toString(), QStringLiteral("no"));
        m_timers->advance(1000);
        QCOMPARE(closed.count(), 1);
    }

    // Export writes the text into the Downloads folder under the customer's name and the time, and says so; a
    // customer name with "/" stays in the folder; the dialog stays open and each press writes a new file.
    void exportStaysInDownloads()
    {
        // Each "/" should become "-", giving "Acme-..-..-x". Left as it is, Downloads/Acme/../../x
        // would resolve to a file beside the Downloads folder, which the check of the home folder
        // below would find.
        m_user->setCustomerName(QStringLiteral("Acme/../../x"));
        QStringList notifications;
        // The handler writes to a local list by reference, so it is disconnected under the same
        // owner and name before the list goes out of scope.
        m_bus->PopupNotificationEventHandling.OnNotification(this, "n",
            [&notifications](const PopupNotificationEvent& event) { notifications << event.message + u'|' + event.detail; });
        QWidget window;
        window.resize(1000, 700);
        window.show();
        ZVYesNoDialog* dialog = ZVYesNoDialog::show(&window, deleteQuestion(QStringLiteral("sum(a) + 1")));
        QVERIFY(dialog->exportButton());
        QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
        QTest::mouseClick(dialog->exportButton(), Qt::LeftButton);
        QVERIFY(!dialog->isProcessing());
        QVERIFY(!dialog->isClosed());

        const QDir downloads(QDir::home().filePath(QStringLiteral("Downloads")));
        const QStringList files = downloads.entryList(QDir::Files);
        QCOMPARE(files.size(), 2);
        for (const QString& name : files) {
            QVERIFY2(name.startsWith(QStringLiteral("Acme-..-..-x_data_")), qPrintable(name));
            QFile file(downloads.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            QCOMPARE(file.readAll(), QByteArray("sum(a) + 1"));
        }
        QVERIFY(QDir(MessageFixture::home()).entryList(QDir::Files).isEmpty());
        QVERIFY(!QDir(downloads.filePath(QStringLiteral("Acme"))).exists());
        QTRY_COMPARE(notifications.size(), 2);
        QVERIFY(notifications.first().startsWith(QStringLiteral("File saved|file:/") + downloads.path()));
        m_bus->_disconnectNamed(this, "n");
    }

    void exportFileName()
    {
        // Single-digit parts show the zero padding: month 3 gives "03", 7 minutes "07" and 9
        // seconds "09", with the milliseconds last.
        const QDateTime time(QDate(2024, 3, 5), QTime(14, 7, 9, 123));
        QCOMPARE(ZVYesNoDialog::exportFileName(QStringLiteral("Acme"), time),
            QStringLiteral("Acme_data_2024-03-05_14-07-09-123.txt"));
    }

    void popupDetails_data()
    {
        QTest::addColumn<std::optional<QString>>("details");
        QTest::addColumn<bool>("copy");
        // A height of 0 stands for no details block at all.
        QTest::addColumn<int>("blockHeight");
        QTest::newRow("none") << std::optional<QString>() << false << 0;
        // Details of nothing but line breaks count as none: no copy button and no block.
        QTest::newRow("only line breaks") << std::optional<QString>(QStringLiteral("\n\n")) << false << 0;
        // This text can be copied but isn't shown, so the button and the block have to be decided
        // separately.
        QTest::newRow("the default details") << std::optional<QString>(QStringLiteral("Vantle\n")) << true << 0;
        QTest::newRow("one line") << std::optional<QString>(QStringLiteral("Order intake is paused")) << true << 42;
        // 20 + 3 * 22 = 86. The twenty lines of the next row would need 460 and are cut to 220.
        QTest::newRow("three lines") << std::optional<QString>(QStringLiteral("a\nb\nc")) << true << 86;
        QStringList twenty;
        for (int i = 0; i < 20; ++i)
            twenty << QStringLiteral("at line %1").arg(i);
        QTest::newRow("twenty lines") << std::optional<QString>(twenty.join(u'\n')) << true << 220;
    }

    // The details block is 20 empty above 22 for each line, 220 at most; more lines scroll, fewer show whole. Copying
    // puts the details on the clipboard and says "Copied".
    void popupDetails()
    {
        QFETCH(std::optional<QString>, details);
        QFETCH(bool, copy);
        QFETCH(int, blockHeight);
        // Connects the clipboard channel to Qt's clipboard, which the test reads back. The channel
        // lives on the stack, so it is unregistered before the function returns.
        QtClipboardChannel clipboard;
        MessageChannels::registerChannel(&clipboard);
        QStringList oks;
        m_bus->ErrorEventHandling.OnOk(this, "ok", [&oks](const SimpleOkEvent& event) { oks << event.message; });
        QWidget window;
        window.resize(1100, 760);
        window.show();
        auto* popup = new ZVPopup({ .title = QStringLiteral("Error"),
            .message = QStringLiteral("Saving failed"),
            .details = details,
            .severity = ErrorSeverity::error });
        // Opened without animation, so that the sizes below are not read halfway through a
        // transition.
        ZVModalRoute::open(&window, popup, { .animate = false });
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(bool(popup->copyButton()), copy);
        QCOMPARE(bool(popup->detailsBlock()), blockHeight > 0);
        QCOMPARE(popup->titleLabel()->palette().color(QPalette::WindowText), QColor::fromRgba(0xFFDC3545));
        if (blockHeight > 0) {
            QCOMPARE(popup->detailsBlock()->height(), blockHeight);
            QCOMPARE(popup->detailsArea()->height(), blockHeight - 20);
            // A scroll bar's maximum is above 0 only when the content is taller than the viewport,
            // which here is expected of the twenty-line row alone.
            QCOMPARE(popup->detailsArea()->verticalScrollBar()->maximum() > 0, blockHeight == 220);
            // Fewer lines are read whole.
            const QWidget* text = popup->detailsArea()->widget();
            const int viewport = popup->detailsArea()->viewport()->height();
            if (blockHeight < 220)
                QVERIFY2(viewport >= text->height(),
                    qPrintable(QStringLiteral("%1 < %2").arg(viewport).arg(text->height())));
        }
        if (copy) {
            QTest::mouseClick(popup->copyButton(), Qt::LeftButton);
            QTRY_COMPARE(oks, QStringList { QStringLiteral("Copied") });
            // The whole text must arrive, including the trailing line break of "Vantle\n".
            // Dereferencing details is sound because each row with copy set has a value.
            QCOMPARE(QGuiApplication::clipboard()->text(), *details);
        }
        m_bus->_disconnectNamed(this, "ok");
        MessageChannels::unregisterChannel(QString(MessageChannelNames::clipboard));
    }

    void popupTitleReads_data()
    {
        QTest::addColumn<ErrorSeverity>("severity");
        QTest::addColumn<bool>("titleInSeverityColour");
        QTest::newRow("error") << ErrorSeverity::error << true;
        QTest::newRow("info") << ErrorSeverity::info << true;
        QTest::newRow("ok") << ErrorSeverity::ok << true;
        // The one severity whose title must match the message text's colour instead of its own.
        QTest::newRow("warning") << ErrorSeverity::warning << false;
    }

    // The icon always shows the severity's colour; the title only where that colour can be read on the popup, so
    // an amber "Session ended" is written in the text colour.
    void popupTitleReads()
    {
        QFETCH(ErrorSeverity, severity);
        QFETCH(bool, titleInSeverityColour);
        QWidget window;
        window.resize(1100, 760);
        window.show();
        auto* popup = new ZVPopup({ .title = QStringLiteral("Session ended"),
            .message = QStringLiteral("Log in again."),
            .severity = severity });
        ZVModalRoute::open(&window, popup, { .animate = false });
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QColor colour = ZVPopup::severityColor(severity);
        const auto* icon = popup->findChild<ZVIcon*>();
        QVERIFY(icon);
        QCOMPARE(icon->color(), colour);
        const QColor title = popup->titleLabel()->palette().color(QPalette::WindowText);
        if (titleInSeverityColour)
            QCOMPARE(title, colour);
        else
            QCOMPARE(title, popup->messageLabel()->palette().color(QPalette::WindowText));
    }
};

// Supplies main(), which creates the application object and runs the private slots, pairing each
// test with its _data function. The moc include after it is needed because the Q_OBJECT class is
// defined in a .cpp file.
QTEST_MAIN(TestZVYesNoDialog)
#include "tst_zv_yes_no_dialog.moc"
