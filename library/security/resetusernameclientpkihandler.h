// The reset step of the user-name reset: protects the e-mail address, the reset
// code and the new value with the server's public key.
#pragma once

#include <string>

#include "resetusernamerequest3.pb.h"
#include "security/resetclientpkihandler.h"

class ResetUserNameClientPkiHandler : public ResetClientPkiHandler<vuka::data::ResetUserNameRequest>
{
public:
    void setUserNameResetAuthcode(const std::string &authcode) { setResetAuthcode(authcode); }
    // The new user-name hash.
    void setUserName(const std::string &value) { setNewValue(value); }

    // Fills the request's three pairs, or nothing when a step fails.
    int encryptRequest(vuka::data::ResetUserNameRequest &request);
    int encryptUserNameResetAuthcode() { return encryptResetAuthcode(); }
    int encryptUserName() { return encryptNewValue(); }
};
