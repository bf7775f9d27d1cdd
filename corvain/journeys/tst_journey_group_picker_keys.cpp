// The user-groups picker of a record's editor worked by the keys alone: opened from the form's button, a group
// chosen and the picker closed, the form is drawn anew with the group and the keys are on its button again, and
// Save stores the group with the record.
#include "file_rows.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QListWidget>
#include <QPointer>
#include <QTest>

using namespace fileRows;

namespace {

// One data row of the test. An empty path selects the "Management" route in openEditor; a
// non-empty one selects the folder route.
struct Edited
{
    // "Files and folders" with the folder path, or a sub-entry of "Management" with an empty path.
    QString entry;
    // Folders from the outside in: openEditor opens the first with openChildren and clicks the
    // others by their text.
    QStringList path;
    QString name;
    // Besides finding the row to edit, this id reads the record back from the server's store
    // before and after the save.
    QString rid;
    // The class name of the editor widget, kept as bytes because the journey calls take it through
    // constData().
    QByteArray editor;
};

// Stops at the first step that fails, so each step can count on the ones before it. The picker
// itself is left to the test.
bool openEditor(Journey& journey, const Edited& edited)
{
    if (!journey.start())
        return false;
    journey.window().resize(1600, 1000);
    if (!journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")))
        return false;
    if (edited.path.isEmpty())
        return journey.openApplication(QStringLiteral("Management"), edited.entry)
            && journey.editRecord(edited.name, edited.rid, edited.editor.constData());
    // path.first() needs a non-empty list, which the return above for an empty path ensures.
    if (!journey.openApplication(edited.entry) || !openChildren(journey, edited.path.first()))
        return false;
    // With the path { "Beeldbank" }, mid(1) is empty and nothing is clicked here; a second folder
    // would be clicked by its text.
    for (const QString& folder : edited.path.mid(1)) {
        if (!clickText(journey, folder))
            return false;
    }
    return journey.editRecord(edited.name, edited.rid, edited.editor.constData(), QStringLiteral("filePane"));
}

// The picker button of the user-groups row that the editor shows.
QWidget* pickerButton(Journey& journey, const Edited& edited)
{
    // Looked up from the editor down on each call, because the form is drawn anew after a choice
    // and a kept pointer could be stale. A missing editor, field or button gives null, so callers
    // can poll this.
    QWidget* editor = journey.editorOn(edited.editor.constData());
    QWidget* field = editor ? Journey::visibleOfClassIn(editor, "ZVUserGroupsField") : nullptr;
    QWidget* button = field ? field->findChild<QWidget*>(QStringLiteral("picker")) : nullptr;
    return button && button->isVisible() ? button : nullptr;
}

// The window that has the keys, when it is the user-groups picker.
QWidget* groupsPicker(Journey& journey)
{
    // Goes by the focus, not by a search for the dialog: a picker that is open without the keys
    // gives null, so waiting on this also checks that the keys moved into it.
    QWidget* window = journey.focused() ? journey.focused()->window() : nullptr;
    return window && window->objectName() == u"userGroupsPickerDialog" ? window : nullptr;
}

// Tab until the keys are on what is true of; the stops on the way are in stops.
bool tabUntil(Journey& journey, const std::function<bool(QWidget*)>& there, QStringList& stops)
{
    // The condition is tested before each Tab, so nothing is pressed when the keys are already
    // there. The limit of 80 ends the loop when the target is never reached. The predicate may be
    // given null and has to cope with it.
    for (int i = 0; i < 80 && !there(journey.focused()); ++i) {
        journey.press(Qt::Key_Tab);
        stops << describe(journey.focused());
    }
    // Asked once more because the 80th Tab may be the one that arrives.
    return there(journey.focused());
}

// True when the widget lies within root and has that object name or is of that class, base classes
// included. A null widget gives false, but root must not be null when widget is set.
bool named(QWidget* widget, QWidget* root, const char* name)
{
    return widget && root->isAncestorOf(widget)
        && (widget->objectName() == QLatin1String(name) || widget->inherits(name));
}

// The rows of the picker's list of that name.
QStringList rowsOf(QWidget* picker, const QString& list)
{
    // The name belongs to a box around the list, so the QListWidget is sought inside it. If either
    // is missing the result is empty, and a wait on it just goes on.
    QWidget* box = picker->findChild<QWidget*>(list);
    auto* rows = box ? box->findChild<QListWidget*>() : nullptr;
    QStringList names;
    for (int row = 0; rows && row < rows->count(); ++row)
        names << rows->item(row)->text();
    return names;
}

// The names of the groups that the stored record is in, sorted.
QStringList storedGroups(Journey& journey, const QString& rid)
{
    const std::optional<JsonObjectV2> stored = journey.server().records().record(rid);
    QStringList names;
    for (const QString& id : stored ? stored->getStrings(QStringLiteral("userGroups")) : QStringList()) {
        const std::optional<JsonObjectV2> group = journey.server().records().record(id);
        // A group without a record of its own is listed by its id, so it still counts in the
        // comparison.
        names << (group ? group->getString(QStringLiteral("name")) : id);
    }
    // Sorting makes the comparison in the test independent of the order in which the ids are
    // stored.
    names.sort();
    return names;
}

} // namespace

// Must stand outside any namespace and ahead of the test class, whose addColumn and QFETCH need
// Edited as a metatype.
Q_DECLARE_METATYPE(Edited)

class TstJourneyGroupPickerKeys : public QObject
{
    Q_OBJECT

private slots:
    void aGroupChosenByKeysIsSavedAndTheKeysStayOnTheButton_data()
    {
        QTest::addColumn<Edited>("edited");
        QTest::newRow("user") << Edited { QStringLiteral("Users"), {}, QStringLiteral("Lotte Bakker"),
            QStringLiteral("#25:1901"), "ZVUserRecordEditorSlideout" };
        QTest::newRow("metadata definition") << Edited { QStringLiteral("Metadata-definitions"), {},
            QStringLiteral("afdeling"), QStringLiteral("#33:1301"), "ZVMetadataDefinitionRecordEditorSlideout" };
        QTest::newRow("file") << Edited { QStringLiteral("Files and folders"), { QStringLiteral("Beeldbank") },
            QStringLiteral("leesmij.txt"), QStringLiteral("#31:43"), "ZVFileRecordEditorSlideout" };
        QTest::newRow("template") << Edited { QStringLiteral("Files and folders"), { QStringLiteral("Shop") },
            QStringLiteral("bestelkaart.pdf"), QStringLiteral("#31:402"), "ZVPlumettaRecordEditor" };
    }

    void aGroupChosenByKeysIsSavedAndTheKeysStayOnTheButton()
    {
        QFETCH(Edited, edited);
        Journey journey;
        QVERIFY2(openEditor(journey, edited), qPrintable(said(journey)));
        // Read before anything is changed, as the base for the groups expected after the save.
        const QStringList before = storedGroups(journey, edited.rid);
        QVERIFY2(journey.waitFor([&] { return pickerButton(journey, edited) != nullptr; },
                     QStringLiteral("the user-groups picker button")),
            qPrintable(said(journey)));

        QStringList stops;
        // The check of at matters: with no focus and no button both sides would be null and
        // compare equal.
        QVERIFY2(tabUntil(
                     journey, [&](QWidget* at) { return at && at == pickerButton(journey, edited); }, stops),
            qPrintable(stops.join(u'|')));
        journey.press(Qt::Key_Space);
        QVERIFY2(journey.waitFor([&] { return groupsPicker(journey) != nullptr; }, QStringLiteral("the picker")),
            qPrintable(said(journey)));
        // A QPointer turns null if the dialog is deleted, so the later wait for closing can test
        // it whether the dialog is hidden or destroyed.
        QPointer<QWidget> picker = groupsPicker(journey);
        QVERIFY2(tabUntil(
                     journey,
                     [&](QWidget* at) {
                         // The parent is checked too, so that rows of the same object name under
                         // another list do not match.
                         return named(at, picker, "listboxRows") && named(at->parentWidget(), picker, "available");
                     },
                     stops),
            qPrintable(stops.join(u'|')));
        auto* available = qobject_cast<QListWidget*>(journey.focused());
        QVERIFY(available && available->currentItem());
        // The text is copied before the keys act on the list, so the later checks do not depend on
        // the item.
        const QString group = available->currentItem()->text();
        journey.press(Qt::Key_Space);
        QVERIFY2(tabUntil(
                     journey, [&](QWidget* at) { return named(at, picker, "add"); }, stops),
            qPrintable(stops.join(u'|')));
        journey.press(Qt::Key_Space);
        // Waiting here shows that the add button took effect before the picker is closed.
        QVERIFY2(journey.waitFor([&] { return rowsOf(picker, QStringLiteral("chosen")).contains(group); },
                     QStringLiteral("the group chosen: ") + group),
            qPrintable(rowsOf(picker, QStringLiteral("chosen")).join(u',')));
        QVERIFY2(tabUntil(
                     journey, [&](QWidget* at) { return named(at, picker, "ZVCloseButton"); }, stops),
            qPrintable(stops.join(u'|')));
        journey.press(Qt::Key_Space);
        QVERIFY2(
            journey.waitFor([&] { return !picker || !picker->isVisible(); }, QStringLiteral("the picker to close")),
            qPrintable(said(journey)));

        QVERIFY2(journey.waitFor(
                     [&] {
                         // Fetched again in every poll, since the button from before the picker
                         // opened may have been replaced. Button, focus and group text must all
                         // hold in the same poll.
                         QWidget* button = pickerButton(journey, edited);
                         return button && journey.focused() == button
                             && journey.visibleText(button->parentWidget()).contains(group);
                     },
                     QStringLiteral("the keys on the button of the row that shows ") + group),
            qPrintable(said(journey) + QStringLiteral("\nthe keys are on ") + describe(journey.focused())));

        QVERIFY2(journey.saveAndClose(edited.editor.constData()), qPrintable(said(journey)));
        // With "B" stored before and "A" chosen, the sorted expectation is { "A", "B" }. The lists
        // must match exactly, so a lost, extra or doubled group fails.
        QStringList expected = before;
        expected << group;
        expected.sort();
        QVERIFY2(journey.waitFor([&] { return storedGroups(journey, edited.rid) == expected; },
                     QStringLiteral("the groups stored: ") + expected.join(u',')),
            qPrintable(said(journey) + QStringLiteral("\nstored: ") + storedGroups(journey, edited.rid).join(u',')));
    }
};

QTEST_MAIN(TstJourneyGroupPickerKeys)
#include "tst_journey_group_picker_keys.moc"
