/*
 * Checks how the definitions store fills itself from the server, keeps its index by name, answers
 * lookups by type and class, and works out which fields to exclude. Most tests put records into
 * the shared record store through its actions, and the definitions store built on top of it must
 * pick them up. Actions are asynchronous, so each is settled before anything is read, and change
 * notifications are counted only after the clock is flushed. Every test gets a new bed and store,
 * and the store must go before the bed whose records it points to.
 */
#include "core/factories/zv_widget_factory.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "core/metadata/metadata_contract.h"

#include "store_test_support.h"

#include <QTest>
#include <QWidget>

namespace {

const QString kDefinitionIds = QStringLiteral("zv.metadata.definition.persister.get.metadatadefinition.ids");

// A null name or input type leaves the key out of the record, while an empty but non-null text
// would be set. Passing QString() is thus how a test makes a definition without a name or type.
DatabaseObject definition(
    const QString& id, const QString& name, const QString& inputType, int active = 1, qint64 version = 1)
{
    DatabaseObject record = DatabaseObject::forKlass(QStringLiteral("MetadataDefinition"));
    record.setRecordId(id);
    record.setVersion(version);
    if (!name.isNull())
        record.setName(name);
    if (!inputType.isNull())
        record.setInputType(inputType);
    record.setActive(active);
    return record;
}

// A viewer that takes part in the viewer contract and declines the list view.
class FormOnlyViewer : public QWidget, public IMetadataViewerComponent
{
public:
    [[nodiscard]] const MetadataViewerParameters& viewerParameters() const override { return m_parameters; }
    // Accepting form alone lets one component be included for the form view and excluded for the
    // list view.
    [[nodiscard]] bool hasComponentForViewType(ViewType type) const override { return type == ViewType::form; }

private:
    MetadataViewerParameters m_parameters;
};

// At file level because a Qt message handler is a plain function and cannot carry state of its
// own.
QStringList g_messages;

// Messages are kept and not passed on, so nothing is printed while this handler is installed.
void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    g_messages << message;
}

} // namespace

class TstMetadataDefinitionsStore : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<StoreTestBed> m_bed;
    std::unique_ptr<MetadataDefinitionsStore> m_store;

    // Waits until the action is done, so the next line of a test can query the store at once.
    void store(const DatabaseObject& record) { QVERIFY(settle(m_bed->records.actions.store.call(record))); }
    void remove(const DatabaseObject& record) { QVERIFY(settle(m_bed->records.actions.remove.call(record))); }

private slots:
    void init()
    {
        m_bed = std::make_unique<StoreTestBed>();
        QVERIFY(m_bed->loaded);
        m_store = std::make_unique<MetadataDefinitionsStore>(&m_bed->records);
    }
    void cleanup()
    {
        // The order matters: the store goes first because it points into the bed's records, then
        // the queued microtasks run while the bed still exists, and only then is the bed
        // destroyed.
        m_store.reset();
        Microtasks::drain();
        m_bed.reset();
    }

    void fetchLoadsTheCustomersDefinitions()
    {
        Watcher watcher(m_store.get());
        // Has to come before the fetch. QtTest also fails the test if this exact message never
        // appears, so it checks the count of 3 as well.
        QTest::ignoreMessage(QtInfoMsg, "3 MetadataDefinitionPersister CALLS READY");
        QVERIFY(settle(m_store->actions.fetch.call()));
        QCOMPARE(requestBodiesTo(m_bed->fixture.server, kDefinitionIds).first().getString(QStringLiteral("customer")),
            QStringLiteral("#3:1"));
        QStringList names;
        for (const DatabaseObject& record : m_store->fetchAll())
            names << record.name();
        // The order is part of the check: fetchAll does not sort by name here, or "approved" would
        // come first.
        QCOMPARE(
            names, (QStringList { QStringLiteral("title"), QStringLiteral("approved"), QStringLiteral("legacy") }));
        QCOMPARE(m_store->fetchByName(QStringLiteral("title"))->recordId(), QStringLiteral("#12:2"));
        // Notifications wait for the clock. Three definitions arrived, yet the watcher must have
        // been told once.
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 1);

        // A store made for another customer asks for that customer's definitions.
        RecordStore privateCache;
        // It gets a record store of its own, so the first customer's three definitions cannot show
        // up among its names.
        MetadataDefinitionsStore other(&privateCache, QStringLiteral("#3:2"));
        QVERIFY(settle(other.actions.fetch.call()));
        // The last request is taken because the same server has already logged the first
        // customer's.
        QCOMPARE(requestBodiesTo(m_bed->fixture.server, kDefinitionIds).last().getString(QStringLiteral("customer")),
            QStringLiteral("#3:2"));
        QCOMPARE(other.fetchAllNames(), QStringList { QStringLiteral("author") });
    }

    void nameIndex()
    {
        store(definition(QStringLiteral("#12:5"), QStringLiteral("colour"), QStringLiteral("TextInput")));
        // Renamed by a push: found under the new name only.
        store(definition(QStringLiteral("#12:5"), QStringLiteral("color"), QStringLiteral("TextInput"), 1, 2));
        QVERIFY(!m_store->fetchByName(QStringLiteral("colour")));
        QCOMPARE(m_store->fetchByName(QStringLiteral("color"))->recordId(), QStringLiteral("#12:5"));

        // Two of one name: the last stored wins; removing either drops the name.
        store(definition(QStringLiteral("#12:6"), QStringLiteral("color"), QStringLiteral("TextInput")));
        // Order of storing decides, not the version: #12:6 has version 1 and still replaces #12:5
        // at version 2.
        QCOMPARE(m_store->fetchByName(QStringLiteral("color"))->recordId(), QStringLiteral("#12:6"));
        remove(definition(QStringLiteral("#12:5"), QStringLiteral("color"), QStringLiteral("TextInput")));
        QVERIFY(!m_store->fetchByName(QStringLiteral("color")));
        // A name that is not found counts as not active.
        QVERIFY(!m_store->isActive(QStringLiteral("color")));

        // No name: indexed and listed as "--".
        store(definition(QStringLiteral("#12:7"), QString(), QStringLiteral("TextInput"), 0));
        QCOMPARE(m_store->fetchByName(QStringLiteral("--"))->recordId(), QStringLiteral("#12:7"));
        // False because the record was stored with active 0; the line before shows that the name
        // itself is found.
        QVERIFY(!m_store->isActive(QStringLiteral("--")));
        QVERIFY(m_store->fetchAllNames().contains(QStringLiteral("--")));

        // Cleared as a whole, the index still names the record, but nothing is found.
        QVERIFY(settle(m_bed->records.actions.clear.call()));
        QVERIFY(!m_store->fetchByName(QStringLiteral("--")));
    }

    void lookups()
    {
        // Stored out of alphabetical order, so that a lookup which does not sort gives itself
        // away.
        store(definition(QStringLiteral("#12:5"), QStringLiteral("b-step"), QStringLiteral("CardStep")));
        store(definition(QStringLiteral("#12:6"), QStringLiteral("a-text"), QStringLiteral("TextInput")));
        store(definition(QStringLiteral("#12:7"), QStringLiteral("c-off"), QStringLiteral("TextInput"), 0));
        store(definition(QStringLiteral("#12:8"), QStringLiteral("d-plain"), QString()));
        store(definition(QStringLiteral("#12:9"), QStringLiteral("e-odd"), QStringLiteral("NoSuchType")));

        auto names = [](const QList<DatabaseObject>& records) {
            QStringList list;
            for (const DatabaseObject& record : records)
                list << record.name();
            return list;
        };
        // Inactive definitions are included: "c-off" is listed although its active is 0.
        QCOMPARE(names(m_store->fetchAllByInputType(QStringLiteral("TextInput"))),
            (QStringList { QStringLiteral("a-text"), QStringLiteral("c-off") }));
        // Exact: no input type matches only the empty text.
        QCOMPARE(names(m_store->fetchAllByInputType(QString())), QStringList { QStringLiteral("d-plain") });
        QVERIFY(m_store->fetchAllByInputType(QStringLiteral("textinput")).isEmpty());
        // Card takes both CardStep and TextInput, File only TextInput. The definition without a
        // type and the one with an unknown type appear for neither.
        QCOMPARE(names(m_store->fetchAllForClass(QStringLiteral("Card"))),
            (QStringList { QStringLiteral("a-text"), QStringLiteral("b-step"), QStringLiteral("c-off") }));
        QCOMPARE(names(m_store->fetchAllForClass(QStringLiteral("File"))),
            (QStringList { QStringLiteral("a-text"), QStringLiteral("c-off") }));
        // Of the four ids, #12:7 is dropped as inactive and #12:99 as unknown. The other two are
        // sorted by name and not by their place in the request, so #12:6 "a-text" comes before
        // #12:5 "b-step".
        QCOMPARE(m_store->fetchNamesFromIds({ QStringLiteral("#12:7"), QStringLiteral("#12:6"),
                     QStringLiteral("#12:99"), QStringLiteral("#12:5") }),
            (QStringList { QStringLiteral("a-text"), QStringLiteral("b-step") }));
    }

    void excludedFields()
    {
        store(definition(QStringLiteral("#12:5"), QStringLiteral("title"), QStringLiteral("TextInput")));
        store(definition(QStringLiteral("#12:6"), QStringLiteral("off"), QStringLiteral("TextInput"), 0));
        store(definition(QStringLiteral("#12:7"), QStringLiteral("author"), QStringLiteral("UserLink")));
        // A type whose components are not built.
        store(definition(QStringLiteral("#12:8"), QStringLiteral("agenda"), QStringLiteral("CronSchedule")));

        const QString textViewer = QStringLiteral("zv-metadata-viewer-text-input");
        const QString textEditor = QStringLiteral("zv-metadata-editor-text-input");
        const QString userViewer = QStringLiteral("zv-metadata-viewer-user-link");
        // The program's own text components give way to the ones of this test.
        for (const QString& tag : { textViewer, textEditor, userViewer })
            ZVWidgetFactory::unregisterCreator(tag);
        ZVWidgetFactory::registerCreator(textViewer, [](const auto&, const auto&) { return new FormOnlyViewer; });
        ZVWidgetFactory::registerCreator(userViewer, [](const auto&, const auto&) { return new FormOnlyViewer; });
        // Registered, but the component does not take part in the editor contract.
        ZVWidgetFactory::registerCreator(textEditor, [](const auto&, const auto&) { return new QWidget; });

        // Inactive ones first, then each excluded input type's definitions, active or not; sorted. A type without
        // components is simply excluded: nothing is reported for it.
        g_messages.clear();
        // Installed around the two calls only and put back before the first comparison, so a
        // failing check is still printed and cannot return with the handler left in place.
        const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
        const QStringList viewerFields = m_store->fetchExcludedViewerFieldsForViewType();
        const QStringList editorFields = m_store->fetchExcludedEditorFieldsForViewType();
        qInstallMessageHandler(previous);
        QCOMPARE(g_messages.filter(QStringLiteral("No component")), QStringList());
        // "agenda" has no component and "off" is inactive. The viewers for TextInput and UserLink
        // accept the form view, so "title" and "author" stay out of the list.
        QCOMPARE(viewerFields, (QStringList { QStringLiteral("agenda"), QStringLiteral("off") }));
        // "off" stands here twice, once as an inactive definition and once because TextInput as a
        // whole is excluded; duplicates are kept.
        QCOMPARE(editorFields,
            (QStringList { QStringLiteral("agenda"), QStringLiteral("author"), QStringLiteral("off"),
                QStringLiteral("off"), QStringLiteral("title") }));
        // The same viewers decline the list view, so TextInput and UserLink are now excluded too,
        // and "off" is doubled again.
        QCOMPARE(m_store->fetchExcludedViewerFieldsForViewType(ViewType::list),
            (QStringList { QStringLiteral("agenda"), QStringLiteral("author"), QStringLiteral("off"),
                QStringLiteral("off"), QStringLiteral("title") }));
        for (const QString& tag : { textViewer, textEditor, userViewer })
            ZVWidgetFactory::unregisterCreator(tag);
    }

    void clearRemovesEveryDefinition()
    {
        QVERIFY(settle(m_store->actions.fetch.call()));
        Watcher watcher(m_store.get());
        // Clears through the definitions store's own action, where nameIndex clears the record
        // store beneath it.
        QVERIFY(settle(m_store->actions.clear.call()));
        QTRY_VERIFY(m_store->fetchAll().isEmpty());
        QVERIFY(!m_store->fetchByName(QStringLiteral("title")));
        m_bed->clock.flush();
        // At least one notification is required; how many the removals are gathered into is left
        // open.
        QVERIFY(watcher.count >= 1);
    }
};

QTEST_MAIN(TstMetadataDefinitionsStore)
#include "tst_metadata_definitions_store.moc"
