// The exception boundary of an exchange: what the crypto or the transport
// throws is logged with the operation and reads as no reply, never as a
// success and never as an exception out of the bus.
#include "network/guardexchange.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "security/cryptolengtherror.h"
#include "security/opensslruntimeerror.h"
#include "support/acelogrecorder.h"

namespace {

TEST(GuardExchangeTest, ThrownErrorsReadAsNoReplyAndAreLogged)
{
    const struct
    {
        const char *name;
        std::function<bool()> exchange;
        bool expected;
        const char *logged; // empty: nothing logged
    } cases[] = {
        {"answered", [] { return true; }, true, ""},
        {"no reply", [] { return false; }, false, ""},
        {"library failure", []() -> bool { throw OpenSSLRuntimeError("EVP_DecryptInit_ex"); }, false,
         "EVP_DecryptInit_ex"},
        {"length failure", []() -> bool { throw CryptoLengthError("bad data size"); }, false,
         "bad data size"},
        {"anything else", []() -> bool { throw 42; }, false, "unknown type"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        AceLogRecorder log;
        bool result = !c.expected;
        EXPECT_NO_THROW(result = network::GuardExchange(41, -35, c.exchange));
        EXPECT_EQ(c.expected, result);
        if (*c.logged) {
            EXPECT_TRUE(log.contains(LM_ERROR, c.logged)) << log.all();
            EXPECT_TRUE(log.contains(LM_ERROR, "(41, -35)")) << log.all();
        } else {
            EXPECT_TRUE(log.lines().empty()) << log.all();
        }
    }
}

} // namespace
