/*
 * Exercises the process-wide Cryptographer store: a 16-byte key buffer, three authcode tables
 * keyed by e-mail address and one keyed by number. The store outlives each test, so the fixture
 * clears it on both sides, yet clear() leaves the e-mail-reset and multi-factor tables alone, and
 * tests that fill those delete their entries themselves. The remaining tests check the generated
 * codes and that the hashing methods agree with the free functions.
 */
#include "security/cryptographer.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

namespace {
// The store is process-wide: every test starts and ends with it cleared.
class CryptographerTest : public ::testing::Test
{
protected:
    // A fatal failure here makes googletest skip the test body, so no test runs on a store that
    // could not be cleared.
    void SetUp() override { ASSERT_EQ(store().clear(), 0); }
    void TearDown() override { store().clear(); }

    static Cryptographer &store() { return *Cryptographer::instance(); }
};
} // namespace

TEST_F(CryptographerTest, OneInstanceHoldsTheKey)
{
    ASSERT_NE(Cryptographer::instance(), nullptr);
    EXPECT_EQ(Cryptographer::instance(), Cryptographer::instance());
    unsigned char *key = store().getEkey();
    ASSERT_NE(key, nullptr);
    EXPECT_EQ(store().getEkey(), key) << "callers keep the address across calls";
    EXPECT_TRUE(std::all_of(key, key + 16, [](unsigned char b) { return b == 0; }));

    // Writing through the pointer changes the store itself, not a copy, which is why isClear()
    // turns false without a setter call.
    std::fill(key, key + 16, 0x5A);
    EXPECT_FALSE(store().isClear());
    EXPECT_EQ(store().clear(), 0);
    // The pointer taken before clear() still sees the key bytes, so they have to be zeroed in
    // place.
    EXPECT_TRUE(std::all_of(key, key + 16, [](unsigned char b) { return b == 0; }));
    EXPECT_TRUE(store().isClear());
}

TEST_F(CryptographerTest, ClearForgetsOnlyPasswordAndUserNameResets)
{
    ASSERT_TRUE(store().setPasswordResetAuthcode("a@example.com", "abc234"));
    ASSERT_TRUE(store().setUserNameResetAuthcode("b@example.com", "xyz789"));
    ASSERT_TRUE(store().setUserEmailAddressResetAuthcode("c@example.com", "mnp345"));
    ASSERT_TRUE(store().setMultiFactorAuthenticationAuthcode(7, "qrs678"));
    EXPECT_FALSE(store().isClear());

    // The key bytes are still zero here, so with the password entry gone the user-name entry alone
    // keeps isClear() false.
    store().delPasswordResetAuthcode("a@example.com");
    EXPECT_FALSE(store().isClear()) << "a user-name reset is still pending";

    ASSERT_EQ(store().clear(), 0);
    EXPECT_TRUE(store().isClear()) << "e-mail and multi-factor codes do not count";
    EXPECT_EQ(store().getUserNameResetAuthcode("b@example.com"), "");
    EXPECT_EQ(store().getUserEmailAddressResetAuthcode("c@example.com"), "mnp345");
    EXPECT_EQ(store().getMultiFactorAuthenticationAuthcode(7), "qrs678");

    // clear() does not reach these two entries, so without the deletes they would stay in the
    // store for later tests in the process.
    EXPECT_TRUE(store().delUserEmailAddressResetAuthcode("c@example.com"));
    EXPECT_TRUE(store().delMultiFactorAuthenticationAuthcode(7));
}

TEST_F(CryptographerTest, AuthcodeTablesIgnoreKeyCase)
{
    // Pointers to the set, get and del members let one loop run the same steps on the three
    // string-keyed tables; the multi-factor table has a numeric key and is checked after the loop.
    struct Table
    {
        const char *name;
        bool (Cryptographer::*set)(const std::string &, const std::string &);
        std::string (Cryptographer::*get)(const std::string &) const;
        bool (Cryptographer::*del)(const std::string &);
    };
    const Table tables[] = {
        {"password reset", &Cryptographer::setPasswordResetAuthcode, &Cryptographer::getPasswordResetAuthcode,
         &Cryptographer::delPasswordResetAuthcode},
        {"user-name reset", &Cryptographer::setUserNameResetAuthcode,
         &Cryptographer::getUserNameResetAuthcode, &Cryptographer::delUserNameResetAuthcode},
        {"e-mail reset", &Cryptographer::setUserEmailAddressResetAuthcode,
         &Cryptographer::getUserEmailAddressResetAuthcode, &Cryptographer::delUserEmailAddressResetAuthcode},
    };
    Cryptographer &s = store();
    for (const Table &t : tables) {
        SCOPED_TRACE(t.name);
        EXPECT_TRUE((s.*t.set)("Mixed.Case@Example.COM", "abc234"));
        EXPECT_EQ((s.*t.get)("mixed.case@example.com"), "abc234");
        EXPECT_EQ((s.*t.get)("MIXED.CASE@EXAMPLE.COM"), "abc234");
        EXPECT_TRUE((s.*t.set)("mixed.case@example.com", "def567")) << "a second set replaces";
        EXPECT_EQ((s.*t.get)("Mixed.Case@Example.com"), "def567");
        EXPECT_EQ((s.*t.get)("other@example.com"), "");

        EXPECT_FALSE((s.*t.set)("", "abc234"));
        EXPECT_FALSE((s.*t.set)("empty.code@example.com", ""));
        EXPECT_EQ((s.*t.get)("empty.code@example.com"), "") << "a refused set stores nothing";

        // One delete under another spelling removes the entry, and the next returns false because
        // nothing is left to remove.
        EXPECT_TRUE((s.*t.del)("MIXED.case@example.com"));
        EXPECT_FALSE((s.*t.del)("mixed.case@example.com"));
        EXPECT_EQ((s.*t.get)("mixed.case@example.com"), "");
    }
    EXPECT_FALSE(s.setMultiFactorAuthenticationAuthcode(3, ""));
    EXPECT_EQ(s.getMultiFactorAuthenticationAuthcode(3), "");
    EXPECT_FALSE(s.delMultiFactorAuthenticationAuthcode(3));
}

TEST_F(CryptographerTest, GeneratedCodesUseTheCodeAlphabet)
{
    const std::string alphabet = crypto::CodeAlphabet;
    ASSERT_EQ(alphabet.size(), 31u);
    for (std::size_t length : {1u, 6u, 64u}) {
        SCOPED_TRACE(length);
        const std::string text = store().createPassword(length);
        EXPECT_EQ(text.size(), length);
        EXPECT_EQ(text.find_first_not_of(alphabet), std::string::npos) << text;
    }
    EXPECT_EQ(store().createPassword(0), "");
    const std::string code = store().createAuthcode();
    EXPECT_EQ(code.size(), 6u);
    EXPECT_EQ(code.find_first_not_of(alphabet), std::string::npos);
    // 256 characters drawn from 31: every letter and digit shows up.
    const std::string many = store().createPassword(2000);
    // With 2000 uniform draws a given character is missing with a chance of (30/31)^2000, below
    // 10^-28, so a failure here points to the character selection and not to bad luck.
    for (char c : alphabet)
        EXPECT_NE(many.find(c), std::string::npos) << c;
}

TEST_F(CryptographerTest, WrappersGiveTheFreeFunctionsResults)
{
    const Cryptographer &s = store();
    EXPECT_EQ(s.hashUserName("alice"), HashUserName("alice"));
    EXPECT_EQ(s.hashPassword("secret"), HashPassword("secret"));
    EXPECT_EQ(s.hashMessage("data"), HashMessage("data"));
    const std::string record = s.encodePassword(s.hashPassword("secret"));
    // The record comes from the wrapper and the hash from the free function, so a match needs both
    // sides to produce the same 64 characters.
    EXPECT_TRUE(s.decodePassword(HashPassword("secret"), record));
    EXPECT_THROW(s.encodePassword(""), CryptoLengthError) << "an empty hash is refused, not encoded";
}
