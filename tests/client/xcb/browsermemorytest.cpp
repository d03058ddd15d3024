// What a Document Browser keeps once it is closed, under the real window
// system (which paints, and so caches what it paints): opened from the
// console and closed hundreds of times, it leaves the heap as it found it.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <cstddef>

#include "documentbrowserfixture.h"

// The sanitizers' count of the bytes allocated and not yet freed; what they
// hold back after a free is not counted.
extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

using BrowserMemoryTest = DocumentBrowserFixture;

} // namespace

TEST_F(BrowserMemoryTest, ABrowserOpenedAndClosedGivesItsMemoryBack)
{
    if (__sanitizer_get_current_allocated_bytes == nullptr)
        GTEST_SKIP() << "the live heap is counted only in the sanitized build";
    const auto openAndClose = [this] {
        QPointer<DocumentBrowserView> browser = openBrowser();
        ASSERT_TRUE(browser);
        QTest::qWait(1);
        browser->close();
        for (int turn = 0; turn < 1000 && browser; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(1);
        }
        ASSERT_FALSE(browser);
    };
    // The first ones fill what lives as long as the application: fonts,
    // styles, the shared icons.
    for (int cycle = 0; cycle < 10; ++cycle)
        ASSERT_NO_FATAL_FAILURE(openAndClose());
    const std::size_t before = __sanitizer_get_current_allocated_bytes();
    constexpr int Cycles = 200;
    for (int cycle = 0; cycle < Cycles; ++cycle)
        ASSERT_NO_FATAL_FAILURE(openAndClose());
    const auto grown =
        static_cast<long>(__sanitizer_get_current_allocated_bytes()) - static_cast<long>(before);
    // A browser's window icon alone was 4 KiB a cycle while each window made
    // icons of its own; what is left is noise.
    constexpr long BytesPerCycle = 512;
    EXPECT_LT(grown, BytesPerCycle * Cycles) << grown << " bytes kept over " << Cycles << " cycles";
}
