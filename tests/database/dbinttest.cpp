/*
 * Checks that DbInt wraps an int whose null is zero, unlike DbId, where zero is an ordinary value.
 */
#include "database/lib/dbint.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Stands for a record reader that writes a column through an int reference.
void fill(int &target, int value)
{
    target = value;
}

} // namespace

TEST(DbIntTest, ZeroIsNull)
{
    struct Case
    {
        int value;
        bool null;
    };
    const Case cases[] = {
        {0, true},
        {1, false},
        {-1, false},
        {std::numeric_limits<int>::min(), false},
        {std::numeric_limits<int>::max(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        const DbInt value(c.value);
        EXPECT_EQ(value.null(), c.null);
        EXPECT_EQ(static_cast<int>(value), c.value);
        EXPECT_TRUE(value == c.value);
    }
}

TEST(DbIntTest, AssignAndVoid)
{
    DbInt value(12);
    DbInt &self = (value = 30);
    EXPECT_EQ(&self, &value);
    EXPECT_TRUE(value == 30);

    const DbInt other(-4);
    value = other;
    EXPECT_TRUE(value == -4);

    // Voiding stores 0, so a voided column and one that really held 0 cannot be told apart
    // afterwards.
    value.voidCol();
    EXPECT_TRUE(value.null());
    EXPECT_EQ(static_cast<int>(value), 0);
}

TEST(DbIntTest, ReaderFillsTheValueInPlace)
{
    DbInt value(0);
    // The argument binds to a non-const int reference, so the write must land in the object
    // itself; a conversion that returned a copy would not compile here.
    fill(value, 99);
    EXPECT_TRUE(value == 99);
    EXPECT_FALSE(value.null());
    EXPECT_EQ(&value, std::addressof(value));
}
