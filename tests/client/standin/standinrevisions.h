// The document history the stand-in lists for the revision look-up (41 with
// the purpose tag -52): one document row per revision, its system period
// starting where the test or the demo says. Other document selections go to
// the handler given, or are echoed. Shared by the wizard tests and the
// screenshot program.
#pragma once

#include <mutex>
#include <string>
#include <vector>

#include "support/standinserver.h"

class StandInRevisions
{
public:
    // Registers the document selection with `server`, which must outlive this.
    explicit StandInRevisions(StandInServer &server, StandInServer::Handler otherSelections = {});

    // The starts of the revisions listed, in reply order; an empty start
    // leaves that row's system period without one.
    void setRevisions(const std::vector<std::string> &sysStarts);

private:
    StandInServer::Reply history(const std::string &body) const;

    mutable std::mutex m_mutex;
    std::vector<std::string> m_sysStarts;
};
