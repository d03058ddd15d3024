// The component tree as start-up builds it: the console opens and the clock
// runs; replies and events reach every window before any manager; the clock's
// requests stay on the system bus; destruction stops the clock first.
#include "product/client/applicationcomponent.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>

#include <memory>
#include <string>
#include <vector>

#include "gui/abstractmainwindow.h"
#include "product/client/component/clockcomponent.h"
#include "product/client/manager/connectviewtocomponent.h"
#include "product/client/view/consoleview.h"
#include "support/client/clocktick.h"
#include "support/client/standintest.h"

namespace {

int consoleCount()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<ConsoleView *>(widget) && widget->isVisible())
            ++count;
    return count;
}

void closeConsoles()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *console = qobject_cast<ConsoleView *>(widget)) {
            // Logged off, closing asks nothing.
            console->close();
        }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// A window that writes what it hears, and how many consoles were open then.
class ProbeWindow : public AbstractMainWindow
{
public:
    std::vector<std::string> heard;

    void receiveEvent(const common::Evcode majorEvcode, const common::Evcode minorEvcode,
                      const std::string &) override
    {
        heard.push_back("event " + std::to_string(majorEvcode) + "," + std::to_string(minorEvcode) +
                        " consoles=" + std::to_string(consoleCount()));
    }
    void receiveReply(const common::Opcode majorOpcode, const common::Opcode, const std::string &,
                      const common::Ercode majorErcode, const common::Ercode,
                      const std::string &reply) override
    {
        heard.push_back("reply " + std::to_string(majorOpcode) + " " + std::to_string(majorErcode) + " " +
                        reply);
    }
};

class ApplicationComponentTest : public StandInTest
{
protected:
    void SetUp() override
    {
        StandInTest::SetUp();
        m_component = std::make_unique<ApplicationComponent>();
    }
    void TearDown() override
    {
        m_component.reset();
        closeConsoles();
        StandInTest::TearDown();
    }

    std::unique_ptr<ApplicationComponent> m_component;
};

TEST_F(ApplicationComponentTest, StartUpOpensOneJoinedConsoleAndStartsTheClock)
{
    EXPECT_EQ(1, consoleCount());
    const QTimer *timer = m_component->getClockComponent()->timer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(ClockComponent::IntervalMs, timer->interval());
    EXPECT_FALSE(timer->isSingleShot());

    // Joined: its request reaches the server through the buses.
    ConsoleView *console = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if ((console = qobject_cast<ConsoleView *>(widget)))
            break;
    ASSERT_NE(nullptr, console);
    // A request goes out under a live session only.
    logOn();
    emit console->deliverRequest(44, 1, "folders");
    ASSERT_EQ(1u, bodiesSent(44).size());
}

// The service bus repeats an event to the service router first, which passes
// it up to every window; the console manager hears it only after that, and
// opens its second console then.
TEST_F(ApplicationComponentTest, EventsReachEveryWindowBeforeTheManagers)
{
    ProbeWindow first, second;
    ASSERT_TRUE(ConnectViewToComponent(m_component.get(), &first));
    ASSERT_TRUE(ConnectViewToComponent(m_component.get(), &second));
    emit m_component->getServiceConnector()->deliverEvent(-1, 1, std::string());
    EXPECT_EQ(std::vector<std::string>{"event -1,1 consoles=1"}, first.heard);
    EXPECT_EQ(std::vector<std::string>{"event -1,1 consoles=1"}, second.heard);
    EXPECT_EQ(2, consoleCount());

    // Any other event opens nothing.
    emit m_component->getServiceConnector()->deliverEvent(-1, 2, std::string());
    emit m_component->getServiceConnector()->deliverEvent(-3, 1, std::string());
    EXPECT_EQ(2, consoleCount());
}

// A window's request has been answered, and the reply has reached the window,
// before the emitting call returns.
TEST_F(ApplicationComponentTest, WindowRequestIsAnsweredInsideItsEmit)
{
    m_server.setHandler(41, [](const std::string &, const StandInServer::Received &) {
        return StandInServer::Reply{0, 0, "rows"};
    });
    ProbeWindow window;
    ASSERT_TRUE(ConnectViewToComponent(m_component.get(), &window));
    // A request goes out under a live session only.
    logOn();
    emit window.deliverRequest(41, -35, "select");
    // The service router's audit event for the select comes just before it.
    EXPECT_EQ((std::vector<std::string>{"event -32,-37 consoles=1", "reply 41 0 rows"}), window.heard);

    // Unknown to the gateway: no reply at all.
    window.heard.clear();
    emit window.deliverRequest(42, 1, "select");
    EXPECT_TRUE(window.heard.empty());
}

// The test helper's tick travels the road of the clock's own: from the
// system bus up to every window.
TEST_F(ApplicationComponentTest, ARaisedClockTickReachesEveryWindowAsTheClocksDoes)
{
    ProbeWindow first, second;
    ASSERT_TRUE(ConnectViewToComponent(m_component.get(), &first));
    ASSERT_TRUE(ConnectViewToComponent(m_component.get(), &second));
    clocktick::Raise(m_component->getSystemConnector(), 2);
    const std::vector<std::string> twoTicks(2, "event -3,1 consoles=1");
    EXPECT_EQ(twoTicks, first.heard);
    EXPECT_EQ(twoTicks, second.heard);
}

TEST_F(ApplicationComponentTest, ClockTicksReachWindowsAndItsRequestsStayOnTheSystemBus)
{
    ProbeWindow window;
    ASSERT_TRUE(ConnectViewToComponent(m_component.get(), &window));
    std::vector<int> serviceRequests;
    QObject::connect(
        m_component->getServiceConnector(), &Connector::deliverRequest,
        [&](common::Opcode major, common::Opcode, const std::string &) { serviceRequests.push_back(major); });

    ClockComponent *clock = m_component->getClockComponent();
    clock->handleTimeout();
    EXPECT_EQ(std::vector<std::string>{"event -3,1 consoles=1"}, window.heard);

    // Stop with any minor, start again: only the clock hears these.
    emit m_component->deliverRequest(-54, 7);
    EXPECT_FALSE(clock->timer()->isActive());
    emit m_component->deliverRequest(-53, 1);
    EXPECT_TRUE(clock->timer()->isActive());
    EXPECT_EQ(ClockComponent::IntervalMs, clock->timer()->interval());
    EXPECT_TRUE(serviceRequests.empty());
    EXPECT_EQ(1u, window.heard.size());
}

TEST_F(ApplicationComponentTest, DestructionStopsTheClockWhileItsChildrenStillExist)
{
    QPointer<ClockComponent> clock = m_component->getClockComponent();
    std::vector<std::string> seen;
    QObject::connect(m_component->getSystemConnector(), &Connector::deliverRequest,
                     [&](common::Opcode major, common::Opcode, const std::string &) {
                         // Heard after the clock, which has stopped by now.
                         seen.push_back(std::to_string(major) + (clock ? " clock alive" : " clock gone") +
                                        (clock && !clock->timer()->isActive() ? " stopped" : ""));
                     });
    m_component.reset();
    EXPECT_EQ(std::vector<std::string>{"-54 clock alive stopped"}, seen);
    EXPECT_TRUE(clock.isNull());
}

TEST(ClockComponentTest, StartsStopsAndTicks)
{
    ClockComponent clock;
    std::vector<std::pair<int, int>> events;
    QObject::connect(&clock, &Component::deliverEvent,
                     [&](common::Evcode major, common::Evcode minor, const std::string &) {
                         events.emplace_back(major, minor);
                     });
    clock.receiveRequest(41, 1);
    EXPECT_FALSE(clock.timer()->isActive());
    clock.receiveRequest(-53, -9, "ignored");
    EXPECT_TRUE(clock.timer()->isActive());
    EXPECT_EQ(60000, clock.timer()->interval());
    // The timer's own signal drives the tick.
    QMetaObject::invokeMethod(const_cast<QTimer *>(clock.timer()), "timeout", Qt::DirectConnection);
    clock.receiveRequest(-54, 7);
    EXPECT_FALSE(clock.timer()->isActive());
    EXPECT_EQ((std::vector<std::pair<int, int>>{{-3, 1}}), events);
}

} // namespace
