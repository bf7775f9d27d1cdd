#include "zv_x11_selection.h"

#include <QGuiApplication>

#ifdef ZV_HAVE_XCB
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#endif

std::optional<bool> zvX11ScreenSelectionOwned(const QByteArray& prefix)
{
#ifdef ZV_HAVE_XCB
    if (QGuiApplication::platformName() != u"xcb")
        return std::nullopt;
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
    if (!connection)
        return std::nullopt;
    // The screen of the display the program was started on; windows are not moved between X screens.
    char* host = nullptr;
    int display = 0;
    int screenNumber = 0;
    if (xcb_parse_display(nullptr, &host, &display, &screenNumber))
        free(host);
    else
        screenNumber = 0;
    const QByteArray name = prefix + QByteArray::number(screenNumber);
    const xcb_intern_atom_cookie_t atomCookie = xcb_intern_atom(connection, 1, uint16_t(name.size()), name.constData());
    std::unique_ptr<xcb_intern_atom_reply_t, decltype(&free)> atom(
        xcb_intern_atom_reply(connection, atomCookie, nullptr), &free);
    // Looked up only if it exists: no atom by that name means nobody ever owned it.
    if (!atom || atom->atom == XCB_ATOM_NONE)
        return false;
    std::unique_ptr<xcb_get_selection_owner_reply_t, decltype(&free)> owner(
        xcb_get_selection_owner_reply(connection, xcb_get_selection_owner(connection, atom->atom), nullptr), &free);
    return owner && owner->owner != XCB_NONE;
#else
    Q_UNUSED(prefix);
    return std::nullopt;
#endif
}
