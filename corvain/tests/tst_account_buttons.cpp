/*
 * Clicks real button widgets and checks what reaches the loopback server, the user model, the
 * local bus and the screen. Each test gets its own StoreTestBed from init(), and cleanup() removes
 * leftover dialogs before that bed goes. Clicks only start the work, so results are awaited with
 * the QTRY macros, and a check that something did not happen follows a wait for something that
 * did.
 */
#include "store_test_support.h"

#include "base/dialogs/zv_user_settings_dialog.h"
#include "base/dialogs/zv_workflow_executor_dialog.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/customers_store.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/buttons/zv_logout_button.h"
#include "widgets/buttons/zv_user_record_edit_button.h"
#include "widgets/buttons/zv_workflow_executor_button.h"

#include <pkg_widgets/display/zv_tooltip.h>

#include <QApplication>
#include <QSignalSpy>
#include <QTest>

namespace {

// Top-level widgets include hidden ones, so visibility is checked as well. Returns null when no
// such dialog shows; the caller does not own the result.
ZVUserSettingsDialog* openUserDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<ZVUserSettingsDialog*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}

// No layout sizes these buttons, so the button takes its size hint first and the click lands in
// the middle of that.
void click(QWidget* button)
{
    button->resize(button->sizeHint());
    button->show();
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

// The account buttons against the loopback server, logged in as the root customer's "ann".
class TstAccountButtons : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init()
    {
        m_bed = std::make_unique<StoreTestBed>();
        QVERIFY(m_bed->loaded);
        ServiceRegistry::registerExternal<RecordStore>(&m_bed->records);
        // The real customer equals the current one that the fixture set, so ann starts out as
        // herself. The impersonation test moves the current customer away from this value.
        m_bed->fixture.user->setRealCustomerId(QStringLiteral("#3:1"));
    }
    // QtTest runs this after a failed test too, so a dialog left open does not reach the next
    // test. Dialogs go while the stores and services still exist.
    void cleanup()
    {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(widget))
                delete widget;
        }
        m_bed.reset();
    }

    // The app bar asks for these by tag; "showLabel" from the parameters, else each button's own default.
    void appBarTagsMakeTheirButtons_data()
    {
        QTest::addColumn<QString>("tag");
        // -1 passes no parameters at all, 0 passes false and 1 passes true.
        QTest::addColumn<int>("showLabel");
        QTest::addColumn<bool>("shown");
        QTest::newRow("logout, default") << "zv-logout-button" << -1 << true;
        QTest::newRow("logout, no label") << "zv-logout-button" << 0 << false;
        QTest::newRow("record edit, default") << "zv-user-record-edit-button" << -1 << false;
        QTest::newRow("record edit, label") << "zv-user-record-edit-button" << 1 << true;
    }
    void appBarTagsMakeTheirButtons()
    {
        QFETCH(QString, tag);
        QFETCH(int, showLabel);
        QFETCH(bool, shown);
        // Stays empty for -1, which is how the button's own default is reached. The row "record
        // edit, label" has 1, so the object holds showLabel true and the label must show although
        // that button's default hides it.
        std::optional<JsonObjectV2> parameters;
        if (showLabel >= 0) {
            parameters = JsonObjectV2();
            parameters->put(QStringLiteral("showLabel"), JsonValue(showLabel == 1));
        }
        const std::optional<ZVWidgetFactory::Creator> creator = ZVWidgetFactory().factory(tag);
        QVERIFY(creator);
        const std::unique_ptr<QWidget> widget((*creator)(QStringLiteral("bar"), parameters));
        const auto* button = dynamic_cast<const ZVLabelledButton*>(widget.get());
        QVERIFY(button);
        QCOMPARE(button->showsLabel(), shown);
        QCOMPARE(widget->objectName(), QStringLiteral("bar"));
    }

    void logoutEndsTheSession()
    {
        StoreFixture& f = m_bed->fixture;
        bool disconnected = false;
        // Listens before the click so that the event cannot be missed. The handler refers to a
        // local variable, hence the removal by name at the end.
        f.localBus->WebSocketEventHandling.OnWebSocketDisconnected(
            this, "disconnected", [&disconnected](const WebSocketDisconnectedEvent&) { disconnected = true; });
        ZVLogoutButton button(true);
        click(&button);
        QTRY_VERIFY(disconnected);
        // Once the server has dropped the session it has received the request, so first() below
        // has an element to return.
        QTRY_VERIFY(!f.server.isSession(f.sessionId));
        QCOMPARE(requestBodiesTo(f.server, QStringLiteral("zv.authentication.logout"))
                     .first()
                     .getString(QStringLiteral("sessionId")),
            f.sessionId);
        // The user model is emptied by the clearing of the stores, and the bus is closed.
        QVERIFY(f.user->userId().isEmpty());
        QTRY_VERIFY(!f.eventBus->isOpen());
        f.localBus->_disconnectNamed(this, "disconnected");
    }

    // Whatever the server makes of the logout, or when it cannot answer, the session ends on this side: the user
    // model and the stores are emptied and the bus is closed, so the screens return to the login.
    void logoutEndsHereWhateverTheServer_data()
    {
        QTest::addColumn<QString>("server");
        // Whether the request reaches the server: the first two rows expect exactly one, the lost
        // connection none.
        QTest::addColumn<bool>("sent");
        QTest::newRow("refuses another session's id") << "refuses" << true;
        QTest::newRow("does not answer") << "silent" << true;
        QTest::newRow("connection lost") << "lost" << false;
    }
    void logoutEndsHereWhateverTheServer()
    {
        QFETCH(QString, server);
        QFETCH(bool, sent);
        StoreFixture& f = m_bed->fixture;
        if (server == QLatin1String("refuses"))
            f.user->setSessionId(QStringLiteral("not-this-session"));
        else if (server == QLatin1String("silent"))
            f.server.setStallReplies(true);
        else if (server == QLatin1String("lost")) {
            // Refusing new sockets comes before dropping the open ones, so the client cannot
            // reconnect in between. The wait then makes sure the click finds a bus that cannot
            // send.
            f.server.setRefuseWebSockets(true);
            f.server.dropConnections();
            QTRY_VERIFY(!VertxEventBusSTOMP::canSend(f.eventBus));
        }
        ZVLogoutButton button(false);
        // A short limit, set before the click, so the row whose server stays silent does not wait
        // long for an answer.
        button.setTimeLimit(100);
        click(&button);
        QTRY_VERIFY(f.user->userId().isEmpty());
        QTRY_VERIFY(!f.eventBus->isOpen());
        QCOMPARE(requestsTo(f.server, QStringLiteral("zv.authentication.logout")), sent ? 1 : 0);
        // The logout is silent towards the user: none of the three cases may raise an error
        // message.
        QVERIFY(f.errors.isEmpty());
        f.server.setStallReplies(false);
    }

    void lockedOwnRecordReportsAndOpensNothing_data()
    {
        QTest::addColumn<bool>("locked");
        QTest::addColumn<QString>("locale");
        // Empty in the free row, where the dialog is checked instead of a message.
        QTest::addColumn<QString>("error");
        QTest::newRow("free") << false << "en_US"
                              << "";
        QTest::newRow("locked, English") << true << "en_US"
                                         << "Item is locked";
        QTest::newRow("locked, Dutch") << true << "nl_NL"
                                       << "Element is vergrendeld";
    }

    void lockedOwnRecordReportsAndOpensNothing()
    {
        QFETCH(bool, locked);
        QFETCH(QString, locale);
        QFETCH(QString, error);
        StoreFixture& f = m_bed->fixture;
        // Set before the button is made and clicked, because the expected message depends on the
        // default locale.
        QLocale::setDefault(QLocale(locale));
        if (locked) {
            // The lock on ann's own record #5:1 is taken by a second session of ann. The same user
            // therefore counts as locked out when another session holds the record.
            const QString other = f.server.openSession(QStringLiteral("ann"));
            QVERIFY(f.server.records()
                        .lock({ QStringLiteral("#5:1"), QStringLiteral("User"), QStringLiteral("#3:1"),
                            QStringLiteral("#5:1"), other })
                        .taken);
        }
        ZVUserRecordEditButton button;
        click(&button);
        QTRY_COMPARE(requestsTo(f.server, QStringLiteral("zv.entity.locks.is.locked")), 1);
        const JsonObjectV2 asked = requestBodiesTo(f.server, QStringLiteral("zv.entity.locks.is.locked")).first();
        QCOMPARE(asked.getString(QStringLiteral("klass")), QStringLiteral("User"));
        QCOMPARE(asked.getString(QStringLiteral("id")), QStringLiteral("#5:1"));
        QCOMPARE(asked.getString(QStringLiteral("customer")), QStringLiteral("#3:1"));
        if (locked) {
            // The error is awaited first: straight after the click no dialog would be open either,
            // and the next check would prove nothing.
            QTRY_COMPARE(f.errors, QStringList { error });
            QVERIFY(!openUserDialog());
        } else {
            QTRY_VERIFY(openUserDialog());
            QVERIFY(openUserDialog()->isModal());
            // Must come before reject(), since QtTest only matches messages printed after this
            // call, and it fails the test if the message does not come.
            QTest::ignoreMessage(QtDebugMsg, "USERSETTINGS DIALOG RETURNED false");
            openUserDialog()->reject();
        }
        // The default locale holds for the whole process, so it is put back for the tests that
        // follow.
        QLocale::setDefault(QLocale(QStringLiteral("en_US")));
    }

    void impersonationDisablesOnlyTheUserButton()
    {
        StoreFixture& f = m_bed->fixture;
        ZVLogoutButton logout;
        ZVUserRecordEditButton user;
        QVERIFY(!user.isDisabledState());
        // Differs from the real customer #3:1 set in init(), which counts as impersonation. The
        // checks do not wait, so the button has to change state within the setter call; going back
        // to #3:1 enables it again.
        f.user->setCustomerId(QStringLiteral("#3:2"));
        QVERIFY(user.isDisabledState());
        QVERIFY(!logout.isDisabledState());
        f.user->setCustomerId(QStringLiteral("#3:1"));
        QVERIFY(!user.isDisabledState());
    }

    void loginStateDisablesAndEnablesAll()
    {
        StoreFixture& f = m_bed->fixture;
        ZVLogoutButton logout;
        ZVUserRecordEditButton user;
        ZVWorkflowExecutorButton workflow(QStringLiteral("Publish"), DatabaseObject(), DatabaseObject());
        const QList<ZVIconButton*> all { &logout, &user, &workflow };
        // Only the event is fired; the session and the connection stay as they are, so the buttons
        // are shown to follow the event itself.
        f.localBus->UserEventHandling.FireUserLoggedOut();
        QTRY_VERIFY(std::all_of(all.begin(), all.end(), [](ZVIconButton* b) { return b->isDisabledState(); }));
        f.localBus->UserEventHandling.FireUserLoggedIn();
        QTRY_VERIFY(std::none_of(all.begin(), all.end(), [](ZVIconButton* b) { return b->isDisabledState(); }));
        // Made after the logged-in event, so its disabled state can only come from the last
        // argument.
        ZVWorkflowExecutorButton disabledByCaller(QStringLiteral("Publish"), DatabaseObject(), DatabaseObject(), true);
        QVERIFY(disabledByCaller.isDisabledState());
    }

    void logoutTooltipFollowsTheLabel()
    {
        ZVLogoutButton bare(false);
        ZVLogoutButton labelled(true);
        QCOMPARE(ZVTooltip::of(&bare)->message(), QStringLiteral("Logout"));
        // With the label showing there is no tooltip at all, and of() gives null.
        QVERIFY(!ZVTooltip::of(&labelled));
        QCOMPARE(labelled.labelText(), QStringLiteral("LOGOUT"));
    }

    void workflowPayload_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("jobField");
        QTest::newRow("named") << "{\"name\":\"publishJob\"}"
                               << "publishJob";
        // A definition without a name still yields a job field, the placeholder "--".
        QTest::newRow("without name") << "{}"
                                      << "--";
    }

    // Calls the static function directly, with no button or server. Owner #12:4 of class File with
    // the name publishJob gives an owner object with @class File, id #12:4 and jobField
    // publishJob: the record's @rid is carried over under the key id.
    void workflowPayload()
    {
        QFETCH(QString, definition);
        QFETCH(QString, jobField);
        const DatabaseObject owner
            = DatabaseObject::fromJsonString(QStringLiteral("{\"@rid\":\"#12:4\",\"@class\":\"File\"}"));
        const DatabaseObject payload
            = ZVWorkflowExecutorButton::workflowPayload(owner, DatabaseObject::fromJsonString(definition));
        const JsonObjectV2 ownerJson = DatabaseObject(payload).toJson().getJsonObject(QStringLiteral("owner"));
        QCOMPARE(ownerJson.getString(QStringLiteral("@class")), QStringLiteral("File"));
        QCOMPARE(ownerJson.getString(QStringLiteral("id")), QStringLiteral("#12:4"));
        QCOMPARE(ownerJson.getString(QStringLiteral("jobField")), jobField);
    }

private:
    // Held by pointer so that each test starts on a new server, registry and record cache.
    std::unique_ptr<StoreTestBed> m_bed;
};

// The class with Q_OBJECT lives in this .cpp, so its generated meta-object code is included here,
// after the class definition it needs.
QTEST_MAIN(TstAccountButtons)
#include "tst_account_buttons.moc"
