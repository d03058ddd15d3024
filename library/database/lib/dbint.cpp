/*
 * Wraps an int in which 0 doubles as null, so voidCol and assigning 0 leave the same state.
 */
#include "database/lib/dbint.h"

namespace {

constexpr int NullValue = 0;

} // namespace

DbInt::DbInt(int value)
    : m_value(value)
{
}

DbInt &DbInt::operator=(int value)
{
    m_value = value;
    return *this;
}

bool DbInt::operator==(int value) const
{
    return m_value == value;
}

bool DbInt::null() const
{
    return m_value == NullValue;
}

void DbInt::voidCol()
{
    m_value = NullValue;
}

DbInt::operator int() const
{
    return m_value;
}

DbInt::operator int &()
{
    // Writing 0 through this reference makes the column null.
    return m_value;
}

DbInt *DbInt::operator&()
{
    return this;
}
