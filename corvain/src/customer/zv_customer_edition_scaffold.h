#pragma once

#include "customer/zv_edition_scaffold.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <memory>

class MelvaneProviders;

// The frame of the retail-chain editions: the shared edition frame under the fixed red app bar, titled with the
// edition's logo and the heading "Halvaro 3.0", and the edition's customer rules installed when it comes up. The
// editions differ in logo, divider colour, DNA prefixes and provider set.
class ZVCustomerEditionScaffold : public ZVEditionScaffold
{
    Q_OBJECT

public:
    struct Edition
    {
        // The DNA fields of the edition that are never offered for selection begin with these.
        QStringList dnaPrefixes;
        QColor dividerColor;
        std::function<QWidget*()> makeLogo;
        // A fresh provider set with the edition's own rules; the defaults where it has none.
        std::function<std::unique_ptr<MelvaneProviders>()> makeProviders;
    };

    static constexpr QRgb appBarRgb = 0xFFED2E1C;

    [[nodiscard]] static QStringList _foldersForFilesWithTabsProvider();

protected:
    ZVCustomerEditionScaffold(const QString& key, const QLoggingCategory& category, Edition edition, QWidget* parent);

    void initProviders() override;
    [[nodiscard]] QWidget* renderTitle() override;
    [[nodiscard]] QColor appBarColor() const override { return QColor::fromRgba(appBarRgb); }
    [[nodiscard]] QColor dividerColor() const override { return m_edition.dividerColor; }
    [[nodiscard]] bool pluralCaptions() const override { return false; }

private:
    Edition m_edition;
};
