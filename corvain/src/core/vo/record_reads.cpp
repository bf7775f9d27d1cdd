/*
 * Reads list fields and record texts without letting a JsonTypeError out: strings and fromText
 * catch it, report it through warnOnce and give an absent or empty result. The named readers build
 * on strings; texts turns a failure into an empty list, while userGroups keeps the two apart.
 */
#include "core/vo/record_reads.h"

#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QMutex>
#include <QSet>

Q_LOGGING_CATEGORY(lcRecordReads, "RecordReads")

namespace RecordReads {

std::optional<QStringList> strings(const DatabaseObject& record, const QString& field)
{
    try {
        return record.getStrings(field);
    } catch (const JsonTypeError& error) {
        warnOnce(record, field,
            QStringLiteral("The %1 of the record %2 cannot be read: %3")
                .arg(field, record.recordId().left(40), QString::fromUtf8(error.what())));
        return std::nullopt;
    }
}

QStringList texts(const DatabaseObject& record, const QString& field)
{
    return strings(record, field).value_or(QStringList());
}

DatabaseObject fromText(const QString& text)
{
    try {
        return DatabaseObject::fromJsonString(text);
    } catch (const JsonTypeError& error) {
        // The key holds the first 40 characters of the text, so texts that begin alike are
        // reported once together.
        warnOnce(DatabaseObject(), QStringLiteral("text ") + text.left(40),
            QStringLiteral("The text %1 holds no record: %2").arg(text.left(40), QString::fromUtf8(error.what())));
        return DatabaseObject();
    }
}

QStringList metadataDefinitions(const DatabaseObject& record)
{
    return texts(record, QStringLiteral("metadataDefinitions"));
}

std::optional<QStringList> userGroups(const DatabaseObject& record)
{
    return strings(record, QStringLiteral("userGroups"));
}

void warnOnce(const DatabaseObject& record, const QString& field, const QString& message)
{
    static QMutex mutex;
    static QSet<QString> told;
    // Once in each session: a new login reads its records anew.
    const ZVApiUserModel* user = ServiceRegistry::find<ZVApiUserModel>();
    // Without a user model the session part is empty, and such messages share one set of keys.
    const QString key = (user ? user->sessionId() : QString()) + u'|' + record.recordId() + u'|' + field;
    {
        // Test and insert share one lock, so two threads cannot both find the key missing; logging
        // happens after the lock is released.
        const QMutexLocker locker(&mutex);
        if (told.contains(key))
            return;
        told.insert(key);
    }
    qCWarning(lcRecordReads).noquote() << message;
}

} // namespace RecordReads
