#pragma once

#include "customer/zv_edition_logo.h"

// The Vissel edition's logo in its app bar.
class ZVVisselLogo : public ZVEditionLogo
{
public:
    static constexpr const char* assetPath = ":/assets/images/vissel/logo.svg";

    explicit ZVVisselLogo(QWidget* parent = nullptr)
        : ZVEditionLogo(QString::fromLatin1(assetPath), false, parent)
    { }
};
