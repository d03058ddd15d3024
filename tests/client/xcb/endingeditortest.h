// A logged-on client with the plan open in a document editor through a key
// whose session the test's clock ends: the xcb cases that end a window while
// a loop of the window system runs (a drag) start here.
#pragma once

#include <QApplication>
#include <QTest>

#include <boost/date_time/posix_time/posix_time_types.hpp>

#include <string>

#include "network/codes.h"
#include "pinnedclock.h"
#include "product/client/view/document/documenteditorview.h"
#include "product/client/view/document/sessionduration.h"
#include "support/client/keyedplan.h"
#include "support/client/standintest.h"

class EndingEditorTest : public StandInTest
{
protected:
    static constexpr int SessionSeconds = 120;

    void SetUp() override
    {
        StandInTest::SetUp();
        logOn();
    }

    // The plan, through a key whose session runs out when the test's clock
    // moves on, shown on the screen.
    DocumentEditorView *openEditor()
    {
        auto *editor = new DocumentEditorView(
            keyedplan::Plan("<p>one two three four five six</p>", SessionSeconds), nullptr, m_now.clock());
        editor->resize(800, 600);
        editor->show();
        QApplication::setActiveWindow(editor);
        EXPECT_TRUE(QTest::qWaitForWindowExposed(editor));
        return editor;
    }

    // The clock's tick after the session: the countdown closes the window.
    void tick(DocumentEditorView *editor)
    {
        m_now += boost::posix_time::seconds(SessionSeconds);
        editor->receiveEvent(common::Evcode::ClockTimeout, 1, std::string());
    }

private:
    PinnedClock m_now;
};
