#pragma once

#include "customer/zv_customer_edition_scaffold.h"

#include <optional>

class JsonObjectV2;

// The frame of the Vissel edition, with its grey dividers, the default rules and two tools of its own in the
// drawer.
class ZVVisselScaffold : public ZVCustomerEditionScaffold
{
    Q_OBJECT

public:
    explicit ZVVisselScaffold(const QString& key = {}, QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    [[nodiscard]] bool _shouldRenderVisselSimpleOrderProcessor() const;

protected:
    [[nodiscard]] QList<std::optional<ZVDrawerMenuItem>> editionMenuItems(bool dutch) override;
};
