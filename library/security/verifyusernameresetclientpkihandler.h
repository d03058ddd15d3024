// The verify step of the user-name reset: protects the e-mail address with the
// server's public key and recovers the reset code that the server sends back.
#pragma once

#include <string>

#include "security/verifyresetclientpkihandler.h"
#include "verifyusernameresetreply3.pb.h"
#include "verifyusernameresetrequest3.pb.h"

class VerifyUserNameResetClientPkiHandler
    : public VerifyResetClientPkiHandler<vuka::data::VerifyUserNameResetRequest>
{
public:
    // The decrypted code is wiped, not just freed.
    ~VerifyUserNameResetClientPkiHandler() override;
    int decryptReply(const vuka::data::VerifyUserNameResetReply &reply);
    std::string getDecryptedUserNameResetAuthcode() const;

private:
    Buffer m_decryptedUserNameResetAuthcode;
    std::size_t m_decryptedUserNameResetAuthcodeLen = 0;
};
