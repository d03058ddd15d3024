/*
 * Routes the sealed reset code and new password into their own request fields, through writers
 * that encryptInto() calls once all three encryptions have succeeded.
 */
#include "security/resetpasswordclientpkihandler.h"

int ResetPasswordClientPkiHandler::encryptRequest(vuka::data::ResetPasswordRequest &request)
{
    using Request = vuka::data::ResetPasswordRequest;
    // Both writers have the same signature, so swapping them would still compile.
    return encryptInto(
        request,
        [](Request &r, const std::string &cipher, std::int32_t length) {
            r.set_encrypted_password_reset_authcode(cipher);
            r.set_encrypted_password_reset_authcode_len(length);
        },
        [](Request &r, const std::string &cipher, std::int32_t length) {
            r.set_encrypted_user_password(cipher);
            r.set_encrypted_user_password_len(length);
        });
}
