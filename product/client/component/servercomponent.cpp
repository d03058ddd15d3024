#include "product/client/component/servercomponent.h"

#include <boost/date_time/posix_time/posix_time.hpp>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

#include "authenticateuserreply3.pb.h"
#include "consistency.h"
#include "core/lib/registry.h"
#include "database/lib/dbtimestamp.h"
#include "gui/session.h"
#include "network/guardexchange.h"
#include "network/messagedispatcher.h"
#include "network/operationtable.h"
#include "security/authenticateuserclientpkihandler.h"
#include "security/crypto.h"
#include "security/cryptographer.h"
#include "updatemessagerequest3.pb.h"
#include "user3.pb.h"

namespace {

// The session key arrives as "\x" and 32 hexadecimal digits.
constexpr std::size_t hexKeyLen = 34;
constexpr std::size_t AES_EKEY_BLOCK_SIZE = crypto::AesKeyLength;

// Pairs of hexadecimal digits, high digit first; stops at the first pair that
// is not hexadecimal, so a short result marks a bad text.
std::string unhex(const std::string &digits)
{
    const auto value = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    std::string bytes;
    for (std::size_t i = 0; i + 1 < digits.size(); i += 2) {
        const int high = value(digits[i]);
        const int low = value(digits[i + 1]);
        if (high < 0 || low < 0)
            break;
        bytes.push_back(static_cast<char>(high * 16 + low));
    }
    return bytes;
}

// A base-10 number within the 32-bit range, and nothing else.
bool parseSessionId(const std::string &text, int &sessionId)
{
    if (text.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (errno != 0 || end != text.c_str() + text.size() || value < INT_MIN || value > INT_MAX)
        return false;
    sessionId = static_cast<int>(value);
    return true;
}

// Installs the session the log-on reply carries: the key, the creation date,
// the session id and the user. False, with nothing left installed, when the
// reply does not allow it.
bool installSession(const std::string &replyBytes)
{
    vuka::data::AuthenticateUserReply reply;
    vuka::data::User user;
    if (!reply.ParseFromString(replyBytes))
        return false;
    if (!(reply.user_name_found() && reply.user_password_decoded() && reply.user_session_inserted()))
        return false;

    AuthenticateUserClientPkiHandler handler;
    if (handler.decryptReply(reply, user) != AUTH_CODE_SUCCESS)
        return false;

    const std::string hexKey = handler.getDecryptedServerEncryptionKey();
    if (!BRINDLEX_CHECK(hexKeyLen == hexKey.size()))
        return false;
    const std::string unhexRawKey = unhex(hexKey.substr(2));
    if (!BRINDLEX_CHECK(AES_EKEY_BLOCK_SIZE == unhexRawKey.size()))
        return false;
    int sessionId = 0;
    if (!BRINDLEX_CHECK(parseSessionId(handler.getDecryptedServerSessionId(), sessionId)))
        return false;

    unsigned char *ekey = Cryptographer::instance()->getEkey();
    if (!BRINDLEX_CHECK(ekey != nullptr))
        return false;
    std::memcpy(ekey, unhexRawKey.data(), AES_EKEY_BLOCK_SIZE);
    MessageDispatcher::setSessionCreationDate(handler.getDecryptedServerTimestamp());
    MessageDispatcher::setSessionId(sessionId);
    Registry::instance().setUser(user);
    return true;
}

} // namespace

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
// decryption failure, so that nobody takes it for a working session.
void ServerComponent::authenticateUserRequestHandler(const common::Opcode majorOpcode,
                                                     const common::Opcode minorOpcode,
                                                     const std::string &request)
{
    MessageDispatcher dispatcher(majorOpcode, minorOpcode, request);
    const bool dispatched =
        network::GuardExchange(majorOpcode, minorOpcode, [&dispatcher] { return dispatcher.dispatch(); });
    if (dispatched && dispatcher.noEr()) {
        vuka::data::AuthenticateUserReply reply;
        const bool flagsSet = reply.ParseFromString(dispatcher.getReply()) && reply.user_name_found() &&
                              reply.user_password_decoded() && reply.user_session_inserted();
        if (flagsSet && !network::GuardExchange(majorOpcode, minorOpcode, [&dispatcher] {
                return installSession(dispatcher.getReply());
            })) {
            session::end();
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
