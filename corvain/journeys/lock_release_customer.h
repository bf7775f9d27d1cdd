#pragma once

// Another customer chosen in the app bar over an open editor, walked for each editor that a journey lists.
#include "lock_release.h"

#include <QTest>

#include <tuple>

namespace lockRelease {

// An editor walked through the switch: its kind, what it edits, the editor's panel opened by its header before the
// name shows (empty for none), and the name that the question gives it.
using SwitchedEditor = std::tuple<const char*, Edited, QString, QString>;

// For each editor, No, Yes and the editor left as it opened.
inline void customerSwitchRows(const QList<SwitchedEditor>& editors)
{
    QTest::addColumn<Edited>("edited");
    // The editor's panel opened by its header before the name shows; empty for none.
    QTest::addColumn<QString>("panel");
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("answer");
    for (const auto& [kind, edited, panel, named] : editors) {
        QTest::addRow("%s, No", kind) << edited << panel << named << QStringLiteral("no");
        QTest::addRow("%s, Yes", kind) << edited << panel << named << QStringLiteral("yes");
        QTest::addRow("%s, untouched", kind) << edited << panel << named << QString();
    }
}

// The maker's user edits a record of his own customer and chooses another customer in the app bar, which takes
// the whole desktop away. With unsaved changes he is asked first, as for a logout: No keeps the customer shown
// in the select, the edit and its lock; Yes gives the edit up, and the other customer's desktop comes with the
// lock given back. Nothing is stored either way. An editor left as it opened goes without a question.
inline void unsavedEditAskedBeforeCustomerSwitch()
{
    QFETCH(Edited, edited);
    QFETCH(QString, panel);
    QFETCH(QString, named);
    QFETCH(QString, answer);
    Journey journey;
    QVERIFY2(startEditing(journey, edited), qPrintable(said(journey)));
    const QString stored = journey.server().records().record(edited.rid)->toString();
    const QString typed = edited.name + QStringLiteral(" nieuw");
    const auto editorOpen = [&] { return journey.editorOn(edited.editor.toLatin1().constData()) != nullptr; };
    if (!answer.isEmpty()) {
        if (!panel.isEmpty()) {
            QVERIFY2(journey.clickOnTop(
                         [&]() -> QWidget* {
                             QWidget* editor = journey.editorOn(edited.editor.toLatin1().constData());
                             for (QWidget* header : editor ? editor->findChildren<QWidget*>() : QList<QWidget*>()) {
                                 if (header->objectName().startsWith(QLatin1String("header:")) && header->isVisible()
                                     && journey.visibleText(header).split(u'\n').value(0) == panel)
                                     return header;
                             }
                             return nullptr;
                         },
                         panel),
                qPrintable(said(journey)));
        }
        QVERIFY2(typeName(journey, edited, edited.name, typed), qPrintable(said(journey)));
    }
    // Read where it is, also under the drawer that the new desktop opens.
    const auto shownCustomer = [&] {
        auto* dropdown = journey.window().findChild<QWidget*>(QStringLiteral("customerDropdown"));
        return dropdown && dropdown->isVisible() ? journey.visibleText(dropdown) : QString();
    };
    QCOMPARE(shownCustomer(), QStringLiteral("Morvelt"));
    journey.forgetPopups();
    QVERIFY2(journey.click(QStringLiteral("customerDropdown")), qPrintable(said(journey)));
    journey.type(QStringLiteral("Torvin"));
    journey.press(Qt::Key_Return);
    // The other customer's desktop, without the editor, and the server has heard of its lock.
    const auto switchedAndReleased = [&] {
        return journey.waitFor([&] { return shownCustomer() == QLatin1String("Torvin") && journey.isAtDesktop(); },
                   QStringLiteral("the desktop of Torvin"))
            && journey.waitFor([&] { return !editorOpen(); }, QStringLiteral("the editor to go"))
            && journey.waitFor([&] { return !lockedOnServer(journey, edited.rid); }, QStringLiteral("the release"));
    };
    if (answer.isEmpty()) {
        QVERIFY2(switchedAndReleased(), qPrintable(said(journey)));
        QVERIFY2(!journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Unsaved changes")),
            qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
        QCOMPARE(journey.server().records().record(edited.rid)->toString(), stored);
        return;
    }

    const QString question = QStringLiteral("Close without saving your changes (") + named + QStringLiteral(")?");
    QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
        qPrintable(said(journey)));
    QCOMPARE(journey.popups().size(), 1);
    QCOMPARE(shownCustomer(), QStringLiteral("Morvelt"));
    QVERIFY2(journey.click(answer), qPrintable(said(journey)));
    if (answer == QLatin1String("yes")) {
        QVERIFY2(switchedAndReleased(), qPrintable(said(journey)));
    } else {
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
            qPrintable(said(journey)));
        QCOMPARE(shownCustomer(), QStringLiteral("Morvelt"));
        QVERIFY(editorOpen());
        QVERIFY2(nameField(journey, edited, typed), qPrintable(journey.visibleText()));
        QVERIFY(lockedOnServer(journey, edited.rid));
    }
    QCOMPARE(journey.server().records().record(edited.rid)->toString(), stored);
}

} // namespace lockRelease
