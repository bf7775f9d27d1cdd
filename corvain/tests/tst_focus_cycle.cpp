#include "widgets/focus_cycle.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

class TstFocusCycle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Tab steps from the window's own focus widget also while the window is not the active one, as at the start
    // before the user has clicked: the keys still reach it.
    void stepsFromTheFocusOfAWindowNotActive_data()
    {
        QTest::addColumn<bool>("active");
        QTest::newRow("active") << true;
        QTest::newRow("not active") << false;
    }
    void stepsFromTheFocusOfAWindowNotActive()
    {
        QFETCH(bool, active);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        auto* name = new QLineEdit;
        auto* password = new QLineEdit;
        auto* last = new QLineEdit;
        column->addWidget(name);
        column->addWidget(password);
        column->addWidget(last);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        name->setFocus(Qt::OtherFocusReason);
        QTRY_VERIFY(name->hasFocus());
        if (!active)
            QApplication::setActiveWindow(nullptr);
        QCOMPARE(QApplication::focusWidget() == nullptr, !active);
        FocusCycle::step(FocusCycle::stopsIn(&window), true);
        QCOMPARE(window.focusWidget(), static_cast<QWidget*>(password));
    }
};

QTEST_MAIN(TstFocusCycle)
#include "tst_focus_cycle.moc"
