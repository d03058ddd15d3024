// A second session on the same stand-in, as a second client beside this one
// holds it: its requests go out under its own key and id, and this client's
// session is put back after each.
#pragma once

#include <google/protobuf/message.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "support/standinaccount.h"
#include "support/standinserver.h"

class OtherSession
{
public:
    OtherSession(StandInAccount &account, std::int32_t userId);

    // The request sent with its codes; the reply must be a success.
    template <typename Reply>
    Reply ask(std::int32_t majorOpcode, const google::protobuf::Message &request,
              std::int32_t minorOpcode = 1) const
    {
        Reply reply;
        EXPECT_TRUE(reply.ParseFromString(exchange(majorOpcode, minorOpcode, request.SerializeAsString())));
        return reply;
    }

private:
    std::string exchange(std::int32_t majorOpcode, std::int32_t minorOpcode, const std::string &body) const;

    std::int32_t m_id;
    StandInServer::Key m_key;
};
