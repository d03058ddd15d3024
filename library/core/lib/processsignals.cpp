#include "core/lib/processsignals.h"

#include <QtGlobal>

#include <atomic>
#include <climits>
#include <csignal>
#include <cstring>

#include <pthread.h>
#include <unistd.h>

namespace {

// Room for every file that may be named at once: three copies at start-up,
// and the files being written beside the user's.
constexpr int FileSlotCount = 16;

// The handler reads only these fixed buffers and calls only unlink.
char filePaths[FileSlotCount][PATH_MAX];
std::atomic<bool> fileSlotTaken[FileSlotCount];
static_assert(std::atomic<bool>::is_always_lock_free, "the handler may only read lock-free flags");
static_assert(std::atomic<int>::is_always_lock_free, "the handler may only touch lock-free counters");

// The holds alive now, and the first signal that came while one lived. The
// handler writes the signal before it reads the holds, and a hold counts
// itself before it reads the signal: whichever comes second sees the other.
std::atomic<int> holds{0};
std::atomic<int> pendingSignal{0};
// Set by whichever ends the process first, so that it ends once.
std::atomic<bool> ending{false};

void removeRememberedFiles()
{
    for (int slot = 0; slot < FileSlotCount; ++slot)
        if (fileSlotTaken[slot].load(std::memory_order_acquire))
            ::unlink(filePaths[slot]);
}

// Only async-signal-safe calls: Qt's logger may allocate or lock, so the
// message goes straight to standard error, and the process ends with _exit.
void writeToStandardError(const char *text)
{
    ssize_t ignored = ::write(STDERR_FILENO, text, std::strlen(text));
    static_cast<void>(ignored);
}

[[noreturn]] void endWith(const char *message)
{
    writeToStandardError(message);
    removeRememberedFiles();
    _exit(1);
}

bool ignore(int signal)
{
    struct sigaction action = {};
    action.sa_handler = SIG_IGN;
    return ::sigaction(signal, &action, nullptr) == 0;
}

bool handle(int signal)
{
    struct sigaction action = {};
    action.sa_handler = signal_handler;
    sigemptyset(&action.sa_mask);
    return ::sigaction(signal, &action, nullptr) == 0;
}

const char *messageOf(int signal)
{
    switch (signal) {
    case SIGTERM:
        return "Brindlex Client received SIGTERM signal!\n";
    case SIGINT:
        return "Brindlex Client received SIGINT signal!\n";
    // A closed terminal or a session that ends sends this one.
    case SIGHUP:
        return "Brindlex Client received SIGHUP signal!\n";
    default:
        return nullptr;
    }
}

// Another thread already ending the process takes this one with it.
[[noreturn]] void endFor(int signal)
{
    if (ending.exchange(true)) {
        for (;;)
            ::pause();
    }
    endWith(messageOf(signal));
}

sigset_t heldSignals()
{
    sigset_t held;
    sigemptyset(&held);
    sigaddset(&held, SIGINT);
    sigaddset(&held, SIGTERM);
    sigaddset(&held, SIGHUP);
    return held;
}

} // namespace

extern "C" void signal_handler(int signal)
{
    if (messageOf(signal) == nullptr) {
        writeToStandardError("Brindlex Client received unhandled signal!\n");
        return;
    }
    int none = 0;
    pendingSignal.compare_exchange_strong(none, signal);
    // The last hold to go ends the process.
    if (holds.load() > 0)
        return;
    endFor(pendingSignal.load());
}

namespace processsignals {

bool Install()
{
    ignore(SIGPIPE);
    // A limit on the size of files (a log-in's or a service's) makes the
    // write past it fail with "File too large", which every road that
    // writes a file tells; left at its default the signal would end the
    // process with every window's edits.
    ignore(SIGXFSZ);
    if (!handle(SIGINT)) {
        qCritical("Cannot register signal handler for SIGINT!");
        return false;
    }
    if (!handle(SIGTERM)) {
        qCritical("Cannot register signal handler for SIGTERM!");
        return false;
    }
    if (!handle(SIGHUP)) {
        qCritical("Cannot register signal handler for SIGHUP!");
        return false;
    }
    return true;
}

int RememberFile(const QByteArray &path)
{
    if (path.isEmpty() || path.size() >= PATH_MAX)
        return -1;
    // Files are named and forgotten on one thread; the handler, on whichever
    // thread the signal meets, sees a slot taken only once its path is whole.
    for (int slot = 0; slot < FileSlotCount; ++slot) {
        if (fileSlotTaken[slot].load(std::memory_order_relaxed))
            continue;
        std::memcpy(filePaths[slot], path.constData(), static_cast<size_t>(path.size()) + 1);
        fileSlotTaken[slot].store(true, std::memory_order_release);
        return slot;
    }
    return -1;
}

void ForgetFile(int slot)
{
    if (slot >= 0 && slot < FileSlotCount)
        fileSlotTaken[slot].store(false, std::memory_order_release);
}

Hold::Hold()
{
    const sigset_t held = heldSignals();
    ::pthread_sigmask(SIG_BLOCK, &held, &m_previous);
    holds.fetch_add(1);
    const int signal = pendingSignal.load();
    if (signal == 0)
        return;
    // A signal is ending the process: the work must not start. Where
    // another hold lives, its end ends the process.
    if (holds.fetch_sub(1) == 1)
        endFor(signal);
    for (;;)
        ::pause();
}

// The count goes before the mask: a signal blocked on this thread alone is
// handled as the mask goes, and finds no hold.
Hold::~Hold()
{
    if (holds.fetch_sub(1) == 1) {
        const int signal = pendingSignal.load();
        if (signal != 0)
            endFor(signal);
    }
    ::pthread_sigmask(SIG_SETMASK, &m_previous, nullptr);
}

} // namespace processsignals
