// The stored forms of the conditions a user picks in the key wizards: the
// daily active window, the session length and the expiration day. The
// create-key wizards and the keyring windows write keys through these alone.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>

#include <optional>
#include <string>

namespace keyconditions {

// The database texts of a daily active window.
struct ActiveWindow
{
    std::string from;
    std::string to;
    std::string region;
};

// "00:00:00" to "00:00:00" in no region: active at every hour.
ActiveWindow UnrestrictedWindow();
// A daily window that holds at least one moment: both ends times, from
// strictly before to.
bool IsActiveWindow(const QTime &from, const QTime &to);
// The window as stored; unrestricted when not `restricted`; nothing when
// restricted to a window that is not one (an end that is not a time, from
// not strictly before to, no region).
std::optional<ActiveWindow> StoredActiveWindow(bool restricted, const QTime &from, const QTime &to,
                                               const QString &region);

// Seconds: `count` minutes for unit 0, hours for any other unit; 0 (no
// limit) when not restricted or the count is not above 0.
int SessionDurationSeconds(bool restricted, int count, int unit);

// The chosen day at 00:00:00 in database form, in every time zone: a key
// expires at the start of the day the user picked. Empty when the day is
// not a date the database holds.
std::string ExpirationDate(const QDate &date);
// The instant that form stands for: the start of the day in UTC.
QDateTime ExpirationInstant(const QDate &date);

} // namespace keyconditions
