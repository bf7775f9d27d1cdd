#include "pkg_core/filesystem/zv_paths.h"

#include "pkg_core/exceptions/message_exception.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QStandardPaths>

#include <mutex>

Q_LOGGING_CATEGORY(lcZVPaths, "ZVPaths")

namespace {

std::mutex s_mutex;
std::unique_ptr<ZVPaths> s_instance;

bool isDirectory(const QString& path)
{
    return !path.isEmpty() && QFileInfo(path).isDir();
}

QString joined(const QString& parent, const QString& child)
{
    return parent + QDir::separator() + child;
}

void logDirectory(const char* name, const QString& path)
{
    qCDebug(lcZVPaths, "%s: %ls", name, qUtf16Printable(path));
}

// A user folder below home; a machine without it (a fresh account has neither Documents nor Downloads) gets the
// folder the desktop's user-dirs name for it, and failing that home itself, as the XDG user directories do. A folder
// that is made on first use (the downloads) is not home itself: files are saved into it, not among the user's own.
QString userFolder(
    const QString& home, const QString& name, QStandardPaths::StandardLocation location, bool madeOnUse = false)
{
    const QString below = joined(home, name);
    if (isDirectory(below))
        return below;
    const QString standard = QStandardPaths::writableLocation(location);
    const bool standardIsHome = QFileInfo(standard) == QFileInfo(home);
    if (isDirectory(standard) && !(madeOnUse && standardIsHome))
        return standard;
    if (madeOnUse)
        return below;
    if (isDirectory(home))
        return home;
    return {};
}

QString executableFolder()
{
    const QString program = QCoreApplication::instance()
        ? QCoreApplication::applicationFilePath()
        : QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!program.isEmpty()) {
        const QString folder = QFileInfo(program).canonicalPath();
        if (isDirectory(folder))
            return folder;
    }
    // The program's own folder is gone (or unknown): the folder it was started from stands in for it.
    const QString current = QDir::currentPath();
    return isDirectory(current) ? current : QString();
}

} // namespace

ZVPaths& ZVPaths::instance()
{
    const std::lock_guard lock(s_mutex);
    if (!s_instance)
        s_instance.reset(new ZVPaths());
    return *s_instance;
}

void ZVPaths::resetForTests()
{
    const std::lock_guard lock(s_mutex);
    s_instance.reset();
}

ZVPaths::ZVPaths()
{
    m_tmp = QDir::tempPath();
    logDirectory("tmp", m_tmp);

    const QString homeVariable = qEnvironmentVariable("HOME");
    m_home = isDirectory(homeVariable) ? homeVariable : QStringLiteral(".");
    logDirectory("home", m_home);

    m_documents = userFolder(m_home, QStringLiteral("Documents"), QStandardPaths::DocumentsLocation);
    if (m_documents.isEmpty())
        throw MessageException(
            QStringLiteral("Unhandled resolver for 'documents' folder in ") + m_home + QStringLiteral("."));
    logDirectory("documents", m_documents);

    m_downloads = userFolder(m_home, QStringLiteral("Downloads"), QStandardPaths::DownloadLocation, true);
    if (m_downloads.isEmpty())
        throw MessageException(QStringLiteral("Unhandled resolver for 'downloads' folder."));
    logDirectory("downloads", m_downloads);

    m_fonts = joined(m_home, QStringLiteral(".fonts"));
    if (!QFileInfo(m_fonts).isDir() && !QDir().mkdir(m_fonts))
        qCWarning(lcZVPaths, "could not create %ls", qUtf16Printable(m_fonts));
    logDirectory("fonts", m_fonts);

    m_executable = executableFolder();
    if (m_executable.isEmpty())
        throw MessageException(QStringLiteral("Unhandled resolver for 'executable' folder."));
    logDirectory("executable", m_executable);
}
