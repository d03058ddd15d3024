// What no request may carry outside the few exchanges that need it: a user's
// hashed user name, password hash or encoded password, and in another
// user's record also the e-mail address and the password's length. The few
// exchanges that need a secret are named by operation and minor, and in a
// user record they let it pass in the logged-on user's own only. The stand-in server
// hands every request it reads to this guard, which parses the body as the
// message of its operation and walks it whole, so that a user record nested
// anywhere (a message's sender, a key's grantee) is seen as well. The guard
// names the operations' messages itself and shares nothing with the client.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class StandInSecretsGuard
{
public:
    // Every secret this request carries that its exchange may not, each as
    // the operation, its message and the field's path with what it holds
    // ("30 InsertMessageRequest: message.message_sender.user_name (a hashed
    // user name)"). `sessionUserId` is the logged-on user, 0 for none. Empty
    // also for an operation the guard does not know and for a body that does
    // not parse as its message: those are no secrets.
    static std::vector<std::string> secretsIn(std::int32_t majorOpcode, std::int32_t minorOpcode,
                                              std::int32_t sessionUserId, const std::string &body);
};
