// Start-up and shut-down of the real program, run as a child process with its
// own temporary folder and settings: the signal handler's message and status,
// the temporary copies, a file-size limit met at start-up, the translation,
// and exceptions that escape event handling being logged and survived.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <sys/resource.h>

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

// A limit on the size of files below the dictionary's (a log-in's or a
// service's, met with its signal at the default a shell's `ulimit -f` leaves)
// ends nothing: the client starts, says which copy it could not make and
// why, leaves no part of it in the temporary folder, and a signal still ends
// it with its copies.
TEST_F(StartUpTest, AFileSizeLimitBelowTheDictionaryEndsNothing)
{
    constexpr rlim_t Limit = 256 * 1024;
    m_process.setChildProcessModifier([] {
        ::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limit = {};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = Limit;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    m_process.start(QStringLiteral(BRINDLEX_CLIENT_PROGRAM), QStringList());
    ASSERT_TRUE(m_process.waitForStarted());
    const QString told = QStringLiteral("Cannot copy :resources/resource.dic to a temporary file: %1")
                             .arg(QString::fromLocal8Bit(std::strerror(EFBIG)));
    QString error;
    QElapsedTimer timer;
    timer.start();
    // Running means: the copy was told, the affix copy is there, and the
    // console had a moment to open.
    while (timer.elapsed() < 60000 && m_process.state() == QProcess::Running &&
           !(error.contains(told) && copies().size() == 1)) {
        QTest::qWait(50);
        error += QString::fromLocal8Bit(m_process.readAllStandardError());
    }
    QTest::qWait(1500);
    error += QString::fromLocal8Bit(m_process.readAllStandardError());
    ASSERT_EQ(m_process.state(), QProcess::Running)
        << "exit status " << m_process.exitStatus() << ", code " << m_process.exitCode() << "\n"
        << error.toStdString();
    EXPECT_TRUE(error.contains(told)) << error.toStdString();
    // The limit's signal is the client's own to ignore.
    QFile status(QStringLiteral("/proc/%1/status").arg(m_process.processId()));
    ASSERT_TRUE(status.open(QIODevice::ReadOnly));
    const QByteArray statusText = status.readAll();
    const QRegularExpression ignoredLine(QStringLiteral("SigIgn:\\s*([0-9a-f]+)"));
    const QRegularExpressionMatch ignored = ignoredLine.match(QString::fromLatin1(statusText));
    ASSERT_TRUE(ignored.hasMatch());
    EXPECT_NE(ignored.captured(1).toULongLong(nullptr, 16) & (1ULL << (SIGXFSZ - 1)), 0U);
    // The affix copy alone: no part of the dictionary's.
    const QStringList left = copies();
    EXPECT_EQ(left.size(), 1) << left.join(QLatin1Char(' ')).toStdString();
    for (const QString &copy : left)
        EXPECT_LT(QFileInfo(QDir(tmp()).filePath(copy)).size(), static_cast<qint64>(Limit))
            << copy.toStdString();
    ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM);
    ASSERT_TRUE(m_process.waitForFinished(30000));
    EXPECT_EQ(QProcess::NormalExit, m_process.exitStatus());
    EXPECT_EQ(1, m_process.exitCode());
    EXPECT_TRUE(copies().isEmpty()) << copies().join(QLatin1Char(' ')).toStdString();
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
