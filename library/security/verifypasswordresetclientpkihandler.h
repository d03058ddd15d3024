// The verify step of the password reset: protects the e-mail address with the
// server's public key and recovers the reset code that the server sends back.
#pragma once

#include <string>

#include "security/clientpkihandler.h"
#include "verifypasswordresetreply3.pb.h"
#include "verifypasswordresetrequest3.pb.h"

class VerifyPasswordResetClientPkiHandler : public ClientPkiHandler
{
public:
    void setUserEmailAddress(const std::string &address);

    // Fills the request's address pair, or nothing when encryption fails.
    int encryptRequest(vuka::data::VerifyPasswordResetRequest &request);
    int encryptUserEmailAddress();

    int decryptReply(const vuka::data::VerifyPasswordResetReply &reply);
    std::string getDecryptedPasswordResetAuthcode() const;

private:
    std::string m_userEmailAddress;
    Buffer m_encryptedUserEmailAddress;
    std::size_t m_encryptedUserEmailAddressLen = 0;
    Buffer m_decryptedPasswordResetAuthcode;
    std::size_t m_decryptedPasswordResetAuthcodeLen = 0;
};
