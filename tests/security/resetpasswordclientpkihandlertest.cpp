// Also covers ResetUserNameClientPkiHandler, its twin for user names.
#include "security/resetpasswordclientpkihandler.h"
#include "security/resetusernameclientpkihandler.h"

#include <string>

#include <gtest/gtest.h>

#include "pkitestsupport.h"
#include "security/crypto.h"

namespace {
// Gives the password handler and its messages the neutral names that the typed tests call, so each
// test is written once. A further kind needs the same set of static members and an entry in Kinds.
struct PasswordReset
{
    using Handler = ResetPasswordClientPkiHandler;
    using Request = vuka::data::ResetPasswordRequest;
    static void set(Handler &h, const std::string &address, const std::string &code, const std::string &value)
    {
        h.setUserEmailAddress(address);
        h.setPasswordResetAuthcode(code);
        h.setUserPassword(value);
    }
    static std::string newValue() { return EncodePassword(HashPassword("new secret")); }
    // Returns a reference into the request, which must outlive its use.
    static const std::string &code(const Request &r) { return r.encrypted_password_reset_authcode(); }
    static std::int32_t codeLength(const Request &r) { return r.encrypted_password_reset_authcode_len(); }
    static const std::string &value(const Request &r) { return r.encrypted_user_password(); }
    static std::int32_t valueLength(const Request &r) { return r.encrypted_user_password_len(); }
};

// Mirrors PasswordReset member by member; the tests compile only while both offer the same names
// and compatible types.
struct UserNameReset
{
    using Handler = ResetUserNameClientPkiHandler;
    using Request = vuka::data::ResetUserNameRequest;
    static void set(Handler &h, const std::string &address, const std::string &code, const std::string &value)
    {
        h.setUserEmailAddress(address);
        h.setUserNameResetAuthcode(code);
        h.setUserName(value);
    }
    // Here the new value is the hash of the name, whereas a password is hashed and then also
    // encoded.
    static std::string newValue() { return HashUserName("new name"); }
    static const std::string &code(const Request &r) { return r.encrypted_user_name_reset_authcode(); }
    static std::int32_t codeLength(const Request &r) { return r.encrypted_user_name_reset_authcode_len(); }
    static const std::string &value(const Request &r) { return r.encrypted_user_name(); }
    static std::int32_t valueLength(const Request &r) { return r.encrypted_user_name_len(); }
};

// Kind is not used in the fixture itself; googletest needs the parameter to create one suite per
// type and passes it to the tests as TypeParam.
template <typename Kind>
class ResetClientPkiHandlerTest : public PkiHandlerTestBase
{
protected:
    void SetUp() override { sources.useGeneratedKeys(); }
};

using Kinds = ::testing::Types<PasswordReset, UserNameReset>;
TYPED_TEST_SUITE(ResetClientPkiHandlerTest, Kinds);
} // namespace

TYPED_TEST(ResetClientPkiHandlerTest, ThreeValuesReachTheServer)
{
    // Kept in a variable, so the text set on the handler is the same one compared after
    // decryption.
    const std::string value = TypeParam::newValue();
    typename TypeParam::Handler handler;
    TypeParam::set(handler, "jane@example.com", "k7m2pq", value);
    typename TypeParam::Request request;
    ASSERT_EQ(handler.encryptRequest(request), AUTH_CODE_SUCCESS);

    // Each length field must announce one full RSA block, whether the value has 6 characters like
    // the code or many more.
    EXPECT_EQ(request.encrypted_user_email_address_len(), 256);
    EXPECT_EQ(TypeParam::codeLength(request), 256);
    EXPECT_EQ(TypeParam::valueLength(request), 256);
    EXPECT_EQ(PkiTestSupport::decryptAsServer(request.encrypted_user_email_address()), "jane@example.com");
    EXPECT_EQ(PkiTestSupport::decryptAsServer(TypeParam::code(request)), "k7m2pq");
    EXPECT_EQ(PkiTestSupport::decryptAsServer(TypeParam::value(request)), value);
}

TYPED_TEST(ResetClientPkiHandlerTest, AFailingStepLeavesTheRequestEmpty)
{
    // One byte above the 245 that fit into a 2048-bit block, so encrypting it must fail.
    const std::string tooLong(246, 'x');
    const struct
    {
        const char *name;
        std::string address, code, value;
    } cases[] = {
        {"address", tooLong, "k7m2pq", TypeParam::newValue()},
        {"code", "jane@example.com", tooLong, TypeParam::newValue()},
        {"new value", "jane@example.com", "k7m2pq", tooLong},
    };
    // Each round puts the oversized text in another position while the other two values would
    // encrypt without trouble.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        typename TypeParam::Handler handler;
        TypeParam::set(handler, c.address, c.code, c.value);
        typename TypeParam::Request request;
        EXPECT_EQ(handler.encryptRequest(request), AUTH_CODE_ENCRYPT_FAILED);
        // A serialized size of 0 means that nothing would be sent. Even when only the new value is
        // too long, the address and the code must not stay behind in the request.
        EXPECT_EQ(request.ByteSizeLong(), 0u);
    }
}
