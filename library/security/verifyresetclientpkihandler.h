// The half of the verify step that the password and user-name resets share:
// the e-mail address, protected with the server's public key into the
// request. Each reset's own handler recovers the code the reply brings back.
#pragma once

#include <cstdint>
#include <string>

#include "consistency.h"
#include "security/clientpkihandler.h"

template <class Request>
class VerifyResetClientPkiHandler : public ClientPkiHandler
{
public:
    void setUserEmailAddress(const std::string &address)
    {
        BRINDLEX_CHECK(!address.empty());
        m_userEmailAddress = address;
    }

    // Fills the request's address pair, or nothing when encryption fails.
    int encryptRequest(Request &request)
    {
        const int status = encryptUserEmailAddress();
        if (status != AUTH_CODE_SUCCESS)
            return status;
        request.set_encrypted_user_email_address(
            toText(m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen));
        request.set_encrypted_user_email_address_len(
            static_cast<std::int32_t>(m_encryptedUserEmailAddressLen));
        return AUTH_CODE_SUCCESS;
    }
    int encryptUserEmailAddress()
    {
        return encryptValue(m_userEmailAddress, m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen);
    }

private:
    std::string m_userEmailAddress;
    Buffer m_encryptedUserEmailAddress;
    std::size_t m_encryptedUserEmailAddressLen = 0;
};
