/*
 * Turns the "__versions" list of a record into entries of its history, oldest number first, and
 * takes the list out of the record.
 */
#include "testserver/record_database.h"

#include <QDateTime>

void RecordDatabase::rememberVersions(JsonObjectV2& record)
{
    const JsonValue versions = record.remove(QStringLiteral("__versions"));
    if (!versions.isList() || versions.toList()->isEmpty())
        return;
    const QString rid = record.getString(QStringLiteral("@rid"));
    auto& entries = m_history[rid];
    qint64 version = 1;
    for (const JsonValue& entry : *versions.toList()) {
        // An entry that is no map is skipped and uses up no version number.
        if (!entry.isMapLike())
            continue;
        JsonObjectV2 old = entry.toObject().clone();
        const QDateTime at = QDateTime::fromString(old.remove(QStringLiteral("savedAt")).toText(), Qt::ISODate).toUTC();
        old.put(QStringLiteral("@rid"), rid);
        old.put(QStringLiteral("@class"), record.getString(QStringLiteral("@class")));
        old.put(QStringLiteral("@version"), version++);
        entries.append({ QStringLiteral("%1/%2").arg(rid).arg(entries.size() + 1), rid,
            at.toString(QStringLiteral("yyyy-MM-dd - HH:mm:ss")), at, old });
    }
    // After two old versions the counter stands at 3, so a record at version 1 is raised to 3 and
    // one at 7 keeps 7.
    record.put(QStringLiteral("@version"), std::max(record.getInteger(QStringLiteral("@version")), version));
    record.put(QStringLiteral("__history"), true);
}
