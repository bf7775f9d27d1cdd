/*
 * Checks which file image a record is shown with, when thumbnails and previews ask the server for
 * it, and how the content icon reacts to a file's type and content. init() logs a demo user in on
 * a fixture server and fills the stores with the definitions and records that the widgets look up
 * through ServiceRegistry. The tests then show real widgets and wait for their state to change,
 * and some count the requests that reached the server. The stores hang on one another, so
 * cleanup() takes them down in the reverse order.
 */
#include "core/flux/files_store.h"
#include "core/flux/metadata_definitions_store.h"
#include "core/flux/record_store.h"
#include "demo_login.h"
#include "log_watch.h"
#include "server_round_trip.h"
#include "store_fixture.h"
#include "widgets/zv_file_content_icon.h"
#include "widgets/zv_file_thumbnail.h"

#include "pkg_widgets/buttons/zv_icon_button.h"

#include <QElapsedTimer>
#include <QScrollArea>
#include <QTest>
#include <QVBoxLayout>

// Thumbnails, previews and content icons of Torvin's files on the loopback server.
class TstFilePictures : public QObject
{
    Q_OBJECT

    std::unique_ptr<StoreFixture> m_fixture;
    // Owned here and lent to the other two stores and to the registry as a plain pointer, so it
    // must outlive them.
    std::unique_ptr<RecordStore> m_records;
    std::unique_ptr<FilesStore> m_files;
    std::unique_ptr<MetadataDefinitionsStore> m_definitions;

    // Counts since the fixture was made, so a test that cares only about its own requests has to
    // subtract an earlier count.
    int requestsTo(const QString& address) const { return int(m_fixture->requestsTo(address).size()); }

    // Creates the record directly on the server and then fetches it into the record store, where
    // the widgets expect it. Returns an empty string if the fetch fails, which the caller has to
    // check.
    QString newFile(const QString& name)
    {
        JsonObjectV2 file;
        file.put(QStringLiteral("name"), name);
        file.put(QStringLiteral("folder"), QStringLiteral("#30:1"));
        file.put(QStringLiteral("customer"), QStringLiteral("#21:1"));
        file.put(QStringLiteral("active"), 1);
        const QString rid
            = m_fixture->server.records().create(QStringLiteral("File"), file).getString(QStringLiteral("@rid"));
        return settle(m_records->actions.fetch.call(rid)) ? rid : QString();
    }

private slots:
    // The record store comes first because the other stores are built on it, and the definitions
    // are fetched before the records. The records are loaded up front since a thumbnail does not
    // fetch its own record; recordNotCachedKeepsThePlaceholder() shows what happens otherwise.
    void init()
    {
        m_fixture = std::make_unique<StoreFixture>(false);
        connectAsDemoUser(*m_fixture, QStringLiteral("torvin"), QStringLiteral("#25:1"), QStringLiteral("#21:1"));
        m_records = std::make_unique<RecordStore>();
        ServiceRegistry::registerExternal<RecordStore>(m_records.get());
        m_files = std::make_unique<FilesStore>(m_records.get());
        ServiceRegistry::registerExternal<FilesStore>(m_files.get());
        m_definitions = std::make_unique<MetadataDefinitionsStore>(m_records.get());
        ServiceRegistry::registerExternal<MetadataDefinitionsStore>(m_definitions.get());
        QVERIFY(settle(m_definitions->actions.fetch.call()));
        for (const char* rid : { "#31:0", "#31:2", "#31:7", "#31:201", "#31:202", "#36:0" })
            QVERIFY(settle(m_records->actions.fetch.call(QString::fromLatin1(rid))));
    }

    // The registry is emptied before the stores are destroyed, so it does not keep pointers to
    // dead objects. The record store goes after the two that use it, and the fixture with its
    // server last.
    void cleanup()
    {
        ServiceRegistry::unregister<MetadataDefinitionsStore>();
        ServiceRegistry::unregister<FilesStore>();
        ServiceRegistry::unregister<RecordStore>();
        m_definitions.reset();
        m_files.reset();
        m_records.reset();
        m_fixture.reset();
    }

    // The lookups column is the number of extra object requests a thumbnail may cost. Files and
    // file links are resolved from the cache; the order line needs one request to find its
    // picture.
    void whichFilePicturesTheRecord_data()
    {
        QTest::addColumn<QString>("recordId");
        QTest::addColumn<QString>("imageId");
        QTest::addColumn<int>("lookups");
        QTest::newRow("own file") << "#31:2"
                                  << "#31:2" << 0;
        QTest::newRow("marked file link") << "#31:201"
                                          << "#31:0" << 0;
        QTest::newRow("empty file link") << "#31:202"
                                         << "#31:202" << 0;
        QTest::newRow("order line") << "#36:0"
                                    << "#31:2" << 1;
    }

    void whichFilePicturesTheRecord()
    {
        QFETCH(QString, recordId);
        QFETCH(QString, imageId);
        QFETCH(int, lookups);
        // init() has already fetched records, so the count is taken before the thumbnail exists
        // and only the difference is compared.
        const int before = requestsTo(QStringLiteral("zv.generic.persister.get.object.by.id"));
        ZVFileThumbnail thumbnail(recordId, 50);
        thumbnail.show();
        // The id is optional and arrives later; waiting for it makes the dereference below valid.
        QTRY_VERIFY(thumbnail.imageId().has_value());
        QCOMPARE(*thumbnail.imageId(), imageId);
        QCOMPARE(requestsTo(QStringLiteral("zv.generic.persister.get.object.by.id")) - before, lookups);
        // The server's image arrives and fills the square.
        QTRY_VERIFY(!thumbnail.image().isNull());
        QCOMPARE(thumbnail.size(), QSize(50, 50));
    }

    // Record #12:5 is not among those loaded by init(). The thumbnail has to log this once, ask
    // for no image and keep painting its grey placeholder, sampled near the middle of the 42 pixel
    // square.
    void recordNotCachedKeepsThePlaceholder()
    {
        QTest::ignoreMessage(QtCriticalMsg, "Record #12:5 not in store");
        const LogWatch missing(QStringLiteral("Record #12:5 not in store"));
        ZVFileThumbnail thumbnail(QStringLiteral("#12:5"), 42);
        thumbnail.show();
        QTRY_COMPARE(missing.count(), 1);
        QVERIFY(!thumbnail.hasSrc());
        QCOMPARE(thumbnail.grab().toImage().pixelColor(20, 20), QColor(0xFFDCDCDC));
    }

    // In a scrolled list only the thumbnails in view ask the server; the others ask once they scroll into view.
    void onlyThumbnailsInViewAsk()
    {
        QScrollArea area;
        auto* column = new QWidget;
        auto* layout = new QVBoxLayout(column);
        QList<ZVFileThumbnail*> thumbnails;
        for (int i = 0; i < 20; ++i) {
            thumbnails << new ZVFileThumbnail(QStringLiteral("#31:2"), 50);
            layout->addWidget(thumbnails.back());
        }
        // The layout must be in place before setWidget(). The area then owns the column and,
        // through it, the thumbnails.
        area.setWidget(column);
        area.resize(120, 200);
        area.show();
        // Every tile in view asks; by the answer to a later request those asking with them have asked too.
        for (ZVFileThumbnail* thumbnail : thumbnails) {
            if (!thumbnail->visibleRegion().isEmpty())
                QTRY_VERIFY(thumbnail->hasSrc());
        }
        QVERIFY(serverRoundTrip());
        // Confirms the premise first: if the last tile were visible, the next check would prove
        // nothing.
        QVERIFY(thumbnails.constLast()->visibleRegion().isEmpty());
        QVERIFY(!thumbnails.constLast()->hasSrc());
        area.ensureWidgetVisible(thumbnails.constLast());
        QTRY_VERIFY(thumbnails.constLast()->hasSrc());
        // Jumping to the end passes over tile 10, and a tile that was skipped must not ask.
        QVERIFY(!thumbnails.at(10)->hasSrc());
    }

    void previewComesLater()
    {
        ZVFilePreview preview(QStringLiteral("#31:0"));
        QElapsedTimer clock;
        // Started before show(), so the measured time includes everything up to the first paint
        // and cannot come out shorter than the real delay.
        clock.start();
        preview.show();
        QVERIFY(QTest::qWaitForWindowExposed(&preview));
        QVERIFY(!preview.hasSrc());
        // It asks a second after its first paint at the soonest.
        QTRY_VERIFY_WITH_TIMEOUT(preview.hasSrc(), 10000);
        // Qt's coarse timers may fire up to 5 percent early, and 950 ms leaves that much room
        // below one second.
        QVERIFY2(clock.elapsed() >= 950, qPrintable(QString::number(clock.elapsed())));
        QTRY_VERIFY_WITH_TIMEOUT(!preview.image().isNull(), 5000);
        QCOMPARE(*preview.imageId(), QStringLiteral("#31:0"));
        QCOMPARE(preview.size(), QSize(200, 200));
    }

    // The type follows from the file name regardless of case, so "Report.PDF" is still a pdf. An
    // empty type stands for a file without a viewer, which gets no button.
    void contentIcon_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("withContent");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("pdf with content") << "affiche.pdf" << true << "pdf"
                                          << "Display file content";
        QTest::newRow("upper-case name without content") << "Report.PDF" << false << "pdf"
                                                         << "File content not available";
        QTest::newRow("no viewer") << "notes.rtf" << true << ""
                                   << "";
    }

    void contentIcon()
    {
        QFETCH(QString, name);
        QFETCH(bool, withContent);
        QFETCH(QString, type);
        QFETCH(QString, tooltip);
        const QString rid = newFile(name);
        QVERIFY(!rid.isEmpty());
        // Has to precede the icon, which asks the server only once whether content exists.
        if (withContent)
            m_fixture->server.setRecordContent(rid, name, "bytes");
        int pressed = 0;
        ZVFileContentIcon icon(rid, [&pressed] {
            ++pressed;
            return QtFuture::makeReadyFuture();
        });
        // The tooltips are compared in English, whatever the locale of the machine.
        icon.setLocale(QLocale(QLocale::English));
        icon.show();
        // The fixture is new for each row, so the count can be compared directly. The question is
        // asked even for a file without a viewer.
        QTRY_COMPARE(requestsTo(QStringLiteral("zv.file.persister.exists")), 1);
        QTRY_COMPARE(icon.mappedType(), type);
        QCOMPARE(icon.width(), 24);
        if (type.isEmpty()) {
            QVERIFY(!icon.button());
            return;
        }
        QTRY_VERIFY(icon.button());
        QCOMPARE(icon.exists(), withContent);
        QCOMPARE(icon.button()->isDisabledState(), !withContent);
        QCOMPARE(icon.tooltipText(), tooltip);
        // The click is sent to the disabled button too; it must be swallowed, leaving the counter
        // at 0.
        QTest::mouseClick(icon.button(), Qt::LeftButton);
        QCOMPARE(pressed, withContent ? 1 : 0);
    }
};

// Widgets need a full QApplication, so this test uses QTEST_MAIN and needs a platform plugin to
// run.
QTEST_MAIN(TstFilePictures)
#include "tst_file_pictures.moc"
