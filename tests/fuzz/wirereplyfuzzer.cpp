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
constexpr std::size_t kHeaderLength = 80;
// The reader makes room for every announced block before reading it (up to
// 256 MiB); replies announcing more than this are passed over, so that the
// runs go into the reading and not into zeroing memory no input can fill.
constexpr std::uint64_t kLargestAnnouncedBlocks = 1u << 20;

std::uint32_t field(const std::uint8_t *header, std::size_t index, bool bigEndian)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i)
        value |= std::uint32_t{header[4 * index + (bigEndian ? 3 - i : i)]} << (8 * i);
    return value;
}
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
    if (size >= kHeaderLength) {
        const bool bigEndian = field(data, 0, false) != 1;
        std::uint64_t announced = 0;
        for (std::size_t i = 15; i < 20; ++i)
            announced += field(data, i, bigEndian);
        if (announced > kLargestAnnouncedBlocks)
            return 0;
    }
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
