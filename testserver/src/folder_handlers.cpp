/*
 * Answers the calls that find, list, create, save, validate and delete folders, by registering one
 * handler per address on the test server. Folders are records that point to their parent, with an
 * empty parent for the top level; paths, stacks and trees are worked out from that link on each
 * call. Reads of one folder go through folderOf and deletes through writableFolder, both giving
 * either the record or the reply that refuses the call. The recursive delete is the exception in
 * its flow: it checks once, splits the work into paced steps and replies after the last one.
 */
#include "handlers.h"

#include <algorithm>
#include <functional>

namespace TestServerHandlers {

namespace {

const QString folderHandlersRidKey = QStringLiteral("@rid");
const QString folderHandlersFolderClass = QStringLiteral("Folder");

// The reply of both create calls: only the id, under "folder". Save answers with the whole record
// instead.
QByteArray folderResult(const JsonObjectV2& record)
{
    JsonObjectV2 result;
    result.put(QStringLiteral("folder"), record.getString(folderHandlersRidKey));
    return ok(result);
}

// The folder at a physical path of the customer: each "/"-separated name one level down from the top.
std::optional<JsonObjectV2> folderAt(const RecordDatabase& db, const QString& customer, const QStringList& names)
{
    // Stays empty until the first name is matched, which makes the first search look at the top
    // level. For A/B it finds A with an empty parent, then B with the id of A as parent. An empty
    // list of names gives no folder.
    std::optional<JsonObjectV2> folder;
    for (const QString& name : names) {
        const QString parent = folder ? folder->getString(folderHandlersRidKey) : QString();
        folder = db.first(folderHandlersFolderClass, [&](const JsonObjectV2& record) {
            return RecordDatabase::parentOf(record) == parent && record.getString(QStringLiteral("name")) == name
                && record.getString(QStringLiteral("customer")) == customer;
        });
        // Stops at the first level that does not exist; going on would restart the search for the
        // next name at the top level.
        if (!folder)
            return std::nullopt;
    }
    return folder;
}

std::optional<QStringList> pathNames(const Call& call)
{
    // Empty parts are dropped, so "/A//B/" gives A and B, and leading, trailing or doubled slashes
    // do no harm.
    const QStringList names = call.text(QStringLiteral("path")).split(QLatin1Char('/'), Qt::SkipEmptyParts);
    // A path such as "" or "/" names no folder and gives no value. Callers can thus count on at
    // least one name, which the creation by path needs for its final dereference.
    if (names.isEmpty())
        return std::nullopt;
    return names;
}

// The customer is part of the comparison: two customers can each have a top-level folder
// "Archive", but one customer cannot have two in the same place. The name must match exactly,
// upper and lower case included.
bool folderHandlersNameTaken(const RecordDatabase& db, const QString& parent, const QString& name,
    const QString& customer, const QString& except = {})
{
    return bool(db.first(folderHandlersFolderClass, [&](const JsonObjectV2& folder) {
        return RecordDatabase::parentOf(folder) == parent && folder.getString(QStringLiteral("name")) == name
            && folder.getString(QStringLiteral("customer")) == customer
            && folder.getString(folderHandlersRidKey) != except;
    }));
}

} // namespace

void installFolderHandlers(TestServer& server)
{
    // The handlers run after this function has returned, so they copy this pointer; the server
    // that owns the records has to outlive them.
    RecordDatabase* db = &server.records();
    const auto on = [&server](const char* address, std::function<QByteArray(const Call&)> handler) {
        TestServerHandlers::on(server, address, std::move(handler));
    };
    // The folder named by "folder": the record, or the reply that refuses the call.
    const auto folderOf
        = [](const Call& call) { return required(call, folderHandlersFolderClass, QStringLiteral("folder")); };
    // The same for a call that changes the folder: another customer's folder is refused, not unseen.
    const auto writableFolder = [db](const Call& call) -> std::pair<std::optional<JsonObjectV2>, QByteArray> {
        // Gives either the folder with an empty reply, or no folder with the reply to send.
        // Callers test the folder, not the reply.
        const QString rid = call.text(QStringLiteral("folder"));
        if (rid.isEmpty())
            return { std::nullopt, missing(QStringLiteral("folder")) };
        // Looked up by id alone, without regard to the customer, so that refuseWrite can answer
        // for a folder of another customer. The class is checked next, because any record's id
        // could be passed.
        const auto folder = db->record(rid);
        if (!folder || folder->getString(QStringLiteral("@class")) != folderHandlersFolderClass)
            return { std::nullopt, unavailable(QStringLiteral("No folder ") + rid) };
        if (const auto refused = refuseWrite(call, folder, *folder))
            return { std::nullopt, *refused };
        // A delete takes what lies below the folder with it.
        for (const JsonObjectV2& each : db->subtree(rid)) {
            // Locks are looked for on the folder, on the folders below it and on the files in each
            // of them. One locked file three levels down is enough to refuse the whole delete
            // before anything has been removed.
            for (const QString& taken : QStringList { each.getString(folderHandlersRidKey) }
                    + db->childIds(QStringLiteral("File"), each.getString(folderHandlersRidKey))) {
                if (const auto refused = refuseLocked(call, taken))
                    return { std::nullopt, *refused };
            }
        }
        return { folder, {} };
    };

    on("zv.folder.persister.create", [db](const Call& call) {
        // A customer that is sent wins over the caller's own, but must still pass mayUse. The same
        // choice is made in the validation below, so both look for the name among the same
        // folders.
        const QString customer
            = call.has(QStringLiteral("customer")) ? call.text(QStringLiteral("customer")) : call.user.customerId;
        if (!call.mayUse(customer))
            return denied(customer);
        const QString name = call.text(QStringLiteral("name"));
        if (name.trimmed().isEmpty())
            return missing(QStringLiteral("name"));
        const QString parent = call.text(QStringLiteral("folder"));
        // Only a parent that is named has to exist. Leaving "folder" out creates the new folder at
        // the top level, unlike the listing of ids, which insists on the key.
        if (!parent.isEmpty() && !recordOf(call, folderHandlersFolderClass, parent))
            return unavailable(QStringLiteral("No folder ") + parent);
        if (folderHandlersNameTaken(*db, parent, name, customer))
            return error(QStringLiteral("A folder ") + name + QStringLiteral(" exists already"));
        JsonObjectV2 record = call.body;
        // Written over the body, so the record always carries the customer that was checked above,
        // also when the call named none.
        record.put(QStringLiteral("customer"), customer);
        return folderResult(db->create(folderHandlersFolderClass, record));
    });
    on("zv.folder.persister.create.by.physical.path", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        const auto names = pathNames(call);
        if (!names)
            return missing(QStringLiteral("path"));
        const QString customer = call.text(QStringLiteral("customer"));
        std::optional<JsonObjectV2> folder;
        // Walks down the path and creates what is lacking. For A/B/C with only A present, depth 1
        // finds A, depth 2 creates B below A and depth 3 creates C below B. When the whole path
        // exists nothing is created, so repeating the call gives the same folder.
        for (qsizetype depth = 1; depth <= names->size(); ++depth) {
            auto found = folderAt(*db, customer, names->mid(0, depth));
            if (!found) {
                JsonObjectV2 record;
                record.put(QStringLiteral("name"), names->at(depth - 1));
                record.put(QStringLiteral("customer"), customer);
                // At the first level there is no parent yet and the key is left out, which puts
                // the new folder at the top level.
                if (folder)
                    record.put(QStringLiteral("folder"), folder->getString(folderHandlersRidKey));
                record.put(QStringLiteral("active"), 1);
                found = db->create(folderHandlersFolderClass, record);
            }
            // The folder found or made becomes the parent for the next level. The loop runs at
            // least once, since pathNames gives no empty list, so the folder is set when the reply
            // is built.
            folder = found;
        }
        return folderResult(*folder);
    });
    // A folder that still holds files or folders stays.
    on("zv.folder.persister.delete.folder.by.id", [db, writableFolder](const Call& call) {
        const auto [folder, refused] = writableFolder(call);
        if (!folder)
            return refused;
        const QString rid = folder->getString(folderHandlersRidKey);
        // Both kinds of content are looked for, as files and sub-folders are records of different
        // classes. Rights and locks were checked before this, so a caller without rights does not
        // learn whether the folder is empty.
        if (!db->children(QStringLiteral("File"), rid).isEmpty()
            || !db->children(folderHandlersFolderClass, rid).isEmpty())
            return error(QStringLiteral("The folder is not empty"));
        db->remove(rid);
        return ok();
    });
    // One folder per work step, the deepest first, each with its progress on the talk-back address; the reply comes
    // after the last.
    server.setAsyncHandler(QStringLiteral("zv.folder.persister.delete.folder.recursive.by.id"),
        [&server, db, writableFolder](const TestRequest& request, const TestServer::Replier& reply) {
            // An asynchronous handler gets the bare request, so the call that the shared checks
            // work on is built here.
            const Call call(server, request);
            const auto [folder, refused] = writableFolder(call);
            if (!folder)
                return reply(refused);
            // Customer, address and language are read now and copied into the steps, which run
            // later, when this call object may be gone.
            const QString customer = folder->getString(QStringLiteral("customer"));
            const QString channel = call.text(QStringLiteral("talkBackAddress"));
            const bool dutch = call.text(QStringLiteral("locale")) != QLatin1String("en_US");
            QList<JsonObjectV2> folders = db->subtree(folder->getString(folderHandlersRidKey));
            // The subtree lists a folder before those below it; turned around, R, A, A1 becomes
            // A1, A, R. A parent is then removed after its sub-folders, so an interrupted run
            // leaves no folder without its parent.
            std::reverse(folders.begin(), folders.end());
            QList<std::function<void()>> steps;
            for (const JsonObjectV2& each : std::as_const(folders)) {
                // Each step has its own copy of the folder id, since the loop variable is gone by
                // the time the step runs.
                steps << [&server, db, customer, channel, dutch, rid = each.getString(folderHandlersRidKey)] {
                    // Without a talk-back address the deletion goes on silently. The message is
                    // sent before the removal, because the path is worked out from the folder and
                    // those above it, which must still be there.
                    if (!channel.isEmpty())
                        server.talkBack(customer, channel,
                            (dutch ? QStringLiteral("Verwijderen: ") : QStringLiteral("Deleting: "))
                                + db->physicalPath(rid));
                    // The files are read when the step runs, not when the list was made, so a file
                    // added to the folder in the meantime goes too. They are removed before their
                    // folder.
                    for (const JsonObjectV2& file : db->children(QStringLiteral("File"), rid))
                        db->remove(file.getString(folderHandlersRidKey));
                    db->remove(rid);
                };
            }
            // The steps run after this handler returns, so the reply function is copied into the
            // closing callback. Nothing is answered before that, which tells the client that an ok
            // means the whole tree is gone.
            server.runPaced(steps, [reply] { reply(ok()); });
        });
    on("zv.folder.persister.get.folder.by.id", [](const Call& call) {
        return recordReply(call, folderHandlersFolderClass, call.text(QStringLiteral("folder")));
    });
    on("zv.folder.persister.get.folder.by.name", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        const QString name = call.text(QStringLiteral("name"));
        if (name.isEmpty())
            return missing(QStringLiteral("name"));
        const QString customer = call.text(QStringLiteral("customer"));
        // Used for both searches below, so that the second differs from the first only in dropping
        // the demand for the top level.
        const auto sameName = [&](const JsonObjectV2& record) {
            return record.getString(QStringLiteral("name")) == name
                && record.getString(QStringLiteral("customer")) == customer;
        };
        // A top-level folder of that name before a deeper one.
        auto folder = db->first(folderHandlersFolderClass,
            [&](const JsonObjectV2& record) { return sameName(record) && RecordDatabase::parentOf(record).isEmpty(); });
        // Tried only when no top-level folder has the name. If several deeper folders share it,
        // the first one the database finds is returned.
        if (!folder)
            folder = db->first(folderHandlersFolderClass, sameName);
        return folder ? ok(*folder) : unavailable(QStringLiteral("No folder named ") + name);
    });
    on("zv.folder.persister.get.folder.by.physical.path", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        const auto names = pathNames(call);
        if (!names)
            return missing(QStringLiteral("path"));
        const auto folder = folderAt(*db, call.text(QStringLiteral("customer")), *names);
        return folder ? ok(*folder) : unavailable(QStringLiteral("No folder at ") + call.text(QStringLiteral("path")));
    });
    on("zv.folder.persister.get.folder.count.by.id", [db, folderOf](const Call& call) {
        const auto [folder, refused] = folderOf(call);
        if (!folder)
            return refused;
        const QString rid = folder->getString(folderHandlersRidKey);
        JsonObjectV2 result;
        // Sub-folders only; the files of a folder are not counted.
        result.put(QStringLiteral("count"), qint64(db->children(folderHandlersFolderClass, rid).size()));
        return ok(result);
    });
    on("zv.folder.persister.get.folder.ids", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        // The key must be there, but may be empty for the top level, so a forgotten folder is not
        // mistaken for the root.
        if (!call.has(QStringLiteral("folder")))
            return missing(QStringLiteral("folder"));
        const QString parent = call.text(QStringLiteral("folder"));
        if (!parent.isEmpty() && !recordOf(call, folderHandlersFolderClass, parent))
            return unavailable(QStringLiteral("No folder ") + parent);
        JsonObjectV2 result;
        result.put(QStringLiteral("ids"),
            textList(db->childIds(folderHandlersFolderClass, parent, call.text(QStringLiteral("customer")))));
        return ok(result);
    });
    on("zv.folder.persister.get.folder.ids.from.folder.id", [db, folderOf](const Call& call) {
        const auto [folder, refused] = folderOf(call);
        if (!folder)
            return refused;
        QStringList ids = ridsOf(db->subtree(folder->getString(folderHandlersRidKey)));
        // A subtree begins with the folder itself, which is not one of its own sub-folders. The
        // list cannot be empty here, since the folder was just found. What remains are the folders
        // of all levels below, whereas the call before this one gives a single level.
        ids.removeFirst();
        JsonObjectV2 result;
        result.put(QStringLiteral("ids"), textList(ids));
        return ok(result);
    });
    on("zv.folder.persister.get.folder.stack", [db, folderOf](const Call& call) {
        const auto [folder, refused] = folderOf(call);
        if (!folder)
            return refused;
        QList<JsonObjectV2> stack = db->ancestors(folder->getString(folderHandlersRidKey));
        // The ancestors do not include the folder, so it is added here, as the last of the stack.
        stack << *folder;
        JsonObjectV2 result;
        result.put(QStringLiteral("objects"), objectList(stack));
        return ok(result);
    });
    const auto tree = [db, folderOf](const Call& call, bool idsOnly) {
        const auto [folder, refused] = folderOf(call);
        if (!folder)
            return refused;
        QList<JsonObjectV2> folders = db->subtree(folder->getString(folderHandlersRidKey));
        // This list serves the reply with ids only; the nodes of the full tree are collected
        // separately below, where includeRoot is asked again.
        if (!call.body.getBoolean(QStringLiteral("includeRoot")))
            folders.removeFirst();
        JsonObjectV2 result;
        if (idsOnly) {
            result.put(QStringLiteral("ids"), textList(ridsOf(folders)));
            return ok(result);
        }
        // The nodes of the tree: each folder with the count of its own files and the nodes of its sub-folders.
        std::function<JsonObjectV2(const JsonObjectV2&)> node = [&](const JsonObjectV2& at) {
            const QString rid = at.getString(folderHandlersRidKey);
            JsonObjectV2 made;
            made.put(folderHandlersRidKey, rid);
            made.put(QStringLiteral("name"), at.getString(QStringLiteral("name")));
            // Counts the files directly in the folder that have the folder's customer. A folder
            // with 2 files and a sub-folder with 5 shows 2, and the sub-folder shows 5 in its own
            // node.
            made.put(QStringLiteral("count"),
                qint64(db->children(QStringLiteral("File"), rid, at.getString(QStringLiteral("customer"))).size()));
            QList<JsonObjectV2> below;
            for (const JsonObjectV2& child :
                db->children(folderHandlersFolderClass, rid, at.getString(QStringLiteral("customer"))))
                below << node(child);
            // Set for each node, so a folder without sub-folders carries an empty list and ends
            // the recursion.
            made.put(QStringLiteral("children"), objectList(below));
            return made;
        };
        QList<JsonObjectV2> nodes;
        // With the root there is one outer node that holds the rest; without it the direct
        // sub-folders become the outer nodes, and the list is empty if there are none.
        if (call.body.getBoolean(QStringLiteral("includeRoot"))) {
            nodes << node(*folder);
        } else {
            for (const JsonObjectV2& child : db->children(folderHandlersFolderClass,
                     folder->getString(folderHandlersRidKey), folder->getString(QStringLiteral("customer"))))
                nodes << node(child);
        }
        result.put(QStringLiteral("objects"), objectList(nodes));
        return ok(result);
    };
    on("zv.folder.persister.get.folder.tree", [tree](const Call& call) { return tree(call, false); });
    on("zv.folder.persister.get.folder.tree.ids", [tree](const Call& call) { return tree(call, true); });
    on("zv.folder.persister.get.folders", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        const QString customer = call.text(QStringLiteral("customer"));
        JsonObjectV2 result;
        // A flat list of the customer's folders from all levels, each as a full record; nothing in
        // it is nested.
        result.put(QStringLiteral("objects"),
            objectList(db->records(folderHandlersFolderClass,
                [&](const JsonObjectV2& record) { return record.getString(QStringLiteral("customer")) == customer; })));
        return ok(result);
    });
    on("zv.folder.persister.get.physical.path.fragment.by.id", [db, folderOf](const Call& call) {
        const auto [folder, refused] = folderOf(call);
        if (!folder)
            return refused;
        JsonObjectV2 result;
        // Built in the same way as for a file: a customer "#12:3" gives "12_3", then "/" and the
        // path of the folder.
        result.put(QStringLiteral("pathFragment"),
            folder->getString(QStringLiteral("customer")).mid(1).replace(QLatin1Char(':'), QLatin1Char('_'))
                + QLatin1Char('/') + db->physicalPath(folder->getString(folderHandlersRidKey)));
        return ok(result);
    });
    on("zv.folder.persister.save", [db](const Call& call) {
        const QString rid = call.text(folderHandlersRidKey);
        const auto current = db->record(rid);
        if (!current || current->getString(QStringLiteral("@class")) != folderHandlersFolderClass)
            return rid.isEmpty() ? missing(folderHandlersRidKey) : unavailable(QStringLiteral("No folder ") + rid);
        if (const auto refused = refuseWrite(call, current, call.body))
            return *refused;
        if (const auto refused = refuseLocked(call, rid))
            return *refused;
        // A folder is never its own ancestor.
        const QString parent = RecordDatabase::parentOf(call.body);
        // Ancestors leave out the folder itself, so moving it into itself needs its own test. With
        // A below R and B below A, moving R into B is refused because the ancestors of B include
        // R. Such a loop would leave the recursion of the tree call without an end.
        if (parent == rid || ridsOf(db->ancestors(parent)).contains(rid))
            return error(QStringLiteral("A folder cannot move below itself"));
        JsonObjectV2 saved;
        const auto outcome = db->save(call.body, &saved);
        // Only the outcome Saved has a record to return; for the others refusedSave makes the
        // reply from the outcome and the id.
        return outcome == RecordDatabase::SaveOutcome::Saved ? ok(saved) : refusedSave(outcome, rid);
    });
    // A new folder's name that one beside it has already is refused by Create: the validation says so at the field,
    // in the user's language, before Create is tried.
    on("zv.folder.persister.validate", [db](const Call& call) {
        return validationReply(call, [db](const Call& asked, const JsonObjectV2& folder) {
            QList<JsonObjectV2> found;
            // A folder that already has an id is not compared, so its own name does not come back
            // as taken. Only new folders get this finding.
            if (!folder.getString(folderHandlersRidKey).isEmpty())
                return found;
            const QString customer = folder.containsKey(QStringLiteral("customer"))
                ? folder.getString(QStringLiteral("customer"))
                : asked.user.customerId;
            // Uses the same test as the creation, with parent and customer chosen alike, so a name
            // that passes here is refused there only if it was taken in between.
            if (folderHandlersNameTaken(
                    *db, RecordDatabase::parentOf(folder), folder.getString(QStringLiteral("name")), customer)) {
                const bool dutch = asked.text(QStringLiteral("locale")) != QLatin1String("en_US");
                // The finding is tied to the "name" field, so the client can show it there. As
                // with files, any locale other than "en_US" gets the Dutch text.
                found << schemaFinding(QStringLiteral("name"),
                    dutch ? QStringLiteral("Er is al een map met deze naam")
                          : QStringLiteral("A folder of this name exists already"));
            }
            return found;
        });
    });
}

} // namespace TestServerHandlers
