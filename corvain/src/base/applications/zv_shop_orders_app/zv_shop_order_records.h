#pragma once

#include "core/vo/database_object.h"

#include <QList>
#include <QString>
#include <QStringList>

class CustomersStore;

// What the orders list, the order editor and the order viewer share about an order (a "ShopCart" record): its
// name and the keys the client adds, which live on copies only and never travel back to the server.
namespace ShopOrderRecords {

// The key that marks a prepared copy.
inline const QString preparedKey = QStringLiteral("__isTransformed");

// The order's name: with its customer cached, "n.v.t." without an order number, else the customer's
// "orderPrefix" ("???" without one) and the number padded with "0" to six digits; without the customer the bare
// order number, "--" without one.
[[nodiscard]] QString orderName(const DatabaseObject& order, const CustomersStore* customers);

// A shallow copy of the order with its name under "name" and the mark set; the cached order stays as it is.
[[nodiscard]] DatabaseObject prepared(const DatabaseObject& order, const CustomersStore* customers);

// The copy with the ids of the cached definitions "active" and "name" appended to "metadataDefinitions".
void addNameDefinitions(DatabaseObject& order);

// The keys only the client holds: the order name, the marks and the record store's "locked".
[[nodiscard]] const QStringList& clientKeys();
// A copy without the client's keys, as it is sent.
[[nodiscard]] DatabaseObject withoutClientKeys(const DatabaseObject& order);

// The client-side field definitions of the order forms, in the editor's and viewer's order: production folder,
// reference, delivery address, finalized, processed, send mail after processing, username.
[[nodiscard]] QList<DatabaseObject> formDefinitions();
// The list's own column definitions: production folder, user, last modified, reference, finalized, processed.
[[nodiscard]] QList<DatabaseObject> columnDefinitions();

} // namespace ShopOrderRecords
