// The keys kept through a form made anew: the field in the old one's place takes them with the old selection, and a
// field put away and placed again gets them back from the one Qt handed them to.
#include "pkg_core_vantle/extensions/focus_return.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTest>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {

const QString text = QStringLiteral("winkel-markt");

QWidget* makeField(const QString& kind, QWidget* parent)
{
    QWidget* field = nullptr;
    if (kind == u"line")
        field = new QLineEdit(text, parent);
    else if (kind == u"plain")
        field = new QPlainTextEdit(text, parent);
    else
        field = new QTextEdit(text, parent);
    field->setObjectName(QStringLiteral("name"));
    parent->layout()->addWidget(field);
    field->show();
    return field;
}

// A form in the window with a field before the one under test.
QWidget* makeForm(QWidget& window)
{
    auto* form = new QWidget(&window);
    form->setObjectName(QStringLiteral("form"));
    new QVBoxLayout(form);
    (new QVBoxLayout(&window))->addWidget(form);
    auto* before = new QLineEdit(form);
    before->setObjectName(QStringLiteral("before"));
    form->layout()->addWidget(before);
    return form;
}

bool showWithKeysOn(QWidget& window, QWidget* field)
{
    window.show();
    window.activateWindow();
    if (!QTest::qWaitForWindowActive(&window))
        return false;
    field->setFocus();
    return true;
}

void select(QWidget* field, int anchor, int position)
{
    if (auto* line = qobject_cast<QLineEdit*>(field)) {
        line->setCursorPosition(anchor);
        line->cursorForward(true, position - anchor);
        return;
    }
    auto* plain = qobject_cast<QPlainTextEdit*>(field);
    auto* rich = qobject_cast<QTextEdit*>(field);
    QTextCursor cursor = plain ? plain->textCursor() : rich->textCursor();
    cursor.setPosition(anchor);
    cursor.setPosition(position, QTextCursor::KeepAnchor);
    if (plain)
        plain->setTextCursor(cursor);
    else
        rich->setTextCursor(cursor);
}

// The selection as anchor and cursor position.
std::pair<int, int> selectionOf(const QWidget* field)
{
    if (const auto* line = qobject_cast<const QLineEdit*>(field)) {
        const int position = line->cursorPosition();
        if (!line->hasSelectedText())
            return { position, position };
        return { position == line->selectionStart() ? line->selectionEnd() : line->selectionStart(), position };
    }
    const auto* plain = qobject_cast<const QPlainTextEdit*>(field);
    const QTextCursor cursor = plain ? plain->textCursor() : qobject_cast<const QTextEdit*>(field)->textCursor();
    return { cursor.anchor(), cursor.position() };
}

void setText(QWidget* field, const QString& value)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->setText(value);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        plain->setPlainText(value);
    else
        qobject_cast<QTextEdit*>(field)->setPlainText(value);
}

} // namespace

class TstFocusReturn : public QObject
{
    Q_OBJECT

private slots:
    void keysAndSelectionGoOnInTheNewField_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<bool>("selectionKept");
        QTest::newRow("line, all selected") << "line" << 0 << int(text.size()) << text << true;
        QTest::newRow("line, selected backwards") << "line" << 9 << 2 << text << true;
        QTest::newRow("line, other text") << "line" << 0 << int(text.size()) << "winkel" << false;
        QTest::newRow("plain text, selected backwards") << "plain" << 9 << 2 << text << true;
        QTest::newRow("rich text, cursor only") << "rich" << 4 << 4 << text << true;
    }

    void keysAndSelectionGoOnInTheNewField()
    {
        QFETCH(QString, kind);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, newText);
        QFETCH(bool, selectionKept);
        QWidget window;
        QWidget* form = makeForm(window);
        QPointer<QWidget> field = makeField(kind, form);
        QVERIFY(showWithKeysOn(window, field));
        select(field, anchor, position);

        FocusReturn::keepThrough(field);
        delete field;
        QWidget* made = makeField(kind, form);
        setText(made, newText);
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == made; }));
        if (selectionKept)
            QCOMPARE(selectionOf(made), std::pair(anchor, position));
        else
            QCOMPARE(selectionOf(made), std::pair(int(newText.size()), int(newText.size())));
    }

    // Only the field's own window and what holds it are watched: a key typed and a click made in another window, and
    // a field of the same name shown there, neither end the watch nor take the keys; the user's key in the field or
    // click on its form does end it, and the keys then stay where Qt puts them.
    void onlyTheFieldsWindowEndsTheWatch_data()
    {
        QTest::addColumn<QString>("meanwhile");
        QTest::addColumn<bool>("keptThrough");
        QTest::newRow("a key in another window") << "key elsewhere" << true;
        QTest::newRow("a click in another window") << "click elsewhere" << true;
        QTest::newRow("a key in the field") << "key" << false;
        QTest::newRow("a click on the form") << "click" << false;
    }

    void onlyTheFieldsWindowEndsTheWatch()
    {
        QFETCH(QString, meanwhile);
        QFETCH(bool, keptThrough);
        QWidget elsewhere;
        new QVBoxLayout(&elsewhere);
        auto* label = new QLabel(QStringLiteral("Elders"), &elsewhere);
        elsewhere.layout()->addWidget(label);
        elsewhere.show();
        QVERIFY(QTest::qWaitForWindowExposed(&elsewhere));

        QWidget window;
        QWidget* form = makeForm(window);
        QPointer<QWidget> field = makeField(QStringLiteral("line"), form);
        QVERIFY(showWithKeysOn(window, field));

        FocusReturn::keepThrough(field);
        const auto press = [](QWidget* on) {
            QMouseEvent event(QEvent::MouseButtonPress, QPointF(2, 2), on->mapToGlobal(QPointF(2, 2)), Qt::LeftButton,
                Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(on, &event);
        };
        if (meanwhile == u"key elsewhere")
            QTest::keyClick(label, Qt::Key_A);
        else if (meanwhile == u"click elsewhere")
            press(label);
        else if (meanwhile == u"key")
            QTest::keyClick(field, Qt::Key_End);
        else
            press(form);
        makeField(QStringLiteral("line"), &elsewhere);
        // As the event loop does once the key or click has been handled: a watch that ended is gone.
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(QApplication::focusWidget(), field.data());

        delete field;
        QWidget* made = makeField(QStringLiteral("line"), form);
        if (keptThrough) {
            QTRY_COMPARE(QApplication::focusWidget(), made);
            return;
        }
        for (int i = 0; i < 40; ++i)
            QCoreApplication::processEvents();
        QVERIFY(QApplication::focusWidget() != made);
    }

    // A field taken out of its form and placed again: Qt gives the keys to the next widget as it goes.
    void aFieldPlacedAgainGetsTheKeysBack()
    {
        QWidget window;
        new QVBoxLayout(&window);
        auto* field = new QLineEdit(text, &window);
        auto* next = new QLineEdit(&window);
        window.layout()->addWidget(field);
        window.layout()->addWidget(next);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();
        field->selectAll();

        FocusReturn::keepThrough(field);
        field->hide();
        QCOMPARE(QApplication::focusWidget(), next);
        field->show();
        QVERIFY(QTest::qWaitFor([&] { return QApplication::focusWidget() == field; }));
        QCOMPARE(field->selectedText(), text);
    }

    // A click elsewhere ends the wait, also when the field goes in the same turn as the click, as a form drawn anew
    // by what the click chose makes it go: the field made in its place stays without the keys.
    void aClickElsewhereEndsTheWaitThoughTheFieldGoesAtOnce()
    {
        QWidget window;
        new QVBoxLayout(&window);
        QPointer<QLineEdit> field = new QLineEdit(text, &window);
        field->setObjectName(QStringLiteral("field"));
        auto* clicked = new QLineEdit(&window);
        window.layout()->addWidget(field);
        window.layout()->addWidget(clicked);
        window.show();
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        field->setFocus();

        FocusReturn::keepThrough(field);
        QTest::mouseClick(clicked, Qt::LeftButton);
        QCOMPARE(QApplication::focusWidget(), clicked);
        delete field;
        auto* made = new QLineEdit(text, &window);
        made->setObjectName(QStringLiteral("field"));
        window.layout()->addWidget(made);
        made->show();
        // The hand-on runs on the next turn of the event loop, as a zero timer.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(QApplication::focusWidget(), clicked);
    }
};

QTEST_MAIN(TstFocusReturn)
#include "tst_focus_return.moc"
