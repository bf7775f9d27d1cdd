#pragma once

// The steps that the shop cart's journeys share: torvin's cart filled on the server, and its lines found where they
// are shown, in the cart's application or in the app bar's popup.
#include "journey.h"

#include "pkg_core/vo/json_object_v2.h"
#include "testserver/record_database.h"

#include "widgets/metadata/zv_metadata_order_line.h"

#include "pkg_widgets/display/zv_label.h"
#include "pkg_widgets/input/zv_step_button.h"
#include "pkg_widgets/third_party/touch_spin/touch_spin.h"

namespace shopCartSteps {

// The stepper of the cart's line that shows the name; null while there is none.
inline TouchSpin* stepperOf(Journey& journey, const QString& name)
{
    for (QWidget* line : journey.window().findChildren<QWidget*>(QStringLiteral("orderLine"))) {
        if (line->isVisible() && journey.visibleText(line).split(u'\n').contains(name))
            return line->findChild<TouchSpin*>();
    }
    return nullptr;
}

// Where the cart's lines are shown: the shown application, or the app bar cart's popup while it is open.
inline QWidget* cartShown(Journey& journey, bool popup)
{
    if (!popup)
        return journey.shownApplication();
    for (QWidget* panel : journey.window().findChildren<QWidget*>(QStringLiteral("shopCartPopup"))) {
        if (panel->isVisible())
            return panel;
    }
    return nullptr;
}

// The names of the lines that the shown cart lists, top to bottom.
inline QStringList shownLines(Journey& journey, bool popup = false)
{
    QStringList names;
    QWidget* cart = cartShown(journey, popup);
    for (auto* line : cart ? cart->findChildren<ZVMetadataOrderLine*>() : QList<ZVMetadataOrderLine*>()) {
        if (line->isVisible())
            names << line->nameLabel()->shownText();
    }
    return names;
}

// torvin's cart filled up to that many lines, after the one it holds.
inline void fillCart(Journey& journey, int count)
{
    for (int i = 2; i <= count; ++i) {
        JsonObjectV2 line;
        line.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        line.put(QStringLiteral("shopCart"), QStringLiteral("#35:0"));
        line.put(QStringLiteral("name"), QStringLiteral("regel-%1.pdf").arg(i));
        line.put(QStringLiteral("count"), i);
        line.put(QStringLiteral("active"), 1);
        journey.server().records().create(QStringLiteral("ShopCartItem"), line);
    }
}

// The cart's application opened under its name in the user's language and its order placed: the finalisation panel
// shown with the keys in its reference.
inline bool finalizeOpened(Journey& journey, const QString& cart)
{
    return journey.openApplication(cart)
        && journey.waitFor(
            [&] { return journey.shows(QStringLiteral("affiche.pdf")); }, QStringLiteral("the cart's line"))
        && journey.clickInApplication(QStringLiteral("placeOrderButton"))
        && journey.waitFor(
            [&] {
                QWidget* input = journey.find(QStringLiteral("referenceInput"));
                return input && input->isEnabled() && journey.focused() && input->isAncestorOf(journey.focused());
            },
            QStringLiteral("the keys in the reference"));
}

} // namespace shopCartSteps
