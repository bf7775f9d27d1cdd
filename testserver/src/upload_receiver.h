#pragma once

#include "testserver/test_server.h"

#include <QByteArray>
#include <QFile>
#include <QObject>

#include <memory>

// Takes a multipart/form-data body chunk by chunk and writes each file part straight into a file, so that an
// upload of any size passes through in little memory.
class UploadReceiver : public QObject
{
    Q_OBJECT

public:
    UploadReceiver(TestHttpRequest request, TestUpload upload, QByteArray boundary, QString folder, QObject* parent);
    ~UploadReceiver() override;

    // A file part larger than this many bytes is not written (-1: no limit).
    void setLimit(qint64 bytes) { m_limit = bytes; }
    void feed(const QByteArray& chunk);
    // The body ended as announced: true when the closing delimiter was seen and a file part arrived.
    [[nodiscard]] bool complete() const;
    // The file part went past the limit: nothing of it is kept.
    [[nodiscard]] bool tooLarge() const { return m_tooLarge; }
    // The stored file stays when the receiver goes; without this it is removed with it.
    void keep() { m_kept = true; }
    [[nodiscard]] const TestHttpRequest& request() const { return m_request; }
    [[nodiscard]] const TestUpload& upload() const { return m_upload; }
    [[nodiscard]] qint64 received() const { return m_received; }

private:
    enum class State
    {
        Preamble,
        AfterDelimiter,
        Headers,
        Body,
        Epilogue,
        Failed,
    };

    bool step();
    void startPart(const QByteArray& headers);
    void writeBody(const char* data, qsizetype size);
    void endPart();

    TestHttpRequest m_request;
    TestUpload m_upload;
    QByteArray m_delimiter;
    QString m_folder;
    QByteArray m_buffer;
    State m_state = State::Preamble;
    std::unique_ptr<QFile> m_file; // the file part being written
    bool m_filePartDone = false;
    bool m_tooLarge = false;
    bool m_kept = false;
    qint64 m_limit = -1;
    qint64 m_received = 0;
};
