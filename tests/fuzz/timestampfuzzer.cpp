// The parser of the server's timestamp texts over arbitrary bytes: it either
// refuses the text or reads a time whose database text reads back to the same
// text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <ace/Log_Msg.h>

#include "database/lib/dbtimestamp.h"

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // Refused texts are logged; at this rate the log would be all there is.
    ACE_LOG_MSG->priority_mask(0, ACE_Log_Msg::PROCESS);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const DbTimestamp timestamp(std::string(reinterpret_cast<const char *>(data), size));
    if (!timestamp.isValid())
        return 0;
    const std::string written = timestamp.toDbString();
    const DbTimestamp again(written);
    if (!written.empty() && (!again.isValid() || again.toDbString() != written))
        std::abort();
    // Every written form must be producible without failing.
    static_cast<void>(timestamp.toSimpleString());
    static_cast<void>(timestamp.toIsoString());
    static_cast<void>(timestamp.toIsoExtendedString());
    static_cast<void>(timestamp.toRfcString());
    static_cast<void>(timestamp.toDisplayString());
    return 0;
}
