#include "gui/wholefile.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The file beside is hidden and short, so that a target whose name takes
// all the file system allows still has room for it in its folder.
constexpr char BesideName[] = "/.brindlex-XXXXXX";

// What is read back of the file's end to find its ending: room for the
// blanks a writer puts after it.
constexpr qint64 EndingSlack = 64;

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

// The folder's entry for the file is on the disk too, not only its bytes;
// where the folder cannot be synced the file is in place all the same.
void syncFolder(const QString &folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    static_cast<void>(::fsync(handle));
    ::close(handle);
}

} // namespace

WholeFile::WholeFile(const QString &target)
{
    const QFileInfo info(target);
    // As the user sees it, a link is the file it leads to.
    if (!info.isSymLink())
        m_target = info.absoluteFilePath();
    else if (info.exists())
        m_target = info.canonicalFilePath();
    else
        m_target = info.symLinkTarget();
}

WholeFile::~WholeFile()
{
    discard();
}

QString WholeFile::Refusal(const QString &target)
{
    struct stat found = {};
    if (target.isEmpty() || ::stat(QFile::encodeName(target).constData(), &found) != 0 ||
        S_ISREG(found.st_mode))
        return QString();
    return tr("NotARegularFile");
}

bool WholeFile::start()
{
    discard();
    m_reason.clear();
    m_written = 0;
    m_writeError = 0;
    const QString refusal = Refusal(m_target);
    if (!refusal.isEmpty())
        return fail(refusal);
    // The file is replaced, not written into: a file the user may not write
    // stays as it is, as it would were it written in place.
    const QByteArray target = QFile::encodeName(m_target);
    if (::access(target.constData(), F_OK) == 0 && ::access(target.constData(), W_OK) != 0)
        return failWithError(errno);
    QByteArray beside = QFile::encodeName(QFileInfo(m_target).absolutePath() + QLatin1String(BesideName));
    // Made anew, never a file that was there, and private from the start.
    const int handle = ::mkostemp(beside.data(), O_CLOEXEC);
    if (handle < 0)
        return failWithError(errno);
    m_handle = handle;
    m_beside = QFile::decodeName(beside);
    if (::fchmod(handle, S_IRUSR | S_IWUSR) != 0)
        return failWithError(errno);
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

qint64 WholeFile::readData(char *, qint64)
{
    return -1;
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    if (m_handle < 0 || m_writeError != 0)
        return -1;
    qint64 done = 0;
    while (done < size) {
        const ssize_t written = ::write(m_handle, data + done, static_cast<size_t>(size - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_writeError = written < 0 ? errno : EIO;
            return -1;
        }
        done += written;
    }
    m_written += done;
    return done;
}

bool WholeFile::endsWith(const QByteArray &ending) const
{
    if (ending.isEmpty())
        return true;
    const qint64 length = std::min<qint64>(m_written, ending.size() + EndingSlack);
    QByteArray tail(static_cast<qsizetype>(length), '\0');
    qint64 read = 0;
    while (read < length) {
        const ssize_t got = ::pread(m_handle, tail.data() + read, static_cast<size_t>(length - read),
                                    m_written - length + read);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        read += got;
    }
    return tail.trimmed().endsWith(ending);
}

bool WholeFile::commit(const QByteArray &ending)
{
    if (m_handle < 0)
        return false;
    if (m_writeError != 0)
        return failWithError(m_writeError);
    // A disk that takes the bytes into its cache may still refuse them here.
    if (::fsync(m_handle) != 0)
        return failWithError(errno);
    struct stat written = {};
    if (::fstat(m_handle, &written) != 0)
        return failWithError(errno);
    if (written.st_size != m_written || !endsWith(ending))
        return fail(tr("FileNotWhole"));
    const int closed = ::close(m_handle);
    m_handle = -1;
    QIODevice::close();
    if (closed != 0)
        return failWithError(errno);
    if (::rename(QFile::encodeName(m_beside).constData(), QFile::encodeName(m_target).constData()) != 0)
        return failWithError(errno);
    m_beside.clear();
    syncFolder(QFileInfo(m_target).absolutePath());
    return true;
}

void WholeFile::discard()
{
    if (m_handle >= 0) {
        ::close(m_handle);
        m_handle = -1;
    }
    if (isOpen())
        QIODevice::close();
    if (!m_beside.isEmpty()) {
        ::unlink(QFile::encodeName(m_beside).constData());
        m_beside.clear();
    }
}

bool WholeFile::fail(const QString &reason)
{
    discard();
    m_reason = reason;
    return false;
}

bool WholeFile::failWithError(int error)
{
    return fail(errorText(error));
}
