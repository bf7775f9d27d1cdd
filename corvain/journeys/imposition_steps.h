#pragma once

// The steps into the imposition editor that several journeys take: the editor opened on a template of
// Beeldbank/Impositie, its panels' headers and Grid X found, and the keys taken there by Tab.
#include "file_rows.h"

#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

#include <functional>

namespace impositionSteps {

using namespace fileRows;

inline QWidget* editor(Journey& journey)
{
    return visibleOfClass(&journey.window(), "ZVFileRecordEditorImpositionApp");
}

// The panel's header as the user reads it: its title first, then what it sums up.
inline bool isHeader(Journey& journey, QWidget* widget, const QString& title)
{
    return widget && editor(journey) && editor(journey)->isAncestorOf(widget)
        && widget->objectName().startsWith(QLatin1String("header:"))
        && journey.visibleText(widget).split(u'\n').value(0) == title;
}

inline QWidget* header(Journey& journey, const QString& title)
{
    QWidget* root = editor(journey);
    if (!root)
        return nullptr;
    for (QWidget* widget : root->findChildren<QWidget*>())
        if (widget->isVisible() && isHeader(journey, widget, title))
            return widget;
    return nullptr;
}

// Tab (with Shift: backwards) until reached says the focus is where it should be, within one round of the window's
// stops.
inline bool tabTo(Journey& journey, const std::function<bool()>& reached, const QString& what,
    Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    for (int stop = 0; stop < 80 && !reached(); ++stop)
        journey.press(Qt::Key_Tab, modifiers);
    return reached()
        || journey.waitFor([] { return false; },
            what + QStringLiteral(" reached by Tab, the focus on ") + describe(journey.focused()), 0);
}

// The Grid X field of the Layout panel.
inline QWidget* gridX(Journey& journey)
{
    QWidget* root = editor(journey);
    QWidget* field = root ? reachableIn(root, QStringLiteral("gridX")) : nullptr;
    return field ? field->findChild<TouchSpin*>() : nullptr;
}

// Grid X's minus (first) or plus (last) button.
inline QWidget* gridXStep(Journey& journey, bool plus)
{
    QWidget* spin = gridX(journey);
    const QList<ZVStepButton*> steps = spin ? spin->findChildren<ZVStepButton*>() : QList<ZVStepButton*>();
    return steps.isEmpty() ? nullptr : plus ? steps.constLast() : steps.constFirst();
}

// The lines of the panel's header as the user reads them; none while it is not shown.
inline QStringList headerLines(Journey& journey, const QString& title)
{
    QWidget* shown = header(journey, title);
    return shown ? journey.visibleText(shown).split(u'\n') : QStringList();
}

// The Layout panel opened by a click on its header and Grid X stepped on by its plus button, until the header sums
// up two pages across.
inline bool twoAcross(Journey& journey, const QString& layout)
{
    return journey.waitFor([&] { return header(journey, layout) != nullptr; }, layout)
        && journey.click(header(journey, layout))
        && journey.waitFor([&] { return gridXStep(journey, true) != nullptr; }, QStringLiteral("Grid X"))
        && journey.click(gridXStep(journey, true))
        && journey.waitFor([&] { return headerLines(journey, layout).contains(QStringLiteral("2x1")); },
            QStringLiteral("the Layout header summing up 2x1"));
}

// The button clicked, its answer read in a popup and put away by Escape.
inline bool pressedAndTold(Journey& journey, const QString& button, const QString& told)
{
    if (!journey.click(button)
        || !journey.waitFor([&] { return journey.popupTexts().join(u'\n').contains(told); }, told))
        return false;
    journey.press(Qt::Key_Escape);
    return journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the answer put away"));
}

// The editor saved and closed by its Save button, the template stored with that many pages across.
inline bool savedWithColumns(Journey& journey, const QString& rid, qint64 columns)
{
    if (!journey.saveAndClose("ZVFileRecordEditorImpositionApp"))
        return false;
    const std::optional<JsonObjectV2> stored = journey.server().records().record(rid);
    const qint64 saved = stored ? JsonObjectV2::fromJsonString(stored->getString(QStringLiteral("_templateDefinition")))
                                      .getInteger(QStringLiteral("columns"))
                                : -1;
    return saved == columns
        || journey.waitFor([] { return false; },
            QStringLiteral("the template stored with %1 columns, not %2").arg(columns).arg(saved), 0);
}

// Demo at the editor of the template that the folder Beeldbank/Impositie shows under that name, in a window of
// that size.
inline bool demoEditsTemplate(Journey& journey, const QString& name, QSize window, const QString& files)
{
    if (!journey.start())
        return false;
    journey.window().resize(window);
    return journey.logIn(QStringLiteral("demo"), QStringLiteral("demo")) && journey.openApplication(files)
        && openChildren(journey, QStringLiteral("Beeldbank")) && clickText(journey, QStringLiteral("Impositie"))
        && journey.waitFor([&] { return fileRow(journey, name) != nullptr; }, QStringLiteral("the template's row"))
        && editFile(journey, name, "ZVFileRecordEditorImpositionApp")
        && journey.waitFor([&] { return reachableIn(editor(journey), QStringLiteral("saveButton")) != nullptr; },
            QStringLiteral("the editor's buttons"));
}

inline bool demoEditsTemplate(
    Journey& journey, const QString& name, const QString& files = QStringLiteral("Files and folders"))
{
    return demoEditsTemplate(journey, name, QSize(1600, 1000), files);
}

} // namespace impositionSteps
