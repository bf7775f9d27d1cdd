#pragma once

#include "customer/zv_customer_edition_scaffold.h"

#include <optional>

class JsonObjectV2;

// The frame of the Torvin edition, with its grey dividers and the Torvin rules of formulas and metadata.
class ZVTorvinScaffold : public ZVCustomerEditionScaffold
{
    Q_OBJECT

public:
    explicit ZVTorvinScaffold(const QString& key = {}, QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
};
