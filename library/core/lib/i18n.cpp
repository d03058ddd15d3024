/*
 * Gives clock texts a fixed locale and the default region's zone abbreviation.
 */
#include "core/lib/i18n.h"

#include "core/lib/timezone.h"

namespace i18n {

std::string GetLocale()
{
    return "C";
}

std::string GetTimeZoneAbbrev()
{
    return TimeZone(TimeZone::DefaultRegion).getTimeZoneAbbrev();
}

} // namespace i18n
