#include "security/resetpasswordclientpkihandler.h"

void ResetPasswordClientPkiHandler::setUserEmailAddress(const std::string &address)
{
    m_userEmailAddress = address;
}

void ResetPasswordClientPkiHandler::setPasswordResetAuthcode(const std::string &authcode)
{
    m_passwordResetAuthcode = authcode;
}

void ResetPasswordClientPkiHandler::setUserPassword(const std::string &value)
{
    m_userPassword = value;
}

int ResetPasswordClientPkiHandler::encryptRequest(vuka::data::ResetPasswordRequest &request)
{
    int status = encryptUserEmailAddress();
    if (status == AUTH_CODE_SUCCESS)
        status = encryptPasswordResetAuthcode();
    if (status == AUTH_CODE_SUCCESS)
        status = encryptUserPassword();
    if (status != AUTH_CODE_SUCCESS)
        return status;
    request.set_encrypted_user_email_address(
        toText(m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen));
    request.set_encrypted_user_email_address_len(static_cast<std::int32_t>(m_encryptedUserEmailAddressLen));
    request.set_encrypted_password_reset_authcode(
        toText(m_encryptedPasswordResetAuthcode, m_encryptedPasswordResetAuthcodeLen));
    request.set_encrypted_password_reset_authcode_len(
        static_cast<std::int32_t>(m_encryptedPasswordResetAuthcodeLen));
    request.set_encrypted_user_password(toText(m_encryptedUserPassword, m_encryptedUserPasswordLen));
    request.set_encrypted_user_password_len(static_cast<std::int32_t>(m_encryptedUserPasswordLen));
    return AUTH_CODE_SUCCESS;
}

int ResetPasswordClientPkiHandler::encryptUserEmailAddress()
{
    return encryptValue(m_userEmailAddress, m_encryptedUserEmailAddress, m_encryptedUserEmailAddressLen);
}

int ResetPasswordClientPkiHandler::encryptPasswordResetAuthcode()
{
    return encryptValue(m_passwordResetAuthcode, m_encryptedPasswordResetAuthcode,
                        m_encryptedPasswordResetAuthcodeLen);
}

int ResetPasswordClientPkiHandler::encryptUserPassword()
{
    return encryptValue(m_userPassword, m_encryptedUserPassword, m_encryptedUserPasswordLen);
}
