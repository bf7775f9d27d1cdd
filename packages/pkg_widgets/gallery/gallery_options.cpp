/*
 * Turns the command line into a page choice or a message, and fits a window's size to the screen.
 * parse() declares the options, then tests for unknown options, stray arguments, help, more than
 * one page and a misplaced --yes-no, in that order; the first that applies settles the outcome. It
 * prints nothing and does not end the program: the caller acts on the outcome and the text.
 */
#include "gallery_options.h"

#include <QCommandLineParser>

#include <algorithm>

namespace {

// Room left for a title bar and borders the program cannot measure before the window is shown.
constexpr int frameWidth = 16;
// Both margins come off the free area in galleryWindowSize().
constexpr int frameHeight = 48;

} // namespace

GalleryCommandLine GalleryCommandLine::parse(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Shows the widgets of the Carvelle client. Without an option: the icons, label looks and edition themes, "
        "with the basic controls in a second window."));
    // An ordinary option in place of Qt's built-in help, so that asking for help comes back as an
    // outcome with its text.
    const QCommandLineOption help(
        { QStringLiteral("h"), QStringLiteral("help") }, QStringLiteral("Shows this help and ends."));
    const QCommandLineOption appControls(QStringLiteral("app-controls"),
        QStringLiteral("The form field, text inputs, localized label and shop-cart buttons."));
    const QCommandLineOption formControls(QStringLiteral("form-controls"),
        QStringLiteral("Number inputs, record reference fields, colour controls, picklist, listbox and layouts."));
    const QCommandLineOption buttons(
        QStringLiteral("buttons"), QStringLiteral("The labelled, account, floating and circular buttons and pickers."));
    const QCommandLineOption applications(
        QStringLiteral("applications"), QStringLiteral("The tabbed application container with three applications."));
    const QCommandLineOption frame(QStringLiteral("frame"),
        QStringLiteral("Tabs, drawer, dialog, modals, log viewer, expansion panels and the yes/no dialog."));
    const QCommandLineOption yesNo(
        QStringLiteral("yes-no"), QStringLiteral("With --frame: opens the yes/no dialog at once."));
    const QCommandLineOption files(QStringLiteral("files"),
        QStringLiteral("The server-backed controls, logged in as torvin on an in-process test server."));
    const QCommandLineOption metadataForms(QStringLiteral("metadata-forms"),
        QStringLiteral("The definition-settings forms over the demo definitions, with their save."));
    const QCommandLineOption exports(QStringLiteral("exports"),
        QStringLiteral("The spreadsheet and history exports, a file's versions, the cart's item list and the user "
                       "picker, logged in as demo on an in-process test server."));
    const QCommandLineOption recordList(QStringLiteral("record-list"),
        QStringLiteral("The record list over 20,000 files, logged in as demo on an in-process test server."));
    const QCommandLineOption listFilters(QStringLiteral("list-filters"),
        QStringLiteral("The search box, list filter sheet, saved sets and field select over a demo folder."));
    // Every option has to be added before parser.parse() runs, or it is reported as unknown. The
    // help lists them in the order in which they are added.
    parser.addOptions({ help, appControls, formControls, buttons, applications, frame, files, exports, yesNo });
    parser.addOptions({ metadataForms, recordList, listFilters });
    const QCommandLineOption plumettaEditor(QStringLiteral("plumetta-editor"),
        QStringLiteral("The template designer over a demo template and the batch PDF formatter, logged in as torvin."));
    parser.addOption(plumettaEditor);
    const QCommandLineOption fileSystem(QStringLiteral("file-system"),
        QStringLiteral("The files-and-folders application, logged in as drumm on an in-process test server."));
    parser.addOption(fileSystem);
    const QCommandLineOption dnaTabs(QStringLiteral("dna-tabs"),
        QStringLiteral("A Drumm shop in DNA tabs and sections with its media tab, logged in as drumm."));
    parser.addOption(dnaTabs);
    const QCommandLineOption administration(QStringLiteral("administration"),
        QStringLiteral("The users, user groups, user settings, customers and metadata definitions applications, "
                       "logged in as demo on an in-process test server."));
    parser.addOption(administration);

    GalleryCommandLine result;
    // Read before the application object exists, which would give the program's name.
    const auto usage = [&parser] {
        // If an application object does exist, helpText() holds the real program name, and the
        // replacement finds nothing to change.
        return parser.helpText().replace(QStringLiteral("<executable_name>"), QStringLiteral("widgets_gallery"));
    };
    // The parser skips the first entry as the program name. The arguments come without one, so a
    // name is put in front; otherwise the first real option would be lost.
    if (!parser.parse(QStringList { QStringLiteral("widgets_gallery") } + arguments)) {
        result.outcome = Outcome::error;
        result.text = parser.errorText() + QStringLiteral("\n\n") + usage();
        return result;
    }
    // Catches a page name typed without its dashes: frame gives "Unexpected argument 'frame'."
    // Only the first stray one is named.
    if (!parser.positionalArguments().isEmpty()) {
        result.outcome = Outcome::error;
        result.text = QStringLiteral("Unexpected argument '") + parser.positionalArguments().constFirst()
            + QStringLiteral("'.\n\n") + usage();
        return result;
    }
    // Tested before the page count, so --help --frame --files shows the help and not the one-page
    // complaint. An unknown option or a stray argument still wins over help.
    if (parser.isSet(help)) {
        result.outcome = Outcome::help;
        result.text = usage();
        return result;
    }
    // A page option must be listed here as well as added to the parser. One left out would be
    // accepted, yet the result would stay on the overview.
    QList<std::pair<const QCommandLineOption*, Page>> pages { { &appControls, Page::appControls },
        { &formControls, Page::formControls }, { &buttons, Page::buttons }, { &applications, Page::applications },
        { &frame, Page::frame }, { &files, Page::files }, { &metadataForms, Page::metadataForms },
        { &exports, Page::exports }, { &recordList, Page::recordList }, { &listFilters, Page::listFilters },
        { &plumettaEditor, Page::plumettaEditor }, { &fileSystem, Page::fileSystem }, { &dnaTabs, Page::dnaTabs },
        { &administration, Page::administration } };
    // Counts different options, so --frame given twice counts once. With none set, page keeps its
    // default, overview; with two, it holds the later one in the list, but the error below is
    // returned.
    int chosen = 0;
    for (const auto& [option, page] : pages) {
        if (parser.isSet(*option)) {
            result.page = page;
            ++chosen;
        }
    }
    if (chosen > 1) {
        result.outcome = Outcome::error;
        result.text = QStringLiteral("Choose one page at a time.\n\n") + usage();
        return result;
    }
    result.yesNo = parser.isSet(yesNo);
    // Also refuses --yes-no on its own, since page is then overview.
    if (result.yesNo && result.page != Page::frame) {
        result.outcome = Outcome::error;
        result.text = QStringLiteral("--yes-no goes with --frame.\n\n") + usage();
    }
    return result;
}

// Width and height are limited separately. With a free area of 1366 by 768, a wish for 1366 by 768
// becomes 1350 by 720, while 800 by 600 stays as it is.
QSize galleryWindowSize(const QSize& wanted, const QRect& room)
{
    return QSize(std::min(wanted.width(), room.width() - frameWidth),
        std::min(wanted.height(), room.height() - frameHeight));
}
