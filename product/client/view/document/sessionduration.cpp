#include "product/client/view/document/sessionduration.h"

#include <QLabel>
#include <QMainWindow>
#include <QStatusBar>

#include <boost/date_time/posix_time/conversion.hpp>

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

SessionDuration::SessionDuration(QMainWindow *window, Clock now)
    : m_window(window)
    , m_label(new QLabel(window))
    , m_now(std::move(now))
    , m_endTime(boost::posix_time::not_a_date_time)
{
    m_label->setObjectName(QStringLiteral("sessionDurationLabel"));
    m_window->statusBar()->addPermanentWidget(m_label, 0);
}

SessionDuration::~SessionDuration() = default;

void SessionDuration::initializeStatus(unsigned int seconds)
{
    if (seconds == 0) {
        reset();
        return;
    }
    const std::int64_t remaining = static_cast<std::int64_t>(seconds) * MicrosecondsPerSecond;
    m_runOut = false;
    m_endTime = m_now() + boost::posix_time::microseconds(remaining);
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
    setLabel((m_endTime - m_now()).total_microseconds());
}

void SessionDuration::timeoutEventHandler(int, const std::string &)
{
    if (m_endTime.is_not_a_date_time())
        return;
    const std::int64_t remaining = (m_endTime - m_now()).total_microseconds();
    if (remaining >= MicrosecondsPerHour || (remaining / MicrosecondsPerMinute) % 60 > 0) {
        updateStatus();
        return;
    }
    m_runOut = true;
    m_window->close();
}

void SessionDuration::setLabel(std::int64_t remaining)
{
    const std::int64_t hours = remaining / MicrosecondsPerHour;
    const std::int64_t minutes = remaining / MicrosecondsPerMinute - hours * 60;
    m_label->setText(QStringLiteral("Session Duration [%1:%2]")
                         .arg(hours, 2, 10, QLatin1Char('0'))
                         .arg(minutes, 2, 10, QLatin1Char('0')));
    m_label->setStyleSheet(QString::fromLatin1(remaining < MicrosecondsPerHour ? UrgentStyle : CalmStyle));
}
