// Start-up and shut-down of the real program, run as a child process with its
// own temporary folder and settings: the signal handler's message and status,
// the temporary copies, the translation, and exceptions that escape event
// handling being logged and survived.
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <csignal>

#include <gtest/gtest.h>

#include "childprocessfixture.h"
#include "core/lib/linguist.h"
#include "gui/abstractconsoleview.h"
#include "resources/resources.h"

namespace {

class StartUpTest : public ChildProcessFixture
{
protected:
    void SetUp() override
    {
        ChildProcessFixture::SetUp();
        QProcessEnvironment variables = environment();
        variables.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        variables.insert(QStringLiteral("HOME"), m_dir.path());
        variables.insert(QStringLiteral("XDG_CONFIG_HOME"), m_dir.filePath(QStringLiteral("config")));
        setEnvironment(variables);
    }

    QStringList copies() const
    {
        return QDir(tmp()).entryList({QStringLiteral("BrindlexClient.*")}, QDir::Files);
    }

    // Running means: the two spelling copies are there and the time-zone copy
    // is gone again, and the console had a moment to open.
    bool waitUntilRunning()
    {
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < 60000 && m_process.state() == QProcess::Running) {
            if (copies().size() == 2) {
                QTest::qWait(1500);
                return m_process.state() == QProcess::Running;
            }
            QTest::qWait(50);
        }
        return false;
    }
};

TEST_F(StartUpTest, SignalEndsTheProgramWithItsMessageAndStatus)
{
    const struct
    {
        int signal;
        const char *message;
    } cases[] = {
        {SIGTERM, "Brindlex Client received SIGTERM signal!"},
        {SIGINT, "Brindlex Client received SIGINT signal!"},
        {SIGHUP, "Brindlex Client received SIGHUP signal!"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.message);
        m_process.start(QStringLiteral(BRINDLEX_CLIENT_PROGRAM), QStringList());
        ASSERT_TRUE(m_process.waitForStarted());
        ASSERT_TRUE(waitUntilRunning()) << m_process.readAllStandardError().toStdString();
        ::kill(static_cast<pid_t>(m_process.processId()), c.signal);
        ASSERT_TRUE(m_process.waitForFinished(30000));
        EXPECT_EQ(QProcess::NormalExit, m_process.exitStatus());
        EXPECT_EQ(1, m_process.exitCode());
        const QString error = QString::fromUtf8(m_process.readAllStandardError());
        EXPECT_TRUE(error.contains(QString::fromLatin1(c.message))) << error.toStdString();
        // The handler ends at once, without the shut-down, but takes the
        // temporary copies with it.
        EXPECT_TRUE(copies().isEmpty()) << copies().join(QLatin1Char(' ')).toStdString();
        for (const QString &copy : copies())
            QFile::remove(QDir(tmp()).filePath(copy));
    }
}

TEST_F(StartUpTest, TheTranslationIsCompiledIn)
{
    resources::registerClientResources();
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":build/client_en.qm")));
    EXPECT_EQ(QStringLiteral("Log on..."), translator.translate("AbstractConsoleView", "LogOn"));
    EXPECT_EQ(QStringLiteral("Console"), translator.translate("ConsoleView", "ConsoleViewWindowTitle"));
    EXPECT_EQ(QStringLiteral("About Brindlex..."), translator.translate("Linguist", "AboutVUKA"));
    EXPECT_EQ(QStringLiteral("Cannot parse reply."), translator.translate("QObject", "CannotParseReply."));
}

TEST_F(StartUpTest, ExceptionsInEventHandlingAreLoggedAndTheLoopGoesOn)
{
    m_process.start(QStringLiteral(BRINDLEX_NOTIFY_PROBE), QStringList());
    ASSERT_TRUE(m_process.waitForFinished(60000));
    EXPECT_EQ(0, m_process.exitCode());
    const QString error = QString::fromUtf8(m_process.readAllStandardError());
    EXPECT_TRUE(error.contains(QStringLiteral("std::exception: the slot failed"))) << error.toStdString();
    EXPECT_TRUE(error.contains(QStringLiteral("std::length_error: the vector grew too long")))
        << error.toStdString();
    EXPECT_EQ(QStringLiteral("survived=1\n"), QString::fromUtf8(m_process.readAllStandardOutput()));
}

} // namespace
