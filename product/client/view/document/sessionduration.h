// The countdown of a window opened through a key with a session duration: a
// label in the window's status bar with the hours and minutes left, and the
// window closed on the first clock tick that finds less than a minute left.
// It has no timer; the window hands it the clock component's minute tick.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <functional>
#include <string>

class QLabel;
class QMainWindow;

class SessionDuration
{
public:
    // The current UTC time; tests hand in a clock of their own.
    using Clock = std::function<boost::posix_time::ptime()>;

    // Reads the system calendar to the second; throws std::runtime_error
    // when it cannot be converted to UTC.
    static boost::posix_time::ptime systemNow();

    explicit SessionDuration(QMainWindow *window, Clock now = &SessionDuration::systemNow);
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
    void setLabel(std::int64_t remainingMicroseconds);

    QMainWindow *m_window;
    QLabel *m_label;
    Clock m_now;
    boost::posix_time::ptime m_endTime;
    bool m_runOut = false;
};
