// One deadline for a user's action made of many exchanges (a message chain and
// the look-ups of its blocks): while it is in force on a thread, no exchange
// of that thread waits past it, and once the server has failed one exchange
// of the action the action asks nothing more. Like one exchange, the action
// has the exchange wait, and more only for the bytes its exchanges moved.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace network {

class ActionDeadline
{
public:
    using Clock = std::chrono::steady_clock;

    // A new action: it has the exchange wait from now. Each object puts the
    // action in force on the thread that makes it, until it goes; it goes on
    // that thread. An action inside another keeps to both.
    ActionDeadline();
    // The same action on the thread that makes this one (a thread that works
    // for it): the same deadline, and the same failure.
    explicit ActionDeadline(const ActionDeadline &action);
    ~ActionDeadline();

    ActionDeadline &operator=(const ActionDeadline &) = delete;

    // The server failed one of the action's exchanges (no answer, or a
    // session it no longer holds): the action asks nothing more.
    void fail();
    bool failed() const;

    // The deadline of the actions in force on the calling thread, if any.
    static std::optional<Clock::time_point> inForce();
    // Bytes an exchange of the calling thread sent or received.
    static void noteMoved(std::uint64_t bytes);

    // Held while the user reads a box in the middle of an action: the time
    // is the user's, not the server's. No action is in force on the calling
    // thread meanwhile (an exchange another window makes under the box has
    // its own wait), and each action in force before gets the time back.
    class Aside
    {
    public:
        Aside();
        ~Aside();
        Aside(const Aside &) = delete;
        Aside &operator=(const Aside &) = delete;

    private:
        const ActionDeadline *m_held;
        Clock::time_point m_since;
    };

private:
    struct State;
    // Calls `add` with the state of each action in force from `innermost`
    // outwards, once each: an action in force twice on one thread counts once.
    template <typename Add>
    static void eachActionOnce(const ActionDeadline *innermost, Add add);

    std::shared_ptr<State> m_state;
    const ActionDeadline *m_outer;
};

} // namespace network
