/*
 * Lays out buttons, pickers and indicators in titled rows inside a scroll area, over records held
 * in memory. The services have to be registered before the first control is made. One record store
 * lies under the customer, import-definition and user-group stores, so a single batch of records
 * serves them all. The caller owns the returned scroll area, while the services stay registered
 * after it and are used again by a next call.
 */
#include "buttons_gallery.h"

#include "core/flux/customers_store.h"
#include "core/flux/import_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/flux/user_groups_store.h"
#include "core/io/local_event_bus.h"
#include "core/models/zv_user_model.h"
#include "widgets/buttons/zv_flat_button.h"
#include "widgets/buttons/zv_item_info_icon.h"
#include "widgets/buttons/zv_labelled_buttons.h"
#include "widgets/buttons/zv_logout_button.h"
#include "widgets/buttons/zv_user_record_edit_button.h"
#include "widgets/buttons/zv_workflow_executor_button.h"
#include "widgets/circular_buttons/zv_circular_button.h"
#include "widgets/fabs/zv_add_fab.h"
#include "widgets/fabs/zv_edit_fab.h"
#include "widgets/fabs/zv_inline_fab.h"
#include "widgets/pickers/zv_customer_picker.h"
#include "widgets/pickers/zv_debug_user_groups_picker.h"
#include "widgets/pickers/zv_import_definition_picker.h"
#include "widgets/zv_linear_progress_indicator.h"
#include "widgets/zv_user_info.h"

#include <pkg_core_vantle/utils/service_registry.h>

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Builds the smallest record the controls here need. The first part of the rid goes with the class
// throughout: #3 for Customer, #6 for UserGroup, #7 for ImportDefinition and #12 for File. Each
// record belongs to customer #3:1, even the other customers, and the active flag is stored as the
// number 1 or 0, not as a bool.
DatabaseObject record(const QString& rid, const QString& klass, const QString& name, bool active)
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

// The services the controls look up, with a logged-in root user and a few records.
void registerServices()
{
    // The record store stands for the whole set: once it is registered nothing below runs again,
    // so a second gallery shares the first one's services and records. A record store registered
    // elsewhere would also keep the user and the other stores from being set up here.
    if (ServiceRegistry::isRegistered<RecordStore>())
        return;
    // The registry takes over the object; the pointer it returns is kept just to fill the model in
    // below.
    auto* user = ServiceRegistry::registerSingleton<ZVApiUserModel, ZVUserModel>(std::make_unique<ZVUserModel>());
    ServiceRegistry::registerSingleton<LocalApiEventBus, LocalEventBus>(std::make_unique<LocalEventBus>());
    // Has to come before the three stores below, which are built on this pointer.
    auto* records = ServiceRegistry::registerSingleton<RecordStore>(std::make_unique<RecordStore>());
    ServiceRegistry::registerSingleton<CustomersStore>(std::make_unique<CustomersStore>(records));
    ServiceRegistry::registerSingleton<ImportDefinitionsStore>(std::make_unique<ImportDefinitionsStore>(records));
    // The debug user-groups dialog offers the groups this store holds.
    ServiceRegistry::registerSingleton<UserGroupsStore>(std::make_unique<UserGroupsStore>(records));
    // The name is the readable text, while the value is the key: "admin" here is the same string
    // as in the user's group lists further down.
    DatabaseObject admin = record(QStringLiteral("#6:1"), QStringLiteral("UserGroup"), QStringLiteral("Admin"), true);
    admin.put(QStringLiteral("value"), QStringLiteral("admin"));
    DatabaseObject dev = record(QStringLiteral("#6:2"), QStringLiteral("UserGroup"), QStringLiteral("Dev"), true);
    dev.put(QStringLiteral("value"), QStringLiteral("dev"));
    // Both records are captured by value, because the model can call this long after the function
    // has returned.
    user->setUserGroupRecords({ .fetch = {}, .fetchAll = [admin, dev] { return QList<DatabaseObject> { admin, dev }; } });
    user->setUserId(QStringLiteral("#5:1"));
    user->setUserName(QStringLiteral("ann"));
    // Both customer ids point to the Morvelt record stored below, so the id, the name and the
    // record have to be changed together.
    user->setCustomerId(QStringLiteral("#3:1"));
    user->setRealCustomerId(QStringLiteral("#3:1"));
    user->setCustomerName(QStringLiteral("Morvelt"));
    user->setCustomerUserGroups({ QStringLiteral("admin"), QStringLiteral("dev") });
    user->setEffectiveUserGroups({ QStringLiteral("admin"), QStringLiteral("dev") });
    // Stored last, when the stores built on the record store already exist. One customer, Drumm,
    // is inactive, so the set holds both states.
    for (const DatabaseObject& r :
        { record(QStringLiteral("#3:1"), QStringLiteral("Customer"), QStringLiteral("Morvelt"), true),
            record(QStringLiteral("#3:2"), QStringLiteral("Customer"), QStringLiteral("Torvin"), true),
            record(QStringLiteral("#3:3"), QStringLiteral("Customer"), QStringLiteral("Drumm"), false), admin, dev,
            record(QStringLiteral("#7:1"), QStringLiteral("ImportDefinition"), QStringLiteral("Branches"), true),
            record(QStringLiteral("#7:2"), QStringLiteral("ImportDefinition"), QStringLiteral("Stock"), true) })
        records->actions.store.call(r);
}

// Adding a widget to the row makes the box its parent, so the callers can pass widgets without
// one. The vertical alignment lets each widget keep its own height, and the stretch at the end
// pushes them to the left.
QWidget* section(const QString& title, const QList<QWidget*>& widgets)
{
    auto* box = new QGroupBox(title);
    auto* row = new QHBoxLayout(box);
    for (QWidget* widget : widgets)
        row->addWidget(widget, 0, Qt::AlignVCenter);
    row->addStretch();
    return box;
}

// Makes a fresh set of buttons on each call, which is needed because a widget can sit in just one
// place and the gallery shows the set with and without labels.
QWidget* labelledButtons(bool showLabel)
{
    const ZVLabelledButton::Options o { .onPressed = [] {}, .showLabel = showLabel };
    auto* grid = new QWidget;
    auto* layout = new QGridLayout(grid);
    // The order decides the place in the grid. The expand button appears twice, once for each
    // value of its flag, and the last save button has options of its own because the shared ones
    // leave it enabled.
    const QList<QWidget*> buttons { new ZVApplyButton(o), new ZVCancelButton(o), new ZVClearButton(o),
        new ZVCloseButton(o), new ZVCopyButton(o), new ZVDuplicatesButton(o), new ZVExecuteButton(o),
        new ZVExportButton(o), new ZVImportButton(o), new ZVLoadButton(o), new ZVMoveButton(o), new ZVNoButton(o),
        new ZVOverwriteButton(o), new ZVPasteButton(o), new ZVProcessButton(o), new ZVRefreshButton(o),
        new ZVRenameButton(o), new ZVSaveButton(o), new ZVSkipButton(o), new ZVUndoButton(o),
        new ZVValidateButton(o), new ZVYesButton(o), new ZVExpandContractSlideoutButton(false, o),
        new ZVExpandContractSlideoutButton(true, o),
        new ZVSaveButton({ .onPressed = [] {}, .disabled = true, .showLabel = showLabel }) };
    // Fills rows of six: the first save button, at index 17, lands in row 2, column 5, and the
    // disabled one, at index 24, starts row 4.
    for (int i = 0; i < buttons.size(); ++i)
        layout->addWidget(buttons[i], i / 6, i % 6);
    return grid;
}

} // namespace

QWidget* buttonsGallery()
{
    // Comes first because controls made below look these services up.
    registerServices();
    auto* scroll = new QScrollArea;
    auto* page = new QWidget;
    auto* column = new QVBoxLayout(page);
    column->addWidget(section(QStringLiteral("Labelled buttons, label shown"), { labelledButtons(true) }));
    column->addWidget(section(QStringLiteral("Labelled buttons, icon only"), { labelledButtons(false) }));
    column->addWidget(section(QStringLiteral("Flat buttons"),
        { new ZVFlatButton([] { return QStringLiteral("Send"); }, [] {}),
            new ZVFlatButton([] { return QStringLiteral("Wachtwoord vergeten?"); }, [] {}, { .italic = true }),
            new ZVFlatButton([] { return QStringLiteral("3"); }, [] {}, { .uppercase = true, .disabled = true }) }));
    // This record is not put into the store; the workflow button and the information icon get it
    // directly.
    DatabaseObject owner = record(QStringLiteral("#12:4"), QStringLiteral("File"), QStringLiteral("Poster"), true);
    column->addWidget(section(QStringLiteral("Account, record-edit and workflow buttons"),
        { new ZVLogoutButton(true), new ZVLogoutButton(false), new ZVUserRecordEditButton(false),
            new ZVWorkflowExecutorButton(QStringLiteral("Publish"), owner, DatabaseObject(), false, true) }));
    column->addWidget(section(QStringLiteral("Floating buttons"),
        { new ZVAddFab([] {}), new ZVEditFab(1, false, [] {}), new ZVEditFab(3, true, [] {}),
            new ZVInlineFab([] {}) }));
    const auto tip = [] { return QStringLiteral("Option"); };
    column->addWidget(section(QStringLiteral("Circular buttons"),
        { new ZVCircularAddButton([] {}, tip), new ZVCircularRemoveButton([] {}, tip),
            new ZVCircularTransformButton([] {}, tip) }));
    // An active and an inactive record next to each other.
    column->addWidget(section(QStringLiteral("Item information"),
        { new ZVItemInfoIcon(owner, [] {}),
            new ZVItemInfoIcon(record(QStringLiteral("#12:5"), QStringLiteral("File"), QStringLiteral("Old"), false),
                [] {}) }));
    column->addWidget(section(QStringLiteral("User information"), { new ZVUserInfo }));
    // The last two are the edge cases: 15 lies beyond the maximum of 10, and with a maximum of 0
    // there is no ratio to compute.
    column->addWidget(section(QStringLiteral("Linear progress: none, 3 of 10, over the maximum, maximum 0"),
        { new ZVLinearProgressIndicator(0, 10, 160), new ZVLinearProgressIndicator(3, 10, 160),
            new ZVLinearProgressIndicator(15, 10, 160), new ZVLinearProgressIndicator(5, 0, 160) }));
    // The pickers are given no records here, so what they offer has to come from the registered
    // services.
    column->addWidget(section(QStringLiteral("Customer picker"), { new ZVCustomerPicker }));
    column->addWidget(section(QStringLiteral("Import-definition picker"),
        { new ZVImportDefinitionPicker(false, [](const QString&) {}) }));
    column->addWidget(section(QStringLiteral("Debug user-groups picker"), { new ZVDebugUserGroupsPicker }));
    column->addStretch();
    // The page has its layout by now; QScrollArea does not show a widget whose layout is added
    // after this call. The scroll area also takes ownership of the page.
    scroll->setWidget(page);
    // Lets the page follow the width of the viewport instead of staying at its size hint.
    scroll->setWidgetResizable(true);
    return scroll;
}
