#include "product/client/view/message/addresseelookups.h"

#include <algorithm>
#include <system_error>
#include <utility>

AddresseeLookUps::AddresseeLookUps(std::vector<int> messageIds)
    : m_messageIds(std::move(messageIds))
    , m_addressees(m_messageIds.size())
    , m_done(m_messageIds.size(), false)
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
        m_addressees[index] = lookUp(m_messageIds[index]);
        return m_addressees[index];
    }
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ready.wait(lock, [&] { return m_done[index]; });
    return m_addressees[index];
}

// A message's TO list is asked before its CC list, as a block asks them.
BlockAddressees AddresseeLookUps::lookUp(int messageId)
{
    return LookUpBlockAddressees(messageId);
}

// The lists are filled outside the lock; only the hand-over is guarded.
void AddresseeLookUps::work()
{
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
            found = lookUp(m_messageIds[index]);
        } catch (...) {
            // Out of memory while copying a list: the block names nobody
            // rather than ending the program.
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_addressees[index] = std::move(found);
            m_done[index] = true;
        }
        m_ready.notify_all();
    }
}
