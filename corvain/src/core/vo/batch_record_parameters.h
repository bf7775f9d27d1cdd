#pragma once

#include "pkg_core/vo/json_object_v2.h"

#include <QStringList>

// Payloads of the panels that act on several locked records at once. Plain JSON objects, so a payload read from
// a launch keeps every key it came with.
class ZVBatchIdsParameters : public JsonObjectV2
{
public:
    ZVBatchIdsParameters() = default;
    explicit ZVBatchIdsParameters(const JsonObjectV2& object) : JsonObjectV2(object.clone()) { }

    // A new list of the texts under "ids"; empty when the key is missing or null.
    [[nodiscard]] QStringList ids() const { return getStrings(QStringLiteral("ids")); }
    void setIds(const QStringList& ids) { put(QStringLiteral("ids"), textList(ids)); }

protected:
    [[nodiscard]] static JsonValue textList(const QStringList& texts);
};

// {"ids": [...], "fields": [...]} of the batch record editor.
class ZVBatchRecordEditorParameters : public ZVBatchIdsParameters
{
public:
    using ZVBatchIdsParameters::ZVBatchIdsParameters;
    [[nodiscard]] static ZVBatchRecordEditorParameters fromMap(const JsonObjectV2& map)
    {
        return ZVBatchRecordEditorParameters(map);
    }

    [[nodiscard]] QStringList fields() const { return getStrings(QStringLiteral("fields")); }
    void setFields(const QStringList& fields) { put(QStringLiteral("fields"), textList(fields)); }
};

// {"ids": [...]} of "zv-batch-metadata-connector-slideout".
class ZVBatchMetadataConnectorParameters : public ZVBatchIdsParameters
{
public:
    using ZVBatchIdsParameters::ZVBatchIdsParameters;
    [[nodiscard]] static ZVBatchMetadataConnectorParameters fromMap(const JsonObjectV2& map)
    {
        return ZVBatchMetadataConnectorParameters(map);
    }
};

// {"ids": [...]} of "zv-batch-user-group-connector-slideout".
class ZVBatchUserGroupConnectorParameters : public ZVBatchIdsParameters
{
public:
    using ZVBatchIdsParameters::ZVBatchIdsParameters;
    [[nodiscard]] static ZVBatchUserGroupConnectorParameters fromMap(const JsonObjectV2& map)
    {
        return ZVBatchUserGroupConnectorParameters(map);
    }
};
