#pragma once

#include "customer/zv_edition_scaffold.h"

#include <optional>

class JsonObjectV2;

// The frame of the Drumm edition: the shared edition frame under the edition's red app bar with its logo, and the
// edition's customer rules installed when it comes up.
class ZVDrummScaffold : public ZVEditionScaffold
{
    Q_OBJECT

public:
    explicit ZVDrummScaffold(const QString& key = {}, QWidget* parent = nullptr);

    [[nodiscard]] static QWidget* create(const QString& key, const std::optional<JsonObjectV2>& parameters);
    // The DNA fields of the edition that are never offered for selection begin with these.
    [[nodiscard]] static QStringList dnaPrefixes();
    [[nodiscard]] static QStringList _foldersForFilesWithTabsProvider();

protected:
    void initProviders() override;
    [[nodiscard]] QWidget* renderTitle() override;
    [[nodiscard]] QColor appBarColor() const override { return QColor::fromRgba(0xFFED2E1C); }
    [[nodiscard]] QColor dividerColor() const override { return QColor(Qt::white); }
    [[nodiscard]] bool pluralCaptions() const override { return false; }
};
