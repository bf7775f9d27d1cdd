#pragma once

#include "customer/zv_edition_logo.h"

// The Torvin edition's logo in its app bar.
class ZVTorvinLogo : public ZVEditionLogo
{
public:
    static constexpr const char* assetPath = ":/assets/images/torvin/logo.svg";

    explicit ZVTorvinLogo(QWidget* parent = nullptr)
        : ZVEditionLogo(QString::fromLatin1(assetPath), false, parent)
    { }
};
