#include "security/verifypasswordresetclientpkihandler.h"

#include "consistency.h"

// An absent code reads as empty with length 0, which fails like any other
// value that does not decrypt.
VerifyPasswordResetClientPkiHandler::~VerifyPasswordResetClientPkiHandler()
{
    wipe(m_decryptedPasswordResetAuthcode, m_decryptedPasswordResetAuthcodeLen);
}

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
