// The stand-alone stand-in server, run as a child process as a person runs it:
// it prints what the client needs, and whichever way it is ended it takes the
// key folder it made (with a private key in it) along; a key folder it is
// given keeps its keys for the next start, as long as they stay private.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <csignal>

#include <gtest/gtest.h>

#include "childprocessfixture.h"

namespace {

class StandInProgramTest : public ChildProcessFixture
{
protected:
    // The folder named in the printed export line of the private key, once
    // the stand-in has said where it listens.
    QString waitForKeyFolder()
    {
        static const QRegularExpression exportLine(
            QStringLiteral("export BRINDLEX_CLIENT_PRIVATE_KEY_FILE=(\\S+)"));
        QString output;
        while (m_process.waitForReadyRead(60000)) {
            output += QString::fromUtf8(m_process.readAllStandardOutput());
            const QRegularExpressionMatch match = exportLine.match(output);
            if (match.hasMatch() && output.contains(QStringLiteral("Ctrl-C")))
                return QFileInfo(match.captured(1)).absolutePath();
        }
        ADD_FAILURE() << "no key folder in: " << output.toStdString();
        return QString();
    }

    // Starts the stand-in on `folder`, waits until it serves and ends it.
    void runOnce(const QString &folder)
    {
        m_process.start(QStringLiteral(BRINDLEX_STANDIN_PROGRAM), {QStringLiteral("--keys"), folder});
        ASSERT_TRUE(m_process.waitForStarted());
        EXPECT_EQ(QDir(folder).absolutePath(), waitForKeyFolder());
        ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
        ASSERT_TRUE(m_process.waitForFinished(30000));
        EXPECT_EQ(0, m_process.exitCode());
    }
};

// The four key files of a folder, by name.
QMap<QString, QByteArray> keyFiles(const QString &folder)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.pem")}, QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly))
            files.insert(name, file.readAll());
    }
    return files;
}

TEST_F(StandInProgramTest, EndingBySignalRemovesTheKeyFolder)
{
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        SCOPED_TRACE(signal);
        m_process.start(QStringLiteral(BRINDLEX_STANDIN_PROGRAM), QStringList());
        ASSERT_TRUE(m_process.waitForStarted());
        const QString folder = waitForKeyFolder();
        ASSERT_FALSE(folder.isEmpty());
        EXPECT_TRUE(folder.startsWith(QDir(tmp()).canonicalPath()) || folder.startsWith(tmp()))
            << folder.toStdString();
        ASSERT_TRUE(QDir(folder).exists());
        ::kill(static_cast<pid_t>(m_process.processId()), signal);
        ASSERT_TRUE(m_process.waitForFinished(30000));
        EXPECT_EQ(QProcess::NormalExit, m_process.exitStatus());
        EXPECT_EQ(0, m_process.exitCode());
        EXPECT_FALSE(QDir(folder).exists()) << folder.toStdString();
    }
}

TEST_F(StandInProgramTest, AGivenKeyFolderKeepsItsKeysWhileTheyStayPrivate)
{
    const QString folder = m_dir.filePath(QStringLiteral("keys"));
    runOnce(folder);
    const QMap<QString, QByteArray> first = keyFiles(folder);
    ASSERT_EQ(4, first.size());
    for (const QString &name : {QStringLiteral("client-private.pem"), QStringLiteral("server-private.pem")}) {
        SCOPED_TRACE(name.toStdString());
        EXPECT_EQ(QFileDevice::ReadOwner | QFileDevice::WriteOwner,
                  QFile::permissions(QDir(folder).filePath(name)) &
                      ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser));
    }

    runOnce(folder);
    EXPECT_EQ(first, keyFiles(folder));

    // A private key someone else may read is no key to go on using.
    const QString clientPrivate = QDir(folder).filePath(QStringLiteral("client-private.pem"));
    ASSERT_TRUE(
        QFile::setPermissions(clientPrivate, QFile::permissions(clientPrivate) | QFileDevice::ReadOther));
    runOnce(folder);
    const QMap<QString, QByteArray> renewed = keyFiles(folder);
    ASSERT_EQ(4, renewed.size());
    EXPECT_NE(first.value(QStringLiteral("client-private.pem")),
              renewed.value(QStringLiteral("client-private.pem")));
    EXPECT_FALSE(QFile::permissions(clientPrivate) & QFileDevice::ReadOther);
}

} // namespace
