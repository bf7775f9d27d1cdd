#pragma once

#include "core/mixins/zv_add_item_to_shop_cart_mixin.h"
#include "core/vo/database_object.h"

#include "pkg_core/vo/json_object_v2.h"
#include "pkg_core_vantle/utils/event_bus.h"

#include <QHash>
#include <QList>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcZVShopOrderTrunkFormSlideout)

class ZVExpansionPanelList;
class ZVIconButton;
class ZVIntegerInput;
class ZVSlideoutScaffold;
struct ZVApplicationCaptionRequestEvent;

// The order form of a trunk: a shop file whose ShopTrunkOrderButton field names a folder. Its sub-folders are the
// groups, their active files the items, each with a minimum and a chosen amount; ordering puts one line with count 1
// into the cart, carrying every item's amount under "amounts". The amounts live in the rows, so items of groups
// that are not open are ordered with their amounts too.
class ZVShopOrderTrunkFormSlideout : public QWidget, public ZVAddItemToShopCartMixin
{
    Q_OBJECT

public:
    static constexpr char tag[] = "zv-shop-order-trunk-form-slideout";
    static constexpr int sortDebounceMs = 30;

    [[nodiscard]] static ZVShopOrderTrunkFormSlideout* create(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    [[nodiscard]] static ZVShopOrderTrunkFormSlideout* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);
    ~ZVShopOrderTrunkFormSlideout() override;

    [[nodiscard]] QString id() const;
    [[nodiscard]] bool modal() const;
    [[nodiscard]] bool fullWidth() const;
    [[nodiscard]] DatabaseObject payload() const;

    // Cut after the first ". " when the text is longer than 32 and that stop lies after index 10; then at most 64
    // characters followed by "...".
    [[nodiscard]] static QString _truncateOmschrijving(const QString& text);
    // The group's "sortKey" directly followed by its "label".
    [[nodiscard]] static QString _sortKey(const JsonObjectV2& group);
    static void _sortShopItems(QList<JsonObjectV2>& groups);

    [[nodiscard]] const DatabaseObject& record() const { return m_record; }
    [[nodiscard]] const QList<JsonObjectV2>& folderGroups() const { return m_groups; }
    [[nodiscard]] const JsonObjectV2& existingAmounts() const { return m_existingAmounts; }
    [[nodiscard]] bool isExpanded(int position) const { return m_expanded.value(position, false); }
    // The integer input of a file row while its group is open, else null.
    [[nodiscard]] ZVIntegerInput* inputOf(const QString& fileId) const;
    [[nodiscard]] ZVIconButton* orderButton() const { return m_orderButton; }

    void _ON_HeaderClick(int position);
    void _ON_CancelClick();
    void _ON_OrderClick();
    void _EB_ApplicationCaptionRequest(const ZVApplicationCaptionRequestEvent& event);

signals:
    // After every sort and redraw.
    void redrawn();
    void orderFailed();

protected:
    ZVShopOrderTrunkFormSlideout(const std::optional<JsonObjectV2>& parameters, QWidget* parent = nullptr);

    void doDisable() override;
    void doEnable() override;
    void doReportErrorResult(const std::exception_ptr& error) override;
    [[nodiscard]] int getAmount() override { return 1; }
    void doAddExtraDataToOrderLine(JsonObjectV2& orderLine) override;
    void onAddedToShopCart() override;

private:
    void _update(const DatabaseObject& record);
    void _addFolderToShopItems(const QString& folderId);
    void _addFileToShopItems(const JsonObjectV2& fileJson);
    void scheduleSort();
    void _sortAndRedraw();
    void doRedraw();
    [[nodiscard]] QWidget* _renderFiles(const JsonObjectV2& group);
    void _close();
    void loadFailed(const QString& what);
    [[nodiscard]] bool isDutch() const;

    std::optional<JsonObjectV2> m_parameters;
    bool m_loading = false;
    DatabaseObject m_record;
    std::optional<DatabaseObject> m_trunkDefinition;
    JsonObjectV2 m_existingAmounts;
    QList<JsonObjectV2> m_groups;
    QHash<int, bool> m_expanded;
    QHash<QString, QPointer<ZVIntegerInput>> m_inputs;
    // The inputs of rows whose group closed, out of sight: they keep what was typed until the group opens again.
    QHash<QString, QPointer<ZVIntegerInput>> m_closedInputs;
    QTimer m_sortTimer;
    EventBusSubscription m_captionSubscription;

    ZVSlideoutScaffold* m_frame = nullptr;
    ZVExpansionPanelList* m_list = nullptr;
    ZVIconButton* m_orderButton = nullptr;
};
