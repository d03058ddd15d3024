#include "product/client/view/message/addresseelookups.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "network/actionrequests.h"

AddresseeLookUps::AddresseeLookUps(std::vector<int> messageIds, const network::ActionDeadline &action)
    : m_messageIds(std::move(messageIds))
    , m_action(action)
    , m_addressees(m_messageIds.size())
    , m_done(m_messageIds.size(), false)
{
    start();
}

AddresseeLookUps::AddresseeLookUps(std::vector<int> messageIds)
    : m_messageIds(std::move(messageIds))
    , m_addressees(m_messageIds.size())
    , m_done(m_messageIds.size(), false)
{
    start();
}

void AddresseeLookUps::start()
{
    const std::size_t workers = std::min(InFlight, m_messageIds.size());
    m_workers.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i) {
        try {
            m_workers.emplace_back([this] { work(); });
        } catch (const std::system_error &) {
            // No thread to be had: fewer look-ups in flight, or, without
            // any, each one made in at() by the caller.
            break;
        }
    }
}

AddresseeLookUps::~AddresseeLookUps()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_next = m_messageIds.size();
    }
    for (std::thread &worker : m_workers)
        worker.join();
}

const BlockAddressees &AddresseeLookUps::at(std::size_t index)
{
    if (m_workers.empty()) {
        m_addressees[index] = lookUp(m_action, m_messageIds[index]);
        return m_addressees[index];
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_awaited = index;
    m_ready.wait(lock, [&] { return m_done[index]; });
    m_awaited = NoneAwaited;
    return m_addressees[index];
}

// A message's TO list is asked before its CC list, as a block asks them.
BlockAddressees AddresseeLookUps::lookUp(network::ActionDeadline &action, int messageId)
{
    BlockAddressees found;
    if (action.failed()) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        found.failure = m_actionFailure;
        return found;
    }
    found = LookUpBlockAddressees(messageId);
    if (found.failure && network::ActionRequests::FailsTheAction(*found.failure)) {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (!m_actionFailure)
            m_actionFailure = found.failure;
        action.fail();
    }
    return found;
}

// The lists are filled outside the lock; only the hand-over is guarded. Each
// worker keeps to the action's deadline on its own thread.
void AddresseeLookUps::work()
{
    network::ActionDeadline action(m_action);
    for (;;) {
        std::size_t index = 0;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_next >= m_messageIds.size())
                return;
            index = m_next++;
        }
        BlockAddressees found;
        try {
            found = lookUp(action, m_messageIds[index]);
        } catch (...) {
            // Out of memory while copying a list: the block names nobody
            // rather than ending the program.
        }
        // Only the look-up the caller waits for wakes it: the others, made
        // ahead, are found done when it comes to them.
        bool awaited = false;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_addressees[index] = std::move(found);
            m_done[index] = true;
            awaited = index == m_awaited;
        }
        if (awaited)
            m_ready.notify_one();
    }
}
