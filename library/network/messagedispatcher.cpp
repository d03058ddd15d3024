#include "network/messagedispatcher.h"

#include <array>
#include <utility>

#include "consistency.h"
#include "network/clientsidefields.h"
#include "network/commandreply.h"
#include "network/livesession.h"
#include "network/message.h"
#include "network/replyanswers.h"
#include "network/serverport.h"
#include "network/sessionended.h"
#include "security/cryptographer.h"

int MessageDispatcher::m_serverPort = 0;
std::string MessageDispatcher::m_serverName;
std::atomic<int> MessageDispatcher::m_sessionId(DbId::m_NullId);
std::atomic<bool> MessageDispatcher::m_awaitingSecondFactor(false);
std::atomic<unsigned> MessageDispatcher::m_sessionsSet(0);
std::string MessageDispatcher::m_sessionCreationDate;

namespace {
// What is sent outside the session goes under the all-zero key.
constexpr std::array<unsigned char, 16> NoSessionKey{};
} // namespace

MessageDispatcher::MessageDispatcher(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                     const std::string &request)
    : m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(request)
{
}

MessageDispatcher::MessageDispatcher(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                     std::string &&request)
    : m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_ownedRequest(std::move(request))
    , m_request(m_ownedRequest)
{
}

MessageDispatcher::MessageDispatcher(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                     const std::string &request, SessionlessServer server)
    : m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_request(request)
    , m_sessionless(std::move(server))
{
}

MessageDispatcher::MessageDispatcher(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                     std::string &&request, SessionlessServer server)
    : m_majorOpcode(majorOpcode)
    , m_minorOpcode(minorOpcode)
    , m_ownedRequest(std::move(request))
    , m_request(m_ownedRequest)
    , m_sessionless(std::move(server))
{
}

// The reply's memory serves this thread's next exchanges.
MessageDispatcher::~MessageDispatcher()
{
    Message::keepBlock(std::move(m_reply));
}

bool MessageDispatcher::dispatch()
{
    // A request under the session goes out under the live session or not at
    // all: with none it is held back, and told as the session the server no
    // longer holds, so that its window keeps its edits and waits for a log-on.
    // A session that awaits its second factor is no live session yet.
    if (!m_sessionless) {
        m_live = session::Live::forRequest(m_majorOpcode);
        if (!m_live) {
            m_majorErcode = common::Ercode::ServiceBadSessionId;
            m_minorErcode = 1;
            return false;
        }
    }
    Message message(static_cast<unsigned short>(m_sessionless ? m_sessionless->port : m_serverPort),
                    m_sessionless ? m_sessionless->name.c_str() : m_serverName.c_str());
    message.setMajorOpcode(m_majorOpcode);
    message.setMinorOpcode(m_minorOpcode);
    m_sentSessionId = m_live ? m_live->id() : DbId::m_NullId;
    message.setSessionId(m_sentSessionId);
    // The request is encrypted straight into the code block. One whose body
    // does not encrypt is a failed send: it never goes out in the clear.
    if (!BRINDLEX_CHECK(message.encrypt(key(), m_request) >= 1) ||
        !BRINDLEX_CHECK(0 == message.getBody().size()))
        return false;
    return dispatchMessage(message);
}

const unsigned char *MessageDispatcher::key() const
{
    return m_live ? m_live->key() : NoSessionKey.data();
}

bool MessageDispatcher::dispatchMessage(Message &message)
{
    const bool exchanged = message.connect() != common::Error && message.send() != common::Error &&
                           message.receive() != common::Error;
    m_attempt = message.connectAttempt();
    if (!exchanged) {
        // A reply larger than the client can hold is refused, and told as
        // the reply that could not be read that it is.
        if (message.tooLargeToHold()) {
            m_majorErcode = common::Ercode::NoEr;
            m_minorErcode = common::Ercode::NoEr;
            m_reply = commandreply::UnreadableBody();
            return true;
        }
        m_majorErcode = message.getMajorErcode();
        m_minorErcode = message.getMinorErcode();
        return false;
    }
    // A server that cannot read an exchange outside the session says nothing
    // about the session.
    if (network::SaysSessionUnknown(message.getMajorErcode()) && !m_sessionless)
        sessionEndedOnServer();
    // Every reply body travels encrypted; a plain one is refused like a
    // reply cut short, so unauthenticated bytes never reach the caller.
    if (!BRINDLEX_CHECK(0 == message.getBody().size()) && message.getCode().empty()) {
        m_majorErcode = message.getMajorErcode();
        m_minorErcode = message.getMinorErcode();
        return false;
    }
    if (message.decrypt(key()) < 1)
        return false;
    m_majorErcode = message.getMajorErcode();
    m_minorErcode = message.getMinorErcode();
    m_repliedSessionId = message.getSessionId();
    // A reply that names another session than the one the request went under
    // answers for a session that is not ours: its body is not ours to read,
    // and the server does not hold our session. It ends here, as the words
    // the user is given say, so that no later request goes out under it.
    if (!m_sessionless && message.getSessionId() != m_sentSessionId) {
        m_majorErcode = common::Ercode::ServiceBadSessionId;
        m_minorErcode = 1;
        sessionEndedOnServer();
        return true;
    }
    m_reply = message.takeBody();
    // Every reply, on the bus and on the direct road, comes through here.
    network::ClearClientSideFields(m_majorOpcode, m_reply);
    // A reply is taken only for the request it answers: one whose header
    // names another operation, or whose records are not what the request
    // asked for (a record of another kind parses as well), cannot be read,
    // whatever pair it came with. The refusal names what was wrong, for the
    // words that tell it; a body the server sent that reads as such a
    // refusal names nothing.
    commandreply::Misfit misfit = commandreply::Misfit::None;
    if (message.getMajorOpcode() != m_majorOpcode)
        misfit = commandreply::Misfit::Operation;
    else if (noEr())
        misfit = network::ReplyMisfit(m_majorOpcode, m_request, m_reply);
    if (misfit != commandreply::Misfit::None) {
        m_majorErcode = common::Ercode::NoEr;
        m_minorErcode = common::Ercode::NoEr;
        m_reply = commandreply::UnreadableBody(misfit);
    } else if (commandreply::MisfitOf(m_reply) != commandreply::Misfit::None) {
        m_reply = commandreply::UnreadableBody();
    }
    return true;
}

void MessageDispatcher::setServerPort(int port)
{
    if (BRINDLEX_CHECK(network::IsValidPort(port)))
        m_serverPort = port;
}

int MessageDispatcher::getServerPort()
{
    return m_serverPort;
}

void MessageDispatcher::setServerName(const std::string &name)
{
    BRINDLEX_CHECK(!name.empty());
    m_serverName = name;
}

std::string MessageDispatcher::getServerName()
{
    return m_serverName;
}

// Only the session the request went under ends: a log-on may have installed
// a new one meanwhile. The id goes first, so that the key is never read as
// a session's once it is being cleared.
void MessageDispatcher::sessionEndedOnServer() const
{
    int sent = m_sentSessionId;
    if (m_sessionId.compare_exchange_strong(sent, DbId::m_NullId)) {
        ++m_sessionsSet;
        Cryptographer::instance()->clearEkey();
    }
    network::NoteSessionEnded();
}

int MessageDispatcher::getSessionId()
{
    return m_sessionId.load();
}

// The mark goes before the id, so that the id is never read without it.
void MessageDispatcher::setSessionId(int sessionId, bool awaitingSecondFactor)
{
    m_awaitingSecondFactor = awaitingSecondFactor;
    m_sessionId = sessionId;
    ++m_sessionsSet;
}

void MessageDispatcher::confirmSecondFactor()
{
    m_awaitingSecondFactor = false;
    ++m_sessionsSet;
}

bool MessageDispatcher::awaitsSecondFactor()
{
    return m_awaitingSecondFactor.load();
}

unsigned MessageDispatcher::getSessionsSet()
{
    return m_sessionsSet.load();
}

std::string MessageDispatcher::getSessionCreationDate()
{
    return m_sessionCreationDate;
}

void MessageDispatcher::setSessionCreationDate(const std::string &sessionCreationDate)
{
    m_sessionCreationDate = sessionCreationDate;
}
