#include "product/client/component/servercomponent.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "authenticateuserreply3.pb.h"
#include "consistency.h"
#include "database/lib/dbtimestamp.h"
#include "network/messagedispatcher.h"
#include "product/client/component/installsession.h"
#include "security/cryptographer.h"
#include "updatemessagerequest3.pb.h"

ServerComponent::ServerComponent(QObject *parent)
    : AbstractServerComponent(parent)
{
}

bool ServerComponent::serves(int major)
{
    return (major >= 4 && major <= 10) || (major >= 13 && major <= 18) || (major >= 20 && major <= 25) ||
           (major >= 28 && major <= 33) || (major >= 39 && major <= 41) || (major >= 43 && major <= 46) ||
           (major >= 49 && major <= 60) || major == 64 || (major >= 66 && major <= 68);
}

void ServerComponent::receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                     const std::string &request)
{
    if (majorOpcode == common::Opcode::AuthenticateUser)
        authenticateUserRequestHandler(majorOpcode, minorOpcode, request);
    else if (majorOpcode == common::Opcode::UpdateMessage)
        updateMessageRequestHandler(majorOpcode, minorOpcode, request);
    else if (serves(majorOpcode))
        AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, request);
}

// Delivers exactly one reply. A log-on is a success on the bus only when the
// session is installed: a reply that the gateway could not install (it does
// not decrypt, or its key or session id is malformed) goes out as a
// decryption failure, so that nobody takes it for a working session.
void ServerComponent::authenticateUserRequestHandler(const common::Opcode majorOpcode,
                                                     const common::Opcode minorOpcode,
                                                     const std::string &request)
{
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
    const bool dispatched = dispatcher.dispatch();
    if (dispatched && dispatcher.noEr()) {
        vuka::data::AuthenticateUserReply reply;
        const bool flagsSet = reply.ParseFromString(dispatcher.getReply()) && reply.user_name_found() &&
                              reply.user_password_decoded() && reply.user_session_inserted();
        if (flagsSet && !logon::InstallSession(dispatcher.getReply())) {
            Cryptographer::instance()->clear();
            MessageDispatcher::setSessionId(DbId::m_NullId);
            MessageDispatcher::setSessionCreationDate(std::string());
            emit deliverReply(majorOpcode, minorOpcode, request,
                              common::Ercode::ServiceDecryptionAuthentication, 1, dispatcher.getReply());
            return;
        }
        emit deliverReply(majorOpcode, minorOpcode, request, common::Ercode::NoEr, common::Ercode::NoEr,
                          dispatcher.getReply());
        return;
    }
    if (dispatched) {
        emit deliverReply(majorOpcode, minorOpcode, request, dispatcher.getMajorErcode(),
                          dispatcher.getMinorErcode(), dispatcher.getReply());
        return;
    }
    const bool headerArrived = !(dispatcher.getMajorErcode() == 1 && dispatcher.getMinorErcode() == 1);
    if (headerArrived && !dispatcher.noEr())
        emit deliverReply(majorOpcode, minorOpcode, request, dispatcher.getMajorErcode(),
                          dispatcher.getMinorErcode(), std::string());
    else
        emit deliverReply(majorOpcode, minorOpcode, request, common::Ercode::ServiceNoReply, 1,
                          std::string());
}

// The server orders a message's revisions by this stamp, so it is the time of
// sending, whatever the window put there.
void ServerComponent::updateMessageRequestHandler(const common::Opcode majorOpcode,
                                                  const common::Opcode minorOpcode,
                                                  const std::string &request)
{
    vuka::data::UpdateMessageRequest updateMessageRequest;
    if (!updateMessageRequest.ParseFromString(request))
        return;
    const DbTimestamp now(boost::posix_time::microsec_clock::universal_time());
    updateMessageRequest.mutable_message()->set_message_modification_date(now.toDbString());
    std::string stamped;
    if (!updateMessageRequest.SerializeToString(&stamped))
        return;
    AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, stamped);
}
