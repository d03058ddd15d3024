#include "security/verifyusernameresetclientpkihandler.h"

#include "consistency.h"

void VerifyUserNameResetClientPkiHandler::setUserEmailAddress(const std::string &address)
{
    BRINDLEX_CHECK(!address.empty());
    m_userEmailAddress = address;
}

int VerifyUserNameResetClientPkiHandler::encryptRequest(vuka::data::VerifyUserNameResetRequest &request)
{
    const int status = encryptUserEmailAddress();
    if (status != AUTH_CODE_SUCCESS)
        return status;
    request.set_encrypted_user_email_address(
        toText(m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen));
    request.set_encrypted_user_email_address_len(static_cast<std::int32_t>(m_encryptedUserEmailAddressLen));
    return AUTH_CODE_SUCCESS;
}

int VerifyUserNameResetClientPkiHandler::encryptUserEmailAddress()
{
    return encryptValue(m_userEmailAddress, m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen);
}

// An absent code reads as empty with length 0, which fails like any other
// value that does not decrypt.
int VerifyUserNameResetClientPkiHandler::decryptReply(const vuka::data::VerifyUserNameResetReply &reply)
{
    return decryptValue(reply.encrypted_user_name_reset_authcode(),
                        reply.encrypted_user_name_reset_authcode_len(), m_decryptedUserNameResetAuthcode,
                        m_decryptedUserNameResetAuthcodeLen);
}

std::string VerifyUserNameResetClientPkiHandler::getDecryptedUserNameResetAuthcode() const
{
    if (!BRINDLEX_CHECK(m_decryptedUserNameResetAuthcodeLen && m_decryptedUserNameResetAuthcode))
        return std::string();
    return toText(m_decryptedUserNameResetAuthcode, m_decryptedUserNameResetAuthcodeLen);
}
