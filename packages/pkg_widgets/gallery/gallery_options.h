#pragma once

#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

// What the gallery's command line asks for, read before any window exists.
struct GalleryCommandLine
{
    enum class Page
    {
        overview,
        appControls,
        formControls,
        buttons,
        applications,
        frame,
        files,
        metadataForms,
        exports,
        recordList,
        listFilters,
        plumettaEditor,
        fileSystem,
        dnaTabs,
        administration,
    };
    enum class Outcome
    {
        run,
        help,
        error,
    };

    Outcome outcome = Outcome::run;
    Page page = Page::overview;
    bool yesNo = false;
    // The usage for help, the complaint and the usage for an error.
    QString text;

    // arguments without the program name.
    [[nodiscard]] static GalleryCommandLine parse(const QStringList& arguments);
};

// The size of a window that asks for wanted on a screen whose free area is room: no larger than the room, less the
// window manager's frame, so that the whole window, title bar included, is on the screen.
[[nodiscard]] QSize galleryWindowSize(const QSize& wanted, const QRect& room);
