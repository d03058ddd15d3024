// The verify step of the user-name reset: protects the e-mail address with the
// server's public key and recovers the reset code that the server sends back.
#pragma once

#include <string>

#include "security/clientpkihandler.h"
#include "verifyusernameresetreply3.pb.h"
#include "verifyusernameresetrequest3.pb.h"

class VerifyUserNameResetClientPkiHandler : public ClientPkiHandler
{
public:
    void setUserEmailAddress(const std::string &address);

    // Fills the request's address pair, or nothing when encryption fails.
    int encryptRequest(vuka::data::VerifyUserNameResetRequest &request);
    int encryptUserEmailAddress();

    int decryptReply(const vuka::data::VerifyUserNameResetReply &reply);
    std::string getDecryptedUserNameResetAuthcode() const;

private:
    std::string m_userEmailAddress;
    Buffer m_encryptedUserEmailAddress;
    std::size_t m_encryptedUserEmailAddressLen = 0;
    Buffer m_decryptedUserNameResetAuthcode;
    std::size_t m_decryptedUserNameResetAuthcodeLen = 0;
};
