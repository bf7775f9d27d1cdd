/*
 * Builds a scrolling demo page that shows the form, colour and layout widgets side by side,
 * without a server. formControlsPage() wraps formControlsContent(), which first fills the shared
 * stores with a demo user, user groups and metadata definitions, and then builds the sections from
 * top to bottom. That order matters, because the record fields look up their ids in those stores.
 * The number, reference and list controls are built twice, once per language, while the colour and
 * layout sections appear once. Widgets are created without a parent and become owned when their
 * layout is installed on, or added to, a widget.
 */
#include "form_controls_page.h"

#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "widgets/color/zv_color.h"
#include "widgets/color/zv_color_combo_box.h"
#include "widgets/color/zv_color_matches.h"
#include "widgets/color/zv_color_palette.h"
#include "widgets/color/zv_color_popup.h"
#include "widgets/color/zv_color_range.h"
#include "widgets/color/zv_color_swatches.h"
#include "widgets/color/zv_color_table_name_combo_box.h"
#include "widgets/input/zv_float_array_input.h"
#include "widgets/input/zv_float_input.h"
#include "widgets/input/zv_integer_input.h"
#include "widgets/zv_boolean_viewer.h"
#include "widgets/zv_card.h"
#include "widgets/zv_debug_container.h"
#include "widgets/zv_flipped_horizontal.h"
#include "widgets/zv_input_error.h"
#include "widgets/zv_listbox.h"
#include "widgets/zv_metadata_definitions_field.h"
#include "widgets/zv_news_paper_layout.h"
#include "widgets/zv_picklist.h"
#include "widgets/zv_rotated.h"
#include "widgets/zv_split_view.h"
#include "widgets/zv_user_groups_field.h"
#include "widgets/zv_view_type_selector.h"

#include <pkg_colors/color/colors.h>
#include <pkg_core_vantle/utils/service_registry.h>
#include <pkg_vantle_flux/microtasks.h>
#include <pkg_widgets/buttons/zv_icon_button.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// The customer is the same #3:1 that registerServices() gives the logged-in user, so these records
// belong to that user's customer. The record is only built here; it reaches a store when the
// caller puts it there.
DatabaseObject record(const QString& rid, const QString& klass, const QString& name, bool active = true)
{
    DatabaseObject r;
    r.put(QStringLiteral("@rid"), rid);
    r.put(QStringLiteral("@class"), klass);
    r.put(QStringLiteral("@version"), 1);
    r.put(QStringLiteral("name"), name);
    r.put(QStringLiteral("customer"), QStringLiteral("#3:1"));
    r.put(QStringLiteral("active"), active ? 1 : 0);
    return r;
}

// The stores the record fields read, with a few user groups and definitions of a logged-in root user.
void registerServices()
{
    // Stands before the early return, so it runs on every call, also when the stores exist
    // already.
    colorsInit();
    // The record store stands for the whole set: when it is registered, neither the other services
    // nor the demo groups and definitions below are added.
    if (ServiceRegistry::isRegistered<RecordStore>())
        return;
    // The returned plain pointer is kept because the unique_ptr is handed over here, while the ids
    // are filled in further down.
    auto* user = ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(std::make_unique<ZVUserModel>());
    ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
    // Comes before the next two stores, since both are constructed with this pointer.
    auto* records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
    ServiceRegistry::registerSingleton<UserGroupsStore>(std::make_unique<UserGroupsStore>(records));
    ServiceRegistry::registerSingleton<MetadataDefinitionsStore>(std::make_unique<MetadataDefinitionsStore>(records));
    user->setUserId(QStringLiteral("#5:1"));
    user->setCustomerId(QStringLiteral("#3:1"));
    user->setCustomerName(QStringLiteral("Morvelt"));
    // Ids follow the order of the names: Admin becomes #6:1, Shop #6:5 and Tester #6:6.
    // languageColumn() refers to groups by these ids, so inserting or reordering names changes
    // which groups its field shows.
    int i = 1;
    for (const char* name : { "Admin", "Beeldbank", "Dev", "Manager", "Shop", "Tester" }) {
        DatabaseObject group = record(QStringLiteral("#6:%1").arg(i++), QStringLiteral("UserGroup"),
            QString::fromLatin1(name));
        group.put(QStringLiteral("value"), QString::fromLatin1(name).toLower());
        records->actions.store.call(group);
    }
    // The count starts again for the definitions, so titel is #12:1, prijs #12:3 and oplage #12:5;
    // the same dependency on order applies.
    i = 1;
    for (const char* name : { "titel", "omschrijving", "prijs", "formaat", "oplage" }) {
        records->actions.store.call(
            record(QStringLiteral("#12:%1").arg(i++), QStringLiteral("MetadataDefinition"), QString::fromLatin1(name)));
    }
    // Runs the queued microtasks now, so that work deferred by the store calls is done before the
    // first widget is built.
    Microtasks::drain();
}

// Installing the layout also makes the box the parent of the widgets in it, so the layout must not
// be installed on another widget already. The box itself has no parent until the caller adds it.
QGroupBox* section(const QString& title, QLayout* content)
{
    auto* box = new QGroupBox(title);
    box->setLayout(content);
    return box;
}

// The fixed caption width lines up the controls of successive rows; long captions wrap, and the
// control takes the remaining width.
QWidget* captioned(const QString& caption, QWidget* widget)
{
    auto* row = new QWidget;
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 0, 0, 0);
    auto* name = new QLabel(caption);
    name->setFixedWidth(150);
    name->setWordWrap(true);
    line->addWidget(name, 0, Qt::AlignTop);
    line->addWidget(widget, 1);
    return row;
}

// Numbering starts at #30:1 on every call, so "field 01" and "Opgeslagen set 1" carry the same id.
// The lists go straight to separate widgets and not into the record store, where the ids would
// collide.
QList<DatabaseObject> fields(const QStringList& names)
{
    QList<DatabaseObject> records;
    int i = 1;
    for (const QString& name : names)
        records << record(QStringLiteral("#30:%1").arg(i++), QStringLiteral("Field"), name);
    return records;
}

// The controls that hold texts of their own, in the language of the locale set on the column.
QWidget* languageColumn(const QLocale& locale, const QString& title)
{
    auto* column = new QWidget;
    // The controls below are created without a parent and so start with the default locale. They
    // take over this one when their layout places them inside the column, provided they have none
    // set themselves.
    column->setLocale(locale);
    auto* layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* heading = new QLabel(title);
    QFont font = heading->font();
    font.setBold(true);
    heading->setFont(font);
    layout->addWidget(heading);

    auto* numbers = new QVBoxLayout;
    const auto none = [](const QString&) {};
    numbers->addWidget(captioned(QStringLiteral("integer 1..10, empty"),
        new ZVIntegerInput({ .label = [] { return QStringLiteral("Oplage"); }, .onChanged = none, .minimum = 1,
            .maximum = 10 })));
    // "1-2" is made of characters that a negative range needs, yet it is not a whole number, so
    // this input starts with text that does not parse.
    numbers->addWidget(captioned(QStringLiteral("integer, minimum -5"),
        new ZVIntegerInput({ .defaultValue = QStringLiteral("1-2"), .onChanged = none, .minimum = -5 })));
    // Starts at 2.5, above the maximum of 2, to show a value that is out of range.
    numbers->addWidget(captioned(QStringLiteral("decimal 0.5..2"),
        new ZVFloatInput({ .defaultValue = QStringLiteral("2.5"), .hint = [] { return QStringLiteral("Factor"); },
            .onChanged = none, .minimum = 0.5, .maximum = 2 })));
    // The value equals the maximum, so the steppers start at the upper limit.
    numbers->addWidget(captioned(QStringLiteral("integer steppers 0..5"),
        new ZVIntegerInput({ .defaultValue = QStringLiteral("5"), .onChanged = none, .withSteppers = true,
            .maximum = 5 })));
    numbers->addWidget(captioned(QStringLiteral("decimal steppers"),
        new ZVFloatInput({ .defaultValue = QStringLiteral("3"), .onChanged = none, .withSteppers = true })));
    numbers->addWidget(captioned(QStringLiteral("decimal list"),
        new ZVFloatArrayInput({ .values = { 2.5, 10, 0.5 }, .maximum = 100 })));
    layout->addWidget(section(QStringLiteral("Number inputs"), numbers));

    auto* references = new QVBoxLayout;
    DatabaseObject file = record(QStringLiteral("#40:1"), QStringLiteral("File"), QStringLiteral("Poster"));
    // registerServices() creates groups #6:1 to #6:6, so the first two ids are Admin and Shop,
    // while #6:99 has no record among them and shows how the field handles an unknown reference.
    file.setUserGroups({ QStringLiteral("#6:1"), QStringLiteral("#6:5"), QStringLiteral("#6:99") });
    // Deliberately not in ascending order: prijs (#12:3) comes before titel (#12:1).
    file.setMetadataDefinitions({ QStringLiteral("#12:3"), QStringLiteral("#12:1") });
    references->addWidget(
        new ZVUserGroupsField(file, { .editable = true, .onChanged = [](const DatabaseObject&) {} }));
    // An empty record, with no id and no groups, for the disabled state.
    references->addWidget(new ZVUserGroupsField(DatabaseObject(), { .disabled = true }));
    references->addWidget(new ZVMetadataDefinitionsField(file,
        { .editable = true,
            .label = [column] {
                // The language is read from the column at each call, because the field itself does
                // not have the column's locale yet while it is being constructed. The captured
                // pointer stays valid since the column ends up owning the field.
                return column->locale().language() == QLocale::Dutch ? QStringLiteral("Metadata-definities")
                                                                     : QStringLiteral("Metadata-definitions");
            },
            .onChanged = [](const DatabaseObject&) {} }));
    auto* viewers = new QWidget;
    auto* viewerRow = new QHBoxLayout(viewers);
    viewerRow->setContentsMargins(0, 0, 0, 0);
    viewerRow->addWidget(new ZVViewTypeSelector(ViewType::table, { ViewType::table, ViewType::tile }, [](ViewType) {}));
    viewerRow->addWidget(new ZVBooleanViewer(true));
    viewerRow->addWidget(new ZVBooleanViewer(false));
    viewerRow->addWidget(new ZVBooleanViewer(true, true));
    viewerRow->addStretch(1);
    references->addWidget(captioned(QStringLiteral("view types, booleans"), viewers));
    references->addWidget(new ZVInputError(600, QStringLiteral("Een record met dezelfde naam bestaat al")));
    layout->addWidget(section(QStringLiteral("Record reference fields and small viewers"), references));

    auto* lists = new QVBoxLayout;
    QStringList names;
    // Pads to two digits, "field 01" to "field 16", so that sorting as text gives the same order
    // as sorting by number.
    for (int i = 1; i <= 16; ++i)
        names << QStringLiteral("field %1").arg(i, 2, 10, QLatin1Char('0'));
    const QList<DatabaseObject> all = fields(names);
    // The split at 13 puts field 01 to 13 in the chosen list and leaves 14 to 16 available. With a
    // maximum of 15, two more fit and the third would exceed it, so the limit can be tried by
    // hand. Upper-case labels on one side make the separate label provider visible.
    lists->addWidget(new ZVPicklist({ .height = 220,
        .sortable = true,
        .maximum = 15,
        .availableItems = all.mid(13),
        .chosenItems = all.mid(0, 13),
        .labelProviderLeft = [](const DatabaseObject& r) { return r.name().toUpper(); } }));
    auto* listbox = new ZVListbox({ .items = fields({ "Opgeslagen set 1", "Opgeslagen set 2", "Winter" }) });
    listbox->setFixedHeight(110);
    lists->addWidget(listbox);
    layout->addWidget(section(QStringLiteral("Picklist (maximum 15) and listbox"), lists));
    layout->addStretch(1);
    return column;
}

// Colours are passed as hex digits without a leading '#'. Empty braces stand where a control takes
// a callback that the page has no use for.
QWidget* colorControls()
{
    auto* grid = new QVBoxLayout;
    auto* swatches = new QWidget;
    auto* row = new QHBoxLayout(swatches);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new ZVColor(QStringLiteral("1E90FF"), 42, 31.5, true, true, {}));
    row->addWidget(new ZVColor(QStringLiteral("BEBD7F"), 42, 31.5, true, false, {}));
    row->addWidget(new ZVColor(QStringLiteral("FFD700"), 42, 31.5, false, true, {}));
    row->addWidget(new ZVColorSwatches({ QStringLiteral("E4007A"), QStringLiteral("1E90FF"), QStringLiteral("000000"),
                                           QStringLiteral("F0F8FF"), QStringLiteral("BEBD7F") },
        260, QStringLiteral("1E90FF"), true, {}));
    row->addStretch(1);
    grid->addWidget(captioned(QStringLiteral("swatches, framed and plain"), swatches));
    grid->addWidget(captioned(QStringLiteral("RAL matches of 1E90FF"),
        new ZVColorMatches(QStringLiteral("1E90FF"), Colorspace::RAL, 12, 520, {})));
    auto* fields = new QWidget;
    auto* fieldRow = new QHBoxLayout(fields);
    fieldRow->setContentsMargins(0, 0, 0, 0);
    fieldRow->addWidget(new ZVColorTableNameComboBox(Colorspace::Named, {}));
    fieldRow->addSpacing(20);
    fieldRow->addWidget(new ZVColorPopup(Colorspace::Named, QStringLiteral("1E90FF"), {}));
    fieldRow->addSpacing(20);
    // Takes the colour at index 40 of the table as the starting value, so the table must exist and
    // hold at least 41 colours.
    fieldRow->addWidget(new ZVColorComboBox(
        Colorspace::CMYK_Coated, colorspace2table(QStringLiteral("CMYK_Coated"))->colors().at(40)->hex, {}));
    fieldRow->addSpacing(20);
    // Passes the word "transparent" in place of hex digits, to show the chooser without a real
    // colour.
    fieldRow->addWidget(new ZVColorPopup(Colorspace::RAL, QStringLiteral("transparent"), {}));
    fieldRow->addStretch(1);
    grid->addWidget(captioned(QStringLiteral("table, chooser, CMYK dropdown, transparent"), fields));
    auto* pickers = new QWidget;
    auto* pickerColumn = new QVBoxLayout(pickers);
    pickerColumn->setContentsMargins(0, 0, 0, 0);
    auto* picked = new QLabel(QStringLiteral("--"));
    // Both pickers use this for both of their callbacks, so the label shows whichever colour was
    // reported last, for example "#1E90FF", and "--" until then. The label is created before the
    // pickers because the lambda captures its pointer, but is added after them to sit underneath.
    const auto show = [picked](const QString& hex) { picked->setText(u'#' + hex); };
    pickerColumn->addWidget(new ZVColorPalette(QStringLiteral("1E90FF"), 300, show, show));
    pickerColumn->addWidget(new ZVColorRange(QStringLiteral("1E90FF"), 300, show, show));
    pickerColumn->addWidget(picked);
    grid->addWidget(captioned(QStringLiteral("saturation/value square and hue bar"), pickers));
    return section(QStringLiteral("Colour controls"), grid);
}

QWidget* layoutControls()
{
    auto* box = new QVBoxLayout;
    QList<QWidget*> blocks;
    const QList<int> weights { 5, 1, 1, 1, 3, 2 };
    for (qsizetype i = 0; i < weights.size(); ++i) {
        auto* block = new QLabel(QStringLiteral("Sectie %1: %2 velden").arg(i + 1).arg(weights.at(i)));
        // Stored on the label so that the weight function given to the newspaper layout can read
        // it back.
        block->setProperty("weight", weights.at(i));
        // Height grows with the weight, 88 pixels for weight 5 and 24 for weight 1, so the
        // distribution over the columns can be judged by eye.
        block->setFixedSize(180, 16 * weights.at(i) + 8);
        block->setStyleSheet(QStringLiteral("background: #ECEFF1; padding: 4px;"));
        blocks << new ZVCard(block);
    }
    box->addWidget(captioned(QStringLiteral("newspaper, columns of 280 by window width"),
        new ZVNewsPaperLayout(ZVNewsPaperLayoutMode::columns, blocks, 280, [](QWidget* card) {
            // The layout passes the card, not the label inside it, hence the search among its
            // children. A card without a label counts as 1.
            const QLabel* label = card->findChild<QLabel*>();
            return label ? label->property("weight").toInt() : 1;
        })));
    auto* small = new QWidget;
    auto* row = new QHBoxLayout(small);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new ZVCard(new QLabel(QStringLiteral("card")), false, true));
    row->addWidget(new ZVCard(new QLabel(QStringLiteral("highlighted")), true));
    row->addWidget(new ZVRotated(new ZVIconButton(ZVIcons::moveOneRight, [] {}), 90));
    row->addWidget(new ZVRotated(new ZVIconButton(ZVIcons::moveOneRight, [] {}), 270));
    row->addWidget(new ZVFlippedHorizontal(new ZVIconButton(ZVIcons::moveOneRight, [] {})));
    row->addWidget(new ZVDebugContainer);
    // The view receives the address of the controller, which therefore has to outlive it; being
    // static, it lasts until the program ends. Every page built in the same run shares this one
    // controller. It holds one value per pane, in the order of the two labels below.
    static ZVSplitController controller({ 0.3, 0.7 });
    auto* split = new ZVSplitView(&controller, {},
        { new QLabel(QStringLiteral("folders")), new QLabel(QStringLiteral("files")) });
    split->setFixedSize(320, 60);
    row->addWidget(split);
    row->addStretch(1);
    box->addWidget(captioned(QStringLiteral("cards, turned and mirrored buttons, split view"), small));
    return section(QStringLiteral("Newspaper layout and small layout controls"), box);
}

} // namespace

// The stores must be filled before the first column is built. The returned page has no parent, so
// the caller takes ownership.
QWidget* formControlsContent()
{
    registerServices();
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("formControls"));
    page->setWindowTitle(QStringLiteral("Carvelle widgets gallery: form controls"));
    auto* column = new QVBoxLayout(page);
    auto* languages = new QHBoxLayout;
    languages->addWidget(languageColumn(QLocale(QLocale::Dutch, QLocale::Netherlands), QStringLiteral("Nederlands")));
    languages->addWidget(languageColumn(QLocale(QLocale::English, QLocale::UnitedStates), QStringLiteral("English")));
    column->addLayout(languages);
    column->addWidget(colorControls());
    column->addWidget(layoutControls());
    column->addStretch(1);
    return page;
}

// The scroll area takes ownership of the content; the caller owns the scroll area.
QWidget* formControlsPage()
{
    auto* scroll = new QScrollArea;
    // Set again here because the content is now a child widget, whose own title no window frame
    // shows.
    scroll->setWindowTitle(QStringLiteral("Carvelle widgets gallery: form controls"));
    scroll->setWidget(formControlsContent());
    // Lets the content follow the width of the window, which the newspaper layout needs to change
    // its number of columns.
    scroll->setWidgetResizable(true);
    return scroll;
}
