// Also covers VerifyUserNameResetClientPkiHandler, its twin for user names.
#include "security/verifypasswordresetclientpkihandler.h"
#include "security/verifyusernameresetclientpkihandler.h"

#include <string>

#include <gtest/gtest.h>

#include "pkitestsupport.h"

namespace {
// Lets one test body drive both handlers: it names the handler, request and reply types, and hides
// the field names that differ between the two replies behind setCode() and code(). A further kind
// needs the same five members.
struct VerifyPasswordReset
{
    using Handler = VerifyPasswordResetClientPkiHandler;
    using Request = vuka::data::VerifyPasswordResetRequest;
    using Reply = vuka::data::VerifyPasswordResetReply;
    // The length is passed apart from the cipher, so a test can state one that disagrees with the
    // bytes.
    static void setCode(Reply &reply, const std::string &cipher, std::int32_t length)
    {
        reply.set_encrypted_password_reset_authcode(cipher);
        reply.set_encrypted_password_reset_authcode_len(length);
    }
    static std::string code(const Handler &handler) { return handler.getDecryptedPasswordResetAuthcode(); }
};

struct VerifyUserNameReset
{
    using Handler = VerifyUserNameResetClientPkiHandler;
    using Request = vuka::data::VerifyUserNameResetRequest;
    using Reply = vuka::data::VerifyUserNameResetReply;
    static void setCode(Reply &reply, const std::string &cipher, std::int32_t length)
    {
        reply.set_encrypted_user_name_reset_authcode(cipher);
        reply.set_encrypted_user_name_reset_authcode_len(length);
    }
    static std::string code(const Handler &handler) { return handler.getDecryptedUserNameResetAuthcode(); }
};

template <typename Kind>
class VerifyResetClientPkiHandlerTest : public PkiHandlerTestBase
{
protected:
    void SetUp() override { sources.useGeneratedKeys(); }
};

using VerifyResetKinds = ::testing::Types<VerifyPasswordReset, VerifyUserNameReset>;
// Each test below runs twice, as /0 for the password kind and as /1 for the user name kind.
TYPED_TEST_SUITE(VerifyResetClientPkiHandlerTest, VerifyResetKinds);
} // namespace

TYPED_TEST(VerifyResetClientPkiHandlerTest, AddressReachesTheServer)
{
    // "@example.com" is 12 bytes, so the long addresses come to 233 + 12 = 245 and 234 + 12 = 246,
    // one byte over the limit.
    const struct
    {
        std::string address;
        int status;
    } cases[] = {
        {"jane@example.com", AUTH_CODE_SUCCESS},
        {std::string(233, 'a') + "@example.com", AUTH_CODE_SUCCESS}, // 245 bytes, the most one block takes
        {std::string(234, 'a') + "@example.com", AUTH_CODE_ENCRYPT_FAILED},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.address.size());
        typename TypeParam::Handler handler;
        handler.setUserEmailAddress(c.address);
        typename TypeParam::Request request;
        ASSERT_EQ(handler.encryptRequest(request), c.status);
        if (c.status != AUTH_CODE_SUCCESS) {
            // Zero serialized bytes show that a refused address leaves no cipher and no length
            // behind in the request.
            EXPECT_EQ(request.ByteSizeLong(), 0u) << "nothing is sent";
            continue;
        }
        EXPECT_EQ(request.encrypted_user_email_address_len(), 256);
        EXPECT_EQ(PkiTestSupport::decryptAsServer(request.encrypted_user_email_address()), c.address);
    }
}

TYPED_TEST(VerifyResetClientPkiHandlerTest, CodeFromTheServer)
{
    // The same good cipher serves every case, so a failure can come only from the stated length or
    // from the missing field.
    const std::string cipher = PkiTestSupport::encryptForClient("k7m2pq");
    const struct
    {
        const char *name;
        bool set;
        std::int32_t length;
        int status;
        std::string code;
    } cases[] = {
        {"whole field", true, 256, AUTH_CODE_SUCCESS, "k7m2pq"},
        {"absent", false, 0, AUTH_CODE_DECRYPT_FAILED, ""},
        {"length 0", true, 0, AUTH_CODE_DECRYPT_FAILED, ""},
        {"negative length", true, -1, AUTH_CODE_DECRYPT_FAILED, ""},
        {"length past the field", true, 512, AUTH_CODE_DECRYPT_FAILED, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        typename TypeParam::Reply reply;
        // The absent case leaves the reply untouched; "length 0" differs from it in that the
        // cipher bytes are there.
        if (c.set)
            TypeParam::setCode(reply, cipher, c.length);
        // A new handler for each case, so the code decrypted for "whole field" cannot linger and
        // hide a failure.
        typename TypeParam::Handler handler;
        EXPECT_EQ(handler.decryptReply(reply), c.status);
        EXPECT_EQ(TypeParam::code(handler), c.code);
    }
}
