/*
 * Routes the sealed reset code and new user name into their own request fields, through writers
 * that encryptInto() calls once all three encryptions have succeeded.
 */
#include "security/resetusernameclientpkihandler.h"

int ResetUserNameClientPkiHandler::encryptRequest(vuka::data::ResetUserNameRequest &request)
{
    using Request = vuka::data::ResetUserNameRequest;
    // The code's writer goes first; the compiler would not notice a swap.
    return encryptInto(
        request,
        [](Request &r, const std::string &cipher, std::int32_t length) {
            r.set_encrypted_user_name_reset_authcode(cipher);
            r.set_encrypted_user_name_reset_authcode_len(length);
        },
        [](Request &r, const std::string &cipher, std::int32_t length) {
            r.set_encrypted_user_name(cipher);
            r.set_encrypted_user_name_len(length);
        });
}
