/*
 * Builds request bodies through the parameter classes and compares their JSON text with literal
 * texts, so a changed key, a moved key or a null turned into a missing key shows as a string
 * difference. The rows of bodies_data hold functions, and bodies() runs them one by one. Stamped
 * bodies show the id of the user model that initTestCase puts into the service registry, so that
 * registration has to come before the first body. The remaining tests read result objects over
 * sparse answers and check how a channel suffix is chosen from class, record and channel.
 */
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/card_persister.h"
#include "pkg_melvane_api/api/entity.h"
#include "pkg_melvane_api/api/entity_locks.h"
#include "pkg_melvane_api/api/file_persister.h"
#include "pkg_melvane_api/api/folder_persister.h"
#include "pkg_melvane_api/api/generic_persister.h"
#include "pkg_melvane_api/api/imposition_generator.h"
#include "pkg_melvane_api/api/json_importer.h"
#include "pkg_melvane_api/api/pdf_info.h"
#include "pkg_melvane_api/api/spread_sheet_processor.h"
#include "pkg_melvane_api/api/temp_file.h"
#include "pkg_melvane_api/models/zv_api_user_model.h"

#include <QTest>

#include <functional>

using JsonMaker = std::function<JsonObjectV2()>;
// QTest keeps table cells by meta type, so the function type is declared as one before it serves
// as a column.
Q_DECLARE_METATYPE(JsonMaker)

namespace {

// Expected texts write ' for ", to stay plain literals.
QString quoted(const char* text)
{
    // Every single quote is replaced, so a text given here cannot contain an apostrophe. For
    // example {'active':1} becomes {"active":1}.
    return QString::fromUtf8(QByteArray(text).replace('\'', '"'));
}

// Parses the same quote notation as the expected texts, so input and expectation of a row can be
// compared by eye.
JsonObjectV2 record(const char* text)
{
    return JsonObjectV2::fromJsonString(quoted(text));
}

} // namespace

// The request bodies as the callers build them: keys, their order, null against absent, the underscore keys and the
// user stamp; and the result getters over answers that lack keys.
class TestCallParameters : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        ServiceRegistry::reset();
        // Ownership goes to the registry with the unique_ptr; m_user only points at the registered
        // object.
        m_user = ServiceRegistry::registerSingleton<ZVApiUserModel>(std::make_unique<ZVApiUserModel>());
        // The '@payload' entries in the expected texts repeat this id, so a change here has to be
        // made there too.
        m_user->setUserId(QStringLiteral("#25:1"));
    }

    void cleanupTestCase() { ServiceRegistry::reset(); }

    // Each row pairs a function with the exact text of its body. The functions only run in
    // bodies(), when the user model has long been registered.
    void bodies_data()
    {
        QTest::addColumn<JsonMaker>("make");
        QTest::addColumn<QString>("expected");

        QTest::newRow("no key set sends an empty object")
            << JsonMaker([] { return FilePersisterGetMaximumUploadContentLengthParameters().json(); }) << quoted("{}");
        // A null folder has to appear as 'folder':null. Leaving the key out would be a different
        // request.
        QTest::newRow("top-level files: folder null") << JsonMaker([] {
            FilePersisterGetFileIdsParameters p;
            p.customer(QStringLiteral("#21:1"));
            p.folder(nullptr);
            return p.json();
        }) << quoted("{'customer':'#21:1','folder':null}");
        QTest::newRow("top-level cards: card null") << JsonMaker([] {
            CardPersisterGetCardIdsParameters p;
            p.customer(QStringLiteral("#21:1"));
            p.card(nullptr);
            return p.json();
        }) << quoted("{'customer':'#21:1','card':null}");
        // The underscore belongs to the key and not to the setter: withPhysicalFile writes
        // '_withPhysicalFile'. The keys come out in the order of the setter calls.
        QTest::newRow("underscore keys through plain setters")
            << JsonMaker([] {
                   FilePersisterExistsParameters p;
                   p.customer(QStringLiteral("#21:1"));
                   p.folder(QStringLiteral("#30:1"));
                   p.name(QStringLiteral("a.pdf"));
                   p.version(QStringLiteral("3"));
                   p.withPhysicalFile(true);
                   p.withVersion(true);
                   return p.json();
               })
            << quoted("{'customer':'#21:1','folder':'#30:1','name':'a.pdf','version':'3','_withPhysicalFile':true,"
                      "'_withVersion':true}");
        QTest::newRow("selected fields as a list") << JsonMaker([] {
            FilePersisterGetFileByIdParameters p;
            p.file(QStringLiteral("#31:0"));
            p.withFingerprint(false);
            p.withSelectedFields(QStringList { QStringLiteral("name") });
            return p.json();
        }) << quoted("{'file':'#31:0','_withFingerprint':false,'_withSelectedFields':['name']}");
        // Only the file is set here, yet '@payload' is in the body, and in front of it. The read
        // calls in the rows above carry no stamp.
        QTest::newRow("stamp before the keys") << JsonMaker([] {
            FilePersisterDeleteFileByIdParameters p;
            p.file(QStringLiteral("#31:0"));
            return p.json();
        }) << quoted("{'@payload':{'user':'#25:1'},'file':'#31:0'}");
        // The record arrives with user '#25:9' in second place. The body has '#25:1', and
        // '@payload' has moved ahead of '@rid', so the old stamp is neither kept nor overwritten
        // where it stood.
        QTest::newRow("record with its own stamp gets the session user's") << JsonMaker([] {
            return FilePersisterSaveParameters::fromJson(
                record("{'@rid':'#31:0','@payload':{'user':'#25:9'},'name':'a.pdf'}"))
                .json();
        }) << quoted("{'@payload':{'user':'#25:1'},'@rid':'#31:0','name':'a.pdf'}");
        // Keys set after fromJson follow the record's own keys, and a false trigger is written
        // out, not dropped.
        QTest::newRow("generic save with signal and trigger") << JsonMaker([] {
            auto p = GenericPersisterSaveParameters::fromJson(record("{'@rid':'#31:0','name':'a.pdf'}"));
            p.signal(true);
            p.trigger(false);
            return p.json();
        }) << quoted("{'@payload':{'user':'#25:1'},'@rid':'#31:0','name':'a.pdf','_signal':true,'_trigger':false}");
        // The active flag goes out as the number 1, not as true.
        QTest::newRow("DNA folder created by name") << JsonMaker([] {
            FolderPersisterCreateParameters p;
            p.customer(QStringLiteral("#21:1"));
            p.name(QStringLiteral("DNA"));
            p.active(1);
            return p.json();
        }) << quoted("{'@payload':{'user':'#25:1'},'customer':'#21:1','name':'DNA','active':1}");
        QTest::newRow("chosen files of a folder") << JsonMaker([] {
            TempFileCreateFromFolderIdParameters p;
            p.folder(QStringLiteral("#30:1"));
            p.deepZip(false);
            p.files(QStringList { QStringLiteral("#31:0"), QStringLiteral("#31:6") });
            return p.json();
        }) << quoted("{'folder':'#30:1','deepZip':false,'files':['#31:0','#31:6']}");
        // Here the user is an ordinary key that the caller sets, in third place, and the body gets
        // no '@payload'.
        QTest::newRow("lock keys in the callers' order") << JsonMaker([] {
            EntityLocksLockParameters p;
            p.customer(QStringLiteral("#21:1"));
            p.sessionId(QStringLiteral("s"));
            p.user(QStringLiteral("#25:1"));
            p.klass(QStringLiteral("File"));
            p.id(QStringLiteral("#31:0"));
            return p.json();
        }) << quoted("{'customer':'#21:1','sessionId':'s','user':'#25:1','klass':'File','id':'#31:0'}");
        // The definition stays a JSON string: '{}' in quotes, not a nested empty object. Its key
        // has an underscore, while inlineStyles has none.
        QTest::newRow("imposition definition as text") << JsonMaker([] {
            ImpositionGeneratorCreateSvgParameters p;
            p.file(QStringLiteral("#31:1"));
            p.templateDefinition(QStringLiteral("{}"));
            p.inlineStyles(true);
            return p.json();
        }) << quoted("{'file':'#31:1','_templateDefinition':'{}','inlineStyles':true}");
        QTest::newRow("JSON import as the application starts it") << JsonMaker([] {
            JsonImporterImportParameters p;
            p.signal(true);
            p.trigger(false);
            p.replyAddress(QStringLiteral("r"));
            return p.json();
        }) << quoted("{'_signal':true,'_trigger':false,'replyAddress':'r'}");
        // The object is nested as JSON, unlike the imposition definition above, which travels as
        // text.
        QTest::newRow("validation keys") << JsonMaker([] {
            FolderPersisterValidateParameters p;
            p.object(record("{'name':'x'}"));
            p.locale(QStringLiteral("nl_NL"));
            p.withSource(false);
            return p.json();
        }) << quoted("{'object':{'name':'x'},'locale':'nl_NL','_withSource':false}");
    }

    void bodies()
    {
        QFETCH(JsonMaker, make);
        QFETCH(QString, expected);
        // The comparison is on text because comparing parsed objects could hide a change in key
        // order.
        QCOMPARE(make().toString(), expected);
    }

    // Building a save body stamps the session user, and that must not reach the caller's record:
    // it still shows '#25:9' afterwards.
    void fromJsonLeavesTheRecordAlone()
    {
        const JsonObjectV2 file = record("{'@rid':'#31:0','@payload':{'user':'#25:9'}}");
        (void)FolderPersisterSaveParameters::fromJson(file);
        QCOMPARE(file.toString(), quoted("{'@rid':'#31:0','@payload':{'user':'#25:9'}}"));
    }

    void pathReadsBack()
    {
        FolderPersisterGetFolderByPhysicalPathParameters p;
        p.path(QStringLiteral("DNA"));
        QCOMPARE(p.path(), QStringLiteral("DNA"));
    }

    void missingKeysReadAsDefaults()
    {
        const SpreadSheetProcessorImportResult import(record("{'message':'m'}"));
        // None of the four counters is in the answer, so their sum has to be 0.
        QCOMPARE(import.rows() + import.newRecords() + import.updatedRecords() + import.skippedRecords(), 0);
        QVERIFY(import.ids().isEmpty());
        // A number is read as it is, 595 as 595.0. The text '842' is not converted and reads as
        // 0.0, just like the absent llx.
        const PdfInfoGetMediaboxResult box(record("{'urx':595,'ury':'842'}"));
        QCOMPARE(box.urx(), 595.0);
        QCOMPARE(box.ury(), 0.0);
        QCOMPARE(box.llx(), 0.0);
        const TempFileCreateFromFileIdResult temp(record("{'tempfileId':'t'}"));
        QCOMPARE(temp.tempfileSize(), 0);
        const EntityLocksIsLockedResult lock(record("{}"));
        QVERIFY(!lock.isLocked());
        QVERIFY(lock.users().isEmpty());
        // The number 1 in a row becomes the text "1". The entry 'x' is no list and gives an empty
        // row instead of disappearing, so later rows keep their positions.
        const SpreadSheetProcessorGetRowSamplesResult samples(record("{'rows':[['a',1],'x']}"));
        QCOMPARE(samples.rows(), QList<QStringList>({ { "a", "1" }, {} }));
    }

    // A null rid stands for a call without a record. A blank rid is a record whose id is only a
    // space, which is a separate case.
    void subChannels_data()
    {
        QTest::addColumn<QString>("managedClass");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("expected");
        // The suffix is a dot followed by the record id, so '#31:0' gives '.#31:0'.
        QTest::newRow("file with record") << "File"
                                          << "#31:0" << QString() << ".#31:0";
        QTest::newRow("file without record") << "File" << QString() << QString() << QString();
        QTest::newRow("file record with blank id") << "File"
                                                   << " " << QString() << QString();
        QTest::newRow("cart item") << "ShopCartItem"
                                   << "#36:0" << QString() << ".#36:0";
        // The cart has an id, as the cart item above does, but its suffix stays empty.
        QTest::newRow("cart ignores the record") << "ShopCart"
                                                 << "#35:0" << QString() << QString();
        // For this class the channel decides and the record id plays no part: '.c', not '.#25:1'.
        QTest::newRow("other class with channel") << "User"
                                                  << "#25:1"
                                                  << "c"
                                                  << ".c";
        QTest::newRow("default class") << QString() << QString() << QString() << QString();
    }

    void subChannels()
    {
        QFETCH(QString, managedClass);
        QFETCH(QString, rid);
        QFETCH(QString, channel);
        QFETCH(QString, expected);
        std::optional<JsonObjectV2> entity;
        // Tests for null, so that the blank id still produces a record; only a null rid leaves the
        // optional empty.
        if (!rid.isNull()) {
            entity = JsonObjectV2();
            entity->put(QStringLiteral("@rid"), rid);
        }
        QCOMPARE(_Entity::subChannel(managedClass, entity, channel), expected);
    }

private:
    // Not owned: the registry received the object in initTestCase.
    ZVApiUserModel* m_user = nullptr;
};

QTEST_GUILESS_MAIN(TestCallParameters)
#include "tst_call_parameters.moc"
