/*
 * Runs the formula, validation and metadata providers against a store bed with its own loopback
 * server, both built anew before every data row. The replies and stored records come from a JSON
 * fixture, and the stores reach the providers through the service registry, since no provider is
 * handed one. Tests then read back two things: the request bodies the server received and the
 * state of the record passed in. Work that finishes late has to be settled or drained before a
 * check means anything, and teardown runs in the reverse order of set-up.
 */
#include "customer/drumm/drumm_formula_provider.h"
#include "customer/drumm/drumm_metadata_provider.h"
#include "customer/drumm/drumm_validation_provider.h"
#include "customer/torvin/torvin_metadata_provider.h"

#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"

#include "rule_test_support.h"
#include "store_test_support.h"

#include "pkg_melvane_api/api/drumm_finders.h"

#include <QCoreApplication>
#include <QTest>

namespace {

const QString kFindFile = QStringLiteral("zv.drumm.finders.find.file");
const QString kValidate = QStringLiteral("zv.drumm.validators.validate.bean.rules");

// A print item of customer #3:1 in 2026 whose name is built as wk<week>_4/0_Poster_A1_EZ_0000001.pdf.
DatabaseObject printItem(const QString& id, const QString& week)
{
    // The name takes dp_bedrukking as 4/0, da_layout as Poster, dp_afmeting as A1, dp_ezdz as EZ
    // and da_wawi '1' padded to 0000001. The article text and the print run of 100 do not show up
    // in it.
    DatabaseObject item = record(json("{'da_artikelInformatie':'Appels','da_layout':'Poster','dp_bedrukking':'4/0',"
                                      "'dp_afmeting':'A1','dp_ezdz':'EZ','da_wawi':'1','dp_totaleOplage':100,"
                                      "'customer':'#3:1','year':'2026'}"));
    item.setRecordId(id);
    item.put(QStringLiteral("week"), week);
    return item;
}

} // namespace

// The Drumm rules that ask the server or the stores: the file-name check, the validation and the completion of
// records with their definitions, against the loopback test server.
class TestDrummServerRules : public QObject
{
    Q_OBJECT

private:
    // The stores below are built on a pointer to this bed's records, so the bed is declared first
    // and would also be destroyed last.
    std::unique_ptr<StoreTestBed> m_bed;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<FoldersStore> m_folders;

    // A failing QVERIFY returns from this helper only: the test is marked as failed, but the
    // caller still runs on to its next line.
    void cache(const QString& text) { QVERIFY(settle(m_bed->records.actions.store.call(record(text)))); }

    // Replies come in order: once a later request is answered, every earlier answer has been handled.
    void drainFinder()
    {
        // The name "-" is a throwaway question. It goes out after the formula's own request, so
        // its answer marks the point where that one has been dealt with.
        DrummFindersFindFileParameters parameters;
        parameters.name(QStringLiteral("-"));
        QVERIFY(settle(Melvane::_singleton().DrummFinders().FindFile(parameters)));
        QCoreApplication::processEvents();
    }

private Q_SLOTS:
    void initTestCase() { QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false\n*.info=false")); }

    void init()
    {
        // QtTest calls init before every data row, so each row starts with a server that has seen
        // no requests; the exact request counts further down depend on that.
        m_bed = std::make_unique<StoreTestBed>();
        QVERIFY(m_bed->loaded);
        QVERIFY(loadStoreRecords(m_bed->fixture, QFINDTESTDATA("fixtures/drumm_records.json")));
        m_definitions = std::make_unique<MetadataDefinitionsStore>(&m_bed->records);
        m_folders = std::make_unique<FoldersStore>(&m_bed->records);
        // The registry gets plain pointers while the unique_ptr members keep ownership, which is
        // why cleanup must unregister before it destroys.
        ServiceRegistry::registerExternal<MetadataDefinitionsStore>(m_definitions.get());
        ServiceRegistry::registerExternal<FoldersStore>(m_folders.get());
    }

    void cleanup()
    {
        // Lookups are cut off first, so that nothing can fetch a store from the registry once it
        // has been destroyed.
        ServiceRegistry::unregister<MetadataDefinitionsStore>();
        ServiceRegistry::unregister<FoldersStore>();
        m_folders.reset();
        m_definitions.reset();
        // Runs callbacks that are still queued while the records exist; after the bed is reset
        // they would have nothing to work on.
        Microtasks::drain();
        m_bed.reset();
    }

    // The late answer reaches the record the formula was given and is told to whoever holds another copy.
    void nameCheck_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("week");
        QTest::addColumn<bool>("renamed");
        QTest::addColumn<QString>("check");
        // This row and "renamed before the answer" send the same question, because the request
        // body holds no record id. The differing outcome comes from the rename alone.
        QTest::newRow("another file carries the name") << "#11:20"
                                                       << "7" << false << "Dubbele naam";
        QTest::newRow("only the record itself") << "#11:22"
                                                << "8" << false << "";
        QTest::newRow("renamed before the answer") << "#11:20"
                                                   << "7" << true << "";
        // Same question as for #11:22 in week 8, but with an empty id the file found cannot be the
        // record itself, so it counts as a duplicate.
        QTest::newRow("a new record") << ""
                                      << "8" << false << "Dubbele naam";
    }

    void nameCheck()
    {
        QFETCH(QString, id);
        QFETCH(QString, week);
        QFETCH(bool, renamed);
        QFETCH(QString, check);
        auto provider = std::make_shared<DrummFormulaProvider>();
        QStringList told;
        provider->addLateResultListener([&told](const DatabaseObject& changed, const QString& field) {
            told << changed.recordId() + QLatin1Char(' ') + field + QLatin1Char('=') + changed.getString(field);
        });
        // This variable is read again after the answer, so the provider must write its late result
        // into the very data it was given, not into a private duplicate.
        DatabaseObject copy = printItem(id, week);
        const auto result
            = provider->doCalculateFormulasAfterFieldChange(QStringLiteral("dp_ezdz"), copy, QStringLiteral("DNA"));
        QVERIFY(result);
        // The formula returns before the server has answered, so the check field is still empty at
        // this point.
        QCOMPARE(result->getString(QStringLiteral("dp_checkBestandsnaam")), QString());
        // The question went out with the old name. An answer about that name says nothing about
        // the new one and must be dropped without telling the listener.
        if (renamed)
            copy.setName(QStringLiteral("anders.pdf"));
        drainFinder();

        // The drain request goes to the finder as well, so the list holds more than the formula's
        // question; that one was sent first.
        const QList<JsonObjectV2> asked = requestBodiesTo(m_bed->fixture.server, kFindFile);
        // Whole bodies are compared as text, so the key order matters too. Week 7 fills both
        // places: the name starts with wk7_ and week is '7'.
        QCOMPARE(asked.first().toString(),
            json("{'customer':'#3:1','name':'wk%1_4/0_Poster_A1_EZ_0000001.pdf','year':'2026','week':'%1'}").arg(week));
        QCOMPARE(copy.getString(QStringLiteral("dp_checkBestandsnaam")), check);
        // One entry is expected per finding. For a new record the id is empty, so the text starts
        // with the blank: " dp_checkBestandsnaam=Dubbele naam".
        QCOMPARE(told,
            check.isEmpty() ? QStringList() : QStringList { id + QStringLiteral(" dp_checkBestandsnaam=") + check });
        QVERIFY(m_bed->fixture.fatalErrors.isEmpty());
    }

    void validation_data()
    {
        QTest::addColumn<QString>("given");
        QTest::addColumn<bool>("asked");
        // "none": the validation completes with nothing.
        QTest::addColumn<QString>("expected");
        QTest::newRow("matched and complete")
            << json("{'name':'poster.pdf','year':'2026','week':'7','fileGroup':'media'}") << true
            << json("{'fileMatched':true,'fileValidated':true,'validated':true,'validationReport':{'objects':[]}}");
        // The report is held here as text containing JSON, not as an object, and still counts as
        // unchanged. With fileMatched false, no validated flag is added either.
        QTest::newRow("answer equals the record")
            << json("{'name':'x.pdf','year':'2026','week':'7','fileMatched':false,'fileValidated':true,"
                    "'validationReport':'{\\'objects\\':[]}'}")
            << true << "none";
        // The three other fields already have the values the first row ends with, so validated is
        // the one change left to report.
        QTest::newRow("only the validated flag changes") << json(
            "{'name':'poster.pdf','year':'2026','week':'7','fileMatched':true,'fileValidated':true,"
            "'validationReport':{'objects':[]}}") << true << json("{'validated':true}");
        QTest::newRow("a finding") << json("{'name':'poster.pdf','year':'2026'}") << true
                                   << json("{'fileMatched':true,'fileValidated':null,'validated':null}");
        // The file group alone stops this record: the same file name does lead to a request in the
        // rows above.
        QTest::newRow("branch profiles are not validated")
            << json("{'name':'poster.pdf','fileGroup':'DNA'}") << false << "none";
    }

    void validation()
    {
        QFETCH(QString, given);
        QFETCH(bool, asked);
        QFETCH(QString, expected);
        DrummValidationProvider provider;
        DatabaseObject input = record(given);
        const QFuture<std::optional<DatabaseObject>> done = provider.doValidate(input);
        QVERIFY(settle(done));
        const QList<JsonObjectV2> bodies = requestBodiesTo(m_bed->fixture.server, kValidate);
        QCOMPARE(bodies.size(), asked ? 1 : 0);
        if (asked) {
            // The given records carry no customer, so this value has to come from the surroundings
            // of the provider.
            QCOMPARE(bodies.first().getString(QStringLiteral("customer")), QStringLiteral("#3:1"));
            // The type is checked as well, because a missing value could also read as false
            // through toBool.
            const JsonValue verbose = bodies.first()[QStringLiteral("_verbose")];
            QVERIFY(verbose.isBool() && !verbose.toBool());
            QCOMPARE(bodies.first().getJsonObject(QStringLiteral("object")).getString(QStringLiteral("name")),
                input.getString(QStringLiteral("name")));
        }
        if (expected == QLatin1String("none")) {
            QVERIFY(!done.result());
            return;
        }
        QVERIFY(done.result());
        QCOMPARE(mismatches(*done.result(), expected), QString());
        // The changes must be in the caller's record too. It still holds fields such as name that
        // expected does not list, so the comparison covers the listed fields only.
        QCOMPARE(mismatches(input, expected), QString());
    }

    // A record without a JSON form cannot be sent: the caller gets the error and a record holding only "active".
    void validationThatCannotBeSent()
    {
        DrummValidationProvider provider;
        DatabaseObject input = record(json("{'name':'poster.pdf'}"));
        input.put(QStringLiteral("callback"), JsonValue::custom(QVariant(1)));
        const QFuture<std::optional<DatabaseObject>> done = provider.doValidate(input);
        // A failed future counts as settled; the stored exception does not surface until result()
        // is called.
        QVERIFY(settle(done));
        try {
            (void)done.result();
            QFAIL("the validation did not fail");
        } catch (const ValidationFailure& error) {
            QCOMPARE(error.record().keys(), QStringList { QStringLiteral("active") });
            QCOMPARE(error.record().getInteger(QStringLiteral("active")), 1);
        }
        // A failure to send is no verdict, so the record must not gain a validated field.
        QVERIFY(!input.containsKey(QStringLiteral("validated")));
        QCOMPARE(requestsTo(m_bed->fixture.server, kValidate), 0);
    }

    void completion_data()
    {
        QTest::addColumn<bool>("torvin");
        QTest::addColumn<QString>("rootFolder");
        QTest::addColumn<QString>("given");
        // "none": absent.
        QTest::addColumn<QString>("expected");
        // The ids follow the order in completion(): 50 active, 51 name, 52 dna_x, 53 n_plaats, 54
        // regio, 55 media_y, 56 au_z, 57 approved, 58 _fileType, 59 validated.
        const QString dna = json("['#12:50','#12:51','#12:52','#12:53','#12:54']");
        QTest::newRow("Drumm branch profile") << false << "DNA" << json("{'@class':'File','regio':'n'}")
                                              << json("{'fileGroup':'dna','metadataDefinitions':") + dna + "}";
        // Existing entries keep their place, even #12:99, which has no cached definition. #12:52
        // is not added twice, and the lower-case root folder works like "DNA".
        QTest::newRow("Drumm keeps what it has first")
            << false << "dna" << json("{'@class':'File','regio':'n','metadataDefinitions':['#12:99','#12:52']}")
            << json("{'metadataDefinitions':['#12:99','#12:52','#12:50','#12:51','#12:53','#12:54']}");
        QTest::newRow("Drumm upper-case file group stays")
            << false << "DNA" << json("{'@class':'File','regio':'n','fileGroup':'DNA'}")
            << json("{'fileGroup':'DNA','metadataDefinitions':") + dna + "}";
        QTest::newRow("Drumm nothing to add")
            << false << "DNA" << json("{'regio':'n','fileGroup':'dna','metadataDefinitions':") + dna + "}"
            << "none";
        // Without regio 'n' the field n_plaats (#12:53) drops out, while the other four stay.
        QTest::newRow("Drumm without a region takes no system field")
            << false << "DNA" << json("{'@class':'File'}")
            << json("{'metadataDefinitions':['#12:50','#12:51','#12:52','#12:54']}");
        // The store keeps its definitions in name order.
        QTest::newRow("Drumm media") << false << "Media" << json("{'@class':'File','regio':'n'}")
                                     << json("{'metadataDefinitions':['#12:50','#12:51','#12:57','#12:56','#12:55',"
                                             "'#12:59'],'fileGroup':null}");
        // #10:51 is the folder _sjablonen below DNA. Drumm leaves such a file alone; the Torvin
        // row with the same folder is completed all the same.
        QTest::newRow("Drumm file in a system folder")
            << false << "DNA" << json("{'@class':'File','folder':'#10:51','regio':'n','fileGroup':'x'}") << "none";
        QTest::newRow("Drumm under another root folder") << false << "Beeldbank" << json("{'regio':'n'}") << "none";
        QTest::newRow("Torvin upper-case file group")
            << true << "DNA" << json("{'@class':'File','folder':'#10:51','regio':'n','fileGroup':'DNA'}")
            << json("{'fileGroup':'dna','metadataDefinitions':") + dna + "}";
        QTest::newRow("Torvin media") << true << "Media" << json("{'regio':'n'}") << "none";
    }

    void completion()
    {
        QFETCH(bool, torvin);
        QFETCH(QString, rootFolder);
        QFETCH(QString, given);
        QFETCH(QString, expected);
        // The names are cached out of alphabetical order on purpose of the media row: approved,
        // au_z, media_y come back as 57, 56, 55.
        int n = 50;
        for (const char* name :
            { "active", "name", "dna_x", "n_plaats", "regio", "media_y", "au_z", "approved", "_fileType", "validated" })
            cache(json("{'@rid':'#12:%1','@class':'MetadataDefinition','@version':1,'name':'%2'}")
                      .arg(n++)
                      .arg(QLatin1String(name)));
        cache(json("{'@rid':'#10:50','@class':'Folder','@version':1,'name':'DNA','folder':''}"));
        cache(json("{'@rid':'#10:51','@class':'Folder','@version':1,'name':'_sjablonen','folder':'#10:50'}"));

        DrummMetadataProvider drumm;
        TorvinMetadataProvider torvinProvider;
        // The two provider types are siblings, so one operand is cast to the base to give the
        // conditional a common type.
        MetadataProvider& provider = torvin ? static_cast<MetadataProvider&>(torvinProvider) : drumm;
        DatabaseObject input = record(given);
        const std::optional<DatabaseObject> result = provider.appendMetadataDefinitions(input, rootFolder);
        if (expected == QLatin1String("none")) {
            QVERIFY(!result);
            // "Nothing to add" also means that the caller's record was not touched along the way.
            QCOMPARE(input.toString(), record(given).toString());
            return;
        }
        QVERIFY(result);
        QCOMPARE(mismatches(*result, expected), QString());
    }
};

// The application object created here is needed for the event processing that delivers replies.
// The moc file is included because the Q_OBJECT class lives in this source file.
QTEST_MAIN(TestDrummServerRules)
#include "tst_drumm_server_rules.moc"
