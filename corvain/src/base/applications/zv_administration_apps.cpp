/*
 * Describes six administration applications as data and makes them creatable by tag. Each static
 * profile() fills a ZVAdministrationProfile with a store, its fetch, captions in English and
 * Dutch, field lists, drawer operations and export options, and returns it by value; the four
 * account applications start from a shared helper. What sets one application apart is held in
 * those values, with lambdas for what has to be worked out at call time. When the library loads,
 * the list at the end ties each application's tag to a creator, so that tag stands in two places
 * that have to agree.
 */
#include "base/applications/zv_administration_apps.h"

#include "base/slideouts/zv_administration_record_editor_slideout.h"
#include "base/slideouts/zv_administration_record_viewer_slideout.h"
#include "core/factories/zv_widget_factory.h"
#include "base/slideouts/widgets/zv_import_definition_document.h"
#include "base/slideouts/zv_import_definition_record_editor_slideout.h"
#include "base/slideouts/zv_import_definition_record_viewer_slideout.h"
#include "core/flux/customers_store.h"
#include "core/flux/import_definitions_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/user_groups_store.h"
#include "core/flux/user_settings_store.h"
#include "core/flux/users_store.h"
#include "core/intl/intl.h"
#include "l10n/melvane_text.h"

#include "pkg_core_vantle/utils/service_registry.h"

namespace {

using Operation = ZVAdministrationOperation;
using Shown = ZVAdministrationShown;

// The frame's values that the four account applications share.
ZVAdministrationProfile accounts(const QString& componentClass, const QString& tag, const QString& klass)
{
    ZVAdministrationProfile p;
    p.componentClass = componentClass;
    p.tag = tag;
    p.klass = klass;
    // Derived from the tag: "zv-users-app" gives "zv-users-app-". Renaming a tag therefore renames
    // the prefix as well.
    p.settingsPrefix = tag + QLatin1Char('-');
    // A starting value: a profile can still replace this or any other field after the call, since
    // the struct is returned by value.
    p.fieldSelectClass = klass;
    p.exportSortsLists = true;
    return p;
}

// Builds a metadata definition in memory, for a column that the code itself describes. All five
// parameters are strings, so two swapped arguments still compile; the order is id, name, input
// type, English label, Dutch label.
DatabaseObject pseudoDefinition(const QString& rid, const QString& name, const QString& inputType,
    const QString& english, const QString& dutch)
{
    DatabaseObject definition;
    definition.put(QStringLiteral("active"), 1);
    definition.put(QStringLiteral("@rid"), rid);
    definition.put(QStringLiteral("name"), name);
    definition.put(QStringLiteral("inputType"), inputType);
    // Both languages go into one label object, so the definition does not depend on the language
    // in use when the profile is built.
    definition.put(QStringLiteral("label"), JsonValue(Intl::getLabelObject(english, dutch)));
    return definition;
}

} // namespace

// Adds to the shared account values what is particular to users. Its drawer is the only one among
// the account applications that offers the userGroups operation.
ZVAdministrationProfile ZVUsersApp::profile()
{
    ZVAdministrationProfile p = accounts(QStringLiteral("ZVUsersApp"), QStringLiteral("zv-users-app"), QStringLiteral("User"));
    // Store and fetch are picked by the same class; they have to change together, or the list
    // would show one store while another is filled.
    p.store = storeOf<UsersStore>();
    p.fetch = fetchOf<UsersStore>();
    p.captionEnglish = QStringLiteral("Users");
    p.captionDutch = QStringLiteral("Gebruikers");
    p.singularEnglish = QStringLiteral("User");
    p.singularDutch = QStringLiteral("Gebruiker");
    p.defaultFields = { QStringLiteral("name"), QStringLiteral("email") };
    // A copy taken at this point: a later change to defaultFields in this function would not reach
    // fixedFields. The same holds for transformDefinitions below.
    p.fixedFields = p.defaultFields;
    p.listDefinitions = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("email") };
    p.transformDefinitions = p.listDefinitions;
    // The texts come in as an argument and nothing is captured, so the wording follows the texts
    // of each call.
    p.countLabel = [](const MelvaneText& texts, qint64 n) { return texts.userCount(n); };
    p.editorTag = QStringLiteral("zv-user-record-editor-slideout");
    p.viewerTag = QStringLiteral("zv-user-record-viewer-slideout");
    // Pairs each operation with the condition under which it is shown. Adding needs no selected
    // record and is tied to always, while duplicate is tied to single and the others to selection.
    p.drawer = { { Operation::edit, Shown::selection }, { Operation::add, Shown::always },
        { Operation::duplicate, Shown::single }, { Operation::metadata, Shown::selection },
        { Operation::userGroups, Shown::selection }, { Operation::exportJson, Shown::selection } };
    p.exportWord = QStringLiteral("users");
    // This flag and mergesJoker are set for users alone; the other five profiles leave both at the
    // struct's defaults.
    p.exportDropsUserSettings = true;
    p.mergesJoker = true;
    return p;
}

// Follows the users profile, with "value" as second field in place of "email" and without the
// userGroups operation in the drawer.
ZVAdministrationProfile ZVUserGroupsApp::profile()
{
    ZVAdministrationProfile p
        = accounts(QStringLiteral("ZVUserGroupsApp"), QStringLiteral("zv-user-groups-app"), QStringLiteral("UserGroup"));
    p.store = storeOf<UserGroupsStore>();
    p.fetch = fetchOf<UserGroupsStore>();
    p.captionEnglish = QStringLiteral("User-groups");
    p.captionDutch = QStringLiteral("Gebruikersgroepen");
    p.singularEnglish = QStringLiteral("User-group");
    p.singularDutch = QStringLiteral("Gebruikersgroep");
    p.defaultFields = { QStringLiteral("name"), QStringLiteral("value") };
    p.fixedFields = p.defaultFields;
    p.listDefinitions = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("value") };
    p.transformDefinitions = p.listDefinitions;
    p.countLabel = [](const MelvaneText& texts, qint64 n) { return texts.userGroupCount(n); };
    p.editorTag = QStringLiteral("zv-user-group-record-editor-slideout");
    p.viewerTag = QStringLiteral("zv-user-group-record-viewer-slideout");
    p.drawer = { { Operation::edit, Shown::selection }, { Operation::add, Shown::always },
        { Operation::duplicate, Shown::single }, { Operation::metadata, Shown::selection },
        { Operation::exportJson, Shown::selection } };
    p.exportWord = QStringLiteral("user_groups");
    return p;
}

// Differs from the other account profiles in three ways: its fetch passes an argument of its own,
// its drawer is the only one with a remove operation, and it sets three flags that no other
// profile sets.
ZVAdministrationProfile ZVUserSettingsApp::profile()
{
    ZVAdministrationProfile p = accounts(
        QStringLiteral("ZVUserSettingsApp"), QStringLiteral("zv-user-settings-app"), QStringLiteral("UserSetting"));
    p.store = storeOf<UserSettingsStore>();
    // The store is looked up when the fetch is called, not when the profile is built. With no
    // store registered the caller gets a future that has already finished, so it can wait on the
    // result without a null check.
    p.fetch = [] {
        auto* store = ServiceRegistry::find<UserSettingsStore>();
        return store ? store->actions.fetch.call(std::nullopt) : QtFuture::makeReadyFuture();
    };
    p.captionEnglish = QStringLiteral("User settings");
    p.captionDutch = QStringLiteral("Gebruikers instellingen");
    p.singularEnglish = QStringLiteral("User setting");
    p.singularDutch = QStringLiteral("Gebruiker instelling");
    p.defaultFields = { QStringLiteral("name"), QStringLiteral("value") };
    p.fixedFields = p.defaultFields;
    p.listDefinitions = { QStringLiteral("active"), QStringLiteral("name") };
    p.transformDefinitions = p.listDefinitions;
    p.countLabel = [](const MelvaneText& texts, qint64 n) { return texts.userSettingCount(n); };
    p.editorTag = QStringLiteral("zv-user-setting-record-editor-slideout");
    p.viewerTag = QStringLiteral("zv-user-setting-record-viewer-slideout");
    p.drawer = { { Operation::edit, Shown::selection }, { Operation::add, Shown::always },
        { Operation::duplicate, Shown::single }, { Operation::remove, Shown::selection },
        { Operation::exportJson, Shown::selection } };
    p.exportWord = QStringLiteral("user_settings");
    // This flag and the two after it are set here only. A change in how the frame treats them
    // touches user settings and none of the other five applications.
    p.exportWritesUserName = true;
    p.inactiveOnlyOnRoot = true;
    p.perUser = true;
    return p;
}

// The most restricted of the account profiles: selecting several records is off, and adding and
// duplicating depend on the root conditions rather than on always and single.
ZVAdministrationProfile ZVCustomersApp::profile()
{
    ZVAdministrationProfile p
        = accounts(QStringLiteral("ZVCustomersApp"), QStringLiteral("zv-customers-app"), QStringLiteral("Customer"));
    p.store = storeOf<CustomersStore>();
    p.fetch = fetchOf<CustomersStore>();
    p.captionEnglish = QStringLiteral("Customers");
    p.captionDutch = QStringLiteral("Klanten");
    p.singularEnglish = QStringLiteral("Customer");
    p.singularDutch = QStringLiteral("Klant");
    p.defaultFields = { QStringLiteral("name"), QStringLiteral("orderPrefix") };
    // Spelled out instead of copied from defaultFields, because "orderNumber" is a fixed field
    // here without being a default one.
    p.fixedFields = { QStringLiteral("name"), QStringLiteral("orderPrefix"), QStringLiteral("orderNumber") };
    p.listDefinitions
        = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("orderPrefix"), QStringLiteral("orderNumber") };
    // Also its own list: "orderNumber" is in listDefinitions but left out here, whereas the other
    // five profiles use one list for both.
    p.transformDefinitions = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("orderPrefix") };
    p.countLabel = [](const MelvaneText& texts, qint64 n) { return texts.customerCount(n); };
    p.editorTag = QStringLiteral("zv-customer-record-editor-slideout");
    p.viewerTag = QStringLiteral("zv-customer-record-viewer-slideout");
    // Metadata is tied to single here, while users and user-groups tie it to selection.
    p.drawer = { { Operation::edit, Shown::selection }, { Operation::add, Shown::root },
        { Operation::duplicate, Shown::rootAndSingle }, { Operation::metadata, Shown::single },
        { Operation::exportJson, Shown::selection } };
    // Takes the place of exportWord, which the other five profiles set and this one leaves alone.
    p.exportFixedPrefix = QStringLiteral("Customers");
    // A customer's "userGroups" are the group values already.
    p.exportMapsUserGroups = false;
    p.multipleSelectAllowed = false;
    p.addSetsCustomer = false;
    return p;
}

// Starts from an empty profile instead of the account helper, since two of the helper's values do
// not fit: fieldSelectClass is "Customer" rather than the own class, and exportSortsLists is
// false.
ZVAdministrationProfile ZVMetadataDefinitionsApp::profile()
{
    ZVAdministrationProfile p;
    p.componentClass = QStringLiteral("ZVMetadataDefinitionsApp");
    p.tag = QStringLiteral("zv-metadata-definitions-app");
    p.klass = QStringLiteral("MetadataDefinition");
    // Written out by hand, in the same form that the account helper derives: the tag followed by a
    // hyphen. A new tag has to be carried over here.
    p.settingsPrefix = QStringLiteral("zv-metadata-definitions-app-");
    p.store = storeOf<MetadataDefinitionsStore>();
    p.fetch = fetchOf<MetadataDefinitionsStore>();
    p.captionEnglish = QStringLiteral("Metadata-definitions");
    p.captionDutch = QStringLiteral("Metadata-definities");
    p.singularEnglish = QStringLiteral("Metadata-definition");
    p.singularDutch = QStringLiteral("Metadata-definitie");
    p.defaultFields = { QStringLiteral("name"), QStringLiteral("inputType"), QStringLiteral("batchEditable"),
        QStringLiteral("sortKey") };
    p.fixedFields = { QStringLiteral("name"), QStringLiteral("sortKey") };
    p.listDefinitions = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("sortKey") };
    p.transformDefinitions = p.listDefinitions;
    // Completes the columns: of the four default fields, "name" and "sortKey" are named in
    // listDefinitions, and "inputType" and "batchEditable" get their definitions here. A further
    // default field needs an entry in one of the two. The ids have to differ from each other,
    // hence "#0:2" and "#0:3".
    p.extraColumnDefinitions
        = { pseudoDefinition(QStringLiteral("#0:2"), QStringLiteral("inputType"), QStringLiteral("TextInput"),
                QStringLiteral("Input type"), QStringLiteral("Invoer type")),
              pseudoDefinition(QStringLiteral("#0:3"), QStringLiteral("batchEditable"), QStringLiteral("CheckBox"),
                  QStringLiteral("Batch-editable"), QStringLiteral("Meervoudig bewerkbaar")) };
    p.showSystemFields = true;
    p.countLabel = [](const MelvaneText& texts, qint64 n) { return texts.metadataDefinitionCount(n); };
    p.fieldSelectClass = QStringLiteral("Customer");
    p.editorTag = QStringLiteral("zv-metadata-definition-record-editor-slideout");
    p.viewerTag = QStringLiteral("zv-metadata-definition-record-viewer-slideout");
    p.editorFullWidth = true;
    p.viewerFullWidth = true;
    p.drawer = { { Operation::edit, Shown::selection }, { Operation::add, Shown::always },
        { Operation::duplicate, Shown::single }, { Operation::userGroups, Shown::selection },
        { Operation::exportJson, Shown::selection } };
    p.exportWord = QStringLiteral("metadata_definitions");
    p.exportSortsLists = false;
    return p;
}

// Sets the shared values itself, though they come out as the account helper would give them. It is
// the only profile with a completeNewRecord step.
ZVAdministrationProfile ZVImportDefinitionsApp::profile()
{
    ZVAdministrationProfile p;
    p.componentClass = QStringLiteral("ZVImportDefinitionsApp");
    p.tag = QStringLiteral("zv-import-definitions-app");
    p.klass = QStringLiteral("ImportDefinition");
    p.settingsPrefix = QStringLiteral("zv-import-definitions-app-");
    p.store = storeOf<ImportDefinitionsStore>();
    p.fetch = fetchOf<ImportDefinitionsStore>();
    p.captionEnglish = QStringLiteral("Import definitions");
    p.captionDutch = QStringLiteral("Import definities");
    p.singularEnglish = QStringLiteral("Import definition");
    p.singularDutch = QStringLiteral("Import definitie");
    p.defaultFields = { QStringLiteral("name") };
    p.fixedFields = p.defaultFields;
    // Wider than the default fields: "value" is among these definitions, but only "name" is a
    // column by default.
    p.listDefinitions = { QStringLiteral("active"), QStringLiteral("name"), QStringLiteral("value") };
    p.transformDefinitions = p.listDefinitions;
    p.countLabel = [](const MelvaneText& texts, qint64 n) { return texts.importDefinitionCount(n); };
    p.fieldSelectClass = QStringLiteral("ImportDefinition");
    p.editorTag = QStringLiteral("zv-import-definition-record-editor-slideout");
    p.viewerTag = QStringLiteral("zv-import-definition-record-viewer-slideout");
    p.editorFullWidth = true;
    p.viewerFullWidth = true;
    p.drawer = { { Operation::edit, Shown::selection }, { Operation::add, Shown::always },
        { Operation::duplicate, Shown::single }, { Operation::exportJson, Shown::selection } };
    p.exportWord = QStringLiteral("import_definitions");
    p.exportSortsLists = true;
    // Puts the default import document under "value", replacing whatever the record held there.
    // The second argument is ignored, so the document is the same whichever way the flag stands.
    p.completeNewRecord = [](DatabaseObject& record, bool) {
        record.put(QStringLiteral("value"), ZVImportDefinitionDocument::defaultDocument());
    };
    return p;
}

namespace {

// Registered when the library loads, as the other packaged components are.
const bool zvAdministrationAppsRegistered = [] {
    // The keys are matched as plain strings against the tags in the profiles above; a typing error
    // on either side compiles and only shows when the component is asked for.
    ZVWidgetFactory::registerCreators({
        { QStringLiteral("zv-users-app"), creatorOf<ZVUsersApp>() },
        { QStringLiteral("zv-user-groups-app"), creatorOf<ZVUserGroupsApp>() },
        { QStringLiteral("zv-user-settings-app"), creatorOf<ZVUserSettingsApp>() },
        { QStringLiteral("zv-customers-app"), creatorOf<ZVCustomersApp>() },
        { QStringLiteral("zv-metadata-definitions-app"), creatorOf<ZVMetadataDefinitionsApp>() },
        { QStringLiteral("zv-user-record-viewer-slideout"), creatorOf<ZVUserRecordViewerSlideout>() },
        { QStringLiteral("zv-user-group-record-viewer-slideout"), creatorOf<ZVUserGroupRecordViewerSlideout>() },
        { QStringLiteral("zv-user-setting-record-viewer-slideout"), creatorOf<ZVUserSettingRecordViewerSlideout>() },
        { QStringLiteral("zv-customer-record-viewer-slideout"), creatorOf<ZVCustomerRecordViewerSlideout>() },
        { QStringLiteral("zv-user-record-editor-slideout"), creatorOf<ZVUserRecordEditorSlideout>() },
        { QStringLiteral("zv-user-group-record-editor-slideout"), creatorOf<ZVUserGroupRecordEditorSlideout>() },
        { QStringLiteral("zv-user-setting-record-editor-slideout"), creatorOf<ZVUserSettingRecordEditorSlideout>() },
        { QStringLiteral("zv-customer-record-editor-slideout"), creatorOf<ZVCustomerRecordEditorSlideout>() },
        { QStringLiteral("zv-import-definitions-app"), creatorOf<ZVImportDefinitionsApp>() },
        { QStringLiteral("zv-import-definition-record-editor-slideout"),
            creatorOf<ZVImportDefinitionRecordEditorSlideout>() },
        { QStringLiteral("zv-import-definition-record-viewer-slideout"),
            creatorOf<ZVImportDefinitionRecordViewerSlideout>() },
    });
    // The value itself carries no meaning. It gives the constant something to be initialised with,
    // and that initialisation is what runs the registration.
    return true;
}();

} // namespace
