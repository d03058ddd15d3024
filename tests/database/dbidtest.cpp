/*
 * Checks that DbId behaves like the int it wraps in comparison, assignment and conversion, with
 * one value set aside to mean null, which voidCol stores.
 */
#include "database/lib/dbid.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

TEST(DbIdTest, NullIsTheSmallestIntAndRootIsNotNull)
{
    struct Case
    {
        int value;
        bool null;
    };
    const Case cases[] = {
        {std::numeric_limits<int>::min(), true},
        {DbId::m_NullId, true},
        {DbId::m_RootId, false},
        {0, false},
        {1, false},
        {-1, false},
        {std::numeric_limits<int>::max(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(DbId(c.value).null(), c.null);
        EXPECT_EQ(static_cast<int>(DbId(c.value)), c.value);
    }
    // Written as a subtraction because 2147483648 does not fit an int. Root is the next value up,
    // so code must not take every very low number for null.
    EXPECT_EQ(DbId::m_NullId, -2147483647 - 1);
    EXPECT_EQ(DbId::m_RootId, -2147483647);
}

TEST(DbIdTest, AssignCompareAndVoid)
{
    DbId id(42);
    EXPECT_TRUE(id == 42);
    EXPECT_FALSE(id != 42);
    EXPECT_TRUE(id != 43);

    DbId &self = (id = 7);
    EXPECT_EQ(&self, &id);
    EXPECT_TRUE(id == 7);

    const DbId other(DbId::m_RootId);
    id = other;
    EXPECT_TRUE(id == DbId::m_RootId);
    EXPECT_FALSE(id.null());

    id.voidCol();
    EXPECT_TRUE(id.null());
    EXPECT_TRUE(id == DbId::m_NullId);

    // A copy is independent of its source.
    DbId copy(id);
    copy = 5;
    EXPECT_TRUE(id.null());
    EXPECT_TRUE(copy == 5);
}

TEST(DbIdTest, AddressIsTheObjectItself)
{
    DbId id(3);
    // std::addressof ignores an overloaded operator&, so the two agree only while & yields the
    // object's own address.
    EXPECT_EQ(&id, std::addressof(id));
}
