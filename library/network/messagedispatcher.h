// One request/reply exchange with the server over a new connection, and the
// process-wide server address and session values every exchange uses.
#pragma once

#include <atomic>
#include <optional>
#include <string>

#include "database/lib/dbid.h"
#include "network/codes.h"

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
    ~MessageDispatcher();

    MessageDispatcher(const MessageDispatcher &) = delete;
    MessageDispatcher &operator=(const MessageDispatcher &) = delete;

    // True when a reply was received and decrypted; the error pair and the
    // reply then hold the server's answer. A reply that declared more than
    // any reply holds is true too, with (0, 0) and a body that no reply
    // message parses: it came, but cannot be read. A request that cannot be
    // encrypted under the session key is not sent: false with the pair (1, 1).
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

    static void setServerPort(int port);
    static int getServerPort();
    static void setServerName(const std::string &name);
    static std::string getServerName();
    static int getSessionId();
    static void setSessionId(int sessionId);
    // How many times a session was set (at a log-on or log-off): an ended
    // session's id may come again in a later one.
    static unsigned getSessionsSet();
    static std::string getSessionCreationDate();
    static void setSessionCreationDate(const std::string &sessionCreationDate);

private:
    bool dispatchMessage(Message &message);
    // The session's key, or the all-zero key outside the session.
    const unsigned char *key() const;

    common::Opcode m_majorOpcode;
    common::Opcode m_minorOpcode;
    // The session id the request went out under.
    int m_sentSessionId = DbId::m_NullId;
    std::string m_ownedRequest;
    const std::string &m_request;
    std::optional<SessionlessServer> m_sessionless;
    common::Ercode m_majorErcode = 1;
    common::Ercode m_minorErcode = 1;
    std::string m_reply;

    static int m_serverPort;
    static std::string m_serverName;
    // Every reply writes it, and look-ups may run on several threads at once.
    static std::atomic<int> m_sessionId;
    static std::atomic<unsigned> m_sessionsSet;
    static std::string m_sessionCreationDate;
};
