/*
 * Opens a second session and, for each request, lends its key and id to the process-wide client
 * state, then puts the client's own back.
 */
#include "support/client/othersession.h"

#include <algorithm>

#include "network/messagedispatcher.h"
#include "security/cryptographer.h"

// The id is declared before the key, so the session is open by the time its key is read.
OtherSession::OtherSession(StandInAccount &account, std::int32_t userId)
    : m_id(account.openSession(userId))
    , m_key(account.sessionKey())
{
}

std::string OtherSession::exchange(std::int32_t majorOpcode, std::int32_t minorOpcode,
                                   const std::string &body) const
{
    unsigned char *clientKey = Cryptographer::instance()->getEkey();
    StandInServer::Key own;
    std::copy(clientKey, clientKey + own.size(), own.begin());
    const int ownId = MessageDispatcher::getSessionId();
    std::copy(m_key.begin(), m_key.end(), clientKey);
    MessageDispatcher::setSessionId(m_id);
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, body);
    // EXPECT rather than ASSERT: a failed request must still reach the lines that restore the
    // client's session.
    EXPECT_TRUE(dispatcher.dispatch());
    EXPECT_TRUE(dispatcher.noEr());
    std::copy(own.begin(), own.end(), clientKey);
    MessageDispatcher::setSessionId(ownId);
    return dispatcher.getReply();
}
