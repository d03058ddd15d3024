// A nullable integer column. The server stores no null for these columns, so
// 0 stands for both a stored zero and the absence of a value.
#pragma once

class DbInt
{
public:
    DbInt(int value);

    DbInt(const DbInt &other) = default;
    DbInt &operator=(const DbInt &other) = default;
    DbInt &operator=(int value);

    bool operator==(int value) const;

    bool null() const;
    void voidCol();

    operator int() const;
    // Lets a record reader fill the value in place.
    operator int &();
    DbInt *operator&();

private:
    int m_value;
};
