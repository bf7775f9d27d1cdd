// Editing the same file twice in a row, however the first edit ended: every editor gives back the locks it took, so
// the second Edit is not refused with "Item is locked".
#include "bus_peer.h"
#include "journey.h"

#include "file_rows.h"
#include "widgets/zv_resource_lock_icon.h"

#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using namespace fileRows;

// Tells whether the server holds a lock on the record at all, whoever took it. It reads the
// server's own records and not the screen, so the tests can tell a lock really released from an
// editor that merely closed.
bool lockedBy(Journey& journey, const QString& rid)
{
    return journey.server().records().lockOf(rid).has_value();
}

} // namespace

// Each test function makes its own Journey, so no lock, selection or popup carries over from one
// data row to the next.
class TstJourneyLocks : public QObject
{
    Q_OBJECT

private:
    // The file's row clicked and the Edit button: waits for the editor of that class and the server's lock.
    static bool edit(Journey& journey, const QString& name, const QString& rid, const char* editorClass)
    {
        // After a tab was closed and the folder opened again the list may still be filling, so the
        // row is waited for before its tick is read.
        if (!journey.waitFor([&] { return fileRow(journey, name) != nullptr; }, QStringLiteral("the row ") + name))
            return false;
        // A row still ticked from the last edit: a click would take it out of the selection. The tick is what the
        // row shows at once; the Edit button comes back only after the editor has gone.
        if (!ticked(journey, name)
            && !clickOnTop(
                journey,
                [&] {
                    // The row is looked up again each time this runs, so a list that was rebuilt
                    // in the meantime leaves no stale pointer. A missing row gives null.
                    QWidget* row = fileRow(journey, name);
                    return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
                },
                name))
            return false;
        // The editor that opens depends on the selection: three ticked files bring up the batch
        // editor. The count must therefore be exactly 1 before Edit is pressed.
        if (!journey.waitFor([&] { return journey.showsSelected(1); }, QStringLiteral("1 selected"))
            || !clickOnTop(
                journey, [&] { return editButton(journey); }, QStringLiteral("the Edit button")))
            return false;
        // The lock is waited for last and at the server. When this returns true there is a lock to
        // give back, so a later wait for its release cannot pass merely because the lock had not
        // arrived yet.
        return journey.waitFor([&] { return visibleOfClass(&journey.window(), editorClass) != nullptr; },
                   QString::fromLatin1(editorClass))
            && journey.waitLoaded()
            && journey.waitFor([&] { return lockedBy(journey, rid); }, QStringLiteral("the lock of ") + rid);
    }

private slots:
    // Two editors times three ways to close them give six rows, named like "designer, saveButton".
    // Each rid has to be the record of the file beside it, since the file is found on screen by
    // name and its lock on the server by rid.
    void editTwiceInARow_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("editor");
        QTest::addColumn<QString>("close");
        const auto both = [](const char* kind, const QString& file, const QString& rid, const QString& editor) {
            for (const QString& close :
                { QStringLiteral("saveButton"), QStringLiteral("cancelButton"), QStringLiteral("closeTab") })
                QTest::addRow("%s, %s", kind, qPrintable(close)) << file << rid << editor << close;
        };
        both("designer", QStringLiteral("aanbieding-a4.pdf"), QStringLiteral("#31:1000"),
            QStringLiteral("ZVPlumettaRecordEditor"));
        both("file record editor", QStringLiteral("affiche.pdf"), QStringLiteral("#31:2"),
            QStringLiteral("ZVFileRecordEditorSlideout"));
    }

    // The first edit goes through edit(), is closed in the given way and must leave the server
    // without a lock. The second edit() then has to open the same editor and take the lock anew,
    // without any popup about a lock.
    void editTwiceInARow()
    {
        QFETCH(QString, file);
        QFETCH(QString, rid);
        QFETCH(QString, editor);
        QFETCH(QString, close);
        // Kept in a local variable because constData() points into it, and that pointer is used by
        // both edits and by the wait between them.
        const QByteArray editorClass = editor.toLatin1();
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(said(journey)));
        QVERIFY2(openPosters(journey), qPrintable(said(journey)));
        QVERIFY2(edit(journey, file, rid, editorClass.constData()), qPrintable(said(journey)));

        QVERIFY2(clickOnTop(
                     journey, [&] { return journey.find(close); }, close),
            qPrintable(said(journey)));
        // The editor's disappearance and the release are two separate waits, as the server may
        // hear of the release after the widget has gone. The second wait also matters for the next
        // edit: a lock left from the first would satisfy the wait at the end of edit().
        QVERIFY2(journey.waitFor([&] { return !visibleOfClass(&journey.window(), editorClass.constData()); },
                     QStringLiteral("the editor to close")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !lockedBy(journey, rid); }, QStringLiteral("the lock's release")),
            qPrintable(said(journey)));

        // The designer's Save makes the PDF beside the template and tells which text prints in another face of
        // the customer's fonts; the user reads it and puts it away.
        if (editor == QLatin1String("ZVPlumettaRecordEditor") && close == QLatin1String("saveButton")) {
            // For "aanbieding-a4.pdf" this gives "aanbieding-a4-1.pdf". The replacement works on a
            // copy, since replace() changes the string in place and the second edit still needs
            // the original name.
            const QString pdf = QString(file).replace(QStringLiteral(".pdf"), QStringLiteral("-1.pdf"));
            QVERIFY2(journey.waitFor(
                         [&] {
                             // Both are asked for in one wait, so it does not matter whether the
                             // new row or the popup comes first.
                             return fileRow(journey, pdf)
                                 && journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Roboto"));
                         },
                         QStringLiteral("the PDF and the word on its fonts")),
                qPrintable(said(journey)));
            journey.press(Qt::Key_Escape);
            QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the popup to go")),
                qPrintable(said(journey)));
        }
        // Closing the tab takes the file list away with the editor. After Save or Cancel the list
        // is still there, and edit() copes with a row that is still ticked.
        if (close == QLatin1String("closeTab"))
            QVERIFY2(openPosters(journey), qPrintable(said(journey)));
        // Forgotten just before the second edit, so that the check below sees the popups of that
        // edit and none from the first.
        journey.forgetPopups();
        QVERIFY2(edit(journey, file, rid, editorClass.constData()), qPrintable(said(journey)));
        QVERIFY2(!journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("locked")),
            qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
    }

    // Three files edited together, then one of them alone at once: the batch gave back all three locks.
    void batchEditThreeAndOneAgainAtOnce_data()
    {
        QTest::addColumn<QString>("close");
        QTest::newRow("closing the tab") << QStringLiteral("closeTab");
    }

    // Ticks the three files one by one, opens them in the batch editor and closes it. The first
    // file is then edited alone without first waiting for the batch's locks to go.
    void batchEditThreeAndOneAgainAtOnce()
    {
        QFETCH(QString, close);
        const QStringList names { QStringLiteral("affiche.pdf"), QStringLiteral("inlegvel.pdf"),
            QStringLiteral("kalender.pdf") };
        // Runs parallel to the names: the same index means the same file, so "inlegvel.pdf" at
        // index 1 is "#31:1002".
        const QStringList rids { QStringLiteral("#31:2"), QStringLiteral("#31:1002"), QStringLiteral("#31:200") };
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(said(journey)));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(said(journey)));
        QVERIFY2(openPosters(journey), qPrintable(said(journey)));
        for (qsizetype i = 0; i < names.size(); ++i) {
            // The count is awaited after each tick, "1 selected" for index 0 up to "3 selected"
            // for index 2, so a lost click fails at its own file.
            QVERIFY2(toggle(journey, names.at(i)), qPrintable(said(journey)));
            QVERIFY2(journey.waitFor(
                         [&] { return journey.showsSelected(int(i) + 1); }, QStringLiteral("%1 selected").arg(i + 1)),
                qPrintable(said(journey)));
        }
        QVERIFY2(clickOnTop(
                     journey, [&] { return editButton(journey); }, QStringLiteral("the Edit button")),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor(
                     [&] {
                         // A visible editor is not enough: all three records must be locked, or
                         // the checks at the end would say nothing about a release.
                         return visibleOfClass(&journey.window(), "ZVBatchRecordEditorSlideout")
                             && std::all_of(rids.cbegin(), rids.cend(),
                                 [&](const QString& rid) { return lockedBy(journey, rid); });
                     },
                     QStringLiteral("the batch editor and its locks")),
            qPrintable(said(journey)));

        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         if (close == QLatin1String("closeTab"))
                             return journey.find(close);
                         QWidget* editor = visibleOfClass(&journey.window(), "ZVBatchRecordEditorSlideout");
                         return editor ? editor->findChild<QWidget*>(close) : nullptr;
                     },
                     close),
            qPrintable(said(journey)));
        QVERIFY2(journey.waitFor([&] { return !visibleOfClass(&journey.window(), "ZVBatchRecordEditorSlideout"); },
                     QStringLiteral("the batch editor to close")),
            qPrintable(said(journey)));

        // At once: the first file alone, the others taken out of the selection if it is still there.
        if (close == QLatin1String("closeTab")) {
            QVERIFY2(openPosters(journey), qPrintable(said(journey)));
            QVERIFY2(toggle(journey, names.first()), qPrintable(said(journey)));
        } else {
            QVERIFY2(journey.waitFor([&] { return journey.showsSelected(3) || fileRow(journey, names.first()); },
                         QStringLiteral("the files")),
                qPrintable(said(journey)));
            if (journey.showsSelected(3)) {
                QVERIFY2(toggle(journey, names.at(1))
                        && journey.waitFor([&] { return journey.showsSelected(2); }, QStringLiteral("2 selected")),
                    qPrintable(said(journey)));
                QVERIFY2(toggle(journey, names.at(2)), qPrintable(said(journey)));
            } else {
                QVERIFY2(toggle(journey, names.first()), qPrintable(said(journey)));
            }
        }
        journey.forgetPopups();
        QVERIFY2(journey.waitFor([&] { return journey.showsSelected(1); }, QStringLiteral("1 selected")),
            qPrintable(said(journey)));
        // The row is already ticked here, so edit() skips its click, which would untick it, and
        // goes straight to the Edit button.
        QVERIFY2(edit(journey, names.first(), rids.first(), "ZVFileRecordEditorSlideout"), qPrintable(said(journey)));
        QVERIFY2(!journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("locked")),
            qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
        // The first file is left out because the new edit holds its lock now. The other two are
        // checked without a wait: their locks must be gone by the time the single edit is open.
        QVERIFY(!lockedBy(journey, rids.at(1)));
        QVERIFY(!lockedBy(journey, rids.at(2)));
    }
    // demo, working for Torvin in a session of his own, edits a template: Torvin's user cannot read demo's user
    // record, and his row still shows the closed lock while demo holds it, and the open one once he gives it back, or
    // once the server has ended his session after his client was killed.
    void rowShowsLockWhoseHolderIsUnreadable_data()
    {
        QTest::addColumn<bool>("killed");
        QTest::newRow("given back") << false;
        QTest::newRow("its client killed") << true;
    }

    // The second user has no window, just a connection to the server that locks and unlocks by
    // direct calls. What is tested is how Torvin's row follows a lock taken elsewhere.
    void rowShowsLockWhoseHolderIsUnreadable()
    {
        QFETCH(bool, killed);
        const QString name = QStringLiteral("aanbieding-a4.pdf");
        const QString rid = QStringLiteral("#31:1000");
        Journey journey;
        QVERIFY2(torvinInPosters(journey), qPrintable(said(journey)));
        // Gives an empty string while the row or its icon is missing. That matches neither text
        // waited for below, so the wait simply goes on.
        const auto lockTip = [&] {
            QWidget* row = fileRow(journey, name);
            const auto* lock = row ? row->findChild<ZVResourceLockIcon*>() : nullptr;
            return lock ? lock->toolTip() : QString();
        };
        // The open lock is seen first, so that the closed one further on can be put down to demo's
        // call.
        QVERIFY2(journey.waitFor(
                     [&] { return lockTip() == QLatin1String("Item is not locked"); }, QStringLiteral("the open lock")),
            qPrintable(said(journey)));

        journey.server().setSessionTimeout(2000);
        const QString session = journey.server().openSession(QStringLiteral("demo"));
        BusPeer demo(journey.server().socketUrl(), session);
        QVERIFY(demo.waitConnected());
        // The same object serves for lock and unlock, so both name the same record, session and
        // user. The sessionId is the one the peer connected with.
        JsonObjectV2 lock;
        lock.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        lock.put(QStringLiteral("id"), rid);
        lock.put(QStringLiteral("klass"), QStringLiteral("File"));
        lock.put(QStringLiteral("sessionId"), session);
        lock.put(QStringLiteral("user"), QStringLiteral("#25:0"));
        QVERIFY(demo.call(QStringLiteral("zv.entity.locks.lock"), lock));
        QVERIFY(lockedBy(journey, rid));
        // Just the beginning is compared, as more may follow it. "Item is not locked" does not
        // begin this way, so the two states cannot be confused.
        QVERIFY2(journey.waitFor([&] { return lockTip().startsWith(QLatin1String("Item is locked")); },
                     QStringLiteral("the closed lock")),
            qPrintable(said(journey) + QStringLiteral("\nthe lock tells: ") + lockTip()));

        // A dropped connection sends no unlock, so the lock may outlast it until the server ends
        // the session. That is why the server is asked at once only in the other branch.
        if (killed) {
            demo.drop();
        } else {
            QVERIFY(demo.call(QStringLiteral("zv.entity.locks.unlock"), lock));
            QVERIFY(!lockedBy(journey, rid));
        }
        QVERIFY2(journey.waitFor([&] { return lockTip() == QLatin1String("Item is not locked"); },
                     QStringLiteral("the open lock again")),
            qPrintable(said(journey) + QStringLiteral("\nthe lock tells: ") + lockTip()));
    }
};

// Supplies main() with the application object and runs the private slots as tests. The moc file
// has to be included below because the Q_OBJECT class is declared in this source file and not in a
// header.
QTEST_MAIN(TstJourneyLocks)
#include "tst_journey_locks.moc"
