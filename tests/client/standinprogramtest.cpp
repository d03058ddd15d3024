// The stand-alone stand-in server, run as a child process as a person runs it:
// it prints what the client needs, and whichever way it is ended it takes the
// key folder it made (with a private key in it) along.
#include <QDir>
#include <QFileInfo>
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
};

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

} // namespace
