#pragma once

#include "pkg_vantle_flux/zv_action.h"
#include "pkg_vantle_flux/zv_store.h"

#include <QString>

struct ColorActions
{
    ZVAction<> randomForeground;
    ZVAction<> randomBackground;
    ZVAction<QString> setForeground;
    ZVAction<QString> setBackground;
    ZVAction<> clear;
};

// A store without data: every action only notifies the watchers, without a throttle.
class ColorStore : public ZVStore
{
    Q_OBJECT

public:
    explicit ColorStore(QObject* parent = nullptr);

    ColorActions actions;

    void dumpStatistics() const;
    // "#" and the lower-case hex digits of a random number from 0 to 16777214.
    [[nodiscard]] static QString _randomColor();
};
