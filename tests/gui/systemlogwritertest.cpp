// The road of every ACE line to the system log: the thread that logs only
// queues it, a thread of the writer's own sends it as syslog() would, and a
// log that takes nothing holds no caller, is told once, and gets every line
// in order once it reads again. Tried against a socket of the test's own.
#include "gui/log/systemlogwriter.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <ctime>
#include <functional>
#include <iomanip>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <ace/Log_Msg.h>

#include <gtest/gtest.h>

#include "support/acelogrecorder.h"
#include "support/logsocket.h"
#include "support/watchdog.h"

namespace {

constexpr char LogName[] = "BrindlexClient";
// Long enough for a busy machine to log, short enough to wait out.
constexpr std::chrono::milliseconds WriterStallTime(300);
constexpr int WriterStuckMs = 2500;

std::string programOfThisProcess()
{
    return std::string(LogName) + "[" + std::to_string(::getpid()) + "]";
}

// Logs as the client does, through ACE on this thread.
void logThroughAce(ACE_Log_Priority priority, const std::string &text)
{
    ACE_LOG_MSG->log(priority, ACE_TEXT("%s\n"), text.c_str());
}

// The time as syslog() writes it, in English whatever the locale.
std::string syslogTime(std::time_t time)
{
    std::tm local{};
    localtime_r(&time, &local);
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text << std::put_time(&local, "%b %e %H:%M:%S");
    return text.str();
}

// Turns the event loop until `done` or the time is up.
bool waitTurningTheLoop(const std::function<bool()> &done, int timeoutMs = 5000)
{
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs)
            return false;
        QTest::qWait(20);
    }
    return true;
}

// The permissions of a file or folder, as the system keeps them.
unsigned modeOf(const QString &path)
{
    struct stat found = {};
    return ::stat(QFile::encodeName(path).constData(), &found) == 0 ? found.st_mode & 07777 : 0;
}

std::vector<std::string> messagesReceived(const std::vector<LogSocket::Received> &lines)
{
    std::vector<std::string> messages;
    for (const LogSocket::Received &line : lines)
        messages.push_back(line.message);
    return messages;
}

class SystemLogWriterTest : public ::testing::Test
{
protected:
    std::string path(const char *name) const
    {
        return m_dir.filePath(QString::fromLatin1(name)).toStdString();
    }
    SystemLogWriter::Places places() const { return {path("log"), path("console"), std::string()}; }
    // The same, with the lines kept in a spool of the test's own.
    SystemLogWriter::Places spooled() const { return {path("log"), path("console"), path("spool")}; }
    // The files in the spool's folder that hold lines.
    QStringList spoolFiles() const
    {
        return QDir(QString::fromStdString(path("spool")))
            .entryList({QStringLiteral("*.spool")}, QDir::Files);
    }

    QTemporaryDir m_dir;
    // Keeps every line off the test's own output; the writer sees them all
    // the same once attached.
    AceLogRecorder m_recorder;
};

TEST_F(SystemLogWriterTest, EachLineGoesOutAsSyslogSendsIt)
{
    LogSocket log(path("log"));
    SystemLogWriter writer(LogName, places());
    writer.attachToAce();

    const struct
    {
        ACE_Log_Priority priority;
        std::string text;
        int wirePriority; // the user facility (8) and the severity
        std::vector<std::string> lines;
    } cases[] = {
        {LM_NOTICE,
         "CEF:0|Maker|BrindlexClient|1.0.0|41|select document|1|cnt=1",
         13,
         {"CEF:0|Maker|BrindlexClient|1.0.0|41|select document|1|cnt=1"}},
        {LM_WARNING, "copy", 12, {"copy"}},
        {LM_ERROR, "check failed: x", 11, {"check failed: x"}},
        {LM_CRITICAL, "critical", 10, {"critical"}},
        {LM_DEBUG, "debug", 15, {"debug"}},
        {LM_INFO, "info", 14, {"info"}},
        {LM_ERROR, "first\nsecond", 11, {"first", "second"}},
        {LM_NOTICE, "100% as it stands", 13, {"100% as it stands"}},
    };
    std::vector<std::string> expected;
    for (const auto &row : cases) {
        logThroughAce(row.priority, row.text);
        expected.insert(expected.end(), row.lines.begin(), row.lines.end());
    }
    ASSERT_TRUE(log.waitFor(expected.size()));

    const std::vector<LogSocket::Received> received = log.received();
    ASSERT_EQ(expected.size(), received.size());
    std::size_t at = 0;
    for (const auto &row : cases) {
        for (const std::string &line : row.lines) {
            SCOPED_TRACE(received[at].datagram);
            EXPECT_EQ(row.wirePriority, received[at].priority);
            EXPECT_EQ(programOfThisProcess(), received[at].program);
            EXPECT_EQ(line, received[at].message);
            ++at;
        }
    }
    EXPECT_EQ(expected, messagesReceived(received));
}

TEST_F(SystemLogWriterTest, AStuckLogHoldsNoCallerIsToldOnceAndGetsEveryLineInOrder)
{
    LogSocket log(path("log"));
    SystemLogWriter writer(LogName, places(), {1024 * 1024, WriterStallTime});
    // Heard as the console hears it: queued to this thread.
    int told = 0;
    QObject listener;
    QObject::connect(
        &writer, &SystemLogWriter::stalled, &listener, [&told] { ++told; }, Qt::QueuedConnection);
    writer.attachToAce();
    log.stopReading();

    QElapsedTimer stuck;
    stuck.start();
    const std::time_t loggedAt = std::time(nullptr);
    std::vector<std::string> expected;
    for (int i = 0; i < 40; ++i) {
        expected.push_back("record " + std::to_string(i));
        logThroughAce(LM_NOTICE, expected.back());
    }
    EXPECT_LT(stuck.elapsed(), WriterStuckMs) << "logging waited for the log";
    // The recorder heard each line as it was logged, before the log took any.
    ASSERT_EQ(expected.size(), m_recorder.lines().size());

    EXPECT_TRUE(waitTurningTheLoop([&told] { return told > 0; }));
    // The writer waits for room; one that spun would spend the stall on a
    // processor, as much as the time on the clock.
    const std::chrono::nanoseconds spentBefore = ProcessorTime();
    QElapsedTimer waited;
    waited.start();
    while (stuck.elapsed() < WriterStuckMs)
        QTest::qWait(50);
    const auto spentMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(ProcessorTime() - spentBefore).count();
    EXPECT_LT(spentMs, waited.elapsed() / 4) << "the writer spun while the log was stuck";
    EXPECT_EQ(1, told) << "a log that stays stuck is told once";
    EXPECT_TRUE(log.received().empty());

    log.readAgain();
    ASSERT_TRUE(log.waitFor(expected.size()));
    EXPECT_FALSE(log.readByFailSafe());
    const std::vector<LogSocket::Received> received = log.received();
    EXPECT_EQ(expected, messagesReceived(received));
    for (std::size_t i = 0; i < received.size(); ++i)
        EXPECT_EQ(m_recorder.lines()[i].text, received[i].message);
    // Each line carries the time it was logged, not the time the log took it.
    for (const LogSocket::Received &line : received)
        EXPECT_TRUE(line.timestamp == syslogTime(loggedAt) || line.timestamp == syslogTime(loggedAt + 1))
            << line.timestamp << " for a line logged at " << syslogTime(loggedAt);

    // Once it has caught up, a new stall is told again.
    log.stopReading();
    logThroughAce(LM_NOTICE, "after the first stall");
    EXPECT_TRUE(waitTurningTheLoop([&told] { return told > 1; }));
    EXPECT_EQ(2, told);
    log.readAgain();
    ASSERT_TRUE(log.waitFor(expected.size() + 1));
    EXPECT_EQ("after the first stall", log.received().back().message);
}

TEST_F(SystemLogWriterTest, RecordsThatDoNotFitAreCountedAndTheCountStandsInTheirPlace)
{
    // Without a spool the queue holds them; with one, its file.
    for (const bool spool : {false, true}) {
        SCOPED_TRACE(spool ? "spooled" : "queued");
        constexpr std::size_t RecordBytes = 100;
        constexpr std::size_t Kept = 10;
        constexpr std::size_t Dropped = 20;
        LogSocket log(path("log"));
        SystemLogWriter writer(LogName, spool ? spooled() : places(), {Kept * RecordBytes, WriterStallTime});
        writer.attachToAce();
        log.stopReading();

        std::vector<std::string> records;
        for (std::size_t i = 0; i < Kept + Dropped + 1; ++i) {
            std::string text = "record " + std::to_string(i) + " ";
            text.resize(RecordBytes, 'x');
            records.push_back(text);
        }
        for (std::size_t i = 0; i < Kept + Dropped; ++i)
            logThroughAce(LM_NOTICE, records[i]);
        log.readAgain();
        ASSERT_TRUE(log.waitFor(Kept + 1));
        logThroughAce(LM_NOTICE, records.back());
        ASSERT_TRUE(log.waitFor(Kept + 2));

        std::vector<std::string> expected(records.begin(), records.begin() + Kept);
        expected.push_back(SystemLogWriter::droppedText(Dropped));
        expected.push_back(records.back());
        const std::vector<LogSocket::Received> received = log.received();
        EXPECT_EQ(expected, messagesReceived(received));
        EXPECT_EQ(11, received[Kept].priority) << "the count is written as an error";
        EXPECT_EQ("20 log records were lost: the system log took none while the queue was full",
                  SystemLogWriter::droppedText(Dropped));
    }
}

TEST_F(SystemLogWriterTest, FinishWritesWhatWaitsButAStuckLogDoesNotHoldIt)
{
    const struct
    {
        const char *name;
        bool reads;
        std::size_t lost;
    } cases[] = {
        {"a log that reads", true, 0},
        {"a stuck log", false, 5},
    };
    for (const auto &row : cases) {
        SCOPED_TRACE(row.name);
        QTemporaryDir dir;
        const std::string socket = dir.filePath(QStringLiteral("log")).toStdString();
        LogSocket log(socket);
        SystemLogWriter writer(LogName, {socket, path("console"), std::string()},
                               {1024 * 1024, WriterStallTime});
        writer.attachToAce();
        if (!row.reads)
            log.stopReading();
        for (int i = 0; i < 5; ++i)
            logThroughAce(LM_NOTICE, "record " + std::to_string(i));

        QElapsedTimer finishing;
        finishing.start();
        EXPECT_EQ(row.lost, writer.finish(std::chrono::milliseconds(300)));
        EXPECT_LT(finishing.elapsed(), 2000);
        EXPECT_EQ(nullptr, SystemLogWriter::attached()) << "ACE still writes through a finished writer";
        if (row.reads) {
            EXPECT_TRUE(log.waitFor(5));
            EXPECT_EQ(5u, log.received().size());
        }
    }
}

TEST_F(SystemLogWriterTest, WithoutALogTheLinesGoToTheConsoleAsSyslogWritesThem)
{
    QFile console(QString::fromStdString(path("console")));
    ASSERT_TRUE(console.open(QIODevice::WriteOnly));
    console.close();
    SystemLogWriter writer(LogName, places());
    writer.attachToAce();
    logThroughAce(LM_NOTICE, "one");
    logThroughAce(LM_ERROR, "two");
    EXPECT_EQ(0u, writer.finish(std::chrono::milliseconds(2000)));

    ASSERT_TRUE(console.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray::fromStdString(programOfThisProcess() + ": one\r\n" + programOfThisProcess() +
                                        ": two\r\n"),
              console.readAll());
}

TEST_F(SystemLogWriterTest, AStreamSocketGetsEachLineEndedByNul)
{
    const std::string socket = path("log");
    const int listener = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::copy(socket.begin(), socket.end(), address.sun_path);
    ASSERT_EQ(0, ::bind(listener, reinterpret_cast<const sockaddr *>(&address), sizeof address));
    ASSERT_EQ(0, ::listen(listener, 1));

    SystemLogWriter writer(LogName, places());
    writer.attachToAce();
    logThroughAce(LM_NOTICE, "one");
    logThroughAce(LM_WARNING, "two");
    EXPECT_EQ(0u, writer.finish(std::chrono::milliseconds(2000)));

    const int connection = ::accept(listener, nullptr, nullptr);
    ASSERT_GE(connection, 0);
    std::string stream;
    char buffer[4096];
    for (ssize_t size; (size = ::recv(connection, buffer, sizeof buffer, MSG_DONTWAIT)) > 0;)
        stream.append(buffer, static_cast<std::size_t>(size));
    ::close(connection);
    ::close(listener);

    std::vector<LogSocket::Received> lines;
    std::istringstream parts(stream);
    for (std::string part; std::getline(parts, part, '\0');)
        lines.push_back(LogSocket::parse(part));
    ASSERT_EQ(2u, lines.size()) << stream;
    EXPECT_EQ(13, lines[0].priority);
    EXPECT_EQ("one", lines[0].message);
    EXPECT_EQ(12, lines[1].priority);
    EXPECT_EQ("two", lines[1].message);
    EXPECT_EQ('\0', stream.back());
}

// What the log did not take when the writer finished waits in the spool, and
// the next writer sends it before its own lines, once: a line the log took
// is never sent again, by this writer or the next. The spool is the user's
// alone.
TEST_F(SystemLogWriterTest, WhatTheLogDidNotTakeWaitsInTheSpoolAndTheNextStartSendsItOnce)
{
    LogSocket log(path("log"));
    const std::vector<std::string> records = {"copy", "export", "print"};
    {
        SystemLogWriter writer(LogName, spooled(), {1024 * 1024, WriterStallTime});
        EXPECT_TRUE(writer.spools());
        writer.attachToAce();
        log.stopReading();
        for (const std::string &record : records)
            logThroughAce(LM_WARNING, record);
        EXPECT_EQ(records.size(), writer.finish(std::chrono::milliseconds(300)));
    }
    const QStringList left = spoolFiles();
    ASSERT_EQ(1, left.size());
    const QString folder = QString::fromStdString(path("spool"));
    EXPECT_EQ(0700u, modeOf(folder)) << "the folder is open to others";
    EXPECT_EQ(0600u, modeOf(QDir(folder).filePath(left.front()))) << "the spool is open to others";
    EXPECT_TRUE(log.received().empty());

    log.readAgain();
    std::vector<std::string> expected = records;
    {
        SystemLogWriter writer(LogName, spooled(), {1024 * 1024, WriterStallTime});
        writer.attachToAce();
        ASSERT_TRUE(log.waitFor(records.size()));
        expected.push_back("after the start");
        logThroughAce(LM_WARNING, expected.back());
        EXPECT_EQ(0u, writer.finish(std::chrono::milliseconds(5000)));
    }
    EXPECT_TRUE(spoolFiles().isEmpty()) << spoolFiles().join(QLatin1Char(' ')).toStdString();
    // A third start finds nothing to send again.
    SystemLogWriter(LogName, spooled(), {1024 * 1024, WriterStallTime})
        .finish(std::chrono::milliseconds(2000));
    QTest::qWait(300);
    const std::vector<LogSocket::Received> received = log.received();
    EXPECT_EQ(expected, messagesReceived(received));
    ASSERT_FALSE(received.empty());
    EXPECT_EQ(12, received.front().priority) << "a line keeps its priority in the spool";
}

// A log that is gone (its socket removed, as while a log daemon restarts)
// holds every line in the spool and is tried again until it is back; the
// lines then arrive in order, and none went to the console meanwhile. The
// wait is told as a stuck log is.
TEST_F(SystemLogWriterTest, LinesMadeWhileTheLogIsGoneArriveWhenItReturns)
{
    QFile console(QString::fromStdString(path("console")));
    ASSERT_TRUE(console.open(QIODevice::WriteOnly));
    console.close();
    SystemLogWriter writer(LogName, spooled(), {1024 * 1024, WriterStallTime});
    int told = 0;
    QObject listener;
    QObject::connect(
        &writer, &SystemLogWriter::stalled, &listener, [&told] { ++told; }, Qt::QueuedConnection);
    writer.attachToAce();
    std::vector<std::string> expected;
    for (int i = 0; i < 5; ++i) {
        expected.push_back("while the log is gone " + std::to_string(i));
        logThroughAce(LM_WARNING, expected.back());
    }
    EXPECT_TRUE(waitTurningTheLoop([&told] { return told > 0; }));
    // The writer tries again on a timer, not in a loop.
    const std::chrono::nanoseconds spentBefore = ProcessorTime();
    QElapsedTimer waited;
    waited.start();
    QTest::qWait(1000);
    const auto spentMs =
        std::chrono::duration_cast<std::chrono::milliseconds>(ProcessorTime() - spentBefore).count();
    EXPECT_LT(spentMs, waited.elapsed() / 4) << "the writer spun while the log was gone";
    EXPECT_EQ(1, told);

    LogSocket log(path("log"));
    ASSERT_TRUE(log.waitFor(expected.size()));
    EXPECT_EQ(0u, writer.finish(std::chrono::milliseconds(2000)));
    EXPECT_EQ(expected, messagesReceived(log.received()));
    ASSERT_TRUE(console.open(QIODevice::ReadOnly));
    EXPECT_EQ(QByteArray(), console.readAll());
}

// A spool left with a line cut short, a damaged line and a line that was
// going as its client ended: the lines around them still go, in order; the
// damaged ones are counted, and the one that may have gone is not sent again
// but said.
TEST_F(SystemLogWriterTest, DamageHoldsUpNoLineAndALineThatWasGoingIsNotSentAgain)
{
    LogSocket log(path("log"));
    log.stopReading();
    const std::vector<std::string> records = {"first", "damaged", "going", "fourth", "cut short"};
    {
        SystemLogWriter writer(LogName, spooled(), {1024 * 1024, WriterStallTime});
        writer.attachToAce();
        for (const std::string &record : records)
            logThroughAce(LM_WARNING, record);
        EXPECT_EQ(records.size(), writer.finish(std::chrono::milliseconds(300)));
    }
    ASSERT_EQ(1, spoolFiles().size());
    QFile file(QDir(QString::fromStdString(path("spool"))).filePath(spoolFiles().front()));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    QList<QByteArray> lines = file.readAll().split('\n');
    ASSERT_EQ(records.size() + 1, static_cast<std::size_t>(lines.size()));
    ASSERT_TRUE(lines[1].endsWith("damaged"));
    lines[1].back() = 'D';
    ASSERT_TRUE(lines[2].endsWith("going"));
    // The mark a line bears while it is being sent.
    lines[2][0] = '*';
    lines[4].chop(3);
    lines.removeLast();
    ASSERT_TRUE(file.resize(0));
    ASSERT_EQ(file.write(lines.join('\n')), lines.join('\n').size());
    file.close();

    log.readAgain();
    SystemLogWriter writer(LogName, spooled(), {1024 * 1024, WriterStallTime});
    const std::vector<std::string> expected = {"first", "fourth", SystemLogWriter::unreadableText(2),
                                               SystemLogWriter::unsureText(1)};
    ASSERT_TRUE(log.waitFor(expected.size()));
    EXPECT_EQ(0u, writer.finish(std::chrono::milliseconds(2000)));
    EXPECT_EQ(expected, messagesReceived(log.received()));
    EXPECT_EQ("2 log records kept for the system log could not be read", SystemLogWriter::unreadableText(2));
    EXPECT_EQ("1 log records may not have reached the system log: the client ended while it sent them",
              SystemLogWriter::unsureText(1));
}

// Two clients side by side keep a spool each: neither takes the other's
// lines for those of a client that ended, so each line goes once.
TEST_F(SystemLogWriterTest, ClientsSideBySideSendOnlyTheirOwnLines)
{
    LogSocket log(path("log"));
    log.stopReading();
    SystemLogWriter first(LogName, spooled(), {1024 * 1024, WriterStallTime});
    first.attachToAce();
    logThroughAce(LM_WARNING, "of the first");
    SystemLogWriter second(LogName, spooled(), {1024 * 1024, WriterStallTime});
    second.attachToAce();
    logThroughAce(LM_WARNING, "of the second");
    EXPECT_EQ(2, spoolFiles().size());
    log.readAgain();
    ASSERT_TRUE(log.waitFor(2));
    EXPECT_EQ(0u, second.finish(std::chrono::milliseconds(2000)));
    EXPECT_EQ(0u, first.finish(std::chrono::milliseconds(2000)));
    QTest::qWait(300);
    std::vector<std::string> received = messagesReceived(log.received());
    std::sort(received.begin(), received.end());
    EXPECT_EQ((std::vector<std::string>{"of the first", "of the second"}), received);
    EXPECT_TRUE(spoolFiles().isEmpty());
}

} // namespace
