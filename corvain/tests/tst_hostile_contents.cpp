/*
 * Gives the content viewers files that are huge, deeply nested, broken off or that name a local
 * picture, and checks what they show instead of hanging or giving up silently. A test usually
 * stores its content on the loopback server, has open() build the panel through ZVWidgetFactory,
 * waits for it with received() or a QTRY macro, and then inspects the view, the message or the
 * notice. One session, logged in by initTestCase(), serves all tests. The helpers at the top write
 * a PNG by hand, so that a very large photo need not be kept as a file.
 */
#include "metadata_session.h"

#include "base/slideouts/zv_file_content_viewer_pdf_slideout.h"
#include "base/slideouts/zv_file_content_viewer_slideout.h"
#include "base/slideouts/zv_file_content_viewer_text_slideouts.h"
#include "base/slideouts/zv_file_preview_gallery.h"
#include "core/factories/zv_widget_factory.h"
#include "core/flux/data_paging_store.h"
#include "core/util/image_decoding.h"
#include "widgets/zv_xml_viewer.h"

#include <QDataStream>
#include <QFile>
#include <QGraphicsView>
#include <QImage>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>

#include <algorithm>

#include <memory>

namespace {

// The payload is a record id such as #31:9300, or in the rows for unreadable payloads some other
// text; the rest is the same for all viewers.
JsonObjectV2 parametersOf(const QString& payload)
{
    JsonObjectV2 parameters;
    parameters.put(QStringLiteral("componentId"), QStringLiteral("viewer-under-test"));
    parameters.put(QStringLiteral("modal"), false);
    parameters.put(QStringLiteral("fullWidth"), false);
    parameters.put(QStringLiteral("payload"), payload);
    return parameters;
}

// The CRC-32 that PNG puts behind a chunk: it starts from all ones, takes the low bit first and is
// inverted at the end.
quint32 crc32(const QByteArray& bytes)
{
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : bytes) {
        // char may be signed, and without the cast a byte from 0x80 up would be sign-extended and
        // change the upper 24 bits too.
        crc ^= quint8(byte);
        // Subtracting the low bit from zero gives a mask: all ones when the bit is 1, so the
        // polynomial is mixed in, and zero when it is 0, so the step is a plain shift.
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// Length, type, data and CRC, in that order. The length counts the data alone while the CRC covers
// type and data, so an empty IEND chunk has length 0 and takes 12 bytes. QDataStream writes
// big-endian by default, which is the order PNG asks for.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data)
{
    QByteArray chunk;
    QDataStream out(&chunk, QIODevice::WriteOnly);
    out << quint32(data.size());
    // Appended past the stream, whose position stays at 4; writing through it after this would
    // overwrite the type.
    chunk += type + data;
    QByteArray crc;
    QDataStream(&crc, QIODevice::WriteOnly) << crc32(type + data);
    return chunk + crc;
}

// A grey photo of that size as a PNG of 8-bit RGB: small on the wire, side times side times four bytes once read.
QByteArray greyPhoto(int side)
{
    // The 13 bytes of IHDR: width, height, bit depth 8, colour type 2 for RGB, then compression,
    // filter and interlace, all zero.
    QByteArray header;
    QDataStream(&header, QIODevice::WriteOnly)
        << quint32(side) << quint32(side) << quint8(8) << quint8(2) << quint8(0) << quint8(0) << quint8(0);
    // A row is one filter byte and three bytes a pixel. For a side of 7000 that is 21,001 bytes a
    // row and 147,007,000 in all; qsizetype keeps the product out of int.
    QByteArray rows(qsizetype(side) * (1 + 3 * qsizetype(side)), char(0x80));
    for (qsizetype row = 0; row < side; ++row)
        rows[row * (1 + 3 * qsizetype(side))] = 0; // each row's filter byte: none
    // qCompress writes the length first, then the zlib stream that PNG wants.
    const QByteArray compressed = qCompress(rows, 1).mid(4);
    // Releases the raw rows before the file is put together, as they are by far the largest buffer
    // here.
    rows.clear();
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", compressed)
        + pngChunk("IEND", {});
}

// Counts spaces and no other white space. An empty line gives 0, and a line of nothing but spaces
// gives its full length.
int leadingBlanks(const QString& line)
{
    int blanks = 0;
    while (blanks < line.size() && line.at(blanks) == u' ')
        ++blanks;
    return blanks;
}

} // namespace

// The content viewers over contents that would exit the program, hang the window, take the machine's memory or load
// files from the user's disk, against the loopback server as a Drumm user.
class TstHostileContents : public QObject
{
    Q_OBJECT

    std::unique_ptr<MetadataSession> m_session;
    QTemporaryDir m_dir;

    TestServer& server() const { return m_session->server(); }

    // Returns null when a record id cannot be fetched or the factory has no creator for the type.
    // A payload that is no record id skips the fetch, so that the viewer itself has to deal with
    // it. The caller owns the panel, which is already shown.
    std::unique_ptr<ZVFileContentViewerSlideout> open(const QString& type, const QString& payload)
    {
        if (DatabaseObject::isRecordId(payload) && !m_session->record(payload))
            return nullptr;
        const auto creator = ZVWidgetFactory().factory(ZVFileContentViewerSlideout::tagOf(type));
        if (!creator)
            return nullptr;
        std::unique_ptr<ZVFileContentViewerSlideout> panel(
            qobject_cast<ZVFileContentViewerSlideout*>((*creator)(QString(), parametersOf(payload))));
        if (panel) {
            panel->resize(900, 700);
            panel->show();
        }
        return panel;
    }

    // Waits up to a minute for content or a message, whichever comes first, and gives null when
    // neither does. The cast is not checked: Panel has to be the class that belongs to the type
    // given to open(). The pointer lives no longer than the panel passed in.
    template <typename Panel> Panel* received(const std::unique_ptr<ZVFileContentViewerSlideout>& panel)
    {
        auto* text = static_cast<Panel*>(panel.get());
        if (!QTest::qWaitFor([text] { return text->hasContent() || !text->message().isEmpty(); }, 60000))
            return nullptr;
        return text;
    }

    // A 64 x 64 magenta picture on the user's disk, and whether a grab of the widget shows any of it.
    QString secretPicture()
    {
        // The file is written anew on each call, under the same name. None of the test documents
        // uses magenta itself, so a single pixel of it means that the picture was loaded.
        const QString path = m_dir.filePath(QStringLiteral("geheim.png"));
        QImage image(64, 64, QImage::Format_RGB32);
        image.fill(QColor(255, 0, 255));
        image.save(path);
        return path;
    }
    static bool showsMagenta(QWidget* widget)
    {
        // Brought to RGB32 so that a pixel compares equal to the opaque value qRgb() makes,
        // whatever format the grab has.
        const QImage grabbed = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < grabbed.height(); ++y) {
            for (int x = 0; x < grabbed.width(); ++x) {
                if (grabbed.pixel(x, y) == qRgb(255, 0, 255))
                    return true;
            }
        }
        return false;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_session = std::make_unique<MetadataSession>();
        QVERIFY(server().loadFixtureFile(QStringLiteral(HOSTILE_CONTENTS)));
        QVERIFY(m_session->logIn(QStringLiteral("drumm"), QStringLiteral("drumm")));
    }

    void cleanupTestCase() { m_session.reset(); }

    // A record that cannot be read is no empty panel: the viewer says the file cannot be shown.
    void unreadablePayloadSaysSo_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("payload");
        // None of these payloads may pass as a record id: open() would then find no record and
        // return null before a viewer is built.
        QTest::newRow("txt, the id 12") << "txt"
                                        << "12";
        QTest::newRow("image, the id 12") << "image"
                                          << "12";
        QTest::newRow("pdf, a list") << "pdf"
                                     << "[1, 2]";
        QTest::newRow("txt, a record without id") << "txt"
                                                  << R"({"name":"los.txt"})";
    }
    void unreadablePayloadSaysSo()
    {
        QFETCH(QString, type);
        QFETCH(QString, payload);
        // Announced before open(), since the viewer may warn while it is being built. The row
        // fails when the warning does not come.
        QTest::ignoreMessage(QtWarningMsg, qPrintable(QStringLiteral("No record to show for the payload ") + payload));
        auto panel = open(type, payload);
        QVERIFY(panel);
        QCOMPARE(panel->unavailableMessage(), QStringLiteral("This file cannot be shown: its record cannot be read."));
    }

    // A line of megabytes is shown in pieces, with a notice, and none of it is lost.
    void longLinesInPieces_data()
    {
        QTest::addColumn<qsizetype>("length");
        // In pieces of 4096 characters this length makes 48 full ones and a last one of 3392, so
        // 49; the 20 megabytes divide evenly into 5120 and leave no rest.
        QTest::newRow("200 thousand characters") << qsizetype(200000);
        QTest::newRow("20 megabytes") << qsizetype(20 * 1024 * 1024);
    }
    void longLinesInPieces()
    {
        QFETCH(qsizetype, length);
        QByteArray line(length, 'x');
        // Puts a running letter at every 97th place, a at 0, b at 97 and so on. In a line of x
        // alone, pieces that changed places would go unnoticed.
        for (qsizetype i = 0; i < length; i += 97)
            line[i] = char('a' + (i / 97) % 26);
        const QByteArray content = "kop\n" + line + "\nslot\n";
        server().setRecordContent(QStringLiteral("#31:9300"), QStringLiteral("lange-regel.txt"), content);
        auto panel = open(QStringLiteral("txt"), QStringLiteral("#31:9300"));
        QVERIFY(panel);
        auto* txt = received<ZVFileContentViewerTxtSlideout>(panel);
        QVERIFY(txt && txt->hasContent());
        QVERIFY(txt->notice().contains(QStringLiteral("4096")));
        int longest = 0;
        for (QTextBlock block = txt->view()->document()->begin(); block.isValid(); block = block.next())
            longest = std::max(longest, int(block.text().size()));
        QVERIFY2(longest <= ZVContentText::maxLineLength, qPrintable(QString::number(longest)));
        const QString shown = txt->view()->toPlainText();
        // The content has three line breaks of its own, and a line in n pieces adds n - 1. So the
        // breaks less 3 plus 1 give n: 51 breaks for the 49 pieces of the first row. The
        // right-hand side is the length divided by the piece length, rounded up.
        QCOMPARE(shown.count(u'\n') - 3 + 1,
            int((length + ZVContentText::maxLineLength - 1) / ZVContentText::maxLineLength));
        // With the breaks taken out of both texts, the rest has to be equal: the breaks are all
        // that the viewer may add.
        QCOMPARE(QString(shown).remove(u'\n'), QString::fromLatin1(content).remove(u'\n'));
    }

    // Deep XML is indented only so far; a document the reader gives up on says where and why.
    void xmlBoundedAndCutVisibly_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<int>("depth"); // of a generated document; 0: the fixture's own
        QTest::addColumn<bool>("cut");
        QTest::newRow("2,000 deep") << "#31:9301" << 2000 << false;
        QTest::newRow("40,000 deep") << "#31:9301" << 40000 << false;
        QTest::newRow("entities past the reader's limit") << "#31:9302" << 0 << true;
        QTest::newRow("ends inside an element") << "#31:9301" << -3 << true;
    }
    void xmlBoundedAndCutVisibly()
    {
        QFETCH(QString, rid);
        QFETCH(int, depth);
        QFETCH(bool, cut);
        // The sign of the depth chooses the document: 2000 opens and closes that many elements
        // around a text, -3 opens three and ends there, and 0 leaves the record's content alone.
        if (depth != 0) {
            const int levels = std::abs(depth);
            QByteArray xml;
            xml.reserve(levels * 8);
            for (int i = 0; i < levels; ++i)
                xml += "<d>";
            if (depth > 0) {
                xml += "bodem";
                for (int i = 0; i < levels; ++i)
                    xml += "</d>";
            }
            server().setRecordContent(rid, QStringLiteral("diep.xml"), xml);
        }
        auto panel = open(QStringLiteral("xml"), rid);
        QVERIFY(panel);
        auto* xml = received<ZVFileContentViewerXmlSlideout>(panel);
        QVERIFY(xml && xml->hasContent());
        const QStringList lines = xml->viewer()->styledText().text.split(u'\n');
        int deepest = 0;
        for (const QString& line : lines)
            deepest = std::max(deepest, leadingBlanks(line));
        // Two blanks a level up to the deepest indented one; lines below that may not move further
        // to the right. Without a bound, the blanks alone would grow with the square of the depth.
        QVERIFY2(deepest <= 2 * ZVXmlViewer::maxIndentedDepth, qPrintable(QString::number(deepest)));
        // Works both ways: a cut document must have a notice, and a complete one, however deep,
        // must have none.
        QCOMPARE(!xml->viewer()->notice().isEmpty(), cut);
        if (cut) {
            QVERIFY(xml->viewer()->notice().contains(QStringLiteral("line")));
            QVERIFY(xml->viewer()->notice().contains(QStringLiteral("shown up to there")));
        }
        // The limit is on the indentation and not on the elements: all 40,000 opening tags must
        // still be in the text. The row that breaks off has a negative depth and is passed over.
        if (depth > 0)
            QCOMPARE(xml->viewer()->styledText().text.count(QStringLiteral("<d>")), depth);
        // What was read before the reader stopped has to stay in view.
        if (rid == QLatin1String("#31:9302"))
            QVERIFY(xml->viewer()->styledText().text.contains(QStringLiteral("eerste")));
    }

    // JSON the viewer cannot show says why instead of showing an empty tree.
    void jsonSaysWhy_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message"); // empty: a tree is shown
        // This lies far over the 1024 levels of the message, while the row with 1,000 lies just
        // under them and must give a tree.
        QTest::newRow("100,000 deep") << QByteArray(100000, '[') + QByteArray(100000, ']')
                                      << "The JSON cannot be shown: it is nested deeper than 1024 levels.";
        QTest::newRow("broken off") << QByteArray(R"({"naam": )")
                                    << "The content is no valid JSON and cannot be shown.";
        QTest::newRow("1,000 deep") << QByteArray(1000, '[') + QByteArray(1000, ']') << QString();
        QTest::newRow("empty object") << QByteArray("{}") << QString();
    }
    void jsonSaysWhy()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        server().setRecordContent(QStringLiteral("#31:9303"), QStringLiteral("diep.json"), json);
        auto panel = open(QStringLiteral("json"), QStringLiteral("#31:9303"));
        QVERIFY(panel);
        auto* viewer = received<ZVFileContentViewerJsonSlideout>(panel);
        QVERIFY(viewer);
        // With an empty message expected, received() can have returned only because there is
        // content, so this also proves that a tree is there.
        QCOMPARE(viewer->message(), message);
    }

    // A document from the server loads no file of the user's disk that it names by its path.
    void documentsLoadNoLocalFile_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("rid");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("document"); // "%1" is the picture's path
        QTest::newRow("html") << "html"
                              << "#31:9304"
                              << "plaatjes.html"
                              << R"(<html><body><p>Plaatje:</p><img src="%1" width="64" height="64"></body></html>)";
        QTest::newRow("markdown") << "markdown"
                                  << "#31:9305"
                                  << "plaatjes.md"
                                  << "Plaatje:\n\n![geheim](%1)\n";
        QTest::newRow("svg") << "image"
                             << "#31:9306"
                             << "plaatje.svg"
                             << R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )"
                                R"(width="200" height="200"><rect width="200" height="200" fill="#eeeeee"/>)"
                                R"(<image x="20" y="20" width="120" height="120" xlink:href="%1"/></svg>)";
    }
    void documentsLoadNoLocalFile()
    {
        QFETCH(QString, type);
        QFETCH(QString, rid);
        QFETCH(QString, name);
        QFETCH(QString, document);
        // The picture is saved before its path goes into the document, so a viewer that did follow
        // the path would find a file to show.
        server().setRecordContent(rid, name, document.arg(secretPicture()).toUtf8());
        if (type == QLatin1String("image"))
            QTest::ignoreMessage(QtWarningMsg,
                QRegularExpression(QStringLiteral("^A picture the drawing names by address is left out")));
        auto panel = open(type, rid);
        QVERIFY(panel);
        if (type == QLatin1String("image")) {
            auto* image = static_cast<ZVFileContentViewerImageSlideout*>(panel.get());
            // Waits until the drawing is in view, as a grab of a view that is still empty would
            // hold no magenta either.
            QTRY_COMPARE_WITH_TIMEOUT(image->zoomableView()->shown(), QStringLiteral("svg"), 10000);
            QVERIFY(!showsMagenta(image->zoomableView()->view()->viewport()));
            return;
        }
        auto* rendered = received<ZVFileContentViewerRenderedSlideout>(panel);
        QVERIFY(rendered && rendered->hasContent());
        // The word from the document proves that it was rendered, which gives the check for
        // magenta its meaning.
        QVERIFY(rendered->browser()->toPlainText().contains(QStringLiteral("Plaatje")));
        QVERIFY(!showsMagenta(rendered->browser()->viewport()));
    }

    // The image viewer and the page previews open a photo larger than Qt's default allowance, and refuse only what
    // cannot fit.
    void largePhotoOpens()
    {
        // At four bytes a pixel this photo takes 196,000,000 bytes once read, more than the 128
        // megabytes that photoFits_data() names as Qt's default.
        server().setRecordContent(QStringLiteral("#31:9307"), QStringLiteral("grote-foto.png"), greyPhoto(7000));
        auto panel = open(QStringLiteral("image"), QStringLiteral("#31:9307"));
        QVERIFY(panel);
        auto* image = static_cast<ZVFileContentViewerImageSlideout*>(panel.get());
        // Waits for the end of loading, whether it went well or not; the next check tells which it
        // was.
        QTRY_VERIFY_WITH_TIMEOUT(!image->zoomableView()->isLoading(), 60000);
        QCOMPARE(image->zoomableView()->shown(), QStringLiteral("image"));
    }
    void largePreviewOpens()
    {
        const QString path = m_dir.filePath(QStringLiteral("grote-voorvertoning.png"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        QVERIFY(file.write(greyPhoto(7000)) > 0);
        // Closed before the server is given the path, so that the whole file is on disk when it is
        // read.
        file.close();
        server().addRecordImage(QStringLiteral("#31:9311"), path);
        ZVFilePreviewGallery gallery(QStringLiteral("#31:9311"), QStringLiteral("grote-voorvertoning.pdf"), 1, 0, {});
        gallery.resize(900, 700);
        gallery.show();
        // A failure ends the wait too, so it is seen at once and not after a minute.
        QTRY_VERIFY_WITH_TIMEOUT(gallery.isLoaded(0) || gallery.hasFailed(0), 60000);
        QVERIFY(gallery.isLoaded(0));
    }
    void photoFits_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("bytesPerPixel");
        QTest::addColumn<qint64>("spare");
        QTest::addColumn<bool>("fits");
        constexpr qint64 megabyte = 1024 * 1024;
        // 7000 x 7000 x 4 is 196,000,000 bytes: within the 1,073,741,824 here, but over the
        // 134,217,728 of the next row. With one byte a pixel it is 49,000,000, which fits there as
        // well.
        QTest::newRow("7000 square in a gigabyte") << QSize(7000, 7000) << 4 << 1024 * megabyte << true;
        QTest::newRow("7000 square in Qt's default") << QSize(7000, 7000) << 4 << 128 * megabyte << false;
        QTest::newRow("grey 7000 square in Qt's default") << QSize(7000, 7000) << 1 << 128 * megabyte << true;
        // The true product is close to 2 to the power 65 and does not fit in a qint64; a wrapped
        // result must not be taken for a small picture.
        QTest::newRow("sides at the limit of int") << QSize(2147483647, 2147483647) << 8 << (qint64(1) << 62) << false;
        // A default QSize is -1 by -1, whose product is 1, so the sides themselves must be looked
        // at and not just the number of bytes.
        QTest::newRow("no size") << QSize() << 4 << 1024 * megabyte << false;
    }
    void photoFits()
    {
        QFETCH(QSize, size);
        QFETCH(int, bytesPerPixel);
        QFETCH(qint64, spare);
        QFETCH(bool, fits);
        QCOMPARE(ImageDecoding::fits(size, bytesPerPixel, spare), fits);
    }

    // A page count from the server makes only the pages in and next to the view, and no more of them than a gallery
    // takes.
    void pageCountsBounded_data()
    {
        QTest::addColumn<QString>("rid");
        QTest::addColumn<qint64>("counted");
        QTest::newRow("3 pages") << "#31:9310" << qint64(3);
        QTest::newRow("5,000 pages") << "#31:9309" << qint64(5000);
        QTest::newRow("10,000,000 pages") << "#31:9308" << qint64(10000000);
    }
    void pageCountsBounded()
    {
        QFETCH(QString, rid);
        QFETCH(qint64, counted);
        auto panel = open(QStringLiteral("pdf"), rid);
        QVERIFY(panel);
        auto* pdf = static_cast<ZVFileContentViewerPdfSlideout*>(panel.get());
        QTRY_VERIFY_WITH_TIMEOUT(!pdf->isLoading(), 30000);
        // The viewer, its gallery and the paging must agree on the lesser of the server's count
        // and the gallery's maximum. The minimum is taken in 64 bits, before the value is narrowed
        // to int.
        const int shown = int(std::min<qint64>(counted, ZVPageGallery::maxPages));
        QCOMPARE(pdf->pageCount(), shown);
        QCOMPARE(pdf->gallery()->count(), shown);
        QCOMPARE(pdf->datapaging()->dataCount, shown);
        // A notice appears only when pages are left out; a count equal to the maximum gets none.
        QCOMPARE(pdf->notice().isEmpty(), counted <= ZVPageGallery::maxPages);
        // The limit on child widgets does not depend on the page count, so building a widget for
        // each of 5,000 pages would break it.
        const auto bounded = [pdf] { return pdf->gallery()->findChildren<QWidget*>().size() < 200; };
        QVERIFY2(bounded(), qPrintable(QString::number(pdf->gallery()->findChildren<QWidget*>().size())));
        (void)pdf->datapaging()->actions.gotoPage.call(shown - 1);
        // Pages count from 0, so the last of 3 pages is page 2.
        QTRY_COMPARE(pdf->gallery()->currentPage(), shown - 1);
        QTRY_VERIFY(pdf->gallery()->isBuilt(shown - 1));
        // Having jumped to the end, the gallery must have let go of the first page, unless it is
        // so short that both ends may be kept. With keptAround at 1, that would be up to 4 pages.
        QVERIFY(!pdf->gallery()->isBuilt(0) || shown <= 2 * ZVPageGallery::keptAround + 2);
        // Checked again after the jump, since the pages passed or left behind must not pile up.
        QTRY_VERIFY(bounded());
    }
};

QTEST_MAIN(TstHostileContents)
#include "tst_hostile_contents.moc"
