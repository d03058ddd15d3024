#include "gui/rules/wholefile.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <memory>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include "consistency.h"
#include "core/lib/processsignals.h"

namespace {

// A file beside the target is hidden and short, so that a target whose name
// takes all the file system allows still has room for it in its folder.
constexpr char BesidePrefix[] = "/.brindlex-";
constexpr int BesideRandomLength = 6;
constexpr char BesideLetters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names tried before a folder whose every name seems taken is given up.
constexpr int BesideAttempts = 100;

// As many links as the system itself follows in one name.
constexpr int MostLinks = 40;

// What is read back of the file's end to find its ending: room for the
// blanks a writer puts after it.
constexpr qint64 EndingSlack = 64;

struct DescriptorCloser
{
    void operator()(const int *handle) const
    {
        ::close(*handle);
        delete handle;
    }
};
// An open file of the system's, closed with its owner.
using Descriptor = std::unique_ptr<const int, DescriptorCloser>;

Descriptor openDescriptor(const QByteArray &path, int flags)
{
    const int handle = ::open(path.constData(), flags | O_CLOEXEC);
    return handle >= 0 ? Descriptor(new int(handle)) : Descriptor();
}

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QString shown(const QByteArray &path)
{
    return QDir::toNativeSeparators(QFile::decodeName(path));
}

// The folder a name is in, as the system reads the name: nothing is folded
// away, since ".." after a linked folder is not the folder before it.
QByteArray folderOf(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    return slash > 0 ? path.left(slash) : QByteArray("/");
}

QByteArray absolute(const QString &name)
{
    const QByteArray path = QFile::encodeName(name);
    return path.startsWith('/') ? path : QFile::encodeName(QDir::currentPath()) + '/' + path;
}

// The name the links from `path` end at: a name that is no link, or is free.
// False where they lead round in a circle or too far to follow.
bool followLinks(QByteArray path, QByteArray &end, int &error)
{
    for (int followed = 0; followed <= MostLinks; ++followed) {
        struct stat found = {};
        if (::lstat(path.constData(), &found) != 0 || !S_ISLNK(found.st_mode)) {
            end = path;
            return true;
        }
        QByteArray next(PATH_MAX, '\0');
        const ssize_t length = ::readlink(path.constData(), next.data(), static_cast<size_t>(next.size()));
        if (length < 0 || length >= next.size()) {
            error = length < 0 ? errno : ENAMETOOLONG;
            return false;
        }
        next.truncate(length);
        path = next.startsWith('/') ? next : folderOf(path) + '/' + next;
    }
    error = ELOOP;
    return false;
}

QString linkRefusal(int error)
{
    return error == ELOOP ? WholeFile::tr("LinksLeadRoundInACircle") : errorText(error);
}

// The name under which the system shows an open file, a file with no name
// of its own too.
QByteArray byHandle(int handle)
{
    return "/proc/self/fd/" + QByteArray::number(handle);
}

QByteArray besideName(const QByteArray &folder)
{
    QByteArray name = folder + BesidePrefix;
    for (int i = 0; i < BesideRandomLength; ++i)
        name += BesideLetters[QRandomGenerator::global()->bounded(int(sizeof(BesideLetters) - 1))];
    return name;
}

// The folder's entry for the file is on the disk too, not only its bytes;
// where the folder cannot be synced the file is in place all the same.
void syncFolder(const QByteArray &folder)
{
    const Descriptor handle = openDescriptor(folder, O_RDONLY | O_DIRECTORY);
    if (handle)
        static_cast<void>(::fsync(*handle));
}

// Writes all of `bytes` at the file's start; an error number or 0.
int writeAll(int handle, const QByteArray &bytes)
{
    qint64 done = 0;
    while (done < bytes.size()) {
        const ssize_t written = ::pwrite(handle, bytes.constData() + done,
                                         static_cast<size_t>(bytes.size() - done), static_cast<off_t>(done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return written < 0 ? errno : EIO;
        done += written;
    }
    return 0;
}

// Whether the file can grow to `size` before a byte of it changes: a size
// limit is told as the write past it would tell it, and room on the disk is
// set aside where the file system can.
int roomFor(int handle, qint64 size)
{
    struct rlimit limit = {};
    if (::getrlimit(RLIMIT_FSIZE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY &&
        static_cast<rlim_t>(size) > limit.rlim_cur)
        return EFBIG;
    if (size > 0 && ::fallocate(handle, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(size)) != 0 &&
        (errno == ENOSPC || errno == EDQUOT || errno == EFBIG))
        return errno;
    return 0;
}

// What a call that fills a buffer gives, asked first for its size: the
// names of a file's extended attributes, or one attribute's value. Empty
// where there is none or it cannot be read.
template <typename Get>
QByteArray sizedValue(Get get)
{
    for (;;) {
        const ssize_t size = get(nullptr, 0);
        if (size <= 0)
            return QByteArray();
        QByteArray value(size, '\0');
        const ssize_t got = get(value.data(), static_cast<size_t>(size));
        if (got >= 0) {
            value.truncate(got);
            return value;
        }
        if (errno != ERANGE)
            return QByteArray();
    }
}

} // namespace

WholeFile::WholeFile(const QString &target)
    : m_named(target)
{
}

WholeFile::~WholeFile()
{
    discard();
}

QString WholeFile::Refusal(const QString &target)
{
    if (target.isEmpty())
        return QString();
    QByteArray end;
    int error = 0;
    if (!followLinks(absolute(target), end, error))
        return linkRefusal(error);
    struct stat found = {};
    if (::stat(end.constData(), &found) != 0 || S_ISREG(found.st_mode))
        return QString();
    return tr("NotARegularFile");
}

bool WholeFile::start()
{
    discard();
    m_reason.clear();
    m_written = 0;
    m_writeError = 0;
    QByteArray target;
    int error = 0;
    if (!followLinks(absolute(m_named), target, error))
        return fail(linkRefusal(error));
    m_target = QFile::decodeName(target);
    const QString refusal = Refusal(m_target);
    if (!refusal.isEmpty())
        return fail(refusal);
    // A file the user may not write stays as it is, as it would were it
    // written in place.
    struct stat existing = {};
    const bool exists = ::stat(target.constData(), &existing) == 0;
    if (exists && ::access(target.constData(), W_OK) != 0)
        return failWithError(errno);
    const QByteArray folder = folderOf(target);
    if (!stageBeside(folder)) {
        error = errno;
        // The user's own file is written all the same, where only its folder
        // refuses a new one.
        if (!exists || (error != EACCES && error != EPERM))
            return fail(tr("FolderTakesNoFile").arg(shown(folder), errorText(error)));
        discard();
        m_staging = Staging::InPlace;
    } else if (exists && !replacingKeeps(target)) {
        discard();
        m_staging = Staging::InPlace;
    }
    QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return true;
}

bool WholeFile::stageBeside(const QByteArray &folder)
{
    // Private from the start; with no name, nothing of it outlives the
    // process, however it ends.
    const int handle = ::open(folder.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, S_IRUSR | S_IWUSR);
    if (handle < 0) {
        // A file system or a kernel that makes no file without a name.
        if (errno != EOPNOTSUPP && errno != EISDIR)
            return false;
        return stageNamed(folder);
    }
    m_handle = handle;
    m_staging = Staging::Unnamed;
    // Linked in by its name under /proc; without one a named file serves,
    // since linking by the handle alone takes a right few users have.
    if (::access(byHandle(handle).constData(), F_OK) != 0) {
        discard();
        return stageNamed(folder);
    }
    return true;
}

bool WholeFile::stageNamed(const QByteArray &folder)
{
    for (int attempt = 0; attempt < BesideAttempts; ++attempt) {
        const QByteArray name = besideName(folder);
        // On the list before it exists, so that no moment leaves it off.
        const int slot = processsignals::RememberFile(name);
        BRINDLEX_CHECK(slot >= 0);
        const int handle =
            ::open(name.constData(), O_CREAT | O_EXCL | O_RDWR | O_NOFOLLOW | O_CLOEXEC, S_IRUSR | S_IWUSR);
        if (handle >= 0) {
            m_handle = handle;
            m_beside = name;
            m_besideSlot = slot;
            m_staging = Staging::Named;
            return true;
        }
        const int error = errno;
        processsignals::ForgetFile(slot);
        if (error != EEXIST) {
            errno = error;
            return false;
        }
    }
    errno = EEXIST;
    return false;
}

bool WholeFile::replacingKeeps(const QByteArray &target) const
{
    struct stat existing = {};
    struct stat staged = {};
    if (::stat(target.constData(), &existing) != 0 || ::fstat(m_handle, &staged) != 0)
        return true;
    if (existing.st_nlink > 1 || existing.st_uid != staged.st_uid || existing.st_gid != staged.st_gid)
        return false;
    // Access lists are attributes too; a new file's own, such as a folder's
    // default list, are left to it.
    const QByteArray names = sizedValue(
        [&target](char *names, size_t size) { return ::listxattr(target.constData(), names, size); });
    for (const QByteArray &name : names.split('\0')) {
        if (name.isEmpty())
            continue;
        const QByteArray kept = sizedValue([&target, &name](char *value, size_t size) {
            return ::getxattr(target.constData(), name.constData(), value, size);
        });
        const QByteArray made = sizedValue([this, &name](char *value, size_t size) {
            return ::fgetxattr(m_handle, name.constData(), value, size);
        });
        if (kept != made)
            return false;
    }
    return true;
}

qint64 WholeFile::readData(char *, qint64)
{
    return -1;
}

qint64 WholeFile::writeData(const char *data, qint64 size)
{
    if (m_staging == Staging::InPlace) {
        m_held.append(data, size);
        m_written += size;
        return size;
    }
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

QByteArray WholeFile::tail(qint64 length) const
{
    if (m_staging == Staging::InPlace)
        return m_held.right(static_cast<qsizetype>(length));
    QByteArray bytes(static_cast<qsizetype>(length), '\0');
    qint64 read = 0;
    while (read < length) {
        const ssize_t got = ::pread(m_handle, bytes.data() + read, static_cast<size_t>(length - read),
                                    m_written - length + read);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return QByteArray();
        read += got;
    }
    return bytes;
}

bool WholeFile::endsWith(const QByteArray &ending) const
{
    return ending.isEmpty() ||
           tail(std::min<qint64>(m_written, ending.size() + EndingSlack)).trimmed().endsWith(ending);
}

bool WholeFile::commit(const QByteArray &ending)
{
    switch (m_staging) {
    case Staging::None:
        return false;
    case Staging::InPlace:
        return commitInPlace(ending);
    case Staging::Unnamed:
    case Staging::Named:
        break;
    }
    return commitStaged(ending);
}

bool WholeFile::commitStaged(const QByteArray &ending)
{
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
    const QByteArray target = QFile::encodeName(m_target);
    if (m_staging == Staging::Named) {
        if (::rename(m_beside.constData(), target.constData()) != 0)
            return failWithError(errno);
        m_beside.clear();
        processsignals::ForgetFile(m_besideSlot);
        m_besideSlot = -1;
    } else if (const int error = linkStaged(target); error != 0) {
        return failWithError(error);
    }
    const int closed = ::close(m_handle);
    m_handle = -1;
    m_staging = Staging::None;
    QIODevice::close();
    if (closed != 0)
        return failWithError(errno);
    syncFolder(folderOf(target));
    return true;
}

int WholeFile::linkStaged(const QByteArray &target)
{
    // A free name is taken at once: at no moment has the file another.
    int error = linkTo(target);
    if (error != EEXIST)
        return error;
    // The file there is replaced in one step, from a name beside it that a
    // signal ending the process removes.
    const QByteArray folder = folderOf(target);
    for (int attempt = 0; attempt < BesideAttempts; ++attempt) {
        const QByteArray name = besideName(folder);
        const int slot = processsignals::RememberFile(name);
        BRINDLEX_CHECK(slot >= 0);
        error = linkTo(name);
        if (error == 0) {
            if (::rename(name.constData(), target.constData()) != 0) {
                error = errno;
                ::unlink(name.constData());
            }
            processsignals::ForgetFile(slot);
            return error;
        }
        processsignals::ForgetFile(slot);
        if (error != EEXIST)
            return error;
    }
    return EEXIST;
}

int WholeFile::linkTo(const QByteArray &name) const
{
    if (::linkat(AT_FDCWD, byHandle(m_handle).constData(), AT_FDCWD, name.constData(), AT_SYMLINK_FOLLOW) ==
        0)
        return 0;
    const int error = errno;
    if (error == EEXIST)
        return error;
    // Linking by the handle itself, where the process may.
    if (::linkat(m_handle, "", AT_FDCWD, name.constData(), AT_EMPTY_PATH) == 0)
        return 0;
    return error;
}

bool WholeFile::commitInPlace(const QByteArray &ending)
{
    if (!endsWith(ending))
        return fail(tr("FileNotWhole"));
    // The name may have become a link, a pipe or another file since: only a
    // regular file is written, and the open waits for nobody.
    const Descriptor handle = openDescriptor(QFile::encodeName(m_target), O_WRONLY | O_NOFOLLOW | O_NONBLOCK);
    if (!handle)
        return failWithError(errno);
    struct stat found = {};
    if (::fstat(*handle, &found) != 0)
        return failWithError(errno);
    if (!S_ISREG(found.st_mode))
        return fail(tr("NotARegularFile"));
    // Told before a byte of the file changes.
    if (const int error = roomFor(*handle, m_held.size()); error != 0)
        return failWithError(error);
    int error = 0;
    {
        // A signal that ends the process lands before the first byte or
        // after the last: never between the new bytes and the old.
        const processsignals::Hold hold;
        error = writeAll(*handle, m_held);
        if (error == 0 && ::ftruncate(*handle, static_cast<off_t>(m_held.size())) != 0)
            error = errno;
    }
    if (error == 0 && ::fsync(*handle) != 0)
        error = errno;
    if (error != 0)
        return fail(tr("WrittenInPart").arg(errorText(error)));
    discard();
    return true;
}

void WholeFile::discard()
{
    if (m_handle >= 0) {
        ::close(m_handle);
        m_handle = -1;
    }
    if (!m_beside.isEmpty()) {
        ::unlink(m_beside.constData());
        m_beside.clear();
    }
    processsignals::ForgetFile(m_besideSlot);
    m_besideSlot = -1;
    m_held.clear();
    m_staging = Staging::None;
    if (isOpen())
        QIODevice::close();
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
