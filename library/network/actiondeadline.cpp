/*
 * Tracks how long the actions running on a thread may still take, through a thread-local chain
 * linked from the innermost outwards. Copies share one State, so bytes, time aside and failure
 * noted through one count for all. The earliest deadline in the chain is in force. Objects must be
 * destroyed in reverse order of creation, on the thread that made them, or the chain is left
 * wrong.
 */
#include "network/actiondeadline.h"

#include <algorithm>
#include <atomic>

#include "network/messagechannel.h"

namespace network {

struct ActionDeadline::State
{
    Clock::time_point started;
    std::chrono::milliseconds wait{0};
    std::atomic<std::uint64_t> moved{0};
    // Time the user spent on boxes while the action was set aside.
    std::atomic<Clock::rep> aside{0};
    std::atomic<bool> failed{false};

    Clock::time_point deadline() const
    {
        // Moving as many bytes as m_SlowestAcceptedRate adds 1000 ms; multiplying before dividing
        // lets half as many add 500.
        return started + wait + Clock::duration(aside.load()) +
               std::chrono::milliseconds(moved * 1000 / MessageChannel::m_SlowestAcceptedRate);
    }
};

namespace {
// The innermost action in force on this thread.
thread_local const ActionDeadline *t_innermostAction = nullptr;
} // namespace

ActionDeadline::ActionDeadline()
    : m_state(std::make_shared<State>())
    , m_outer(t_innermostAction)
{
    m_state->started = Clock::now();
    m_state->wait = MessageChannel::exchangeTimeout();
    t_innermostAction = this;
}

// Joins the same action but links into the current thread's chain, not the source's.
ActionDeadline::ActionDeadline(const ActionDeadline &action)
    : m_state(action.m_state)
    , m_outer(t_innermostAction)
{
    t_innermostAction = this;
}

ActionDeadline::~ActionDeadline()
{
    t_innermostAction = m_outer;
}

void ActionDeadline::fail()
{
    m_state->failed = true;
}

bool ActionDeadline::failed() const
{
    return m_state->failed;
}

std::optional<ActionDeadline::Clock::time_point> ActionDeadline::inForce()
{
    std::optional<Clock::time_point> deadline;
    // With no action in force the result stays empty, meaning no deadline.
    for (const ActionDeadline *action = t_innermostAction; action != nullptr; action = action->m_outer)
        deadline = std::min(deadline.value_or(Clock::time_point::max()), action->m_state->deadline());
    return deadline;
}

template <typename Add>
void ActionDeadline::eachActionOnce(const ActionDeadline *innermost, Add add)
{
    for (const ActionDeadline *action = innermost; action != nullptr; action = action->m_outer) {
        bool counted = false;
        // A copy can put one State in the chain twice: for A, B, A the outer A is skipped, so 100
        // bytes count once.
        for (const ActionDeadline *inner = innermost; inner != action && !counted; inner = inner->m_outer)
            counted = inner->m_state == action->m_state;
        if (!counted)
            add(*action->m_state);
    }
}

void ActionDeadline::noteMoved(std::uint64_t bytes)
{
    eachActionOnce(t_innermostAction, [bytes](State &state) { state.moved += bytes; });
}

ActionDeadline::Aside::Aside()
    : m_held(t_innermostAction)
    , m_since(Clock::now())
{
    // Until the destructor restores the chain, inForce finds no deadline and noteMoved counts
    // nothing.
    t_innermostAction = nullptr;
}

ActionDeadline::Aside::~Aside()
{
    const Clock::rep spent = (Clock::now() - m_since).count();
    eachActionOnce(m_held, [spent](State &state) { state.aside += spent; });
    t_innermostAction = m_held;
}

} // namespace network
