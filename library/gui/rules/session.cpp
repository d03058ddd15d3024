#include "gui/rules/session.h"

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

void confirmSecondFactor()
{
    MessageDispatcher::confirmSecondFactor();
}

// The id goes first: from then on no request reads the key as a session's.
void endLive()
{
    MessageDispatcher::setSessionId(DbId::m_NullId);
    Cryptographer::instance()->clear();
    MessageDispatcher::setSessionCreationDate(std::string());
}

void end()
{
    endLive();
    Registry::instance().clear();
}

} // namespace session
