/*
 * Sets the soft file-size limit once processsignals::Install() has succeeded, because a write past
 * the limit raises SIGXFSZ, which by default ends the process.
 */
#include "support/client/filesizelimit.h"

#include "core/lib/processsignals.h"

FileSizeLimit::FileSizeLimit(rlim_t bytes)
{
    if (!processsignals::Install() || ::getrlimit(RLIMIT_FSIZE, &m_before) != 0)
        return;
    struct rlimit limited = m_before;
    limited.rlim_cur = bytes;
    m_active = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
}

FileSizeLimit::~FileSizeLimit()
{
    if (m_active)
        ::setrlimit(RLIMIT_FSIZE, &m_before);
}
