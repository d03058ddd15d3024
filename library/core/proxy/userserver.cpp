#include "core/proxy/userserver.h"

#include "network/codes.h"
#include "network/directexchange.h"

#include "selectuserreply3.pb.h"
#include "selectuserrequest3.pb.h"

#include <string>

UserServer::UserServer(vuka::data::User &user)
    : m_user(user)
{
}

UserServer::~UserServer() = default;

UserServer::Reload UserServer::reloadJudged()
{
    vuka::data::SelectUserRequest select;
    select.set_user_id(m_user.user_id());
    vuka::data::SelectUserReply reply;
    Reload reload;
    reload.verdict =
        network::DirectJudged(common::Opcode::SelectUser, common::Opcode::Default, select, reply);
    reload.found = reply.user_size() == 1;
    if (!reload.done())
        return reload;

    // The server's row does not carry the hashed user name or the encoded
    // password the log-on left in the record, and the password-reset wizard
    // still reads them there, so they survive the refresh.
    const vuka::data::User &row = reply.user(0);
    const bool keepName = m_user.has_user_name() && !row.has_user_name();
    const bool keepPassword =
        m_user.has_user_security_descriptor() && m_user.user_security_descriptor().has_password() &&
        !(row.has_user_security_descriptor() && row.user_security_descriptor().has_password());
    const std::string name = m_user.user_name();
    const std::string password = m_user.user_security_descriptor().password();

    m_user.CopyFrom(row);
    if (keepName)
        m_user.set_user_name(name);
    if (keepPassword)
        m_user.mutable_user_security_descriptor()->set_password(password);
    return reload;
}
