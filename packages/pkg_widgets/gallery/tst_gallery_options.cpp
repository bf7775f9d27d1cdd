/*
 * Checks two parts of the gallery that need no window: how command-line arguments become an
 * outcome, a page and a text, and how a wanted window size is cut to the room on a screen. Each
 * test function runs once per row of the _data slot that shares its name, and the rows are matched
 * to the columns by order and type. No state passes between rows.
 */
#include "gallery_options.h"

#include <QTest>

using Outcome = GalleryCommandLine::Outcome;
using Page = GalleryCommandLine::Page;

class TestGalleryOptions : public QObject
{
    Q_OBJECT

private slots:
    void commandLine_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Enum values travel as int, so the enums need no metatype declaration; each row has to
        // cast them to match.
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("says");
        QTest::newRow("nothing") << QStringList() << int(Outcome::run) << int(Page::overview) << QString();
        QTest::newRow("a page") << QStringList { "--buttons" } << int(Outcome::run) << int(Page::buttons) << QString();
        QTest::newRow("the files page") << QStringList { "--files" } << int(Outcome::run) << int(Page::files) << QString();
        QTest::newRow("the settings forms page")
            << QStringList { "--metadata-forms" } << int(Outcome::run) << int(Page::metadataForms) << QString();
        QTest::newRow("frame with the dialog")
            << QStringList { "--frame", "--yes-no" } << int(Outcome::run) << int(Page::frame) << QString();
        // For help and error rows the page is only a filler, since commandLine() compares it for
        // run alone.
        QTest::newRow("help") << QStringList { "--help" } << int(Outcome::help) << int(Page::overview) << "--form-controls";
        QTest::newRow("unknown flag") << QStringList { "--butons" } << int(Outcome::error) << int(Page::overview)
                                      << "Unknown option 'butons'";
        QTest::newRow("stray word") << QStringList { "buttons" } << int(Outcome::error) << int(Page::overview)
                                    << "Unexpected argument 'buttons'";
        QTest::newRow("two pages") << QStringList { "--frame", "--buttons" } << int(Outcome::error) << int(Page::overview)
                                   << "one page at a time";
        QTest::newRow("dialog without its page")
            << QStringList { "--yes-no" } << int(Outcome::error) << int(Page::overview) << "goes with --frame";
    }
    void commandLine()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, outcome);
        QFETCH(int, page);
        QFETCH(QString, says);
        // The rows hold no program name, so parse gets only the arguments after it.
        const GalleryCommandLine line = GalleryCommandLine::parse(arguments);
        QCOMPARE(int(line.outcome), outcome);
        if (outcome == int(Outcome::run))
            QCOMPARE(int(line.page), page);
        QVERIFY2(line.text.contains(says), qPrintable(line.text));
        // A refusal shows the usage with it.
        if (outcome == int(Outcome::error))
            QVERIFY(line.text.contains(QStringLiteral("--app-controls")));
    }

    // Every page asks for more than a small screen holds; the window stays inside the screen with its frame.
    void windowsFitTheScreen_data()
    {
        QTest::addColumn<QSize>("wanted");
        QTest::addColumn<QRect>("room");
        QTest::addColumn<QSize>("size");
        // Width may reach 1366 - 16 = 1350, so 1340 stays; height is cut to 768 - 48 = 720.
        QTest::newRow("small screen") << QSize(1340, 1000) << QRect(0, 0, 1366, 768) << QSize(1340, 720);
        // Both sides are cut here: 1366 - 16 = 1350 and 744 - 48 = 696. The room's top offset of
        // 24 does not enter the size.
        QTest::newRow("screen with a panel") << QSize(1400, 1000) << QRect(0, 24, 1366, 744) << QSize(1350, 696);
        QTest::newRow("large screen") << QSize(1280, 1000) << QRect(0, 0, 1920, 1200) << QSize(1280, 1000);
    }
    void windowsFitTheScreen()
    {
        QFETCH(QSize, wanted);
        QFETCH(QRect, room);
        QFETCH(QSize, size);
        QCOMPARE(galleryWindowSize(wanted, room), size);
    }
};

// Runs on a QCoreApplication without a display, which is why screens are given as plain
// rectangles.
QTEST_GUILESS_MAIN(TestGalleryOptions)
#include "tst_gallery_options.moc"
