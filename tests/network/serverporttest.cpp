/*
 * Checks network::IsValidPort on both sides of each limit of the accepted range, 1024 to 65535,
 * and on zero and a negative number.
 */
#include "network/serverport.h"

#include <gtest/gtest.h>

TEST(IsValidPortTest, AcceptsOnlyUnprivilegedPorts)
{
    const struct
    {
        int port;
        bool valid;
    } cases[] = {{-1, false},  {0, false},    {1023, false}, {1024, true},
                 {8443, true}, {65535, true}, {65536, false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.port);
        EXPECT_EQ(c.valid, network::IsValidPort(c.port));
    }
}
