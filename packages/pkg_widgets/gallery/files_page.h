#pragma once

#include <QWidget>

#include <memory>

class ZVSlideoutScaffold;

// The controls that talk to the server, on a page of their own: an in-process test server with the demo fixtures,
// logged in as torvin. Everything on it works against that server: uploads, downloads, pictures, folder navigation
// following pushes, the sheet and XML viewers, a slide-out, the chat room, ordering into the cart and the
// customer's fonts.
class FilesGallery
{
public:
    FilesGallery();
    ~FilesGallery();

    // Starts the server and logs in; false when that failed.
    bool start();
    // The page, in a window of its own with the toast layer over it.
    [[nodiscard]] QWidget* window() const;
    // The height the whole page needs.
    [[nodiscard]] int contentHeight() const;
    // Opens the slide-out over the page.
    ZVSlideoutScaffold* openSlideout();
    // Puts a shop file into the cart, as its order button does.
    void orderCalendar();
    // Waits until pictures, sheets and fonts are in; for screenshots.
    void settle(int timeoutMs = 8000);

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};
