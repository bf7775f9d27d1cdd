#pragma once

#include "core/vo/database_object.h"

#include <QList>
#include <QString>

// What the batch PDF formatter dialog is opened with: who opened it and the records to format.
class PlumettaFormatterDialogPayload
{
public:
    PlumettaFormatterDialogPayload(QString callerId, QList<DatabaseObject> records)
        : callerId(std::move(callerId))
        , records(std::move(records))
    { }

    // {"callerId": ..., "records": [the records' JSON objects]}
    [[nodiscard]] QString toString() const;
    [[nodiscard]] JsonObjectV2 toJson() const { return JsonObjectV2::fromJsonString(toString()); }

    QString callerId;
    QList<DatabaseObject> records;
};
