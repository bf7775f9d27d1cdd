/*
 * Parses a multipart body as a state machine whose only carry-over between chunks is m_buffer.
 * feed() appends bytes and calls step() until it needs more; step() finds delimiters and header
 * blocks and hands them to startPart(), writeBody() and endPart(). An open m_file is what marks
 * the current part as the one being stored, so bodies of other parts are consumed and dropped. A
 * limit has to be set before feeding to apply to the whole upload, and keep() has to come before
 * destruction.
 */
#include "upload_receiver.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

constexpr qsizetype maxPartHeaderBytes = 64 * 1024;

// A value of a header parameter such as filename="a \"b\".txt"; quoted-pair escapes undone.
QByteArray parameter(const QByteArray& header, const QByteArray& name)
{
    // The key also matches inside longer names, so a hit counts only at the start or after a space
    // or semicolon. In `form-data; filename="a"; name="f"`, looking for name= first hits the tail
    // of filename=, sees an 'e' before it and moves on.
    const QByteArray key = name + "=";
    qsizetype at = 0;
    while ((at = header.indexOf(key, at)) >= 0) {
        const bool starts = at == 0 || header.at(at - 1) == ' ' || header.at(at - 1) == ';';
        at += key.size();
        if (!starts)
            continue;
        if (at < header.size() && header.at(at) == '"') {
            QByteArray value;
            for (qsizetype i = at + 1; i < header.size(); ++i) {
                const char c = header.at(i);
                if (c == '\\' && i + 1 < header.size())
                    value += header.at(++i);
                else if (c == '"')
                    return value;
                else
                    value += c;
            }
            // A quoted value with no closing quote yields whatever was collected up to the end of
            // the header.
            return value;
        }
        const qsizetype end = header.indexOf(';', at);
        return header.mid(at, end < 0 ? -1 : end - at).trimmed();
    }
    return {};
}

} // namespace

// The delimiter includes the line break before the dashes, so that break is never written as file
// content.
UploadReceiver::UploadReceiver(
    TestHttpRequest request, TestUpload upload, QByteArray boundary, QString folder, QObject* parent)
    : QObject(parent)
    , m_request(std::move(request))
    , m_upload(std::move(upload))
    , m_delimiter("\r\n--" + boundary)
    , m_folder(std::move(folder))
    , m_buffer("\r\n") // so that the first delimiter looks like every other one
{ }

// An upload that was not taken leaves nothing in the upload folder.
UploadReceiver::~UploadReceiver()
{
    // Closes the file before removal; the member itself would be destroyed only after this body
    // has run.
    m_file.reset();
    if (!m_kept && !m_upload.storedPath.isEmpty())
        QFile::remove(m_upload.storedPath);
}

void UploadReceiver::feed(const QByteArray& chunk)
{
    // Counts bytes that are then ignored too, so received() follows the whole body even after the
    // parser has stopped.
    m_received += chunk.size();
    if (m_state == State::Failed || m_state == State::Epilogue)
        return;
    m_buffer += chunk;
    while (step()) { }
}

bool UploadReceiver::complete() const
{
    return m_state == State::Epilogue && m_filePartDone;
}

// One move of the parser; false when it needs more bytes.
bool UploadReceiver::step()
{
    switch (m_state) {
    case State::Preamble: {
        const qsizetype at = m_buffer.indexOf(m_delimiter);
        if (at < 0) {
            // Text before the first delimiter is dropped, except a tail long enough to hold a
            // delimiter split between two chunks.
            m_buffer.remove(0, std::max<qsizetype>(0, m_buffer.size() - m_delimiter.size()));
            return false;
        }
        m_buffer.remove(0, at + m_delimiter.size());
        m_state = State::AfterDelimiter;
        return true;
    }
    case State::AfterDelimiter:
        // Two bytes are needed to tell the closing "--" from the line break that starts another
        // part.
        if (m_buffer.size() < 2)
            return false;
        if (m_buffer.startsWith("--")) {
            m_state = State::Epilogue;
            m_buffer.clear();
            return false;
        }
        if (!m_buffer.startsWith("\r\n")) {
            m_state = State::Failed;
            return false;
        }
        m_buffer.remove(0, 2);
        m_state = State::Headers;
        return true;
    case State::Headers: {
        const qsizetype end = m_buffer.indexOf("\r\n\r\n");
        if (end < 0) {
            // Bounds the memory used by a header block whose blank line never comes.
            if (m_buffer.size() > maxPartHeaderBytes)
                m_state = State::Failed;
            return false;
        }
        startPart(m_buffer.left(end));
        m_buffer.remove(0, end + 4);
        m_state = State::Body;
        return true;
    }
    case State::Body: {
        const qsizetype at = m_buffer.indexOf(m_delimiter);
        if (at < 0) {
            // The end of the buffer may hold the start of a delimiter: keep that much.
            const qsizetype safe = m_buffer.size() - (m_delimiter.size() - 1);
            // With a 6-byte delimiter and 10 buffered bytes, 5 are written and 5 stay, since at
            // most 5 can be an unfinished delimiter.
            if (safe > 0) {
                writeBody(m_buffer.constData(), safe);
                m_buffer.remove(0, safe);
            }
            return false;
        }
        writeBody(m_buffer.constData(), at);
        // Going on would replace Failed with AfterDelimiter and mark the part as done.
        if (m_state == State::Failed)
            return false;
        m_buffer.remove(0, at + m_delimiter.size());
        endPart();
        m_state = State::AfterDelimiter;
        return true;
    }
    case State::Epilogue:
    case State::Failed:
        return false;
    }
    return false;
}

void UploadReceiver::startPart(const QByteArray& headers)
{
    QByteArray disposition;
    QByteArray contentType;
    qint64 length = -1;
    // Splitting at '\n' leaves a '\r' on the lines, which trimmed() takes off.
    for (const QByteArray& line : headers.split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            continue;
        const QByteArray name = line.left(colon).trimmed().toLower();
        const QByteArray value = line.mid(colon + 1).trimmed();
        if (name == "content-disposition")
            disposition = value;
        else if (name == "content-type")
            contentType = value;
        else if (name == "content-length")
            length = value.toLongLong();
    }
    if (!disposition.contains("filename=") || m_filePartDone || m_file)
        return; // fields and further files are read over
    m_upload.fieldName = QString::fromUtf8(parameter(disposition, "name"));
    m_upload.fileName = QString::fromUtf8(parameter(disposition, "filename"));
    m_upload.contentType = contentType;
    m_upload.announcedLength = length;
    // A missing length stays -1 and passes here; writeBody() then checks the bytes that really
    // arrive.
    if (m_limit >= 0 && length > m_limit) {
        m_tooLarge = true;
        m_state = State::Failed;
        return;
    }
    // The client's name never chooses where the server writes.
    QString stored = QFileInfo(m_upload.fileName).fileName();
    // For example, "../my file.txt" becomes "my_file.txt" and is stored as "3-my_file.txt" when
    // the counter reaches 3. All receivers share the counter, so equal client names get different
    // paths within one run.
    stored.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9._-]")), QStringLiteral("_"));
    static int counter = 0;
    m_upload.storedPath = QDir(m_folder).filePath(QStringLiteral("%1-%2").arg(++counter).arg(stored));
    m_file = std::make_unique<QFile>(m_upload.storedPath);
    if (!m_file->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        m_file.reset();
        m_state = State::Failed;
    }
}

void UploadReceiver::writeBody(const char* data, qsizetype size)
{
    if (!m_file || size <= 0)
        return;
    // Checked before writing: with a limit of 100 and 90 bytes counted, 10 more fit, while 11 drop
    // the whole file.
    if (m_limit >= 0 && m_upload.size + size > m_limit) {
        m_tooLarge = true;
        m_state = State::Failed;
        m_file.reset();
        QFile::remove(m_upload.storedPath);
        return;
    }
    if (m_file->write(data, size) != size)
        m_state = State::Failed;
    m_upload.size += size;
}

void UploadReceiver::endPart()
{
    // No open file means this part was not being stored, so it must not count as the file part
    // complete() asks for.
    if (!m_file)
        return;
    m_file->close();
    m_file.reset();
    m_filePartDone = true;
}
