#pragma once

#include "base/desktop/body/zv_morvelt_link_button.h"

// The button to the maker's page on the LinkedIn social network, 20 from the right edge.
class ZVMorveltLinkedin : public ZVMorveltLinkButton
{
public:
    static constexpr const char* assetPath = ":/assets/icons/linkedin.png";
    static constexpr const char* defaultLink = "https://www.linkedin.com/company/morvelt";

    explicit ZVMorveltLinkedin(QWidget* parent = nullptr)
        : ZVMorveltLinkButton(QString::fromLatin1(assetPath), QString::fromLatin1(defaultLink), 20, parent)
    {
        setObjectName(QStringLiteral("morveltLinkedin"));
    }

    [[nodiscard]] static QWidget* create(const QString&, const std::optional<JsonObjectV2>&)
    {
        return new ZVMorveltLinkedin;
    }
};
