// What the reset step of the password and user-name resets shares: the three
// values (e-mail address, reset code, new value), each protected with the
// server's public key in that order into the request. Each reset's own
// handler names the code, the new value and their request fields.
#pragma once

#include <cstdint>
#include <string>

#include "security/clientpkihandler.h"
#include "security/crypto.h"

template <class Request>
class ResetClientPkiHandler : public ClientPkiHandler
{
public:
    // The code and the new value (a password record or user-name hash) are
    // wiped, not just freed.
    ~ResetClientPkiHandler() override
    {
        WipeText(m_resetAuthcode.text);
        WipeText(m_newValue.text);
    }

    void setUserEmailAddress(const std::string &address) { m_userEmailAddress.text = address; }
    int encryptUserEmailAddress() { return seal(m_userEmailAddress); }

protected:
    void setResetAuthcode(const std::string &authcode) { m_resetAuthcode.text = authcode; }
    void setNewValue(const std::string &value) { m_newValue.text = value; }
    int encryptResetAuthcode() { return seal(m_resetAuthcode); }
    int encryptNewValue() { return seal(m_newValue); }

    // Fills the request's three pairs, or nothing when a step fails. Each
    // writer takes the request, a ciphertext and its length.
    template <class WriteCode, class WriteValue>
    int encryptInto(Request &request, WriteCode writeCode, WriteValue writeValue)
    {
        int status = encryptUserEmailAddress();
        if (status == AUTH_CODE_SUCCESS)
            status = encryptResetAuthcode();
        if (status == AUTH_CODE_SUCCESS)
            status = encryptNewValue();
        if (status != AUTH_CODE_SUCCESS)
            return status;
        request.set_encrypted_user_email_address(text(m_userEmailAddress));
        request.set_encrypted_user_email_address_len(length(m_userEmailAddress));
        writeCode(request, text(m_resetAuthcode), length(m_resetAuthcode));
        writeValue(request, text(m_newValue), length(m_newValue));
        return AUTH_CODE_SUCCESS;
    }

private:
    // A value to send and its ciphertext.
    struct Sealed
    {
        std::string text;
        Buffer cipher;
        std::size_t cipherLength = 0;
    };

    int seal(Sealed &value) { return encryptValue(value.text, value.cipher, value.cipherLength); }
    static std::string text(const Sealed &value) { return toText(value.cipher, value.cipherLength); }
    static std::int32_t length(const Sealed &value) { return static_cast<std::int32_t>(value.cipherLength); }

    Sealed m_userEmailAddress;
    Sealed m_resetAuthcode;
    Sealed m_newValue;
};
