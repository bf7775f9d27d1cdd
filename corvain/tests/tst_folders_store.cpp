/*
 * Tests the folder store without widgets, over a test bed that supplies the server, the record
 * cache and a clock. Records enter through a fetch from the server or are stored straight into the
 * record cache, and the folder store is then asked what it made of them. Notifications are counted
 * after the clock is flushed, so a test has to flush before it reads a watcher's count.
 */
#include "core/flux/folders_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"

#include "store_test_support.h"

#include <QTest>

namespace {

const QString kFolderIds = QStringLiteral("zv.folder.persister.get.folder.ids");
const QString kFolderStack = QStringLiteral("zv.folder.persister.get.folder.stack");

// The name equals the id, so lists of names in the tests can be read as ids. The extra text is
// pasted in before the closing brace and must therefore start with a comma. An empty parent is
// written as an empty string, not as null.
DatabaseObject folder(const QString& id, const QString& parent, const QString& extra = {})
{
    return DatabaseObject::fromJsonString(QStringLiteral("{\"@rid\":\"") + id
        + QStringLiteral("\",\"@class\":\"Folder\",\"@version\":1,\"name\":\"") + id
        + QStringLiteral("\",\"folder\":\"") + parent + QStringLiteral("\"") + extra + QStringLiteral("}"));
}

} // namespace

class TstFoldersStore : public QObject
{
    Q_OBJECT

private:
    // Owns the record store that the two stores below point to, so it is made first and released
    // last.
    std::unique_ptr<StoreTestBed> m_bed;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;
    std::unique_ptr<FoldersStore> m_folders;

    // A failing QVERIFY returns from this helper only; the test is marked as failed but carries on
    // with its next line.
    void store(const DatabaseObject& record) { QVERIFY(settle(m_bed->records.actions.store.call(record))); }

private slots:
    void init()
    {
        m_bed = std::make_unique<StoreTestBed>();
        QVERIFY(m_bed->loaded);
        m_definitions = std::make_unique<MetadataDefinitionsStore>(&m_bed->records);
        ServiceRegistry::registerExternal<MetadataDefinitionsStore>(m_definitions.get());
        m_folders = std::make_unique<FoldersStore>(&m_bed->records);
    }
    void cleanup()
    {
        // The definitions store leaves the registry before it is destroyed. Work still queued is
        // then drained after both stores are gone but while the bed they ran on exists.
        ServiceRegistry::unregister<MetadataDefinitionsStore>();
        m_folders.reset();
        m_definitions.reset();
        Microtasks::drain();
        m_bed.reset();
    }

    void rootFetchStoresWithTheRecordStoresTrigger()
    {
        Watcher cache(&m_bed->records);
        Watcher watcher(m_folders.get());
        QVERIFY(settle(m_folders->actions.fetch.call(DatabaseObject())));
        const QList<JsonObjectV2> sent = requestBodiesTo(m_bed->fixture.server, kFolderIds);
        QCOMPARE(sent.size(), 1);
        // A null folder in the request is how the root folders are asked for.
        QVERIFY(sent.first()[QStringLiteral("folder")].isNull());
        QStringList roots;
        for (const DatabaseObject& root : m_folders->fetchAll())
            roots << root.name();
        // Shop is listed here although it is inactive; the check for availability further down is
        // what leaves it out.
        QCOMPARE(roots, (QStringList { QStringLiteral("Beeldbank"), QStringLiteral("Shop") }));
        m_bed->clock.flush();
        // Stored through fetch, not silently: the record cache told its own watchers.
        QVERIFY(cache.count >= 1);
        QVERIFY(watcher.count >= 1);

        // A child fetch goes silently.
        const int cacheBefore = cache.count;
        // The same action with a real parent asks for that folder's children, and this time the
        // record cache must not notify its watchers.
        QVERIFY(settle(m_folders->actions.fetch.call(*m_folders->fetch(QStringLiteral("#10:1")))));
        QCOMPARE(requestBodiesTo(m_bed->fixture.server, kFolderIds).last().getString(QStringLiteral("folder")),
            QStringLiteral("#10:1"));
        m_bed->clock.flush();
        QCOMPARE(cache.count, cacheBefore);
        // Silent does not mean skipped: the child can be found by name under its parent right
        // after the fetch.
        QVERIFY(m_folders->fetchByName(*m_folders->fetch(QStringLiteral("#10:1")), QStringLiteral("Campagnes")));
        QVERIFY(m_folders->isRootFolderAvailable(QStringLiteral("Beeldbank")));
        // Inactive root folders are not offered.
        QVERIFY(!m_folders->isRootFolderAvailable(QStringLiteral("Shop")));
        // Here the name is simply not among the roots, unlike Shop, which is there but inactive.
        QVERIFY(!m_folders->isRootFolderAvailable(QStringLiteral("DNA")));
    }

    void watchersLimitNotifications()
    {
        Watcher watcher(m_folders.get());
        store(folder(QStringLiteral("#10:7"), QStringLiteral("#10:5")));
        m_bed->clock.flush();
        // While nobody has named a folder to watch, a change under any parent counts.
        QCOMPARE(watcher.count, 1);
        // From now on the parent of the stored folder decides: #10:8 under #10:5 stays quiet and
        // leaves the count at 1, while #10:9 under #10:6 raises it to 2.
        m_folders->watch(this, folder(QStringLiteral("#10:6"), QString()));
        store(folder(QStringLiteral("#10:8"), QStringLiteral("#10:5")));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 1);
        store(folder(QStringLiteral("#10:9"), QStringLiteral("#10:6")));
        m_bed->clock.flush();
        QCOMPARE(watcher.count, 2);
        m_folders->unwatch(this);
        // With the last watch gone the limit is lifted, so #10:5 counts as watched again though
        // nobody named it.
        QVERIFY(m_folders->isWatched(QStringLiteral("#10:5")));
    }

    void approvalSubtrees()
    {
        // The approval definition and a plain one are cached.
        QVERIFY(settle(m_bed->records.actions.fetch.call(QStringLiteral("#12:1"))));
        QVERIFY(settle(m_bed->records.actions.fetch.call(QStringLiteral("#12:2"))));
        // The descendants are stored before their root, so the approved root finds a chain of
        // #20:2 and #20:3 already cached and has to lock all of it.
        store(folder(QStringLiteral("#20:2"), QStringLiteral("#20:1")));
        store(folder(QStringLiteral("#20:3"), QStringLiteral("#20:2")));
        // Left open at the end so that true or false can be added. The plain definition comes
        // first in the list, so the store cannot settle for looking at the first entry.
        const QString approved = QStringLiteral(",\"metadataDefinitions\":[\"#12:2\",\"#12:1\"],\"approved\":");
        store(folder(QStringLiteral("#20:1"), QString(), approved + QStringLiteral("true")));
        QVERIFY(m_folders->isLockedByApprovalRoot(QStringLiteral("#20:1")));
        // A folder inside the subtree is locked but is not itself the root of the approval.
        QVERIFY(!m_folders->isLockedByApprovalRoot(QStringLiteral("#20:2")));
        // The objects passed in have an empty parent, so the answer has to come from the id and
        // what the store already knows, not from the argument's place in the tree.
        for (const char* id : { "#20:1", "#20:2", "#20:3" })
            QVERIFY2(m_folders->isLockedByApproval(folder(QString::fromLatin1(id), QString())), id);

        // A new child of the root joins; a grandchild stored later under it does not.
        store(folder(QStringLiteral("#20:4"), QStringLiteral("#20:1")));
        store(folder(QStringLiteral("#20:5"), QStringLiteral("#20:4")));
        QVERIFY(m_folders->isLockedByApproval(folder(QStringLiteral("#20:4"), QString())));
        QVERIFY(!m_folders->isLockedByApproval(folder(QStringLiteral("#20:5"), QString())));

        // folder() always writes version 1; version 2 makes this a later state of the same record.
        DatabaseObject unapproved = folder(QStringLiteral("#20:1"), QString(), approved + QStringLiteral("false"));
        unapproved.setVersion(2);
        store(unapproved);
        QVERIFY(!m_folders->isLockedByApprovalRoot(QStringLiteral("#20:1")));
        // Withdrawing the approval at the root also releases the folders below it.
        QVERIFY(!m_folders->isLockedByApproval(folder(QStringLiteral("#20:2"), QString())));
    }

    void ancestorNamesStopAtTheFirstUncachedFolder()
    {
        store(folder(QStringLiteral("#20:2"), QStringLiteral("#20:1")));
        store(folder(QStringLiteral("#20:3"), QStringLiteral("#20:2")));
        // The walk goes from #20:3 up to #20:2 and ends there, because #20:1 was never stored. The
        // result runs from the top down and includes the starting folder.
        QCOMPARE(m_folders->fetchParentNames(QStringLiteral("#20:3")),
            (QStringList { QStringLiteral("#20:2"), QStringLiteral("#20:3") }));
        QVERIFY(m_folders->fetchParentNames(QStringLiteral("#20:9")).isEmpty());
    }

    void rootAsksTheFolderStack()
    {
        for (const char* id : { "#10:1", "#10:2", "#10:3" })
            QVERIFY(settle(m_bed->records.actions.fetch.call(QString::fromLatin1(id))));
        // Taken after the three fetches above, so the later comparison counts only what fetchRoot
        // itself loads.
        const int before = requestsTo(m_bed->fixture.server, QStringLiteral("zv.generic.persister.get.object.by.id"));
        QFuture<std::optional<DatabaseObject>> root = m_folders->fetchRoot(QStringLiteral("#10:3"));
        QVERIFY(settle(root));
        QCOMPARE(root.result()->recordId(), QStringLiteral("#10:1"));
        QCOMPARE(requestsTo(m_bed->fixture.server, kFolderStack), 1);
        QCOMPARE(requestBodiesTo(m_bed->fixture.server, kFolderStack).first().getString(QStringLiteral("folder")),
            QStringLiteral("#10:3"));
        // Every folder of the stack is loaded again, cached or not.
        QVERIFY(
            requestsTo(m_bed->fixture.server, QStringLiteral("zv.generic.persister.get.object.by.id")) >= before + 2);

        // A successful reply with an empty stack: there is no root to give, which must surface as
        // an error and not as an empty result.
        m_bed->fixture.server.setFixedReply(kFolderStack, "{\"status\":\"ok\",\"result\":{\"objects\":[]}}");
        QFuture<std::optional<DatabaseObject>> none = m_folders->fetchRoot(QStringLiteral("#10:3"));
        // settle only tells that the future has finished, failed or not; the stored exception is
        // thrown by waitForFinished on the next line.
        QVERIFY(settle(none));
        QVERIFY_THROWS_EXCEPTION(std::exception, none.waitForFinished());
        QTRY_COMPARE(m_bed->fixture.fatalErrors.size(), 1);
    }
};

// No widgets are made here, so a core application without a GUI is enough.
QTEST_GUILESS_MAIN(TstFoldersStore)
#include "tst_folders_store.moc"
