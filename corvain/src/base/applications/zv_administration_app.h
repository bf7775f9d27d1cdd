#pragma once

#include "application/zv_application_events.h"
#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"
#include "core/vo/list_filter_object.h"
#include "widgets/pickers/zv_user_picker.h"

#include "pkg_core_vantle/enums/view_type.h"
#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <pkg_icons/enums/zv_icons.h>
#include <pkg_widgets/drawer/zv_drawer_menu.h>

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

class DataPagingStore;
class EntityStore;
class MelvaneText;
class ZVApplicationScaffold;
class ZVEditFab;
class ZVFieldSelectDialog;
class ZVListFilterEditSheet;
class ZVListFilterSimple;
class ZVRecordList;

// The record operations of an administration drawer.
enum class ZVAdministrationOperation
{
    edit,
    add,
    duplicate,
    metadata,
    userGroups,
    remove,
    exportJson,
};

// When a drawer entry is offered.
enum class ZVAdministrationShown
{
    always,
    selection,
    single,
    root,
    rootAndSingle,
};

// What one administration application lists and offers; the frame is the same for all of them.
struct ZVAdministrationProfile
{
    struct Entry
    {
        ZVAdministrationOperation operation;
        ZVAdministrationShown shown;
    };

    // Logger and component class ("ZVUsersApp").
    QString componentClass;
    QString tag;
    // The record class, also the "klass" of the locks.
    QString klass;
    QString settingsPrefix;
    std::function<EntityStore*()> store;
    // The start fetch of the store (no parent).
    std::function<QFuture<void>()> fetch;
    QString captionEnglish, captionDutch;
    QString singularEnglish, singularDutch;
    QStringList defaultFields;
    QStringList fixedFields;
    // Attached to the listed rows and by the record transform.
    QStringList listDefinitions;
    QStringList transformDefinitions;
    // The class whose definitions the field-choice dialog offers.
    QString fieldSelectClass;
    std::function<QString(const MelvaneText& texts, qint64 count)> countLabel;
    QString editorTag;
    QString viewerTag;
    bool editorFullWidth = false;
    bool viewerFullWidth = false;
    // Customers: false, and the stored choice is ignored.
    bool multipleSelectAllowed = true;
    // User settings: inactive records only for the root customer.
    bool inactiveOnlyOnRoot = false;
    bool showSystemFields = false;
    QList<DatabaseObject> extraColumnDefinitions;
    QList<Entry> drawer;
    // The file name: customer name (unless left out), "_", the word, "_", the time, ".json".
    QString exportWord;
    bool exportWithCustomerName = true;
    // "Customers_" in place of the customer name and word.
    QString exportFixedPrefix;
    bool exportMapsUserGroups = true;
    bool exportSortsLists = true;
    bool exportDropsUserSettings = false;
    bool exportWritesUserName = false;
    bool addSetsCustomer = true;
    bool mergesJoker = false;
    // User settings: the user picker, the list restricted to the chosen user, Delete.
    bool perUser = false;
    // Completes the record of Add after its name, active state and customer (dutch: the user's language).
    std::function<void(DatabaseObject& record, bool dutch)> completeNewRecord {};
};

// The drawer of a record-list application: a header with the caption over the entries, 500 wide and as high as
// the host's window; only the text "not open" while the event bus is closed.
[[nodiscard]] QWidget* administrationDrawer(QWidget* host, const std::function<QString()>& caption,
    const std::function<QList<std::optional<ZVDrawerMenuItem>>(const ZVToolkitTheme& theme)>& entries,
    const QString& objectName);

// The frame of the administration applications: a paged record list of one entity store with its toolbar, a search
// field in the app bar, the edit button, the drawer of record operations and view settings kept per user. The
// slide-outs it opens (editors, viewers, connectors) go to this application's tab.
class ZVAdministrationApp : public QWidget, public ZVApplicationComponentMixin, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    ZVAdministrationApp(ZVAdministrationProfile profile, const std::optional<JsonObjectV2>& parameters,
        QWidget* parent = nullptr);
    ~ZVAdministrationApp() override;

    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;
    [[nodiscard]] const ZVAdministrationProfile& profile() const { return m_profile; }

    // State the tests and the gallery read.
    [[nodiscard]] bool isSettingsLoaded() const { return isCookieSettingsDone(); }
    [[nodiscard]] ViewType viewType() const { return _viewtype; }
    [[nodiscard]] bool multipleSelect() const { return _multipleSelect; }
    [[nodiscard]] bool showInactive() const { return _showInactive; }
    [[nodiscard]] bool isSlideoutOpen() const { return _slideoutOpen; }
    [[nodiscard]] const QStringList& fields() const { return _fields; }
    [[nodiscard]] const QList<ListFilterObject>& filters() const { return _filters; }
    [[nodiscard]] const QStringList& selectedRecordIds() const { return _selectedRecordIds; }
    [[nodiscard]] const QString& selectedUserId() const { return _selectedUserId; }
    [[nodiscard]] const std::optional<DatabaseObject>& selectedUser() const { return _selectedUser; }
    [[nodiscard]] ZVRecordList* recordList() const { return m_list; }
    [[nodiscard]] ZVApplicationScaffold* scaffold() const { return m_scaffold; }
    [[nodiscard]] ZVUserPicker* userPicker() const { return m_userPicker; }
    [[nodiscard]] ZVEditFab* editFab() const { return m_fab; }
    // The drawer entries offered now, in drawer order.
    [[nodiscard]] QList<ZVAdministrationOperation> drawerOperations() const;
    [[nodiscard]] static QString operationLabel(ZVAdministrationOperation operation, bool dutch);
    // The settings name with the customer ("zv-users-app-Morvelt").
    [[nodiscard]] const QString& settingsName() const { return _cookieSettingsName; }

    // The text and the file name of an export of the records, as it is written.
    [[nodiscard]] QString exportText(const QStringList& selection) const;
    [[nodiscard]] QString exportFileName(const QDateTime& time) const;
    // A copy of the record with the profile's definitions attached.
    [[nodiscard]] DatabaseObject _doTransformRecord(const DatabaseObject& record) const;
    // The new record of Add, before it is transformed.
    [[nodiscard]] DatabaseObject newRecord() const;
    void _mergeJokerFields(DatabaseObject& record) const;

    // Handlers of the controls.
    void _ON_SelectionChanged(const QStringList& ids);
    void _ON_ItemInfo(const QString& id);
    void _ON_DataTableSelectAll(bool checked);
    void _ON_ViewTypeChanged(ViewType viewType);
    void _ON_LimitSelectChanged(const QString& value);
    void _ON_FieldSelectClick();
    void _ON_FilterEditClick();
    void _ON_SelectAllClick();
    void _ON_SelectNoneClick();
    void _ON_ToggleSelectionClick();
    void _ON_CookieSettings(const JsonObjectV2& settings);
    void _ON_ToggleMultipleSelect();
    void _ON_ToggleShowInactive();
    void _ON_UserSelect(const QString& id);
    // The drawer's operations.
    void run(ZVAdministrationOperation operation);
    void _ON_EditClick();
    void _ON_AddClick();
    void _ON_DuplicateClick();
    void _ON_MetadataClick();
    void _ON_UserGroupsClick();
    void _ON_DeleteClick();
    void _ON_JsonExportClick();

    // Opened drawer, for the screenshot program.
    void openDrawer();

signals:
    // A slide-out was asked for (tag, payload); it opens once the container starts it.
    void slideoutLaunched(const QString& tag, const QString& payload);
    // The settings have been read and applied.
    void settingsApplied();

protected:
    [[nodiscard]] QString cookieSettingsName() const override { return _cookieSettingsName + QString(); }
    bool event(QEvent* event) override;

private:
    void build();
    void rebuild();
    [[nodiscard]] QWidget* buildToolbar();
    [[nodiscard]] QWidget* renderDrawer();
    void applyListParameters();
    void _doSaveCookieSettings();
    void _doCloseDrawer();
    void launch(const QString& tag, const QString& payload, bool modal, bool fullWidth);
    [[nodiscard]] bool _checkSelectionNotEmpty();
    [[nodiscard]] bool _checkSelectionNotLocked();
    QFuture<QString> _doLockEntity(const QString& id);
    void _doLockAllEntities(std::function<void(const QStringList& lockedIds)> next);
    void _doUnlockEntity(const QString& id, const QString& klass = QString());
    void _doReportLockingFailure();
    void fireError(const QString& english, const QString& dutch) const;
    // Edit, Metadata and User groups: one locked record opens tag, several the batch slide-out.
    void lockAndOpen(const QString& singleTag, bool singleFullWidth, const QString& batchTag, bool withFields);
    void _deleteUserSetting(const QString& id);
    [[nodiscard]] bool isDutch() const;
    [[nodiscard]] bool isRoot() const;
    [[nodiscard]] bool shown(ZVAdministrationShown rule) const;
    [[nodiscard]] const QLoggingCategory& logger() const;
    [[nodiscard]] EntityStore* store() const;
    void trace(const char* method) const;

    ZVAdministrationProfile m_profile;
    QString m_id;
    std::unique_ptr<QLoggingCategory> m_logger;
    QByteArray m_loggerName;

    QString _cookieSettingsName;
    std::unique_ptr<DataPagingStore> _datapaging;
    QPointer<EntityStore> _datastore;
    ViewType _viewtype = ViewType::table;
    bool _multipleSelect = true;
    bool _showInactive = true;
    bool _slideoutOpen = false;
    QStringList _selectedRecordIds;
    QStringList _fields;
    QList<ListFilterObject> _filters;
    std::optional<DatabaseObject> _selectedUser;
    QString _selectedUserId;

    ZVListFilteringMixin::RecordFilter m_sheetFilter;
    ZVListFilteringMixin::RecordFilter m_searchFilter;
    QSet<QString> m_openSlideouts;

    ZVApplicationScaffold* m_scaffold = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_toolbarSlot = nullptr;
    QPointer<QWidget> m_toolbar;
    ZVRecordList* m_list = nullptr;
    ZVListFilterSimple* m_search = nullptr;
    ZVEditFab* m_fab = nullptr;
    QPointer<ZVUserPicker> m_userPicker;
    QPointer<ZVListFilterEditSheet> m_sheet;
    QPointer<ZVFieldSelectDialog> m_fieldSelect;
    QList<EventBusSubscription> m_subscriptions;
    ZVStreamSubscription m_storeWatch;
};
