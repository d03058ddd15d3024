// Jane's plan as the document editor gets it through a key that grants every
// permission, for the tests that open the editor on its own.
#pragma once

#include "document3.pb.h"

#include <string>

namespace keyedplan {

// The plan's record with that body, its key's session `sessionSeconds` long
// (0 for none).
vuka::data::Document Plan(const std::string &body, int sessionSeconds);

} // namespace keyedplan
