/*
 * Answers a test server's requests for saving and reading records, locking them, listing history
 * and cards, and building temporary files. The install function registers one handler per request
 * name; fields are read through a Call, and the checks that refuse a missing field, right or
 * record come before the work on the RecordDatabase. The folder zip and the history export turn
 * their work into steps for runPaced and gather the result behind a shared pointer. Handlers and
 * steps keep raw pointers to the server, so it must outlive them.
 */
#include "handlers.h"
#include "sheet_files.h"
#include "user_accounts.h"

#include "testserver/zip_archive.h"

#include <QDateTime>

#include <algorithm>
#include <QTimer>

namespace TestServerHandlers {

namespace {

// The session is the request's own, while the other four values come from the body. They are
// passed by position, so their order must follow RecordLock. Nothing is checked here, which is why
// the lock handler calls refuseLock first.
RecordLock lockOf(const Call& call)
{
    return { call.text(QStringLiteral("id")), call.text(QStringLiteral("klass")), call.text(QStringLiteral("customer")),
        call.text(QStringLiteral("user")), call.request.sessionId };
}

// The lock calls act for the session's own user and customer only.
std::optional<QByteArray> refuseLock(const Call& call)
{
    // The keys are tried in this order, so a body with none of them is answered for customer. The
    // id is not among them: the lock and unlock handlers answer for it when they look for the
    // record or its lock.
    for (const char* key : { "customer", "sessionId", "user", "klass" }) {
        if (!call.has(QString::fromLatin1(key)))
            return missing(QString::fromLatin1(key));
    }
    if (call.text(QStringLiteral("sessionId")) != call.request.sessionId
        || call.text(QStringLiteral("user")) != call.user.userId)
        return error(QStringLiteral("Locks are taken for the session's own user"));
    if (!call.mayUse(call.text(QStringLiteral("customer"))))
        return denied(call.text(QStringLiteral("customer")));
    // No value lets the handler go on; a value is the finished reply, which the handler returns as
    // it is.
    return std::nullopt;
}

// An absent field is an empty cell.
QString cellText(const JsonValue& value)
{
    if (value.isNull())
        return {};
    return value.isString() ? value.toText() : value.textForm();
}

QString csvCell(const JsonValue& value)
{
    QString text = cellText(value);
    // A cell is quoted when it holds the separator, a quote or a line break, as each of these
    // would otherwise change how the row is split. Inner quotes are doubled first and the outer
    // pair is added after, so a;"b" becomes "a;""b""".
    if (text.contains(QLatin1Char(';')) || text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\n')))
        text = QLatin1Char('"') + text.replace(QLatin1Char('"'), QLatin1String("\"\"")) + QLatin1Char('"');
    return text;
}

} // namespace

QList<QStringList> sheetOf(const QList<JsonObjectV2>& rows, const QStringList& fields)
{
    // The field names are the first row. Every record then gives one cell per field in the same
    // order, empty where the field is absent, so all rows have the same width.
    QList<QStringList> sheet { fields };
    for (const JsonObjectV2& row : rows) {
        QStringList cells;
        for (const QString& field : fields)
            cells << cellText(row[field]);
        sheet << cells;
    }
    return sheet;
}

// Rows of records as CSV, one column per field.
QByteArray csvOf(const QList<JsonObjectV2>& rows, const QStringList& fields)
{
    QStringList lines { fields.join(QLatin1Char(';')) };
    for (const JsonObjectV2& row : rows) {
        QStringList cells;
        for (const QString& field : fields)
            cells << csvCell(row[field]);
        lines << cells.join(QLatin1Char(';'));
    }
    // The last line ends in a line break too. Fields a and b with one record holding just a = 1
    // give the lines "a;b" and "1;", and without records the heading line still stands.
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

void installRecordHandlers(TestServer& server)
{
    TestServer* s = &server;
    RecordDatabase* db = &server.records();

    server.setHandler(QStringLiteral("zv.generic.persister.get.object.by.id"), [s](const TestRequest& request) {
        const Call call(*s, request);
        return recordReply(call, {}, call.text(QStringLiteral("id")));
    });
    // Kept in a variable because it is used twice below: called directly for most records and
    // wrapped by withLoginPassword for users.
    const TestServer::Handler genericSave = [s, db](const TestRequest& request) {
        const Call call(*s, request);
        const QString rid = call.text(ridKey);
        const auto stored = db->record(rid);
        // This save only changes records that exist. The checks after it need the stored record,
        // so an empty id and an unknown one are answered here, each with its own reply.
        if (!stored)
            return rid.isEmpty() ? missing(ridKey) : unavailable(QStringLiteral("No record ") + rid);
        if (const auto refused = refuseWrite(call, stored, call.body))
            return *refused;
        if (const auto refused = refuseGenericSave(call, stored))
            return *refused;
        if (const auto refused = refuseLocked(call, rid))
            return *refused;
        // The reply carries the record as save hands it back, not the body that was sent.
        JsonObjectV2 saved;
        const auto outcome = db->save(call.body, &saved);
        return outcome == RecordDatabase::SaveOutcome::Saved ? ok(saved) : refusedSave(outcome, rid);
    };
    // A user record's password becomes its login's, never a key of the record, as through the user persister.
    const TestServer::Handler userSave = withLoginPassword(server, genericSave);
    server.setHandler(
        QStringLiteral("zv.generic.persister.save"), [db, genericSave, userSave](const TestRequest& request) {
            // The class is taken from the stored record, since the body may leave it out or name
            // another one. When nothing is stored under the id, genericSave gets the request and
            // gives the refusal.
            const auto stored = db->record(body(request).getString(ridKey));
            const bool user = stored && stored->getString(QStringLiteral("@class")) == QLatin1String("User");
            return user ? userSave(request) : genericSave(request);
        });

    server.setHandler(QStringLiteral("zv.entity.locks.lock"), [s, db](const TestRequest& request) {
        const Call call(*s, request);
        if (const auto refused = refuseLock(call))
            return *refused;
        const RecordLock wanted = lockOf(call);
        // The record is looked up under the class named in the request before the lock is tried,
        // so an unknown id is refused and leaves no lock behind.
        if (!recordOf(call, wanted.klass, wanted.id))
            return unavailable(QStringLiteral("No record ") + wanted.id);
        const auto outcome = db->lock(wanted);
        // A refused lock is answered with its present holder, so the caller can tell who has the
        // record.
        if (!outcome.taken)
            return lockedReply(*s, outcome.holder);
        JsonObjectV2 result;
        result.put(QStringLiteral("id"), wanted.id);
        return ok(result);
    });
    server.setHandler(QStringLiteral("zv.entity.locks.unlock"), [s, db](const TestRequest& request) {
        const Call call(*s, request);
        if (const auto refused = refuseLock(call))
            return *refused;
        const QString rid = call.text(QStringLiteral("id"));
        // Locks are kept per customer: under another customer the record has none.
        const auto held = db->lockOf(rid);
        if (!held || held->customer != call.text(QStringLiteral("customer")))
            return unavailable(QStringLiteral("No lock on ") + rid);
        // The session decides here: a lock of the same customer held by another session stays in
        // place and gives an error reply.
        return db->unlock(rid, request.sessionId) ? ok() : error(QStringLiteral("Locked by another session"));
    });
    server.setHandler(QStringLiteral("zv.entity.locks.is.locked"), [s, db](const TestRequest& request) {
        const Call call(*s, request);
        JsonObjectV2 result;
        const auto lock = db->lockOf(call.text(QStringLiteral("id")));
        result.put(QStringLiteral("isLocked"), bool(lock));
        // The users are a list even for a single lock: one user when locked, an empty list when
        // not.
        result.put(QStringLiteral("users"), textList(lock ? QStringList { lock->user } : QStringList()));
        return ok(result);
    });
    server.setHandler(QStringLiteral("zv.entity.locks.are.locked"), [s, db](const TestRequest& request) {
        const Call call(*s, request);
        // Checked as a list, not just for presence, because a list of ids is read from it below.
        // An empty list passes and gives two empty maps.
        if (!call.body[QStringLiteral("ids")].isList())
            return missing(QStringLiteral("ids"));
        JsonObjectV2 locked;
        JsonObjectV2 users;
        for (const QString& rid : call.body.getStrings(QStringLiteral("ids"))) {
            const auto lock = db->lockOf(rid);
            // Unlocked ids are answered too, so a poller sees a lock go away.
            locked.put(rid, bool(lock));
            if (lock) {
                // The lock's user is also the id of a record. Its name is answered when withName
                // is set and that record exists; otherwise the user id stands in, so a locked id
                // has an entry in users either way.
                const auto holder = db->record(lock->user);
                users.put(rid,
                    call.body.getBoolean(QStringLiteral("withName")) && holder
                        ? holder->getString(QStringLiteral("name"))
                        : lock->user);
            }
        }
        JsonObjectV2 result;
        result.put(QStringLiteral("object"), JsonValue(locked));
        result.put(QStringLiteral("users"), JsonValue(users));
        return ok(result);
    });

    // The temporary file holds the file's own bytes.
    server.setHandler(QStringLiteral("zv.temp.file.create.from.file.id"), [s](const TestRequest& request) {
        const Call call(*s, request);
        const QString rid = call.text(QStringLiteral("file"));
        const auto file = recordOf(call, QStringLiteral("File"), rid);
        if (!file)
            return rid.isEmpty() ? missing(QStringLiteral("file")) : unavailable(QStringLiteral("No file ") + rid);
        const QString name = file->getString(QStringLiteral("name"));
        const auto content = s->recordContent(rid);
        // The record and its bytes are looked up separately: a File record can exist without
        // content, and then the reply gives its name instead of its id.
        if (!content)
            return unavailable(QStringLiteral("No physical file for ") + name);
        const TestTempFile temp
            = s->addTempFile(*content, call.text(QStringLiteral("tempfileExtension")), name, rid);
        return ok(tempFileResult(temp));
    });
    // A zip of the folder's files (of the chosen ones, or of its whole tree with "deepZip"), one file packed per work
    // step with its progress on the talk-back address, the reply after the last.
    server.setAsyncHandler(QStringLiteral("zv.temp.file.create.from.folder.id"),
        [s, db](const TestRequest& request, const TestServer::Replier& reply) {
            const Call call(*s, request);
            const QString rid = call.text(QStringLiteral("folder"));
            const auto folder = recordOf(call, QStringLiteral("Folder"), rid);
            if (!folder)
                return reply(
                    rid.isEmpty() ? missing(QStringLiteral("folder")) : unavailable(QStringLiteral("No folder ") + rid));
            const bool deep = call.body.getBoolean(QStringLiteral("deepZip"));
            // The chosen ids count only without deepZip. An empty choice means all files directly
            // in the folder.
            const QStringList chosen = call.body.getStrings(QStringLiteral("files"));
            const QString channel = call.text(QStringLiteral("talkBackAddress"));
            const QString customer = folder->getString(QStringLiteral("customer"));
            const QString base = db->physicalPath(rid);
            // Paths inside the archive start at the folder itself.
            const qsizetype cut = base.size() - folder->getString(QStringLiteral("name")).size();
            // Shared, because the steps and the final reply run after this handler has returned
            // and must all work on the same archive.
            auto zip = std::make_shared<ZipArchive>();
            QList<std::function<void()>> steps;
            for (const JsonObjectV2& each : deep ? db->subtree(rid) : QList<JsonObjectV2> { *folder }) {
                // The same cut fits every folder below the base, as their paths begin with it.
                // With base a/b/Docs and name Docs it is 8 - 4 = 4, so a/b/Docs/Old becomes
                // Docs/Old.
                const QString path = db->physicalPath(each.getString(ridKey)).mid(cut);
                for (const JsonObjectV2& file : db->children(QStringLiteral("File"), each.getString(ridKey))) {
                    const QString fileId = file.getString(ridKey);
                    if (!deep && !chosen.isEmpty() && !chosen.contains(fileId))
                        continue;
                    const QString name = file.getString(QStringLiteral("name"));
                    // The step copies all it needs, since the loop's variables are gone when it
                    // runs. Entry path and name are fixed now, but the file's content is read only
                    // when its turn comes.
                    steps << [s, zip, channel, customer, fileId, entry = QString(path + QLatin1Char('/') + name), name] {
                        if (!channel.isEmpty())
                            s->talkBack(customer, channel, QStringLiteral("Packing ") + name);
                        // A file without content still gets its entry, an empty one, so the
                        // archive lists every file that was picked.
                        zip->add(entry, s->recordContent(fileId).value_or(QByteArray()));
                    };
                }
            }
            const QString extension = call.text(QStringLiteral("tempfileExtension"));
            const QString target = folder->getString(QStringLiteral("name")) + QStringLiteral(".zip");
            // The bytes are taken in the closing callback, once the steps have filled the archive;
            // taken earlier they would lack files. The replier is copied into it because the
            // answer is given there.
            s->runPaced(steps, [s, zip, extension, target, rid, reply] {
                reply(ok(tempFileResult(s->addTempFile(zip->bytes(), extension, target, rid))));
            });
        });

    server.setHandler(QStringLiteral("zv.history.persister.get.count"), [s, db](const TestRequest& request) {
        const Call call(*s, request);
        const QString rid = call.text(QStringLiteral("id"));
        const QStringList history = db->historyIds(rid);
        // A removed record still has its history, which is its customer's.
        const auto last = history.isEmpty() ? std::nullopt : db->history(history.last());
        // A record that still exists is checked by recordOf with the class from the request. For a
        // removed one the newest history entry tells the owner; with no history either, there is
        // nothing to check against and the answer is that no record exists.
        const bool visible = db->contains(rid) ? bool(recordOf(call, call.text(QStringLiteral("klass")), rid))
                                               : last && call.mayUse(ownerOf(last->record));
        if (!visible)
            return unavailable(QStringLiteral("No record ") + rid);
        JsonObjectV2 result;
        result.put(QStringLiteral("count"), qint64(history.size()));
        return ok(result);
    });
    server.setHandler(QStringLiteral("zv.history.persister.get.history.ids"), [s, db](const TestRequest& request) {
        const Call call(*s, request);
        const QString rid = call.text(QStringLiteral("id"));
        // Unlike the count above, this needs the record itself, so the ids of a removed record are
        // not listed.
        if (!recordOf(call, call.text(QStringLiteral("klass")), rid))
            return unavailable(QStringLiteral("No record ") + rid);
        JsonObjectV2 result;
        // Newest first, as the real server lists them.
        QStringList ids = db->historyIds(rid);
        std::reverse(ids.begin(), ids.end());
        result.put(QStringLiteral("ids"), textList(ids));
        return ok(result);
    });
    server.setHandler(QStringLiteral("zv.history.persister.get.history.by.id"), [s, db](const TestRequest& request) {
        const Call call(*s, request);
        const auto entry = db->history(call.text(QStringLiteral("history")));
        // An entry of a customer the caller may not use gets the same answer as an unknown one, so
        // the reply does not reveal that it exists.
        if (!entry || !call.mayUse(entry->record.getString(QStringLiteral("customer"))))
            return unavailable(QStringLiteral("No history entry ") + call.text(QStringLiteral("history")));
        JsonObjectV2 result;
        result.put(QStringLiteral("object"), JsonValue(entry->record));
        result.put(QStringLiteral("timestamp"), entry->timestamp);
        return ok(result);
    });

    // The export comes after the reply, as a push on the reply address; one work step per record, each with its
    // progress text on the talk-back address.
    on(server, "zv.dna.utilities.get.history.changes", [s, db](const Call& call) {
        for (const char* key : { "customer", "startDate", "endDate", "replyAddress", "ids" }) {
            if (!call.has(QString::fromLatin1(key)))
                return missing(QString::fromLatin1(key));
        }
        const QString customer = call.text(QStringLiteral("customer"));
        if (!call.mayUse(customer))
            return denied(customer);
        const QString extension = call.text(QStringLiteral("fileExtension"));
        // Refused before any work starts, as the file is written long after the reply, when an
        // error could no longer be answered.
        if (!SheetFiles::writes(extension))
            return error(
                QStringLiteral("The history export is not written as \"%1\"; choose tsv, ods or xlsx").arg(extension));
        const qint64 start = call.body.getInteger(QStringLiteral("startDate"));
        const qint64 end = call.body.getInteger(QStringLiteral("endDate"));
        // Equal dates are allowed and cover that single millisecond.
        if (end < start)
            return ServerJson::textReply("error", QStringLiteral("The period ends before it starts"));
        QStringList fields = call.body.getStrings(QStringLiteral("fields"));
        const QString talkBack = call.text(QStringLiteral("talkBackAddress"));
        // The steps add their rows to this one list and the closing callback reads it, all after
        // the handler has returned.
        auto rows = std::make_shared<QList<JsonObjectV2>>();
        QList<std::function<void()>> steps;
        for (const QString& rid : call.body.getStrings(QStringLiteral("ids"))) {
            // Nothing has run yet at this point, so one unknown id refuses the whole export
            // without leaving a part of it done.
            if (!recordOf(call, {}, rid))
                return unavailable(QStringLiteral("No record ") + rid);
            // The fields are copied here before the two columns are prepended below, so
            // selectFields gets just those asked for; the timestamp is put into the row by hand.
            steps << [s, db, rows, rid, start, end, fields, talkBack, customer] {
                for (const QString& historyId : db->historyIds(rid)) {
                    const auto entry = db->history(historyId);
                    const qint64 at = entry->at.toMSecsSinceEpoch();
                    // Both ends belong to the period: with start 1000 and end 2000, entries at
                    // 1000 and 2000 are kept and one at 2001 is left out.
                    if (at < start || at > end)
                        continue;
                    JsonObjectV2 row = selectFields(entry->record, fields);
                    row.put(QStringLiteral("timestamp"), entry->timestamp);
                    *rows << row;
                }
                if (!talkBack.isEmpty())
                    s->talkBack(customer, talkBack, QStringLiteral("Changes of ") + rid);
            };
        }
        // Prepending in this order puts the record id first and the timestamp second: name and
        // city become id, timestamp, name, city.
        fields.prepend(QStringLiteral("timestamp"));
        fields.prepend(ridKey);
        const QString address = QStringLiteral("zv.dna.utilities.get.history.changes.message.") + customer
            + QLatin1Char('.') + call.text(QStringLiteral("replyAddress"));
        // After the reply has gone out.
        QTimer::singleShot(0, s, [s, steps, rows, fields, extension, address] {
            s->runPaced(steps, [s, rows, fields, extension, address] {
                // The result of write is used without a test, which relies on the extension having
                // passed SheetFiles::writes above. The rows are complete here because this runs
                // after the last step.
                const TestTempFile temp = s->addTempFile(
                    *SheetFiles::write(sheetOf(*rows, fields), extension), extension, QStringLiteral("dna-changes"));
                s->push(address, tempFileResult(temp, false).toUtf8());
            });
        });
        return ok();
    });

    server.setHandler(QStringLiteral("zv.card.persister.get.card.ids"), [s, db](const TestRequest& request) {
        const Call call(*s, request);
        if (!call.has(QStringLiteral("card")))
            return missing(QStringLiteral("card"));
        const QString customer = call.text(QStringLiteral("customer"));
        if (!call.mayUse(customer))
            return denied(customer);
        const QString card = call.text(QStringLiteral("card"));
        // An empty card skips the record check and is passed on as an empty parent, with the
        // customer to narrow the search.
        if (!card.isEmpty() && !recordOf(call, QStringLiteral("Card"), card))
            return unavailable(QStringLiteral("No card ") + card);
        JsonObjectV2 result;
        result.put(QStringLiteral("ids"), textList(db->childIds(QStringLiteral("Card"), card, customer)));
        return ok(result);
    });
}

} // namespace TestServerHandlers
