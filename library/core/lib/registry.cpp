/*
 * Holds one user record for the process, reached through instance(). The name and password setters
 * log an empty argument and keep the old value, while setUser replaces the whole record unchecked.
 */
#include "core/lib/registry.h"

#include "consistency.h"

Registry &Registry::instance()
{
    static Registry registry;
    return registry;
}

void Registry::clear()
{
    // Empties the record in place, so references handed out by getUser() stay valid and see the
    // cleared fields.
    m_user.Clear();
}

vuka::data::User &Registry::getUser()
{
    return m_user;
}

const vuka::data::User &Registry::getUser() const
{
    return m_user;
}

void Registry::setUser(const vuka::data::User &user)
{
    m_user = user;
}

std::string Registry::getUserName() const
{
    return m_user.has_user_name() ? m_user.user_name() : std::string();
}

std::string Registry::getUserPassword() const
{
    if (!m_user.has_user_security_descriptor() || !m_user.user_security_descriptor().has_password())
        return std::string();
    return m_user.user_security_descriptor().password();
}

void Registry::setUserName(const std::string &userName)
{
    // The check's text is logged as written.
    // clang-format off
    if (!BRINDLEX_CHECK(! userName.empty()))
        return;
    // clang-format on
    m_user.set_user_name(userName);
}

// mutable_user_security_descriptor() creates the descriptor if the record has none yet, so a
// password can be set on a cleared record.
void Registry::setUserPassword(const std::string &userPassword)
{
    // The check's text is logged as written.
    // clang-format off
    if (!BRINDLEX_CHECK(! userPassword.empty()))
        return;
    // clang-format on
    m_user.mutable_user_security_descriptor()->set_password(userPassword);
}
