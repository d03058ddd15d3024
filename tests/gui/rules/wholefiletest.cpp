// A file written whole or not at all: what is not a regular file is refused
// before anything is opened, a write cut short takes nobody's place, what was
// there before stays until the new file is whole, a writer ended before its
// commit leaves nothing, and the user's file keeps what replacing it would
// change.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstring>
#include <functional>
#include <iostream>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gui/rules/wholefile.h"
#include "support/client/filesizelimit.h"
#include "support/qstringprinter.h"
#include "support/watchdog.h"

namespace {

const QString NotARegularFile = QStringLiteral(
    "This name belongs to a folder, a pipe, a device or a socket; only a regular file can be written.");
const QString NotWhole = QStringLiteral("The file was not written to its end.");
const QString FolderTakesNoFile = QStringLiteral("The folder %1 takes no new file: %2.");
const QString LinksLeadRoundInACircle = QStringLiteral(
    "The links from this name lead round in a circle, or too far to follow; no file can be written there.");

QString errorText(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

class WholeFileTest : public ::testing::Test
{
protected:
    QString pathOf(const QString &name) const { return m_folder.filePath(name); }
    // What the folder holds, hidden files included.
    QStringList entries() const
    {
        return QDir(m_folder.path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    }

    QTemporaryDir m_folder;
};

// A socket bound at `path`, listening for nobody; closed with the test.
class BoundSocket
{
public:
    explicit BoundSocket(const QString &path)
        : m_handle(::socket(AF_UNIX, SOCK_STREAM, 0))
    {
        sockaddr_un address = {};
        address.sun_family = AF_UNIX;
        const QByteArray name = QFile::encodeName(path);
        if (m_handle >= 0 && static_cast<size_t>(name.size()) < sizeof(address.sun_path)) {
            std::memcpy(address.sun_path, name.constData(), static_cast<size_t>(name.size()));
            m_bound = ::bind(m_handle, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0;
        }
    }
    ~BoundSocket()
    {
        if (m_handle >= 0)
            ::close(m_handle);
    }
    BoundSocket(const BoundSocket &) = delete;
    BoundSocket &operator=(const BoundSocket &) = delete;
    bool bound() const { return m_bound; }

private:
    int m_handle;
    bool m_bound = false;
};

// A folder that takes no new file, whoever asks: made immutable where the
// process may (root, whom permissions do not stop), read-only otherwise. The
// files already in it may still be written.
class ClosedFolder
{
public:
    explicit ClosedFolder(const QString &path)
        : m_path(QFile::encodeName(path))
    {
        m_closedBy =
            ::geteuid() == 0 ? immutable(true) : ::chmod(m_path.constData(), S_IRWXU & ~S_IWUSR) == 0;
        // Shown only where a new file is refused.
        const QByteArray probe = m_path + "/probe";
        const int handle = ::open(probe.constData(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        m_error = handle < 0 ? errno : 0;
        if (handle >= 0) {
            ::close(handle);
            ::unlink(probe.constData());
        }
    }
    ~ClosedFolder()
    {
        if (::geteuid() == 0)
            immutable(false);
        else
            ::chmod(m_path.constData(), S_IRWXU);
    }
    ClosedFolder(const ClosedFolder &) = delete;
    ClosedFolder &operator=(const ClosedFolder &) = delete;

    bool closed() const { return m_closedBy && m_error != 0; }
    // What the system says to a new file there.
    int error() const { return m_error; }

private:
    bool immutable(bool on) const
    {
        const int handle = ::open(m_path.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (handle < 0)
            return false;
        int flags = 0;
        bool done = ::ioctl(handle, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        done = done && ::ioctl(handle, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(handle);
        return done;
    }

    QByteArray m_path;
    bool m_closedBy = false;
    int m_error = 0;
};

// What the link at `path` holds; empty where it is no link.
QByteArray linkOf(const QString &path)
{
    char held[PATH_MAX] = {};
    const ssize_t length = ::readlink(QFile::encodeName(path).constData(), held, sizeof(held));
    return length < 0 ? QByteArray() : QByteArray(held, length);
}

ino_t inodeOf(const QString &path)
{
    struct stat found = {};
    return ::stat(QFile::encodeName(path).constData(), &found) == 0 ? found.st_ino : 0;
}

} // namespace

// Nothing but a regular file is written, and nothing is opened to find out:
// a pipe nobody reads would hold the open for ever.
TEST_F(WholeFileTest, WhatIsNotARegularFileIsRefusedWithoutOpeningIt)
{
    const QString pipe = pathOf(QStringLiteral("pipe"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const QString folder = pathOf(QStringLiteral("folder"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString socketPath = pathOf(QStringLiteral("socket"));
    const BoundSocket socket(socketPath);
    ASSERT_TRUE(socket.bound());
    const QString linkToPipe = pathOf(QStringLiteral("link-to-pipe"));
    ASSERT_TRUE(QFile::link(pipe, linkToPipe));
    const QString regular = pathOf(QStringLiteral("regular.txt"));
    writeFile(regular, "old");
    const struct
    {
        const char *name;
        QString target;
        bool refused;
    } cases[] = {
        {"a pipe", pipe, true},
        {"a folder", folder, true},
        {"a device", QStringLiteral("/dev/null"), true},
        {"a socket", socketPath, true},
        {"a link to a pipe", linkToPipe, true},
        {"a regular file", regular, false},
        {"a free name", pathOf(QStringLiteral("new.txt")), false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WholeFile::Refusal(c.target), c.refused ? NotARegularFile : QString());
        const Watchdog watchdog(std::chrono::seconds(30), std::string("writing to ") + c.name);
        WholeFile file(c.target);
        EXPECT_EQ(file.start(), !c.refused);
        EXPECT_EQ(file.reason(), c.refused ? NotARegularFile : QString());
    }
    // The refused ones are as they were; nothing was started beside them.
    EXPECT_TRUE(QFileInfo(pipe).isFile() == false && QFileInfo::exists(pipe));
    EXPECT_TRUE(QFileInfo(folder).isDir());
    EXPECT_EQ(bytesOf(regular), QByteArray("old"));
    EXPECT_FALSE(QFileInfo::exists(pathOf(QStringLiteral("new.txt"))));
    EXPECT_EQ(entries().size(), 5) << entries().join(QLatin1Char(' ')).toStdString();
}

// The file takes its place only when committed whole; until then, and when
// it fails, the target holds what it held, and nothing is left beside it.
TEST_F(WholeFileTest, TheTargetChangesOnlyWhenTheNewFileIsWhole)
{
    const struct
    {
        const char *name;
        QByteArray written;
        QByteArray ending;
        bool limited; // the disk fills at 4 KiB
        bool whole;
        QString reason;
    } cases[] = {
        {"short, no ending asked", "new text", {}, false, true, {}},
        {"the ending asked for", "%PDF body\n%%EOF\n", "%%EOF", false, true, {}},
        {"without the ending", "%PDF body cut sh", "%%EOF", false, false, NotWhole},
        {"an ending only in the middle", "%%EOF and more", "%%EOF", false, false, NotWhole},
        {"past a full disk", QByteArray(6000, 'x'), {}, true, false, errorText(EFBIG)},
        {"the ending past a full disk", QByteArray(6000, 'x') + "\n%%EOF\n", "%%EOF", true, false,
         errorText(EFBIG)},
        {"just within the disk", QByteArray(4096, 'x'), {}, true, true, {}},
    };
    for (const bool replacing : {false, true}) {
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(c.name) + (replacing ? ", replacing" : ", new"));
            const QString target = pathOf(QStringLiteral("target"));
            QFile::remove(target);
            if (replacing)
                writeFile(target, "old");
            bool committed = false;
            QString reason;
            {
                WholeFile file(target);
                ASSERT_TRUE(file.start()) << file.reason().toStdString();
                EXPECT_EQ(bytesOf(target), replacing ? QByteArray("old") : QByteArray());
                {
                    const FileSizeLimit limit(4096);
                    ASSERT_TRUE(!c.limited || limit.active());
                    file.write(c.written);
                    committed = file.commit(c.ending);
                    reason = file.reason();
                }
            }
            EXPECT_EQ(committed, c.whole);
            EXPECT_EQ(reason, c.reason);
            if (c.whole)
                EXPECT_EQ(bytesOf(target), c.written);
            else if (replacing)
                EXPECT_EQ(bytesOf(target), QByteArray("old"));
            else
                EXPECT_FALSE(QFileInfo::exists(target));
            EXPECT_EQ(entries(),
                      c.whole || replacing ? QStringList{QStringLiteral("target")} : QStringList());
        }
    }
}

// A file dropped unfinished, the writer gone, leaves nothing behind.
TEST_F(WholeFileTest, AFileNotCommittedLeavesNothing)
{
    const QString target = pathOf(QStringLiteral("target"));
    writeFile(target, "old");
    {
        WholeFile file(target);
        ASSERT_TRUE(file.start());
        file.write("half a text");
    }
    EXPECT_EQ(bytesOf(target), QByteArray("old"));
    EXPECT_EQ(entries(), QStringList{QStringLiteral("target")});
}

// The new file is the user's alone, also where it replaces one others could
// read; a link is followed, and the file it leads to is replaced.
TEST_F(WholeFileTest, TheFileIsPrivateAndALinkLeadsToIt)
{
    const QString real = pathOf(QStringLiteral("real.txt"));
    writeFile(real, "old");
    ASSERT_TRUE(QFile::setPermissions(real, QFile::permissions(real) | QFile::ReadGroup | QFile::ReadOther));
    const QString link = pathOf(QStringLiteral("link.txt"));
    ASSERT_TRUE(QFile::link(real, link));
    WholeFile file(link);
    ASSERT_TRUE(file.start());
    file.write("new");
    ASSERT_TRUE(file.commit());
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(bytesOf(real), QByteArray("new"));
    EXPECT_EQ(QFile::permissions(real) & ~(QFile::ReadUser | QFile::WriteUser),
              QFile::ReadOwner | QFile::WriteOwner);
}

// Where the folder takes no file, or the file may not be written, the
// operating system's reason is told, naming the folder where it is the
// folder that refuses.
TEST_F(WholeFileTest, AFolderThatTakesNoFileSaysWhy)
{
    const QString readOnly = pathOf(QStringLiteral("read-only"));
    writeFile(readOnly, "old");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner));
    const QString closed = pathOf(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(closed));
    const ClosedFolder closing(closed);
    const struct
    {
        const char *name;
        QString target;
        QString reason;
        bool shown; // root may write any file
    } cases[] = {
        {"a missing folder", pathOf(QStringLiteral("missing/out.txt")),
         FolderTakesNoFile.arg(pathOf(QStringLiteral("missing")), errorText(ENOENT)), true},
        {"a new file in a folder that takes none", closed + QStringLiteral("/new.txt"),
         FolderTakesNoFile.arg(closed, errorText(closing.error())), closing.closed()},
        {"a file the user may not write", readOnly, errorText(EACCES), ::geteuid() != 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.shown)
            continue;
        WholeFile file(c.target);
        EXPECT_FALSE(file.start());
        EXPECT_EQ(file.reason(), c.reason);
    }
    EXPECT_EQ(bytesOf(readOnly), QByteArray("old"));
    EXPECT_TRUE(QDir(closed).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
}

// The user's own file in a folder that takes no new file is written over in
// place, once the bytes are whole and the room for them is there: a text cut
// short, or one past a full disk, is told before a byte of the file changes.
TEST_F(WholeFileTest, AFileInAFolderThatTakesNoFileIsWrittenInPlace)
{
    const QString folder = pathOf(QStringLiteral("closed"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString mine = folder + QStringLiteral("/mine.txt");
    writeFile(mine, "the old text of the file");
    const ClosedFolder closing(folder);
    if (!closing.closed())
        GTEST_SKIP() << "no folder here refuses a new file to this user";
    const struct
    {
        const char *name;
        QByteArray written;
        QByteArray ending;
        bool limited; // the disk fills at 4 KiB
        QString reason;
    } cases[] = {
        {"shorter than the old text", "new", {}, false, {}},
        {"longer than the old text", QByteArray(4096, 'x'), {}, false, {}},
        {"the ending asked for", "%PDF body\n%%EOF\n", "%%EOF", false, {}},
        {"without the ending", "%PDF body cut sh", "%%EOF", false, NotWhole},
        {"past a full disk", QByteArray(6000, 'x'), {}, true, errorText(EFBIG)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(mine, "the old text of the file");
        const ino_t before = inodeOf(mine);
        WholeFile file(mine);
        ASSERT_TRUE(file.start()) << file.reason().toStdString();
        bool committed = false;
        {
            const FileSizeLimit limit(4096);
            ASSERT_TRUE(!c.limited || limit.active());
            file.write(c.written);
            committed = file.commit(c.ending);
        }
        EXPECT_EQ(committed, c.reason.isEmpty());
        EXPECT_EQ(file.reason(), c.reason);
        EXPECT_EQ(bytesOf(mine), c.reason.isEmpty() ? c.written : QByteArray("the old text of the file"));
        EXPECT_EQ(inodeOf(mine), before);
        EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QStringLiteral("mine.txt")});
    }
}

// A file that replacing would change is written over in place instead: its
// other links see the new text, and its owner, group and attributes stay.
TEST_F(WholeFileTest, WhatReplacingWouldChangeIsKeptByWritingInPlace)
{
    const QString target = pathOf(QStringLiteral("target.txt"));
    const QString other = pathOf(QStringLiteral("other.txt"));
    const QByteArray attributeName = "user.brindlex.kept";
    const auto attributeOf = [&attributeName](const QString &path) {
        char value[64] = {};
        const ssize_t size =
            ::getxattr(QFile::encodeName(path).constData(), attributeName.constData(), value, sizeof(value));
        return size < 0 ? QByteArray() : QByteArray(value, size);
    };
    const auto ownerOf = [](const QString &path) {
        struct stat found = {};
        ::stat(QFile::encodeName(path).constData(), &found);
        return std::make_pair(found.st_uid, found.st_gid);
    };
    // Nobody's ids: a user and a group other than the test's.
    const std::pair<uid_t, gid_t> nobody(65534, 65534);
    const struct
    {
        const char *name;
        // Gives the target what a replacement would lose; false where this
        // system or user cannot.
        std::function<bool()> give;
        std::function<void()> check;
    } cases[] = {
        {"another hard link",
         [&] {
             return ::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()) == 0;
         },
         [&] { EXPECT_EQ(bytesOf(other), QByteArray("the new text")); }},
        {"another owner and group",
         [&] {
             return ::geteuid() == 0 &&
                    ::chown(QFile::encodeName(target).constData(), nobody.first, nobody.second) == 0;
         },
         [&] { EXPECT_EQ(ownerOf(target), nobody); }},
        {"an extended attribute",
         [&] {
             return ::setxattr(QFile::encodeName(target).constData(), attributeName.constData(), "kept", 4,
                               0) == 0;
         },
         [&] { EXPECT_EQ(attributeOf(target), QByteArray("kept")); }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(target);
        QFile::remove(other);
        writeFile(target, "the old text");
        if (!c.give()) {
            std::cout << "[  SKIPPED ] " << c.name << ": not on this system for this user" << std::endl;
            continue;
        }
        const ino_t before = inodeOf(target);
        WholeFile file(target);
        ASSERT_TRUE(file.start()) << file.reason().toStdString();
        file.write("the new text");
        EXPECT_TRUE(file.commit()) << file.reason().toStdString();
        EXPECT_EQ(bytesOf(target), QByteArray("the new text"));
        EXPECT_EQ(inodeOf(target), before);
        c.check();
        QStringList left = entries();
        left.removeAll(QStringLiteral("other.txt"));
        EXPECT_EQ(left, QStringList{QStringLiteral("target.txt")});
    }
}

// Links are followed to the name they end at, however many and wherever
// they lead: that file is written, the links stay links, a free end is made
// the file, and links that lead round in a circle are refused in words.
TEST_F(WholeFileTest, LinksAreFollowedToTheirEnd)
{
    ASSERT_TRUE(QDir().mkpath(pathOf(QStringLiteral("sub"))));
    const auto link = [this](const char *to, const char *from) {
        return ::symlink(to, QFile::encodeName(pathOf(QString::fromLatin1(from))).constData()) == 0;
    };
    const struct
    {
        const char *name;
        // The links, each from a name to what it holds, made anew for the case.
        std::vector<std::pair<const char *, const char *>> links;
        const char *end; // the file written, or nothing where refused
        QString reason;
    } cases[] = {
        {"a link to a link to a file", {{"b", "a"}, {"end.txt", "b"}}, "end.txt", {}},
        {"links through another folder", {{"sub/b", "a"}, {"../end.txt", "sub/b"}}, "end.txt", {}},
        {"a link to a link whose end is free", {{"b", "a"}, {"free.txt", "b"}}, "free.txt", {}},
        {"two links that lead to each other", {{"b", "a"}, {"a", "b"}}, nullptr, LinksLeadRoundInACircle},
        {"a link to itself", {{"a", "a"}}, nullptr, LinksLeadRoundInACircle},
        {"a free end in a missing folder",
         {{"missing/end.txt", "a"}},
         nullptr,
         FolderTakesNoFile.arg(pathOf(QStringLiteral("missing")), errorText(ENOENT))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *name : {"a", "b", "sub/b", "end.txt", "free.txt"})
            QFile::remove(pathOf(QString::fromLatin1(name)));
        writeFile(pathOf(QStringLiteral("end.txt")), "old");
        for (const auto &[to, from] : c.links)
            ASSERT_TRUE(link(to, from)) << from;
        const QString named = pathOf(QStringLiteral("a"));
        EXPECT_EQ(WholeFile::Refusal(named), c.reason == LinksLeadRoundInACircle ? c.reason : QString());
        WholeFile file(named);
        if (file.start()) {
            file.write("new");
            EXPECT_TRUE(file.commit()) << file.reason().toStdString();
        }
        EXPECT_EQ(file.reason(), c.reason);
        if (c.end != nullptr) {
            EXPECT_EQ(bytesOf(pathOf(QString::fromLatin1(c.end))), QByteArray("new"));
        }
        if (c.end == nullptr || std::strcmp(c.end, "end.txt") != 0) {
            EXPECT_EQ(bytesOf(pathOf(QStringLiteral("end.txt"))), QByteArray("old"));
        }
        for (const auto &[to, from] : c.links)
            EXPECT_EQ(linkOf(pathOf(QString::fromLatin1(from))), QByteArray(to)) << from;
    }
}

// A writer ended between its write and its commit (a log-out, a closed
// terminal, a kill) leaves nothing beside the target, which keeps its text;
// where the file system makes no file without a name, the hidden one beside
// is removed by every signal a process can act on. A writer past a file-size
// limit, met with the limit's signal at its default as a shell leaves it, is
// told "File too large" and goes on. The writer is a process set up as the
// client sets itself up.
TEST_F(WholeFileTest, AWriterEndedOrCutShortLeavesNothing)
{
    constexpr int Written = 100000;
    const struct
    {
        const char *name;
        int signal;   // 0: the writer commits
        bool unnamed; // the file system makes files without a name
        rlim_t limit; // 0: none
    } cases[] = {
        {"SIGTERM", SIGTERM, true, 0},
        {"SIGHUP", SIGHUP, true, 0},
        {"SIGKILL", SIGKILL, true, 0},
        {"the commit", 0, true, 0},
        {"the commit past a file-size limit", 0, true, Written / 2},
        // A hidden file beside is left by SIGKILL alone, which no process can
        // act on.
        {"SIGTERM, no unnamed files", SIGTERM, false, 0},
        {"SIGHUP, no unnamed files", SIGHUP, false, 0},
        {"SIGINT, no unnamed files", SIGINT, false, 0},
        {"the commit, no unnamed files", 0, false, 0},
        {"the commit past a file-size limit, no unnamed files", 0, false, Written / 2},
    };
    const QString target = pathOf(QStringLiteral("target.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        writeFile(target, "old");
        QProcess writer;
        if (c.limit != 0) {
            const rlim_t bytes = c.limit;
            writer.setChildProcessModifier([bytes] {
                ::signal(SIGXFSZ, SIG_DFL);
                struct rlimit limit = {};
                ::getrlimit(RLIMIT_FSIZE, &limit);
                limit.rlim_cur = bytes;
                ::setrlimit(RLIMIT_FSIZE, &limit);
            });
        }
        QStringList arguments{target, QString::number(Written),
                              c.signal != 0 ? QStringLiteral("hold") : QStringLiteral("commit")};
        if (!c.unnamed)
            arguments << QStringLiteral("no-unnamed-files");
        writer.start(QStringLiteral(BRINDLEX_WHOLEFILE_PROBE), arguments);
        ASSERT_TRUE(writer.waitForStarted());
        QByteArray said;
        QElapsedTimer waited;
        waited.start();
        while (!said.contains("written\n") && waited.elapsed() < 60000 &&
               writer.state() == QProcess::Running) {
            writer.waitForReadyRead(1000);
            said += writer.readAllStandardOutput();
        }
        ASSERT_TRUE(said.contains("written\n"))
            << said.toStdString() << writer.readAllStandardError().toStdString();
        if (c.signal != 0) {
            // The bytes wait beside the target: named only where no file
            // without a name could be made.
            const QStringList waiting = entries().filter(QStringLiteral(".brindlex-"));
            EXPECT_EQ(waiting.size(), c.unnamed ? 0 : 1) << waiting.join(QLatin1Char(' ')).toStdString();
            ::kill(static_cast<pid_t>(writer.processId()), c.signal);
        }
        ASSERT_TRUE(writer.waitForFinished(60000));
        said += writer.readAllStandardOutput();
        if (c.signal == 0) {
            EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
            const QByteArray result = c.limit != 0 ? errorText(EFBIG).toLocal8Bit() : QByteArray("committed");
            EXPECT_TRUE(said.endsWith(result + '\n')) << said.toStdString();
        }
        EXPECT_EQ(bytesOf(target),
                  c.signal == 0 && c.limit == 0 ? QByteArray(Written, 'x') : QByteArray("old"));
        EXPECT_EQ(entries(), QStringList{QStringLiteral("target.txt")});
    }
}

// A signal that ends the process while a file that replacing would change is
// written over in place lands only between whole states of it: the new text
// whole, or the old; never new bytes before old ones, on either name. The
// signal comes from inside the writer, as soon as the first new letter is in
// the file, and the old text is longer than the new, so the truncate is
// inside too.
TEST_F(WholeFileTest, ASignalDuringAnInPlaceWriteLeavesTheOldFileOrTheNew)
{
    constexpr int Written = 16 * 1024 * 1024;
    const QByteArray old(Written + Written / 2, 'o');
    const QByteArray written(Written, 'x');
    const struct
    {
        const char *name;
        int signal;
        const char *message;
    } cases[] = {
        {"SIGTERM", SIGTERM, "Brindlex Client received SIGTERM signal!"},
        {"SIGHUP", SIGHUP, "Brindlex Client received SIGHUP signal!"},
        {"SIGINT", SIGINT, "Brindlex Client received SIGINT signal!"},
    };
    const QString target = pathOf(QStringLiteral("target.txt"));
    const QString other = pathOf(QStringLiteral("other.txt"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(other);
        writeFile(target, old);
        // Another link to it: replacing would part the two names.
        ASSERT_EQ(0, ::link(QFile::encodeName(target).constData(), QFile::encodeName(other).constData()));
        QProcess writer;
        writer.start(
            QStringLiteral(BRINDLEX_WHOLEFILE_PROBE),
            {target, QString::number(Written), QStringLiteral("commit-under"), QString::number(c.signal)});
        ASSERT_TRUE(writer.waitForStarted());
        ASSERT_TRUE(writer.waitForFinished(60000));
        const QString error = QString::fromLocal8Bit(writer.readAllStandardError());
        EXPECT_EQ(writer.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(writer.exitCode(), 1) << error.toStdString();
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.message))) << error.toStdString();
        for (const QString &name : {target, other}) {
            const QByteArray now = bytesOf(name);
            EXPECT_TRUE(now == written || now == old)
                << name.toStdString() << ": " << now.count('x') << " new bytes, " << now.count('o')
                << " old ones, " << now.size() << " in all";
        }
    }
}
