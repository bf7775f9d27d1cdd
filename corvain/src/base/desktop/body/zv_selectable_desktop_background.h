#pragma once

#include "base/desktop/body/zv_selectable_image.h"

#include <pkg_core/vo/json_object_v2.h>

#include <optional>

class ZVCircularProgressIndicator;

// The desktop background that the customer chooses through the customer record's "customer_background" file:
// a green progress indicator while it is looked up, then the image centred in a box with a drop shadow.
class ZVSelectableDesktopBackground : public ZVSelectableImage
{
    Q_OBJECT

public:
    explicit ZVSelectableDesktopBackground(QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

protected:
    void imageChanged() override;
    void paintEvent(QPaintEvent* event) override;

private:
    ZVCircularProgressIndicator* m_progress;
};
