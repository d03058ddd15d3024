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

#include <unistd.h>

#include <gtest/gtest.h>

#include "core/lib/networksettings.h"
#include "product/client/view/consoleview.h"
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
    void TearDown() override
    {
        m_component.reset();
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *console = qobject_cast<ConsoleView *>(widget))
                console->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The next test's store is a folder of its own again.
        const QString after = m_home.filePath(QStringLiteral("after"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, after);
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, after);
    }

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

    // Works with the settings as the client does, then ends it as a user
    // does: a setting written, the console closed.
    void useAndQuit()
    {
        NetworkSettings settings;
        settings.setDefaultTimeZone(QStringLiteral("Europe/Paris"));
        settings.sync();
        TearDown();
    }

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

} // namespace
