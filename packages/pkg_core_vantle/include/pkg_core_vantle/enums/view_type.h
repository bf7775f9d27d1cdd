#pragma once

#include <QList>
#include <QString>

#include <optional>

// The presentation modes of records, fields and values; the order is the index.
enum class ViewType
{
    form,
    list,
    shop,
    orderLine,
    table,
    tile,
    grid,
};

// The name alone ("table"), as the value is stored and looked up.
[[nodiscard]] QString viewTypeName(ViewType type);
// "ViewType." followed by the name.
[[nodiscard]] QString toString(ViewType type);
[[nodiscard]] std::optional<ViewType> viewTypeFromName(const QString& name);
// Every value in index order.
[[nodiscard]] QList<ViewType> viewTypeValues();
