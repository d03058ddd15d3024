// A scoped busy cursor around work that blocks the user-interface thread:
// the cursor comes back at the end of the scope, also on an exception.
#pragma once

namespace utils {

class WaitCursor
{
public:
    // true pushes the wait cursor; false gives back the current override
    // cursor at once.
    explicit WaitCursor(bool set);
    ~WaitCursor();
    WaitCursor(const WaitCursor &) = delete;
    WaitCursor &operator=(const WaitCursor &) = delete;

    // Gives the cursor back early; later calls do nothing.
    void restore();

private:
    bool m_restored;
};

} // namespace utils
