// The deadline of one user action: while the user reads a box in the middle
// of it, the action is set aside and the time is given back.
#include "network/actiondeadline.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "network/messagechannel.h"

namespace {

using network::ActionDeadline;
using namespace std::chrono_literals;

class ActionDeadlineTest : public ::testing::Test
{
protected:
    void SetUp() override { MessageChannel::setTimeouts(5s, 1s, 1s); }
    void TearDown() override
    {
        MessageChannel::setTimeouts(MessageChannel::m_DefaultConnectTimeout,
                                    MessageChannel::m_DefaultIdleTimeout);
    }
};

// Under the box no action of the thread is in force (an exchange another
// window makes meanwhile has its own wait); afterwards every action in force
// before has its deadline moved on by the time aside, and an action in force
// twice on the thread only once.
TEST_F(ActionDeadlineTest, TheTimeABoxIsReadIsGivenBackToEachActionAside)
{
    constexpr auto Read = 300ms;
    const struct
    {
        const char *name;
        bool twice; // the inner action is the outer one again
    } cases[] = {{"an action inside another", false}, {"one action in force twice", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ActionDeadline outer;
        std::optional<ActionDeadline> inner;
        if (c.twice)
            inner.emplace(outer);
        else
            inner.emplace();
        const auto before = ActionDeadline::inForce();
        ASSERT_TRUE(before);
        const auto started = ActionDeadline::Clock::now();
        {
            const ActionDeadline::Aside reading;
            EXPECT_FALSE(ActionDeadline::inForce());
            {
                // An action begun under the box has its own wait and goes with it.
                const ActionDeadline underTheBox;
                EXPECT_TRUE(ActionDeadline::inForce());
            }
            EXPECT_FALSE(ActionDeadline::inForce());
            std::this_thread::sleep_for(Read);
        }
        const auto aside = ActionDeadline::Clock::now() - started;
        const auto after = ActionDeadline::inForce();
        ASSERT_TRUE(after);
        // The earliest deadline in force moved: so each action moved.
        EXPECT_GE(*after - *before, Read);
        // Never more than the time aside: counted twice it would be twice.
        EXPECT_LE(*after - *before, aside);
    }
}

} // namespace
