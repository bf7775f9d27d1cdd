/*
 * Serves metadata definitions and import definitions through one shared set of calls,
 * installDefinitions, and adds what each class has beyond that. A metadata definition's name
 * doubles as a field name in other records, so its plain save refuses a new name, and the rename
 * saves the definition first and then moves the values in the customer's records. Import
 * definitions have no such tie and use the generic save, but get a validation of their own.
 */
#include "handlers.h"
#include "import_definition_rules.h"
#include "record_calls.h"

// Metadata definitions and import definitions.
namespace TestServerHandlers {

namespace {

const QString metadataPrefix = QStringLiteral("zv.metadata.definition.persister.");
const QString importPrefix = QStringLiteral("zv.import.definition.persister.");

// A metadata definition's name is the key of its values in the customer's records: a save keeps the name, and a
// new name goes through the rename, which the records follow.
TestServer::Handler saveKeepingName(TestServer& server, const QString& klass)
{
    // The generic save is built once at installation and copied into the handler, which puts the
    // name check in front of it.
    const auto save = RecordCalls::save(server, klass);
    return [&server, save](const TestRequest& request) {
        const JsonObjectV2 record = body(request);
        const auto stored = server.records().record(record.getString(QStringLiteral("@rid")));
        // A body that leaves the name out counts as a changed name and is refused too. When
        // nothing is stored under the id there is no name to keep, and the save decides.
        if (stored && stored->getString(QStringLiteral("name")) != record.getString(QStringLiteral("name")))
            return error(QStringLiteral("A new name needs a rename"));
        return save(request);
    };
}

TestServer::Handler rename(TestServer& server, const QString& klass)
{
    const auto save = RecordCalls::save(server, klass);
    return [&server, save](const TestRequest& request) {
        const JsonObjectV2 record = body(request);
        // This has to be read before the save, which overwrites the old name that the move below
        // needs.
        const auto stored = server.records().record(record.getString(QStringLiteral("@rid")));
        const QByteArray reply = save(request);
        // The records are moved only after the definition was stored. A refused save returns here
        // and leaves them under the old field, in step with the old definition.
        if (!stored || !RecordCalls::isOk(reply))
            return reply;
        const QString from = stored->getString(QStringLiteral("name"));
        const QString to = record.getString(QStringLiteral("name"));
        const QString customer = stored->getString(QStringLiteral("customer"));
        // The customer's records keep their values under the new field name.
        for (const JsonObjectV2& other : server.records().records({}, [&](const JsonObjectV2& candidate) {
                 // Definitions are left out because they have fields of their own: renaming the
                 // definition "name" would otherwise take the "name" key out of the customer's
                 // definitions.
                 return candidate.getString(QStringLiteral("customer")) == customer && candidate.containsKey(from)
                     && candidate.getString(QStringLiteral("@class")) != QLatin1String("MetadataDefinition");
             })) {
            // With "colour" renamed to "tint", {"colour": "red"} becomes {"tint": "red"}. The move
            // works on a copy, and the value is carried over as a JsonValue, so its type stays.
            JsonObjectV2 moved = other.clone();
            const JsonValue value = moved.remove(from);
            moved.put(to, value);
            // Written straight to the database and not through a handler. The reply sent below is
            // that of the definition's save alone.
            server.records().save(moved);
        }
        return reply;
    };
}

void installDefinitions(TestServer& server, const QString& prefix, const QString& klass, const QString& idKey,
    const QString& byNameAddress, const QString& idsAddress, TestServer::Handler save)
{
    const QString customer = QStringLiteral("customer");
    server.setHandler(prefix + QStringLiteral("create"), RecordCalls::create(server, klass, idKey));
    server.setHandler(prefix + byNameAddress, RecordCalls::first(server, klass, { customer, QStringLiteral("name") }));
    server.setHandler(prefix + idsAddress, RecordCalls::ids(server, klass, { customer }));
    // The administrator check is added here for both classes, so callers pass their save without
    // it.
    server.setHandler(prefix + QStringLiteral("save"),
        administratorsOnly(server, QStringLiteral("change definitions"), std::move(save)));
    server.setHandler(prefix + QStringLiteral("validate"), RecordCalls::validate(server, klass));
}

} // namespace

void installDefinitionRecords(TestServer& server)
{
    const QString metadata = QStringLiteral("MetadataDefinition");
    installDefinitions(server, metadataPrefix, metadata, QStringLiteral("metadataDefinition"),
        QStringLiteral("get.metadatadefinition.by.name"), QStringLiteral("get.metadatadefinition.ids"),
        saveKeepingName(server, metadata));
    server.setHandler(metadataPrefix + QStringLiteral("get.metadatadefinitions"),
        RecordCalls::objects(server, metadata, { QStringLiteral("customer") }));
    // The rename is not part of the shared set and therefore needs its own administrator check.
    server.setHandler(metadataPrefix + QStringLiteral("rename"),
        administratorsOnly(server, QStringLiteral("rename definitions"), rename(server, metadata)));

    const QString import = QStringLiteral("ImportDefinition");
    installDefinitions(server, importPrefix, import, QStringLiteral("importDefinition"),
        QStringLiteral("get.importdefinition.by.name"), QStringLiteral("get.importdefinition.ids"),
        RecordCalls::save(server, import));
    server.setHandler(importPrefix + QStringLiteral("get.importdefinition.by.id"),
        RecordCalls::byId(server, import, QStringLiteral("importDefinition")));
    // installDefinitions has already set the generic validation at this address. This line must
    // stay after that call for the import rules to take its place.
    server.setHandler(importPrefix + QStringLiteral("validate"), importDefinitionValidation(server));
}

} // namespace TestServerHandlers
