// The client against a system log that takes nothing, as a stuck log daemon
// does: the log-on and every window go on, the user is told once, and the log
// gets every audit record, in the order they were made, once it reads again.
// The log is a socket of the test's own; the client's own writer thread
// writes to it.
#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "consolewindowtest.h"
#include "gui/log/systemlogwriter.h"
#include "product/client/view/document/documentbrowserview.h"
#include "support/acelogrecorder.h"
#include "support/logsocket.h"
#include "support/modaldialoghelper.h"

namespace {

constexpr char StuckLogProgram[] = "BrindlexClient";
constexpr std::chrono::milliseconds StuckLogStallTime(1000);
// A log that stays stuck this long is still told only once.
constexpr int StuckLogMs = 4 * static_cast<int>(StuckLogStallTime.count());

class StuckSystemLogTest : public ConsoleWindowTest
{
protected:
    // The writer is ACE's before the console is made, as at start-up.
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const std::string socket = m_dir.filePath(QStringLiteral("log")).toStdString();
        m_log = std::make_unique<LogSocket>(socket);
        m_writer = std::make_unique<SystemLogWriter>(
            StuckLogProgram,
            SystemLogWriter::Places{socket, m_dir.filePath(QStringLiteral("console")).toStdString(),
                                    m_dir.filePath(QStringLiteral("spool")).toStdString()},
            SystemLogWriter::Limits{1024 * 1024, StuckLogStallTime});
        m_writer->attachToAce();
        ConsoleWindowTest::SetUp();
    }

    void TearDown() override
    {
        ConsoleWindowTest::TearDown();
        m_writer.reset();
        m_log.reset();
    }

    // The audit records the recorder heard, in the order they were made.
    std::vector<std::string> auditRecords() const
    {
        std::vector<std::string> records;
        for (const AceLogRecorder::Line &line : m_recorder.lines())
            if (line.text.rfind("CEF:0|", 0) == 0)
                records.push_back(line.text);
        return records;
    }

    // The boxes that tell of the stuck log.
    static std::vector<QMessageBox *> stalledBoxes()
    {
        std::vector<QMessageBox *> boxes;
        for (QWidget *widget : QApplication::topLevelWidgets())
            if (auto *box = qobject_cast<QMessageBox *>(widget))
                if (box->isVisible() && box->windowTitle() == QStringLiteral("System Log"))
                    boxes.push_back(box);
        return boxes;
    }

    QTemporaryDir m_dir;
    AceLogRecorder m_recorder;
    std::unique_ptr<LogSocket> m_log;
    std::unique_ptr<SystemLogWriter> m_writer;
};

TEST_F(StuckSystemLogTest, EveryWindowGoesOnTheUserIsToldOnceAndTheLogGetsEveryRecordAfter)
{
    m_log->stopReading();
    QElapsedTimer stuck;
    stuck.start();

    // The log-on writes its audit record as it completes.
    {
        ModalDialogHelper none;
        ASSERT_TRUE(m_console->logOnWithNamePassword(
            QString::fromLatin1(UserName), QString::fromLatin1(Password), QString::fromLatin1(ServerName),
            m_server.port(), QString::fromLatin1(DefaultTimeZone)));
        EXPECT_TRUE(none.seen().isEmpty());
    }
    ASSERT_FALSE(m_log->readByFailSafe()) << "the log-on waited for the log";
    EXPECT_EQ(m_console->loggedOnMode(), m_console->getMode());
    EXPECT_NE(std::string::npos, m_recorder.all().find("|authenticate user|")) << m_recorder.all();

    // Another window opens and reads its rows, each read audited.
    auto *browser = openThroughConsole<DocumentBrowserView>(QStringLiteral("documentBrowserAction"));
    ASSERT_NE(nullptr, browser);
    EXPECT_FALSE(m_log->readByFailSafe()) << "the window waited for the log";

    // The loop turns all the while; the box comes once, and holds no window.
    qint64 longestStill = 0;
    QElapsedTimer sinceBeat;
    sinceBeat.start();
    QTimer beat;
    QObject::connect(&beat, &QTimer::timeout,
                     [&] { longestStill = std::max(longestStill, sinceBeat.restart()); });
    beat.start(20);
    while (stuck.elapsed() < StuckLogMs)
        QTest::qWait(50);
    beat.stop();
    EXPECT_LT(longestStill, StuckLogStallTime.count()) << "the windows' thread stood still";
    const std::vector<QMessageBox *> boxes = stalledBoxes();
    ASSERT_EQ(1u, boxes.size()) << "told once, however long the log stays stuck";
    EXPECT_EQ(
        QStringLiteral("The system log has taken no record for some time. Brindlex goes on: your audit "
                       "records wait and are written, in order, as soon as the system log takes records "
                       "again; please contact your Brindlex Administrator."),
        boxes.front()->text());
    EXPECT_FALSE(boxes.front()->isModal());
    EXPECT_EQ(nullptr, QApplication::activeModalWidget());

    // The windows close, and the session ends with its own record.
    EXPECT_TRUE(browser->close());
    {
        ModalDialogHelper helper;
        helper.pressButton(QDialogButtonBox::Yes);
        EXPECT_TRUE(m_console->logOff());
        EXPECT_TRUE(helper.waitUntilDone());
    }
    EXPECT_NE(std::string::npos, m_recorder.all().find("|terminate user session|")) << m_recorder.all();
    EXPECT_FALSE(m_log->readByFailSafe());
    EXPECT_TRUE(m_log->received().empty());

    const std::vector<std::string> made = auditRecords();
    m_log->readAgain();
    ASSERT_TRUE(m_log->waitFor(m_recorder.lines().size()));
    std::vector<std::string> written;
    for (const LogSocket::Received &line : m_log->received())
        if (line.message.rfind("CEF:0|", 0) == 0)
            written.push_back(line.message);
    EXPECT_EQ(made, written);
    EXPECT_EQ(1u, stalledBoxes().size());
}

} // namespace
