#include "security/verifyusernameresetclientpkihandler.h"

#include "consistency.h"

// An absent code reads as empty with length 0, which fails like any other
// value that does not decrypt.
VerifyUserNameResetClientPkiHandler::~VerifyUserNameResetClientPkiHandler()
{
    wipe(m_decryptedUserNameResetAuthcode, m_decryptedUserNameResetAuthcodeLen);
}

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
