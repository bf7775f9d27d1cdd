#pragma once

#include "application/zv_application_events.h"
#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "core/vo/database_object.h"
#include "widgets/data_paging/zv_data_pager.h"
#include "widgets/data_paging/zv_data_pager_limit_select.h"
#include "widgets/lists/zv_record_grid_view.h"
#include "widgets/lists/zv_record_list.h"
#include "widgets/lists/zv_record_tile_view.h"

#include "pkg_core_vantle/utils/event_bus.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

class DataPagingStore;
class RecordListStore;
class ZVApplicationScaffold;
class ZVListFilterSimple;
struct ZVApplicationStartedEvent;
struct ZVApplicationStoppedEvent;

// What differs between the overviews of server lists.
struct ZVListOverviewProfile
{
    // Logger and object name ("ZVLogOverviewApp").
    QString componentClass;
    // Followed by the customer name, the per-user settings name.
    QString settingsPrefix;
    QString viewerTag;
    QString captionEnglish, captionDutch;
};

// The frame of the overviews of a server list held by a store of their own (batch jobs, log entries): a paged,
// sortable table with a search field in the app bar and a page-size select, kept per user and customer, and an
// information button per row that opens the row's record, as it is now, in a JSON viewer beside the list.
class ZVListOverviewApp : public QWidget, public ZVApplicationComponentMixin, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    static constexpr char limitChoices[] = "10,15,20,25,50,100,250,500";

    ~ZVListOverviewApp() override;

    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;
    [[nodiscard]] const ZVListOverviewProfile& profile() const { return m_profile; }
    // The settings name with the customer ("zv-log-overview-app-Morvelt").
    [[nodiscard]] const QString& settingsName() const { return _cookieSettingsName; }
    [[nodiscard]] bool isSettingsLoaded() const { return isCookieSettingsDone(); }
    [[nodiscard]] bool isSlideoutOpen() const { return _slideoutOpen; }
    [[nodiscard]] const QStringList& fields() const { return _fields; }
    [[nodiscard]] DataPagingStore* datapaging() const { return _datapaging.get(); }
    [[nodiscard]] ZVRecordList* recordList() const { return m_list; }
    [[nodiscard]] ZVApplicationScaffold* scaffold() const { return m_scaffold; }
    [[nodiscard]] ZVListFilterSimple* searchField() const { return m_search; }
    // Null before the settings are loaded.
    [[nodiscard]] ZVDataPagerLimitSelect* limitSelect() const { return m_limit; }
    [[nodiscard]] ZVDataPager* pager() const { return m_pager; }

    void _ON_LimitSelectChanged(const QString& value);
    void _ON_SelectionChanged(const QStringList& ids);
    // Opens the viewer of the row's record; an id the store does not hold opens nothing.
    void _ON_ItemInfo(const QString& id);
    void _ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter);
    void _ON_SlideoutOpened(bool open);
    void _EB_ApplicationStarted(const ZVApplicationStartedEvent& event);
    void _EB_ApplicationStopped(const ZVApplicationStoppedEvent& event);

signals:
    // A viewer was asked for; it opens once the container starts it.
    void viewerLaunched(const QString& componentId, const QString& payload);
    void settingsApplied();

protected:
    ZVListOverviewApp(ZVListOverviewProfile profile, const std::optional<JsonObjectV2>& parameters, QWidget* parent);

    // A column's definition of the list's own: active, with its sort key, id, name, input type and label.
    [[nodiscard]] static DatabaseObject columnDefinition(const char* sortKey, const char* rid, const char* name,
        const char* inputType, const QString& english, const QString& dutch);

    [[nodiscard]] virtual RecordListStore* store() const = 0;
    // The list's own part of the configuration: definitions, labels, count text, sort order.
    virtual void configureList(ZVRecordList::Parameters& parameters) const = 0;
    // App-bar actions before the search field; asked for anew at every rebuild once the settings are loaded.
    [[nodiscard]] virtual QList<QWidget*> renderActions() { return {}; }
    // The loaded settings; the screen rebuilds afterwards.
    virtual void applySettings(const JsonObjectV2& settings) { Q_UNUSED(settings) }

    [[nodiscard]] QString cookieSettingsName() const override { return _cookieSettingsName; }
    bool event(QEvent* event) override;

    void rebuild();
    // A failed fetch is reported once more by the screen, from the event loop. One the user asked for says with
    // unreached what was not done when it could not reach the server: the banner tells only of the outage.
    void reportFailure(QFuture<void> fetch, const std::optional<ActionText>& unreached = std::nullopt);
    [[nodiscard]] bool isDutch() const;
    // A label object's text in the screen's language; fallback when it has none.
    [[nodiscard]] QString translated(const JsonValue& label, const QString& fallback) const;
    void trace(const char* method) const;
    [[nodiscard]] const QLoggingCategory& logger() const { return *m_logger; }

    QStringList _fields;

private:
    void build();
    void applyListParameters();
    void _ON_CookieSettings(const JsonObjectV2& settings);

    ZVListOverviewProfile m_profile;
    QString m_id;
    QByteArray m_loggerName;
    std::unique_ptr<QLoggingCategory> m_logger;
    QString _cookieSettingsName;
    std::unique_ptr<DataPagingStore> _datapaging;
    bool _slideoutOpen = false;
    ZVListFilteringMixin::RecordFilter m_searchFilter;
    QList<EventBusSubscription> m_subscriptions;

    ZVApplicationScaffold* m_scaffold = nullptr;
    QWidget* m_actions = nullptr;
    QWidget* m_toolbarSlot = nullptr;
    QPointer<QWidget> m_toolbar;
    QPointer<ZVDataPagerLimitSelect> m_limit;
    QPointer<ZVDataPager> m_pager;
    ZVRecordList* m_list = nullptr;
    ZVListFilterSimple* m_search = nullptr;
};
