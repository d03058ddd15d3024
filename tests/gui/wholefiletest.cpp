// A file written beside its place and moved there whole: what is not a
// regular file is refused before anything is opened, a write cut short takes
// nobody's place, and what was there before stays until the new file is whole.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <functional>

#include <gtest/gtest.h>

#include "gui/wholefile.h"
#include "support/client/filesizelimit.h"
#include "support/qstringprinter.h"
#include "support/watchdog.h"

namespace {

const QString NotARegularFile = QStringLiteral(
    "This name belongs to a folder, a pipe, a device or a socket; only a regular file can be written.");
const QString NotWhole = QStringLiteral("The file was not written to its end.");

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
// operating system's reason is told.
TEST_F(WholeFileTest, AFolderThatTakesNoFileSaysWhy)
{
    const QString readOnly = pathOf(QStringLiteral("read-only"));
    writeFile(readOnly, "old");
    ASSERT_TRUE(QFile::setPermissions(readOnly, QFile::ReadOwner));
    const struct
    {
        const char *name;
        QString target;
        int error;
        bool asRoot; // root may write anything
    } cases[] = {
        {"a missing folder", pathOf(QStringLiteral("missing/out.txt")), ENOENT, true},
        {"a file the user may not write", readOnly, EACCES, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        if (!c.asRoot && ::geteuid() == 0)
            continue;
        WholeFile file(c.target);
        EXPECT_FALSE(file.start());
        EXPECT_EQ(file.reason(), errorText(c.error));
    }
    EXPECT_EQ(bytesOf(readOnly), QByteArray("old"));
}
