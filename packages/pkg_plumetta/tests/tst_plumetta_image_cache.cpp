/*
 * Checks that CanvasModel::loadImage asks its provider once for the same key and page, keeps the
 * decoded images in the images map, and does not ask again after a failure. The fake provider logs
 * the image requests and holds its answers until finish(), so a test can look at the state while
 * loads are pending. Results arrive through the event loop, hence the QTRY checks after finish().
 */
#include "fake_plumetta_image_provider.h"
#include "pkg_plumetta/models/canvas_model.h"

#include <QTest>

class TestPlumettaImageCache : public QObject
{
    Q_OBJECT

private slots:
    void loadsEachKeyOnce();
    void failedLoadIsNotRetried();
    void fakeAnswersTheQueries();
};

void TestPlumettaImageCache::loadsEachKeyOnce()
{
    CanvasModel canvas;
    FakePlumettaImageProvider provider;
    auto first = canvas.loadImage(provider, QStringLiteral("#31:2"), 0, 1);
    auto again = canvas.loadImage(provider, QStringLiteral("#31:2"), 0, 1);
    canvas.loadImage(provider, QStringLiteral("#31:2"), 1, 3);
    // Three calls leave two log entries: the second call joins the pending load of page 0, while
    // page 1 is a load of its own. The map keys add the page to the image key, as in "#31:2:0".
    QCOMPARE(provider.log, QStringList({ "getImage #31:2 0 1", "getImage #31:2 1 3" }));
    QVERIFY(canvas.images.isEmpty());
    provider.finish();
    QTRY_COMPARE(canvas.images.size(), 2);
    QCOMPARE(canvas.images.value(QStringLiteral("#31:2:0")).size(), QSize(1200, 800));
    QVERIFY(again.isFinished());
    // a stale decoded image without a pending entry is dropped and asked again
    canvas.imageFutures.remove(QStringLiteral("#31:2:0"));
    canvas.loadImage(provider, QStringLiteral("#31:2"), 0, 1);
    QVERIFY(!canvas.images.contains(QStringLiteral("#31:2:0")));
    QCOMPARE(provider.log.size(), 3);
}

void TestPlumettaImageCache::failedLoadIsNotRetried()
{
    CanvasModel canvas;
    FakePlumettaImageProvider provider;
    // Qt Test fails the test if this warning never comes, so the line also checks that the failure
    // is reported.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("broken:0.*failed to load"));
    auto future = canvas.loadImage(provider, QStringLiteral("broken"), 0, 1);
    provider.finish();
    QTRY_VERIFY(future.isFinished());
    // The cache forgets the failure in the future's continuation, which runs from the event loop.
    QCoreApplication::sendPostedEvents();
    QVERIFY(!canvas.images.contains(QStringLiteral("broken:0")));
    canvas.loadImage(provider, QStringLiteral("broken"), 0, 1);
    QCOMPARE(provider.log.size(), 1);
}

void TestPlumettaImageCache::fakeAnswersTheQueries()
{
    FakePlumettaImageProvider provider;
    // result() blocks on an unfinished future, so the fake must answer these queries without a
    // finish() call.
    QCOMPARE(PlumettaImageProvider::orOnePage(provider.getPageCount(QStringLiteral("folder.pdf")).result()), 3);
    QCOMPARE(PlumettaImageProvider::orOnePage(provider.getPageCount(QStringLiteral("logo.png")).result()), 1);
    QCOMPARE(PlumettaImageProvider::orNoBox(provider.getTrimbox(QStringLiteral("folder.pdf"), 0).result()),
        PdfRect(3, 3, 207, 294));
    QCOMPARE(PlumettaImageProvider::orNoBox(provider.getMediabox(QStringLiteral("logo.png"), 0).result()),
        PdfRect(0, 0, 0, 0));
    QVERIFY(!PlumettaImageProvider::orFalse(provider.getImageIsPdf(QStringLiteral("logo.png")).result()));
    QCOMPARE(provider.browseImage(nullptr, QStringLiteral("logo.png")).result(), std::nullopt);
}

QTEST_GUILESS_MAIN(TestPlumettaImageCache)
#include "tst_plumetta_image_cache.moc"
