/*
 * Answers the calls that read, copy, create, save, export, validate and delete files, by
 * registering one handler per address on the test server. A handler typically runs its checks in
 * order and returns the first reply that refuses the call; an empty optional from a check means go
 * on, and only then are File records of the shared RecordDatabase touched. Reads look a record up
 * through recordOf or required, while changes to a stored file go through storedFile and then
 * refuseWrite and refuseLocked. Content may be made on demand: recordContent fills measured fields
 * of the record, so handlers that report those call it before reading the record.
 */
#include "handlers.h"
#include "imposition_rules.h"
#include "sheet_files.h"
#include "template_rules.h"

namespace TestServerHandlers {

namespace {

const QString fileHandlersRidKey = QStringLiteral("@rid");
const QString fileHandlersFileClass = QStringLiteral("File");
const QString folderClass = QStringLiteral("Folder");

// A folder key that must be there: a folder record id, or null/"" for the top level.
std::optional<QByteArray> refuseFolder(const Call& call, const QString& key = QStringLiteral("folder"))
{
    // An absent key is refused instead of being read as the top level, so a caller that forgets
    // the folder gets an error and not the files of the top level.
    if (!call.has(key))
        return missing(key);
    const QString folder = call.text(key);
    if (!folder.isEmpty() && !recordOf(call, folderClass, folder))
        return unavailable(QStringLiteral("No folder ") + folder);
    // No value means that nothing was refused and the caller goes on; callers return the reply as
    // it is when there is one.
    return std::nullopt;
}

// Gives the files directly in one folder. What lies deeper is reached by calling this once per
// folder, as groupFiles does with the ids of a subtree.
QList<JsonObjectV2> filesIn(const RecordDatabase& db, const QString& folder, const QString& customer)
{
    return db.children(fileHandlersFileClass, folder, customer);
}

// The files under the folders of a file group: the given folder ids, else the tree under the root folder.
QList<JsonObjectV2> groupFiles(const Call& call)
{
    const RecordDatabase& db = call.server.records();
    QStringList folders = call.body.getStrings(QStringLiteral("ids"));
    // Given ids win and rootFolder is then not looked at. The ids are taken as they stand, without
    // the folders below them; only rootFolder is widened to its subtree.
    if (folders.isEmpty())
        folders = ridsOf(db.subtree(call.text(QStringLiteral("rootFolder"))));
    QList<JsonObjectV2> files;
    // Files come out folder by folder in the order of the ids. A folder id listed twice adds its
    // files twice, which the duplicate-name call then sees as repeated names.
    for (const QString& folder : std::as_const(folders))
        files << filesIn(db, folder, call.text(QStringLiteral("customer")));
    return files;
}

// A stored file whatever its customer: writes answer "denied" for another customer's file, not "unavailable".
std::optional<JsonObjectV2> storedFile(const RecordDatabase& db, const QString& rid)
{
    auto record = db.record(rid);
    // The lookup goes by id alone and can hit a record of another class, so the class is checked
    // here. Without it a folder's id passed as "file" would be changed or deleted by the file
    // calls.
    if (!record || record->getString(QStringLiteral("@class")) != fileHandlersFileClass)
        return std::nullopt;
    return record;
}

// The reply of calls that store a file: only the id, under "file", from which the client can fetch
// the record. Update and delete answer with a bare ok instead.
QByteArray fileResult(const JsonObjectV2& record)
{
    JsonObjectV2 result;
    result.put(QStringLiteral("file"), record.getString(fileHandlersRidKey));
    return ok(result);
}

// Looks for a file with exactly this name directly in the folder, an empty folder being the top
// level. The comparison is case-sensitive, so "Plan.pdf" does not clash with "plan.pdf". Pass the
// record's own id as except when checking a stored file, or it would clash with itself; the
// customer is not part of the comparison.
bool nameTaken(const RecordDatabase& db, const QString& folder, const QString& name, const QString& except = {})
{
    return bool(db.first(fileHandlersFileClass, [&](const JsonObjectV2& file) {
        return RecordDatabase::parentOf(file) == folder && file.getString(QStringLiteral("name")) == name
            && file.getString(fileHandlersRidKey) != except;
    }));
}

// A name that another file of the folder has, told at the name in the client's language.
QList<JsonObjectV2> takenNameFindings(const Call& call, const QString& folder, const QString& name, const QString& rid)
{
    // An empty list means the name is free. Create, save and validate all take their finding from
    // here, so the three agree on what counts as taken.
    if (!nameTaken(call.server.records(), folder, name, rid))
        return {};
    // Dutch is the fallback: any locale other than exactly "en_US", an absent one included, gets
    // the Dutch text.
    const bool dutch = call.text(QStringLiteral("locale")) != QLatin1String("en_US");
    return { finding(QStringLiteral("/name"),
        dutch ? QStringLiteral("Er is al een bestand met deze naam")
              : QStringLiteral("A file of this name exists already")) };
}

QByteArray selected(const JsonObjectV2& record, const Call& call)
{
    // Being a list is what counts, not having entries: an empty list still goes through
    // selectFields, whereas the export below takes an empty list as no selection at all.
    const JsonValue fields = call.body[QStringLiteral("_withSelectedFields")];
    return ok(
        fields.isList() ? selectFields(record, call.body.getStrings(QStringLiteral("_withSelectedFields"))) : record);
}

} // namespace

// Called to register the handlers, which run later, after this function has returned. They hold a
// pointer to the server's records, so the server must outlive them.
void installFileHandlers(TestServer& server)
{
    TestServer* s = &server;
    // Captured by value in the handlers as a pointer. Capturing this local by reference would
    // leave them with a dangling reference once the installation is done.
    RecordDatabase* db = &server.records();
    // Fills in the server, so that each registration below needs just an address and a handler.
    // The qualified name in the body is needed because this local name hides the function it
    // calls.
    const auto on = [&server](const char* address, std::function<QByteArray(const Call&)> handler) {
        TestServerHandlers::on(server, address, std::move(handler));
    };

    on("zv.file.persister.copy", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        const auto source = recordOf(call, fileHandlersFileClass, call.text(QStringLiteral("file")));
        if (!source)
            return unavailable(QStringLiteral("No file ") + call.text(QStringLiteral("file")));
        if (const auto refused = refuseFolder(call))
            return *refused;
        // Starts from the whole source record, so fields the call does not mention, the customer
        // among them, carry over. Only the folder, and the name where one is sent, are replaced.
        JsonObjectV2 copy = *source;
        copy.put(QStringLiteral("folder"), call.text(QStringLiteral("folder")));
        if (call.has(QStringLiteral("name")))
            copy.put(QStringLiteral("name"), call.text(QStringLiteral("name")));
        // Checked after the new name is in place and without an exception for the source. Copying
        // "a.pdf" into its own folder without a "name" is therefore refused, because the source
        // itself holds that name there; with "name" set to "b.pdf" it passes if that is free.
        if (nameTaken(*db, call.text(QStringLiteral("folder")), copy.getString(QStringLiteral("name"))))
            return error(QStringLiteral("The folder already holds ") + copy.getString(QStringLiteral("name")));
        // The copy has the source's content from the moment it is announced.
        if (const auto content = call.server.recordContent(source->getString(fileHandlersRidKey)))
            call.server.setRecordContent(
                db->nextRecordId(fileHandlersFileClass), copy.getString(QStringLiteral("name")), *content);
        // This must stay the first creation of a File after nextRecordId above, since the content
        // was stored under the id that this call is expected to hand out. Creating another file in
        // between would attach the content to the wrong record.
        return fileResult(db->create(fileHandlersFileClass, copy));
    });
    on("zv.file.persister.create", [db](const Call& call) {
        // There is no stored record yet, so the rights are judged on the body alone.
        if (const auto refused = refuseWrite(call, std::nullopt, call.body))
            return *refused;
        if (const auto refused = refuseUserGroupsChange(call, std::nullopt, call.body))
            return *refused;
        const QString name = call.text(QStringLiteral("name"));
        // A name of blanks only counts as missing. The trimmed text serves the test alone; the
        // name is stored as it was sent.
        if (name.trimmed().isEmpty())
            return missing(QStringLiteral("name"));
        const QString folder = call.text(QStringLiteral("folder"));
        if (!folder.isEmpty() && !recordOf(call, folderClass, folder))
            return unavailable(QStringLiteral("No folder ") + folder);
        if (const auto refused = refuseInvalidName(call, call.body, takenNameFindings(call, folder, name, {})))
            return *refused;
        JsonObjectV2 record = call.body;
        // Only an absent key is filled with the caller's own customer. A customer in the body is
        // kept, and refuseWrite has already judged it above.
        if (!record.containsKey(QStringLiteral("customer")))
            record.put(QStringLiteral("customer"), call.user.customerId);
        return fileResult(db->create(fileHandlersFileClass, record));
    });
    on("zv.file.persister.delete.file.by.id", [db](const Call& call) {
        const QString rid = call.text(QStringLiteral("file"));
        const auto stored = storedFile(*db, rid);
        if (!stored)
            return rid.isEmpty() ? missing(QStringLiteral("file")) : unavailable(QStringLiteral("No file ") + rid);
        // A delete brings no new values, so the stored record stands in for both the present and
        // the wanted state.
        if (const auto refused = refuseWrite(call, stored, *stored))
            return *refused;
        if (const auto refused = refuseLocked(call, rid))
            return *refused;
        db->remove(rid);
        return ok();
    });
    on("zv.file.persister.exists", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        // Names the first absent key: "name" if it is absent, even when "folder" is too, else
        // "folder".
        if (!call.has(QStringLiteral("name")) || !call.has(QStringLiteral("folder")))
            return missing(call.has(QStringLiteral("name")) ? QStringLiteral("folder") : QStringLiteral("name"));
        // The version narrows the search only when the flag is set and a version is given. It is
        // compared as text: "3" matches version 3, "03" does not.
        const bool withVersion = call.body.getBoolean(QStringLiteral("_withVersion"));
        const QString version = call.text(QStringLiteral("version"));
        const bool physical = call.body.getBoolean(QStringLiteral("_withPhysicalFile"));
        const auto file = db->first(fileHandlersFileClass, [&](const JsonObjectV2& record) {
            return RecordDatabase::parentOf(record) == call.text(QStringLiteral("folder"))
                && record.getString(QStringLiteral("name")) == call.text(QStringLiteral("name"))
                && record.getString(QStringLiteral("customer")) == call.text(QStringLiteral("customer"))
                && (!withVersion || version.isEmpty()
                    || QString::number(record.getInteger(QStringLiteral("@version"))) == version);
        });
        // A name check (without the physical file) fails for a name that no file of the folder has: the free-name
        // search counts that failure as "free".
        if (!physical && !file)
            return unavailable(QStringLiteral("No file named ") + call.text(QStringLiteral("name")));
        // With _withPhysicalFile an unknown name, or a record without content, answers ok with
        // "exists" false. Without it an unknown name has already failed above, so this point is
        // reached only with a file and the answer is true.
        const bool found = file && (!physical || call.server.recordContent(file->getString(fileHandlersRidKey)));
        JsonObjectV2 result;
        result.put(QStringLiteral("exists"), found);
        return ok(result);
    });
    on("zv.file.persister.export", [s, db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        QList<JsonObjectV2> rows;
        // Rows follow the order of the ids. An id that gives no record is passed over without an
        // error, so the sheet can have fewer rows than there were ids.
        for (const QString& rid : call.body.getStrings(QStringLiteral("ids"))) {
            if (const auto record = recordOf(call, {}, rid))
                rows << *record;
        }
        QStringList fields = call.body.getStrings(QStringLiteral("_withSelectedFields"));
        const bool selected = !fields.isEmpty();
        if (!selected) {
            // A column per active definition the records use, then the keys the records hold besides.
            QStringList columns;
            for (const JsonObjectV2& row : std::as_const(rows)) {
                for (const QString& id : row.getStrings(QStringLiteral("metadataDefinitions"))) {
                    const auto definition = db->record(id);
                    const QString name = definition ? definition->getString(QStringLiteral("name")) : QString();
                    // A non-empty name proves that the definition was found, which makes the
                    // dereference after it valid. Names already listed are skipped, so a
                    // definition shared by many rows gives one column, placed where it was first
                    // met.
                    if (!name.isEmpty() && definition->getInteger(QStringLiteral("active")) > 0 && !columns.contains(name))
                        columns << name;
                }
            }
            // The old Excel format holds at most 255 columns; the server refuses it from 250 on.
            if (columns.size() >= 250 && call.text(QStringLiteral("fileExtension")) == QLatin1String("xls"))
                return ServerJson::textReply("error",
                    QStringLiteral("Too many columns for xls: %1; choose another format or the selected fields only")
                        .arg(columns.size()));
            // The limit above counts definition columns only; the record keys are added after it.
            // With "xls", 249 definition columns go on to this line and 250 are refused.
            fields = columns;
            for (const JsonObjectV2& row : std::as_const(rows)) {
                for (const QString& key : row.keys()) {
                    // A key with the same name as a definition shares its column, and keys that
                    // later rows repeat add nothing.
                    if (!fields.contains(key))
                        fields << key;
                }
            }
        }
        // The header rows the client made come above the column names.
        QList<QStringList> headers;
        for (const JsonObjectV2& header : call.body.getObjects(QStringLiteral("headers"))) {
            QStringList cells;
            // Cells are picked in the order of the columns, so that each header value stands above
            // its own column. A header value for a field that is not exported is dropped.
            for (const QString& field : std::as_const(fields))
                cells << header.getString(field);
            headers << cells;
        }
        const QString extension = call.text(QStringLiteral("fileExtension"));
        std::optional<QByteArray> content = SheetFiles::write(headers + sheetOf(rows, fields), extension);
        if (!content) {
            // The old Excel format is not written here: its rows come as text.
            content = QByteArray();
            // Each header row ends with its own newline, so that the text from csvOf starts on a
            // fresh line.
            for (const QStringList& cells : std::as_const(headers))
                *content += cells.join(QLatin1Char(';')).toUtf8() + '\n';
            *content += csvOf(rows, fields);
        }
        // The sheet itself is not in the reply: it is kept as a temporary file and the client gets
        // the details of that file.
        const TestTempFile temp = s->addTempFile(*content, extension, QStringLiteral("export"));
        const JsonObjectV2 result = tempFileResult(temp, false);
        return ok(result);
    });
    on("zv.file.persister.get.duplicate.names.from.file.group", [](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        // The group only has to be named; which files are compared follows from "ids" or
        // "rootFolder", as groupFiles reads them.
        if (call.text(QStringLiteral("fileGroup")).isEmpty())
            return missing(QStringLiteral("fileGroup"));
        QStringList seen;
        QStringList twice;
        for (const JsonObjectV2& file : groupFiles(call)) {
            const QString name = file.getString(QStringLiteral("name"));
            // Reports a name once, however often it returns. For a, b, a, a the third file puts
            // "a" in the list, the fourth finds it there already, and the answer is just "a".
            // Names are compared across all folders of the group, not per folder.
            if (seen.contains(name) && !twice.contains(name))
                twice << name;
            seen << name;
        }
        JsonObjectV2 result;
        result.put(QStringLiteral("names"), textList(twice));
        return ok(result);
    });
    on("zv.file.persister.get.duplicate.ids.by.file.name.from.file.group", [](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        QStringList ids;
        for (const JsonObjectV2& file : groupFiles(call)) {
            // Collects each file of the name, the first one included, so a name that occurs once
            // gives one id and not an empty list.
            if (file.getString(QStringLiteral("name")) == call.text(QStringLiteral("name")))
                ids << file.getString(fileHandlersRidKey);
        }
        JsonObjectV2 result;
        result.put(QStringLiteral("ids"), textList(ids));
        return ok(result);
    });
    on("zv.file.persister.get.file.by.id", [](const Call& call) {
        const auto [file, refused] = required(call, fileHandlersFileClass, QStringLiteral("file"));
        if (!file)
            return refused;
        const QString rid = file->getString(fileHandlersRidKey);
        return selected(*file, call);
    });
    on("zv.file.persister.get.file.by.name", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        if (const auto refused = refuseFolder(call))
            return *refused;
        if (call.text(QStringLiteral("name")).isEmpty())
            return missing(QStringLiteral("name"));
        const auto file = db->first(fileHandlersFileClass, [&](const JsonObjectV2& record) {
            return RecordDatabase::parentOf(record) == call.text(QStringLiteral("folder"))
                && record.getString(QStringLiteral("name")) == call.text(QStringLiteral("name"));
        });
        return file ? ok(*file) : unavailable(QStringLiteral("No file named ") + call.text(QStringLiteral("name")));
    });
    // Registers an address that answers one field of a file. The field and the key in the reply
    // can differ: "previewCount" goes out as "count". The flag picks whether the value is read and
    // sent as a number or as text.
    const auto fileField = [on](const char* address, const char* field, const char* key, bool integer) {
        on(address, [field = QString::fromLatin1(field), key = QString::fromLatin1(key), integer](const Call& call) {
            // Made content sets the size, hash and page count of its record.
            (void)call.server.recordContent(call.text(QStringLiteral("file")));
            // Read only after the content was made above. A record fetched earlier would be a copy
            // that still lacks the measured values.
            const auto [file, refused] = required(call, fileHandlersFileClass, QStringLiteral("file"));
            if (!file)
                return refused;
            const QString rid = file->getString(fileHandlersRidKey);
            JsonObjectV2 result;
            if (integer)
                result.put(key, file->getInteger(field));
            else
                result.put(key, file->getString(field));
            return ok(result);
        });
    };
    fileField("zv.file.persister.get.file.hash.by.id", "hash", "hash", false);
    fileField("zv.file.persister.get.preview.count.by.id", "previewCount", "count", true);
    on("zv.file.persister.get.physical.path.fragment.by.id", [db](const Call& call) {
        const auto [file, refused] = required(call, fileHandlersFileClass, QStringLiteral("file"));
        if (!file)
            return refused;
        const QString rid = file->getString(fileHandlersRidKey);
        JsonObjectV2 result;
        // The first path part is the customer id without its first character and with ":" turned
        // into "_": "#12:3" becomes "12_3", followed by "/" and the path of the file.
        result.put(QStringLiteral("pathFragment"),
            file->getString(QStringLiteral("customer")).mid(1).replace(QLatin1Char(':'), QLatin1Char('_'))
                + QLatin1Char('/') + db->physicalPath(rid));
        return ok(result);
    });
    on("zv.file.persister.get.file.ids", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        if (const auto refused = refuseFolder(call))
            return *refused;
        JsonObjectV2 result;
        result.put(QStringLiteral("ids"),
            textList(db->childIds(
                fileHandlersFileClass, call.text(QStringLiteral("folder")), call.text(QStringLiteral("customer")))));
        return ok(result);
    });
    on("zv.file.persister.get.file.stack", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        const auto [file, refused] = required(call, fileHandlersFileClass, QStringLiteral("file"));
        if (!file)
            return refused;
        const QString rid = file->getString(fileHandlersRidKey);
        JsonObjectV2 result;
        // "objects" holds only what lies above the file; the file itself goes under "file". The
        // folder calls differ here: their stack has the folder itself as its last object.
        result.put(QStringLiteral("objects"), objectList(db->ancestors(rid)));
        result.put(QStringLiteral("file"), JsonValue(*file));
        return ok(result);
    });
    on("zv.file.persister.get.files.from.folder.id", [db](const Call& call) {
        if (const auto refused = refuseCustomer(call))
            return *refused;
        if (const auto refused = refuseFolder(call))
            return *refused;
        const bool select = call.body[QStringLiteral("_withSelectedFields")].isList();
        const QStringList fields = call.body.getStrings(QStringLiteral("_withSelectedFields"));
        // Size and digest asked for are those of the content, which is made first where the fixtures describe it.
        const bool measured = call.body.getBoolean(QStringLiteral("_withFileSize"))
            || call.body.getBoolean(QStringLiteral("_withSha256hash"));
        QList<JsonObjectV2> files;
        for (JsonObjectV2 file :
            filesIn(*db, call.text(QStringLiteral("folder")), call.text(QStringLiteral("customer")))) {
            // Making the content updates the stored record, not the copy in this loop, so the
            // record is read again. Should it no longer be found, the copy from before is used.
            // Without the flags nothing is made and the listing stays cheap.
            if (measured && call.server.recordContent(file.getString(fileHandlersRidKey)))
                file = db->record(file.getString(fileHandlersRidKey)).value_or(file);
            files << (select ? selectFields(file, fields) : file);
        }
        JsonObjectV2 result;
        result.put(QStringLiteral("objects"), objectList(files));
        return ok(result);
    });
    on("zv.file.persister.get.maximum.upload.content.length", [](const Call& call) {
        JsonObjectV2 result;
        result.put(QStringLiteral("numericValue"), call.server.uploadLimit());
        return ok(result);
    });
    on("zv.file.persister.save", [db](const Call& call) {
        // The body is the record itself, so its id stands under "@rid" and not under "file" as in
        // the other calls.
        const QString rid = call.text(fileHandlersRidKey);
        const auto current = storedFile(*db, rid);
        if (!current)
            return rid.isEmpty() ? missing(fileHandlersRidKey) : unavailable(QStringLiteral("No file ") + rid);
        // Both the stored record and the new values are judged, so neither taking over a file nor
        // handing it on is decided on one side alone.
        if (const auto refused = refuseWrite(call, current, call.body))
            return *refused;
        if (const auto refused = refuseLocked(call, rid))
            return *refused;
        if (const auto refused = refuseUserGroupsChange(call, current, call.body))
            return *refused;
        // A save that leaves the folder out keeps the file where it is.
        const QString folder = call.body.containsKey(QStringLiteral("folder"))
            ? call.text(QStringLiteral("folder"))
            : current->getString(QStringLiteral("folder"));
        // The file's own id is left out of the search, so saving it under its present name is no
        // clash. Moving it into a folder where another file has that name is one.
        if (const auto refused = refuseInvalidName(
                call, call.body, takenNameFindings(call, folder, call.text(QStringLiteral("name")), rid)))
            return *refused;
        // An imposition template is stored only as its validation would pass it.
        if (const auto refused = refuseFindings(call.body, impositionFindings(call, call.body)))
            return *refused;
        JsonObjectV2 saved;
        // The save can still be turned down by the database. The saved record is used only on the
        // outcome Saved; the others become the reply of refusedSave.
        const auto outcome = db->save(call.body, &saved);
        return outcome == RecordDatabase::SaveOutcome::Saved ? fileResult(saved) : refusedSave(outcome, rid);
    });
    on("zv.file.persister.update", [db](const Call& call) {
        const QString rid = call.text(QStringLiteral("file"));
        const auto file = storedFile(*db, rid);
        if (!file)
            return rid.isEmpty() ? missing(QStringLiteral("file")) : unavailable(QStringLiteral("No file ") + rid);
        if (const auto refused = refuseWrite(call, file, *file))
            return *refused;
        if (const auto refused = refuseLocked(call, rid))
            return *refused;
        // Holds only the fields to change, as the two flags ask; the other fields of the file are
        // not sent along. The count is raised to at least 1: a stored 0 becomes 1, while 12 stays
        // 12.
        JsonObjectV2 changes;
        if (call.body.getBoolean(QStringLiteral("_withAllPreviews")))
            changes.put(
                QStringLiteral("previewCount"), std::max<qint64>(1, file->getInteger(QStringLiteral("previewCount"))));
        if (call.body.getBoolean(QStringLiteral("_withThumbnail")))
            changes.put(QStringLiteral("thumbnail"), true);
        const auto outcome = db->update(rid, changes);
        return outcome == RecordDatabase::SaveOutcome::Saved ? ok() : refusedSave(outcome, rid);
    });
    // A name checked without its folder, as the overwrite dialog checks the one typed there, is not compared with
    // the folder's files: the dialog asks for those itself.
    on("zv.file.persister.validate", [](const Call& call) {
        return validationReply(call, [](const Call& call, const JsonObjectV2& record) {
            // The findings are gathered instead of stopping at the first, so the client can show
            // them together.
            QList<JsonObjectV2> found = templateFindings(call, record) + impositionFindings(call, record);
            // The key alone decides: a folder sent as null or "" means the top level and is
            // compared. A record without an id yet passes an empty one, which leaves no stored
            // file out of the comparison.
            if (record.containsKey(QStringLiteral("folder")))
                found << takenNameFindings(call, record.getString(QStringLiteral("folder")),
                    record.getString(QStringLiteral("name")), record.getString(fileHandlersRidKey));
            return found;
        });
    });
    Q_UNUSED(s)
}

} // namespace TestServerHandlers
