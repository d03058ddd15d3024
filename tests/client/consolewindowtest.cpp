#include "consolewindowtest.h"

#include "gui/abstractmainwindow.h"
#include "support/modaldialoghelper.h"

void ConsoleWindowTest::SetUp()
{
    StandInTest::SetUp();
    m_component = std::make_unique<ApplicationComponent>();
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *console = qobject_cast<ConsoleView *>(widget))
            m_console = console;
    ASSERT_TRUE(m_console);
}

void ConsoleWindowTest::TearDown()
{
    // Hidden ones too: a test may make a window it never shows.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *window = qobject_cast<AbstractMainWindow *>(widget); window && window != m_console)
            window->close();
    // Logged off first, so that closing the console asks nothing.
    if (m_console) {
        m_console->setMode(m_console->loggedOffMode());
        m_console->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_component.reset();
    StandInTest::TearDown();
}

void ConsoleWindowTest::logOnAs(std::int32_t userId)
{
    logOn(userId);
    m_console->setMode(m_console->loggedOnMode());
}

void ConsoleWindowTest::logOnAgain()
{
    if (m_loggedOnUserId != UserId) {
        StandInTest::logOnAgain();
        m_console->setMode(m_console->loggedOnMode());
        return;
    }
    // The console hears of the ended session through a queued call.
    QCoreApplication::sendPostedEvents(m_console, QEvent::MetaCall);
    ModalDialogHelper none;
    EXPECT_TRUE(m_console->logOnWithNamePassword(QString::fromLatin1(UserName), QString::fromLatin1(Password),
                                                 QString::fromLatin1(ServerName), m_server.port(),
                                                 QString::fromLatin1(DefaultTimeZone)));
    EXPECT_TRUE(none.seen().isEmpty()) << "the log-on showed a box";
    EXPECT_EQ(m_console->loggedOnMode(), m_console->getMode());
}
