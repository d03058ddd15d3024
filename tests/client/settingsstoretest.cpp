// The settings store as start-up finds it: a store that cannot be read or
// written is told in words that name the file and what is wrong, the file is
// kept byte for byte (set aside, or left where it is), and the client goes on
// with what it could read or with defaults.
#include "product/client/applicationcomponent.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <functional>
#include <memory>
#include <random>

#include <sys/resource.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "core/lib/networksettings.h"
#include "product/client/view/consoleview.h"
#include "support/client/filesizelimit.h"
#include "support/isolatedsettings.h"
#include "support/modaldialoghelper.h"

namespace {

QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Past the largest settings file the client reads.
constexpr int PastAnySettingsFile = 5 * 1024 * 1024;

QByteArray randomBytes(int size)
{
    std::mt19937 generator(65536);
    QByteArray bytes(size, '\0');
    for (char &c : bytes)
        c = static_cast<char>(generator());
    return bytes;
}

// Settings text as the store writes it, with a server named.
QByteArray soundSettings()
{
    return "[NetworkSettings]\nServerName=kept.example.org\nServerPort=4433\n";
}

class SettingsStoreTest : public ::testing::Test
{
protected:
    void TearDown() override { closeWindows(); }

    // Points the store at `folder` and names the file it uses there; nothing
    // is in it yet.
    static QString storeIn(const QString &folder)
    {
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
        return QSettings().fileName();
    }

    // Starts the client as start-up does and answers the one box it shows;
    // what the box said.
    QString startAndAnswer()
    {
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        m_component = std::make_unique<ApplicationComponent>();
        EXPECT_TRUE(helper.waitUntilDone());
        return helper.seen().isEmpty() ? QString() : helper.seen().front().text;
    }

    // The console closes and keeps its geometry, as when the user ends the
    // client; the main loop would end with it.
    void closeWindows()
    {
        m_component.reset();
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *console = qobject_cast<ConsoleView *>(widget))
                console->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Works with the settings as the client does, then ends it as a user
    // does: a setting written, the console closed, and nothing told at the
    // end (a box would be a stray no helper answers, and fail the test).
    void useAndQuit()
    {
        NetworkSettings settings;
        settings.setDefaultTimeZone(QStringLiteral("Europe/Paris"));
        settings.sync();
        closeWindows();
        ApplicationComponent::tellSettingsNotSaved();
    }

    // Ends last: the next test's store is the one it had before.
    IsolatedSettings m_settings;
    QTemporaryDir m_home;
    std::unique_ptr<ApplicationComponent> m_component;
};

enum class Kept
{
    SetAside, // renamed beside itself, the store starts empty
    InPlace,  // left where it is; the session works on its own copy
    NoFile,   // there was no file to keep
};

struct DamagedStore
{
    const char *name;
    // The folder the store is in, made under the home folder.
    std::function<QString(const QString &home)> folder;
    // Puts the damage in place of the store's file; the bytes it holds, which
    // must stay as they are.
    std::function<QByteArray(const QString &file)> damage;
    const char *reason;
    Kept kept;
    // Permissions do not stop the superuser.
    bool needsPermissions;
    // The server the client then reads.
    const char *server;
};

QString configFolder(const QString &home)
{
    return home + QStringLiteral("/config");
}

// The file holds these bytes, with these permissions.
std::function<QByteArray(const QString &)>
holding(QByteArray bytes, QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner)
{
    return [bytes, permissions](const QString &file) {
        QDir().mkpath(QFileInfo(file).absolutePath());
        EXPECT_TRUE(write(file, bytes));
        QFile::setPermissions(file, permissions);
        return bytes;
    };
}

QByteArray noDamage(const QString &)
{
    return QByteArray();
}

const DamagedStore DamagedStores[] = {
    {"random bytes", configFolder, holding(randomBytes(65536)),
     "what it holds is not settings as the client writes them", Kept::SetAside, false, ""},
    {"a section never closed", configFolder, holding("[NetworkSettings\nServerName=x\n"),
     "what it holds is not settings as the client writes them", Kept::SetAside, false, ""},
    {"larger than any settings file", configFolder,
     holding("[General]\n" + QByteArray(PastAnySettingsFile, 'a')), "it is larger than", Kept::SetAside,
     false, ""},
    {"a folder", configFolder,
     [](const QString &file) {
         EXPECT_TRUE(QDir().mkpath(file + QStringLiteral("/inside")));
         return QByteArray();
     },
     "it is a folder, not a file", Kept::InPlace, false, ""},
    // As when XDG_CONFIG_HOME names a file.
    {"its folder is a file",
     [](const QString &home) {
         const QString file = home + QStringLiteral("/config");
         write(file, "not a folder");
         return file;
     },
     noDamage, "its folder cannot be made or written to", Kept::NoFile, false, ""},
    {"read-only", configFolder, holding(soundSettings(), QFile::ReadOwner),
     "the file or its folder is read-only", Kept::InPlace, true, "kept.example.org"},
    {"unreadable", configFolder, holding(soundSettings(), QFile::WriteOwner), "it cannot be opened",
     Kept::InPlace, true, ""},
    {"in a read-only home",
     [](const QString &home) {
         QDir(home).mkdir(QStringLiteral("readonly"));
         QFile::setPermissions(home + QStringLiteral("/readonly"), QFile::ReadOwner | QFile::ExeOwner);
         return home + QStringLiteral("/readonly/config");
     },
     noDamage, "its folder cannot be made or written to", Kept::NoFile, true, ""},
};

TEST_F(SettingsStoreTest, AStoreThatCannotBeReadOrWrittenIsToldAndKeptByteForByte)
{
    for (const DamagedStore &c : DamagedStores) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && ::geteuid() == 0)
            continue;
        QTemporaryDir home;
        const QString folder = c.folder(home.path());
        const QByteArray folderFile = contents(folder);
        const QString file = storeIn(folder);
        const QByteArray bytes = c.damage(file);

        const QString told = startAndAnswer();
        EXPECT_TRUE(told.contains(file)) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.reason))) << told.toStdString();
        EXPECT_EQ(NetworkSettings().getServerName(), QString::fromLatin1(c.server));
        useAndQuit();

        if (QFileInfo(file).isFile())
            QFile::setPermissions(file, QFile::ReadOwner | QFile::WriteOwner);
        switch (c.kept) {
        case Kept::SetAside: {
            const QDir dir = QFileInfo(file).dir();
            const QStringList aside =
                dir.entryList({QFileInfo(file).fileName() + QStringLiteral(".unreadable-*")}, QDir::Files);
            ASSERT_EQ(aside.size(), 1);
            EXPECT_TRUE(told.contains(dir.filePath(aside.front()))) << told.toStdString();
            EXPECT_TRUE(contents(dir.filePath(aside.front())) == bytes);
            // The store goes on, from defaults, in the file it always used.
            EXPECT_TRUE(contents(file).contains("Europe/Paris"));
            break;
        }
        case Kept::InPlace:
            if (bytes.isEmpty()) {
                EXPECT_TRUE(QFileInfo(file).isDir());
                EXPECT_TRUE(QFileInfo::exists(file + QStringLiteral("/inside")));
            } else {
                EXPECT_TRUE(contents(file) == bytes);
            }
            break;
        case Kept::NoFile:
            EXPECT_FALSE(QFileInfo::exists(file));
            // Nor is a file that stands where its folder would be touched.
            EXPECT_EQ(contents(folder), folderFile);
            break;
        }
        QFile::setPermissions(home.filePath(QStringLiteral("readonly")),
                              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
}

// A sound store is read as it is and tells nothing.
TEST_F(SettingsStoreTest, ASoundStoreTellsNothing)
{
    const QString file = storeIn(configFolder(m_home.path()));
    QDir().mkpath(QFileInfo(file).absolutePath());
    ASSERT_TRUE(write(file, soundSettings()));
    // A box would be a stray no helper answers, and fail the test.
    m_component = std::make_unique<ApplicationComponent>();
    EXPECT_EQ(NetworkSettings().getServerName(), QStringLiteral("kept.example.org"));
    useAndQuit();
    EXPECT_TRUE(contents(file).contains("kept.example.org"));
    EXPECT_TRUE(contents(file).contains("Europe/Paris"));
}

// How a store that was sound at start comes to refuse the session's writes.
struct UnwritableLater
{
    const char *name;
    // Makes the store unwritable; undoes it, so that what is left can be read.
    std::function<std::function<void()>(const QString &file)> refuse;
    // Where the file the store held at start is then.
    std::function<QString(const QString &file)> keptAt;
    const char *reason;
    bool needsPermissions;
};

QString inPlace(const QString &file)
{
    return file;
}

std::function<void()> chmodded(const QString &path, QFile::Permissions permissions)
{
    const QFile::Permissions before = QFile::permissions(path);
    EXPECT_TRUE(QFile::setPermissions(path, permissions));
    return [path, before] { QFile::setPermissions(path, before); };
}

QString folderOf(const QString &file)
{
    return QFileInfo(file).absolutePath();
}

QString movedFolder(const QString &file)
{
    return folderOf(file) + QStringLiteral(".moved");
}

const UnwritableLater UnwritableStores[] = {
    {"its folder made read-only",
     [](const QString &file) { return chmodded(folderOf(file), QFile::ReadOwner | QFile::ExeOwner); },
     inPlace, "the file or its folder is read-only", true},
    {"the file made read-only", [](const QString &file) { return chmodded(file, QFile::ReadOwner); }, inPlace,
     "the file or its folder is read-only", true},
    // The folder moved away, a file in its place: no folder can be made there.
    {"its folder replaced by a file",
     [](const QString &file) {
         EXPECT_TRUE(QDir().rename(folderOf(file), movedFolder(file)));
         EXPECT_TRUE(write(folderOf(file), "not a folder"));
         return std::function<void()>([] {});
     },
     [](const QString &file) { return movedFolder(file) + QLatin1Char('/') + QFileInfo(file).fileName(); },
     "its folder cannot be made or written to", false},
    // As a full disk does: the new text stops short of its end. Files may
    // not grow past the old file's size.
    {"the new text cut short",
     [](const QString &file) {
         auto full = std::make_shared<FileSizeLimit>(static_cast<rlim_t>(QFileInfo(file).size()));
         EXPECT_TRUE(full->active());
         return std::function<void()>([full]() mutable { full.reset(); });
     },
     inPlace, "the new settings could not be written to its disk", false},
};

// A store that was sound at start and cannot be written by the end of the
// session (a folder or file made read-only, a full disk): the user is told
// once, in words that name the file and what is wrong, and the file keeps
// every byte it had, with nothing left beside it.
TEST_F(SettingsStoreTest, AStoreThatCannotBeWrittenAtTheEndIsToldOnceAndKeptWhole)
{
    for (const UnwritableLater &c : UnwritableStores) {
        SCOPED_TRACE(c.name);
        if (c.needsPermissions && ::geteuid() == 0)
            continue;
        QTemporaryDir home;
        const QString file = storeIn(configFolder(home.path()));
        QDir().mkpath(folderOf(file));
        ASSERT_TRUE(write(file, soundSettings()));
        m_component = std::make_unique<ApplicationComponent>();

        std::function<void()> mend = c.refuse(file);
        // The user stores a server, and the console keeps its geometry as it
        // closes.
        NetworkSettings().setServerName(QStringLiteral("changed.example.org"));
        closeWindows();
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Ok);
        ApplicationComponent::tellSettingsNotSaved();
        const bool answered = helper.waitUntilDone();
        // Told once: an end that meets the same store again tells nothing.
        ApplicationComponent::tellSettingsNotSaved();
        mend();

        EXPECT_TRUE(answered);
        EXPECT_EQ(helper.seen().size(), 1);
        const QString told = helper.seen().isEmpty() ? QString() : helper.seen().front().text;
        EXPECT_TRUE(told.contains(file)) << told.toStdString();
        EXPECT_TRUE(told.contains(QString::fromLatin1(c.reason))) << told.toStdString();
        const QString kept = c.keptAt(file);
        EXPECT_TRUE(contents(kept) == soundSettings()) << contents(kept).toStdString();
        EXPECT_EQ(QDir(folderOf(kept)).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                  QStringList{QFileInfo(kept).fileName()});
    }
}

} // namespace
