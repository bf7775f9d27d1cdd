#pragma once

#include "application/zv_application_events.h"
#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/event_bus.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVShopApp)

class DataPagingStore;
class FilesStore;
class QStackedWidget;
class ZVApplicationScaffold;
class ZVDataPager;
class ZVDataPagerLimitSelect;
class ZVListFilterSimple;
class ZVRecordList;
class ZVShopFoldersModel;
struct ZVApplicationStartedEvent;

// The shop catalogue: the files of the customer's "Shop" folder and its sub-folders as shop tiles, with the shop
// folder drawer to move between the sub-folders. Its order buttons put files into the user's shop cart.
class ZVShopApp : public QWidget, public ZVApplicationComponentMixin, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-shop-app";
    static constexpr char contentViewerTagPrefix[] = "zv-file-content-viewer";
    static constexpr char limitChoices[] = "10,15,20,25,50,100,250,500";
    static constexpr int drawerDelayMs = 1000;

    [[nodiscard]] static ZVShopApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    ~ZVShopApp() override;

    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    // The names of the fields a tile shows: the shop fields among the definitions whose input type has a viewer
    // that is not a stand-in, by sort string.
    [[nodiscard]] static QStringList tileFields(const QList<DatabaseObject>& definitions);

    [[nodiscard]] const DatabaseObject& folderForFiles() const { return _folderForFiles; }
    [[nodiscard]] const QStringList& fields() const { return _fields; }
    [[nodiscard]] bool isBusy() const { return _isBusy; }
    [[nodiscard]] bool isSlideoutOpen() const { return _slideoutOpen; }
    [[nodiscard]] const QString& settingsName() const { return _cookieSettingsName; }
    [[nodiscard]] DataPagingStore* datapaging() const { return _datapaging.get(); }
    [[nodiscard]] ZVShopFoldersModel* foldersModel() const { return m_foldersModel; }
    [[nodiscard]] ZVApplicationScaffold* scaffold() const;
    [[nodiscard]] ZVRecordList* recordList() const;
    [[nodiscard]] ZVListFilterSimple* searchField() const;
    [[nodiscard]] ZVDataPagerLimitSelect* limitSelect() const;

    void _ON_NavigateTo(const QString& folderId);
    void _ON_FolderPathClick(const DatabaseObject& folder);
    void _ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter);
    void _ON_LimitSelectChanged(const QString& value);
    void _ON_SelectionChanged(const QStringList& ids);
    // Finishes once the viewer is launched or the user told why not.
    QFuture<void> _ON_FileItemContent(const QString& fileId, const QString& fileName, const QString& type);
    void _ON_SlideoutOpened(bool open);
    void _EB_ApplicationStarted(const ZVApplicationStartedEvent& event);

signals:
    // A content viewer or order form was asked for; it opens once the container starts it.
    void slideoutLaunched(const QString& componentTag, const QString& payload);
    // The files of the current folder have been fetched (or the fetch failed).
    void filesFetched();

protected:
    ZVShopApp(const QString& key, const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    [[nodiscard]] QString cookieSettingsName() const override { return _cookieSettingsName; }
    bool event(QEvent* event) override;

private:
    void build();
    void buildScaffold();
    void rebuild(bool withList = true);
    void _initFields();
    void _initShopFolder();
    void _initListFilter();
    void _ON_CookieSettings();
    void _doFetchFiles();
    void _openDrawerDelayed();
    void watchFolder();
    void launchSlideout(const QString& componentTag, const QString& payload);
    // A launch payload that names a side panel under "__viewer" (an order line of the shop cart button) opens it.
    void openPayloadViewer();
    // The JSON of a record that names its side panel under "__viewer" opens that panel with the record.
    void openViewerOf(const QString& payload);
    [[nodiscard]] bool isDutch() const;

    QString m_id;
    std::optional<JsonObjectV2> m_parameters;
    QString _cookieSettingsName;
    QPointer<FilesStore> _datastore;
    std::unique_ptr<DataPagingStore> _datapaging;
    QStringList _fields;
    DatabaseObject _folderForFiles;
    bool _isBusy = false;
    bool _slideoutOpen = false;
    bool m_payloadViewerOpened = false;
    QString m_shownPath;
    ZVListFilteringMixin::RecordFilter m_filter;
    QList<EventBusSubscription> m_subscriptions;

    ZVShopFoldersModel* m_foldersModel = nullptr;
    QStackedWidget* m_stack = nullptr;
    QPointer<ZVApplicationScaffold> m_scaffold;
    QWidget* m_pathSlot = nullptr;
    QStackedWidget* m_body = nullptr;
    QWidget* m_toolbarSlot = nullptr;
    QPointer<ZVDataPagerLimitSelect> m_limit;
    QPointer<ZVDataPager> m_pager;
    QPointer<ZVRecordList> m_list;
    QPointer<ZVListFilterSimple> m_search;
};
