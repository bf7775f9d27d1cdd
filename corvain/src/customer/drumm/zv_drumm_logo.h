#pragma once

#include "customer/zv_edition_logo.h"

// The Drumm edition's logo in its app bar.
class ZVDrummLogo : public ZVEditionLogo
{
public:
    static constexpr const char* assetPath = ":/assets/images/drumm/logo.svg";

    explicit ZVDrummLogo(QWidget* parent = nullptr)
        : ZVEditionLogo(QString::fromLatin1(assetPath), true, parent)
    { }
};
