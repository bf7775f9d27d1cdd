#pragma once

#include "widgets/metadata/input_types/viewers/zv_metadata_viewer.h"

#include "pkg_core_vantle/utils/event_bus.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QPointer>

#include <memory>

class ZVOneShotTimer;
class ZVTimerSource;
struct ZVApplicationInfoResponseEvent;

// The viewer of ShopTrunkOrderButton fields: the trunk folder's path in a form, an order button in the shop. An
// order asks the application for the trunk's order by an info request; the answer opens the trunk order form beside
// the application the tile sits in. When nothing answers within a second the user is told that trunk orders are not
// available.
class ZVMetadataViewerShopTrunkOrderButton : public ZVMetadataViewer
{
    Q_OBJECT

public:
    static constexpr int answerWaitMs = 1000;

    ZVMetadataViewerShopTrunkOrderButton(const QString& key, const std::optional<JsonObjectV2>& parameters,
        ZVTimerSource* timers = nullptr, QWidget* parent = nullptr);
    ~ZVMetadataViewerShopTrunkOrderButton() override;
    [[nodiscard]] static ZVMetadataViewerShopTrunkOrderButton* fromMap(
        const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool hasComponentForViewType(ViewType viewType) const override
    {
        return viewType == ViewType::form || viewType == ViewType::shop;
    }

    // The record's value, else "defaultValue", else "--"; "--" for an empty text.
    [[nodiscard]] QString value() const;
    [[nodiscard]] const QString& path() const { return m_path; }
    [[nodiscard]] const QString& requestId() const { return m_requestId; }
    [[nodiscard]] const EventBusSubscription& responses() const { return m_responses; }
    [[nodiscard]] ZVIconButton* orderButton() const { return m_orderButton; }
    // An order waits for its answer.
    [[nodiscard]] bool isWaiting() const { return m_wait != nullptr; }

    void _ON_OrderClick();
    void _EB_ApplicationInfoResponse(const ZVApplicationInfoResponseEvent& event);

protected:
    [[nodiscard]] QWidget* _renderForViewtype() override;

private:
    void resolvePath();

    ZVTimerSource* m_timers;
    QString m_path = QStringLiteral("--");
    QString m_requestId;
    EventBusSubscription m_responses;
    std::unique_ptr<ZVOneShotTimer> m_wait;
    QPointer<ZVIconButton> m_orderButton;
};
