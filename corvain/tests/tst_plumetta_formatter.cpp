// The batch PDF formatter against the loopback server, logged in as torvin: three templates one after another,
// cancel during the first, a record the store does not hold, a document of another kind, an empty batch and the
// footer worked by keys.
#include "plumetta_test_support.h"

#include "base/dialogs/zv_plumetta_formatter_dialog.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/zv_linear_progress_indicator.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/io/local_api_event_bus.h"

#include <QApplication>
#include <QVBoxLayout>

namespace {

// Both ways in which the tests open the dialog, the constructor in open() and the static show(),
// take this same pair, so a run has the same pace in every test.
const ZVPlumettaFormatterDelays quick { 10, 10 };

} // namespace

// Tests read results from two sides: the dialog's state, counts and footer button, and the
// requests that the session recorded. A run is asynchronous, so a test waits for a state, a count
// or the closed signal before it compares anything that depends on it.
class TstPlumettaFormatter : public QObject
{
    Q_OBJECT

private:
    // Made anew by init() and dropped by cleanup() around each test and each data row, so request
    // counts, collected errors, locks and fixed replies never carry over. Its window is the parent
    // of the dialogs.
    std::unique_ptr<PlumettaSession> session;

    // Keeps the order and the length of ids. An id without a record still yields an entry, one
    // with an empty record id, which stopsAreReportedByName relies on for #31:99999.
    QList<DatabaseObject> records(const QStringList& ids)
    {
        QList<DatabaseObject> found;
        for (const QString& id : ids)
            found << session->metadata.recordOrEmpty(id);
        return found;
    }
    // The dialog belongs to the session's window, so callers don't delete it. When progress is
    // given, a timer writes to it through the pointer, so the list has to live as long as events
    // are processed for the dialog.
    ZVPlumettaFormatterDialog* open(const QList<DatabaseObject>& list, QStringList* progress = nullptr)
    {
        auto* dialog = new ZVPlumettaFormatterDialog(PlumettaFormatterDialogPayload(QStringLiteral("files"), list), quick,
            session->window.get());
        // Passing the window to the constructor makes this the window's layout, which the next
        // line fetches back. Qt refuses a second layout on the same widget, so call open() once
        // per session.
        new QVBoxLayout(session->window.get());
        session->window->layout()->addWidget(dialog);
        session->window->show();
        if (progress) {
            // As a child of the dialog the timer ends with it, so no sample reads a destroyed
            // progress bar.
            auto* timer = new QTimer(dialog);
            connect(timer, &QTimer::timeout, dialog, [dialog, progress] {
                const QString shown = QString::number(dialog->progress()->value()) + u'/' + QString::number(dialog->progress()->maximum());
                // Only changes are kept: samples 0/3, 0/3, 1/3 become 0/3, 1/3. Because this is
                // polling, a short-lived value can be missed, so a test can rely on the ends of
                // the list more than on each step between.
                if (progress->isEmpty() || progress->last() != shown)
                    *progress << shown;
            });
            timer->start(1);
        }
        return dialog;
    }
    // Counts the conversion requests sent, not the PDFs made: a job that fails counts too, as
    // footerButtonsByKeys expects.
    qsizetype jobs() { return session->metadata.session->requestsTo(QStringLiteral("zv.plumetta.to.pdf")).size(); }
    static QString describeFocus()
    {
        QWidget* focused = QApplication::focusWidget();
        return QStringLiteral("the keys are with ")
            + (focused ? QString::fromLatin1(focused->metaObject()->className()) + u' ' + focused->objectName()
                       : QStringLiteral("nothing"));
    }

private slots:
    void init()
    {
        session = std::make_unique<PlumettaSession>();
        // When this check fails, Qt Test skips the test function itself, so the tests can use the
        // session without checking it again.
        QVERIFY(session->start());
    }
    void cleanup() { session.reset(); }

    void threeTemplatesOneAfterAnother()
    {
        QStringList progress;
        ZVPlumettaFormatterDialog* dialog
            = open(records({ QStringLiteral("#31:400"), QStringLiteral("#31:401"), QStringLiteral("#31:1000") }), &progress);
        bool closed = false;
        connect(dialog, &ZVPlumettaFormatterDialog::closed, this, [&closed] { closed = true; });
        // The failure message joins state, done count, job count and errors without separators: a
        // run stopped in state error after one record and one job starts with "error11".
        QVERIFY2(QTest::qWaitFor([&] { return closed; }, 30000),
            qPrintable(dialog->stateName() + QString::number(dialog->doneCount()) + QString::number(jobs()) + session->errors.join(u'|')));
        QCOMPARE(jobs(), 3);
        QCOMPARE(dialog->doneCount(), 3);
        QCOMPARE(progress.first(), QStringLiteral("0/3"));
        QCOMPARE(progress.last(), QStringLiteral("3/3"));
        const QList<TestRequest> sent = session->metadata.session->requestsTo(QStringLiteral("zv.plumetta.to.pdf"));
        QStringList files;
        for (const TestRequest& request : sent)
            files << JsonObjectV2::fromJsonUtf8(request.body).getString(QStringLiteral("file"));
        // The count alone would also pass if one template were sent twice and another left out;
        // comparing the file fields in sending order rules that out.
        QCOMPARE(files, QStringList({ QStringLiteral("#31:400"), QStringLiteral("#31:401"), QStringLiteral("#31:1000") }));
        QVERIFY(session->errors.isEmpty());
        QVERIFY(session->stored(QStringLiteral("#31:401"))[QStringLiteral("_plumettaDefinition")].isString());
    }

    // The record in progress is finished, the others are not touched, and the dialog closes by itself.
    void cancelDuringTheFirst()
    {
        ZVPlumettaFormatterDialog* dialog
            = open(records({ QStringLiteral("#31:400"), QStringLiteral("#31:401"), QStringLiteral("#31:1000") }));
        bool closed = false;
        connect(dialog, &ZVPlumettaFormatterDialog::closed, this, [&closed] { closed = true; });
        // Waiting for the first record to count as done places the cancel between two records. The
        // job count still being 1 after closing then shows that the second was never sent.
        QVERIFY(QTest::qWaitFor([&] { return dialog->doneCount() == 1; }, 10000));
        dialog->_ON_CancelClick();
        // Checked without waiting, so _ON_CancelClick() has to swap Cancel for Close before it
        // returns.
        QVERIFY(qobject_cast<ZVCloseButton*>(dialog->footerButton()));
        QVERIFY(QTest::qWaitFor([&] { return closed; }, 15000));
        QCOMPARE(jobs(), 1);
        QCOMPARE(dialog->doneCount(), 1);
    }

    // The session ending mid-run closes the dialog: nothing more is saved under the ended session.
    void sessionEndClosesTheDialog()
    {
        ZVPlumettaFormatterDialog* dialog
            = open(records({ QStringLiteral("#31:400"), QStringLiteral("#31:401"), QStringLiteral("#31:1000") }));
        bool closed = false;
        connect(dialog, &ZVPlumettaFormatterDialog::closed, this, [&closed] { closed = true; });
        // The logout is fired only once a job has gone out, so it meets a run that is under way
        // and not one yet to begin.
        QVERIFY(QTest::qWaitFor([&] { return jobs() == 1; }, 10000));
        ServiceRegistry::get<LocalApiEventBus>().UserEventHandling.FireUserLoggedOut();
        QTRY_VERIFY(closed);
    }

    // A stop names the record and ends the run; Close is then offered.
    void stopsAreReportedByName_data()
    {
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("reason");
        // The number of PDF jobs expected by the time the run stops.
        QTest::addColumn<int>("rendered");
        // The position of the bad record decides the count. Here #31:400 comes first and is sent
        // before the stop, giving 1; in otherKind the bad record comes first, so #31:400 behind it
        // is never sent, giving 0.
        const QStringList missing { QStringLiteral("#31:400"), QStringLiteral("#31:99999") };
        const QStringList otherKind { QStringLiteral("#31:2102"), QStringLiteral("#31:400") };
        QTest::newRow("not in the store, English") << missing << "en_US"
                                                   << "PDF Formatter: #31:99999 is not loaded" << 1;
        QTest::newRow("not in the store, Dutch") << missing << "nl_NL"
                                                 << "PDF Formatter: #31:99999 is niet geladen" << 1;
        QTest::newRow("another kind of document, English")
            << otherKind << "en_US"
            << "PDF Formatter: ander-type.pdf has no canvas document" << 0;
        QTest::newRow("another kind of document, Dutch")
            << otherKind << "nl_NL"
            << "PDF Formatter: ander-type.pdf heeft geen canvasdocument" << 0;
    }
    // The reason is told in the user's language; the dialog's own name stays as its header has it.
    void stopsAreReportedByName()
    {
        QFETCH(QStringList, ids);
        QFETCH(QString, locale);
        QFETCH(QString, reason);
        QFETCH(int, rendered);
        // Set before the dialog is opened, since a child widget takes its locale from its parent
        // window.
        session->window->setLocale(QLocale(locale));
        QList<DatabaseObject> list = records(ids);
        // The empty entry for #31:99999 gets its id back, so the dialog has something to name in
        // the reason. In the otherKind rows the last record is #31:400, which has its id and is
        // left alone.
        if (list.last().recordId().isEmpty())
            list.last().put(QStringLiteral("@rid"), ids.last());
        ZVPlumettaFormatterDialog* dialog = open(list);
        QVERIFY(QTest::qWaitFor([&] { return dialog->stateName() == QLatin1String("error"); }, 15000));
        QCOMPARE(dialog->stopReason(), reason);
        QTRY_VERIFY(session->errors.contains(dialog->stopReason()));
        QCOMPARE(jobs(), qsizetype(rendered));
        // The document of another kind must keep its own definition; a run that saved over it
        // before stopping would show here.
        const JsonObjectV2 other = session->stored(QStringLiteral("#31:2102"));
        QCOMPARE(other.getString(QStringLiteral("_plumettaDefinition")), QStringLiteral("{\"type\":\"fabric\",\"id\":\"x\"}"));
        dialog->_ON_CancelClick();
        QVERIFY(qobject_cast<ZVCloseButton*>(dialog->footerButton()));
    }

    // A template the server refuses to store stops the run with the reason in the user's language.
    void aRefusedSaveStopsWithTheReason_data()
    {
        QTest::addColumn<QByteArray>("answer"); // the save's answer; none for the lock another session holds
        QTest::addColumn<QString>("reason");
        QTest::newRow("locked") << QByteArray() << "PDF Formatter: logo-fout.pdf: Vergrendeld door Ann de Wit";
        // The server's own English text must not reach the user: an unrecognised reason becomes a
        // general Dutch sentence, still preceded by the template's name.
        QTest::newRow("a reason not known") << QByteArray("{\"status\":\"error\",\"result\":\"Preview store full\"}")
                                            << "PDF Formatter: logo-fout.pdf: De server kon dit niet uitvoeren.";
    }
    void aRefusedSaveStopsWithTheReason()
    {
        QFETCH(QByteArray, answer);
        QFETCH(QString, reason);
        session->window->setLocale(QLocale(QLocale::Dutch, QLocale::Netherlands));
        const QString template_ = QStringLiteral("#31:2101");
        if (answer.isEmpty()) {
            // The lock is held by a second session, not by the one the dialog saves under, and the
            // reason names that session's user.
            const QString other = session->server().openSession(QStringLiteral("ann.dewit"));
            QVERIFY(session->server()
                        .records()
                        .lock({ template_, QStringLiteral("File"), QStringLiteral("#21:1"), QStringLiteral("#25:10"),
                            other })
                        .taken);
        } else {
            session->server().setFixedReply(QStringLiteral("zv.file.persister.save"), answer);
        }
        ZVPlumettaFormatterDialog* dialog = open(records({ template_ }));
        QVERIFY(QTest::qWaitFor([&] { return dialog->stateName() == QLatin1String("error"); }, 15000));
        QCOMPARE(dialog->stopReason(), reason);
        QTRY_VERIFY(session->errors.contains(reason));
        // Saving comes before the PDF job, so a refused save must leave no job behind.
        QCOMPARE(jobs(), qsizetype(0));
    }

    // As the app opens it, over a run that stopped at a template whose PDF failed: Tab reaches the footer's Cancel
    // past the canvas, Enter presses it, and the Close that takes its place keeps the keys, so a second Enter closes.
    void footerButtonsByKeys()
    {
        session->window->show();
        // Key presses go to QApplication::focusWidget(), which is null while no window of the
        // application is active.
        QVERIFY(QTest::qWaitForWindowActive(session->window.get()));
        const QFuture<bool> closed = ZVPlumettaFormatterDialog::show(session->window.get(),
            PlumettaFormatterDialogPayload(
                QStringLiteral("files"), records({ QStringLiteral("#31:2101"), QStringLiteral("#31:400") })),
            quick);
        ZVPlumettaFormatterDialog* dialog = nullptr;
        // show() returns a future and not the dialog, so the dialog is looked up in the window.
        // The assignment inside the condition is repeated until the lookup finds it.
        QTRY_VERIFY((dialog = session->window->findChild<ZVPlumettaFormatterDialog*>()));
        QTRY_COMPARE(dialog->stateName(), QStringLiteral("error"));
        QTRY_VERIFY(dialog->isVisible() && dialog->canvas()->isVisible());
        QVERIFY(qobject_cast<ZVCancelButton*>(dialog->footerButton()));
        // The focused widget is read again for each press because Tab moves it. The limit of four
        // ends the loop when the button can't be reached, and the check after it then reports
        // where the focus is.
        for (int tab = 0; tab < 4 && !dialog->footerButton()->hasFocus(); ++tab)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QVERIFY2(dialog->footerButton()->hasFocus(), qPrintable(describeFocus()));

        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_VERIFY(qobject_cast<ZVCloseButton*>(dialog->footerButton()));
        // Cancel has to empty the queue: #31:400 was still waiting behind the failed template.
        QVERIFY(dialog->remainingIds().isEmpty());
        QVERIFY2(dialog->footerButton()->hasFocus(), qPrintable(describeFocus()));
        // The keypad's Enter is a different key code from the Return used above, so the two
        // presses cover both keys.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        QTRY_VERIFY(closed.isFinished());
        // Only the failed template was sent; the one after it stayed untouched.
        QCOMPARE(jobs(), 1);
    }

    void emptyBatchOffersClose()
    {
        ZVPlumettaFormatterDialog* dialog = open({});
        QVERIFY(qobject_cast<ZVCloseButton*>(dialog->footerButton()));
        // With nothing to process the run never leaves its first state, and Close is offered
        // without a cancel before it.
        QTRY_COMPARE(dialog->stateName(), QStringLiteral("start"));
        QCOMPARE(dialog->progress()->value(), 0.0);
        QCOMPARE(dialog->progress()->maximum(), 0.0);
        QCOMPARE(jobs(), 0);
        // Saves are checked apart from jobs, since a save goes out before its job and could happen
        // without one.
        QVERIFY(session->metadata.session->requestsTo(QStringLiteral("zv.file.persister.save")).isEmpty());
    }
};

int main(int argc, char** argv)
{
    // Has to exist before any widget, and init() already brings up a session with a window.
    QApplication app(argc, argv);
    TstPlumettaFormatter test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_plumetta_formatter.moc"
