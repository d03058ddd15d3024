#include "product/client/component/servercomponent.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include "authenticateuserreply3.pb.h"
#include "consistency.h"
#include "database/lib/dbtimestamp.h"
#include "network/guardexchange.h"
#include "network/messagedispatcher.h"
#include "network/operationtable.h"
#include "network/replyorigin.h"
#include "product/client/component/installsession.h"
#include "security/cryptographer.h"
#include "updatemessagerequest3.pb.h"

ServerComponent::ServerComponent(QObject *parent)
    : AbstractServerComponent(parent)
{
}

// The operation table says which requests go to the server, and by which
// handler; everything else on the bus is not the gateway's.
void ServerComponent::receiveRequest(const common::Opcode majorOpcode, const common::Opcode minorOpcode,
                                     const std::string &request)
{
    switch (common::gatewayRoute(majorOpcode)) {
    case common::GatewayRoute::LogOn:
        authenticateUserRequestHandler(majorOpcode, minorOpcode, request);
        break;
    case common::GatewayRoute::Stamp:
        updateMessageRequestHandler(majorOpcode, minorOpcode, request);
        break;
    case common::GatewayRoute::Default:
        AbstractServerComponent::receiveRequest(majorOpcode, minorOpcode, request);
        break;
    case common::GatewayRoute::Ignore:
        break;
    }
}

// Delivers exactly one reply. A log-on is a success on the bus only when the
// session is installed: a reply that the gateway could not install (it does
// not decrypt, or its key or session id is malformed) goes out as a
// decryption failure, so that nobody takes it for a working session. The
// log-on travels outside any session, to the server the console points at:
// a session still held, and the windows waiting for a log-on, change only
// when a new one is installed.
void ServerComponent::authenticateUserRequestHandler(const common::Opcode majorOpcode,
                                                     const common::Opcode minorOpcode,
                                                     const std::string &request)
{
    MessageDispatcher dispatcher(
        majorOpcode, minorOpcode, request,
        SessionlessServer{MessageDispatcher::getServerName(), MessageDispatcher::getServerPort()});
    const bool dispatched =
        network::GuardExchange(majorOpcode, minorOpcode, [&dispatcher] { return dispatcher.dispatch(); });
    // The log-on's words name the server this exchange tried.
    const network::ReplyOrigin origin(dispatcher.connectAttempt());
    if (dispatched && dispatcher.noEr()) {
        vuka::data::AuthenticateUserReply reply;
        const bool flagsSet = reply.ParseFromString(dispatcher.getReply()) && reply.user_name_found() &&
                              reply.user_password_decoded() && reply.user_session_inserted();
        if (flagsSet && !network::GuardExchange(majorOpcode, minorOpcode, [&dispatcher] {
                return logon::InstallSession(dispatcher.getReply());
            })) {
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
    if (dispatcher.answeredWithFailure())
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
