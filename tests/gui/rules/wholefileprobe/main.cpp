// A child program for the whole-file tests: a process set up as the client
// sets itself up, writing a file through WholeFile, so that a test can end it
// between the write and the commit as a log-out, a closed terminal or an
// impatient user would.
//
//   wholefile_probe TARGET BYTES hold|commit [no-unnamed-files]
//   wholefile_probe TARGET BYTES commit-under SIGNAL
//
// It writes BYTES letters to TARGET, prints "written", then waits to be ended
// (hold) or commits and prints "committed" or the reason (commit). With
// no-unnamed-files the system refuses every file without a name, as a file
// system that cannot make one does. With commit-under, a thread of its own
// sends the process SIGNAL (a number) as soon as the commit has put the
// first new letter into TARGET, while the rest is still to come.
#include <QByteArray>
#include <QString>

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <thread>

#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "core/lib/processsignals.h"
#include "gui/rules/wholefile.h"

namespace {

#if defined(__x86_64__)
#define BRINDLEX_PROBE_ARCHITECTURE AUDIT_ARCH_X86_64
#elif defined(__aarch64__)
#define BRINDLEX_PROBE_ARCHITECTURE AUDIT_ARCH_AARCH64
#endif

// Every openat that asks for a file without a name fails with "Operation not
// supported"; everything else goes on.
bool refuseUnnamedFiles()
{
#if defined(__NR_openat) && defined(BRINDLEX_PROBE_ARCHITECTURE)
    // The bit that O_TMPFILE adds to O_DIRECTORY.
    constexpr unsigned int Unnamed = O_TMPFILE & ~O_DIRECTORY;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, BRINDLEX_PROBE_ARCHITECTURE, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, Unnamed, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program = {static_cast<unsigned short>(sizeof(filter) / sizeof(filter[0])), filter};
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
#else
    return false;
#endif
}

// Sends `signal` once the first letter of `target` is the probe's own.
std::thread signalOnFirstLetter(const char *target, int signal)
{
    const int handle = ::open(target, O_RDONLY | O_CLOEXEC);
    return std::thread([handle, signal] {
        char first = 0;
        while (handle >= 0 && !(::pread(handle, &first, 1, 0) == 1 && first == 'x')) {
        }
        ::kill(::getpid(), signal);
    });
}

void say(const QString &text)
{
    std::printf("%s\n", text.toLocal8Bit().constData());
    std::fflush(stdout);
}

} // namespace

int main(int argc, char *argv[])
{
    if (!processsignals::Install())
        return 1;
    if (argc < 4)
        return 2;
    if (argc > 4 && std::strcmp(argv[4], "no-unnamed-files") == 0 && !refuseUnnamedFiles()) {
        say(QStringLiteral("cannot refuse unnamed files"));
        return 3;
    }
    WholeFile file(QString::fromLocal8Bit(argv[1]));
    if (!file.start()) {
        say(file.reason());
        return 4;
    }
    file.write(QByteArray(QByteArray(argv[2]).toInt(), 'x'));
    say(QStringLiteral("written"));
    if (std::strcmp(argv[3], "hold") == 0) {
        for (;;)
            ::pause();
    }
    std::thread signaller;
    if (std::strcmp(argv[3], "commit-under") == 0 && argc > 4)
        signaller = signalOnFirstLetter(argv[1], QByteArray(argv[4]).toInt());
    say(file.commit() ? QStringLiteral("committed") : file.reason());
    // Ended by the signal, when it came in time.
    if (signaller.joinable())
        signaller.join();
    return 0;
}
