/*
 * Passes once the test binary compiles, links against GoogleTest and runs.
 */
#include <gtest/gtest.h>
TEST(Smoke, Builds) { EXPECT_EQ(1 + 1, 2); }
