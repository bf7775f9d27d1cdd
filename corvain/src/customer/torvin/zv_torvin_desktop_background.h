/*
 * Gives the shared background widget the Torvin image; registerEditionComponentTags registers
 * create under "zv-torvin-desktop-background".
 */
#pragma once

#include "base/desktop/body/zv_edition_desktop_background.h"

#include <pkg_core/vo/json_object_v2.h>

#include <optional>

// The Torvin edition's desktop background image.
class ZVTorvinDesktopBackground : public ZVEditionDesktopBackground
{
public:
    static constexpr const char* assetPath = ":/assets/images/torvin/desktop-background.jpg";

    explicit ZVTorvinDesktopBackground(QWidget* parent = nullptr)
        : ZVEditionDesktopBackground(QString::fromLatin1(assetPath), parent)
    { }

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>&)
    {
        // It has no parent yet, so it belongs to the caller until it is placed. The parameters of
        // the call are ignored.
        auto* background = new ZVTorvinDesktopBackground;
        if (!key.isEmpty())
            background->setObjectName(key);
        return background;
    }
};
