/*
 * Pins the exact JSON that the parameter classes produce and the values that the result classes
 * read from incomplete replies. Bodies are compared as text, so a change in key order fails just
 * like a change in value. One user model is registered before any row is built and stays
 * registered for the whole run, because some parameter classes read the user id from it. The
 * remaining tests cover nested values shared between a record and its parameters, the moment the
 * user id is read, and how an error reply is turned into a validation report.
 */
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/batch_info.h"
#include "pkg_melvane_api/api/chat_room.h"
#include "pkg_melvane_api/api/customer_persister.h"
#include "pkg_melvane_api/api/drumm_validators.h"
#include "pkg_melvane_api/api/logging_persister.h"
#include "pkg_melvane_api/api/shop_cart_item_persister.h"
#include "pkg_melvane_api/api/shop_cart_persister.h"
#include "pkg_melvane_api/api/stock_item_viewer_data_fetcher.h"
#include "pkg_melvane_api/api/user_group_persister.h"
#include "pkg_melvane_api/api/user_persister.h"
#include "pkg_melvane_api/api/validation_report.h"
#include "pkg_melvane_api/api/vissel.h"
#include "pkg_melvane_api/api/workflow_job_persister.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QTest>

namespace {

// Parses a literal as UTF-8, which keeps the request and reply samples below readable.
JsonObjectV2 json(const char* text)
{
    return JsonObjectV2::fromJsonString(QString::fromUtf8(text));
}

} // namespace

// What the call classes put into a request body, and in which order, without a server.
class TestCallKeys : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Before the first data function: the rows are built there.
    void initTestCase()
    {
        // Starts from an empty registry, so the model registered next is the one that the
        // parameter classes find.
        ServiceRegistry::reset();
        m_user = ServiceRegistry::registerSingleton<ZVApiUserModel>(std::make_unique<ZVApiUserModel>());
        m_user->setCustomerId(QStringLiteral("#21:1"));
        m_user->setUserId(QStringLiteral("#25:1"));
    }

    // Reset once at the end and not after each test, since the functions share the registered
    // model.
    void cleanupTestCase() { ServiceRegistry::reset(); }

    // Rows store finished strings, not parameter objects, so an object can be extended after its
    // row was added without changing that row.
    void bodies_data()
    {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("expected");

        // Keys appear in the order in which the setters are called, and withSource() writes its
        // key with a leading underscore.
        UserPersisterValidateParameters validate;
        validate.object(json("{\"name\":\"ann\",\"password\":\"YQ==\"}"));
        validate.locale(QStringLiteral("nl_NL"));
        validate.withSource(false);
        QTest::newRow("validation: object, locale, _withSource false")
            << validate.json().toString()
            << QStringLiteral(
                   "{\"object\":{\"name\":\"ann\",\"password\":\"YQ==\"},\"locale\":\"nl_NL\",\"_withSource\":false}");

        CustomerPersisterShouldLoadDefaultDefinitionsParameters query;
        query.customer(QStringLiteral("#21:1"));
        // The expected texts spell out this label, so changing the constant means changing both
        // rows as well.
        query.buildVersion(QString::fromLatin1(_CustomerPersister::buildLabel));
        QTest::newRow("default definitions: the query has no answer key")
            << query.json().toString()
            << QStringLiteral("{\"customer\":\"#21:1\",\"buildVersion\":\"Build 2026-05-15 - 02:08:14\"}");
        // Continues with the object from the row above. An answer of false must be written out,
        // because leaving the key out is what marks the plain query.
        query.shouldLoadDefaultDefinitions(false);
        QTest::newRow("default definitions: the confirmation says false")
            << query.json().toString()
            << QStringLiteral("{\"customer\":\"#21:1\",\"buildVersion\":\"Build 2026-05-15 - "
                              "02:08:14\",\"shouldLoadDefaultDefinitions\":false}");

        QTest::newRow("all customers: an empty body")
            << CustomerPersisterGetCustomerIdsParameters().json().toString() << QStringLiteral("{}");

        UserGroupPersisterGetUserGroupsByIdsParameters groups;
        // An empty list is sent as [] and the key is not dropped.
        groups.userGroups(QStringList());
        QTest::newRow("groups of a user without groups: an empty list")
            << groups.json().toString() << QStringLiteral("{\"userGroups\":[]}");

        UserGroupPersisterCreateParameters group = UserGroupPersisterCreateParameters::fromJson(
            json("{\"customer\":\"#21:0\",\"name\":\"Shop\",\"value\":\"shop\"}"));
        // Overwriting an existing key keeps its place: customer stays first and only its value
        // goes from #21:0 to #21:2.
        group.customer(QStringLiteral("#21:2"));
        QTest::newRow("new customer's group: the customer replaced in place")
            << group.json().toString()
            << QStringLiteral("{\"customer\":\"#21:2\",\"name\":\"Shop\",\"value\":\"shop\"}");

        ShopCartPersisterGetShopCartIdsParameters carts;
        carts.customer(QStringLiteral("#21:1"));
        // A null QString is written as an empty string, neither as null nor left out; this is the
        // form that asks for the carts of every user.
        carts.user(QString());
        carts.count(ShopCartPersisterGetShopCartIdsParameters::maximumCount);
        QTest::newRow("carts of every user")
            << carts.json().toString() << QStringLiteral("{\"customer\":\"#21:1\",\"user\":\"\",\"count\":500}");

        // Starts from a copied line whose keys hold their places: name, count, customer, @class.
        // Setting name after active therefore still leaves it first, while user, shopCart, active
        // and the two belongsTo keys are appended in call order. The count of 2 and @class are
        // never set here and pass through unchanged.
        auto line = ShopCartItemPersisterCreateParameters::fromMap(
            json("{\"name\":\"old\",\"count\":2,\"customer\":\"#21:0\",\"@class\":\"File\"}").toMap());
        line.customer(QStringLiteral("#21:1"));
        line.user(QStringLiteral("#25:1"));
        line.shopCart(QStringLiteral("#40:0"));
        line.active(1);
        line.name(QStringLiteral("Poster A3"));
        line.belongsTo(QStringLiteral("#31:2"));
        line.belongsToClass(QStringLiteral("File"));
        QTest::newRow("order line: written keys replace copied ones in place")
            << line.json().toString()
            << QStringLiteral(
                   "{\"name\":\"Poster "
                   "A3\",\"count\":2,\"customer\":\"#21:1\",\"@class\":\"File\",\"user\":\"#25:1\",\"shopCart\":\"#40:"
                   "0\",\"active\":1,\"belongsTo\":\"#31:2\",\"belongsToClass\":\"File\"}");

        ShopCartItemPersisterGetShopCartItemIdsByShopCartIdParameters lines;
        lines.customer(QStringLiteral("#21:1"));
        lines.user(QStringLiteral("#25:1"));
        // Passing nullptr gives a JSON null, unlike the null QString for the cart user above,
        // which gives an empty string.
        lines.shopCart(nullptr);
        QTest::newRow("lines of a cart without record id: shopCart null")
            << lines.json().toString()
            << QStringLiteral("{\"customer\":\"#21:1\",\"user\":\"#25:1\",\"shopCart\":null}");

        // Keys already in the saved cart are overwritten where they stand, customer and user are
        // new and go to the end, and processed keeps its false because nothing sets it.
        auto order = ShopCartPersisterSaveParameters::fromJson(
            json("{\"@rid\":\"#40:0\",\"finalized\":false,\"reference\":\"\",\"address\":\"\",\"processed\":false}"));
        order.customer(QStringLiteral("#21:1"));
        order.user(QStringLiteral("#25:1"));
        order.finalized(true);
        order.reference(QStringLiteral("PO-7"));
        order.address(QStringLiteral("Kade 1"));
        QTest::newRow("placing an order")
            << order.json().toString()
            << QStringLiteral("{\"@rid\":\"#40:0\",\"finalized\":true,\"reference\":\"PO-7\",\"address\":\"Kade "
                              "1\",\"processed\":false,\"customer\":\"#21:1\",\"user\":\"#25:1\"}");

        // The constructor also adds status NEW and active 1, which are not among its arguments,
        // and places them before jobField.
        WorkflowJobPersisterCreateParameters job(QStringLiteral("logo.png"), QStringLiteral("#21:1"),
            QStringLiteral("#25:1"), QStringLiteral("#31:0"), QStringLiteral("File"), { QStringLiteral("#33:0") },
            QStringLiteral("workflow"));
        QTest::newRow("workflow job: the initial record")
            << job.json().toString()
            << QStringLiteral("{\"name\":\"logo.png\",\"customer\":\"#21:1\",\"user\":\"#25:1\",\"belongsTo\":\"#31:"
                              "0\",\"belongsToClass\":\"File\",\"metadataDefinitions\":[\"#33:0\"],\"status\":\"NEW\","
                              "\"active\":1,\"jobField\":\"workflow\"}");
        // Cloned so that the extra keys go into a separate object and not into the body of the
        // job.
        JsonObjectV2 form = job.json().clone();
        // This value must not survive: fromJson turns "system" into "user" at the same position,
        // while the unrelated copies key is kept.
        form.put(QStringLiteral("context"), QStringLiteral("system"));
        form.put(QStringLiteral("copies"), 3);
        QTest::newRow("workflow job: context is always user")
            << WorkflowJobPersisterCreateParameters::fromJson(form).json().toString()
            << QStringLiteral("{\"name\":\"logo.png\",\"customer\":\"#21:1\",\"user\":\"#25:1\",\"belongsTo\":\"#31:"
                              "0\",\"belongsToClass\":\"File\",\"metadataDefinitions\":[\"#33:0\"],\"status\":\"NEW\","
                              "\"active\":1,\"jobField\":\"workflow\",\"context\":\"user\",\"copies\":3}");

        // The constructor writes the @payload stamp with the registered user's id, which is why it
        // precedes the keys set below.
        StockItemViewerDataFetcherFetchParameters fetch;
        fetch.customer(QStringLiteral("#21:1"));
        fetch.name(QStringLiteral("stock"));
        fetch.file(QStringLiteral("#31:0"));
        QTest::newRow("stock item: the user stamp first")
            << fetch.json().toString()
            << QStringLiteral(
                   "{\"@payload\":{\"user\":\"#25:1\"},\"customer\":\"#21:1\",\"name\":\"stock\",\"file\":\"#31:0\"}");

        VisselBriefingMapperParameters briefing;
        briefing.tempfileId(QStringLiteral("t1"));
        briefing.tempfileExtension(QStringLiteral("xlsx"));
        briefing.sessionId(QStringLiteral("s"));
        // Called without an argument, this writes false, and the place of the call decides where
        // the key lands.
        briefing.performClusterCheck();
        briefing.skipRows(2);
        QTest::newRow("briefing: no cluster check")
            << briefing.json().toString()
            << QStringLiteral("{\"tempfileId\":\"t1\",\"tempfileExtension\":\"xlsx\",\"sessionId\":\"s\","
                              "\"performClusterCheck\":false,\"skipRows\":2}");

        DrummValidatorsValidateBeanRulesParameters rules;
        rules.customer(QStringLiteral("#21:1"));
        rules.locale(QStringLiteral("en_US"));
        // As with the cluster check, the call without an argument writes false, here under the key
        // _verbose.
        rules.verbose();
        rules.object(json("{\"name\":\"a\"}"));
        QTest::newRow("bean rules: never verbose")
            << rules.json().toString()
            << QStringLiteral(
                   "{\"customer\":\"#21:1\",\"locale\":\"en_US\",\"_verbose\":false,\"object\":{\"name\":\"a\"}}");

        BatchInfoGetJobInstancesParameters instances;
        instances.jobName(QStringLiteral("import"));
        // Zero is a real start position and is written, not treated as unset.
        instances.start(0);
        instances.count(25);
        QTest::newRow("job instances") << instances.json().toString()
                                       << QStringLiteral("{\"jobName\":\"import\",\"start\":0,\"count\":25}");
    }

    // Compares text with text, so neither key order nor the difference between a null, an empty
    // and a left-out value can slip through.
    void bodies()
    {
        QFETCH(QString, body);
        QFETCH(QString, expected);
        QCOMPARE(body, expected);
    }

    // Replies that lack a key, or hold it null or of another kind, read as the getter's default.
    void resultDefaults_data()
    {
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("expected");
        // An empty list joins to an empty string, so a row can append it to a number and still
        // expect just "0"; any non-empty group or id would show up behind the zero.
        const auto texts = [](const QStringList& list) { return list.join(QLatin1Char(',')); };
        // Combines two replies: a missing @version reads as 0 and a null userGroups as an empty
        // list, which gives "0" followed by nothing.
        QTest::newRow("user without version and groups")
            << QString::number(UserPersisterGetUserByIdResult(json("{\"@rid\":\"#25:1\"}")).recordVersion())
                + texts(UserPersisterGetUserByIdResult(json("{\"userGroups\":null}")).userGroups())
            << QStringLiteral("0");
        // The text "3" is not converted to a number; a value of another kind counts as missing.
        QTest::newRow("version as text") << QString::number(
            UserPersisterGetUserByIdResult(json("{\"@version\":\"3\"}")).recordVersion())
                                         << QStringLiteral("0");
        QTest::newRow("null objects and ids")
            << QString::number(UserGroupPersisterGetUserGroupsResult(json("{\"objects\":null}")).objects().size())
                + texts(UserGroupPersisterGetUserGroupIdsResult(json("{\"ids\":null}")).ids())
            << QStringLiteral("0");
        // Both missing ids read as empty strings, so joining them is still empty; an id from
        // either result would break the row.
        QTest::newRow("create without id")
            << UserGroupPersisterCreateResult(json("{}")).userGroup() + UserPersisterCreateResult(json("{}")).user()
            << QString();
        // The text "true" is not the boolean true, so the getter gives false, which prints as 0.
        QTest::newRow("default definitions as text") << QString::number(
            CustomerPersisterShouldLoadDefaultDefinitionsResult(json("{\"shouldLoadDefaultDefinitions\":\"true\"}"))
                .shouldLoadDefaultDefinitions()) << QStringLiteral("0");
        // A count sent as 12.0 is a real number and not an integer, so it reads as 0 and not as
        // 12.
        QTest::newRow("log count as real")
            << QString::number(LoggingPersisterGetLogEntryCountResult(json("{\"count\":12.0}")).count())
            << QStringLiteral("0");
        // Elements of another kind are skipped without discarding the list: of 3, "4", 5.0 and 6
        // only 3 and 6 remain.
        QTest::newRow("instance ids with other kinds") << QString::number(
            BatchInfoGetJobInstancesResult(json("{\"instanceIds\":[3,\"4\",5.0,6]}")).instanceIds().size())
                                                       << QStringLiteral("2");
        // A missing object reads as an empty one, so callers get {} and need no null check.
        QTest::newRow("briefing without value")
            << VisselBriefingMapperResult(json("{\"report\":\"r\"}")).objectValue().toString() << QStringLiteral("{}");
        QTest::newRow("cart logs without object")
            << ShopCartPersisterGetShopCartLogsByIdResult(json("{}")).object().toString() << QStringLiteral("{}");
        QTest::newRow("enter without objects")
            << QString::number(ChatRoomEnterResult(json("{}")).objects().size()) << QStringLiteral("0");
    }

    void resultDefaults()
    {
        QFETCH(QString, read);
        QFETCH(QString, expected);
        QCOMPARE(read, expected);
    }

    // fromJson makes a shallow copy: top-level keys are separate, but nested lists are the same
    // objects in the record and in the parameters. Code that edits a nested list after building
    // parameters changes both.
    void recordParametersShareNestedValues()
    {
        const JsonObjectV2 record = json("{\"@rid\":\"#27:4\",\"metadataDefinitions\":[\"#33:0\"]}");
        auto save = UserGroupPersisterSaveWithUpdatedMetadataDefinitionsParameters::fromJson(record);
        // A new top-level key goes into the copy only, so the record must not contain it.
        save.json().put(QStringLiteral("name"), QStringLiteral("Shop"));
        QVERIFY(!record.containsKey(QStringLiteral("name")));
        // Appends through the record, not through the parameters; the second id still appears in
        // the body below, because both refer to one list.
        record[QStringLiteral("metadataDefinitions")].as<JsonListPtr>()->append(JsonValue(QStringLiteral("#33:1")));
        QCOMPARE(save.json().toString(),
            QStringLiteral("{\"@rid\":\"#27:4\",\"metadataDefinitions\":[\"#33:0\",\"#33:1\"],\"name\":\"Shop\"}"));
        // toString() of the parameters gives a fixed text with the class name; the body has to be
        // read through json().
        QCOMPARE(save.toString(),
            QStringLiteral("Instance of 'UserGroupPersisterSaveWithUpdatedMetadataDefinitionsParameters'"));
    }

    void userStampIsReadWhenMade()
    {
        StockItemViewerDataFetcherFetchParameters before;
        // Changed between the two constructions: the first object keeps #25:1 and the second gets
        // #25:2, so the id is fixed when the object is made and not when its body is read.
        m_user->setUserId(QStringLiteral("#25:2"));
        StockItemViewerDataFetcherFetchParameters after;
        QCOMPARE(before.json().toString(), QStringLiteral("{\"@payload\":{\"user\":\"#25:1\"}}"));
        QCOMPARE(after.json().toString(), QStringLiteral("{\"@payload\":{\"user\":\"#25:2\"}}"));
        // The model is shared by all functions of this class, so the id set in initTestCase is put
        // back.
        m_user->setUserId(QStringLiteral("#25:1"));
    }

    void validationReports_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QStringList>("pointers");
        QTest::addColumn<int>("fields");
        QTest::addColumn<int>("recordFindings");
        // Three findings on two fields: /name occurs twice and is listed once, in order of first
        // appearance. The /email finding has no message and still counts.
        const char* findings
            = "{\"objects\":[{\"instance\":{\"pointer\":\"/name\"},\"message\":\"a\"},{\"instance\":{\"pointer\":\"/"
              "email\"}},{\"instance\":{\"pointer\":\"/name\"},\"message\":\"b\"}]}";
        QTest::newRow("report as an object")
            << QStringLiteral("{\"status\":\"error\",\"result\":%1}").arg(QString::fromUtf8(findings))
            << QStringList { QStringLiteral("/name"), QStringLiteral("/email") } << 2 << 0;
        // Wrapping the report text in a JSON value makes toString() quote and escape it, so the
        // reply holds the report as a string that has to be parsed a second time.
        QTest::newRow("report as its JSON text")
            << QStringLiteral("{\"status\":\"error\",\"result\":%1}")
                   .arg(JsonObjectV2(JsonValue(QString::fromUtf8(findings))).toString())
            << QStringList { QStringLiteral("/name"), QStringLiteral("/email") } << 2 << 0;
        // A result that is not a report gives an empty one with all counts at zero, and no
        // exception.
        QTest::newRow("plain error text")
            << QStringLiteral("{\"status\":\"error\",\"result\":\"broken\"}") << QStringList() << 0 << 0;
        QTest::newRow("no result") << QStringLiteral("{\"status\":\"error\"}") << QStringList() << 0 << 0;
        // Without a field the finding is about the whole record; the same message twice is one finding.
        QTest::newRow("about the whole record")
            << QStringLiteral(R"({"status":"error","result":{"objects":[{"instance":{"pointer":""},"message":"a"},)"
                              R"({"instance":{"pointer":"/name"}},{"instance":{"pointer":"/"},"message":"b"},)"
                              R"({"instance":{"pointer":""},"message":"a"}]}})")
            << QStringList { QString(), QStringLiteral("/name"), QStringLiteral("/") } << 1 << 2;
    }

    void validationReports()
    {
        QFETCH(QString, reply);
        QFETCH(QStringList, pointers);
        // Takes the same steps for every row: parse the reply, wrap it as an error result, then
        // extract the report from that.
        const ValidationReport report = ValidationReport::fromError(ErrorResult(JsonObjectV2::fromJsonString(reply)));
        QFETCH(int, fields);
        QFETCH(int, recordFindings);
        QCOMPARE(report.pointers(), pointers);
        QCOMPARE(report.invalidFieldCount(), fields);
        // In the last row "" and "/" both mean the whole record but stay separate pointers. Its
        // findings are "a" on "", "b" on "/" and "a" on "" again; the repeat is dropped, which
        // leaves 2, and /name is the single invalid field.
        QCOMPARE(report.recordFindingCount(), recordFindings);
    }

private:
    // Owned by the registry and set in initTestCase; it must not be used after cleanupTestCase has
    // reset the registry.
    ZVApiUserModel* m_user = nullptr;
};

QTEST_GUILESS_MAIN(TestCallKeys)
#include "tst_call_keys.moc"
