#pragma once

#include "testserver/record_database.h"

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QTcpServer;
class QTcpSocket;
class QTimer;
class QWebSocket;
class QWebSocketServer;
class HttpConnection;
class StompServerSession;
class UploadReceiver;
struct RecordContent;

// One HTTP request as the test server's own HTTP layer reads it.
struct TestHttpRequest
{
    QByteArray method;
    QByteArray path; // percent-encoded, without the query
    QByteArray query;
    QList<std::pair<QByteArray, QByteArray>> headers;
    QByteArray body;

    [[nodiscard]] QByteArray header(const QByteArray& lowerCaseName) const;
    // The path split at "/" with each segment percent-decoded as UTF-8; the leading empty segment is left out.
    [[nodiscard]] QStringList segments() const;
};

// The answer; the reason phrase is the handler's own choice (uploads answer in it).
struct TestHttpResponse
{
    int status = 200;
    QByteArray reason = "OK";
    QByteArray contentType = "application/json; charset=utf-8";
    QByteArray body;
    // When set, the body is this file's content instead, read from disk as the connection takes it.
    QString bodyPath;
    // An error page, as a web server in front of the real one would answer.
    [[nodiscard]] static TestHttpResponse errorPage(int status, const QByteArray& reason);

    // With a value, only that many bytes of the body are sent (the full length announced), then the connection is
    // closed: a cut-off answer.
    qint64 cutOffAfter = -1;
    // No answer at all: the request is read and the connection is left open, as a hung server does.
    bool withheld = false;
    // With a value, the body goes out in chunked transfer encoding: these bytes are the chunks with their size
    // lines, as they stand, and the connection closes after them.
    std::optional<QByteArray> chunks;
    // With a value, the answer comes later: the function is called at once with the one that sends it.
    std::function<void(std::function<void(const TestHttpResponse&)>)> deferred;
};

// One file that reached an upload path, kept in the upload folder.
struct TestUpload
{
    QString kind; // "tempfile" or "temporary"
    QString sessionId;
    QString targetId; // tempfile uploads: the record id from the path
    QString pathFileName; // the file name segment of the path
    QString sequence; // tempfile uploads
    QString fieldName;
    QString fileName; // from the part's Content-Disposition
    QByteArray contentType;
    qint64 announcedLength = -1; // the part's Content-Length header, -1 without
    qint64 size = 0; // bytes received
    QString storedPath;
    QString tempfileId; // temporary uploads: the id it can be downloaded under
};

// A server temporary file: what a download of it gives.
struct TestTempFile
{
    QString id;
    QString extension;
    QString targetFilename;
    QByteArray content;
    QString sourceRecord; // the file record it was made from, if any
};

// One disk of the server's disk-space report. A disk with a path is measured there (the path ":data" is the
// server's data folder); one without is reported with its fixed size. Its status is "ok", "low" or "lower" by the
// free share, unless a status is forced.
struct TestDisk
{
    QString name;
    qint64 totalSpace = 0;
    QString status; // forced; empty: by the free share
    QString path;
};

struct TestUser
{
    QString userName;
    QString password;
    QString email;
    QString userId;
    QString customerId;
    QString customerName;
};

// One event-bus request reaching a handler, by STOMP or by REST.
struct TestRequest
{
    QString address;
    QByteArray body; // JSON text
    QString sessionId;
    QString userName; // empty for an unknown session
    bool viaRest = false;
};

// A loopback peer that speaks what the Melvane server speaks: HTTP (login, reset, version, the REST endpoint) and
// STOMP 1.0-1.2 over WebSocket with the event-bus bridge, on one port.
//
// Its own choices where the server's are not fixed: a wrong password answers {"status": "denied", "result": text};
// a request with an unknown session id answers {"status": "denied", "result": "Unknown session"} (the client's
// exception report is taken without a session); an address without handler answers {"status": "error", "result":
// "No handler for address " + address}; a WebSocket path "/echo" echoes every message (for benchmarks).
class TestServer : public QObject
{
    Q_OBJECT

public:
    // Gets the JSON text of a whole reply, {"status": ..., "result": ...}.
    using Handler = std::function<QByteArray(const TestRequest&)>;
    // A handler that answers when its work is done, by calling the replier once.
    using Replier = std::function<void(const QByteArray&)>;
    using AsyncHandler = std::function<void(const TestRequest&, Replier)>;
    using HttpHandler = std::function<TestHttpResponse(const TestHttpRequest&)>;

    explicit TestServer(QObject* parent = nullptr);
    ~TestServer() override;

    bool listen(const QHostAddress& address = QHostAddress::LocalHost, quint16 port = 0);
    [[nodiscard]] quint16 port() const;
    [[nodiscard]] QString restUrl() const; // http://host:port
    [[nodiscard]] QString socketUrl() const; // ws://host:port/stomp
    [[nodiscard]] QString echoUrl() const; // ws://host:port/echo

    // Fixtures: users, fixed replies per address and the API level; returns false with a message on bad input.
    bool loadFixtureFile(const QString& path, QString* error = nullptr);
    bool loadFixtureDirectory(const QString& path, QString* error = nullptr);

    void addUser(const TestUser& user);
    // The login password of the user with that record id; false when no login user has it.
    bool setPassword(const QString& userId, const QString& password);
    // Opens a session for a known user, as a login does; empty for an unknown user. Tests open sessions side by side
    // with it; a login over HTTP first ends the user's earlier sessions (see endEarlierSessions).
    QString openSession(const QString& userName);
    void closeSession(const QString& sessionId);
    [[nodiscard]] bool isSession(const QString& sessionId) const;
    // A session whose client went without a logout ends as a logout ends it, its locks released for the others, once
    // it has had no STOMP connection for this long, counted from its last connection or, in REST mode, its last
    // request. The default outlasts the client's own reconnection attempts. A session opened here that has not had
    // either yet does not end by itself. A client that comes back after its session ended that way hears the
    // inactive-session logout as it subscribes to it.
    void setSessionTimeout(int ms) { m_sessionTimeoutMs = ms; }
    [[nodiscard]] int sessionTimeout() const { return m_sessionTimeoutMs; }

    // The login user of that name; null for none.
    [[nodiscard]] const TestUser* findUserByName(const QString& userName) const { return findUser(userName); }
    // The session's user; null for an unknown session.
    [[nodiscard]] const TestUser* sessionUser(const QString& sessionId) const;

    // The records; their changes go out as entity pushes to the sessions that subscribed, their locks as lock
    // pushes to every other session.
    [[nodiscard]] RecordDatabase& records() { return *m_records; }
    [[nodiscard]] const RecordDatabase& records() const { return *m_records; }

    // Temporary files made by the server's calls; the id is new each time.
    TestTempFile addTempFile(const QByteArray& content, const QString& extension, const QString& targetFilename,
        const QString& sourceRecord = {});
    [[nodiscard]] std::optional<TestTempFile> tempFile(const QString& id) const;

    // The client's exception reports, as they arrived.
    [[nodiscard]] QList<TestRequest> clientExceptions() const { return m_clientExceptions; }

    void setHandler(const QString& address, Handler handler);
    void setAsyncHandler(const QString& address, AsyncHandler handler);
    [[nodiscard]] AsyncHandler handler(const QString& address) const { return m_handlers.value(address); }
    [[nodiscard]] QStringList handlerAddresses() const { return m_handlers.keys(); }
    void setFixedReply(const QString& address, const QByteArray& replyJson);
    // A faulty or hostile server in front of the handler of one address: each reply it gives passes through rewrite
    // (with the request it answers) on its way out.
    using Rewrite = std::function<QByteArray(const TestRequest& request, const QByteArray& reply)>;
    void rewriteReplies(const QString& address, Rewrite rewrite);
    void removeHandler(const QString& address);
    // Extra HTTP paths for later services: the first route whose method matches and whose path starts with the
    // prefix serves the request.
    void addHttpRoute(const QByteArray& method, const QByteArray& pathPrefix, HttpHandler handler);
    void setApiVersion(const QByteArray& version) { m_apiVersion = version; }

    // Status pushes on a timer, as a running server sends them; the program starts them, tests push by hand.
    void startStatusPushes();
    // The mail queue and the disks that the status pushes and answers report; a change is pushed at once.
    void setMailQueueCount(qint64 count);
    [[nodiscard]] qint64 mailQueueCount() const { return m_mailQueueCount; }
    // A disk of that name not yet reported is added; an empty status measures it again.
    void setDiskStatus(const QString& disk, const QString& status);
    [[nodiscard]] QList<TestDisk> disks() const { return m_disks; }
    // What the metrics report of the server's own work: requests handled so far, replies not given yet, the open
    // login sessions and the names of their customers (sorted, each once).
    [[nodiscard]] qint64 handledRequests() const { return m_handledRequests; }
    [[nodiscard]] int pendingReplies() const { return m_pendingReplies; }
    [[nodiscard]] int openSessionCount() const { return int(m_sessionUsers.size()); }
    [[nodiscard]] QStringList openSessionCustomers() const;
    // The login sessions that have a STOMP connection open.
    [[nodiscard]] QStringList connectedSessionIds() const;
    // Drops what the server can make again (demo content made from the fixtures) and gives freed memory back.
    void dropCaches();

    // Downloads: a record's content (any version), served also as its thumbnail and page images when no image of
    // its own is set; temporary files; fonts. Every path but fonts and configuration files needs a session.
    void addRecordFile(const QString& recordId, const QString& path);
    void addRecordImage(const QString& recordId, const QString& path);
    // A temporary file kept on disk under a fixed id (the server's own calls make theirs with addTempFile); both
    // kinds are served by the download path.
    void serveTempfile(const QString& tempfileId, const QString& extension, const QString& path);
    void addFont(const QString& fontId, const QString& fileName, const QString& path);
    // The content of a file record: bytes set by an upload or by setRecordContent, else the demo content that the
    // fixtures describe, made on first use (the record's "size", "hash" and "previewCount" then follow it), else
    // the file of addRecordFile. Nothing for a record without content.
    [[nodiscard]] std::optional<QByteArray> recordContent(const QString& recordId);
    void setRecordContent(const QString& recordId, const QString& fileName, const QByteArray& bytes);
    // Content that the server made itself, with its page images.
    void setRecordContent(const QString& recordId, const RecordContent& content);
    // The folder that loadFixtureDirectory read last; empty before.
    [[nodiscard]] QString fixtureDirectory() const { return m_fixtureDirectory; }
    // A spreadsheet's cells, the first row naming the columns; nothing when the content is no spreadsheet.
    [[nodiscard]] std::optional<QList<QStringList>> spreadsheetRows(const QString& recordId);
    // Makes every described demo content now, as the program does at its start.
    void makeDemoContent();
    // GET "/configuration/..." serves the file under this folder, 404 when there is none.
    void setConfigurationFolder(const QString& path) { m_configurationFolder = path; }
    // Uploads are written here; by default into a temporary folder of the server's own, removed with it.
    void setUploadFolder(const QString& path) { m_uploadFolder = path; }
    [[nodiscard]] QString uploadFolder() const;
    [[nodiscard]] QList<TestUpload> uploads() const { return m_uploads; }
    // The largest file an upload may bring, in bytes, as the server announces it; a larger one is refused with 413
    // and leaves nothing behind.
    void setUploadLimit(qint64 bytes) { m_uploadLimit = bytes; }
    [[nodiscard]] qint64 uploadLimit() const { return m_uploadLimit; }
    // Uploads answer with this status and reason phrase instead of their own (status 0: their own).
    void setUploadAnswer(int status, const QByteArray& reason);
    // Uploads answer 200 with this body in chunked transfer encoding, chunk size lines included as they stand; an
    // empty text gives back their own answer.
    void setUploadAnswerChunks(const QByteArray& chunks) { m_uploadChunks = chunks; }
    // Closes an upload's connection once that many body bytes arrived (-1: never).
    void setCloseUploadsAfter(qint64 bytes) { m_closeUploadsAfter = bytes; }
    // Uploads are stored but get no answer while set, their connections left open, as from a server that stopped
    // answering in the middle of a batch.
    void setHoldUploads(bool hold) { m_holdUploads = hold; }
    [[nodiscard]] int heldUploadCount() const { return m_heldUploads; }
    // Download answers send that many bytes of their body and then close (-1: whole answers).
    void setCutOffDownloadsAfter(qint64 bytes) { m_cutOffDownloadsAfter = bytes; }

    // Push a body (JSON text) to every subscription of the address; returns the number of deliveries.
    int push(const QString& address, const QByteArray& bodyJson);
    // The same, leaving out the STOMP connections of one login session.
    int pushToOthers(const QString& address, const QByteArray& bodyJson, const QString& exceptSessionId);
    // A faulty or hostile server's push: a body on the subscriptions of one address, its destination header naming
    // another; returns the number of deliveries.
    int pushLabelled(const QString& subscribedAddress, const QString& destination, const QByteArray& bodyJson);
    // A progress text of a long job, on "zv.entity.talk.back." + customer + "." + channel.
    int talkBack(const QString& customer, const QString& channel, const QString& message);
    // Several push frames in one WebSocket message, to every session.
    void pushBatch(const QList<std::pair<QString, QByteArray>>& pushes);

    // Switches for tests.
    void setRefuseWebSockets(bool refuse) { m_refuseWebSockets = refuse; }
    // Writes one line per HTTP request (method and path, session ids and credentials masked) and per bus request
    // ("BUS" and the address) to standard output, or to the sink when one is given.
    void setAccessLog(bool on, std::function<void(const QByteArray& line)> sink = {})
    {
        m_accessLog = on;
        m_accessLogSink = std::move(sink);
    }
    // What the server saw (commands, sends, requests) is kept for assertions; a server that runs long, the
    // stand-alone one or a benchmark's, keeps none of it, so that its memory does not grow with every request. The
    // counts are kept either way.
    void setKeepsRecords(bool keeps) { m_keepsRecords = keeps; }
    void setStallReplies(bool stall) { m_stallReplies = stall; }
    void releaseStalledReplies();
    // The addresses of the stalled requests, oldest first; one of them can be answered alone, in any order.
    [[nodiscard]] QStringList stalledAddresses() const;
    bool releaseStalledReply(qsizetype index);
    // Long work (zips, recursive deletes, imports) takes one step per interval, its progress going out as it runs
    // and the reply after the last step; 0 runs the steps one per event-loop turn.
    void setWorkStepInterval(int ms) { m_workStepMs = ms; }
    void runPaced(QList<std::function<void()>> steps, std::function<void()> done);
    void setStallConnect(bool stall) { m_stallConnect = stall; }
    // Login and password-reset requests get no answer while set.
    void setWithholdAuthentication(bool withhold) { m_withholdAuthentication = withhold; }
    // The JSON importer's result pushes are kept back while set (a run whose result never comes); releasing sends
    // the kept ones in order and returns their deliveries.
    void setWithholdJsonImportResults(bool withhold) { m_withholdJsonImportResults = withhold; }
    [[nodiscard]] bool withholdsJsonImportResults() const { return m_withholdJsonImportResults; }
    void keepWithheldPush(const QString& address, const QByteArray& bodyJson) { m_withheldPushes.append({ address, bodyJson }); }
    [[nodiscard]] qsizetype withheldPushCount() const { return m_withheldPushes.size(); }
    int releaseWithheldPushes();
    // Preview downloads (the pictures of files) are kept back while set, as a slow server keeps them; releasing
    // answers the kept ones in order and returns their number.
    void setHoldPreviews(bool hold) { m_holdPreviews = hold; }
    [[nodiscard]] qsizetype heldPreviewCount() const { return m_heldPreviews.size(); }
    int releaseHeldPreviews();
    // Font file downloads are kept back the same way while set.
    void setHoldFonts(bool hold) { m_holdFonts = hold; }
    [[nodiscard]] qsizetype heldFontCount() const { return m_heldFonts.size(); }
    int releaseHeldFonts();
    // Bus requests to these addresses get their answers only on release, as a slow server gives them; every other
    // request is answered as it comes. Releasing answers the kept ones in order and returns their number.
    void setHoldReplies(const QStringList& addresses) { m_heldAddresses = addresses; }
    [[nodiscard]] qsizetype heldReplyCount() const { return m_heldReplies.size(); }
    int releaseHeldReplies();
    void setHeartBeatsPaused(bool paused);
    // The server hangs, as a stopped server process does: its connections stay open, but no HTTP request or WebSocket
    // upgrade is read and nothing goes out over a WebSocket, not even a heartbeat, until it runs again and goes on
    // with what it kept.
    void setHung(bool hung);
    void setHeartBeat(int ms) { m_heartBeatMs = ms; } // offered in CONNECTED, both ways; default 15000
    void setSplitFrames(bool split) { m_splitFrames = split; } // each frame over two WebSocket messages
    void setBinaryMessages(bool binary) { m_binaryMessages = binary; }
    void dropConnections();
    // The server as the network loses it: it stops listening and cuts every connection, HTTP and WebSocket alike,
    // keeping its sessions and records; listen() on the same port brings it back.
    void close();
    void sendErrorFrame(const QString& message);
    void sendRaw(const QByteArray& bytes); // e.g. a malformed frame, to every session

    // What the server saw, for assertions.
    [[nodiscard]] int sessionCount() const;
    [[nodiscard]] int connectCount() const { return m_connectCount; }
    [[nodiscard]] int subscriptionCount(const QString& destination) const;
    [[nodiscard]] int heartBeatsReceived() const { return m_heartBeatsReceived; }
    [[nodiscard]] int protocolErrors() const { return m_protocolErrors; }
    [[nodiscard]] QStringList receivedCommands() const { return m_receivedCommands; }
    [[nodiscard]] QList<QByteArray> receivedSends() const { return m_receivedSends; } // body texts in order
    // Every request that reached the handlers, over STOMP or REST, in order.
    [[nodiscard]] QList<TestRequest> receivedRequests() const { return m_receivedRequests; }
    [[nodiscard]] QString lastHandshakeSessionId() const { return m_lastHandshakeSessionId; }
    [[nodiscard]] QString lastConnectSessionId() const { return m_lastConnectSessionId; }
    [[nodiscard]] int restRequests() const { return m_restRequests; }
    [[nodiscard]] int tcpConnectionCount() const { return m_tcpConnections; } // HTTP and WebSocket alike
    [[nodiscard]] QList<TestHttpRequest> httpRequests() const { return m_httpRequests; }
    void clearRecords();

    // Runs a request through the handlers; the reply comes now, or when stalled replies are released.
    void dispatch(const TestRequest& request, std::function<void(const QByteArray&)> reply);

Q_SIGNALS:
    void frameReceived(const QString& command);
    // A STOMP connection closed, or a login session ended (sent before the session is gone).
    void connectionEnded(const QString& sessionId, const QString& userName);
    // A login session was opened.
    void sessionOpened(const QString& sessionId, const QString& userName);

private:
    friend class StompServerSession;
    friend class HttpConnection;
    friend class UploadReceiver;

    void onNewTcpConnection();
    void onNewWebSocket();
    // Whether anyone listens for the frames received: their commands are made texts only then.
    [[nodiscard]] bool watchesFrames() const;
    TestHttpResponse serveHttp(const TestHttpRequest& request);
    TestHttpResponse serveLogin(const QList<QByteArray>& segments);
    TestHttpResponse serveReset(const QList<QByteArray>& segments);
    TestHttpResponse serveRest(const TestHttpRequest& request, const QString& sessionId);
    [[nodiscard]] const TestUser* findUser(const QString& userName) const;
    // The download and configuration paths; nullopt for a path that is none of them.
    std::optional<TestHttpResponse> serveFiles(const TestHttpRequest& request);
    // An upload path: a receiver that takes the body as it arrives; null for any other request.
    [[nodiscard]] UploadReceiver* beginUpload(const TestHttpRequest& request, QObject* parent);
    TestHttpResponse finishUpload(UploadReceiver* receiver);
    std::optional<QString> storeUpload(const TestUpload& upload);
    // A user who logs in again ends his earlier sessions, as the server does when an account logs in on another
    // computer: each hears the previous-session logout on its own connections, and its locks are released. A session
    // whose connection went without a logout thus never locks its user out of his records.
    void endEarlierSessions(const QString& userName);
    void upgrade(QTcpSocket* socket);
    void sessionGone(StompServerSession* session);
    // The session's clock toward its end without a connection, started again; stopped while it has one.
    void countDownSession(const QString& sessionId);
    // The payload of the forced logouts, naming the session they end.
    [[nodiscard]] static QByteArray logoutPayload(const QString& sessionId);
    void writeAccessLog(const QByteArray& line);
    // Whether pushes to the destination reach the session: an address that names a customer (a segment that is a
    // Customer record's id) is heard only by that customer's sessions and the maker's.
    [[nodiscard]] bool mayHear(const QString& sessionId, const QByteArray& destination) const;
    void pushEntity(const QString& kind, const JsonObjectV2& record);
    void pushLock(const QString& address, const RecordLock& lock);
    // The images that customer records name under "customer_logo" and "customer_background", drawn for the files
    // that have no content yet.
    void generateCustomerImages();

    QTcpServer* m_tcpServer = nullptr;
    QWebSocketServer* m_webSocketServer = nullptr;
    RecordDatabase* m_records = nullptr;
    QList<StompServerSession*> m_sessions;
    QList<QPointer<QWebSocket>> m_echoSockets;
    QHash<QString, TestUser> m_users;
    QHash<QString, QString> m_sessionUsers; // session id -> user name
    QHash<QString, QTimer*> m_sessionEnds; // session id -> its end while it has no connection
    QSet<QString> m_timedOutSessions;
    int m_sessionTimeoutMs = 120000;
    QHash<QString, AsyncHandler> m_handlers;
    QList<std::tuple<QByteArray, QByteArray, HttpHandler>> m_routes;
    QList<std::pair<QString, std::function<void()>>> m_stalled;
    int m_workStepMs = 20;
    QHash<QString, TestTempFile> m_tempFiles;
    QList<TestRequest> m_clientExceptions;
    QByteArray m_apiVersion = "1";
    int m_heartBeatMs = 15000;
    bool m_refuseWebSockets = false;
    bool m_stallReplies = false;
    bool m_accessLog = false;
    std::function<void(const QByteArray&)> m_accessLogSink;
    bool m_keepsRecords = true;
    bool m_stallConnect = false;
    bool m_withholdAuthentication = false;
    bool m_withholdJsonImportResults = false;
    QList<std::pair<QString, QByteArray>> m_withheldPushes;
    bool m_holdPreviews = false;
    QList<std::function<void()>> m_heldPreviews;
    bool m_holdFonts = false;
    QList<std::function<void()>> m_heldFonts;
    QStringList m_heldAddresses;
    QList<std::function<void()>> m_heldReplies;
    bool m_heartBeatsPaused = false;
    bool m_hung = false;
    QList<QPointer<HttpConnection>> m_hungConnections;
    bool m_splitFrames = false;
    bool m_binaryMessages = false;
    int m_connectCount = 0;
    int m_heartBeatsReceived = 0;
    int m_protocolErrors = 0;
    int m_restRequests = 0;
    int m_tcpConnections = 0;
    int m_sessionCounter = 0;
    QStringList m_receivedCommands;
    QList<QByteArray> m_receivedSends;
    QList<TestRequest> m_receivedRequests;
    QList<TestHttpRequest> m_httpRequests;
    struct StoredFile
    {
        QString path;
        QString extension;
    };
    const RecordContent* contentOf(const QString& recordId);
    QHash<QString, JsonObjectV2> m_contentDescriptions; // record id -> demo content description
    QHash<QString, std::shared_ptr<RecordContent>> m_contents; // record id -> content made or uploaded
    QHash<QString, QString> m_recordFiles; // record id -> path
    QHash<QString, QString> m_recordImages;
    QHash<QString, StoredFile> m_tempfiles;
    QHash<QString, QString> m_fonts; // font id + "/" + file name -> path
    QString m_configurationFolder;
    QString m_fixtureDirectory;
    QString m_uploadFolder;
    std::unique_ptr<QTemporaryDir> m_ownUploadFolder;
    QList<TestUpload> m_uploads;
    int m_uploadStatus = 0;
    QByteArray m_uploadReason;
    QByteArray m_uploadChunks;
    qint64 m_closeUploadsAfter = -1;
    bool m_holdUploads = false;
    int m_heldUploads = 0;
    qint64 m_uploadLimit = qint64(100) * 1024 * 1024;
    qint64 m_cutOffDownloadsAfter = -1;
    QString m_lastHandshakeSessionId;
    QString m_lastConnectSessionId;
    qint64 m_mailQueueCount = 0;
    QList<TestDisk> m_disks { { QStringLiteral("/"), 0, QString(), QStringLiteral("/") },
        { QStringLiteral("/melvane"), 0, QString(), QStringLiteral(":data") } };
    qint64 m_handledRequests = 0;
    int m_pendingReplies = 0;
    std::unique_ptr<QTemporaryDir> m_generatedImages;
};
