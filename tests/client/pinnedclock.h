// The clocks of a key's session-duration countdown, held by the test: no time
// passes unless the test lets it, and the calendar can be set on its own, as
// a user sets the computer's clock.
#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <chrono>

#include "product/client/view/document/sessionduration.h"

class PinnedClock
{
public:
    explicit PinnedClock(boost::posix_time::ptime calendar = SessionDuration::systemNow())
        : m_calendar(calendar)
    {
    }
    // The countdowns read this object.
    PinnedClock(const PinnedClock &) = delete;
    PinnedClock &operator=(const PinnedClock &) = delete;

    // Time passes: the calendar and the time passed move on together.
    PinnedClock &operator+=(const boost::posix_time::time_duration &passed)
    {
        m_calendar += passed;
        m_steady += std::chrono::microseconds(passed.total_microseconds());
        return *this;
    }

    // The calendar alone, set back or forward; no time passes.
    void setCalendar(boost::posix_time::ptime calendar) { m_calendar = calendar; }
    boost::posix_time::ptime calendar() const { return m_calendar; }

    SessionDuration::Clock clock()
    {
        return {[this] { return m_calendar; }, [this] { return m_steady; }};
    }

private:
    boost::posix_time::ptime m_calendar;
    std::chrono::steady_clock::time_point m_steady;
};
