// Adds the stand-in server that the revision look-up talks to: started on
// loopback for each test, the direct road pointed at it under the all-zero
// session key, and the document history it serves for (41, -52).
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "document3.pb.h"
#include "selectdocumentrequest3.pb.h"
#include "standin/standinrevisions.h"
#include "support/standinserver.h"
#include "wizardpagetestfixture.h"

class StandInWizardPageTest : public WizardPageTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The revisions the stand-in lists for every history look-up, in order;
    // an empty start leaves the row's system period without its start.
    void serveRevisions(const std::vector<std::string> &sysStarts);
    // The history look-ups that reached the stand-in, each checked to carry
    // the purpose tag of the revision list.
    std::vector<vuka::data::SelectDocumentRequest> revisionRequests() const;

    StandInServer m_server;
    std::unique_ptr<StandInRevisions> m_revisions;
};
