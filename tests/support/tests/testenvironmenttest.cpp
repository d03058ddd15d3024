// The environment CTest gives every test program reaches each test: the
// offscreen platform and, in a sanitizer build, the sanitizers' options,
// without which the leak suppressions and the stricter checks stay off
// without a word.
#include <QFontDatabase>
#include <QStringList>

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
    EXPECT_NE(variable("FONTCONFIG_FILE").find("/fonts/" + variable("BRINDLEX_TEST_FONT_SET") + "/"),
              std::string::npos);
}

// A test's verdict on faces holds on any machine only if Qt sees the faces of
// the test's font set and none that the machine has besides.
TEST(TestEnvironmentTest, QtSeesTheFacesOfTheFontSetAndNoOthers)
{
    const std::string set = variable("BRINDLEX_TEST_FONT_SET");
    if (set.empty())
        GTEST_SKIP() << "started outside CTest";
    const struct
    {
        std::string set;
        QStringList present;
        QStringList absent;
    } sets[] = {
        {"bare", {"DejaVu Sans", "DejaVu Serif", "DejaVu Sans Mono"}, {}},
        {"fallback", {"DejaVu Sans", "Droid Sans Fallback"}, {}},
        {"full",
         {"DejaVu Sans", "Noto Sans CJK JP", "NanumGothic", "Noto Sans Devanagari", "Noto Sans Arabic",
          "Khmer OS", "Garuda"},
         {"Droid Sans Fallback"}},
        {"desktop",
         {"DejaVu Sans", "Droid Sans Fallback", "URW Gothic", "Nimbus Roman", "C059"},
         {"Noto Sans"}},
    };
    const QStringList families = QFontDatabase::families();
    bool known = false;
    for (const auto &expected : sets) {
        if (expected.set != set)
            continue;
        known = true;
        for (const QString &family : expected.present)
            EXPECT_TRUE(families.contains(family)) << family.toStdString();
        for (const QString &family : expected.absent)
            EXPECT_FALSE(families.contains(family)) << family.toStdString();
        if (set == "bare") {
            // Fontconfig's generic names stand for the faces above.
            const QStringList generic = {"Monospace", "Sans Serif", "Serif"};
            for (const QString &family : families)
                EXPECT_TRUE(family.startsWith(QLatin1String("DejaVu")) || generic.contains(family))
                    << family.toStdString();
        }
    }
    EXPECT_TRUE(known) << set;
}

} // namespace
