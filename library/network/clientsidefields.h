// Fields the protocol keeps on the client's side only (a message's rendered
// chains). A record that arrives from the server never brings them in: the
// dispatcher, which every reply passes on every road, clears them before any
// window or look-up reads the reply. The roads by which a message record
// comes in, all through MessageDispatcher::dispatch:
// - the bus: the server gateway's handlers answer every window (listings,
//   searches, opening by id, inserts, the reader's and editor's replies);
// - the direct road: DirectExchange and DirectChange (the message search,
//   the chain look-ups, the addressee look-ups and checks).
// The one record a window hands another, the browser's copy in the opening
// request, never reaches the server; drags carry no chain.
#pragma once

#include <string>
#include <vector>

#include "network/codes.h"

namespace google::protobuf {
class Descriptor;
}

namespace network {

// Clears the client-side fields in every record of a reply to `majorOpcode`.
// A reply without them, or one that does not parse (its reader refuses it
// just the same), is left as it came.
void ClearClientSideFields(common::Opcode majorOpcode, std::string &reply);

// The reply messages whose records are cleared, for the check that no reply
// able to carry such a record is missed.
std::vector<const google::protobuf::Descriptor *> ClearedReplies();

} // namespace network
