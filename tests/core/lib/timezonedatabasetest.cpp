/*
 * Tests loading the zone table, its region list and the default region. Some tests use the
 * process-wide instance, filled from the compiled-in table, while others build their own database
 * to see the empty state or to load small files written by writeTable. Failed checks are observed
 * through the ACE log, and bad files through Boost exceptions.
 */
#include "core/lib/timezonedatabase.h"

#include "support/acelogrecorder.h"
#include "support/client/clienttest.h"

#include <QTemporaryDir>
#include <QTextStream>

#include <QFile>

#include <boost/date_time/local_time/local_time.hpp>

#include <gtest/gtest.h>

namespace {

// Titles of the eleven columns. Boost discards the first line of a zone file, so without this line
// the first zone would be lost.
const char Header[] =
    "\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\",\"DST "
    "adjustment\",\"DST Start Date rule\",\"Start time\",\"DST End date rule\",\"End time\"\n";

std::string writeTable(const QTemporaryDir &directory, const QString &body)
{
    const QString path = directory.filePath(QStringLiteral("zones.csv"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return std::string();
    // The temporary stream flushes at the end of this statement and the file closes on return, so
    // the table is complete before the path is used.
    QTextStream(&file) << Header << body;
    return path.toStdString();
}

} // namespace

TEST(TimeZoneDatabaseTest, CompiledInTableHoldsTheIanaRegionsInByteOrder)
{
    ClientTest::loadCompiledInZoneTable();
    const std::vector<std::string> regions = TimeZoneDatabase::instance().getTimeZoneDatabase().region_list();
    EXPECT_EQ(519U, regions.size());
    // The binary searches below are valid only on a sorted list.
    EXPECT_TRUE(std::is_sorted(regions.begin(), regions.end()));
    for (const char *region : {"America/New_York", "Atlantic/Reykjavik", "Europe/London", "Australia/Sydney",
                               "Etc/UTC", "Asia/Calcutta", "Asia/Kolkata"}) {
        SCOPED_TRACE(region);
        EXPECT_TRUE(std::binary_search(regions.begin(), regions.end(), std::string(region)));
    }
}

TEST(TimeZoneDatabaseTest, DefaultRegionIsKeptEvenWhenUnknown)
{
    ClientTest::loadCompiledInZoneTable();
    // A separate instance is needed because the shared one may already have a default region from
    // another test.
    TimeZoneDatabase fresh;
    EXPECT_EQ(std::string(), fresh.getDefaultTimeZoneRegion());
    {
        const AceLogRecorder log;
        EXPECT_FALSE(fresh.getDefaultTimeZonePtr());
        EXPECT_TRUE(log.contains("m_defaultTimeZonePtr"));
    }

    TimeZoneDatabase &database = TimeZoneDatabase::instance();
    EXPECT_TRUE(database.setDefaultTimeZone("Europe/London"));
    EXPECT_EQ("GMT", database.getDefaultTimeZonePtr()->std_zone_abbrev());
    // The lookup is case-sensitive and reports failure, yet the next line shows that the name is
    // stored all the same.
    EXPECT_FALSE(database.setDefaultTimeZone("europe/london"));
    EXPECT_EQ("europe/london", database.getDefaultTimeZoneRegion());
    // The shared instance outlives this test, so it is left with a known region.
    EXPECT_TRUE(database.setDefaultTimeZone("America/New_York"));
}

TEST(TimeZoneDatabaseTest, EmptyFileNameIsAFailedCheckAndLoadsNothing)
{
    TimeZoneDatabase database;
    const AceLogRecorder log;
    database.loadFromFile(std::string());
    EXPECT_TRUE(log.contains("!fileName.empty()"));
    EXPECT_TRUE(database.getTimeZoneDatabase().region_list().empty());
}

TEST(TimeZoneDatabaseTest, BadFilesRaiseBoostErrorsAndKeepEarlierZones)
{
    const QTemporaryDir directory;
    TimeZoneDatabase database;
    EXPECT_THROW(database.loadFromFile(directory.filePath(QStringLiteral("missing.csv")).toStdString()),
                 boost::local_time::data_not_accessible);

    // The first row has all eleven fields, the second stops after six, and the third is complete
    // again but follows the broken one.
    const std::string path = writeTable(
        directory,
        QStringLiteral("\"Etc/UTC\",\"UTC\",\"UTC\",\"\",\"\",\"+00:00:00\",\"+00:00:00\",\"\",\"\",\"\","
                       "\"+00:00:00\"\n"
                       "\"Broken/Zone\",\"BRK\",\"Broken\",\"\",\"\",\"+01:00:00\"\n"
                       "\"Europe/Paris\",\"CET\",\"CET\",\"\",\"\",\"+01:00:00\",\"+00:00:00\",\"\",\"\","
                       "\"\",\"+00:00:00\"\n"));
    EXPECT_THROW(database.loadFromFile(path), boost::local_time::bad_field_count);
    const std::vector<std::string> regions = database.getTimeZoneDatabase().region_list();
    // Loading is not all or nothing: Etc/UTC, read before the error, stays, and Europe/Paris is
    // never reached.
    EXPECT_EQ(std::vector<std::string>{"Etc/UTC"}, regions);
}
