#pragma once

// The steps into the print designer that several journeys take: its editor opened on a template, the design come
// onto the canvas, its menu opened by the wrench, and the keys taken by Tab.
#include "file_rows.h"

#include "pkg_plumetta/events/plumetta_event_bus.h"
#include "pkg_plumetta/widgets/plumetta_canvas.h"
#include "pkg_plumetta/widgets/plumetta_fab.h"
#include "pkg_widgets/buttons/zv_icon_button.h"
#include "pkg_widgets/fabs/zv_expandable_fab.h"

#include <functional>

namespace designerSteps {

using namespace fileRows;

// The template's editor opened as the user gets there, on a started journey: Shop, the folder below it when one is
// given, the file.
inline bool openStartedTemplate(Journey& journey, const QString& user, const QString& folder, const QString& file,
    const QString& application = QStringLiteral("Files and folders"))
{
    journey.window().resize(1600, 1000);
    return journey.logIn(user, user) && journey.openApplication(application)
        && openChildren(journey, QStringLiteral("Shop")) && (folder.isEmpty() || clickText(journey, folder))
        && journey.waitFor([&] { return fileRow(journey, file) != nullptr; }, QStringLiteral("the row of ") + file)
        && editFile(journey, file, "ZVPlumettaRecordEditor");
}

inline bool openTemplate(Journey& journey, const QString& user, const QString& folder, const QString& file)
{
    return journey.start() && openStartedTemplate(journey, user, folder, file);
}

// The canvas has shown what the template holds, if anything.
inline bool designCame(Journey& journey)
{
    return journey.waitFor(
        [&] {
            auto* canvas = journey.window().findChild<PlumettaCanvas*>();
            return canvas && canvas->layoutVersion() > 0;
        },
        QStringLiteral("the design on the canvas"));
}

// The design come onto the canvas, and a word that came with it, as on its fonts, put away by Escape.
inline bool designCameWordPutAway(Journey& journey)
{
    if (!designCame(journey))
        return false;
    if (journey.popups().isEmpty())
        return true;
    journey.press(Qt::Key_Escape);
    return journey.waitFor([&] { return journey.popups().isEmpty(); }, QStringLiteral("the popup to go"));
}

// The designer's button of that name.
inline ZVIconButton* designerButton(Journey& journey, const QString& name)
{
    QWidget* editor = journey.editorOn("ZVPlumettaRecordEditor");
    return editor ? editor->findChild<ZVIconButton*>(name) : nullptr;
}

inline ZVIconButton* saveButton(Journey& journey)
{
    return designerButton(journey, QStringLiteral("saveButton"));
}

// Tab until the keys are on a widget that the test takes; false when a round does not get there.
inline bool tabUntil(Journey& journey, const std::function<bool(QWidget*)>& wanted, const QString& what)
{
    for (int i = 0; i < 80; ++i) {
        if (QWidget* focused = journey.focused(); focused && wanted(focused))
            return true;
        journey.press(Qt::Key_Tab);
    }
    return journey.waitFor([] { return false; },
        QStringLiteral("the keys on ") + what + QStringLiteral(", not ") + describe(journey.focused()), 0);
}

// Tab until the keys are on the widget below root of that object name or class.
inline bool tabTo(Journey& journey, QWidget* root, const char* name)
{
    return tabUntil(
        journey,
        [&](QWidget* focused) {
            return root->isAncestorOf(focused)
                && (focused->objectName() == QLatin1String(name) || focused->inherits(name));
        },
        QLatin1String(name));
}

inline PlumettaFab* menuOf(Journey& journey)
{
    return journey.window().findChild<PlumettaFab*>();
}

// The wrench that opens the menu.
inline QWidget* wrench(Journey& journey)
{
    PlumettaFab* menu = menuOf(journey);
    return menu && menu->fab() ? menu->fab()->openButton() : nullptr;
}

// The round button of that name in the open menu.
inline QWidget* menuButton(Journey& journey, const QString& name)
{
    PlumettaFab* menu = menuOf(journey);
    auto* item = menu ? qobject_cast<ZVExpandableFabActionButton*>(menu->item(name)) : nullptr;
    return item ? item->button() : nullptr;
}

inline bool menuOpened(Journey& journey)
{
    PlumettaFab* menu = menuOf(journey);
    return clickOnTop(
               journey, [&] { return wrench(journey); }, QStringLiteral("the wrench"))
        && journey.waitFor(
            [&] { return menu->fab()->isOpen() && !menu->fab()->isAnimating(); }, QStringLiteral("the menu open"));
}

// The pages the canvas shows.
inline qsizetype pageCount(Journey& journey)
{
    auto* canvas = journey.window().findChild<PlumettaCanvas*>();
    return canvas ? canvas->pageOrder().size() : 0;
}

} // namespace designerSteps
