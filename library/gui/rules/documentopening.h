// The one judgement of the reply to opening a document in its editor, by the
// document itself (41) or through a key (40): the editor manager opens the
// editor from it, and the window that asked tells why none opened. A reply
// that carries no document (through a key: not exactly one key) opens
// nothing, and is told as such, not taken as done; one that lists another
// document than the one `request` asked for, or one without a name, is
// unreadable and opens nothing either.
#pragma once

#include <string>

#include "network/codes.h"
#include "network/commandreply.h"

namespace documentopening {

commandreply::Verdict Judge(common::Opcode majorOpcode, common::Ercode majorErcode,
                            common::Ercode minorErcode, const std::string &request, const std::string &reply);

} // namespace documentopening
