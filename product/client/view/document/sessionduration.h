// The countdown of a window opened through a key with a session duration: a
// label in the window's status bar with the hours and minutes left, and the
// window closed on the first clock tick that finds less than a minute left.
// It has no timer; the window hands it the clock component's minute tick.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

class QLabel;
class QMainWindow;

class SessionDuration
{
public:
    // What the countdown reads: the calendar's UTC time, which the user may
    // set back or forward, and a clock that only moves on. The time left is
    // the lesser of the two counts, so setting the calendar back adds none.
    // Tests hand in clocks of their own.
    struct Clock
    {
        std::function<boost::posix_time::ptime()> now;
        std::function<std::chrono::steady_clock::time_point()> steady;
    };

    // Reads the system calendar to the second; throws std::runtime_error
    // when it cannot be converted to UTC.
    static boost::posix_time::ptime systemNow();
    // The system calendar and the system's monotonic clock.
    static Clock systemClock();

    explicit SessionDuration(QMainWindow *window, Clock clock = systemClock());
    virtual ~SessionDuration();

    SessionDuration(const SessionDuration &) = delete;
    SessionDuration &operator=(const SessionDuration &) = delete;

    // Starts a countdown of this many seconds; 0 stops it.
    void initializeStatus(unsigned int seconds);
    void reset();
    void updateStatus();
    void timeoutEventHandler(int minorEvcode, const std::string &event);

    const QLabel *label() const { return m_label; }
    // Whether a tick found the session over and closed the window: the
    // window may then no longer stay open.
    bool hasRunOut() const { return m_runOut; }

private:
    // By the lesser count, in microseconds; only while a countdown runs.
    std::int64_t remaining() const;
    void setLabel(std::int64_t remainingMicroseconds);

    QMainWindow *m_window;
    QLabel *m_label;
    Clock m_clock;
    boost::posix_time::ptime m_endTime;
    std::chrono::steady_clock::time_point m_steadyEndTime;
    bool m_runOut = false;
};
