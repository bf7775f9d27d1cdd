// The user groups of a template chosen in the picker of the designer's form: the form shows them, also when the
// picker was opened before the form had found the template's root folder.
#include "designer_steps.h"
#include "file_rows.h"

#include "widgets/plumetta/zv_plumetta_metadata_form.h"
#include "widgets/zv_user_groups_field.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>

using namespace designerSteps;
using namespace fileRows;

namespace {

// The user-groups row of the template's form that is shown.
ZVUserGroupsField* groupsField(Journey& journey)
{
    for (QWidget* row : journey.window().findChildren<QWidget*>(QStringLiteral("userGroupsRow"))) {
        auto* field = row->isVisible() ? row->findChild<ZVUserGroupsField*>() : nullptr;
        if (field && field->isVisible())
            return field;
    }
    return nullptr;
}

// The groups' picker, once the keys are in it.
QWidget* groupsPicker(Journey& journey)
{
    QWidget* window = journey.focused() ? journey.focused()->window() : nullptr;
    return window && window->objectName() == u"userGroupsPickerDialog" ? window : nullptr;
}

// The names that the picker's list of chosen groups shows, sorted.
QStringList chosenGroups(QWidget* picker)
{
    QWidget* chosen = picker->findChild<QWidget*>(QStringLiteral("chosen"));
    auto* list = chosen ? chosen->findChild<QListWidget*>() : nullptr;
    QStringList names;
    for (int row = 0; list && row < list->count(); ++row)
        names << list->item(row)->text();
    names.sort();
    return names;
}

// The picker closed by the keys on its Close button.
bool closePicker(Journey& journey, QWidget* picker)
{
    QPointer<QWidget> dialog(picker);
    if (!tabTo(journey, picker, "ZVCloseButton"))
        return false;
    journey.press(Qt::Key_Space);
    return journey.waitFor([&] { return !dialog || !dialog->isVisible(); }, QStringLiteral("the picker to close"));
}

// In the groups' picker that is opening, every group chosen by the keys and the picker closed; what it chose, sorted,
// or nothing when a step failed.
QStringList chooseAllGroups(Journey& journey)
{
    if (!journey.waitFor([&] { return groupsPicker(journey) != nullptr; }, QStringLiteral("the groups' picker")))
        return {};
    QWidget* picker = groupsPicker(journey);
    if (!tabTo(journey, picker, "addAll"))
        return {};
    journey.press(Qt::Key_Space);
    if (!journey.waitFor([&] { return !chosenGroups(picker).isEmpty(); }, QStringLiteral("the groups chosen")))
        return {};
    const QStringList chosen = chosenGroups(picker);
    return closePicker(journey, picker) ? chosen : QStringList();
}

} // namespace

class TstJourneyDesignerGroups : public QObject
{
    Q_OBJECT

private slots:
    // The template's groups chosen in the picker of its form: the row is made anew from the record and shows them,
    // the keys stay on its picker, and the picker opens again on the groups chosen.
    void theFormShowsTheGroupsChosen()
    {
        QTest::failOnWarning(QRegularExpression(QStringLiteral("^QObject::connect")));
        Journey journey;
        QVERIFY2(openTemplate(journey, QStringLiteral("demo"), QString(), QStringLiteral("bestelkaart.pdf")),
            qPrintable(said(journey)));
        QVERIFY2(designCame(journey), qPrintable(said(journey)));
        // The form is made anew once it has found the root folder above the template.
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* form = journey.window().findChild<ZVPlumettaMetadataForm*>();
                         return form && !form->isLoading() && !form->rootFolderName().isEmpty() && groupsField(journey)
                             && groupsField(journey)->pickerButton();
                     },
                     QStringLiteral("the template's form with its user-groups picker")),
            qPrintable(said(journey)));
        QPointer<ZVUserGroupsField> before = groupsField(journey);
        QCOMPARE(before->shownLines(), QStringList { QStringLiteral("--") });

        QVERIFY2(journey.click(before->pickerButton()), qPrintable(said(journey)));
        const QStringList chosen = chooseAllGroups(journey);
        QVERIFY2(!chosen.isEmpty(), qPrintable(journey.why() + u'\n' + said(journey)));

        QVERIFY2(journey.waitFor([&] { return !before && groupsField(journey); }, QStringLiteral("the row made anew")),
            qPrintable(said(journey)));
        ZVUserGroupsField* after = groupsField(journey);
        QStringList shown;
        for (const QString& line : after->shownLines())
            shown << line.mid(2);
        shown.sort();
        QCOMPARE(shown, chosen);
        QVERIFY2(journey.waitFor([&] { return journey.focused() == after->pickerButton(); },
                     QStringLiteral("the keys on the row's picker")),
            qPrintable(said(journey) + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));

        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor(
                     [&] { return groupsPicker(journey) != nullptr; }, QStringLiteral("the groups' picker again")),
            qPrintable(said(journey)));
        QCOMPARE(chosenGroups(groupsPicker(journey)), chosen);
        QVERIFY(closePicker(journey, groupsPicker(journey)));
    }

    // The picker opened as soon as the form shows it, before the form has found the root folder above the template:
    // the groups chosen there still reach the form.
    void theGroupsPickedAtOnceReachTheForm()
    {
        Journey journey;
        QVERIFY2(journey.start(), qPrintable(journey.why()));
        journey.window().resize(1600, 1000);
        QVERIFY2(journey.logIn(QStringLiteral("demo"), QStringLiteral("demo"))
                && journey.openApplication(QStringLiteral("Files and folders"))
                && openChildren(journey, QStringLiteral("Shop")),
            qPrintable(said(journey)));
        const QString file = QStringLiteral("bestelkaart.pdf");
        QVERIFY2(clickOnTop(
                     journey,
                     [&] {
                         QWidget* row = fileRow(journey, file);
                         return row ? row->findChild<QWidget*>(QStringLiteral("value")) : nullptr;
                     },
                     file),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         QAbstractButton* button = editButton(journey);
                         return button && button->text().startsWith(QLatin1Char('1')) ? button : nullptr;
                     },
                     QStringLiteral("the Edit button")),
            qPrintable(said(journey)));
        QVERIFY2(clickOnTop(
                     journey,
                     [&]() -> QWidget* {
                         ZVUserGroupsField* field = groupsField(journey);
                         return field ? field->pickerButton() : nullptr;
                     },
                     QStringLiteral("the user-groups picker of the form")),
            qPrintable(said(journey)));
        const QStringList chosen = chooseAllGroups(journey);
        QVERIFY2(!chosen.isEmpty(), qPrintable(journey.why() + u'\n' + said(journey)));

        const auto shown = [&] {
            ZVUserGroupsField* field = groupsField(journey);
            QStringList names;
            for (const QString& line : field ? field->shownLines() : QStringList())
                names << line.mid(2);
            names.sort();
            return names;
        };
        QVERIFY2(journey.waitFor(
                     [&] {
                         auto* form = journey.window().findChild<ZVPlumettaMetadataForm*>();
                         return form && !form->isLoading() && form->rootFolderName() == u"Shop" && shown() == chosen;
                     },
                     QStringLiteral("the groups chosen in the form: ") + chosen.join(u", ")),
            qPrintable(said(journey) + QStringLiteral("\nthe form shows: ") + shown().join(u", ")));
    }
};

QTEST_MAIN(TstJourneyDesignerGroups)
#include "tst_journey_designer_groups.moc"
