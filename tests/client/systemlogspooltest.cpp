// The audit records of a client that ends while the system log takes nothing
// (a stopped log daemon): whatever ends it (its close, a log-out's SIGTERM, a
// closed terminal's SIGHUP, a kill), the records wait in the user's data
// folder and reach the log at the next start, once each and in order. The
// client is a process set up as the client sets itself up; the log is a
// socket of the test's own.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include <csignal>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "childprocessfixture.h"
#include "support/logsocket.h"

namespace {

class SystemLogSpoolTest : public ChildProcessFixture
{
protected:
    void SetUp() override
    {
        ChildProcessFixture::SetUp();
        QProcessEnvironment variables = environment();
        variables.insert(QStringLiteral("HOME"), m_dir.path());
        variables.insert(QStringLiteral("XDG_DATA_HOME"), m_dir.filePath(QStringLiteral("data")));
        setEnvironment(variables);
    }

    std::string socket() const { return m_dir.filePath(QStringLiteral("log")).toStdString(); }

    // Starts the client with the records to log and waits until it has
    // logged them.
    bool start(const char *mode, const std::vector<std::string> &records)
    {
        QStringList arguments{QString::fromStdString(socket()), QString::fromLatin1(mode)};
        for (const std::string &record : records)
            arguments << QString::fromStdString(record);
        m_process.start(QStringLiteral(BRINDLEX_SYSTEMLOG_PROBE), arguments);
        if (!m_process.waitForStarted())
            return false;
        QElapsedTimer waited;
        waited.start();
        while (!m_said.contains("logged\n") && waited.elapsed() < 60000 &&
               m_process.state() == QProcess::Running) {
            m_process.waitForReadyRead(1000);
            m_said += m_process.readAllStandardOutput();
        }
        return m_said.contains("logged\n");
    }

    // What the client said once it ended.
    QByteArray end()
    {
        EXPECT_TRUE(m_process.waitForFinished(60000));
        m_said += m_process.readAllStandardOutput();
        return std::exchange(m_said, QByteArray());
    }

    QStringList spoolFiles() const
    {
        return QDir(m_dir.filePath(QStringLiteral("data/Brindlex/BrindlexClient/log-spool")))
            .entryList({QStringLiteral("*.spool")}, QDir::Files);
    }

    QByteArray m_said;
};

std::vector<std::string> messagesOf(const std::vector<LogSocket::Received> &lines)
{
    std::vector<std::string> messages;
    for (const LogSocket::Received &line : lines)
        messages.push_back(line.message);
    return messages;
}

TEST_F(SystemLogSpoolTest, RecordsMadeWhileTheLogIsStoppedReachItOnceWhateverEndsTheClient)
{
    const struct
    {
        const char *name;
        int signal; // 0: the client closes
    } cases[] = {
        {"close", 0},
        {"SIGTERM", SIGTERM},
        {"SIGHUP", SIGHUP},
        {"SIGKILL", SIGKILL},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> records = {
            std::string("CEF:0|copy document to clipboard|") + c.name,
            std::string("CEF:0|export document to text file|") + c.name,
            std::string("CEF:0|print document|") + c.name,
        };
        LogSocket log(socket());
        log.stopReading();
        ASSERT_TRUE(start(c.signal != 0 ? "hold" : "close", records));
        if (c.signal != 0)
            ::kill(static_cast<pid_t>(m_process.processId()), c.signal);
        const QByteArray said = end();
        if (c.signal == 0) {
            EXPECT_EQ(QProcess::NormalExit, m_process.exitStatus());
            EXPECT_TRUE(said.endsWith("waiting 3\n")) << said.toStdString();
        } else if (c.signal != SIGKILL) {
            EXPECT_EQ(QProcess::NormalExit, m_process.exitStatus());
            EXPECT_EQ(1, m_process.exitCode());
        }
        EXPECT_TRUE(log.received().empty());
        EXPECT_EQ(1, spoolFiles().size()) << spoolFiles().join(QLatin1Char(' ')).toStdString();

        // The next start, with the log reading again.
        log.readAgain();
        ASSERT_TRUE(start("close", {}));
        EXPECT_TRUE(end().endsWith("waiting 0\n"));
        // The log's own reader may still hold the lines the client sent.
        log.waitFor(records.size(), 60000);
        EXPECT_EQ(records, messagesOf(log.received()));
        EXPECT_TRUE(spoolFiles().isEmpty()) << spoolFiles().join(QLatin1Char(' ')).toStdString();
    }
}

} // namespace
