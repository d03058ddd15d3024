// A record identifier as the server's tables hold it: a signed 32-bit integer
// whose smallest value means "no identifier".
#pragma once

#include <limits>

class DbId
{
public:
    // The column is null.
    static constexpr int m_NullId = std::numeric_limits<int>::min();
    // The parent identifier of a record that has no parent; not 0, which the
    // server may hand out as an ordinary identifier.
    static constexpr int m_RootId = std::numeric_limits<int>::min() + 1;

    DbId(int id);

    DbId(const DbId &other) = default;
    DbId &operator=(const DbId &other) = default;
    DbId &operator=(int id);

    bool operator==(int id) const;
    bool operator!=(int id) const;

    bool null() const;
    void voidCol();

    operator int() const;
    DbId *operator&();

private:
    int m_id;
};
