// The reset step of the user-name reset: protects the e-mail address, the reset
// code and the new value with the server's public key.
#pragma once

#include <string>

#include "resetusernamerequest3.pb.h"
#include "security/clientpkihandler.h"

class ResetUserNameClientPkiHandler : public ClientPkiHandler
{
public:
    void setUserEmailAddress(const std::string &address);
    void setUserNameResetAuthcode(const std::string &authcode);
    void setUserName(const std::string &value);

    // Fills the request's three pairs, or nothing when a step fails.
    int encryptRequest(vuka::data::ResetUserNameRequest &request);
    int encryptUserEmailAddress();
    int encryptUserNameResetAuthcode();
    int encryptUserName();

private:
    std::string m_userEmailAddress;
    std::string m_userNameResetAuthcode;
    std::string m_userName;
    Buffer m_encryptedUserEmailAddress;
    std::size_t m_encryptedUserEmailAddressLen = 0;
    Buffer m_encryptedUserNameResetAuthcode;
    std::size_t m_encryptedUserNameResetAuthcodeLen = 0;
    Buffer m_encryptedUserName;
    std::size_t m_encryptedUserNameLen = 0;
};
