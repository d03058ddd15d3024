/*
 * Brings the process-wide state that the dialogs read into a known condition around each test. The
 * zone table is loaded once per process, while the stored network settings and the registry are
 * emptied on both sides of a test, so neither an earlier run nor an earlier test shows through.
 * The server fixture builds on that: it clears the cryptographer, starts its server and points
 * MessageDispatcher at it. What the dialogs then send is read back from the requests the server
 * recorded.
 */
#include "dialogtestfixture.h"

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryFile>
#include <QTextStream>

#include "core/lib/registry.h"
#include "core/lib/timezonedatabase.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"

namespace {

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

// Returns void because ASSERT_TRUE can only be used in a function without a return value.
void loadZoneTable()
{
    // The static initialiser runs once per process; later tests reuse its result and leave the
    // loaded table alone.
    static const bool loaded = [] {
        QTemporaryFile file;
        if (!file.open())
            return false;
        QTextStream stream(&file);
        stream << ZoneTableHeader;
        for (const char *row : ZoneTableRows)
            stream << row;
        // Two buffers lie between the rows and the disk, the stream's and the file's. Both must be
        // emptied, in this order, before the loader opens the file by name.
        stream.flush();
        file.flush();
        TimeZoneDatabase::instance().loadFromFile(file.fileName().toStdString());
        return true;
    }();
    ASSERT_TRUE(loaded);
}

void clearNetworkSettings()
{
    QSettings settings;
    settings.remove(QStringLiteral("NetworkSettings"));
    settings.sync();
}

} // namespace

void DialogTest::SetUp()
{
    loadZoneTable();
    clearNetworkSettings();
    Registry::instance().clear();
}

void DialogTest::TearDown()
{
    clearNetworkSettings();
    Registry::instance().clear();
}

bool DialogTest::loadEnglishTexts()
{
    // The shared test main installs the compiled-in English texts.
    return QFile::exists(QStringLiteral(":build/client_en.qm"));
}

// An invalid QVariant leaves its key unwritten, so a test can have a setting that is absent rather
// than empty.
void DialogTest::storeNetworkSettings(const QVariant &serverName, const QVariant &serverPort,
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

void DialogTest::setLoggedOnUser(int userId, int homeFolderId)
{
    vuka::data::User user;
    user.set_user_id(userId);
    user.set_user_folder_id(homeFolderId);
    Registry::instance().setUser(user);
}

// Must name the same zones as ZoneTableRows; a row added there needs its name here, in sorted
// place.
const QStringList &DialogTest::zoneNames()
{
    static const QStringList names{QStringLiteral("America/Chicago"), QStringLiteral("America/New_York"),
                                   QStringLiteral("Europe/Berlin"), QStringLiteral("UTC")};
    return names;
}

void StandInServerTest::SetUp()
{
    // The base set-up goes first, and the server is started before its port is asked for below.
    DialogTest::SetUp();
    Cryptographer::instance()->clear();
    m_server.start();
    MessageDispatcher::setServerName("127.0.0.1");
    MessageDispatcher::setServerPort(m_server.port());
}

void StandInServerTest::TearDown()
{
    // Stops the server before the base class clears the registry and settings, the reverse of the
    // set-up order.
    m_server.stop();
    DialogTest::TearDown();
}

std::vector<std::string> StandInServerTest::bodiesSent(std::int32_t majorOpcode) const
{
    std::vector<std::string> bodies;
    for (const StandInServer::Received &request : m_server.requests())
        if (request.field(StandInServer::MajorOpcode) == majorOpcode) {
            // A request that could not be decrypted fails the test here, but its body is still
            // added so the count stays right.
            EXPECT_TRUE(request.decrypted);
            bodies.push_back(request.plainBody);
        }
    return bodies;
}

std::vector<std::int32_t> StandInServerTest::opcodesSent() const
{
    std::vector<std::int32_t> opcodes;
    for (const StandInServer::Received &request : m_server.requests())
        opcodes.push_back(request.field(StandInServer::MajorOpcode));
    return opcodes;
}
