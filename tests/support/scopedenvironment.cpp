/*
 * Changes process environment variables and notes each previous value first, in a list that
 * restore() replays backwards, so a variable set twice ends at its oldest value.
 */
#include "support/scopedenvironment.h"

#include <cstdlib>

namespace {

void setOrUnset(const char *name, const std::optional<std::string> &value)
{
    if (value)
        ::setenv(name, value->c_str(), 1);
    else
        ::unsetenv(name);
}

} // namespace

ScopedEnvironment::ScopedEnvironment(const char *name, const std::optional<std::string> &value)
{
    set(name, value);
}

ScopedEnvironment::~ScopedEnvironment()
{
    restore();
}

void ScopedEnvironment::set(const char *name, const std::optional<std::string> &value)
{
    const char *previous = std::getenv(name);
    // Copied before the change, since setenv may invalidate getenv's pointer; nullopt records "was
    // unset", which differs from empty.
    m_saved.emplace_back(name, previous ? std::optional<std::string>(previous) : std::nullopt);
    setOrUnset(name, value);
}

void ScopedEnvironment::restore()
{
    for (auto it = m_saved.rbegin(); it != m_saved.rend(); ++it)
        setOrUnset(it->first.c_str(), it->second);
    m_saved.clear();
}
