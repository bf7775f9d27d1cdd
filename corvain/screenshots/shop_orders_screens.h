#pragma once

#include <QString>

// The shop orders application logged in as demo switched to Torvin: the list, its drawer with an order selected,
// an order's editor and an order's viewer with a log unfolded; written to folder as shop-orders-*-<language>.png.
void writeShopOrdersScreens(const QString& folder, const QString& language);
