// Installs the session a log-on reply carries: the session key, the creation
// date, the session id and the user. The log-on handler of the server gateway
// calls it on the reply it received. The session of a user who gives a second
// factor is installed awaiting it, for the console to confirm.
#pragma once

#include <string>

namespace logon {

// False, with nothing left installed, when the reply does not allow it: it does
// not parse, its flags are not all set, it does not decrypt, or its key or
// session id is malformed.
bool InstallSession(const std::string &replyBytes);

} // namespace logon
