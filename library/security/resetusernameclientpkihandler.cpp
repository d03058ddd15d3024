#include "security/resetusernameclientpkihandler.h"

void ResetUserNameClientPkiHandler::setUserEmailAddress(const std::string &address)
{
    m_userEmailAddress = address;
}

void ResetUserNameClientPkiHandler::setUserNameResetAuthcode(const std::string &authcode)
{
    m_userNameResetAuthcode = authcode;
}

void ResetUserNameClientPkiHandler::setUserName(const std::string &value)
{
    m_userName = value;
}

int ResetUserNameClientPkiHandler::encryptRequest(vuka::data::ResetUserNameRequest &request)
{
    int status = encryptUserEmailAddress();
    if (status == AUTH_CODE_SUCCESS)
        status = encryptUserNameResetAuthcode();
    if (status == AUTH_CODE_SUCCESS)
        status = encryptUserName();
    if (status != AUTH_CODE_SUCCESS)
        return status;
    request.set_encrypted_user_email_address(
        toText(m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen));
    request.set_encrypted_user_email_address_len(static_cast<std::int32_t>(m_encryptedUserEmailAddressLen));
    request.set_encrypted_user_name_reset_authcode(
        toText(m_encryptedUserNameResetAuthcode, m_encryptedUserNameResetAuthcodeLen));
    request.set_encrypted_user_name_reset_authcode_len(
        static_cast<std::int32_t>(m_encryptedUserNameResetAuthcodeLen));
    request.set_encrypted_user_name(toText(m_encryptedUserName, m_encryptedUserNameLen));
    request.set_encrypted_user_name_len(static_cast<std::int32_t>(m_encryptedUserNameLen));
    return AUTH_CODE_SUCCESS;
}

int ResetUserNameClientPkiHandler::encryptUserEmailAddress()
{
    return encryptValue(m_userEmailAddress, m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen);
}

int ResetUserNameClientPkiHandler::encryptUserNameResetAuthcode()
{
    return encryptValue(m_userNameResetAuthcode, m_encryptedUserNameResetAuthcode,
                        m_encryptedUserNameResetAuthcodeLen);
}

int ResetUserNameClientPkiHandler::encryptUserName()
{
    return encryptValue(m_userName, m_encryptedUserName, m_encryptedUserNameLen);
}
