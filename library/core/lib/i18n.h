// The locale in which clock texts are written, and the abbreviation of the
// default time zone in force today.
#pragma once

#include <string>

namespace i18n {

std::string GetLocale();
std::string GetTimeZoneAbbrev();

} // namespace i18n
