// A peer on 127.0.0.1 and an ephemeral port that speaks no protocol of its own:
// it reads each request whole (the header, then the blocks its lengths
// announce, read little-endian), answers with fixed bytes and hangs up. With
// a reply laid out by hand it is a server of this system; with the bytes of
// another protocol it is a server of some other kind.
#pragma once

#include <mutex>
#include <string>
#include <thread>
#include <vector>

// A listening socket on 127.0.0.1 and an ephemeral port, or -1.
int ListenOnLoopback(int backlog, unsigned short &port);

class ScriptedPeer
{
public:
    explicit ScriptedPeer(std::string answer);
    ~ScriptedPeer();
    ScriptedPeer(const ScriptedPeer &) = delete;
    ScriptedPeer &operator=(const ScriptedPeer &) = delete;

    unsigned short port() const { return m_port; }
    // The last request read whole, once the message that sent it has its answer.
    std::string request() const;

    // What servers of other protocols answer a request they cannot read: a
    // web server's error page, a TLS alert, and noise the same on every run.
    struct OtherProtocol
    {
        const char *name;
        std::string answer;
    };
    static const std::vector<OtherProtocol> &OtherProtocols();

private:
    void run();
    void answer(int connection);

    const std::string m_answer;
    int m_listener = -1;
    unsigned short m_port = 0;
    int m_stopFd[2] = {-1, -1};
    mutable std::mutex m_mutex;
    std::string m_request;
    std::thread m_thread;
};
