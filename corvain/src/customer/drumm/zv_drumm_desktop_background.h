/*
 * Hands the edition's image path to the shared background widget, with create as the entry that
 * registerEditionComponentTags puts in the widget factory.
 */
#pragma once

#include "base/desktop/body/zv_edition_desktop_background.h"

#include <pkg_core/vo/json_object_v2.h>

#include <optional>

// The Drumm edition's desktop background image.
class ZVDrummDesktopBackground : public ZVEditionDesktopBackground
{
public:
    static constexpr const char* assetPath = ":/assets/images/drumm/desktop-background.jpg";

    explicit ZVDrummDesktopBackground(QWidget* parent = nullptr)
        : ZVEditionDesktopBackground(QString::fromLatin1(assetPath), parent)
    { }

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>&)
    {
        // Made without a parent, so the caller has to place it; an empty key leaves the object
        // name alone.
        auto* background = new ZVDrummDesktopBackground;
        if (!key.isEmpty())
            background->setObjectName(key);
        return background;
    }
};
