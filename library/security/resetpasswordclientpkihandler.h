// The reset step of the password reset: protects the e-mail address, the reset
// code and the new value with the server's public key.
#pragma once

#include <string>

#include "resetpasswordrequest3.pb.h"
#include "security/resetclientpkihandler.h"

class ResetPasswordClientPkiHandler : public ResetClientPkiHandler<vuka::data::ResetPasswordRequest>
{
public:
    void setPasswordResetAuthcode(const std::string &authcode) { setResetAuthcode(authcode); }
    // The new password record.
    void setUserPassword(const std::string &value) { setNewValue(value); }

    // Fills the request's three pairs, or nothing when a step fails.
    int encryptRequest(vuka::data::ResetPasswordRequest &request);
    int encryptPasswordResetAuthcode() { return encryptResetAuthcode(); }
    int encryptUserPassword() { return encryptNewValue(); }
};
