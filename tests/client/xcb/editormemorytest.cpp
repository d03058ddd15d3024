// What a document or message editor keeps once it is closed, under the real
// window system (which paints, and so caches what it paints): opened and
// closed hundreds of times, it leaves the heap as it found it.
#include <functional>

#include "heapcycles.h"
#include "messagewindowtest.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/message/messageeditorview.h"
#include "support/client/keyedplan.h"
#include "support/standindemodata.h"

namespace {

using D = StandInDemoData;
using EditorMemoryTest = MessageWindowTest;

TEST_F(EditorMemoryTest, AnEditorOpenedAndClosedGivesItsMemoryBack)
{
    if (!liveheap::Counted())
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
        // Each window once cached its frames and scroll bars anew under its
        // own palette, some KiB a cycle; what is left is noise.
        heapcycles::ExpectGivenBack(each.name, each.open, 200, 100);
    }
}

} // namespace
