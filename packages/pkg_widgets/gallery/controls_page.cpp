/*
 * Puts animations, inputs, dropdowns, a scroll area with tags, and expandable buttons together in
 * one window. Each section builds its widgets in a layout without a parent and returns a titled
 * box, which the window's grid then takes over. Several controls report to a label in their own
 * section or write the new value back into themselves, so their effect can be seen without state
 * kept elsewhere. The window itself has no parent and belongs to the caller.
 */
#include "controls_page.h"

#include <pkg_widgets/animations/zv_circular_progress_indicator.h>
#include <pkg_widgets/animations/zv_empty_list_animation.h>
#include <pkg_widgets/animations/zv_spinner.h>
#include <pkg_widgets/animations/zv_tetris_animation.h>
#include <pkg_widgets/dropdown/zv_dropdown.h>
#include <pkg_widgets/fabs/zv_expandable_fab.h>
#include <pkg_widgets/input/zv_check_box.h>
#include <pkg_widgets/input/zv_number_input.h>
#include <pkg_widgets/input/zv_number_picker.h>
#include <pkg_widgets/input/zv_text_input.h>
#include <pkg_widgets/scroll/zv_scroll_container.h>
#include <pkg_widgets/third_party/simple_tags/zv_simple_tags.h>
#include <pkg_widgets/third_party/touch_spin/touch_spin.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

QString text(const char* t)
{
    return QString::fromUtf8(t);
}

// Converts the text once and lets the returned function hold the string, so it does not depend on
// the pointer later on.
std::function<QString()> fn(const char* t)
{
    const QString s = text(t);
    return [s] { return s; };
}

// Setting the layout gives the box ownership of it and makes the box the parent of the widgets
// already added. The layout passed in must not belong to another widget.
QGroupBox* box(const char* title, QLayout* layout)
{
    auto* group = new QGroupBox(text(title));
    group->setLayout(layout);
    return group;
}

// Row 0 holds the captions and row 1 the animation under each; the two wide ones in row 2 span two
// columns each and so fill the same four columns.
QWidget* animations()
{
    auto* grid = new QGridLayout;
    grid->addWidget(new QLabel(text("spinner")), 0, 0);
    grid->addWidget(new ZVSpinner(ZVIcons::vertx, 1800, 22.0), 1, 0, Qt::AlignCenter);
    grid->addWidget(new QLabel(text("processing 0.5")), 0, 1);
    grid->addWidget(new ZVProcessingAnimation(0.5), 1, 1, Qt::AlignCenter);
    grid->addWidget(new QLabel(text("progress")), 0, 2);
    grid->addWidget(new ZVCircularProgressIndicator(), 1, 2, Qt::AlignCenter);
    grid->addWidget(new QLabel(text("loading image")), 0, 3);
    grid->addWidget(new ZVTetrisAnimation, 1, 3, Qt::AlignCenter);
    grid->addWidget(
        new ZVEmptyListAnimation(ViewType::tile, [](QWidget*, int) { return text("Geen bestanden"); }), 2, 0, 1, 2);
    grid->addWidget(
        new ZVEmptySearchResultAnimation(ViewType::table, [](QWidget*, int) { return text("Niets gevonden"); }), 2, 2,
        1, 2);
    QGroupBox* group = box("Animations", grid);
    group->setMinimumHeight(340);
    return group;
}

QWidget* inputs()
{
    auto* grid = new QGridLayout;
    // Made before the pickers because a callback captures it, though it is placed below them. Both
    // end up in the same box and share its lifetime.
    auto* status = new QLabel;
    // Without this QLabel would guess from the content whether a text is rich text.
    status->setTextFormat(Qt::PlainText);
    grid->addWidget(
        new ZVNumberInput<int>(QString(), { .label = fn("Dekking"), .hint = fn("0 tot 255"), .min = 0, .max = 255 }), 0,
        0);
    // The start value 400 lies above the maximum of 360, so this field shows what an out-of-range
    // start looks like.
    grid->addWidget(
        new ZVNumberInput<double>(text("400"), { .label = fn("Hoek"), .hint = fn("Graden"), .min = -360, .max = 360 }),
        0, 1);
    // From 355 the maximum is 5 away, which is fifty steps of 0.1 or five fast ones. The label
    // prints six significant digits, so a sum such as 355.1 appears without its binary rounding
    // error.
    grid->addWidget(new ZVNumberPicker<double>(355.0,
                        { .min = -360,
                            .max = 360,
                            .step = 0.1,
                            .fastStep = 1,
                            .widthText = text("-999.9"),
                            .onChanged = [status](double v) { status->setText(QString::number(v)); } }),
        1, 0, Qt::AlignLeft);
    grid->addWidget(new ZVNumberPicker<int>(128, { .min = 0, .max = 255, .step = 1, .fastStep = 5, .iconPadding = 6 }),
        1, 1, Qt::AlignLeft);
    grid->addWidget(new ZVNumberPicker<int>(3, { .min = 0, .max = 9, .step = 1, .fastStep = 5, .enabled = false }), 2,
        0, Qt::AlignLeft);
    grid->addWidget(new TouchSpin(2, 0, 5, [](double) {}), 2, 1, Qt::AlignLeft);
    grid->addWidget(status, 3, 0, 1, 2);
    grid->addWidget(
        new ZVTextInput(fn("Bestandsnaam"), fn("Naam van het bestand"), { .value = text("jaarverslag") }), 4, 0);
    grid->addWidget(new ZVTextInput(fn("Zoeken"), fn(""), { .showBorder = false }), 4, 1);
    grid->addWidget(new ZVTextInput(fn("Opmerking"), fn("Meerdere regels"), { .maxLines = 3 }), 5, 0);
    grid->addWidget(
        new ZVTextInput(fn("Vergrendeld"), fn("--"), { .value = text("alleen lezen"), .disabled = true }), 5, 1);
    auto* checks = new QHBoxLayout;
    auto* check = new ZVCheckBox(true);
    // The new value is written back into the box, as the owner of the state would do. The callback
    // is kept by the box itself, so the captured pointer is valid whenever it runs.
    check->setOnChanged([check](bool v) { check->setValue(v); });
    checks->addWidget(check);
    checks->addWidget(new ZVCheckBox(false));
    checks->addWidget(new ZVCheckBox(true, { .disabled = true }));
    checks->addStretch();
    grid->addLayout(checks, 6, 0);
    return box("Number, text and check-box inputs", grid);
}

QWidget* dropdowns()
{
    auto* row = new QHBoxLayout;
    // One label serves the dropdowns in this row and shows the latest choice. It is created first
    // because the callbacks capture it, but added to the row after them.
    auto* chosen = new QLabel(text("--"));
    chosen->setTextFormat(Qt::PlainText);
    const auto report = [chosen](const QString& v) { chosen->setText(v); };
    // This list feeds two dropdowns, one in label mode and one in icon mode, so the same options
    // can be compared. The third option leaves its icon empty.
    QList<ZVDropdownOption<QString>> views {
        { fn("Lijst"), text("list"), report, ZVIcons::viewList },
        { fn("Tabel"), text("table"), report, ZVIcons::viewTable },
        { fn("Tegels"), text("tile"), report, {}, true },
    };
    row->addWidget(new ZVDropdown<QString>(views, ZVIcons::menu, ZVDropdownMode::label, { .tooltip = fn("Weergave") }));
    row->addWidget(new ZVDropdown<QString>(views, ZVIcons::menu, ZVDropdownMode::icon));
    // The values are the colours themselves, as six hex digits without a leading #.
    QList<ZVDropdownOption<QString>> colors {
        { fn("Rood"), text("ED2E1C"), report },
        { fn("Blauw"), text("005CB2"), report },
    };
    row->addWidget(new ZVDropdown<QString>(colors, ZVIcons::menu, ZVDropdownMode::color,
        { .child = new ZVDropdownSelectedItem(fn("Kleur kiezen"), 110.0) }));
    // Options with a bool value need callbacks of their own, as the one above takes a string; they
    // write "aan" for true and "uit" for false.
    QList<ZVDropdownOption<bool>> switches {
        { fn("Inactieve tonen"), false, [chosen](bool v) { chosen->setText(v ? text("aan") : text("uit")); } },
        { fn("Alleen eigen"), true, [chosen](bool v) { chosen->setText(v ? text("aan") : text("uit")); } },
    };
    row->addWidget(new ZVDropdown<bool>(switches, ZVIcons::check, ZVDropdownMode::checkbox));
    // The edge case of a dropdown without options.
    row->addWidget(new ZVDropdown<QString>({}, ZVIcons::check, ZVDropdownMode::label));
    row->addWidget(chosen);
    row->addStretch();
    return box("Dropdowns: label, icon, colour, check box, empty", row);
}

QWidget* scrollAndTags()
{
    auto* column = new QVBoxLayout;
    auto* lines = new QWidget;
    auto* linesLayout = new QVBoxLayout(lines);
    // Sixty lines are far taller than the 150 pixels set below, so there is always something to
    // scroll.
    for (int i = 1; i <= 60; ++i)
        linesLayout->addWidget(new QLabel(QStringLiteral("Regel %1 van de lange inhoud").arg(i)));
    auto* scroll = new ZVScrollContainer(lines);
    scroll->setFixedHeight(150);
    column->addWidget(scroll);

    // Starts without callbacks, because they capture this pointer and can be set once the object
    // exists. A double tap on 1.5 keeps it and appends 1.50, since the tags are texts and not
    // numbers.
    auto* tags = new ZVSimpleTags({ text("0.25"), text("1.5"), text("3.0"), text("12.75"), text("100.0") }, {});
    tags->setMinimumWidth(300);
    // The icon removes a value, a double tap adds a copy with one more digit.
    tags->setCallbacks({ .onTagDoubleTap = [tags](const QString& t) { tags->setContent(QStringList(tags->content()) << QString(t + u'0')); },
        .onTagIconPress =
            [tags](const QString& t) {
                QStringList content = tags->content();
                // Removes one match, so when two tags have the same text the other one stays. The
                // change is made on a copy and takes effect through setContent.
                content.removeOne(t);
                tags->setContent(content);
            } });
    column->addWidget(tags);
    return box("Scroll container and tags", column);
}

QWidget* fabs()
{
    auto* row = new QHBoxLayout;
    // Makes a new button on each call; "Kopie" is used in two groups below, and a widget cannot be
    // in both.
    const auto action = [](ZVIcons icon, const char* tip) {
        return new ZVExpandableFabActionButton([] {}, icon, QColor(0xFF005CB2), text(tip));
    };
    // This group becomes an entry of the next one, so it has to be made first. It shows a vertical
    // group nested in a horizontal one.
    auto* arrange = new ZVExpandableFab(
        { { action(ZVIcons::arrangeTop, "Naar voren"), action(ZVIcons::arrangeBottom, "Naar achteren") } },
        ZVIcons::layers, QColor(0xFF4CAF50), ZVExpandableFabMode::vertical, { .rotateFirst = true });
    auto* tool = new ZVExpandableFab(
        { { action(ZVIcons::shapeText, "Tekst"), action(ZVIcons::shapeImage, "Afbeelding"), arrange },
            { action(ZVIcons::shapeRectangle, "Rechthoek"), action(ZVIcons::shapeCircle, "Cirkel") } },
        ZVIcons::tool, QColor(0xFF2196F3), ZVExpandableFabMode::horizontal, { .rotateFirst = true });
    tool->setMinimumSize(330, 260);
    // Opens the group right away, so its buttons and the nested group can be seen without a click.
    // The minimum size above keeps room for them.
    tool->toggle();
    row->addWidget(tool);
    auto* circular = new ZVExpandableFab(
        { { action(ZVIcons::copy, "Kopie"), action(ZVIcons::paste, "Plakken"), action(ZVIcons::trash, "Weg") } },
        ZVIcons::add, QColor(0xFFED2E1C));
    circular->setMinimumSize(160, 160);
    row->addWidget(circular);
    row->addWidget(new ZVExpandableFab({ { action(ZVIcons::copy, "Kopie") } }, ZVIcons::add, QColor(0xFFED2E1C),
                       ZVExpandableFabMode::circular, { .disabled = true }),
        0, Qt::AlignBottom);
    return box("Expandable buttons (the first one open)", row);
}

} // namespace

QWidget* controlsPage()
{
    auto* window = new QWidget;
    window->setWindowTitle(text("Carvelle controls gallery"));
    auto* grid = new QGridLayout(window);
    grid->addWidget(animations(), 0, 0);
    // Spans rows 0 and 1, so the tall input box stands beside both the animations and the
    // dropdowns.
    grid->addWidget(inputs(), 0, 1, 2, 1);
    grid->addWidget(dropdowns(), 1, 0);
    grid->addWidget(scrollAndTags(), 2, 0);
    grid->addWidget(fabs(), 2, 1);
    return window;
}
