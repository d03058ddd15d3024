// Texts the key, group-key and message readers build alike: display names of
// persons, the daily active window, the session length and local dates.
#pragma once

#include <string>

// A stored time of day ("17:30:00") in 12-hour form ("05:30 PM"); empty when
// the text is not a time of day.
std::string GetFormattedTime(const std::string &time);

// "First Middle Last" or "First Last"; empty when first or last is empty.
std::string FormatDisplayName(const std::string &last, const std::string &first, const std::string &middle);
// "Last, First Middle" or "Last, First"; empty when first or last is empty.
std::string FormatDisplayNameAlphabetical(const std::string &last, const std::string &first,
                                          const std::string &middle);

namespace keytext {

// "08:00 AM - 05:00 PM"; empty for an unrestricted window (equal or missing ends).
std::string ActiveHours(const std::string &from, const std::string &to);
// "1 hour", "8 hours", "1 minute", "90 minutes"; empty for 0 or less (unrestricted).
std::string SessionDuration(int seconds);

// A stored timestamp in the computer's local time zone, display or database
// form. A time the system cannot convert (before 1970, a sentinel pushed past
// the calendar by the zone) gives the empty text instead of an exception.
std::string LocalDisplayString(const std::string &stored);
std::string LocalRfcString(const std::string &stored);

} // namespace keytext
