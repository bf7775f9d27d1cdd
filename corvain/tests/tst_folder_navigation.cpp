/*
 * Puts the folder widgets on top of live client stores and checks what they show and what they ask
 * the server. Setup logs in, builds a record store and a folder store over it, and loads a few
 * records, so that widgets can be built from cached folders without waiting. Tests then change the
 * language, the server's replies or its database directly, and wait for the widget to catch up.
 * Where a test expects that nothing happens, it first waits for some sign that the server has been
 * heard from, since an early look would pass without proving anything.
 */
#include "core/flux/folders_store.h"
#include "core/flux/record_store.h"
#include "core/intl/intl_helper.h"
#include "demo_login.h"
#include "server_round_trip.h"
#include "store_fixture.h"
#include "widgets/fabs/zv_folder_fab.h"
#include "widgets/zv_folder_child_items_indicator.h"
#include "widgets/zv_folder_path.h"
#include "widgets/zv_resource_lock_icon.h"

#include "pkg_icons/widgets/zv_icon.h"
#include "pkg_locale/model/zv_locale_model.h"
#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QLabel>

#include <QTest>

#include <algorithm>
#include <cmath>

namespace {

// Torvin's picture library: Beeldbank #30:0 / Campagnes #30:1 / Voorjaar #30:2.
const QString campaigns = QStringLiteral("#30:1");
const QString spring = QStringLiteral("#30:2");

} // namespace

// Breadcrumb, parent button, sub-folder count and lock icon against the loopback server as torvin.
class TstFolderNavigation : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;
    // The folder store holds a raw pointer to this one, so this one has to be built first and
    // destroyed last.
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<FoldersStore> m_folders;
    // The locale model gets the address of this member, which outlives the model that init makes
    // for each test.
    IntlHelper m_intl;
    // Borrowed: the service registry takes ownership of the model, and init sets this pointer
    // again before each test.
    ZVLocaleModel* m_locale = nullptr;

    // Counts what the server has received since the fixture was made, so a test that looks for new
    // requests takes the number before and after.
    int requestsTo(const QString& address) const { return int(m_fixture->requestsTo(address).size()); }

    // Reads the cache without asking the server. A record that was not fetched before comes back
    // as an empty object, so the id has to be among those that init loads.
    DatabaseObject folder(const QString& rid) { return m_records->fetch(rid).value_or(DatabaseObject()); }

    // Creates the folder in the server's own database, past the client stores, so a widget can
    // learn of it only from the server. The new record is not in the client's cache until a test
    // fetches it.
    QString newFolder(const QString& parent)
    {
        JsonObjectV2 record;
        record.put(QStringLiteral("name"), QStringLiteral("Zomer"));
        record.put(QStringLiteral("folder"), parent);
        record.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        record.put(QStringLiteral("active"), 1);
        return m_fixture->server.records().create(QStringLiteral("Folder"), record).getString(QStringLiteral("@rid"));
    }

    // The contrast ratio of two opaque colours, from 1 (the same) to 21 (black on white).
    static double contrast(const QColor& a, const QColor& b)
    {
        // Relative luminance as WCAG defines it: each channel is made linear first, then weighted.
        // White gives 1 and black 0. Alpha plays no part, which is why callers must pass opaque
        // colours.
        const auto luminance = [](const QColor& c) {
            const auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
            return 0.2126 * linear(c.redF()) + 0.7152 * linear(c.greenF()) + 0.0722 * linear(c.blueF());
        };
        const double la = luminance(a);
        const double lb = luminance(b);
        // Taking the larger value on top makes the order of the arguments irrelevant, and the 0.05
        // keeps black from dividing by zero: white on black is 1.05 / 0.05 = 21.
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

private slots:
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"));
        m_locale = ServiceRegistry::registerSingleton<ZVLocaleModel>(std::make_unique<ZVLocaleModel>(&m_intl));
        // The texts expected below are English unless a test switches the language itself.
        m_locale->setLocale(QStringLiteral("en_US"));
        m_records = std::make_unique<RecordStore>();
        // The registry gets a bare pointer while the unique_ptr keeps ownership, so cleanup has to
        // unregister the store before destroying it.
        ServiceRegistry::registerExternal<RecordStore>(m_records.get());
        m_records->doConnect();
        m_folders = std::make_unique<FoldersStore>(m_records.get());
        ServiceRegistry::registerExternal<FoldersStore>(m_folders.get());
        // An empty object as parent asks for the root folders.
        QVERIFY(settle(m_folders->actions.fetch.call(DatabaseObject())));
        // Loaded up front because folder() and the parent label read straight from the cache.
        for (const QString& rid : { campaigns, spring, QStringLiteral("#31:0") })
            QVERIFY(settle(m_records->actions.fetch.call(rid)));
    }

    void cleanup()
    {
        // Both stores leave the registry before they are destroyed, so no lookup can reach a dead
        // store. The folder store goes before the record store it points to, and the fixture with
        // its server goes after both.
        ServiceRegistry::unregister<FoldersStore>();
        ServiceRegistry::unregister<RecordStore>();
        m_folders.reset();
        m_records.reset();
        m_fixture.reset();
        ServiceRegistry::unregister<ZVLocaleModel>();
    }

    void pathLine_data()
    {
        QTest::addColumn<QString>("folderId");
        QTest::addColumn<bool>("skipRoot");
        QTest::addColumn<QString>("trailing");
        QTest::addColumn<QString>("line");
        QTest::newRow("from the root") << spring << false << ""
                                       << "/ root / Beeldbank / Campagnes / Voorjaar";
        QTest::newRow("without the root") << spring << true << ""
                                          << "/ Beeldbank / Campagnes / Voorjaar";
        // The path of Campagnes with a trailing name reads the same as the path of Voorjaar in the
        // first row, though Voorjaar is passed here as plain text and not as a folder.
        QTest::newRow("with the selected folder") << campaigns << false << "Voorjaar"
                                                  << "/ root / Beeldbank / Campagnes / Voorjaar";
        QTest::newRow("no folder") << "" << false << ""
                                   << "/ root";
    }

    void pathLine()
    {
        QFETCH(QString, folderId);
        QFETCH(bool, skipRoot);
        QFETCH(QString, trailing);
        QFETCH(QString, line);
        ZVFolderPath::Config config;
        config.skipRoot = skipRoot;
        // An empty column leaves the option unset, so the rows without a trailing name run with
        // the config's default.
        if (!trailing.isEmpty())
            config.trailingName = trailing;
        ZVFolderPath path(folderId.isEmpty() ? DatabaseObject() : folder(folderId), config);
        path.show();
        // Polls, because the final text may have to wait for the server's stack.
        QTRY_COMPARE(path.text(), line);
    }

    void clickedEntryGoesToTheHost()
    {
        QStringList clicked;
        ZVFolderPath::Config config;
        config.clickable = true;
        config.onFolderClick = [&clicked](const DatabaseObject& entry) { clicked << entry.name(); };
        ZVFolderPath path(folder(spring), config);
        path.show();
        // The entries are root, Beeldbank, Campagnes and Voorjaar, so index 2 below is Campagnes.
        // Waiting for all four also keeps at(2) within the list.
        QTRY_COMPARE(path.findChildren<QLabel*>(QStringLiteral("folderPathEntry")).size(), 4);
        QTest::mouseClick(path.findChildren<QLabel*>(QStringLiteral("folderPathEntry")).at(2), Qt::LeftButton);
        QCOMPARE(clicked, QStringList { QStringLiteral("Campagnes") });
    }

    void dutchLocaleFetchesThePathAgain()
    {
        ZVFolderPath path(folder(spring));
        path.show();
        QTRY_COMPARE(path.text(), QStringLiteral("/ root / Beeldbank / Campagnes / Voorjaar"));
        // Taken once the path is complete, so that a higher number later can come only from the
        // change of language.
        const int stacks = requestsTo(QStringLiteral("zv.folder.persister.get.folder.stack"));
        m_locale->setLocale(QStringLiteral("nl_NL"));
        QTRY_COMPARE(path.text(), QStringLiteral("/ basis / Beeldbank / Campagnes / Voorjaar"));
        // The translated root name alone could come from a local text; the extra request shows
        // that the stack itself was asked for again.
        QVERIFY(requestsTo(QStringLiteral("zv.folder.persister.get.folder.stack")) > stacks);
        m_locale->setLocale(QStringLiteral("en_US"));
    }

    void failedStackKeepsThePath()
    {
        ZVFolderPath path(folder(spring));
        path.show();
        QTRY_COMPARE(path.text(), QStringLiteral("/ root / Beeldbank / Campagnes / Voorjaar"));
        // From here on a request for the stack fails, while the path already shown came from a
        // good reply.
        m_fixture->server.setFixedReply(
            QStringLiteral("zv.folder.persister.get.folder.stack"), R"({"status":"error","result":"Database down"})");
        path.setFolder(folder(campaigns));
        // The reported error marks the moment the failure has been handled. Checking the text
        // earlier would prove nothing, since it has not changed yet.
        QTRY_COMPARE(m_fixture->fatalErrors, QStringList { QStringLiteral("Database down") });
        QCOMPARE(path.text(), QStringLiteral("/ root / Beeldbank / Campagnes / Voorjaar"));
    }

    // Until the server's stack comes, the path shows the way down that the folder cache holds; a gap in it shows
    // nothing rather than a path cut short.
    void cachedPathBeforeTheServerAnswers_data()
    {
        // An empty folderJson stands for the cached Voorjaar. The other row builds a folder whose
        // parent #30:78 was never loaded, which is the gap in the way up.
        QTest::addColumn<QString>("folderJson");
        QTest::addColumn<QString>("line");
        QTest::newRow("whole way cached") << QString() << "/ root / Beeldbank / Campagnes / Voorjaar";
        QTest::newRow("parent not cached") << R"({"@rid":"#30:77","@class":"Folder","name":"Los","folder":"#30:78"})"
                                           << "";
    }
    void cachedPathBeforeTheServerAnswers()
    {
        QFETCH(QString, folderJson);
        QFETCH(QString, line);
        // Must be on before the widget exists, or its first request could be answered and the text
        // would no longer come from the cache.
        m_fixture->server.setStallReplies(true);
        ZVFolderPath path(folderJson.isEmpty() ? folder(spring) : DatabaseObject::fromJsonString(folderJson));
        path.show();
        // Once the request is held at the server, the path has asked but cannot have its answer,
        // so the text compared next is the cached one.
        QTRY_VERIFY(
            m_fixture->server.stalledAddresses().contains(QStringLiteral("zv.folder.persister.get.folder.stack")));
        QCOMPARE(path.text(), line);
        // Stalling ends before the held replies go out, so that requests which follow from them
        // are answered as usual.
        m_fixture->server.setStallReplies(false);
        m_fixture->server.releaseStalledReplies();
    }

    void parentNavigator()
    {
        QList<QString> navigated;
        ZVParentFolderNavigator back(folder(spring), [&navigated](const DatabaseObject& current) {
            navigated << current.recordId();
        });
        // The label names the parent, while the callback below receives the folder the navigator
        // stands on: 'Campagnes' here, but the id of Voorjaar there.
        QCOMPARE(back.labelText(), QStringLiteral("Back to 'Campagnes'"));
        QTest::mouseClick(back.findChild<ZVIconButton*>(), Qt::LeftButton);
        QCOMPARE(navigated, QList<QString> { spring });
        // A parent that is not cached reads as the root; no folder shows nothing.
        back.setFolder(DatabaseObject::fromJsonString(
            QStringLiteral("{\"@rid\":\"#30:77\",\"@class\":\"Folder\",\"folder\":\"#30:78\"}")));
        QCOMPARE(back.labelText(), QStringLiteral("Back to 'root'"));
        back.setFolder(DatabaseObject());
        QVERIFY(!back.findChild<ZVIconButton*>());
    }

    void parentNavigatorFollowsTheLanguage()
    {
        ZVParentFolderNavigator back(folder(spring), {});
        back.show();
        // This pointer is used again after both changes of language, so the navigator has to give
        // the same button a new text; replacing the button would leave the pointer dangling.
        auto* button = back.findChild<ZVIconButton*>();
        QVERIFY(button);
        QCOMPARE(button->labelText(), QStringLiteral("BACK TO 'CAMPAGNES'"));
        m_locale->setLocale(QStringLiteral("nl_NL"));
        QTRY_COMPARE(button->labelText(), QStringLiteral("TERUG NAAR 'CAMPAGNES'"));
        m_locale->setLocale(QStringLiteral("en_US"));
        QTRY_COMPARE(button->labelText(), QStringLiteral("BACK TO 'CAMPAGNES'"));
    }

    void subFolderCountFollowsPushes()
    {
        // Sub-folders only: the folder's files do not count.
        const auto children = [this] {
            // Asks the server's database anew at each call, so the expected number grows along
            // with newFolder and no fixed count is needed.
            return qint64(m_fixture->server.records().children(QStringLiteral("Folder"), campaigns).size());
        };
        // Without files in the folder, the comparison below could not tell a count of sub-folders
        // from a count of everything.
        QVERIFY(!m_fixture->server.records().children(QStringLiteral("File"), campaigns).empty());
        ZVFolderChildItemsIndicator indicator(campaigns, [] {});
        indicator.show();
        QTRY_COMPARE(indicator.count(), children());
        QVERIFY(indicator.button()->isVisible());
        QVERIFY(indicator.isActive());
        const int counts = requestsTo(QStringLiteral("zv.folder.persister.get.folder.count.by.id"));
        // A folder elsewhere: nothing is asked.
        newFolder(QStringLiteral("#30:4"));
        // Gives news of the other folder time to arrive; without this wait the count of requests
        // would be unchanged simply because nothing had been heard yet.
        QVERIFY(serverRoundTrip());
        QCOMPARE(requestsTo(QStringLiteral("zv.folder.persister.get.folder.count.by.id")), counts);
        // A sub-folder of this one: counted again.
        newFolder(campaigns);
        QTRY_COMPARE(indicator.count(), children());
        // Campagnes holds Voorjaar and the folder just made, so the number is at least 2 and the
        // plural is right.
        QCOMPARE(indicator.tooltipText(), QString::number(children()) + QStringLiteral(" Folders"));
    }

    void emptyFolderHidesTheIndicatorInItsPlace()
    {
        const QString empty = newFolder(spring);
        QVERIFY(settle(m_records->actions.fetch.call(empty)));
        ZVFolderChildItemsIndicator indicator(empty, [] {});
        indicator.show();
        // Zero could also be the value before any answer. The test therefore waits for the one
        // count request and then for a round trip before it trusts the 0.
        QTRY_COMPARE(requestsTo(QStringLiteral("zv.folder.persister.get.folder.count.by.id")), 1);
        QVERIFY(serverRoundTrip());
        QCOMPARE(indicator.count(), 0);
        QVERIFY(!indicator.button()->isVisible());
        // The button is hidden but the widget still claims its width, so a row does not shift when
        // the first sub-folder appears.
        QVERIFY(indicator.sizeHint().width() > 0);
        QCOMPARE(indicator.tooltipText(), QStringLiteral("0 Folders"));
        newFolder(empty);
        QTRY_COMPARE(indicator.count(), 1);
        QCOMPARE(indicator.tooltipText(), QStringLiteral("1 Folder"));
        QVERIFY(indicator.button()->isVisible());
    }

    void lockIcon()
    {
        ZVResourceLockIcon icon(QStringLiteral("#31:0"));
        QTRY_COMPARE(icon.tooltipText(), QStringLiteral("Item is not locked"));
        QVERIFY(!icon.showsClosedLock());
        // Another session of torvin's takes the lock; the store hears of it.
        const QString other = m_fixture->server.openSession(QStringLiteral("torvin"));
        QVERIFY(m_fixture->server.records()
                    .lock({ QStringLiteral("#31:0"), QStringLiteral("File"), QStringLiteral("#21:1"),
                        QStringLiteral("#25:1"), other })
                    .taken);
        // The lock was taken in the server's database, so the client's store knows of it only
        // after word from the server.
        QTRY_VERIFY(m_records->fetchLockInfo(QStringLiteral("#31:0")).has_value());
        // The record's own locked field is written separately from the lock and then fetched, so
        // that the cached record agrees with the lock.
        JsonObjectV2 locked;
        locked.put(QStringLiteral("locked"), true);
        QCOMPARE(m_fixture->server.records().update(QStringLiteral("#31:0"), locked), RecordDatabase::SaveOutcome::Saved);
        QVERIFY(settle(m_records->actions.fetch.call(QStringLiteral("#31:0"))));
        icon.setRecordId(QStringLiteral("#31:0"));
        QTRY_COMPARE(icon.tooltipText(), QStringLiteral("Item is locked by torvin"));
        QVERIFY(icon.showsClosedLock());
        QVERIFY(icon.isEnabled());
        // The closed lock stands out, as a graphic needs (3:1), on a white row and on a selected table row.
        const ZVIcon* shown = icon.findChild<ZVIcon*>();
        // The colour is optional and is dereferenced next, so both the icon and its colour are
        // checked first.
        QVERIFY(shown && shown->color());
        const QColor lock = *shown->color();
        QCOMPARE(lock.alpha(), 255);
        // The grey row is the stricter one. Its luminance is about 0.68, so 3:1 needs a lock of at
        // most about 0.19, where white allows 0.30.
        for (const QColor& row : { QColor(Qt::white), QColor(0xCF, 0xD8, 0xDC) })
            QVERIFY2(contrast(lock, row) >= 3.0, qPrintable(lock.name() + QStringLiteral(" on ") + row.name()));
    }

    void folderFab()
    {
        int pressed = 0;
        ZVFolderFab fab(0, [&pressed] { ++pressed; });
        // With nothing selected there is no button at all, rather than a disabled one; it appears
        // once the count is above zero.
        QVERIFY(!fab.button());
        fab.setSelectionCount(2);
        QVERIFY(fab.button());
        fab.button()->click();
        QCOMPARE(pressed, 1);
        QCOMPARE(fab.objectName(), QStringLiteral("editFab"));
    }
};

QTEST_MAIN(TstFolderNavigation)
#include "tst_folder_navigation.moc"
