/*
 * Ignores SIGXFSZ before lowering the file-size limit, so no write meets the limit with the
 * signal's default action, and undoes both on destruction.
 */
#include "support/filesizelimit.h"

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (::getrlimit(RLIMIT_FSIZE, &m_before) != 0)
        return;
    struct sigaction ignore = {};
    ignore.sa_handler = SIG_IGN;
    if (::sigaction(SIGXFSZ, &ignore, &m_signalBefore) != 0)
        return;
    // The hard limit is kept, so raising the soft one again needs no privilege.
    struct rlimit limited = m_before;
    limited.rlim_cur = bytes;
    if (::setrlimit(RLIMIT_FSIZE, &limited) != 0) {
        ::sigaction(SIGXFSZ, &m_signalBefore, nullptr);
        return;
    }
    m_active = true;
}

FileSizeLimit::~FileSizeLimit()
{
    if (!m_active)
        return;
    ::setrlimit(RLIMIT_FSIZE, &m_before);
    ::sigaction(SIGXFSZ, &m_signalBefore, nullptr);
}
