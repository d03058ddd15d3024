/*
 * Keeps one process-wide observer behind a mutex. A notice copies it under the lock and calls the
 * copy after unlocking, so an observer may set another one without deadlock.
 */
#include "network/sessionended.h"

#include <mutex>
#include <utility>

namespace network {

namespace {

// Look-ups may run on several threads at once.
std::mutex observerMutex;
std::function<void()> sessionEndedObserver;

} // namespace

void SetSessionEndedObserver(std::function<void()> observer)
{
    std::lock_guard<std::mutex> lock(observerMutex);
    sessionEndedObserver = std::move(observer);
}

void NoteSessionEnded()
{
    std::function<void()> observer;
    {
        std::lock_guard<std::mutex> lock(observerMutex);
        observer = sessionEndedObserver;
    }
    if (observer)
        observer();
}

} // namespace network
