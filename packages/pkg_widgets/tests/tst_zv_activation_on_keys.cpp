#include "pkg_widgets/misc/zv_activation_on_keys.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

#include <memory>

class TstZVActivationOnKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // A key that reaches a window while no window of the program is active makes that one the active one before it
    // is handled, so that Tab moves a focus that shows; a key the program sends itself, a key to a popup and a key
    // while another window is active leave the activation as it is.
    void theUsersKeyActivatesTheWindow_data()
    {
        QTest::addColumn<Qt::WindowType>("type");
        QTest::addColumn<bool>("otherActive");
        QTest::addColumn<bool>("sentByProgram");
        QTest::addColumn<bool>("activates");
        QTest::newRow("no window active") << Qt::Window << false << false << true;
        QTest::newRow("a dialog, no window active") << Qt::Dialog << false << false << true;
        QTest::newRow("another window active") << Qt::Window << true << false << false;
        QTest::newRow("sent by the program") << Qt::Window << false << true << false;
        QTest::newRow("a popup") << Qt::Popup << false << false << false;
    }
    void theUsersKeyActivatesTheWindow()
    {
        QFETCH(Qt::WindowType, type);
        QFETCH(bool, otherActive);
        QFETCH(bool, sentByProgram);
        QFETCH(bool, activates);
        QObject owner;
        new ZVActivationOnKeys(&owner);
        QWidget window(nullptr, type);
        auto* column = new QVBoxLayout(&window);
        auto* name = new QLineEdit;
        auto* password = new QLineEdit;
        column->addWidget(name);
        column->addWidget(password);
        name->setFocus(Qt::OtherFocusReason);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QWidget other;
        if (otherActive) {
            other.show();
            other.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&other));
        } else {
            // The offscreen platform activates a window as it shows; on a display without a window manager nothing
            // does. A window of no widget's activated and gone leaves none active.
            auto passing = std::make_unique<QWindow>();
            passing->show();
            QVERIFY(QTest::qWaitForWindowActive(passing.get()));
            passing.reset();
            QTRY_VERIFY(!QGuiApplication::focusWindow() && !QApplication::activeWindow());
        }
        QWidget* const active = QApplication::activeWindow();

        if (sentByProgram) {
            QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
            QCoreApplication::sendEvent(name, &tab);
        } else {
            QTest::keyClick(name, Qt::Key_Tab);
        }
        if (activates) {
            // At once, for this key: Tab moved a focus that the user sees.
            QCOMPARE(QApplication::activeWindow(), &window);
            QVERIFY(password->hasFocus());
            QTRY_COMPARE(QGuiApplication::focusWindow(), window.windowHandle());
        } else {
            QTest::qWait(0);
            QCOMPARE(QApplication::activeWindow(), active);
        }
    }
};

QTEST_MAIN(TstZVActivationOnKeys)
#include "tst_zv_activation_on_keys.moc"
