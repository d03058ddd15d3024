// What a document or message editor keeps once it is closed, under the real
// window system (which paints, and so caches what it paints): opened and
// closed hundreds of times, it leaves the heap as it found it.
#include <QApplication>
#include <QPointer>
#include <QTest>

#include <cstddef>
#include <functional>

#include "messagewindowtest.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/message/messageeditorview.h"
#include "support/client/keyedplan.h"
#include "support/standindemodata.h"

// The sanitizers' count of the bytes allocated and not yet freed; what they
// hold back after a free is not counted.
extern "C" __attribute__((weak)) std::size_t __sanitizer_get_current_allocated_bytes();

namespace {

using D = StandInDemoData;

class EditorMemoryTest : public MessageWindowTest
{
protected:
    // Shows the window that `open` gives, paints it, closes it and waits
    // until it is gone.
    static void openAndClose(const std::function<QWidget *()> &open)
    {
        QPointer<QWidget> window = open();
        ASSERT_TRUE(window);
        window->resize(800, 600);
        window->show();
        QApplication::setActiveWindow(window);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
        QTest::qWait(1);
        window->close();
        for (int turn = 0; turn < 1000 && window; ++turn) {
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QTest::qWait(1);
        }
        ASSERT_FALSE(window);
    }
};

TEST_F(EditorMemoryTest, AnEditorOpenedAndClosedGivesItsMemoryBack)
{
    if (__sanitizer_get_current_allocated_bytes == nullptr)
        GTEST_SKIP() << "the live heap is counted only in the sanitized build";
    // The stand-in's own record of each request would grow with the cycles.
    m_server.setRecording(false);
    struct Case
    {
        const char *name;
        std::function<QWidget *()> open;
    };
    const Case cases[] = {
        {"document editor",
         [] { return new DocumentEditorView(keyedplan::Plan("<p>one two three four five six</p>", 0)); }},
        {"message editor", [this] { return open<MessageEditorView>(stored(D::ReplyMessageId)); }},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        // The first ones fill what lives as long as the application: fonts,
        // styles, the shared icons and the style's cached frames.
        for (int cycle = 0; cycle < 10; ++cycle)
            ASSERT_NO_FATAL_FAILURE(openAndClose(each.open));
        const std::size_t before = __sanitizer_get_current_allocated_bytes();
        constexpr int Cycles = 200;
        for (int cycle = 0; cycle < Cycles; ++cycle)
            ASSERT_NO_FATAL_FAILURE(openAndClose(each.open));
        const auto grown =
            static_cast<long>(__sanitizer_get_current_allocated_bytes()) - static_cast<long>(before);
        // Each window once cached its frames and scroll bars anew under its
        // own palette, some KiB a cycle; what is left is noise.
        constexpr long BytesPerCycle = 100;
        EXPECT_LT(grown, BytesPerCycle * Cycles) << grown << " bytes kept over " << Cycles << " cycles";
    }
}

} // namespace
