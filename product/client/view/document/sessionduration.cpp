/*
 * Keeps one session end on two clocks: initializeStatus stores when the session ends by the
 * calendar and by the steady clock, and remaining() takes the lesser of the two distances.
 * updateStatus and timeoutEventHandler work that number out afresh on every call, so a missed tick
 * loses nothing. A calendar end of not_a_date_time means that no countdown runs, and both return
 * before they touch the steady end time.
 */
#include "product/client/view/document/sessionduration.h"

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <boost/date_time/posix_time/conversion.hpp>

#include <algorithm>
#include <ctime>
#include <stdexcept>

namespace {

constexpr std::int64_t MicrosecondsPerSecond = 1000000;
constexpr std::int64_t MicrosecondsPerMinute = 60 * MicrosecondsPerSecond;
constexpr std::int64_t MicrosecondsPerHour = 60 * MicrosecondsPerMinute;
constexpr char UrgentStyle[] = "QLabel { color : red}";
constexpr char CalmStyle[] = "QLabel { color : gray}";

} // namespace

boost::posix_time::ptime SessionDuration::systemNow()
{
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    if (gmtime_r(&now, &utc) == nullptr)
        throw std::runtime_error("could not convert calendar time to UTC time");
    return boost::posix_time::ptime_from_tm(utc);
}

SessionDuration::Clock SessionDuration::systemClock()
{
    return {&SessionDuration::systemNow, &std::chrono::steady_clock::now};
}

SessionDuration::SessionDuration(QMainWindow *window, Clock clock)
    : m_window(window)
    , m_label(new QLabel(window))
    , m_clock(std::move(clock))
    , m_endTime(boost::posix_time::not_a_date_time)
{
    m_label->setObjectName(QStringLiteral("sessionDurationLabel"));
    // The status bar becomes the label's parent and deletes it, so the destructor has nothing to
    // free.
    m_window->statusBar()->addPermanentWidget(m_label, 0);
}

SessionDuration::~SessionDuration() = default;

void SessionDuration::initializeStatus(unsigned int seconds)
{
    if (seconds == 0) {
        reset();
        return;
    }
    // Widened before multiplying: 4295 seconds already exceed 32 bits when counted in
    // microseconds.
    const std::int64_t remaining = static_cast<std::int64_t>(seconds) * MicrosecondsPerSecond;
    m_runOut = false;
    m_endTime = m_clock.now() + boost::posix_time::microseconds(remaining);
    m_steadyEndTime = m_clock.steady() + std::chrono::microseconds(remaining);
    setLabel(remaining);
}

void SessionDuration::reset()
{
    m_endTime = boost::posix_time::not_a_date_time;
    m_runOut = false;
    m_label->clear();
}

void SessionDuration::updateStatus()
{
    if (m_endTime.is_not_a_date_time())
        return;
    setLabel(remaining());
}

std::int64_t SessionDuration::remaining() const
{
    const std::int64_t byCalendar = (m_endTime - m_clock.now()).total_microseconds();
    const std::int64_t byElapsed =
        std::chrono::duration_cast<std::chrono::microseconds>(m_steadyEndTime - m_clock.steady()).count();
    return std::min(byCalendar, byElapsed);
}

void SessionDuration::timeoutEventHandler(int, const std::string &)
{
    if (m_endTime.is_not_a_date_time())
        return;
    const std::int64_t left = remaining();
    // 59 seconds left give 0 minutes, and a negative count never gives more than 0, so both end
    // the session. The hour test is needed because exactly 60 minutes also leave 0 after % 60.
    if (left >= MicrosecondsPerHour || (left / MicrosecondsPerMinute) % 60 > 0) {
        updateStatus();
        return;
    }
    // Set before close(), which runs the window's close handling at once, so that hasRunOut() is
    // already true there. The end time stays set, so the next tick tries again to close a window
    // that remained open.
    m_runOut = true;
    // A window that stays after this, for edits its user has yet to save or
    // let go, shows that its time ended rather than the last minute.
    m_label->setText(QCoreApplication::translate("SessionDuration", "SessionDurationEnded"));
    m_window->close();
}

void SessionDuration::setLabel(std::int64_t remaining)
{
    const std::int64_t hours = remaining / MicrosecondsPerHour;
    // Whole minutes, rounded down: 5399 seconds give 1 hour and 89 - 60 = 29 minutes, shown as
    // [01:29].
    const std::int64_t minutes = remaining / MicrosecondsPerMinute - hours * 60;
    m_label->setText(QStringLiteral("Session Duration [%1:%2]")
                         .arg(hours, 2, 10, QLatin1Char('0'))
                         .arg(minutes, 2, 10, QLatin1Char('0')));
    m_label->setStyleSheet(QString::fromLatin1(remaining < MicrosecondsPerHour ? UrgentStyle : CalmStyle));
}
