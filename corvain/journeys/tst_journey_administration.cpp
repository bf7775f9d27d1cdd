// The maker's administrator at work in Management: a new user made with a password, who then logs in with it, an
// import definition renamed, and a new customer, whose default groups and definitions the administrator then finds
// in their lists.
#include "journey.h"
#include "label_on_screen.h"

#include "testserver/password_digest.h"
#include "testserver/record_database.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QImage>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>

namespace {

// The text field of the form field of that name, clicked, emptied and typed into.
bool typeInto(Journey& journey, const QString& field, const QString& text)
{
    // The condition below captures this by reference, so the field found by its last successful
    // call is the one clicked and typed into afterwards.
    QLineEdit* line = nullptr;
    // The lookup sits inside the condition, so a form that is built late is found as soon as it is
    // there. A field that exists but is hidden or disabled doesn't count, so trying to type into a
    // switched-off field fails here and not as a lost keystroke.
    if (!journey.waitFor(
            [&] {
                QWidget* frame = journey.find(field);
                line = frame ? frame->findChild<QLineEdit*>() : nullptr;
                return line && line->isVisible() && line->isEnabled();
            },
            QStringLiteral("the text field ") + field))
        return false;
    if (!journey.click(line))
        return false;
    // Keys go to whatever has the focus. Without this wait the Ctrl+A and Backspace below could
    // empty the field that had the keyboard before the click.
    if (!journey.waitFor([&] { return line->hasFocus(); }, QStringLiteral("the focus in ") + field))
        return false;
    // Selecting all and deleting means the text replaces the old content. With an empty text the
    // field is left empty and focused, and callers use that both to provoke a validation report
    // and to place the keyboard.
    journey.press(Qt::Key_A, Qt::ControlModifier);
    journey.press(Qt::Key_Backspace);
    journey.type(text);
    return true;
}

// The wheel turned over the scrolled area that holds the widget until the widget is on the window.
bool scrollTo(QWidget* widget)
{
    QScrollArea* area = nullptr;
    // The climb stops at the nearest scroll area, so with nested areas the inner one is turned. A
    // null widget, or one outside any scroll area, leaves area null and the loop below is skipped.
    for (QWidget* up = widget ? widget->parentWidget() : nullptr; up && !area; up = up->parentWidget())
        area = qobject_cast<QScrollArea*>(up);
    // The widget is tested before each turn, so one that is already on top causes no scrolling.
    // The limit of 50 turns ends the loop for a widget that can't be reached. The wheel turns only
    // towards the end of the content, so the widget has to lie at or below the part now showing.
    for (int turn = 0; area && turn < 50 && !Journey::isOnTop(widget); ++turn) {
        QWidget* viewport = area->viewport();
        const QPointF at = QRectF(viewport->rect()).center();
        // Qt counts wheel angles in eighths of a degree, so 120 is 15 degrees, one notch of an
        // ordinary wheel, and the minus sign scrolls down. The event needs the same point twice,
        // in the viewport's own coordinates and in global ones.
        QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
            Qt::NoScrollPhase, false);
        // The event goes to the viewport, where a scroll area receives its wheel events. sendEvent
        // returns after delivery, and processEvents then lets posted layout and paint work run
        // before the position is judged again.
        QApplication::sendEvent(viewport, &wheel);
        QApplication::processEvents();
    }
    // The answer depends on where the widget stands now, not on whether anything was scrolled: a
    // widget without a scroll area passes if it is on top, and null fails.
    return widget && Journey::isOnTop(widget);
}

// The client started, demo logged in, and the import definition Tarieven open in its editor.
bool demoEditsTarieven(Journey& journey)
{
    // The steps are chained with &&, so the first that fails ends the chain and no later step runs
    // on a half-opened screen. Callers then print journey.why() for the reason.
    return journey.start() && journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
        && journey.openApplication(QStringLiteral("Management"), QStringLiteral("Import definitions"))
        && journey.editRecord(
            QStringLiteral("Tarieven"), QStringLiteral("#34:20"), "ZVImportDefinitionRecordEditorSlideout");
}

// Whether the label on screen looks dimmed as a disabled row's does: even its darkest pixel is far from black.
bool looksDimmed(Journey& journey, QWidget* label)
{
    QMainWindow& window = journey.window();
    // The label's rectangle is cut out of a picture of the whole window, so the pixels are those
    // of the label as drawn in its place, background and parents' effects included.
    const QImage shot = window.grab(QRect(label->mapTo(&window, QPoint(0, 0)), label->size())).toImage();
    // The search starts at the lightest value, so the first pixel can only lower it. A label of
    // zero size has no pixels, leaves 255 standing and therefore counts as dimmed.
    int darkest = 255;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            darkest = std::min(darkest, QColor(shot.pixel(x, y)).lightness());
    }
    // Lightness runs from 0 for black to 255 for white. Black text on white gives about 0, so not
    // dimmed; grey text of lightness 150 on white gives 150, so dimmed. This works only for dark
    // text on a light background: on a dark background the darkest pixel would be the
    // background's.
    return darkest > 100;
}

// The client started, demo logged in, and Management's Customers open.
bool demoInCustomers(Journey& journey)
{
    return journey.start() && journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
        && journey.openApplication(QStringLiteral("Management"), QStringLiteral("Customers"));
}

// Tab (or Shift+Tab) until the keyboard is on the widget of that object name or class, or inside it; the stops on
// the way are left in stops, for the message of a road that never gets there.
bool tabTo(Journey& journey, const QString& name, bool backwards, QStringList& stops)
{
    // The climb goes from the focused widget up through its parents, so naming a composite field
    // matches when the keyboard is on the line edit inside it. inherits() also accepts subclasses
    // of the named class. Without any focus the loop doesn't run and the answer is no.
    const auto there = [&] {
        for (QWidget* at = journey.focused(); at; at = at->parentWidget()) {
            if (at->objectName() == name || at->inherits(name.toLatin1().constData()))
                return true;
        }
        return false;
    };
    // The place is checked before each key, so no Tab is pressed if the keyboard is already there.
    // The limit of 30 ends a focus chain that goes round without meeting the widget, and the
    // return below asks once more after the last key.
    for (int i = 0; i < 30 && !there(); ++i) {
        journey.press(Qt::Key_Tab, backwards ? Qt::ShiftModifier : Qt::NoModifier);
        stops << describe(journey.focused());
    }
    return there();
}

// From the user editor's form, by the keyboard alone: Tab to the groups' picker, open it, add all groups and close
// it. The Tab stops passed are in stops.
bool addAllGroupsByKeys(Journey& journey, QStringList& stops)
{
    // A false from tabTo comes without a waitFor of its own, so the list of stops is what tells
    // the caller where the keyboard went.
    if (!tabTo(journey, QStringLiteral("picker"), false, stops))
        return false;
    // Space presses the button that has the focus, here and for the two buttons inside the picker.
    journey.press(Qt::Key_Space);
    // QPointer turns null when its widget is deleted. A plain pointer would dangle in the closing
    // wait at the end, which still asks it for its visibility.
    QPointer<QWidget> dialog;
    if (!journey.waitFor(
            [&] {
                // The dialog is recognised as the window that holds the focus, not merely as one
                // that is shown. Tab pressed before the keyboard has moved would otherwise walk on
                // through the editor underneath.
                dialog = journey.focused() ? journey.focused()->window() : nullptr;
                return dialog && dialog->objectName() == u"userGroupsPickerDialog";
            },
            QStringLiteral("the groups' picker with the keyboard")))
        return false;
    if (!tabTo(journey, QStringLiteral("addAll"), false, stops))
        return false;
    journey.press(Qt::Key_Space);
    // The close button is found by its class, which tabTo accepts as well as an object name.
    if (!tabTo(journey, QStringLiteral("ZVCloseButton"), false, stops))
        return false;
    journey.press(Qt::Key_Space);
    // The picker deletes itself once it has closed.
    return journey.waitFor([&] { return !dialog || !dialog->isVisible(); }, QStringLiteral("the picker to close"));
}

} // namespace

// Every test slot builds its own Journey, and the slots ending in _data supply the rows for the
// slot of the same name. The tests rely on starting from the same records each time: one renames
// Tarieven, and the next opens it under its old name with its two entries. Most results are
// checked twice, on the screen and in the records of journey.server(). A failed QVERIFY2 leaves
// the slot at once, so later steps can count on the earlier ones.
class TstJourneyAdministration : public QObject
{
    Q_OBJECT

private slots:
    // The columns after the locale hold the labels as the client shows them in that language,
    // because openApplication and runOperation are given these texts. A further language needs its
    // own labels here.
    void makeUserWithPasswordAndLogInAsThatUser_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("management");
        QTest::addColumn<QString>("users");
        QTest::addColumn<QString>("add");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("Management") << QStringLiteral("Users")
                            << QStringLiteral("Add");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Beheer") << QStringLiteral("Gebruikers")
                            << QStringLiteral("Toevoegen");
    }

    // The new account is proved in three ways: by its stored record, by a digest that matches the
    // typed password, and by a login through the client with that same name and password.
    void makeUserWithPasswordAndLogInAsThatUser()
    {
        QFETCH(QString, locale);
        QFETCH(QString, management);
        QFETCH(QString, users);
        QFETCH(QString, add);
        const QString name = QStringLiteral("jan.visser");
        // A blank and a character outside ASCII travel encoded and come out as typed.
        const QString password = QStringLiteral("zo geheim é");
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(management, users), qPrintable(journey.why()));
        QVERIFY2(journey.runOperation(add), qPrintable(journey.why()));

        QVERIFY2(typeInto(journey, QStringLiteral("field_name"), name), qPrintable(journey.why()));
        QVERIFY2(typeInto(journey, QStringLiteral("field_email"), QStringLiteral("jan@morvelt.example")),
            qPrintable(journey.why()));
        QVERIFY2(typeInto(journey, QStringLiteral("passwordEditor"), password), qPrintable(journey.why()));
        QVERIFY2(journey.saveAndClose("ZVUserRecordEditorSlideout", 30000), qPrintable(journey.why()));

        // The record is looked up by name because its id is not known in advance. The result is
        // empty when no user matches, which is why it is verified before anything is read through
        // it.
        const std::optional<JsonObjectV2> stored = journey.server().records().first(QStringLiteral("User"),
            [&](const JsonObjectV2& user) { return user.getString(QStringLiteral("name")) == name; });
        QVERIFY(stored);
        QCOMPARE(stored->getString(QStringLiteral("email")), QStringLiteral("jan@morvelt.example"));
        // The server keeps a digest of the password that opens the account, never the password itself.
        QVERIFY(!stored->containsKey(QStringLiteral("password")));
        const TestUser* account = journey.server().findUserByName(name);
        QVERIFY(account);
        // Searching for the password as a part of the stored text also catches one kept with
        // something before or after it, which a comparison for equality would let through.
        QVERIFY(!account->password.contains(password));
        // A match shows that the digest was made from exactly the typed text. Had the blank or the
        // é been changed on its way to the server, this would fail.
        QVERIFY(PasswordDigest::matches(account->password, password));
        // The record being stored doesn't mean the list has already been refreshed, so the row is
        // waited for.
        QVERIFY2(journey.waitFor(
                     [&] { return !journey.listRow(name).isEmpty(); }, QStringLiteral("the new user in the list")),
            qPrintable(journey.why()));

        QVERIFY2(journey.click(QStringLiteral("logoutButton")), qPrintable(journey.why()));
        QVERIFY2(journey.waitForLogin(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(name, password), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        // The visible text is split into lines and one whole line has to equal the name, so a
        // longer text that merely contains it doesn't count.
        QVERIFY2(journey.visibleText().split(u'\n').contains(name), qPrintable(journey.visibleText()));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }

    // The user's own account by keys: the whole form is in view once the record is in, Tab goes from the password
    // through the footer, Enter on Cancel closes the dialog, and the lock it took on the record is given back.
    void ownAccountByKeys_data()
    {
        QTest::addColumn<QString>("locale");
        // The title is more than a label to check: the test takes its appearance as the dialog
        // being open and its disappearance as the dialog being closed.
        QTest::addColumn<QString>("title");
        QTest::newRow("en") << QStringLiteral("en_US") << QStringLiteral("User settings");
        QTest::newRow("nl") << QStringLiteral("nl_NL") << QStringLiteral("Gebruikers instellingen");
    }

    // This test follows the account through the whole life of the dialog: lock taken, layout, Tab
    // order, Cancel, lock released. The key presses build on each other, so a stop added to the
    // form shifts every later step.
    void ownAccountByKeys()
    {
        QFETCH(QString, locale);
        QFETCH(QString, title);
        Journey journey({ .locale = locale });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("torvin"), QStringLiteral("torvin")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        // The account is fetched for its userId, the key under which the record's lock is looked
        // up, both while the dialog is open and after it has closed.
        const TestUser* torvin = journey.server().findUserByName(QStringLiteral("torvin"));
        QVERIFY(torvin);
        QVERIFY2(journey.click(QStringLiteral("userRecordEditButton")), qPrintable(journey.why()));
        QWidget* generate = nullptr;
        // The generate button becoming visible is the sign that the form has been filled. The
        // title and the lock are read right after it, without waits of their own.
        QVERIFY2(journey.waitFor(
                     [&] {
                         generate = journey.find(QStringLiteral("generatePassword"));
                         return generate && generate->isVisible();
                     },
                     QStringLiteral("the password field")),
            qPrintable(journey.why()));
        QVERIFY(journey.shows(title));
        // The lock has to be seen held here. Otherwise the check at the end, that it was given
        // back, would also pass if it had never been taken.
        QVERIFY(journey.server().records().lockOf(torvin->userId));

        // The end of the password row, its generate button, lies inside the part of the form that shows.
        const auto* scroll = qobject_cast<const QAbstractScrollArea*>(generate->parentWidget());
        // The parent itself was tried just above, and this goes on upwards to the nearest scroll
        // area. The content of a scroll area is a child of its viewport, so several steps are
        // normal.
        for (QWidget* up = generate->parentWidget(); up && !scroll; up = up->parentWidget())
            scroll = qobject_cast<const QAbstractScrollArea*>(up);
        QVERIFY(scroll);
        // Mapping into the viewport gives both rectangles the same origin, and contains() asks for
        // the whole button. A button at x 390 and 40 wide in a view 400 wide ends at 429, past the
        // last column 399, and fails even though its left edge shows.
        const QRect shown(generate->mapTo(scroll->viewport(), QPoint(0, 0)), generate->size());
        QVERIFY2(scroll->viewport()->rect().contains(shown),
            qPrintable(QStringLiteral("the generate button at %1,%2 %3x%4 in a view %5 wide")
                           .arg(shown.x())
                           .arg(shown.y())
                           .arg(shown.width())
                           .arg(shown.height())
                           .arg(scroll->viewport()->width())));

        // The focus is in the dialog once the record is in; Tab reaches the password and then the footer in order.
        for (int i = 0; i < 3 && !(journey.focused() && journey.focused()->objectName() == u"passwordField"); ++i)
            journey.press(Qt::Key_Tab);
        // The focus is tested for null first because the next line reads through it.
        QVERIFY(journey.focused());
        QCOMPARE(journey.focused()->objectName(), QStringLiteral("passwordField"));
        QStringList stops;
        // Three Tabs from the password field give three names. A lost focus is written as
        // "(none)", so the comparison below fails with a readable list and not with a null
        // pointer.
        for (int i = 0; i < 3; ++i) {
            journey.press(Qt::Key_Tab);
            stops << (journey.focused() ? journey.focused()->objectName() : QStringLiteral("(none)"));
        }
        QCOMPARE(stops,
            QStringList({ QStringLiteral("generatePassword"), QStringLiteral("validateButton"),
                QStringLiteral("cancelButton") }));
        // The third Tab left the keyboard on cancelButton, as the comparison has just shown, so
        // Return presses Cancel.
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return !journey.shows(title); }, QStringLiteral("the dialog to close")),
            qPrintable(journey.why()));
        // The dialog may be gone before the server has released the lock, so this is a wait of its
        // own.
        QVERIFY2(journey.waitFor([&] { return !journey.server().records().lockOf(torvin->userId); },
                     QStringLiteral("the lock given back")),
            qPrintable(journey.why()));
    }

    // Pellmark's own account in Dutch, VALIDATE pressed by the keys: its answer shows in front of the dialog, where
    // the user looks, and Escape puts it away.
    void ownAccountValidatedByKeys()
    {
        // The locale is fixed because the answer is compared below with its literal Dutch text.
        Journey journey({ .locale = QStringLiteral("nl_NL") });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("pellmark"), QStringLiteral("pellmark")), qPrintable(journey.why()));
        QVERIFY2(journey.closeDrawer(), qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("userRecordEditButton")), qPrintable(journey.why()));
        QWidget* validate = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         validate = journey.find(QStringLiteral("validateButton"));
                         // The button being visible is not enough: the focus must be in the same
                         // window, or the Tabs that follow would move through the main window
                         // behind the dialog.
                         return validate && validate->isVisible() && journey.focused()
                             && journey.focused()->window() == validate->window();
                     },
                     QStringLiteral("the dialog with the keys")),
            qPrintable(journey.why()));
        // The comparison is with the very button found above, so a button of the same name
        // elsewhere would not end the loop. At most six Tabs are pressed, and the check after the
        // loop reports where the keyboard stopped.
        for (int i = 0; i < 6 && journey.focused() != validate; ++i)
            journey.press(Qt::Key_Tab);
        QVERIFY2(journey.focused() == validate, qPrintable(describe(journey.focused())));
        journey.press(Qt::Key_Return);
        const QString answer = QStringLiteral("Alle velden zijn OK");
        // All widgets in the dialog's window are searched for one whose first shown text is the
        // answer. value(0) gives an empty string for a widget without texts, where indexing would
        // be out of range. isOnTop then turns down an answer that exists but is covered.
        const auto inFront = [&] {
            for (QWidget* label : validate->window()->findChildren<QWidget*>()) {
                if (shownTextsOf(label).value(0) == answer && Journey::isOnTop(label))
                    return true;
            }
            return false;
        };
        QVERIFY2(journey.waitFor(inFront, QStringLiteral("the answer in front of the dialog")),
            qPrintable(journey.why() + QStringLiteral("\npopups: ") + journey.popupTexts().join(u'|')));
        journey.press(Qt::Key_Escape);
        // Both halves matter: one Escape has to remove the answer and leave the dialog. If the key
        // reached the dialog too, the button would vanish along with the answer and the wait would
        // fail.
        QVERIFY2(journey.waitFor([&] { return !inFront() && validate->isVisible(); },
                     QStringLiteral("the answer put away, the dialog still open")),
            qPrintable(journey.why()));
        // The keys are back on VALIDATE, which validates again on Return.
        QVERIFY2(journey.waitFor([&] { return journey.focused() == validate; }, QStringLiteral("the keys on VALIDATE")),
            qPrintable(journey.why() + QStringLiteral("\nkeys on: ") + describe(journey.focused())));
        // The second round shows that the button really receives keys again and that putting the
        // answer away once doesn't stop it from appearing again.
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor(inFront, QStringLiteral("the answer in front again")), qPrintable(journey.why()));
        journey.press(Qt::Key_Escape);
        // Here the focus is part of the same condition, so the keys have to return to the button
        // after the second answer as well as after the first.
        QVERIFY2(journey.waitFor([&] { return !inFront() && journey.focused() == validate; },
                     QStringLiteral("the answer put away again, the keys on VALIDATE")),
            qPrintable(journey.why()));
    }

    // The user's Active box: unticked, the password and user-groups rows look disabled, labels and all, and take
    // nothing typed; ticked, they are back, also for a user that was inactive when the editor opened.
    void activeBoxSwitchesPasswordAndGroups_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("rid");
        // This is the state the user's record is in when the editor opens. The test flips it along
        // with each click.
        QTest::addColumn<bool>("active");
        QTest::newRow("active user, unticked and ticked")
            << QStringLiteral("Lotte Bakker") << QStringLiteral("#25:1901") << true;
        QTest::newRow("inactive user, ticked and unticked")
            << QStringLiteral("Pieter de Graaf") << QStringLiteral("#25:1902") << false;
    }

    // Three checks with two clicks between them take each user there and back. For the active user
    // the states are active, inactive, active; for the inactive one they are inactive, active,
    // inactive. Both directions of the switch are covered from either start.
    void activeBoxSwitchesPasswordAndGroups()
    {
        QFETCH(QString, name);
        QFETCH(QString, rid);
        QFETCH(bool, active);
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(
            journey.openApplication(QStringLiteral("Management"), QStringLiteral("Users")), qPrintable(journey.why()));
        QVERIFY2(journey.editRecord(name, rid, "ZVUserRecordEditorSlideout"), qPrintable(journey.why()));
        // Both labels have to agree with the wanted state. A label that can't be found gives false
        // whichever state is asked for, so a form not yet drawn keeps the wait going and doesn't
        // pass as disabled.
        const auto rowsLookDisabled = [&](bool disabled) {
            for (const QString& text : { QStringLiteral("Password"), QStringLiteral("User-groups") }) {
                QWidget* label = labelOnScreen(journey, text);
                if (!label || looksDimmed(journey, label) != disabled)
                    return false;
            }
            return true;
        };
        // An editor that is missing also counts as taking no typing. It is therefore asked only
        // after the rows' labels have been seen on the screen.
        const auto passwordTakesTyping = [&] {
            QWidget* editor = journey.find(QStringLiteral("passwordEditor"));
            const auto* line = editor ? editor->findChild<QLineEdit*>() : nullptr;
            return line && line->isVisible() && line->isEnabled();
        };
        for (int turn = 0; turn < 3; ++turn) {
            const QString state = active ? QStringLiteral("active") : QStringLiteral("inactive");
            // The look is waited for because it follows the click with some delay. The typing
            // check after it is made once, without a wait, so the field has to have switched by
            // the time the labels have.
            QVERIFY2(journey.waitFor([&] { return rowsLookDisabled(!active); },
                         QStringLiteral("the password and groups rows to look ") + state),
                qPrintable(journey.why()));
            QCOMPARE(passwordTakesTyping(), active);
            // The last turn only checks. A further click would leave a state that nothing looks
            // at.
            if (turn == 2)
                break;
            QWidget* box = journey.find(QStringLiteral("field_active"));
            QVERIFY2(box, qPrintable(journey.visibleText()));
            // QAbstractButton is the base of Qt's check boxes and other buttons, so the click
            // finds the box inside the field without depending on its exact class.
            QVERIFY2(journey.click(box->findChild<QAbstractButton*>()), qPrintable(journey.why()));
            // The expected state is flipped by hand to follow the click and is not read from the
            // form, so a click without effect shows up in the next turn's wait.
            active = !active;
        }
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }

    // The user's groups by the keyboard alone: from the password field to the groups' picker, all groups added and
    // the picker closed; the keys are back on the button that opened it, and what is typed next lands in the field.
    void userGroupsPickedByKeysGiveTheKeysBack()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(
            journey.openApplication(QStringLiteral("Management"), QStringLiteral("Users")), qPrintable(journey.why()));
        QVERIFY2(journey.editRecord(
                     QStringLiteral("Lotte Bakker"), QStringLiteral("#25:1901"), "ZVUserRecordEditorSlideout"),
            qPrintable(journey.why()));
        // Typing an empty text serves here to put the keyboard on the password field and leave it
        // empty. The walk to the picker starts there, and the exact comparison near the end needs
        // the field to have been empty.
        QVERIFY2(typeInto(journey, QStringLiteral("passwordEditor"), QString()), qPrintable(journey.why()));

        // The field is looked up again at each call, so the text before and the text after the
        // picker can be compared even if the form was rebuilt in between.
        const auto groupsShown = [&] {
            QWidget* field = journey.visibleOfClass("ZVUserGroupsField");
            return field ? journey.visibleText(field) : QString();
        };
        const QString groupsBefore = groupsShown();
        QStringList stops;
        // The helper can fail in a wait or on a Tab walk. why() explains the first and the stops
        // explain the second, so both go into the message.
        QVERIFY2(addAllGroupsByKeys(journey, stops), qPrintable(journey.why() + u'\n' + stops.join(u'|')));

        // The keys are where they were when the picker opened, in the window under it.
        QVERIFY2(journey.waitFor([&] { return journey.focused() && journey.focused()->objectName() == u"picker"; },
                     QStringLiteral("the keyboard back on the picker's button"), 5000),
            qPrintable(journey.why() + QStringLiteral("\nThe focus is on ") + describe(journey.focused())));
        // Shift+Tab walks back the way the keys came. The new stops are added to those of the way
        // there, so a failure shows the whole route.
        QVERIFY2(tabTo(journey, QStringLiteral("passwordField"), true, stops), qPrintable(stops.join(u'|')));
        journey.type(QStringLiteral("geheim"));
        // The cast asks whether the focused widget is itself a text field. tabTo would also be
        // content with the focus on some other widget inside passwordField.
        const auto* line = qobject_cast<const QLineEdit*>(journey.focused());
        QVERIFY2(line, qPrintable(describe(journey.focused())));
        QCOMPARE(line->text(), QStringLiteral("geheim"));
        // Without this the test could pass with a picker that opens and closes but changes
        // nothing.
        QVERIFY2(groupsShown() != groupsBefore, qPrintable(groupsBefore));
    }

    // A password typed before the groups are picked: the form drawn again after the picker still shows it, masked,
    // and Save stores that password together with the new groups.
    void passwordTypedBeforePickingGroupsStaysAndIsSaved()
    {
        const QString password = QStringLiteral("nieuw wachtwoord");
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(
            journey.openApplication(QStringLiteral("Management"), QStringLiteral("Users")), qPrintable(journey.why()));
        QVERIFY2(journey.editRecord(
                     QStringLiteral("Lotte Bakker"), QStringLiteral("#25:1901"), "ZVUserRecordEditorSlideout"),
            qPrintable(journey.why()));
        QVERIFY2(typeInto(journey, QStringLiteral("passwordEditor"), password), qPrintable(journey.why()));

        QStringList stops;
        QVERIFY2(addAllGroupsByKeys(journey, stops), qPrintable(journey.why() + u'\n' + stops.join(u'|')));

        // The text field is fetched anew, since redrawing the form after the picker may have
        // replaced the one typed into earlier.
        const QLineEdit* line = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         QWidget* editor = journey.find(QStringLiteral("passwordEditor"));
                         line = editor ? editor->findChild<QLineEdit*>() : nullptr;
                         return line && line->isVisible();
                     },
                     QStringLiteral("the password field drawn again")),
            qPrintable(journey.why()));
        // text() returns the real content even when the field displays dots, so it proves that the
        // password survived. Only the echo mode on the next line shows that it is still masked.
        QCOMPARE(line->text(), password);
        QCOMPARE(line->echoMode(), QLineEdit::Password);
        QVERIFY2(journey.saveAndClose("ZVUserRecordEditorSlideout", 30000), qPrintable(journey.why()));

        const TestUser* account = journey.server().findUserByName(QStringLiteral("Lotte Bakker"));
        QVERIFY(account);
        // The screen showing the password and the server having it are separate matters. A form
        // that displayed the text again but had dropped it from the edited record would fail here.
        QVERIFY2(PasswordDigest::matches(account->password, password), "the password shown is not the one saved");
        const std::optional<JsonObjectV2> stored = journey.server().records().record(QStringLiteral("#25:1901"));
        QVERIFY(stored);
        // Only a lower bound is asked for, so the test doesn't depend on how many groups the
        // picker has to offer.
        QVERIFY2(stored->getStrings(QStringLiteral("userGroups")).size() > 2, qPrintable(stored->toString()));
    }

    // An import definition's name is only its label: a new name and a new sheet are saved as they are, and the
    // list shows the new name.
    void renameImportDefinition()
    {
        const QString rid = QStringLiteral("#34:20");
        const QString renamed = QStringLiteral("Tarieven 2027");
        Journey journey;
        QVERIFY2(demoEditsTarieven(journey), qPrintable(journey.why()));
        QVERIFY2(typeInto(journey, QStringLiteral("field_name"), renamed), qPrintable(journey.why()));
        QVERIFY2(typeInto(journey, QStringLiteral("field_sheetindex"), QStringLiteral("2")), qPrintable(journey.why()));
        // Tab takes the focus out of the sheet field, the moment at which a QLineEdit reports its
        // editing as finished, so the number is complete before Save.
        journey.press(Qt::Key_Tab);
        QVERIFY2(journey.saveAndClose("ZVImportDefinitionRecordEditorSlideout", 30000),
            qPrintable(journey.why() + QStringLiteral("\npopups: ") + journey.shownPopups().join(u'|')));

        const std::optional<JsonObjectV2> stored = journey.server().records().record(rid);
        QVERIFY(stored);
        QCOMPARE(stored->getString(QStringLiteral("name")), renamed);
        // The definition is a JSON document kept as text inside the record's "value", so it has to
        // be parsed separately. Its sheet index was typed as the text "2" and is expected back as
        // a number.
        const JsonObjectV2 document = JsonObjectV2::fromJsonString(stored->getString(QStringLiteral("value")));
        QCOMPARE(document.getInteger(QStringLiteral("sheetindex")), 2);
        // Neither of the definition's two field entries was touched, so both must still be there
        // after the save.
        QCOMPARE(document.getObjects(QStringLiteral("fields")).size(), 2);
        QVERIFY2(journey.waitFor([&] { return !journey.listRow(renamed).isEmpty(); }, QStringLiteral("the new name")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !journey.server().records().lockOf(rid); }, QStringLiteral("the lock")),
            qPrintable(journey.why()));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }

    // A new field entry shows "--" for its empty texts: what is typed there takes the mark's place and is saved as
    // typed.
    void newFieldEntryKeepsWhatIsTyped()
    {
        const QString rid = QStringLiteral("#34:20");
        Journey journey;
        QVERIFY2(demoEditsTarieven(journey), qPrintable(journey.why()));
        // Each entry has a widget with the same object name, so all of them are collected. Hidden
        // ones are left out, so the count equals the entries the user can see. The last in the
        // list is taken for the newest entry.
        const auto columns = [&] {
            QList<QLineEdit*> lines;
            for (QWidget* field : journey.window().findChildren<QWidget*>(QStringLiteral("field_column"))) {
                auto* line = field->isVisible() ? field->findChild<QLineEdit*>() : nullptr;
                if (line && line->isVisible())
                    lines << line;
            }
            return lines;
        };
        // The two existing entries have to be there before the button is pressed. Only then does a
        // count of three mean that the click added one.
        QVERIFY2(journey.waitFor([&] { return columns().size() == 2; }, QStringLiteral("the two entries")),
            qPrintable(journey.why()));
        QWidget* add = journey.window().findChild<QWidget*>(QStringLiteral("addFieldButton"));
        // The button may lie below the visible part of the form, where a click would not reach it.
        // scrollTo also answers false for null, so a button that isn't found fails here, before
        // the click.
        QVERIFY2(scrollTo(add), qPrintable(describe(add)));
        QVERIFY2(journey.click(add), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return columns().size() == 3; }, QStringLiteral("the new entry")),
            qPrintable(journey.why()));
        QLineEdit* added = columns().last();
        QVERIFY2(scrollTo(added), qPrintable(describe(added)));
        QVERIFY2(journey.click(added), qPrintable(journey.why()));
        journey.type(QStringLiteral("E"));
        // Exact equality shows that the mark has gone: had it stayed, the field would now hold "E"
        // together with the dashes.
        QCOMPARE(added->text(), QStringLiteral("E"));
        // The field the column goes to, by the keyboard from the column.
        journey.press(Qt::Key_Tab);
        journey.type(QStringLiteral("prijs"));
        QVERIFY2(journey.saveAndClose("ZVImportDefinitionRecordEditorSlideout", 30000),
            qPrintable(journey.why() + QStringLiteral("\npopups: ") + journey.shownPopups().join(u'|')));

        const std::optional<JsonObjectV2> stored = journey.server().records().record(rid);
        QVERIFY(stored);
        const QList<JsonObjectV2> fields = JsonObjectV2::fromJsonString(stored->getString(QStringLiteral("value")))
                                               .getObjects(QStringLiteral("fields"));
        QCOMPARE(fields.size(), 3);
        // The new entry is expected at the end of the stored list, after the two that were there.
        // The column and the field name must both sit in this same entry, which shows that the Tab
        // stayed within it.
        QCOMPARE(fields.last().getString(QStringLiteral("column")), QStringLiteral("E"));
        QCOMPARE(fields.last().getString(QStringLiteral("fieldname")), QStringLiteral("prijs"));
    }

    // The JSON import, open while the language is switched from the app bar's flag, speaks the new one throughout.
    void jsonImportFollowsTheLanguage()
    {
        Journey journey({ .locale = QStringLiteral("nl_NL") });
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")), qPrintable(journey.why()));
        QVERIFY2(journey.openApplication(QStringLiteral("Beheer"), QStringLiteral("JSON importeren")),
            qPrintable(journey.why()));
        const QStringList dutch { QStringLiteral("Grootte"), QStringLiteral("Bestemming"),
            QStringLiteral("Resultaat") };
        const QStringList english { QStringLiteral("Size"), QStringLiteral("Target"), QStringLiteral("Result") };
        // Each label must be a whole line of the form's text, while the size limit need only begin
        // a line, as the size itself follows it. A missing or hidden form gives no lines and so
        // counts as not shown.
        const auto shownIn = [&](const QStringList& labels, const QString& limit) {
            QWidget* form = journey.window().findChild<QWidget*>(QStringLiteral("jsonImportForm"));
            const QStringList lines
                = form && form->isVisible() ? journey.visibleText(form).split(u'\n') : QStringList();
            return std::all_of(
                       labels.cbegin(), labels.cend(), [&](const QString& label) { return lines.contains(label); })
                && std::any_of(
                    lines.cbegin(), lines.cend(), [&](const QString& line) { return line.startsWith(limit); });
        };
        // The form is first seen in Dutch, so the English seen later is the result of the switch
        // and not the language it opened in.
        QVERIFY2(journey.waitFor([&] { return shownIn(dutch, QStringLiteral("Maximale bestandsgrootte")); },
                     QStringLiteral("the form in Dutch")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(QStringLiteral("localePicker")), qPrintable(journey.why()));
        // One step down from Dutch is expected to reach English, and Return chooses it. Another
        // order of languages in the picker would need other keys here.
        journey.press(Qt::Key_Down);
        journey.press(Qt::Key_Return);
        QVERIFY2(journey.waitFor([&] { return shownIn(english, QStringLiteral("Maximum upload size")); },
                     QStringLiteral("the form in English")),
            qPrintable(journey.why()));
    }

    // Another customer's record changed by the maker's administrator, twice in a row: the list shows what was saved,
    // and the second save starts from it instead of meeting the first as a change made meanwhile.
    void changeAnotherCustomerTwice()
    {
        const QString rid = QStringLiteral("#21:4");
        Journey journey;
        QVERIFY2(demoInCustomers(journey), qPrintable(journey.why()));
        // The two prefixes differ, so a list or record that stayed at the first save can't pass
        // for the second.
        for (const QString& prefix : { QStringLiteral("PMX"), QStringLiteral("PMY") }) {
            QVERIFY2(journey.editRecord(QStringLiteral("Pellmark"), rid, "ZVCustomerRecordEditorSlideout"),
                qPrintable(journey.why()));
            QVERIFY2(typeInto(journey, QStringLiteral("field_orderPrefix"), prefix), qPrintable(journey.why()));
            QVERIFY2(journey.saveAndClose("ZVCustomerRecordEditorSlideout", 30000),
                qPrintable(journey.why() + QStringLiteral("\npopups: ") + journey.shownPopups().join(u'|')));
            QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
            const std::optional<JsonObjectV2> stored = journey.server().records().record(rid);
            QVERIFY(stored);
            // On the second round this also shows that the save went through: had it been refused
            // because of the first change, PMX would still be stored.
            QCOMPARE(stored->getString(QStringLiteral("orderPrefix")), prefix);
            // contains() on the row asks for a cell equal to the prefix, not for a cell that has
            // it somewhere inside.
            QVERIFY2(journey.waitFor([&] { return journey.listRow(QStringLiteral("Pellmark")).contains(prefix); },
                         QStringLiteral("the list to show ") + prefix),
                qPrintable(journey.why() + QStringLiteral("\nrow: ")
                    + journey.listRow(QStringLiteral("Pellmark")).join(u'|')));
            // The next round opens this same record, so its lock has to be gone before the loop
            // goes on.
            QVERIFY2(
                journey.waitFor([&] { return !journey.server().records().lockOf(rid); }, QStringLiteral("the lock")),
                qPrintable(journey.why()));
        }
    }

    // Escape on the report of a field found wrong closes the report, not the editor below it: what was typed stays
    // and can still be saved.
    void escapeOnTheReportKeepsTheEdit_data()
    {
        // The column holds the object name of the button that brings up the report, because both
        // ways of meeting it have to keep the edit.
        QTest::addColumn<QString>("press");
        QTest::newRow("Validate") << QStringLiteral("validateButton");
        QTest::newRow("Save") << QStringLiteral("saveButton");
    }

    void escapeOnTheReportKeepsTheEdit()
    {
        QFETCH(QString, press);
        const QString rid = QStringLiteral("#21:4");
        Journey journey;
        QVERIFY2(demoInCustomers(journey), qPrintable(journey.why()));
        QVERIFY2(journey.editRecord(QStringLiteral("Pellmark"), rid, "ZVCustomerRecordEditorSlideout"),
            qPrintable(journey.why()));
        QVERIFY2(
            typeInto(journey, QStringLiteral("field_orderPrefix"), QStringLiteral("PMZ")), qPrintable(journey.why()));
        // The prefix above is valid and the emptied name is not. The report thus comes from one
        // field, while the other carries the edit that must survive.
        QVERIFY2(typeInto(journey, QStringLiteral("field_name"), QString()), qPrintable(journey.why()));
        QVERIFY2(journey.click(press), qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return !journey.popups().isEmpty(); }, QStringLiteral("the report")),
            qPrintable(journey.why()));
        journey.press(Qt::Key_Escape);
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the report to close")),
            qPrintable(journey.why() + QStringLiteral("\npopups: ") + journey.popupTexts().join(u'|')));
        // The report having closed is only half of it. An Escape that also closed the editor would
        // leave no popups either, so the editor is asked for separately.
        QVERIFY2(journey.editorOn("ZVCustomerRecordEditorSlideout"), qPrintable(journey.visibleText()));

        // The name is filled in again so that Save is no longer stopped by the empty field. The
        // prefix is not typed a second time, so PMZ in the record can only be the text from before
        // the report.
        QVERIFY2(
            typeInto(journey, QStringLiteral("field_name"), QStringLiteral("Pellmark")), qPrintable(journey.why()));
        QVERIFY2(journey.saveAndClose("ZVCustomerRecordEditorSlideout", 30000),
            qPrintable(journey.why() + QStringLiteral("\npopups: ") + journey.shownPopups().join(u'|')));
        const std::optional<JsonObjectV2> stored = journey.server().records().record(rid);
        QVERIFY(stored);
        QCOMPARE(stored->getString(QStringLiteral("orderPrefix")), QStringLiteral("PMZ"));
    }

    // The new customer's defaults, found as the administrator finds them: the customer chosen in the app bar, then
    // its user groups and its metadata definitions in their lists.
    void makeCustomerAndFindItsGroupsAndDefinitions()
    {
        const QString name = QStringLiteral("Brantsma");
        Journey journey;
        QVERIFY2(demoInCustomers(journey), qPrintable(journey.why()));
        QVERIFY2(journey.runOperation(QStringLiteral("Add")), qPrintable(journey.why()));
        QVERIFY2(typeInto(journey, QStringLiteral("field_name"), name), qPrintable(journey.why()));
        QVERIFY2(
            typeInto(journey, QStringLiteral("field_orderPrefix"), QStringLiteral("BRA")), qPrintable(journey.why()));
        QVERIFY2(journey.saveAndClose("ZVCustomerRecordEditorSlideout", 30000), qPrintable(journey.why()));

        // The id is assigned when the record is stored, so the new customer is found by name and
        // its id is then read from "@rid" for matching its groups and definitions.
        const std::optional<JsonObjectV2> customer = journey.server().records().first(QStringLiteral("Customer"),
            [&](const JsonObjectV2& record) { return record.getString(QStringLiteral("name")) == name; });
        QVERIFY(customer);
        QCOMPARE(customer->getString(QStringLiteral("orderPrefix")), QStringLiteral("BRA"));
        const QString id = customer->getString(QStringLiteral("@rid"));
        // Records belong to a customer through the id in their "customer" field. The names are
        // sorted so that the comparisons below don't depend on the order in which the records are
        // kept.
        const auto ofCustomer = [&](const QString& klass) {
            QStringList names;
            for (const JsonObjectV2& record : journey.server().records().records(
                     klass, [&](const JsonObjectV2& r) { return r.getString(QStringLiteral("customer")) == id; }))
                names << record.getString(QStringLiteral("name"));
            names.sort();
            return names;
        };
        const QStringList groups = ofCustomer(QStringLiteral("UserGroup"));
        // The list is written in the order sort() gives, by character code with capitals before
        // small letters: "DNA Viewer" comes before "Developers" because N precedes e. A name added
        // here has to go in its sorted place.
        QCOMPARE(groups,
            QStringList({ QStringLiteral("Administrators"), QStringLiteral("Beeldbank-gebruiker"),
                QStringLiteral("DNA Invoer"), QStringLiteral("DNA Viewer"), QStringLiteral("Developers"),
                QStringLiteral("Managers"), QStringLiteral("Shop-gebruiker") }));
        const QStringList definitions = ofCustomer(QStringLiteral("MetadataDefinition"));
        // Only two names are spelled out as samples. The complete list is used at the end, where
        // the pages on the screen have to match it.
        QVERIFY2(definitions.contains(QStringLiteral("orderPrefix"))
                && definitions.contains(QStringLiteral("customer_logo")),
            qPrintable(definitions.join(u',')));
        QVERIFY2(journey.waitFor(
                     [&] { return !journey.listRow(name).isEmpty(); }, QStringLiteral("the new customer in the list")),
            qPrintable(journey.why()));

        QVERIFY2(journey.switchCustomer(name), qPrintable(journey.why()));
        // The rows hold other columns too, so only cells equal to a known group or definition name
        // are kept. They are sorted like the expected lists but not stripped of doubles, so a
        // group listed twice makes the comparison fail.
        const auto listed = [&] {
            QStringList names;
            for (const QStringList& row : journey.listRows()) {
                for (const QString& cell : row) {
                    if (groups.contains(cell) || definitions.contains(cell))
                        names << cell;
                }
            }
            names.sort();
            return names;
        };
        QVERIFY2(journey.openApplication(QStringLiteral("Management"), QStringLiteral("User-groups")),
            qPrintable(journey.why()));
        QVERIFY2(journey.waitFor([&] { return listed() == groups; }, QStringLiteral("the customer's seven groups")),
            qPrintable(journey.why() + QStringLiteral("\nlisted: ") + listed().join(u',')));
        QVERIFY2(journey.openApplication(QStringLiteral("Management"), QStringLiteral("Metadata-definitions")),
            qPrintable(journey.why()));
        // More than a page: the first page, then the second.
        QStringList firstPage;
        // The first page is copied before the pager is used, because listed() reads only the rows
        // now in the list.
        QVERIFY2(journey.waitFor(
                     [&] {
                         firstPage = listed();
                         return !firstPage.isEmpty();
                     },
                     QStringLiteral("the first page of definitions")),
            qPrintable(journey.why()));
        // The pager offers the second page once the list has counted its rows.
        QWidget* second = nullptr;
        QVERIFY2(journey.waitFor(
                     [&] {
                         // A button that exists may still be disabled, and clicking it then would
                         // do nothing. Both its presence and its being enabled are therefore
                         // waited for.
                         second = journey.inApplication(QStringLiteral("page_1"));
                         return second && second->isEnabled();
                     },
                     QStringLiteral("the second page to be offered")),
            qPrintable(journey.why()));
        QVERIFY2(journey.click(second), qPrintable(journey.why()));
        // Until the second page has loaded, listed() still returns the first, so the doubles are
        // removed. With first page a, b and second page c, this gives a, b at first and a, b, c
        // once the page has changed. The wait can only succeed if all the definitions fit on these
        // two pages.
        const auto bothPages = [&] {
            QStringList names = firstPage + listed();
            names.removeDuplicates();
            names.sort();
            return names;
        };
        QVERIFY2(
            journey.waitFor([&] { return bothPages() == definitions; }, QStringLiteral("the customer's definitions")),
            qPrintable(journey.why() + QStringLiteral("\nlisted: ") + bothPages().join(u',')));
        QVERIFY2(journey.shownPopups().isEmpty(), qPrintable(journey.shownPopups().join(u'|')));
    }
};

// The macro supplies main(), creates the application object and runs the test slots. The moc file
// is included below because the Q_OBJECT class is declared in a source file and not in a header.
QTEST_MAIN(TstJourneyAdministration)
#include "tst_journey_administration.moc"
