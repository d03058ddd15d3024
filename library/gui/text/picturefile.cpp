#include "gui/text/picturefile.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Whether `path`, links resolved, lies within one of the directories, each
// taken with its own links resolved.
bool withinDirectories(const QString &path, const QStringList &directories)
{
    for (const QString &directory : directories) {
        QString canonical = QFileInfo(directory).canonicalFilePath();
        if (canonical.isEmpty())
            continue;
        if (!canonical.endsWith(QLatin1Char('/')))
            canonical += QLatin1Char('/');
        if (path.startsWith(canonical))
            return true;
    }
    return false;
}

// The regular file at `path`, open for reading, or null. The type is taken
// from the open file itself, and the open neither waits (a FIFO put in the
// file's place after it was looked at) nor follows a link put there.
std::unique_ptr<QFile> openRegularFile(const QString &path)
{
    const int handle = ::open(QFile::encodeName(path).constData(),
                              O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC);
    if (handle < 0)
        return nullptr;
    struct stat opened = {};
    if (::fstat(handle, &opened) != 0 || !S_ISREG(opened.st_mode) ||
        opened.st_size > picturefile::FileLimit) {
        ::close(handle);
        return nullptr;
    }
    auto file = std::make_unique<QFile>();
    if (!file->open(handle, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(handle);
        return nullptr;
    }
    return file;
}

} // namespace

namespace picturefile {

bool IsBareName(const QString &name)
{
    return !name.isEmpty() && name != QLatin1String(".") && name != QLatin1String("..") &&
           !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && !name.contains(QChar(0));
}

QString NameIn(const QUrl &url)
{
    if (url.scheme() != QLatin1String(Scheme))
        return QString();
    const QString name = url.path(QUrl::FullyDecoded);
    return IsBareName(name) ? name : QString();
}

Found Find(const QString &name)
{
    Found found;
    if (!IsBareName(name))
        return found;
    const QStringList directories = QDir::searchPaths(QString::fromLatin1(Scheme));
    for (const QString &directory : directories) {
        // Looking at an entry never opens it: a FIFO is only named here.
        const QFileInfo entry(QDir(directory), name);
        if (!entry.exists())
            continue;
        found.exists = true;
        const QString canonical = entry.canonicalFilePath();
        if (entry.isFile() && !canonical.isEmpty() && withinDirectories(canonical, directories))
            found.file = openRegularFile(canonical);
        return found;
    }
    return found;
}

} // namespace picturefile
