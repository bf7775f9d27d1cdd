#include "pkg_widgets/misc/focus_cycle.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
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

    // The stops of a small screen: a field above a scroll area, a Save button below it. The window and the panels
    // over it all walk it so; a scroll area takes the keys only where nothing inside it can.
    void stopsInScreenOrder_data()
    {
        QTest::addColumn<QString>("inside");
        QTest::addColumn<bool>("saveMadeFirst");
        QTest::addColumn<QStringList>("stops");
        QTest::newRow("fields in the area")
            << QStringLiteral("fields") << false << QStringList { u"name"_qs, u"street"_qs, u"town"_qs, u"save"_qs };
        QTest::newRow("a text in the area")
            << QStringLiteral("text") << false << QStringList { u"name"_qs, u"area"_qs, u"save"_qs };
        // Made before the form above it, as a footer is while the panel's content comes later.
        QTest::newRow("Save made first") << QStringLiteral("fields") << true
                                         << QStringList { u"name"_qs, u"street"_qs, u"town"_qs, u"save"_qs };
    }
    void stopsInScreenOrder()
    {
        QFETCH(QString, inside);
        QFETCH(bool, saveMadeFirst);
        QFETCH(QStringList, stops);
        QWidget window;
        auto* column = new QVBoxLayout(&window);
        QPushButton* save = saveMadeFirst ? new QPushButton(u"Save"_qs, &window) : nullptr;
        auto* name = new QLineEdit;
        name->setObjectName(u"name"_qs);
        column->addWidget(name);
        auto* content = new QWidget;
        auto* rows = new QVBoxLayout(content);
        if (inside == u"fields") {
            for (const QString& field : { u"street"_qs, u"town"_qs }) {
                auto* edit = new QLineEdit;
                edit->setObjectName(field);
                rows->addWidget(edit);
            }
        } else {
            rows->addWidget(new QLabel(u"line\n"_qs.repeated(60)));
        }
        auto* area = new QScrollArea;
        area->setObjectName(u"area"_qs);
        area->setWidgetResizable(true);
        area->setWidget(content);
        area->setFixedHeight(120);
        column->addWidget(area);
        if (!save)
            save = new QPushButton(u"Save"_qs);
        save->setObjectName(u"save"_qs);
        column->addWidget(save);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStringList names;
        for (const QWidget* stop : FocusCycle::stopsIn(&window))
            names << stop->objectName();
        QCOMPARE(names, stops);
    }
};

QTEST_MAIN(TstFocusCycle)
#include "tst_focus_cycle.moc"
