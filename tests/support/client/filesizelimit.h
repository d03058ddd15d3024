// A disk that fills up, for one test: while it lives, no file of the process
// grows past the limit, and a write past it fails with "File too large"
// (EFBIG). Where a write would cut a file the limit stands for a full disk,
// without a file system of the test's own. The process meets the limit as
// the client does, set up by the client's own start-up: what ends the client
// ends the test too.
#pragma once

#include <sys/resource.h>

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
    bool m_active = false;
};
