// Sets or unsets environment variables for one scope and puts back what was
// there before, last set first restored. Tests that name key files, a zone or
// an audit user through the environment go through it.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

class ScopedEnvironment
{
public:
    ScopedEnvironment() = default;
    // Sets (or, with no value, unsets) one variable at once.
    ScopedEnvironment(const char *name, const std::optional<std::string> &value);
    ~ScopedEnvironment();

    ScopedEnvironment(const ScopedEnvironment &) = delete;
    ScopedEnvironment &operator=(const ScopedEnvironment &) = delete;

    void set(const char *name, const std::optional<std::string> &value);
    // Puts back every variable now, as the destructor would.
    void restore();

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> m_saved;
};
