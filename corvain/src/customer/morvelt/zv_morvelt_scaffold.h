#pragma once

#include "customer/zv_edition_scaffold.h"

#include <optional>

class JsonObjectV2;
class ZVDisplayTitleModel;

// The frame of the maker's own edition, and of every customer without an edition of its own: the shared edition
// frame on the theme's primary colour, titled with the customer's selectable logo and, once basic data is there
// and the customer wants it, the customer's name. It installs the default providers, so no edition's rules stay.
class ZVMorveltScaffold : public ZVEditionScaffold
{
    Q_OBJECT

public:
    explicit ZVMorveltScaffold(const QString& key = {}, QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);

    // The metrics test of the maker's edition.
    [[nodiscard]] bool _shouldRenderGarbageCollect() const;
    [[nodiscard]] bool _shouldRenderMetrics() const override { return _shouldRenderGarbageCollect(); }
    [[nodiscard]] bool displayTitle() const;

    void _initCustomerDisplayTitle();

protected:
    void initProviders() override;
    [[nodiscard]] QWidget* renderTitle() override;
    [[nodiscard]] QColor dividerColor() const override { return QColor(Qt::white); }
    [[nodiscard]] bool logoutOnPrimary() const override { return true; }
    void onBasicDataReady() override { _initCustomerDisplayTitle(); }

private:
    ZVDisplayTitleModel* m_displayTitle;
};
