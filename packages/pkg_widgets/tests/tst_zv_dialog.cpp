/*
 * Checks ZVDialog as its user meets it: its size, its footer, the busy state that blocks input,
 * where the keyboard focus goes, the Escape key and the bar colours. Two helpers build a dialog of
 * 640 by 480 from a header, a body and a footer, and hand it to the caller, who owns it. The focus
 * tests play a list of steps from their data table, so that the same checks cover each order in
 * which an owner may act. The active theme is shared by all tests, which is why init() sets it
 * again before each one.
 */
#include "pkg_widgets/dialog/zv_dialog.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <pkg_themes/extensions/zv_theme_extensions.h>
#include <pkg_themes/qt/zv_active_theme.h>
#include <pkg_themes/themes/theme_default.h>

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// Counts the Escape keys that reach it.
class KeyWatcher : public QWidget
{
public:
    // Stays 0 as long as the dialog inside handles the key itself.
    int escapes = 0;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        // The event is left accepted, as it arrives, so a key that gets this far ends here.
        if (event->key() == Qt::Key_Escape)
            ++escapes;
    }
};

class TstZVDialog : public QObject
{
    Q_OBJECT

    ZVDialog* makeDialog(QPushButton*& button, bool withFooter = true)
    {
        // Made even when there is to be no footer. In that case nothing takes the button over, and
        // the caller has to delete it.
        button = new QPushButton(QStringLiteral("OK"));
        return new ZVDialog(640, 480,
            { .header = new ZVDialogHeader([] { return QStringLiteral("Titel"); }),
                .body = new ZVDialogBody({ new QLabel(QStringLiteral("Inhoud")) }),
                .footer = withFooter ? new ZVDialogFooter({ button }) : nullptr });
    }

    // A frame with the field in its body and the button in its footer.
    static ZVDialog* withFieldAndButton(QWidget* field, QWidget* button)
    {
        // Both widgets go to the dialog's parts; the caller keeps only the dialog and puts it in a
        // unique_ptr.
        return new ZVDialog(640, 480,
            { .header = new ZVDialogHeader([] { return QStringLiteral("Titel"); }),
                .body = new ZVDialogBody({ field }),
                .footer = new ZVDialogFooter({ button }) });
    }

private Q_SLOTS:
    // QTest calls this before each test function and each data row. It undoes the theme that
    // barColoursComeFromTheDialogExtension leaves behind.
    void init() { ZVActiveTheme::instance().setTheme(ThemeDefault::instance().light()); }

    void frameIsTwentyTwoHigherThanTheContent()
    {
        QPushButton* button = nullptr;
        std::unique_ptr<ZVDialog> dialog(makeDialog(button, false));
        // There is no footer to own this button, so it is deleted by hand.
        delete button;
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        // The height given to the constructor is that of the content: 480 + 22 = 502. The width is
        // taken as it is.
        QCOMPARE(dialog->size(), QSize(640, 502));
        // Without a footer the body still takes everything below the header.
        auto* body = dialog->findChild<ZVDialogBody*>();
        // The header takes 72, which leaves 430 for the body; a gap kept for the absent footer
        // would make it less.
        QCOMPARE(body->height(), 502 - 72);
    }

    // The bar grows with a button that a style makes taller than its padding leaves room for; a plain one keeps the
    // bar's height. The button is never cut.
    void footerHoldsItsTallestButton_data()
    {
        QTest::addColumn<QString>("style");
        QTest::addColumn<bool>("grows");
        QTest::newRow("plain") << QString() << false;
        // The padding puts 24 above and 24 below the text, so 48 are gone before the text itself
        // has its line.
        QTest::newRow("padded by its style") << QStringLiteral("QPushButton { padding: 24px 12px; }") << true;
    }

    void footerHoldsItsTallestButton()
    {
        QFETCH(QString, style);
        QFETCH(bool, grows);
        auto* button = new QPushButton(QStringLiteral("Annuleren"));
        button->setStyleSheet(style);
        ZVDialogFooter footer({ button });
        // Only the width is chosen here. The height is passed back unchanged, so that what is
        // measured below comes from the footer itself.
        footer.resize(400, footer.height());
        footer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&footer));
        // 72 is the plain height of the bar; the comparison fails both when it does not grow for
        // the padded button and when it grows for the plain one.
        QCOMPARE(footer.height() > 72, grows);
        QVERIFY(button->height() >= button->sizeHint().height());
        // The button may be nested deeper than one level, so its place is mapped to the footer
        // before the two are compared.
        const QRect placed(button->mapTo(&footer, QPoint(0, 0)), button->size());
        QVERIFY2(footer.rect().contains(placed), qPrintable(QStringLiteral("%1 in %2").arg(placed.bottom()).arg(footer.height())));
    }

    // A busy dialog must refuse the mouse and the keys, and take them again afterwards.
    void busyDialogTakesNoInput()
    {
        QPushButton* button = nullptr;
        std::unique_ptr<ZVDialog> dialog(makeDialog(button));
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));

        // A click before the busy state shows that the button works; without it the unchanged
        // count further down would prove nothing.
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 1);

        // The button has the focus when the busy state starts, the case in which a key could still
        // reach it.
        button->setFocus();
        dialog->setBusy(true);
        QVERIFY(dialog->progressIndicator());
        QVERIFY(dialog->progressIndicator()->isVisible());
        // The dimming is an effect on the parent of the header, which is found through the header.
        // The cast gives null when there is no effect or one of another kind.
        auto* dimmed = qobject_cast<QGraphicsOpacityEffect*>(
            dialog->findChild<ZVDialogHeader*>()->parentWidget()->graphicsEffect());
        QVERIFY(dimmed);
        QCOMPARE(dimmed->opacity(), 0.8);

        // Input comes by several ways: a click on the dialog at the button's place, a click sent
        // straight to the button, which passes over whatever lies on top of it, and the keys Space
        // and Tab. None of them may raise the count.
        QTest::mouseClick(dialog.get(), Qt::LeftButton, {}, button->mapTo(dialog.get(), button->rect().center()));
        QTest::mouseClick(button, Qt::LeftButton);
        QTest::keyClick(button, Qt::Key_Space);
        QTest::keyClick(dialog.get(), Qt::Key_Tab);
        QCOMPARE(clicks, 1);

        dialog->setBusy(false);
        // The indicator exists only during the busy state; afterwards the pointer is null again
        // and not merely that of a hidden widget.
        QVERIFY(!dialog->progressIndicator());
        QTest::mouseClick(button, Qt::LeftButton);
        QCOMPARE(clicks, 2);
    }

    // The keys go back to the button that had them when the busy state ends, whether its owner enables it before or
    // after ending that state; one that stays off hands them to the first control, so that they never stay on the
    // hidden overlay.
    void keysGoBackOnceTheButtonTakesThem_data()
    {
        // The steps, separated by commas, are carried out after the dialog has become busy and the
        // button has been disabled.
        QTest::addColumn<QString>("order");
        QTest::addColumn<bool>("onButton");
        QTest::newRow("enabled, then done") << "enable,idle" << true;
        QTest::newRow("done, then enabled") << "idle,enable" << true;
        // The second busy state starts while the button is still off, so the dialog has to
        // remember across both that the keys belong to the button.
        QTest::newRow("done, busy again, enabled, done") << "idle,busy,enable,idle" << true;
        QTest::newRow("done, left off") << "idle" << false;
    }
    void keysGoBackOnceTheButtonTakesThem()
    {
        QFETCH(QString, order);
        QFETCH(bool, onButton);
        auto* field = new QLineEdit;
        auto* button = new QPushButton(QStringLiteral("Opslaan"));
        std::unique_ptr<ZVDialog> frame(withFieldAndButton(field, button));
        ZVDialog& dialog = *frame;
        int clicks = 0;
        connect(button, &QPushButton::clicked, this, [&clicks] { ++clicks; });
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        // The order counts: the button must have the focus when the dialog becomes busy, and it is
        // disabled only after that.
        button->setFocus();
        dialog.setBusy(true);
        button->setEnabled(false);
        // "enable" acts on the button; each other step sets the busy state, true for "busy" and
        // false for "idle".
        for (const QString& step : order.split(u',')) {
            if (step == QLatin1String("enable"))
                button->setEnabled(true);
            else
                dialog.setBusy(step == QLatin1String("busy"));
        }
        // The two branches point to different classes, so one is cast to the common base for the
        // conditional to have a type.
        QWidget* expected = onButton ? static_cast<QWidget*>(button) : field;
        // Asks which widget of this dialog has the focus, and waits for it, since the keys may be
        // handed back only once events are handled.
        QTRY_COMPARE(dialog.focusWidget(), expected);
        // A real key proves more than the focus pointer: Space clicks the button, and A types a
        // small "a" in the field.
        QTest::keyClick(dialog.focusWidget(), onButton ? Qt::Key_Space : Qt::Key_A);
        QCOMPARE(clicks, onButton ? 1 : 0);
        QCOMPARE(field->text(), onButton ? QString() : QStringLiteral("a"));
    }

    // A button its owner turns off before the busy state lends the keys away; they come back to the button when the
    // work is done, whichever of the two its owner does first.
    void keysLentByAButtonComeBackToIt_data()
    {
        QTest::addColumn<QString>("order");
        QTest::newRow("enabled, then done") << "enable,idle";
        QTest::newRow("done, then enabled") << "idle,enable";
    }
    void keysLentByAButtonComeBackToIt()
    {
        QFETCH(QString, order);
        // The field gives the keys somewhere to go when the button is switched off.
        auto* field = new QLineEdit;
        int pressed = 0;
        auto* button = new ZVIconButton(ZVIcons::save, [&pressed] { ++pressed; });
        std::unique_ptr<ZVDialog> frame(withFieldAndButton(field, button));
        ZVDialog& dialog = *frame;
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        button->setFocus();
        // Here the button is switched off before the busy state, so the focus has already left it
        // when setBusy(true) comes. The check that follows makes sure of that starting point.
        button->setDisabledState(true);
        QVERIFY(dialog.focusWidget() != button);
        dialog.setBusy(true);
        // The rows hold only "enable" and "idle", so each step that is not the first is the end of
        // the busy state.
        for (const QString& step : order.split(u','))
            step == QLatin1String("enable") ? button->setDisabledState(false) : dialog.setBusy(false);
        QTRY_COMPARE(dialog.focusWidget(), static_cast<QWidget*>(button));
        QTest::keyClick(dialog.focusWidget(), Qt::Key_Space);
        QCOMPARE(pressed, 1);
    }

    void escapeTakesTheEscapeButton_data()
    {
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("clicks");
        QTest::newRow("idle") << "idle" << 1;
        // A busy dialog neither clicks the button nor passes the key on.
        QTest::newRow("busy") << "busy" << 0;
        QTest::newRow("button disabled") << "disabled" << 0;
        QTest::newRow("button hidden") << "hidden" << 0;
        QTest::newRow("no escape button") << "none" << 0;
    }

    // Escape from a field of the dialog clicks its way out, where a click on that button would count; else the key
    // goes on to the dialog's parent.
    void escapeTakesTheEscapeButton()
    {
        QFETCH(QString, state);
        QFETCH(int, clicks);
        // The dialog is created with this widget as its parent and is deleted with it, so no
        // unique_ptr holds it.
        KeyWatcher parent;
        auto* field = new QLineEdit;
        auto* cancel = new QPushButton(QStringLiteral("Annuleren"));
        auto* dialog = new ZVDialog(640, 480,
            { .header = new ZVDialogHeader([] { return QStringLiteral("Titel"); }),
                .body = new ZVDialogBody({ field }),
                .footer = new ZVDialogFooter({ cancel }) },
            &parent);
        if (state != QLatin1String("none"))
            dialog->setEscapeButton(cancel);
        int clicked = 0;
        connect(cancel, &QPushButton::clicked, this, [&clicked] { ++clicked; });
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        // The focus is in the field and not on the button, so disabling or hiding the button does
        // not itself move the keys.
        field->setFocus();
        if (state == QLatin1String("disabled"))
            cancel->setEnabled(false);
        if (state == QLatin1String("hidden"))
            cancel->hide();
        if (state == QLatin1String("busy"))
            dialog->setBusy(true);
        // Sent to whichever widget has the focus by then, as the busy state may have taken it from
        // the field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QCOMPARE(clicked, clicks);
        // When idle the button uses the key up, and when busy the dialog keeps it, so the parent
        // counts 0. With the button disabled, hidden or never set, the key reaches the parent
        // once.
        QCOMPARE(parent.escapes, state == QLatin1String("idle") || state == QLatin1String("busy") ? 0 : 1);
    }

    void ownIndicatorReplacesTheRing()
    {
        QPushButton* button = nullptr;
        std::unique_ptr<ZVDialog> dialog(makeDialog(button));
        auto* own = new QLabel(QStringLiteral("bezig"));
        dialog->setBusy(true, own);
        // Compared by pointer: the widget that was passed in has to be the indicator itself.
        QCOMPARE(dialog->progressIndicator(), own);
    }

    // Without the extension the bars fall back on colours of the general theme; with it they take
    // the extension's own. The bars are built once and have to follow both changes of theme.
    void barColoursComeFromTheDialogExtension()
    {
        QPushButton* button = nullptr;
        std::unique_ptr<ZVDialog> dialog(makeDialog(button));
        auto* header = dialog->findChild<ZVDialogHeader*>();
        auto* footer = dialog->findChild<ZVDialogFooter*>();
        auto* body = dialog->findChild<ZVDialogBody*>();
        // A copy, so that taking out the extension does not alter the list of the shared default
        // theme.
        ZVToolkitTheme theme = ThemeDefault::instance().light();
        // remove_if moves the entries to keep to the front and erase cuts off the rest. typeid
        // looks at the object behind the pointer and matches this exact type.
        theme.extensions.erase(std::remove_if(theme.extensions.begin(), theme.extensions.end(),
                                   [](const auto& e) { return typeid(*e) == typeid(ZVDialogThemeExtension); }),
            theme.extensions.end());
        ZVActiveTheme::instance().setTheme(theme);
        QCOMPARE(header->backgroundColor(), theme.colorScheme.secondary);
        QCOMPARE(footer->backgroundColor(), theme.primaryColor);
        QCOMPARE(body->backgroundColor(), ZVDialog::dialogBackground(theme));

        auto extension = std::make_shared<ZVDialogThemeExtension>();
        extension->headerBackground = QColor(0xFF112233);
        extension->footerBackground = QColor(0xFF445566);
        extension->bodyBackground = QColor(0xFF778899);
        extension->headerForeground = QColor(0xFFAABBCC);
        theme.extensions.push_back(extension);
        // The extension was added to the local theme, so that theme is set again for the bars to
        // pick it up.
        ZVActiveTheme::instance().setTheme(theme);
        QCOMPARE(header->backgroundColor(), QColor(0xFF112233));
        // The foreground goes into the palette as WindowText, the role a QLabel draws its text
        // with.
        QCOMPARE(header->palette().color(QPalette::WindowText), QColor(0xFFAABBCC));
        QCOMPARE(footer->backgroundColor(), QColor(0xFF445566));
        QCOMPARE(body->backgroundColor(), QColor(0xFF778899));
    }
};

QTEST_MAIN(TstZVDialog)
#include "tst_zv_dialog.moc"
