// The verify step of the password reset: protects the e-mail address with the
// server's public key and recovers the reset code that the server sends back.
#pragma once

#include <string>

#include "security/verifyresetclientpkihandler.h"
#include "verifypasswordresetreply3.pb.h"
#include "verifypasswordresetrequest3.pb.h"

class VerifyPasswordResetClientPkiHandler
    : public VerifyResetClientPkiHandler<vuka::data::VerifyPasswordResetRequest>
{
public:
    // The decrypted code is wiped, not just freed.
    ~VerifyPasswordResetClientPkiHandler() override;
    int decryptReply(const vuka::data::VerifyPasswordResetReply &reply);
    std::string getDecryptedPasswordResetAuthcode() const;

private:
    Buffer m_decryptedPasswordResetAuthcode;
    std::size_t m_decryptedPasswordResetAuthcodeLen = 0;
};
