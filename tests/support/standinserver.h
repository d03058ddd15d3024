// A loopback stand-in for the server, for tests that need the other end of the
// wire. It speaks the wire format on its own (POSIX sockets, OpenSSL, protobuf)
// and shares no framing or crypto code with the client, so a fault on one side
// cannot hide on the other. It runs in a thread of its own, since the client
// blocks its thread for a whole exchange, and serves one connection at a time.
// Like a server it holds a session per client that logged on, each with its
// own key, id and user, and reads a request under the key of the session its
// header names.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <type_traits>
#include <vector>

class StandInServer
{
public:
    using Key = std::array<unsigned char, 16>;

    // Header fields by their place on the wire.
    enum Field : std::size_t
    {
        ByteOrder,
        SessionId,
        MessageId,
        MajorProtocol,
        MinorProtocol,
        MajorOpcode,
        MinorOpcode,
        MajorErcode,
        MinorErcode,
        Year,
        Month,
        Day,
        Hour,
        Minute,
        Second,
        HmacLength,
        IvecLength,
        AtagLength,
        CodeLength,
        BodyLength,
        FieldCount
    };
    static constexpr std::size_t HeaderLength = 4 * FieldCount;

    // One request as it arrived.
    struct Received
    {
        std::string raw;                                // every byte received, header first
        std::array<std::uint32_t, FieldCount> header{}; // decoded with the byte-order rule
        std::string hmac, ivec, atag, code, body;       // the blocks as they came
        std::string plainBody;                          // the decrypted code block
        bool decrypted = false;                         // the tag matched (or there was no code)
        std::array<unsigned char, 16> key{};            // the key it was read under
        // Answered as a server that no longer holds the session answers; the
        // body is still read for the test's record of what was sent.
        bool sessionForgotten = false;
        // The held session the header named, and its user; no session for a
        // request read under the key set with setSessionKey (or the all-zero
        // key), whose user is the one setSessionUser names.
        std::optional<std::int32_t> session;
        std::int32_t sessionUserId = 0;

        std::int32_t field(Field f) const { return static_cast<std::int32_t>(header[f]); }
    };

    struct Reply
    {
        std::int32_t majorErcode = 0;
        std::int32_t minorErcode = 0;
        std::string body;
        // The session id the reply's header names, when not the one the
        // stand-in would write (a server that mixed up its sessions).
        std::optional<std::int32_t> sessionId = std::nullopt;
        // The operation the reply's header names, when not the request's
        // (a server that answered another request in its place).
        std::optional<std::int32_t> majorOpcode = std::nullopt;
    };

    // A session the server holds for one client.
    struct Session
    {
        Key key{};
        std::int32_t userId = 0;
    };

    // Answers one operation: the decrypted body and the request as received.
    using Handler = std::function<Reply(const std::string &body, const Received &request)>;

    // Ways to break the next exchanges, until set back to None.
    enum class Misbehaviour
    {
        None,
        Silence,                 // accept, read nothing, answer nothing
        ResetOnFirstBytes,       // reset the connection once the request starts to arrive
        CloseAfter79HeaderBytes, // read the request, send 79 header bytes, close
        CutCodeBlock,            // announce the code block in full, send half of it
        WrongKey,                // encrypt the reply under a key the client does not hold
        ByteSwappedHeader,       // write the reply header big-endian
        PlainBodyWithoutCipher,  // send the reply body in the clear, no code block
        IvecLength12,            // announce and send a 12-byte IV
        AtagLength20,            // announce and send a 20-byte tag
        OversizedCodeLength,     // announce a code block of 2^32 - 1 bytes, send none
        OversizedTotal,          // announce two blocks of 1.5 GiB, 3 GiB together, send none
        TrickleReply,            // send the reply one byte every 100 ms
        DelayedReply,            // wait 400 ms before answering
    };

    StandInServer();
    ~StandInServer();

    StandInServer(const StandInServer &) = delete;
    StandInServer &operator=(const StandInServer &) = delete;

    // Listens on 127.0.0.1 and an ephemeral port.
    void start();
    void stop();
    unsigned short port() const { return m_port; }

    // Without a handler an operation is echoed: (0, 0) and the request body.
    void setHandler(std::int32_t majorOpcode, Handler handler);

    // The pair the server answers a request body it cannot parse with.
    static constexpr std::int32_t ParseFailureMajorErcode = 9;
    static constexpr std::int32_t ParseFailureMinorErcode = 2;

    // A typed reply with an error pair other than (0, 0).
    template <typename ReplyMessage>
    struct Answer
    {
        std::int32_t majorErcode = 0;
        std::int32_t minorErcode = 0;
        ReplyMessage reply;
    };

    // Answers `majorOpcode` with `answer(request)`, the request parsed as
    // `RequestMessage`, or with `answer(request, received)` when it asks for
    // the request as received (its session's user); `answer` returns either a
    // `ReplyMessage`, sent with (0, 0), or an `Answer<ReplyMessage>` with its
    // own pair. A body that does not parse is answered with the parse-failure
    // pair. `answer` runs on the server's thread.
    template <typename RequestMessage, typename ReplyMessage, typename Fn>
    void on(std::int32_t majorOpcode, Fn answer);
    // The handler `on` registers, for a caller that puts something before it.
    template <typename RequestMessage, typename ReplyMessage, typename Fn>
    static Handler handler(Fn answer);
    // Answers `majorOpcode` with this error pair and an empty body.
    void refuse(std::int32_t majorOpcode, std::int32_t majorErcode, std::int32_t minorErcode);
    // The next request of `majorOpcode` gets this reply instead of its
    // handler's (several calls queue); later ones are answered as before.
    void answerNext(std::int32_t majorOpcode, Reply reply);
    // The next request of `majorOpcode` is read and the connection closed
    // without a word: the client sees no reply.
    void hangUpNext(std::int32_t majorOpcode);
    // The next request of `majorOpcode` is answered as a restarted server
    // answers it: it no longer holds the session's key, so it cannot read the
    // request. The session it named stays forgotten, and so does every
    // request that names no held session, until a log-on opens a new one;
    // a request sent before any session (a reset) fails alone.
    void forgetSessionNext(std::int32_t majorOpcode);

    // The decrypted bodies of the requests with that major opcode, in order.
    std::vector<std::string> bodiesSent(std::int32_t majorOpcode) const;
    // Those bodies parsed as `RequestMessage`; one that does not parse fails
    // the calling test.
    template <typename RequestMessage>
    std::vector<RequestMessage> sent(std::int32_t majorOpcode) const;
    // The major opcodes of every request so far, in order.
    std::vector<std::int32_t> majorOpcodes() const;
    void setMisbehaviour(Misbehaviour misbehaviour);

    // The key both directions are encrypted under when a request names no
    // session held here; all zero unless set.
    void setSessionKey(const Key &key);
    Key sessionKey() const;
    // Requests of this operation are read, and answered, under the all-zero
    // key whatever session the stand-in holds: the client sends its log-on
    // before it has a session, also after a run that ended without a log-off.
    void readUnderZeroKey(std::int32_t majorOpcode);
    // The session id written into the header of every reply to a request
    // that names no held session.
    void setSessionId(std::int32_t sessionId);
    std::int32_t sessionId() const;

    // A request whose header names a session held here is read and answered
    // under that session's key, with that id, for its user; the others under
    // the key above, and once a session was opened, answered as a session
    // the server does not hold. A session opened by a handler (a log-on) is
    // named in the header of the reply being made; one ended by a handler (a
    // log-off) still gets that reply under its key.
    void openSession(std::int32_t sessionId, const Key &key, std::int32_t userId);
    void endSession(std::int32_t sessionId);
    // A restart: no session is held any more.
    void endEverySession();
    std::size_t sessionCount() const;

    std::vector<Received> requests() const;
    // On by default; a benchmark turns it off to keep memory flat, and with
    // it the secrets guard.
    void setRecording(bool recording);

    // The secrets guard (StandInSecretsGuard) looks at every request read
    // while recording, and stop() fails the running test with each secret a
    // request carried that its operation may not. On by default; only the
    // stand-alone stand-in, which no test runs, turns it off.
    void setSecretsGuard(bool on);
    // Who is logged on, for the guard and the handlers, when a request names
    // no held session: the one user whose own record may carry what the
    // exchanges that need it send. Without it no one is.
    void setSessionUser(std::function<std::int32_t()> sessionUserId);
    // What the guard found so far, which stop() then no longer reports: for
    // the guard's own tests.
    std::vector<std::string> takeSecretsCarried();
    // From now on every request is read whole but neither kept nor decrypted,
    // and answered with this reply, encrypted once here under the current key:
    // a benchmark then times the client and not the stand-in's own crypto.
    void setPreparedReply(const Reply &reply);
    // Called on the server's thread as each reply, written and encrypted,
    // starts on its way: a benchmark times the client from there.
    void setSendingObserver(std::function<void()> observer);
    std::size_t connectionCount() const { return m_connectionCount; }

private:
    static void failParse(std::int32_t majorOpcode);
    void guard(const Received &request);
    void reportSecretsCarried();

    void run();
    void serve(int connection);
    bool readRequest(int connection, Received &request);
    void answer(int connection, const Received &request, Misbehaviour misbehaviour);
    std::string wireReply(const Received &request, const Reply &reply, Key key, std::int32_t sessionId,
                          Misbehaviour misbehaviour);
    void trickle(int connection, const std::string &wire);
    bool answerPrepared(int connection, const std::string &wire);
    std::size_t readExact(int connection, char *buffer, std::size_t length);
    void waitForPeerOrStop(int connection);

    mutable std::mutex m_mutex;
    std::map<std::int32_t, Handler> m_handlers;
    // Replies for the next requests of an operation; nothing hangs up.
    std::map<std::int32_t, std::deque<std::optional<Reply>>> m_nextReplies;
    Misbehaviour m_misbehaviour = Misbehaviour::None;
    Key m_key{};
    std::set<std::int32_t> m_zeroKeyOpcodes;
    std::multiset<std::int32_t> m_forgetSessionOpcodes;
    std::int32_t m_sessionId = INT32_MIN;
    std::map<std::int32_t, Session> m_sessions;
    std::optional<std::int32_t> m_openedSession; // by the handler now running
    bool m_sessionsOpened = false;
    std::vector<Received> m_requests;
    bool m_recording = true;
    bool m_secretsGuard = true;
    std::vector<std::string> m_secretsCarried;
    std::function<std::int32_t()> m_sessionUserId;
    std::shared_ptr<const std::string> m_preparedReply;
    std::function<void()> m_sendingObserver;
    std::string m_scratch; // the server thread's request buffer when answering prepared

    int m_listenFd = -1;
    int m_stopFd = -1;
    unsigned short m_port = 0;
    std::atomic<std::size_t> m_connectionCount{0};
    std::thread m_thread;
};

template <typename RequestMessage, typename ReplyMessage, typename Fn>
void StandInServer::on(std::int32_t majorOpcode, Fn answer)
{
    setHandler(majorOpcode, handler<RequestMessage, ReplyMessage>(std::move(answer)));
}

template <typename RequestMessage, typename ReplyMessage, typename Fn>
StandInServer::Handler StandInServer::handler(Fn answer)
{
    return [answer = std::move(answer)](const std::string &body, const Received &received) {
        RequestMessage request;
        if (!request.ParseFromString(body))
            return Reply{ParseFailureMajorErcode, ParseFailureMinorErcode, std::string()};
        auto result = [&] {
            if constexpr (std::is_invocable_v<Fn &, const RequestMessage &, const Received &>)
                return answer(static_cast<const RequestMessage &>(request), received);
            else
                return answer(static_cast<const RequestMessage &>(request));
        }();
        if constexpr (std::is_same_v<decltype(result), Answer<ReplyMessage>>)
            return Reply{result.majorErcode, result.minorErcode, result.reply.SerializeAsString()};
        else
            return Reply{0, 0, static_cast<const ReplyMessage &>(result).SerializeAsString()};
    };
}

template <typename RequestMessage>
std::vector<RequestMessage> StandInServer::sent(std::int32_t majorOpcode) const
{
    std::vector<RequestMessage> parsed;
    for (const std::string &body : bodiesSent(majorOpcode)) {
        parsed.emplace_back();
        if (!parsed.back().ParseFromString(body))
            failParse(majorOpcode);
    }
    return parsed;
}
