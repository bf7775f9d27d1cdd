/*
 * Uploads a queue of files one after another and reports progress, results and failures through
 * the callbacks of its configuration. Paths are queued with replace() or append(), then run()
 * starts the loop in next(): wait, take one path, upload it, and come back for the following one
 * when the answer is in. Each upload gets a number from m_sent, which answered() compares to tell
 * the current answer from one already given up. Failures meet in failed(), which either goes on or
 * drops the rest of the queue.
 */
#include "widgets/platform/zv_file_upload_sequence.h"

#include "core/io/local_event_bus.h"
#include "core/mixins/zv_error_handling_mixin.h"
#include "l10n/melvane_text.h"
#include "widgets/zv_lost_answer_watch.h"

#include "pkg_core/exceptions/message_exception.h"
#include "pkg_core/extensions/guarded_future.h"
#include "pkg_core_vantle/utils/service_registry.h"
#include "pkg_melvane_api/api/result.h"
#include "pkg_melvane_api/l10n/pkg_melvane_api_text.h"
#include "pkg_melvane_api/services/responses/http_response.h"
#include "pkg_melvane_api/services/tempfile_upload_service_desktop.h"
#include "pkg_melvane_api/services/temporary_upload_service_desktop.h"

#include <QFileInfo>
#include <QLoggingCategory>
#include <QTimer>
#include <QUrl>

Q_LOGGING_CATEGORY(lcZVFileUploadSequence, "ZVFileUploadSequence", QtWarningMsg)

namespace {

// The server's and the connection's reasons in the language of the screen; the file system's own as they come.
QString uploadFailureText(const std::exception_ptr& error, const PkgMelvaneApiText& language)
{
    try {
        // Thrown again so that the catch clauses can sort it by type. They are tried from top to
        // bottom, so the general std::exception has to stay below the specific ones.
        std::rethrow_exception(error);
    } catch (const HttpStatusException& failure) {
        return language.uploadRefusedText(failure.statusCode());
    } catch (const MessageException& failure) {
        return failure.message();
    } catch (const ErrorResult&) {
        // Said after the file's name: the file may be at the server or not.
        return ZVErrorHandlingMixin::failureMessage(error,
            { .lost = { QStringLiteral("the connection to the server was lost before it answered: the file may or may "
                                       "not have been stored"),
                  QStringLiteral("de verbinding met de server is verbroken voordat die antwoordde: het bestand is "
                                 "misschien wel, misschien niet opgeslagen") } });
    } catch (const HttpTransportException& failure) {
        if (failure.error() == QNetworkReply::RemoteHostClosedError)
            return language.uploadConnectionClosedText();
        if (failure.isConnectionRefused())
            return language.uploadServerUnreachableText();
        return failure.errorString();
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    } catch (...) {
        // Something thrown that is no std::exception has no text to show, so the reason stays
        // empty.
        return {};
    }
}

} // namespace

// The owner is also the QObject parent, so the sequence, its timers' context and its watch go when
// the widget goes.
ZVFileUploadSequence::ZVFileUploadSequence(QWidget* owner, int delayMs, bool reportFileNames)
    : QObject(owner)
    , m_owner(owner)
    , m_delayMs(delayMs)
    , m_reportFileNames(reportFileNames)
    , m_watch(new ZVLostAnswerWatch(this))
{ }

void ZVFileUploadSequence::giveUpOnAnswer(const QString& path)
{
    // Makes the awaited number out of date: if upload 4 is given up, m_sent becomes 5, and a late
    // answer carrying 4 is ignored by answered(). Without this the loop would go on twice for one
    // file.
    ++m_sent;
    failed(path, ZVLostAnswerWatch::givenUp());
}

void ZVFileUploadSequence::replace(const QStringList& paths)
{
    m_pendingPaths = paths;
    m_batchIndex = 0;
    m_batchCount = int(m_pendingPaths.size());
}

void ZVFileUploadSequence::append(const QStringList& paths)
{
    m_pendingPaths << paths;
    m_batchIndex = 0;
    // Counts what is waiting now: two files left over and three added give progress from 1 to 5. A
    // file already taken from the queue is not counted.
    m_batchCount = int(m_pendingPaths.size());
}

QString ZVFileUploadSequence::localPath(const QString& item)
{
    if (item.startsWith(QLatin1String("file:"), Qt::CaseInsensitive)) {
        // toLocalFile() also decodes the name, so "a%20b.txt" in a file URL becomes "a b.txt"; a
        // plain path is returned untouched.
        const QUrl url(item);
        if (url.isLocalFile())
            return url.toLocalFile();
    }
    return item;
}

QString ZVFileUploadSequence::extensionOf(const QString& path)
{
    // The dot is part of the result: "scan.PDF" gives ".pdf" and "a.tar.gz" gives ".gz". Without a
    // dot the whole path comes back in lower case.
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    return (dot < 0 ? path : path.mid(dot)).toLower();
}

void ZVFileUploadSequence::run(const ZVFileUploadConfig& config, const QString& targetId, bool askCancel)
{
    // Copied, so the callbacks and limits of the batch do not change when the widget gets a new
    // configuration.
    m_config = config;
    m_targetId = targetId;
    m_askCancel = askCancel;
    next();
}

QStringList ZVFileUploadSequence::withExtensions(QStringList paths, const QStringList& allowed)
{
    // An empty list allows every file. Otherwise entries are matched with their dot and without
    // regard to case: ".PDF" lets "scan.pdf" through.
    if (allowed.isEmpty())
        return paths;
    QStringList lower;
    for (const QString& extension : allowed)
        lower << extension.toLower();
    paths.removeIf([&lower](const QString& path) { return !lower.contains(extensionOf(path)); });
    return paths;
}

void ZVFileUploadSequence::next()
{
    // Asked between files, so a cancel drops those still waiting but does not stop an upload under
    // way.
    if (m_askCancel && m_config.shouldCancelUpload && m_config.shouldCancelUpload())
        m_pendingPaths.clear();
    // The normal end of a batch, and the end after a cancel; an empty queue given to run() gets
    // here at once.
    if (m_pendingPaths.isEmpty()) {
        if (m_config.onBrowseReady)
            m_config.onBrowseReady();
        return;
    }
    // With this as context the timer does not fire once the sequence is gone.
    QTimer::singleShot(m_delayMs, this, [this] {
        // The queue can be emptied during the wait, for instance by replace() with no paths;
        // next() then ends the batch.
        if (m_pendingPaths.isEmpty()) {
            next();
            return;
        }
        // Taken off before the upload starts, so a file that fails is not tried again.
        const QString path = m_pendingPaths.takeFirst();
        ++m_batchIndex;
        // With m_reportFileNames only the part after the last slash is told. Without a slash
        // lastIndexOf() gives -1, so the cut starts at 0 and the whole text stays.
        if (m_config.onFilename)
            m_config.onFilename(m_reportFileNames ? path.mid(path.lastIndexOf(QLatin1Char('/')) + 1) : path);
        if (m_config.onProgress)
            m_config.onProgress(m_batchIndex, m_batchCount);
        // The service's own refusals in the language of the screen that uploads, not the program's default set.
        const PkgMelvaneApiTextEn english;
        const PkgMelvaneApiTextNl dutch;
        const PkgMelvaneApiText& language
            = MelvaneText::of(m_owner.data()).isDutch() ? static_cast<const PkgMelvaneApiText&>(dutch) : english;
        // The number is captured by the continuation below and must be drawn before the upload
        // starts.
        const int sent = ++m_sent;
        m_watch->await([this, path] { giveUpOnAnswer(path); });
        // Persistent uploads go to the target folder, the others need none. onUpload always gets
        // both responses, and the one that does not apply is default constructed.
        if (m_config.uploadMode == UploadMode::persistent) {
            guarded(this,
                TempfileUploadServiceDesktop::doUpload(
                    language, m_targetId, path, m_batchIndex, m_config.maximumContentLength))
                .then([this, path, sent](QFuture<TempfileUploadResponse> done) {
                    if (!answered(sent))
                        return;
                    // onUpload runs inside the try as well, so an exception thrown by the callback
                    // counts as a failed upload of this file.
                    try {
                        const TempfileUploadResponse response = done.result();
                        if (m_config.onUpload)
                            m_config.onUpload(TemporaryUploadResponse(), response);
                    } catch (...) {
                        failed(path, std::current_exception());
                        // failed() has already decided whether the batch goes on; falling through
                        // to next() would advance it a second time.
                        return;
                    }
                    next();
                });
        } else {
            guarded(this, TemporaryUploadServiceDesktop::doUpload(language, path, m_config.maximumContentLength))
                .then([this, path, sent](QFuture<TemporaryUploadResponse> done) {
                    if (!answered(sent))
                        return;
                    try {
                        const TemporaryUploadResponse response = done.result();
                        if (m_config.onUpload)
                            m_config.onUpload(response, TempfileUploadResponse());
                    } catch (...) {
                        failed(path, std::current_exception());
                        return;
                    }
                    next();
                });
        }
    });
}

bool ZVFileUploadSequence::answered(int sent)
{
    // Returns before settle(), so an outdated answer does not end the watch on a newer upload.
    if (sent != m_sent)
        return false;
    m_watch->settle();
    return true;
}

void ZVFileUploadSequence::failed(const QString& path, const std::exception_ptr& error)
{
    const QString name = QFileInfo(path).fileName();
    const bool dutch = MelvaneText::of(m_owner.data()).isDutch();
    const PkgMelvaneApiTextEn english;
    const PkgMelvaneApiTextNl dutchTexts;
    const QString message
        = uploadFailureText(error, dutch ? static_cast<const PkgMelvaneApiText&>(dutchTexts) : english);
    // Both values go in with one arg() call, so a file name that itself contains "%2" is not
    // filled in again.
    const QString text = dutch ? QStringLiteral("Uploaden van %1 is mislukt: %2").arg(name, message)
                               : QStringLiteral("Upload of %1 failed: %2").arg(name, message);
    qCWarning(lcZVFileUploadSequence).noquote() << text;
    if (auto* bus = ServiceRegistry::find<LocalEventBus>())
        bus->ErrorEventHandling.FireError(text);
    // Without a failure callback the batch skips this file and carries on with the next.
    if (!m_config.onUploadFailed) {
        next();
        return;
    }
    // Emptied before the callback, so files it queues itself are kept. This way out does not call
    // onBrowseReady: the owner learns of the end through onUploadFailed.
    m_pendingPaths.clear();
    m_config.onUploadFailed(text);
}
