/*
 * Passes colour actions on to the watchers and stores no colour itself; random colours are made at
 * the moment of the action.
 */
#include "core/flux/color_store.h"

#include "pkg_core_vantle/flux/zv_flux_store_trigger_extension.h"

#include <QDebug>
#include <QRandomGenerator>

#include <cmath>

ColorStore::ColorStore(QObject* parent)
    : ZVStore(parent)
{
    using ZVFluxStoreTriggerExtension::triggerOnActionV2;
    // What the function returns is the colour of this action, as no member holds it.
    triggerOnActionV2(this, actions.randomForeground, [] { return _randomColor(); });
    triggerOnActionV2(this, actions.randomBackground, [] { return _randomColor(); });
    triggerOnActionV2(this, actions.setForeground, [](const QString& color) { return color; });
    triggerOnActionV2(this, actions.setBackground, [](const QString& color) { return color; });
    triggerOnActionV2(this, actions.clear, [] {});
}

void ColorStore::dumpStatistics() const
{
    qDebug().noquote() << ". color_store";
}

QString ColorStore::_randomColor()
{
    const double number = double(QRandomGenerator::global()->bounded(16777216));
    const double fraction = QRandomGenerator::global()->generateDouble();
    // The product is rounded down and written in hex: 16777215 times 0.5 gives 8388607, hence
    // "#7fffff".
    return QLatin1Char('#') + QString::number(qint64(std::floor(number * fraction)), 16);
}
