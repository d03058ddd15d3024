// Adds the stand-in that the revision look-up talks to: started on loopback
// with its store and demo data, the direct road pointed at it under a
// session key the two share. A test may put a handler of its own in place of the
// store's document history, for replies the store never gives.
#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "selectdocumentrequest3.pb.h"
#include "support/client/serverfailures.h"
#include "support/standin.h"
#include "wizardpagetestfixture.h"

class StandInWizardPageTest : public WizardPageTest
{
protected:
    StandInWizardPageTest();

    void SetUp() override;
    void TearDown() override;

    // Answers every document selection with one row per start, in order, in
    // place of the store; an empty start leaves the row's system period
    // without its start.
    void serveRevisions(const std::vector<std::string> &sysStarts);
    // The history look-ups that reached the stand-in, each checked to carry
    // the purpose tag of the revision list.
    std::vector<vuka::data::SelectDocumentRequest> revisionRequests() const;
    // What the user does before the next try after `failure`: after a
    // session the server forgot, logs on again as the user who asks.
    void recoverFrom(const ServerFailure &failure);

    // The wizards run for the user they were opened by: the stand-in takes
    // the requests, sent under no session it opened, as that user's (Jane unless a
    // test says otherwise), and grants what that user may do.
    void askAs(std::int32_t userId);
    // The owners, who alone grant keys on them.
    std::int32_t documentOwner(std::int32_t documentId) const;
    std::int32_t folderOwner(std::int32_t folderId) const;

    StandIn m_standIn;
    StandInServer &m_server;
    StandInStore &m_store;
    std::atomic<std::int32_t> m_sessionUserId;
};
