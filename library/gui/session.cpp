/*
 * Sets or wipes process-wide state held in singletons and static members, so either call reaches
 * every user of that state in the process.
 */
#include "gui/session.h"

#include "core/lib/registry.h"
#include "core/lib/timezonedatabase.h"
#include "database/lib/dbid.h"
#include "network/messagedispatcher.h"
#include "security/cryptographer.h"

namespace session {

void pointAtServer(const QString &serverName, int serverPort, const QString &defaultTimeZone)
{
    MessageDispatcher::setServerName(serverName.toStdString());
    MessageDispatcher::setServerPort(serverPort);
    TimeZoneDatabase::instance().setDefaultTimeZone(defaultTimeZone.toStdString());
}

// The server name, port and time zone stay as pointAtServer set them.
void end()
{
    Cryptographer::instance()->clear();
    MessageDispatcher::setSessionId(DbId::m_NullId);
    MessageDispatcher::setSessionCreationDate(std::string());
    Registry::instance().clear();
}

} // namespace session
