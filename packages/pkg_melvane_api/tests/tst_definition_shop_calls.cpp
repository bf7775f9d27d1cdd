/*
 * Sends definition, shop-cart and log calls through the Melvane singleton and checks the answers,
 * in places also the records behind them. Calls are wrapped in outcome(), whose value offers a
 * result, an error and a status text such as "ok", "error", "unavailable" or "denied". A new
 * SessionFixture is opened before each test function and each data row, so orders, renames and
 * deletions of one test do not reach the next. Within a test the order of the calls matters, since
 * later steps rely on the records that earlier ones created or changed.
 */
#include "session_fixture.h"

#include "pkg_melvane_api/api/import_definition_persister.h"
#include "pkg_melvane_api/api/logging_persister.h"
#include "pkg_melvane_api/api/metadata_definition_persister.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"
#include "pkg_melvane_api/api/validation_report.h"

#include <QTest>

// The definition, shop-cart and log-entry calls against the loopback server's records.
class TestDefinitionShopCalls : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Warnings and critical messages still show; only debug and info output is turned off.
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    // QTest calls this before each data row as well, so both rows of a table start from the same
    // records.
    void init()
    {
        m = std::make_unique<SessionFixture>(QStringLiteral("cor.smit"));
        // A failed check in init makes QTest skip the test function, which would otherwise work on
        // a session that is not open.
        QVERIFY(m->isOpen());
    }

    // Ends the session before the next init. Without this, make_unique there would build the new
    // fixture while the old one still existed.
    void cleanup() { m.reset(); }

    // A missing default is created only on "unavailable"; an existing one is left alone.
    void missingMetadataDefaultIsCreated_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("status");
        // Holds the expected increase, not the total: the test adds the number of definitions that
        // the customer already has.
        QTest::addColumn<int>("definitions");
        // The customer's definitions, and one more when the default is created.
        QTest::newRow("exists") << QStringLiteral("voorraad") << QStringLiteral("ok") << 0;
        QTest::newRow("absent") << QStringLiteral("filiaalnaam") << QStringLiteral("unavailable") << 1;
    }

    void missingMetadataDefaultIsCreated()
    {
        QFETCH(QString, name);
        QFETCH(QString, status);
        QFETCH(int, definitions);
        _MetadataDefinitionPersister& api = Melvane::_singleton().MetadataDefinitionPersister();
        // Counted before the first call, so the baseline cannot include the definition created
        // below. With a baseline of n the list must hold n in the "exists" row and n + 1 in the
        // "absent" row.
        definitions += int(m->records().records(QStringLiteral("MetadataDefinition"), [this](const JsonObjectV2& d) {
                                             return d.getString(QStringLiteral("customer")) == m->customerId();
                                         }).size());
        MetadataDefinitionPersisterGetMetadataDefinitionByNameParameters byName;
        byName.customer(m->customerId());
        byName.name(name);
        const auto found = outcome(api.GetMetadataDefinitionByName(byName));
        QCOMPARE(found.status(), status);
        // The status has been compared already, so this branch is entered in the "absent" row
        // only.
        if (found.error && found.error->isUnavailable()) {
            JsonObjectV2 configured;
            configured.put(QStringLiteral("name"), name);
            configured.put(QStringLiteral("inputType"), QStringLiteral("TextInput"));
            auto create = MetadataDefinitionPersisterCreateParameters::fromJson(configured);
            // The configured record has just a name and an input type; the customer is added on
            // the parameter object.
            create.customer(m->customerId());
            QCOMPARE(outcome(api.Create(create)).status(), QStringLiteral("ok"));
        }
        MetadataDefinitionPersisterGetMetadataDefinitionsParameters all;
        all.customer(m->customerId());
        const auto listed = outcome(api.GetMetadataDefinitions(all));
        QVERIFY(listed.result);
        QCOMPARE(listed.result->objects().size(), definitions);
        // The list cannot be empty here: the size matches, and the definition was either found by
        // name or has just been created.
        QCOMPARE(listed.result->objects().constLast().getString(QStringLiteral("customer")), m->customerId());
        MetadataDefinitionPersisterGetMetadataDefinitionIdsParameters ids;
        ids.customer(m->customerId());
        // The list of ids has to agree in length with the list of whole records.
        QCOMPARE(outcome(api.GetMetadataDefinitionIds(ids)).result->ids().size(), definitions);
    }

    // A new name goes by Rename, and the customer's records follow it; Save refuses a new name.
    void renameMovesTheField()
    {
        // Saving and renaming definitions is an administrator's.
        m.reset();
        // The reset above has to come first, because make_unique finishes the new fixture before
        // the assignment would destroy the old one, and the two sessions would overlap.
        m = std::make_unique<SessionFixture>(QStringLiteral("demo"));
        QVERIFY(m->isOpen());
        _MetadataDefinitionPersister& api = Melvane::_singleton().MetadataDefinitionPersister();
        // Gives a file a value under the field's current name, so that the rename has something to
        // move.
        m->records().update(QStringLiteral("#31:61"),
            JsonObjectV2::fromJsonString(QStringLiteral("{\"customer\":\"#21:2\",\"voorraad\":12}")));
        // Edits a clone, so the new name is not put into the record that the fixture holds. Save
        // and Rename then both see a definition still stored under its old name.
        JsonObjectV2 definition = m->records().record(QStringLiteral("#33:11"))->clone();
        definition.put(QStringLiteral("name"), QStringLiteral("stock"));
        // Save is tried first: its refusal must leave the definition in a state from which Rename
        // can still succeed with the same input.
        QCOMPARE(outcome(api.Save(MetadataDefinitionPersisterSaveParameters::fromJson(definition))).status(),
            QStringLiteral("error"));
        QCOMPARE(outcome(api.Rename(MetadataDefinitionPersisterRenameParameters::fromJson(definition))).status(),
            QStringLiteral("ok"));
        // Fetched after the rename. The value 12 has to be under "stock", and the key "voorraad"
        // has to be gone, not merely emptied.
        const JsonObjectV2 file = *m->records().record(QStringLiteral("#31:61"));
        QVERIFY(!file.containsKey(QStringLiteral("voorraad")));
        QCOMPARE(file.getInteger(QStringLiteral("stock")), 12);
    }

    void importDefinitionCreatedAfterValidation()
    {
        _ImportDefinitionPersister& api = Melvane::_singleton().ImportDefinitionPersister();
        ImportDefinitionPersisterGetImportDefinitionByNameParameters byName;
        byName.customer(m->customerId());
        byName.name(QStringLiteral("Filialen"));
        const auto found = outcome(api.GetImportDefinitionByName(byName));
        // Shows that the name is still free, so the record read at the end can only come from the
        // Create below.
        QVERIFY(found.error && found.error->isUnavailable());

        // The empty name is deliberate: it is the one field that the first validation has to
        // reject.
        JsonObjectV2 configured
            = JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"\",\"targetClass\":\"File\"}"));
        configured.put(QStringLiteral("customer"), m->customerId());
        // The value is itself JSON, but it is stored as text and not as a nested object.
        configured.put(QStringLiteral("value"), QStringLiteral(R"({"targetclass":"File","fields":[]})"));
        ImportDefinitionPersisterValidateParameters check;
        check.object(configured);
        check.locale(QStringLiteral("en_US"));
        check.withSource(false);
        const auto refused = outcome(api.Validate(check));
        QVERIFY(refused.error);
        // The refusal comes as an error, and the report is read out of that error. One invalid
        // field is expected, the name; once it is filled in, the same object passes.
        QCOMPARE(ValidationReport::fromError(*refused.error).invalidFieldCount(), 1);

        configured.put(QStringLiteral("name"), QStringLiteral("Filialen"));
        // The object is handed over again because the name was changed after the first call.
        check.object(configured);
        QCOMPARE(outcome(api.Validate(check)).status(), QStringLiteral("ok"));
        const auto created = outcome(api.Create(ImportDefinitionPersisterCreateParameters::fromJson(configured)));
        QVERIFY(created.result);
        ImportDefinitionPersisterGetImportDefinitionByIdParameters byId;
        byId.importDefinition(created.result->importDefinition());
        const auto stored = outcome(api.GetImportDefinitionById(byId));
        QVERIFY(stored.result);
        QCOMPARE(stored.result->customer(), m->customerId());
        // Create answers with the id only, so the record is read back to see that this id leads to
        // it.
        QCOMPARE(stored.result->recordId(), created.result->importDefinition());
    }

    // The open cart: found while it is open, created when there is none, gone once the order is placed.
    void placingAnOrder()
    {
        _ShopCartPersister& carts = Melvane::_singleton().ShopCartPersister();
        ShopCartPersisterExistsParameters exists;
        exists.customer(m->customerId());
        exists.user(m->userId());
        const auto open = outcome(carts.Exists(exists));
        QVERIFY(open.result);
        // The fixtures hold one open cart for this user, and the later steps refer to it by this
        // id.
        QCOMPARE(open.result->shopCart(), QStringLiteral("#35:11"));

        ShopCartPersisterGetShopCartByIdParameters byId;
        byId.customer(m->customerId());
        byId.user(m->userId());
        byId.shopCart(open.result->shopCart());
        const auto cart = outcome(carts.GetShopCartById(byId));
        QVERIFY(cart.result);
        // Starts from the complete cart as it was read, then sets the order's fields on top, so
        // the rest of the record goes back with it.
        auto order = ShopCartPersisterSaveParameters::fromJson(cart.result->json());
        order.customer(m->customerId());
        order.user(m->userId());
        // Finalizing is what closes the cart: after this save the same Exists request finds no
        // open cart.
        order.finalized(true);
        order.reference(QStringLiteral("PO-2"));
        order.address(QStringLiteral("Markt 3"));
        QCOMPARE(outcome(carts.Save(order)).status(), QStringLiteral("ok"));

        // Repeats the request from the start unchanged, so only the saved order can explain the
        // different answer.
        const auto none = outcome(carts.Exists(exists));
        QVERIFY(none.error && none.error->isUnavailable());
        ShopCartPersisterCreateParameters create;
        create.customer(m->customerId());
        create.user(m->userId());
        create.active(1);
        const auto created = outcome(carts.Create(create));
        QVERIFY(created.result);
        QVERIFY(!created.result->shopCart().isEmpty());
        // The new cart has taken the place of the placed one as the open cart.
        QCOMPARE(outcome(carts.Exists(exists)).result->shopCart(), created.result->shopCart());
        // A second Create is refused while a cart is open, which keeps a user at one open cart per
        // customer.
        QCOMPARE(outcome(carts.Create(create)).status(), QStringLiteral("error"));

        // The placed cart is no longer the open one, but its log can still be read by its id.
        ShopCartPersisterGetShopCartLogsByIdParameters logs;
        logs.customer(m->customerId());
        logs.shopCart(QStringLiteral("#35:11"));
        const auto placed = outcome(carts.GetShopCartLogsById(logs));
        QVERIFY(placed.result);
        // Compares a list, so "order" has to come before "delivery".
        QCOMPARE(placed.result->object().keys(), QStringList({ QStringLiteral("order"), QStringLiteral("delivery") }));
        // The reference given to Save has to turn up in the log text.
        QCOMPARE(placed.result->object().getString(QStringLiteral("order")),
            QStringLiteral("Order placed with reference PO-2"));

        ShopCartPersisterGetShopCartIdsParameters all;
        all.customer(m->customerId());
        // No user is named here, and the answer is cut off at two ids, so a further cart would not
        // appear in it.
        all.user(QString());
        all.count(2);
        QCOMPARE(outcome(carts.GetShopCartIds(all)).result->ids(),
            QStringList({ QStringLiteral("#35:10"), QStringLiteral("#35:11") }));
    }

    // An order line: found by its ordered record, saved with a new count, removed again.
    void orderLines()
    {
        _ShopCartItemPersister& items = Melvane::_singleton().ShopCartItemPersister();
        // Finds the order line of cart #35:11 for one ordered file. A new parameter object is made
        // on each call, so nothing is left over from the previous lookup.
        auto lookup = [this](const QString& ordered) {
            auto exists = ShopCartItemPersisterExistsParameters::fromMap(JsonObjectV2().toMap());
            exists.customer(m->customerId());
            exists.user(m->userId());
            exists.shopCart(QStringLiteral("#35:11"));
            exists.belongsTo(ordered);
            exists.belongsToClass(QStringLiteral("File"));
            return outcome(Melvane::_singleton().ShopCartItemPersister().Exists(exists));
        };
        const auto existing = lookup(QStringLiteral("#31:61"));
        QVERIFY(existing.result);
        ShopCartItemPersisterGetShopCartItemByIdParameters byId;
        byId.customer(m->customerId());
        byId.user(m->userId());
        byId.shopCartItem(existing.result->shopCartItem());
        const auto line = outcome(items.GetShopCartItemById(byId));
        QVERIFY(line.result);
        QCOMPARE(line.result->count(), 2);
        QCOMPARE(line.result->name(), QStringLiteral("Poster A3"));
        JsonObjectV2 more = line.result->json();
        // The whole line goes back with only its count changed, from 2 to 3.
        more.put(QStringLiteral("count"), 3);
        QCOMPARE(
            outcome(items.Save(ShopCartItemPersisterSaveParameters::fromJson(more))).status(), QStringLiteral("ok"));
        // Reads the line again, since an "ok" from Save alone does not show which count was
        // stored.
        QCOMPARE(outcome(items.GetShopCartItemById(byId)).result->count(), 3);

        // This file is not in the cart yet; the Create below adds it.
        const auto absent = lookup(QStringLiteral("#31:62"));
        QVERIFY(absent.error && absent.error->isUnavailable());
        // The map supplies name, count and size in one go. The name is then set a second time
        // through its setter.
        auto create = ShopCartItemPersisterCreateParameters::fromMap(
            JsonObjectV2::fromJsonString(QStringLiteral("{\"name\":\"Folder\",\"count\":1,\"size\":\"A5\"}")).toMap());
        create.customer(m->customerId());
        create.user(m->userId());
        create.shopCart(QStringLiteral("#35:11"));
        create.active(1);
        create.name(QStringLiteral("Folder voorjaar"));
        create.belongsTo(QStringLiteral("#31:62"));
        create.belongsToClass(QStringLiteral("File"));
        QCOMPARE(outcome(items.Create(create)).status(), QStringLiteral("ok"));

        ShopCartItemPersisterGetShopCartItemIdsByShopCartIdParameters ofCart;
        ofCart.customer(m->customerId());
        ofCart.user(m->userId());
        ofCart.shopCart(QStringLiteral("#35:11"));
        // The line from the fixtures and the one just created make two.
        QCOMPARE(outcome(items.GetShopCartItemIdsByShopCartId(ofCart)).result->ids().size(), 2);
        // A null cart is answered with an empty list and not with an error.
        ofCart.shopCart(nullptr);
        QCOMPARE(outcome(items.GetShopCartItemIdsByShopCartId(ofCart)).result->ids(), QStringList());

        ShopCartItemPersisterDeleteShopCartItemByIdParameters remove;
        remove.customer(m->customerId());
        remove.user(m->userId());
        // Removes the line that was there from the start, the one that byId still refers to.
        remove.shopCartItem(existing.result->shopCartItem());
        QCOMPARE(outcome(items.DeleteShopCartItemById(remove)).status(), QStringLiteral("ok"));
        QVERIFY(outcome(items.GetShopCartItemById(byId)).error->isUnavailable());
        // Deleting twice is not silently accepted: the second call reports the line as
        // unavailable, as reading it does.
        QVERIFY(outcome(items.DeleteShopCartItemById(remove)).error->isUnavailable());
    }

    // The smallest accepted count is 1; zero and negative numbers are refused.
    void lineCounts_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("status");
        QTest::newRow("one") << 1 << QStringLiteral("ok");
        QTest::newRow("zero") << 0 << QStringLiteral("error");
        QTest::newRow("negative") << -2 << QStringLiteral("error");
    }

    void lineCounts()
    {
        QFETCH(int, count);
        QFETCH(QString, status);
        auto create = ShopCartItemPersisterCreateParameters::fromMap(JsonObjectV2().toMap());
        // The count is put straight into the body that json() hands out. It is the only difference
        // between the rows, so it alone decides between "ok" and "error".
        create.json().put(QStringLiteral("count"), count);
        create.customer(m->customerId());
        create.user(m->userId());
        create.shopCart(QStringLiteral("#35:11"));
        create.active(1);
        create.name(QStringLiteral("Flyer"));
        create.belongsTo(QStringLiteral("#31:60"));
        create.belongsToClass(QStringLiteral("File"));
        QCOMPARE(outcome(Melvane::_singleton().ShopCartItemPersister().Create(create)).status(), status);
    }

    // The log overview: the count, at most that many ids from the start, each entry by id.
    void logEntries()
    {
        _LoggingPersister& api = Melvane::_singleton().LoggingPersister();
        LoggingPersisterGetLogEntryCountParameters count;
        count.customer(m->customerId());
        const auto counted = outcome(api.GetLogEntryCount(count));
        QVERIFY(counted.result);
        // The two entries of the fixtures and the one the login wrote.
        QCOMPARE(counted.result->count(), 3);
        LoggingPersisterGetLogEntryIdsParameters ids;
        ids.customer(m->customerId());
        ids.start(0);
        // Asks for as many ids as there are entries, but for no more than the call allows. The
        // template argument is written out so that both numbers are compared as qint64.
        ids.count(std::min<qint64>(counted.result->count(), LoggingPersisterGetLogEntryIdsParameters::maximumCount));
        const auto listed = outcome(api.GetLogEntryIds(ids));
        QVERIFY(listed.result);
        // Only the first two ids are fixed. The third entry is written by the login, so it is left
        // out of the comparison.
        QCOMPARE(listed.result->ids().mid(0, 2), QStringList({ QStringLiteral("#41:2"), QStringLiteral("#41:3") }));
        LoggingPersisterGetLogEntryByIdParameters byId;
        // Index 1 is the second id of the list, #41:3, which the checks below expect.
        byId.logentry(listed.result->ids().at(1));
        const auto entry = outcome(api.GetLogEntryById(byId));
        QVERIFY(entry.result);
        QCOMPARE(entry.result->recordId(), QStringLiteral("#41:3"));
        QCOMPARE(entry.result->json().getString(QStringLiteral("level")), QStringLiteral("WARNING"));
        // A count of zero is a valid request with an empty answer.
        ids.count(0);
        QCOMPARE(outcome(api.GetLogEntryIds(ids)).result->ids(), QStringList());
        // Another customer's log is not this session's to read.
        count.customer(QStringLiteral("#21:1"));
        QCOMPARE(outcome(api.GetLogEntryCount(count)).status(), QStringLiteral("denied"));
        // The count for a foreign customer is answered with "denied", while this single entry is
        // reported as unavailable.
        byId.logentry(QStringLiteral("#41:0"));
        QVERIFY(outcome(api.GetLogEntryById(byId)).error->isUnavailable());
    }

private:
    // Owns the session. It is empty between cleanup and the next init.
    std::unique_ptr<SessionFixture> m;
};

QTEST_GUILESS_MAIN(TestDefinitionShopCalls)
#include "tst_definition_shop_calls.moc"
