// One request/reply exchange with the server over a new connection, and the
// process-wide server address and session values every exchange uses.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "database/lib/dbid.h"
#include "network/codes.h"
#include "network/connectattempt.h"
#include "network/livesession.h"

class Message;

// A server named for one exchange alone and spoken to as before any log-on:
// the null session id, the all-zero key, and nothing of its reply kept for the
// client's session (the resets of the log-on dialog, which run also while a
// session the server forgot waits for a new log-on).
struct SessionlessServer
{
    std::string name;
    int port = 0;
};

class MessageDispatcher
{
public:
    // The request is read in place: the caller's string must live until
    // dispatch() returns. A temporary is kept by the dispatcher instead.
    MessageDispatcher(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request);
    MessageDispatcher(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      std::string &&request);
    // An exchange outside the client's session, with that server; the
    // client's server and session stay as they are.
    MessageDispatcher(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      const std::string &request, SessionlessServer server);
    MessageDispatcher(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                      std::string &&request, SessionlessServer server);
    ~MessageDispatcher();

    MessageDispatcher(const MessageDispatcher &) = delete;
    MessageDispatcher &operator=(const MessageDispatcher &) = delete;

    // True when a reply was received and decrypted; the error pair and the
    // reply then hold the server's answer. A reply larger than the client
    // can hold is true too, with (0, 0) and a body that no reply
    // message parses: it came, but cannot be read. A request that cannot be
    // encrypted is not sent: false with the pair (1, 1). A request under the
    // session while no session is live is not sent either: false with the
    // pair of a session the server does not hold, (66, 1).
    bool dispatch();

    common::Ercode getMajorErcode() const { return m_majorErcode; }
    common::Ercode getMinorErcode() const { return m_minorErcode; }
    // By reference: a reply is parsed where it lies, never copied.
    const std::string &getReply() const { return m_reply; }
    bool noEr() const { return m_majorErcode == 0 && m_minorErcode == 0; }
    // After a failed dispatch: whether the server's header arrived with a
    // failure pair of its own (a forgotten session among them), as against
    // the (1, 1) of a request that never got an answer.
    bool answeredWithFailure() const { return !(m_majorErcode == 1 && m_minorErcode == 1) && !noEr(); }
    // Where the exchange went and what it met there, once it tried to
    // connect; none for a request that was never sent.
    const std::optional<network::ConnectAttempt> &connectAttempt() const { return m_attempt; }
    // The session id the reply named, once a reply decrypted; the null id
    // before. A log-on's reply names the session it opened.
    int getRepliedSessionId() const { return m_repliedSessionId; }

    static void setServerPort(int port);
    static int getServerPort();
    static void setServerName(const std::string &name);
    static std::string getServerName();
    // The session's id, or the null id while none is installed.
    static int getSessionId();
    // Set by the log-on that installs a session (the null id first, then the
    // key, then its id) and by the end of a session (the null id first). A
    // session whose user gives a second factor is installed awaiting it: it
    // is no live session until confirmSecondFactor().
    static void setSessionId(int sessionId, bool awaitingSecondFactor = false);
    // The server took the second factor of the session installed awaiting it.
    static void confirmSecondFactor();
    static bool awaitsSecondFactor();
    // How many times a session was set (at a log-on or log-off): an ended
    // session's id may come again in a later one.
    static unsigned getSessionsSet();
    static std::string getSessionCreationDate();
    static void setSessionCreationDate(const std::string &sessionCreationDate);

private:
    bool dispatchMessage(Message &message);
    // The live session's key, or the all-zero key outside the session.
    const unsigned char *key() const;
    // The server does not hold the session the request went under: it ends
    // in the client too, and the console hears of it.
    void sessionEndedOnServer() const;

    common::Opcode m_majorOpcode;
    common::Opcode m_minorOpcode;
    // The session the request went out under, its reply is read under, and
    // its id.
    std::optional<session::Live> m_live;
    int m_sentSessionId = DbId::m_NullId;
    int m_repliedSessionId = DbId::m_NullId;
    std::string m_ownedRequest;
    const std::string &m_request;
    std::optional<SessionlessServer> m_sessionless;
    common::Ercode m_majorErcode = 1;
    common::Ercode m_minorErcode = 1;
    std::string m_reply;
    std::optional<network::ConnectAttempt> m_attempt;

    static int m_serverPort;
    static std::string m_serverName;
    // Every reply writes it, and look-ups may run on several threads at once.
    static std::atomic<int> m_sessionId;
    static std::atomic<bool> m_awaitingSecondFactor;
    static std::atomic<unsigned> m_sessionsSet;
    static std::string m_sessionCreationDate;
};
