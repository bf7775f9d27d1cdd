// The own-account dialog and the group and definition pickers, logged in against the loopback server with the demo
// fixtures.
#include "administration_desk.h"
#include "screen_checks.h"
#include "store_test_support.h"
#include "timer_waits.h"

#include "base/dialogs/zv_debug_user_groups_picker_dialog.h"
#include "base/dialogs/zv_metadata_definitions_picker_dialog.h"
#include "base/dialogs/zv_user_groups_picker_dialog.h"
#include "base/dialogs/zv_user_settings_dialog.h"
#include "base/dialogs/zv_workflow_executor_dialog.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/user_groups_store.h"
#include "core/util/zv_password_encoding.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/buttons/zv_workflow_executor_button.h"
#include "widgets/color/zv_color_chooser_dialog.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_text_input.h"
#include "widgets/metadata/zv_metadata_container.h"
#include "widgets/metadata/zv_metadata_container_state.h"
#include "widgets/zv_picklist.h"

#include <pkg_colors/color/colors.h>
#include <pkg_widgets/animations/zv_animation_wrapper.h>
#include <pkg_widgets/dialog/zv_dialog.h>
#include <pkg_widgets/misc/zv_compositing.h>
#include <pkg_widgets/scroll/zv_scroll_container.h>

#include "testserver/password_digest.h"

#include <QImage>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>

namespace {

// The dialog once the user's record is in.
std::unique_ptr<ZVUserSettingsDialog> openAccount(QWidget* parent = nullptr)
{
    // The caller owns the dialog even when it has a parent, so it must let go of it before that
    // parent is destroyed; a local declared after its Desk does so by itself.
    auto dialog = std::make_unique<ZVUserSettingsDialog>(parent);
    dialog->open();
    // Both conditions count: a dialog that is no longer busy but has no container has not shown a
    // record. After five seconds without one the result is null and the dialog is destroyed, so
    // callers verify the pointer before they use it.
    if (!QTest::qWaitFor([&] { return !dialog->isBusy() && dialog->container(); }, 5000))
        return nullptr;
    return dialog;
}

// Gives the position of the latest request to an address, or -1 when there is none. Searching from
// the end skips earlier requests to the same address, such as any sent while logging in: in the
// list a, b, a the answer for a is 2.
int lastIndexOf(const QList<TestRequest>& requests, const QString& address)
{
    // The index is signed, so the loop can step below zero and stop; an empty list starts at -1
    // and is skipped.
    for (qsizetype i = requests.size() - 1; i >= 0; --i) {
        if (requests.at(i).address == address)
            return int(i);
    }
    return -1;
}

} // namespace

// Tests that need the server build their own Desk and log in on it, so records changed by one test
// do not reach the next. The Desk is declared first, which means that dialogs and spies declared
// after it are destroyed while the session still exists.
class TstAccountDialogs : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test and turns the standard paths to Qt's test locations, so that
    // settings and caches written here stay apart from those of the user who runs the tests.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void heights_data()
    {
        QTest::addColumn<int>("definitions");
        QTest::addColumn<int>("height");
        // Each definition adds 42 to a base of 248 until the height stops at 520: 2 gives 248 + 84
        // = 332 and 6 gives 248 + 252 = 500, while 7 would give 542 and is held at 520, as is 9.
        QTest::newRow("loading") << 0 << 248;
        QTest::newRow("2") << 2 << 332;
        QTest::newRow("6") << 6 << 500;
        QTest::newRow("7") << 7 << 520;
        QTest::newRow("9") << 9 << 520;
    }
    void heights()
    {
        QFETCH(int, definitions);
        QFETCH(int, height);
        QCOMPARE(ZVUserSettingsDialog::dialogHeight(definitions), height);
    }

    void dialogFollowsTheRecord_data()
    {
        QTest::addColumn<QString>("user");
        QTest::addColumn<int>("height");
        // The heights are those of the rows for 2 and 7 above, so one user stays below the limit
        // and the other reaches it. The rows depend on the number of definitions these fixture
        // users have.
        QTest::newRow("2 definitions") << "editor.twee" << 332;
        QTest::newRow("7 definitions") << "editor.zeven" << 520;
    }
    void dialogFollowsTheRecord()
    {
        QFETCH(QString, user);
        QFETCH(int, height);
        Desk desk;
        QVERIFY(desk.logIn(user));
        // The program's window inside the screen, away from its corner.
        const QRect area = desk.window->screen()->availableGeometry();
        // The edges move in by equal amounts on opposite sides. A dialog that was left in the
        // screen's corner can then not pass for one that is centred on the window.
        desk.window->setGeometry(area.adjusted(60, 40, -60, -40));
        auto dialog = openAccount(desk.window.get());
        QVERIFY(dialog);
        // The frame is 22 higher than what dialogHeight answers, so the two rows expect 354 and
        // 542.
        QCOMPARE(dialog->frame()->height(), height + 22);
        // The window is the frame, whose round corners are cut out, in the middle of the program's window.
        QTRY_COMPARE(dialog->size(), dialog->frame()->size());
        QTRY_COMPARE(dialog->geometry().center(), desk.window->geometry().center());
        QVERIFY(dialog->frame()->isVisible() && dialog->frame()->geometry() == dialog->rect());
        QVERIFY(!dialog->mask().contains(QPoint(0, 0)) && !dialog->mask().contains(dialog->rect().bottomRight()));
        // Without these points the corner checks would prove little, because an empty mask
        // contains no point at all. The middle of the top edge also shows that only the corners
        // are cut and not the whole border.
        QVERIFY(dialog->mask().contains(dialog->rect().center())
            && dialog->mask().contains(QPoint(dialog->width() / 2, 0)));
        // The lock is taken before the record is read.
        const QList<TestRequest> requests = desk.session.server().receivedRequests();
        const int locked = lastIndexOf(requests, QStringLiteral("zv.entity.locks.lock"));
        // Needed before the comparison below: a lock that was never requested gives -1, which is
        // smaller than the index of any read and would pass. A read that is absent gives -1 too,
        // and then the comparison fails by itself.
        QVERIFY(locked >= 0);
        QVERIFY(locked < lastIndexOf(requests, QStringLiteral("zv.user.persister.get.user.by.id")));
        // Users may not switch their own account on or off here, so the form has no editor for
        // that field.
        QVERIFY(!dialog->container()->state()->getEditor(QStringLiteral("active")));
        QVERIFY(dialog->passwordEditor());
    }

    // A click beside the fields gives the form the keys and its ring, which must not cover the labels' first
    // letters; the footer holds Validate at its start, Cancel and Save at its end.
    void formAndFooterLaidOut_data() { ScreenChecks::languageRows(); }
    void formAndFooterLaidOut()
    {
        QFETCH(QLocale, locale);
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("editor.twee")));
        desk.window->setLocale(locale);
        desk.window->show();
        auto dialog = openAccount(desk.window.get());
        QVERIFY(dialog);
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        dialog->activateWindow();
        // A widget has the keyboard focus only while its window is the active one, so the focus
        // check below would fail in a window that is merely visible.
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto* scroll = dialog->findChild<ZVScrollContainer*>();
        QVERIFY(scroll);
        QList<QLabel*> labels;
        for (QLabel* label : dialog->container()->findChildren<QLabel*>()) {
            // Only labels at the left edge of their parent matter, since that is where a ring
            // around the form would run over the first letters. Hidden and empty labels have
            // nothing to cover.
            if (label->isVisible() && !label->text().isEmpty() && label->x() == 0)
                labels << label;
        }
        QVERIFY(!labels.isEmpty());
        // The click lands on a label, two pixels below its top edge. The label does not keep the
        // focus for itself, so the scroll container is expected to end up with it.
        QTest::mouseClick(labels.first(), Qt::LeftButton, {}, QPoint(labels.first()->width() / 2, 2));
        QTRY_VERIFY(scroll->hasFocus());
        const QColor ring = scroll->palette().color(QPalette::Highlight);
        for (QLabel* label : std::as_const(labels)) {
            // The picture is taken from the dialog, cut to the label's place, and not from the
            // label itself: grabbing the label would leave out whatever a widget above it paints
            // over it.
            const QRect shown(label->mapTo(dialog.get(), QPoint()), label->size());
            QTRY_VERIFY2(ScreenChecks::pixelsOf(dialog->grab(shown).toImage(), ring) == 0,
                qPrintable(QStringLiteral("the ring lies over '%1'").arg(label->text())));
        }

        auto* footer = dialog->findChild<QWidget*>(QStringLiteral("dialogFooter"));
        QVERIFY(footer);
        // Gives a button's rectangle in the footer's coordinates, whatever widgets lie between
        // them. A button that is not found gives a null rectangle with left 0 and right -1, which
        // the position checks below turn down.
        const auto place = [&](const char* name) {
            const auto* button = dialog->findChild<QWidget*>(QLatin1String(name));
            return button ? QRect(button->mapTo(footer, QPoint()), button->size()) : QRect();
        };
        const QRect validate = place("validateButton");
        const QRect cancel = place("cancelButton");
        const QRect save = place("saveButton");
        const QString where = QStringLiteral("validate %1-%2, cancel %3-%4, save %5-%6 in %7")
                                  .arg(validate.left())
                                  .arg(validate.right())
                                  .arg(cancel.left())
                                  .arg(cancel.right())
                                  .arg(save.left())
                                  .arg(save.right())
                                  .arg(footer->width());
        QVERIFY2(validate.left() == 20, qPrintable(where));
        // The right side of a QRect is its last pixel, left + width - 1. In a footer 600 wide, a
        // margin of 20 therefore ends the button at pixel 579, which is 600 - 21.
        QVERIFY2(save.right() == footer->width() - 21, qPrintable(where));
        // The same pixel counting holds for the gap: a Cancel that ends at 479 and a Save that
        // starts at 500 leave 500 - 479 - 1 = 20 pixels between them.
        QVERIFY2(save.left() - cancel.right() - 1 == 20, qPrintable(where));
        QVERIFY2(cancel.left() - validate.right() > 100, qPrintable(where));
    }

    // The typed password, blanks and all, is the next login's; the record never carries it.
    void newPasswordWorksAtTheNextLogin_data()
    {
        QTest::addColumn<QString>("typed");
        // Tells whether the save request must carry a password. Blanks around a text belong to the
        // password, but a text of blanks alone counts as nothing typed.
        QTest::addColumn<bool>("sent");
        QTest::newRow("with blanks") << " nieuw wachtwoord " << true;
        QTest::newRow("empty mark") << "--" << true;
        QTest::newRow("blanks only") << "   " << false;
        QTest::newRow("untouched") << QString() << false;
    }
    void newPasswordWorksAtTheNextLogin()
    {
        QFETCH(QString, typed);
        QFETCH(bool, sent);
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("editor.twee")));
        TestServer& server = desk.session.server();
        auto dialog = openAccount();
        QVERIFY(dialog);
        // The untouched row leaves the input alone instead of setting an empty text, so it covers
        // the user who never goes near the field.
        if (!typed.isEmpty())
            dialog->passwordEditor()->passwordInput()->setText(typed);
        // A second change goes along in each row, so the save has something to store even when no
        // password is sent; the stored record is checked for it further down.
        dialog->container()->state()->getEditor(QStringLiteral("email"))->setValue(QStringLiteral("twee@voorbeeld.nl"));
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        dialog->_ON_ValidateClick();
        // The dialog must be busy as soon as the click returns, before any answer can be handled,
        // with Save disabled so that a save cannot cross the running validation.
        QVERIFY(dialog->isBusy() && dialog->saveButton()->isDisabledState());
        QTRY_VERIFY(!dialog->isBusy());
        // The record travels as one JSON string, and the word may not occur anywhere in it,
        // neither as a key nor as a value.
        QVERIFY(!requestBodiesTo(server, QStringLiteral("zv.user.persister.validate"))
                     .first()
                     .getString(QStringLiteral("object"))
                     .contains(QStringLiteral("password")));
        dialog->_ON_SaveClick();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 1);
        const JsonObjectV2 saved = requestBodiesTo(server, QStringLiteral("zv.user.persister.save")).first();
        QCOMPARE(saved.containsKey(QStringLiteral("password")), sent);
        if (sent) {
            QCOMPARE(saved.getString(QStringLiteral("password")), *ZVPasswordEncoding::encode(typed));
            // Logging in is tried with the new password and with the one from the fixtures, which
            // equals the login name. After a change only the new one may work; otherwise, in the
            // branch below, the old one must still do.
            QVERIFY(PasswordDigest::acceptsLogin(server, QStringLiteral("editor.twee"), typed));
            QVERIFY(
                !PasswordDigest::acceptsLogin(server, QStringLiteral("editor.twee"), QStringLiteral("editor.twee")));
        } else {
            QVERIFY(PasswordDigest::acceptsLogin(server, QStringLiteral("editor.twee"), QStringLiteral("editor.twee")));
        }
        QCOMPARE(desk.session.server().records().record(QStringLiteral("#25:2800"))->getString(QStringLiteral("email")),
            QStringLiteral("twee@voorbeeld.nl"));
        QVERIFY(!desk.session.server()
                     .records()
                     .record(QStringLiteral("#25:2800"))
                     ->containsKey(QStringLiteral("password")));
        // The dialog is destroyed here, before the Desk, while the server can still receive the
        // unlock. Exactly one is expected, so the lock is neither left behind nor given back
        // twice.
        dialog.reset();
        QTRY_COMPARE(requestsTo(server, QStringLiteral("zv.entity.locks.unlock")), 1);
    }

    // The server answers the account with what it keeps of the password; that never goes back.
    void theKeptPasswordNeverGoesBack()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("editor.twee")));
        TestServer& server = desk.session.server();
        JsonObjectV2 kept = server.records().record(QStringLiteral("#25:2800"))->clone();
        kept.put(QStringLiteral("password"), QStringLiteral("sha256$5f2e$9a0c41"));
        // The outcome is checked because a refused save would leave the record without a password,
        // and the rest of the test would then pass without proving anything.
        QCOMPARE(server.records().save(kept), RecordDatabase::SaveOutcome::Saved);
        // Opened after the record was changed, so that the account it reads includes the kept
        // password.
        auto dialog = openAccount();
        QVERIFY(dialog);
        dialog->_ON_ValidateClick();
        QTRY_VERIFY(!dialog->isBusy());
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        dialog->_ON_SaveClick();
        QTRY_COMPARE(finished.size(), 1);
        // Validation holds the record as a string inside the body, so it has to be parsed before
        // its keys can be looked at. The save body further down has the fields at its top level
        // and is checked directly.
        QVERIFY(!JsonObjectV2::fromJsonString(requestBodiesTo(server, QStringLiteral("zv.user.persister.validate"))
                                                  .first()
                                                  .getString(QStringLiteral("object")))
                     .containsKey(QStringLiteral("password")));
        QVERIFY(!requestBodiesTo(server, QStringLiteral("zv.user.persister.save"))
                     .first()
                     .containsKey(QStringLiteral("password")));
    }

    void failedLoadClosesSayingWhy()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("editor.twee")));
        // Removed after the login: the session is valid, but the dialog finds no record when it
        // reads the account.
        QVERIFY(desk.session.server().records().remove(QStringLiteral("#25:2800")));
        // Made here and not with openAccount, which waits for a container that never comes in this
        // case.
        ZVUserSettingsDialog dialog;
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.open();
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(desk.errors.size(), 1);
    }

    void failedSaveLeavesTheDialogUsable()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("editor.twee")));
        auto dialog = openAccount();
        QVERIFY(dialog);
        // Only an administrator may move the account to another customer.
        dialog->container()->state()->getEditor(QStringLiteral("name"))->setValue(QStringLiteral("twee"));
        // The copy shares its data with the dialog's record, so the put below reaches what Save
        // sends. If it did not, the server would get no move to another customer and have nothing
        // to refuse.
        DatabaseObject record = dialog->record();
        record.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        QStringList fatals;
        QStringList oks;
        // Both listeners are there to stay silent: a refusal is an ordinary error, neither a fatal
        // one nor a success.
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnFatalError(
            desk.context.get(), "fatals", [&fatals](const FatalErrorEvent& event) { fatals << event.message; });
        ServiceRegistry::get<LocalEventBus>().ErrorEventHandling.OnOk(
            desk.context.get(), "oks", [&oks](const SimpleOkEvent& event) { oks << event.message; });
        // A refused save does not end the dialog, so the test waits for idle and not for finished.
        // The spy is made before the click so that it cannot miss the signal.
        QSignalSpy idle(dialog.get(), &ZVUserSettingsDialog::idle);
        dialog->_ON_SaveClick();
        QTRY_COMPARE(idle.size(), 1);
        QVERIFY(!dialog->isBusy() && dialog->isVisible());
        // The refusal is said once.
        QTRY_COMPARE(desk.errors.size(), 1);
        QCOMPARE(fatals, QStringList {});
        QCOMPARE(oks, QStringList {});
        QVERIFY(!dialog->saveButton()->isDisabledState());
        // The new name was part of the refused request, so finding the old one shows that nothing
        // of it was stored.
        QCOMPARE(desk.session.server().records().record(QStringLiteral("#25:2800"))->getString(QStringLiteral("name")),
            QStringLiteral("editor.twee"));
    }

    void cancelAndLogoutCloseWithFalse_data()
    {
        QTest::addColumn<bool>("logout");
        QTest::newRow("cancel") << false;
        QTest::newRow("logout") << true;
    }
    void cancelAndLogoutCloseWithFalse()
    {
        QFETCH(bool, logout);
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("editor.twee")));
        auto dialog = openAccount();
        QVERIFY(dialog);
        QSignalSpy finished(dialog.get(), &QDialog::finished);
        if (logout) {
            ServiceRegistry::get<LocalEventBus>().UserEventHandling.FireUserLoggedOut();
            QTRY_COMPARE(finished.size(), 1);
        } else {
            dialog->_ON_CancelClick();
            // Cancel does not end the dialog within the click: it is busy first, and finished
            // follows once the event loop runs.
            QVERIFY(dialog->isBusy() && finished.isEmpty());
            QTRY_COMPARE(finished.size(), 1);
        }
        QCOMPARE(finished.first().first().toInt(), 0);
        QCOMPARE(requestsTo(desk.session.server(), QStringLiteral("zv.user.persister.save")), 0);
    }

    // Ids the caches do not know stay in the record; the rest follows the picklist.
    void pickersKeepUnknownIds()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        // The picker can only show groups that the store knows, so the test waits until the store
        // has this one. Opened earlier, the known id would be treated like the unknown one.
        QTRY_VERIFY(ServiceRegistry::get<UserGroupsStore>().fetch(QStringLiteral("#27:2800")));
        DatabaseObject user = DatabaseObject::fromJsonString(
            QStringLiteral(R"({"@class":"User","userGroups":["#27:2800","#27:99999","#27:2800"]})"));
        ZVUserGroupsPickerDialog groups(user);
        // Of the three ids one is unknown and the other two are the same group, which is listed
        // once. Removing it takes both copies out of the record and leaves the unknown id.
        QCOMPARE(groups.picklist()->itemsRight().size(), 1);
        groups.picklist()->_ON_RemoveAll();
        QCOMPARE(user.userGroups(), QStringList { "#27:99999" });

        DatabaseObject record = DatabaseObject::fromJsonString(
            QStringLiteral(R"({"@class":"User","metadataDefinitions":["#33:20","#33:77777","#33:21"]})"));
        ZVMetadataDefinitionsPickerDialog definitions(record, &ZVMetadataDefinitionsPickerDialog::_labelProvider);
        QVERIFY(definitions.listFilter());
        definitions.picklist()->_ON_RemoveAll();
        QCOMPARE(record.metadataDefinitions(), QStringList { "#33:77777" });
        // The search narrows what is shown; the choice stays whole.
        definitions._ON_ListFilterSimple([](const QList<DatabaseObject>& records, const auto&) {
            QList<DatabaseObject> kept;
            for (const DatabaseObject& r : records) {
                if (r.name().startsWith(QLatin1String("customer")))
                    kept << r;
            }
            return kept;
        });
        QCOMPARE(record.metadataDefinitions(), QStringList { "#33:77777" });

        auto& model = ServiceRegistry::get<ZVApiUserModel>();
        // Debug groups are kept as names in the user model and not as ids in a record. The rule is
        // the same: the unknown name is not listed and survives the removal.
        model.setDebugUserGroups({ QStringLiteral("redactie"), QStringLiteral("spook") });
        ZVDebugUserGroupsPickerDialog debug;
        QCOMPARE(debug.picklist()->itemsRight().size(), 1);
        debug.picklist()->_ON_RemoveAll();
        QCOMPARE(model.debugUserGroups(), QSet<QString> { QStringLiteral("spook") });
    }

    // The lists end above the footer, their bottom edge in sight.
    void pickerListsFitAboveTheFooter()
    {
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        DatabaseObject user = DatabaseObject::fromJsonString(QStringLiteral(R"({"@class":"User"})"));
        ZVUserGroupsPickerDialog dialog(user);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const auto* footer = dialog.findChild<QWidget*>(QStringLiteral("dialogFooter"));
        QVERIFY(footer);
        const QRect lists(dialog.picklist()->mapTo(&dialog, QPoint()), dialog.picklist()->size());
        // Both values are in the dialog's coordinates, and bottom is the last row of the lists.
        // Lists ending at 399 above a footer starting at 400 touch it without overlapping and
        // pass.
        QVERIFY2(lists.bottom() < footer->mapTo(&dialog, QPoint()).y(),
            qPrintable(QStringLiteral("lists end at %1, the footer starts at %2")
                           .arg(lists.bottom())
                           .arg(footer->mapTo(&dialog, QPoint()).y())));
    }

    // Without a compositor whatever a window leaves see-through shows black: each dialog's window is as large as
    // its frame and only of the shape that the frame paints, and a barrier dims a picture of what it covers.
    void dialogWindowsShowNothingSeeThrough_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("user groups") << QStringLiteral("userGroups");
        QTest::newRow("debug user groups") << QStringLiteral("debugUserGroups");
        QTest::newRow("metadata definitions") << QStringLiteral("metadataDefinitions");
        QTest::newRow("user settings") << QStringLiteral("userSettings");
        QTest::newRow("workflow executor") << QStringLiteral("workflowExecutor");
        QTest::newRow("toolkit dialog") << QStringLiteral("toolkitDialog");
        QTest::newRow("colour chooser, nothing composites") << QStringLiteral("colorChooser");
    }
    void dialogWindowsShowNothingSeeThrough()
    {
        QFETCH(QString, window);
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        DatabaseObject record = DatabaseObject::fromJsonString(QStringLiteral(R"({"@class":"User"})"));
        // The forced setting is global to the process. The guard puts it back even when a QVERIFY
        // returns early, so the rows and tests that follow do not inherit it.
        const auto composites = qScopeGuard([] { ZVCompositing::setForced(std::nullopt); });
        // Declared before the dialog so that it is destroyed after it. The colour chooser is a
        // child of this window, and the other order would delete it twice.
        std::unique_ptr<QWidget> owner;
        std::unique_ptr<QWidget> dialog;
        QWidget* frame = nullptr;
        if (window == u"userSettings") {
            auto account = openAccount();
            QVERIFY(account);
            frame = account->frame();
            dialog = std::move(account);
        } else if (window == u"workflowExecutor") {
            DatabaseObject file
                = DatabaseObject::fromJsonString(QStringLiteral(R"({"@class":"File","@rid":"#31:900"})"));
            DatabaseObject definition = DatabaseObject::fromJsonString(QStringLiteral(R"({"name":"drukworkflow"})"));
            auto workflow = std::make_unique<ZVWorkflowExecutorDialog>(
                QStringLiteral("Drukproef"), ZVWorkflowExecutorButton::workflowPayload(file, definition));
            workflow->show();
            // The frame it is made anew with, once the job's form is in.
            QVERIFY(QTest::qWaitFor([&] { return workflow->isReady() && workflow->form(); }, 5000));
            // Fetched only after the wait, because a pointer taken earlier would belong to the
            // frame that has been replaced.
            frame = workflow->frame();
            dialog = std::move(workflow);
        } else if (window == u"toolkitDialog") {
            auto* toolkit = new ZVDialog(320, 100,
                { .header = new ZVDialogHeader([] { return QStringLiteral("Verwijderen?"); }),
                    .footer = new ZVDialogFooter({ new QPushButton(QStringLiteral("Ja")) }) });
            // The pointer takes over the widget that open returns, while the frame to measure is
            // the toolkit dialog placed in it.
            dialog.reset(ZVDialog::open(toolkit, nullptr));
            frame = toolkit;
        } else if (window == u"colorChooser") {
            ZVCompositing::setForced(false);
            const ColorTable* named = colorspace2table(QStringLiteral("Named"));
            QVERIFY(named);
            owner = std::make_unique<QWidget>();
            owner->resize(700, 500);
            // The window must be on screen before the chooser opens, as the barrier needs
            // something to take its picture of.
            owner->show();
            QVERIFY(QTest::qWaitForWindowExposed(owner.get()));
            dialog = std::make_unique<ZVColorChooserDialog>(*named, QStringLiteral("000000"), owner.get());
            // The dialog is all barrier over the window it opens on.
            frame = dialog.get();
        } else {
            std::unique_ptr<ZVPicklistDialog> picker;
            if (window == u"userGroups")
                picker = std::make_unique<ZVUserGroupsPickerDialog>(record);
            else if (window == u"debugUserGroups")
                picker = std::make_unique<ZVDebugUserGroupsPickerDialog>();
            else
                picker = std::make_unique<ZVMetadataDefinitionsPickerDialog>(
                    record, &ZVMetadataDefinitionsPickerDialog::_labelProvider);
            frame = picker->frame();
            dialog = std::move(picker);
        }
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTRY_COMPARE(QRect(frame->mapTo(dialog.get(), QPoint()), frame->size()), dialog->rect());
        // A card that plays itself in is whole once it has.
        for (const auto* entry : dialog->findChildren<ZVAnimationWrapper*>())
            QTRY_VERIFY(!entry->isAnimating() && (entry->hasPlayed() || !entry->animates()));
        QImage painted(dialog->size(), QImage::Format_ARGB32_Premultiplied);
        // Starting from full transparency, a pixel that nothing paints keeps alpha 0 and is found
        // by the count below.
        painted.fill(Qt::transparent);
        // Only the children are drawn. The default flags would also fill in the window's own
        // background and so hide the very gaps this test looks for.
        dialog->render(&painted, QPoint(), QRegion(), QWidget::DrawChildren);
        // A widget without a mask reports an empty region, which here stands for the whole
        // rectangle and not for nothing.
        const QRegion shape = dialog->mask().isEmpty() ? QRegion(dialog->rect()) : dialog->mask();
        // Two pixels in from the edge of the shape, nothing is even half see-through: a dim shows black too.
        const auto onRim = [&](int x, int y) {
            for (const QPoint step : { QPoint(-2, -2), QPoint(2, -2), QPoint(-2, 2), QPoint(2, 2) }) {
                if (!shape.contains(QPoint(x, y) + step))
                    return true;
            }
            return false;
        };
        int seeThrough = 0;
        int dimmed = 0;
        int cut = 0;
        for (int y = 0; y < painted.height(); ++y) {
            for (int x = 0; x < painted.width(); ++x) {
                const int alpha = qAlpha(painted.pixel(x, y));
                const bool shown = shape.contains(QPoint(x, y));
                // The rim of a rounded corner is painted half covered: it may be shown or cut.
                seeThrough += shown && alpha < 128 ? 1 : 0;
                // Stricter than the count above it, but only away from the rim: an alpha of 200 in
                // the middle is not see-through by the first count, yet it is dimmed by this one.
                dimmed += shown && alpha < 255 && !onRim(x, y) ? 1 : 0;
                // Counts the opposite mistake, a fully painted pixel that the mask cuts away. Half
                // covered pixels outside the shape are left out, as they belong to the smoothed
                // corners.
                cut += !shown && alpha == 255 ? 1 : 0;
            }
        }
        QCOMPARE(seeThrough, 0);
        QCOMPARE(dimmed, 0);
        QCOMPARE(cut, 0);
    }

    void pickerClosesOnce_data()
    {
        QTest::addColumn<bool>("logout");
        QTest::newRow("Close twice") << false;
        QTest::newRow("logout") << true;
    }
    void pickerClosesOnce()
    {
        QFETCH(bool, logout);
        Desk desk;
        QVERIFY(desk.logIn(QStringLiteral("demo")));
        DatabaseObject user = DatabaseObject::fromJsonString(QStringLiteral(R"({"@class":"User"})"));
        ZVUserGroupsPickerDialog dialog(user);
        QSignalSpy finished(&dialog, &QDialog::finished);
        dialog.open();
        if (logout) {
            ServiceRegistry::get<LocalEventBus>().UserEventHandling.FireUserLoggedOut();
        } else {
            dialog._ON_CloseClick();
            QVERIFY(dialog.closeButton()->isDisabledState());
            // Calling the handler directly goes past the disabled button, so the dialog itself has
            // to ignore the second close.
            dialog._ON_CloseClick();
        }
        QTRY_COMPARE(finished.size(), 1);
        QCOMPARE(finished.first().first().toInt(), logout ? 0 : 1);
        // A second end would come with the closing delay.
        QVERIFY(timerAfter(ZVPicklistDialog::closeDelayMs));
        QCOMPARE(finished.size(), 1);
    }
};

QTEST_MAIN(TstAccountDialogs)
#include "tst_account_dialogs.moc"
