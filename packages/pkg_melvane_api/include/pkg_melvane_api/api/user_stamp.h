#pragma once

#include "pkg_melvane_api/api/parameters.h"

// The acting user of a request that changes records: "@payload" = {"user": the session user's id}, read when the
// parameters are built.
void _payload(JsonObjectV2& json);

// The record parameters' fromJson: stamp, copy every entry of the record, stamp again, so that the record's own
// "@payload" never survives. The record itself is not changed.
[[nodiscard]] JsonObjectV2 stampedRecord(const JsonObjectV2& record);

// Parameters whose JSON object starts with the user stamp.
#define MELVANE_STAMPED_PARAMETERS(Class)                                                                              \
public:                                                                                                                \
    Class()                                                                                                            \
    {                                                                                                                  \
        _payload(json());                                                                                              \
    }                                                                                                                  \
    explicit Class(JsonObjectV2 json)                                                                                  \
        : Parameters(std::move(json))                                                                                  \
    { }                                                                                                                \
    [[nodiscard]] QString className() const override                                                                   \
    {                                                                                                                  \
        return QStringLiteral(#Class);                                                                                 \
    }

// Record parameters built from a whole record with the user stamp.
#define MELVANE_RECORD_PARAMETERS(Class)                                                                               \
    MELVANE_PARAMETERS(Class)                                                                                          \
    [[nodiscard]] static Class fromJson(const JsonObjectV2& record)                                                    \
    {                                                                                                                  \
        return Class(stampedRecord(record));                                                                           \
    }
