// A helper that runs a loop through another one, called by name from afar.
#include "core/proxy/keywarning.h"

namespace keywarning {

void AboutKey(QWidget *window, std::uint64_t conditions)
{
    keyopener::passesConditions(window, conditions);
}

} // namespace keywarning
