// What a Document Browser keeps once it is closed, under the real window
// system (which paints, and so caches what it paints): opened from the
// console and closed hundreds of times, it leaves the heap as it found it.
#include "documentbrowserfixture.h"
#include "heapcycles.h"

namespace {

using BrowserMemoryTest = DocumentBrowserFixture;

} // namespace

TEST_F(BrowserMemoryTest, ABrowserOpenedAndClosedGivesItsMemoryBack)
{
    if (!liveheap::Counted())
        GTEST_SKIP() << "the live heap is counted only in the sanitized build";
    // A browser's window icon alone was 4 KiB a cycle while each window made
    // icons of its own; what is left is noise.
    heapcycles::ExpectGivenBack(
        "document browser", [this]() -> QWidget * { return openBrowser(); }, 200, 512);
}
