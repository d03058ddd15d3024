#include "product/client/view/message/addresseelookups.h"

#include <algorithm>
#include <utility>

AddresseeLookUps::AddresseeLookUps(std::vector<int> messageIds)
    : m_messageIds(std::move(messageIds))
    , m_addressees(m_messageIds.size())
    , m_done(m_messageIds.size(), false)
{
    const std::size_t workers = std::min(InFlight, m_messageIds.size());
    m_workers.reserve(workers);
    for (std::size_t i = 0; i < workers; ++i)
        m_workers.emplace_back([this] { work(); });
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
    std::unique_lock<std::mutex> lock(m_mutex);
    m_ready.wait(lock, [&] { return m_done[index]; });
    return m_addressees[index];
}

// Each message's TO list is asked before its CC list, as a block asks them.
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
            found.to = LookUpMessageUsers(m_messageIds[index], vuka::data::Message::TO);
            found.cc = LookUpMessageUsers(m_messageIds[index], vuka::data::Message::CC);
        } catch (...) {
            // Out of memory while copying a list: the block names whom it got, as after a failed look-up.
        }
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_addressees[index] = std::move(found);
            m_done[index] = true;
        }
        m_ready.notify_all();
    }
}
