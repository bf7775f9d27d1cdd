#pragma once

#include "base/desktop/body/zv_morvelt_link_button.h"

// The button to the maker's web page, 95 from the right edge.
class ZVMorveltHomepage : public ZVMorveltLinkButton
{
public:
    static constexpr const char* assetPath = ":/assets/icons/morvelt.png";
    static constexpr const char* defaultLink = "https://www.morvelt.example/";

    explicit ZVMorveltHomepage(QWidget* parent = nullptr)
        : ZVMorveltLinkButton(QString::fromLatin1(assetPath), QString::fromLatin1(defaultLink), 95, parent)
    {
        setObjectName(QStringLiteral("morveltHomepage"));
    }

    [[nodiscard]] static QWidget* create(const QString&, const std::optional<JsonObjectV2>&)
    {
        return new ZVMorveltHomepage;
    }
};
