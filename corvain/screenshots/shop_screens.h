#pragma once

#include <QString>

// Torvin's shop: the catalogue with its folder drawer open, the tiles of a folder, the trunk order form, the shop
// cart and the order placing panel, logged in as torvin; written to folder as shop-catalogue, shop-tiles,
// shop-trunk-form, shop-cart and shop-cart-finalize, each -<language>.png.
void writeShopScreens(const QString& folder, const QString& language);
