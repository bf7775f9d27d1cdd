#pragma once

#include "base/desktop/body/zv_selectable_image.h"

#include <pkg_core/vo/json_object_v2.h>

#include <optional>

// The customer's own logo from the customer record's "customer_logo" file: 42 high with 20 of space on its right;
// nothing while it is looked up or when there is none.
class ZVSelectableCustomerLogo : public ZVSelectableImage
{
    Q_OBJECT

public:
    explicit ZVSelectableCustomerLogo(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    void imageChanged() override;
    void paintEvent(QPaintEvent* event) override;
};
