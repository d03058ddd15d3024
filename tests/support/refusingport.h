// A loopback port where nothing listens, for the tests of a server that
// cannot be reached: a socket bound to an ephemeral port and never listening,
// held while the object lives, so that every connection to it is refused.
// A port a stopped server has just freed is no such place: under parallel
// runs the kernel may hand it to the server of another test meanwhile, and
// the request then reaches that server.
#pragma once

class RefusingPort
{
public:
    // Fails the running test when no port could be bound.
    RefusingPort();
    ~RefusingPort();

    RefusingPort(const RefusingPort &) = delete;
    RefusingPort &operator=(const RefusingPort &) = delete;

    unsigned short port() const { return m_port; }

private:
    int m_socket = -1;
    unsigned short m_port = 0;
};
