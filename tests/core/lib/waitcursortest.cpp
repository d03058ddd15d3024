/*
 * Checks that a scoped wait cursor keeps Qt's stack of application override cursors balanced when
 * it is nested, released early, built with false or left through an exception. The stack belongs
 * to the whole application, so a test must leave it empty for the next one. A helper measures the
 * depth by emptying the stack and filling it again.
 */
#include "core/lib/waitcursor.h"

#include <QCursor>
#include <QGuiApplication>

#include <gtest/gtest.h>

namespace {

int overrideDepth()
{
    // Counts the stacked override cursors by giving them back, then pushes
    // them again in the same order.
    QList<Qt::CursorShape> shapes;
    while (QGuiApplication::overrideCursor() != nullptr) {
        // Cursors come off newest first, so prepending leaves the list oldest first, the order in
        // which the loop below must push them. Nothing but the shape survives the round trip.
        shapes.prepend(QGuiApplication::overrideCursor()->shape());
        QGuiApplication::restoreOverrideCursor();
    }
    for (Qt::CursorShape shape : shapes)
        QGuiApplication::setOverrideCursor(QCursor(shape));
    return static_cast<int>(shapes.size());
}

} // namespace

TEST(WaitCursorTest, NestedCursorsComeBackOnlyAfterBoth)
{
    ASSERT_EQ(0, overrideDepth());
    {
        const utils::WaitCursor outer(true);
        {
            const utils::WaitCursor inner(true);
            EXPECT_EQ(2, overrideDepth());
            EXPECT_EQ(Qt::WaitCursor, QGuiApplication::overrideCursor()->shape());
        }
        EXPECT_EQ(1, overrideDepth());
        EXPECT_EQ(Qt::WaitCursor, QGuiApplication::overrideCursor()->shape());
    }
    EXPECT_EQ(0, overrideDepth());
}

TEST(WaitCursorTest, RestoreGivesBackOneCursorOnly)
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::CrossCursor));
    {
        utils::WaitCursor cursor(true);
        cursor.restore();
        // The second call must not pop the cross cursor underneath, and neither may the destructor
        // at the end of the scope.
        cursor.restore();
        EXPECT_EQ(1, overrideDepth());
    }
    EXPECT_EQ(1, overrideDepth());
    EXPECT_EQ(Qt::CrossCursor, QGuiApplication::overrideCursor()->shape());

    // Built with false, it gives the current override cursor back at once.
    {
        const utils::WaitCursor giveBack(false);
        EXPECT_EQ(0, overrideDepth());
    }
    EXPECT_EQ(0, overrideDepth());
}

TEST(WaitCursorTest, ExceptionLeavingTheScopeRestoresTheCursor)
{
    try {
        const utils::WaitCursor cursor(true);
        throw std::runtime_error("server call failed");
    } catch (const std::runtime_error &) {
    }
    EXPECT_EQ(0, overrideDepth());
}
