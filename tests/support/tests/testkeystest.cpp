// The test key files as the stand-alone stand-in keeps them between starts:
// private key files closed to everyone but their owner from the moment they
// exist, and a kept set read back only when it is whole, matching and private.
#include "support/testkeys.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include <sys/stat.h>

namespace {

constexpr QFileDevice::Permissions OwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// What the process's umask lets through while a test runs: here nothing is
// held back, so only the writer's own permissions keep a file private.
class OpenUmask
{
public:
    OpenUmask()
        : m_previous(::umask(0))
    {
    }
    ~OpenUmask() { ::umask(m_previous); }
    OpenUmask(const OpenUmask &) = delete;
    OpenUmask &operator=(const OpenUmask &) = delete;

private:
    mode_t m_previous;
};

// Group and others may do nothing with the file; the owner reads and writes it.
void expectPrivate(const QString &file)
{
    SCOPED_TRACE(file.toStdString());
    const QFileInfo info(file);
    ASSERT_TRUE(info.isFile());
    EXPECT_FALSE(info.isSymLink());
    EXPECT_EQ(OwnerOnly,
              info.permissions() & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser));
}

void copyFolder(const QString &from, const QString &to)
{
    ASSERT_TRUE(QDir().mkpath(to));
    for (const QString &name : QDir(from).entryList(QDir::Files)) {
        const QString target = QDir(to).filePath(name);
        ASSERT_TRUE(QFile::copy(QDir(from).filePath(name), target)) << name.toStdString();
        ASSERT_TRUE(QFile::setPermissions(target, QFile::permissions(QDir(from).filePath(name))));
    }
}

class TestKeysTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        const OpenUmask open;
        s_keys = new TestKeys(TestKeys::generate(s_folder->path()));
    }
    static void TearDownTestSuite()
    {
        delete s_keys;
        delete s_folder;
    }

    // A copy of the generated set, for a case to spoil.
    QString copyOfKeys()
    {
        const QString copy = m_dir.filePath(QStringLiteral("copy"));
        copyFolder(s_folder->path(), copy);
        return copy;
    }

    static QTemporaryDir *s_folder;
    static TestKeys *s_keys;
    QTemporaryDir m_dir;
};

QTemporaryDir *TestKeysTest::s_folder = nullptr;
TestKeys *TestKeysTest::s_keys = nullptr;

TEST_F(TestKeysTest, GeneratedPrivateKeysAreClosedToOthersAndReadBack)
{
    expectPrivate(s_keys->clientPrivateKeyFile);
    expectPrivate(s_keys->serverPrivateKeyFile);

    const std::optional<TestKeys> loaded = TestKeys::load(s_folder->path());
    ASSERT_TRUE(loaded.has_value());
    EXPECT_EQ(s_keys->clientPrivateKeyFile, loaded->clientPrivateKeyFile);
    EXPECT_EQ(s_keys->clientPublicKeyFile, loaded->clientPublicKeyFile);
    EXPECT_EQ(s_keys->serverPrivateKeyFile, loaded->serverPrivateKeyFile);
    EXPECT_EQ(s_keys->serverPublicKeyFile, loaded->serverPublicKeyFile);
    EXPECT_EQ(s_keys->passphrase, loaded->passphrase);
}

// A kept set is used only as a whole, matching and private; anything less
// and the stand-in writes a new one.
TEST_F(TestKeysTest, LoadRefusesASetThatIsNotWholeMatchingAndPrivate)
{
    const struct
    {
        const char *name;
        std::function<void(const TestKeys &)> spoil;
        std::string passphrase;
    } cases[] = {
        {"a public key missing", [](const TestKeys &keys) { QFile::remove(keys.serverPublicKeyFile); },
         TestKeys::DefaultPassphrase},
        {"a private key missing", [](const TestKeys &keys) { QFile::remove(keys.clientPrivateKeyFile); },
         TestKeys::DefaultPassphrase},
        {"a private key cut short",
         [](const TestKeys &keys) {
             QFile file(keys.serverPrivateKeyFile);
             ASSERT_TRUE(file.open(QIODevice::ReadWrite));
             ASSERT_TRUE(file.resize(file.size() / 2));
         },
         TestKeys::DefaultPassphrase},
        {"the public keys swapped",
         [](const TestKeys &keys) {
             const QString aside = keys.clientPublicKeyFile + QStringLiteral(".aside");
             ASSERT_TRUE(QFile::rename(keys.clientPublicKeyFile, aside));
             ASSERT_TRUE(QFile::rename(keys.serverPublicKeyFile, keys.clientPublicKeyFile));
             ASSERT_TRUE(QFile::rename(aside, keys.serverPublicKeyFile));
         },
         TestKeys::DefaultPassphrase},
        {"a private key readable by the group",
         [](const TestKeys &keys) {
             ASSERT_TRUE(
                 QFile::setPermissions(keys.serverPrivateKeyFile, OwnerOnly | QFileDevice::ReadGroup));
         },
         TestKeys::DefaultPassphrase},
        {"a private key readable by others",
         [](const TestKeys &keys) {
             ASSERT_TRUE(
                 QFile::setPermissions(keys.clientPrivateKeyFile, OwnerOnly | QFileDevice::ReadOther));
         },
         TestKeys::DefaultPassphrase},
        {"a private key behind a link",
         [](const TestKeys &keys) {
             const QString target = keys.serverPrivateKeyFile + QStringLiteral(".target");
             ASSERT_TRUE(QFile::rename(keys.serverPrivateKeyFile, target));
             ASSERT_TRUE(QFile::link(target, keys.serverPrivateKeyFile));
         },
         TestKeys::DefaultPassphrase},
        {"another pass phrase", [](const TestKeys &) {}, "not the pass phrase"},
        {"no pass phrase for an encrypted key", [](const TestKeys &) {}, std::string()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString copy = copyOfKeys();
        ASSERT_TRUE(TestKeys::load(copy).has_value());
        c.spoil(*TestKeys::load(copy));
        EXPECT_FALSE(TestKeys::load(copy, c.passphrase).has_value());
        ASSERT_TRUE(QDir(copy).removeRecursively());
    }
}

// What stood at a private key's path before, a file open to others or a
// link to a file elsewhere, is replaced, never written through.
TEST_F(TestKeysTest, GenerateReplacesWhatStoodAtAPrivateKeyPath)
{
    const OpenUmask open;
    const QString folder = m_dir.filePath(QStringLiteral("again"));
    const QString elsewhere = m_dir.filePath(QStringLiteral("elsewhere.txt"));
    const QByteArray elsewhereText("not a key\n");
    {
        QFile file(elsewhere);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(elsewhereText.size(), file.write(elsewhereText));
    }
    copyFolder(s_folder->path(), folder);
    const auto inFolder = [&folder](const QString &file) {
        return QDir(folder).filePath(QFileInfo(file).fileName());
    };
    ASSERT_TRUE(
        QFile::setPermissions(inFolder(s_keys->clientPrivateKeyFile), OwnerOnly | QFileDevice::ReadOther));
    const QString serverPrivate = inFolder(s_keys->serverPrivateKeyFile);
    ASSERT_TRUE(QFile::remove(serverPrivate));
    ASSERT_TRUE(QFile::link(elsewhere, serverPrivate));

    const TestKeys keys = TestKeys::generate(folder);
    expectPrivate(keys.clientPrivateKeyFile);
    expectPrivate(keys.serverPrivateKeyFile);
    QFile kept(elsewhere);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(elsewhereText, kept.readAll());
    EXPECT_TRUE(TestKeys::load(folder).has_value());
}

} // namespace
