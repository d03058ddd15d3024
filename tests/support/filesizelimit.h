// A disk that fills up, for one test: while it lives, no file of the process
// grows past the limit, and a write past it fails with "File too large"
// (EFBIG) instead of ending the process. Where a write would cut a file the
// limit stands for a full disk, without a file system of the test's own.
#pragma once

#include <sys/resource.h>

#include <csignal>

class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes);
    ~FileSizeLimit();

    FileSizeLimit(const FileSizeLimit &) = delete;
    FileSizeLimit &operator=(const FileSizeLimit &) = delete;

    // Whether the limit was set.
    bool active() const { return m_active; }

private:
    struct rlimit m_before = {};
    struct sigaction m_signalBefore = {};
    bool m_active = false;
};
