#pragma once

#include "customer/zv_customer_edition_scaffold.h"

#include <optional>

class JsonObjectV2;

// The frame of the Drumm edition, with its white dividers and the Drumm rules of formulas, visibility, metadata
// and validation.
class ZVDrummScaffold : public ZVCustomerEditionScaffold
{
    Q_OBJECT

public:
    explicit ZVDrummScaffold(const QString& key = {}, QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
};
