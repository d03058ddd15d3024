// The TO and CC look-ups of the blocks of a chain, made on a few threads of
// their own so that several requests are in flight at once instead of one
// round trip after another; each block's lists are handed out by its place
// in the chain. The look-ups are one action with the chain that asks them:
// none waits past the action's deadline, and once the server has failed one,
// the rest are not asked. The chain viewer uses it.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "network/actiondeadline.h"
#include "network/commandreply.h"
#include "product/client/view/message/messageformat.h"

class AddresseeLookUps
{
public:
    // At most this many look-ups wait for the server at once.
    static constexpr std::size_t InFlight = 4;

    // Starts the look-ups of the messages with these ids, in this order, as
    // part of `action`.
    AddresseeLookUps(std::vector<int> messageIds, const network::ActionDeadline &action);
    // The same as an action of their own.
    explicit AddresseeLookUps(std::vector<int> messageIds);
    // Takes no further look-up and waits for those under way.
    ~AddresseeLookUps();

    AddresseeLookUps(const AddresseeLookUps &) = delete;
    AddresseeLookUps &operator=(const AddresseeLookUps &) = delete;

    // The lists of the message at `index`, once both have come back; a failed
    // look-up, or one not asked after the server failed the action, leaves
    // them empty with the verdict. Asked by one thread only.
    const BlockAddressees &at(std::size_t index);

private:
    void start();
    // The look-up of one message, or its verdict unasked once the action failed.
    BlockAddressees lookUp(network::ActionDeadline &action, int messageId);
    void work();

    const std::vector<int> m_messageIds;
    network::ActionDeadline m_action;
    std::vector<BlockAddressees> m_addressees;
    std::vector<bool> m_done;
    // The look-up the caller waits for in at(), if any.
    static constexpr std::size_t NoneAwaited = static_cast<std::size_t>(-1);
    std::size_t m_awaited = NoneAwaited;
    std::size_t m_next = 0;
    // The verdict that failed the action, for the look-ups not asked after it.
    std::optional<commandreply::Verdict> m_actionFailure;
    std::mutex m_mutex;
    std::condition_variable m_ready;
    std::vector<std::thread> m_workers;
};
