// The stand-in's demo keys are in the states their names promise, as the
// client's own validators judge them: one document key and one folder key
// usable now, switched off, past its expiration date, and without the view
// permission.
#include "core/proxy/documentkeyvalidator.h"
#include "core/proxy/folderkeyvalidator.h"
#include "support/standindemodata.h"
#include "support/standinstore.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

namespace pt = boost::posix_time;
using D = StandInDemoData;

const char *const ZoneTable =
    "\"America/New_York\",\"EST\",\"Eastern Standard Time\",\"EDT\",\"Eastern "
    "Daylight Time\",\"-05:00:00\",\"+01:00:00\",\"2;0;3\",\"+02:00:00\",\"1;0;11\","
    "\"+02:00:00\"\n";

TEST(DemoKeyStateTest, EachDemoKeyFailsExactlyTheConditionOfItsState)
{
    StandInStore store;
    D::seed(store);
    boost::local_time::tz_database zones;
    std::istringstream table(ZoneTable);
    zones.load_from_stream(table);

    const std::uint64_t expected[] = {0, KeyConditions::ConditionNotActive,
                                      KeyConditions::ConditionHasExpiredDate,
                                      KeyConditions::ConditionViewPermissionDenied};
    // Any day of the year, any hour: the states do not depend on when.
    for (const char *now : {"2026-01-04 03:00:00", "2026-07-15 12:30:00", "2027-12-31 23:59:59"}) {
        const pt::ptime instant = pt::time_from_string(now);
        const auto clock = [instant] { return instant; };
        for (int state = 0; state < D::KeyStateCount; ++state) {
            SCOPED_TRACE(std::string(now) + ", state " + std::to_string(state));
            const auto documentKey = store.find<vuka::data::DocumentKey>(
                StandInStore::key(D::RichardDocumentIds[state], D::JaneId));
            const auto folderKey =
                store.find<vuka::data::FolderKey>(StandInStore::key(D::RichardFolderIds[state], D::JaneId));
            ASSERT_TRUE(documentKey && folderKey);
            EXPECT_EQ(expected[state], DocumentKeyValidator(*documentKey, zones, clock).conditions());
            EXPECT_EQ(expected[state], FolderKeyValidator(*folderKey, zones, clock).conditions());
        }
    }
}

} // namespace
