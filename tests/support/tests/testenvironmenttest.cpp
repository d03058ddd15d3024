// The environment CTest gives every test program reaches each test: the
// offscreen platform and, in a sanitizer build, the sanitizers' options,
// without which the leak suppressions and the stricter checks stay off
// without a word.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

std::string variable(const char *name)
{
    const char *value = std::getenv(name);
    return value ? value : "";
}

TEST(TestEnvironmentTest, EveryVariableCTestSetsReachesTheTest)
{
    if (variable("BRINDLEX_UNDER_CTEST").empty())
        GTEST_SKIP() << "started outside CTest";
    EXPECT_EQ(variable("QT_QPA_PLATFORM"), "offscreen");
#if defined(__SANITIZE_ADDRESS__)
    EXPECT_NE(variable("LSAN_OPTIONS").find("suppressions="), std::string::npos);
    EXPECT_NE(variable("ASAN_OPTIONS").find("detect_stack_use_after_return=1"), std::string::npos);
    EXPECT_NE(variable("UBSAN_OPTIONS").find("halt_on_error=1"), std::string::npos);
#endif
}

} // namespace
