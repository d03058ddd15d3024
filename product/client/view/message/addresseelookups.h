// The TO and CC look-ups of the blocks of a chain, made on a few threads of
// their own so that several requests are in flight at once instead of one
// round trip after another; each block's lists are handed out by its place
// in the chain. The chain viewer uses it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <thread>
#include <vector>

#include "product/client/view/message/messageformat.h"

class AddresseeLookUps
{
public:
    // At most this many look-ups wait for the server at once.
    static constexpr std::size_t InFlight = 4;

    // Starts the look-ups of the messages with these ids, in this order.
    explicit AddresseeLookUps(std::vector<int> messageIds);
    // Takes no further look-up and waits for those under way.
    ~AddresseeLookUps();

    AddresseeLookUps(const AddresseeLookUps &) = delete;
    AddresseeLookUps &operator=(const AddresseeLookUps &) = delete;

    // The lists of the message at `index`, once both have come back; a failed
    // look-up leaves them empty with its verdict.
    const BlockAddressees &at(std::size_t index);

private:
    static BlockAddressees lookUp(int messageId);
    void work();

    const std::vector<int> m_messageIds;
    std::vector<BlockAddressees> m_addressees;
    std::vector<bool> m_done;
    std::size_t m_next = 0;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<std::thread> m_workers;
};
