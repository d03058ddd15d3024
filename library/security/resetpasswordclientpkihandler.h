// The reset step of the password reset: protects the e-mail address, the reset
// code and the new value with the server's public key.
#pragma once

#include <string>

#include "resetpasswordrequest3.pb.h"
#include "security/clientpkihandler.h"

class ResetPasswordClientPkiHandler : public ClientPkiHandler
{
public:
    void setUserEmailAddress(const std::string &address);
    void setPasswordResetAuthcode(const std::string &authcode);
    void setUserPassword(const std::string &value);

    // Fills the request's three pairs, or nothing when a step fails.
    int encryptRequest(vuka::data::ResetPasswordRequest &request);
    int encryptUserEmailAddress();
    int encryptPasswordResetAuthcode();
    int encryptUserPassword();

private:
    std::string m_userEmailAddress;
    std::string m_passwordResetAuthcode;
    std::string m_userPassword;
    Buffer m_encryptedUserEmailAddress;
    std::size_t m_encryptedUserEmailAddressLen = 0;
    Buffer m_encryptedPasswordResetAuthcode;
    std::size_t m_encryptedPasswordResetAuthcodeLen = 0;
    Buffer m_encryptedUserPassword;
    std::size_t m_encryptedUserPasswordLen = 0;
};
