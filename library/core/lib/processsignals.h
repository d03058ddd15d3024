// How the process meets the signals that come from outside it, set first
// thing by the client's main: a closed connection or a file-size limit fails
// the write that met it, in words, and does not end the process; SIGINT,
// SIGTERM and SIGHUP end it at once, and take with them the files named here
// (copies of the compiled-in files, a file being written beside the user's).
// Work that must not be cut in half (a file written over in place, a record
// sent to the system log and marked sent) holds them: they end the process
// once it is done.
#pragma once

#include <QByteArray>

#include <csignal>

namespace processsignals {

// Ignores SIGPIPE and SIGXFSZ and installs signal_handler for SIGINT, SIGTERM
// and SIGHUP. False, after a critical message, where a handler could not be
// installed.
bool Install();

// The slot that now names `path`, so that a signal that ends the process
// removes the file; -1 where the path is too long or every slot is taken.
int RememberFile(const QByteArray &path);
// The file is gone, or has become the user's: the handler must not remove a
// path that another file may take next.
void ForgetFile(int slot);

// While one lives, SIGINT, SIGTERM and SIGHUP wait: blocked on this thread,
// and left by the handler on any other for the last hold to act on when it
// goes. A signal that came before the hold ends the process here, before
// the work starts. Holds nest, on one thread and across threads.
class Hold
{
public:
    Hold();
    ~Hold();
    Hold(const Hold &) = delete;
    Hold &operator=(const Hold &) = delete;

private:
    sigset_t m_previous;
};

} // namespace processsignals

extern "C" void signal_handler(int signal);
