#include "support/client/clienttest.h"

#include <algorithm>

#include <QSettings>
#include <QTemporaryFile>
#include <QTextStream>

#include "core/lib/registry.h"
#include "core/lib/timezonedatabase.h"
#include "core/lib/utils.h"
#include "database/lib/dbid.h"
#include "gui/rules/session.h"
#include "network/messagedispatcher.h"
#include "resources/resources.h"
#include "security/cryptographer.h"
#include "support/standinserver.h"
#include "user3.pb.h"

namespace {

// Each row below fills these eleven columns. A date rule reads week;weekday;month, with Sunday as
// 0 and -1 for the last week: "2;0;3" is the second Sunday of March, "-1;0;10" the last Sunday of
// October. UTC has no daylight saving time and leaves its rules empty.
constexpr char ZoneTableHeader[] =
    "\"ID\",\"STD ABBR\",\"STD NAME\",\"DST ABBR\",\"DST NAME\",\"GMT offset\",\"DST adjustment\","
    "\"DST Start Date rule\",\"Start time\",\"DST End date rule\",\"End time\"\n";
// Rows in the layout of Boost's time-zone table (CSV).
constexpr const char *ZoneTableRows[] = {
    "\"America/Chicago\",\"CST\",\"CST\",\"CDT\",\"CDT\",\"-06:00:00\",\"+01:00:00\",\"2;0;3\",\"+02:00:00\","
    "\"1;0;11\",\"+02:00:00\"\n",
    "\"America/"
    "New_York\",\"EST\",\"EST\",\"EDT\",\"EDT\",\"-05:00:00\",\"+01:00:00\",\"2;0;3\",\"+02:00:00\","
    "\"1;0;11\",\"+02:00:00\"\n",
    "\"Europe/"
    "Berlin\",\"CET\",\"CET\",\"CEST\",\"CEST\",\"+01:00:00\",\"+01:00:00\",\"-1;0;3\",\"+02:00:00\","
    "\"-1;0;10\",\"+03:00:00\"\n",
    "\"UTC\",\"UTC\",\"UTC\",\"\",\"\",\"+00:00:00\",\"+00:00:00\",\"\",\"\",\"\",\"+00:00:00\"\n",
};

// Which table the process-wide database holds; a test program uses one.
enum class ZoneTable
{
    None,
    Small,
    CompiledIn
};
ZoneTable loadedZoneTable = ZoneTable::None;

void loadSmallZoneTable()
{
    // A table already loaded is kept, so after loadCompiledInZoneTable() the later tests of the
    // program go on with the large one.
    if (loadedZoneTable != ZoneTable::None)
        return;
    QTemporaryFile file;
    // On failure this leaves only this function; the state stays None, and the next SetUp() tries
    // again.
    ASSERT_TRUE(file.open());
    QTextStream stream(&file);
    stream << ZoneTableHeader;
    for (const char *row : ZoneTableRows)
        stream << row;
    // The loader opens the file by name, so the text must first go from the stream to the file
    // object and from there to the disk. The file itself is removed on return.
    stream.flush();
    file.flush();
    TimeZoneDatabase::instance().loadFromFile(file.fileName().toStdString());
    loadedZoneTable = ZoneTable::Small;
}

} // namespace

void ClientTest::loadCompiledInZoneTable()
{
    if (loadedZoneTable == ZoneTable::CompiledIn)
        return;
    resources::registerClientResources();
    QTemporaryFile copy;
    // The copy must live until the load is done, since a QTemporaryFile removes its file when
    // destroyed.
    const QString path = utils::CopyResourceToTempororyFile(QStringLiteral(":resources/resource.tmz"), copy);
    TimeZoneDatabase::instance().loadFromFile(path.toStdString());
    loadedZoneTable = ZoneTable::CompiledIn;
}

void ClientTest::SetUp()
{
    loadSmallZoneTable();
    resetClientState();
}

void ClientTest::TearDown()
{
    resetClientState();
}

void ShareSession(StandInServer &server)
{
    constexpr std::int32_t SharedSessionId = 2020;
    const StandInServer::Key key = {0x6a, 0x7b, 0x8c, 0x9d, 0xae, 0xbf, 0xc0, 0xd1,
                                    0xe2, 0xf3, 0x04, 0x15, 0x26, 0x37, 0x48, 0x59};
    server.setSessionKey(key);
    server.setSessionId(SharedSessionId);
    // The id is null while the key is exchanged, so the client at no point pairs the old id with
    // the new key or the new id with the old key.
    MessageDispatcher::setSessionId(DbId::m_NullId);
    std::copy(key.begin(), key.end(), Cryptographer::instance()->getEkey());
    MessageDispatcher::setSessionId(SharedSessionId);
}

void ClientTest::resetClientState()
{
    // Settings live in the test program's own folder (see the shared main).
    QSettings settings;
    settings.clear();
    settings.sync();
    session::end();
}

void ClientTest::storeNetworkSettings(const QVariant &serverName, const QVariant &serverPort,
                                      const QVariant &defaultTimeZone)
{
    QSettings settings;
    if (serverName.isValid())
        settings.setValue(QStringLiteral("NetworkSettings/ServerName"), serverName);
    if (serverPort.isValid())
        settings.setValue(QStringLiteral("NetworkSettings/ServerPort"), serverPort);
    if (defaultTimeZone.isValid())
        settings.setValue(QStringLiteral("NetworkSettings/DefaultTimeZone"), defaultTimeZone);
    settings.sync();
}

// The other fields of the user keep their protobuf defaults.
void ClientTest::setLoggedOnUser(int userId, int homeFolderId)
{
    vuka::data::User user;
    user.set_user_id(userId);
    user.set_user_folder_id(homeFolderId);
    Registry::instance().setUser(user);
}

const QStringList &ClientTest::zoneNames()
{
    // Must follow ZoneTableRows: a zone added there needs its name here, in order.
    static const QStringList names{QStringLiteral("America/Chicago"), QStringLiteral("America/New_York"),
                                   QStringLiteral("Europe/Berlin"), QStringLiteral("UTC")};
    return names;
}
