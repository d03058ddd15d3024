// What a window or dialog keeps once it is closed, under the real window
// system (which paints, and so caches what it paints): the live heap
// before and after it was opened, painted and closed many times over.
#pragma once

#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <functional>

#include <gtest/gtest.h>

#include "support/liveheap.h"

namespace heapcycles {

// Shows what `open` gives (deleted when closed, as the windows are), paints
// it, closes it and waits until it is gone.
inline void OpenAndClose(const std::function<QWidget *()> &open)
{
    QPointer<QWidget> window = open();
    ASSERT_TRUE(window);
    window->setAttribute(Qt::WA_DeleteOnClose);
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

// Expects that `cycles` opens and closes keep less than `bytesPerCycle` each,
// and records what they kept under `name` (in the test's XML report). The
// first ten fill what lives as long as the application: fonts, styles, the
// shared icons and the style's cached frames.
inline void ExpectGivenBack(const char *name, const std::function<QWidget *()> &open, int cycles,
                            long bytesPerCycle)
{
    for (int cycle = 0; cycle < 10; ++cycle)
        ASSERT_NO_FATAL_FAILURE(OpenAndClose(open));
    const long before = liveheap::Bytes();
    for (int cycle = 0; cycle < cycles; ++cycle)
        ASSERT_NO_FATAL_FAILURE(OpenAndClose(open));
    const long grown = liveheap::Bytes() - before;
    ::testing::Test::RecordProperty(name, static_cast<int>(grown / cycles));
    EXPECT_LT(grown, bytesPerCycle * cycles) << grown << " bytes kept over " << cycles << " cycles";
}

} // namespace heapcycles
