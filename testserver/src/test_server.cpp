/*
 * Accepts connections on one port, answers HTTP requests and keeps a session object for each STOMP
 * WebSocket. Bus requests from STOMP and from REST posts both pass through dispatch, which finds
 * the user by the login session and calls the handler set for the address; the answer comes back
 * through a callback, so it can be stalled, held or given later. Signals of the record database
 * become pushes to the subscribed connections. A login session is separate from its connections:
 * it outlives them until a countdown runs out, the same user logs in again or it is closed.
 */
#include "testserver/test_server.h"

#include "testserver/password_digest.h"
#include "testserver/server_frame.h"

#include "handlers.h"
#include "http_connection.h"
#include "server_json.h"
#include "stomp_server_session.h"

#include <QDir>
#include <QFile>
#include <QMetaMethod>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>
#include <QUuid>
#include <QWebSocket>
#include <QWebSocketServer>

#include <cstdio>
#include <utility>

namespace {

// Named once because two places must agree on it: the handler set in the constructor and the check
// in dispatch that lets this address through without a login session.
const QString logClientExceptionAddress = QStringLiteral("zv.system.routines.log.client.exception");

// Base64 text of a percent-encoded value, as the client writes credentials into a path.
bool decodeCredential(const QByteArray& base64, QString* value)
{
    // Padded Base64 comes in groups of four characters, so a split at the wrong slash often fails
    // here already.
    if (base64.size() % 4 != 0)
        return false;
    const auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded)
        return false;
    *value = QUrl::fromPercentEncoding(*decoded);
    return true;
}

// The Base64 texts may hold "/", so every split of the rest of the path into two valid texts is a candidate.
QList<std::pair<QString, QString>> credentialPairs(const QByteArray& rest)
{
    QList<std::pair<QString, QString>> pairs;
    for (qsizetype slash = rest.indexOf('/'); slash >= 0; slash = rest.indexOf('/', slash + 1)) {
        QString first;
        QString second;
        if (decodeCredential(rest.left(slash), &first) && decodeCredential(rest.mid(slash + 1), &second))
            pairs.append({ first, second });
    }
    return pairs;
}

QByteArray formValue(const QByteArray& body, const QByteArray& name)
{
    for (const QByteArray& pair : body.split('&')) {
        const qsizetype eq = pair.indexOf('=');
        if (eq < 0)
            continue;
        // The first field with the name wins. A missing field and an empty one both give an empty
        // value.
        if (QUrl::fromPercentEncoding(pair.left(eq)).toUtf8() == name) {
            QByteArray value = pair.mid(eq + 1);
            // The plus signs must go before the percent-decoding, or an encoded plus would turn
            // into a space as well: "a+b%2Bc" becomes "a b+c". The Base64 in a REST body depends
            // on this.
            value.replace('+', ' ');
            return QByteArray::fromPercentEncoding(value);
        }
    }
    return {};
}

TestHttpResponse htmlResponse(int status, const QByteArray& reason)
{
    return TestHttpResponse::errorPage(status, reason);
}

TestHttpResponse withheldResponse()
{
    TestHttpResponse response;
    response.withheld = true;
    return response;
}

TestHttpResponse jsonResponse(const QByteArray& body)
{
    TestHttpResponse response;
    response.body = body;
    return response;
}

} // namespace

TestHttpResponse TestHttpResponse::errorPage(int status, const QByteArray& reason)
{
    TestHttpResponse response;
    response.status = status;
    response.reason = reason;
    response.contentType = "text/html";
    response.body = "<html><body>" + reason + "</body></html>";
    return response;
}

QByteArray TestHttpRequest::header(const QByteArray& lowerCaseName) const
{
    return firstHeader(headers, lowerCaseName);
}

TestServer::TestServer(QObject* parent)
    : QObject(parent)
    , m_tcpServer(new QTcpServer(this))
    , m_webSocketServer(new QWebSocketServer(QStringLiteral("testserver"), QWebSocketServer::NonSecureMode, this))
    , m_records(new RecordDatabase(this))
{
    connect(m_records, &RecordDatabase::recordCreated, this,
        [this](const JsonObjectV2& record) { pushEntity(QStringLiteral("created"), record); });
    connect(m_records, &RecordDatabase::recordChanged, this,
        [this](const JsonObjectV2& record) { pushEntity(QStringLiteral("changed"), record); });
    connect(m_records, &RecordDatabase::recordDeleted, this,
        [this](const JsonObjectV2& record) { pushEntity(QStringLiteral("deleted"), record); });
    connect(m_records, &RecordDatabase::recordLocked, this,
        [this](const RecordLock& lock) { pushLock(QStringLiteral("zv.entity.locks.locked"), lock); });
    connect(m_records, &RecordDatabase::recordUnlocked, this,
        [this](const RecordLock& lock) { pushLock(QStringLiteral("zv.entity.locks.unlocked"), lock); });
    // Installed before the two handlers below: setting a handler replaces the one before, so for
    // these two addresses the ones set here hold.
    TestServerHandlers::install(*this);
    connect(m_tcpServer, &QTcpServer::newConnection, this, &TestServer::onNewTcpConnection);
    connect(m_webSocketServer, &QWebSocketServer::newConnection, this, &TestServer::onNewWebSocket);
    setHandler(QStringLiteral("zv.test.echo"),
        [](const TestRequest& request) { return ServerJson::echoReply("ok", request.body); });
    setHandler(logClientExceptionAddress, [this](const TestRequest& request) {
        m_clientExceptions.append(request);
        return ServerJson::reply("ok", "{}");
    });
}

TestServer::~TestServer()
{
    m_tcpServer->close();
    // The sessions are deleted here, while the server they point to is still whole, and not later
    // as its children. The member list is emptied first, so nothing that looks at it meanwhile
    // meets a deleted session.
    const auto sessions = std::exchange(m_sessions, {});
    for (StompServerSession* session : sessions)
        delete session;
    for (const QPointer<QWebSocket>& socket : std::as_const(m_echoSockets))
        delete socket.data();
}

bool TestServer::listen(const QHostAddress& address, quint16 port)
{
    return m_tcpServer->listen(address, port);
}

quint16 TestServer::port() const
{
    // After listening on port 0 this is the port the system chose, so the URLs above and below are
    // of use only once listen has succeeded.
    return m_tcpServer->serverPort();
}

QString TestServer::restUrl() const
{
    return QStringLiteral("http://%1:%2").arg(m_tcpServer->serverAddress().toString()).arg(port());
}

QString TestServer::socketUrl() const
{
    return QStringLiteral("ws://%1:%2/stomp").arg(m_tcpServer->serverAddress().toString()).arg(port());
}

QString TestServer::echoUrl() const
{
    return QStringLiteral("ws://%1:%2/echo").arg(m_tcpServer->serverAddress().toString()).arg(port());
}

bool TestServer::loadFixtureFile(const QString& path, QString* error)
{
    QString ignored;
    QString* message = error ? error : &ignored;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *message = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    ServerJson::Fixture fixture;
    QString why;
    if (!ServerJson::parseFixture(file.readAll(), &fixture, &why)) {
        *message = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    // The users go in before the passwords of the records are handled, because setPassword below
    // looks for a user with the record's id.
    for (const TestUser& user : std::as_const(fixture.users))
        addUser(user);
    // A user record may give its login password in clear text: only the digest is kept, never in the record.
    QList<std::pair<JsonObjectV2, QString>> passwords;
    if (fixture.records.isList()) {
        // This has to run before the records are loaded, so that the passwords are taken out by
        // then.
        for (const JsonValue& entry : *fixture.records.toList()) {
            JsonObjectV2 record = entry.toObject();
            if (record.getString(QStringLiteral("@class")) == QLatin1String("User")
                && record.containsKey(QStringLiteral("password")))
                passwords.append({ record, record.remove(QStringLiteral("password")).toText() });
        }
    }
    if (!fixture.records.isNull() && !m_records->load(fixture.records, &why)) {
        *message = QStringLiteral("%1: %2").arg(path, why);
        return false;
    }
    // A password belongs to the user already known by the record's id; without one, the record
    // itself becomes a user. An empty password is skipped and makes no login. This waits until the
    // records are loaded, since the customer's name is read from them.
    for (const auto& [record, password] : std::as_const(passwords)) {
        const QString rid = record.getString(QStringLiteral("@rid"));
        if (password.isEmpty() || setPassword(rid, password))
            continue;
        const QString customer = record.getString(QStringLiteral("customer"));
        const auto owner = m_records->record(customer);
        addUser({ record.getString(QStringLiteral("name")), password, record.getString(QStringLiteral("email")), rid,
            customer, owner ? owner->getString(QStringLiteral("name")) : QString() });
    }
    for (const auto& [rid, description] : fixture.content.entries())
        m_contentDescriptions.insert(rid, JsonObjectV2(description));
    for (const auto& [address, reply] : std::as_const(fixture.replies))
        setFixedReply(address, reply);
    if (!fixture.apiVersion.isEmpty())
        m_apiVersion = fixture.apiVersion;
    return true;
}

bool TestServer::loadFixtureDirectory(const QString& path, QString* error)
{
    const QDir dir(path);
    if (!dir.exists()) {
        if (error)
            *error = QStringLiteral("%1: no such folder").arg(path);
        return false;
    }
    m_fixtureDirectory = dir.absolutePath();
    // Sorted by name, so the order is fixed: where two files give the same user, the same reply
    // address or an API version, the later file wins.
    const QStringList files = dir.entryList({ QStringLiteral("*.json") }, QDir::Files, QDir::Name);
    for (const QString& name : files) {
        if (!loadFixtureFile(dir.filePath(name), error))
            return false;
    }
    if (dir.exists(QStringLiteral("configuration")))
        setConfigurationFolder(dir.filePath(QStringLiteral("configuration")));
    generateCustomerImages();
    return true;
}

void TestServer::addUser(const TestUser& user)
{
    // Expects the password in clear text: a digest passed in here would be digested once more and
    // match no login. A user of the same name is replaced.
    TestUser kept = user;
    kept.password = PasswordDigest::of(user.password);
    m_users.insert(user.userName, kept);
}

bool TestServer::setPassword(const QString& userId, const QString& password)
{
    // The users are keyed by name, so an id has to be searched for.
    for (TestUser& user : m_users) {
        if (user.userId == userId) {
            user.password = PasswordDigest::of(password);
            return true;
        }
    }
    return false;
}

QString TestServer::openSession(const QString& userName)
{
    // An unknown user gets an empty id and no session.
    if (!m_users.contains(userName))
        return {};
    const QString id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    // Stored before the signal, so that a receiver can already look the session up.
    m_sessionUsers.insert(id, userName);
    Q_EMIT sessionOpened(id, userName);
    return id;
}

void TestServer::closeSession(const QString& sessionId)
{
    // Sent before the session is removed, while its user can still be found. Closing an id that is
    // not open sends nothing.
    if (m_sessionUsers.contains(sessionId))
        Q_EMIT connectionEnded(sessionId, m_sessionUsers.value(sessionId));
    m_sessionUsers.remove(sessionId);
    // The timer may be the one ending the session.
    if (QTimer* end = m_sessionEnds.take(sessionId)) {
        // A direct delete could destroy the timer, and the function it is running, in the middle
        // of its own timeout signal.
        end->stop();
        end->deleteLater();
    }
    m_records->releaseSession(sessionId);
}

// Starts the time a session may last without a connection. It is called when a connection goes and
// at each REST request, so a session that uses REST alone ends m_sessionTimeoutMs after its last
// request.
void TestServer::countDownSession(const QString& sessionId)
{
    // A session that still has a connection needs no countdown, so with two connections only the
    // loss of the second one starts it.
    if (!m_sessionUsers.contains(sessionId) || connectedSessionIds().contains(sessionId))
        return;
    // A reference into the hash: a new session's entry starts as null and is filled below, a later
    // countdown uses the same timer again.
    QTimer*& timer = m_sessionEnds[sessionId];
    if (!timer) {
        timer = new QTimer(this);
        timer->setSingleShot(true);
        timer->setTimerType(Qt::PreciseTimer);
        connect(timer, &QTimer::timeout, this, [this, sessionId] {
            // Looked at once more when the time is up, since a connection may have come in the
            // meantime.
            if (connectedSessionIds().contains(sessionId))
                return;
            // Remembered beyond the close, because a client that returns and subscribes to the
            // inactivity logout address is told of it by this entry.
            m_timedOutSessions.insert(sessionId);
            closeSession(sessionId);
        });
    }
    // Starting a running timer begins the full time again.
    timer->start(m_sessionTimeoutMs);
}

void TestServer::endEarlierSessions(const QString& userName)
{
    // The ids are collected first, since closeSession removes entries from the map that the loop
    // goes through.
    QStringList earlier;
    for (auto it = m_sessionUsers.cbegin(); it != m_sessionUsers.cend(); ++it) {
        if (it.value() == userName)
            earlier << it.key();
    }
    for (const QString& sessionId : std::as_const(earlier)) {
        // Only the ended session's own connections hear it: a session id lets its holder act as the user.
        const QByteArray body = logoutPayload(sessionId);
        for (StompServerSession* session : std::as_const(m_sessions)) {
            if (session->sessionId() == sessionId)
                session->deliver(QStringLiteral("zv.authentication.logout.previous.session"), body);
        }
        // This ends the login and does not itself drop the connection. Requests that still name
        // the old id find no user and are answered "denied" by dispatch.
        closeSession(sessionId);
    }
}

QByteArray TestServer::logoutPayload(const QString& sessionId)
{
    JsonObjectV2 payload;
    payload.put(QStringLiteral("sessionId"), sessionId);
    return payload.toUtf8();
}

const TestUser* TestServer::sessionUser(const QString& sessionId) const
{
    const auto it = m_sessionUsers.constFind(sessionId);
    // Null for an unknown session, and also when the session's user is no longer among the users.
    return it == m_sessionUsers.cend() ? nullptr : findUser(*it);
}

bool TestServer::isSession(const QString& sessionId) const
{
    return m_sessionUsers.contains(sessionId);
}

TestTempFile TestServer::addTempFile(
    const QByteArray& content, const QString& extension, const QString& targetFilename, const QString& sourceRecord)
{
    const TestTempFile file { QUuid::createUuid().toString(QUuid::WithoutBraces), extension, targetFilename, content,
        sourceRecord };
    m_tempFiles.insert(file.id, file);
    return file;
}

std::optional<TestTempFile> TestServer::tempFile(const QString& id) const
{
    const auto it = m_tempFiles.constFind(id);
    if (it == m_tempFiles.cend())
        return std::nullopt;
    return *it;
}

void TestServer::setHandler(const QString& address, Handler handler)
{
    // Wrapped as an asynchronous handler that replies before it returns, so dispatch has a single
    // kind to call.
    setAsyncHandler(address, [handler = std::move(handler)](const TestRequest& request, const Replier& reply) {
        reply(handler(request));
    });
}

void TestServer::setAsyncHandler(const QString& address, AsyncHandler handler)
{
    // Replaces an earlier handler of the address, which is how a fixed reply of a fixture takes
    // the place of an installed handler.
    m_handlers.insert(address, std::move(handler));
}

void TestServer::rewriteReplies(const QString& address, Rewrite rewrite)
{
    // A copy of the present handler, so the new one calls it and not itself. The address must
    // therefore have its handler already, and setting another one later drops the rewriting.
    // Called twice, the second rewrite receives what the first one made.
    const AsyncHandler inner = m_handlers.value(address);
    if (!inner)
        return;
    setAsyncHandler(address, [inner, rewrite = std::move(rewrite)](const TestRequest& request, const Replier& reply) {
        // The request is captured as a copy because the inner handler may answer long after this
        // call has returned.
        inner(request, [request, rewrite, reply](const QByteArray& answer) { reply(rewrite(request, answer)); });
    });
}

void TestServer::setFixedReply(const QString& address, const QByteArray& replyJson)
{
    setHandler(address, [replyJson](const TestRequest&) { return replyJson; });
}

void TestServer::removeHandler(const QString& address)
{
    m_handlers.remove(address);
}

void TestServer::addHttpRoute(const QByteArray& method, const QByteArray& pathPrefix, HttpHandler handler)
{
    // Kept in the order added: the first route whose method and prefix match serves the request,
    // so a longer prefix must be added before a shorter one that covers it.
    m_routes.append({ method, pathPrefix, std::move(handler) });
}

const TestUser* TestServer::findUser(const QString& userName) const
{
    const auto it = m_users.constFind(userName);
    // Points into m_users, so it is for immediate use and must not be kept across a change of the
    // users.
    return it == m_users.cend() ? nullptr : &it.value();
}

bool TestServer::watchesFrames() const
{
    // Lets a session skip building the signal's argument while nobody listens; the signal itself
    // is looked up only once.
    static const QMetaMethod signal = QMetaMethod::fromSignal(&TestServer::frameReceived);
    return isSignalConnected(signal);
}

void TestServer::dispatch(const TestRequest& incoming, std::function<void(const QByteArray&)> reply)
{
    TestRequest request = incoming;
    // Always taken from the login session, whatever the caller filled in. An unknown session
    // leaves it empty, which leads to the "denied" below.
    request.userName = m_sessionUsers.value(request.sessionId);
    if (m_keepsRecords)
        m_receivedRequests.append(request);
    ++m_handledRequests;
    if (m_accessLog)
        writeAccessLog("BUS " + request.address.toUtf8());
    ++m_pendingReplies;
    // Counted until the handler replies, once.
    auto replied = std::make_shared<bool>(false);
    // The flag is shared because a std::function may be copied, and every copy must know that the
    // request was counted off. A second answer is still passed on but lowers the count no further;
    // a handler that never answers leaves its request counted.
    reply = [this, replied, reply = std::move(reply)](const QByteArray& answer) {
        if (!std::exchange(*replied, true))
            --m_pendingReplies;
        reply(answer);
    };
    // Copied out here because the request is moved into the function below, while the address is
    // still needed to decide where that function goes.
    const QString address = request.address;
    // Called once, also when stalled: it hands its request and replier on.
    auto answer = [this, request = std::move(request), reply = std::move(reply)]() mutable {
        // The user was settled on arrival, but the handler is looked up only when this runs, so a
        // request that was stalled meets the handler set at its release.
        if (request.userName.isEmpty() && request.address != logClientExceptionAddress)
            reply(ServerJson::textReply("denied", QStringLiteral("Unknown session")));
        else if (const auto it = m_handlers.constFind(request.address); it != m_handlers.cend())
            it.value()(request, std::move(reply));
        else
            reply(ServerJson::textReply("error", QStringLiteral("No handler for address ") + request.address));
    };
    // Stalling goes before holding: while it is on, requests for held addresses land in the
    // stalled list too and are released from there.
    if (m_stallReplies)
        m_stalled.append({ address, std::move(answer) });
    else if (m_heldAddresses.contains(address))
        m_heldReplies.append(std::move(answer));
    else
        answer();
}

void TestServer::releaseStalledReplies()
{
    // Emptied before the answers run, so a request that is stalled during one of them joins the
    // new list and waits for the next release.
    const auto stalled = std::exchange(m_stalled, {});
    for (const auto& [address, answer] : stalled)
        answer();
}

QStringList TestServer::stalledAddresses() const
{
    QStringList addresses;
    for (const auto& [address, answer] : m_stalled)
        addresses << address;
    return addresses;
}

bool TestServer::releaseStalledReply(qsizetype index)
{
    if (index < 0 || index >= m_stalled.size())
        return false;
    // Taken out before it runs, since answering may change the list. The index is the position in
    // stalledAddresses; those behind it move down by one.
    const auto answer = m_stalled.takeAt(index).second;
    answer();
    return true;
}

// Runs one step at each tick and done at the tick after the last: with an interval of 100 ms,
// three steps run at 100, 200 and 300 ms and done at 400. An empty list still waits one interval
// before done.
void TestServer::runPaced(QList<std::function<void()>> steps, std::function<void()> done)
{
    auto* timer = new QTimer(this);
    timer->setInterval(m_workStepMs);
    // Shared because the function connected below cannot change what it captures by value, but can
    // change the list behind the pointer.
    auto remaining = std::make_shared<QList<std::function<void()>>>(std::move(steps));
    connect(timer, &QTimer::timeout, this, [timer, remaining, done = std::move(done)] {
        if (remaining->isEmpty()) {
            timer->deleteLater();
            // Stopped before done runs, so that an event loop inside done cannot bring a further
            // tick. The timer is deleted later because this is its own signal.
            timer->stop();
            done();
            return;
        }
        // Taken off the list before it is called, so a step that enters an event loop is not run
        // again by the next tick.
        remaining->takeFirst()();
    });
    timer->start();
}

int TestServer::releaseWithheldPushes()
{
    int count = 0;
    const QList<std::pair<QString, QByteArray>> kept = std::exchange(m_withheldPushes, {});
    // Counts deliveries and not pushes: two withheld pushes with three subscriptions each return
    // 6, and one that nobody listens to adds nothing.
    for (const auto& [address, body] : kept)
        count += push(address, body);
    return count;
}

int TestServer::releaseHeldPreviews()
{
    // The answers were worked out when the requests came; running these functions only sends them.
    // The result is the number of requests released.
    const QList<std::function<void()>> kept = std::exchange(m_heldPreviews, {});
    for (const std::function<void()>& send : kept)
        send();
    return int(kept.size());
}

int TestServer::releaseHeldFonts()
{
    const QList<std::function<void()>> kept = std::exchange(m_heldFonts, {});
    for (const std::function<void()>& send : kept)
        send();
    return int(kept.size());
}

int TestServer::releaseHeldReplies()
{
    const QList<std::function<void()>> kept = std::exchange(m_heldReplies, {});
    for (const std::function<void()>& answer : kept)
        answer();
    return int(kept.size());
}

int TestServer::push(const QString& address, const QByteArray& bodyJson)
{
    // One for each subscription, so a session that subscribed twice counts twice. While the server
    // hangs, what is kept back counts as well.
    int count = 0;
    for (StompServerSession* session : std::as_const(m_sessions))
        count += session->deliver(address, bodyJson);
    return count;
}

void TestServer::startStatusPushes()
{
    TestServerHandlers::startStatusPushes(*this);
}

int TestServer::pushToOthers(const QString& address, const QByteArray& bodyJson, const QString& exceptSessionId)
{
    int count = 0;
    for (StompServerSession* session : std::as_const(m_sessions)) {
        // Compared by the id of the WebSocket handshake, so all connections of that login are left
        // out, while one that named no session in its handshake still hears it.
        if (session->sessionId() != exceptSessionId)
            count += session->deliver(address, bodyJson);
    }
    return count;
}

int TestServer::pushLabelled(const QString& subscribedAddress, const QString& destination, const QByteArray& bodyJson)
{
    int count = 0;
    for (StompServerSession* session : std::as_const(m_sessions))
        count += session->deliverLabelled(subscribedAddress, destination, bodyJson);
    return count;
}

int TestServer::talkBack(const QString& customer, const QString& channel, const QString& message)
{
    JsonObjectV2 body;
    body.put(QStringLiteral("message"), message);
    return push(QStringLiteral("zv.entity.talk.back.") + customer + QLatin1Char('.') + channel, body.toUtf8());
}

// Every notice goes to the public address and to the record's customer, there also on the record's own channel and
// on its parent's, so that a listener on a folder hears about the folder's children.
void TestServer::pushEntity(const QString& kind, const JsonObjectV2& record)
{
    const QString id = record.getString(QStringLiteral("@rid"));
    const QString klass = record.getString(QStringLiteral("@class"));
    const QString parentId = RecordDatabase::parentOf(record);
    JsonObjectV2 body;
    body.put(QStringLiteral("id"), id);
    body.put(QStringLiteral("klass"), klass);
    body.put(QStringLiteral("parentId"), parentId);
    // Only a new record goes out with all its fields; the other notices name just the record, its
    // class and its parent.
    if (kind == QLatin1String("created")) {
        for (const auto& [key, value] : record.entries())
            body.put(key, value);
    }
    const QByteArray text = body.toUtf8();
    const QString base = QStringLiteral("zv.entity.") + kind;
    // A customer's own record counts as belonging to itself, so its notices stay on its own
    // address.
    const QString customer = klass == QLatin1String("Customer") ? id : record.getString(QStringLiteral("customer"));
    // A record of one customer is announced to that customer only; the public address carries the shared ones.
    if (customer.isEmpty()) {
        push(base, text);
        return;
    }
    // A change of "#20:4" in folder "#20:1" of customer "#5:1" goes to "zv.entity.changed.#5:1"
    // and to that address followed by ".#20:4" and by ".#20:1". A client subscribed to more than
    // one of them gets a message for each. The customer's part of the address is what mayHear
    // judges at the subscription.
    const QString perCustomer = base + QLatin1Char('.') + customer;
    push(perCustomer, text);
    push(perCustomer + QLatin1Char('.') + id, text);
    if (!parentId.isEmpty())
        push(perCustomer + QLatin1Char('.') + parentId, text);
}

// The holder's own connections already know; the session id stays with the server.
void TestServer::pushLock(const QString& address, const RecordLock& lock)
{
    JsonObjectV2 body;
    body.put(QStringLiteral("id"), lock.id);
    body.put(QStringLiteral("user"), lock.user);
    body.put(QStringLiteral("klass"), lock.klass);
    body.put(QStringLiteral("customer"), lock.customer);
    pushToOthers(address, body.toUtf8(), lock.sessionId);
}

void TestServer::pushBatch(const QList<std::pair<QString, QByteArray>>& pushes)
{
    for (StompServerSession* session : std::as_const(m_sessions)) {
        // Built for each session by itself, since the subscription ids, the escaping and the
        // message numbers differ. All frames leave in one call, and a session with no matching
        // subscription gets nothing.
        QByteArray bytes;
        for (const auto& [address, body] : pushes)
            bytes += session->messageFrames(address, body);
        session->sendBytes(bytes);
    }
}

void TestServer::setHeartBeatsPaused(bool paused)
{
    // Kept as well as passed on, because a session that connects later reads it to decide whether
    // its beats may start.
    m_heartBeatsPaused = paused;
    for (StompServerSession* session : std::as_const(m_sessions))
        session->setHeartBeatsPaused(paused);
}

void TestServer::setHung(bool hung)
{
    // Must be cleared before anything is released: the sessions send through the same path as
    // always, which would keep the bytes back again while the flag is set.
    m_hung = hung;
    if (hung)
        return;
    for (StompServerSession* session : std::as_const(m_sessions))
        session->sendHeld();
    // Connections may have gone while the server hung; their pointers are then null and are
    // skipped.
    for (const QPointer<HttpConnection>& connection : std::exchange(m_hungConnections, {})) {
        if (connection)
            connection->resume();
    }
}

void TestServer::dropConnections()
{
    // A copy, because an abort can report the disconnect at once, and sessionGone then removes the
    // session from the list.
    const auto sessions = m_sessions;
    for (StompServerSession* session : sessions)
        session->abort();
}

void TestServer::close()
{
    // Listening stops first, so a client that loses its connection below cannot connect again in
    // between.
    m_tcpServer->close();
    dropConnections();
    // QTcpServer makes the sockets it accepts its children, so this reaches connections that never
    // became a WebSocket.
    for (QTcpSocket* socket : m_tcpServer->findChildren<QTcpSocket*>())
        socket->abort();
    for (const QPointer<QWebSocket>& socket : std::as_const(m_echoSockets)) {
        if (socket)
            socket->abort();
    }
}

void TestServer::sendErrorFrame(const QString& message)
{
    // The false leaves the connections open after the error frame.
    for (StompServerSession* session : std::as_const(m_sessions))
        session->sendError(message, false);
}

void TestServer::sendRaw(const QByteArray& bytes)
{
    // Sent as given, without a frame built around the bytes, but still kept back while the server
    // hangs and split when splitting is on.
    for (StompServerSession* session : std::as_const(m_sessions))
        session->sendBytes(bytes);
}

int TestServer::sessionCount() const
{
    return int(m_sessions.size());
}

int TestServer::subscriptionCount(const QString& destination) const
{
    int count = 0;
    for (const StompServerSession* session : m_sessions)
        count += session->subscriptionCount(destination);
    return count;
}

void TestServer::clearRecords()
{
    // Only what was noted is cleared. The count of pending replies stays, because requests under
    // way will still lower it and would take it below zero.
    m_receivedCommands.clear();
    m_receivedSends.clear();
    m_receivedRequests.clear();
    m_httpRequests.clear();
    m_connectCount = 0;
    m_heartBeatsReceived = 0;
    m_protocolErrors = 0;
    m_restRequests = 0;
    m_tcpConnections = 0;
}

void TestServer::onNewTcpConnection()
{
    // A loop, because several connections may be waiting by the time the signal is handled.
    while (QTcpSocket* socket = m_tcpServer->nextPendingConnection()) {
        ++m_tcpConnections;
        new HttpConnection(this, socket);
    }
}

void TestServer::upgrade(QTcpSocket* socket)
{
    m_webSocketServer->handleConnection(socket);
}

void TestServer::onNewWebSocket()
{
    while (QWebSocket* socket = m_webSocketServer->nextPendingConnection()) {
        // An echo socket is no STOMP session: it hears no pushes, is not in sessionCount and
        // belongs to no login.
        if (socket->requestUrl().path() == QLatin1String("/echo")) {
            socket->setParent(this);
            connect(socket, &QWebSocket::textMessageReceived, socket, &QWebSocket::sendTextMessage);
            connect(socket, &QWebSocket::disconnected, socket, &QObject::deleteLater);
            m_echoSockets.append(socket);
            continue;
        }
        const QString sessionId = QString::fromUtf8(socket->request().rawHeader("sessionId"));
        m_sessions.append(new StompServerSession(this, socket, sessionId));
        // The connection now keeps the login alive. The timer is only stopped and stays in the map
        // for the next countdown; an unknown or empty id finds none.
        if (QTimer* end = m_sessionEnds.value(sessionId))
            end->stop();
    }
}

void TestServer::sessionGone(StompServerSession* session)
{
    // Taken out first, so that countDownSession does not find this connection among the open ones
    // and decide that no countdown is needed.
    m_sessions.removeAll(session);
    if (const QString id = session->sessionId(); m_sessionUsers.contains(id)) {
        Q_EMIT connectionEnded(id, m_sessionUsers.value(id));
        countDownSession(id);
    }
}

void TestServer::writeAccessLog(const QByteArray& line)
{
    if (m_accessLogSink) {
        m_accessLogSink(line);
        return;
    }
    std::printf("%s\n", line.constData());
    // Without the flush a reader of piped output would see the lines only once the buffer is full.
    std::fflush(stdout);
}

bool TestServer::mayHear(const QString& sessionId, const QByteArray& destination) const
{
    const TestUser* user = sessionUser(sessionId);
    // Users of this one customer may listen to the addresses of all customers.
    if (user && user->customerName == QLatin1String("Morvelt"))
        return true;
    // Only the parts that name a customer record decide. A user of "#5:2" is refused
    // "zv.entity.changed.#5:1.#20:4" at "#5:1", and without a user every customer part refuses.
    // Parts that name other records or none do not count.
    for (const QByteArray& segment : destination.split('.')) {
        if (!segment.startsWith('#'))
            continue;
        const QString rid = QString::fromUtf8(segment);
        const auto record = m_records->record(rid);
        if (record && record->getString(QStringLiteral("@class")) == QLatin1String("Customer")
            && (!user || rid != user->customerId))
            return false;
    }
    return true;
}

TestHttpResponse TestServer::serveHttp(const TestHttpRequest& request)
{
    if (m_keepsRecords)
        m_httpRequests.append(request);
    if (m_accessLog) {
        // A copy, so that only the log line is masked and the handlers still receive the full
        // path.
        QByteArray path = request.path;
        // The credentials of a login or reset are the rest of its path.
        for (const char* prefix : { "/authentication/login/", "/authentication/reset/" }) {
            if (path.startsWith(prefix))
                path = QByteArray(prefix) + '*';
        }
        for (auto it = m_sessionUsers.cbegin(); it != m_sessionUsers.cend(); ++it)
            path.replace(it.key().toUtf8(), "*");
        writeAccessLog(request.method + ' ' + path);
    }
    // Asked before everything built in, so an added route can take the place of a file or of the
    // version answer.
    for (const auto& [method, prefix, handler] : std::as_const(m_routes)) {
        if (method == request.method && request.path.startsWith(prefix))
            return handler(request);
    }
    if (std::optional<TestHttpResponse> served = serveFiles(request)) {
        const QString kind = request.segments().value(0);
        const bool preview = kind == QLatin1String("preview") || kind == QLatin1String("previews");
        const bool font = kind == QLatin1String("font");
        if (!(m_holdPreviews && preview) && !(m_holdFonts && font))
            return *served;
        // Bound to a member list, so the function below may hold it by reference after this call
        // has returned.
        QList<std::function<void()>>& kept = font ? m_heldFonts : m_heldPreviews;
        TestHttpResponse held;
        // The answer is already complete here and only its sending waits, so a change made before
        // the release does not show in it.
        held.deferred = [&kept, answer = *served](std::function<void(const TestHttpResponse&)> send) {
            kept.append([answer, send = std::move(send)] { send(answer); });
        };
        return held;
    }
    const QByteArray& path = request.path;
    // The rest of the path is passed on as one piece, because a slash in it may belong to the
    // Base64 text.
    if (request.method == "GET" && path.startsWith("/authentication/login/"))
        return serveLogin({ path.mid(int(strlen("/authentication/login/"))) });
    if (request.method == "POST" && path.startsWith("/authentication/reset/"))
        return serveReset({ path.mid(int(strlen("/authentication/reset/"))) });
    if (request.method == "GET" && path == "/api/version") {
        TestHttpResponse response;
        response.contentType = "text/plain; charset=utf-8";
        response.body = m_apiVersion;
        return response;
    }
    if (request.method == "POST" && path.startsWith("/rest/")) {
        ++m_restRequests;
        return serveRest(request, QUrl::fromPercentEncoding(path.mid(int(strlen("/rest/")))));
    }
    return htmlResponse(404, "Not Found");
}

TestHttpResponse TestServer::serveLogin(const QList<QByteArray>& segments)
{
    if (m_withholdAuthentication)
        return withheldResponse();
    for (const auto& [userName, password] : credentialPairs(segments.value(0))) {
        const TestUser* user = findUser(userName);
        if (!user || !PasswordDigest::matches(user->password, password))
            continue;
        // Must come before the new session is opened: that one belongs to the same user and would
        // be ended along with the earlier ones.
        endEarlierSessions(userName);
        return jsonResponse(ServerJson::loginReply(openSession(userName), *user));
    }
    // An unknown name, a wrong password and a path that holds no valid pair all get this same
    // answer.
    return jsonResponse(ServerJson::textReply("denied", QStringLiteral("Wrong user name or password")));
}

TestHttpResponse TestServer::serveReset(const QList<QByteArray>& segments)
{
    if (m_withholdAuthentication)
        return withheldResponse();
    const QByteArray rest = segments.value(0);
    // What follows the last slash is not part of the credentials, so it is cut off before the name
    // and the e-mail address are split.
    const qsizetype lastSlash = rest.lastIndexOf('/');
    if (lastSlash > 0) {
        for (const auto& [userName, email] : credentialPairs(rest.left(lastSlash))) {
            const TestUser* user = findUser(userName);
            // A user without an e-mail address never matches, not even an empty address in the
            // path.
            if (user && !user->email.isEmpty() && user->email == email)
                return jsonResponse(ServerJson::reply("ok", "{}"));
        }
    }
    return jsonResponse(ServerJson::textReply("unknown", QStringLiteral("Unknown user or e-mail address")));
}

TestHttpResponse TestServer::serveRest(const TestHttpRequest& request, const QString& sessionId)
{
    const QString address = QString::fromUtf8(formValue(request.body, "address"));
    const QByteArray data = formValue(request.body, "data");
    // Data without the "base64:" prefix is given a failed result by hand, so the one check below
    // covers it and broken Base64 alike. "base64:e30=" becomes "{}".
    const auto decoded = data.startsWith("base64:")
        ? QByteArray::fromBase64Encoding(data.mid(7), QByteArray::AbortOnBase64DecodingErrors)
        : QByteArray::FromBase64Result { {}, QByteArray::Base64DecodingStatus::IllegalCharacter };
    if (address.isEmpty() || !decoded) {
        return htmlResponse(400, "Bad Request");
    }
    TestRequest testRequest;
    testRequest.address = address;
    testRequest.body = *decoded;
    testRequest.sessionId = sessionId;
    testRequest.viaRest = true;
    // A REST request shows that the client is still there, so the time left to a session without a
    // connection starts afresh.
    countDownSession(sessionId);
    // REST answers in the same response, once the work is done; a stalled reply is not offered here.
    TestHttpResponse response;
    response.deferred = [this, testRequest](std::function<void(const TestHttpResponse&)> send) {
        // Stalling is off only for the length of this call and then put back as it was. Held
        // addresses still apply, so such a request is answered at their release.
        const bool stall = std::exchange(m_stallReplies, false);
        dispatch(testRequest, [send = std::move(send)](const QByteArray& reply) { send(jsonResponse(reply)); });
        m_stallReplies = stall;
    };
    return response;
}
