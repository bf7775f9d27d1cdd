#pragma once

#include "application/zv_application_events.h"
#include "core/mixins/zv_cookie_settings_mixin.h"
#include "core/mixins/zv_list_filtering_mixin.h"
#include "core/vo/database_object.h"
#include "widgets/metadata/input_types/editors/zv_metadata_editor_check_box.h"

#include "pkg_core_vantle/utils/event_bus.h"
#include "pkg_vantle_flux/zv_stream.h"

#include <QFuture>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <QWidget>

#include <memory>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVShopOrdersApp)

class DataPagingStore;
class IMetadataEditorComponent;
class IMetadataEditorState;
class ShopCartsStore;
class ZVApplicationScaffold;
class ZVEditFab;
class ZVListFilterSimple;
class ZVRecordList;

// The orders of the shop: the customer's shop carts in a paged table with their names, filtered on "finalized" and
// "processed" (kept per user) and on free text. Edit locks the selected order and opens it in the order editor;
// the info icon opens the order viewer. Names are computed on copies: the cached orders stay as the server sent
// them.
class ZVShopOrdersApp : public QWidget, public ZVApplicationComponentMixin, public ZVCookieSettingsMixin
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-shop-orders-app";
    static constexpr char editorTag[] = "zv-shop-order-record-editor-slideout";
    static constexpr char viewerTag[] = "zv-shop-order-record-viewer-slideout";

    explicit ZVShopOrdersApp(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);
    ~ZVShopOrdersApp() override;

    [[nodiscard]] static ZVShopOrdersApp* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVShopOrdersApp* fromMap(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] QString id() const override { return m_id; }
    [[nodiscard]] std::function<QString()> caption(QWidget* context) const override;

    // State the tests and the screenshot program read.
    [[nodiscard]] bool isSettingsLoaded() const { return isCookieSettingsDone(); }
    [[nodiscard]] const QString& settingsName() const { return _cookieSettingsName; }
    [[nodiscard]] const DatabaseObject& filterEntity() const { return _filterEntity; }
    [[nodiscard]] bool isSlideoutOpen() const { return _slideoutOpen; }
    [[nodiscard]] const QStringList& selectedRecordIds() const { return _selectedRecordIds; }
    [[nodiscard]] const QStringList& fields() const { return _fields; }
    [[nodiscard]] DataPagingStore* datapaging() const { return _datapaging.get(); }
    [[nodiscard]] ZVRecordList* recordList() const { return m_list; }
    [[nodiscard]] ZVApplicationScaffold* scaffold() const { return m_scaffold; }
    [[nodiscard]] ZVEditFab* editFab() const { return m_fab; }
    [[nodiscard]] ZVListFilterSimple* searchField() const { return m_search; }
    [[nodiscard]] ZVMetadataEditorCheckBox* finalizedBox() const { return m_finalizedBox; }
    [[nodiscard]] ZVMetadataEditorCheckBox* processedBox() const { return m_processedBox; }
    // The drawer's Edit entry is offered now.
    // Edit is offered for a selected order that the list shows.
    [[nodiscard]] bool isEditOffered() const;
    [[nodiscard]] QStringList shownSelection() const;

    // A prepared copy of the order: its name and the mark; the order itself is left alone.
    [[nodiscard]] DatabaseObject _doTransformRecord(const DatabaseObject& order) const;

    // asked: pressed by the user, who is told when the orders could not be read for want of a connection.
    void _ON_Refresh(bool asked = false);
    void _ON_FilterFinalized(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_FilterProcessed(IMetadataEditorComponent* component, IMetadataEditorState* state);
    void _ON_ListFilterSimple(const ZVListFilteringMixin::RecordFilter& filter);
    void _ON_LimitSelectChanged(const QString& value);
    void _ON_SelectionChanged(const QStringList& ids);
    void _ON_ItemInfo(const QString& recordId);
    void _ON_EditClick();
    void _ON_SlideoutOpened(bool open);
    void _ON_CookieSettings(const JsonObjectV2& settings);

    void openDrawer();

signals:
    // A slide-out was asked for (tag, payload); it opens once the container starts it.
    void slideoutLaunched(const QString& tag, const QString& payload);
    void settingsApplied();

protected:
    [[nodiscard]] QString cookieSettingsName() const override { return _cookieSettingsName; }
    bool event(QEvent* event) override;

private:
    void build();
    void rebuild();
    void rebuildFilterBoxes();
    void applyListParameters();
    [[nodiscard]] QWidget* buildToolbar();
    void updateEditButton();
    [[nodiscard]] QWidget* renderDrawer();
    [[nodiscard]] ZVMetadataEditorCheckBox* filterBox(const QString& name);
    void _doUpdateFilters();
    void _doSaveCookieSettings();
    void _doCloseDrawer();
    QFuture<QString> _doLockEntity(const QString& id);
    void _doUnlockEntity(const QString& id);
    void launch(const QString& tag, const DatabaseObject& order, bool modal);
    void fireError(const QString& english, const QString& dutch) const;
    [[nodiscard]] bool isDutch() const;
    void trace(const char* method) const;

    QString m_id;
    QString _cookieSettingsName;
    DatabaseObject _filterEntity;
    // A filter the user set while the settings were still loading: it wins over the stored one.
    bool m_filterSetEarly = false;
    bool _slideoutOpen = false;
    QStringList _selectedRecordIds;
    QStringList _fields;
    std::unique_ptr<DataPagingStore> _datapaging;
    QPointer<ShopCartsStore> _datastore;
    ZVListFilteringMixin::RecordFilter m_stateFilter;
    ZVListFilteringMixin::RecordFilter m_textFilter;
    QSet<QString> m_openSlideouts;
    QList<EventBusSubscription> m_subscriptions;
    ZVStreamSubscription m_storeWatch;
    ZVStreamSubscription m_customersWatch;

    ZVApplicationScaffold* m_scaffold = nullptr;
    QWidget* m_body = nullptr;
    QWidget* m_toolbarSlot = nullptr;
    QPointer<QWidget> m_toolbar;
    QWidget* m_filterBar = nullptr;
    QPointer<ZVMetadataEditorCheckBox> m_finalizedBox;
    QPointer<ZVMetadataEditorCheckBox> m_processedBox;
    ZVRecordList* m_list = nullptr;
    ZVListFilterSimple* m_search = nullptr;
    ZVEditFab* m_fab = nullptr;
};
