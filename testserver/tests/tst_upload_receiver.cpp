#include "upload_receiver.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The streaming multipart reader of the upload paths, fed in chunks of every size.
class TestUploadReceiver : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void filePartIsWrittenWhole_data()
    {
        QTest::addColumn<int>("chunk");
        QTest::addColumn<QByteArray>("content");
        // Near misses of the delimiter "\r\n--XYZ", which the content cannot hold.
        const QByteArray tricky = "a\r\n--b\r\n--XYx--XYZ\r\n--XY" + QByteArray(3000, 'x') + "\r\n-";
        QTest::newRow("one byte at a time") << 1 << tricky;
        QTest::newRow("odd chunks") << 7 << tricky;
        QTest::newRow("empty file, all at once") << (1 << 20) << QByteArray();
        QTest::newRow("large chunks") << 4096 << QByteArray(100000, 'z') + tricky;
    }

    void filePartIsWrittenWhole()
    {
        QFETCH(int, chunk);
        QFETCH(QByteArray, content);
        const QByteArray body
            = "--XYZ\r\nContent-Disposition: form-data; name=\"note\"\r\n\r\nhello\r\n"
              "--XYZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a \\\"b\\\".bin\"\r\n"
              "Content-Type: application/x-tar\r\nContent-Length: "
            + QByteArray::number(content.size()) + "\r\n\r\n" + content + "\r\n--XYZ--\r\n";
        QTemporaryDir dir;
        UploadReceiver receiver({}, {}, "XYZ", dir.path(), nullptr);
        for (qsizetype at = 0; at < body.size(); at += chunk)
            receiver.feed(body.mid(at, chunk));
        QVERIFY(receiver.complete());
        QCOMPARE(receiver.upload().fileName, QStringLiteral("a \"b\".bin"));
        QCOMPARE(receiver.upload().fieldName, QStringLiteral("file"));
        QCOMPARE(receiver.upload().announcedLength, content.size());
        QCOMPARE(receiver.upload().size, content.size());
        QVERIFY(receiver.upload().storedPath.startsWith(dir.path() + QLatin1Char('/')));
        QFile stored(receiver.upload().storedPath);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QVERIFY(stored.readAll() == content);
    }

    void incompleteBodies_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("no closing delimiter")
            << QByteArray("--XYZ\r\nContent-Disposition: form-data; name=\"file\"; filename=\"a\"\r\n\r\nabc");
        QTest::newRow("no file part") << QByteArray(
            "--XYZ\r\nContent-Disposition: form-data; name=\"x\"\r\n\r\n1\r\n--XYZ--");
        QTest::newRow("other boundary") << QByteArray("--ABC\r\n\r\nabc\r\n--ABC--");
    }

    void incompleteBodies()
    {
        QFETCH(QByteArray, body);
        QTemporaryDir dir;
        UploadReceiver receiver({}, {}, "XYZ", dir.path(), nullptr);
        receiver.feed(body);
        QVERIFY(!receiver.complete());
    }
};

QTEST_GUILESS_MAIN(TestUploadReceiver)
#include "tst_upload_receiver.moc"
