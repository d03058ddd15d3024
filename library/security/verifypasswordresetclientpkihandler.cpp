#include "security/verifypasswordresetclientpkihandler.h"

#include "consistency.h"

void VerifyPasswordResetClientPkiHandler::setUserEmailAddress(const std::string &address)
{
    BRINDLEX_CHECK(!address.empty());
    m_userEmailAddress = address;
}

int VerifyPasswordResetClientPkiHandler::encryptRequest(vuka::data::VerifyPasswordResetRequest &request)
{
    const int status = encryptUserEmailAddress();
    if (status != AUTH_CODE_SUCCESS)
        return status;
    request.set_encrypted_user_email_address(
        toText(m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen));
    request.set_encrypted_user_email_address_len(static_cast<std::int32_t>(m_encryptedUserEmailAddressLen));
    return AUTH_CODE_SUCCESS;
}

int VerifyPasswordResetClientPkiHandler::encryptUserEmailAddress()
{
    return encryptValue(m_userEmailAddress, m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen);
}

// An absent code reads as empty with length 0, which fails like any other
// value that does not decrypt.
int VerifyPasswordResetClientPkiHandler::decryptReply(const vuka::data::VerifyPasswordResetReply &reply)
{
    return decryptValue(reply.encrypted_password_reset_authcode(),
                        reply.encrypted_password_reset_authcode_len(), m_decryptedPasswordResetAuthcode,
                        m_decryptedPasswordResetAuthcodeLen);
}

std::string VerifyPasswordResetClientPkiHandler::getDecryptedPasswordResetAuthcode() const
{
    if (!BRINDLEX_CHECK(m_decryptedPasswordResetAuthcodeLen && m_decryptedPasswordResetAuthcode))
        return std::string();
    return toText(m_decryptedPasswordResetAuthcode, m_decryptedPasswordResetAuthcodeLen);
}
