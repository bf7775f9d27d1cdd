/*
 * Parses the command line, then shows the requested gallery page and runs the event loop until its
 * windows are closed. A page that is just a widget goes through runPage; a page that needs the
 * test server is a gallery object that runServerPage has to start first. The overview is the one
 * page that leaves the switch: it is put together from the helpers below and opens two windows.
 * The exit code is 0 for help, 2 for any other outcome that is not a run, 1 for a gallery that did
 * not start, and otherwise what the event loop returns.
 */
#include "administration_page.h"
#include "app_controls_page.h"
#include "application_gallery.h"
#include "buttons_gallery.h"
#include "controls_page.h"
#include "dna_tabs_page.h"
#include "exports_page.h"
#include "file_system_page.h"
#include "files_page.h"
#include "form_controls_page.h"
#include "frame_gallery.h"
#include "gallery_options.h"
#include "list_filters_page.h"
#include "metadata_forms_page.h"
#include "plumetta_editor_page.h"
#include "record_list_page.h"

#include <pkg_icons/enums/zv_icons.h>
#include <pkg_icons/widgets/zv_icon.h>
#include <pkg_locale/model/zv_locale_model.h>
#include <pkg_locale/widgets/zv_locale_picker.h>
#include <pkg_themes/model/zv_theme.h>
#include <pkg_themes/model/zv_theme_model.h>
#include <pkg_themes/qt/zv_theme_applier.h>
#include <pkg_themes/theme/i_theme.h>
#include <pkg_themes/theme/zv_toolkit_theme.h>
#include <pkg_widgets/buttons/zv_icon_button.h>
#include <pkg_widgets/buttons/zv_rotating_icon_button.h>
#include <pkg_widgets/display/zv_badge.h>
#include <pkg_widgets/display/zv_disabled.h>
#include <pkg_widgets/display/zv_label.h>

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include <cstdio>

namespace {

// One toolkit theme drawn as a small mock screen: app bar, surface, brand colours and a button.
class ThemePreview : public QWidget
{
public:
    // The theme is kept by value, so the reference passed in, possibly to a temporary, is not
    // needed after construction.
    ThemePreview(const QString& title, const ZVToolkitTheme& theme)
        : m_title(title)
        , m_theme(theme)
    {
        // paintEvent uses absolute coordinates that count on this size: the button ends at 60 + 28
        // = 88 of the 96 pixels in height, the tab text at 126 + 60 = 186 of the 190 in width.
        setFixedSize(190, 96);
    }

protected:
    // Paints from back to front, so the order of the calls matters: the ground comes first, then
    // the outline, then the app bar, which covers the top 24 pixels including that part of the
    // outline.
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const ZVColorScheme& s = m_theme.colorScheme;
        // Both the extension and the background inside it can be missing; each is tested before it
        // is dereferenced, and the plain scaffold background is used otherwise.
        const auto scaffold = m_theme.extension<ZVApplicationScaffoldThemeExtension>();
        p.fillRect(rect(), scaffold && scaffold->background ? *scaffold->background : m_theme.scaffoldBackground);
        p.setPen(QColor(0xCF, 0xD8, 0xDC));
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so without
        // the adjustment the right and bottom lines would fall outside the widget.
        p.drawRect(rect().adjusted(0, 0, -1, -1));
        const QRect bar(0, 0, width(), 24);
        // A theme may leave the app bar colours unset; the colour scheme's surface pair then takes
        // their place, here and for the title.
        p.fillRect(bar, m_theme.appBar.background.value_or(s.surface));
        p.setPen(m_theme.appBar.foreground.value_or(s.onSurface));
        p.drawText(bar.adjusted(6, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, m_title);
        p.drawImage(QPointF(width() - 22, 4), ZVIcon::render(ZVIcons::menu, m_theme.appBar.iconColor, 16.0));
        // Four circles of 18 pixels with 6 between them: they start at x 6, 30, 54 and 78, so the
        // last one ends at 96.
        int x = 6;
        for (const QColor& c : { s.primary, s.secondary, s.tertiary, m_theme.floatingButtonBackground }) {
            p.setPen(QColor(0, 0, 0, 60));
            p.setBrush(c);
            p.drawEllipse(QRect(x, 32, 18, 18));
            x += 24;
        }
        const ZVButtonStyle& b = m_theme.elevatedButton;
        const QRectF button(6, 60, 84, 28);
        p.setPen(Qt::NoPen);
        p.setBrush(b.background);
        // 14 is half of the button's height of 28, which makes the default shape a pill; a theme
        // with a shape of its own gives its own radius.
        const double radius = b.defaultShape ? 14 : b.cornerRadius;
        p.drawRoundedRect(button, radius, radius);
        p.setPen(b.foreground);
        p.drawText(button, Qt::AlignCenter, QStringLiteral("OPSLAAN"));
        p.drawImage(QPointF(100, 64), ZVIcon::render(ZVIcons::folder, m_theme.iconColor, 20.0));
        p.setPen(m_theme.tabLabel);
        p.drawText(QRectF(126, 60, 60, 14), Qt::AlignLeft, QStringLiteral("Tab"));
        // The indicator starts at 76, two pixels under the tab text's box, which ends at 60 + 14 =
        // 74.
        p.fillRect(QRectF(126, 76, 40, 2), m_theme.tabIndicator);
    }

private:
    QString m_title;
    ZVToolkitTheme m_theme;
};

// Returns a box without a parent, like the other two builders below; it belongs to the caller
// until a layout takes it over. The icons become children of the box through its grid.
QWidget* iconGrid()
{
    auto* box = new QGroupBox(QStringLiteral("Icons (%1)").arg(ZVIconsHelper::count));
    auto* grid = new QGridLayout(box);
    grid->setSpacing(2);
    int i = 0;
    for (const ZVIcons icon : ZVIconsHelper::values()) {
        auto* widget = new ZVIcon(icon, QColor(0x20, 0x20, 0x20), 24.0);
        widget->setToolTip(ZVIconsHelper::name(icon));
        // Fills the grid row by row, sixteen icons wide: icon 35 lands in row 2, column 3.
        grid->addWidget(widget, i / 16, i % 16);
        ++i;
    }
    return box;
}

// Builds one captioned row for each look. The locale model is only passed on to the two pickers,
// so the caller keeps ownership and has to keep it alive as long as the box.
QWidget* labelLooks(ZVLocaleModel* locale)
{
    auto* box = new QGroupBox(QStringLiteral("Labels and buttons"));
    auto* column = new QVBoxLayout(box);
    // The fixed caption width lines the samples up in one column. The left alignment and the
    // stretch behind the sample keep it at its own width instead of pulling it across the row.
    const auto row = [column](const QString& caption, QWidget* widget) {
        auto* line = new QHBoxLayout;
        auto* name = new QLabel(caption);
        name->setFixedWidth(120);
        line->addWidget(name);
        line->addWidget(widget, 0, Qt::AlignLeft | Qt::AlignVCenter);
        line->addStretch(1);
        column->addLayout(line);
    };
    row(QStringLiteral("heading"), new ZVHeading([] { return QStringLiteral("Bestandsbeheer"); }));
    row(QStringLiteral("form text"), new ZVLabel([] { return QStringLiteral("Jaarverslag 2026"); }, ViewType::form));
    row(QStringLiteral("with tooltip"),
        new ZVLabel([] { return QStringLiteral("Naam"); }, ViewType::form,
            { .tooltip = [] { return QStringLiteral("Volledige naam"); } }));
    row(QStringLiteral("swatch"), new ZVLabel([] { return QStringLiteral("#E4007A"); }, ViewType::form));
    // A hundred characters without a space cannot wrap at a word and are far too long for a width
    // of 300, so the row shows how the table look handles overflow.
    row(QStringLiteral("table cut"), new ZVLabel([] { return QString(100, u'x'); }, ViewType::table, { .width = 300 }));
    row(QStringLiteral("tile fade"),
        new ZVLabel(
            [] { return QStringLiteral("Een lange omschrijving die niet op een regel past"); }, ViewType::tile));
    row(QStringLiteral("tile hyphen"),
        new ZVLabel([] { return QStringLiteral("Voor--beeld--tekst"); }, ViewType::tile));
    row(QStringLiteral("uppercase"),
        new ZVLabel([] { return QStringLiteral("Opslaan"); }, ViewType::form, { .uppercase = true }));
    row(QStringLiteral("disabled"),
        new ZVLabel([] { return QStringLiteral("Niet beschikbaar"); }, ViewType::form, { .disabled = true }));
    row(QStringLiteral("plain, not markup"), new ZVLabel([] { return QStringLiteral("<b>vet</b>"); }, ViewType::form));
    auto* json
        = new ZVLabel([] { return QStringLiteral(R"({"name":"Folder","size":12,"tags":["a","b"]})"); }, ViewType::form);
    json->setFixedHeight(110);
    json->setFixedWidth(520);
    row(QStringLiteral("JSON"), json);
    auto* buttons = new QWidget;
    auto* line = new QHBoxLayout(buttons);
    line->setContentsMargins(0, 0, 0, 0);
    // The buttons in this row get empty handlers: they are here for their looks, and a press
    // changes nothing in the gallery.
    line->addWidget(new ZVIconButton(ZVIcons::save, [] {}, { .label = [] { return QStringLiteral("Opslaan"); } }));
    line->addWidget(
        new ZVIconButton(ZVIcons::refresh, [] {}, { .tooltip = [] { return QStringLiteral("Vernieuwen"); } }));
    line->addWidget(new ZVIconButton(ZVIcons::trash, [] {}, { .disabled = true }));
    line->addWidget(new ZVRotatingIconButton(
        ZVIcons::settings, [] {}, QColor::fromRgbF(0, 0, 0, 0.87f)));
    line->addWidget(new ZVBadge(new ZVIcon(ZVIcons::shoppingCart, {}, 28.0), QStringLiteral("+")));
    line->addStretch();
    row(QStringLiteral("icon buttons, badge"), buttons);
    auto* pickers = new QWidget;
    auto* pickerLine = new QHBoxLayout(pickers);
    pickerLine->setContentsMargins(0, 0, 0, 0);
    // Both pickers work on the same model and differ only in the flag.
    pickerLine->addWidget(new ZVLocalePicker(locale, false));
    pickerLine->addWidget(new ZVLocalePicker(locale, true));
    pickerLine->addStretch();
    row(QStringLiteral("locale picker"), pickers);
    // Takes up the spare height, which main gives to this box, so the rows stay together at the
    // top.
    column->addStretch();
    return box;
}

// One row for each edition theme, with the light variant in column 0 and the dark one in column 1.
QWidget* editionThemes()
{
    auto* box = new QGroupBox(QStringLiteral("Edition themes: light and dark"));
    auto* grid = new QGridLayout(box);
    int r = 0;
    for (const ZVTheme theme : ZVThemeHelper::values) {
        const ITheme& edition = ZVThemeHelper::themeOf(theme);
        grid->addWidget(new ThemePreview(ZVThemeHelper::name(theme), edition.light()), r, 0);
        grid->addWidget(new ThemePreview(ZVThemeHelper::name(theme) + QStringLiteral(" dark"), edition.dark()), r, 1);
        ++r;
    }
    return box;
}

// A page in a window of its own that fits the screen; the page scrolls when the window is smaller than it.
int runPage(QApplication& app, QWidget* page, const QSize& wanted, const QString& title)
{
    // The scroll area lives on the stack and setWidget makes it the owner of the page, so both are
    // destroyed when the event loop has ended, while the application object in main still exists.
    QScrollArea window;
    window.setWindowTitle(title);
    // Lets the page grow along with the window; once the window is smaller than the page's minimum
    // size, scroll bars appear instead.
    window.setWidgetResizable(true);
    window.setWidget(page);
    window.resize(galleryWindowSize(wanted, app.primaryScreen()->availableGeometry()));
    window.move(app.primaryScreen()->availableGeometry().topLeft());
    window.show();
    return app.exec();
}

// A page of a gallery that logs in to an in-process test server first; 1 when that failed.
template <typename Gallery> int runServerPage(QApplication& app, Gallery& gallery)
{
    // Any type with start() and window() fits this template. The window is asked for only after
    // start() succeeded, because building it is part of starting.
    if (!gallery.start())
        return 1;
    const QRect room = app.primaryScreen()->availableGeometry();
    // The size that start() gave the window is the wish; it is fitted to the available part of the
    // screen.
    gallery.window()->resize(galleryWindowSize(gallery.window()->size(), room));
    gallery.window()->move(room.topLeft());
    gallery.window()->show();
    return app.exec();
}

} // namespace

int main(int argc, char** argv)
{
    // The command line is answered before any window exists, so --help and mistakes need no display.
    QStringList arguments;
    // Starts at 1, since argv[0] is the program itself.
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const GalleryCommandLine commandLine = GalleryCommandLine::parse(arguments);
    if (commandLine.outcome != GalleryCommandLine::Outcome::run) {
        const bool help = commandLine.outcome == GalleryCommandLine::Outcome::help;
        // Help that was asked for goes to stdout, where it can be piped; a mistake in the
        // arguments goes to stderr and gives exit code 2.
        std::fputs(qPrintable(commandLine.text), help ? stdout : stderr);
        return help ? 0 : 2;
    }

    // Has to exist before the first widget. Everything declared after it in main is destroyed
    // before it, in reverse order.
    QApplication app(argc, argv);
    ZVThemeModel themes;
    // Holds a pointer to the theme model, which is therefore declared first and destroyed later.
    ZVThemeApplier applier(&themes);
    // A fixed value, not one read from the desktop, so the gallery starts from the light setting
    // on every machine.
    applier.setSystemDark(false);
    ZVLocaleModel locale(nullptr);
    locale.setLocale(QStringLiteral("nl_NL"));

    using Page = GalleryCommandLine::Page;
    // Each case builds only its own page and returns. The galleries stand in braces because a jump
    // to a later case may not pass the initialisation of a local; the braces also end the
    // gallery's life right after its event loop.
    switch (commandLine.page) {
    case Page::appControls:
        // The application's own controls.
        return runPage(app, appControlsPage(), QSize(900, 1000), QStringLiteral("Carvelle widgets gallery: controls"));
    case Page::formControls:
        // The common form controls, in Dutch and English side by side.
        return runPage(
            app, formControlsPage(), QSize(1340, 1000), QStringLiteral("Carvelle widgets gallery: form controls"));
    case Page::buttons:
        // The application's buttons, pickers and indicators.
        return runPage(app, buttonsGallery(), QSize(1280, 1000), QStringLiteral("Carvelle widgets gallery: buttons"));
    // Two pages with the same size and title; the page is tested once more in the call so that
    // only the requested widget is built.
    case Page::applications:
    case Page::frame:
        // The application frame's controls.
        return runPage(app, commandLine.page == Page::applications ? applicationGallery() : frameGallery(),
            QSize(1280, 1000), QStringLiteral("Carvelle widgets gallery: frame"));
    case Page::files: {
        // The controls that talk to the server, logged in as torvin on an in-process test server.
        FilesGallery gallery;
        return runServerPage(app, gallery);
    }
    case Page::exports: {
        // The exports, versions and pickers, logged in as demo on an in-process test server.
        ExportsGallery gallery;
        return runServerPage(app, gallery);
    }
    case Page::metadataForms: {
        MetadataFormsGallery gallery;
        return runServerPage(app, gallery);
    }
    case Page::recordList: {
        // The record list over the 20,000 files of a folder, logged in as demo on an in-process test server.
        RecordListGallery gallery;
        return runServerPage(app, gallery);
    }
    case Page::listFilters: {
        // The list filters over a demo folder, logged in as demo on an in-process test server.
        ListFiltersGallery gallery;
        return runServerPage(app, gallery);
    }
    case Page::plumettaEditor: {
        // The template designer and the batch formatter, logged in as torvin on an in-process test server.
        PlumettaEditorGallery gallery;
        return runServerPage(app, gallery);
    }
    case Page::fileSystem: {
        // The files-and-folders application, logged in as drumm on an in-process test server.
        FileSystemGallery gallery;
        return runServerPage(app, gallery);
    }
    case Page::dnaTabs: {
        DnaTabsGallery gallery;
        return runServerPage(app, gallery);
    }
    case Page::administration: {
        // The administration applications in their tabs, logged in as demo on an in-process test server.
        AdministrationGallery gallery;
        return runServerPage(app, gallery);
    }
    // Leaves the switch for the code below it, which builds the default page.
    case Page::overview:
        break;
    }

    auto* overview = new QWidget;
    auto* layout = new QHBoxLayout(overview);
    auto* left = new QVBoxLayout;
    left->addWidget(iconGrid());
    // The stretch factor gives the labels the spare height of the left column, so the icon grid
    // stays as high as it needs to be.
    left->addWidget(labelLooks(&locale), 1);
    layout->addLayout(left);
    layout->addWidget(editionThemes());
    // The basic controls in a second window, a little below and to the right of the first, both within the screen.
    const QRect room = app.primaryScreen()->availableGeometry();
    // Lives in main's scope, so it outlasts runPage, where the event loop runs; the reference
    // captured for the timer stays valid that long.
    QScrollArea controls;
    controls.setWindowTitle(QStringLiteral("Carvelle widgets gallery: basic controls"));
    controls.setWidgetResizable(true);
    controls.setWidget(controlsPage());
    // Moves only the top left corner: a room of 1920 by 1040 at 0,0 becomes 1860 by 980 at 60,60.
    // A window that fits this smaller area and starts at its corner does not pass the screen's
    // right or bottom edge.
    const QRect second = room.adjusted(60, 60, 0, 0);
    controls.resize(galleryWindowSize(controls.widget()->sizeHint(), second));
    controls.move(second.topLeft());
    // The timer fires once the event loop inside runPage is running, so this window is shown after
    // the first one and not before it.
    QTimer::singleShot(0, &controls, [&controls] { controls.show(); });
    return runPage(app, overview, QSize(1280, 1000), QStringLiteral("Carvelle widgets gallery"));
}
