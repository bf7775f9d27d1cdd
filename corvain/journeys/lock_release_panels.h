#pragma once

// An editor that opens over a list closed by its tab's cross over an edit, walked for each editor a journey lists.
#include "lock_release.h"

#include <QPointer>
#include <QTest>

#include <utility>

namespace lockRelease {

// For each editor, No, Yes and the editor left as it opened.
inline void panelEditRows(const QList<std::pair<const char*, PanelEdit>>& edits)
{
    QTest::addColumn<PanelEdit>("edit");
    QTest::addColumn<QString>("answer");
    for (const auto& [kind, edit] : edits) {
        QTest::addRow("%s, No", kind) << edit << QStringLiteral("no");
        QTest::addRow("%s, Yes", kind) << edit << QStringLiteral("yes");
        QTest::addRow("%s, untouched", kind) << edit << QString();
    }
}

// The editors that open over a list, an edit in each and their tab's cross pressed: the question names the record
// edited, or the records that a panel changes together. No keeps the edit and the locks; Yes closes the editor
// without storing anything and gives the locks back. Opened and left as it was, an editor goes at once.
inline void unsavedPanelEditAskedBeforeTabClose()
{
    QFETCH(PanelEdit, edit);
    QFETCH(QString, answer);
    Journey journey;
    QVERIFY2(startAs(journey, edit.user) && journey.openApplication(edit.application, edit.entry),
        qPrintable(said(journey)));
    if (!edit.filter.isEmpty())
        QVERIFY2(journey.clickInApplication(edit.filter), qPrintable(said(journey)));
    QVERIFY2(openPanel(journey, edit), qPrintable(said(journey)));
    const QStringList rids = ridsOf(edit);
    const auto records = [&] {
        QStringList texts;
        for (const QString& rid : rids)
            texts << journey.server().records().record(rid)->toString();
        return texts;
    };
    const QStringList stored = records();

    const auto editorOpen = [&] { return journey.editorOn(edit.editor.toLatin1().constData()) != nullptr; };
    QPointer<QWidget> input = edit.field.isEmpty() ? nullptr : settledInput(journey, edit);
    QVERIFY2(input || edit.field.isEmpty(), qPrintable(said(journey)));
    if (!answer.isEmpty() && input) {
        QVERIFY2(journey.click(input), qPrintable(said(journey)));
        journey.press(Qt::Key_A, Qt::ControlModifier);
        journey.type(edit.typed);
        QCOMPARE(inputText(input), edit.typed);
    } else if (!answer.isEmpty()) {
        QVERIFY2(journey.clickOnTop(
                     [&]() -> QWidget* {
                         QWidget* button = editorOpen()
                             ? Journey::buttonIn(journey.editorOn(edit.editor.toLatin1().constData()), edit.button)
                             : nullptr;
                         return button && button->isEnabled() ? button : nullptr;
                     },
                     edit.button),
            qPrintable(said(journey)));
    }
    // What the pressed button made of the panel, to be found again after a No.
    const QString shown
        = editorOpen() ? journey.visibleText(journey.editorOn(edit.editor.toLatin1().constData())) : QString();
    journey.forgetPopups();
    QVERIFY2(journey.clickOnTop([&] { return newestTabClose(journey); }, QStringLiteral("the tab's cross")),
        qPrintable(said(journey)));
    const auto closesAndReleases = [&] {
        return journey.waitFor([&] { return !editorOpen(); }, QStringLiteral("the editor to close"))
            && journey.waitFor([&] { return allLocked(journey, rids, false); }, QStringLiteral("the release"));
    };
    if (answer.isEmpty()) {
        QVERIFY2(closesAndReleases(), qPrintable(said(journey)));
        QVERIFY2(!journey.shownPopups().join(QLatin1Char('\n')).contains(QStringLiteral("Unsaved changes")),
            qPrintable(journey.shownPopups().join(QLatin1Char('\n'))));
        QCOMPARE(records(), stored);
        return;
    }
    const QString question = QStringLiteral("Close without saving your changes (") + edit.named + QStringLiteral(")?");
    QVERIFY2(journey.waitFor([&] { return journey.popupTexts().join(QLatin1Char('\n')).contains(question); }, question),
        qPrintable(said(journey)));
    QCOMPARE(journey.popups().size(), 1);

    QVERIFY2(journey.click(answer), qPrintable(said(journey)));
    if (answer == QLatin1String("yes")) {
        QVERIFY2(closesAndReleases(), qPrintable(said(journey)));
    } else {
        QVERIFY2(journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the question to go")),
            qPrintable(said(journey)));
        QVERIFY(editorOpen());
        if (!edit.field.isEmpty()) {
            QVERIFY(input);
            QCOMPARE(inputText(input), edit.typed);
        } else {
            QCOMPARE(journey.visibleText(journey.editorOn(edit.editor.toLatin1().constData())), shown);
        }
        QVERIFY(allLocked(journey, rids, true));
    }
    QCOMPARE(records(), stored);
}

} // namespace lockRelease
