// The wire reply reader over arbitrary bytes from the server: the bytes arrive
// on one end of a local socket pair, the message reads its reply from the other
// end and decrypts it under a fixed key.
#include <csignal>
#include <cstddef>
#include <cstdint>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <ace/Log_Msg.h>

#include "network/message.h"

namespace {
const unsigned char kKey[16] = {7, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    std::signal(SIGPIPE, SIG_IGN);
    // Refused replies are logged; at this rate the log would be all there is.
    ACE_LOG_MSG->priority_mask(0, ACE_Log_Msg::PROCESS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0)
        return 0;
    // What does not fit into the socket's buffer is cut: the reader then sees
    // the peer close early, one of the cases it must handle anyway.
    ::fcntl(ends[1], F_SETFL, O_NONBLOCK);
    std::size_t written = 0;
    while (written < size) {
        const ssize_t sent = ::send(ends[1], data + written, size - written, MSG_NOSIGNAL);
        if (sent <= 0)
            break;
        written += static_cast<std::size_t>(sent);
    }
    ::close(ends[1]);

    Message message(0, "");
    message.getSockStream().set_handle(ends[0]); // closed with the message
    if (message.receive() == 0)
        message.decrypt(kKey);
    return 0;
}
